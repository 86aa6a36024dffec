// The lottery service through the client's own lottery and backpack SDKs, over real sockets:
// alice signs in, both clients' hosts name the backend (as the endpoints file sets them), and the
// client reads the seeded jackpot, prizes and winners and draws with her backpack's draws.
// Rights, refusals, the prize stock and the kept state are checked with signed requests.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "datalayer/db/VXRDbManager.h"
#include "devbackend/DevBackendFixture.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "support/ShippedTexts.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

constexpr std::uint64_t kAlice = 1001, kBob = 1002;
constexpr std::uint64_t kDraw = 10000, kJackpot = 1;

httplib::Result signedRequest(DevSessions& sessions, std::uint16_t port, std::uint64_t uid,
                              const std::string& method, const std::string& target,
                              const std::string& body = {}, bool wrongMac = false, bool sign = true) {
  return signedRequestTo(sessions, sessions.issue(uid), port, method, target, body,
                         signingOf(wrongMac, sign));
}

json answerOf(const httplib::Result& result) {
  return result ? json::parse(result->body, nullptr, false) : json();
}

template <class F>
auto offMain(F f) {
  decltype(f()) out;
  std::thread([&] { out = f(); }).join();
  return out;
}

std::string codeOf(const plat::Error& error) {
  const auto info = VXRExtraErrorInfo::fromError(error);
  return info ? info->code : std::string();
}

const std::string kDrawPath = "/v0.2/c/jackpots/1/lottery";

class DevLotteryServiceTest : public DevBackendTest {
 protected:
  DevLotteryServiceTest() {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    const auto& social = endpoints["social_services"];
    for (std::int64_t number = 0; number <= 5; ++number)
      LotteryEnvironment::setHostOfEnvironment(number, social["lottery"].stringValue());
    LotteryManager::start();
    BackpackEnvironment::setHostOfEnvironment(BackpackEnvironment::kProduction,
                                              social["backpack"].stringValue());
    BackpackManager::start();
  }
  ~DevLotteryServiceTest() override {
    time.settle();
    for (const char* source :
         {LotteryManager::kSigningHostSourceName, BackpackManager::kSigningHostSourceName})
      UCDelegateObject::singleton()->addServiceHostSource(source, nullptr);
    LotteryManager::resetShared();
    LotteryEnvironment::reset();
    BackpackManager::resetShared();
    BackpackEnvironment::reset();
  }

  static std::shared_ptr<LTILotteryService> lottery() {
    return LotteryManager::currentManager()->lotteryService();
  }
  static std::uint64_t draws(plat::Error* error = nullptr) {
    return offMain([&] {
      return BackpackManager::currentManager()->itemService()->getMyItemCountWithTypeId(kDraw, error);
    });
  }
  static std::optional<std::vector<LTLotteryRecord>> recordsOf(std::uint64_t uid) {
    return offMain([&] { return lottery()->getLotteryRecordWithUserId(uid, 0, 0, 0, 0, 20, nullptr); });
  }
};

