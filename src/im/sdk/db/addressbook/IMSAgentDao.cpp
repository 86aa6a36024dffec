/*
 * Moves agent users in and out of the agentlist table through the field list of IMSAgentUser,
 * which supplies the insert statement, the cells to bind and the object rebuilt from a row. Both
 * reads decode their rows in pickAgentUserFromResultSet, so a change in the mapping reaches them
 * together.
 */
#include "im/sdk/db/addressbook/IMSAgentDao.h"

#include "im/sdk/db/addressbook/AddressBookStatements.h"

using namespace addressbook;

std::optional<IMSAgentUser> IMSAgentDao::getAgentByUri(const std::string& uri) {
  if (uri.empty()) return std::nullopt;
  return onQueue(databaseSource_, std::optional<IMSAgentUser>{},
                 [&](sqlite::Database& db) -> std::optional<IMSAgentUser> {
                   const auto rows = db.executeQuery("SELECT * FROM agentlist WHERE uri=?", {uri});
                   if (!rows || rows->empty()) return std::nullopt;
                   return pickAgentUserFromResultSet(rows->front());
                 });
}

bool IMSAgentDao::deleteAgent(const std::string& uri) {
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    return db.executeUpdate("DELETE FROM agentlist WHERE uri=?", {uri});
  });
}

bool IMSAgentDao::saveAgent(const IMSAgentUser& agent) {
  // getAgentByUri turns an empty address away, so a row saved under one could not be looked up
  // again.
  if (agent.uri.empty()) return false;
  return onQueue(databaseSource_, false, [&](sqlite::Database& db) {
    // Built once, as the text depends on the field list and not on the agent; the cells come from
    // the same list.
    static const std::string sql = IMSAgentUser::fields().insertStatement("INSERT OR REPLACE INTO agentlist");
    return db.executeUpdate(sql, IMSAgentUser::fields().cells(agent));
  });
}

std::vector<IMSAgentUser> IMSAgentDao::getAgents() {
  return onQueue(databaseSource_, std::vector<IMSAgentUser>{}, [](sqlite::Database& db) {
    std::vector<IMSAgentUser> agents;
    // A failed query ends in the same empty list as an empty table.
    if (const auto rows = db.executeQuery("SELECT * FROM agentlist")) {
      for (const auto row : *rows)
        agents.push_back(pickAgentUserFromResultSet(row));
    }
    return agents;
  });
}

IMSAgentUser IMSAgentDao::pickAgentUserFromResultSet(const sqlite::Row& row) {
  return IMSAgentUser::fields().fromRow(row);
}
