# Page layouts: the sources under resources/layouts are compiled by our layout compiler
# into the table of built-in layouts (a generated source of ovix_core) and into one
# NAME.bin per layout for the decompiler and the preview tool.
add_executable(ovix_layoutc ${CMAKE_SOURCE_DIR}/tools/layoutc/main.cpp
                            ${CMAKE_SOURCE_DIR}/src/printing/LayoutText.cpp)
target_include_directories(ovix_layoutc PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(ovix_layoutc PROPERTIES UNITY_BUILD OFF)

file(GLOB OVIX_LAYOUT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/layouts/*.lay)
list(SORT OVIX_LAYOUT_SOURCES)
set(OVIX_LAYOUT_BIN_DIR ${CMAKE_BINARY_DIR}/layouts)
add_custom_command(
  OUTPUT ${OVIX_GENERATED_DIR}/LayoutData.cpp
  COMMAND ovix_layoutc build ${OVIX_GENERATED_DIR}/LayoutData.cpp ${OVIX_LAYOUT_BIN_DIR} ${OVIX_LAYOUT_SOURCES}
  DEPENDS ovix_layoutc ${OVIX_LAYOUT_SOURCES}
  COMMENT "Compiling page layouts"
  VERBATIM)
target_sources(ovix_core PRIVATE ${OVIX_GENERATED_DIR}/LayoutData.cpp)
set_source_files_properties(${OVIX_GENERATED_DIR}/LayoutData.cpp PROPERTIES
  GENERATED TRUE SKIP_UNITY_BUILD_INCLUSION TRUE SKIP_PRECOMPILE_HEADERS TRUE)

# Draws one layout page to a PNG file, with sample values in its fields.
add_executable(ovix_layout_preview ${CMAKE_SOURCE_DIR}/tools/layoutpreview/main.cpp)
target_link_libraries(ovix_layout_preview PRIVATE ovix_ui)
set_target_properties(ovix_layout_preview PROPERTIES UNITY_BUILD OFF)
