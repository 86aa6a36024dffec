#include "im/sdk/db/IMRecentDao.h"

#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMSMessage+DB.h"

std::vector<IMRecentConversationInfo> IMRecentDao::getAllRecentConversationInfos() {
  const auto start = std::chrono::steady_clock::now();
  std::vector<IMRecentConversationInfo> conversations;
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return conversations;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select * from RecentConversationInfo");
    if (!rows) return;
    for (const auto row : *rows) {
      IMRecentConversationInfo conversation;
      conversation.conversationID = row["conversationID"].stringValue();
      conversation.entityGroupType = row["entityGroupType"].integerValue();
      conversation.groupId = IMSMessageDB::unsignedColumn(row["groupId"]);
      conversation.contactURI = IMSURI::initWithStringUid(row["contactUri"].stringValue());
      conversation.contactName = row["contactName"].stringValue();
      conversation.unreadMessageAmount =
          IMRecentConversationInfo::saturatedUnread(row["unreadMessageAmount"].integerValue());
      if (const std::string* ext = row["ext"].asString(); ext && !ext->empty()) {
        plat::Value parsed = zxu_jsonValue(*ext);
        if (!parsed.isNull()) conversation.ext = std::move(parsed);
      }
      conversation.latestMessage = IMSMessageDB::messageFromRecentResultSet(row, conversation.conversationID,
                                                                            conversation.entityGroupType);
      conversations.push_back(std::move(conversation));
    }
  });
  ZXU_LOG_INFO("[im.core.jw] getAllRecentConversationInfos {:f}",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return conversations;
}

bool IMRecentDao::removeRecentConversationInfo(const IMRecentConversationInfo& conversation) {
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return false;
  bool removed = false;
  queue->inDatabase([&](sqlite::Database& db) {
    removed = db.executeUpdate("delete from RecentConversationInfo WHERE conversationID=?",
                               {conversation.conversationID});
  });
  return removed;
}
