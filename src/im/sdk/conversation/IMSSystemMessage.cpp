/*
 * Stores the bare body as content, which sysInfoDictionary() can then parse as JSON, while
 * notifyType() reads the separate ext dictionary.
 */
#include "im/sdk/conversation/IMSSystemMessage.h"

#include "foundation/categories/ZXUJSONSerialization.h"

IMSMessage::Ptr IMSSystemMessage::messageWithHeader(const IMSMessageHeader& header, std::string_view,
                                                    std::string_view body) {
  auto message = std::make_shared<IMSSystemMessage>();
  message->content = std::string(body);
  // With no type in the header, the message keeps the one construction gave it.
  if (!header.contentType.empty()) message->setContentType(std::string(header.contentType));
  return message;
}

plat::Value IMSSystemMessage::sysInfoDictionary() const {
  return zxu_jsonValue(content);
}

std::int64_t IMSSystemMessage::notifyType() const {
  return ext.isDictionary() ? ext["notifyType"].integerValue() : 0;
}
