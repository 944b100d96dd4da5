# The settings read, export and import commands check their words before any connection: the count,
# the task, --file once, --json and, where the command has them, the setting names.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

run_cases <<'CASES'
1|$(unknown name)|--get-app-settings name
1|$count|--get-app-settings a b c d e
1|$count|--export-settings --file a --json x
1|$(unknown x)|--export-settings x
1|$(unknown -x)|--export-settings -x
1|$count|--import-settings --file a --file b
1|$(unknown --file)|--import-settings --file a --file
1|Invalid syntax: Missing required value for argument --file|--import-settings --fil --json
1|$count|-N --get-net-settings a b c d e
1|$(unknown --x)|--get-net-settings -x --x
1|$(unknown --x)|-C --get-container-settings --x
1|$count|--get-schedule
1|Invalid task ID: Task ID must not start with a zero character|--get-schedule 0
1|$(unknown x)|--get-schedule T x
1|$count|--get-settings
1|Invalid task ID: Task ID is too long|--get-settings 12345678901234567890
1|$(unknown --file)|--get-settings T --file a --file b
64|$not_running|--get-app-settings --fi out.txt --js
64|$not_running|--export-settings - out.ini
64|$not_running|--export-settings --json
64|$not_running|--import-settings --file a --
64|$not_running|--get-container-settings x --json
64|$not_running|--get-net-settings a a --file o
64|$not_running|--get-schedule Scan_1 --json --file s.ini
64|$not_running|--get-settings T x y --json
64|$not_running|--get-settings 5 a b c d e
CASES

expect_run 64 err "$not_running" --get-app-settings "" a "" ""
