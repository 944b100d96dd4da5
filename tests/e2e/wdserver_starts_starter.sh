# The watchdog server started as the launcher starts it detaches, keeps its pid file and runs the
# starter with the arguments that follow it.
. "$E2E_LIB"

start_wdserver -- --trace-level Detailed --import-settings
expect_eq "$status" 0 "exit status of the start"
[ -s "$WDSERVER_PID_FILE" ] || fail "no pid file"
pid=$(wdserver_pid)
alive "$pid" || fail "no live process $pid"
expect_eq "$(readlink "/proc/$pid/exe")" "$WDSERVER" "executable of the pid file's process"

wait_until starters_are 1 || fail "starter not started"
read -r starter arguments < "$WORK/starter.log"
expect_eq "$arguments" "--trace-level Detailed --import-settings" "starter arguments"
expect_eq "$(parent_of "$starter")" "$pid" "parent of the starter"
