// One prepared statement of the store, with its parameters bound by position and its columns read
// by position; failures throw StoreError with SQLite's reason.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service/store/database.h"

namespace service::store {

class Statement {
 public:
  Statement(const Database& database, std::string_view sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Positions count from 1. Text and blobs are copied by SQLite.
  Statement& Bind(int position, std::int64_t value);
  Statement& Bind(int position, std::string_view text);
  Statement& Bind(int position, const std::vector<std::uint8_t>& blob);
  Statement& BindBlob(int position, std::string_view bytes);
  Statement& BindNull(int position);
  // Bound without a copy: the bytes must stay as they are until the statement has run.
  Statement& BindTextInPlace(int position, std::string_view text);
  Statement& BindBlobInPlace(int position, std::string_view bytes);
  // The largest parameter position the statement names.
  int ParameterCount() const;

  // True while there is a row to read; false when the statement is done.
  bool Step();
  // Steps to the end, for statements without rows.
  void Run();
  // Ready to run again with new bindings.
  void Reset();
  // Ready to run again; each parameter keeps its value until it is bound anew.
  void Restart();

  std::int64_t Integer(int column) const;
  std::string Text(int column) const;
  std::vector<std::uint8_t> Blob(int column) const;
  bool IsNull(int column) const;
  int Type(int column) const;

 private:
  // Each binding's result: a failure throws the store's error.
  Statement& Bound(int result);
  const Database& database_;
  sqlite3_stmt* statement_ = nullptr;
};

// "<what> in <path>: <SQLite's message>"
[[noreturn]] void ThrowStoreError(sqlite3* handle, const std::string& path, const std::string& what);

// Runs statements that take no parameters and give no rows.
void Execute(const Database& database, const char* sql);

}  // namespace service::store
