# A killed velt-starter is started again by wdserver and goes on with the task states it had.
. "$E2E_LIB"
. "$(dirname "$0")/service_lib.sh"

start_service
"$PROBE" start Scan_My_Computer > /dev/null || fail "start failed"
first=$(starter_of_wdserver)
[ -n "$first" ] || fail "no starter under the watchdog"
kill -KILL "$first"
wait_until gone "$first" || fail "starter $first not killed"

restarted() { second=$(starter_of_wdserver); [ -n "$second" ] && [ "$second" != "$first" ]; }
wait_until restarted || fail "killed starter not restarted"
wait_until answers || fail "restarted service does not answer"
expect_eq "$("$PROBE" state Scan_My_Computer)" Started "state after the restart"
events=$("$PROBE" stop Scan_My_Computer) || fail "stop after the restart: $events"
expect_eq "$events" "TaskStateChanged Scan_My_Computer Stopping
TaskStateChanged Scan_My_Computer Stopped" "events of the stop"

stop_service
