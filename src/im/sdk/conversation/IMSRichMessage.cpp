/*
 * Reads a rich XML body into an ordered list of text spans and pictures, and later puts uploaded
 * pictures' entries into the stored content. messageWithHeader() parses the body and readFile()
 * fills the items. Upload callbacks then edit the content through IMSUploadRewrite, leaving the
 * items as they are.
 */
#include "im/sdk/conversation/IMSRichMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"

IMSMessage::Ptr IMSRichMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                  std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSRichMessage>();
  message->content = std::string(content);
  message->readFile(document->root());
  return message;
}

void IMSRichMessage::readFile(const IMSXMLElement& root) {
  items.clear();
  std::size_t imageIndex = 0;
  for (const IMSXMLElement& child : root.children()) {
    const std::string name = child.name();
    if (name == "span") {
      if (std::string text = child.text(); !text.empty()) items.emplace_back(std::move(text));
    } else if (name == "img") {
      auto picture = std::make_shared<IMSPictureCoupleFile>(this);
      picture->delegate = this;
      // Counts pictures, not items: for span, img, span, img the pictures get 0 and 1 though they
      // sit at positions 1 and 3. The upload rewrite finds its img child by this number.
      picture->imageIndex = static_cast<std::int64_t>(imageIndex++);
      picture->readPicNode(child);
      items.emplace_back(std::move(picture));
    }
  }
}

void IMSRichMessage::onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t index) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "rich/xml",
      [index](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "img", index); },
      {"name", "src", "md5", "size"}, {"name", "src", "md5", "size"}, entry);
  // Without a rewritten body the old content stays.
  if (body) content = *body;
}

void IMSRichMessage::onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) {
  onUploadPictureFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry), static_cast<std::size_t>(index));
}