TEST_F(DevLotteryServiceTest, TheLotteryPagesShowTheSeededJackpotPrizesWinnersAndDrawCount) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  plat::Error error;
  const auto jackpots = offMain([&] {
    return LotteryManager::currentManager()->jackpotService()->getJackpotWithLotteryType(kDraw, &error);
  });
  ASSERT_TRUE(jackpots) << error.localizedDescription();
  ASSERT_EQ(jackpots->size(), 1u);
  EXPECT_EQ((*jackpots)[0].jackpotId, kJackpot);
  EXPECT_EQ((*jackpots)[0].lotteryType, kDraw);
  ASSERT_EQ((*jackpots)[0].items.size(), 4u);
  EXPECT_EQ((*jackpots)[0].items[1].name, "一等奖");
  EXPECT_EQ((*jackpots)[0].total, 60u);  // 64 prizes, 4 handed out already
  EXPECT_TRUE(offMain([] {
                return LotteryManager::currentManager()->jackpotService()->getJackpotWithLotteryType(10001,
                                                                                                     nullptr);
              })->empty());

  const auto prizes = offMain([] {
    return LotteryManager::currentManager()->jackpotService()->getPrizeListInJackPot(kJackpot, nullptr);
  });
  ASSERT_TRUE(prizes);
  ASSERT_EQ(prizes->size(), 4u);
  EXPECT_EQ((*prizes)[0].rank, 0u);
  EXPECT_EQ((*prizes)[0].items.at(0).prizeName, "Tablet computer");
  EXPECT_EQ((*prizes)[1].count, 2u);  // three hoodies, bob has one
  // The record list opened for no lottery in particular asks for jackpot 0: every jackpot's.
  const auto every = offMain(
      [] { return LotteryManager::currentManager()->jackpotService()->getPrizeListInJackPot(0, nullptr); });
  ASSERT_TRUE(every);
  EXPECT_EQ(every->size(), prizes->size());

  const auto recent =
      offMain([] { return lottery()->getRecentLotteryRecordWithJackpotId(kJackpot, nullptr); });
  ASSERT_TRUE(recent);
  ASSERT_EQ(recent->size(), 3u);  // first, second prize and mementos
  EXPECT_EQ(recent->back().count, 2u);
  const auto marquee =
      offMain([] { return lottery()->getLotteryRecordInMarqueeWithJackpotId(kJackpot, nullptr); });
  ASSERT_TRUE(marquee);
  ASSERT_EQ(marquee->size(), 4u);
  EXPECT_EQ(marquee->front().uid, "1005");  // erin's, the newest
  EXPECT_GT(marquee->front().recordTime, marquee->back().recordTime);
  const auto bobs = recordsOf(kBob);
  ASSERT_TRUE(bobs && bobs->size() == 1u);
  EXPECT_EQ((*bobs)[0].prizeName, "Campus hoodie");
  EXPECT_EQ((*bobs)[0].status, 2);

  EXPECT_EQ(draws(), 3u);
}

// The board names a prize by its category, the winners' strip by the words of its rank: a seeded
// category is named as the Chinese table words its rank ("纪念奖" beside "纪念奖:School badge").
TEST(DevLotterySeed, EachCategoryIsNamedAsTheTableWordsItsRank) {
  std::ifstream in(campus::test::shippedResources() +
                   "/LotteryComponentBundle.bundle/zh-Hans.lproj/Localizable.strings");
  const std::string table(std::istreambuf_iterator<char>(in), {});
  const auto words = [&](const std::string& key) {
    std::smatch found;
    return std::regex_search(table, found, std::regex("\"" + key + "\"\\s*=\\s*\"([^\"]*)\""))
               ? found[1].str()
               : "?" + key;
  };
  static const char* const kRanks[] = {"Special", "First",   "Second", "Third", "Fourth", "Fifth",
                                       "Sixth",   "Seventh", "Eighth", "Ninth", "Tenth"};
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  std::size_t checked = 0;
  const auto lottery = nlohmann::json::parse(seed.lottery);
  for (const auto& jackpot : lottery["jackpots"])
    for (const auto& category : jackpot["categories"]) {
      const auto rank = category["rank"].get<std::size_t>();
      const std::string key = std::string("Lottery_Label_Text_") +
                              (rank < std::size(kRanks) ? kRanks[rank] : "Memento") + "Prize";
      EXPECT_EQ(category["cate_name"].get<std::string>(), words(key)) << "rank " << rank;
      ++checked;
    }
  EXPECT_GT(checked, 0u);
}

