# A task's settings changed from words, an ini file and a JSON file, its scan paths and exclusions
# added and removed, its defaults restored, its schedule changed from words and a file; the service's
# refusals; what the service keeps over a restart.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"
FIXTURES="$(dirname "$0")/fixtures"
SETTINGS="settings Nightly"
SCHEDULE="schedule Nightly"

serve "$(scenario 'task=Nightly type=ODS id=40' 'task=Endless type=ODS id=41 run-time=0')"

# The service's copy of the task's settings holds the given JSON member line.
kept() { stored "$1" | grep -q -- "$2" || fail "the $1 lack $2:
$(stored "$1")"; }
not_kept() { ! stored "$1" | grep -q -- "$2" || fail "the $1 still hold $2"; }
invalid() { printf 'Settings error: %s' "$1"; }

expect_quiet --set-settings Nightly ScanPriority=Idle
kept "$SETTINGS" '"ScanPriority" : 1'
expect_quiet --set-settings 40 --file "$FIXTURES/ods.ini"
kept "$SETTINGS" '"ScanPriority" : 3'
kept "$SETTINGS" '"ScanBootSectors" : false'
expect_quiet --set-settings Nightly --file "$FIXTURES/ods.json" --json
kept "$SETTINGS" '"ScanComputerMemory" : false'
kept "$SETTINGS" '"AreaPath" : "/data"'
# The file describes the scan scope whole: the default area is gone.
not_kept "$SETTINGS" '"AreaPath" : "/",'

# Paths and exclusions: added once, removed where they are, a removal of an absent one refused.
expect_quiet --set-settings Nightly --add-path /srv --add-exclusion /srv/cache --add-path /srv
kept "$SETTINGS" '"AreaPath" : "/srv"'
kept "$SETTINGS" '"AreaPath" : "/srv/cache"'
expect_eq "$(stored "$SETTINGS" | grep -c '"AreaPath" : "/srv"')" 1 "entries of /srv"
expect_quiet --set-settings Nightly --del-path /data --del-exclusion /srv/cache
not_kept "$SETTINGS" '"AreaPath" : "/data"'
not_kept "$SETTINGS" '"AreaPath" : "/srv/cache"'
expect_run 2 err "$(invalid "Could not delete path from settings")" --set-settings Nightly --del-exclusion /srv/cache
expect_run 2 err "$(invalid "Invalid value 'Loud' for 'ScanPriority'")" --set-settings Nightly ScanPriority=Loud
expect_run 2 err "$(invalid "Unsupported setting 'Colour'")" --set-settings Nightly Colour=Red
kept "$SETTINGS" '"ScanPriority" : 3'

# The schedule from words, from a file and from a JSON file.
expect_quiet --set-schedule Nightly RuleType=Daily StartTime=10:00
kept "$SCHEDULE" '"RuleType" : 3'
kept "$SCHEDULE" '"StartTime" : "10:00"'
printf '{ "RuleType": "Hourly", "StartTime": "23:15" }' > "$WORK/schedule.json"
expect_quiet --set-schedule Nightly --file "$WORK/schedule.json" --json
kept "$SCHEDULE" '"RuleType" : 4'
kept "$SCHEDULE" '"StartTime" : "23:15"'
expect_quiet --set-schedule 40 --file "$FIXTURES/schedule.ini"
kept "$SCHEDULE" '"RuleType" : 2'
kept "$SCHEDULE" '"DaysOfWeek" : 5'
expect_run 2 err "$(invalid "Invalid value 'Never' for 'RuleType'")" --set-schedule Nightly RuleType=Never

# What the schedule query writes, the schedule change reads back, as text and as JSON.
for form in "" --json; do
  # shellcheck disable=SC2086
  expect_quiet --get-schedule Nightly $form --file "$WORK/schedule.out"
  # shellcheck disable=SC2086
  expect_quiet --set-schedule Nightly --file "$WORK/schedule.out" $form
done
kept "$SCHEDULE" '"RuleType" : 2'
kept "$SCHEDULE" '"RunMissedStartRules" : 1'

# A running on-demand task keeps its settings.
expect_run 0 out "Task has been started" --start-task Endless
expect_run 70 err "Task error: Settings can be changed only for stopped tasks" --set-settings Endless ScanPriority=Idle

# After a restart the service shows the same settings and schedule and still has the added path:
# removing it works, removing it again not.
control --get-settings Nightly
cp "$WORK/out" "$WORK/settings.before"
control --get-schedule Nightly
cp "$WORK/out" "$WORK/schedule.before"
serve "$(scenario 'task=Nightly type=ODS id=40')" keep
expect_run 0 out "$(cat "$WORK/settings.before")" --get-settings Nightly
expect_run 0 out "$(cat "$WORK/schedule.before")" --get-schedule 40
expect_quiet --set-settings Nightly --del-path /srv
expect_run 2 err "$(invalid "Could not delete path from settings")" --set-settings Nightly --del-path /srv
kept "$SCHEDULE" '"RuleType" : 2'

# Defaults again: the next change starts from them.
expect_quiet --set-settings Nightly --set-to-default
expect_quiet --set-settings Nightly ScanBootSectors=Yes
kept "$SETTINGS" '"AreaPath" : "/",'
kept "$SETTINGS" '"ScanPriority" : 2'

