# Waiting for events: only the events that match the query are printed until SIGINT, and a service
# that dies during the wait ends it with the lost-connection message.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
start_scan_service slow_scans
# Events of a loaded machine may take a while.
E2E_WAIT_TICKS=1000

# The subscription is in place once a task's events reach it; until then the task is started again.
seen() {
  printed "TaskName=$1" && return 0
  control --start-task "$1"
  return 1
}

start_background -W --query TaskState == 6
wait_until seen First || fail "no Stopped event of First: $(cat "$WORK/bg.out")"
expect_run 0 out "Task has been started" --start-task Second
wait_until printed "TaskName=Second" || fail "no Stopped event of Second: $(cat "$WORK/bg.out")"
kill -INT "$background"
finish_background
expect_eq "$status" 0 "exit status of -W after SIGINT"
[ ! -s "$WORK/bg.err" ] || fail "standard error of -W: $(cat "$WORK/bg.err")"
expect_eq "$(grep -c '^TaskState=' "$WORK/bg.out")" "$(grep -c '^$' "$WORK/bg.out")" "printed state changes"
grep -q '^TaskState=Started' "$WORK/bg.out" && fail "a Started event was printed: $(cat "$WORK/bg.out")"

start_background -W --query
wait_until seen First || fail "no event of First: $(cat "$WORK/bg.out")"
starter=$(starter_pid) || fail "no velt-starter under the watchdog server"
kill -KILL "$starter"
wait_until gone "$background" || fail "velt-control still waits after the service died"
finish_background
expect_eq "$status" 65 "exit status after the service died"
expect_eq "$(cat "$WORK/bg.err")" "Connection to <PRODUCT> 11.3.0 has been lost" "standard error"
