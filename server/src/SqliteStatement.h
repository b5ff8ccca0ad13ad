#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zr {

/// One prepared statement; every value reaches SQLite through bind, never through the SQL text.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// Clears the previous run's state and bindings; call before binding a new run.
  SqliteStatement& reset();
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, std::string_view text);

  /// Advances one row: true while a row is available, false when done.
  /// Throws StorageError on failure; a constraint violation sets constraintFailed() instead.
  bool step();

  bool constraintFailed() const { return constraintViolated; }
  std::int64_t columnInt64(int column) const;
  std::string columnText(int column) const;

 private:
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  bool constraintViolated = false;
};

}  // namespace zr
