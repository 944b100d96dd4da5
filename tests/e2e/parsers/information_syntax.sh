# The information, host, device, user, blob, network query and update commands check their words
# before any connection: most take a fixed count, some a JSON switch exact or abbreviated.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

run_cases <<'CASES'
1|$(unknown --js)|-A --get-app-list --js
1|$count|--get-app-list --json --json
1|$(unknown -)|--get-categories -
1|$(unknown -j)|-D --get-device-list -j
1|$(unknown --jsonx)|--get-device-list --jsonx
1|$(unknown -j)|-S --app-info -j
1|$count|--app-info --json x
1|$count|--omsinfo out.json
1|Invalid syntax: Missing required value for argument --file|--omsinfo x out.json
1|$count|-H --get-blocked-hosts x
1|$count|--allow-hosts
1|$(unknown --force)|--allow-hosts 10.0.0.1 --force --later
1|$count|-U --get-user-list x
1|$count|--grant-role alice
1|$count|--revoke-role admin alice bob
1|$count|-L --load-mdr-blob
1|$count|--remove-mdr-blob -
1|$count|--update-application --json
1|$count|-N --query user qm
1|$count|-N --clear-web-auto-excluded a
64|$not_running|--get-app-list --json
64|$not_running|-A --get-categories
64|$not_running|--get-device-list -
64|$not_running|--app-info --
64|$not_running|-S --omsinfo --fi ./a/../out.json
64|$not_running|--get-blocked-hosts
64|$not_running|-H --allow-hosts 10.0.0.1 -x
64|$not_running|--get-user-list
64|$not_running|--grant-role --user --x
64|$not_running|-U --revoke-role manager alice
64|$not_running|--load-mdr-blob --x
64|$not_running|-L --remove-mdr-blob
64|$not_running|-T --update-application
64|$not_running|-N --query QM
64|$not_running|-N --clear-web-auto-excluded
CASES

expect_run 1 err "Invalid path to file: ''" --omsinfo --file ""
expect_run 64 err "$not_running" --get-device-list ""
expect_run 1 err "$(unknown "")" --get-app-list ""
