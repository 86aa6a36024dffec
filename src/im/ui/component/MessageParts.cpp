/*
 * Translates between IM messages and plain dictionaries, and sends the rebuilt messages. Outward,
 * MessageParser names the message's type, has MessageFactory create the matching part and wraps
 * that part's dictionary in an entry; inward, it looks up the part by the entry's "content_type"
 * and lets it build a message. Parts hold no data of their own. The shared state is the type
 * registry and the list of extra allowed folders, each behind its own mutex. Parts that read a
 * file prefer its md5 and turn to a local path only after IMLocalPathPolicy has accepted it.
 */
#include "im/ui/component/MessageParts.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/FileNames.h"
#include "platform/files/Sandbox.h"

namespace {

// A missing or non-text value reads as empty text, so callers test for emptiness alone and need no
// type check.
std::string textOf(const plat::Value& value) {
  const auto* text = value.asString();
  return text ? *text : std::string();
}

// A decimal text as an unsigned 32-bit number (text that is no number reads 0); a number is
// taken modulo 2^32.
std::uint32_t unsigned32Of(const plat::Value& value) {
  // Both forms are accepted because entries may carry sizes either way: the picture part itself
  // writes a width of 640 as "640". For a number, 4294967297 becomes 1.
  if (const auto* text = value.asString()) return zxu_unsignedIntValue(*text);
  if (value.isNumber()) return static_cast<std::uint32_t>(value.unsignedLongLongValue());
  return 0;
}

// The "local_path" of a file dictionary when the policy lets it be read; else empty.
std::string allowedLocalPath(const plat::Value& file) {
  const std::string path = textOf(file["local_path"]);
  return !path.empty() && IMLocalPathPolicy::isAllowed(path) ? path : std::string();
}

// Outgoing picture, voice and file entries name their file by md5 alone, so no local path of this
// device leaves with them.
plat::Value md5Only(const std::string& md5) {
  return plat::Value::dictionary({{"md5", md5}});
}

}  // namespace

// ---- IMLocalPathPolicy

namespace {

std::mutex policyMutex;
// Callers must hold policyMutex while they use the returned reference. Being a function-local
// static, the list is built on first use and so does not depend on the order of static
// initialization.
std::vector<std::string>& extraFolders() {
  static std::vector<std::string> folders;
  return folders;
}
void resetPolicy() {
  std::lock_guard lock(policyMutex);
  extraFolders().clear();
}

}  // namespace

bool IMLocalPathPolicy::isAllowed(const std::string& path) {
  // File functions that take C strings stop at a NUL, so a path containing one could be checked as
  // one file and opened as another.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  // The comparison is by whole path component: "a/../b" is refused, while a name such as
  // "notes..txt" passes this step.
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  std::vector<std::string> folders{plat::Sandbox::caches(), plat::Sandbox::temporary()};
  // The context is read on every call, so the folders checked are those it holds at that moment,
  // not ones remembered from an earlier call.
  const auto& context = IMSConversationContext::current();
  folders.push_back(context.userFolder);
  folders.push_back(context.temporaryFolder);
  {
    // The lock covers only the copying of the list; the folder checks below run on the local copy
    // without blocking other callers.
    std::lock_guard lock(policyMutex);
    folders.insert(folders.end(), extraFolders().begin(), extraFolders().end());
  }
  // Being inside one folder is enough. Empty folder names are skipped, because an unset user or
  // temporary folder must not count as a place to be inside.
  for (const auto& folder : folders)
    if (!folder.empty() && plat::isInsideFolder(path, folder)) return true;
  return false;
}

void IMLocalPathPolicy::addAllowedFolder(const std::string& folder) {
  {
    // The block ends the lock before the reset registry is entered, since resetPolicy takes the
    // same mutex and std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(policyMutex);
    extraFolders().push_back(folder);
  }
  plat::ResetRegistry::addOnce<&resetPolicy>();
}

// ---- the parts

std::shared_ptr<IMSMessage> MessagePart::interpretIMSMessage(const plat::Value&) {
  return nullptr;
}
plat::Value MessagePart::interpretNSDictionary(const IMSMessage&) {
  return plat::Value::dictionary();
}
std::string MessagePart::sourceForMessage(const IMSMessage&) {
  return "";
}

// Missing text is not a reason to refuse: the message is requested with an empty string, whereas
// the picture, voice and file parts return null when they have nothing to work from.
std::shared_ptr<IMSMessage> MessageTextPart::interpretIMSMessage(const plat::Value& content) {
  return IMSTextMessage::messageWithText(textOf(content["text"]));
}

// The cast checks the object's real class, so a message of another class gives an empty "text"
// instead of being misread.
plat::Value MessageTextPart::interpretNSDictionary(const IMSMessage& message) {
  const auto* text = dynamic_cast<const IMSTextMessage*>(&message);
  return plat::Value::dictionary({{"text", text ? text->text : std::string()}});
}

