# The status and stop commands: no pid file, a watchdog server of another file, the package's own
# watchdog server stopped through the launcher, and pid files that name no process or cannot be read.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1
link current 1
package=$DATA/install-current/opt/quillmark/velt
STARTER=$package/libexec/velt-starter

launcher --status
expect_eq "$status" 3 "status without a pid file"
expect_logged "$(banner = 35) --status $(banner = 35)"
expect_logged "Product not running (Can't open \"$WDSERVER_PID_FILE\" file. Reason: No such file or directory)"
launcher --stop
expect_eq "$status" 2 "stop without a pid file"
expect_logged "Product already stopped"
expect_quiet_terminal

# The build's own wdserver is not the file of the package that install-current names.
start_wdserver --
expect_eq "$status" 0 "exit status of the other watchdog server"
other=$(wdserver_pid)
wait_until starters_are 1 || fail "starter not started"
launcher --status
expect_eq "$status" 3 "status with another program"
expect_logged "Product not running (\"$package/libexec/wdserver\" != \"$WDSERVER\", PID: $other)"
launcher --stop
expect_eq "$status" 2 "stop with another program"
alive "$other" || fail "stop ended a process that is not the product's"
stop_product

WDSERVER=$package/libexec/wdserver
start_wdserver --
expect_eq "$status" 0 "exit status of the package's watchdog server"
pid=$(wdserver_pid)
wait_until starters_are 2 || fail "starter not started"
launcher --status
expect_eq "$status" 0 "status of the running product"
expect_logged "Product running (PID:$pid)"
launcher --stop
expect_eq "$status" 0 "stop of the running product"
gone "$pid" || fail "the watchdog server still runs after the stop"
expect_logged "Stopping product..."
expect_logged "Product stopped"
expect_quiet_terminal

printf 1234567890 > "$WDSERVER_PID_FILE"
launcher --status
expect_eq "$status" 1 "status with an overlong pid file"
launcher --stop
expect_eq "$status" 1 "stop with an overlong pid file"
expect_log_contains "Pid-file \"$WDSERVER_PID_FILE\" has unexpected size 10"

printf abc > "$WDSERVER_PID_FILE"
launcher --status
expect_eq "$status" 3 "status with a pid file that holds no number"
expect_logged "Product not running (Pid-file \"$WDSERVER_PID_FILE\" has wrong content '616263')"
