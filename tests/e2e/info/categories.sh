# --get-categories as text and JSON against the stand-in service's categories.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/info_lib.sh"

serve categories.scenario
control --get-categories
expect_eq "$status" 0 "exit status of --get-categories"
expect_empty err
expect_golden out categories.out

control --get-categories --json
expect_eq "$status" 0 "exit status of --get-categories --json"
expect_empty err
expect_golden out categories.json

# No categories: the text form prints nothing, the JSON form the empty array.
serve categories_empty.scenario
expect_run 0 out "" --get-categories
expect_run 0 out "[]" --get-categories --json

serve categories_failing.scenario
# The controller reports the failed call by its code; nothing reaches standard output.
for form in "" --json; do
  expect_run 164 err "$(printf 'System Error: 0x80000041\nUnknown Error(-2147483573)')" --get-categories $form
done
