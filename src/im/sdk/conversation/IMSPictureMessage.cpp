/*
 * Builds picture messages from an image, a file, a known MD5, a smiley code or received content,
 * and keeps their content text in step with the picture pair. The local factories fill the pair
 * first and then compose the content from its fields, so that order matters. Reading goes the
 * other way: the received text is kept and the pair is filled from its body. After an upload the
 * pair calls back and the content is rewritten with the new entry.
 */
#include "im/sdk/conversation/IMSPictureMessage.h"

#include "im/sdk/conversation/IMSXMLDocument.h"
#include "platform/image/Image.h"

// The pair gets this message twice: here as the message of its two files, below as the delegate
// that hears of the upload.
IMSPictureMessage::IMSPictureMessage() : pictureCoupleFile(std::make_shared<IMSPictureCoupleFile>(this)) {
  messageType = IMSMessageTypePicture;
  pictureCoupleFile->delegate = this;
}

namespace {
std::shared_ptr<IMSPictureMessage> newLocalMessage() {
  auto message = std::make_shared<IMSPictureMessage>();
  // A message made here counts as read from the start; one built by messageWithHeader() keeps the
  // default, unread.
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  return message;
}
}  // namespace

std::shared_ptr<IMSPictureMessage> IMSPictureMessage::messageWithImage(const plat::Image& image) {
  if (image.isEmpty()) return nullptr;
  auto message = newLocalMessage();
  // Fails when there is no user folder or neither file is on disk; no half-filled message gets
  // out.
  if (!message->pictureCoupleFile->readImageData(image)) return nullptr;
  message->content = message->encodePicture();
  return message;
}

std::shared_ptr<IMSPictureMessage> IMSPictureMessage::messageWithPath(const std::string& path) {
  return messageWithImage(plat::Image::fromFile(path));
}

std::shared_ptr<IMSPictureMessage> IMSPictureMessage::messageWithMd5(const std::string& md5,
                                                                     const std::string& mime,
                                                                     std::uint64_t width,
                                                                     std::uint64_t height) {
  auto message = newLocalMessage();
  // The pair takes signed 32-bit sizes: a width of 3000000000 becomes negative in the cast, and
  // readImageMd5() stores it as 0.
  message->pictureCoupleFile->readImageMd5(md5, mime, static_cast<std::int32_t>(width),
                                           static_cast<std::int32_t>(height));
  message->content = message->encodePicture();
  return message;
}

std::shared_ptr<IMSPictureMessage> IMSPictureMessage::messageWithSmiley(const std::string& text) {
  // The length test comes first because front() and back() are undefined on an empty string; it
  // also rejects a lone "[".
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return nullptr;
  auto message = newLocalMessage();
  message->pictureCoupleFile->readSmily(text);
  message->content = message->encodeSmiley(text);
  return message;
}

IMSMessage::Ptr IMSPictureMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                     std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSPictureMessage>();
  // Kept exactly as received instead of being composed again, so attributes the pair does not read
  // are preserved. The view has to be copied, as the message outlives the caller's text.
  message->content = std::string(content);
  message->pictureCoupleFile->readPicNode(document->root());
  return message;
}

std::string IMSPictureMessage::encodePicture() const {
  IMSXMLDocument document("img");
  IMSXMLElement root = document.root();
  pictureCoupleFile->writePicture(root);
  return composeContent("img/xml", document.dump());
}

std::string IMSPictureMessage::encodeSmiley(const std::string&) const {
  const IMSPictureFile& picture = *pictureCoupleFile->originPicture;
  IMSXMLDocument document("img");
  IMSXMLElement root = document.root();
  root.addAttribute("src", picture.url);
  root.addAttribute("mime", picture.mimeType);
  root.addAttribute("width", std::to_string(picture.width));
  root.addAttribute("height", std::to_string(picture.height));
  root.addAttribute("size", std::to_string(picture.size));
  root.addAttribute("md5", picture.md5);
  return composeContent("img/xml", document.dump());
}

void IMSPictureMessage::onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "img/xml", [](const IMSXMLElement& root) { return root.findFirst("img"); },
      {"name", "src", "md5", "size"}, {"name", "src", "md5", "size"}, entry);
  // Without a rewritten text the message keeps its former content.
  if (body) content = *body;
}

void IMSPictureMessage::onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) {
  // Called by the pair; it converts the entry and passes it to the overload above, which ignores
  // the index because the message has a single pair.
  onUploadPictureFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry), static_cast<std::size_t>(index));
}
