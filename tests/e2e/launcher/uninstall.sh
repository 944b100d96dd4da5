# Uninstalling an installed product: the service is stopped and unregistered, its unit files and
# kernel modules removed, the certificate manager and the package's uninstall program run, the
# firewall chain emptied and deleted where it holds no rules, the groups deleted (a missing one only
# logged), and the launcher log kept under a second name in the temporary directory.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

make_product_data deb
make_package 1
link current 1
package=$(package_dir 1)
: > /lib/systemd/system/velt.service
: > /lib/systemd/system/velt-supervisor.service
modules=/lib/modules/$(uname -r)/misc
mkdir -p "$modules" /var/log/quillmark/tmp
: > "$modules/trovex_oas.ko"
: > "$modules/redirfs.ko"
: > "$LAUNCHER_LOG"

TMPDIR=/var/log/quillmark/tmp
export TMPDIR
launcher --uninstall
unset TMPDIR
expect_eq "$status" 0 "exit status of the uninstall"
expect_quiet_terminal
expect_logged "Mode: UpgradeWithoutRenaming"
expect_eq "$(tool_calls)" "systemctl stop velt.service
systemctl is-enabled velt.service
systemctl disable velt.service
systemctl daemon-reload
iptables -t filter -L velt_bypass --line-numbers
iptables -t mangle -L velt_bypass --line-numbers
iptables -t mangle -D PREROUTING -j velt_bypass
iptables -t mangle -D OUTPUT -j velt_bypass
iptables -t mangle -F velt_bypass
iptables -t mangle -X velt_bypass
iptables -t nat -L velt_bypass --line-numbers
ip6tables -t filter -L velt_bypass --line-numbers
ip6tables -t mangle -L velt_bypass --line-numbers
ip6tables -t nat -L velt_bypass --line-numbers
groupdel veltadmin
groupdel veltuser
groupdel veltaudit
groupdel novelt" "tool calls"
expect_logged "Found 2 rules in velt_bypass for mangle"
expect_log_contains "-t mangle -X velt_bypass failed with exit code 1"
expect_log_contains "groupdel veltaudit failed with exit code 6"
expect_log_contains "Running $DATA/install-current/opt/quillmark/velt/libexec/cert-manager --remove-all ..."
grep -q '^uninstall ' "$package/var/opt/quillmark/velt/private/install.log" || fail "uninstall program not run"
for file in /lib/systemd/system/velt.service /lib/systemd/system/velt-supervisor.service \
            "$modules/trovex_oas.ko" "$modules/redirfs.ko"; do
  [ ! -e "$file" ] || fail "$file not removed"
  expect_logged "\"$file\" removed"
done
saved=$(ls /var/log/quillmark/tmp)
echo "$saved" | grep -qx 'velt_launcher_[0-9]*\.log' || fail "launcher log not saved: '$saved'"
same_file "/var/log/quillmark/tmp/$saved" "$LAUNCHER_LOG" || fail "saved log is not the launcher log"

# Without ip6tables the command ends at its first table, after the iptables part.
: > "$JOURNAL"
rm "$SANDBOX/tools/ip6tables"
launcher --uninstall
expect_eq "$status" 1 "exit status without ip6tables"
expect_log_contains "ip6tables not found"
tool_calls | grep -q '^iptables -t nat ' || fail "iptables part not completed"
! tool_calls | grep -q '^groupdel' || fail "groups removed after the failure"
