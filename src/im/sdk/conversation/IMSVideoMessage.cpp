#include "im/sdk/conversation/IMSVideoMessage.h"

#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

IMSMessage::Ptr IMSVideoMessage::messageWithHeader(const IMSMessageHeader&, const std::string& content,
                                                   const std::string& body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSVideoMessage>();
  message->content = content;
  message->readFile(document->root());
  return message;
}

std::string IMSVideoMessage::encodeContent() const {
  IMSXMLDocument document("div");
  IMSXMLElement root = document.root();
  IMSXMLElement img = root.addChild("img");
  img.addAttribute("mime", previewPicture.mime);
  img.addAttribute("width", std::to_string(previewPicture.width));
  img.addAttribute("height", std::to_string(previewPicture.height));
  img.addAttribute("size", std::to_string(previewPicture.size));
  IMSXMLElement video = root.addChild("video");
  video.addAttribute("mime", videoFile.mimeType);
  video.addAttribute("dura", std::to_string(videoFile.duration));
  video.addAttribute("width", std::to_string(videoFile.width));
  video.addAttribute("height", std::to_string(videoFile.height));
  video.addAttribute("size", std::to_string(videoFile.size));
  return composeContent("video/xml", document.dump());
}

void IMSVideoMessage::readFile(const IMSXMLElement& root) {
  for (const IMSXMLElement& child : root.children()) {
    const std::string name = child.name();
    if (name == "video") {
      readVideoNode(child);
    } else if (name == "img") {
      previewPicture.read(child);
      previewPicture.imageIndex = 0;
    }
  }
}

void IMSVideoMessage::readVideoNode(const IMSXMLElement& video) {
  using namespace IMSAttachmentPath;
  const auto& context = IMSConversationContext::current();
  const std::string src = text(video.attribute("src"));
  videoFile.md5 = text(video.attribute("md5"));
  videoFile.dentryId = src;
  videoFile.downloadURL = context.downloadURL ? context.downloadURL(src) : std::string();
  videoFile.mimeType = text(video.attribute("mime"));
  videoFile.width = number(video.attribute("width"));
  videoFile.height = number(video.attribute("height"));
  videoFile.size = number(video.attribute("size"));
  videoFile.duration = number(video.attribute("dura"));
  videoFile.localPath = localPath(context.fileFolder(), videoFile.md5, videoFile.mimeType);
  videoFile.markLocal(IMSFileTransferStateNone);
}

void IMSVideoMessage::onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "video/xml", [](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "img"); },
      {"src", "name", "md5"}, {"name", "src", "md5"}, entry);
  if (body) content = *body;
}

void IMSVideoMessage::onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "video/xml", [](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "video"); },
      {"src", "name", "md5"}, {"name", "src", "md5"}, entry);
  if (body) content = *body;
}
