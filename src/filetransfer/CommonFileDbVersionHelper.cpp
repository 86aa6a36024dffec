/*
 * Runs the schema steps a database still needs and knows the version it ends up with. The helper
 * walks its list and compares each step's version with the one passed in; the transaction and the
 * storing of the new version are left to the caller.
 */
#include "filetransfer/CommonFileDbVersionHelper.h"

#include "foundation/orm/sqlite/Database.h"

bool CommonFileDbVersion1::performUpgradeInDb(sqlite::Database& db, plat::Error* outError) {
  return createCommonFileTableInDb(db, outError);
}

bool CommonFileDbVersion1::createCommonFileTableInDb(sqlite::Database& db, plat::Error* outError) {
  // IF NOT EXISTS lets the step run again on a file that already has the table. The primary key is
  // what makes CommonFileDB's INSERT OR REPLACE overwrite a record.
  const bool ok = db.executeUpdate(
      "CREATE TABLE IF NOT EXISTS tb_imcommonfile (dentryId TEXT NOT NULL PRIMARY KEY, downloadState "
      "INTEGER, "
      "nReserve1 INTEGER, nReserve2 INTEGER, nReserve3 INTEGER, nReserve4 INTEGER, nReserve5 INTEGER, "
      "sReserve1 TEXT, sReserve2 TEXT, sReserve3 TEXT, sReserve4 TEXT, sReserve5 TEXT)");
  if (!ok) plat::setError(outError, db.lastError());
  return ok;
}

std::uint64_t CommonFileDbVersionHelper::latestVersion() const {
  // Takes the last entry, not the highest number, so the list must be ascending.
  return dataModels_.empty() ? 0 : dataModels_.back()->version();
}

bool CommonFileDbVersionHelper::performUpgradeFromVersion(std::uint64_t currentVersion,
                                                          sqlite::Database& db) {
  for (const auto& step : dataModels_) {
    if (step->version() > currentVersion && !step->performUpgradeInDb(db)) return false;
  }
  return true;
}
