# --omsinfo writes the status report into the named file: checked by reading it as JSON, after a scan
# that detected and with the protection task's state unreadable; the path checks; a failure that
# leaves an earlier report as it was; the report without databases, scans or threats.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/info_lib.sh"
. "$(dirname "$0")/../scans/scans_lib.sh"

# Scan dates are local times: UTC makes them the same on every machine.
TZ=UTC
export TZ
REPORT="$WORK/report.json"

# The report's values, one "path=value" line each, with the dates that depend on when the service
# started or the scan ran replaced by <date>, and the work directory by <work>.
report_fields() {
  /usr/bin/python3 "$(dirname "$0")/report_fields.py" "$REPORT" >"$WORK/fields" ||
    fail "the report is not what was expected: $(cat "$REPORT")"
  sed -E -e 's/^(Signature\.Version|Signature\.Latest update date|Threats\.[0-9]+\.Date)=[0-9-]+ [0-9:]+/\1=<date>/' \
    -e "s|$WORK|<work>|g" "$WORK/fields" >"$WORK/out"
}

omsinfo() {
  control --omsinfo --file "$REPORT"
  expect_eq "$status" 0 "exit status of --omsinfo"
  expect_empty out
  expect_empty err
}

serve oms_info.scenario
mkdir -p "$WORK/tree/sub"
test_string >"$WORK/tree/sub/eicar.com"
test_string >"$WORK/tree/kept.com"
control --scan-file "$WORK/tree/kept.com" --action skip
expect_eq "$status" 72 "exit status of the scan that skipped"
control --scan-file "$WORK/tree/sub"
expect_eq "$status" 72 "exit status of the scan that removed"
omsinfo
report_fields
expect_golden out oms_info.fields

# A second run replaces the report.
printf 'an older report that is much longer than the new one, which must not keep its tail\n%.0s' 1 2 3 4 5 6 >"$REPORT"
omsinfo
report_fields
expect_golden out oms_info.fields

# A report that cannot be written whole is a failure, not a report: files may grow to one block of 512
# bytes here, and the report is larger.
[ "$(wc -c <"$REPORT")" -gt 512 ] || fail "the report is too small for the test of a short write"
(
  trap '' XFSZ
  ulimit -f 1
  control --omsinfo --file "$REPORT"
  echo "$status" >"$WORK/status"
)
status=$(cat "$WORK/status")
expect_eq "$status" 1 "exit status of --omsinfo that could not write its report"
expect_stream err "Cannot write to file: $REPORT"
expect_empty out

# Without databases, completed scans or threats; the protection task's state is read.
serve oms_info_no_bases.scenario
omsinfo
report_fields
expect_golden out oms_info_no_bases.fields

# The path is checked before the service is asked; a path in a missing directory is refused when the
# file is opened.
mkdir "$WORK/directory"
expect_run 1 err "Invalid path to file: '$WORK/directory'" --omsinfo --file "$WORK/directory"
[ -z "$(ls -A "$WORK/directory")" ] || fail "something was written into the directory"
expect_run 1 err "Cannot write to file: $WORK/missing/report.json" --omsinfo --file "$WORK/missing/report.json"
[ ! -e "$WORK/missing" ] || fail "the missing directory was made"

# A failure while the report is gathered leaves the earlier report as it was.
cp "$REPORT" "$WORK/earlier.json"
serve oms_info_no_threats.scenario
expect_run 164 err "$(printf 'System Error: 0x80000041\nUnknown Error(-2147483573)')" --omsinfo --file "$REPORT"
cmp -s "$REPORT" "$WORK/earlier.json" || fail "the earlier report was changed: $(cat "$REPORT")"

serve oms_info_no_events.scenario
expect_run 164 err "$(printf '%s\n%s' \
  "Error: Could not read events from storage. (See 'EventsStoragePath' in --get-app-settings): Unknown Error(0x80000041)" \
  'Unknown Error(-2147483583)')" --omsinfo --file "$REPORT"
cmp -s "$REPORT" "$WORK/earlier.json" || fail "the earlier report was changed: $(cat "$REPORT")"
