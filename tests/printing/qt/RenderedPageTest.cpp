// Rendered pages as pictures and PDF files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "printing/FieldDrawing.h"
#include "printing/XReport.h"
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

}  // namespace
}  // namespace ovix
