# Lists of more than 10,000 elements given to --create-task and --set-settings in JSON and ini files:
# every element is kept, in the order given.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'task=Nightly type=ODS id=40')"

# masks_json|masks_ini count file: OdsMasks of /m0 .. /m(count-1).
masks_json() { awk -v n="$1" 'BEGIN { printf "{\"OdsMasks\": ["; for (i = 0; i < n; i++) printf "%s\"/m%d\"", (i ? ", " : ""), i; print "]}" }' >"$2"; }
masks_ini() { awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "OdsMasks.item_%04d=/m%d\n", i, i }' >"$2"; }

# The task shows exactly the masks /m0 .. /m(count-1), in that order.
keeps_masks() {  # task count
  control --get-settings "$1"
  expect_eq "$status" 0 "exit status of $words"
  grep '^OdsMasks\.' "$WORK/out" >"$WORK/shown"
  masks_ini "$2" "$WORK/expected"
  diff -q "$WORK/expected" "$WORK/shown" >/dev/null ||
    fail "$1 keeps $(wc -l <"$WORK/shown") of $2 masks: $(diff "$WORK/expected" "$WORK/shown" | head -5)"
}

# Each length in each format and through each command: 10,001 elements in JSON to --create-task and
# in ini to --set-settings, 20,000 the other way round.
mkdir -p "$WORK"
masks_json 10001 "$WORK/10001.json"
masks_ini 10001 "$WORK/10001.ini"
masks_ini 20000 "$WORK/20000.ini"
masks_json 20000 "$WORK/20000.json"

control --create-task Json_10001 --type ODS --file "$WORK/10001.json" --json
expect_eq "$status" 0 "exit status of $words: $(cat "$WORK/err")"
keeps_masks Json_10001 10001
expect_quiet --set-settings Nightly --file "$WORK/10001.ini"
keeps_masks Nightly 10001

control --create-task Ini_20000 --type ODS --file "$WORK/20000.ini"
expect_eq "$status" 0 "exit status of $words: $(cat "$WORK/err")"
keeps_masks Ini_20000 20000
expect_quiet --set-settings Nightly --file "$WORK/20000.json" --json
keeps_masks Nightly 20000
