/*
 * Fills the function table with the system SQLite's own functions, built on first use and shared
 * by reference from then on.
 */
#include "foundation/orm/sqlite/Api.h"

namespace sqlite::detail {

const Api& systemApi() {
  // Entries are matched to Api's fields by position. Several share a signature, such as
  // column_type and column_bytes, so swapping those would compile and call the wrong function.
  static const Api api{
      &::sqlite3_open_v2,
      &::sqlite3_close,
      &::sqlite3_errmsg,
      &::sqlite3_errstr,
      &::sqlite3_extended_result_codes,
      &::sqlite3_db_config,
      &::sqlite3_prepare_v2,
      &::sqlite3_finalize,
      &::sqlite3_exec,
      &::sqlite3_free,
      &::sqlite3_last_insert_rowid,
      &::sqlite3_changes,
      &::sqlite3_get_autocommit,
      &::sqlite3_bind_parameter_count,
      &::sqlite3_bind_null,
      &::sqlite3_bind_int64,
      &::sqlite3_bind_double,
      &::sqlite3_bind_text64,
      &::sqlite3_bind_blob64,
      &::sqlite3_clear_bindings,
      &::sqlite3_step,
      &::sqlite3_reset,
      &::sqlite3_column_count,
      &::sqlite3_column_name,
      &::sqlite3_column_type,
      &::sqlite3_column_int64,
      &::sqlite3_column_double,
      &::sqlite3_column_text,
      &::sqlite3_column_bytes,
      &::sqlite3_column_blob,
      &::sqlite3_busy_timeout,
      true,
  };
  return api;
}

}  // namespace sqlite::detail
