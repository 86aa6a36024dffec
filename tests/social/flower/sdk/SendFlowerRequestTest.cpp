/*
 * Checks the flower client's requests on the wire and how it judges the answers. Each test scripts
 * the loopback server, makes the blocking call through offMain and then compares the target, the
 * body or the result. Three outcomes are kept apart throughout: a value, nothing without an error,
 * and nothing with an error. The last tests cover which base address is used and which requests
 * get signed.
 */
#include "net/ZXUHTTPRequestHandlePool.h"
#include "social/flower/sdk/FlowerFixture.h"
#include "social/flower/sdk/SFDaos.h"
#include "social/flower/sdk/SFServices.h"
#include "support/BadAnswers.h"
#include "usercenter/sdk/SignedInSigner.h"

namespace {

using plat::Value;

class SendFlowerRequestTest : public FlowerTest {};

TEST_F(SendFlowerRequestTest, ASendPostsTheRecipientAmountAndTypeAsNumbers) {
  server.respond("POST", "/v0.3/c/flower/send", 200, R"({"type": 1, "return_message": "Thanks!"})");
  plat::Error error;
  const auto result =
      offMain([&] { return manager->sendFlowerService()->sendFlowerTo(1001, 3, 10000, &error); });
  EXPECT_FALSE(error);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->type, 1u);
  EXPECT_EQ(result->message, "Thanks!");
  EXPECT_EQ(lastTarget(), "/c/flower/send");
  // Compared as parsed values, so key order is free, but the numbers must be sent as numbers and
  // not as text.
  EXPECT_EQ(lastBody(), Value::fromJSON(R"({"dest_uid": 1001, "amount": 3, "item_type_id": 10000})"));
}

TEST_F(SendFlowerRequestTest, TheReceivedTotalIsTheFirstRowOrNothingWithoutError) {
  // Rows may come under "items" or as a bare array. An amount of 0 is a real total and must stay
  // distinct from no row at all, which gives nullopt.
  struct Case {
    const char* body;
    std::optional<std::int64_t> amount;
  } const cases[] = {{R"({"items": [{"amount": 12, "uid": 1001}, {"amount": 1, "uid": "7"}]})", 12},
                     {R"([{"amount": 0, "uid": "1001"}])", 0},
                     {R"({"items": []})", std::nullopt},
                     {R"([])", std::nullopt}};
  for (const auto& c : cases) {
    server.respond("GET", ".*", 200, c.body);
    plat::Error error;
    const auto total =
        offMain([&] { return manager->sendFlowerService()->getReceivedFlower(1001, 5, &error); });
    EXPECT_FALSE(error) << c.body;
    ASSERT_EQ(total.has_value(), c.amount.has_value()) << c.body;
    if (total) {
      EXPECT_EQ(total->amount, *c.amount);
      // The first case sends the uid as a number and the second as text, and both must come out as
      // the same text.
      EXPECT_EQ(total->uid, "1001");
    }
    EXPECT_EQ(lastTarget(), "/m/flower?item_type_id=5&uid=1001");
  }

  // With a failing server the result is empty just as for no rows, so only the error tells the two
  // apart.
  server.respond("GET", ".*", 500, R"({"code": "PACK/OUT_OF_SERVICE", "message": "down"})");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return manager->sendFlowerService()->getReceivedFlower(1001, 5, &error); }));
  EXPECT_TRUE(error);
}

TEST_F(SendFlowerRequestTest, TheRankListsBindOffsetLimitAndType) {
  server.respond("GET", ".*", 200, R"({"items": [{"rankid": 1, "uid": 9, "amount": 30}]})");
  auto rank = manager->rankFlowerService();
  // The arguments are offset, limit and type, in that order, while the target lists the limit
  // first: (20, 10, 4) becomes limit=10, offset=20 and item_type_id=4. The "$" of the parameter
  // names is sent escaped as %24.
  struct Case {
    std::function<std::optional<std::vector<SFRank>>()> call;
    const char* target;
  } const cases[] = {
      {[&] { return rank->getReceivedFlowerRankList(20, 10, 4); },
       "/c/receiveflowerlog/amount_rank?%24limit=10&%24offset=20&item_type_id=4"},
      {[&] { return rank->getReceivedFlowerTimeRankList(0, 20, 4); },
       "/c/receiveflowerlog/time_rank?%24limit=20&%24offset=0&item_type_id=4"},
      {[&] { return rank->getSendFlowerRankList(40, 20, 4); },
       "/c/sendflowerlog/amount_rank?%24limit=20&%24offset=40&item_type_id=4"},
  };
  for (const auto& c : cases) {
    const auto rows = offMain(c.call);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().rankId, 1);
    EXPECT_EQ(rows->front().uid, "9");
    EXPECT_EQ(rows->front().amount, 30);
    EXPECT_EQ(lastTarget(), c.target);
  }

  // The service's page holds its rows under "items": an empty one is an empty rank.
  server.respond("GET", ".*", 200, R"({"count": 0, "items": []})");
  {
    plat::Error error;
    const auto rows = offMain([&] { return rank->getSendFlowerRankList(0, 20, 4, &error); });
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    EXPECT_FALSE(error);
  }

  // One rank that is not a number fails the whole list, and the error comes from the client's own
  // domain since the server answered 200.
  server.respond("GET", ".*", 200, R"({"items": [{"rankid": "first"}]})");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return rank->getSendFlowerRankList(0, 20, 4, &error); }));
  EXPECT_EQ(error.domain, sf_sdk::kErrorDomain);
}

