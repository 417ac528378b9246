// A library whose start never ends while a test keeps it from ending: its initializer,
// which runs as the library loads, waits while the file named by the environment variable
// FISCORA_PEER_START_GATE exists (at most ten seconds), and shows that it waits by the
// file of that name with ".waiting" added. Without the gate file it loads at once. With
// FISCORA_PEER_START_MASK set (octal), it first sets the process's file-creation mask to
// it. It exports no routine.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fiscora_slow_start {

__attribute__((constructor)) void WaitWhileTheGateIsClosed() {
  if (const char* mask = std::getenv("FISCORA_PEER_START_MASK")) {
    ::umask(static_cast<mode_t>(std::strtol(mask, nullptr, 8)));
  }
  const char* gate = std::getenv("FISCORA_PEER_START_GATE");
  if (!gate || ::access(gate, F_OK) != 0) return;
  const std::string waiting = std::string(gate) + ".waiting";
  const int fd = ::open(waiting.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  for (int i = 0; i < 1000 && ::access(gate, F_OK) == 0; ++i) ::usleep(10000);
  ::unlink(waiting.c_str());
}

}  // namespace fiscora_slow_start
