#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/driver/ReturnFileInput.h"
#include "store/CheckedValues.h"
#include "store/DepreciatingAsset.h"
#include "store/ValidChars.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/SafeFile.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/BoxValues.h"
#include "support/Fakes.h"
#include "support/SavedKindsWatch.h"
#include "support/SavedReturnDoubt.h"
#include "support/TestDes.h"
#include "support/TestFolder.h"

namespace ovix {
namespace returnfiletest_cpp {

namespace fs = std::filesystem;

// ---- Plain content built byte by byte, independently of the writer ----

struct Plain {
  ByteBuffer b;
  Plain& Text(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Plain& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Plain& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Plain& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The x86 80-bit layout, taken straight from memory here (the program uses a codec).
  Plain& Ext(long double v) {
    std::uint8_t raw[16] = {};
    std::memcpy(raw, &v, sizeof v);
    b.insert(b.end(), raw, raw + 10);
    return *this;
  }
  Plain& Zeros(int n) {
    b.insert(b.end(), static_cast<std::size_t>(n), 0);
    return *this;
  }
  Plain& Short(int field, TDataType t, const std::string& s) {
    return I32(field).U8(t).U8(static_cast<std::uint8_t>(s.size())).Text(s);
  }
};

const std::string kTfnText = "123 456 782";
const std::string kTfnDigits = "123456782";

ByteBuffer FileKey(const std::string& digits) {
  ByteBuffer k = DeriveFileKey(digits, 32);
  k.resize(16);
  return k;
}

ByteBuffer ReadBytes(const std::string& path) { return ReadWholeFile(path, 1 << 26); }

void WriteBytes(const std::string& path, const ByteBuffer& b) { WriteFileReplacing(path, b); }

bool StoreIsEmpty() {
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    if (IsNotNull(f)) return false;
  }
  return true;
}

class ReturnFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetInterviewState();
    ResetReturnFileState();
    ResetWorksheetState();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    SetRunningProgramFileName("/opt/ovix/ovix");
    DataFileName.clear();
    DataModified = false;
    dir_ = testing::FreshTestFolder("returnfile");
  }
  void TearDown() override {
    SetFileWriteFunction(nullptr);
    SetFileReadFunction(nullptr);
    SetFileLinkFunction(nullptr);
    SetBackupNamingHook(nullptr);
    TReviewManager::FreeLists();
    FreeFieldStore();
    ResetInterviewState();
    ResetReturnFileState();
    SetRunningProgramFileName("");
    DataFileName.clear();
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The small return of the golden file.
  static void BuildSmallReturn() {
    SetFieldStr(1, kTfnText);
    SetFieldChecked(2);
    SetFieldStr(7, "Citizen");
    SetFieldStr(100, "123456789");   // 9 characters: inline
    SetFieldType(150, dtNumeric);  // a numeric 0 is written
    SetFieldVal(151, 0);           // an amount of 0 is not
    SetFieldVal(160, 1234.5L);
    SetFieldStr(161, "1234567890");  // 10 characters: owned text
    SetFieldLst(399, std::make_unique<StringList>(StringList{"a", "b"}));
    SetFieldUnchecked(30);         // unchecked: not written
    LoadWorksheetRow(4, 1);
    SetFieldStr(710, "Flat");
    SetFieldVal(717, 250);
    SaveWorksheetRow(4, 1);
    MarkForReview("TQ03_03");
    TReviewManager::RegisterLookup("Q20|Flat", "Q20|Flat");
    InterviewSection = 3;
    InterviewSubScreen = 11;
    ScreenHistory = {51, 201, 311};
  }

  // What the small return's plain content must be, byte for byte.
  static ByteBuffer SmallReturnPlain() {
    Plain p;
    p.Text("Electronic Guidora'2007 (c) Fiscora ");
    p.I32(3).I32(10);  // screen 311 is saved as 310
    p.I32(3).I32(51).I32(201).I32(311);
    p.Short(1, dtString, kTfnText);
    p.I32(2).U8(dtCheckBox).U8(1).Zeros(9);
    p.Short(7, dtSmallStr, "Citizen");
    p.Short(100, dtSmallStr, "123456789");
    p.I32(150).U8(dtNumeric).Ext(0);
    p.I32(160).U8(dtCurrency).Ext(1234.5L);
    p.Short(161, dtString, "1234567890");
    p.I32(399).U8(dtList).I32(9).Text("a\r\nb\r\n").Zeros(3);
    // Worksheet 4: the row's entries in descending field order.
    p.I32(755).U8(dtWorksheet).I32(2);
    p.U16(1).I32(717).U8(dtCurrency).U8(0).Ext(250);
    p.U16(1).I32(710).U8(dtSmallStr).U8(0).U8(4).Text("Flat").Zeros(5);
    p.I32(960).U8(dtCurrency).Ext(60012);
    p.Short(1300, dtSmallStr, "EI");
    p.I32(2031).U8(dtList).I32(8).Text("Q01\r\n").Zeros(3);
    p.I32(2049).U8(dtList).I32(42).Text("LookupRequiresSave|Q20|Flat\r\nQ20|Flat\r\n").Zeros(3);
    p.Short(2281, dtSmallStr, "ovix");
    return p.b;
  }

  std::string GoldenPath(const std::string& name) const {
    return OVIX_TEST_DATA_DIR "/returnfile/" + name;
  }

  // Writes `plain` encrypted as this program does.
  static void WriteReturn(const std::string& path, const ByteBuffer& plain, const std::string& digits = kTfnDigits) {
    WriteBytes(path, TripleDesCbcStream(plain, FileKey(digits), true));
  }

  // Opens `path` with the right number typed, as the user does; a load given up gives 0.
  static int LoadTyped(const std::string& path) {
    EnteredTFN = kTfnDigits;
    try {
      return LoadReturnFile(path);
    } catch (const EAbort&) {
      return 0;
    }
  }

  // The file `good` of `path` with one bit of its content byte `p` changed (the bit's place
  // moving with p), opened with the right number typed and every question answered Yes;
  // gives the load's result and names the change.
  static int LoadWithBitChanged(const std::string& path, const ByteBuffer& good, std::size_t p,
                                testing::FakeDialogs& dialogs, std::string& change) {
    ByteBuffer bytes = good;
    const int bit = static_cast<int>(p * 3 % 8);
    bytes[kCbcHeadBytes + p] ^= static_cast<std::uint8_t>(1u << bit);
    EnteredTFN = kTfnDigits;
    dialogs.shown.clear();
    dialogs.answers.assign(1, platform::MsgResult::Yes);
    change = "content byte " + std::to_string(p) + ", bit " + std::to_string(bit);
    return TOvixFile(path).LoadFromData(bytes);
  }

  static void ArrangePreviousReturn() {
    SetFieldVal(500, 77);
    ScreenHistory = {1};
    InterviewSection = 5;
    DataFileName = "/previous/return.tax";
  }

  fs::path dir_;
};

TEST_F(ReturnFileTest, SmallReturnHasTheExactPlainContent) {
  testing::SeededRandom random(2007);
  BuildSmallReturn();
  const std::string path = Path("small.tax");
  SaveReturnFile(path);
  const ByteBuffer file = ReadBytes(path);
  // Decrypted by the independent single-DES implementation.
  EXPECT_EQ(testing::TestDecryptCbc(file, FileKey(kTfnDigits).data()), SmallReturnPlain());
  EXPECT_EQ(FileKeyText, kTfnDigits);
  EXPECT_EQ(GetFieldVal(960), 60012);
}

TEST_F(ReturnFileTest, GoldenFilePinsTheBytes) {
  testing::SeededRandom random(2007);
  BuildSmallReturn();
  const std::string path = Path("small.tax");
  SaveReturnFile(path);
  if (std::getenv("OVIX_UPDATE_GOLDEN")) {
    WriteBytes(GoldenPath("small.tax"), ReadBytes(path));
    // Seeds of the fuzz target: the plain content, the content after the header, the file.
    const std::string seeds = std::string(OVIX_TEST_DATA_DIR) + "/fuzz/returnfile/";
    ByteBuffer plain = SmallReturnPlain(), file = ReadBytes(path);
    plain.insert(plain.begin(), 0);
    WriteBytes(seeds + "plain", plain);
    plain.erase(plain.begin() + 1, plain.begin() + 1 + FileHeaderLength);
    plain[0] = 1;
    WriteBytes(seeds + "records", plain);
    file.insert(file.begin(), 2);
    WriteBytes(seeds + "encrypted", file);
  }
  const ByteBuffer golden = ReadBytes(GoldenPath("small.tax"));
  EXPECT_EQ(ReadBytes(path), golden);
  EXPECT_EQ(testing::TestDecryptCbc(golden, FileKey(kTfnDigits).data()), SmallReturnPlain());

  // And the golden file opens.
  ClearAllFields();
  ResetInterviewState();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = kTfnDigits;
  EXPECT_EQ(LoadReturnFile(GoldenPath("small.tax")), rfOk);
  EXPECT_EQ(DataFileName, GoldenPath("small.tax"));
  EXPECT_TRUE(ReturnLoaded);
  EXPECT_EQ(GetFieldStr(1), kTfnText);
  EXPECT_EQ(GetFieldType(161), dtString);
  EXPECT_EQ(GetFieldType(100), dtSmallStr);
  EXPECT_EQ(GetFieldVal(160), 1234.5L);
  EXPECT_EQ(GetFieldType(150), dtNumeric);
  EXPECT_EQ(*GetFieldLst(399), (StringList{"a", "b"}));
  EXPECT_EQ(GetWorksheetValue(4, 0, 710), WorksheetValue(std::string("Flat")));
  EXPECT_EQ(InterviewSection, 3);
  EXPECT_EQ(InterviewSubScreen, 10);
  EXPECT_EQ(ScreenHistory, (std::vector<int>{51, 201, 311}));
  EXPECT_TRUE(ScreenNeedsReview("TQ03_03"));
  EXPECT_TRUE(TReviewManager::GetReviewCode("LookupRequiresSave|Q20|Flat") == "Q20|Flat");

  // The fuzz target's seeds, the same return in its three forms, pass the reader whole.
  for (const auto& e : fs::directory_iterator(std::string(OVIX_TEST_DATA_DIR) + "/fuzz/returnfile")) {
    SCOPED_TRACE(e.path().filename().string());
    const ByteBuffer seed = ReadBytes(e.path().string());
    ClearAllFields();
    EnteredTFN = fuzz::FuzzTfn;
    testing::FakeDialogs dialogs;
    EXPECT_EQ(TOvixFile("seed.tax").LoadFromData(fuzz::ReturnFileFromInput(seed.data(), seed.size(), ReturnFileYear)),
              rfOk);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(GetFieldStr(7), "Citizen");
  }
}

TEST_F(ReturnFileTest, LastYearFileIsReadInEcb) {
  // Last year's file: the 2006 header, the ECB stream and the 16-byte key.
  Plain p;
  p.Text(BuildFileHeaderText(2006)).I32(0).I32(0).I32(0);
  p.Short(1, dtString, kTfnText).Short(7, dtSmallStr, "Smith").I32(200).U8(dtCurrency).Ext(99.5L);
  const std::string golden = GoldenPath("lastyear.tax");
  if (std::getenv("OVIX_UPDATE_GOLDEN")) WriteBytes(golden, TripleDesEcbStream(p.b, DeriveFileKey(kTfnDigits, 16), true));
  // Decrypted block by block with the independent implementation.
  const ByteBuffer file = ReadBytes(golden);
  const ByteBuffer key = DeriveFileKey(kTfnDigits, 16);
  ByteBuffer plain;
  for (std::size_t b = 0; b < file.size() / 8; ++b) {
    ByteBuffer block(file.begin() + 8 * b, file.begin() + 8 * b + 8);
    testing::TestDes::Ede2Decrypt(key.data(), block.data());
    if (b + 1 < file.size() / 8) plain.insert(plain.end(), block.begin(), block.end());
    else plain.insert(plain.end(), block.begin(), block.begin() + block[7]);
  }
  EXPECT_EQ(plain, p.b);

  EnteredTFN = kTfnText;
  ReadingLastYearFile = true;
  testing::FakeDialogs dialogs;
  EXPECT_EQ(LoadReturnFile(golden), rfOk);  // no application check for last year's file
  EXPECT_EQ(GetFieldStr(7), "Smith");
  EXPECT_EQ(GetFieldVal(200), 99.5L);
  EXPECT_TRUE(dialogs.shown.empty());

  // Outside the roll-over the same file does not open.
  ReadingLastYearFile = false;
  DataFileName.clear();
  EXPECT_EQ(LoadReturnFile(golden), rfWrongReturnType);
  EXPECT_TRUE(DataFileName.empty());
}

TEST_F(ReturnFileTest, FullReturnRoundTrips) {
  testing::SeededRandom random(5);
  // Every type in many fields, worksheets with texts and lists in their rows.
  std::set<int> identifiersAndDates;  // below: values their screens keep
  for (const TCheckedField& c : CheckedFields()) identifiersAndDates.insert(c.field);
  for (const TCheckedColumn& c : CheckedColumns()) identifiersAndDates.insert(c.field);
  for (const TCharsField& c : CharsFields()) identifiersAndDates.insert(c.field);
  for (const TCountField& c : CountFields()) identifiersAndDates.insert(c.field);
  // A cell as a column of its kind keeps it: a number in a number column.
  const auto cellOf = [](char kind, const std::string& text) -> std::string {
    return kind == 't' ? text : kind == 'w' ? "  -2.5" : "-2.5";
  };
  int centsField = 0;  // the first field holding an amount with cents
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    if (f >= 751 && f <= 851) continue;  // worksheets below
    if (f >= 710 && f <= 750) continue;
    if (f >= 1100 && f <= 1200) continue;
    if (f == 960 || f == 1300 || f == 1453 || f == 2031 || f == 2049 || f == 2281) continue;  // set by saving
    if (identifiersAndDates.count(f)) continue;
    // A field a box shows holds what its box keeps.
    if (std::optional<FieldValue> v = testing::ValueItsBoxKeeps(0, f, f)) {
      *FieldSlot(f) = std::move(*v);
      continue;
    }
    switch (f % 7) {
      case 0: SetFieldVal(f, f * 1.25L); break;
      case 1: SetFieldStr(f, "t" + std::to_string(f)); break;
      case 2: SetFieldStr(f, "a longer text for field " + std::to_string(f)); break;
      case 3: SetFieldChecked(f); break;
      case 4: {
        auto cells = std::make_unique<StringList>(StringList{"x", "", "y" + std::to_string(f)});
        // A table holds whole rows, each cell as its column keeps it.
        if (const char* kinds = TableCells(f)) {
          const std::size_t columns = std::string_view(kinds).size();
          cells->resize((cells->size() + columns - 1) / columns * columns);
          for (std::size_t i = 0; i < cells->size(); ++i) (*cells)[i] = cellOf(kinds[i % columns], (*cells)[i]);
        }
        SetFieldLst(f, std::move(cells));
        break;
      }
      case 5:
        SetFieldType(f, dtCurrencyCnt);
        SetFieldVal(f, -f / 3.0L);
        if (centsField == 0) centsField = f;
        break;
      case 6: SetFieldType(f, dtNumeric); SetFieldVal(f, f); break;
    }
  }
  const auto valueOf = [](TCheckedKind kind) -> std::string {
    return kind == TCheckedKind::Date ? "03/02/1975" : kind == TCheckedKind::ABN ? "53 004 085 616" : "123 456 782";
  };
  for (const TCheckedField& c : CheckedFields()) SetFieldStr(c.field, valueOf(c.kind));
  for (const TCharsField& c : CharsFields()) {
    const CharSet set = ParseValidChars(c.chars).value();
    std::string text;
    for (int ch = 255; ch > 0 && text.size() < 3; --ch) {
      if (set.test(static_cast<std::size_t>(ch))) text.push_back(static_cast<char>(ch));
    }
    SetFieldStr(c.field, text);
  }
  for (const TCountField& c : CountFields()) {
    SetFieldType(c.field, dtNumeric);
    SetFieldVal(c.field, c.highest);
  }
  for (const TCheckedColumn& c : CheckedColumns()) {
    StringList& cells = ListFieldStrings(c.field);
    const int columns = TableColumns(c.field);
    const std::size_t had = cells.size();
    cells.resize(2 * static_cast<std::size_t>(columns));
    for (std::size_t i = had; i < cells.size(); ++i) cells[i] = cellOf(TableCells(c.field)[i % columns], "x");
    for (int row = 0; row < 2; ++row) cells[static_cast<std::size_t>(row * columns + c.column)] = valueOf(c.kind);
  }
  // Worksheets whose rows may keep every working field.
  for (int w : {1, 3, 7, 8, 9}) {
    for (int row = 1; row <= 10; ++row) {
      LoadWorksheetRow(w, row);
      SetFieldStr(710, "Row " + std::to_string(row));
      SetFieldStr(711, "a text of more than nine");
      SetFieldVal(714, row * 100.5L);
      SetFieldChecked(720);
      SetFieldLst(730, std::make_unique<StringList>(StringList{"l1", "l2"}));
      SetFieldVal(1150, ZeroMarker);
      SaveWorksheetRow(w, row);
    }
  }
  MarkForReview("TQ21_02");
  MarkForReview("TQ03_07");
  TReviewManager::RegisterLookup("D05|Car", "D05|4002|Car");
  MarkLookupForReview("D05|Car");
  InterviewSection = 40;
  InterviewSubScreen = 2;
  ScreenHistory = {51, 201, 4001, 4002};

