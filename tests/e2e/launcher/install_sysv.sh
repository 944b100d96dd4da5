# Installing on a SysV-init host: the init script becomes a link into the current package tree and
# the service is registered with chkconfig; an upgrade without the fanotify setting asks for a reboot.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

first_install_package 1
echo "old init script" > /etc/init.d/velt

launcher --install 1 --package-type deb
expect_eq "$status" 0 "exit status of the first installation"
expect_eq "$(readlink /etc/init.d/velt)" "$DATA/install-current/etc/init.d/velt" "init script link"
expect_logged "\"/etc/init.d/velt\" removed"
expect_eq "$(tool_calls)" "$GROUPADD_CALLS
chkconfig --add velt" "tool calls"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"

# An in-place upgrade without the fanotify setting asks for a reboot.
make_package 2
add_install_data 2
sed -i '/^UseFanotify=/d' "$(package_dir 2)/opt/quillmark/velt/shared/init/velt.ini"
printf '[General]\nPackageType=deb\n' > "$COMMON/velt.ini"
launcher --install 2 --package-type deb
expect_eq "$status" 0 "exit status of the upgrade"
expect_logged "Fanotify is OFF"
events_are OSRebootRequired 1 || fail "no OSRebootRequired event"
events_are ProgramRestartRequired 0 || fail "restart event without fanotify"
expect_eq "$(terminal_out)" "
'$PRODUCT_NAME' $VERSION update has been installed.


<b>Application update installation completed. Restart the operating system.</>" "terminal output"
