# --get-app-list as text and JSON against the stand-in service's inventory.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/info_lib.sh"

serve app_list.scenario
control --get-app-list
expect_eq "$status" 0 "exit status of --get-app-list"
expect_empty err
mask_dates out
expect_golden out app_list.out

control --get-app-list --json
expect_eq "$status" 0 "exit status of --get-app-list --json"
expect_empty err
expect_golden out app_list.json

# An empty inventory prints nothing at all, in either form.
serve app_list_empty.scenario
for form in "" --json; do
  control --get-app-list $form
  expect_eq "$status" 0 "exit status of --get-app-list $form"
  expect_empty out
  expect_empty err
done

serve app_list_failing.scenario
# The controller reports the failed call by its code; nothing reaches standard output.
expect_run 164 err "$(printf 'System Error: 0x80000041\nUnknown Error(-2147483573)')" --get-app-list
