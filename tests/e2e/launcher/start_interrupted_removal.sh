# The old tree's removal after a switch-over cut short (here by a mount point inside it, which leaves
# the tree half removed as a kill of the launcher there does): a later start finishes the removal,
# and a tree that a link points to is never removed.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"
. "$(dirname "$0")/kill_lib.sh"

installed_with_delivery
old=$(package_dir 1)
busy=$old/opt/quillmark/velt/busy
mkdir -p "$busy"
/usr/bin/mount -t tmpfs tmpfs "$busy" || fail "cannot mount inside the old tree"
launcher --install 2 --package-type deb
expect_status 0 "exit status of the upgrade installation"
launcher
expect_status 0 "exit status of the switch-over"
expect_logged "Upgrade state changed Start -> Installed"
expect_log_contains "Can't remove \"$old\". Reason: "
[ -d "$old" ] || fail "the old tree is not there at all"
no_link previous || fail "install-previous left behind"
/usr/bin/umount "$busy" || fail "cannot unmount inside the old tree"

launcher --stop
: > "$LAUNCHER_LOG"
launcher
expect_status 0 "exit status of the later start"
expect_logged "Completing the removal of \"$old\" ..."
expect_logged "Directory \"$old\" deleted"
[ ! -e "$old" ] || fail "the old tree is still there"
expect_running_from "after the later start" 2
expect_trees "after the later start" 2

# Nothing is left to finish: the next start removes nothing.
launcher --stop
: > "$LAUNCHER_LOG"
launcher
expect_status 0 "exit status of the next start"
expect_not_logged "Completing the removal of \"$old\" ..."
expect_trees "after the next start" 2
launcher --stop
