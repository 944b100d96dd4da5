# Helpers of the information tests, sourced after lib.sh and control_lib.sh: the service started by the
# watchdog server with a scenario of this folder, afresh each time.
DATABASE=/var/opt/quillmark/velt/private/velt-starter.db

socket_ready() { [ -S /var/run/bl4control ]; }

serve() {
  if [ -e "$WDSERVER_PID_FILE" ]; then
    kill -TERM "$(wdserver_pid)"
    wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  fi
  rm -f "$DATABASE" "$DATABASE-wal" "$DATABASE-shm" /var/run/bl4control
  start_wdserver -- --scenario "$(dirname "$0")/fixtures/$1"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

# The stream with every local date and time replaced by <date>.
mask_dates() {
  sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/<date>/g' "$WORK/$1" >"$WORK/$1.masked"
  mv "$WORK/$1.masked" "$WORK/$1"
}
