// The get-categories action: each category's identifier, name, description and its include and
// exclude conditions.
#include "remote_actions/get_categories.h"

#include <cstdint>
#include <iostream>
#include <string>

#include <json/value.h>
#include <json/writer.h>
#include <boost/io/ios_state.hpp>

#include "localization/localization.h"
#include "quon/encoding/conversions.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/categories_manager.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/message_helpers.h"
#include "vesk_common/types/app_control_conditions.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_categories";

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

void Write(std::ostream& out, const quon::types::string16_t& text) {
  quon::WriteUtf16ToStream(out, text.c_str(), text.size());
}

// Two lower-case digits a byte, whatever the caller's stream was set to; its settings come back after.
void WriteGuidDigits(std::ostream& out, const quon::guid_t& guid) {
  const boost::io::ios_flags_saver flags(out);
  const boost::io::ios_fill_saver fill(out);
  out.flags(std::ios_base::hex | std::ios_base::right);
  out.fill('0');
  for (const std::uint8_t byte : guid.bytes) {
    out.width(2);
    out << static_cast<unsigned>(byte);
  }
}

// The numbers only when one of them is set, then the version text and the raw text.
void WriteVersion(std::ostream& out, const CategoryVersion& version) {
  if (version.major != 0 || version.minor != 0 || version.build != 0 || version.revision != 0)
    out << std::to_string(version.major) << '.' << std::to_string(version.minor) << '.'
        << std::to_string(version.build) << '.' << std::to_string(version.revision);
  Write(out, version.text);
  if (!version.raw.empty()) {
    out << " raw ";
    Write(out, version.raw);
  }
}

void WritePropertyTest(std::ostream& out, const PropertyTestNode& node) {
  out << types::AppControlConditionFieldName(types::AppControlConditionField(node.property)) << ' '
      << types::AppControlOperatorName(types::AppControlTextOperator(node.operation)) << ' ';
  Write(out, node.value);
}

void WriteVersionTest(std::ostream& out, const VersionTestNode& node) {
  out << types::AppControlVersionFieldName(types::AppControlVersionField(node.property)) << ' '
      << types::AppControlVersionOperatorName(types::AppControlVersionOperator(node.operation)) << ' ';
  WriteVersion(out, node.version);
}

void WriteNodeContent(std::ostream& out, const quon::any_struct_t& tree) {
  if (tree.type() == nullptr || tree.object() == nullptr) return;
  switch (tree.type()->serid) {
    case CategoryReferenceNode::SERID:
      out << "Category ";
      WriteGuidDigits(out, quon::AnyPtrCast<CategoryReferenceNode>(tree)->category);
      break;
    case RemovableDriveNode::SERID:
      if (quon::AnyPtrCast<RemovableDriveNode>(tree)->flag == 1) out << "RemovableDrive";
      break;
    case ConjunctionNode::SERID: {
      const ConjunctionNode& node = *quon::AnyPtrCast<ConjunctionNode>(tree);
      WriteConditionTree(out, node.left);
      out << " and ";
      WriteConditionTree(out, node.right);
      break;
    }
    case PropertyTestNode::SERID:
      WritePropertyTest(out, *quon::AnyPtrCast<PropertyTestNode>(tree));
      break;
    case VersionTestNode::SERID:
      WriteVersionTest(out, *quon::AnyPtrCast<VersionTestNode>(tree));
      break;
    default:
      break;
  }
}

Json::Value ConditionTexts(const CategoryConditionList& conditions) {
  Json::Value texts(Json::arrayValue);
  for (const CategoryCondition& condition : conditions)
    texts.append(quon::ConvertUtf16ToUtf8(condition.text));
  return texts;
}

void PrintJson(std::ostream& out, const ApplicationCategoryList& categories) {
  Json::Value list(Json::arrayValue);
  for (const ApplicationCategory& category : categories) {
    Json::Value entry(Json::objectValue);
    entry[Tr(msg::CategoryGuid)] = quon::ConvertUtf16ToUtf8(GuidToString(category.id));
    entry[Tr(msg::CategoryName)] = quon::ConvertUtf16ToUtf8(category.name);
    if (!category.description.empty())
      entry[Tr(msg::CategoryDescription)] = quon::ConvertUtf16ToUtf8(category.description);
    entry[Tr(msg::CategoryInclude)] = ConditionTexts(category.include);
    entry[Tr(msg::CategoryExclude)] = ConditionTexts(category.exclude);
    list.append(entry);
  }
  out << Json::StyledWriter().write(list);
}

void PrintConditions(std::ostream& out, const std::string& label, const CategoryConditionList& conditions) {
  for (const CategoryCondition& condition : conditions) {
    out << label;
    WriteConditionTree(out, condition.tree);
    out << '\n';
  }
}

void PrintText(std::ostream& out, const ApplicationCategoryList& categories) {
  for (const ApplicationCategory& category : categories) {
    out << Tr(msg::CategoryGuid);
    WriteGuidDigits(out, category.id);
    out << '\n' << Tr(msg::CategoryName);
    Write(out, category.name);
    out << '\n';
    if (!category.description.empty()) {
      out << Tr(msg::CategoryDescription);
      Write(out, category.description);
      out << '\n';
    }
    PrintConditions(out, Tr(msg::CategoryInclude), category.include);
    PrintConditions(out, Tr(msg::CategoryExclude), category.exclude);
    out << '\n';
  }
}

}  // namespace

GetCategories::GetCategories(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::GetCategories::Exec(quon::IServiceLocator*)") {}

void WriteConditionTree(std::ostream& out, const quon::any_struct_t& tree) {
  out << '(';
  WriteNodeContent(out, tree);
  out << ')';
}

void PrintCategories(std::ostream& out, const ApplicationCategoryList& categories, bool json) {
  if (json)
    PrintJson(out, categories);
  else
    PrintText(out, categories);
  out.flush();
}

CommandResult GetCategories::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<ICategoriesManager> manager = GetServiceInterface<ICategoriesManager>(
      remote, {kSource, __LINE__}, "Cannot get ICategoriesManager interface");
  // Room for the service's own answer, which the command does not use.
  std::uint32_t state = 0;
  ApplicationCategoryList categories;
  CheckServiceResult(manager->GetCategories(&state, &categories), {kSource, __LINE__},
                     "Cannot get categories");
  PrintCategories(std::cout, categories, GetJsonOutput());
  return {};
}

quon::objptr_t<IAction> MakeGetCategoriesAction(quon::IServiceLocator* locator, bool json) {
  return MakeJsonSwitchAction<GetCategories>(locator, json);
}

}  // namespace vesk::remote_actions
