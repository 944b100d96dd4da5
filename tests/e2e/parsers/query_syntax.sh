# The event and backup queries, mass removal and restore check their words, and hand their filters to
# the filter services, before any connection: a refused filter is a syntax error without a service.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/parsers_lib.sh"

limit_tail="' for '-n' option. Value must be positive and less than '4294967295'."
refused="Invalid syntax: Invalid logical expression format:"
id_tail="' for '--restore' option. Value must be positive and less than '18446744073709551615'."

run_cases <<'CASES'
1|$(unknown --all)|-W --query a --all
1|$refused 'EventType = 1' error in 'unknown operation '=' at position 11'|-W --query EventType = 1
1|$refused 'nosuchfield == 1' error in 'unknown field 'nosuchfield' at position 1'|-E --query -n 2 nosuchfield == 1
1|$(unknown --file)|-E --query --file a --file b
1|$(unknown --dbx)|-E --query --dbx a
1|Invalid syntax: Missing required value for argument -n|-E --query -n --json
1|Invalid syntax: Missing required value for argument --db|-E --query x --db
1|Invalid syntax: Invalid value '-5$limit_tail|-E --query a -n -5
1|Invalid syntax: Invalid value '4294967296$limit_tail|-E --query -n 4294967296
1|$(unknown b)|-B --query a b
1|$(unknown --js)|-B --query --js
1|Invalid syntax: only one '-n' argument is allowed|-B --query -n 5 -n 6
1|Invalid syntax: Missing required value for argument -n|-B --query -n
1|$(unknown --que)|--mass-remove --que
1|$count|--mass-remove --query a b
1|$count|-B --restore
1|$count|-B --restore 5 --file a b
1|Invalid syntax: Invalid value '5x$id_tail|-B --restore 5x
1|Invalid syntax: Invalid value '18446744073709551616$id_tail|-B --restore 18446744073709551616
1|$(unknown --fil)|-B --restore 5 --fil a
1|Invalid path to file: ''|-B --restore 5 --file
1|Invalid path to file: '/tmp'|-B --restore 5 --file /tmp
64|$not_running|-W --query
64|$not_running|-W --query eventtype == 1
64|$not_running|-E --query -n 5 EventType == 3 --fi out --d x.db --js
64|$not_running|-E --query -- a.txt -- b.db --
64|$not_running|-B --query -nx 7 --json
64|$not_running|--mass-remove
64|$not_running|--mass-remove --query
64|$not_running|-B --restore +5
64|$not_running|-B --restore 5 --file new/../out.bin
CASES

# Filter texts of one word each, blanks inside.
expect_run 64 err "$not_running" -B --query "filesize > 1" -n 3
expect_run 64 err "$not_running" --mass-remove --query " FileSize > 5 "
expect_run 64 err "$not_running" -E --query - " 7 "

# The backup fields are not the event fields; a refused filter fails before the removal is asked for.
expect_run 1 err "$refused 'EventType == 1' error in 'unknown field 'EventType' at position 1'" \
  -B --query "EventType == 1"
expect_run 1 err "$refused 'FileSize >' error in 'expected a value at position 11'" --mass-remove --query "FileSize >"

# A restore path that is no UTF-8 text is a syntax error naming the word.
bad_path="$(printf '/a\377')"
expect_run 1 err "Invalid syntax: Invalid path to file: '$bad_path'" -B --restore 5 --file "$bad_path"
