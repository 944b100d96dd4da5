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

mkdir -p "$WORK"
for count in 10001 20000; do
  masks_json "$count" "$WORK/masks.json"
  masks_ini "$count" "$WORK/masks.ini"

  control --create-task "Json_$count" --type ODS --file "$WORK/masks.json" --json
  expect_eq "$status" 0 "exit status of $words: $(cat "$WORK/err")"
  keeps_masks "Json_$count" "$count"
  control --create-task "Ini_$count" --type ODS --file "$WORK/masks.ini"
  expect_eq "$status" 0 "exit status of $words: $(cat "$WORK/err")"
  keeps_masks "Ini_$count" "$count"

  expect_quiet --set-settings Nightly --file "$WORK/masks.json" --json
  keeps_masks Nightly "$count"
  expect_quiet --set-settings Nightly --file "$WORK/masks.ini"
  keeps_masks Nightly "$count"
done