  const std::string path = Path("full.tax");
  SaveReturnFile(path);
  const ByteBuffer saved = TOvixFile::BuildContent();

  ClearAllFields();
  ResetInterviewState();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = "t1";  // field 1 holds "t1": its digits are the key
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_EQ(TOvixFile::BuildContent(), saved);
  EXPECT_EQ(GetWorksheetValue(3, 9, 714), WorksheetValue(Extended{1005}));
  ASSERT_NE(centsField, 0);
  EXPECT_EQ(GetFieldVal(centsField), -centsField / 3.0L);
  EXPECT_TRUE(LookupScreenNeedsReview("D05|Car"));
  StringList pending;
  TReviewManager::GetPendingReviews(pending);
  EXPECT_EQ(pending, (StringList{"D01|3602", "Q01|Item 1 - Table", "D05|4002|Car"}));
}

TEST_F(ReturnFileTest, EmptyReturnKeepsDefaultsAndPosition) {
  testing::SeededRandom random(1);
  SetFieldDefaults();
  SetFieldStr(1, kTfnDigits);
  const std::string path = Path("empty.tax");
  SaveReturnFile(path);
  EXPECT_FALSE(FileExists(ChangeFileExt(path, ".BAK")));  // no earlier file: no backup
  ClearAllFields();
  EnteredTFN = kTfnDigits;
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_EQ(GetFieldStr(997), "11110047");
  EXPECT_TRUE(FieldChecked(9));
  EXPECT_TRUE(FieldNotChecked(10));
  EXPECT_TRUE(ScreenHistory.empty());
}

TEST_F(ReturnFileTest, LodgedReturnIsMarkedBeforeSaving) {
  testing::SeededRandom random(1);
  SetFieldStr(1479, "REF123");
  SetFieldStr(1478, "01/08/2007");
  SetFieldStr(1490, "10:00");
  SetFieldStr(1453, "123");
  SaveReturnFile("");  // no file name: prepared, nothing written
  EXPECT_EQ(GetFieldStr(1453), "999999999");
  EXPECT_EQ(GetFieldStr(2281), "ovix");
  EXPECT_EQ(GetFieldType(1300), dtNone);
}

TEST_F(ReturnFileTest, KeyComesFromTheTypedTfnOrTheLoadedReturn) {
  testing::SeededRandom random(1);
  BuildSmallReturn();
  const std::string path = Path("key.tax");
  SaveReturnFile(path);
  testing::FakeDialogs dialogs;

  // Typed with blanks: the same key.
  EnteredTFN = " 123 456 782 ";
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  // Reading the same return again (after a module changed it) takes the key from field 1.
  EnteredTFN.clear();
  ASSERT_TRUE(ReturnLoaded);
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  // Without a loaded return and without a typed TFN the key is empty: wrong.
  ReturnLoaded = false;
  EXPECT_EQ(LoadReturnFile(path), rfWrongReturnType);
  EXPECT_TRUE(dialogs.shown.size() == 1);
}

