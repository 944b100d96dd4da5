// The stand-in service's one SQLite database: opened in WAL mode with a schema version in the file,
// shared by the stores, with transactions that hold the connection for one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace service::store {

// A database operation that failed; the text names the file and SQLite's reason, the code is SQLite's
// (0 when the failure was not SQLite's).
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, int code = 0, bool full = false)
      : std::runtime_error(what), code_(code), full_(full) {}
  int Code() const { return code_; }
  // The file is no database, or a damaged one.
  bool IsDamage() const;
  // The file system has no room for the change.
  bool IsFull() const { return full_; }

 private:
  int code_;
  bool full_;
};

class Database {
 public:
  // The layout of the tables this build writes, kept in the file's user_version.
  static constexpr int kSchemaVersion = 2;
  // The database's file name in the service's state directory.
  static constexpr const char* kFileName = "velt-starter.db";

  // Opens `path` for reading and writing, creating it when missing. A file that is not a database of
  // this service (not SQLite, damaged anywhere, another application id, another schema) is renamed
  // to "<path>.damaged-YYYYmmdd-HHMMSS" and a new empty database is started in its place; the move is
  // written to stderr. A file of an older schema is brought to this one. On a full file system the
  // file is opened for this process alone, with the journal's index in memory, so that what is stored
  // can be read and changes are taken once there is room again. Throws StoreError when neither works.
  static Database OpenOrCreate(const std::string& path);
  // Opens an existing database of this service read-only (an event file handed to a query); never
  // creates, moves or changes anything. Throws StoreError when the file is missing or foreign.
  static Database OpenReadOnly(const std::string& path);

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  const std::string& Path() const { return path_; }
  // Whether this opening created the tables: no earlier state exists.
  bool Created() const { return created_; }
  // Where a refused file was moved at this opening.
  const std::optional<std::string>& MovedAside() const { return movedAside_; }

  // Runs `work` as one transaction: committed when it returns, rolled back when it throws (the
  // exception passes on). Nested calls join the outer transaction. The first transaction that fails
  // for want of room says on stderr that the store is full, the first one that commits after it that
  // storing resumes.
  void Transaction(const std::function<void()>& work);
  // Moves what the journal holds into the file once it holds SQLite's usual measure of pages; a
  // failure is left for the next time. A commit does it itself only when the journal has grown much
  // larger, so that who waits for a commit (and for events to be delivered) does not wait for this.
  void CatchUp();
  // Whether the last transaction failed for want of room.
  bool Full() const {
    const auto lock = Lock();
    return full_;
  }
  // How many transactions failed for want of room so far.
  std::uint64_t FullRefusals() const {
    const auto lock = Lock();
    return fullRefusals_;
  }
  // The layout of the file's tables: kSchemaVersion, or an older one in a file opened read-only.
  int SchemaVersion() const { return schemaVersion_; }

  // For the stores: the connection, used only while Lock() is held.
  sqlite3* Handle() const { return handle_; }
  std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(*mutex_); }

 private:
  Database(std::string path, sqlite3* handle);
  // Opened in WAL mode; on a full file system for this process alone (see OpenOrCreate).
  static Database OpenJournaled(const std::string& path);
  void RollBack();
  void Checkpoint();

  std::string path_;
  sqlite3* handle_ = nullptr;
  std::unique_ptr<std::recursive_mutex> mutex_;
  // The journal's pages after the last commit, as SQLite tells each commit.
  std::unique_ptr<int> journalPages_;
  int transactionDepth_ = 0;
  int schemaVersion_ = kSchemaVersion;
  bool created_ = false;
  bool full_ = false;
  std::uint64_t fullRefusals_ = 0;
  std::optional<std::string> movedAside_;
};

}  // namespace service::store
