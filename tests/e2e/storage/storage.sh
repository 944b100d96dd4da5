# -E --query over the service's own events and over event database files, and -B --query, --restore
# and --mass-remove over the backup storage that the scenario fills, as root and as an ordinary user.
# jq, sqlite3, setpriv and mount are the host's, by absolute path.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
DATABASE=/var/opt/quillmark/velt/private/velt-starter.db
PLACE=/run/storage-test
NOBODY="/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups"

socket_ready() { [ -S /var/run/bl4control ]; }
start_wdserver -- --scenario "$(dirname "$0")/fixtures/storage.scenario"
expect_eq "$status" 0 "exit status of the watchdog server's start"
wait_until socket_ready || fail "the service did not open its socket"
mkdir -p "$PLACE" "$WORK"

# A run that succeeds and prints nothing.
expect_silent() {
  control "$@"
  expect_eq "$status" 0 "exit status of velt-control $words: $(cat "$WORK/err")"
  expect_empty out
  expect_empty err
}

# The ids of the events printed, in order, on one line.
ids() { sed -n 's/^EventId=//p' "$WORK/out" | tr '\n' ' ' | sed 's/ $//'; }

expect_ids() {  # expected-ids words...
  want=$1
  shift
  control -E --query "$@"
  expect_eq "$status" 0 "exit status of velt-control $words: $(cat "$WORK/err")"
  expect_empty err
  expect_eq "$(ids)" "$want" "events of velt-control $words $(cat "$WORK/out" "$WORK/err" | tail -5)"
}

# Filters of each operation and of both joiners, and groups. Enumerated fields are given by number here.
while IFS='|' read -r want filter; do
  if [ -n "$filter" ]; then expect_ids "$want" "$filter"; else expect_ids "$want"; fi
done <<'CASES'
1 2 3 4 5 6|
3 4|EventType == 6
3 4 5|EventType != 1
5 6|EventId > 4
4 5 6|EventId >= 4
1|EventId < 2
1 2|EventId <= 2
1 2|TaskName like Night%
3|DetectName contains Test-File
3|DetectName == EICAR:Test-File
1 3 4|EventType == 6 or EventId == 1
6|EventType == 1 and TaskName == Update
2|(EventId == 1 or EventId == 2) and TaskState == 6
|EventId > 6
CASES

# Limits: 0 is no limit and prints no count; a smaller one shows the newest events.
expect_ids "1 2 3 4 5 6" -n 0
grep -q '^Displaying' "$WORK/out" && fail "-n 0 printed a count line"
while IFS='|' read -r limit want count; do
  expect_ids "$want" -n "$limit"
  expect_eq "$(head -n 1 "$WORK/out")" "$count" "count line of velt-control $words"
done <<'CASES'
2|5 6|Displaying 2 events out of 6
6|1 2 3 4 5 6|Displaying 6 events out of 6
10|1 2 3 4 5 6|Displaying 6 events out of 6
1|6|Displaying 1 events out of 6
CASES
expect_ids "3 4" -n 5 EventType == 6
expect_eq "$(head -n 1 "$WORK/out")" "Displaying 2 events out of 2" "count line of a filtered limit"

# JSON read back: the texts come back unchanged, quotes, backslashes and non-ASCII included.
control -E --query --json -n 3 EventType == 6
expect_eq "$status" 0 "exit status of velt-control $words"
expect_eq "$(head -n 1 "$WORK/out")" "Displaying 2 events out of 2" "count line before the JSON array"
tail -n +2 "$WORK/out" | /usr/bin/jq -e '[.[].EventId] == ["3", "4"]
  and .[1].FileName == "/home/u/say\"hi\"\\x.bin" and .[1].DetectName == "Trojan.\u00c9mile"' >/dev/null \
  || fail "the JSON events do not read back"
control -E --query --json "EventId > 6"
expect_eq "$(cat "$WORK/out")" "$(printf '[\n]')" "JSON form of no events"

# --file: the output goes into the file, an existing file is emptied first.
printf 'old content that is longer than the events\n%.0s' 1 2 3 4 5 6 7 8 9 10 > "$PLACE/events.txt"
control -E --query -n 1 --file "$PLACE/events.txt"
expect_eq "$status" 0 "exit status of velt-control $words"
expect_empty out
expect_empty err
expect_eq "$(head -n 1 "$PLACE/events.txt")" "Displaying 1 events out of 6" "count line in the file"
grep -q 'old content' "$PLACE/events.txt" && fail "--file did not truncate the file"
expect_eq "$(sed -n 's/^EventId=//p' "$PLACE/events.txt")" 6 "event in the file"
expect_run 1 err "Invalid path to file: '$PLACE/nodir/events.txt'" -E --query --file "$PLACE/nodir/events.txt"

