#include "registry_hive.h"

#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace zorwin {

namespace {

constexpr int kBusyTimeoutMs = 10000;

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS keys("
    " path TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,"
    " parent TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE);"
    "CREATE INDEX IF NOT EXISTS keys_parent ON keys(parent);"
    "CREATE TABLE IF NOT EXISTS vals("
    " path TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " PRIMARY KEY(path, name));";

// Rows of a key and of everything below it.
const char kBelowOrSelf[] = "(path = ?1 OR substr(path, 1, length(?1) + 1) = (?1 || '\\') COLLATE NOCASE)";
const char kBelow[] = "(substr(path, 1, length(?1) + 1) = (?1 || '\\') COLLATE NOCASE)";

std::string_view ParentOf(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view LeafOf(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A prepared statement that binds by position and finalises itself.
class Stmt {
 public:
  Stmt(sqlite3* db, const std::string& sql) { ok_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Text(int i, std::string_view s) {
    if (ok_) ok_ = sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  Stmt& Int(int i, int64_t v) {
    if (ok_) ok_ = sqlite3_bind_int64(stmt_, i, v) == SQLITE_OK;
    return *this;
  }
  Stmt& Blob(int i, const void* data, DWORD size) {
    // An empty value is a zero-length blob, never NULL.
    static const char empty = 0;
    if (ok_) ok_ = sqlite3_bind_blob(stmt_, i, size ? data : &empty, static_cast<int>(size), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  bool Run() { return Step() == SQLITE_DONE; }
  std::string ColumnText(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, c))) : std::string();
  }
  std::string ColumnBlob(int c) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, c))) : std::string();
  }
  int64_t ColumnInt(int c) const { return sqlite3_column_int64(stmt_, c); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

LSTATUS StatusOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return ERROR_SUCCESS;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_REGISTRY_IO_FAILED;
  }
}

