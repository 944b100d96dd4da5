# Helpers of the service tests, sourced after lib.sh.
SOCKET=/var/run/bl4control
DATABASE=/var/opt/quillmark/velt/private/velt-starter.db
SCENARIO=/var/opt/quillmark/velt/test.scenario

start_service() {
  start_wdserver -- --scenario "$SCENARIO"
  expect_eq "$status" 0 "exit status of the watchdog start"
  wait_until answers || fail "the service does not answer on $SOCKET"
}

answers() { "$PROBE" list > /dev/null 2>&1; }

# The velt-starter processes the watchdog runs.
starter_of_wdserver() {
  parent=$(wdserver_pid)
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    [ "$(parent_of "$pid" 2>/dev/null)" = "$parent" ] && echo "$pid"
  done
  return 0
}

stop_service() {
  kill -TERM "$(wdserver_pid)"
  wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog did not stop"
}
