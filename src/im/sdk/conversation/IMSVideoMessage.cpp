/*
 * Prepares a recorded video for sending and reads received ones back. For sending,
 * messageWithPath() stores the preview, moves the recording into the file folder under its MD5,
 * fills in the video file and composes the content from it. When an upload finishes, a callback
 * rewrites the matching element of that content, so preview and video can finish in either order.
 * For receiving, messageWithHeader() keeps the content and fills the same two file objects from
 * its XML.
 */
#include "im/sdk/conversation/IMSVideoMessage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "platform/files/FileModes.h"
#include "platform/image/Image.h"

namespace fs = std::filesystem;

IMSVideoMessage::IMSVideoMessage()
    : pictureCoupleFile(std::make_shared<IMSPictureCoupleFile>(this)),
      videoFile(std::make_shared<IMSVideoFile>(this)) {
  messageType = IMSMessageTypeVideo;
  pictureCoupleFile->delegate = this;
  pictureCoupleFile->imageIndex = 0;
  videoFile->delegate = this;
}

std::shared_ptr<IMSVideoMessage> IMSVideoMessage::messageWithPath(const std::string& path,
                                                                  std::uint64_t milliseconds,
                                                                  std::uint64_t size,
                                                                  const plat::Image& previewImage) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return nullptr;
  auto message = std::make_shared<IMSVideoMessage>();
  // The preview is stored before the recording is touched, so a failure here leaves the recording
  // where it was.
  if (!message->pictureCoupleFile->readImageData(previewImage)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  const plat::Data data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The name comes from the bytes, so recording the same video twice leads to the same target
  // file.
  const std::string md5 = zxu_md5String(data);
  std::string extension = fs::path(path).extension().string();
  // extension() answers with the dot: ".mp4" becomes "mp4", which serves both as the ending of the
  // file name and as the mime attribute.
  if (!extension.empty()) extension.erase(0, 1);
  const std::string name = md5 + "." + extension;
  const std::string folder = IMSConversationContext::current().fileFolder();
  const std::string target = folder + "/" + name;
  // A target that already holds the whole video is the same video: the recording stays where it
  // is. The message is composed only once the target is whole.
  if (!IMSAttachmentPath::holdsWholeCopy(path, target)) {
    fs::create_directories(folder, error);
    // The error of create_directories() is overwritten here. A folder that could not be made shows
    // up as a failed rename and then a failed copy.
    fs::rename(path, target, error);
    if (error) {
      // A rename cannot cross file systems, so the fallback copies and then removes the source.
      // Overwriting replaces a target that holdsWholeCopy() did not accept.
      if (!plat::copyFile(path, target, fs::copy_options::overwrite_existing, error)) {
        ZXU_LOG_ERROR("the video {} could not be copied for sending: {}", name, error.message());
        return nullptr;
      }
      // A failed removal is ignored: the target is complete by now and the message can be sent,
      // with the recording merely left behind.
      fs::remove(path, error);
    }
  }
  auto& video = *message->videoFile;
  video.mimeType = extension;
  video.duration = static_cast<std::uint32_t>(milliseconds);
  video.size = static_cast<std::uint32_t>(size);
  // The dimensions are those of the preview image. A negative one becomes 0, since casting -1 to
  // unsigned would give 4294967295.
  video.width = static_cast<std::uint32_t>(previewImage.width() > 0 ? previewImage.width() : 0);
  video.height = static_cast<std::uint32_t>(previewImage.height() > 0 ? previewImage.height() : 0);
  video.name = name;
  video.localPath = target;
  // encodeContent() reads the preview and video fields, so they must all be set before this call.
  message->content = message->encodeContent();
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  return message;
}

IMSMessage::Ptr IMSVideoMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                   std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSVideoMessage>();
  message->content = std::string(content);
  message->readFile(document->root());
  return message;
}

// Leaves out src, name and md5, which the upload callbacks add once the content service holds the
// files.
std::string IMSVideoMessage::encodeContent() const {
  IMSXMLDocument document("div");
  IMSXMLElement root = document.root();
  IMSXMLElement img = root.addChild("img");
  const IMSPictureFile& preview = *pictureCoupleFile->originPicture;
  img.addAttribute("mime", preview.mimeType);
  img.addAttribute("width", std::to_string(preview.width));
  img.addAttribute("height", std::to_string(preview.height));
  img.addAttribute("size", std::to_string(preview.size));
  IMSXMLElement video = root.addChild("video");
  video.addAttribute("mime", videoFile->mimeType);
  video.addAttribute("dura", std::to_string(videoFile->duration));
  video.addAttribute("width", std::to_string(videoFile->width));
  video.addAttribute("height", std::to_string(videoFile->height));
  video.addAttribute("size", std::to_string(videoFile->size));
  return composeContent("video/xml", document.dump());
}

// Children with other names are skipped. Both file objects exist once per message, so a second
// video element would overwrite the fields of the first.
void IMSVideoMessage::readFile(const IMSXMLElement& root) {
  for (const IMSXMLElement& child : root.children()) {
    const std::string name = child.name();
    if (name == "video") {
      readVideoNode(child);
    } else if (name == "img") {
      pictureCoupleFile->readPicNode(child);
    }
  }
}

void IMSVideoMessage::readVideoNode(const IMSXMLElement& video) {
  using namespace IMSAttachmentPath;
  const auto& context = IMSConversationContext::current();
  // The one src value is kept as the entry id and also turned into the download address.
  const std::string src = text(video.attribute("src"));
  auto& file = *videoFile;
  file.md5 = text(video.attribute("md5"));
  file.dentryId = src;
  file.url = downloadURL(src);
  file.mimeType = text(video.attribute("mime"));
  file.width = static_cast<std::uint32_t>(number(video.attribute("width")));
  file.height = static_cast<std::uint32_t>(number(video.attribute("height")));
  file.size = static_cast<std::uint32_t>(number(video.attribute("size")));
  file.duration = static_cast<std::uint32_t>(number(video.attribute("dura")));
  // Needs the MD5 and mime type read above; together with the file folder they name the local
  // copy.
  file.localPath = localPath(context.fileFolder(), file.md5, file.mimeType);
  file.markLocal(IMSFileTransferStateNone);
}

// There is one preview, so the index is ignored and the first img child is taken. Size is in
// neither list and keeps the value encodeContent() wrote.
void IMSVideoMessage::onUploadPictureFileSucceedWithDentry(const IMSUploadedEntry& entry, std::size_t) {
  const auto body = IMSUploadRewrite::rewrite(
      content, "video/xml", [](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "img"); },
      {"src", "name", "md5"}, {"name", "src", "md5"}, entry);
  if (body) content = *body;
}

void IMSVideoMessage::onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) {
  // Works on the current content, so entry attributes already written to the img element by the
  // other callback are preserved.
  const auto body = IMSUploadRewrite::rewrite(
      content, "video/xml", [](const IMSXMLElement& root) { return IMSUploadRewrite::child(root, "video"); },
      {"src", "name", "md5"}, {"name", "src", "md5"}, entry);
  if (body) content = *body;
}

void IMSVideoMessage::onUploadPictureFileSucceedWithDentry(const CSDentry& dentry, std::int64_t index) {
  onUploadPictureFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry), static_cast<std::size_t>(index));
}

void IMSVideoMessage::onUploadFileSucceedWithDentry(const CSDentry& dentry) {
  onUploadFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry));
}
