# What the settings display commands do with the file of --file when they fail: setting names that
# match nothing leave it as it was, and a path that cannot be written, also one an ordinary account may
# not write, is refused by its path and leaves nothing behind.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'predefined-tasks=yes' 'task=Nightly type=ODS id=40')"
mkdir -p "$WORK/files"

# Names that match nothing: each named once, sorted; a file named for the output keeps what it held.
unknown() { printf "Settings error: Unknown setting(s): %s" "$1"; }
expect_run 2 err "$(unknown "'a', 'b'")" -C --get-container-settings b a b
expect_run 2 err "$(unknown "'Colour'")" -N --get-net-settings ManageExclusions Colour
echo previous > "$WORK/files/kept.txt"
expect_run 2 err "$(unknown "'UseColour'")" -C --get-container-settings UseColour --file "$WORK/files/kept.txt"
expect_run 2 err "$(unknown "'Colour'")" --get-settings Nightly Colour --file "$WORK/files/kept.txt"
expect_eq "$(cat "$WORK/files/kept.txt")" previous "a file after a refused query"

# Paths that cannot be written: in a missing directory, a directory; a device that takes no byte is a
# failed write.
invalid_path() { printf "Invalid path to file: '%s'" "$1"; }
for command in "--get-app-settings" "-C --get-container-settings" "-N --get-net-settings --json" \
  "--export-settings" "--export-settings --json" "--get-settings Nightly" "--get-schedule Nightly --json"; do
  # shellcheck disable=SC2086
  expect_run 1 err "$(invalid_path "$WORK/none/out")" $command --file "$WORK/none/out"
  # shellcheck disable=SC2086
  expect_run 1 err "Cannot write to file: /dev/full" $command --file /dev/full
done
[ -e "$WORK/none" ] && fail "a refused output created its directory"
expect_run 1 err "$(invalid_path "$WORK/files")" -N --get-net-settings --file "$WORK/files"

# A full disk: the write is refused as one, and the file keeps what it held.
mkdir -p "$WORK/full"
/bin/mount -t tmpfs -o size=16k tmpfs "$WORK/full" || fail "no file system to fill"
echo previous > "$WORK/full/out"
cat /dev/zero > "$WORK/full/filler" 2>/dev/null
for command in "--export-settings" "--get-settings Nightly" "--get-schedule Nightly --json" "-E --query --json"; do
  # shellcheck disable=SC2086
  expect_run 1 err "Cannot write to file: $WORK/full/out" $command --file "$WORK/full/out"
  expect_eq "$(cat "$WORK/full/out")" previous "the file after a failed write of $command"
done
/bin/umount "$WORK/full"
expect_run 1 err "Cannot write to file: /proc/version" -E --query --file /proc/version

# An ordinary account cannot write where it may not.
as_nobody --get-app-settings --file "$WORK/files/nobody.txt"
expect_eq "$status" 1 "exit status of velt-control $words as an ordinary account"
expect_stream err "$(invalid_path "$WORK/files/nobody.txt")"
[ -e "$WORK/files/nobody.txt" ] && fail "an ordinary account wrote into a directory of root"
exit 0
