#pragma once
// A folder sent as one archive file.

#include "im/sdk/conversation/IMSFileMessage.h"

class IMSFolderMessage : public IMSFileMessage {
  IMS_MESSAGE_KIND(IMSFolderMessage)
 public:
  IMSFolderMessage() { messageType = IMSMessageTypeFolder; }

  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  // ".rar" for "rar", ".gz" for "gzip", ".zip" for anything else.
  static std::string getExtensionWithEncoding(const std::string& encoding);
  void readFile(const IMSXMLElement& element) override;
  using IMSFileMessage::onUploadFileSucceedWithDentry;
  void onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) override;
};
