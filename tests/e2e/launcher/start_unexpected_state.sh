# States the start command does not handle end it with status 1, as does a product without any
# package tree behind install-current.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1

# UpgradeFailed: current and previous name the same tree, and a failed tree exists.
link current 1
link previous 1
link failed 1
launcher
expect_status 1 "exit status in UpgradeFailed"
expect_logged "Current upgrade state: UpgradeFailed"
expect_log_contains "Unexpected upgrade state"
rm "$DATA/install-previous" "$DATA/install-failed" "$DATA/install-current"

# NotInstalled although install-current holds a package, as a plain directory.
mv "$(package_dir 1)" "$DATA/install-current"
: > "$LAUNCHER_LOG"
launcher
expect_status 1 "exit status with a plain install-current directory"
expect_logged "Current upgrade state: NotInstalled"
expect_log_contains "Unexpected upgrade state"
rm -r "$DATA/install-current"

# Nothing installed: reading the package's version fails before the agreement is checked.
: > "$LAUNCHER_LOG"
launcher
expect_status 1 "exit status without install-current"
log_texts | grep -q "Current upgrade state" && fail "the upgrade state was read"
expect_log_contains "exit(1)"
starter_started && fail "the product was started"
exit 0
