# --export-settings, then changes, then --import-settings of that export, in the key=value and in the
# JSON form: the display commands show again what they showed at the export, also after a restart of
# the service.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'predefined-tasks=yes')"

# What the three display commands show, one after the other, into $WORK/<name>.
snapshot() {
  : > "$WORK/$1"
  for command in --get-app-settings "-C --get-container-settings" "-N --get-net-settings"; do
    # shellcheck disable=SC2086
    control $command
    expect_eq "$status" 0 "exit status of velt-control $words"
    cat "$WORK/out" >> "$WORK/$1"
  done
}

same_as_exported() {
  snapshot "$1"
  diff -u "$WORK/exported" "$WORK/$1" > "$WORK/diff" || fail "the settings $2 differ from the exported ones:
$(cat "$WORK/diff")"
}

# Each group off its defaults, so that the export holds a change of each.
expect_quiet --set-app-settings UseSyslog=Yes TraceLevel=Detailed
expect_quiet -C --set-container-settings UsePodman=No OnAccessContainerScanAction=StopContainer
expect_quiet -N --set-net-settings ManageExclusions=Yes
snapshot exported
expect_quiet --export-settings --file "$WORK/export.ini"
expect_quiet --export-settings --json --file "$WORK/export.json"

change_everything() {
  expect_quiet --set-app-settings UseSyslog=No TraceLevel=NotDetailed UseProxy=Yes
  expect_quiet -C --set-container-settings UsePodman=Yes UseCrio=No OnAccessContainerScanAction=Skip
  expect_quiet -N --set-net-settings ManageExclusions=No MonitorNetworkPorts=All
  control --export-settings
  ! cmp -s "$WORK/export.ini" "$WORK/out" || fail "the changes left the settings as exported"
}

change_everything
expect_quiet --import-settings --file "$WORK/export.ini"
same_as_exported imported "after the import of the key=value export"

change_everything
expect_quiet --import-settings --file "$WORK/export.json" --json
same_as_exported imported_json "after the import of the JSON export"

# The service started again has them still: its export is the one from before.
serve "$(scenario 'predefined-tasks=yes')" keep
expect_run 0 out "$(cat "$WORK/export.ini")" --export-settings
exit 0