// Every failure of a load: its box, an empty store, position 0/0 and the name of the file
// that was open before left as it was. The box says what is wrong: a wrong tax file number
// (which reads as a damaged start of the file), another year, another program, or what of
// the file does not parse; the reader takes only what saving writes.
TEST_F(ReturnFileTest, FailedLoadsReportAndLeaveNothingBehind) {
  const ByteBuffer good = SmallReturnPlain();
  auto withHeader = [](const std::string& header) {
    Plain p;
    p.Text(header).I32(0).I32(0).I32(0).Short(7, dtSmallStr, "Smith");
    return p.b;
  };
  // A return of fields 1 (the tax file number) and 7, then `more`, then field 2281 naming
  // the application (none when empty), then `tail`.
  using Part = std::function<void(Plain&)>;
  auto records = [](const Part& more, const std::string& application = "ovix", const Part& tail = nullptr) {
    Plain p;
    p.Text(BuildFileHeaderText(2007)).I32(0).I32(0).I32(0).Short(1, dtString, kTfnText).Short(7, dtSmallStr, "Smith");
    more(p);
    if (!application.empty()) p.Short(2281, dtSmallStr, application);
    if (tail) tail(p);
    return p.b;
  };
  auto none = [](Plain&) {};
  struct Case {
    const char* name;
    ByteBuffer file;  // as written to disk; empty: no file at all
    int code;         // 0: aborted after a box
    std::string box;  // the box's text ("$" stands for the path); "..." at its end: its start
  };
  const ByteBuffer key = FileKey(kTfnDigits);
  auto enc = [&](const ByteBuffer& plain) { return TripleDesCbcStream(plain, key, true); };
  testing::SeededRandom random(3);
  const ByteBuffer goodFile = enc(good);
  const std::string wrongKey =
      "Unable to open file - $\r\rThe file could not be opened with the tax file number you typed, or the file is "
      "damaged.";
  const std::string damaged =
      "Unable to open file - $\r\rThe file is damaged: it was cut short, added to or changed since it was saved. ";
  // A file whose last block is not as saving leaves it: a count of 2 with a byte after
  // the counted ones that is not zero (encrypted with one block more, which is dropped).
  ByteBuffer badEnd = good;
  badEnd.resize(good.size() / 8 * 8);
  const ByteBuffer lastBlock = {good[badEnd.size()], good[badEnd.size() + 1], 0, 0, 9, 0, 0, 2};
  ByteBuffer badEndFile;
  if (good.size() % 8 == 2) {
    badEnd.insert(badEnd.end(), lastBlock.begin(), lastBlock.end());
    badEndFile = enc(badEnd);
    badEndFile.resize(badEndFile.size() - 8);
  }
  ByteBuffer padded = goodFile;
  padded.insert(padded.end(), {1, 2, 3});
  const std::vector<Case> cases = {
      {"missing", {}, 0, "Unable to open file - $\r\rCannot open file \"$\". No such file or directory"},
      {"wrong key", TripleDesCbcStream(good, FileKey("111111111"), true), rfWrongReturnType, wrongKey},
      {"foreign header", enc(withHeader("Not a return file of this program..")), rfWrongReturnType, wrongKey},
      {"other year", enc(withHeader(BuildFileHeaderText(2006))), rfOtherIncomeYear,
       "Unable to open file - $\r\rThe file holds a return of another income year."},
      {"damaged header", enc(withHeader("Electronic Guidora'2007 (c) Someone")), rfDamagedFile,
       damaged + "Its heading is not as saving writes it. Error code 6009."},
      {"no year in the header", enc(withHeader("Electronic Guidora'2\x8F\x13" "7 (c) Fiscora ")), rfDamagedFile,
       damaged + "The income year in its heading is not a year. Error code 6009."},
      {"short header", enc(ByteBuffer{'E', 'l'}), rfWrongReturnType, wrongKey},
      {"bad field tag", enc(records([](Plain& p) { p.I32(100).U8(dtCurrency).Ext(5).I32(5000).U8(1); })),
       rfBadFieldTag,
       "Error reading file, field tag = 5000 last tag = 100\r\rThe file is damaged: a record names a field that does "
       "not exist."},
      {"field tag 0", enc(records(none, "ovix", [](Plain& p) { p.I32(0); })), rfBadFieldTag,
       "Error reading file, field tag = 0 last tag = 2281..."},
      {"other application", enc(records(none, "trelk")), rfOtherApplication,
       "Unable to open file - $\r\rThe file was created using Ovix 2007 30% Child care tax rebate transfer advice and "
       "cannot be opened in Ovix 2007.\r\nTry opening the file in Ovix 2007 30% Child care tax rebate transfer advice."},
      {"unknown application", enc(records(none, "")), rfOtherApplication,
       "Unable to open file - $\r\rThe file was created using Unknown application and cannot be opened in Ovix "
       "2007...."},
      {"cut to 15 bytes", ByteBuffer(goodFile.begin(), goodFile.begin() + 15), 0,
       "Unable to open file - $\r\rInvalid file format: the file is too short to be a return file. It was cut short, "
       "or it is not a return file."},
      // What does not parse, lengths that do not match, data after the last record.
      {"bytes added to the file", padded, rfDamagedFile,
       damaged + "Its length (" + std::to_string(padded.size()) + " bytes) is not a whole number of blocks. Error "
                 "code 6009."},
      {"a last block that saving does not make", badEndFile, rfDamagedFile,
       damaged + "Its last block is not as saving leaves it. Error code 6009."},
      {"record cut short", enc(ByteBuffer(good.begin(), good.end() - 20)), rfDamagedFile,
       damaged + "The list of field 2049 has a length (42) that does not match it. Error code 6009."},
      {"ends inside the position", enc(ByteBuffer(good.begin(), good.begin() + FileHeaderLength + 6)), rfDamagedFile,
       damaged + "The file ends inside the interview position. Error code 6009."},
      {"history longer than the file",
       [&] {
         Plain p;
         p.Text(BuildFileHeaderText(2007)).I32(7).I32(2).I32(5).I32(701);
         return enc(p.b);
       }(),
       rfDamagedFile, damaged + "The screen history's length (5) does not match the file. Error code 6009."},
      {"data after the last record", enc(records(none, "ovix", [](Plain& p) { p.U8(1).U8(2).U8(3); })), rfDamagedFile,
       damaged + "There are 3 bytes after the last record (field 2281). Error code 6009."},
      {"records out of order", enc(records([](Plain& p) { p.Short(6, dtSmallStr, "Early"); })), rfDamagedFile,
       damaged + "The record of field 6 comes after that of field 7: the records are out of order. Error code 6009."},
      {"a field twice", enc(records([](Plain& p) { p.Short(7, dtSmallStr, "Again"); })), rfDamagedFile,
       damaged + "The record of field 7 comes after that of field 7: the records are out of order. Error code 6009."},
      {"unknown type", enc(records([](Plain& p) { p.I32(300).U8(9); })), rfDamagedFile,
       damaged + "The record of field 300 has the unknown type 9. Error code 6009."},
      {"no type", enc(records([](Plain& p) { p.I32(300).U8(dtNone); })), rfDamagedFile,
       damaged + "The record of field 300 has the unknown type 0. Error code 6009."},
      {"type code without its value", enc(records([](Plain& p) { p.I32(100).U8(dtCurrency).Zeros(3); }, "")),
       rfDamagedFile, damaged + "The file ends inside the record of field 100. Error code 6009."},
      {"a number no writer makes",
       enc(records([](Plain& p) { p.I32(100).U8(dtCurrency).Zeros(7).U8(0x40).U8(0xFF).U8(0x3F); })), rfDamagedFile,
       damaged + "The number of field 100 is not a valid number. Error code 6009."},
      {"check box with more than its mark", enc(records([](Plain& p) { p.I32(8).U8(dtCheckBox).U8(1).U8(4).Zeros(8); })),
       rfDamagedFile, damaged + "The check box of field 8 holds more than its mark. Error code 6009."},
      {"empty text", enc(records([](Plain& p) { p.Short(8, dtString, ""); })), rfDamagedFile,
       damaged + "The text of field 8 has a length that does not match its type. Error code 6009."},
      {"long text as a short one", enc(records([](Plain& p) { p.Short(8, dtSmallStr, "0123456789"); })),
       rfDamagedFile, damaged + "The text of field 8 has a length that does not match its type. Error code 6009."},
      {"list longer than the file",
       enc(records([](Plain& p) { p.I32(404).U8(dtList).I32(1000000).Text("a\r\n"); }, "")), rfDamagedFile,
       damaged + "The list of field 404 has a length (1000000) that does not match it. Error code 6009."},
      {"negative list length", enc(records([](Plain& p) { p.I32(404).U8(dtList).I32(-5); }, "")), rfDamagedFile,
       damaged + "The list of field 404 has a length (-5) that does not match it. Error code 6009."},
      {"list that does not end as lists end", enc(records([](Plain& p) { p.I32(404).U8(dtList).I32(6).Text("abc").Zeros(3); })),
       rfDamagedFile, damaged + "The list of field 404 does not end as a list ends. Error code 6009."},
      {"worksheet count beyond the file",
       enc(records([](Plain& p) { p.I32(755).U8(dtWorksheet).I32(0x7FFFFFFF); }, "")), rfDamagedFile,
       damaged + "The worksheet of field 755 has a number of entries (2147483647) that does not match the file. Error "
                 "code 6009."},
      {"worksheet without entries", enc(records([](Plain& p) { p.I32(755).U8(dtWorksheet).I32(0); })), rfDamagedFile,
       damaged + "The worksheet of field 755 has a number of entries (0) that does not match the file. Error code 6009."},
      {"worksheet entry of an unknown type",
       enc(records([](Plain& p) { p.I32(755).U8(dtWorksheet).I32(1).U16(1).I32(710).U8(12).U8(0).Zeros(10); })),
       rfDamagedFile, damaged + "The worksheet of field 755 has an entry of the unknown type 12. Error code 6009."},
  };
  ASSERT_FALSE(badEndFile.empty()) << "the small return's content no longer ends two bytes into a block";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("case.tax");
    std::filesystem::remove(path);
    if (!c.file.empty()) WriteBytes(path, c.file);
    ArrangePreviousReturn();
    testing::FakeDialogs dialogs;
    const int code = LoadTyped(path);
    EXPECT_EQ(code, c.code);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    std::string expected = c.box;
    for (auto d = expected.find('$'); d != std::string::npos; d = expected.find('$', d + path.size())) {
      expected.replace(d, 1, path);
    }
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0) {
      expected.resize(expected.size() - 3);
      EXPECT_EQ(dialogs.shown[0].text.substr(0, expected.size()), expected);
    } else {
      EXPECT_EQ(dialogs.shown[0].text, expected);
    }
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(StoreIsEmpty());
    EXPECT_TRUE(DataFileName.empty()) << "an emptied store keeps no file name to be saved over";
    EXPECT_TRUE(ScreenHistory.empty());
    EXPECT_EQ(InterviewSection, 0);
    EXPECT_FALSE(ReturnLoaded);
    EXPECT_TRUE(FileKeyText.empty());
  }
}

// A file far larger than any return (2 GiB, here with nothing written in it) is refused by
// its size before a byte of it is read.
TEST_F(ReturnFileTest, AnOversizedFileIsRefusedBeforeItIsRead) {
  const std::string path = Path("HUGE.TAX");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{1} << 31), 0);
  ::close(fd);
  std::size_t read = 0;
  SetFileReadFunction([&read](int file, void* buffer, std::size_t size) -> long {
    const long n = static_cast<long>(::read(file, buffer, size));
    if (n > 0) read += static_cast<std::size_t>(n);
    return n;
  });
  EnteredTFN = kTfnDigits;
  testing::FakeDialogs dialogs;
  EXPECT_THROW(LoadReturnFile(path), EAbort);
  EXPECT_EQ(read, 0u) << "bytes read before the refusal";
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"Unable to open file - " + path + "\r\rThe file \"" + path + "\" is too large."});
  fs::remove(path);
}

// Saving and opening share one limit: a return whose file is as large as a return file can
// be is saved and opens again; one whose file would be a block larger is refused before any
// file is touched (the file before it, its backup and the folder stay as they were), saying
// how large it is, the limit, its largest part and what to do.
TEST_F(ReturnFileTest, WhatSavingWritesOpensAgainAndALargerReturnIsRefusedBeforeAnyFileIsTouched) {
  testing::SeededRandom random(31);
  BuildSmallReturn();
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  SaveReturnFile(path);  // and the backup beside it
  const ByteBuffer before = ReadBytes(path), backup = ReadBytes(Path("R.BAK"));
  // A list of the return that no box shows (the notes' field): one line, as long as it takes
  // for the file to be `size` bytes.
  constexpr int NotesField = 399;
  const auto fillTo = [](std::size_t size) {
    SetFieldLst(NotesField, std::make_unique<StringList>(StringList{"x"}));
    std::string& line = ListFieldStrings(NotesField).front();
    line.assign(size - ReturnFileSize() + 1, 'x');
    while (ReturnFileSize() < size) line.push_back('x');
  };
  const auto folder = [this] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Path(""))) names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> files = folder();

  fillTo(MaxReturnFileSize + 8);
  ASSERT_EQ(ReturnFileSize(), MaxReturnFileSize + 8);
  {
    testing::FakeDialogs dialogs;
    EXPECT_THROW(SaveReturnFile(path), EReturnTooLargeAbort);
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"Error saving data: This return is too large to be saved: its file would take "
                                       "67.2 MB, and a return file holds at most 67.1 MB. Its largest part is the list "
                                       "of field " + std::to_string(NotesField) + ", with 1 line. Remove what you do "
                                       "not need, then save again. The file \"" + path + "\" has not been changed."});
    // Told once by the automatic save, it refuses quietly.
    dialogs.shown.clear();
    EXPECT_THROW(SaveReturnFile(path, false), EReturnTooLargeAbort);
    EXPECT_TRUE(dialogs.shown.empty());
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(ReadBytes(Path("R.BAK")), backup);
  EXPECT_EQ(folder(), files);

  fillTo(MaxReturnFileSize);
  const std::size_t line = ListFieldStrings(NotesField).front().size();
  SaveReturnFile(path);
  EXPECT_EQ(fs::file_size(path), MaxReturnFileSize);
  ClearAllFields();
  EnteredTFN = kTfnDigits;
  testing::FakeDialogs dialogs;
  ASSERT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_TRUE(FieldHoldsList(NotesField));
  EXPECT_EQ(GetFieldLst(NotesField)->front().size(), line);
}

