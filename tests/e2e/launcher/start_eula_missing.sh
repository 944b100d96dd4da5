# Without the accepted end-user agreement the start command stops before it reads the upgrade state:
# exit status 1, the agreement's heading in the log and nothing on the terminal.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb no-eula
make_package 1
link current 1

launcher
expect_status 1 "exit status of the start"
expect_quiet_terminal
expect_log_contains "Accepting the End User License Agreement (EULA) and Privacy Policy"
log_texts | grep -q "Current upgrade state" && fail "the upgrade state was read"
starter_started && fail "the product was started"

# An identifier in lower case and braces is the same agreement.
printf '[AcceptedAgreement]\nEulaId= {2d2d9fc3-8861-ed95-924f-dad60d5f1847} ,\n' > "$COMMON/agreements.ini"
launcher
expect_status 0 "exit status with the agreement in braces"
stop_product
