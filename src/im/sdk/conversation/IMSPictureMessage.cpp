#include "im/sdk/conversation/IMSPictureMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

std::shared_ptr<IMSPictureMessage> IMSPictureMessage::messageWithMd5(const std::string& md5,
                                                                     const std::string& mime,
                                                                     std::uint64_t width,
                                                                     std::uint64_t height) {
  auto message = std::make_shared<IMSPictureMessage>();
  message->originPicture.readWithMd5(md5, mime, width, height);
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  message->content = message->encodePicture();
  return message;
}

IMSMessage::Ptr IMSPictureMessage::messageWithHeader(const IMSMessageHeader&, const std::string& content,
                                                     const std::string& body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSPictureMessage>();
  message->content = content;
  message->originPicture.read(document->root());
  return message;
}

std::string IMSPictureMessage::encodePicture() const {
  IMSXMLDocument document("img");
  IMSXMLElement root = document.root();
  originPicture.write(root);
  return composeContent("img/xml", document.dump());
}

void IMSPictureMessage::onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "img/xml", [](const IMSXMLElement& root) { return root.findFirst("img"); },
      {"name", "src", "md5", "size"}, {"name", "src", "md5", "size"}, entry);
  if (body) content = *body;
}
