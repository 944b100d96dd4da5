// The omsinfo action: writes the product's status report to a file as JSON.
#pragma once

#include <string>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "quon/strings/string.h"
#include "remote_actions/traced_action.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::remote_actions {

class OmsInfo : public TracedAction {
 public:
  explicit OmsInfo(quon::IServiceLocator* locator);

  // Gathers everything first and opens the file only then, so that a failure leaves an existing
  // report untouched.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  void SetOutputFile(const std::string& path);
  const std::string& GetOutputFile() const { return outputFile_; }

 private:
  std::string GetLastScanTime(quon::IServiceLocator* remote,
                              const std::vector<quon::types::string16_t>& taskTypes) const;
  std::string GetLastOdsScanTime(quon::IServiceLocator* remote) const;
  std::string GetLastCriticalAreanScanTime(quon::IServiceLocator* remote) const;
  boost::property_tree::ptree GetActuallThreatsList(quon::IServiceLocator* remote) const;
  std::string RealTimeProtectionState(quon::IServiceLocator* remote) const;
  void Write(const boost::property_tree::ptree& report) const;

  std::string outputFile_;
};

quon::objptr_t<IAction> MakeOmsInfoAction(quon::IServiceLocator* locator, const std::string& path);

// The query for the newest completed scan that the product itself started, of one of `taskTypes`.
QueryFilter MakeLastScanFilter(const std::vector<quon::types::string16_t>& taskTypes);

}  // namespace vesk::remote_actions
