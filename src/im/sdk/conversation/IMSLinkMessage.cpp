#include "im/sdk/conversation/IMSLinkMessage.h"

#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "platform/image/Image.h"

namespace {
std::string textOf(const plat::Value& dictionary, const char* key) {
  if (!dictionary.contains(key)) return {};
  return dictionary[key].stringValue();
}
}  // namespace

std::shared_ptr<IMSLinkMessage> IMSLinkMessage::messageLinkMessageContent(const plat::Value& dictionary) {
  auto message = std::make_shared<IMSLinkMessage>();
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  message->link = textOf(dictionary, "link");
  message->title = textOf(dictionary, "title");
  message->summary = textOf(dictionary, "summary");
  message->from = textOf(dictionary, "from");
  message->pcLink = textOf(dictionary, "link_web");
  if (dictionary.contains("image") && dictionary["image"].isDictionary()) {
    const plat::Value& image = dictionary["image"];
    const std::string md5 = textOf(image, "md5");
    const std::string localPath = textOf(image, "local_path");
    if (!md5.empty()) {
      message->initPictureFile();
      message->pictureCoupleFile->readImageMd5(md5, textOf(image, "mime"),
                                               static_cast<std::int32_t>(image["width"].integerValue()),
                                               static_cast<std::int32_t>(image["height"].integerValue()));
    } else if (!localPath.empty()) {
      // A picture that cannot be stored leaves the link without one rather than with an empty one.
      if (const plat::Image picked = plat::Image::fromFile(localPath); !picked.isEmpty()) {
        message->initPictureFile();
        if (!message->pictureCoupleFile->readImageData(picked)) message->pictureCoupleFile.reset();
      }
    }
  }
  message->content = message->encodeLinkMessage();
  return message;
}

IMSMessage::Ptr IMSLinkMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                  std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSLinkMessage>();
  message->content = std::string(content);
  message->readRootNode(document->root());
  return message;
}

std::string IMSLinkMessage::encodeLinkMessage() const {
  IMSXMLDocument document("link");
  IMSXMLElement root = document.root();
  if (!link.empty()) root.addAttribute("data-href", link);
  if (!pcLink.empty()) root.addAttribute("pc-href", pcLink);
  if (!title.empty()) root.addChild("title", title);
  if (summary) root.addChild("summary", *summary);
  if (from) root.addChild("from", *from);
  if (pictureCoupleFile && pictureCoupleFile->originPicture) {
    IMSXMLElement img = root.addChild("img");
    pictureCoupleFile->writePicture(img);
  }
  return composeContent("link/xml", document.dump());
}

void IMSLinkMessage::readRootNode(const IMSXMLElement& root) {
  link = IMSAttachmentPath::text(root.attribute("data-href"));
  pcLink = IMSAttachmentPath::text(root.attribute("pc-href"));
  for (const IMSXMLElement& child : root.children()) {
    const std::string name = child.name();
    if (name == "title") {
      title = child.text();
    } else if (name == "summary") {
      summary = child.text();
    } else if (name == "from") {
      from = child.text();
    } else if (name == "img") {
      if (!pictureCoupleFile) initPictureFile();
      pictureCoupleFile->readPicNode(child);
    }
  }
}

void IMSLinkMessage::onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "link/xml", [](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "img"); },
      {"name", "src", "md5", "size"}, {"name", "src", "md5", "size"}, entry);
  if (body) content = *body;
}

void IMSLinkMessage::onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) {
  onUploadPictureFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry), static_cast<std::size_t>(index));
}

void IMSLinkMessage::initPictureFile() {
  pictureCoupleFile = std::make_shared<IMSPictureCoupleFile>(this);
  pictureCoupleFile->delegate = this;
}
