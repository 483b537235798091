// Text written to the standard output by the command-line modes (--help, --version,
// --print-grid, --import-stars without --out), checked after its last write.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace app {

// Writes a text output to the standard output and returns the exit code: a full disk
// or a closed pipe is a failure, said with the system's reason. The reason is the
// errno of the write that failed: a stream that has failed writes nothing more, so
// nothing after it can change errno.
template <class Write>
int textOutput(Write write) {
  errno = 0;
  write(std::cout);
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (std::cout && flushed) return 0;
  const int reason = errno;
  std::cerr << "hrevolve: cannot write the output: "
            << (reason != 0 ? std::strerror(reason) : "write error") << "\n";
  return 1;
}

}  // namespace app
