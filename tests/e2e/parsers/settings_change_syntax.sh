# The application, container and network settings changes check their words before any connection:
# key=value words, --file once and the switches each command takes.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

not_pair="Invalid syntax: Not a key-value pair: "

run_cases <<'CASES'
1|$(unknown --js)|--set-app-settings --js
1|$(unknown --)|--set-app-settings --file a.ini --
1|$(unknown --file)|--set-app-settings --file a.ini --file b.ini
1|$(unknown --file)|-C --set-container-settings --file a.ini --file b.ini
1|$(unknown --file)|-N --set-net-settings --file a.ini --file b.ini
1|Invalid syntax: Option '--accept-hvn' is already set|--set-app-settings --accept-hvn --accept-hvn
1|$(unknown --accept-hvn)|--set-container-settings --accept-hvn
1|$(unknown --jsonx)|--set-net-settings --jsonx
1|Invalid syntax: Missing required value for argument --file|--set-app-settings --file
1|Invalid syntax: Missing required value for argument --file|--set-net-settings --f --json
1|${not_pair}novalue|--set-net-settings a=1 novalue
1|${not_pair}=1|--set-container-settings =1
64|$not_running|--set-app-settings
64|$not_running|--set-app-settings --fi x.ini --json --json --accept-hvn k=v k=w
64|$not_running|--set-container-settings --file a.ini --
64|$not_running|--set-net-settings --js a.b= a=b=c -x=1
CASES

expect_run 1 err "$not_pair" --set-app-settings ""
expect_run 64 err "$not_running" --set-net-settings " key = value "
