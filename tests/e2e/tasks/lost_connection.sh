# The service dies during a wait: the connection check, made every two seconds, notices it, and the
# command ends with the lost-connection message and its exit status instead of waiting for ever.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"
start_service

start_background --start-task Lost -W
wait_until printed "TaskState=Started" || fail "no Started event: $(cat "$WORK/bg.out")"
starter=$(starter_pid) || fail "no velt-starter under the watchdog server"
killed_at=$(milliseconds)
kill -KILL "$starter"
wait_until gone "$background" || fail "velt-control still waits after the service died"
took=$(($(milliseconds) - killed_at))
finish_background
[ "$took" -le 3000 ] || fail "the lost connection was noticed after $took ms"
expect_eq "$status" 65 "exit status after the service died"
expect_eq "$(cat "$WORK/bg.err")" "Connection to <PRODUCT> 11.3.0 has been lost" "standard error"
