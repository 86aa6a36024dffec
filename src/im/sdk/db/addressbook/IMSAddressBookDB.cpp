/*
 * Reads and writes the addressbook table, where a business's revision and its text share one row.
 * Saving a revision writes that whole row, while saveExt touches only the text of a row that is
 * already there, so saveUpdateTime has to come first.
 */
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"

using namespace addressbook;

bool IMSAddressBookDB::saveUpdateTime(std::int64_t businessId, std::uint64_t time) {
  return saveUpdateTime(businessId, time, "");
}

bool IMSAddressBookDB::saveUpdateTime(std::int64_t businessId, std::uint64_t time, const std::string& ext) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("INSERT OR REPLACE INTO addressbook(businessid,updatetime,ext) values(?,?,?)",
                            {businessId, time, ext});
  });
}

std::uint64_t IMSAddressBookDB::getUpdateTime(std::int64_t businessId) {
  return onQueue(databaseSource_, kNoRevision, [&](sqlite::Database& db) {
    const auto rows = db.executeQuery("SELECT updatetime FROM addressbook WHERE businessid=?", {businessId});
    // A failed query and a missing row give the same answer. Test for it before comparing
    // revisions, since it is larger than any other.
    if (!rows || rows->empty()) return kNoRevision;
    return uint64Column(rows->front()["updatetime"]);
  });
}

std::string IMSAddressBookDB::getExt(std::int64_t businessId) {
  return onQueue(databaseSource_, std::string(), [&](sqlite::Database& db) {
    const auto rows = db.executeQuery("SELECT ext FROM addressbook WHERE businessid=?", {businessId});
    if (!rows || rows->empty()) return std::string();
    return rows->front()["ext"].stringValue();
  });
}

// For a business without a row nothing is stored, and getExt still returns an empty string.
bool IMSAddressBookDB::saveExt(std::int64_t businessId, const std::string& ext) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("UPDATE addressbook SET ext=? WHERE businessid=?", {ext, businessId});
  });
}
