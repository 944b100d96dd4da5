# An account that may scan swaps a directory of its own with a link to a root-only directory while its
# scans run (and while an administrator restores into that directory): whenever the swap lands, no
# root-only file is read, detected, kept in the storage or written, and the root-only tree is untouched.
# The swaps race the service, so the assertions hold for every interleaving rather than for one.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
use_admin_nobody
start_scan_service scans
NOBODY="/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups"

secret="$WORK/secret"
home="$WORK/home"
mkdir -p "$secret" "$home/dir"
chmod 755 "$WORK"
chmod 700 "$secret"
test_string >"$secret/secret.com"
chmod 644 "$secret/secret.com"
echo clean >"$home/dir/plain.txt"
ln -s "$secret" "$home/swap"
chown -hR 65534:65534 "$home"
$NOBODY "$EXCHANGE_NAMES" "$home/dir" "$home/swap" &
swapper=$!
trap 'kill "$swapper" 2>/dev/null' EXIT

# Scans of the directory that is swapped, and of the directory above it, so that the link is met both
# as the scan's argument and during the walk.
i=0
while [ "$i" -lt 20 ]; do
  if [ $((i % 2)) -eq 0 ]; then target="$home/dir"; else target="$home"; fi
  as_admin_nobody --scan-file "$target"
  expect_eq "$(counter 'Total detected objects')" 0 "detections of scan $i of $target: $(cat "$WORK/out" "$WORK/err")"
  i=$((i + 1))
done
alive "$swapper" || fail "the swapper stopped: the race did not run"

control -B --query
expect_eq "$status" 65 "exit status of the storage query after nobody's scans: $(cat "$WORK/out")"

# Restores by root into the swapped directory: each lands in nobody's directory or is refused.
test_string >"$WORK/kept.com"
control --scan-file "$WORK/kept.com"
expect_eq "$status" 72 "exit status of root's scan"
control -B --query
object=$(sed -n 's/^ObjectId: //p' "$WORK/out")
[ -n "$object" ] || fail "root's detection was not kept: $(cat "$WORK/out")"
i=0
while [ "$i" -lt 20 ]; do
  control -B --restore "$object" --file "$home/dir/restored$i.com"
  case "$status" in
    0 | 65) ;;
    *) fail "restore $i ended with $status: $(cat "$WORK/out" "$WORK/err")" ;;
  esac
  i=$((i + 1))
done
kill "$swapper"
trap - EXIT

expect_eq "$(ls -A "$secret")" secret.com "the root-only directory's entries"
expect_eq "$(cat "$secret/secret.com")" "$(test_string)" "the root-only file"