// Every box that refuses a damaged return names the copy the save before left beside it,
// which opens: bytes added, a tax file number that is not the one the file opens with, a
// damaged start, a record of no field, a worksheet row that cannot be, a file too short
// for its cipher.
TEST_F(ReturnFileTest, EveryDamagedReturnPointsToItsBackup) {
  testing::SeededRandom random(3);
  BuildSmallReturn();
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  SaveReturnFile(path);
  const ByteBuffer good = ReadBytes(path);
  const ByteBuffer plain = SmallReturnPlain();
  const ByteBuffer key = FileKey(kTfnDigits);
  auto enc = [&](const ByteBuffer& content) { return TripleDesCbcStream(content, key, true); };
  // The small return with one text of it replaced by another as long.
  auto withText = [&](const std::string& text, const std::string& to) {
    ByteBuffer b = plain;
    const ByteBuffer from(text.begin(), text.end());
    const auto at = std::search(b.begin(), b.end(), from.begin(), from.end());
    EXPECT_NE(at, b.end()) << text;
    if (at != b.end()) std::copy(to.begin(), to.end(), at);
    return b;
  };
  auto withRecords = [&](const std::function<void(Plain&)>& more) {
    Plain p;
    p.b = plain;
    more(p);
    return p.b;
  };
  ByteBuffer longer = good;
  longer.push_back(0);
  struct Case {
    const char* name;
    ByteBuffer file;
    int code;  // 0: aborted after its box
    const char* start;
  };
  const Case cases[] = {
      {"a byte added", longer, rfDamagedFile, "Unable to open file - $\r\rThe file is damaged: "},
      {"another tax file number in it", enc(withText(kTfnText, "123 456 783")), rfDamagedFile,
       "Unable to open file - $\r\rThe file is damaged: it was cut short, added to or changed since it was saved. The "
       "tax file number it holds is not the one it was opened with."},
      {"a damaged start", enc(withText("Electronic", "Electronid")), rfWrongReturnType,
       "Unable to open file - $\r\rThe file could not be opened with the tax file number you typed, or the file is "
       "damaged."},
      {"a damaged heading", enc(withText("Guidora", "Guidorb")), rfDamagedFile,
       "Unable to open file - $\r\rThe file is damaged: it was cut short, added to or changed since it was saved. Its "
       "heading is not as saving writes it."},
      {"a year that is no year", enc(withText("2007 (c)", "2\x8F" "07 (c)")), rfDamagedFile,
       "Unable to open file - $\r\rThe file is damaged: it was cut short, added to or changed since it was saved. The "
       "income year in its heading is not a year."},
      {"a record of no field", enc(withRecords([](Plain& p) { p.I32(5000).U8(dtCurrency).Ext(1); })), rfBadFieldTag,
       "Error reading file, field tag = 5000 last tag = 2281"},
      {"a row that cannot be",
       enc(withText(std::string("\x01\x00\xCD\x02", 4), std::string("\x07\x00\xCD\x02", 4))), rfBadRowKey,
       "Error reading file, worksheet row = 7 field tag = 755. Error code 6008."},
      {"too short for its cipher", ByteBuffer(good.begin(), good.begin() + 15), 0,
       "Unable to open file - $\r\rInvalid file format: "},
  };
  const std::string backup = "\r\rThe return as it was saved before is kept in \"" + Path("R.BAK") + "\".";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.file);
    testing::FakeDialogs dialogs;
    const int code = LoadTyped(path);
    EXPECT_EQ(code, c.code);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    std::string start = c.start;
    if (const auto at = start.find('$'); at != std::string::npos) start.replace(at, 1, path);
    EXPECT_EQ(dialogs.shown[0].text.rfind(start, 0), 0u) << dialogs.shown[0].text;
    EXPECT_NE(dialogs.shown[0].text.find(backup), std::string::npos) << dialogs.shown[0].text;
    EXPECT_TRUE(StoreIsEmpty());
  }
  EnteredTFN = kTfnDigits;
  testing::FakeDialogs dialogs;
  EXPECT_EQ(LoadReturnFile(Path("R.BAK")), rfOk);
  EXPECT_EQ(GetFieldStr(1), kTfnText);
}

// Loads the return saved at `path` once for each byte of it changed in four ways, every
// question answered with its default (No), and hands `seen` the load's code, the text of the
// first box it showed ("" for none) and which change it was.
void LoadWithEveryByteChanged(const std::string& path,
                              const std::function<void(int code, const std::string& box, const std::string& change)>& seen) {
  const ByteBuffer good = ReadBytes(path);
  testing::FakeDialogs dialogs;
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const std::uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
      ByteBuffer bytes = good;
      bytes[at] ^= flip;
      FreeFieldStore();
      CreateFieldStore();
      EnteredTFN = kTfnDigits;
      dialogs.shown.clear();
      int code = 0;
      try {
        code = TOvixFile(path).LoadFromData(bytes);
      } catch (const ECipherException&) {
      }
      seen(code, dialogs.shown.empty() ? std::string() : dialogs.shown[0].text,
           "byte " + std::to_string(at) + " ^ " + std::to_string(int{flip}));
    }
  }
}

// A byte of the file changed on disk never opens the return silently under another tax
// file number: the number is the file's key, so the reader knows it. A changed byte turns
// the 8 bytes of the block it decrypts to into others; here the screen history is as long
// as puts a whole block inside the number's text, as it falls in many returns.
TEST_F(ReturnFileTest, AChangedByteNeverOpensTheReturnUnderAnotherTaxFileNumber) {
  testing::SeededRandom random(9);
  BuildSmallReturn();
  // The number's text starts after the header, the position, the history and its record's
  // field, type and length: 11 characters.
  std::size_t text = 0;
  for (ScreenHistory.clear(); ScreenHistory.size() < 4; ScreenHistory.push_back(51)) {
    text = FileHeaderLength + 12 + 4 * ScreenHistory.size() + 6;
    if ((text + 7) / 8 * 8 + 8 <= text + kTfnText.size()) break;
  }
  ASSERT_LT(ScreenHistory.size(), 4u);
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  int opened = 0, otherNumber = 0;
  LoadWithEveryByteChanged(path, [&](int code, const std::string& box, const std::string& change) {
    if (code != rfOk) {
      if (box.find("The tax file number it holds is not the one it was opened with.") != std::string::npos) {
        ++otherNumber;
      }
      return;
    }
    ++opened;
    EXPECT_EQ(GetFieldStr(1), kTfnText) << change;
  });
  EXPECT_GT(otherNumber, 0) << "no change reached the number alone";
  EXPECT_GT(opened, 0) << "changes inside amounts and texts still open";
}

// A value that no screen lets be kept as it is makes the reader ask before it opens the
// file, naming what it found and the backup; No, the default, opens nothing: an identifier
// or a date with a character other than those the box takes, or typed in full with wrong
// check digits or day; a text with a character no box takes (a control character, a line
// break, a byte of the code page without a letter), in a field, a note or a worksheet; a
// text with a character its box does not take; a count outside its range. What a screen
// keeps while it is typed (empty, not yet whole) opens without a question.
// A return written elsewhere holds values of other kinds than the program writes in their
// fields: taxable income (96, a figure the program works out) as a text, and in the rental
// properties' worksheet a suburb (711) as an amount and a row whose one value, its street
// (710), is an amount. Opening it asks once and says what opening does; opened all the same,
// each such value is left out: the field as if the file had not held it, the row without the
// entry, and the row whose every value went kept as an empty row, so no property goes missing
// and the one after it stays itself. Saved again, the return opens without a question.
TEST_F(ReturnFileTest, ValuesOfOtherKindsAreLeftOutOfAReturnOpenedAllTheSame) {
  testing::SeededRandom random(3);
  constexpr int Rental = 4, TaxableIncome = 96, Street = 710, Suburb = 711;
  SetFieldStr(1, kTfnText);
  SetFieldStr(TaxableIncome, "1000");
  for (int row = 1; row <= 3; ++row) {
    LoadWorksheetRow(Rental, row);
    SetFieldStr(Street, "Street " + std::to_string(row));
    if (row != 2) SetFieldStr(Suburb, "MANLY");
    SaveWorksheetRow(Rental, row);
  }
  for (WorksheetEntry& e : WorksheetEntries(Rental)->Edit()) {
    if ((e.rowKey == 1 && e.field == Suburb) || (e.rowKey == 2 && e.field == Street)) {
      e.value.Reset(dtCurrency);
      e.value.number = 25;
    }
  }
  const std::string path = Path("elsewhere.tax");
  {
    testing::OddKindsSavedOnPurpose writtenElsewhere;
    SaveReturnFile(path);
  }
  ClearAllFields();
  testing::FakeDialogs dialogs;
  dialogs.Answer(platform::MsgResult::Yes);
  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(path), rfOk);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const std::string& asked = dialogs.shown[0].text;
  for (const std::string line : {"field 96, a number the program keeps, holds a text",
                                 "field 711 in row 1 of the worksheet of field 755, a box of a text, holds an amount",
                                 "A value of another kind than the program keeps in its field is then left out."}) {
    EXPECT_NE(asked.find(line), std::string::npos) << line << " in " << asked;
  }
  EXPECT_EQ(GetFieldType(TaxableIncome), dtNone);
  EXPECT_EQ(WorksheetMaxRowKey(Rental), 3);
  const auto text = [](int row, int field) {
    const WorksheetValue v = GetWorksheetValue(Rental, row - 1, field);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string("(no text)");
  };
  EXPECT_EQ(text(1, Street), "Street 1");
  EXPECT_EQ(text(1, Suburb), "(no text)");
  EXPECT_EQ(text(2, Street), "");
  EXPECT_EQ(text(3, Street), "Street 3");
  EXPECT_EQ(text(3, Suburb), "MANLY");

  SaveReturnFile(path);
  ClearAllFields();
  dialogs.shown.clear();
  EnteredTFN = kTfnDigits;
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{});
  EXPECT_EQ(text(3, Street), "Street 3");
}

