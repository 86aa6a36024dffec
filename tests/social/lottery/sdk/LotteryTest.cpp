/*
 * Checks the lottery client on two levels: JSON answers decoded straight into models, and whole
 * service calls sent to a loopback HTTP server. The fixture points the production environment at
 * that server, stubs a catch-all answer for GET and for POST, and runs each call on a worker
 * thread while the main thread pumps its queue. Tests then read back the recorded request to
 * compare verb, path, query and body. Environment hosts, the shared handler pool and the signer
 * outlive a single test, so a test that changes the environment or signs in has to undo that
 * before it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "social/lottery/sdk/LotteryDaos.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "support/BadAnswers.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"

namespace {

using plat::Value;

// --- Models

TEST(LotteryModelsTest, ADrawAnswerGivesOnePrizeWhoseChoicesNestAndAreBounded) {
  // Wire keys and field names differ: id is read as winningId, flag as type and comment as
  // receiveDescription. The first choice carries a choice of its own, so the decoder has to
  // recurse; the second has none.
  const Value json = Value::fromJSON(R"({"id": 31, "prize_id": 5, "cate_id": 2, "flag": 3,
      "comment": "Collect it at the desk", "prizes": [
        {"id": 31, "prize_id": 6, "prizes": [{"prize_id": 7}]},
        {"id": 31, "prize_id": 8}]})");
  const auto prize = lt_json::one<LTPrize>(json, nullptr);
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->winningId, 31u);
  EXPECT_EQ(prize->type, 3);
  EXPECT_EQ(prize->receiveDescription, "Collect it at the desk");
  ASSERT_EQ(prize->selectPrizes.size(), 2u);
  ASSERT_EQ(prize->selectPrizes[0].selectPrizes.size(), 1u);
  EXPECT_EQ(prize->selectPrizes[0].selectPrizes[0].prizeId, 7u);

  // A hostile answer nests far deeper than any prize choice: the nesting is cut at the bound.
  std::string deep = R"({"prize_id": 0})";
  // Each pass wraps the text so far in a new outer prize, so the outermost has prize_id 200 and
  // the innermost 0: 201 objects, 200 levels of choices.
  for (int level = 1; level <= 200; ++level)
    deep = R"({"prize_id": )" + std::to_string(level) + R"(, "prizes": [)" + deep + "]}";
  const auto bounded = lt_json::one<LTPrize>(Value::fromJSON(deep), nullptr);
  ASSERT_TRUE(bounded);
  std::size_t levels = 0;
  // Follows the first choice down until a prize has none. An exact match with the bound shows that
  // the answer is cut there, neither refused as a whole nor cut earlier.
  for (const LTPrize* p = &*bounded; !p->selectPrizes.empty(); p = &p->selectPrizes[0])
    ++levels;
  EXPECT_EQ(levels, lt_json::kMaxPrizeNesting);
}

// A record maps comment to comment and description to receiveDescription, unlike a prize, which
// fills receiveDescription from comment. The two mappings must stay apart. The time keeps its 999
// milliseconds; nothing is rounded to seconds while decoding.
TEST(LotteryModelsTest, RecordsKeepTheirOwnKeysAndMilliseconds) {
  const auto records = lt_json::list<LTLotteryRecord>(Value::fromJSON(R"({"items": [{"id": 4, "uid": "10002",
      "comment": "c", "description": "d", "create_dt": 1500000000999, "turn_id": 7,
      "select_prizes": [{"prize_id": 1}, {"prize_id": 2}]}]})"),
                                                      nullptr);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u);
  const auto& r = records->front();
  EXPECT_EQ(r.recodeId, 4u);
  EXPECT_EQ(r.uid, "10002");
  EXPECT_EQ(r.comment, "c");
  EXPECT_EQ(r.receiveDescription, "d");
  EXPECT_EQ(r.recordTime, 1500000000999u);
  EXPECT_EQ(r.jackpotId, 7u);
  EXPECT_EQ(r.selectPrizes.size(), 2u);

  // No rows is a success holding an empty vector, which callers can tell from a failure, where the
  // optional itself is empty.
  const auto empty = lt_json::list<LTJackpot>(Value::fromJSON(R"({"items": []})"), nullptr);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  plat::Error error;
  // One row with a text turnid fails the whole list instead of being dropped, and the error
  // carries the decoder's own domain.
  EXPECT_FALSE(lt_json::list<LTJackpot>(Value::fromJSON(R"({"items": [{"turnid": "x"}]})"), &error));
  EXPECT_EQ(error.domain, lt_json::kErrorDomain);
}

// --- Requests

class LotteryRequestTest : public ::testing::Test {
 protected:
  // Members are built before SetUp runs, so manager is fetched before start(). The host is
  // replaced before start() as well. No environment is selected here, so these tests count on
  // production being the current one.
  void SetUp() override {
    LotteryEnvironment::setHostOfEnvironment(LotteryEnvironment::kProduction, server.baseUrl());
    LotteryManager::start();
    server.respond("GET", ".*", 200, R"({"items": []})");
    server.respond("POST", ".*", 200, R"({"id": 1, "prize_id": 4})");
  }
  // Runs a service call on a worker and hands back its result. The services return their answer
  // directly, so the main thread stays free to pump the main queue in the meantime. The result is
  // stored before finished is set, so a true flag means a complete result.
  template <class Fn>
  auto offMain(Fn call) {
    std::optional<decltype(call())> result;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      result.emplace(call());
      finished = true;
    });
    // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value, and
    // the worker has to be joined in any case before the locals it captured by reference go away.
    EXPECT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return finished.load(); }));
    worker.join();
    return std::move(*result);
  }
  // The last request as "<method> <target>" without "/v0.2".
  std::string last() const {
    const auto requests = server.requests();
    if (requests.empty()) return "<none>";
    const auto& r = requests.back();
    // rfind from position 0 matches at the start alone. "/v0.2/c/jackpots" loses five characters
    // and becomes "/c/jackpots"; a target without the prefix stays whole, so a wrong base shows up
    // in the comparison.
    return r.method + " " + (r.target.rfind("/v0.2", 0) == 0 ? r.target.substr(5) : r.target);
  }
  // Gives "" both for an empty body and when nothing was sent, so pair it with last() where the
  // difference matters.
  std::string lastBody() const { return server.requests().empty() ? "" : server.requests().back().body; }

  LoopbackHttpServer server;
  std::shared_ptr<LotteryManager> manager = LotteryManager::currentManager();
};

TEST_F(LotteryRequestTest, RequestsSendOnlyTheArgumentsThatAreSet) {
  // A non-zero type goes into the query; 0 means unset and drops the parameter, as the second call
  // shows.
  const auto jackpots = offMain([&] { return manager->jackpotService()->getJackpotWithLotteryType(10000); });
  ASSERT_TRUE(jackpots);
  EXPECT_TRUE(jackpots->empty());
  EXPECT_EQ(last(), "GET /c/jackpots?lotterytype=10000");
  offMain([&] { return manager->jackpotService()->getJackpotWithLotteryType(0); });
  EXPECT_EQ(last(), "GET /c/jackpots");
  offMain([&] { return manager->jackpotService()->getPrizeListInJackPot(7); });
  EXPECT_EQ(last(), "GET /c/jackpots/7/prizes");

  const auto service = manager->lotteryService();
  // The strings are compared exactly, so they also fix the parameter order and the escaping of $
  // as %24. Zero leaves out user, time, rank and jackpot, but an offset of 0 is still sent. The
  // marquee takes no paging arguments and sends 100 and 0 itself.
  struct Case {
    std::function<void()> call;
    const char* request;
  } const cases[] = {
      {[&] { service->getLotteryRecordWithUserId(0, 0, 0, 0, 0, 20); },
       "GET /c/plogs?%24limit=20&%24offset=0"},
      {[&] { service->getLotteryRecordByRank(2, 7, 0, 100); },
       "GET /c/plogs?%24limit=100&%24offset=0&rank=2&turnid=7"},
      {[&] { service->getLotteryRecordByUser(10002, 1500000000, 7, 20, 20); },
       "GET /c/plogs?%24limit=20&%24offset=20&time=1500000000&turnid=7&uid=10002"},
      {[&] { service->getLotteryRecordInMarqueeWithJackpotId(0); },
       "GET /c/plogs/marquee?%24limit=100&%24offset=0"},
      {[&] { service->getLotteryRecordInMarqueeWithJackpotId(7); },
       "GET /c/plogs/marquee?%24limit=100&%24offset=0&turnid=7"},
      {[&] { service->getRecentLotteryRecordWithJackpotId(0); }, "GET /c/plogs/recent"},
      {[&] { service->getRecentLotteryRecordWithJackpotId(7); }, "GET /c/plogs/recent?turnid=7"},
  };
  for (const auto& c : cases) {
    // The stored calls return void, which offMain cannot keep in its optional, hence the wrapper
    // returning a dummy 0.
    offMain([&] {
      c.call();
      return 0;
    });
    EXPECT_EQ(last(), c.request);
  }
}

// Each client pairs a good answer with the call that reads it. Bad bodies must give an empty
// optional and a set error; the good body at the end must then succeed, which proves that the
// refusals came from the body and not from the call.
TEST_F(LotteryRequestTest, AnAnswerOfAnotherShapeIsAnErrorNeverNoJackpotsOrADraw) {
  auto jackpots = manager->jackpotService();
  auto lottery = manager->lotteryService();
  const struct {
    const char* name;
    std::string good;
    std::function<bool(plat::Error*)> call;
  } clients[] = {
      {"jackpots", R"({"items": [{"turnid": 7, "total": 3, "items": [{"cate_id": 1, "rank": 1}]}]})",
       [&](plat::Error* e) { return jackpots->getJackpotWithLotteryType(0, e).has_value(); }},
      {"prizes",
       R"({"items": [{"rank": 1, "count": 2, "items": [{"id": 3, "prize_id": 4, "prize_name": "Pen"}]}]})",
       [&](plat::Error* e) { return jackpots->getPrizeListInJackPot(7, e).has_value(); }},
      {"a draw", R"({"id": 1, "prize_id": 4, "prize_name": "Pen", "rank": 2})",
       [&](plat::Error* e) { return lottery->lotteryWithJackpotId(7, 0, e).has_value(); }},
      {"a choice", R"({"id": 31, "prize_id": 4, "status": 1, "turn_id": 7})",
       [&](plat::Error* e) { return lottery->selectPrizeWithJackpotId(7, 31, 2, 4, e).has_value(); }},
      {"my records",
       R"({"items": [{"id": 31, "uid": "9", "prize_id": 4, "create_dt": 1700000000}], "count": 1})",
       [&](plat::Error* e) { return lottery->getLotteryRecordWithUserId(9, 0, 0, 7, 0, 20, e).has_value(); }},
      {"the marquee", R"({"items": [{"id": 31, "uid": "9", "prize_name": "Pen"}]})",
       [&](plat::Error* e) { return lottery->getLotteryRecordInMarqueeWithJackpotId(7, e).has_value(); }},
      {"the recent records", R"({"items": [{"rank": 1, "count": 1, "items": [{"id": 31, "uid": "9"}]}]})",
       [&](plat::Error* e) { return lottery->getRecentLotteryRecordWithJackpotId(7, e).has_value(); }},
  };
  for (const auto& client : clients) {
    SCOPED_TRACE(client.name);
    auto answers = support::answersUnlike(client.good);
    // A list answer may also be a bare list or one object standing for a list of one.
    std::erase_if(answers,
                  [](const support::BadAnswer& bad) { return bad.body == "{}" || bad.body == "[]"; });
    // The negative numbers stand both at the top level and in a row, so the same body reaches
    // draws and lists. They must be refused, not converted to a huge unsigned id.
    answers.push_back({"a negative number", R"({"id": -1, "items": [{"turnid": -1, "rank": -1}]})"});
    // A bare list is an accepted wrapper, so list clients must refuse this one for its row, which
    // has a rank and a count but no ids or nested items.
    answers.push_back({"rows of another record", R"([{"rank": 1, "count": 2}])"});
    // substr(1) drops the opening brace so that a text count can be spliced in front of items. My
    // records already ends in "count": 1} and is skipped, since the key would appear twice; the
    // recent records have their count inside a row, followed by a comma, and stay in.
    if (client.good.starts_with(R"({"items")") && client.good.find(R"("count": 1})") == std::string::npos)
      answers.push_back(
          {"a total that is no number", R"({"count": "not-a-number", )" + client.good.substr(1)});
    answers.push_back({"a number past 64 bits", std::string(R"({"id": )") + support::kNumberPast64Bits +
                                                    R"(, "items": [{"turnid": )" +
                                                    support::kNumberPast64Bits + R"(, "rank": )" +
                                                    support::kNumberPast64Bits + "}]}"});
    for (const auto& bad : answers) {
      SCOPED_TRACE(bad.name);
      // Both verbs get the body because the clients mix GET lists with POST draws.
      server.respond("GET", ".*", 200, bad.body);
      server.respond("POST", ".*", 200, bad.body);
      plat::Error error;
      EXPECT_FALSE(offMain([&] { return client.call(&error); }));
      EXPECT_TRUE(error);
    }
    server.respond("GET", ".*", 200, client.good);
    server.respond("POST", ".*", 200, client.good);
    plat::Error error;
    EXPECT_TRUE(offMain([&] { return client.call(&error); })) << error;
  }
}

TEST_F(LotteryRequestTest, DrawsPostTheirTypeAndChoicesAllThreeNumbers) {
  plat::Error error;
  const auto prize =
      offMain([&] { return manager->lotteryService()->lotteryWithJackpotId(7, 10000, &error); });
  ASSERT_TRUE(prize) << error;
  EXPECT_EQ(prize->winningId, 1u);
  EXPECT_EQ(last(), "POST /c/jackpots/7/lottery");
  // Bodies are compared as parsed values, so member order does not matter.
  EXPECT_EQ(Value::fromJSON(lastBody()), Value::fromJSON(R"({"lottery_type": 10000})"));
  // Type 0 sends no body at all, not an empty object.
  offMain([&] { return manager->lotteryService()->lotteryWithJackpotId(7, 0); });
  EXPECT_EQ(lastBody(), "");

  // Here zero is a real value: cate_id and prize_id are sent even when 0, unlike the type of a
  // draw.
  offMain([&] { return manager->lotteryService()->selectPrizeWithJackpotId(7, 31, 0, 0); });
  EXPECT_EQ(last(), "POST /c/jackpots/7/lottery/prize");
  EXPECT_EQ(Value::fromJSON(lastBody()), Value::fromJSON(R"({"id": 31, "cate_id": 0, "prize_id": 0})"));
}

TEST_F(LotteryRequestTest, FailuresPassTheErrorOn) {
  server.respond("GET", ".*", 503, R"({"code": "LOTTERY/OUT_OF_SERVICE", "message": "closed"})");
  plat::Error error;
  EXPECT_FALSE(offMain([&] { return manager->jackpotService()->getJackpotWithLotteryType(1, &error); }));
  EXPECT_TRUE(error);
}

TEST_F(LotteryRequestTest, EnvironmentsOutsideTheTableLeaveTheBase) {
  const std::string production = LotteryEnvironment::currentBaseAddress();
  EXPECT_EQ(production, server.baseUrl() + "/v0.2");
  LotteryEnvironment::setHostOfEnvironment(2, "https://qa.test");
  LotteryManager::setEnvironment(2);
  // A DAO made after the switch uses the new base, and its URI still holds the unfilled
  // ${lotteryType} placeholder.
  EXPECT_EQ(LTJackpotDao().resourceURI(), "https://qa.test/v0.2/c/jackpots?lotterytype=${lotteryType}");
  // 6 and -1 lie outside the table and are ignored, so the base of environment 2 stays. Selecting
  // 4 afterwards brings back the production base, which later tests rely on.
  LotteryManager::setEnvironment(6);
  LotteryManager::setEnvironment(-1);
  EXPECT_EQ(LotteryEnvironment::currentBaseAddress(), "https://qa.test/v0.2");
  LotteryManager::setEnvironment(4);
  EXPECT_EQ(LotteryEnvironment::currentBaseAddress(), production);
}

// A DAO with a fixed absolute address outside the lottery base, used to show where signing stops.
class OtherServiceDao : public VXRRestDao {
 public:
  explicit OtherServiceDao(std::string address) : address_(std::move(address)) {}
  std::string resourceURI() const override { return address_; }

 private:
  std::string address_;
};

TEST_F(LotteryRequestTest, RequestsAreSignedForTheLotteryBaseOnly) {
  uctest::signInTheSigner();
  // SetUp called start() before anyone was signed in; it is called again now that the signer is in
  // place.
  LotteryManager::start();

  offMain([&] { return manager->jackpotService()->getJackpotWithLotteryType(1); });
  EXPECT_NE(server.requests().back().header("Authorization").find("access"), std::string::npos);
  LoopbackHttpServer other;
  other.respond("GET", ".*", 200, "{}");
  offMain([&] {
    return std::make_shared<OtherServiceDao>(other.baseUrl() + "/x")
        ->get(Value::dictionary(), ModelClass::undeclared());
  });
  // Exactly one request must have arrived, so that the missing header is judged on a real request.
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().back().hasHeader("Authorization"));

  // The pool is shared, so handlers left in it would also act on the requests of later tests.
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
