# Tracing is off unless VESK_ENABLE_ALL_COMPONENTS_LOGGING is present, an empty value included; root
# writes its trace files to the product's log directory when it may, else to its per-user one.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

not_running="Could not connect to '<PRODUCT> 11.3.0'"

traces_in() { find "$1" -name 'velt-control.*.log' 2>/dev/null; }

expect_traced_command() {  # directory
  files=$(traces_in "$1")
  [ -n "$files" ] || fail "no trace file in $1"
  # shellcheck disable=SC2086
  grep -q "cmd: --get-task-list $" $files || fail "the command line is not traced in $1"
}

expect_run 64 err "$not_running" --get-task-list
[ -z "$(find /var/log -type f)" ] || fail "traces written without being asked for: $(find /var/log -type f)"

VESK_ENABLE_ALL_COMPONENTS_LOGGING= expect_run 64 err "$not_running" --get-task-list
expect_traced_command /var/log/quillmark/velt-user/0

mkdir -p /var/log/quillmark/velt
VESK_ENABLE_ALL_COMPONENTS_LOGGING=0 expect_run 64 err "$not_running" --get-task-list
expect_traced_command /var/log/quillmark/velt
