# Every answer of the task manager that --start-task and --stop-task tell apart, injected by the
# scenario: its message, its stream and the exit status.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"
start_service

expect_run 0 out "Task was enabled, but not started. Task is now disabled." --stop-task Disabled
expect_run 0 out "Task was enabled, but not started. Task is now disabled." --stop-task Disabled -W

# command | task word | exit status | standard error
while IFS='|' read -r command task want text; do
  expect_run "$want" err "$(printf '%b' "$text")" "$command" "$task"
done <<'CASES'
--start-task|Missing|1|Invalid task ID: Task not found: 'Missing'
--stop-task|Missing|1|Invalid task ID: Task not found: 'Missing'
--start-task|Busy|70|Task error: only stopped tasks can be started
--stop-task|Idle|70|Task error: only started tasks can be stopped
--start-task|OneUpdate|65|Task error: only one Update task can be started at a time
--start-task|Policy|68|Task error: Task start is blocked by policy
--stop-task|Policy|68|Task error: Task stopping is blocked by policy
--start-task|Unprotected|65|Task error: Protection is disabled
--stop-task|Failing|65|Task error: Could not stop task
--start-task|Positive|65|Error: Could not start task: Unknown Error(0x1)
--stop-task|Positive|65|Error: Unknown Error(1): Unknown Error(0x1)
--start-task|Other|164|Error: Could not start task: Unknown Error(0x8000004b)\nUnknown Error(-2147483573)
--stop-task|Other|164|Error: Unknown Error(-2147483545): Unknown Error(0x80000067)\nUnknown Error(-2147483545)
CASES
