/*
 * Creates JSON commands to send and reads received ones, keeping the command name apart from the
 * full content. Outgoing messages start as read and done; received ones keep their content
 * unchanged, even when the body is not usable JSON.
 */
#include "im/sdk/conversation/IMSCustomMessage.h"

#include "foundation/categories/ZXUJSONSerialization.h"

namespace {
// A missing "cmd" gives nothing, which differs from a "cmd" that is present but empty.
std::optional<std::string> commandOf(const plat::Value& json) {
  if (!json.isDictionary()) return std::nullopt;
  const plat::Value& cmd = json["cmd"];
  if (cmd.isNull()) return std::nullopt;
  return cmd.stringValue();
}
}  // namespace

std::shared_ptr<IMSCustomMessage> IMSCustomMessage::messageWithType(const std::string& type,
                                                                    const std::string& content) {
  if (type.empty()) return nullptr;
  auto message = std::make_shared<IMSCustomMessage>();
  message->customType = type;
  message->customContent = content;
  // The second argument does not reach the body: a type of "a" with any content is sent as
  // {"cmd":"a"}.
  message->content = message->encodeMessageWithType(type, content);
  message->isRead = true;
  message->status = IMSMessageStatusDone;
  return message;
}

std::shared_ptr<IMSCustomMessage> IMSCustomMessage::messageWithContentType(const std::string& contentType,
                                                                           const plat::Value& content) {
  if (contentType.empty() || !content.isDictionary() || !zxu_isValidJSONObject(content)) return nullptr;
  auto message = std::make_shared<IMSCustomMessage>();
  message->setContentType(contentType);
  // The command name is optional here, so a dictionary without "cmd" still makes a message. Its
  // customContent stays unset.
  message->customType = commandOf(content);
  message->content = message->encodeMessageWithContentType(contentType, content);
  message->isRead = true;
  message->status = IMSMessageStatusDone;
  return message;
}

IMSMessage::Ptr IMSCustomMessage::messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                                                    std::string_view body) {
  auto message = std::make_shared<IMSCustomMessage>();
  message->content = std::string(content);
  // An empty type in the header leaves the message's own content type untouched.
  if (!header.contentType.empty()) message->setContentType(std::string(header.contentType));
  message->customType = commandOf(zxu_jsonValue(body));
  // The raw body is kept beside the parsed name, so a reader can still get at fields other than
  // "cmd".
  message->customContent = std::string(body);
  return message;
}

std::string IMSCustomMessage::encodeMessageWithType(const std::string& type, const std::string&) const {
  return composeContent("ctl/json", zxu_jsonRepresentation(plat::Value::dictionary({{"cmd", type}})));
}

std::string IMSCustomMessage::encodeMessageWithContentType(const std::string& contentType,
                                                           const plat::Value& content) const {
  return composeContent(contentType, zxu_jsonRepresentation(content));
}
