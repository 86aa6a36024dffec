#pragma once
// Reads the conversation list from "RecentConversationInfo" and removes a conversation's row.
// The rows themselves are written by the message-table operations.

#include <memory>
#include <vector>

#include "im/sdk/db/IMRecentConversationInfo.h"

class DataBaseManager;

class IMRecentMessageDB {
 public:
  virtual ~IMRecentMessageDB() = default;
  // One conversation per row, in the order the table gives them.
  virtual std::vector<IMRecentConversationInfo> getAllRecentConversationInfos() { return {}; }
  // True also when the conversation had no row.
  virtual bool removeRecentConversationInfo(const IMRecentConversationInfo& /*conversation*/) {
    return false;
  }
};

class IMRecentDao : public IMRecentMessageDB {
 public:
  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  std::vector<IMRecentConversationInfo> getAllRecentConversationInfos() override;
  bool removeRecentConversationInfo(const IMRecentConversationInfo& conversation) override;

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
