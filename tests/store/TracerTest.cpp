/*
 * Checks the trace log: the layout of its lines, the nesting of operations, the masking of secrets
 * and the file it is written to. TraceEnter, TraceInfo and TraceExit go to the one tracer
 * installed at the time, and the depth of open operations sets the indent. Most tests install a
 * tracer that collects lines in memory, with the clock held at a fixed moment so that whole lines
 * can be compared. The file tests make their tracers directly and look at what is on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "store/Dates.h"
#include "store/Tracer.h"
#include "support/Fakes.h"

namespace ovix {
namespace tracertest_cpp {

// Keeps only a pointer to the caller's list, so the list must outlive the tracer.
class RecordingTracer final : public TCustomTracer {
 public:
  explicit RecordingTracer(std::vector<std::string>* lines) : lines_(lines) {}
  void WriteLine(const std::string& line) override { lines_->push_back(line); }

 private:
  std::vector<std::string>* lines_;
};

class TracerTest : public ::testing::Test {
 protected:
  // 1 July 2006, 09:05:03.007
  testing::FixedClock clock{dates::EncodeDate(2006, 7, 1) + (9 * 3600 + 5 * 60 + 3.007) / 86400.0};
  std::vector<std::string> lines;
  void SetUp() override { InstallTracer(std::make_unique<RecordingTracer>(&lines)); }
  // Releases the tracer while the list it points to still exists, as the fixture's members are
  // destroyed only after this.
  void TearDown() override { ReleaseTracer(); }
};

TEST_F(TracerTest, NestedOperationsAreIndented) {
  TraceEnter("A");
  TraceEnter("B");
  TraceInfo("inside B");
  TraceExit();
  TraceExit();
  // Each open operation adds two spaces. Entering counts the new operation before its line is
  // written and leaving counts it off afterwards, so the two lines for B have the same indent.
  const std::string t = "2006-07-01 09:05:03.007 | ";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       t + "ENTER |   >> A",
                       t + "ENTER |     >> B",
                       t + " INFO |     inside B",
                       t + " EXIT |     << B",
                       t + " EXIT |   << A",
                   }));
  EXPECT_EQ(Tracer().Depth(), 0);
}

TEST_F(TracerTest, LeavingWithNothingOpen) {
  // An exit with no matching entry writes a line with an empty name, and the depth stays at 0
  // rather than going below it.
  TraceExit();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "2006-07-01 09:05:03.007 |  EXIT | << ");
  EXPECT_EQ(Tracer().Depth(), 0);
  EXPECT_EQ(Tracer().PopName(), "");
  EXPECT_EQ(Tracer().CurrentName(), "");
}

TEST_F(TracerTest, KindsAndStack) {
  auto& t = Tracer();
  t.WriteEntry(tekError, "e");
  t.WriteEntry(tekWarn, "w");
  // The first 24 characters are the time and the space after it. Kinds are padded on the left to
  // five characters so that the bars line up.
  EXPECT_EQ(lines[0].substr(24), "| ERROR | e");
  EXPECT_EQ(lines[1].substr(24), "|  WARN | w");
  t.PushName("X");
  t.PushName("Y");
  EXPECT_EQ(t.CurrentName(), "Y");
  EXPECT_EQ(t.PopName(), "Y");
  EXPECT_EQ(t.Depth(), 1);
  EXPECT_EQ(t.PopName(), "X");
}

TEST_F(TracerTest, SecretsNeverReachTheTrace) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Digits are masked once a run reaches eight, counting across spaces, dots and hyphens but not
  // across a comma; the separators stay. Seven digits are left alone, and so are dates, although
  // they have eight. After a password word with "=" or ":" the value becomes three stars whatever
  // its length, up to the closing quote if it is quoted. The word alone masks nothing.
  const Case cases[] = {
      {"TFN 123456782 verified", "TFN ********* verified"},
      {"TFN 123 456 782", "TFN *** *** ***"},
      {"TFN 123-456-782", "TFN ***-***-***"},
      {"TFN 123  456   782.", "TFN ***  ***   ***."},
      {"TFN 123.456.782", "TFN ***.***.***"},
      {"tfn=12-345-678", "tfn=**-***-***"},
      {"ABN 51 824 753 556", "ABN ** *** *** ***"},
      {"screen 5301, field 1234567", "screen 5301, field 1234567"},
      {"12345678", "********"},
      {"2006-07-01", "2006-07-01"},
      {"from 01/07/2006 to 30/06/2007", "from 01/07/2006 to 30/06/2007"},
      {"Password=hunter2 sent", "Password=*** sent"},
      {"password: \"two words\", next", "password: ***, next"},
      {"PASS PHRASE = 3x!y; key sent", "PASS PHRASE = ***; key sent"},
      {"pwd:s3cret", "pwd:***"},
      {"passphrase=1234567890", "passphrase=***"},
      {"the password box was shown", "the password box was shown"},
  };
  for (const auto& c : cases) {
    lines.clear();
    TraceInfo(c.text);
    ASSERT_EQ(lines.size(), 1u);
    // The time takes 24 characters and "|  INFO | " another 10, so the message starts at 34 when
    // no operation is open.
    EXPECT_EQ(lines[0].substr(34), c.written) << c.text;
  }
}

TEST(TracerFileTest, FileTracerWritesEachLineAtOnce) {
  testing::FixedClock clock(dates::EncodeDate(2007, 6, 30));
  const auto path = std::filesystem::temp_directory_path() / ("ovix_trace_" + std::to_string(::getpid()) + ".txt");
  {
    // The old line must be gone afterwards: the read below finds the new entry first and then the
    // end of the file.
    std::ofstream(path) << "old contents\n";
    TFileTracer t(path.string());
    t.Enter("Open");
    std::ifstream in(path);  // already flushed while the tracer is open
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "2007-06-30 00:00:00.000 | ENTER |   >> Open");
    EXPECT_FALSE(std::getline(in, line));
  }
  // Only the user may read the trace, whatever the umask and whatever the file was before.
  std::filesystem::permissions(path, std::filesystem::perms::all);
  // Under this mask a newly made file would normally be readable by everyone, so owner-only rights
  // show that the tracer sets them itself.
  const mode_t previousMask = ::umask(022);
  { TFileTracer again(path.string()); }
  ::umask(previousMask);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The check above reused a file that was open to all; removing it makes the next tracer create
  // one from nothing.
  std::filesystem::remove(path);
  { TFileTracer fresh(path.string()); }
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::remove(path);
  // A file that cannot be made: nothing is written and nothing fails.
  TFileTracer bad("/nonexistent-folder/x/trace.txt");
  bad.Enter("A");
  bad.Leave();
  EXPECT_EQ(bad.Depth(), 0);
}

TEST(TracerFileTest, TheBuildsTracer) {
  // Drops any tracer installed earlier, so that Tracer() below gives the one this build uses by
  // default.
  ReleaseTracer();
  const std::string path = TraceFilePath();
  EXPECT_NE(path.find("_trace.txt"), std::string::npos);
  if constexpr (!TracingEnabled) {
    // A trace left by an earlier run would otherwise look as if this one had written it.
    std::filesystem::remove(path);
    TraceEnter("A");
    TraceInfo("B");
    TraceExit();
    EXPECT_NE(dynamic_cast<TNullTracer*>(&Tracer()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
  } else {
    EXPECT_NE(dynamic_cast<TFileTracer*>(&Tracer()), nullptr);
  }
  ReleaseTracer();
}

}  // namespace tracertest_cpp
}  // namespace ovix
