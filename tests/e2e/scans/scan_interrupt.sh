# Scans that run until stopped: the limit of simultaneous file scans, SIGINT stopping the scan with
# its statistics still printed, and a service without protection.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
start_scan_service slow_scans

tree="$WORK/tree"
make_clean_tree "$tree"
test_string >"$tree/eicar.com"
start_background --scan-file "$tree"
# A probe that got the place itself (the first scan not created yet) is interrupted and gives it back;
# a first scan that was refused while a probe held the place is started again.
limit_reached() {
  alive "$background" || start_background "$@"
  status=0
  timeout -s INT 1 "$VELT_CONTROL" --scan-file "$tree/a.txt" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" = 65 ]
}
wait_until limit_reached --scan-file "$tree" || fail "a second scan was not refused: $status $(cat "$WORK/err")"
words="--scan-file $tree/a.txt"
expect_stream err "Task error: Could not execute command: the limit of simultaneously occurring 'scan-file' tasks has been reached"
[ ! -s "$WORK/bg.out" ] || fail "output while the scan runs: $(cat "$WORK/bg.out")"
kill -INT "$background"
finish_background
expect_eq "$status" 72 "exit status of the interrupted scan"
[ ! -s "$WORK/bg.err" ] || fail "standard error after SIGINT: $(cat "$WORK/bg.err")"
expect_eq "$(counter 'Total detected objects' bg.out)" 1 "detected objects of the interrupted scan"
expect_eq "$(counter 'Scanned objects' bg.out)" 4 "scanned objects of the interrupted scan"

# The place is free again once the scan stopped.
start_background --scan-file "$tree/a.txt"
wait_until limit_reached --scan-file "$tree/a.txt" || fail "the second scan was not refused"
kill -INT "$background"
finish_background
expect_eq "$status" 0 "exit status of the clean interrupted scan"

