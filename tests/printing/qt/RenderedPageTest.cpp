// Rendered pages as pictures and PDF files, and texts measured as they are painted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "printing/FieldDrawing.h"
#include "printing/XReport.h"
#include "printing/qt/QtCanvas.h"
#include "printing/qt/ReportOutput.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

class RenderedPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
    rep.UnitFactor = 0.1;
    rep.ShowEdits = false;
    rep.SetLeftMargin(12);
    rep.SetTopMargin(11);
    rep.OnDrawField = ReportDrawField;
  }
  void TearDown() override { FreeFieldStore(); }
  // Share of dark pixels in a region of the picture.
  static double Ink(const QImage& img, QRect r) {
    int dark = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x, ++all)
        if (qGray(img.pixel(x, y)) < 128) ++dark;
    return all ? double(dark) / all : 0;
  }
  testing::FakeDialogs dialogs;
  TXReport rep;
};

TEST_F(RenderedPageTest, TheFirstPageOfTheReturnShowsTheMarkTitleAndBoxes) {
  rep.AddScriptPages("MAINFORM", 1, false, 8);
  const QImage img = RenderPageImage(rep, 1, 1.0, 96);
  // A4 at 96 pixels per inch.
  EXPECT_EQ(img.width(), 794);
  EXPECT_EQ(img.height(), 1123);
  // 12 mm and 11 mm of margin are blank paper; the mark sits at the top left inside them.
  EXPECT_EQ(Ink(img, QRect(0, 0, 40, 1123)), 0.0);
  EXPECT_GT(Ink(img, QRect(45, 41, 40, 35)), 0.05);
  // The title, the rule under the heading and the boxes further down are drawn.
  EXPECT_GT(Ink(img, QRect(160, 45, 250, 25)), 0.05);
  EXPECT_GT(Ink(img, QRect(45, 98, 700, 3)), 0.3);
  EXPECT_GT(Ink(img, QRect(45, 150, 700, 900)), 0.01);
}

TEST_F(RenderedPageTest, TheReturnFormPrintsToAPdfFileAndAFailureLeavesNoFile) {
  rep.AddScriptPages("MAINFORM", 1, false, 8);
  rep.AddScriptPages("SUPPLEMENT", 1, false, 4);
  QTemporaryDir dir;
  const QString file = dir.filePath("return.pdf");
  const mode_t mask = ::umask(022);
  EXPECT_EQ(SaveReportPdf(rep, file), "");
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 10000);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"return.pdf"}) << "no temporary file stays";
  // The pages hold the tax file number: the file is the user's alone, also where it
  // replaces a file that others could read.
  auto modeOf = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };
  EXPECT_EQ(modeOf(file), 0600u);
  ::chmod(QFile::encodeName(file).constData(), 0644);
  EXPECT_EQ(SaveReportPdf(rep, file), "");
  EXPECT_EQ(modeOf(file), 0600u);
  ::umask(mask);
  // The printer is put back when the file is done.
  EXPECT_EQ(InstalledPrinter(), nullptr);

  const QString nowhere = dir.filePath("no/such/folder/return.pdf");
  EXPECT_NE(SaveReportPdf(rep, nowhere), "");
  EXPECT_FALSE(QFile::exists(nowhere));
  TXReport empty;
  EXPECT_EQ(SaveReportPdf(empty, dir.filePath("empty.pdf")), "There is nothing to print.");
}

// The page checks measure a text's ink from its glyphs: the pixels they say a text covers
// are the pixels painted (to the pixel that anti-aliasing greys), on screen and on paper,
// for lines and for word-wrapped texts in each alignment.
TEST_F(RenderedPageTest, TheMeasuredInkIsWhereTheGlyphsArePainted) {
  auto painted = [](const QImage& img) {
    Rect r{img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 250)
          r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    return r;
  };
  for (int ppi : {96, 300})
    for (const char* text : {"WWW", "Hello gyp", "9,999.99", "Opening adjustable value"})
      for (int way = 0; way < 5; ++way) {
        SCOPED_TRACE(std::to_string(ppi) + " " + text + " " + std::to_string(way));
        QImage img(1200, 600, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        QtCanvas c(painter, ppi, false, Rect{0, 0, 1200, 600});
        c.font = CanvasFont{way == 1 ? "Arial Narrow" : "Arial", 9, static_cast<std::uint8_t>(way % 2 ? fsBold : 0), 0, 0};
        c.brush.style = BrushStyle::Clear;
        const Rect box{100, 100, 100 + (ppi == 96 ? 60 : 160), 500};
        const TextAlign align = way == 2 ? TextAlign::Left : way == 3 ? TextAlign::Right : TextAlign::Centre;
        Rect measured;
        if (way < 2) {
          c.TextOut(100, 100, text);
          measured = c.InkBounds(100, 100, text);
        } else {
          c.WrappedText(box, text, align);
          measured = c.WrappedInkBounds(box, text, align);
        }
        painter.end();
        const Rect real = painted(img);
        EXPECT_LE(std::abs(measured.left - real.left), 1);
        EXPECT_LE(std::abs(measured.top - real.top), 1);
        EXPECT_LE(std::abs(measured.right - real.right), 1);
        EXPECT_LE(std::abs(measured.bottom - real.bottom), 1);
      }
}

}  // namespace
}  // namespace ovix
