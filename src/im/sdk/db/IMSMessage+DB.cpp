/*
 * Converts between stored cells and IMSMessage objects. Message-table rows arrive either looked up
 * by name or straight from a statement through MessageColumns; both ways fill one MessageCells and
 * meet in messageFromCells, so content, sender and extras follow the same rules. Rows of the
 * recent table carry fewer cells and take their own way through messageFromRecentCells. The cell
 * structs hold views, so the text behind them must live until the message is built.
 */
#include "im/sdk/db/IMSMessage+DB.h"

#include <algorithm>
#include <iterator>

#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/orm/sqlite/Rows.h"
#include "foundation/orm/sqlite/Statement.h"

namespace IMSMessageDB {

namespace {

// The whole stored text; most readers kept it already, so it is copied only where one did not.
void keepContent(IMSMessage& message, std::string_view content) {
  if (message.content != content) message.content.assign(content);
}

// The row's sender. A reader leaves the blank address the message was made with, which nothing
// else holds: it takes the id in place of a new address.
void setSender(IMSMessage& message, std::string_view id) {
  auto& sender = message.sender;
  if (sender && sender.use_count() == 1 && sender->uriType() == IMSURITypeUnknown && !sender->agentUser() &&
      sender->uriString().empty()) {
    sender->setUriString(std::string(id));
  } else {
    // An address with another holder is replaced, since changing its string in place would change
    // it for that holder too. A null sender also ends up here.
    sender = IMSURI::initWithStringUid(std::string(id));
  }
}

}  // namespace

std::int64_t storedStatus(const IMSMessage& message) {
  // Any status other than done is folded into failed. The readers below do not fold: they copy the
  // stored number as it is.
  return message.status == IMSMessageStatusDone ? IMSMessageStatusDone : IMSMessageStatusFailed;
}

plat::Value jsonColumn(const plat::Value& dictionary) {
  const std::string text = zxu_jsonRepresentation(dictionary);
  // Nothing to store gives a default Value instead of an empty string; dictionaryColumn turns
  // either one into an empty dictionary.
  if (text.empty()) return {};
  return text;
}

plat::Value dictionaryColumn(const plat::Value& text) {
  const std::string* json = text.asString();
  // Most rows keep no extras: what they write for none needs no parser.
  if (!json || json->empty() || *json == "{}") return IMSMessage::emptyDictionary();
  plat::Value parsed = zxu_jsonValue(*json);
  // Text that does not parse and JSON of another kind, such as [1,2], both end as an empty
  // dictionary, so the result can be used as a dictionary without a check.
  return parsed.isDictionary() ? parsed : IMSMessage::emptyDictionary();
}

std::uint64_t unsignedColumn(const plat::Value& cell) {
  // SQLite holds signed 64-bit integers, so values of 2^63 and above appear as negative cells: -2
  // gives 18,446,744,073,709,551,614.
  return static_cast<std::uint64_t>(cell.integerValue());
}

namespace {

// A message-table row's cells, however they were read.
struct MessageCells {
  // The text members own nothing: the strings or the statement row they point into must stay
  // unchanged until messageFromCells returns.
  std::string_view content;
  std::uint64_t dbId = 0;
  std::string_view sender;
  std::int64_t status = 0;
  std::int64_t messageType = 0;
  bool isRead = false;
  bool isAck = false;
  bool isListen = false;
  std::uint64_t time = 0;
  std::uint64_t msgId = 0;
  std::uint64_t inboxMsgId = 0;
  std::string_view ext;
  std::string_view replaceId;
  bool isRecall = false;
};

IMSMessage::Ptr messageFromCells(const MessageCells& cells, const std::string& convId, std::int64_t entityType) {
  auto message = IMSMessage::messageWithText(cells.content);
  if (!message) return nullptr;
  keepContent(*message, cells.content);
  // The columns are applied after the content has been turned into a message, so the row's values
  // win over any that messageWithText set.
  message->dbId = cells.dbId;
  setSender(*message, cells.sender);
  message->status = cells.status;
  message->messageType = cells.messageType;
  message->isRead = cells.isRead;
  message->isAck = cells.isAck;
  message->isListen = cells.isListen;
  message->time = cells.time;
  message->msgId = cells.msgId;
  message->inbox_msgId = cells.inboxMsgId;
  // Most rows keep no extras: what they write for none needs no parser.
  message->ext = cells.ext.empty() || cells.ext == "{}" ? IMSMessage::emptyDictionary()
                                                        : dictionaryColumn(plat::Value(std::string(cells.ext)));
  message->setReplaceId(std::string(cells.replaceId));
  message->isRecall = cells.isRecall;
  // The conversation comes from the caller, as a message table belongs to one conversation and
  // these cells do not name it.
  message->conversationId = convId;
  message->entityGroupType = entityType;
  return message;
}

// Entry k must name the column that MessageColumns reads as Column k. Two names swapped would
// still compile and put each cell into the other's field.
constexpr const char* kMessageColumnNames[] = {"content",   "dbId",           "sender", "status",    "messageType",
                                               "isRead",    "isAck",          "isListen", "time",    "messageId",
                                               "inboxMessageId", "ext",       "replaceId", "isRecall"};

}  // namespace

IMSMessage::Ptr messageFromResultSet(const sqlite::Row& row, const std::string& convId,
                                     std::int64_t entityType) {
  // Named strings own the text because the cells only view it; a view taken directly from a
  // returned temporary would be left dangling.
  const std::string content = row["content"].stringValue();
  const std::string sender = row["sender"].stringValue();
  const std::string ext = row["ext"].stringValue();
  const std::string replaceId = row["replaceId"].stringValue();
  MessageCells cells;
  cells.content = content;
  cells.dbId = unsignedColumn(row["dbId"]);
  cells.sender = sender;
  cells.status = row["status"].integerValue();
  cells.messageType = row["messageType"].integerValue();
  cells.isRead = row["isRead"].boolValue();
  cells.isAck = row["isAck"].boolValue();
  cells.isListen = row["isListen"].boolValue();
  cells.time = unsignedColumn(row["time"]);
  cells.msgId = unsignedColumn(row["messageId"]);
  cells.inboxMsgId = unsignedColumn(row["inboxMessageId"]);
  cells.ext = ext;
  cells.replaceId = replaceId;
  cells.isRecall = row["isRecall"].boolValue();
  return messageFromCells(cells, convId, entityType);
}

// Matches names to positions once, so that later rows need no name look-up. The result fits only
// rows with the same columns in the same order as this one.
MessageColumns::MessageColumns(const sqlite::Statement& row) {
  std::fill(std::begin(at_), std::end(at_), -1);
  for (int c = 0; c < row.columnCount(); ++c) {
    const std::string name = row.columnName(c);
    for (int k = 0; k < kColumns; ++k) {
      // A position already found is kept: with "time" at columns 3 and 8, column 3 is used. An
      // entry still at -1 marks a column the row lacks.
      if (at_[k] < 0 && name == kMessageColumnNames[k]) at_[k] = c;
    }
  }
}

IMSMessage::Ptr MessageColumns::message(const sqlite::Statement& row, const std::string& convId,
                                        std::int64_t entityType) const {
  // A column the table lacks reads as empty text or 0, so a row of an older layout still gives a
  // message, with defaults in those fields.
  const auto text = [&](Column k) { return at_[k] < 0 ? std::string_view() : row.columnText(at_[k]); };
  const auto number = [&](Column k) { return at_[k] < 0 ? 0LL : row.columnInt64(at_[k]); };
  MessageCells cells;
  cells.content = text(kContent);
  cells.dbId = static_cast<std::uint64_t>(number(kDbId));
  cells.sender = text(kSender);
  cells.status = number(kStatus);
  cells.messageType = number(kMessageType);
  cells.isRead = number(kIsRead) != 0;
  cells.isAck = number(kIsAck) != 0;
  cells.isListen = number(kIsListen) != 0;
  cells.time = static_cast<std::uint64_t>(number(kTime));
  cells.msgId = static_cast<std::uint64_t>(number(kMessageId));
  cells.inboxMsgId = static_cast<std::uint64_t>(number(kInboxMessageId));
  cells.ext = text(kExt);
  cells.replaceId = text(kReplaceId);
  cells.isRecall = number(kIsRecall) != 0;
  return messageFromCells(cells, convId, entityType);
}

// Reads the one cell without building a message. The value stays signed, while message() casts the
// same cell to unsigned; 0 can mean a stored 0 or a missing column.
std::int64_t MessageColumns::time(const sqlite::Statement& row) const {
  return at_[kTime] < 0 ? 0 : row.columnInt64(at_[kTime]);
}

std::int64_t MessageColumns::dbId(const sqlite::Statement& row) const {
  return at_[kDbId] < 0 ? 0 : row.columnInt64(at_[kDbId]);
}

IMSMessage::Ptr messageFromRecentCells(const RecentMessageCells& cells, const std::string& convId,
                                       std::int64_t entityType) {
  // The message type, the read, ack and listen flags, the inbox id and the replace id have no cell
  // here and keep what messageWithText gave them.
  auto message = IMSMessage::messageWithText(cells.content);
  if (!message) return nullptr;
  keepContent(*message, cells.content);
  message->dbId = cells.dbId;
  message->msgId = cells.msgId;
  message->status = cells.status;
  message->time = cells.time;
  message->isRecall = cells.isRecall;
  setSender(*message, cells.sender);
  // Most rows keep no extras: what they write for none needs no parser, and the message was
  // made with an empty dictionary already.
  if (!cells.ext.empty() && cells.ext != "{}")
    message->ext = dictionaryColumn(plat::Value(std::string(cells.ext)));
  else if (!message->ext.isDictionary() || message->ext.size() != 0)
    message->ext = IMSMessage::emptyDictionary();
  message->conversationId = convId;
  message->entityGroupType = entityType;
  return message;
}

}  // namespace IMSMessageDB
