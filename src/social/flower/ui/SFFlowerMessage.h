#pragma once
// One flower message as the screens hold it: an ask message (type 1) or a thank message (type
// 0), its stored form, the local WAV of its voice once known, and whether the server is known to
// hold it. A message made from a stored one is submitted; a fresh recording is not until saved.

#include <cstdint>
#include <optional>
#include <string>

#include "social/flower/sdk/SFModels.h"

class SFFlowerMessage {
 public:
  static constexpr std::int64_t kThankMessage = 0;
  static constexpr std::int64_t kAskMessage = 1;

  SFFlowerMessage() = default;
  SFFlowerMessage(std::optional<SFMessage> message, std::int64_t type)
      : messageType(type), message(std::move(message)), bSubmitSuccess(true) {}

  // A voice is present; a text is not blank.
  bool hasVoice() const { return message && message->voiceMessage.has_value(); }
  bool hasText() const;

  std::int64_t messageType = kThankMessage;
  std::optional<SFMessage> message;  // nothing until something was stored
  std::optional<std::string> voicePath;
  bool bSubmitSuccess = false;
};
