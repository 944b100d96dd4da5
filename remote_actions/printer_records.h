// The records that the result printers read: scan statistics, a blocked host with its address, and an
// item of the backup storage. They are the service's records.
#pragma once

#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/interfaces/network_records.h"
#include "vesk_common/interfaces/scan_records.h"
