# Helpers of the network command tests, sourced after lib.sh and control_lib.sh: the service started
# from a scenario written by the test, with the network documents it stores on its first start.

DATABASE=/var/opt/quillmark/velt/private/velt-starter.db
SCENARIO="$WORK/network.scenario"

socket_ready() { [ -S /var/run/bl4control ]; }

# document KEY TEXT: the scenario line that stores TEXT as the network document KEY.
document() {
  mkdir -p "$WORK"
  printf '%s' "$2" > "$WORK/document"
  printf 'document=network/%s hex=%s\n' "$1" "$(od -An -v -tx1 "$WORK/document" | tr -d ' \n')"
}

stop_service() {
  [ -e "$WDSERVER_PID_FILE" ] || return 0
  kill -TERM "$(wdserver_pid)"
  wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  rm -f /var/run/bl4control
}

# A service on the database as it was left: the scenario's documents are not stored again.
start_service() {
  start_wdserver -- --scenario "$SCENARIO"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

# serve < scenario: a service on a fresh database with the scenario read from standard input.
serve() {
  stop_service
  rm -f "$DATABASE" "$DATABASE-wal" "$DATABASE-shm"
  mkdir -p "$WORK"
  cat > "$SCENARIO"
  start_service
}

restart_service() {
  stop_service
  start_service
}

# quiet_run status words...: one run that prints nothing on either stream.
quiet_run() {
  want=$1
  shift
  control "$@"
  expect_eq "$status" "$want" "exit status of velt-control $words"
  expect_empty out
  expect_empty err
}
