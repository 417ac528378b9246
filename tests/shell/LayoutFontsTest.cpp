// The fonts the screens and printed pages are drawn in: each family the layouts name is
// drawn in its metric-compatible Liberation font, on screen and in PDF files, whatever
// fonts the machine has; where the fonts are missing the program says so once and goes on.
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

#include "platform/qt/LayoutFonts.h"
#include "printing/FieldDrawing.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "shell/FormView.h"
#include "shell/LayoutFontsNote.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace {

using platform::qt::DrawingFamily;

struct FamilyCase {
  const char* named;
  const char* drawnIn;
};
constexpr FamilyCase Families[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

TEST(LayoutFontsTest, EachNamedFamilyIsDrawnInItsMetricCompatibleFont) {
  ASSERT_TRUE(platform::qt::MissingLayoutFonts().empty())
      << "install the package " << platform::qt::LayoutFontsPackage << " (scripts/install-deps)";
  for (const FamilyCase& c : Families) {
    SCOPED_TRACE(c.named);
    for (const bool bold : {false, true}) {
      for (const bool italic : {false, true}) {
        // As the program makes its fonts (labels, edit boxes, pages), and as any font made
        // by the name alone.
        for (const QString& family : {DrawingFamily(QString::fromLatin1(c.named)), QString::fromLatin1(c.named)}) {
          QFont f(family);
          f.setPixelSize(40);
          f.setBold(bold);
          f.setItalic(italic);
          const QFontInfo info(f);
          EXPECT_EQ(info.family().toStdString(), c.drawnIn) << "bold " << bold << ", italic " << italic;
          EXPECT_EQ(info.bold(), bold);
          EXPECT_EQ(info.italic(), italic);
        }
      }
    }
  }
  // Other names are left to the machine.
  EXPECT_EQ(DrawingFamily("Sans Serif"), "Sans Serif");
}

TEST(LayoutFontsTest, TheScreensLabelsAndBoxesDrawInTheLiberationFonts) {
  markup::FontState state;
  state.bold = true;
  TTaxEdit edit;
  TFormView view;
  TFormViewEdit formBox(&view, &view);
  const std::pair<const char*, QFont> drawn[] = {
      {"a text label", LabelFont(state)},
      {"an amount box", edit.font()},
      {"a box of the form view", formBox.font()},
  };
  for (const auto& [where, font] : drawn) {
    EXPECT_TRUE(QFontInfo(font).family().startsWith("Liberation Sans")) << where << ": " << QFontInfo(font).family().toStdString();
  }
}

// The names of the fonts a PDF file embeds (without the subset's tag).
std::set<std::string> EmbeddedFonts(const QString& file) {
  QFile pdf(file);
  if (!pdf.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLatin1(pdf.readAll());
  std::set<std::string> names;
  static const QRegularExpression baseFont("/(?:BaseFont|FontName)\\s*/(?:[A-Z]{6}\\+)?([A-Za-z0-9-]+)");
  for (const QRegularExpressionMatch& m : baseFont.globalMatch(text)) names.insert(m.captured(1).toStdString());
  return names;
}

TEST(LayoutFontsTest, APdfOfTheReturnEmbedsOnlyTheLiberationFonts) {
  CreateFieldStore();
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  SetFieldStr(7, "WHITEHALL");
  SetFieldStr(8, "MAXIMILIAN");
  SetFieldStr(11, "12 WATTLE AVENUE");
  SetFieldVal(62, 54321);
  testing::FakeDialogs dialogs;
  TXReport rep;
  rep.UnitFactor = 0.1;
  rep.ShowEdits = false;
  rep.OnDrawField = ReportDrawField;
  rep.AddScriptPages("MAINFORM", 1, false, 8);
  QTemporaryDir dir;
  const QString file = dir.filePath("return.pdf");
  ASSERT_EQ(SaveReportPdf(rep, file), "");
  FreeFieldStore();
  const std::set<std::string> fonts = EmbeddedFonts(file);
  ASSERT_FALSE(fonts.empty());
  EXPECT_TRUE(fonts.count("LiberationSans")) << ::testing::PrintToString(fonts);
  EXPECT_TRUE(fonts.count("LiberationSans-Bold")) << ::testing::PrintToString(fonts);
  for (const std::string& name : fonts) EXPECT_EQ(name.rfind("Liberation", 0), 0u) << name;
}

// The program's start on a machine with DejaVu alone and no Liberation font files: the
// test program starts again in a child with those fonts, and the child tells what the
// start-up note said (on the error stream) and that it went on.
TEST(LayoutFontsTest, MissingFontsAreNamedOnceWithTheirPackageAndTheProgramGoesOn) {
  {
    testing::FakeDialogs dialogs;
    TellOfMissingLayoutFonts();
    EXPECT_TRUE(dialogs.shown.empty()) << "nothing to say where the fonts are there";
  }
  QTemporaryDir noData;
  const QByteArray saved[] = {qgetenv("FONTCONFIG_FILE"), qgetenv("XDG_DATA_DIRS"), qgetenv("XDG_DATA_HOME")};
  qputenv("FONTCONFIG_FILE", OVIX_TEST_DATA_DIR "/fontconfig/dejavu.conf");
  qputenv("XDG_DATA_DIRS", noData.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", noData.path().toLocal8Bit());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testing::FakeDialogs dialogs;
        TellOfMissingLayoutFonts();
        for (const platform::MessageRequest& m : dialogs.shown) {
          std::fprintf(stderr, "[box %d] %s\n", static_cast<int>(m.icon), m.text.c_str());
        }
        std::fprintf(stderr, "[boxes] %zu\n", dialogs.shown.size());
        // The pages are still drawn, in the nearest font the machine has.
        QFont f(DrawingFamily("Arial"));
        std::fprintf(stderr, "[drawn in] %s\n", QFontInfo(f).family().toUtf8().constData());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "\\[box 2\\] Ovix 2007 draws its screens and printed pages in the Liberation fonts, and these are not "
      "installed: Liberation Sans, Liberation Sans Narrow, Liberation Mono, Liberation Serif\\.\r\n\r\n.*"
      "Install the package fonts-liberation .*\n"
      "\\[boxes\\] 1\n"
      "\\[drawn in\\] DejaVu Sans\n");
  const char* names[] = {"FONTCONFIG_FILE", "XDG_DATA_DIRS", "XDG_DATA_HOME"};
  for (int i = 0; i < 3; ++i) {
    if (saved[i].isNull()) {
      qunsetenv(names[i]);
    } else {
      qputenv(names[i], saved[i]);
    }
  }
}

}  // namespace
}  // namespace ovix::shell
