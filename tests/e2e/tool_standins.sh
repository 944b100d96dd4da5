# The system tools are the stand-ins: each call lands in the journal, quoted where needed, and is
# answered by the first matching scenario rule that has calls left.
. "$E2E_LIB"

for tool in systemctl service chkconfig iptables ip6tables dpkg rpm groupadd groupdel gpasswd; do
  expect_eq "$(command -v "$tool")" "$SANDBOX/tools/$tool" "$tool on PATH"
done

systemctl is-enabled velt.service && fail "is-enabled should exit 1"
expect_eq "$(systemctl show -p FragmentPath multi-user.target)" \
  "FragmentPath=/lib/systemd/system/multi-user.target" "default unit query"
code=0
message=$(groupadd -rf velt 2>&1) || code=$?
expect_eq "$code" 10 "first groupadd"
expect_eq "$message" "groupadd: cannot lock /etc/group" "groupadd error text"
groupadd -rf velt || fail "second groupadd should succeed: its rule answers once"
expect_eq "$(iptables -t mangle -L velt_bypass --line-numbers | wc -l)" 2 "listing lines"
dpkg -P "zorv package" "it's" || fail "dpkg should succeed"

expect_journal <<'JOURNAL'
systemctl is-enabled velt.service
systemctl show -p FragmentPath multi-user.target
groupadd -rf velt
groupadd -rf velt
iptables -t mangle -L velt_bypass --line-numbers
dpkg -P 'zorv package' 'it'\''s'
JOURNAL
