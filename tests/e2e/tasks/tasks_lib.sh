# Helpers of the start and stop tests, sourced after lib.sh and control_lib.sh: the service started
# by the watchdog server with this folder's scenario, and velt-control run in the background.

start_service() {
  start_wdserver -- --scenario "$(dirname "$0")/fixtures/tasks.scenario"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

socket_ready() { [ -S /var/run/bl4control ]; }

# Event text with the varying Date and EventId lines masked.
masked() { sed -e 's/^Date=.*/Date=<date>/' -e 's/^EventId=.*/EventId=<id>/' "$1"; }

# Starts velt-control with the given words in the background; its pid in $background, its streams in
# $WORK/bg.out and $WORK/bg.err, its exit status (once reaped with finish_background) in $status.
start_background() {
  mkdir -p "$WORK"
  words="$*"
  # Emptied here, not by the background process's own redirection, which runs only once it is
  # scheduled: until then a poll of bg.out would still read the previous command's output.
  : >"$WORK/bg.out"
  : >"$WORK/bg.err"
  "$VELT_CONTROL" "$@" >>"$WORK/bg.out" 2>>"$WORK/bg.err" &
  background=$!
}

finish_background() {
  status=0
  wait "$background" || status=$?
}

printed() { grep -q "$1" "$WORK/bg.out"; }

# The velt-starter that the watchdog server runs.
starter_pid() {
  parent=$(wdserver_pid)
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    [ "$(parent_of "$pid" 2>/dev/null)" = "$parent" ] && echo "$pid" && return 0
  done
  return 1
}

milliseconds() { echo $(($(date +%s%N) / 1000000)); }
