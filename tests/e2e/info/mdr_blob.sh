# --load-mdr-blob and --remove-mdr-blob against the stand-in service: a blob loaded from a file, shown
# by --app-info, kept over a restart and removed; files refused before the service is asked; and the
# service's refusals.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/info_lib.sh"

FILES="$WORK/files"
# The longest blob one request carries: the request bound less the byte count and the status record.
LARGEST=$((4 * 1024 * 1024 - 8))

blob_state() {
  control --app-info
  sed -n 's/^MDR BLOB file status: *//p' "$WORK/out"
}

expect_blob_state() { expect_eq "$(blob_state)" "$1" "MDR BLOB file status of --app-info"; }

# as_nobody status out|err text words...: expect_run as an ordinary account.
as_nobody() {
  want=$1 stream=$2 text=$3
  shift 3
  words="$* (as nobody)"
  status=0
  setpriv --reuid=65534 --regid=65534 --clear-groups "$VELT_CONTROL" "$@" >"$WORK/out" 2>"$WORK/err" ||
    status=$?
  expect_eq "$status" "$want" "exit status of velt-control $words"
  expect_stream "$stream" "$text"
}

# A service on the database as the last one left it.
restart_service() {
  kill -TERM "$(wdserver_pid)"
  wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  rm -f /var/run/bl4control
  start_wdserver -- --scenario "$(dirname "$0")/fixtures/mdr_blob.scenario"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

serve mdr_blob.scenario
mkdir -p "$FILES"
printf 'blob\000\377\r\n' >"$FILES/blob"
ln -s "$FILES/blob" "$FILES/link"
head -c $((LARGEST + 1)) /dev/zero >"$FILES/large"
expect_blob_state "Not loaded"

# The link itself is examined; /proc/self/mem is a regular file whose read fails. None of them reaches
# the service, which would have loaded the bytes.
expect_run 1 err "Invalid path to file: '$FILES/link'" --load-mdr-blob "$FILES/link"
expect_run 1 err "Invalid path to file: '$FILES'" --load-mdr-blob "$FILES"
expect_run 1 err "Invalid path to file: '$FILES/missing'" --load-mdr-blob "$FILES/missing"
expect_run 1 err "Could not read from file '/proc/self/mem'" --load-mdr-blob /proc/self/mem
expect_run 1 err "MDR BLOB file '$FILES/large' is too large. Maximum allowed size: $LARGEST bytes" \
  --load-mdr-blob "$FILES/large"
expect_blob_state "Not loaded"

# An empty file is sent; this service takes no empty blob.
: >"$FILES/empty"
expect_run 65 out "MDR BLOB file load failed" --load-mdr-blob "$FILES/empty"

# Only administrators load and remove the blob.
chmod 0755 "$WORK" "$FILES"
chmod 0644 "$FILES/blob"
as_nobody 65 out "MDR BLOB file load failed" --load-mdr-blob "$FILES/blob"
expect_blob_state "Not loaded"

expect_run 0 out "MDR BLOB file loaded" --load-mdr-blob "$FILES/blob"
expect_blob_state "Valid"
restart_service
expect_blob_state "Valid"

as_nobody 65 out "MDR BLOB file remove failed" --remove-mdr-blob

expect_run 0 out "MDR BLOB file removed" --remove-mdr-blob
expect_blob_state "Not loaded"
expect_run 65 out "MDR BLOB file not loaded, cannot remove it" --remove-mdr-blob

# The longest blob goes through the transport whole; a relative path is taken from the working
# directory.
head -c "$LARGEST" /dev/zero >"$FILES/largest"
(cd "$FILES" && expect_run 0 out "MDR BLOB file loaded" --load-mdr-blob largest) || exit 1
expect_blob_state "Valid"

# The service refuses both.
serve mdr_blob_failing.scenario
expect_run 65 out "MDR BLOB file load failed" --load-mdr-blob "$FILES/blob"
expect_run 65 out "MDR BLOB file remove failed" --remove-mdr-blob
