# Suspend and resume against the stand-in service, started by the watchdog server as the launcher
# starts it: a running task is suspended and resumed by name and by ID, and every answer of the task
# manager that the commands tell apart ends with its own message and exit status.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

socket_ready() { [ -S /var/run/bl4control ]; }
start_wdserver -- --scenario "$(dirname "$0")/fixtures/suspend_resume.scenario"
expect_eq "$status" 0 "exit status of the watchdog server's start"
wait_until socket_ready || fail "the service did not open its socket"

expect_run 0 out "Task has been scheduled for suspending" --suspend-task Nightly_Scan
expect_run 70 err "Task error: Task is not running" --suspend-task 40
expect_run 0 out "Task has been scheduled for resuming" -T --resume-task 40
expect_run 70 err "Task error: Task is not suspended" --resu Nightly_Scan
expect_run 1 err "Invalid task ID: Task not found: 'Nightly_scan'" --suspend-task Nightly_scan
expect_run 1 err "Invalid task ID: Task not found: '41'" --resume-task 41

# command | injected task word | exit status | standard error
while IFS='|' read -r command task want text; do
  expect_run "$want" err "$(printf '%b' "$text")" "$command" "$task"
done <<'CASES'
--suspend-task|Missing|1|Invalid task ID: Task not found: 'Missing'
--resume-task|Missing|1|Invalid task ID: Task not found: 'Missing'
--suspend-task|Idle|70|Task error: Task is not running
--resume-task|Idle|70|Task error: Task is not suspended
--suspend-task|Component|65|Task error: only Update, Rollback, ODS, and CAS tasks can be suspended
--resume-task|Component|65|Task error: only Update, Rollback, ODS, and CAS tasks can be resumed
--suspend-task|Unsupported|65|Task error: Task suspending is not supported
--resume-task|Unsupported|65|Task error: Task resuming is not supported
--suspend-task|Policy|68|Task error: Task suspending is blocked by policy
--resume-task|Policy|68|Task error: Task resuming is blocked by policy
--suspend-task|Limit|164|Error: Could not suspend task: Unknown Error(0xad280001)\nUnknown Error(-1389887487)
--resume-task|Limit|65|Task error: Could not execute command: the limit of simultaneously occurring 'scan-file' tasks has been reached
--suspend-task|Positive|65|Error: Could not suspend task: Unknown Error(0x1)
--resume-task|Positive|65|Error: Task could not be resumed: Unknown Error(0x1)
--susp|Forbidden|65|Forbidden command: you do not have enough rights to execute '--suspend-task' command
--resume-task|Forbidden|65|Forbidden command: you do not have enough rights to execute '--resume-task' command
--suspend-task|Other|164|Error: Could not suspend task: Unknown Error(0x80000067)\nUnknown Error(-2147483545)
--resume-task|Other|164|Error: Task could not be resumed: Unknown Error(0x80000067)\nUnknown Error(-2147483545)
CASES

# Every local user may connect, so the socket's mode is no sign of a false service; a socket that
# another user owns, or one in a directory others may write, is: the client does not connect.
chmod 0777 /var/run/bl4control
expect_run 0 out "Task has been scheduled for suspending" --suspend-task Nightly_Scan
chown 65534 /var/run/bl4control
expect_run 64 err "Could not connect to '<PRODUCT> 11.3.0'" --resume-task Nightly_Scan
chown 0 /var/run/bl4control
run_directory=$(stat -c %a /var/run/)
chmod 0777 /var/run/
expect_run 64 err "Could not connect to '<PRODUCT> 11.3.0'" --resume-task Nightly_Scan
chmod "$run_directory" /var/run/
