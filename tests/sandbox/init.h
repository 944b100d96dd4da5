// Process 1 of the sandbox: runs the command and reaps every orphan until the command ends.
#pragma once

namespace sandbox {

// Returns the command's exit status, or 128 plus the signal that ended it. Processes still alive when
// the command ends (daemons it started) are killed and reaped first.
int RunAsInit(char** command);

}  // namespace sandbox
