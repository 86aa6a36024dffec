#include "im/sdk/conversation/IMSFileMessage.h"

#include <filesystem>
#include <system_error>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "platform/files/FileModes.h"

IMSFileMessage::IMSFileMessage() : file(std::make_shared<IMSFile>(this)) {
  messageType = IMSMessageTypeFile;
  file->delegate = this;
}

std::shared_ptr<IMSFileMessage> IMSFileMessage::messageWithPath(const std::string&) {
  return nullptr;
}

std::shared_ptr<IMSFileMessage> IMSFileMessage::messageWithLocalPath(const std::string& path,
                                                                     const std::string& name,
                                                                     std::uint64_t size,
                                                                     const std::string& md5) {
  if (md5.empty()) return nullptr;
  auto message = std::make_shared<IMSFileMessage>();
  auto& file = *message->file;
  file.name = name;
  file.size = static_cast<std::uint32_t>(size);
  file.md5 = md5;
  // A name without extension leaves a trailing dot, as the stored rows of earlier versions have.
  const std::string extension = IMSAttachmentPath::extension(name);
  const std::string folder = IMSConversationContext::current().fileFolder();
  file.localPath = IMSAttachmentPath::localPath(folder, md5, extension);
  if (!file.localPath.empty() && extension.empty()) file.localPath += ".";
  std::error_code error;
  if (!path.empty() && !file.localPath.empty() && std::filesystem::exists(path, error) &&
      !IMSAttachmentPath::holdsWholeCopy(path, file.localPath)) {
    std::filesystem::create_directories(folder, error);
    // A message goes out only over the whole file: its upload reads this copy.
    if (!plat::copyFile(path, file.localPath, std::filesystem::copy_options::overwrite_existing, error)) {
      ZXU_LOG_ERROR("the file {} could not be copied for sending: {}", name, error.message());
      return nullptr;
    }
  }
  IMSXMLDocument document("file");
  IMSXMLElement root = document.root();
  root.addAttribute("name", name);
  root.addAttribute("size", std::to_string(size));
  root.addAttribute("md5", md5);
  message->content = composeContent("file/xml", document.dump());
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  return message;
}

IMSMessage::Ptr IMSFileMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                  std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSFileMessage>();
  message->content = std::string(content);
  message->readFile(document->root());
  return message;
}

void IMSFileMessage::readFile(const IMSXMLElement& element) {
  readAttributes(element, IMSAttachmentPath::text(element.attribute("name")));
}

void IMSFileMessage::readAttributes(const IMSXMLElement& element, const std::string& name) {
  using namespace IMSAttachmentPath;
  const auto& context = IMSConversationContext::current();
  const std::string src = text(element.attribute("src"));
  file->url = downloadURL(src);
  file->dentryId = src;
  file->md5 = text(element.attribute("md5"));
  file->encoding = text(element.attribute("encoding"));
  file->name = name;
  file->size = static_cast<std::uint32_t>(number(element.attribute("size")));
  file->localPath = localPath(context.fileFolder(), file->md5, extension(name));
  file->markLocal(IMSFileTransferStateWaiting);
}

void IMSFileMessage::onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) {
  IMSXMLDocument document("file");
  IMSXMLElement root = document.root();
  root.addAttribute("src", entry.id);
  root.addAttribute("name", entry.name);
  root.addAttribute("size", std::to_string(entry.size));
  root.addAttribute("md5", entry.md5);
  content = composeContent("file/xml", document.dump());
}

void IMSFileMessage::onUploadFileSucceedWithDentry(const CSDentry& dentry) {
  onUploadFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry));
}
