#!/bin/sh
# Programs inside the sandbox run with the leak checker's options the sanitizer build needs, after the
# caller's own, so velt-control ends cleanly there (scripts/sandbox included).
set -u
runner=$1

inside() {  # caller's LSAN_OPTIONS or "-" for none
  if [ "$1" = - ]; then
    env -u LSAN_OPTIONS "$runner" -- /bin/sh -c 'printf "%s\n" "$LSAN_OPTIONS"'
  else
    env LSAN_OPTIONS="$1" "$runner" -- /bin/sh -c 'printf "%s\n" "$LSAN_OPTIONS"'
  fi
}

failed=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: LSAN_OPTIONS '$2', expected '$3'"
    failed=1
  fi
}

[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: needs root"; exit 77; }
expect "no options of the caller" "$(inside -)" "use_tls=0:print_suppressions=0"
expect "options of the caller" "$(inside verbosity=1)" "verbosity=1:use_tls=0:print_suppressions=0"
exit $failed