TEST_F(ReturnFileTest, ValuesThatNoScreenKeepsAreAskedAbout) {
  struct Case {
    const char* name;
    int field;
    std::string value;  // a field's text, the cells of a table's one row, a note's text, a count
    std::string asked;  // the line the question gives; empty: no question
  };
  constexpr int Notes = 399, Email = 1489, Days = 427, Children = 113, Postcode = 15, Surname = 7;
  const std::string row404 = "12 345 678 90";  // an ABN cut short: not yet whole
  const std::vector<Case> cases = {
      {"a whole ABN", 382, "53 004 085 616", ""},
      {"an ABN not yet whole", 382, "53 004 08", ""},
      {"a whole tax file number", 2075, "123 456 782", ""},
      {"a tax file number not yet whole", 2075, "1234", ""},
      {"a date", 27, "03/02/1975", ""},
      {"a date not yet whole", 27, "03/02/19", ""},
      {"an empty date mask", 27, "  /  /    ", ""},
      {"a payer's ABN not yet whole", 404, row404, ""},
      {"an ABN whose check digits are wrong", 382, "53 004 085 617",
       "field 382, an Australian business number: \"53 004 085 617\""},
      {"a character no ABN holds", 382, "53 0\xDA" "4 085 616",
       "field 382, an Australian business number: \"53 0\xDA" "4 085 616\""},
      {"a tax file number whose check digits are wrong", 2075, "123 456 783",
       "field 2075, a tax file number: \"123 456 783\""},
      {"a day that is not", 27, "31/02/1975", "field 27, a date: \"31/02/1975\""},
      {"a control character in a date", 27, "03/0\x11/1975", "field 27, a date: \"03/0?/1975\""},
      {"a payer's ABN with a letter", 404, "12 345 678 9Q1",
       "row 1 of the table of field 404, column 1, an Australian business number: \"12 345 678 9Q1\""},
      {"a fund's tax file number in its column", 574, "876 543 219",
       "row 1 of the table of field 574, column 5, a tax file number: \"876 543 219\""},
      {"a note as typed", Notes, "Receipts are in the blue folder; \xE9t\xE9 \x80 50%", ""},
      {"a note with raw bytes", Notes, "Receipts \x01\x9D\x8F\x02 folder",
       "field 399, a text with characters no box takes: \"Receipts ?\x9D\x8F? folder\""},
      {"a note with a zero byte", Notes, std::string("Receipts\0in the folder", 22),
       "field 399, a text with characters no box takes: \"Receipts?in the folder\""},
      {"a payer's ABN with a zero byte", 404, std::string("12 345 678\0" "901", 14),
       "row 1 of the table of field 404, column 1, an Australian business number: \"12 345 678?901\""},
      {"an e-mail address", Email, "j.citizen@example.com.au", ""},
      {"an e-mail address with a line break", Email, "j.citizen@exa\nmple.com",
       "field 1489, a text of one line with a line break: \"j.citizen@exa?mple.com\""},
      {"a refusal of the lodgment service kept with its lines", 1491, "Error 1202\r\nThe return was not lodged.", ""},
      {"an e-mail address with a line break and bytes without a letter", Email, "j.citizen@exa\nmple\x81\x90",
       "field 1489, a text with characters no box takes: \"j.citizen@exa?mple\x81\x90\""},
      {"a family name as typed", Surname, "O'Brien-Smith", ""},
      {"a family name with a letter its box does not take", Surname, "Citiz\xE9n",
       "field 7, a text with characters its box does not take: \"Citiz\xE9n\""},
      {"a postcode with a letter", Postcode, "20A0",
       "field 15, a text with characters its box does not take: \"20A0\""},
      {"a count of days", Days, "366", ""},
      {"a typed 0 of days", Days, "0", ""},
      {"days beyond the year", Days, "367", "field 427, a count from 0 to 366: 367"},
      {"a count turned large", Children, "1090519040", "field 113, a count from 0 to 99: 1090519040"},
      {"a count below zero", Children, "-2", "field 113, a count from 0 to 99: -2"},
      {"a part of a count", Children, "2.5", "field 113, a count from 0 to 99: 2.5"},
  };
  testing::SeededRandom random(3);
  const std::string path = Path("R.TAX");
  for (const Case& c : cases) {
    for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
      SCOPED_TRACE(std::string(c.name) + (answer == platform::MsgResult::Yes ? ", opened all the same" : ""));
      ClearAllFields();
      BuildSmallReturn();
      const bool count = c.field == Days || c.field == Children;
      if (c.field == 404 || c.field == 574) {
        StringList row(c.field == 404 ? 8 : 7);
        row[c.field == 404 ? 0 : 4] = c.value;
        SetFieldLst(c.field, std::make_unique<StringList>(row));
      } else if (c.field == Notes) {
        SetFieldLst(c.field, std::make_unique<StringList>(StringList{c.value}));
      } else if (count) {
        SetFieldType(c.field, dtNumeric);
        // A typed 0 is kept as the zero marker.
        SetFieldVal(c.field, c.value == "0" ? ZeroMarker : std::stold(c.value));
      } else {
        SetFieldStr(c.field, c.value);
      }
      SaveReturnFile(path);
      SaveReturnFile(path);  // the backup beside it
      EnteredTFN = kTfnDigits;
      testing::FakeDialogs dialogs;
      dialogs.Answer(answer);
      const int code = LoadReturnFile(path);
      if (c.asked.empty()) {
        EXPECT_EQ(code, rfOk);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().front();
        break;
      }
      ASSERT_EQ(dialogs.shown.size(), 1u);
      const platform::MessageRequest& box = dialogs.shown[0];
      EXPECT_EQ(box.text, "The file \"" + path + "\" looks damaged: it holds a value that could not have been saved "
                          "as it is:\r\r" + c.asked + "\r\rThe return as it was saved before is kept in \"" +
                          Path("R.BAK") + "\".\r\rOpen the file all the same? If you then save it, the backup is "
                          "replaced by the file as it is.");
      EXPECT_EQ(box.icon, platform::MsgIcon::Warning);
      EXPECT_EQ(box.defaultButton, platform::MsgResult::No);
      if (answer == platform::MsgResult::No) {
        EXPECT_EQ(code, rfDamagedFile);
        EXPECT_TRUE(StoreIsEmpty());
        EXPECT_TRUE(DataFileName.empty());
      } else {
        EXPECT_EQ(code, rfOk);
        EXPECT_EQ(DataFileName, path);
        if (c.field == 404 || c.field == 574) {
          EXPECT_EQ(GetFieldLst(c.field)->at(c.field == 404 ? 0 : 4), c.value);
        } else if (c.field == Notes) {
          EXPECT_EQ(GetFieldLst(c.field)->at(0), c.value);
        } else if (count) {
          EXPECT_EQ(GetFieldVal(c.field), std::stold(c.value));
        } else {
          EXPECT_EQ(GetFieldStr(c.field), c.value);
        }
      }
    }
  }
}

// A worksheet row's text with a byte no box takes is asked about as a field's text is, with
// the worksheet it is in; the row as typed opens without a question.
TEST_F(ReturnFileTest, AWorksheetTextNoBoxTakesIsAskedAbout) {
  testing::SeededRandom random(4);
  const std::string path = Path("W.TAX");
  for (const std::string& typed : {std::string("Receipts 2007"), std::string("Rec\x7Fipts \x8D")}) {
    SCOPED_TRACE(typed);
    ClearAllFields();
    BuildSmallReturn();
    LoadWorksheetRow(1, 1);
    SetFieldStr(711, typed);
    SetFieldVal(714, 12);
    SaveWorksheetRow(1, 1);
    SaveReturnFile(path);
    EnteredTFN = kTfnDigits;
    testing::FakeDialogs dialogs;
    dialogs.Answer(platform::MsgResult::No);
    const int code = LoadReturnFile(path);
    if (typed == "Receipts 2007") {
      EXPECT_EQ(code, rfOk);
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    EXPECT_EQ(code, rfDamagedFile);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(", a text with characters no box takes: \"Rec?ipts \x8D\""), std::string::npos)
        << dialogs.shown[0].text;
  }
}

// Every worksheet the program knows opens as saving writes it: its rows numbered 1 to n (the
// D9 schedule's one row numbered 0), each holding any of the fields its screens, its
// calculations and the downloads keep in it, once. A changed byte that leaves what saving
// never writes is asked about: an entry of a field its rows do not keep (another working
// field, or none at all), a field twice in a row, a row 0 where rows are numbered from 1 (a
// row 1 where the one row is row 0), and row keys with a gap.
TEST_F(ReturnFileTest, EveryWorksheetOpensAsSavedAndAsksAboutRowsSavingNeverWrites) {
  testing::SeededRandom random(21);
  std::vector<int> working;
  for (int f = WorkFieldsLowFirst; f <= WorkFieldsLowExtra; ++f) working.push_back(f);
  for (int f = WorkFieldsHighFirst; f <= WorkFieldsHighExtra; ++f) working.push_back(f);
  for (const TWorksheetFields& kind : WorksheetFields()) {
    for (const int w : {kind.first, kind.last}) {
      std::vector<int> kept;  // its rows' fields, and one no row of it keeps
      for (const int f : working) {
        if (WorksheetKeepsField(w, f)) kept.push_back(f);
      }
      const auto notKept =
          std::find_if(working.begin(), working.end(), [w](int f) { return !WorksheetKeepsField(w, f); });
      ASSERT_FALSE(kept.empty()) << w;
      const std::string worksheet = "the worksheet of field " + std::to_string(WorksheetFieldBase + w);
      const std::vector<std::uint16_t> keys =
          kind.rowZero ? std::vector<std::uint16_t>{0} : std::vector<std::uint16_t>{1, 2, 3};
      // The rows in the store, each with every field the worksheet keeps, as `change` leaves them.
      const auto save = [&](const std::function<void(std::vector<WorksheetEntry>&)>& change) {
        ClearAllFields();
        BuildSmallReturn();
        std::vector<WorksheetEntry> entries;
        for (const std::uint16_t key : keys) {
          for (const int f : kept) {
            WorksheetEntry e{key, f, {}};
            if (f == 710) {
              StoreSlotString(e.value, "Row " + std::to_string(key));
            } else if (std::optional<FieldValue> v = testing::ValueItsBoxKeeps(w, f, f + key)) {
              e.value = std::move(*v);
            } else {
              e.value.type = dtCurrency;
              e.value.number = f + key;
            }
            entries.push_back(std::move(e));
          }
        }
        change(entries);
        RetypeField(WorksheetFieldBase + w, dtWorksheet);
        *WorksheetEntries(w) = WorksheetEntryList(std::move(entries));
      };
      const auto first = [](std::vector<WorksheetEntry>& e) -> WorksheetEntry& { return e.front(); };
      struct Case {
        std::string name;
        std::function<void(std::vector<WorksheetEntry>&)> change;
        std::string asked;
      };
      const std::string firstRow = std::to_string(keys.front());
      std::vector<Case> cases = {
          {"as saved", [](auto&) {}, ""},
          {"an entry of no working field", [&](auto& e) { first(e).field = 1734; },
           "field 1734 in row " + firstRow + " of " + worksheet + ", which no row of that worksheet keeps"},
      };
      if (notKept != working.end()) {
        cases.push_back({"an entry of a working field of other worksheets", [&](auto& e) { first(e).field = *notKept; },
                         "field " + std::to_string(*notKept) + " in row " + firstRow + " of " + worksheet +
                             ", which no row of that worksheet keeps"});
      }
      if (WorksheetWrittenHere(w) && kept.size() > 1) {
        cases.push_back({"a field twice in a row", [&](auto& e) { e[1].field = first(e).field; },
                         "field " + std::to_string(kept.front()) + " twice in row " + firstRow + " of " + worksheet});
      }
      if (kind.rowZero) {
        cases.push_back({"a row 1 beside the row 0", [&](auto& e) { first(e).rowKey = 1; },
                         worksheet + ": a row 1, which that worksheet never has"});
      } else {
        cases.push_back({"a row 0", [&](auto& e) { first(e).rowKey = 0; },
                         worksheet + ": a row 0, which that worksheet never has"});
        cases.push_back({"row 2 read as row 5",
                         [&](auto& e) {
                           for (WorksheetEntry& entry : e) {
                             if (entry.rowKey == 2) entry.rowKey = 5;
                           }
                         },
                         worksheet + ", rows 1 to 5: row 2 is missing"});
      }
      for (const Case& c : cases) {
        SCOPED_TRACE("worksheet " + std::to_string(w) + ": " + c.name);
        save(c.change);
        testing::FakeDialogs dialogs;
        // A row changed as saving never writes it may hold a value in a field of another kind.
        std::optional<testing::OddKindsSavedOnPurpose> damaged;
        if (!c.asked.empty()) damaged.emplace();
        EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs, kTfnDigits), c.asked);
      }
    }
  }
}

