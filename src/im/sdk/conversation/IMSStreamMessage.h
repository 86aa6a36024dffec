#pragma once
// A received notice that the receiver closed a file or folder transfer.

#include "im/sdk/conversation/IMSMessage.h"

class IMSStreamMessage : public IMSMessage {
  IMS_MESSAGE_KIND(IMSStreamMessage)
 public:
  IMSStreamMessage() { messageType = IMSMessageTypeStream; }

  // Accepted only for a root with close_reason "1", action "recver_close" and "file" or
  // "folder" children; the first "file" child wins over folders.
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);

  std::string fileName;
  bool isFile = true;
};
