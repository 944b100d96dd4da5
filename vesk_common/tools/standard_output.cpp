// Checking that a program's output was written.
#include "vesk_common/tools/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace vesk::tools {

std::string FlushStandardOutput() {
  errno = 0;
  std::cout.flush();
  const bool streamFailed = std::cout.fail();
  const bool flushFailed = std::fflush(stdout) != 0;
  const int error = errno;
  // An earlier write that failed on its own (a full buffer written out) leaves the stream's error mark.
  if (!streamFailed && !flushFailed && !std::ferror(stdout)) return {};
  return error != 0 ? std::strerror(error) : "write error";
}

int FinishStandardOutput(const char* program, int exitStatus) {
  const std::string failure = FlushStandardOutput();
  if (failure.empty()) return exitStatus;
  std::fprintf(stderr, "%s: cannot write the output: %s\n", program, failure.c_str());
  return exitStatus == 0 ? 1 : exitStatus;
}

}  // namespace vesk::tools
