# Process 1 is the sandbox's init, looks like the init system asked for and reaps orphans; the
# network namespace has only loopback.
. "$E2E_LIB"

init=$(readlink /proc/1/exe)
case "$1:$init" in
  systemd:*systemd*) ;;
  sysv:*systemd*) fail "sysv sandbox has init $init" ;;
  sysv:*) ;;
  *) fail "$1 sandbox has init $init" ;;
esac

orphan=$(sh -c 'sleep 0.2 > /dev/null & echo $!')
expect_eq "$(parent_of "$orphan")" 1 "parent of the orphan"
wait_until [ ! -e "/proc/$orphan" ] || fail "orphan $orphan not reaped"

expect_eq "$(awk -F: 'NR > 2 { gsub(/ /, "", $1); print $1 }' /proc/net/dev)" lo "network interfaces"
