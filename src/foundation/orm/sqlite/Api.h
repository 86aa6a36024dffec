#pragma once
// The SQLite C functions a connection calls, as a table: one table for the system SQLite and one
// for the page-encrypting SQLite of the keyed files, which is linked under prefixed names so the
// two never answer each other's calls. A connection and its statements keep the table they were
// opened with. Included only by this layer's own sources.

#include <sqlite3.h>

namespace sqlite::detail {

struct Api {
  decltype(&::sqlite3_open_v2) open_v2;
  decltype(&::sqlite3_close) close;
  decltype(&::sqlite3_errmsg) errmsg;
  decltype(&::sqlite3_errstr) errstr;
  decltype(&::sqlite3_extended_result_codes) extended_result_codes;
  decltype(&::sqlite3_db_config) db_config;
  decltype(&::sqlite3_prepare_v2) prepare_v2;
  decltype(&::sqlite3_finalize) finalize;
  decltype(&::sqlite3_exec) exec;
  decltype(&::sqlite3_free) free;
  decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
  decltype(&::sqlite3_changes) changes;
  decltype(&::sqlite3_get_autocommit) get_autocommit;
  decltype(&::sqlite3_bind_parameter_count) bind_parameter_count;
  decltype(&::sqlite3_bind_null) bind_null;
  decltype(&::sqlite3_bind_int64) bind_int64;
  decltype(&::sqlite3_bind_double) bind_double;
  decltype(&::sqlite3_bind_text64) bind_text64;
  decltype(&::sqlite3_bind_blob64) bind_blob64;
  decltype(&::sqlite3_clear_bindings) clear_bindings;
  decltype(&::sqlite3_step) step;
  decltype(&::sqlite3_reset) reset;
  decltype(&::sqlite3_column_count) column_count;
  decltype(&::sqlite3_column_name) column_name;
  decltype(&::sqlite3_column_type) column_type;
  decltype(&::sqlite3_column_int64) column_int64;
  decltype(&::sqlite3_column_double) column_double;
  decltype(&::sqlite3_column_text) column_text;
  decltype(&::sqlite3_column_bytes) column_bytes;
  decltype(&::sqlite3_column_blob) column_blob;
  decltype(&::sqlite3_busy_timeout) busy_timeout;
  // Whether double-quoted names can be made to mean names only (the system SQLite can; the
  // older SQLite under the keyed files always reads an unknown one as text).
  bool strictQuotedNames;
};

const Api& systemApi();
const Api& cipherApi();

}  // namespace sqlite::detail
