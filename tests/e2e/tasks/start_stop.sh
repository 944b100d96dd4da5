# Starting and stopping tasks of the stand-in service: the plain commands report once the state is
# reached, -W prints every event of the task until it stops, --progress draws the bar.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"
start_service
TASKS_GOLDEN="$(dirname "$0")/golden"

expect_run 0 out "Task has been started" --start-task Plain
expect_run 0 out "Task has been stopped" --stop-task Running

control --start-task Watched -W
expect_eq "$status" 0 "exit status of --start-task -W"
expect_empty err
masked "$WORK/out" > "$WORK/masked"
expect_golden_file "$WORK/masked" "$TASKS_GOLDEN/start-wait.out" "events of --start-task -W"

control --stop-task RunningWatched -W
expect_eq "$status" 0 "exit status of --stop-task -W"
expect_empty err
masked "$WORK/out" > "$WORK/masked"
expect_golden_file "$WORK/masked" "$TASKS_GOLDEN/stop-wait.out" "events of --stop-task -W"

# The bar is redrawn in place: every piece between carriage returns is one full bar whose cells match
# its percentage, the percentages rise, and the last one is the full bar and a line end.
control --start-task Progress --progress
expect_eq "$status" 0 "exit status of --start-task --progress"
expect_empty err
[ "$(head -n 1 "$WORK/out")" = "Task progress:" ] || fail "no progress heading: $(cat "$WORK/out")"
[ "$(tail -c 1 "$WORK/out" | od -An -c | tr -d ' ')" = '\n' ] || fail "the bar line is not ended"
tail -n +2 "$WORK/out" | tr '\r' '\n' | awk '
  NF == 0 { next }
  {
    if (length($0) != 56) { print "bad width: " $0; bad = 1 }
    bar = substr($0, 1, 52); percent = substr($0, 53, 3) + 0
    cells = gsub(/#/, "#", bar)
    if (bar !~ /^\[#*-*\]$/ || cells != int(percent / 2)) { print "bad bar: " $0; bad = 1 }
    if (percent < last) { print "falling: " $0; bad = 1 }
    last = percent; count++
  }
  END { if (last != 100 || count < 3) { print "last " last " of " count " bars"; bad = 1 }; exit bad }
' || fail "progress line: $(od -c "$WORK/out" | head -20)"
