#pragma once
// One file sent through the content service; the body names it by entry id, name, size and MD5.

#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSUploadedEntry.h"

class IMSFileMessage : public IMSMessage, public IMSFileDelegate {
  IMS_MESSAGE_KIND(IMSFileMessage)
 public:
  IMSFileMessage();

  // Nothing: a file message needs its MD5 and display name.
  static std::shared_ptr<IMSFileMessage> messageWithPath(const std::string& path);
  // Nothing for an empty MD5; copies `path` into the user's file folder when it is not there yet.
  static std::shared_ptr<IMSFileMessage> messageWithLocalPath(const std::string& path,
                                                              const std::string& name, std::uint64_t size,
                                                              const std::string& md5);
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);
  virtual void readFile(const IMSXMLElement& element);
  virtual void onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry);
  void onUploadFileSucceedWithDentry(const CSDentry& dentry) override;

  std::shared_ptr<IMSFile> file;

 protected:
  // Fills the file from the attributes; `name` is the display name with its extension.
  void readAttributes(const IMSXMLElement& element, const std::string& name);
};
