# A velt-starter killed while its task publishes events has stored every event a client was given:
# an event is stored before it is delivered.
. "$E2E_LIB"
. "$(dirname "$0")/service_lib.sh"

start_service
seen=$("$PROBE" run Scan_My_Computer 25) || fail "run: $seen"
starter=$(starter_of_wdserver)
[ -n "$starter" ] || fail "no starter under the watchdog"
# The task goes on publishing until the kill.
kill -KILL "$starter"
wait_until gone "$starter" || fail "starter $starter not killed"

stored=$("$STORE_DUMP" "$DATABASE") || fail "the database cannot be read: $stored"
echo "$seen" | while read -r line; do
  echo "$stored" | grep -qxF "$line" || fail "event given to the client but not stored: $line"
done || exit 1
expect_eq "$(echo "$seen" | head -n 2 | cut -d' ' -f2-)" "TaskStateChanged Scan_My_Computer Starting
TaskStateChanged Scan_My_Computer Started" "the first events of the run"
# Ids without a gap: no event was half stored.
ids=$(echo "$stored" | cut -d' ' -f1)
expect_eq "$ids" "$(seq 1 "$(echo "$ids" | wc -l)")" "ids of the stored events"

wait_until answers || fail "restarted service does not answer"
stop_service
