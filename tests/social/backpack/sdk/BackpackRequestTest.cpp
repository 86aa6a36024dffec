#include <fstream>
#include <map>

#include "contentservice/CSDentry.h"
#include "contentservice/CSTestSupport.h"
#include "net/ModelJSONAdapter.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "social/backpack/sdk/BackpackDaos.h"
#include "social/backpack/sdk/BackpackFixture.h"
#include "social/backpack/sdk/BackpackJSON.h"
#include "support/BadAnswers.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"

namespace {

using plat::Value;

class BackpackRequestTest : public BackpackTest {};

TEST_F(BackpackRequestTest, ItemListsAndLogsSendOnlyTheFiltersThatAreSet) {
  server.respond("GET", ".*", 200, R"({"items": [{"item_id": 1, "amount": 2}]})");
  struct Case {
    std::uint64_t typeId;
    const char* target;
  } const cases[] = {{0, "/c/items?%24limit=20&%24offset=40"},
                     {7, "/c/items?%24limit=20&%24offset=40&item_type_id=7"}};
  for (const auto& c : cases) {
    const auto items =
        offMain([&] { return manager->itemService()->getMyItemListWithTypeId(c.typeId, 40, 20); });
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->front().itemNum, 2);
    EXPECT_EQ(lastTarget(), c.target);
  }

  offMain([&] { return manager->logService()->getMyItemAddLogListWithLogType(0, 0, 20); });
  EXPECT_EQ(lastTarget(), "/c/itemlog/produce?%24limit=20&%24offset=0");
  offMain([&] { return manager->logService()->getMyItemAddLogListWithLogType(2, 0, 20); });
  EXPECT_EQ(lastTarget(), "/c/itemlog/produce?%24limit=20&%24offset=0&log_type=2");
}

TEST_F(BackpackRequestTest, AnItemListAnswerThatIsNoListOfItemsFails) {
  auto answers = support::answersThatAreNoList();
  answers.push_back({"an item id past 64 bits",
                     std::string(R"({"items": [{"item_id": )") + support::kNumberPast64Bits + "}]}"});
  answers.push_back({"an amount past 64 bits",
                     std::string(R"({"items": [{"amount": -)") + support::kNumberPast64Bits + "}]}"});
  answers.push_back({"an item id of another type", R"({"items": [{"item_id": "7"}]})"});
  for (const auto& bad : answers) {
    SCOPED_TRACE(bad.name);
    server.respond("GET", ".*", 200, bad.body);
    plat::Error error;
    const auto items =
        offMain([&] { return manager->itemService()->getMyItemListWithTypeId(0, 0, 20, &error); });
    EXPECT_FALSE(items);
    EXPECT_FALSE(error.empty());
    // The request layer refuses it by the item's field table before the service reads it.
    if (bad.reachesTheMapping) {
      EXPECT_EQ(error.domain, ModelJSONAdapter::kErrorDomain);
    }
  }
}

TEST_F(BackpackRequestTest, OneItemIsAskedByItsPathAlone) {
  server.respond("GET", ".*", 200, R"({"item_id": 42, "code": "C-1"})");
  const auto item = offMain([&] { return manager->itemService()->getItemWithId(42); });
  ASSERT_TRUE(item);
  EXPECT_EQ(item->code, "C-1");
  EXPECT_EQ(lastTarget(), "/c/items/42");
}

TEST_F(BackpackRequestTest, TheCountIsANumberOrDecimalTextAndZeroOtherwise) {
  struct Case {
    int status;
    const char* body;
    std::uint64_t count;
    bool fails;
  } const cases[] = {{200, R"({"count": 7})", 7, false},
                     {200, R"({"count": "12"})", 12, false},
                     {200, R"({})", 0, false},
                     {500, R"({"code": "PACK/OUT_OF_SERVICE", "message": "down"})", 0, true}};
  for (const auto& c : cases) {
    server.respond("GET", ".*", c.status, c.body);
    plat::Error error;
    const auto count =
        offMain([&] { return manager->itemService()->getMyItemCountWithTypeId(10000, &error); });
    EXPECT_EQ(count, c.count) << c.body;
    EXPECT_EQ(static_cast<bool>(error), c.fails) << c.body;
    EXPECT_EQ(lastTarget(), "/c/items/10000/count");
  }
}

