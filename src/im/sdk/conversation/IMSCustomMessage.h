#pragma once
// A command between clients in JSON ("cmd" names it): typing and shake-window signals, recalls,
// document-synchronisation and telephone notices.

#include "im/sdk/conversation/IMSMessage.h"

class IMSCustomMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSCustomMessage)
 public:
  IMSCustomMessage() { messageType = IMSMessageTypeCustom; }

  // A "ctl/json" command whose body is {"cmd": type} alone; `content` is kept on the message
  // only. Status done; nothing for an empty name.
  static std::shared_ptr<IMSCustomMessage> messageWithType(const std::string& type,
                                                           const std::string& content);
  // A command of the caller's content type whose body is the whole dictionary. Nothing for an
  // empty type or a dictionary that is not a valid JSON object.
  static std::shared_ptr<IMSCustomMessage> messageWithContentType(const std::string& contentType,
                                                                  const plat::Value& content);
  // Any body is taken; `customType` stays empty when it is not JSON or has no "cmd".
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);

  std::string encodeMessageWithType(const std::string& type, const std::string& content) const;
  std::string encodeMessageWithContentType(const std::string& contentType, const plat::Value& content) const;

  std::optional<std::string> customType;
  std::optional<std::string> customContent;
};
