#pragma once
// Every return a test saves holds only values of the kinds the program writes in their fields
// (FieldKind, BoxKind): what its reader opens without a question. The test mains install the
// watch; a value of another kind in a saved return fails the test that saved it, naming the
// field, unless the test makes such a file on purpose.
namespace ovix::testing {

// Installs the watch (SetReturnWriteWatch).
void WatchSavedKinds();

// While one lives, the test writes values of other kinds on purpose (a file written
// elsewhere or damaged, made to be opened): the watch lets them be.
class OddKindsSavedOnPurpose {
 public:
  OddKindsSavedOnPurpose();
  ~OddKindsSavedOnPurpose();
  OddKindsSavedOnPurpose(const OddKindsSavedOnPurpose&) = delete;
  OddKindsSavedOnPurpose& operator=(const OddKindsSavedOnPurpose&) = delete;
};

}  // namespace ovix::testing
