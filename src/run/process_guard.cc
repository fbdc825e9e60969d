#include "run/process_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "run/run.h"

namespace tolvane {

bool reopenClosedStandardStreams(const char* nullDevice) {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free descriptor is taken: this one, as the lower ones are open by now.
      if (open(nullDevice, fd == 0 ? O_RDONLY : O_WRONLY) != fd) return false;
    }
  }
  return true;
}

void guardResources() {
  // Near the limit even an exception object cannot be allocated: the handler is the last
  // guard, and takes nothing from the heap itself.
  std::set_new_handler([] {
    std::fputs("Error: out of memory - abort!\n", stdout);
    std::exit(kResultNotCreated);
  });
  std::signal(SIGXFSZ, SIG_IGN);
  // A result file that is a FIFO whose reader has gone: the write fails and is reported.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace tolvane
