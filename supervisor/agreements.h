// The accepted agreements of the product: sets of agreement identifiers kept in the agreements ini file
// under [AcceptedAgreement].
#pragma once

#include <set>
#include <span>
#include <string_view>

#include <boost/property_tree/ptree.hpp>

#include "quon/containers/guid.h"

namespace vesk::supervisor {

using GuidSet = std::set<quon::guid_t>;

// The end-user licence agreement and privacy policy of this version.
inline constexpr std::string_view kEulaAgreementId = "2d2d9fc3-8861-ed95-924f-dad60d5f1847";
// The cloud reputation network statement.
inline constexpr std::string_view kHvnaAgreementId = "ccc9d41f-2be9-bc2d-02f5-2077b210c414";

// Inserts every identifier of the comma-separated list at the joined path (absent: none). Throws
// std::runtime_error "Bad guid syntax" at the first malformed element; earlier ones stay inserted.
void ReadGuidList(const boost::property_tree::ptree& source, std::span<const std::string_view> path,
                  GuidSet& output);

// Sets the joined path to the identifiers in ascending order, upper case, joined by ", "; an empty set
// leaves no key behind when the path has a parent.
void WriteGuidList(boost::property_tree::ptree& target, std::span<const std::string_view> path,
                   const GuidSet& input);

class Agreements {
 public:
  // Replaces the three sets from the tree and clears the changed flag; a malformed list leaves the
  // object unchanged.
  void Read(const boost::property_tree::ptree& source);
  void Write(boost::property_tree::ptree& target) const;

  // The text must be one identifier of 36 or 38 characters; anything else throws "Bad guid syntax".
  bool ContainsEula(std::string_view id) const;
  bool ContainsHvna(std::string_view id) const;

  void Merge(const Agreements& other);
  // Log "EulaId <id> added" / "HvnaId <id> added" and set the changed flag when the identifier is new.
  void AddEula(std::string_view id);
  void AddHvna(std::string_view id);

  // Whether an add or merge enlarged a set since the last Read.
  bool IsChanged() const { return changed_; }

  const GuidSet& Eula() const { return eula_; }
  const GuidSet& Hvna() const { return hvna_; }
  const GuidSet& Patch() const { return patch_; }

 private:
  GuidSet eula_;
  GuidSet hvna_;
  GuidSet patch_;
  bool changed_ = false;
};

}  // namespace vesk::supervisor
