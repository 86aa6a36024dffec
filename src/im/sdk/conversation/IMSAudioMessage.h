#pragma once
// A voice recording sent through the content service as an AMR file.

#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSAudioMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSAudioMessage)
 public:
  IMSAudioMessage() { messageType = IMSMessageTypeAudio; }

  // A voice already on the content service; `milliseconds` is written as given. Nothing for an
  // empty MD5.
  static std::shared_ptr<IMSAudioMessage> messageWithMd5(const std::string& md5, std::uint64_t milliseconds,
                                                         std::uint64_t size);
  static Ptr messageWithHeader(const IMSMessageHeader& header, const std::string& content,
                               const std::string& body);
  // The body of a recorded voice before its upload: the AMR name, whole seconds in ms, size.
  std::string encodeAudio() const;
  void readFile(const IMSXMLElement& element);
  // A new body naming the entry; the local "name" is dropped.
  void onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry);

  IMSAttachmentFile audioFile;
};
