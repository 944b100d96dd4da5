# The settings display commands as text, as JSON and into a file.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'predefined-tasks=yes' 'task=Nightly type=ODS id=40')"
mkdir -p "$WORK/files"

# shows golden words...: the text and the JSON form on standard output, and the text in a file, match
# the golden files <golden>.out and <golden>.json.
shows() {
  name=$1
  shift
  control "$@"
  expect_eq "$status" 0 "exit status of velt-control $words"
  expect_empty err
  expect_golden out "$name.out"
  control "$@" --json
  expect_eq "$status" 0 "exit status of velt-control $words"
  expect_empty err
  expect_golden out "$name.json"
  expect_run 0 out "" "$@" --file "$WORK/files/$name.out"
  expect_golden_file "$WORK/files/$name.out" "$GOLDEN/$name.out" "the file of velt-control $words"
}

# The JSON form into a file, by each way it is written.
json_file() {
  name=$1
  shift
  expect_run 0 out "" "$@" --json --file "$WORK/files/$name.json"
  expect_golden_file "$WORK/files/$name.json" "$GOLDEN/$name.json" "the file of velt-control $words"
}

shows app --get-app-settings
shows container -C --get-container-settings
shows net -N --get-net-settings
shows export --export-settings
shows task --get-settings Nightly
shows schedule --get-schedule 40
json_file app --get-app-settings
json_file export --export-settings
json_file schedule --get-schedule Nightly

# A name list keeps the key=value form to those settings, in the order of the structure; the JSON form
# ignores it.
expect_run 0 out "UseDocker=Yes
UseRunc=Yes" -C --get-container-settings UseRunc UseDocker
expect_run 0 out "" -N --get-net-settings ManageExclusions --file "$WORK/files/one.txt"
expect_eq "$(cat "$WORK/files/one.txt")" "ManageExclusions=No" "the file of velt-control $words"
control -N --get-net-settings Colour Shape --json
expect_eq "$status" 0 "exit status of velt-control $words"
expect_golden out net.json

exit 0
