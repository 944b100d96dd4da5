// Fixed identifiers that the service, settings files and the operating system know by the same
// texts: task types, predefined tasks, agreements and the groups of the product's user roles.
#pragma once

#include <string>

#include "quon/strings/string.h"

namespace vesk {

namespace PredefinedTaskName {
inline const quon::types::string16_t AntiCryptor = u"Anti_Cryptor";
inline const quon::types::string16_t Avs = u"AVS";
inline const quon::types::string16_t Backup = u"Backup";
inline const quon::types::string16_t CriticalAreasScan = u"Critical_Areas_Scan";
inline const quon::types::string16_t DeviceControl = u"Device_Control";
inline const quon::types::string16_t FirewallManagement = u"Firewall_Management";
inline const quon::types::string16_t NetworkThreatProtection = u"Network_Threat_Protection";
inline const quon::types::string16_t SystemIntegrityMonitoring = u"System_Integrity_Monitoring";
inline const quon::types::string16_t FileThreatProtection = u"File_Threat_Protection";
inline const quon::types::string16_t ScanMyComputer = u"Scan_My_Computer";
inline const quon::types::string16_t RemovableDrivesScan = u"Removable_Drives_Scan";
inline const quon::types::string16_t Rollback = u"Rollback";
inline const quon::types::string16_t ScanFile = u"Scan_File";
inline const quon::types::string16_t Update = u"Update";
inline const quon::types::string16_t WebThreatProtection = u"Web_Threat_Protection";
inline const quon::types::string16_t BehaviorDetection = u"Behavior_Detection";
inline const quon::types::string16_t ContainerScan = u"Container_Scan";
inline const quon::types::string16_t CustomContainerScan = u"Custom_Container_Scan";
inline const quon::types::string16_t ApplicationControl = u"Application_Control";
inline const quon::types::string16_t InventoryScan = u"Inventory_Scan";
inline const quon::types::string16_t MdrAutostartScan = u"Mdr_Autostart_Scan";
}  // namespace PredefinedTaskName

// "Backup", "Rollback" and "Update" are also predefined task names, held by separate constants.
namespace TaskTypeName {
inline const quon::types::string16_t AntiCryptor = u"AntiCryptor";
inline const quon::types::string16_t AppControl = u"AppControl";
inline const quon::types::string16_t Backup = u"Backup";
inline const quon::types::string16_t BootScan = u"BootScan";
inline const quon::types::string16_t DeviceControl = u"DeviceControl";
inline const quon::types::string16_t Firewall = u"Firewall";
inline const quon::types::string16_t NTP = u"NTP";
inline const quon::types::string16_t InventoryScan = u"InventoryScan";
inline const quon::types::string16_t MemoryScan = u"MemoryScan";
inline const quon::types::string16_t OAFIM = u"OAFIM";
inline const quon::types::string16_t OAS = u"OAS";
inline const quon::types::string16_t ODFIM = u"ODFIM";
inline const quon::types::string16_t ODS = u"ODS";
inline const quon::types::string16_t RDS = u"RDS";
inline const quon::types::string16_t Rollback = u"Rollback";
inline const quon::types::string16_t Update = u"Update";
inline const quon::types::string16_t WTP = u"WTP";
inline const quon::types::string16_t ContainerScan = u"ContainerScan";
inline const quon::types::string16_t BehaviorDetection = u"BehaviorDetection";
}  // namespace TaskTypeName

namespace AgreementName {
inline const quon::types::string8_t Eula = "Eula";
inline const quon::types::string8_t HVNRequests = "HVNRequests";
inline const quon::types::string8_t HVNStatistics = "HVNStatistics";
inline const quon::types::string8_t P2P = "P2P";
// Not an agreement: the identifier under which the cloud network statement is recorded as accepted.
inline const quon::types::string8_t HVNStatement = "ccc9d41f-2be9-bc2d-02f5-2077b210c414";
}  // namespace AgreementName

// Operating-system groups that the launcher creates at installation and deletes at uninstallation.
namespace RoleGroupName {
inline const std::string Admin = "veltadmin";
inline const std::string User = "veltuser";
inline const std::string Audit = "veltaudit";
inline const std::string NoVelt = "novelt";
}  // namespace RoleGroupName

}  // namespace vesk
