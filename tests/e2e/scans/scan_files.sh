# File and container scans that end by themselves: the statistics text, the exit status that tells
# whether something was found, the action words and the path checks.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
start_scan_service scans

tree="$WORK/tree"
make_clean_tree "$tree"
control --scan-file "$tree"
expect_eq "$status" 0 "exit status of a clean scan"
expect_empty err
expect_eq "$(counter 'Scanned objects')" 3 "scanned objects of the clean tree"
expect_eq "$(counter 'Total detected objects')" 0 "detected objects of the clean tree"

# The test string alone, and inside a larger file; a link to it out of the tree is not followed.
test_string >"$tree/sub/eicar.com"
{ head -c 3000000 /dev/urandom; test_string; head -c 1000 /dev/zero; } >"$tree/sub/deeper/packed.bin"
mkdir -p "$WORK/outside"
test_string >"$WORK/outside/elsewhere.com"
ln -s "$WORK/outside" "$tree/link"
ln -s "$WORK/outside/elsewhere.com" "$tree/file-link"
control --scan-file "$tree"
expect_eq "$status" 72 "exit status of a scan that found something"
expect_empty err
expect_eq "$(counter 'Scanned objects')" 5 "scanned objects"
expect_eq "$(counter 'Total detected objects')" 2 "detected objects"
expect_eq "$(counter 'Moved to Storage')" 2 "objects in the backup"
expect_eq "$(counter 'Removed objects')" 2 "removed objects"
[ -e "$tree/sub/eicar.com" ] || [ -e "$tree/sub/deeper/packed.bin" ] && fail "a removed object is still there"
[ -e "$WORK/outside/elsewhere.com" ] || fail "the file behind a link was removed"
[ "$(head -c 1 "$WORK/out")" = "$(printf '\r')" ] || fail "the statistics do not start with a carriage return"
expect_eq "$(grep -c ' : ' "$WORK/out")" 10 "statistics lines"

# Each action word, in any letter case, and the refusals of unknown words: only a removal keeps a copy
# in the storage, and the file is gone exactly when it is counted removed.
while read -r word removed notcured skipped moved; do
  test_string >"$tree/sub/eicar.com"
  control --scan-file "$tree/sub/eicar.com" --action "$word"
  expect_eq "$status" 72 "exit status with --action $word"
  expect_eq "$(counter 'Removed objects')/$(counter 'Not disinfected objects')/$(counter 'Skipped objects')" \
    "$removed/$notcured/$skipped" "counters with --action $word"
  expect_eq "$(counter 'Moved to Storage')" "$moved" "objects put in the storage with --action $word"
  left=1
  [ -e "$tree/sub/eicar.com" ] || left=0
  expect_eq "$left" $((1 - removed)) "the detected file is left after --action $word"
done <<'WORDS'
Disinfect 0 1 0 0
cure 0 1 0 0
REMOVE 1 0 0 1
Recommended 1 0 0 1
skip 0 0 1 0
Block 0 0 1 0
allow 0 0 1 0
WORDS
for word in Remov "Remove " ""; do
  [ -n "$word" ] || continue
  expect_run 2 err "Settings error: Unknown '--action' option '$word'" --scan-file "$tree" --action "$word"
done

# Paths are checked before the service is asked; a dangling link passes the check.
expect_run 1 err "Invalid path to file: '$WORK/missing'" --scan-file "$tree" "$WORK/missing"
ln -s "$WORK/nowhere" "$WORK/dangling"
control --scan-file "$WORK/dangling"
expect_eq "$status" 0 "exit status for a dangling link"

# Fewer than 100 paths.
set --
i=0
while [ "$i" -lt 99 ]; do set -- "$@" "$tree/a.txt"; i=$((i + 1)); done
control --scan-file "$@"
expect_eq "$status" 0 "exit status with 99 paths"
expect_eq "$(counter 'Scanned objects')" 99 "scanned objects of 99 paths"
expect_run 1 err "Invalid syntax: Invalid arguments. Number of paths must be less than 100." \
  --scan-file "$@" "$tree/a.txt"

# /proc and /sys are never walked.
control --scan-file /proc/self /sys/kernel
expect_eq "$status" 0 "exit status for /proc and /sys"
expect_eq "$(counter 'Scanned objects')" 0 "objects scanned under /proc and /sys"

# Container scans answer from the scenario.
control --scan-container web:1.0
expect_eq "$status" 72 "exit status of a container scan that found something"
expect_eq "$(counter 'Total detected objects')" 2 "detected objects of the container"
control --scan-container clean-image
expect_eq "$status" 0 "exit status of a clean container scan"
expect_run 65 err "Task error: Could not create task" --scan-container unknown:latest
