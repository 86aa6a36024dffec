#pragma once
// The sending strategy of a chat page: builds each message on the IM UI's serial queue
// ("im_global_serial_queue", shared by every sender of the IM UI, so messages leave in the
// order of the user's actions and no encoding runs on the main thread) and sends it on the
// conversation. A constructor that answers nothing sends nothing.

#include <memory>
#include <string>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/ui/chat/MessageStrategy.h"

class IMSConversation;

class ConversationMessageStrategy : public MessageStrategy,
                                    public std::enable_shared_from_this<ConversationMessageStrategy> {
 public:
  explicit ConversationMessageStrategy(std::shared_ptr<IMSConversation> conversation);
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }

  std::string getInputHistoryContent() override { return ""; }
  void setInputHistoryContent(const std::string& /*content*/) override {}
  void sendTextMessage(const std::string& text) override;
  // Dropped in a group conversation.
  void sendCustomMessage(const std::string& customType, const std::string& content) override;
  // Dropped in a group conversation.
  void sendEventMessage(const std::string& eventName, const std::string& eventKey) override;
  void sendAudioMessage(const std::string& path) override;
  void sendAudioMessageWithMd5(const std::string& md5, std::uint32_t duration, std::uint32_t size) override;
  void sendSinglePictureMessage(const plat::Image& image) override;
  // Passed whole to the high-priority global queue, which sends the pictures in list order.
  void sendMultiPictureMessage(const std::vector<plat::Image>& images) override;
  void sendVideoChatBoxMessage(const std::string& text) override;
  void sendVideoMessage(const std::string& path, std::uint32_t duration, std::uint32_t size,
                        const plat::Image& previewImage) override;

  // A big smiley becomes a picture message; any other text a text message whose body holds the
  // smiley codes and whose `text` is as typed.
  static IMSMessage::Ptr messageWithText(const std::string& text);
  // "[cos…]" or "[cat…]" naming a smiley of the catalogue whose image file is present.
  static bool isSmileyText(const std::string& text);

 private:
  // Builds on the serial queue and sends what was built.
  void enqueue(std::function<IMSMessage::Ptr()> build);
  void send(const IMSMessage::Ptr& message) const;
  bool isGroup() const;

  const std::shared_ptr<IMSConversation> conversation_;
};
