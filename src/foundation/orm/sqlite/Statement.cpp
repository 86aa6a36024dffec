/*
 * Runs one prepared SQLite statement: values are bound to its parameters, it is stepped, and the
 * cells of the current row are read. A reset lets it run again but leaves the bindings in place.
 * Binding and stepping record a failure in code_ and message_, from where Database takes it into
 * its own last error. The object owns the prepared statement and finalizes it once, whichever
 * object it was moved to.
 */
#include "foundation/orm/sqlite/Statement.h"

#include "foundation/orm/sqlite/Api.h"

#include <cmath>
#include <limits>
#include <utility>

namespace sqlite {

Statement::Statement(const detail::Api& api, sqlite3* db, sqlite3_stmt* stmt, std::string sql)
    : api_(&api), db_(db), stmt_(stmt), sql_(std::move(sql)), parameters_(api.bind_parameter_count(stmt)) {}

Statement::Statement(Statement&& other) noexcept
    : api_(other.api_),
      db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      sql_(std::move(other.sql_)),
      parameters_(other.parameters_),
      message_(std::move(other.message_)),
      code_(other.code_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The old statement is finalized before api_ changes, as it must go back to the SQLite library
    // that prepared it.
    if (stmt_) api_->finalize(stmt_);
    api_ = other.api_;
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    sql_ = std::move(other.sql_);
    parameters_ = other.parameters_;
    message_ = std::move(other.message_);
    code_ = other.code_;
  }
  return *this;
}

Statement::~Statement() {
  // A statement that was moved from holds null here and has nothing to finalize.
  if (stmt_) api_->finalize(stmt_);
}

int Statement::parameterCount() const {
  return parameters_;
}

// SQLite would run with a parameter left out, using its earlier binding or NULL, so the count must
// match exactly before anything is bound.
bool Statement::takesParameters(int count) {
  if (count == parameters_) return true;
  code_ = SQLITE_RANGE;
  message_ = "the statement takes " + std::to_string(parameters_) + " values, " + std::to_string(count) +
             " were given";
  return false;
}

// Kept out of line: the binds of every row then cost only the call and the test.
[[gnu::noinline]] bool Statement::failed(int rc) {
  code_ = rc;
  // The message is copied at once, because the next call on the connection can replace it.
  message_ = api_->errmsg(db_);
  return false;
}

bool Statement::bindAll(const std::vector<plat::Value>& values, Holding holding) {
  if (!takesParameters(static_cast<int>(values.size()))) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // SQLite counts parameters from 1, so values[0] goes to parameter 1. A failure leaves the
    // earlier ones bound; Database::bindingFailed clears them.
    if (!bind(static_cast<int>(i) + 1, values[i], holding)) return false;
  }
  return true;
}

bool Statement::bind(int index, const plat::Value& value, Holding holding) {
  using T = plat::Value::Type;
  // SQLITE_STATIC makes SQLite keep the caller's pointer, so borrowed bytes must stay unchanged
  // while bound; SQLITE_TRANSIENT makes it take a copy.
  const auto inPlace = holding == Holding::Borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT;
  int rc = SQLITE_OK;
  switch (value.type()) {
    case T::Null:
      rc = api_->bind_null(stmt_, index);
      break;
    case T::Bool:
      rc = api_->bind_int64(stmt_, index, value.boolValue() ? 1 : 0);
      break;
    case T::Int:
      rc = api_->bind_int64(stmt_, index, value.integerValue());
      break;
    case T::UInt:
      rc = api_->bind_int64(stmt_, index, static_cast<sqlite3_int64>(value.unsignedLongLongValue()));
      break;
    case T::Double:
      rc = api_->bind_double(stmt_, index, value.doubleValue());
      break;
    case T::String: {
      const std::string& s = *value.asString();
      rc = api_->bind_text64(stmt_, index, s.data(), s.size(), inPlace, SQLITE_UTF8);
      break;
    }
    case T::Data: {
      const plat::Data& d = *value.asData();
      rc = api_->bind_blob64(stmt_, index, d.data(), d.size(), inPlace);
      break;
    }
    case T::Date: {
      // Dates are stored as whole seconds, rounded down also before 1970: -1.5 becomes -2. NaN or
      // a value beyond 9.2e18 either way is stored as 0, since casting it would be undefined.
      const double seconds = std::floor(value.dateValue().secondsSince1970);
      const bool fits = seconds >= -9.2e18 && seconds <= 9.2e18;
      rc = api_->bind_int64(stmt_, index, fits ? static_cast<sqlite3_int64>(seconds) : 0);
      break;
    }
    case T::Array:
    case T::Dictionary: {
      const std::string json = value.toJSON();
      // Copied even when the caller lends its values, because json ends with this case.
      rc = api_->bind_text64(stmt_, index, json.data(), json.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
    case T::Object:
      // No SQLite call has failed here, so the code and message are set by hand instead of through
      // failed().
      code_ = SQLITE_MISMATCH;
      message_ = "an object cannot be bound to parameter " + std::to_string(index);
      return false;
  }
  return rc == SQLITE_OK || failed(rc);
}

bool Statement::bindText(int index, std::string_view text, Holding holding) {
  const int rc =
      api_->bind_text64(stmt_, index, text.data(), text.size(),
                        holding == Holding::Borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8);
  return rc == SQLITE_OK || failed(rc);
}

bool Statement::bindInt64(int index, std::int64_t value) {
  const int rc = api_->bind_int64(stmt_, index, value);
  return rc == SQLITE_OK || failed(rc);
}

bool Statement::bindNull(int index) {
  const int rc = api_->bind_null(stmt_, index);
  return rc == SQLITE_OK || failed(rc);
}

Statement::Step Statement::step() {
  const int rc = api_->step(stmt_);
  if (rc == SQLITE_ROW) return Step::Row;
  if (rc == SQLITE_DONE) return Step::Done;
  failed(rc);
  return Step::Error;
}

void Statement::reset() {
  // The result is dropped: it only repeats the error of the last step, which step() has recorded.
  api_->reset(stmt_);
}

void Statement::clearBindings() {
  api_->clear_bindings(stmt_);
}

int Statement::columnCount() const {
  return api_->column_count(stmt_);
}

std::string Statement::columnName(int column) const {
  const char* name = api_->column_name(stmt_, column);
  return name ? name : "";
}

long long Statement::columnInt64(int column) const {
  return static_cast<long long>(api_->column_int64(stmt_, column));
}

// The view points into SQLite's memory and ends with the next step or reset, or a converting read
// of the same cell.
std::string_view Statement::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(api_->column_text(stmt_, column));
  // The size is asked after the text, since reading the text may convert the cell and change its
  // length.
  const int size = api_->column_bytes(stmt_, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

plat::Value Statement::columnValue(int column) const {
  // The type is asked first, because it is no longer defined once a read has converted the cell.
  switch (api_->column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return plat::Value(static_cast<long long>(api_->column_int64(stmt_, column)));
    case SQLITE_FLOAT:
      return plat::Value(api_->column_double(stmt_, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(api_->column_text(stmt_, column));
      const int size = api_->column_bytes(stmt_, column);
      return plat::Value(std::string(text ? text : "", static_cast<std::size_t>(size)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(api_->column_blob(stmt_, column));
      const int size = api_->column_bytes(stmt_, column);
      // An empty blob comes as a null pointer with size 0, which gives empty data, not a null
      // value.
      return plat::Value(plat::Data(bytes, bytes + size));
    }
    default:
      return {};
  }
}

}  // namespace sqlite
