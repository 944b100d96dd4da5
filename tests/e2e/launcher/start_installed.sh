# A normal start of an installed product: the kernel modules are built, the integrity check passes, the
# watchdog server is started with the default command line, and a second start finds it running.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1
link current 1
package=$DATA/install-current/opt/quillmark/velt

launcher
expect_status 0 "exit status of the start"
expect_quiet_terminal
wait_until starter_started || fail "the starter was not started"
expect_eq "$(starter_arguments)" "" "starter arguments"

expect_logged "$(banner = 35) --start $(banner = 35)"
expect_logged "Mode: UpgradeWithoutRenaming"
expect_logged "Version: $VERSION"
expect_logged "Packages to remove: "
expect_logged "Package type: deb"
expect_logged "Current upgrade state: Installed"
expect_logged "First start after upgrade: 0"
expect_logged "Running $package/bin/integrity_check_tool -v -m $package/bin/integrity_check.xml ..."
expect_logged "Fanotify is OFF"
expect_logged "Running $package/libexec/prepare_module.sh ..."
expect_logged "Kernel modules have built"
expect_logged "Running $(wdserver_command | sed "s|^$WDSERVER|$package/libexec/wdserver|; s|$STARTER *\$|$package/libexec/velt-starter|") ..."
expect_logged "wdserver started!"
modules=/lib/modules/$(uname -r)/misc
[ -f "$modules/trovex_oas.ko" ] && [ -f "$modules/redirfs.ko" ] || fail "kernel modules not built"
grep -q "Building kernel modules" /var/log/quillmark/velt/prepare_module.log || fail "no module build log"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"

launcher --start
expect_status 2 "exit status of the second start"
expect_logged "Kernel modules already exists"
expect_logged "wdserver already started!"
events_are IntegrityCheckFailed 0 || fail "the integrity check failed"
stop_product
