/*
 * Declares the cipher library's functions and gathers them in the same table type the system
 * SQLite fills, so code holding an Api reference can call either library in the same way. The
 * declarations only give the linker names to resolve; cipherApi is where they are put to use.
 * Connections, statements and memory belong to the library that made them, so all calls for one
 * connection must go through one table.
 */
#include "foundation/orm/sqlite/Api.h"

// SQLCipher's functions under the names its prefixed archive gives them (see
// cmake/PrefixedSQLCipher.cmake). Their signatures are those of the system SQLite's header.
extern "C" decltype(::sqlite3_open_v2) campus_cipher_sqlite3_open_v2;
// Without the & that Api's fields use, decltype names a function type, so these lines declare
// functions, not pointer variables. The extern "C" keeps each name unmangled, as the archive's C
// symbols are.
extern "C" decltype(::sqlite3_close) campus_cipher_sqlite3_close;
extern "C" decltype(::sqlite3_errmsg) campus_cipher_sqlite3_errmsg;
extern "C" decltype(::sqlite3_errstr) campus_cipher_sqlite3_errstr;
extern "C" decltype(::sqlite3_extended_result_codes) campus_cipher_sqlite3_extended_result_codes;
// The type taken from the header includes the variable arguments at the end, so a call through the
// table passes them as a direct call would.
extern "C" decltype(::sqlite3_db_config) campus_cipher_sqlite3_db_config;
extern "C" decltype(::sqlite3_prepare_v2) campus_cipher_sqlite3_prepare_v2;
extern "C" decltype(::sqlite3_finalize) campus_cipher_sqlite3_finalize;
extern "C" decltype(::sqlite3_exec) campus_cipher_sqlite3_exec;
// Frees memory this library allocated, such as the error text exec hands back; the other library's
// free must not be given it.
extern "C" decltype(::sqlite3_free) campus_cipher_sqlite3_free;
extern "C" decltype(::sqlite3_last_insert_rowid) campus_cipher_sqlite3_last_insert_rowid;
extern "C" decltype(::sqlite3_changes) campus_cipher_sqlite3_changes;
extern "C" decltype(::sqlite3_get_autocommit) campus_cipher_sqlite3_get_autocommit;
extern "C" decltype(::sqlite3_bind_parameter_count) campus_cipher_sqlite3_bind_parameter_count;
extern "C" decltype(::sqlite3_bind_null) campus_cipher_sqlite3_bind_null;
extern "C" decltype(::sqlite3_bind_int64) campus_cipher_sqlite3_bind_int64;
extern "C" decltype(::sqlite3_bind_double) campus_cipher_sqlite3_bind_double;
extern "C" decltype(::sqlite3_bind_text64) campus_cipher_sqlite3_bind_text64;
extern "C" decltype(::sqlite3_bind_blob64) campus_cipher_sqlite3_bind_blob64;
extern "C" decltype(::sqlite3_clear_bindings) campus_cipher_sqlite3_clear_bindings;
extern "C" decltype(::sqlite3_step) campus_cipher_sqlite3_step;
extern "C" decltype(::sqlite3_reset) campus_cipher_sqlite3_reset;
extern "C" decltype(::sqlite3_column_count) campus_cipher_sqlite3_column_count;
extern "C" decltype(::sqlite3_column_name) campus_cipher_sqlite3_column_name;
extern "C" decltype(::sqlite3_column_type) campus_cipher_sqlite3_column_type;
extern "C" decltype(::sqlite3_column_int64) campus_cipher_sqlite3_column_int64;
extern "C" decltype(::sqlite3_column_double) campus_cipher_sqlite3_column_double;
extern "C" decltype(::sqlite3_column_text) campus_cipher_sqlite3_column_text;
extern "C" decltype(::sqlite3_column_bytes) campus_cipher_sqlite3_column_bytes;
extern "C" decltype(::sqlite3_column_blob) campus_cipher_sqlite3_column_blob;
extern "C" decltype(::sqlite3_busy_timeout) campus_cipher_sqlite3_busy_timeout;

namespace sqlite::detail {

// The reference stays valid for the rest of the process, so a connection can keep it without
// owning the table.
const Api& cipherApi() {
  // The order must follow Api's fields and change along with them, here and in systemApi. The
  // compiler does not catch every mix-up: close, changes and get_autocommit all take a connection
  // and return an int. The closing false is strictQuotedNames, the one entry that is not a
  // function.
  static const Api api{
      &campus_cipher_sqlite3_open_v2,
      &campus_cipher_sqlite3_close,
      &campus_cipher_sqlite3_errmsg,
      &campus_cipher_sqlite3_errstr,
      &campus_cipher_sqlite3_extended_result_codes,
      &campus_cipher_sqlite3_db_config,
      &campus_cipher_sqlite3_prepare_v2,
      &campus_cipher_sqlite3_finalize,
      &campus_cipher_sqlite3_exec,
      &campus_cipher_sqlite3_free,
      &campus_cipher_sqlite3_last_insert_rowid,
      &campus_cipher_sqlite3_changes,
      &campus_cipher_sqlite3_get_autocommit,
      &campus_cipher_sqlite3_bind_parameter_count,
      &campus_cipher_sqlite3_bind_null,
      &campus_cipher_sqlite3_bind_int64,
      &campus_cipher_sqlite3_bind_double,
      &campus_cipher_sqlite3_bind_text64,
      &campus_cipher_sqlite3_bind_blob64,
      &campus_cipher_sqlite3_clear_bindings,
      &campus_cipher_sqlite3_step,
      &campus_cipher_sqlite3_reset,
      &campus_cipher_sqlite3_column_count,
      &campus_cipher_sqlite3_column_name,
      &campus_cipher_sqlite3_column_type,
      &campus_cipher_sqlite3_column_int64,
      &campus_cipher_sqlite3_column_double,
      &campus_cipher_sqlite3_column_text,
      &campus_cipher_sqlite3_column_bytes,
      &campus_cipher_sqlite3_column_blob,
      &campus_cipher_sqlite3_busy_timeout,
      false,
  };
  return api;
}

}  // namespace sqlite::detail
