// Opening, checking and setting aside the service's database file.
#include "platform/service/store/database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include "platform/service/store/event_store.h"
#include "platform/service/store/packed_fields.h"
#include "platform/service/store/query_sql.h"
#include "platform/service/store/schema.h"
#include "platform/service/store/statement.h"
#include "vesk_common/tools/event_filter_conditions.h"

namespace service::store {
namespace {

struct Header {
  std::int64_t applicationId = 0;
  std::int64_t version = 0;
  std::int64_t objects = 0;
};

std::string ArgumentText(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string();
}

// NULL (no value) matches nothing.
void FilterMatch(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const std::optional<bool> matched = vesk::tools::MatchFilterText(
      ArgumentText(arguments[0]), ArgumentText(arguments[1]), ArgumentText(arguments[2]));
  if (!matched)
    sqlite3_result_error(context, "unknown filter operation", -1);
  else
    sqlite3_result_int(context, *matched ? 1 : 0);
}

// SQLite's own bookkeeping of memory takes a lock of the whole process on every allocation; nothing
// here reads it. It can only be switched off before SQLite's first use.
void ConfigureOnce() {
  static std::once_flag configured;
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// Each connection is used only under its Database's lock, so SQLite's own lock per call is left out.
sqlite3* OpenHandle(const std::string& path, int flags) {
  ConfigureOnce();
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened == SQLITE_OK) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 5000);
    if (sqlite3_create_function_v2(handle, kMatchFunction, 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &FilterMatch, nullptr, nullptr, nullptr) == SQLITE_OK &&
        RegisterFieldFunctions(handle))
      return handle;
  }
  const std::string reason = handle ? sqlite3_errmsg(handle) : "out of memory";
  sqlite3_close_v2(handle);
  throw StoreError("cannot open the database " + path + ": " + reason);
}

bool Exists(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "<path>.damaged-YYYYmmdd-HHMMSS", numbered when a file of that name is already there.
std::string AsideName(const std::string& path) {
  const std::string base = path + ".damaged-" + TimeStamp();
  std::string name = base;
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// A journal left beside a refused file belongs to it: left in place, the new database would read it.
std::string MoveAside(const std::string& path) {
  const std::string target = AsideName(path);
  if (::rename(path.c_str(), target.c_str()) != 0)
    throw StoreError("cannot move the refused database " + path + " aside to " + target);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string companion = path + suffix;
    if (Exists(companion) && ::rename(companion.c_str(), (target + suffix).c_str()) != 0)
      throw StoreError("cannot move " + companion + " aside");
  }
  return target;
}

}  // namespace

Database::Database(std::string path, sqlite3* handle)
    : path_(std::move(path)),
      handle_(handle),
      mutex_(std::make_unique<std::recursive_mutex>()),
      journalPages_(std::make_unique<int>(0)) {}

Database::Database(Database&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, nullptr)),
      mutex_(std::move(other.mutex_)),
      journalPages_(std::move(other.journalPages_)),
      transactionDepth_(other.transactionDepth_),
      schemaVersion_(other.schemaVersion_),
      created_(other.created_),
      full_(other.full_),
      fullRefusals_(other.fullRefusals_),
      movedAside_(std::move(other.movedAside_)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this == &other) return *this;
  sqlite3_close_v2(handle_);
  path_ = std::move(other.path_);
  handle_ = std::exchange(other.handle_, nullptr);
  mutex_ = std::move(other.mutex_);
  journalPages_ = std::move(other.journalPages_);
  transactionDepth_ = other.transactionDepth_;
  schemaVersion_ = other.schemaVersion_;
  created_ = other.created_;
  full_ = other.full_;
  fullRefusals_ = other.fullRefusals_;
  movedAside_ = std::move(other.movedAside_);
  return *this;
}

Database::~Database() { sqlite3_close_v2(handle_); }

