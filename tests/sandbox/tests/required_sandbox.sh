#!/bin/sh
# An ordinary account cannot make the sandbox: the runner skips (77) unless VELT_REQUIRE_SANDBOX=1, then
# it fails. Run as root, the runner drops to the nobody account first.
set -u
runner=$1

as_ordinary() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}

status_of() {
  as_ordinary env "$@" "$runner" -- /bin/true >/dev/null 2>&1
  echo $?
}

failed=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: exit status $2, expected $3"
    failed=1
  fi
}

expect "variable unset" "$(status_of -u VELT_REQUIRE_SANDBOX)" 77
expect "VELT_REQUIRE_SANDBOX=0" "$(status_of VELT_REQUIRE_SANDBOX=0)" 77
expect "VELT_REQUIRE_SANDBOX=1" "$(status_of VELT_REQUIRE_SANDBOX=1)" 70
message=$(as_ordinary env VELT_REQUIRE_SANDBOX=1 "$runner" -- /bin/true 2>&1 >/dev/null)
case $message in
  *"cannot make the sandbox"*) ;;
  *) echo "FAIL: no reason given: $message"; failed=1 ;;
esac
exit $failed
