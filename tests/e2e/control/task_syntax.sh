# The task commands check their words before any connection is tried: each syntax error is reported
# with its message and status without a service, and every accepted form gets as far as the connection.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

count="Invalid syntax: Incorrect number of arguments"
missing_task="Missing required argument: Missing task ID or task name"
task_name="Invalid syntax: Task name can contain numbers, letters, and '_' symbols, and cannot start with a number"
not_running="Could not connect to '<PRODUCT> 11.3.0'"

# exit status | standard error | command words (split at blanks)
while IFS='|' read -r want text line; do
  # shellcheck disable=SC2086
  expect_run "$want" err "$(eval "echo \"$text\"")" $line
done <<'CASES'
1|$count|--resume-task
1|$count|--suspend-task a b
1|$count|--delete-task
1|$count|--get-task-state a b
1|Invalid task ID: Task ID must not start with a zero character|--suspend-task 0
1|Invalid task ID: Task ID must not start with a zero character|--resume-task 007
1|Invalid task ID: Task name must not start with a number. Task ID may contain numbers only|--get-task-state 12a
1|Invalid task ID: Task ID is too long|--delete-task 12345678901234567890
1|$count|--start-task
1|$count|--start-task 1 -W --progress 4
1|Invalid syntax: -W and --progress options cannot be enabled simultaneously|--start-task 5 -W --progress
1|Invalid syntax: Unknown argument: '6'|--start-task 5 6
1|Invalid syntax: Unknown argument: '--prog'|--start-task 5 --prog
1|Invalid syntax: Unknown argument: '-W'|--start-task 5 -W -W
1|$missing_task|--start-task -W
1|Invalid task ID: Task ID must not start with a zero character|--start-task 0 -W
1|$count|--stop-task 5 -W -W
1|$missing_task|--stop-task -W
1|$count|--create-task n --type
1|Invalid syntax: Missing required value for argument --type|--create-task n --type --json
1|Invalid syntax: Missing required value for argument --file|--create-task n --type ODS --file
1|Missing required argument: --type|--create-task n -- x
1|Invalid syntax: Unknown argument: '--file'|--create-task n --type ODS --file a --file b
1|Invalid syntax: Unknown argument: '--js'|--create-task n --type ODS --js
1|Invalid syntax: Unknown argument: 'x'|--create-task n --type ODS x
1|$task_name|--create-task 1abc --type ODS
1|$task_name|--create-task a-b --bogus x
1|Invalid syntax: Unknown argument: '--jsonx'|--get-task-list --jsonx
1|$count|--get-task-list a b
64|$not_running|--suspend-task --x
64|$not_running|--resume-task 1234567890123456789
64|$not_running|--start-task -W -W
64|$not_running|--start-task 5 --progress
64|$not_running|--stop-task 5 -W
64|$not_running|--create-task n --ty ODS --json --json
64|$not_running|--create-task n --type Unknown --file /nonexistent
64|$not_running|--delete-task task_1
64|$not_running|--get-task-state -W
64|$not_running|--get-task-list --j
64|$not_running|--get-task-list -
CASES

# Empty words: one before the task leaves it unset, one alone selects JSON output.
expect_run 64 err "$not_running" --start-task "" 5
expect_run 64 err "$not_running" --get-task-list ""
expect_run 1 err "$missing_task" --stop-task ""

# A word that is no UTF-8 text cannot be handed to the service.
expect_run 65 err "Error: Invalid characters in the input data" --suspend-task "$(printf 'a\377')"
