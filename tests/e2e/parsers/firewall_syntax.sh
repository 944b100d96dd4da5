# The firewall commands check their words before any connection: options only by their exact names,
# index values as unsigned numbers, and the rule or zone each command needs.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

missing_rule="Invalid syntax: Missing --name or --index option"

run_cases <<'CASES'
1|Invalid syntax: Option '--name' is already set|-F --add-rule --name a --name b
1|Invalid syntax: Missing required value for argument --name|--add-rule --name --action x
1|Invalid syntax: Incorrect option '--nam'|--add-rule --nam x
1|Invalid syntax: Incorrect option '--index'|--add-rule --index 1
1|$(unknown name)|--add-rule name x
1|$(unknown -W)|--add-rule --name a -W
1|Invalid syntax: Invalid value '-1' for numeric option --at|--move-rule --name r --at -1
1|Invalid syntax: Invalid value '4294967296' for numeric option --at|--move-rule --name r --at 4294967296
1|$missing_rule|--move-rule --at 2
1|$missing_rule|-F --del-rule
1|Invalid syntax: Option '--index' is already set|--del-rule --index 1 --index x
1|Invalid syntax: Incorrect option '--at'|--del-rule --at 1
1|$count|--add-zone
1|Invalid syntax: Missing --address option|--add-zone Trusted
1|$(unknown 10.0.0.1)|--add-zone Trusted 10.0.0.1
1|$(unknown 10.0.0.1)|--add-zone --address 10.0.0.1
1|$count|--del-zone
1|Invalid syntax: Missing --address or --index option|--del-zone Local
1|Invalid syntax: Missing required value for argument --index|--del-zone Local --index
1|$(unknown x)|-F --query x
64|$not_running|--add-rule
64|$not_running|--add-rule --protocol bogus --name -x
64|$not_running|-F --add-rule --name r1 --action Block --protocol sctp --direction in --remote 10.0.0.0/8:80-90 --local ::1 --at 0
64|$not_running|--del-rule --index +7
64|$not_running|--move-rule --index 1 --at 0
64|$not_running|--add-zone trusted --address 10.0.0.0/8
64|$not_running|--del-zone Local --address a --index 0
64|$not_running|-F --query
CASES

# The index value is trimmed; an empty one is no number.
expect_run 64 err "$not_running" --del-rule --index " 7 "
expect_run 1 err "Invalid syntax: Invalid value '' for numeric option --index" --del-rule --index ""
