// Named byte strings by section: the settings structures and the state the service keeps for its
// command families (application, network and container settings, firewall settings, roles, ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/service/store/database.h"

namespace service::store {

using Bytes = std::vector<std::uint8_t>;

class DocumentStore {
 public:
  // `database` must outlive the store.
  explicit DocumentStore(Database& database);

  // Every call throws StoreError when the database fails.
  std::optional<Bytes> Get(const std::string& section, const std::string& key) const;
  // Inserts or replaces.
  void Put(const std::string& section, const std::string& key, const Bytes& value);
  // False when there was no such document.
  bool Remove(const std::string& section, const std::string& key);
  // The section's documents ordered by key.
  std::vector<std::pair<std::string, Bytes>> List(const std::string& section) const;

 private:
  Database& database_;
};

}  // namespace service::store
