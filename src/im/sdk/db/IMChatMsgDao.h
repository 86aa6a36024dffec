#pragma once
// The access object of the message tables: one table per conversation, whose recent row
// (newest message, unread count) it keeps in step inside the same transaction as every change.
//
// Table checks and the per-table cache of the highest message id run on the calling thread,
// outside the database queue, so no operation enters the queue twice.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "im/sdk/db/IMMessageDB.h"

class DataBaseManager;
class IMDatabaseQueue;
namespace sqlite {
class Database;
}

class IMChatMsgDao : public IMMessageDB {
 public:
  IMChatMsgDao() = default;

  static std::shared_ptr<IMChatMsgDao> instance();
  static void resetInstanceForTesting();

  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }
  // Hears the text of every statement a read of messages runs, before it runs (a test reads
  // their query plans).
  void setReadObserver(std::function<void(const std::string& sql)> observer) {
    readObserver_ = std::move(observer);
  }
  // Table name -> the highest message id known for it.
  std::map<std::string, std::uint64_t> dicForLatestMsg() const;

  [[nodiscard]] bool conv_addMessage(IMSMessage& message,
                                     const IMRecentConversationInfo& conversation) override;
  [[nodiscard]] bool conv_addReceivedMessage(IMSMessage& message,
                                             const IMRecentConversationInfo& conversation,
                                             const IMSInboxMessage& inbox, bool& inboxStored) override;
  [[nodiscard]] bool conv_addReceivedMessages(std::vector<ReceivedRow>& rows) override;
  [[nodiscard]] bool conv_updateMessage(const IMSMessage& message) override;
  [[nodiscard]] bool conv_updateSentMessage(const IMSMessage& message, const SentOutcome& outcome) override;
  [[nodiscard]] bool conv_deleteMessage(const IMSMessage& message) override;
  [[nodiscard]] bool conv_deleteAllMessage(const std::string& convId, std::uint32_t entityGroupType) override;
  [[nodiscard]] bool conv_updateReadMessage(const std::string& convId, std::uint32_t entityGroupType,
                                            std::uint64_t cursor) override;
  [[nodiscard]] bool conv_setAllMessagesRead(const std::string& convId,
                                             std::uint32_t entityGroupType) override;
  [[nodiscard]] bool conv_setRecallFlag(IMSMessage& message) override;
  [[nodiscard]] bool conv_deleteMessageReplaceId(const IMSMessage& message) override;

  bool conv_isMessageExist(const IMSMessage& message) override;
  std::uint16_t conv_getUnreadMessageAmount(const std::string& convId,
                                            std::uint32_t entityGroupType) override;
  IMSMessage::Ptr conv_getLatestMessage(const std::string& convId, std::uint32_t entityGroupType) override;
  Messages conv_getLatestCountMessage(const std::string& convId, std::uint16_t count,
                                      std::uint32_t entityGroupType) override;
  Messages conv_getMessageEarlierThan(const IMSMessage& message, std::uint16_t count) override;
  Messages conv_getMessagesFrom(const IMSMessage& from, const IMSMessage& to) override;
  Messages conv_getAllPictureMessage(const std::string& convId, std::uint32_t entityGroupType) override;
  IMSMessage::Ptr conv_getEarliesttUnreadMessage(const std::string& convId,
                                                 std::uint32_t entityGroupType) override;
  IMSMessage::Ptr conv_getMaxUnreadMessage(const std::string& convId, std::uint32_t entityGroupType) override;
  IMSMessage::Ptr conv_getMessageByTime(std::uint64_t time, const std::string& convId) override;

 private:
  // The add, with the arrival's inbox record in the same transaction when there is one.
  [[nodiscard]] bool addMessage(IMSMessage& message, const IMRecentConversationInfo& conversation,
                                const IMSInboxMessage* inbox);
  // A provisional id for a message that has none; answers the highest id known for the table
  // before it. A table still to be made is not read for it.
  std::uint64_t reserveId(IMSMessage& message, const std::string& table, bool tableMissing);
  // Inside a transaction: the row, its recent row kept in step and, with `inbox`, the record.
  bool writeRow(sqlite::Database& db, const IMSMessage& message, const IMRecentConversationInfo& conversation,
                const IMSInboxMessage* inbox, std::int64_t& rowId);
  static bool writeInboxRecord(sqlite::Database& db, const IMSInboxMessage& inbox);
  // The rewrite of the row of `dbId` with `row`'s time, id and stored status; with `replacesCopy`,
  // another stored row of the same sender that the server has under `row`'s id goes with it.
  [[nodiscard]] bool updateRow(const IMSMessage& message, const SentOutcome& row, bool replacesCopy);
  bool tableExists(const std::string& convId, std::uint32_t entityGroupType);
  // For reads: also a table of an older layout not yet brought up to date.
  bool tableReadable(const std::string& convId, std::uint32_t entityGroupType);
  std::shared_ptr<IMDatabaseQueue> queue() const;
  // A read of a conversation's messages in time order, as the time index walks them.
  struct Walk {
    std::uint64_t lowest = 0;  // times in [lowest, highest], read as unsigned
    std::uint64_t highest = UINT64_MAX;
    bool descending = true;
    std::string filter;  // a further condition, a program constant; empty for none
    std::size_t limit = SIZE_MAX;
    // Start after this row (its time and row id) rather than at the walk's first time.
    std::optional<std::pair<std::uint64_t, long long>> after;
  };
  // At most `walk.limit` messages, newest first when descending. Each page starts after the last
  // row read (its time and row id), never at an offset, so a page deep in a long conversation
  // costs what one at its newest end does. A row without a time is read as one of time 0.
  Messages query(const std::string& convId, std::uint32_t entityGroupType, const Walk& walk);
  static Walk newest(std::size_t limit, std::uint64_t lowest = 0, std::uint64_t highest = UINT64_MAX,
                     std::string filter = {});
  static Walk oldest(std::size_t limit, std::string filter);
  std::uint64_t cachedLatestId(const std::string& table);
  void storeLatestId(const std::string& table, std::uint64_t msgId, bool onlyWhenHigher);

  std::shared_ptr<DataBaseManager> databaseSource_;
  std::function<void(const std::string& sql)> readObserver_;
  mutable std::mutex cacheMutex_;
  std::map<std::string, std::uint64_t> dicForLatestMsg_;
};
