# One life of the product through the launcher alone, no link made by hand: a first installation, the
# end-user agreement recorded as the setup script records it, start, status, stop, status, and a
# second start of the stopped product.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

installed_by_launcher
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"

launcher
expect_status 1 "exit status of a start before the agreement"
expect_log_contains "Accepting the End User License Agreement (EULA) and Privacy Policy"
accept_eula

launcher
expect_status 0 "exit status of the start"
expect_logged "Current upgrade state: Installed"
expect_logged "wdserver started!"
wait_until starter_started || fail "the starter was not started"
expect_running_from "after the start" 1
pid=$(wdserver_pid)
expect_logged "Product running (PID:$pid)"

launcher --stop
expect_status 0 "exit status of the stop"
gone "$pid" || fail "the watchdog server still runs after the stop"
launcher --status
expect_status 3 "status of the stopped product"

launcher
expect_status 0 "exit status of the second start"
wait_until starters_are 2 || fail "the starter was not started again"
expect_running_from "after the second start" 1
[ "$(wdserver_pid)" != "$pid" ] || fail "no new watchdog server"
expect_trees "after the second start" 1
launcher --stop
expect_status 0 "exit status of the last stop"
