// The get-categories action: the application categories with their conditions, as text or as JSON,
// written to standard output.
#pragma once

#include <ostream>

#include "quon/serialization/any_struct.h"
#include "remote_actions/traced_action.h"
#include "vesk_common/interfaces/category_records.h"

namespace vesk::remote_actions {

class GetCategories : public TracedAction, public JsonOutputSwitch {
 public:
  explicit GetCategories(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeGetCategoriesAction(quon::IServiceLocator* locator, bool json);

// The categories as the action shows them. The JSON form is built whole before anything is written;
// the text form is written as it goes, and prints nothing for an empty list.
void PrintCategories(std::ostream& out, const ApplicationCategoryList& categories, bool json);

// A condition tree as nested parenthesised expressions; a node of a type not known here, or an empty
// holder, reads "()".
void WriteConditionTree(std::ostream& out, const quon::any_struct_t& tree);

}  // namespace vesk::remote_actions
