# With the product's protection switched off, a scan is created but not started.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../tasks/tasks_lib.sh"
. "$(dirname "$0")/scans_lib.sh"
start_scan_service no_protection

make_clean_tree "$WORK/tree"
expect_run 65 err "Task error: Protection is disabled" --scan-file "$WORK/tree"
expect_run 65 err "Task error: Protection is disabled" --scan-container any
