# velt-starter against hostile local clients: after each attack the service is the same process, lists
# the same tasks, and its memory, threads and descriptors are back near where they started; ordinary
# accounts that hold every connection they may lock root out of none. Then 32 velt-control processes
# in parallel, 50 calls each, none failing.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"

# AddressSanitizer keeps freed memory in quarantine and gives it back to the system only now and then;
# a small quarantine, given back often, lets the resident size come back.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16:allocator_release_to_os_interval_ms=100"
start_wdserver -- --scenario "$(dirname "$0")/fixtures/endless_scans.scenario"
expect_eq "$status" 0 "exit status of the watchdog server's start"
wait_until [ -S /var/run/bl4control ] || fail "the service did not open its socket"

pid=
for entry in /proc/[0-9]*; do
  candidate=${entry#/proc/}
  [ "$(parent_of "$candidate" 2>/dev/null)" = "$(wdserver_pid)" ] && pid=$candidate
done
[ -n "$pid" ] || fail "no velt-starter"

status_field() { sed -n "s/^$1:[[:space:]]*\([0-9]*\).*/\1/p" "/proc/$pid/status"; }
descriptors() { ls "/proc/$pid/fd" | wc -l; }

lists_the_tasks() {
  control --get-task-list
  expect_eq "$status" 0 "exit status of --get-task-list $1"
  diff -u "$WORK/tasks.expected" "$WORK/out" > "$WORK/diff" || fail "the task list $1 differs:
$(cat "$WORK/diff")"
}

control --get-task-list
expect_eq "$status" 0 "exit status of the first --get-task-list"
cp "$WORK/out" "$WORK/tasks.expected"
for warm in 1 2 3; do lists_the_tasks "while warming up"; done
base_rss=$(status_field VmRSS)
base_threads=$(status_field Threads)
base_descriptors=$(descriptors)

# Idle workers linger two seconds; memory may stay a little above the start.
settled() {
  [ "$(status_field Threads)" -le $((base_threads + 2)) ] &&
    [ "$(descriptors)" -le $((base_descriptors + 2)) ] &&
    [ "$(status_field VmRSS)" -le $((base_rss + 65536)) ]
}

after_attack() {
  alive "$pid" || fail "velt-starter died under $1"
  E2E_WAIT_TICKS=1000 wait_until settled ||
    fail "after $1: rss $(status_field VmRSS) kB (was $base_rss), threads $(status_field Threads) (was $base_threads), descriptors $(descriptors) (was $base_descriptors)"
  lists_the_tasks "after $1"
}

for attack in nesting half-frames vector-count no-read connections subscribe partial-frames; do
  "$BAD_CLIENT" "$pid" "$attack" > "$WORK/attack.out" 2>&1 || fail "$attack: $(cat "$WORK/attack.out")"
  after_attack "$attack"
done
cat "$WORK/attack.out"

# Ordinary accounts hold every connection they may: root is still answered while they hold them, and
# connections that never ask are cut off.
"$BAD_CLIENT" "$pid" idle-accounts "$WORK/held" > "$WORK/idle.out" 2>&1 &
holder=$!
wait_until [ -e "$WORK/held" ] || fail "idle-accounts: $(cat "$WORK/idle.out")"
lists_the_tasks "while ordinary accounts hold every connection they may"
rm -f "$WORK/held"
wait "$holder" || fail "idle-accounts: $(cat "$WORK/idle.out")"
after_attack "idle accounts"

# Out of descriptors: the service accepts again once clients have left.
soft_limit=$(/usr/bin/prlimit --pid "$pid" --nofile --noheadings --output SOFT) || fail "cannot read the descriptor limit"
/usr/bin/prlimit --pid "$pid" --nofile=$((base_descriptors + 16)): || fail "cannot lower the descriptor limit"
"$BAD_CLIENT" "$pid" descriptors
/usr/bin/prlimit --pid "$pid" --nofile="$soft_limit": || fail "cannot restore the descriptor limit"
after_attack "running out of descriptors"

# Many clients at once: every call answers the same.
for client in $(seq 32); do
  (
    for call in $(seq 50); do
      "$VELT_CONTROL" --get-task-list > "$WORK/parallel.$client" 2>&1 &&
        cmp -s "$WORK/tasks.expected" "$WORK/parallel.$client" || echo "client $client call $call" >> "$WORK/failed"
    done
  ) &
done
wait
[ ! -e "$WORK/failed" ] || fail "parallel calls failed: $(head -5 "$WORK/failed")"
after_attack "parallel clients"
