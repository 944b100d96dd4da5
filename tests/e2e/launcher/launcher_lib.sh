# Helpers of the launcher tests, sourced after lib.sh: package trees laid out as the package manager
# leaves them, the install-state links, the launcher's log and the offline events it writes.

LAUNCHER=/opt/quillmark/velt/libexec/launcher
DATA=/var/opt/quillmark/velt
COMMON=$DATA/common
EVENTS=$COMMON/offline-events
LAUNCHER_LOG=/var/log/quillmark/velt/velt_launcher.log
E2E_FIXTURES="$(dirname "$0")/../fixtures"
EULA_ID=2D2D9FC3-8861-ED95-924F-DAD60D5F1847
VERSION=11.3.0.3

# package_dir suffix [product]: the directory of a delivered package tree.
package_dir() { echo "/var/opt/quillmark/${2:-velt}/${VERSION}_$1"; }

# make_package suffix [product [product version]]: a package tree made from the installed build, with
# the test starter in place of the product service, its manifest and its initial settings.
make_package() {
  name=${2:-velt}
  root=$(package_dir "$1" "$name")
  opt=$root/opt/quillmark/$name
  mkdir -p "$opt" "$root/var/opt/quillmark/$name/private/storage" || fail "cannot make $root"
  cp -a /opt/quillmark/velt/. "$opt/" || fail "cannot copy the build into $root"
  mkdir -p "$opt/libexec" "$opt/doc" "$opt/shared/loc"
  cp "$LAUNCHER" "$opt/libexec/launcher"
  cp "$E2E_FIXTURES/starter.sh" "$opt/libexec/$name-starter"
  printf '<?xml version="1.0" encoding="utf-8"?>\n<integrity>\n<file path="../libexec/wdserver"/>\n</integrity>\n' \
    > "$opt/bin/integrity_check.xml"
  printf '[Unit]\nDescription=%s test unit\n' "$name" > "$opt/shared/$name.service"
  cat > "$opt/doc/manifest.ini" <<MANIFEST
PatchId=6f2c1b0e-1d5a-4c3b-9a8e-0c4d2e1f3a5$1
ReleaseTime=2026/Dec/01 12:00:00
Importance=Normal
ProductVersion=${3:-$VERSION}
PluginVersion=${3:-$VERSION}
PackageName=$name
GuiPackageName=$name-gui
MANIFEST
  printf '<?xml version="1.0" encoding="utf-8"?>\n<TraceLevel>None</TraceLevel>\n' \
    > "$root/var/opt/quillmark/$name/private/storage/appSettings.xml"
}

# The product's data and log directories with an ini file of the given package type and the
# agreements file, the end-user agreement accepted unless "no-eula" is given.
make_product_data() {
  mkdir -p "$EVENTS" /var/log/quillmark/velt || fail "cannot make the product's directories"
  printf '[General]\nPackageType=%s\n' "${1:-deb}" > "$COMMON/velt.ini"
  if [ "${2:-}" = no-eula ]; then
    printf '[AcceptedAgreement]\nHvnaId=CCC9D41F-2BE9-BC2D-02F5-2077B210C414\n' > "$COMMON/agreements.ini"
  else
    printf '[AcceptedAgreement]\nEulaId=%s\n' "$EULA_ID" > "$COMMON/agreements.ini"
  fi
  mkdir -p "$WORK"
}

# link name suffix: the install-state link "install-<name>" to the package directory.
link() { ln -sfn "${VERSION}_$2" "$DATA/install-$1" || fail "cannot link install-$1"; }

link_target() { readlink "$DATA/install-$1"; }
no_link() { [ ! -e "$DATA/install-$1" ] && [ ! -L "$DATA/install-$1" ]; }

# Runs the launcher with the given words; its terminal streams land in $WORK/out and $WORK/err, its
# exit status in $status.
launcher() {
  status=0
  "$LAUNCHER" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
}

# expect_status code what: the last run's exit status, with the log shown when it differs.
expect_status() {
  [ "$status" = "$1" ] || fail "$2: expected '$1', got '$status'
$(log_texts)"
}

# Nothing of the run reached the terminal streams.
expect_quiet_terminal() {
  [ ! -s "$WORK/out" ] && [ ! -s "$WORK/err" ] || fail "terminal output: $(cat "$WORK/out" "$WORK/err")"
}

# banner character count: a run of the character.
banner() { printf "%$2s" '' | tr ' ' "$1"; }

# The log records' texts, without the time and process prefix.
log_texts() { sed 's/^[0-9-]* [0-9:]* launcher {pid:[0-9]*}: //' "$LAUNCHER_LOG"; }

logged() { log_texts | grep -qxF -- "$1"; }
expect_logged() { logged "$1" || fail "not in the launcher log: '$1'
$(log_texts)"; }
expect_not_logged() { ! logged "$1" || fail "in the launcher log: '$1'"; }
# A record that contains the text somewhere.
expect_log_contains() { log_texts | grep -qF -- "$1" || fail "no launcher log record holds '$1'
$(log_texts)"; }

# event_files name [directory]: the offline event files of that event, one per line.
event_files() { ls "${2:-$EVENTS}" 2>/dev/null | grep "\.$1\$" || true; }
event_count() { event_files "$@" | grep -c . || true; }
events_are() { [ "$(event_count "$1" "${3:-$EVENTS}")" -eq "$2" ]; }
# The one event file of that name, read whole.
event_text() { cat "${2:-$EVENTS}/$(event_files "$1" "${2:-$EVENTS}" | head -n 1)"; }

# The arguments the starter was started with, last start.
starter_arguments() { tail -n 1 "$WORK/starter.log" | cut -d' ' -f2-; }
starter_started() { [ -s "$WORK/starter.log" ]; }

# Waits for the process itself too: its program file cannot be replaced while it still runs.
stop_product() {
  [ -s "$WDSERVER_PID_FILE" ] || return 0
  stopped_pid=$(wdserver_pid)
  kill -TERM "$stopped_pid" 2>/dev/null
  wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  wait_until gone "$stopped_pid" || fail "the watchdog server did not end"
}
