# The same install value twice: the second run is an in-place upgrade onto the running package's own
# tree. The product keeps running, the next start finishes the upgrade without deleting the tree it
# runs from, and after a restart it runs from that tree still.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

installed_by_launcher
accept_eula
launcher
expect_status 0 "exit status of the start"
pid=$(wdserver_pid)
private=$(package_dir 1)/var/opt/quillmark/velt/private
echo "events" > "$private/storage/events.db"
printf 'Level=3\n' > "$private/exported_settings.ini"

: > "$LAUNCHER_LOG"
launcher --install 1 --package-type deb
expect_status 0 "exit status of the second installation"
expect_logged "Mode: UpgradeWithoutRenaming"
expect_logged "Is running: 1"
expect_logged "\"$private/storage/events.db\" is in place"
expect_eq "$(link_target upgrade)" "${VERSION}_1" "install-upgrade"
alive "$pid" || fail "the product stopped during the installation"
expect_running_from "after the second installation" 1
expect_eq "$(cat "$private/exported_settings.ini")" "Level=3" "exported settings"

# A start while the product runs: the upgrade goes through to Installed and keeps the tree.
: > "$LAUNCHER_LOG"
launcher
expect_status 2 "exit status of the start onto the running product"
expect_logged "Upgrade state changed Start -> Installed"
expect_logged "Directory \"$(package_dir 1)\" kept: \"$DATA/install-current\" points to it"
no_link previous || fail "install-previous left behind"
no_link upgrade || fail "install-upgrade left behind"
alive "$pid" || fail "the running product was stopped"
expect_running_from "after the start" 1
expect_trees "after the start" 1
expect_eq "$(cat "$private/storage/events.db")" "events" "event database"

# The restart the installation asked for.
launcher --stop
expect_status 0 "exit status of the stop"
launcher
expect_status 0 "exit status of the restart"
expect_logged "Current upgrade state: Installed"
expect_running_from "after the restart" 1
launcher --stop
