# --create-task, --delete-task, --get-settings and --get-schedule against the stand-in service: the
# settings a new task gets, the refusals of the service, and the outputs in text, JSON and files.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"

start_wdserver -- --scenario "$(dirname "$0")/fixtures/task_settings.scenario"
expect_eq "$status" 0 "exit status of the watchdog server's start"
wait_until socket_ready || fail "the service did not open its socket"
mkdir -p "$WORK"

created() { grep -q "^The task has been created (task ID: [0-9]*)$" "$WORK/out" || fail "$words: $(cat "$WORK/out" "$WORK/err")"; }

# Every type the service creates, from its defaults alone.
for type in ODS Update Rollback ODFIM ContainerScan InventoryScan; do
  control --create-task "New_$type" --type "$type"
  expect_eq "$status" 0 "exit status of $words"
  created
  expect_empty err
done

# With a settings file, ini-style and JSON.
printf 'ScanPriority=High\n[ScanScope.item_0000]\nAreaPath=/srv\n' > "$WORK/changes.ini"
control --create-task From_Ini --type ODS --file "$WORK/changes.ini"
expect_eq "$status" 0 "exit status of $words"
created
shows() { grep -q -- "$1" "$WORK/out" || fail "$words does not show $1: $(cat "$WORK/out" "$WORK/err")"; }
control --get-settings From_Ini
shows '^ScanPriority=High$'
shows 'AreaPath=/srv$'

printf '{"ScanPriority": "Idle", "OdsMasks": ["/home/**"]}' > "$WORK/changes.json"
control --create-task From_Json --type ODS --file "$WORK/changes.json" --json
expect_eq "$status" 0 "exit status of $words"
created
control --get-settings From_Json
shows '^ScanPriority=Idle$'
shows '/home/\*\*'

# What the service refuses, and what never reaches it.
control --create-task New_ODS --type Update
expect_eq "$status" 65 "exit status of a duplicate name"
grep -q "Task 'New_ODS' (task ID: [0-9]*) already exists" "$WORK/err" || fail "duplicate: $(cat "$WORK/err")"
control --create-task Second_Protection --type OAS
expect_eq "$status" 65 "exit status of a type that cannot be created"
grep -q "Task with type 'OAS' cannot be created" "$WORK/err" || fail "type: $(cat "$WORK/err")"
control --create-task Boot --type BootScan
grep -q "Unknown task type 'BootScan'" "$WORK/err" || fail "unknown type: $(cat "$WORK/err")"
control --create-task Missing_File --type ODS --file "$WORK/none.ini"
grep -q "File does not exist" "$WORK/err" || fail "missing file: $(cat "$WORK/err")"

# Deleting: a task of the administrator's, one of the product's own and one that runs.
control --delete-task New_Rollback
expect_eq "$status" 0 "exit status of $words"
expect_empty out
expect_empty err
control --get-task-state New_Rollback
grep -q "Task not found: 'New_Rollback'" "$WORK/err" || fail "deleted task still there: $(cat "$WORK/out")"
control --delete-task Scan_My_Computer
expect_eq "$status" 65 "exit status of deleting a system task"
grep -q "System tasks cannot be deleted" "$WORK/err" || fail "system task: $(cat "$WORK/err")"
control --delete-task Running_Scan
grep -q "only stopped tasks can be deleted" "$WORK/err" || fail "running task: $(cat "$WORK/err")"
[ "$status" -ne 0 ] || fail "deleting a running task succeeded"

# Settings as text, as JSON, into a file, and a failed query that leaves the file alone.
control --get-settings Nightly
expect_eq "$status" 0 "exit status of $words"
grep -q '^ScanPriority=Normal$' "$WORK/out" || fail "text settings: $(cat "$WORK/out")"
control --get-settings Nightly --json
expect_eq "$status" 0 "exit status of $words"
grep -q '"ExcludedFromScanScope" : \[\]' "$WORK/out" || fail "JSON settings: $(cat "$WORK/out" "$WORK/err")"
grep -q '"ScanPriority" : "Normal"' "$WORK/out" || fail "JSON settings: $(cat "$WORK/out")"
expect_run 0 out "" --get-settings Nightly --file "$WORK/settings.txt" ScanPriority
expect_eq "$(cat "$WORK/settings.txt")" "ScanPriority=Normal" "settings file"
control --get-settings Nightly --file "$WORK/settings.txt" NoSuchSetting
grep -q "Unknown setting(s): 'NoSuchSetting'" "$WORK/err" || fail "unknown name: $(cat "$WORK/err")"
expect_eq "$(cat "$WORK/settings.txt")" "ScanPriority=Normal" "settings file after a failed query"
control --get-settings Locked --file "$WORK/settings.txt"
expect_eq "$(cat "$WORK/settings.txt")" "ScanPriority=Normal" "settings file after a refused query"

# The schedule as text, as JSON and into a file.
expect_run 0 out "RuleType=Manual
Period=0
DayOfMonth=0
DaysOfWeek=0" --get-schedule Nightly
control --get-schedule Nightly --json
expect_eq "$status" 0 "exit status of $words"
grep -q '"RuleType": "Manual"' "$WORK/out" || fail "JSON schedule: $(cat "$WORK/out")"
expect_run 0 out "" --get-schedule New_ODS --file "$WORK/schedule.ini"
expect_eq "$(head -1 "$WORK/schedule.ini")" "RuleType=Manual" "schedule file"
control --get-schedule File_Threat_Protection
grep -q "Schedule is not supported for this task" "$WORK/err" || fail "protection schedule: $(cat "$WORK/err")"

# A created task and its settings outlive the service.
first=$(starter_pid)
kill -KILL "$first"
wait_until gone "$first" || fail "velt-starter $first was not killed"
restarted() { second=$(starter_pid) && [ "$second" != "$first" ] && [ -S /var/run/bl4control ]; }
wait_until restarted || fail "velt-starter was not started again"
answers() { "$VELT_CONTROL" --get-task-state From_Ini > /dev/null 2>&1; }
wait_until answers || fail "the restarted service does not know From_Ini"
expect_run 0 out "ScanPriority=High" --get-settings From_Ini ScanPriority
