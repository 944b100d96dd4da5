# An ordinary account reads the settings; the changes it asks for are refused by the service and change
# nothing.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"
FIXTURES="$(dirname "$0")/fixtures"

serve "$(scenario 'predefined-tasks=yes' 'task=Nightly type=ODS id=40')"

# An ordinary account reads what an administrator reads (the display test's golden files).
for query in "app --get-app-settings" "container -C --get-container-settings" "net -N --get-net-settings" \
  "export --export-settings" "task --get-settings Nightly" "schedule --get-schedule Nightly"; do
  # shellcheck disable=SC2086
  set -- $query
  name=$1
  shift
  as_nobody "$@"
  expect_eq "$status" 0 "exit status of velt-control $words as an ordinary account"
  expect_empty err
  expect_golden out "$name.out"
done

# What the service shows of its settings and of the task Nightly, into $WORK/<name>.
everything() {
  : > "$WORK/$1"
  for command in --export-settings "--get-settings Nightly" "--get-schedule Nightly"; do
    # shellcheck disable=SC2086
    control $command
    expect_eq "$status" 0 "exit status of velt-control $words"
    cat "$WORK/out" >> "$WORK/$1"
  done
}

# Off the defaults first, so that a reset would show.
expect_quiet --set-settings Nightly ScanPriority=Idle
expect_quiet --set-schedule Nightly RuleType=Daily
control --export-settings --json
cp "$WORK/out" "$WORK/export.json"
printf 'SettingsVersion=1\n[AppSettings]\nUseProxy=Yes\n' > "$WORK/import.ini"
everything before

# Every change refused by its command name.
forbidden() { printf "Forbidden command: you do not have enough rights to execute '%s' command" "$1"; }
while IFS='|' read -r command line; do
  # shellcheck disable=SC2086
  as_nobody $line < /dev/null
  expect_eq "$status" 65 "exit status of velt-control $words as an ordinary account"
  expect_stream err "$(forbidden "$command")"
  expect_empty out
done <<CASES
--set-app-settings|--set-app-settings UseProxy=Yes
--set-app-settings|--set-app-settings --file $FIXTURES/app.ini
--set-app-settings|--set-app-settings UseHVN=Basic --accept-hvn
--set-container-settings|-C --set-container-settings UseRunc=No
--set-container-settings|-C --set-container-settings --file $FIXTURES/container.ini
--set-net-settings|-N --set-net-settings --file $FIXTURES/net.json --json
--import-settings|--import-settings --file $WORK/import.ini
--import-settings|--import-settings --file $WORK/export.json --json
--set-settings|--set-settings Nightly ScanPriority=High
--set-settings|--set-settings 40 --file $FIXTURES/ods.json --json
--set-settings|--set-settings Nightly --add-path /srv
--set-settings|--set-settings Nightly --add-exclusion / --accept
--set-settings|--set-settings Nightly --set-to-default
--set-schedule|--set-schedule Nightly RuleType=Weekly
--set-schedule|--set-schedule 40 --file $FIXTURES/schedule.ini
CASES
everything after
diff -u "$WORK/before" "$WORK/after" > "$WORK/diff" || fail "refused changes changed the settings:
$(cat "$WORK/diff")"
exit 0
