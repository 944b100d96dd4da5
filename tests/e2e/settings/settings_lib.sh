# Helpers of the settings tests, sourced after lib.sh and control_lib.sh: the service (re)started by
# the watchdog server with a scenario, its saved state gone first when asked.

STATE_DIRECTORY=/var/opt/quillmark/velt/private

socket_ready() { [ -S /var/run/bl4control ]; }

stop_service() {
  [ -e "$WDSERVER_PID_FILE" ] || return 0
  kill -TERM "$(wdserver_pid)"
  wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  rm -f /var/run/bl4control
}

# serve scenario [keep]: the service with that scenario; without "keep" it starts from no saved state.
serve() {
  stop_service
  [ "${2:-}" = keep ] || rm -rf "$STATE_DIRECTORY"
  start_wdserver -- --scenario "$1"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

# A scenario file of the given lines.
scenario() {
  mkdir -p "$WORK"
  printf '%s\n' "$@" > "$WORK/scenario"
  echo "$WORK/scenario"
}

# As an ordinary account without any role group.
as_nobody() {
  mkdir -p "$WORK"
  words="$*"
  status=0
  /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "$VELT_CONTROL" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
}

# expect_quiet words...: one run that succeeds and prints nothing.
expect_quiet() {
  control "$@"
  expect_eq "$status" 0 "exit status of velt-control $words"
  expect_empty out
  expect_empty err
}

# The part of what the service stored that follows the "== <heading>" line, up to the next heading.
stored() {
  "$SETTINGS_DUMP" "$STATE_DIRECTORY/velt-starter.db" > "$WORK/dump" || fail "the database cannot be read"
  awk -v heading="== $1" '/^== / { inside = ($0 == heading); next } inside' "$WORK/dump"
}