// Every table the screens keep opens as saved while each cell holds what its column keeps:
// a number (digits, a point, a minus sign; blanks before a number the program sets in its
// place; "N/A" in the downloaded columns of a row the user added), an identifier or a date in
// a worksheet's table. A cell of those columns with any other character is asked about, with
// its row and column: a tab after the amount, a letter in it, a comma or a dollar sign.
TEST_F(ReturnFileTest, EveryTableOpensAsSavedAndAsksAboutACellItsColumnNeverKeeps) {
  testing::SeededRandom random(22);
  // What cells of the kind hold as saved, one a row, and what none holds.
  const auto keptBy = [](char kind) -> std::vector<std::string> {
    switch (kind) {
      case 'n': return {"-1234.50", "5029", "0"};
      case 'w': return {"    1200", "-12.5", ""};
      case 'N': return {"N/A", "-35.50", "2"};
      case 'W': return {"N/A", "  420.00", ""};
      case 'd': return {"01/07/2006", "", "30/06/2007"};
      case 'a': return {"53 004 085 616", "51824753556", ""};
      case 'f': return {"123 456 782", "", "876543210"};
      default: return {"Text, of \"any\" kind $1", "", "x"};
    }
  };
  const auto neverKept = [](char kind) -> std::vector<std::string> {
    if (kind == 'd') return {"01/07/2006\t", "01-07-2006", "0l/07/2006"};
    if (kind == 'a' || kind == 'f') return {"53 004 085 61\t", "53-004", "1234S678"};
    return {"5029\t", "245.6u", "1,234", "$12", "N/B"};
  };
  for (const TTableField& t : TableFields()) {
    const std::string kinds = t.cells;
    const std::size_t columns = kinds.size();
    const std::string where = t.worksheet ? " in row 1 of the worksheet of field " +
                                                std::to_string(WorksheetFieldBase + t.worksheet)
                                          : "";
    // Three rows of the table in the store, cell (row, column) holding `cell` when it is given.
    const auto save = [&](std::size_t row, std::size_t column, const std::string* cell) {
      ClearAllFields();
      BuildSmallReturn();
      StringList cells;
      for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
          cells.push_back(cell && r == row && c == column ? *cell : keptBy(kinds[c])[r]);
        }
      }
      if (t.worksheet == 0) {
        ResetFieldAs(t.field, dtList);
        SetFieldLst(t.field, std::make_unique<StringList>(std::move(cells)));
      } else {
        ResetWorkingFields();
        SetFieldStr(710, "Row 1");
        ResetFieldAs(t.field, dtList);
        SetFieldLst(t.field, std::make_unique<StringList>(std::move(cells)));
        SaveWorksheetRow(t.worksheet, 1);
      }
    };
    SCOPED_TRACE("the table of field " + std::to_string(t.field) + where);
    testing::FakeDialogs dialogs;
    save(0, 0, nullptr);
    EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs, kTfnDigits), "");
    for (std::size_t c = 0; c < columns; ++c) {
      // The identifiers and dates outside the worksheets are held to their check digits and
      // days as well (CheckedColumns).
      if (kinds[c] == 't' || (t.worksheet == 0 && (kinds[c] == 'd' || kinds[c] == 'a' || kinds[c] == 'f'))) continue;
      for (const std::string& cell : neverKept(kinds[c])) {
        SCOPED_TRACE("column " + std::to_string(c + 1) + ": " + cell);
        save(1, c, &cell);
        std::string shown = cell;
        std::replace(shown.begin(), shown.end(), '\t', '?');
        EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs, kTfnDigits),
                  "row 2 of the table of field " + std::to_string(t.field) + where + ", column " +
                      std::to_string(c + 1) + ", " + CellKindName(kinds[c]) + ": \"" + shown + "\"");
      }
    }
  }
}

// A changed byte never opens the return silently with another identifier or date: here
// the business's ABN, placed (by the length of the screen history) so that a whole block
// of the file falls inside its text.
TEST_F(ReturnFileTest, AChangedByteNeverOpensTheReturnSilentlyWithAnotherABN) {
  testing::SeededRandom random(9);
  const std::string abn = "53 004 085 616";
  auto build = [&] {
    ClearAllFields();
    BuildSmallReturn();
    SetFieldStr(382, abn);
  };
  // Where the ABN's text starts in the content with no history, and a history as long as
  // puts a whole block inside it.
  build();
  ScreenHistory.clear();
  const ByteBuffer content = TOvixFile::BuildContent();
  const auto found = std::search(content.begin(), content.end(), abn.begin(), abn.end());
  ASSERT_NE(found, content.end());
  const auto start = static_cast<std::size_t>(found - content.begin());
  std::size_t entries = 0;
  while (entries < 2 && (start + 4 * entries + 7) / 8 * 8 + 8 > start + 4 * entries + abn.size()) ++entries;
  ScreenHistory.assign(entries, 51);
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  int opened = 0, asked = 0;
  LoadWithEveryByteChanged(path, [&](int code, const std::string& box, const std::string& change) {
    if (box.find("field 382, an Australian business number: ") != std::string::npos) ++asked;
    if (code != rfOk) return;
    ++opened;
    // A change of the record's field number can move the whole text to another field,
    // which the reader cannot tell from a field of its own (see the test of the shape).
    if (!IsNull(382)) {
      EXPECT_EQ(GetFieldStr(382), abn) << change;
    }
  });
  EXPECT_GT(asked, 0) << "no change reached the ABN alone";
  EXPECT_GT(opened, 0) << "changes inside amounts and texts still open";
}

// A changed bit inside a long note never opens the return with the note cut short. A
// changed bit of the file turns the 8 bytes of its block into others and flips the same
// bit of the next block, which may leave a zero byte inside the note's text: that is damage
// like any byte no box keeps, so the reader refuses the file or asks, naming the backup,
// and a file opened all the same (every question answered Yes here) holds the whole text.
// One bit of every third byte of the note's text, every bit position in turn.
TEST_F(ReturnFileTest, AChangedBitInALongNoteNeverOpensTheNoteCutShort) {
  testing::SeededRandom random(12);
  constexpr int Notes = 399;
  BuildSmallReturn();
  auto note = std::make_unique<StringList>();
  for (int i = 1; i <= 100; ++i) note->push_back("Line " + std::to_string(i) + ": the receipts for the car are filed");
  // The note as its record holds it: each line with its line break.
  const auto savedLength = [](const StringList* lines) {
    std::size_t n = 0;
    if (lines)
      for (const std::string& line : *lines) n += line.size() + 2;
    return n;
  };
  const std::size_t whole = savedLength(note.get());
  SetFieldLst(Notes, std::move(note));
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  SaveReturnFile(path);  // the backup beside it
  const ByteBuffer good = ReadBytes(path);
  // Where the note's text lies in the content, which follows the cipher's initial block.
  const ByteBuffer content = TOvixFile::BuildContent();
  const std::string first = "Line 1: ";
  const auto at = std::search(content.begin(), content.end(), first.begin(), first.end());
  ASSERT_NE(at, content.end());
  const auto textStart = static_cast<std::size_t>(at - content.begin());
  const std::size_t textEnd = textStart + whole;
  const std::string backup = "The return as it was saved before is kept in \"" + Path("R.BAK") + "\".";

  testing::FakeDialogs dialogs;
  int asked = 0, refused = 0, opened = 0;
  // Blocks whose change, and the next block's flipped bit, fall inside the text.
  for (std::size_t p = (textStart + 7) / 8 * 8; p + 16 <= textEnd; p += 3) {
    std::string change;
    const int code = LoadWithBitChanged(path, good, p, dialogs, change);
    if (!dialogs.shown.empty()) {
      EXPECT_NE(dialogs.shown[0].text.find(backup), std::string::npos) << change << ": " << dialogs.shown[0].text;
      ++(code == rfOk ? asked : refused);
    }
    if (code != rfOk) {
      EXPECT_FALSE(dialogs.shown.empty()) << change;
      continue;
    }
    ++opened;
    EXPECT_GE(savedLength(GetFieldLst(Notes)), whole) << change << (dialogs.shown.empty() ? ", silently" : "");
  }
  EXPECT_GT(asked, 0);
  EXPECT_GT(opened, asked) << "most changes inside a text still open";
}

// A changed bit inside a table never opens the return with the table's cells moved out of
// their columns. A bit changed in the record of the salary and wages table (8 cells a row)
// or of the interest table (3 cells a row) can turn a line break into another character,
// so that the table holds a cell less or more: that is asked about, naming the backup;
// what opens without a question holds whole rows. One bit of every byte of the two
// records, every bit position in turn.
TEST_F(ReturnFileTest, AChangedBitInATableNeverOpensItsCellsOutOfTheirColumns) {
  // The initial block decides what each changed bit garbles: under this one some changes
  // fall wholly inside the cells' texts and open without a question.
  testing::SeededRandom random(18);
  BuildSmallReturn();
  constexpr int Salary = 404, Interest = 405;
  StringList salary, interest;
  for (int row = 1; row <= 3; ++row) {
    const StringList cells = {"53 004 085 616", "Payer " + std::to_string(row), std::to_string(row * 101) + ".00", "", "",
                              "", std::to_string(row * 3 * 101) + ".00", ""};
    salary.insert(salary.end(), cells.begin(), cells.end());
  }
  for (int row = 1; row <= 5; ++row) {
    const StringList cells = {"Bank " + std::to_string(row), std::to_string(row * 11) + ".50", ""};
    interest.insert(interest.end(), cells.begin(), cells.end());
  }
  SetFieldLst(Salary, std::make_unique<StringList>(salary));
  SetFieldLst(Interest, std::make_unique<StringList>(interest));
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  SaveReturnFile(path);  // the backup beside it
  const ByteBuffer good = ReadBytes(path);
  // Where the two records lie in the content, which follows the cipher's initial block.
  const ByteBuffer content = TOvixFile::BuildContent();
  const ByteBuffer head = Plain().I32(Salary).U8(dtList).b;
  const auto from = std::search(content.begin(), content.end(), head.begin(), head.end());
  ASSERT_NE(from, content.end());
  const auto start = static_cast<std::size_t>(from - content.begin());
  const std::string lastCell = "Bank 5\r\n55.50\r\n\r\n";
  const auto to = std::search(from, content.end(), lastCell.begin(), lastCell.end());
  ASSERT_NE(to, content.end());
  const auto end = static_cast<std::size_t>(to - content.begin()) + lastCell.size() + 3;
  const std::string backup = "The return as it was saved before is kept in \"" + Path("R.BAK") + "\".";

  testing::FakeDialogs dialogs;
  int asked = 0, silent = 0;
  for (std::size_t p = start; p < end; ++p) {
    std::string change;
    const int code = LoadWithBitChanged(path, good, p, dialogs, change);
    if (!dialogs.shown.empty()) {
      EXPECT_NE(dialogs.shown[0].text.find(backup), std::string::npos) << change << ": " << dialogs.shown[0].text;
      ++asked;
      continue;
    }
    if (code != rfOk) continue;
    ++silent;
    for (const auto& [field, columns] : {std::pair{Salary, 8}, std::pair{Interest, 3}}) {
      const StringList* cells = GetFieldLst(field);
      EXPECT_EQ((cells ? cells->size() : 0) % static_cast<std::size_t>(columns), 0u)
          << change << ": the table of field " << field << " opened silently with "
          << (cells ? cells->size() : 0) << " cells";
    }
  }
  EXPECT_GT(asked, 0);
  EXPECT_GT(silent, 0) << "changes inside the cells' texts still open";
}

