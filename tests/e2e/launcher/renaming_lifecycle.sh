# The life of the product after it replaced the previous product line, through the launcher alone:
# the renaming install, a second delivery before the switch-over (refused, nothing recorded), the
# switch-over start, a restart that takes the product's own paths (no settings import, no purge), an
# upgrade to 11.3.0.4 that runs after its restart, and an uninstall after which a start acts on
# nothing. The argument is the host's init kind.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

ZORV_DATA=/var/opt/quillmark/zorv
mkdir -p "$EVENTS" /var/log/quillmark/velt "$ZORV_DATA/common/offline-events" "$WORK"
printf '[General]\nUseFanotify=1\n' > "$ZORV_DATA/common/zorv.ini"
printf '[AcceptedAgreement]\n' > "$ZORV_DATA/common/agreements.ini"
make_package 1 zorv
: > "$(package_dir 1 zorv)/opt/quillmark/zorv/libexec/zorv-gui"
ln -s "${VERSION}_1" "$ZORV_DATA/install-current"
make_package 2
add_install_data 2

# The journal's calls that concern the previous line: its service and the purge of its packages.
previous_line_calls() { grep -e zorv -e '^dpkg' -e '^rpm' "$JOURNAL" || true; }

launcher --install 2 --package-type deb
expect_status 0 "exit status of the renaming install"
expect_logged "Mode: UpgradeWithRenaming"
expect_eq "$(link_target current)" "${VERSION}_2" "install-current after the renaming install"

# Another package before the switch-over would leave every link as it is: refused, not reported.
make_package 3 velt 11.3.0.4
add_install_data 3
launcher --install 3 --package-type deb
expect_status 1 "exit status of an install that records nothing"
expect_eq "$(terminal_err)" "<r>Error occurred while installing the application</>" "terminal errors"
grep -q "has been installed" "$WORK/out" && fail "an install that recorded nothing was reported"
expect_log_contains "Can't install \"$(package_dir 3)\": the upgrade state is Installed already"
expect_eq "$(link_target current)" "${VERSION}_2" "install-current after the refused install"
events_are PatchInstalled 1 || fail "PatchInstalled for the refused install"

# The switch-over, as the Parts give it.
: > "$JOURNAL"
launcher
expect_status 0 "exit status of the switch-over"
expect_logged "Upgrade with renaming prepared"
expect_logged "First start after upgrade: 1"
expect_logged "Removing previous product ..."
wait_until starters_are 1 || fail "the starter was not started"
expect_eq "$(starter_arguments)" "--trace-level Detailed --import-settings" "starter arguments of the switch-over"
previous_line_calls | grep -q '^dpkg -P zorv zorv-gui$' || fail "previous line not purged: $(cat "$JOURNAL")"
[ ! -e "$ZORV_DATA/install-current" ] || fail "install-current of the previous line kept"

# A restart: the product's own paths, nothing imported, nothing of the previous line touched.
launcher --stop
expect_status 0 "exit status of the stop after the switch-over"
: > "$JOURNAL"
: > "$LAUNCHER_LOG"
launcher
expect_status 0 "exit status of the restart"
expect_logged "Mode: UpgradeWithoutRenaming"
expect_logged "First start after upgrade: 0"
expect_not_logged "Removing previous product ..."
wait_until starters_are 2 || fail "the starter was not started again"
tail -n 1 "$WORK/starter.log" | grep -q -- --import-settings && fail "settings imported at the restart"
expect_eq "$(previous_line_calls)" "" "calls of the previous line at the restart"

# An upgrade of the product itself while it runs, then the restart it asks for.
rm -r "$(package_dir 3)"
make_package 3 velt 11.3.0.4
add_install_data 3
launcher --install 3 --package-type deb
expect_status 0 "exit status of the upgrade to 11.3.0.4"
expect_logged "Mode: UpgradeWithoutRenaming"
expect_eq "$(link_target upgrade)" "${VERSION}_3" "install-upgrade"
grep -q "Restart the application" "$WORK/out" || fail "no restart asked for: $(cat "$WORK/out")"
launcher --stop
: > "$JOURNAL"
launcher
expect_status 0 "exit status of the restart into 11.3.0.4"
expect_logged "Version: 11.3.0.4"
expect_logged "Upgrade state changed Start -> Installed"
expect_running_from "after the upgrade" 3
[ ! -e "$(package_dir 2)" ] || fail "the tree of the switch-over was not deleted"
expect_eq "$(previous_line_calls)" "" "calls of the previous line at the upgrade"

# Uninstalled, the product is not started again, and the previous line is left alone.
launcher --stop
launcher --uninstall
expect_status 0 "exit status of the uninstall"
no_link current || fail "install-current left by the uninstall"
: > "$JOURNAL"
starts=$(starter_count)
launcher
expect_status 1 "exit status of a start after the uninstall"
expect_eq "$(starter_count)" "$starts" "starter starts after the uninstall"
expect_eq "$(previous_line_calls)" "" "calls of the previous line after the uninstall"
