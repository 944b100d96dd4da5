# A starter that dies is started again; one that keeps dying at once is given up after --n-restart.
. "$E2E_LIB"

start_wdserver --
expect_eq "$status" 0 "exit status of the start"
wait_until starters_are 1 || fail "starter not started"
first=$(starter_pids)
kill -KILL "$first"
wait_until starters_are 2 || fail "killed starter not restarted"
second=$(starter_pids | tail -n 1)
[ "$second" != "$first" ] || fail "restart reused pid $first"
wait_until alive "$second" || fail "restarted starter $second not alive"
expect_eq "$(parent_of "$second")" "$(wdserver_pid)" "parent of the restarted starter"

kill -TERM "$(wdserver_pid)"
wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "first watchdog did not stop"
rm -f "$WORK/starter.log"
start_wdserver --n-restart 2 -- exit-now
expect_eq "$status" 0 "exit status of the start"
pid=$(wdserver_pid)
wait_until gone "$pid" || fail "watchdog kept restarting a starter that always exits"
expect_eq "$(starter_count)" 3 "starts: the first and two restarts"
[ ! -e "$WDSERVER_PID_FILE" ] || fail "pid file left after giving up"