std::shared_ptr<IMSMessage> MessagePicturePart::interpretIMSMessage(const plat::Value& content) {
  const plat::Value& image = content["image"];
  // With an md5 the type and dimensions come from the entry and "local_path" is not looked at.
  // Without one, only the path is passed on, and a refused or missing path yields no message.
  const std::string md5 = textOf(image["md5"]);
  if (!md5.empty())
    return IMSPictureMessage::messageWithMd5(md5, textOf(content["mime"]), unsigned32Of(content["width"]),
                                             unsigned32Of(content["height"]));
  const std::string path = allowedLocalPath(image);
  return path.empty() ? nullptr : IMSPictureMessage::messageWithPath(path);
}

plat::Value MessagePicturePart::interpretNSDictionary(const IMSMessage& message) {
  const auto* picture = dynamic_cast<const IMSPictureMessage*>(&message);
  // The chain may break at the cast, the couple file or the origin picture; each break ends in the
  // same empty dictionary.
  const auto origin =
      picture && picture->pictureCoupleFile ? picture->pictureCoupleFile->originPicture : nullptr;
  if (!origin) return plat::Value::dictionary();
  return plat::Value::dictionary({{"image", md5Only(origin->md5)},
                                  {"mime", origin->mimeType},
                                  {"width", std::to_string(origin->width)},
                                  {"height", std::to_string(origin->height)}});
}

std::shared_ptr<IMSMessage> MessageAudioPart::interpretIMSMessage(const plat::Value& content) {
  const plat::Value& audio = content["audio"];
  const std::string md5 = textOf(audio["md5"]);
  // As with pictures, the md5 wins over the path. "dura" is handed on just as the entry gives it,
  // with no conversion here.
  if (!md5.empty())
    return IMSAudioMessage::messageWithMd5(md5, unsigned32Of(content["dura"]), unsigned32Of(content["size"]));
  const std::string path = allowedLocalPath(audio);
  return path.empty() ? nullptr : IMSAudioMessage::messageWithPath(path);
}

plat::Value MessageAudioPart::interpretNSDictionary(const IMSMessage& message) {
  const auto* voice = dynamic_cast<const IMSAudioMessage*>(&message);
  const auto& file = voice ? voice->audioFile : nullptr;
  if (!file) return plat::Value::dictionary();
  // The duration is cast before it is multiplied, so the product is formed in 64 bits and does not
  // overflow at 32. A duration of 5 is written as "5000".
  return plat::Value::dictionary({{"audio", md5Only(file->md5)},
                                  {"name", file->name},
                                  {"mime", file->mimeType},
                                  {"dura", std::to_string(static_cast<std::uint64_t>(file->duration) * 1000)},
                                  {"size", std::to_string(file->size)}});
}

std::shared_ptr<IMSMessage> MessageFilePart::interpretIMSMessage(const plat::Value& content) {
  const plat::Value& file = content["file"];
  const std::string md5 = textOf(file["md5"]);
  // A file known by md5 is described with an empty local path, so its name and size have to come
  // from the entry.
  if (!md5.empty())
    return IMSFileMessage::messageWithLocalPath("", textOf(content["name"]), unsigned32Of(content["size"]),
                                                md5);
  const std::string path = allowedLocalPath(file);
  return path.empty() ? nullptr : IMSFileMessage::messageWithPath(path);
}

plat::Value MessageFilePart::interpretNSDictionary(const IMSMessage& message) {
  const auto* fileMessage = dynamic_cast<const IMSFileMessage*>(&message);
  const auto& file = fileMessage ? fileMessage->file : nullptr;
  if (!file) return plat::Value::dictionary();
  return plat::Value::dictionary({{"file", md5Only(file->md5)},
                                  {"name", file->name},
                                  {"mime", file->mimeType},
                                  {"size", std::to_string(file->size)}});
}

// Content that is not a dictionary is treated as an empty one. An image with neither an md5 nor an
// allowed path loses its "local_path" before the link message sees it; the link itself and the
// image's other keys are kept.
std::shared_ptr<IMSMessage> MessageLinkPart::interpretIMSMessage(const plat::Value& content) {
  plat::Value dictionary = content.isDictionary() ? content : plat::Value::dictionary();
  if (dictionary["image"].isDictionary() && textOf(dictionary["image"]["md5"]).empty() &&
      allowedLocalPath(dictionary["image"]).empty()) {
    plat::Value image = dictionary["image"];
    image.erase("local_path");
    // The changed image has to be set back, because the erase was made on the local `image` value.
    dictionary.set("image", image);
  }
  return IMSLinkMessage::messageLinkMessageContent(dictionary);
}

// "link", "link_web" and "text" are written even when empty, while "title" and "image" appear only
// when the message has them. Width and height are numbers here, unlike the decimal texts of the
// picture part.
plat::Value MessageLinkPart::interpretNSDictionary(const IMSMessage& message) {
  const auto* link = dynamic_cast<const IMSLinkMessage*>(&message);
  if (!link) return plat::Value::dictionary();
  plat::Value content = plat::Value::dictionary(
      {{"link", link->link}, {"link_web", link->pcLink}, {"text", link->summary.value_or("")}});
  if (!link->title.empty()) content.set("title", link->title);
  const auto origin = link->pictureCoupleFile ? link->pictureCoupleFile->originPicture : nullptr;
  if (origin)
    content.set("image", plat::Value::dictionary({{"md5", origin->md5},
                                                  {"width", static_cast<unsigned long long>(origin->width)},
                                                  {"height", static_cast<unsigned long long>(origin->height)},
                                                  {"mime", origin->mimeType}}));
  return content;
}

