# The scan commands check their words before any connection: a path that cannot be made absolute, a
# repeated or valueless --action and a wrong count are reported without a service.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

run_cases <<'CASES'
1|$count|--scan-file
1|$count|--scan-container
1|$count|--scan-container a b
1|$(unknown --x)|-T --scan-container --x
1|$(unknown --action)|--scan-file --action a --action b /x
1|$(unknown --actionx)|--scan-file /x --actionx a
1|Invalid syntax: Missing required value for argument --action|--scan-file /x --action
1|Invalid syntax: Missing required value for argument --action|--scan-file /x --ac --x
1|Missing required argument: <path>|--scan-file --action Skip
64|$not_running|--scan-file a /tmp/../etc/ a --act Skip
64|$not_running|--scan-file -- bogus -x .
64|$not_running|--scan-container app:2.1
64|$not_running|--scan-cont -x
CASES

# The empty word is no path; alone as a container name it is passed on.
expect_run 1 err "Invalid path to file: ''" --scan-file /x ""
expect_run 64 err "$not_running" --scan-container ""

# More paths than the action takes still pass the parser.
# shellcheck disable=SC2046
expect_run 64 err "$not_running" --scan-file $(seq 101)
