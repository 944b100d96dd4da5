// The event query action: the stored events that a filter selects, from the product's own event
// database or from a named database file, written as text lines or as one JSON array.
#pragma once

#include <string>

#include "remote_actions/traced_action.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::remote_actions {

class EventQuery : public TracedAction, public JsonOutputSwitch {
 public:
  explicit EventQuery(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Empty: the events go to standard output.
  void SetOutputFile(const std::string& path) { outputFile_ = path; }
  // Empty: the product's own events.
  void SetDatabase(const std::string& path) { database_ = path; }
  void SetQuery(const QueryFilter& filter) { query_ = filter; }

  const std::string& GetOutputFile() const { return outputFile_; }
  const std::string& GetDatabase() const { return database_; }
  const QueryFilter& GetQuery() const { return query_; }

 private:
  std::string outputFile_;
  std::string database_;
  QueryFilter query_;
};

quon::objptr_t<IAction> MakeEventQueryAction(quon::IServiceLocator* locator, const std::string& outputFile,
                                             const std::string& database, const QueryFilter& filter,
                                             bool json);

}  // namespace vesk::remote_actions
