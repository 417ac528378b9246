// Feeds arbitrary text to the update control file reader and narrows what it read as an
// update run does; every entry must keep its fields within their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lodgment/UpdateControlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TInternetUpdateControlFileHandler list;
  list.LoadFromText(text);
  for (const TDownloadFileDetails& e : list.Entries()) {
    if (e.Name.empty() || e.Name.size() > 255 || e.FileName.size() > 255 || e.SitePath.size() > 255 ||
        e.Digest.size() > 255 || e.Status > 2) {
      __builtin_trap();
    }
    (void)VersionText(e.NewVersionMS, e.NewVersionLS);
  }
  list.KeepProduct("OVIX");
  list.SelectUpdates();
  return 0;
}
