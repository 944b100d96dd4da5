# --app-info as text and JSON against the stand-in service, and the exit statuses of its result codes.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/info_lib.sh"

serve app_info.scenario
control --app-info
expect_eq "$status" 0 "exit status of --app-info"
expect_empty err
mask_dates out
expect_golden out app_info.out

control --app-info --json
expect_eq "$status" 0 "exit status of --app-info --json"
expect_empty err
mask_dates out
expect_golden out app_info.json

# Installed and waiting for a restart of the application: 74.
serve app_info_restart.scenario
control --app-info
expect_eq "$status" 74 "exit status of --app-info with the restart pending"
grep -q '^Application update state: *Application update installation completed. Restart the application.$' \
  "$WORK/out" || fail "no restart line in: $(cat "$WORK/out")"

# A failed update waiting for a restart of the system, and a crash dump: 75, the continuation lines of
# the update text start under the value column, and the unstable line closes the text.
serve app_info_reboot.scenario
control --app-info
expect_eq "$status" 75 "exit status of --app-info with the reboot pending"
mask_dates out
expect_golden out app_info_reboot.out

# No databases wins over everything else: 66.
serve app_info_no_bases.scenario
control --app-info --json
expect_eq "$status" 66 "exit status of --app-info without databases"
grep -q '"Last release date of databases" : "N/A"' "$WORK/out" || fail "no N/A date in: $(cat "$WORK/out")"

serve app_info_failing.scenario
# The controller reports the failed call by its code; nothing reaches standard output.
expect_run 164 err "$(printf 'System Error: 0x80000041\nUnknown Error(-2147483573)')" --app-info
