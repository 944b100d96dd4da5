# An in-place upgrade across two launcher processes: the old package's uninstall program runs, the new
# tree becomes current, its launcher is executed and prepares and starts it with settings import; the
# old tree is then deleted. The argument is the host's init kind: systemd hosts also get the new unit.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data rpm
make_package 1
make_package 2 velt 11.3.0.4
link current 1
link upgrade 2
new=$(package_dir 2)

launcher
expect_status 0 "exit status of the upgrade"
expect_logged "Mode: UpgradeWithoutRenaming"
expect_logged "Current upgrade state: PackageReconfigured"
expect_logged "kernel module is not loaded"
expect_logged "Upgrade state changed PackageReconfigured -> Upgrade"
expect_logged "Upgrade state changed Upgrade -> Start"
expect_logged "Executing launcher \"$new/opt/quillmark/velt/libexec/launcher\" ..."
expect_logged "Version: 11.3.0.4"
expect_logged "First start after upgrade: 1"
expect_logged "Upgrade state changed Start -> Installed"
expect_eq "$(log_texts | grep -c '^=* --start =*$')" 2 "opening banners of the two launcher processes"

wait_until starter_started || fail "the starter was not started"
expect_eq "$(starter_arguments)" "--trace-level Detailed --import-settings" "starter arguments"
expect_eq "$(link_target current)" "${VERSION}_2" "install-current"
no_link previous || fail "install-previous left behind"
no_link upgrade || fail "install-upgrade left behind"
[ ! -e "$(package_dir 1)" ] || fail "the old package tree was not deleted"
grep -q '^install ' "$new/var/opt/quillmark/velt/private/install.log" || fail "new package not installed"
if [ "${1:-systemd}" = systemd ]; then
  cmp -s "$new/opt/quillmark/velt/shared/velt.service" /lib/systemd/system/velt.service || fail "unit not updated"
  grep -qx "systemctl daemon-reload" "$JOURNAL" || fail "systemd not reloaded"
else
  grep -q "^systemctl" "$JOURNAL" && fail "systemctl used on a SysV host"
fi
stop_product

# The uninstall program of the old package must succeed before the upgrade goes on.
make_package 3
make_package 4
rm "$DATA/install-current"
link current 3
link upgrade 4
printf '#!/bin/sh\nexit 4\n' > "$(package_dir 3)/opt/quillmark/velt/libexec/uninstall"
launcher
expect_status 1 "exit status with a failing uninstall program"
expect_log_contains "failed with exit code 4"
expect_eq "$(link_target current)" "${VERSION}_3" "install-current after the failed uninstall"
no_link previous || fail "the state moved on"

# In Upgrade the new tree becomes current before its launcher is executed; without one the command
# fails and the next start continues from Start.
rm -r "$DATA/install-current" "$DATA/install-upgrade" "$(package_dir 3)" "$(package_dir 4)"
make_package 5
make_package 6
link current 5
link previous 5
link upgrade 6
rm "$(package_dir 6)/opt/quillmark/velt/libexec/launcher"
launcher
expect_status 1 "exit status without the new launcher"
expect_logged "Upgrade state changed Upgrade -> Start"
expect_eq "$(link_target current)" "${VERSION}_6" "install-current without the new launcher"
expect_eq "$(link_target previous)" "${VERSION}_5" "install-previous without the new launcher"
no_link upgrade || fail "install-upgrade left behind"
