#pragma once
// The agent users known to the client (assistants, official accounts) in the agentlist table, so
// an address can be recognised without asking the server.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSAgentUser.h"

class DataBaseManager;
namespace sqlite {
class Row;
}

class IMSAgentDB {
 public:
  virtual ~IMSAgentDB() = default;
  // Nothing for an empty address (no query runs) or an unknown one.
  virtual std::optional<IMSAgentUser> getAgentByUri(const std::string& uri) = 0;
  [[nodiscard]] virtual bool deleteAgent(const std::string& uri) = 0;
  // False for an agent user without an address; one row per address, the later save wins.
  [[nodiscard]] virtual bool saveAgent(const IMSAgentUser& agent) = 0;
  virtual std::vector<IMSAgentUser> getAgents() = 0;
};

class IMSAgentDao : public IMSAgentDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  std::optional<IMSAgentUser> getAgentByUri(const std::string& uri) override;
  [[nodiscard]] bool deleteAgent(const std::string& uri) override;
  [[nodiscard]] bool saveAgent(const IMSAgentUser& agent) override;
  std::vector<IMSAgentUser> getAgents() override;

  static IMSAgentUser pickAgentUserFromResultSet(const sqlite::Row& row);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
