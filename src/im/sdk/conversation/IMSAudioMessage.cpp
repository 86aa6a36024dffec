/*
 * Builds voice messages from a recorded WAV, from a known MD5 or from a received body, and writes
 * the "audio/xml" content that describes them. A recording is converted to AMR, and both files are
 * stored under the AMR's MD5, so one name ties the local WAV to the AMR that travels. The message
 * owns its audio file and is also that file's delegate: once an upload succeeds, the file calls
 * back and the content is rewritten around the stored entry. Durations are held in whole seconds
 * on the file and written in milliseconds in the XML.
 */
#include "im/sdk/conversation/IMSAudioMessage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/ZXULog.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "im/sdk/conversation/IMSAttachment.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "platform/files/FileModes.h"

namespace fs = std::filesystem;

// The file gets a plain pointer back to this message, both as its owner and as its delegate, while
// the message holds the file by shared pointer. Code that keeps the file beyond the message's life
// must also keep the message.
IMSAudioMessage::IMSAudioMessage() : audioFile(std::make_shared<IMSAudioFile>(this)) {
  messageType = IMSMessageTypeAudio;
  audioFile->delegate = this;
}

namespace {

// Reads the whole file into memory before hashing. Nothing is returned when it cannot be opened,
// while an empty file still yields a digest.
std::optional<std::string> md5OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const plat::Data data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return zxu_md5String(data);
}

// A target that already holds the whole file (named by its MD5) counts as done; one cut short is
// replaced. The message is composed only once the target is whole.
bool place(const std::string& from, const std::string& to, bool move) {
  std::error_code error;
  if (IMSAttachmentPath::holdsWholeCopy(from, to)) {
    if (move) fs::remove(from, error);
    return true;
  }
  // A rename can fail, for instance between two file systems, so the move then falls back to a
  // copy. The source is removed only after that copy succeeded, so a failed move still leaves it
  // in place.
  if (move) {
    fs::rename(from, to, error);
    if (!error) return true;
    error.clear();
  }
  if (!plat::copyFile(from, to, fs::copy_options::overwrite_existing, error)) {
    ZXU_LOG_ERROR("[ERROR] [拷贝音频文件失败] from:{} to:{} error:{}", from, to, error.message());
    return false;
  }
  if (move) fs::remove(from, error);
  return true;
}

}  // namespace

// The content is encoded only after processWavFile has filled in the name, duration and size that
// encodeAudio reads.
std::shared_ptr<IMSAudioMessage> IMSAudioMessage::messageWithPath(const std::string& path) {
  auto message = std::make_shared<IMSAudioMessage>();
  if (!message->processWavFile(path)) return nullptr;
  message->content = message->encodeAudio();
  message->isRead = true;
  message->status = IMSMessageStatusNew;
  return message;
}

bool IMSAudioMessage::processWavFile(const std::string& path) {
  if (path.empty()) return false;
  // The AMR is first written beside the recording under the same base name, since its final name
  // depends on the MD5 of the converted bytes.
  const std::string amr = fs::path(path).replace_extension("amr").string();
  plat::Error error;
  if (!ZXUAudioUtility::convertWavFile(path, amr, &error)) {
    ZXU_LOG_ERROR("[ERROR] convert wav to amr failed: {}", error.localizedDescription());
    return false;
  }
  const auto md5 = md5OfFile(amr);
  const std::string folder = IMSConversationContext::current().audioFolder();
  // Without a signed-in user audioFolder() would yield "/audio" at the root of the file system, so
  // the empty user folder is refused before any directory is created.
  if (!md5 || IMSConversationContext::current().userFolder.empty()) return false;
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const std::string amrTarget = folder + "/" + *md5 + ".amr";
  const std::string wavTarget = folder + "/" + *md5 + ".wav";
  // The AMR is moved but the caller's WAV is only copied, so the original recording stays where it
  // was. Both targets differ only in extension, which lets the upload derive the AMR path from
  // localPath.
  if (!place(amr, amrTarget, true) || !place(path, wavTarget, false)) return false;
  std::error_code sizeError;
  const auto amrSize = fs::file_size(amrTarget, sizeError);
  audioFile->duration = static_cast<std::uint32_t>(ZXUAudioUtility::wavDurationWithFilePath(wavTarget));
  audioFile->size = sizeError ? 0 : static_cast<std::uint32_t>(amrSize);
  // The file's md5 field is left unset here, and that makes IMSFile::upload send the AMR itself
  // instead of asking for a quick upload by MD5.
  audioFile->name = *md5 + ".wav";
  audioFile->localPath = wavTarget;
  audioFile->mimeType = "wav";
  return true;
}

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
  auto& file = *message->audioFile;
  // The file keeps whole seconds while the XML below keeps the exact value: 2500 ms becomes a
  // duration of 2 and a "dura" of "2500".
  file.duration = static_cast<std::uint32_t>(milliseconds / 1000);
  file.size = static_cast<std::uint32_t>(size);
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

