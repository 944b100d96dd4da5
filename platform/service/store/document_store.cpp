// The documents table.
#include "platform/service/store/document_store.h"

#include "platform/service/store/statement.h"

namespace service::store {

DocumentStore::DocumentStore(Database& database) : database_(database) {}

std::optional<Bytes> DocumentStore::Get(const std::string& section, const std::string& key) const {
  // The lock is recursive, so this also works inside a Database::Transaction on the same thread;
  // declared before the statement, it is released only after the statement is destroyed.
  const auto lock = database_.Lock();
  Statement select(database_, "SELECT value FROM documents WHERE section = ?1 AND key = ?2");
  select.Bind(1, section).Bind(2, key);
  // No row gives nullopt, while a document stored with an empty value still gives an engaged
  // result.
  if (!select.Step()) return std::nullopt;
  return select.Blob(0);
}

void DocumentStore::Put(const std::string& section, const std::string& key, const Bytes& value) {
  const auto lock = database_.Lock();
  // Outside a Database::Transaction this statement commits by itself; inside one it is undone with
  // the rest.
  Statement replace(database_, "INSERT OR REPLACE INTO documents (section, key, value) VALUES (?1, ?2, ?3)");
  replace.Bind(1, section).Bind(2, key).Bind(3, value);
  replace.Run();
}

bool DocumentStore::Remove(const std::string& section, const std::string& key) {
  const auto lock = database_.Lock();
  Statement remove(database_, "DELETE FROM documents WHERE section = ?1 AND key = ?2");
  remove.Bind(1, section).Bind(2, key);
  remove.Run();
  // The count belongs to the connection's latest write, so it must be read before the lock is
  // released: another thread's write would overwrite it.
  return sqlite3_changes(database_.Handle()) > 0;
}

std::vector<std::pair<std::string, Bytes>> DocumentStore::List(const std::string& section) const {
  const auto lock = database_.Lock();
  Statement select(database_, "SELECT key, value FROM documents WHERE section = ?1 ORDER BY key");
  select.Bind(1, section);
  // Stays empty for a section without documents, which is no error.
  std::vector<std::pair<std::string, Bytes>> documents;
  while (select.Step()) documents.emplace_back(select.Text(0), select.Blob(1));
  return documents;
}

}  // namespace service::store
