# SIGTERM ends the starter and then the watchdog server, which removes its pid file; a starter that
# ignores the shutdown signal gets the headshot signal once its timeout has passed.
. "$E2E_LIB"

start_wdserver --
expect_eq "$status" 0 "exit status of the start"
pid=$(wdserver_pid)
wait_until starters_are 1 || fail "starter not started"
starter=$(starter_pids)
kill -TERM "$pid"
wait_until gone "$starter" || fail "starter still running"
wait_until gone "$pid" || fail "watchdog still running"
[ ! -e "$WDSERVER_PID_FILE" ] || fail "pid file left behind"

rm -f "$WORK/starter.log"
# SIGKILL as the headshot keeps a core dump of the starter from reaching a host's dump handler.
start_wdserver --timeout-after-shutdown-signal 100ms --headshot-signal 9 -- ignore-term
expect_eq "$status" 0 "exit status of the start"
pid=$(wdserver_pid)
wait_until starters_are 1 || fail "starter not started"
starter=$(starter_pids)
wait_until ignores_term "$starter" || fail "starter does not ignore SIGTERM yet"
kill -TERM "$pid"
wait_until gone "$pid" || fail "watchdog did not escalate past the ignored shutdown signal"
gone "$starter" || fail "starter survived the watchdog"
