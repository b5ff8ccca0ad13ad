/*
 * Runs one prepared SQLite statement many times over: reset, bind, step until false, reading
 * columns after a step that returned true. SQLite errors surface as StorageError, except a
 * constraint violation, which step reports as false plus a flag that lasts until the next reset.
 */
#include "SqliteStatement.h"

#include "StorageError.h"

namespace zr {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db(db) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK) {
    throw StorageError(std::string("prepare failed: ") + sqlite3_errmsg(db));
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

SqliteStatement& SqliteStatement::reset() {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  constraintViolated = false;
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) {
    throw StorageError(std::string("bind failed: ") + sqlite3_errmsg(db));
  }
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may die before step.
  if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    throw StorageError(std::string("bind failed: ") + sqlite3_errmsg(db));
  }
  return *this;
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    return true;
  }
  if (rc == SQLITE_DONE) {
    return false;
  }
  // The low byte is the primary code, so extended codes match too: 2067 (unique) & 0xFF = 19,
  // SQLITE_CONSTRAINT.
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
    constraintViolated = true;
    sqlite3_reset(statement);
    return false;
  }
  // Copied first, because later calls on the connection may replace the message.
  const std::string message = sqlite3_errmsg(db);
  sqlite3_reset(statement);
  throw StorageError("statement failed: " + message);
}

std::int64_t SqliteStatement::columnInt64(int column) const { return sqlite3_column_int64(statement, column); }

std::string SqliteStatement::columnText(int column) const {
  const auto* text = sqlite3_column_text(statement, column);
  // Asked after the text, so it counts the bytes of the UTF-8 form.
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string{};
}

}  // namespace zr