// A changed byte of the content never opens a worksheet or a table as saving never writes
// it: of 12 rental properties, an asset and two tables (a payer's, downloaded interest),
// every byte of their records is changed to other values in turn. What opens without a
// question holds worksheet rows numbered 1 to n, each field once and one its worksheet
// keeps, and tables of whole rows whose number cells hold what their columns keep; the rest
// is refused or asked about.
TEST_F(ReturnFileTest, AChangedByteNeverOpensAWorksheetOrATableAsSavingNeverWritesIt) {
  testing::SeededRandom random(23);
  BuildSmallReturn();
  for (int key = 1; key <= 12; ++key) {
    LoadWorksheetRow(4, key);
    SetFieldStr(710, std::to_string(key) + " Beach St");
    SetFieldVal(717, 5000 + key);
    SetFieldVal(725, 120);
    SaveWorksheetRow(4, key);
  }
  LoadWorksheetRow(WorkDepreciationWorksheet, 1);
  SetFieldStr(710, "Laptop");
  SetFieldVal(714, 2400);
  SetFieldStr(1116, "Other than motor vehicles");
  SaveWorksheetRow(WorkDepreciationWorksheet, 1);
  SetFieldLst(404,
              std::make_unique<StringList>(StringList{"53 004 085 616", "First Co", "5029", "", "", "", "1200", ""}));
  SetFieldLst(409, std::make_unique<StringList>(
                       StringList{"Harbour Bank 062000 12345678", "122.80", "0.00", "Y", "2", "245.60", "0.00", "0"}));
  SetFieldStr(2281, ApplicationIdFromName(RunningProgramFileName()));  // as saving sets it
  const ByteBuffer content = TOvixFile::BuildContent();
  // The records of the worksheets and the tables: from the first to the end of the last.
  const ByteBuffer first = Plain().I32(404).U8(dtList).b, last = Plain().I32(WorksheetFieldBase + 10).U8(dtWorksheet).b;
  const auto from = std::search(content.begin(), content.end(), first.begin(), first.end());
  const auto lastRecord = std::search(content.begin(), content.end(), last.begin(), last.end());
  ASSERT_NE(from, content.end());
  ASSERT_NE(lastRecord, content.end());
  const auto to = std::search(lastRecord, content.end(), std::begin("Laptop"), std::end("Laptop") - 1) + 6;
  ByteBuffer key = DeriveFileKey(kTfnDigits, 32);
  key.resize(16);

  // Whether the store holds what saving can write: the worksheets' rows and the tables' cells.
  const auto asSaved = [](std::string& why) {
    for (const int w : {4, WorkDepreciationWorksheet}) {
      const WorksheetEntryList* entries = WorksheetEntries(w);
      std::set<std::pair<int, int>> seen;
      std::set<int> rows;
      if (!entries) continue;
      for (const WorksheetEntry& e : *entries) {
        if (!WorksheetKeepsField(w, e.field)) {
          why = "field " + std::to_string(e.field) + " in worksheet " + std::to_string(w);
        }
        if (!seen.insert({e.rowKey, e.field}).second) why = "a field twice in a row of worksheet " + std::to_string(w);
        rows.insert(e.rowKey);
      }
      if (!rows.empty() && (*rows.begin() != 1 || *rows.rbegin() != static_cast<int>(rows.size()))) {
        why = "a gap in the rows of worksheet " + std::to_string(w);
      }
    }
    for (const int f : {404, 409}) {
      const StringList* cells = GetFieldLst(f);
      const std::string kinds = TableCells(f);
      if (!cells) continue;
      if (cells->size() % kinds.size() != 0) why = "the table of field " + std::to_string(f) + " not whole rows";
      for (std::size_t i = 0; i < cells->size() && why.empty(); ++i) {
        if (!CouldBeCell(kinds[i % kinds.size()], (*cells)[i]) && kinds[i % kinds.size()] != 'a') {
          why = "\"" + (*cells)[i] + "\" in the table of field " + std::to_string(f);
        }
      }
    }
    return why.empty();
  };
  testing::FakeDialogs dialogs;
  int asked = 0, silent = 0;
  for (auto at = from; at != to; ++at) {
    const auto p = static_cast<std::size_t>(at - content.begin());
    for (const std::uint8_t by : {0x01, 0x20, 0x55}) {
      ByteBuffer changed = content;
      changed[p] = static_cast<std::uint8_t>(changed[p] ^ by);
      EnteredTFN = kTfnDigits;
      dialogs.shown.clear();
      const int code = TOvixFile("R.TAX").LoadFromData(TripleDesCbcStream(changed, key, true));
      if (!dialogs.shown.empty() || code != rfOk) {
        asked += dialogs.shown.empty() ? 0 : 1;
        continue;
      }
      ++silent;
      std::string why;
      EXPECT_TRUE(asSaved(why)) << "content byte " << p << " ^ " << int{by} << " opened silently with " << why;
    }
  }
  EXPECT_GT(asked, 100);
  EXPECT_GT(silent, 100) << "changes inside the amounts and the texts still open";
}

// Damage on disk: a file cut short or with anything added never loads, and a changed bit
// either stops the load with its box or changes only a value inside a record the reader
// cannot check (an amount, a text): never which fields the return holds or their types.
TEST_F(ReturnFileTest, CorruptFilesNeverLoadSilentlyChangedInShape) {
  testing::SeededRandom random(9);
  BuildSmallReturn();
  const std::string path = Path("R.TAX");
  SaveReturnFile(path);
  const ByteBuffer good = ReadBytes(path);
  // Which fields the return holds, with their types (in the order of their texts).
  using Shape = std::vector<std::string>;
  auto shape = [] {
    Shape s;
    for (int f = 1; f <= MaxFieldNumber; ++f) {
      if (GetFieldType(f) != dtNone) s.push_back(std::to_string(f) + ":" + std::to_string(GetFieldType(f)));
    }
    std::sort(s.begin(), s.end());
    return s;
  };
  testing::FakeDialogs dialogs;
  auto load = [&](const ByteBuffer& bytes) {
    FreeFieldStore();  // a fresh store: no field keeps the type of an earlier load
    CreateFieldStore();
    DataFileName.clear();
    EnteredTFN = kTfnDigits;
    dialogs.shown.clear();
    int code = 0;
    try {
      code = TOvixFile(path).LoadFromData(bytes);
      EXPECT_EQ(dialogs.shown.size(), code == rfOk ? 0u : 1u);
    } catch (const ECipherException&) {
      // Too short for the cipher: the caller's box says so.
    }
    if (code != rfOk) { EXPECT_TRUE(StoreIsEmpty()); }
    return code;
  };
  ASSERT_EQ(load(good), rfOk);
  const Shape original = shape();

  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_NE(load(ByteBuffer(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), rfOk) << "cut to " << n;
  }
  std::mt19937 rng(2007);
  for (std::size_t n = 1; n <= 64; ++n) {
    ByteBuffer longer = good;
    for (std::size_t i = 0; i < n; ++i) longer.push_back(static_cast<std::uint8_t>(rng()));
    EXPECT_NE(load(longer), rfOk) << n << " bytes added";
  }
  int silent = 0;
  for (std::size_t bit = 0; bit < 8 * good.size(); ++bit) {
    ByteBuffer flipped = good;
    flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    if (load(flipped) != rfOk) continue;
    ++silent;
    // As many records as before; at most one holds another field or kind of number.
    const Shape now = shape();
    Shape changed;
    std::set_symmetric_difference(now.begin(), now.end(), original.begin(), original.end(), std::back_inserter(changed));
    EXPECT_EQ(now.size(), original.size()) << "bit " << bit;
    EXPECT_LE(changed.size(), 2u) << "bit " << bit << ": " << ::testing::PrintToString(changed);
  }
  EXPECT_LT(silent, static_cast<int>(8 * good.size()) / 2);
}

// Rows are numbered without gaps and each has an entry, so a worksheet of n entries holds
// row keys 0 to n (row 0 is the one-row schedule's); any other key marks a damaged file.
TEST_F(ReturnFileTest, WorksheetRowKeysBeyondTheEntriesAreALoadError) {
  constexpr int kRental = 4, kSchedule = 1486;
  struct Case {
    const char* name;
    int worksheet;
    std::vector<std::uint16_t> keys;
    int code;
  };
  const Case cases[] = {
      {"rows 1 and 2", kRental, {1, 2}, rfOk},
      {"one-row schedule", kSchedule, {0}, rfOk},
      {"gap", kRental, {1, 3}, rfBadRowKey},
      {"largest key", kRental, {65535}, rfBadRowKey},
  };
  testing::SeededRandom random(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plain p;
    p.Text(BuildFileHeaderText(2007)).I32(0).I32(0).I32(0).Short(1, dtString, kTfnText).Short(7, dtSmallStr, "Smith");
    p.I32(WorksheetFieldBase + c.worksheet).U8(dtWorksheet).I32(static_cast<std::int32_t>(c.keys.size()));
    for (std::uint16_t key : c.keys) p.U16(key).I32(710).U8(dtSmallStr).U8(0).U8(3).Text("Row").Zeros(6);
    p.Short(2281, dtSmallStr, "ovix");
    WriteReturn(Path("rows.tax"), p.b);
    DataFileName = "/previous/return.tax";
    EnteredTFN = kTfnDigits;
    testing::FakeDialogs dialogs;
    EXPECT_EQ(LoadReturnFile(Path("rows.tax")), c.code);
    if (c.code == rfOk) {
      EXPECT_TRUE(dialogs.shown.empty());
      ASSERT_NE(WorksheetEntries(c.worksheet), nullptr);
      EXPECT_EQ(WorksheetEntries(c.worksheet)->size(), c.keys.size());
      continue;
    }
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading file, worksheet row = " +
                                                        std::to_string(c.keys.back()) + " field tag = " +
                                                        std::to_string(WorksheetFieldBase + c.worksheet) +
                                                        ". Error code 6008."});
    EXPECT_TRUE(StoreIsEmpty());
    EXPECT_TRUE(DataFileName.empty());
    dialogs.shown.clear();
    EXPECT_TRUE(TOvixFile::ShowOpenError(rfBadRowKey));
    EXPECT_NE(dialogs.Texts().back().find("quote error code 6008."), std::string::npos);
  }
}

TEST_F(ReturnFileTest, RollOverReadsWrongHeadersSilently) {
  testing::SeededRandom random(3);
  Plain p;
  p.Text(BuildFileHeaderText(2005)).I32(0).I32(0).I32(0);
  WriteBytes(Path("old.tax"), TripleDesEcbStream(p.b, DeriveFileKey(kTfnDigits, 16), true));
  ReadingLastYearFile = true;
  EnteredTFN = kTfnDigits;
  testing::FakeDialogs dialogs;
  EXPECT_EQ(LoadReturnFile(Path("old.tax")), rfOtherIncomeYear);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ReturnFileTest, BitFlipsNeverCrashOrHalfLoad) {
  testing::SeededRandom random(9);
  BuildSmallReturn();
  const std::string path = Path("flip.tax");
  SaveReturnFile(path);
  const ByteBuffer good = ReadBytes(path);
  testing::FakeDialogs dialogs;
  for (std::size_t pos = 0; pos < good.size(); pos += 5) {
    ByteBuffer bad = good;
    bad[pos] ^= static_cast<std::uint8_t>(1u << (pos % 8));
    DataFileName = "/previous/return.tax";
    EnteredTFN = kTfnDigits;
    int code = 0;
    try {
      code = TOvixFile(path).LoadFromData(bad);
    } catch (const ECipherException&) {
    }
    if (code != rfOk) {
      EXPECT_TRUE(StoreIsEmpty()) << pos;
      EXPECT_TRUE(DataFileName.empty()) << pos;
    } else {
      EXPECT_EQ(DataFileName, path) << pos;
    }
  }
}

TEST_F(ReturnFileTest, SaveKeepsThePreviousFileAsBackupOnlyWhenTheNewOneIsComplete) {
  testing::SeededRandom random(4);
  const std::string path = Path("RETURN.TAX");
  BuildSmallReturn();
  SaveReturnFile(path);
  const ByteBuffer first = ReadBytes(path);

  // A write that fails part-way: the old file is untouched and no backup is made.
  SetFieldStr(7, "Changed");
  std::size_t written = 0;
  SetFileWriteFunction([&](int fd, const void* data, std::size_t size) -> long {
    if (written >= 40) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t n = std::min<std::size_t>(size, 40 - written);
    written += n;
    return static_cast<long>(::write(fd, data, n));
  });
  testing::FakeDialogs dialogs;
  EXPECT_THROW(SaveReturnFile(path), EAbort);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text.rfind("Error saving data: Cannot write file", 0), 0u) << dialogs.shown[0].text;
  EXPECT_EQ(ReadBytes(path), first);
  EXPECT_FALSE(FileExists(ChangeFileExt(path, ".BAK")));
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().filename(), "RETURN.TAX");

  // The next save succeeds: the backup holds the previous file.
  SetFileWriteFunction(nullptr);
  SaveReturnFile(path);
  EXPECT_EQ(ReadBytes(Path("RETURN.BAK")), first);
  ClearAllFields();
  EnteredTFN = kTfnDigits;
  EXPECT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_EQ(GetFieldStr(7), "Changed");
}