TEST_F(BackpackRequestTest, AnAnswerOfAnotherShapeIsAnErrorNeverAnItemACountOrAGift) {
  auto items = manager->itemService();
  auto bags = manager->giftBagService();
  auto logs = manager->logService();
  const struct {
    const char* name;
    std::string good;
    std::function<bool(plat::Error*)> call;
  } clients[] = {
      {"an item", R"({"item_id": 42, "code": "C-1", "amount": 2})",
       [&](plat::Error* e) { return items->getItemWithId(42, e).has_value(); }},
      {"the count", R"({"count": 7})",
       [&](plat::Error* e) { return items->getMyItemCountWithTypeId(10000, e) != 0 || !*e; }},
      {"an opened gift bag", R"({"items": [{"item_id": 11, "item_type_id": 3, "amount": 2}]})",
       [&](plat::Error* e) { return !bags->openGiftBagWithId(77, e).empty() || !*e; }},
      // The lists take a bare list too, where "[]" holds nothing; a row is an item only with its id
      // and its type.
      {"my items", R"([{"item_id": 42, "item_type_id": 3, "amount": 2}])",
       [&](plat::Error* e) { return items->getMyItemListWithTypeId(3, 0, 20, e).has_value(); }},
      {"a bag's items", R"([{"item_id": 42, "item_type_id": 3, "amount": 2}])",
       [&](plat::Error* e) { return bags->getItemsInGiftBagWithTypeId(3, e).has_value(); }},
      {"the items received", R"([{"item_id": 42, "item_type_id": 3, "amount": 1, "log_type": 1}])",
       [&](plat::Error* e) { return logs->getMyItemAddLogListWithLogType(1, 0, 20, e).has_value(); }},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    auto answers = support::answersUnlike(client.good);
    answers.push_back({"a negative number", R"({"item_id": -1, "count": -1, "items": [{"item_id": -1}]})"});
    answers.push_back({"rows of another record", R"([{"amount": 2, "count": 7}])"});
    answers.push_back({"a number past 64 bits", std::string(R"({"item_id": )") + support::kNumberPast64Bits +
                                                    R"(, "count": )" + support::kNumberPast64Bits +
                                                    R"(, "items": [{"amount": )" +
                                                    support::kNumberPast64Bits + "}]}"});
    for (const auto& bad : answers) {
      SCOPED_TRACE(bad.name);
      server.respond("GET", ".*", 200, bad.body);
      server.respond("POST", ".*", 200, bad.body);
      plat::Error error;
      EXPECT_FALSE(offMain([&] { return client.call(&error); }));
      EXPECT_TRUE(error);
    }
  }
  // A gift's answer is not read, but one that is no object is no gift given.
  for (const auto& bad : support::answersThatAreNoRecord()) {
    SCOPED_TRACE(bad.name);
    server.respond("POST", ".*", 200, bad.body);
    plat::Error error;
    EXPECT_FALSE(
        offMain([&] { return items->giveItemWithId(5, 10002, 3, std::nullopt, std::nullopt, &error); }));
    EXPECT_TRUE(error);
  }
}

TEST_F(BackpackRequestTest, GivingSendsTheWishAndTheVoiceOnlyWhenTheyAreNotBlank) {
  server.respond("POST", ".*", 200, "{}");
  plat::Error error;
  offMain([&] { return manager->itemService()->giveItemWithId(5, 10002, 3, " \n\t", std::nullopt, &error); });
  EXPECT_FALSE(error);
  EXPECT_EQ(lastTarget(), "/c/items/give");
  EXPECT_EQ(lastBody(), Value::fromJSON(R"({"item_id": 5, "target_uid": 10002, "amount": 3})"));

  offMain(
      [&] { return manager->itemService()->giveItemWithId(5, 10002, 1, "Happy day", "dentry-1", &error); });
  EXPECT_EQ(lastBody(), Value::fromJSON(R"({"item_id": 5, "target_uid": 10002, "amount": 1,
                                            "text_message": "Happy day", "voice_message": "dentry-1"})"));
}

TEST_F(BackpackRequestTest, AnOpenedGiftBagGivesItsItemsWithIdTypeAndAmountOnly) {
  server.respond("POST", "/v0.3/c/gifts/open", 200,
                 R"({"items": [{"item_id": 11, "item_type_id": 3, "amount": 2, "code": "X", "uid": "9"},
                               {"item_id": "12", "item_type_id": 4, "amount": 1}]})");
  plat::Error error;
  const auto items = offMain([&] { return manager->giftBagService()->openGiftBagWithId(77, &error); });
  EXPECT_FALSE(error);
  EXPECT_EQ(lastBody(), Value::fromJSON(R"({"item_id": 77})"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].itemId, 11u);
  EXPECT_EQ(items[0].itemTypeId, 3u);
  EXPECT_EQ(items[0].itemNum, 2);
  EXPECT_EQ(items[0].code, "");
  EXPECT_EQ(items[0].uid, "");
  EXPECT_EQ(items[1].itemId, 12u);

  BackpackEnvironment::setHostOfEnvironment(BackpackEnvironment::kProduction, closedAddress());
  BackpackManager::start();
  const auto none = offMain([&] { return manager->giftBagService()->openGiftBagWithId(77, &error); });
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(error);
}

