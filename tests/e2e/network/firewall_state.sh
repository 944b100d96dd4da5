# -F --query: the packet filter state of both address families as the service reports it, table by
# table; an empty host, and a failed table query that returns no partial state.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/network_lib.sh"

serve </dev/null
expect_run 0 out "ipv4 filter empty
ipv4 mangle empty
ipv4 nat empty
ipv6 filter empty
ipv6 mangle empty
ipv6 nat empty" -F --query

state='ipv4|filter|INPUT|-p tcp --dport 22|ACCEPT|0|0||||
ipv4|filter|INPUT||velt_in|1|0|t1||||
ipv4|filter|INPUT|-m state||0|0|||x|
ipv4|filter|FORWARD
ipv4|nat|POSTROUTING||-A POSTROUTING -j MASQUERADE|0|1|tag|name||zone
ipv6|filter|INPUT|-p ipv6-icmp|ACCEPT|0|0|||extra|public
ipv6|mangle|PREROUTING||MARK|0|0||mark-rule||'
serve <<SCENARIO
$(document firewall-state "$state")
SCENARIO
expect_run 0 out "ipv4 filter INPUT -p tcp --dport 22 -j ACCEPT
ipv4 filter INPUT -g velt_in tag t1
ipv4 filter INPUT -m state x
ipv4 filter FORWARD empty
ipv4 mangle empty
ipv4 nat POSTROUTING -A POSTROUTING -j MASQUERADE
ipv6 filter INPUT -p ipv6-icmp -j ACCEPT extra zone public
ipv6 mangle PREROUTING -j MARK name mark-rule
ipv6 nat empty" -F --query

serve <<SCENARIO
$(document firewall-state "$state")
FirewallState.GetState@ipv6/filter=0x80000046
SCENARIO
control -F --query
expect_eq "$status" 164 "exit status of a failed table query"
expect_empty out
grep -q "System Error: 0x80000046" "$WORK/err" || fail "the failure is not reported: $(cat "$WORK/err")"
stop_service
