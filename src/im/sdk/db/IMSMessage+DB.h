#pragma once
// Messages to and from the rows of the message database: a message-table row and the newest
// message of a recent-conversation row.

#include <cstdint>
#include <string>
#include <string_view>

#include "im/sdk/conversation/IMSMessage.h"
#include "platform/base/Value.h"

namespace sqlite {
class Row;
class Statement;
}  // namespace sqlite

namespace IMSMessageDB {

// 2 for a sent or received message, 3 for every other status (a message still being sent is
// stored as failed until its send result rewrites the row).
std::int64_t storedStatus(const IMSMessage& message);
// Pretty-printed JSON of the dictionary; null when it is not valid JSON.
plat::Value jsonColumn(const plat::Value& dictionary);
// A mutable dictionary of the stored JSON text; empty when that is empty or not a JSON object.
plat::Value dictionaryColumn(const plat::Value& text);
// A 64-bit column read back with the bit pattern it was stored with.
std::uint64_t unsignedColumn(const plat::Value& cell);

// The message of a message-table row, with the conversation id and type of the request; nothing
// when its content gives no message.
IMSMessage::Ptr messageFromResultSet(const sqlite::Row& row, const std::string& convId,
                                     std::int64_t entityType);

// The same, read straight from a running statement's row: the columns are found once, from the
// statement's first row, and every row's cells are read in place.
class MessageColumns {
 public:
  explicit MessageColumns(const sqlite::Statement& row);
  IMSMessage::Ptr message(const sqlite::Statement& row, const std::string& convId, std::int64_t entityType) const;
  std::int64_t time(const sqlite::Statement& row) const;
  std::int64_t dbId(const sqlite::Statement& row) const;

 private:
  enum Column { kContent, kDbId, kSender, kStatus, kMessageType, kIsRead, kIsAck, kIsListen, kTime,
                kMessageId, kInboxMessageId, kExt, kReplaceId, kIsRecall, kColumns };
  int at_[kColumns];  // -1 for a column the table lacks
};
// The newest message's cells of a recent-conversation row.
struct RecentMessageCells {
  std::string_view content;
  std::uint64_t dbId = 0;
  std::uint64_t msgId = 0;  // 0 in rows written before the column existed
  std::int64_t status = 0;
  std::uint64_t time = 0;
  bool isRecall = false;
  std::string_view sender;
  std::string_view ext;
};
// The newest message shown by a recent-conversation row; nothing when its content gives none.
IMSMessage::Ptr messageFromRecentCells(const RecentMessageCells& cells, const std::string& convId,
                                       std::int64_t entityType);

}  // namespace IMSMessageDB
