# --get-task-list (text and JSON) and --get-task-state against the stand-in service, and every answer
# of the task manager that the two commands tell apart, injected by the scenario.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"
DATABASE=/var/opt/quillmark/velt/private/velt-starter.db

# The service with the given scenario; the service before it, its saved tasks and its socket are
# gone first, so that the new one starts from the scenario and is waited for, not the old socket.
serve() {
  if [ -e "$WDSERVER_PID_FILE" ]; then
    kill -TERM "$(wdserver_pid)"
    wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  fi
  rm -f "$DATABASE" "$DATABASE-wal" "$DATABASE-shm" /var/run/bl4control
  start_wdserver -- --scenario "$1"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

serve "$(dirname "$0")/fixtures/task_queries.scenario"

# Tasks come from the service out of id order; two ids lie above 2^63 and must sort last.
control --get-task-list
expect_eq "$status" 0 "exit status of --get-task-list"
expect_empty err
expect_golden out task_list.out

# An output that cannot be written fails the command, and standard error says so.
words="--get-task-list >/dev/full"
status=0
"$VELT_CONTROL" --get-task-list >/dev/full 2>"$WORK/err" || status=$?
expect_eq "$status" 1 "exit status of $words"
expect_stream err "velt-control: cannot write the output: No space left on device"

control --get-task-list --json
expect_eq "$status" 0 "exit status of --get-task-list --json"
expect_empty err
expect_golden out task_list.json

running='Name: Nightly_Scan\n    ID     : 12\n    Type   : ODS\n    State  : Started'
stopped='Name: Update\n    ID     : 3\n    Type   : Update\n    State  : Stopped'
system_error='\nUnknown Error(-2147483573)'
# task word | exit status | stream | text; a positive answer fills nothing, so the default record shows
while IFS='|' read -r task want stream text; do
  expect_run "$want" "$stream" "$(printf '%b' "$text")" --get-task-state "$task"
done <<CASES
Nightly_Scan|0|out|$running
12|0|out|$running
Update|0|out|$stopped
Missing|1|err|Invalid task ID: Task not found: 'Missing'
99|1|err|Invalid task ID: Task not found: '99'
Vanished|1|err|Invalid task ID: Task not found: 'Vanished'
Unsupported|1|err|Invalid task ID: Task not found: 'Unsupported'
Retired|1|err|Invalid task ID: Task not found: 'Retired'
Denied|164|err|System Error: 0x80000041$system_error
Other|164|err|System Error: 0x8000004b$system_error
Positive|65|out|Name: \n    ID     : 0\n    State  : Unknown
CASES

# One service per answer of GetTaskList: text mode and JSON mode must agree on failures. A positive
# answer is not kept and delivers nothing; "task not found" means nothing special to the list.
# scenario line | exit status | stream | text | JSON text
while IFS='|' read -r line want stream text json; do
  mkdir -p "$WORK"
  printf 'predefined-tasks=no\n%s\n' "$line" > "$WORK/list.scenario"
  serve "$WORK/list.scenario"
  expect_run "$want" "$stream" "$(printf '%b' "$text")" --get-task-list
  expect_run "$want" "$stream" "$(printf '%b' "$json")" --get-task-list --json
done <<CASES
# no tasks|0|out|Number of tasks: 0|null
TaskManager.GetTaskList=1|0|out|Number of tasks: 0|null
TaskManager.GetTaskList=0x80000041|164|err|System Error: 0x80000041$system_error|System Error: 0x80000041$system_error
TaskManager.GetTaskList=0x8000004C|164|err|System Error: 0x8000004c$system_error|System Error: 0x8000004c$system_error
CASES