// A write transaction that rolls back unless committed.
class WriteTxn {
 public:
  explicit WriteTxn(sqlite3* db) : db_(db) { rc_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
  ~WriteTxn() {
    if (rc_ == SQLITE_OK && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  WriteTxn(const WriteTxn&) = delete;
  WriteTxn& operator=(const WriteTxn&) = delete;
  LSTATUS Began() const { return StatusOf(rc_); }
  LSTATUS Commit() {
    done_ = true;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return StatusOf(rc);
  }

 private:
  sqlite3* db_;
  int rc_;
  bool done_ = false;
};

struct HiveCache {
  std::mutex mutex;
  pid_t pid = 0;
  std::map<std::string, std::shared_ptr<RegistryHive>>* hives = nullptr;
};

HiveCache& Cache() {
  // Never destroyed: module code may read settings from its own static
  // destructors, after this library's statics would be gone.
  static HiveCache* cache = new HiveCache;
  return *cache;
}

}  // namespace

std::shared_ptr<RegistryHive> RegistryHive::Open(const std::string& file, bool readOnly) {
  HiveCache& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (cache.pid != ::getpid()) {
    // A forked child must not use its parent's connections; they are left as
    // they are and the child opens its own.
    cache.hives = new std::map<std::string, std::shared_ptr<RegistryHive>>;
    cache.pid = ::getpid();
  }
  const std::string id = (readOnly ? "r:" : "w:") + file;
  if (auto it = cache.hives->find(id); it != cache.hives->end()) return it->second;

  sqlite3* db = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::shared_ptr<RegistryHive> hive(new RegistryHive(db));
  if (!readOnly) {
    hive->Exec("PRAGMA journal_mode=WAL");
    hive->Exec("PRAGMA synchronous=NORMAL");
    if (!hive->Exec(kSchema)) return nullptr;
  }
  cache.hives->emplace(id, hive);
  return hive;
}

RegistryHive::~RegistryHive() { sqlite3_close(db_); }

bool RegistryHive::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool RegistryHive::KeyExistsLocked(std::string_view path) {
  if (path.empty()) return true;
  Stmt s(db_, "SELECT 1 FROM keys WHERE path = ?1");
  return s.Text(1, path).Step() == SQLITE_ROW;
}

bool RegistryHive::KeyExists(std::string_view path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return KeyExistsLocked(path);
}

LSTATUS RegistryHive::CreateKey(std::string_view path, bool* created) {
  std::lock_guard<std::mutex> lock(mutex_);
  *created = false;
  if (KeyExistsLocked(path)) return ERROR_SUCCESS;
  WriteTxn txn(db_);
  if (LSTATUS st = txn.Began(); st != ERROR_SUCCESS) return st;
  for (size_t end = 0; end != std::string_view::npos;) {
    end = path.find('\\', end + 1);
    const std::string_view part = path.substr(0, end);
    Stmt s(db_, "INSERT OR IGNORE INTO keys(path, parent, name) VALUES(?1, ?2, ?3)");
    if (!s.Text(1, part).Text(2, ParentOf(part)).Text(3, LeafOf(part)).Run()) return ERROR_REGISTRY_IO_FAILED;
  }
  *created = true;
  return txn.Commit();
}

LSTATUS RegistryHive::DeleteKey(std::string_view path, Delete what) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path.empty() && what != Delete::Contents) return ERROR_ACCESS_DENIED;
  WriteTxn txn(db_);
  if (LSTATUS st = txn.Began(); st != ERROR_SUCCESS) return st;
  if (!KeyExistsLocked(path)) return ERROR_FILE_NOT_FOUND;
  std::string values, keys;
  switch (what) {
    case Delete::Key: {
      Stmt children(db_, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
      if (children.Text(1, path).Step() == SQLITE_ROW) return ERROR_ACCESS_DENIED;
      values = keys = "path = ?1";
      break;
    }
    case Delete::Tree: values = keys = kBelowOrSelf; break;
    case Delete::Contents:
      values = path.empty() ? "?1 = ''" : kBelowOrSelf;
      keys = path.empty() ? "?1 = ''" : kBelow;
      break;
  }
  if (!Stmt(db_, "DELETE FROM vals WHERE " + values).Text(1, path).Run() ||
      !Stmt(db_, "DELETE FROM keys WHERE " + keys).Text(1, path).Run()) {
    return ERROR_REGISTRY_IO_FAILED;
  }
  return txn.Commit();
}

LSTATUS RegistryHive::QueryValue(std::string_view path, std::string_view name, DWORD* type, std::string* data) {
  std::lock_guard<std::mutex> lock(mutex_);
  Stmt s(db_, "SELECT type, data FROM vals WHERE path = ?1 AND name = ?2");
  const int rc = s.Text(1, path).Text(2, name).Step();
  if (rc == SQLITE_ROW) {
    *type = static_cast<DWORD>(s.ColumnInt(0));
    *data = s.ColumnBlob(1);
    return ERROR_SUCCESS;
  }
  if (rc != SQLITE_DONE) return StatusOf(rc);
  return KeyExistsLocked(path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
}

LSTATUS RegistryHive::SetValue(std::string_view path, std::string_view name, DWORD type, const BYTE* data,
                               DWORD size) {
  std::lock_guard<std::mutex> lock(mutex_);
  WriteTxn txn(db_);
  if (LSTATUS st = txn.Began(); st != ERROR_SUCCESS) return st;
  if (!KeyExistsLocked(path)) return ERROR_KEY_DELETED;
  Stmt s(db_, "INSERT OR REPLACE INTO vals(path, name, type, data) VALUES(?1, ?2, ?3, ?4)");
  if (!s.Text(1, path).Text(2, name).Int(3, type).Blob(4, data, size).Run()) return ERROR_REGISTRY_IO_FAILED;
  return txn.Commit();
}

LSTATUS RegistryHive::DeleteValue(std::string_view path, std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Stmt s(db_, "DELETE FROM vals WHERE path = ?1 AND name = ?2");
  const int rc = s.Text(1, path).Text(2, name).Step();
  if (rc != SQLITE_DONE) return StatusOf(rc);
  return sqlite3_changes(db_) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegistryHive::EnumKey(std::string_view path, DWORD index, std::string* name) {
  std::lock_guard<std::mutex> lock(mutex_);
  Stmt s(db_, "SELECT name FROM keys WHERE parent = ?1 ORDER BY name LIMIT 1 OFFSET ?2");
  const int rc = s.Text(1, path).Int(2, index).Step();
  if (rc == SQLITE_ROW) {
    *name = s.ColumnText(0);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? ERROR_NO_MORE_ITEMS : StatusOf(rc);
}

LSTATUS RegistryHive::EnumValue(std::string_view path, DWORD index, std::string* name, DWORD* type,
                                std::string* data) {
  std::lock_guard<std::mutex> lock(mutex_);
  Stmt s(db_, "SELECT name, type, data FROM vals WHERE path = ?1 ORDER BY name LIMIT 1 OFFSET ?2");
  const int rc = s.Text(1, path).Int(2, index).Step();
  if (rc == SQLITE_ROW) {
    *name = s.ColumnText(0);
    *type = static_cast<DWORD>(s.ColumnInt(1));
    *data = s.ColumnBlob(2);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? ERROR_NO_MORE_ITEMS : StatusOf(rc);
}

}  // namespace zorwin
