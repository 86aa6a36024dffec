#pragma once
// One prepared SQLite statement, finalised when the object goes. Values are bound to the "?"
// parameters in order; nothing a caller binds ever becomes part of the statement text.
//
// Binding rules (the same everywhere the app talks to SQLite): null as NULL, booleans as 0 or 1,
// integers as 64-bit integers (an unsigned value above the signed range keeps its bit pattern),
// doubles as reals, text as UTF-8 text, bytes as a blob, a date as its whole seconds since 1970
// (rounded down), arrays and dictionaries as compact JSON text. An object cannot be bound.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {
namespace detail {
struct Api;
}

class Statement {
 public:
  enum class Step { Row, Done, Error };

  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  ~Statement();

  const std::string& sql() const { return sql_; }
  int parameterCount() const;

  // How bound text and bytes are held: copied into the statement, or read in place from the
  // caller's values, which must then outlive the bindings (until clearBindings() or the next
  // bindAll).
  enum class Holding { Copied, Borrowed };

  // Binds `values` to parameters 1..n (every parameter, so nothing earlier stays bound). Fails (false) when
  // the count differs from the statement's parameters or a value cannot be bound.
  bool bindAll(const std::vector<plat::Value>& values, Holding holding = Holding::Copied);
  // Binds one value to the 1-based parameter `index`.
  bool bind(int index, const plat::Value& value, Holding holding = Holding::Copied);
  // Binds UTF-8 text to the 1-based parameter `index`.
  bool bindText(int index, std::string_view text, Holding holding = Holding::Copied);
  bool bindInt64(int index, std::int64_t value);
  bool bindNull(int index);
  // Whether the statement takes exactly `count` parameters; the failure is recorded when not.
  bool takesParameters(int count);
  // Lets go of every binding.
  void clearBindings();

  Step step();
  // Makes the statement ready to run again (bindings are kept until the next bindAll).
  void reset();

  int columnCount() const;
  std::string columnName(int column) const;
  // The current row's cell: INTEGER as a signed integer, REAL as a double, TEXT as text, BLOB as
  // bytes, NULL as null.
  plat::Value columnValue(int column) const;
  // The cell read as SQLite converts it, without a value made for it: NULL as 0 or "", the text
  // valid until the next step or reset.
  long long columnInt64(int column) const;
  std::string_view columnText(int column) const;

  // The message of the last failure of this statement (binding or stepping).
  const std::string& lastMessage() const { return message_; }
  int lastCode() const { return code_; }

 private:
  friend class Database;
  Statement(const detail::Api& api, sqlite3* db, sqlite3_stmt* stmt, std::string sql);
  // Records a failed call's code and SQLite's message; answers false.
  bool failed(int rc);

  const detail::Api* api_ = nullptr;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::string sql_;
  int parameters_ = 0;  // fixed when the text is prepared
  std::string message_;
  int code_ = 0;
};

}  // namespace sqlite
