#pragma once
// The program's private per-user folder for work files: the lodgment file, its encrypted
// companions and other temporary files. It is never the current folder or the program's
// folder, and nobody but the user can read it (mode 0700).
#include <string>

namespace ovix::platform {

// The work folder, with a trailing "/", created on first use: $XDG_STATE_HOME/ovix/work,
// or ~/.local/state/ovix/work without that variable. An existing folder must be a real
// folder (not a link) owned by the user; wider permissions are narrowed to 0700.
// Empty, with the reason in `error`, when the folder cannot be made or made private.
std::string WorkFolder(std::string* error = nullptr);

// Places the work folder elsewhere (tests, a start-up option); empty returns to the
// default. The folder is checked and created on the next WorkFolder call.
void SetWorkFolder(const std::string& path);

}  // namespace ovix::platform
