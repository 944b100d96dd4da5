# The settings display commands as text, as JSON and into a file, for an administrator and for an
# ordinary account; setting names that match nothing; output files that cannot be written, which leave
# nothing behind.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'predefined-tasks=yes' 'task=Nightly type=ODS id=40')"
mkdir -p "$WORK/files"

# shows golden words...: the text and the JSON form, on standard output and in a file, match the
# golden files <golden>.out and <golden>.json.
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
  expect_run 0 out "" "$@" --json --file "$WORK/files/$name.json"
  expect_golden_file "$WORK/files/$name.json" "$GOLDEN/$name.json" "the file of velt-control $words"
}
shows app --get-app-settings
shows container -C --get-container-settings
shows net -N --get-net-settings
shows export --export-settings
shows task --get-settings Nightly
shows schedule --get-schedule 40

# A name list keeps the key=value form to those settings, in the order of the structure; the JSON form
# ignores it.
expect_run 0 out "UseDocker=Yes
UseRunc=Yes" -C --get-container-settings UseRunc UseDocker
expect_run 0 out "" -N --get-net-settings ManageExclusions --file "$WORK/files/one.txt"
expect_eq "$(cat "$WORK/files/one.txt")" "ManageExclusions=No" "the file of velt-control $words"
control -N --get-net-settings Colour Shape --json
expect_eq "$status" 0 "exit status of velt-control $words"
expect_golden out net.json

# Names that match nothing: each named once, sorted; a file named for the output keeps what it held.
unknown() { printf "Settings error: Unknown setting(s): %s" "$1"; }
expect_run 2 err "$(unknown "'a', 'b'")" -C --get-container-settings b a b
expect_run 2 err "$(unknown "'Colour'")" -N --get-net-settings ManageExclusions Colour
echo previous > "$WORK/files/kept.txt"
expect_run 2 err "$(unknown "'UseColour'")" -C --get-container-settings UseColour --file "$WORK/files/kept.txt"
expect_run 2 err "$(unknown "'Colour'")" --get-settings Nightly Colour --file "$WORK/files/kept.txt"
expect_eq "$(cat "$WORK/files/kept.txt")" previous "a file after a refused query"

# Paths that cannot be written: a missing directory, a directory, a device that takes no byte, a
# directory of another account.
invalid_path() { printf "Invalid path to file: '%s'" "$1"; }
for command in "--get-app-settings" "-C --get-container-settings" "-N --get-net-settings --json" \
  "--export-settings" "--export-settings --json" "--get-settings Nightly" "--get-schedule Nightly --json"; do
  # shellcheck disable=SC2086
  expect_run 1 err "$(invalid_path "$WORK/none/out")" $command --file "$WORK/none/out"
  # shellcheck disable=SC2086
  expect_run 1 err "$(invalid_path /dev/full)" $command --file /dev/full
done
[ -e "$WORK/none" ] && fail "a refused output created its directory"
expect_run 1 err "$(invalid_path "$WORK/files")" -N --get-net-settings --file "$WORK/files"

# An ordinary account reads what an administrator reads, but cannot write where it may not.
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
as_nobody --get-app-settings --file "$WORK/files/nobody.txt"
expect_eq "$status" 1 "exit status of velt-control $words as an ordinary account"
expect_stream err "$(invalid_path "$WORK/files/nobody.txt")"
[ -e "$WORK/files/nobody.txt" ] && fail "an ordinary account wrote into a directory of root"
exit 0
