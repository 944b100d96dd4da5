# SIGINT and SIGTERM during a wait end the command without stopping the task: exit status 0, the
# plain stop still reports the task stopped, and an interrupted progress bar is left without a line end.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"
start_service

start_background --start-task Endless -W
wait_until printed "TaskState=Started" || fail "no Started event: $(cat "$WORK/bg.out")"
kill -INT "$background"
finish_background
expect_eq "$status" 0 "exit status of --start-task -W after SIGINT"
[ ! -s "$WORK/bg.err" ] || fail "standard error after SIGINT: $(cat "$WORK/bg.err")"
# Still running: stopping it works.
expect_run 0 out "Task has been stopped" --stop-task Endless

start_background --start-task EndlessBar --progress
wait_until printed "Task progress:" || fail "no progress heading"
kill -TERM "$background"
finish_background
expect_eq "$status" 0 "exit status of --start-task --progress after SIGTERM"
[ "$(cat "$WORK/bg.out")" = "Task progress:
[--------------------------------------------------]  0%" ] || fail "progress output: $(od -c "$WORK/bg.out")"
expect_run 70 err "Task error: only stopped tasks can be started" --start-task EndlessBar