TEST_F(BackpackRequestTest, EnvironmentsPickTheirHostsJoinedWithTheVersion) {
  for (std::int64_t n = 0; n <= 5; ++n) {
    BackpackEnvironment::setHostOfEnvironment(n, "https://host" + std::to_string(n) + ".test");
    BackpackManager::setEnvironment(n);
    EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), "https://host" + std::to_string(n) + ".test/v0.3");
  }
  BackpackManager::setEnvironment(7);
  BackpackManager::setEnvironment(-1);
  EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), "https://host5.test/v0.3");
  EXPECT_EQ(BPMyItemCountDao().resourceURI(), "https://host5.test/v0.3/c/items/${typeId}/count");
}

TEST_F(BackpackRequestTest, TheVoiceGoesIntoTheSessionsFolderWithTheTimeAsItsName) {
  FakeContentService cs;
  CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
  CSEnvironment::setServiceEnvironment(2);
  cs.requireSession("s-1");
  server.respond("POST", "/v0.3/c/fsession", 200, R"({"session": "s-1", "path": "/message_voice/u7"})");
  const std::string file = sandbox.path("voice.amr");
  std::ofstream(file, std::ios::binary) << "#!AMR\n0123";
  time.clock().setWallTime(
      std::chrono::system_clock::time_point(std::chrono::microseconds(1500000000123456)));

  plat::Error error;
  const auto entry = offMain([&] { return manager->fileService()->uploadVoice(file, 3200, &error); });
  ASSERT_TRUE(entry) << error;
  EXPECT_EQ(lastTarget(), "/c/fsession");
  EXPECT_EQ(lastBody(), Value::fromJSON(R"({"path": "/message_voice"})"));
  const auto uploads = cs.requests("POST", std::string(FakeContentService::kVersion) + "/upload");
  ASSERT_EQ(uploads.size(), 1u);
  std::map<std::string, std::string> fields;
  for (const auto& [name, value] : uploads[0].params)
    fields[name] = value;
  for (const auto& part : uploads[0].parts)
    fields[part.name] = part.content;
  EXPECT_EQ(fields["session"], "s-1");
  EXPECT_EQ(fields["path"], "/message_voice/u7");
  EXPECT_EQ(fields["name"], "1500000000.123456.amr");
  EXPECT_EQ(fields["scope"], "1");
  EXPECT_EQ(Value::fromJSON(fields["metaJson"]), Value::fromJSON(R"({"duration": 3200})"));
}

TEST_F(BackpackRequestTest, AFailedSessionMeansNoUpload) {
  FakeContentService cs;
  CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
  CSEnvironment::setServiceEnvironment(2);
  server.respond("POST", "/v0.3/c/fsession", 500, R"({"code": "PACK/OUT_OF_SERVICE", "message": "down"})");
  const std::string file = sandbox.path("voice.amr");
  std::ofstream(file, std::ios::binary) << "#!AMR\n0123";
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return manager->fileService()->uploadVoice(file, 1000, &error); }));
  EXPECT_TRUE(error);
  EXPECT_TRUE(cs.requests("POST", std::string(FakeContentService::kVersion) + "/upload").empty());
}

// A REST object of another service on the same loopback host.
class OtherServiceDao : public VXRRestDao {
 public:
  explicit OtherServiceDao(std::string address) : address_(std::move(address)) {}
  std::string resourceURI() const override { return address_; }

 private:
  std::string address_;
};

TEST_F(BackpackRequestTest, RequestsAreSignedForTheBackpackBaseOnly) {
  uctest::signInTheSigner();
  BackpackManager::start();

  server.respond("GET", ".*", 200, R"({"count": 1})");
  offMain([&] { return manager->itemService()->getMyItemCountWithTypeId(1); });
  EXPECT_NE(server.requests().back().header("Authorization").find("access"), std::string::npos);

  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  offMain([&] {
    return std::make_shared<OtherServiceDao>(other.baseUrl() + "/x")
        ->get(Value::dictionary(), ModelClass::undeclared());
  });
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().back().hasHeader("Authorization"));

  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
