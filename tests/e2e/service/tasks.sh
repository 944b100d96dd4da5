# wdserver starts velt-starter; a client lists the tasks, starts one and stops it, seeing its state events.
. "$E2E_LIB"
. "$(dirname "$0")/service_lib.sh"

start_service
[ "$(stat -c %u "$SOCKET")" = 0 ] || fail "control socket not owned by root"
list=$("$PROBE" list) || fail "list: $list"
expect_eq "$(echo "$list" | wc -l)" 21 "number of tasks"
echo "$list" | grep -qx "10 Scan_My_Computer ODS Stopped" || fail "Scan_My_Computer missing from: $list"
echo "$list" | grep -qx "9 File_Threat_Protection OAS Started" || fail "File_Threat_Protection missing from: $list"

events=$("$PROBE" start Scan_My_Computer) || fail "start: $events"
expect_eq "$events" "TaskStateChanged Scan_My_Computer Starting
TaskStateChanged Scan_My_Computer Started" "events of the start"
expect_eq "$("$PROBE" state 10)" Started "state after the start"
expect_eq "$("$PROBE" start Scan_My_Computer)" "start: 0xa6410008" "starting a running task"

events=$("$PROBE" stop Scan_My_Computer) || fail "stop: $events"
expect_eq "$events" "TaskStateChanged Scan_My_Computer Stopping
TaskStateChanged Scan_My_Computer Stopped" "events of the stop"
"$STORE_DUMP" "$DATABASE" | grep -q "TaskStateChanged Scan_My_Computer Stopped" || fail "events not stored"
expect_eq "$(stat -c %a "$(dirname "$DATABASE")")" 700 "mode of the private directory"

# A task's settings arrive as a held structure: a registered type reaches the task manager (which
# answers in the outcome that they are no task's settings), a type id the service does not know is
# refused as invalid data before it.
expect_eq "$("$PROBE" create known)" "create: 0x00000000" "creating with registered settings"
expect_eq "$("$PROBE" create unknown)" "create: 0x80000046" "creating with settings of an unknown type"

stop_service
