#pragma once
// What the chat page's input layers call with what the user typed, recorded, picked or tapped.
// Nothing is answered: the message reaches the page through the conversation's observers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/Image.h"

class MessageStrategy {
 public:
  virtual ~MessageStrategy() = default;

  virtual std::string getInputHistoryContent() = 0;
  virtual void setInputHistoryContent(const std::string& content) = 0;
  virtual void sendTextMessage(const std::string& text) = 0;
  virtual void sendCustomMessage(const std::string& customType, const std::string& content) = 0;
  virtual void sendEventMessage(const std::string& eventName, const std::string& eventKey) = 0;
  virtual void sendAudioMessage(const std::string& path) = 0;
  virtual void sendAudioMessageWithMd5(const std::string& md5, std::uint32_t duration,
                                       std::uint32_t size) = 0;
  virtual void sendSinglePictureMessage(const plat::Image& image) = 0;
  virtual void sendMultiPictureMessage(const std::vector<plat::Image>& images) = 0;
  virtual void sendVideoChatBoxMessage(const std::string& text) = 0;
  virtual void sendVideoMessage(const std::string& path, std::uint32_t duration, std::uint32_t size,
                                const plat::Image& previewImage) = 0;
};
