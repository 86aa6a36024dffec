/*
 * Reads the conversation list row by row inside one block on the database queue, and deletes a row
 * by its conversation id. The collecting read is built on the visiting one, so both give the same
 * rows in the same order. Each row's message cells go as views to IMSMessageDB, which builds the
 * newest message from them. Reading and removing ask the source for its queue on each call;
 * without a source or a queue, a read visits nothing and a removal answers false.
 */
#include "im/sdk/db/IMRecentDao.h"

#include <array>
#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMSMessage+DB.h"

std::vector<IMRecentConversationInfo> IMRecentDao::getAllRecentConversationInfos() {
  std::vector<IMRecentConversationInfo> conversations;
  eachRecentConversationInfo([&](IMRecentConversationInfo& row) { conversations.push_back(std::move(row)); });
  return conversations;
}

void IMRecentDao::eachRecentConversationInfo(const std::function<void(IMRecentConversationInfo&)>& visit) {
  // Taken before the queue is asked for, so the logged seconds also cover getting the queue and
  // the visitor's own work.
  const auto start = std::chrono::steady_clock::now();
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    // The cells are read straight from the statement, by the columns' positions found on the
    // first row: a column the file lacks reads as empty, as a missing name does.
    enum Cell {
      kConversationID,
      kEntityGroupType,
      kGroupId,
      kContactUri,
      kContactName,
      kUnread,
      kExt,
      kContent,
      kMessageDbId,
      kMessageId,
      kStatus,
      kTime,
      kIsRecall,
      kSender,
      kMessageExt,
      kCells
    };
    // Entry k names the column of Cell k, so a new cell needs its name at the same place here; a
    // name left out would be a null pointer, which the comparison in locate cannot take.
    static constexpr const char* kNames[kCells] = {"conversationID",
                                                   "entityGroupType",
                                                   "groupId",
                                                   "contactUri",
                                                   "contactName",
                                                   "unreadMessageAmount",
                                                   "ext",
                                                   "content",
                                                   "messageDbId",
                                                   "messageId",
                                                   "status",
                                                   "time",
                                                   "isRecall",
                                                   "sender",
                                                   "messageext"};
    std::array<int, kCells> at{};
    bool located = false;
    const auto locate = [&](const sqlite::Statement& row) {
      at.fill(-1);
      // The first column of a name wins, as a lookup by name finds it.
      for (int c = row.columnCount() - 1; c >= 0; --c) {
        // The walk goes from right to left and overwrites: with "ext" at columns 6 and 9 it stores
        // 9 first, then 6, and 6 stays.
        const std::string name = row.columnName(c);
        for (int k = 0; k < kCells; ++k)
          if (name == kNames[k]) at[static_cast<std::size_t>(k)] = c;
      }
      located = true;
    };
    const auto text = [&](const sqlite::Statement& row, Cell cell) {
      const int c = at[cell];
      // The view points into the statement's current row and ends when the statement steps on, so
      // whatever outlives the row is copied into a std::string.
      return c < 0 ? std::string_view() : row.columnText(c);
    };
    const auto number = [&](const sqlite::Statement& row, Cell cell) {
      const int c = at[cell];
      return c < 0 ? 0LL : row.columnInt64(c);
    };
    db.executeQueryEach("select * from RecentConversationInfo", {}, [&](const sqlite::Statement& row) {
      if (!located) locate(row);
      IMRecentConversationInfo conversation;
      conversation.conversationID = std::string(text(row, kConversationID));
      conversation.entityGroupType = number(row, kEntityGroupType);
      // SQLite integers are signed: a negative cell stands for an id of 2^63 or above, and the
      // cast restores it.
      conversation.groupId = static_cast<std::uint64_t>(number(row, kGroupId));
      conversation.contactURI = IMSURI::initWithStringUid(std::string(text(row, kContactUri)));
      conversation.contactName = std::string(text(row, kContactName));
      // A stored 70,000 gives 65,535 and -3 gives 0, where a plain cast would give 4,464 and
      // 65,533.
      conversation.unreadMessageAmount = IMRecentConversationInfo::saturatedUnread(number(row, kUnread));
      if (const std::string_view ext = text(row, kExt); !ext.empty()) {
        plat::Value parsed = zxu_jsonValue(ext);
        // JSON that is not a dictionary is kept here as well, unlike the message's extras, which
        // dictionaryColumn narrows to a dictionary.
        if (!parsed.isNull()) conversation.ext = std::move(parsed);
      }
      IMSMessageDB::RecentMessageCells cells;
      cells.content = text(row, kContent);
      cells.dbId = static_cast<std::uint64_t>(number(row, kMessageDbId));
      cells.msgId = static_cast<std::uint64_t>(number(row, kMessageId));
      cells.status = number(row, kStatus);
      cells.time = static_cast<std::uint64_t>(number(row, kTime));
      cells.isRecall = number(row, kIsRecall) != 0;
      cells.sender = text(row, kSender);
      cells.ext = text(row, kMessageExt);
      // Content that gives no message leaves latestMessage null; the conversation is still
      // visited, so it does not drop out of the list.
      conversation.latestMessage = IMSMessageDB::messageFromRecentCells(cells, conversation.conversationID,
                                                                        conversation.entityGroupType);
      // This comes last because the visitor may move the row's parts out. It runs with the
      // statement still open inside the queue's block.
      visit(conversation);
    });
  });
  ZXU_LOG_INFO("[im.core.jw] getAllRecentConversationInfos {:f}",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

bool IMRecentDao::removeRecentConversationInfo(const IMRecentConversationInfo& conversation) {
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return false;
  // The block sets this local by reference, which relies on inDatabase finishing the block before
  // it returns.
  bool removed = false;
  queue->inDatabase([&](sqlite::Database& db) {
    removed = db.executeUpdate("delete from RecentConversationInfo WHERE conversationID=?",
                               {conversation.conversationID});
  });
  return removed;
}
