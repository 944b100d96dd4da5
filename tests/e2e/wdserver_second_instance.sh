# A second start while one runs exits with 2 and leaves the running one alone; a pid file that names
# another program does not count as running; a starter that cannot be run fails the start.
. "$E2E_LIB"

start_wdserver --
expect_eq "$status" 0 "exit status of the first start"
pid=$(wdserver_pid)
start_wdserver --
expect_eq "$status" 2 "exit status of the second start"
expect_eq "$(wdserver_pid)" "$pid" "pid file after the second start"
expect_eq "$(starter_count)" 1 "starters"
alive "$pid" || fail "first watchdog ended"

kill -TERM "$pid"
wait_until gone "$pid" || fail "watchdog did not stop"
sleep 1000 &
other=$!
echo "$other" > "$WDSERVER_PID_FILE"
start_wdserver --
expect_eq "$status" 0 "start over a pid file naming $other"
[ "$(wdserver_pid)" != "$other" ] || fail "pid file still names $other"
kill -TERM "$(wdserver_pid)" "$other"
wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "watchdog did not stop"

STARTER=/opt/quillmark/velt/libexec/missing-starter
start_wdserver --
expect_eq "$status" 1 "start with a starter that cannot be run"
[ ! -e "$WDSERVER_PID_FILE" ] || fail "pid file left after a failed start"
