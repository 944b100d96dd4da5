# Paths the service opens for its caller follow no symbolic link wherever it stands, and the caller is
# the process that called: the groups and roles it holds count, not those the account database lists.
# jq, sqlite3, setpriv and mount are the host's, by absolute path.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
DATABASE=/var/opt/quillmark/velt/private/velt-starter.db
PLACE=/run/caller-paths
ADMIN_GROUP=990
READERS=4242

# nobody is listed in the administrator and readers' groups of the account database (bound over the
# sandbox's /etc/group before the service reads it), but holds only the groups each run gives it.
mkdir -p "$WORK" "$PLACE"
cp /etc/group "$WORK/group"
printf 'veltadmin:x:%s:nobody\nreaders:x:%s:nobody\n' "$ADMIN_GROUP" "$READERS" >>"$WORK/group"
/usr/bin/mount --bind "$WORK/group" /etc/group || fail "cannot bind the test's /etc/group"
as_nobody() {  # groups words...
  groups=$1
  shift
  words="$* (as nobody holding '$groups')"
  status=0
  if [ -n "$groups" ]; then set -- --groups="$groups" "$@"; else set -- --clear-groups "$@"; fi
  /usr/bin/setpriv --reuid=65534 --regid=65534 "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
}

socket_ready() { [ -S /var/run/bl4control ]; }
start_wdserver -- --scenario "$(dirname "$0")/fixtures/storage.scenario"
expect_eq "$status" 0 "exit status of the watchdog server's start"
wait_until socket_ready || fail "the service did not open its socket"

# A root-only directory behind a link in a directory of the path, and an event database behind links.
mkdir -p "$PLACE/secret" "$PLACE/real"
chmod 700 "$PLACE/secret"
ln -s "$PLACE/secret" "$PLACE/linked"
/usr/bin/sqlite3 "$DATABASE" ".backup $PLACE/real/events.db" || fail "cannot copy the service's database"
ln -s "$PLACE/real" "$PLACE/real-link"
ln -s "$PLACE/real/events.db" "$PLACE/real/events-link.db"

# Restores: a link in the middle of the target path is refused as a link at its end is.
expect_run 65 out "Cannot restore. File already exists." -B --restore 12 --file "$PLACE/linked/x.bin"
expect_run 65 out "Cannot restore. File already exists." -B --restore 12 --file "$PLACE/linked/deeper/x.bin"
expect_eq "$(ls -A "$PLACE/secret")" "" "the root-only directory's entries after the refused restores"
control -B --restore 12 --file "$PLACE/real/x.bin"
expect_eq "$status" 0 "exit status of a restore through no link: $(cat "$WORK/out" "$WORK/err")"

# --db: a link anywhere in the path is refused like a file the caller may not read.
control -E --query --db "$PLACE/real/events.db" EventId == 1
expect_eq "$status" 0 "exit status of --db through no link: $(cat "$WORK/err")"
for db in "$PLACE/real-link/events.db" "$PLACE/real/events-link.db"; do
  expect_run 65 err "Forbidden command: you do not have enough rights to execute '--query' command" \
    -E --query --db "$db" EventId == 1
done

# A database only its group may read: read for a caller holding the group, however many it holds,
# and not for one that dropped it.
chown "0:$READERS" "$PLACE/real/events.db"
chmod 640 "$PLACE/real/events.db"
chmod 755 "$PLACE" "$PLACE/real"
while IFS='|' read -r groups expected what; do
  as_nobody "$groups" "$VELT_CONTROL" -E --query --db "$PLACE/real/events.db" EventId == 1
  read=no
  grep -q '^EventId=1$' "$WORK/out" && read=yes
  expect_eq "$read" "$expected" "--db read by nobody $what: $(cat "$WORK/err")"
done <<CASES
$READERS|yes|holding the group
$(seq -s, 5000 5079),$READERS|yes|holding the group among 81
|no|that dropped the group
CASES

# The role is the groups' too: the storage is the administrators'.
as_nobody "$ADMIN_GROUP" "$VELT_CONTROL" -B --query
expect_eq "$status" 0 "exit status of -B --query by nobody holding the administrator group: $(cat "$WORK/err")"
as_nobody "" "$VELT_CONTROL" -B --query
expect_eq "$status" 65 "exit status of -B --query by nobody that dropped the administrator group"