# --db: a copy of the service's database that keeps its first two events.
/usr/bin/sqlite3 "$DATABASE" ".backup $PLACE/events.db" || fail "cannot copy the service's database"
/usr/bin/sqlite3 "$PLACE/events.db" "DELETE FROM events WHERE id > 2;" || fail "cannot cut the copy"
expect_ids "1 2" --db "$PLACE/events.db"
expect_ids "2" --db "$PLACE/events.db" -n 1
expect_ids "2" --db "$PLACE/events.db" TaskState == 6
(cd "$PLACE" && control -E --query --db events.db EventId == 1)
expect_eq "$(ids)" 1 "events of a relative --db path"
expect_run 1 err "Invalid path to file: '$PLACE/missing.db'" -E --query --db "$PLACE/missing.db"
head -c 4096 /dev/urandom > "$PLACE/damaged.db"
expect_run 65 out "Could not read events from storage. (See 'EventsStoragePath' in --get-app-settings)" \
  -E --query --db "$PLACE/damaged.db"
# A file of the caller's that is no file at all.
expect_run 65 out "Could not read events from storage. (See 'EventsStoragePath' in --get-app-settings)" \
  -E --query --db "$PLACE"

# The backup storage.
control -B --query
expect_eq "$status" 0 "exit status of velt-control $words"
expect_eq "$(grep -c '^ObjectId: ' "$WORK/out")" 3 "items of velt-control $words"
control -B --query --json
expect_eq "$status" 0 "exit status of velt-control $words"
/usr/bin/jq -e 'length == 3
  and all(.[]; keys == ["AddTime", "CompoundObject", "DangerLevel", "DetectName", "DetectType", "FileName", "FileSize"])
  and .[1].DetectName == "Trojan.\u00c9mile" and .[1].CompoundObject == "Yes"
  and .[1].DetectType == "Trojware" and .[1].FileSize == "2" and .[2].DetectName == ""' "$WORK/out" >/dev/null \
  || fail "the JSON items do not read back"
control -B --query "DetectType == 1"
expect_eq "$(sed -n 's/^ObjectId: //p' "$WORK/out")" 11 "items of velt-control $words $(cat "$WORK/out" "$WORK/err")"
expect_run 65 out "No files in Storage for the query" -B --query "DetectType == 8"
expect_run 65 out "No files in Storage for the query" -B --query --json "DetectType == 8"

# Restore: to the original path, onto the file it made, to a given path, and the refusals.
expect_silent -B --restore 11
expect_eq "$(cat "$PLACE/eicar.com")" X5 "content of the restored file"
expect_run 65 out "Cannot restore. File already exists." -B --restore 11
expect_silent -B --restore 12 --file "$PLACE/given.bin"
expect_eq "$(od -An -tx1 "$PLACE/given.bin" | tr -d ' ')" 00ff "content of the file restored to a given path"
expect_run 65 out "No object with ID 42 in Storage" -B --restore 42
expect_run 65 out "Cannot restore object without absolute path. Use --file option to specify exact path." \
  -B --restore 13
expect_run 65 out "Cannot restore. Check whether directory exists, or choose another directory" \
  -B --restore 12 --file "$PLACE/nodir/x.bin"
mkdir -p "$PLACE/readonly"
/usr/bin/mount -t tmpfs -o ro tmpfs "$PLACE/readonly" || fail "cannot mount a read-only place"
expect_run 65 out "Cannot restore to read-only file system" -B --restore 12 --file "$PLACE/readonly/x.bin"
# A link planted at the target is never followed, whether it points at a file or nowhere.
echo precious > "$PLACE/victim"
ln -s "$PLACE/victim" "$PLACE/link"
ln -s "$PLACE/absent" "$PLACE/dangling"
expect_run 65 out "Cannot restore. File already exists." -B --restore 12 --file "$PLACE/link"
expect_run 65 out "Cannot restore. File already exists." -B --restore 12 --file "$PLACE/dangling"
expect_eq "$(cat "$PLACE/victim")" precious "the file behind a planted link"
[ -e "$PLACE/absent" ] && fail "a restore created the file a dangling link points at"

# Ordinary accounts get nothing they may not read: a --db file the account cannot read stays unread,
# and the backup storage is the administrators'.
chmod 600 "$PLACE/events.db"
for command in "-E --query --db $PLACE/events.db" "-B --query" "-B --mass-remove" \
  "-B --restore 12 --file $PLACE/nobody.bin"; do
  words="$command (as nobody)"
  status=0
  # shellcheck disable=SC2086
  $NOBODY "$VELT_CONTROL" $command >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -ne 0 ] || fail "velt-control $words was not refused"
  grep -q '^EventId=\|^ObjectId: ' "$WORK/out" && fail "velt-control $words printed what it may not read"
done
[ -e "$PLACE/nobody.bin" ] && fail "a refused restore created its file"

# Mass removal with a filter, then without one.
expect_silent -B --mass-remove --query "DetectType == 1"
control -B --query
expect_eq "$(sed -n 's/^ObjectId: //p' "$WORK/out" | tr '\n' ' ')" "12 13 " "items after a filtered removal"
expect_silent -B --mass-remove
expect_run 65 out "No files in Storage for the query" -B --query
