# What a scan cannot read is a scan error, and no file name stops the service: names that are not
# UTF-8 inside the tree and as the scan's argument, a path far beyond PATH_MAX, and files and
# directories the caller may not read.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
use_admin_nobody
start_scan_service scans
pid=$(starter_pid)

# Names of bytes that are no UTF-8: the files are scanned and their detections reported.
tree="$WORK/names"
mkdir -p "$tree/$(printf 'dir\376')"
test_string >"$tree/$(printf 'bad\377name.com')"
echo clean >"$tree/$(printf 'dir\376')/$(printf '\300\200.txt')"
control --scan-file "$tree" --action Skip
expect_eq "$status" 72 "exit status of a scan of names that are no UTF-8: $(cat "$WORK/err")"
expect_eq "$(counter 'Scanned objects')/$(counter 'Total detected objects')/$(counter 'Scan errors')" 2/1/0 \
  "scanned, detected and errors among names that are no UTF-8"
control --scan-file "$tree/$(printf 'bad\377name.com')" --action Skip
expect_eq "$status" 72 "exit status of a scan of a name that is no UTF-8 as the argument: $(cat "$WORK/err")"
expect_eq "$(counter 'Total detected objects')" 1 "detected objects of a name that is no UTF-8"
expect_eq "$(starter_pid)" "$pid" "the service's pid after the scans of names that are no UTF-8"

# A file 6,000 bytes of path deep is read like any other.
part=$(printf 'd%.0s' $(seq 200))
(
  mkdir "$WORK/deep" && cd -P "$WORK/deep" || exit 1
  i=0
  while [ "$i" -lt 30 ]; do
    mkdir "$part" && cd -P "$part" || exit 1
    i=$((i + 1))
  done
  test_string >deep.com
) || fail "cannot make the deep tree"
control --scan-file "$WORK/deep" --action Skip
expect_eq "$status" 72 "exit status of a scan of a deep tree"
expect_eq "$(counter 'Scanned objects')/$(counter 'Total detected objects')/$(counter 'Scan errors')" 1/1/0 \
  "scanned, detected and errors of the deep tree"

# What the caller may not read is neither scanned nor clean: each such file and directory is an error.
shared="$WORK/shared"
mkdir -p "$shared/closed"
chmod 755 "$WORK" "$shared"
chmod 700 "$shared/closed"
test_string >"$shared/closed/hidden.com"
test_string >"$shared/private.com"
chmod 600 "$shared/private.com"
echo clean >"$shared/open.txt"
chmod 644 "$shared/open.txt"
as_admin_nobody --scan-file "$shared"
expect_eq "$status" 0 "exit status of a scan by nobody: $(cat "$WORK/err")"
expect_eq "$(counter 'Scanned objects')/$(counter 'Total detected objects')/$(counter 'Scan errors')" 1/0/2 \
  "scanned, detected and errors of what nobody may not read"
[ -e "$shared/private.com" ] && [ -e "$shared/closed/hidden.com" ] || fail "a file nobody may not read was removed"
