# Thin wrapper over the CMake presets.
PRESET ?= default
BUILD_DIR ?= build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps configure build run try-lodging test test-font-sets bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/ovix $(ARGS)

# Starts the program against the stand-in secure-communication library, with a settings
# file of its own so the user's settings stay untouched.
TRY_DIR := $(abspath $(BUILD_DIR))/try-lodging
try-lodging: build
	cmake --build --preset $(PRESET) -j $(JOBS) --target fiscora_peer
	@mkdir -p $(TRY_DIR)/Ovix && chmod 700 $(TRY_DIR) $(TRY_DIR)/Ovix
	@printf '[Lodgment]\nServerLibrary=%s\n' "$(abspath $(BUILD_DIR))/tests/peers/fiscora/libfiscora_peer.so" \
	  > $(TRY_DIR)/Ovix/Ovix2007.ini && chmod 600 $(TRY_DIR)/Ovix/Ovix2007.ini
	XDG_CONFIG_HOME=$(TRY_DIR) $(BUILD_DIR)/src/app/ovix $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The layout and screen-layout tests again with the fonts of other machines: each file of
# tests/data/fontconfig lists the folders of a few Debian font packages only.
LAYOUT_TESTS := LayoutFitTest|LayoutFontsTest|PrintedPagesTest|EveryScreenTest\.(IsLaidOutToBeRead|ShowsItsTextWhole|ShowsEveryTableWhole)|LaidOutSoundly|AndLaidOut|ControlsApart|InsideTheScreenAndApart|InsideAndApart|NavigatorFrameTest\.(EveryEntry|AnAnsweredEntry)|CaptionLinesTest|GovernmentPaymentsScreensTest\.ADownloadedDescription|FrameWorksheetsTest\.(ThePanelShowsEveryLineWhole|ThePanelsHeadingSaysHowToOpenAWorksheet)|SaveBoxTest\.EveryFolderName|XGridLookTest\.AmountsLineUp
FONT_SETS := dejavu dejavu-urw dejavu-urw-liberation
test-font-sets: build
	@for set in $(FONT_SETS); do \
	  echo "Layout tests with the fonts of tests/data/fontconfig/$$set.conf"; \
	  FONTCONFIG_FILE=$(CURDIR)/tests/data/fontconfig/$$set.conf \
	    ctest --preset $(PRESET) -j $(JOBS) -R '$(LAYOUT_TESTS)' || exit 1; \
	done

bench: deps
	@cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target ovix_bench
	build/release/bench/ovix_bench $(ARGS)

clean:
	rm -rf build