TEST_F(DevLotteryServiceTest, EachDrawTakesOneOfTheUsersDrawsAndAddsOnlyToTheirRecordsUntilNoneAreLeft) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  for (int turn = 1; turn <= 3; ++turn) {
    plat::Error error;
    const auto prize = offMain([&] { return lottery()->lotteryWithJackpotId(kJackpot, kDraw, &error); });
    ASSERT_TRUE(prize) << error.localizedDescription();
    EXPECT_EQ(prize->winningId, 4u + static_cast<std::uint64_t>(turn));
    EXPECT_FALSE(prize->prizeName.empty());
    EXPECT_EQ(draws(), static_cast<std::uint64_t>(3 - turn));
    const auto mine = recordsOf(kAlice);
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->size(), static_cast<std::size_t>(turn));
    EXPECT_EQ(mine->front().recodeId, prize->winningId);
    EXPECT_EQ(mine->front().prizeId, prize->prizeId);
    EXPECT_EQ(mine->front().uid, "1001");
  }
  std::int64_t left = 0;
  for (const std::uint64_t prize : {1, 2, 3, 4})
    left += backend.lottery().prizesLeft(kJackpot, prize);
  EXPECT_EQ(left, 57);
  EXPECT_EQ(backend.lottery().recordsOf(kBob), 1u);

  plat::Error error;
  EXPECT_FALSE(offMain([&] { return lottery()->lotteryWithJackpotId(kJackpot, kDraw, &error); }));
  EXPECT_EQ(codeOf(error), "LOTTERY/NO_DRAWS_LEFT");
  EXPECT_EQ(backend.lottery().recordsOf(kAlice), 3u);
  EXPECT_EQ(backend.backpack().amountOf(kAlice, kDraw), 0);
}

TEST_F(DevLotteryServiceTest, RefusedAndMalformedRequestsChangeNothing) {
  auto& sessions = backend.sessions();
  const auto port = backend.lottery().port();
  struct Case {
    std::string name, method, target, body;
    int status;
    std::string code;
    bool wrongMac = false, sign = true;
  };
  const std::string big(DevLotteryService::kMaxBody + 1, ' ');
  const std::vector<Case> cases = {
      {"unsigned", "POST", kDrawPath, "", 401, "", false, false},
      {"wrong MAC", "POST", kDrawPath, "", 401, "", true},
      {"malformed JSON", "POST", kDrawPath, "{\"lottery_type\":", 400, "LOTTERY/INVALID_ARGUMENT"},
      {"no object", "POST", kDrawPath, "[1]", 400, "LOTTERY/INVALID_ARGUMENT"},
      {"oversized", "POST", kDrawPath, big, 413, ""},
      {"another type", "POST", kDrawPath, R"({"lottery_type": 10001})", 400, "LOTTERY/INVALID_ARGUMENT"},
      {"no jackpot", "POST", "/v0.2/c/jackpots/9/lottery", "", 404, "LOTTERY/JACKPOT_NOT_FOUND"},
      // bob's seeded record (the first) is no choice of alice's
      {"someone else's record", "POST", kDrawPath + "/prize", R"({"id": 1, "cate_id": 2, "prize_id": 3})",
       404, "LOTTERY/RECORD_NOT_FOUND"},
      {"no choices", "POST", kDrawPath + "/prize", R"({"id": 1, "cate_id": 2, "prize_id": 3})", 400,
       "LOTTERY/INVALID_ARGUMENT"},
      {"bad page", "GET", "/v0.2/c/plogs?$offset=x", "", 400, "LOTTERY/INVALID_ARGUMENT"},
  };
  for (const auto& c : cases) {
    const auto uid = c.name == "no choices" ? kBob : kAlice;
    const auto result = signedRequest(sessions, port, uid, c.method, c.target, c.body, c.wrongMac, c.sign);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    if (!c.code.empty()) {
      EXPECT_EQ(answerOf(result)["code"], c.code) << c.name;
    }
  }
  EXPECT_EQ(backend.backpack().amountOf(kAlice, kDraw), 3);
  EXPECT_EQ(backend.lottery().recordsOf(kAlice), 0u);
  EXPECT_EQ(backend.lottery().prizesLeft(kJackpot, 2), 2);
  // An empty body is a draw of the jackpot's own type.
  EXPECT_EQ(signedRequest(sessions, port, kAlice, "POST", kDrawPath)->status, 200);
  EXPECT_EQ(backend.backpack().amountOf(kAlice, kDraw), 2);
}

