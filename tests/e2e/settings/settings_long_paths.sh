# Settings files whose paths are 4,096 bytes or longer are read like any other, and an output file
# of such a path is written; a settings file longer than one request carries is refused by name
# before anything is sent.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"
FIXTURES="$(dirname "$0")/fixtures"

serve "$(scenario 'task=Nightly type=ODS id=40')"
kept() { stored "$1" | grep -q -- "$2" || fail "the $1 lack $2:
$(stored "$1")"; }

# A directory 45 levels of 99-byte names deep, made step by step so that no call sees the whole path.
fixtures=$(cd "$FIXTURES" && pwd)
mkdir -p "$WORK"
long=$WORK
component=$(printf 'd%.0s' $(seq 99))
# sh cannot change into a directory that deep; bash can, with -P.
bash -c 'set -P
  cd "$1" || exit 1
  for _ in $(seq 45); do mkdir "$2" && cd "$2" || exit 1; done
  cp "$3/ods.ini" "$3/ods.json" "$3/schedule.ini" "$3/app.ini" .' deep "$WORK" "$component" "$fixtures" ||
  fail "the deep directory cannot be made"
for _ in $(seq 45); do long=$long/$component; done
[ "${#long}" -ge 4096 ] || fail "the deep directory's path is only ${#long} bytes"

expect_quiet --set-settings Nightly --file "$long/ods.ini"
kept "settings Nightly" '"ScanPriority" : 3'
expect_quiet --set-settings Nightly --file "$long/ods.json" --json
kept "settings Nightly" '"AreaPath" : "/data"'
expect_quiet --set-schedule Nightly --file "$long/schedule.ini"
kept "schedule Nightly" '"DaysOfWeek" : 5'
expect_quiet --set-app-settings --file "$long/app.ini"
control --create-task Deep --type ODS --file "$long/ods.ini"
expect_eq "$status" 0 "exit status of velt-control $words"
kept "settings Deep" '"ScanPriority" : 3'
expect_quiet --export-settings --file "$long/export.ini"
expect_quiet --import-settings --file "$long/export.ini"

# Longer than the transport's request bound: refused by name, and the service keeps its connection.
head -c 4194305 /dev/zero | tr '\0' '#' > "$WORK/huge.ini"
too_large="Settings error: Settings file '$WORK/huge.ini' is too large. Maximum allowed size: 4194304 bytes"
expect_run 2 err "$too_large" --set-settings Nightly --file "$WORK/huge.ini"
expect_run 2 err "$too_large" --create-task Huge --type ODS --file "$WORK/huge.ini"
expect_run 2 err "$too_large" --import-settings --file "$WORK/huge.ini"
expect_quiet --set-settings Nightly ScanPriority=Idle
exit 0
