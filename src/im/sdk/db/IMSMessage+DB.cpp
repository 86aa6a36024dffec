#include "im/sdk/db/IMSMessage+DB.h"

#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/orm/sqlite/Rows.h"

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
    sender = IMSURI::initWithStringUid(std::string(id));
  }
}

}  // namespace

std::int64_t storedStatus(const IMSMessage& message) {
  return message.status == IMSMessageStatusDone ? IMSMessageStatusDone : IMSMessageStatusFailed;
}

plat::Value jsonColumn(const plat::Value& dictionary) {
  const std::string text = zxu_jsonRepresentation(dictionary);
  if (text.empty()) return {};
  return text;
}

plat::Value dictionaryColumn(const plat::Value& text) {
  const std::string* json = text.asString();
  // Most rows keep no extras: what they write for none needs no parser.
  if (!json || json->empty() || *json == "{}") return IMSMessage::emptyDictionary();
  plat::Value parsed = zxu_jsonValue(*json);
  return parsed.isDictionary() ? parsed : IMSMessage::emptyDictionary();
}

std::uint64_t unsignedColumn(const plat::Value& cell) {
  return static_cast<std::uint64_t>(cell.integerValue());
}

IMSMessage::Ptr messageFromResultSet(const sqlite::Row& row, const std::string& convId,
                                     std::int64_t entityType) {
  const std::string content = row["content"].stringValue();
  auto message = IMSMessage::messageWithText(content);
  if (!message) return nullptr;
  keepContent(*message, content);
  message->dbId = unsignedColumn(row["dbId"]);
  setSender(*message, row["sender"].stringValue());
  message->status = row["status"].integerValue();
  message->messageType = row["messageType"].integerValue();
  message->isRead = row["isRead"].boolValue();
  message->isAck = row["isAck"].boolValue();
  message->isListen = row["isListen"].boolValue();
  message->time = unsignedColumn(row["time"]);
  message->msgId = unsignedColumn(row["messageId"]);
  message->inbox_msgId = unsignedColumn(row["inboxMessageId"]);
  message->ext = dictionaryColumn(row["ext"]);
  message->setReplaceId(row["replaceId"].stringValue());
  message->isRecall = row["isRecall"].boolValue();
  message->conversationId = convId;
  message->entityGroupType = entityType;
  return message;
}

IMSMessage::Ptr messageFromRecentCells(const RecentMessageCells& cells, const std::string& convId,
                                       std::int64_t entityType) {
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