std::string MessageLinkPart::sourceForMessage(const IMSMessage& message) {
  const auto* link = dynamic_cast<const IMSLinkMessage*>(&message);
  return link ? link->from.value_or("") : "";
}

// ---- the factory

namespace {

std::mutex registryMutex;
std::map<std::string, std::string>& registry() {
  static std::map<std::string, std::string> table;
  return table;
}

}  // namespace

MessageFactory::MessageFactory() {
  // call_once makes simultaneous first factories wait until the table is complete. The lambda must
  // not construct a MessageFactory, as that would enter the same once flag again;
  // registMessagePart is static, so it needs none.
  static std::once_flag once;
  std::call_once(once, [] {
    auto& classes = plat::ClassFactory::shared();
    classes.registerClass<MessageTextPart>("MessageTextPart");
    classes.registerClass<MessagePicturePart>("MessagePicturePart");
    classes.registerClass<MessageAudioPart>("MessageAudioPart");
    classes.registerClass<MessageFilePart>("MessageFilePart");
    classes.registerClass<MessageLinkPart>("MessageLinkPart");
    // The first argument must match a name registered with the class factory above, because
    // create() goes from content type to class name to object.
    registMessagePart("MessageTextPart", "TEXT");
    registMessagePart("MessagePicturePart", "IMAGE");
    registMessagePart("MessageAudioPart", "AUDIO");
    registMessagePart("MessageFilePart", "FILE");
    registMessagePart("MessageLinkPart", "LINK");
  });
}

void MessageFactory::registMessagePart(const std::string& partClass, const std::string& messageType) {
  std::lock_guard lock(registryMutex);
  // try_emplace leaves an existing entry alone. A class registered for "TEXT" before the first
  // factory is made therefore stays in place, and the built-in one is ignored for that name.
  registry().try_emplace(messageType, partClass);
}

std::shared_ptr<MessagePart> MessageFactory::create(const std::string& messageType) const {
  std::string partClass;
  {
    // The class name is copied out under the lock and the object made after it is released, so
    // class creation never runs while the registry is held.
    std::lock_guard lock(registryMutex);
    const auto found = registry().find(messageType);
    if (found == registry().end()) return nullptr;
    partClass = found->second;
  }
  // A registered class that does not derive from MessagePart comes out of the cast as null, which
  // callers treat like an unknown type.
  return std::dynamic_pointer_cast<MessagePart>(plat::ClassFactory::shared().create(partClass));
}

// ---- parser and sender

std::optional<std::string> MessageParser::messageType(const IMSMessage& message) {
  // These names must equal the ones registered in the MessageFactory constructor; a type returned
  // here without a registered part would give an empty entry.
  switch (message.messageType) {
    case IMSMessageTypeText:
      return "TEXT";
    case IMSMessageTypeAudio:
      return "AUDIO";
    case IMSMessageTypeFile:
      return "FILE";
    case IMSMessageTypePicture:
      return "IMAGE";
    case IMSMessageTypeLink:
      return "LINK";
    default:
      return std::nullopt;
  }
}

plat::Value MessageParser::transformNSDictionary(const IMSMessage& message) {
  const auto type = messageType(message);
  const auto part = type ? MessageFactory().create(*type) : nullptr;
  // A part exists only if the type had a value, so this one check also covers the `*type` below.
  if (!part) return plat::Value::dictionary();
  return plat::Value::dictionary({{"content", part->interpretNSDictionary(message)},
                                  {"content_type", *type},
                                  {"source", part->sourceForMessage(message)}});
}

// An entry that cannot be used is skipped without stopping the rest. With entries TEXT, an
// unregistered type and a FILE whose path is refused, only the text can yield a message, and an
// empty result means nothing was usable.
std::vector<std::shared_ptr<IMSMessage>> MessageParser::transformIMSMessage(const plat::Value& entries) {
  std::vector<std::shared_ptr<IMSMessage>> messages;
  for (const auto& entry : entries.arrayItems()) {
    const auto part = MessageFactory().create(textOf(entry["content_type"]));
    if (!part) continue;
    if (auto message = part->interpretIMSMessage(entry["content"])) messages.push_back(std::move(message));
  }
  return messages;
}

// The id and the message are captured by value, so they outlive the caller until the queue runs.
// The conversation is looked up at that point, not at the call, so one that can no longer be found
// means no sending. On a serial queue, successive calls keep their order.
void MessageSender::sendMessage(const std::shared_ptr<IMSMessage>& message, const std::string& convId) {
  IMExtentionManager::currentManager().im_serial_queue()->async([message, convId] {
    const auto sdk = IMSComponentSDK::shared();
    const auto conversation = sdk->getConversation(convId);
    if (conversation && message) sdk->sendMessage(conversation, message);
  });
}