namespace {

// Throws StoreError for a file SQLite cannot read as a database.
Header ReadHeader(const Database& database) {
  Header header;
  Statement applicationId(database, "PRAGMA application_id");
  if (applicationId.Step()) header.applicationId = applicationId.Integer(0);
  Statement version(database, "PRAGMA user_version");
  if (version.Step()) header.version = version.Integer(0);
  Statement objects(database, "SELECT count(*) FROM sqlite_schema");
  if (objects.Step()) header.objects = objects.Integer(0);
  return header;
}

// The first fault SQLite finds in the file's pages and indexes, or empty when there is none. It reads
// the whole file (about a second for a million events), so that damage is found before the service
// relies on the file rather than in the middle of its work.
std::string Damage(const Database& database) {
  Statement check(database, "PRAGMA quick_check(1)");
  const std::string verdict = check.Step() ? check.Text(0) : "no answer";
  return verdict == "ok" ? "" : verdict;
}

// Why the file is not a database of this build, or empty when it is; a file of the field-rows
// schema is one.
std::string Refusal(const Header& header) {
  if (header.applicationId != kApplicationId)
    return header.objects == 0 && header.applicationId == 0 ? "" : "a file of another application";
  if (header.version != Database::kSchemaVersion && header.version != kFieldRowsVersion)
    return "schema version " + std::to_string(header.version) + ", this service knows " +
           std::to_string(Database::kSchemaVersion);
  return "";
}

void SetVersion(Database& database) {
  Execute(database, ("PRAGMA user_version = " + std::to_string(Database::kSchemaVersion)).c_str());
}

void CreateSchema(Database& database) {
  database.Transaction([&] {
    Execute(database, kSchema);
    Execute(database, kEventTables);
    Execute(database, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    SetVersion(database);
  });
}

void ChangeSchema(Database& database) {
  database.Transaction([&] {
    PackFieldRows(database);
    SetVersion(database);
  });
  std::fprintf(stderr, "velt-starter: the database %s was brought to schema version %d\n",
               database.Path().c_str(), Database::kSchemaVersion);
}

// SQLite's usual measure for moving the journal into the file, and the one at which a commit does it.
constexpr int kCatchUpPages = 1000;
constexpr int kCommitCatchUpPages = 16 * kCatchUpPages;

int CountJournalPages(void* pages, sqlite3*, const char*, int count) {
  *static_cast<int*>(pages) = count;
  return SQLITE_OK;
}

// The journal's index is kept in a file beside the database, which a full file system may not let
// grow; held by this process alone, it stays in memory.
void OpenForThisProcessAlone(const Database& database) {
  Execute(database, "PRAGMA locking_mode = EXCLUSIVE");
  Execute(database, "PRAGMA journal_mode = WAL");
}

}  // namespace

Database Database::OpenJournaled(const std::string& path) {
  Database database(path, OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  try {
    Execute(database, "PRAGMA journal_mode = WAL");
    return database;
  } catch (const StoreError& error) {
    if (!error.IsFull()) throw;
  }
  database = Database(path, OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  OpenForThisProcessAlone(database);
  database.full_ = true;
  std::fprintf(stderr,
               "velt-starter: the store %s is full; it is read, and changes are refused until there is room "
               "again\n",
               path.c_str());
  return database;
}

Database Database::OpenOrCreate(const std::string& path) {
  std::optional<std::string> movedAside;
  for (;;) {
    Database database(path, nullptr);
    std::string refusal;
    try {
      database = OpenJournaled(path);
      const Header header = ReadHeader(database);
      refusal = Refusal(header);
      if (refusal.empty()) refusal = Damage(database);
      if (refusal.empty()) {
        // In WAL mode a commit is in the file once written: a killed service loses none, and
        // only a power failure can take back the last ones. Syncing every commit would hold each
        // published event up by a disk flush.
        Execute(database, "PRAGMA synchronous = NORMAL");
        // A larger page cache keeps the pages each group of events writes to from being read back
        // from the file every time.
        Execute(database, "PRAGMA cache_size = -32768");
        // In place of SQLite's move of the journal at the commit that fills it (CatchUp).
        sqlite3_wal_hook(database.handle_, &CountJournalPages, database.journalPages_.get());
        if (header.objects == 0) {
          CreateSchema(database);
          database.created_ = true;
        } else if (header.version == kFieldRowsVersion) {
          ChangeSchema(database);
        }
        database.movedAside_ = std::move(movedAside);
        return database;
      }
    } catch (const StoreError& error) {
      // Only a file that is no database or a damaged one is set aside: a busy or unreadable file
      // may be a sound database of a service still running.
      if (!error.IsDamage()) throw;
      refusal = error.what();
    }
    // A second refusal means the fresh file is refused too: nothing more to set aside.
    if (movedAside) throw StoreError("cannot start a new database in " + path + ": " + refusal);
    database = Database(path, nullptr);
    movedAside = MoveAside(path);
    std::fprintf(stderr,
                 "velt-starter: the database %s is damaged or not this service's (%s); moved it to %s "
                 "and started an empty one\n",
                 path.c_str(), refusal.c_str(), movedAside->c_str());
  }
}

Database Database::OpenReadOnly(const std::string& path) {
  if (!Exists(path)) throw StoreError("there is no database " + path);
  Database database(path, OpenHandle(path, SQLITE_OPEN_READONLY));
  std::string refusal;
  Header header;
  try {
    header = ReadHeader(database);
    refusal = header.objects == 0 ? "an empty file" : Refusal(header);
  } catch (const StoreError& error) {
    refusal = error.what();
  }
  if (!refusal.empty()) throw StoreError("the database " + path + " cannot be read: " + refusal);
  if (header.version == kFieldRowsVersion) database.schemaVersion_ = kFieldRowsVersion;
  return database;
}

void Database::Transaction(const std::function<void()>& work) {
  const auto lock = Lock();
  if (transactionDepth_ > 0) {
    // A nested transaction is a savepoint: its failure undoes its own writes only, and the enclosing
    // transaction goes on without them.
    Execute(*this, "SAVEPOINT nested");
    ++transactionDepth_;
    try {
      work();
    } catch (...) {
      --transactionDepth_;
      sqlite3_exec(handle_, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
      throw;
    }
    --transactionDepth_;
    Execute(*this, "RELEASE nested");
    return;
  }
  try {
    Execute(*this, "BEGIN IMMEDIATE");
    transactionDepth_ = 1;
    work();
    transactionDepth_ = 0;
    Execute(*this, "COMMIT");
  } catch (const StoreError& error) {
    RollBack();
    if (error.IsFull() && !full_)
      std::fprintf(stderr,
                   "velt-starter: the store %s is full; changes and events are refused until there "
                   "is room again\n",
                   path_.c_str());
    full_ = full_ || error.IsFull();
    if (error.IsFull()) ++fullRefusals_;
    throw;
  } catch (...) {
    RollBack();
    throw;
  }
  if (full_)
    std::fprintf(stderr, "velt-starter: the store %s has room again; storing resumes\n", path_.c_str());
  full_ = false;
  if (*journalPages_ >= kCommitCatchUpPages) Checkpoint();
}

void Database::CatchUp() {
  const auto lock = Lock();
  if (transactionDepth_ == 0 && *journalPages_ >= kCatchUpPages) Checkpoint();
}

// What readers still read stays in the journal; what could not be moved is moved the next time.
void Database::Checkpoint() {
  sqlite3_wal_checkpoint_v2(handle_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  *journalPages_ = 0;
}

void Database::RollBack() {
  transactionDepth_ = 0;
  sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace service::store
