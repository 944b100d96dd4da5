#!/bin/sh
# Runs on the host: writes into every private tree inside a sandbox, changes the account files there
# (directly, as any program could, and through the gpasswd stand-in), checks that the rest of the host
# is read-only there, and afterwards that nothing of it reached the host.
# Usage: host_untouched.sh VELT_SANDBOX TOOL_STANDIN
set -u
runner=$1
tools=$2
marker="velt-sandbox-probe-$$"
trees="/opt /var/opt /var/log /run /var/run /etc /etc/init.d /lib/modules /lib/systemd/system
/etc/systemd/system /tmp /dev/shm"
readonly_dirs="/usr /var /root /"
accounts="/etc/passwd /etc/group /etc/shadow /etc/gshadow"

missing_before=""
for tree in $trees; do [ -e "$tree" ] || missing_before="$missing_before $tree"; done
sums() { for file in $accounts; do [ -e "$file" ] && cksum "$file"; done; }
accounts_before=$(sums)

code=0
"$runner" --tools "$tools" --keep "$(dirname "$tools")" -- /bin/sh -c '
  marker=$1 trees=$2 readonly_dirs=$3
  for tree in $trees; do
    echo probe > "$tree/$marker" || { echo "FAIL: cannot write $tree inside" >&2; exit 1; }
  done
  for dir in $readonly_dirs; do
    if (echo probe > "$dir/$marker") 2>/dev/null; then echo "FAIL: $dir is writable inside" >&2; exit 1; fi
  done
  echo "$marker:x:4242:" >> /etc/group || { echo "FAIL: cannot change /etc/group inside" >&2; exit 1; }
  gpasswd -a "$marker" "$marker" || { echo "FAIL: the gpasswd stand-in failed" >&2; exit 1; }
  grep -q "^$marker:x:4242:$marker\$" /etc/group || { echo "FAIL: the stand-in changed no member" >&2; exit 1; }
' sandbox "$marker" "$trees" "$readonly_dirs" || code=$?
[ "$code" -eq 0 ] || exit "$code"

for tree in $trees $readonly_dirs; do
  if [ -e "$tree/$marker" ]; then
    rm -f "$tree/$marker"
    echo "FAIL: $tree/$marker reached the host" >&2
    exit 1
  fi
done
for tree in $missing_before; do
  [ ! -e "$tree" ] || { echo "FAIL: $tree was created on the host" >&2; exit 1; }
done
[ "$(sums)" = "$accounts_before" ] || { echo "FAIL: the host's account files changed" >&2; exit 1; }
echo "host trees untouched"