IMSMessage::Ptr IMSAudioMessage::messageWithHeader(const IMSMessageHeader&, std::string_view content,
                                                   std::string_view body) {
  const auto document = IMSXMLDocument::parse(body);
  if (!document) return nullptr;
  auto message = std::make_shared<IMSAudioMessage>();
  // The received content is kept as it came rather than encoded again; only the file's fields are
  // read from the body.
  message->content = std::string(content);
  message->readFile(document->root());
  return message;
}

std::string IMSAudioMessage::encodeAudio() const {
  std::string name = audioFile->name;
  // The local name ends in ".wav" but the body names the uploaded format, so only the last
  // extension is exchanged.
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  IMSXMLDocument document("audio");
  IMSXMLElement root = document.root();
  root.addAttribute("name", name + ".amr");
  root.addAttribute("dura", std::to_string(std::uint64_t{audioFile->duration} * 1000));
  root.addAttribute("size", std::to_string(audioFile->size));
  return composeContent("audio/xml", document.dump());
}

// Fills the file from either form of the body: the one written before an upload, which has a name
// but no MD5, and the one written afterwards, which has the MD5 and the entry id.
void IMSAudioMessage::readFile(const IMSXMLElement& element) {
  using namespace IMSAttachmentPath;
  const auto& context = IMSConversationContext::current();
  std::string md5 = text(element.attribute("md5"));
  std::string name = text(element.attribute("name"));
  const std::string src = text(element.attribute("src"));
  if (name.empty() && !md5.empty()) name = md5 + ".wav";
  audioFile->url.clear();
  if (md5.empty()) {
    // Recorded voices are named by their MD5, so it can be recovered from the name without its
    // extension. A name without a dot is taken whole.
    md5 = name.substr(0, name.rfind('.'));
  } else {
    audioFile->url = downloadURL(src);
  }
  // Older clients wrote seconds; anything above 500 can only be milliseconds.
  std::uint64_t duration = number(element.attribute("dura"));
  // A "dura" of 12000 becomes 12, and a "dura" of 45 stays 45.
  if (duration > 500) duration /= 1000;
  audioFile->duration = static_cast<std::uint32_t>(duration);
  audioFile->size = static_cast<std::uint32_t>(number(element.attribute("size")));
  audioFile->name = name;
  audioFile->md5 = md5;
  audioFile->mimeType = "wav";
  audioFile->localPath = localPath(context.audioFolder(), md5, "wav");
  audioFile->dentryId = src;
  // Must come last, because it looks for the file at the localPath set above. Without a local WAV
  // the state becomes failed, from which a transfer can still be started.
  audioFile->markLocal(IMSFileTransferStateFailed);
}

void IMSAudioMessage::onUploadFileSucceedWithDentry(const IMSUploadedEntry& entry) {
  IMSXMLDocument document("audio");
  IMSXMLElement root = document.root();
  root.addAttribute("src", entry.id);
  root.addAttribute("mime", audioFile->mimeType);
  // Widened to 64 bits before the multiplication so that a long duration cannot overflow; 2
  // seconds are written as "2000".
  root.addAttribute("dura", std::to_string(std::uint64_t{audioFile->duration} * 1000));
  root.addAttribute("size", std::to_string(entry.size));
  // Size and MD5 come from the entry, because the file takes over the entry's values only after
  // this callback has returned.
  root.addAttribute("md5", entry.md5);
  content = composeContent("audio/xml", document.dump());
}

void IMSAudioMessage::onUploadFileSucceedWithDentry(const CSDentry& dentry) {
  onUploadFileSucceedWithDentry(IMSUploadedEntry::fromDentry(dentry));
}
