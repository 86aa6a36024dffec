/*
 * Checks how the flower models are read from JSON values and written back, without a server or
 * cache. Each case goes through the model's own field table, and what matters is which inputs drop
 * one member and which refuse the whole record.
 */
#include <gtest/gtest.h>

#include "social/flower/sdk/SFModels.h"

namespace {

using plat::Value;

TEST(SFModels, TheVoiceArrivesAsJSONTextOrAnObjectAndAnEmptyTextGivesNone) {
  const Value voiceObject =
      Value::fromJSON(R"({"dentryId": "d-1", "md5": "ab", "size": 900, "duration": 3000})");
  struct Case {
    Value member;
    bool hasVoice;
  } const cases[] = {{Value(voiceObject.toJSON()), true},
                     {voiceObject, true},
                     {Value(""), false},
                     {Value("not json"), false},
                     {Value(), false}};
  // Text that cannot be read as a voice costs only the voice: the message and its "hi" still come
  // through in all five cases.
  for (const auto& c : cases) {
    const auto message =
        SFMessage::fields().fromJSON(Value::dictionary({{"message", "hi"}, {"voice_message", c.member}}));
    ASSERT_TRUE(message) << c.member.toJSON();
    EXPECT_EQ(message->textMessage, "hi");
    ASSERT_EQ(message->voiceMessage.has_value(), c.hasVoice) << c.member.toJSON();
    if (c.hasVoice) {
      EXPECT_EQ(*message->voiceMessage, (SFVoiceMessage{"d-1", "ab", 900, 3000}));
    }
  }
  // A number is neither text nor an object, so here the whole message is refused rather than read
  // without a voice.
  EXPECT_FALSE(SFMessage::fields().fromJSON(Value::dictionary({{"voice_message", 5}})));
}

TEST(SFModels, TheVoiceIsWrittenAsJSONTextOfItsFourMembers) {
  const SFVoiceMessage voice{"d-1", "ab", 900, 3000};
  // Both sides are parsed first, so member order and spacing in the text do not matter.
  EXPECT_EQ(Value::fromJSON(voice.jsonText()),
            Value::fromJSON(R"({"dentryId": "d-1", "md5": "ab", "size": 900, "duration": 3000})"));
  const Value written = SFMessage::fields().write(SFMessage{"", voice});
  ASSERT_TRUE(written["voice_message"].asString());
  EXPECT_EQ(Value::fromJSON(written["voice_message"].stringValue()), Value::fromJSON(voice.jsonText()));
}

TEST(SFModels, RowsTakeUidsAsNumbersOrText) {
  const auto rank = SFRank::fields().fromJSON(
      Value::fromJSON(R"({"rankid": 3, "uid": 18446744073709551615, "amount": 7})"));
  ASSERT_TRUE(rank);
  // This is 2^64 - 1, which fits neither a signed 64-bit integer nor a double exactly, so every
  // digit must survive the change to text.
  EXPECT_EQ(rank->uid, "18446744073709551615");
  const auto amount = SFAmount::fields().fromJSON(Value::fromJSON(R"({"amount": 2, "uid": "1001"})"));
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->uid, "1001");
  EXPECT_FALSE(SFRank::fields().fromJSON(Value::fromJSON(R"({"amount": "many"})")));
}

}  // namespace
