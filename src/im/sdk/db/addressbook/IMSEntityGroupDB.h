#pragma once
// The content-service session of an entity group per conversation, kept as JSON text in the
// entitygrouplist table. The session is a bearer credential: it is never logged.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/IMSEntityGroupSession.h"

class DataBaseManager;

class IMSEntityGroupDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  // Updates the conversation's row or inserts one; the look-up and the write run in one block.
  [[nodiscard]] bool saveEntityGroupSession(const IMSEntityGroupSession& session, const std::string& convId);
  // Nothing without a row, with an empty session or with text that does not map.
  std::optional<IMSEntityGroupSession> entityGroupSessionByConvId(const std::string& convId);
  // Clears the session; the row stays.
  [[nodiscard]] bool deleteEntityGroupSession(const std::string& convId);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
