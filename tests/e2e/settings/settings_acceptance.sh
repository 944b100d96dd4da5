# A task settings change that the service takes only with the administrator's acceptance: refused
# without --accept, taken with it.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'task=Nightly type=ODS id=40')"

# Excluding the root directory leaves a scan nothing to scan: taken only with --accept, whether the
# exclusion comes as an option or in a settings file; later changes are not asked about again.
accept="Potentially insecure settings detected. To confirm the changes, run the following command: \
--set-settings with option --accept"
excluded() {
  control --get-settings Nightly && awk '/^\[/ { inside = ($0 ~ /^\[ExcludedFromScanScope/) }
    inside && $0 == "AreaPath=/" { found = 1 } END { exit !found }' "$WORK/out"
}
printf '[ExcludedFromScanScope.item_0000]\nAreaPath=/\nAreaMask.item_0000=*\n' > "$WORK/root.ini"
expect_run 73 err "$accept" --set-settings Nightly --add-exclusion /
expect_run 73 err "$accept" --set-settings 40 --file "$WORK/root.ini"
! excluded || fail "a refused exclusion of the root directory was kept: $(cat "$WORK/out")"
expect_quiet --set-settings Nightly --file "$WORK/root.ini" --accept
excluded || fail "the accepted exclusion of the root directory is missing: $(cat "$WORK/out")"
expect_quiet --set-settings Nightly ScanPriority=High
expect_quiet --set-settings Nightly --set-to-default
! excluded || fail "the defaults still exclude the root directory: $(cat "$WORK/out")"
expect_quiet --set-settings Nightly --add-exclusion / --accept
excluded || fail "the accepted exclusion of the root directory is missing: $(cat "$WORK/out")"
exit 0
