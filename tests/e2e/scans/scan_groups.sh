# A scan reads for its caller what the groups the calling process holds allow, as the kernel would:
# a group far down a long list counts, a group the caller dropped does not, and a group that denies
# what others may do denies it.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
use_admin_nobody
start_scan_service scans
# The account database lists nobody in the readers' group and in 70 more; only the groups the calling
# process holds may count.
echo "readers:x:4242:nobody" >>"$WORK/group"
for group in $(seq 5000 5069); do echo "many$group:x:$group:nobody"; done >>"$WORK/group"

place="$WORK/groups"
mkdir -p "$place"
chmod 755 "$WORK" "$place"
test_string >"$place/group-readable.com"
chown 0:4242 "$place/group-readable.com"
chmod 640 "$place/group-readable.com"
many=$(seq -s, 5000 5069)

while IFS='|' read -r groups scanned errors what; do
  EXTRA_GROUPS=$groups
  as_admin_nobody --scan-file "$place" --action Skip
  expect_eq "$(counter 'Scanned objects')/$(counter 'Scan errors')" "$scanned/$errors" "$what: $(cat "$WORK/err")"
done <<CASES
$many,4242|1|0|the 72nd group of the caller
4242|1|0|the group alone
|0|1|the group dropped though the account database lists it
CASES

# A group the caller holds denies the file, though others may read it.
chmod 604 "$place/group-readable.com"
EXTRA_GROUPS="$many,4242"
as_admin_nobody --scan-file "$place" --action Skip
expect_eq "$(counter 'Scanned objects')/$(counter 'Scan errors')" 0/1 "a file the caller's group may not read"
EXTRA_GROUPS=""
as_admin_nobody --scan-file "$place" --action Skip
expect_eq "$(counter 'Scanned objects')/$(counter 'Scan errors')" 1/0 "the same file for a caller outside the group"

# The role comes from the groups held as well: without the administrator group nobody may not scan.
status=0
/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "$VELT_CONTROL" --scan-file "$place" \
  >"$WORK/out" 2>"$WORK/err" || status=$?
expect_eq "$status" 65 "exit status of a scan by nobody without the administrator group: $(cat "$WORK/err")"