// A seed whose jackpot has `stock` pieces of its one prize and whose alice holds `draws` draws.
DevSeed smallSeed(std::int64_t stock, std::int64_t draws) {
  auto seed = *DevSeed::load(DevSeed::defaultPath());
  auto lotterySeed = json::parse(seed.lottery);
  auto& jackpot = lotterySeed["jackpots"][0];
  jackpot["prizes"] = json::array({jackpot["prizes"][1]});
  jackpot["prizes"][0]["stock"] = stock;
  lotterySeed["draws"] = json::array();
  seed.lottery = lotterySeed.dump();
  auto personal = json::parse(seed.personal);
  personal["backpacks"] = json::array({{{"user", "alice"}, {"item_type_id", kDraw}, {"amount", draws}}});
  seed.personal = personal.dump();
  return seed;
}

TEST(DevLotteryStock, AJackpotHandsOutNoMoreThanItHasAndASoldOutDrawTakesNoDraw) {
  const auto seed = smallSeed(2, 5);
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  DevBackpackService backpack(seed, sessions);
  DevLotteryService lottery(seed, sessions, backpack);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(answerOf(signedRequest(sessions, lottery.port(), kAlice, "POST", kDrawPath))["prize_id"], 2);
  const auto refused = signedRequest(sessions, lottery.port(), kAlice, "POST", kDrawPath);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(answerOf(refused)["code"], "LOTTERY/NO_PRIZES_LEFT");
  EXPECT_EQ(lottery.prizesLeft(kJackpot, 2), 0);
  EXPECT_EQ(backpack.amountOf(kAlice, kDraw), 3);
  EXPECT_EQ(lottery.recordsOf(kAlice), 2u);
}

TEST(DevLotteryState, SurvivesARestartWithoutReusingIdsAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  const auto draw = [](DevBackend& backend) {
    return answerOf(
        signedRequest(backend.sessions(), backend.lottery().port(), kAlice, "POST", kDrawPath))["id"];
  };
  {
    DevBackend backend(seed, options);
    EXPECT_EQ(draw(backend), 5);
  }
  {
    DevBackend backend(seed, options);
    EXPECT_EQ(backend.lottery().recordsOf(kAlice), 1u);
    EXPECT_EQ(backend.backpack().amountOf(kAlice, kDraw), 2);
    EXPECT_EQ(draw(backend), 6);
  }
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_EQ(backend.lottery().recordsOf(kAlice), 0u);
  EXPECT_EQ(backend.backpack().amountOf(kAlice, kDraw), 3);
  EXPECT_EQ(backend.lottery().prizesLeft(kJackpot, 2), 2);
}

TEST(DevLotteryState, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  DevBackpackService backpack(seed, sessions);
  const std::string state = sandbox.path("lottery-state.json");
  for (const std::string broken :
       {"{not json", R"({"version": 1})",
        R"({"version": 1, "last_record": 1, "records": [{"id": 2, "select_prizes": []}]})"}) {
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevLotteryService(seed, sessions, backpack, 0, state), std::runtime_error) << broken;
    std::ifstream in(state, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
  }
}

TEST(DevLotterySeed, ALotteryThatIsNoObjectIsRefused) {
  std::ifstream in(DevSeed::defaultPath(), std::ios::binary);
  auto text = json::parse(in);
  text["lottery"] = 3;
  std::string error;
  EXPECT_FALSE(DevSeed::parse(text.dump(), &error));
  EXPECT_NE(error.find("lottery"), std::string::npos) << error;
}

}  // namespace
