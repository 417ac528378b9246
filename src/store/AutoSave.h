#pragma once
// The automatic save: the main window's timer ticks once a minute; at the first tick at
// which five minutes have passed since the last automatic save (or since the return was
// opened or begun), the return has unsaved changes and it is not lodged, the return is
// saved (a return without a file asks for one) and the count starts again. A return too
// large to save is told at the first save that refuses it; the automatic saves after it
// refuse it quietly until a save goes through or another return is opened or begun (the
// changes stay unsaved, and closing asks about them).
namespace ovix {

class TAutoSaveClock {
 public:
  static constexpr int MinutesBetweenSaves = 5;
  // A return was opened or begun: the count starts again.
  void Restart() {
    minutes_ = 0;
    tooLargeTold_ = false;
  }
  // One minute has passed. True when the return is to be saved now (and the count
  // starts again); the caller saves.
  bool Tick(bool dataModified, bool lodged);
  int Minutes() const { return minutes_; }
  // Whether the user has been told that the return is too large to save (by any save since
  // the last one that went through).
  bool TooLargeTold() const { return tooLargeTold_; }
  void SetTooLargeTold(bool told) { tooLargeTold_ = told; }

 private:
  int minutes_ = 0;
  bool tooLargeTold_ = false;
};

}  // namespace ovix
