# The changes of one task's settings and schedule check the task and their words before any connection,
# the conflicts between kinds of change only once every word has been read.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

file_and_individual="Invalid syntax: The --file and individual options cannot be enabled simultaneously"
reset="Invalid syntax: Could not set settings and reset to default state simultaneously"

run_cases <<'CASES'
1|$count|--set-schedule T
1|$count|--set-settings
1|Invalid task ID: Task ID must not start with a zero character|--set-schedule 0 --bad
1|Invalid task ID: Task name must not start with a number. Task ID may contain numbers only|--set-settings 12a k=v
1|$(unknown --file)|--set-schedule T --file s1.ini --file s2.ini
1|Invalid syntax: Missing required value for argument --file|--set-schedule T --file --json
1|$file_and_individual|--set-schedule T --file s.ini a=1
1|Invalid syntax: Not a key-value pair: bad|--set-schedule T bad --file s.ini
1|$(unknown --fi)|--set-settings T --fi s.ini
1|Invalid syntax: Option '--file' is already set|--set-settings T --file s1.ini --file s2.ini
1|Invalid syntax: Option '--json' is already set|--set-settings T --json --json
1|Invalid syntax: Missing required value for argument --add-path|--set-settings T --add-path --json
1|$reset|--set-settings T --add-path /a --set-to-default
1|$file_and_individual|--set-settings T --file s.ini k=v --add-path /a
1|Invalid syntax: The --file and --del-path options cannot be enabled simultaneously|--set-settings T --del-path /a --file s.ini
1|Invalid syntax: The individual and --add-exclusion options cannot be enabled simultaneously|--set-settings T --del-path /a --add-exclusion b k=v
1|$(unknown --bogus)|--set-settings T --file s.ini k=v --bogus
64|$not_running|--set-schedule 5 --fi s.ini --js
64|$not_running|-T --set-schedule T a=1 a=2 --json --json
64|$not_running|--set-settings T --add-path /b --add-path /a --del-path /c --accept
64|$not_running|--set-settings Scan_1 --set-to-default --accept --json
64|$not_running|--set-settings 5 k=1 k=2
CASES

# A task word that is no UTF-8 text cannot be handed to the service.
for command in --set-settings --set-schedule; do
  expect_run 65 err "Error: Invalid characters in the input data" "$command" "$(printf 'a\377')" k=v
done
