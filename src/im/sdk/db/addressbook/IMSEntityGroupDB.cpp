/*
 * Keeps each conversation's session as JSON text and turns it back into an object on reading.
 * Deleting writes an empty text over the session, which the read then takes as no session, and a
 * later save finds the row again and updates it.
 */
#include "im/sdk/db/addressbook/IMSEntityGroupDB.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"
#include "platform/base/Value.h"

using namespace addressbook;

bool IMSEntityGroupDB::saveEntityGroupSession(const IMSEntityGroupSession& session,
                                              const std::string& convId) {
  const std::string text = session.toJSON().toJSON(true);
  // An empty text stands for a cleared session in this table, so it is refused here and the stored
  // session stays as it was.
  if (text.empty()) return false;
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select * from entitygrouplist where convid=?", {convId});
    if (rows && !rows->empty())
      return db.executeUpdate("update entitygrouplist set session=? where convid=?", {text, convId});
    return db.executeUpdate("INSERT INTO entitygrouplist(session,convid) values(?,?)", {text, convId});
  });
}

std::optional<IMSEntityGroupSession> IMSEntityGroupDB::entityGroupSessionByConvId(const std::string& convId) {
  const std::string text = onQueue(databaseSource_, std::string(), [&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select session from entitygrouplist where convid=?", {convId});
    if (!rows || rows->empty()) return std::string();
    return rows->front()["session"].stringValue();
  });
  // Parsing waits until the queue call has returned, so the address-book queue is held only for
  // the query.
  if (text.empty()) return std::nullopt;
  return IMSEntityGroupSession::fromJSON(plat::Value::fromJSON(text));
}

bool IMSEntityGroupDB::deleteEntityGroupSession(const std::string& convId) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("update entitygrouplist set session=? where convid=?", {"", convId});
  });
}
