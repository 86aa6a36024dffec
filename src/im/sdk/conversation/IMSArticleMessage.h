#pragma once
// A received list of articles (news of an official account); never sent.

#include <optional>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"

struct IMSArticleItem {
  explicit IMSArticleItem(IMSMessage* message)
      : pictureCouple(std::make_shared<IMSPictureCoupleFile>(message)) {}

  std::optional<std::string> title = std::string();
  // The decoded target address; nothing when missing or not decodable.
  std::optional<std::string> action = std::string();
  // Only shown, never uploaded.
  std::shared_ptr<IMSPictureCoupleFile> pictureCouple;
};

class IMSArticleMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSArticleMessage)
 public:
  IMSArticleMessage() { messageType = IMSMessageTypeArticle; }

  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  void readFile(const IMSXMLElement& root);
  // Percent-decoding as UTF-8; nothing for a broken escape or bytes that are not UTF-8.
  static std::optional<std::string> decodeAction(std::string_view href);

  std::vector<IMSArticleItem> items;
  std::string summary;
};
