/*
 * Holds the field tables that turn the flower service's JSON into records and back. Each table is
 * a function-local static, built on the first call and shared from then on. A message's voice
 * takes a detour through VoiceText, which parses the text and then hands the object to
 * SFVoiceMessage's own table.
 */
#include "social/flower/sdk/SFModels.h"

#include "platform/base/Error.h"

namespace {

// The voice as JSON text (or, leniently, as the object itself).
struct VoiceText {
  // Returns null when the member is accepted and otherwise words saying what was expected, which
  // become the failure's `expected` part.
  const char* read(const plat::Value& member, std::optional<SFVoiceMessage>& out) const {
    plat::Value object = member;
    if (const std::string* text = member.asString()) {
      plat::Error error;
      // An empty text skips the parser and becomes a null value, which the next test turns into no
      // voice.
      object = text->empty() ? plat::Value() : plat::Value::fromJSON(*text, &error);
      // Text that does not parse to an object costs only the voice: the rest of the message is
      // still read. A non-text member of the wrong kind is refused below instead.
      if (!error.empty() || !object.isDictionary()) {
        out.reset();
        return nullptr;
      }
    }
    if (!object.isDictionary()) return "a voice object or its JSON text";
    // Being an object is not enough: the voice table requires dentryId, so {"md5": "x"} fails
    // here, whether it came as text or as an object.
    auto voice = SFVoiceMessage::fields().fromJSON(object);
    if (!voice) return "a voice object or its JSON text";
    out = std::move(*voice);
    return nullptr;
  }
  plat::Value write(const std::optional<SFVoiceMessage>& voice) const {
    return voice ? plat::Value(voice->jsonText()) : plat::Value();
  }
};

}  // namespace

const ZXUFieldTable<SFSendFlowerResult>& SFSendFlowerResult::fields() {
  using T = SFSendFlowerResult;
  // With `type` required, an empty object cannot be read as the result of a send.
  static const auto table = ZXUFieldTable<T>("SFSendFlowerResult")
                                .field("type", &T::type, zxu_field::Number{})
                                .required()
                                .field("return_message", &T::message);
  return table;
}

const ZXUFieldTable<SFAmount>& SFAmount::fields() {
  using T = SFAmount;
  static const auto table = ZXUFieldTable<T>("SFAmount")
                                .field("amount", &T::amount, zxu_field::Number{})
                                .required()
                                .field("uid", &T::uid, zxu_field::IntegerText{});
  return table;
}

const ZXUFieldTable<SFRank>& SFRank::fields() {
  using T = SFRank;
  // A row must name its user; rankid and amount may be absent.
  static const auto table = ZXUFieldTable<T>("SFRank")
                                .field("rankid", &T::rankId, zxu_field::Number{})
                                .field("uid", &T::uid, zxu_field::IntegerText{})
                                .required()
                                .field("amount", &T::amount, zxu_field::Number{});
  return table;
}

const ZXUFieldTable<SFVoiceMessage>& SFVoiceMessage::fields() {
  using T = SFVoiceMessage;
  static const auto table = ZXUFieldTable<T>("SFVoiceMessage")
                                .field("dentryId", &T::dentryId, zxu_field::IntegerText{})
                                .required()
                                .field("md5", &T::md5)
                                .field("size", &T::size, zxu_field::Number{})
                                .field("duration", &T::duration, zxu_field::Number{});
  return table;
}

// Writes through the same table that reads the voice, so the key names cannot drift apart.
// VoiceText::write depends on this for the nested text.
std::string SFVoiceMessage::jsonText() const {
  return fields().write(*this).toJSON();
}

const ZXUFieldTable<SFMessage>& SFMessage::fields() {
  using T = SFMessage;
  // Neither field is required, so {} is a valid message with no text and no voice.
  static const auto table = ZXUFieldTable<T>("SFMessage")
                                .field("message", &T::textMessage)
                                .field("voice_message", &T::voiceMessage, VoiceText{});
  return table;
}