TEST_F(SendFlowerRequestTest, AnAnswerOfAnotherShapeIsAnErrorNeverAnEmptyRankOrASend) {
  auto rank = manager->rankFlowerService();
  auto send = manager->sendFlowerService();
  // Each entry pairs an answer the client must accept with a call that says whether it succeeded.
  // `more` holds bad answers that only this client has to refuse.
  const struct {
    const char* name;
    std::string good;
    std::function<bool(plat::Error*)> call;
    std::vector<support::BadAnswer> more = {};
  } clients[] = {
      // A list answer always carries its rows: an object without them is no empty rank.
      {"the rank",
       R"({"items": [{"rankid": 1, "uid": 9, "amount": 30}]})",
       [&](plat::Error* e) { return rank->getSendFlowerRankList(0, 20, 4, e).has_value(); },
       {{"an object without items", "{}"}}},
      {"a send", R"({"type": 1, "return_message": "Thanks!"})",
       [&](plat::Error* e) { return send->sendFlowerTo(1001, 3, 10000, e).has_value(); }},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    // A copy, because the table is const and the shared bad answers are added for each client.
    auto more = client.more;
    // Well-formed JSON with neither a rank row nor a send result in it, so it must not pass as an
    // empty record.
    more.push_back({"a record of another model", R"({"items": [{"message": "hi"}], "message": "hi"})"});
    // The oversized number stands both in a row's amount and in the top-level type, so one body
    // tests the rank and the send alike.
    more.push_back({"a number past 64 bits", std::string(R"({"items": [{"rankid": 1, "amount": )") +
                                                 support::kNumberPast64Bits + R"(}], "type": )" +
                                                 support::kNumberPast64Bits + "}"});
    support::expectOnlyGoodAnswersPass(
        client.good, more,
        [&](const std::string& body) {
          // The rank is read with GET and the send goes out with POST, so setting both lets one
          // helper serve either client.
          server.respond("GET", ".*", 200, body);
          server.respond("POST", ".*", 200, body);
        },
        [&] {
          plat::Error error;
          const bool done = offMain([&] { return client.call(&error); });
          // Success and error must exclude each other: a failure without an error, or a success
          // with one, is caught here for every body tried.
          EXPECT_EQ(done, error.empty());
          return done;
        });
  }
}

// A uid of 0 is left out of the query altogether instead of being sent as uid=0, while 1001 is
// added after the type.
TEST_F(SendFlowerRequestTest, TheAskMessageOfUidZeroIsReadWithTheTypeAlone) {
  server.respond("GET", ".*", 200, R"({"message": "Flowers, please"})");
  auto messages = manager->messageService();
  const auto own = offMain([&] { return messages->getAskMessageWithitemTypeId(4, 0); });
  ASSERT_TRUE(own);
  EXPECT_EQ(own->textMessage, "Flowers, please");
  EXPECT_FALSE(own->voiceMessage);
  EXPECT_EQ(lastTarget(), "/c/user_setting/receive_message?item_type_id=4");
  offMain([&] { return messages->getAskMessageWithitemTypeId(4, 1001); });
  EXPECT_EQ(lastTarget(), "/c/user_setting/receive_message?item_type_id=4&uid=1001");
}

