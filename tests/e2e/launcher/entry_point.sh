# The launcher's entry point: help, parse errors, the order in which commands win, the opening and exit
# banners, and a log that cannot be opened.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

# Without the log directory nothing is created and the caller's output gets the failure.
mkdir -p "$WORK"
launcher --help
expect_eq "$status" 1 "exit status without the log directory"
[ ! -e /var/log/quillmark/velt ] || fail "the log directory was created"
grep -qF "Can not open $LAUNCHER_LOG: No such file or directory" "$WORK/out" || fail "no failure text: $(cat "$WORK/out")"
grep -qF "$(banner '<' 35) exit(1) $(banner '<' 35)" "$WORK/out" || fail "no exit banner: $(cat "$WORK/out")"

make_product_data deb

# Help: the options on the terminal and in the log, no opening banner, exit banner last.
launcher --help
expect_eq "$status" 0 "exit status of --help"
head -n 1 "$WORK/out" | grep -qx "Options:" || fail "help output: $(cat "$WORK/out")"
grep -q "^  --package-type arg    Package type$" "$WORK/out" || fail "help output: $(cat "$WORK/out")"
expect_eq "$(log_texts | tail -n 1)" "$(banner '<' 35) exit(0) $(banner '<' 35)" "last record after --help"
expect_logged "Options:"
expect_logged "  --hvn-off             Disable HVN"
log_texts | grep -q "^=" && fail "an opening banner for --help"
launcher -h
expect_eq "$status" 0 "exit status of -h"

# Help that cannot be written: a failure, and standard error says so.
status=0
"$LAUNCHER" --help >/dev/full 2>"$WORK/err" || status=$?
expect_eq "$status" 1 "exit status of --help into a full device"
grep -qF "launcher: cannot write the output" "$WORK/err" || fail "no failure text: $(cat "$WORK/err")"

# Parse errors: no command runs, the exception text and the exit banner are logged.
: > "$LAUNCHER_LOG"
for words in --foo --sta "--install" "--stop --stop"; do
  launcher $words
  expect_eq "$status" 1 "exit status of '$words'"
done
expect_log_contains "unrecognised option '--foo'"
expect_log_contains "ambiguous"
expect_logged "$(banner '<' 35) exit(1) $(banner '<' 35)"
log_texts | grep -q "^=" && fail "an opening banner after a parse error"
expect_quiet_terminal

# Status wins over stop; an unambiguous prefix names the command.
: > "$LAUNCHER_LOG"
launcher --status --stop
expect_eq "$status" 3 "exit status of --status --stop"
expect_logged "$(banner = 31) --status --stop $(banner = 31)"
expect_not_logged "Product already stopped"
launcher --stat
expect_eq "$status" 3 "exit status of --stat"
expect_logged "$(banner '<' 35) exit(3) $(banner '<' 35)"

# No arguments run the start command, whose banner shows "--start".
: > "$LAUNCHER_LOG"
launcher
expect_logged "$(banner = 35) --start $(banner = 35)"
