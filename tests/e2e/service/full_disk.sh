# A full file system under the service's state: a change that cannot be stored is refused with its
# code and leaves the state as stored, an event that cannot be stored reaches no client, the service
# says once that the store is full and once that storing resumes, and goes on when there is room
# again; started on a full file system it serves what is stored. The figures of the run are printed.
# mount and dd are the host's, by absolute path.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
PRIVATE=/var/opt/quillmark/velt/private
CALLS=20

mkdir -p "$PRIVATE" "$WORK"
/usr/bin/mount -t tmpfs -o size=1m tmpfs "$PRIVATE" || fail "cannot mount a small file system"

run_starter() {
  "$STARTER" --scenario "$(dirname "$0")/fixtures/endless_scans.scenario" 2>>"$WORK/starter.err" &
  starter=$!
  wait_until socket_ready || fail "velt-starter did not open its socket: $(cat "$WORK/starter.err")"
}

stop_starter() {
  kill -TERM "$starter"
  wait "$starter" || fail "velt-starter ended with status $?: $(cat "$WORK/starter.err")"
  rm -f /var/run/bl4control
}

fill() { /usr/bin/dd if=/dev/zero of="$PRIVATE/filler" bs=4k >/dev/null 2>&1 || true; }
free() { rm -f "$PRIVATE/filler"; }

state() { "$PROBE" state "${1:-Scan_My_Computer}"; }
# Of the events since -W began.
stored_events() {
  control -E --query -n 1 EventId ">=" "$first"
  sed -n 's/^Displaying [0-9]* events out of \([0-9]*\)$/\1/p' "$WORK/out"
}
delivered() { grep -c '^EventId=' "$WORK/bg.out"; }
said() { grep -c "$1" "$WORK/starter.err"; }

run_starter
start_background -W --query
# The subscription is in place once a change reaches it.
watching() {
  printed '^TaskState=' && return 0
  control --start-task Scan_My_Computer && control --stop-task Scan_My_Computer
  return 1
}
wait_until watching || fail "-W saw no event: $(cat "$WORK/bg.out" "$WORK/bg.err")"
first=$(sed -n 's/^EventId=//p' "$WORK/bg.out" | head -n 1)
control --start-task Scan_My_Computer
expect_eq "$status" 0 "a start with room: $(cat "$WORK/err")"
idle() { [ "$(delivered)" = "$(stored_events)" ]; }
wait_until idle || fail "-W got $(delivered) events of $(stored_events)"

fill
before_events=$(stored_events)
before_delivered=$(delivered)
refused=0
# Stops of the started task and starts of a stopped one.
for i in $(seq "$CALLS"); do
  if [ $((i % 2)) = 1 ]; then
    command=--stop-task task=Scan_My_Computer stored_state=Started
  else
    command=--start-task task=Update stored_state=Stopped
  fi
  control "$command" "$task"
  if [ "$status" -ne 0 ]; then
    refused=$((refused + 1))
    grep -q 'Unknown Error(0x80000062)' "$WORK/err" || fail "$command was refused with: $(cat "$WORK/err")"
  fi
  expect_eq "$(state "$task")" "$stored_state" "state after $command $task on a full disk"
done
expect_eq "$refused" "$CALLS" "calls refused on a full disk"
expect_eq "$(stored_events)" "$before_events" "stored events on a full disk"
expect_eq "$(delivered)" "$before_delivered" "events delivered on a full disk"
expect_eq "$(said 'is full')" 1 "times the service said the store is full: $(cat "$WORK/starter.err")"

free
expect_run 0 out "Task has been stopped" --stop-task Scan_My_Computer
expect_eq "$(state)" Stopped "state once there is room again"
expect_eq "$(said 'storing resumes')" 1 "times the service said storing resumes: $(cat "$WORK/starter.err")"
wait_until idle || fail "-W got $(delivered) events of $(stored_events) once there is room again"
stored=$(stored_events)
echo "full disk: $refused of $CALLS calls refused; events delivered $(delivered), stored $stored"
kill -INT "$background"
finish_background

# Started on a full file system: it reads what is stored and refuses changes until there is room.
stop_starter
fill
: >"$WORK/starter.err"
run_starter
expect_eq "$(state)" Stopped "state read on a full disk"
expect_eq "$(stored_events)" "$stored" "events read on a full disk"
control --start-task Scan_My_Computer
expect_eq "$status" 164 "exit status of a start on a full disk: $(cat "$WORK/err")"
expect_eq "$(state)" Stopped "state after a refused start"
free
expect_run 0 out "Task has been started" --start-task Scan_My_Computer
expect_eq "$(state)" Started "state once there is room again"
expect_eq "$(said 'is full')" 1 "times the restarted service said the store is full: $(cat "$WORK/starter.err")"
expect_eq "$(said 'storing resumes')" 1 "times the restarted service said storing resumes"
stop_starter
