#include "im/sdk/conversation/IMSAudioMessage.h"

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"

std::shared_ptr<IMSAudioMessage> IMSAudioMessage::messageWithMd5(const std::string& md5,
                                                                 std::uint64_t milliseconds,
                                                                 std::uint64_t size) {
  if (md5.empty()) {
    ZXU_LOG_ERROR("[ERROR] send empty md5 file when create IMSAudioMessage");
    return nullptr;
  }
  auto message = std::make_shared<IMSAudioMessage>();
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  auto& file = message->audioFile;
  file.duration = milliseconds / 1000;
  file.size = size;
  file.name = md5 + ".wav";
  file.localPath = IMSAttachmentPath::localPath(IMSConversationContext::current().audioFolder(), md5, "wav");
  file.mimeType = "wav";
  file.md5 = md5;
  IMSXMLDocument document("audio");
  IMSXMLElement root = document.root();
  root.addAttribute("name", file.name);
  root.addAttribute("dura", std::to_string(milliseconds));
  root.addAttribute("size", std::to_string(size));
  root.addAttribute("md5", md5);
  message->content = composeContent("audio/xml", document.dump());
  return message;
}

IMSMessage::Ptr IMSAudioMessage::messageWithHeader(const IMSMessageHeader&, const std::string& content,
                                                   const std::string& body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSAudioMessage>();
  message->content = content;
  message->readFile(document->root());
  return message;
}

std::string IMSAudioMessage::encodeAudio() const {
  std::string name = audioFile.name;
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  IMSXMLDocument document("audio");
  IMSXMLElement root = document.root();
  root.addAttribute("name", name + ".amr");
  root.addAttribute("dura", std::to_string(audioFile.duration * 1000));
  root.addAttribute("size", std::to_string(audioFile.size));
  return composeContent("audio/xml", document.dump());
}

void IMSAudioMessage::readFile(const IMSXMLElement& element) {
  using namespace IMSAttachmentPath;
  const auto& context = IMSConversationContext::current();
  std::string md5 = text(element.attribute("md5"));
  std::string name = text(element.attribute("name"));
  const std::string src = text(element.attribute("src"));
  if (name.empty() && !md5.empty()) name = md5 + ".wav";
  audioFile.downloadURL.clear();
  if (md5.empty()) {
    md5 = name.substr(0, name.rfind('.'));
  } else if (context.downloadURL) {
    audioFile.downloadURL = context.downloadURL(src);
  }
  // Older clients wrote seconds; anything above 500 can only be milliseconds.
  std::uint64_t duration = number(element.attribute("dura"));
  if (duration > 500) duration /= 1000;
  audioFile.duration = duration;
  audioFile.size = number(element.attribute("size"));
  audioFile.name = name;
  audioFile.md5 = md5;
  audioFile.mimeType = "wav";
  audioFile.localPath = localPath(context.audioFolder(), md5, "wav");
  audioFile.dentryId = src;
  audioFile.markLocal(IMSFileTransferStateFailed);
}

void IMSAudioMessage::onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) {
  IMSXMLDocument document("audio");
  IMSXMLElement root = document.root();
  root.addAttribute("src", entry.id);
  root.addAttribute("mime", audioFile.mimeType);
  root.addAttribute("dura", std::to_string(audioFile.duration * 1000));
  root.addAttribute("size", std::to_string(entry.size));
  root.addAttribute("md5", entry.md5);
  content = composeContent("audio/xml", document.dump());
}
