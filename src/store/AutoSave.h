#pragma once
// The automatic save: the main window's timer ticks once a minute; at the first tick at
// which five minutes have passed since the last automatic save (or since the return was
// opened or begun), the return has unsaved changes and it is not lodged, the return is
// saved (a return without a file asks for one) and the count starts again.
namespace ovix {

class TAutoSaveClock {
 public:
  static constexpr int MinutesBetweenSaves = 5;
  // A return was opened or begun: the count starts again.
  void Restart() { minutes_ = 0; }
  // One minute has passed. True when the return is to be saved now (and the count
  // starts again); the caller saves.
  bool Tick(bool dataModified, bool lodged);
  int Minutes() const { return minutes_; }

 private:
  int minutes_ = 0;
};

}  // namespace ovix