// A save cut short by a crash left its temporary file; opening the return clears it.
TEST_F(ReturnFileTest, OpeningAReturnClearsWhatAnUnfinishedSaveLeftBesideIt) {
  testing::SeededRandom random(4);
  BuildSmallReturn();
  // The return as a crashed run left it: written by another run (copied in here).
  SaveReturnFile(Path("EARLIER.TAX"));
  const std::string path = Path("RETURN.TAX");
  fs::copy_file(Path("EARLIER.TAX"), path);
  const std::string leftover = path + ".ovixtmp.q1W2e3";
  WriteBytes(leftover, ByteBuffer(100, 0x42));
  fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(path));
}

// A save ended by kill -9 part-way (while it wrote its temporary file, or as it made the
// backup's second name) leaves its temporary beside the return. Opening or saving that
// return again, whenever it happens and however often this run has done either before,
// clears what the dead save left.
TEST_F(ReturnFileTest, WhatASaveKilledPartWayLeftGoesWhenTheReturnIsOpenedOrSavedAgain) {
  struct Case {
    const char* name;
    bool killedKeepingTheBackup;  // else while the temporary file is written
    bool openedAfter;             // else saved
  };
  const Case cases[] = {
      {"WRITING-OPENED.TAX", false, true},
      {"WRITING-SAVED.TAX", false, false},
      {"BACKUP-OPENED.TAX", true, true},
      {"BACKUP-SAVED.TAX", true, false},
  };
  testing::SeededRandom random(4);
  BuildSmallReturn();
  const auto temporaries = [this](const std::string& file) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.find(".ovixtmp.") != std::string::npos && name.rfind(file.substr(0, file.size() - 4), 0) == 0) {
        found.push_back(name);
      }
    }
    return found;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    // Saved twice, and opened, in this run: the file and its backup are there.
    SaveReturnFile(path);
    SaveReturnFile(path);
    EnteredTFN = kTfnDigits;
    ASSERT_EQ(LoadReturnFile(path), rfOk);
    const ByteBuffer saved = ReadBytes(path);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Another run of the program, killed in the middle of its save.
      if (c.killedKeepingTheBackup) {
        SetFileLinkFunction([](const char* from, const char* to) {
          ::link(from, to);
          ::raise(SIGKILL);
          return 0;
        });
      } else {
        SetFileWriteFunction([](int fd, const void* data, std::size_t size) -> long {
          const long written = static_cast<long>(::write(fd, data, size / 2));
          if (written > 0) ::raise(SIGKILL);
          return written;
        });
      }
      SetFieldStr(7, "Typed in the other run");
      SaveReturnFile(path);
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_FALSE(temporaries(c.name).empty()) << "the killed save left nothing";
    EXPECT_EQ(ReadBytes(path), saved) << "the return as it was saved before";

    if (c.openedAfter) {
      ClearAllFields();
      EnteredTFN = kTfnDigits;
      ASSERT_EQ(LoadReturnFile(path), rfOk);
      EXPECT_EQ(GetFieldStr(7), "Citizen");
    } else {
      SaveReturnFile(path);
    }
    EXPECT_EQ(temporaries(c.name), std::vector<std::string>{});
  }
}

// A save running in another run of the program at the moment the return is opened and
// saved here keeps its temporary file, however young or old it is, and ends as it would
// have: its file is the return.
TEST_F(ReturnFileTest, ASaveStillRunningElsewhereKeepsItsTemporaryFile) {
  testing::SeededRandom random(4);
  BuildSmallReturn();
  const std::string path = Path("RETURN.TAX");
  SaveReturnFile(path);
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other run writes half its file, says so and waits to be let go on.
    ::close(toParent[0]);
    ::close(toChild[1]);
    SetFileWriteFunction([&, waited = false](int fd, const void* data, std::size_t size) mutable -> long {
      if (waited) return static_cast<long>(::write(fd, data, size));
      waited = true;
      const long written = static_cast<long>(::write(fd, data, size / 2));
      char go = 0;
      if (::write(toParent[1], "w", 1) != 1 || ::read(toChild[0], &go, 1) != 1) ::_exit(3);
      return written;
    });
    SetFieldStr(7, "Saved by the other run");
    SaveReturnFile(path);
    ::_exit(0);
  }
  ::close(toParent[1]);
  ::close(toChild[0]);
  char told = 0;
  ASSERT_EQ(::read(toParent[0], &told, 1), 1) << "the other run ended before it wrote";
  std::vector<std::string> running;
  for (const auto& e : fs::directory_iterator(dir_)) {
    if (e.path().filename().string().find(".ovixtmp.") != std::string::npos) running.push_back(e.path().string());
  }
  ASSERT_EQ(running.size(), 1u);
  // However old its file looks, a running save keeps it.
  fs::last_write_time(running[0], fs::file_time_type::clock::now() - std::chrono::hours(1));

  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(path), rfOk);
  SaveReturnFile(path);
  EXPECT_TRUE(fs::exists(running[0]));

  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {toParent[0], toChild[1]}) ::close(fd);
  EXPECT_FALSE(fs::exists(running[0]));
  ClearAllFields();
  EnteredTFN = kTfnDigits;
  ASSERT_EQ(LoadReturnFile(path), rfOk);
  EXPECT_EQ(GetFieldStr(7), "Saved by the other run");
}

// Two windows save one return at the same moment, each in a run of its own, while a third
// run opens it. The other run's save ends after this save took hold of the old file and
// before it made the backup's second name; the opening, which clears what unfinished saves
// left, runs before that second name has the backup's name. Every run ends without an
// error: the return is what this window saved, its backup what the other run saved.
TEST_F(ReturnFileTest, TwoRunsSavingOneReturnAtOnceBothSaveAndTheBackupStands) {
  testing::SeededRandom random(4);
  BuildSmallReturn();
  const std::string path = Path("RETURN.TAX");
  SaveReturnFile(path);
  testing::FakeDialogs dialogs;
  // Another run of the program does `what` to its end; true when it ended well and said
  // nothing.
  const auto anotherRun = [&dialogs](const std::function<bool()>& what) {
    const pid_t child = ::fork();
    if (child == 0) {
      bool ok = false;
      try {
        ok = what() && dialogs.shown.empty();
      } catch (...) {
      }
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  bool otherSaved = false, opened = false, linked = false;
  SetFileLinkFunction([&](const char* from, const char* to) {
    if (!std::exchange(otherSaved, true)) {
      EXPECT_TRUE(anotherRun([&] {
        SetFieldStr(7, "Saved by the other run");
        SaveReturnFile(path);
        return true;
      }));
    }
    const int result = ::link(from, to);
    linked = true;
    return result;
  });
  SetBackupNamingHook([&](const std::string&) {
    if (!linked || std::exchange(opened, true)) return;
    EXPECT_TRUE(anotherRun([&] {
      ClearAllFields();
      EnteredTFN = kTfnDigits;
      return LoadReturnFile(path) == rfOk;
    }));
  });
  SetFieldStr(7, "Saved in this window");
  EXPECT_NO_THROW(SaveReturnFile(path));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{});
  EXPECT_TRUE(otherSaved);
  EXPECT_TRUE(opened);

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"RETURN.BAK", "RETURN.TAX"}));
  for (const auto& [file, saved] : {std::pair{path, "Saved in this window"},
                                    std::pair{Path("RETURN.BAK"), "Saved by the other run"}}) {
    ClearAllFields();
    EnteredTFN = kTfnDigits;
    ASSERT_EQ(LoadReturnFile(file), rfOk) << file;
    EXPECT_EQ(GetFieldStr(7), saved) << file;
  }
}

TEST_F(ReturnFileTest, FailedLoadCannotBeSavedOverTheChosenFile) {
  testing::SeededRandom random(4);
  Plain p;
  p.Text(BuildFileHeaderText(2007)).I32(0).I32(0).I32(0).Short(7, dtSmallStr, "Smith").I32(9999).U8(1);
  const std::string chosen = Path("chosen.tax");
  WriteReturn(chosen, p.b);
  const ByteBuffer before = ReadBytes(chosen);
  EnteredTFN = kTfnDigits;
  testing::FakeDialogs dialogs;
  EXPECT_EQ(LoadReturnFile(chosen), rfBadFieldTag);
  EXPECT_TRUE(DataFileName.empty());
  // The automatic save writes to the open file's name: there is none.
  SetFieldStr(7, "typed after the failure");
  SaveReturnFile(DataFileName);
  EXPECT_EQ(ReadBytes(chosen), before);
}

TEST_F(ReturnFileTest, ShowOpenErrorBoxes) {
  platform::InstallSettings(nullptr);
  testing::FakeSettings settings;
  settings.values["Support/HelpDeskPhone"] = "1300 000 001";
  testing::FakeDialogs dialogs;
  EXPECT_FALSE(TOvixFile::ShowOpenError(rfOk));
  EXPECT_TRUE(TOvixFile::ShowOpenError(rfWrongReturnType));
  EXPECT_TRUE(TOvixFile::ShowOpenError(rfOtherIncomeYear));
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{
                                 "The data file you are opening is not for this return type. Error code 6004.",
                                 "An error has occurred while opening this file.\rPlease contact the Ovix help desk on "
                                 "1300 000 001 and quote error code 6006."}));
}

TEST(ExtendedCodecTest, MatchesTheMachineLayoutAndRoundTrips) {
  const long double values[] = {0.0L, -0.0L, 1.0L, -1.0L, 0.0011L, 1234.5L, -98765.4321L, 1e-4940L,
                                3.6e-4951L, 1.18e4932L, std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::min(),
                                std::numeric_limits<long double>::denorm_min()};
  for (long double v : values) {
    std::uint8_t codec[10], raw[16] = {};
    EncodeExtended(v, codec);
    std::memcpy(raw, &v, sizeof v);
    EXPECT_EQ(0, std::memcmp(codec, raw, 10)) << static_cast<double>(v);
    const long double back = DecodeExtended(codec);
    EXPECT_EQ(std::memcmp(&back, &v, 10), 0) << static_cast<double>(v);
  }
  // A sweep over every exponent from 2^-300 to 2^300 with random significands, and the
  // values just below and at each power of two, where rounding to a double would carry.
  std::mt19937_64 rng(2007);
  for (int e = -300; e <= 300; ++e) {
    const long double power = std::ldexp(1.0L, e);
    const long double below = std::nextafter(power, 0.0L);
    const long double random = std::ldexp(static_cast<long double>(rng() | (1ull << 63)), e - 63);
    for (long double v : {power, below, random, -random}) {
      std::uint8_t codec[10], raw[16] = {};
      EncodeExtended(v, codec);
      std::memcpy(raw, &v, sizeof v);
      ASSERT_EQ(0, std::memcmp(codec, raw, 10)) << e;
      const long double back = DecodeExtended(codec);
      ASSERT_EQ(std::memcmp(&back, &v, 10), 0) << e;
    }
  }
  std::uint8_t nan[10];
  EncodeExtended(std::numeric_limits<long double>::quiet_NaN(), nan);
  EXPECT_TRUE(std::isnan(DecodeExtended(nan)));
}

}  // namespace returnfiletest_cpp
}  // namespace ovix
