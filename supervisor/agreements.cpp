// Agreement identifier lists of the agreements file: parsing, writing and the accepted sets.
#include "supervisor/agreements.h"

#include <cctype>
#include <string>

#include "supervisor/log.h"

namespace vesk::supervisor {

namespace {

using boost::property_tree::ptree;

std::string JoinPath(std::span<const std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) {
    if (!joined.empty()) joined += '.';
    joined += part;
  }
  return joined;
}

ptree::path_type TreePath(const std::string& joined) { return ptree::path_type(joined, '.'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string WrittenForm(const quon::guid_t& id) {
  std::string text = id.ToString();
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

constexpr std::string_view kSection = "AcceptedAgreement";
constexpr std::string_view kEulaPath[] = {kSection, "EulaId"};
constexpr std::string_view kHvnaPath[] = {kSection, "HvnaId"};
constexpr std::string_view kPatchPath[] = {kSection, "PatchId"};

GuidSet Union(const GuidSet& left, const GuidSet& right) {
  GuidSet result = left;
  result.insert(right.begin(), right.end());
  return result;
}

// The parse comes first, so a malformed text changes nothing.
bool AddLogged(GuidSet& set, std::string_view id, std::string_view addedFormat) {
  if (!set.insert(quon::guid_t(id)).second) return false;
  Log(addedFormat, id);
  return true;
}

}  // namespace

void ReadGuidList(const ptree& source, std::span<const std::string_view> path, GuidSet& output) {
  const std::string value = source.get<std::string>(TreePath(JoinPath(path)), std::string());
  std::string_view rest = value;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = Trimmed(rest.substr(0, comma));
    if (!piece.empty()) output.insert(quon::guid_t(piece));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
}

void WriteGuidList(ptree& target, std::span<const std::string_view> path, const GuidSet& input) {
  std::string text;
  for (const quon::guid_t& id : input) {
    if (!text.empty()) text += ", ";
    text += WrittenForm(id);
  }
  target.put(TreePath(JoinPath(path)), text);
  if (!input.empty() || path.size() < 2) return;
  if (auto parent = target.get_child_optional(TreePath(JoinPath(path.first(path.size() - 1)))))
    parent->erase(std::string(path.back()));
}

void Agreements::Read(const ptree& source) {
  GuidSet eula, hvna, patch;
  ReadGuidList(source, kEulaPath, eula);
  ReadGuidList(source, kHvnaPath, hvna);
  ReadGuidList(source, kPatchPath, patch);
  eula_ = std::move(eula);
  hvna_ = std::move(hvna);
  patch_ = std::move(patch);
  changed_ = false;
}

void Agreements::Write(ptree& target) const {
  WriteGuidList(target, kEulaPath, eula_);
  WriteGuidList(target, kHvnaPath, hvna_);
  WriteGuidList(target, kPatchPath, patch_);
}

bool Agreements::ContainsEula(std::string_view id) const { return eula_.contains(quon::guid_t(id)); }

bool Agreements::ContainsHvna(std::string_view id) const { return hvna_.contains(quon::guid_t(id)); }

void Agreements::Merge(const Agreements& other) {
  GuidSet eula = Union(eula_, other.eula_);
  GuidSet hvna = Union(hvna_, other.hvna_);
  GuidSet patch = Union(patch_, other.patch_);
  if (eula == eula_ && hvna == hvna_ && patch == patch_) return;
  eula_ = std::move(eula);
  hvna_ = std::move(hvna);
  patch_ = std::move(patch);
  changed_ = true;
}

void Agreements::AddEula(std::string_view id) {
  if (AddLogged(eula_, id, "EulaId %1% added")) changed_ = true;
}

void Agreements::AddHvna(std::string_view id) {
  if (AddLogged(hvna_, id, "HvnaId %1% added")) changed_ = true;
}

}  // namespace vesk::supervisor
