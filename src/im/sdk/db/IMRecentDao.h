#pragma once
// Reads the conversation list from "RecentConversationInfo" and removes a conversation's row.
// The rows themselves are written by the message-table operations.

#include <functional>
#include <memory>
#include <vector>

#include "im/sdk/db/IMRecentConversationInfo.h"

class DataBaseManager;

class IMRecentMessageDB {
 public:
  virtual ~IMRecentMessageDB() = default;
  // One conversation per row, in the order the table gives them.
  virtual std::vector<IMRecentConversationInfo> getAllRecentConversationInfos() { return {}; }
  // The same rows one at a time, each free to be moved from; by default those of
  // getAllRecentConversationInfos(). `visit` must not call back into the database.
  virtual void eachRecentConversationInfo(const std::function<void(IMRecentConversationInfo&)>& visit) {
    for (auto& row : getAllRecentConversationInfos())
      visit(row);
  }
  // True also when the conversation had no row.
  [[nodiscard]] virtual bool removeRecentConversationInfo(const IMRecentConversationInfo& /*conversation*/) {
    return false;
  }
};

class IMRecentDao : public IMRecentMessageDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  std::vector<IMRecentConversationInfo> getAllRecentConversationInfos() override;
  void eachRecentConversationInfo(const std::function<void(IMRecentConversationInfo&)>& visit) override;
  [[nodiscard]] bool removeRecentConversationInfo(const IMRecentConversationInfo& conversation) override;

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