TEST_F(SendFlowerRequestTest, SettingAMessageSendsOnlyWhatIsGiven) {
  server.respond("PUT", ".*", 200, R"({"message": ""})");
  auto messages = manager->messageService();
  const std::string voice = SFVoiceMessage{"d-1", "abc", 900, 3000}.jsonText();
  // An absent value and an empty one differ: nullopt leaves the member out of the body, while ""
  // is sent as an empty string. With neither text nor voice, only item_type_id goes out.
  struct Case {
    bool thank;
    std::optional<std::string> text;
    std::optional<std::string> voice;
    Value body;
  } const cases[] = {
      {false, std::nullopt, std::nullopt, Value::fromJSON(R"({"item_type_id": 4})")},
      {false, "", "", Value::fromJSON(R"({"item_type_id": 4, "message": "", "voice_message": ""})")},
      {true, "Thank you", std::nullopt, Value::fromJSON(R"({"item_type_id": 4, "message": "Thank you"})")},
      {true, std::nullopt, voice, Value::dictionary({{"item_type_id", 4}, {"voice_message", voice}})},
  };
  for (const auto& c : cases) {
    plat::Error error;
    const auto answer = offMain([&] {
      return c.thank ? messages->setThankMessage(c.text, c.voice, 4, &error)
                     : messages->setAskMessage(c.text, c.voice, 4, &error);
    });
    EXPECT_FALSE(error);
    // The server's empty message still counts as an answer, so a successful setting returns a
    // value.
    EXPECT_TRUE(answer);
    EXPECT_EQ(server.requests().back().method, "PUT");
    EXPECT_EQ(lastTarget(), c.thank ? "/c/user_setting/thank_message" : "/c/user_setting/receive_message");
    EXPECT_EQ(lastBody(), c.body) << lastBody().toJSON();
  }
}

TEST_F(SendFlowerRequestTest, WithoutAnEnvironmentEveryAddressStartsWithTheProductionBase) {
  const std::string base = server.baseUrl() + "/v0.3";
  EXPECT_EQ(SendFlower_API_HOST(), base);
  EXPECT_EQ(SFSendFlowerDao().resourceURI(), base + "/c/flower/send");
  // The address is still a template here: ${typeid} is a placeholder that is filled in when a
  // request is made.
  EXPECT_EQ(SFThankMessageDao().detailDataSourceDefine()["api"]["url"].stringValue(),
            base + "/c/user_setting/thank_message?item_type_id=${typeid}");

  // Each environment gets a host of its own, so the address shows which one is in force after
  // every switch.
  for (std::int64_t n = 0; n <= 5; ++n) {
    SendFlowerEnvironment::setHostOfEnvironment(n, "https://host" + std::to_string(n) + ".test");
    SendFlowerManager::setEnvironment(n);
    EXPECT_EQ(SendFlower_API_HOST(), "https://host" + std::to_string(n) + ".test/v0.3");
  }
  // Numbers outside 0 to 5 are ignored and the last valid choice stays, which is why the address
  // below still begins with host5.
  SendFlowerManager::setEnvironment(7);
  SendFlowerManager::setEnvironment(-1);
  EXPECT_EQ(SFReceivedRankList().resourceURI(),
            "https://host5.test/v0.3/c/receiveflowerlog/"
            "amount_rank?item_type_id=${typeid}&$offset=${offset}&$limit=${limit}");
}

// A REST object of another service on another loopback host.
class OtherServiceDao : public VXRRestDao {
 public:
  // Takes the complete address, so the object owes nothing to the flower base.
  explicit OtherServiceDao(std::string address) : address_(std::move(address)) {}
  std::string resourceURI() const override { return address_; }

 private:
  std::string address_;
};

TEST_F(SendFlowerRequestTest, RequestsAreSignedForTheFlowerBaseOnly) {
  // The signer has its user before start is called, so the first request can already carry a
  // token.
  uctest::signInTheSigner();
  SendFlowerManager::start();

  server.respond("GET", ".*", 200, R"({"items": []})");
  // The empty list gives no total, but only the header of the request matters here.
  offMain([&] { return manager->sendFlowerService()->getReceivedFlower(1, 1); });
  EXPECT_NE(server.requests().back().header("Authorization").find("access"), std::string::npos);

  // A second server has a port of its own, so its address does not begin with the flower base.
  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  offMain([&] {
    return std::make_shared<OtherServiceDao>(other.baseUrl() + "/x")
        ->get(Value::dictionary(), ModelClass::undeclared());
  });
  // Proves that the request did arrive, as otherwise the missing header would say nothing.
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().back().hasHeader("Authorization"));

  // The handler pool is shared by the whole process, so the handlers are removed to keep later
  // tests from having their requests signed.
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
