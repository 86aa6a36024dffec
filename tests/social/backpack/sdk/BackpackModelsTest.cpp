#include <gtest/gtest.h>

#include "social/backpack/sdk/BackpackModels.h"

namespace {

using plat::Value;

TEST(BackpackModelsTest, ButtonFlagsHideOnlyForTwoAndAMissingKeyLeavesThemOff) {
  struct Case {
    const char* json;
    bool shown;
  } const cases[] = {
      {R"({"item_type_id": 4, "usebtn_show_flag": 2})", false},
      {R"({"item_type_id": 4, "usebtn_show_flag": 1})", true},
      {R"({"item_type_id": 4, "usebtn_show_flag": 0})", true},
      {R"({"item_type_id": 4, "usebtn_show_flag": 3})", true},
      {R"({"item_type_id": 4, "usebtn_show_flag": null})", true},
      {R"({"item_type_id": 4})", false},
  };
  for (const auto& c : cases) {
    const auto type = BPItemType::fields().fromJSON(Value::fromJSON(c.json));
    ASSERT_TRUE(type) << c.json;
    EXPECT_EQ(type->isShowForUseButton, c.shown) << c.json;
  }

  BPItemType type;
  type.isShowForUseButton = true;
  type.isShowForSendButton = false;
  const Value written = BPItemType::fields().write(type);
  EXPECT_EQ(written["usebtn_show_flag"], Value(1));
  EXPECT_EQ(written["sendbtn_show_flag"], Value(2));
}

TEST(BackpackModelsTest, ThankMessagesReadFromAnArrayOrItsJSONTextAndAreWrittenAsAnArray) {
  const std::vector<std::string> two = {"谢谢", "Thanks!"};
  const auto fromArray = BPItemType::fields().fromJSON(
      Value::fromJSON(R"({"item_type_id": 4, "receive_msg": ["谢谢", "Thanks!"]})"));
  const auto fromText = BPItemType::fields().fromJSON(
      Value::fromJSON(R"({"item_type_id": 4, "receive_msg": "[\"谢谢\", \"Thanks!\"]"})"));
  const auto fromJunk =
      BPItemType::fields().fromJSON(Value::fromJSON(R"({"item_type_id": 4, "receive_msg": "not [json"})"));
  ASSERT_TRUE(fromArray && fromText && fromJunk);
  EXPECT_EQ(fromArray->thankMessages, two);
  EXPECT_EQ(fromText->thankMessages, two);
  EXPECT_TRUE(fromJunk->thankMessages.empty());

  const Value written = BPItemType::fields().write(*fromText);
  ASSERT_TRUE(written["receive_msg"].isArray());
  EXPECT_EQ(written["receive_msg"].arrayItems().size(), 2u);
}

TEST(BackpackModelsTest, AProduceRecordCarriesEveryItemLogFieldAndItsLogType) {
  const Value json = Value::fromJSON(R"({"item_id": 1, "item_type_id": 2, "text_message": "wish",
      "voice_message": "v1", "source_sys_id": "s3", "source_uid": "4", "target_uid": "5",
      "log_time": 1500000000123, "amount": 6, "note": "n", "log_type": 2})");
  const auto log = BPAddItemLog::fields().fromJSON(json);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->itemId, 1u);
  EXPECT_EQ(log->itemTypeId, 2u);
  EXPECT_EQ(log->textMessage, "wish");
  EXPECT_EQ(log->voiceMessaage, "v1");
  EXPECT_EQ(log->sourceSysId, "s3");
  EXPECT_EQ(log->sourceUserId, "4");
  EXPECT_EQ(log->targetUserId, "5");
  EXPECT_EQ(log->logTime, 1500000000123u);
  EXPECT_EQ(log->itemNum, 6);
  EXPECT_EQ(log->note, "n");
  EXPECT_EQ(log->logType, 2);
  EXPECT_EQ(BPAddItemLog::fields().write(*log), json);
  EXPECT_FALSE(BPItemLog::fields().write(*log).contains("log_type"));
}

TEST(BackpackModelsTest, AnItemsTypeIsNeverReadFromJSON) {
  const auto item = BPItem::fields().fromJSON(Value::fromJSON(
      R"({"item_id": 9, "amount": 3, "expire_time": 1600000000000, "bpItemType": {"title": "x"}})"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->itemId, 9u);
  EXPECT_EQ(item->itemNum, 3);
  EXPECT_EQ(item->expireTime, 1600000000000u);
  EXPECT_EQ(item->bpItemType, nullptr);
}

}  // namespace
