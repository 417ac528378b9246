#pragma once
// Saves the open return as the user does (the Save command and its file dialog, into a
// folder of the test's own) and opens the file again as after a restart (the store emptied,
// the Open command with the return's tax file number): what the file kept is what the
// program shows afterwards.
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "support/Fakes.h"

namespace ovix::testing {

class InterviewDriver;

class ReturnRoundTrip {
 public:
  // The return needs a tax file number to be saved; one is given when it has none.
  explicit ReturnRoundTrip(InterviewDriver& d);
  ~ReturnRoundTrip();
  ReturnRoundTrip(const ReturnRoundTrip&) = delete;
  ReturnRoundTrip& operator=(const ReturnRoundTrip&) = delete;

  // False (and a message of the file's boxes in the driver) when saving or opening failed.
  bool SaveAndReopen() { return Save() && Reopen(); }
  // The two halves: false when the program did not save (a screen that must be completed
  // first says so) or did not open the file saved.
  bool Save();
  bool Reopen();

 private:
  InterviewDriver& d_;
  QTemporaryDir dir_;
  std::unique_ptr<ReturnFolderScope> folder_;
  std::string tfn_;
  std::string file_;
};

}  // namespace ovix::testing
