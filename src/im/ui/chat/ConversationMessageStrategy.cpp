/*
 * Turns what the user sends into message objects and hands them to IMSComponentSDK for one
 * conversation. The send methods capture their arguments by value and return at once, while
 * building and sending follow later on the IM UI's serial queue. A list of pictures makes a second
 * hop to a global queue. Text goes through messageWithText, which chooses between a smiley picture
 * and a text message.
 */
#include "im/ui/chat/ConversationMessageStrategy.h"

#include <filesystem>

#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Bundle.h"
#include "uikit/smiley/QYVSmileyManager.h"

ConversationMessageStrategy::ConversationMessageStrategy(std::shared_ptr<IMSConversation> conversation)
    : conversation_(std::move(conversation)) {}

void ConversationMessageStrategy::enqueue(std::function<IMSMessage::Ptr()> build) {
  // The block owns the strategy, so a message queued just before the page closes is still built
  // and sent. This requires the object to be held by a shared_ptr before a send method is called.
  auto self = shared_from_this();
  IMExtentionManager::currentManager().im_serial_queue()->async(
      [self, build = std::move(build)] { self->send(build()); });
}

void ConversationMessageStrategy::send(const IMSMessage::Ptr& message) const {
  // A builder may answer null, and that is where such a message is dropped without notice to the
  // caller.
  if (message) IMSComponentSDK::shared()->sendMessage(conversation_, message);
}

bool ConversationMessageStrategy::isGroup() const {
  // A missing conversation counts as a person chat here, so the group test alone does not stop a
  // message.
  return conversation_ && conversation_->entityGroupType() != 0;
}

void ConversationMessageStrategy::sendTextMessage(const std::string& text) {
  enqueue([text] { return messageWithText(text); });
}

void ConversationMessageStrategy::sendCustomMessage(const std::string& customType,
                                                    const std::string& content) {
  if (isGroup()) return;
  enqueue([customType, content] { return IMSCustomMessage::messageWithType(customType, content); });
}

void ConversationMessageStrategy::sendEventMessage(const std::string& eventName,
                                                   const std::string& eventKey) {
  if (isGroup()) return;
  enqueue([eventName, eventKey] { return IMSEventMessage::messageWithName(eventName, eventKey); });
}

void ConversationMessageStrategy::sendAudioMessage(const std::string& path) {
  enqueue([path] { return IMSAudioMessage::messageWithPath(path); });
}

void ConversationMessageStrategy::sendAudioMessageWithMd5(const std::string& md5, std::uint32_t duration,
                                                          std::uint32_t size) {
  enqueue([md5, duration, size] { return IMSAudioMessage::messageWithMd5(md5, duration, size); });
}

void ConversationMessageStrategy::sendSinglePictureMessage(const plat::Image& image) {
  enqueue([image] { return IMSPictureMessage::messageWithImage(image); });
}

void ConversationMessageStrategy::sendMultiPictureMessage(const std::vector<plat::Image>& images) {
  auto self = shared_from_this();
  // Passing through the serial queue first makes the batch wait for the messages queued before it.
  // The whole loop is one block, so the pictures keep their list order although a global queue
  // runs blocks concurrently.
  IMExtentionManager::currentManager().im_serial_queue()->async([self, images] {
    plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([self, images] {
      for (const auto& image : images)
        self->send(IMSPictureMessage::messageWithImage(image));
    });
  });
}

void ConversationMessageStrategy::sendVideoChatBoxMessage(const std::string& text) {
  enqueue([text] { return IMSBoxMessage::messageWithText(text); });
}

void ConversationMessageStrategy::sendVideoMessage(const std::string& path, std::uint32_t duration,
                                                   std::uint32_t size, const plat::Image& previewImage) {
  enqueue([path, duration, size, previewImage] {
    return IMSVideoMessage::messageWithPath(path, duration, size, previewImage);
  });
}

bool ConversationMessageStrategy::isSmileyText(const std::string& text) {
  const bool setPrefix = text.rfind("[cos", 0) == 0 || text.rfind("[cat", 0) == 0;
  // An empty text has already failed the prefix test, so back() is not reached on an empty string.
  if (!setPrefix || text.back() != ']') return false;
  std::string strId;
  // Brackets are dropped wherever they stand: "[cos1]" gives "cos1", while "[cos1][cos2]" passes
  // the prefix test too and is looked up as the single id "cos1cos2".
  for (const char c : text)
    if (c != '[' && c != ']') strId += c;
  // The id only selects an entry of the catalogue; it never becomes part of a path itself.
  if (strId.find('/') != std::string::npos || strId.find("..") != std::string::npos) return false;
  const auto name = QYVSmileyManager::instance()->smileyImageNameWithBundlePathForStrId(strId);
  if (!name) return false;
  const std::string path = plat::Bundle::main().pathForResource(*name, "");
  std::error_code error;
  // The error_code overload makes a file system error read as "no smiley" instead of throwing, and
  // the text is then sent as text.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

IMSMessage::Ptr ConversationMessageStrategy::messageWithText(const std::string& text) {
  if (isSmileyText(text)) return IMSPictureMessage::messageWithSmiley(text);
  const auto coded = QYVSmileyManager::decodeRichText(text);
  // When decodeRichText answers nothing, the typed text itself becomes the body.
  auto message = IMSTextMessage::messageWithText(coded ? *coded : text);
  // The message was built from the coded text, so the typed one is put back here; a null message
  // is passed on for send to drop.
  if (message) message->text = text;
  return message;
}
