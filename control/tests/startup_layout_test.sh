#!/bin/sh
# Every function of a start-up list that its file has lies in the file's start-up section, so that a
# start of velt-control runs them from a few pages side by side; of a local function that several
# sources have, one copy at least. Cold parts and thunks sit where their function's other sections
# are. Arguments: pairs of FILE LIST.
set -eu

status=0
while [ $# -ge 2 ]; do
  file=$1 list=$2
  shift 2
  range=$(readelf -SW "$file" | awk '{
    for (i = 1; i < NF; i++) if ($i == ".text.startup_order") print $(i + 2), $(i + 4) }')
  if [ -z "$range" ]; then
    echo "$file: no start-up section"
    status=1
    continue
  fi
  # Addresses as nm writes them, sixteen hexadecimal digits, compare as text.
  address=${range% *} size=${range#* }
  start=$(printf '%016x' "$((0x$address))")
  end=$(printf '%016x' "$((0x$address + 0x$size))")
  nm --defined-only "$file" | awk -v start="$start" -v end="$end" -v file="$file" -v list="$list" '
    BEGIN { while ((getline name < list) > 0) if (name !~ /\.cold$/ && name !~ /^_ZTh/) listed[name] = 1 }
    ($2 == "t" || $2 == "T" || $2 == "W") && ($3 in listed) {
      defined[$3] = 1
      # Prefixed, so that awk never reads an address such as 0...0e250 as a number.
      if ("x" $1 >= "x" start && "x" $1 < "x" end) inside[$3] = 1
    }
    END {
      for (name in defined) {
        found++
        if (!(name in inside)) { print file ": " name " lies outside the start-up section"; bad++ }
      }
      if (!found) { print file ": no function of " list; exit 1 }
      exit bad ? 1 : 0
    }' || status=1
done
exit $status
