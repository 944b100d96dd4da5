# The systemd unit directory: not asked for off systemd, asked once per process, retried after a
# failed query, and refused when systemctl reports no FragmentPath. Argument: the init kind.
. "$E2E_LIB"

units_case() {  # gtest case [scenario rules put before the default ones]
  : > "$JOURNAL"
  if [ -n "${2:-}" ]; then
    printf '%s\n' "$2" | cat - "$SANDBOX/scenario" > "$WORK/scenario" && cp "$WORK/scenario" "$SANDBOX/scenario"
  fi
  VELT_SYSTEMD_UNITS_SANDBOX=1 /tmp/systemd_units_test --gtest_filter="SystemdUnitsTest.$1" > "$WORK/$1.out" 2>&1 ||
    fail "$1: $(cat "$WORK/$1.out")"
  grep -q "^\[  PASSED  \] 1 test\." "$WORK/$1.out" || fail "$1 did not run: $(cat "$WORK/$1.out")"
}

mkdir -p "$WORK"
if [ "$1" = sysv ]; then
  units_case NotSupportedOffSystemd
  expect_journal < /dev/null
  exit 0
fi

units_case AskedOncePerProcess
expect_journal <<'LINES'
systemctl show -p FragmentPath multi-user.target
LINES

units_case FailedQueryIsRetried '[systemctl show -p FragmentPath multi-user.target]
exit 3
times 1'
expect_journal <<'LINES'
systemctl show -p FragmentPath multi-user.target
systemctl show -p FragmentPath multi-user.target
LINES

units_case OutputWithoutFragmentPathIsUnsupported '[systemctl show -p FragmentPath multi-user.target]
stdout Id=multi-user.target'

units_case EmptyOrRelativeFragmentPathIsUnsupported '[systemctl show -p FragmentPath multi-user.target]
stdout FragmentPath=
times 1
[systemctl show -p FragmentPath multi-user.target]
stdout FragmentPath=units/multi-user.target
times 1'
