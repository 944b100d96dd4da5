# Helpers for whole-program test scripts; a script starts with `. "$E2E_LIB"`.
# Inside the sandbox PATH holds the tool stand-ins first, then the utilities of $SANDBOX/bin; the host's
# other programs are reachable only by absolute path.

set -u

JOURNAL="$SANDBOX/journal"
WORK="$SANDBOX/work"
WDSERVER=/opt/quillmark/velt/libexec/wdserver
STARTER=/opt/quillmark/velt/libexec/velt-starter
WDSERVER_PID_FILE=/var/run/wdserver.pid

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_eq() {  # actual expected [what]
  [ "$1" = "$2" ] || fail "${3:-value}: expected '$2', got '$1'"
}

# Polls every 20 ms for at most E2E_WAIT_TICKS ticks (5 s) until the command succeeds. The command is
# run anew each time, but its words are expanded once: poll a function, not "$(...)" in the words.
wait_until() {
  ticks=0
  until "$@"; do
    ticks=$((ticks + 1))
    [ "$ticks" -lt "${E2E_WAIT_TICKS:-250}" ] || return 1
    sleep 0.02
  done
}

# A zombie still has its /proc entry, so liveness is read from the state field.
alive() {
  state=$(sed -n 's/^[0-9]* (.*) \([A-Z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

gone() { ! alive "$1"; }

ignores_term() {
  mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$1/status")
  [ $((0x$mask & 0x4000)) -ne 0 ]
}

parent_of() { sed -n 's/^[0-9]* (.*) [A-Z] \([0-9]*\).*/\1/p' "/proc/$1/stat"; }

# expect_golden_file actual golden what: the file must equal the golden file byte for byte; a missing
# golden file is a failure. With VELT_UPDATE_GOLDEN=1 the golden file is written from the actual file
# instead, so that a changed output is reviewed in its diff.
expect_golden_file() {
  if [ "${VELT_UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$1" "$2" || fail "cannot write the golden file $2"
    return
  fi
  [ -f "$2" ] || fail "missing golden file $2 (VELT_UPDATE_GOLDEN=1 writes it)"
  diff -u "$2" "$1" >"$WORK/diff" || fail "$3 differs from ${2##*/}:
$(cat "$WORK/diff")"
}

# The journal must hold exactly the lines given on standard input.
expect_journal() {
  expected=$(cat)
  actual=$(cat "$JOURNAL")
  [ "$actual" = "$expected" ] || fail "journal differs:
--- expected
$expected
--- actual
$actual"
}

# The watchdog server's command line as the launcher builds it with default settings (the options of
# watchdog_options.txt, which the launcher's and the watchdog server's unit tests read too); extra options
# given before "--" are placed before -d -e (a later option wins), the words after it follow the starter.
wdserver_command() {
  extra=""
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do extra="$extra $1"; shift; done
  [ $# -gt 0 ] && shift
  # Word splitting is intended: the options file holds one option and its value per line.
  # shellcheck disable=SC2046
  echo "$WDSERVER" $(cat "${E2E_LIB%/*}/watchdog_options.txt")"$extra -d -e $STARTER $*"
}

# Runs the watchdog server as the launcher does and leaves its exit status in $status.
start_wdserver() {
  status=0
  # Word splitting is intended: no argument of these tests holds a blank.
  # shellcheck disable=SC2046
  $(wdserver_command "$@") || status=$?
}

wdserver_pid() { cat "$WDSERVER_PID_FILE"; }

# Pids the test starter recorded, one per start, oldest first.
starter_pids() { cut -d' ' -f1 "$WORK/starter.log" 2>/dev/null; }
starter_count() { starter_pids | wc -l; }
starters_are() { [ "$(starter_count)" -eq "$1" ]; }
