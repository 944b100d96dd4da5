// The end of a program's output: what it wrote to standard output must have reached its place, or the
// program says so and fails, instead of ending as if it had printed everything.
#pragma once

#include <string>

namespace vesk::tools {

// Flushes standard output (the C++ stream and the C stream under it). Empty when everything written
// so far arrived; else the reason, such as "No space left on device".
std::string FlushStandardOutput();

// Flushes standard output; when that fails, writes "<program>: cannot write the output: <reason>" to
// standard error (if that still works) and turns a successful exit status into 1.
int FinishStandardOutput(const char* program, int exitStatus);

}  // namespace vesk::tools
