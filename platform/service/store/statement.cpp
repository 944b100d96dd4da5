// Prepared statements of the store.
#include "platform/service/store/statement.h"

#include <cerrno>

namespace service::store {

// Wraps SQLite's C interface so that a failure to prepare, bind, step or execute becomes a
// StoreError with SQLite's message, the extended result code and whether space ran out. A
// Statement is prepared by its constructor, bound by position, stepped row by row and finalized by
// its destructor. Columns may be read only while the last Step returned true. Before new values
// are bound for another run, Reset or Restart has to come first, because SQLite refuses to bind to
// a statement that is still partway through its rows.
bool StoreError::IsDamage() const {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = code_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

namespace {

// A write the file system had no room for fails as SQLITE_FULL, or as an I/O error when it was the
// journal's index that could not grow.
bool NoRoom(sqlite3* handle, int code) {
  if ((code & 0xff) == SQLITE_FULL) return true;
  // Without a handle the value is 0, which matches neither errno below.
  const int system = handle ? sqlite3_system_errno(handle) : 0;
  return (code & 0xff) == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT);
}

// A zero-length blob stays a blob, not NULL.
const void* BlobBytes(std::string_view bytes) {
  // Static, so that the address stays valid for BindBlobInPlace, where SQLite keeps the pointer. A
  // null pointer would bind NULL, which the NOT NULL blob columns reject.
  static const char kEmpty = 0;
  return bytes.empty() ? &kEmpty : bytes.data();
}

}  // namespace

void ThrowStoreError(sqlite3* handle, const std::string& path, const std::string& what) {
  const char* reason = handle ? sqlite3_errmsg(handle) : "out of memory";
  // No handle means SQLite could not even allocate the connection, hence the out-of-memory code.
  const int code = handle ? sqlite3_extended_errcode(handle) : SQLITE_NOMEM;
  throw StoreError(what + " in " + path + ": " + reason, code, NoRoom(handle, code));
}

void Execute(const Database& database, const char* sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(database.Handle(), sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return;
  // Copied before sqlite3_free releases SQLite's buffer.
  const std::string reason = message ? message : "unknown failure";
  sqlite3_free(message);
  // The connection's extended code tells more than the result of sqlite3_exec, which stands in
  // when the connection reports 0.
  const int extended =
      sqlite3_extended_errcode(database.Handle()) ? sqlite3_extended_errcode(database.Handle()) : code;
  throw StoreError(
      "cannot run \"" + std::string(sql).substr(0, 40) + "\" in " + database.Path() + ": " + reason, extended,
      NoRoom(database.Handle(), extended));
}

// The length is passed along, so the view needs no terminating zero. On failure SQLite leaves the
// statement pointer null, so nothing leaks although the destructor does not run after a throw
// here.
Statement::Statement(const Database& database, std::string_view sql) : database_(database) {
  if (sqlite3_prepare_v2(database.Handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK)
    ThrowStoreError(database.Handle(), database.Path(), "cannot prepare a statement");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

// Returns the statement so that Bind calls can be chained.
Statement& Statement::Bound(int result) {
  if (result != SQLITE_OK) ThrowStoreError(database_.Handle(), database_.Path(), "cannot bind a parameter");
  return *this;
}

Statement& Statement::Bind(int position, std::int64_t value) {
  return Bound(sqlite3_bind_int64(statement_, position, value));
}

Statement& Statement::Bind(int position, std::string_view text) {
  return Bound(
      sqlite3_bind_text64(statement_, position, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

Statement& Statement::Bind(int position, const std::vector<std::uint8_t>& blob) {
  return BindBlob(position, std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()));
}

Statement& Statement::BindBlob(int position, std::string_view bytes) {
  return Bound(sqlite3_bind_blob64(statement_, position, BlobBytes(bytes), bytes.size(), SQLITE_TRANSIENT));
}

// SQLite keeps only the pointer, so after a Restart the next run reads the same bytes again and
// they must still be there.
Statement& Statement::BindTextInPlace(int position, std::string_view text) {
  return Bound(
      sqlite3_bind_text64(statement_, position, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

Statement& Statement::BindBlobInPlace(int position, std::string_view bytes) {
  return Bound(sqlite3_bind_blob64(statement_, position, BlobBytes(bytes), bytes.size(), SQLITE_STATIC));
}

Statement& Statement::BindNull(int position) { return Bound(sqlite3_bind_null(statement_, position)); }

int Statement::ParameterCount() const { return sqlite3_bind_parameter_count(statement_); }

bool Statement::Step() {
  const int stepped = sqlite3_step(statement_);
  if (stepped == SQLITE_ROW) return true;
  if (stepped == SQLITE_DONE) return false;
  // Codes other than a row or the end land here, SQLITE_BUSY included. The call does not return,
  // so no value is needed after it.
  ThrowStoreError(database_.Handle(), database_.Path(), "a statement failed");
}

void Statement::Run() {
  while (Step()) {
  }
}

// Parameters not bound again are NULL in the next run.
void Statement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void Statement::Restart() { sqlite3_reset(statement_); }

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
  // The text is fetched before its size, since the fetch may convert the value and change its byte
  // count. The pointer lasts only until the next step or reset, hence the copy; taking the size
  // keeps embedded zeros. NULL reads as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string();
}

std::vector<std::uint8_t> Statement::Blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
  // SQLite gives a null pointer for a zero-length blob as well as for NULL; both become an empty
  // vector, and IsNull tells them apart.
  return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

// Ask before Text or Blob reads the same column, as a conversion there leaves the reported type
// undefined.
bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int Statement::Type(int column) const { return sqlite3_column_type(statement_, column); }

}  // namespace service::store
