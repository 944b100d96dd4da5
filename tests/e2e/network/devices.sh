# -D --get-device-list as text and as JSON (members sorted by their label), with no devices and with a device whose details fail.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/network_lib.sh"

serve </dev/null
expect_run 0 out "Number of devices: 0" -D --get-device-list
expect_run 0 out "null" -D --get-device-list --json

serve <<SCENARIO
$(document devices "11|1|1|USB-VID_1|Stick|0|/dev/sdb|usb-storage
22|5|0|CD0|Optical drive|0|/dev/sr0|sr_mod
33|1|77|ATA0|System disk|1|/dev/sda|ahci")
DeviceListProvider.GetDeviceInfo@22=0x80000046
SCENARIO
expect_run 0 out "Number of devices: 3
Class:        HardDrive
ID:           USB-VID_1
Name:         Stick
Path:         /dev/sdb
System drive: No
Bus:          USB
Driver:       usb-storage

Could not get device information

Class:        HardDrive
ID:           ATA0
Name:         System disk
Path:         /dev/sda
System drive: Yes
Bus:          
Driver:       ahci
" -D --get-device-list
control -D --get-device-list --json
expect_eq "$status" 0 "exit status of --get-device-list --json"
expect_empty err
expect_stream out '[
   {
      "Bus:          " : "USB",
      "Class:        " : "HardDrive",
      "Driver:       " : "usb-storage",
      "ID:           " : "USB-VID_1",
      "Name:         " : "Stick",
      "Path:         " : "/dev/sdb",
      "System drive: " : "No"
   },
   {
      "22" : "Could not get device information"
   },
   {
      "Bus:          " : "",
      "Class:        " : "HardDrive",
      "Driver:       " : "ahci",
      "ID:           " : "ATA0",
      "Name:         " : "System disk",
      "Path:         " : "/dev/sda",
      "System drive: " : "Yes"
   }
]'
stop_service
