#!/bin/sh
# Stands in for a program the launcher runs and, on the call a test chose, kills that launcher with
# SIGKILL, before or after the real program runs; it fires once. Its settings lie beside it in
# "<wrapper>.kill": the moment (before or after), then a shell pattern of the arguments. A program of
# a package tree waits as "<wrapper>.real" and is put back in its place when the wrapper fires; a tool
# is the next one of that name on the search path after the wrapper's directory. Each firing is noted
# in $SANDBOX/work/kill.fired.
self=$0
name=$(basename "$self")

run_real() {
  if [ -e "$self.real" ]; then exec "$self.real" "$@"; fi
  PATH=${PATH#*:} exec "$name" "$@"
}

[ -e "$self.kill" ] || run_real "$@"
read -r when pattern < "$self.kill"
# shellcheck disable=SC2254
case "$*" in
  $pattern) ;;
  *) run_real "$@" ;;
esac
rm -f "$self.kill"
echo "$when $name $*" >> "$SANDBOX/work/kill.fired"
launcher=$PPID
if [ -e "$self.real" ]; then
  mv -f "$self.real" "$self"
  set -- "$self" "$@"
else
  PATH=${PATH#*:}
  set -- "$name" "$@"
fi
if [ "$when" = before ]; then
  kill -KILL "$launcher"
  exit 1
fi
code=0
"$@" || code=$?
kill -KILL "$launcher"
exit "$code"
