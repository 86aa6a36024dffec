#pragma once
// The records of the flower service, each read from and written to the service's JSON by its
// field table: the answer to a send, a user's flower total, one row of a ranking, and an ask or
// thank message with its recorded voice.
//
// The service carries a message's voice as JSON text (a text holding the voice's JSON object);
// an empty or unreadable text gives no voice, a voice object is read as it is, and null leaves
// the voice unset. Written back, the voice is that JSON text again (SFVoiceMessage::jsonText).

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"

struct SFSendFlowerResult {
  std::uint64_t type = 0;  // 1: the send earned the sender an award
  std::string message;     // the text to show the sender; may be empty

  static const ZXUFieldTable<SFSendFlowerResult>& fields();
};

struct SFAmount {
  std::int64_t amount = 0;
  std::string uid;

  static const ZXUFieldTable<SFAmount>& fields();
};

struct SFRank {
  std::int64_t rankId = 0;
  std::string uid;
  std::int64_t amount = 0;

  static const ZXUFieldTable<SFRank>& fields();
};

struct SFVoiceMessage {
  std::string dentryId;  // content-service entry of the AMR file
  std::string md5;
  std::uint64_t size = 0;
  std::uint64_t duration = 0;  // milliseconds

  // {"dentryId", "md5", "size", "duration"} as JSON text, as the message resources take it.
  std::string jsonText() const;

  static const ZXUFieldTable<SFVoiceMessage>& fields();
  friend bool operator==(const SFVoiceMessage& a, const SFVoiceMessage& b) { return fields().equal(a, b); }
};

struct SFMessage {
  std::string textMessage;
  std::optional<SFVoiceMessage> voiceMessage;

  static const ZXUFieldTable<SFMessage>& fields();
};
