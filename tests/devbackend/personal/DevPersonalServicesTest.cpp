// The personal page, backpack and flower services through the clients' own SDKs, over real
// sockets: alice signs in, each client's host names the backend (as the endpoints file sets it),
// and the client reads the seeded page, items and flowers and makes its own sends and gifts.
// Rights, refusals and the kept state are checked with signed requests of any seeded user.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "container/KQPComponentBase.h"
#include "datalayer/db/VXRDbManager.h"
#include "devbackend/DevBackendFixture.h"
#include "rest/VXRExtraErrorInfo.h"
#include "rest/VXRSecurityChannel.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/me/sdk/MeServiceManager.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

// The uids the seed gives these people. The request bodies and targets below spell the same
// numbers out as 1001 to 1004, so a change here has to be made there too.
constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003, kDave = 1004;
// Item type ids from the seed. The request strings repeat the flower type as item_type_id 401.
constexpr std::uint64_t kFlower = 401, kCoupon = 101;

// A request to `port` signed as `uid` with a token of its own (or a wrong MAC, or none), as the client signs
// it.
httplib::Result signedRequest(DevBackend& backend, std::uint16_t port, std::uint64_t uid,
                              const std::string& method, const std::string& target,
                              const std::string& body = {}, bool wrongMac = false, bool sign = true) {
  // issue(uid) takes a token straight from the backend's sessions, so no sign-in is needed and
  // several users can act within one test. The token is issued even when the request then goes out
  // unsigned.
  return signedRequestTo(backend.sessions(), backend.sessions().issue(uid), port, method, target, body,
                         signingOf(wrongMac, sign));
}

// No response gives a null json and a body that does not parse gives a discarded value instead of
// an exception. A null answer's "code" reads as null, which equals no expected code, so the
// comparison fails as a normal test failure.
json answerOf(const httplib::Result& result) {
  return result ? json::parse(result->body, nullptr, false) : json();
}

// Runs a blocking SDK call off the main thread, as the screens do.
template <class F>
auto offMain(F f) {
  // The thread writes into out, and join() returns before out is read, which is why capturing by
  // reference holds. The result type needs a default constructor. The main thread is blocked
  // meanwhile, so f must not wait for anything the main thread has to run, and an exception
  // leaving f would end the process.
  decltype(f()) out;
  std::thread([&] { out = f(); }).join();
  return out;
}

// An error that carries no service information gives an empty string, so comparing it with an
// expected code fails without dereferencing nothing.
std::string codeOf(const plat::Error& error) {
  const auto info = VXRExtraErrorInfo::fromError(error);
  return info ? info->code : std::string();
}

// Points the three client SDKs at this test's backend in the constructor and takes them down again
// in the destructor. The hosts and managers are reached through static calls and outlive a single
// test, so both halves have to stay in step: a client set up above needs its reset below.
class DevPersonalServicesTest : public DevBackendTest {
 protected:
  DevPersonalServicesTest() {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();  // the cached pages and lists
    // What the app does with the endpoints file, and the components when they start.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    const auto& social = endpoints["social_services"];
    // The me client is addressed by the app's current environment number, while the flower and
    // backpack clients each have their own enumeration, whose production entry is given the
    // backend's host. Each host is set before the manager that needs it is started.
    const int environment = KQPComponentBase::getEnvironmnent();
    MeServiceManager::setHostOfEnvironment(environment, social["me"].stringValue());
    MeServiceManager::changeEnvironment(environment);
    SendFlowerEnvironment::setHostOfEnvironment(SendFlowerEnvironment::kProduction,
                                                social["flower"].stringValue());
    SendFlowerManager::start();
    BackpackEnvironment::setHostOfEnvironment(BackpackEnvironment::kProduction,
                                              social["backpack"].stringValue());
    BackpackManager::start();
  }
  // settle() runs first, while managers and hosts are still in place. Then a null source is put
  // under each signing host name on the shared UCDelegateObject, and the resets follow, so that
  // the next test does not meet the hosts of a backend that is gone.
  ~DevPersonalServicesTest() override {
    time.settle();
    for (const char* source :
         {MeServiceManager::kSigningHostSourceName, SendFlowerManager::kSigningHostSourceName,
          BackpackManager::kSigningHostSourceName})
      UCDelegateObject::singleton()->addServiceHostSource(source, nullptr);
    MeServiceManager::resetShared();
    MeServiceManager::resetAddresses();
    SendFlowerManager::resetShared();
    SendFlowerEnvironment::reset();
    BackpackManager::resetShared();
    BackpackEnvironment::reset();
  }

  // Adds up itemNum, so a type spread over several items is counted whole. A failed fetch counts
  // as 0 exactly like an empty list, so a check for 0 could not tell the two apart.
  static std::int64_t held(const std::optional<std::vector<BPItem>>& items) {
    std::int64_t sum = 0;
    for (const auto& item : items.value_or(std::vector<BPItem>{}))
      sum += item.itemNum;
    return sum;
  }
  // Reads through the client's SDK as the signed-in user, unlike the backend's amountOf, which the
  // tests ask directly for other people. Type 0 brings the items of all types, which for alice are
  // three.
  static std::optional<std::vector<BPItem>> myItems(std::uint64_t type, plat::Error* error = nullptr) {
    return offMain([&] {
      return BackpackManager::currentManager()->itemService()->getMyItemListWithTypeId(type, 0, 100, error);
    });
  }
};

// Goes through the me services in turn. The page, the header and the advertisement answer by
// callbacks, which runMainUntil waits for; the names come from blocking calls, which therefore go
// through offMain.
TEST_F(DevPersonalServicesTest, TheMyPageShowsTheSeededPageHeaderNamesAndAdvertisement) {
  const auto alice = signIn("alice", "alice-pass");
  ASSERT_TRUE(alice);
  const auto service = MeServiceManager::currentManager()->myPageItemsService();
  // One of the two is filled by the callbacks. Waiting for either lets a refusal end the wait at
  // once instead of running it out.
  std::optional<MeCategoryItemList> page;
  std::optional<plat::Error> pageError;
  service->getMeMyPageItemsListWithPageName(
      "mypage", true, [&](const MeCategoryItemList& list, bool) { page = list; },
      [&](const plat::Error& error) { pageError = error; });
  ASSERT_TRUE(support::runMainUntil([&] { return page || pageError; }));
  // The wait has passed, so a missing page means that pageError is set, and the message can
  // dereference it.
  ASSERT_TRUE(page) << pageError->localizedDescription();
  EXPECT_EQ(page->pageTitle, "我");
  ASSERT_EQ(page->categoryArray.size(), 3u);
  ASSERT_EQ(page->categoryArray[2].items.size(), 1u);
  EXPECT_EQ(page->categoryArray[2].items[0].adressString, "cmp://com.jw.vqj.uc_component/complete_info");
  ASSERT_EQ(page->categoryArray[0].items.size(), 4u);
  EXPECT_EQ(page->categoryArray[0].items[0].adressString, "cmp://rar.od.irodov.backpack/backpackMain");
  // The album is the signed-in user's own: the page fills in the uid.
  EXPECT_EQ(page->categoryArray[0].items[3].adressString, "cmp://rar.od.irodov.album/default?uid=#uid#");

  // The outer optional tells that the callback ran, the inner one what it delivered, so an answer
  // without a header differs from no answer. The error callback does nothing, so a failure shows
  // as a wait that runs out.
  std::optional<std::optional<MeHeaderItemsList>> header;
  // The uid is bob's while alice is signed in, so the signature checked below must follow the uid
  // asked for and not the session.
  service->getMeMyPageHeaderListWithUid(
      kBob, [&](const std::optional<MeHeaderItemsList>& h) { header = h; }, [&](const plat::Error&) {});
  ASSERT_TRUE(support::runMainUntil([&] { return header.has_value(); }));
  ASSERT_TRUE(*header);
  EXPECT_TRUE((*header)->isShowSignature);
  EXPECT_EQ((*header)->signatureString, "Football on Wednesdays.");

  std::optional<std::optional<MeAdSimpleList>> ad;
  MeServiceManager::currentManager()->meADService()->getADListWithName(
      "me_banner", [&](const std::optional<MeAdSimpleList>& list) { ad = list; }, [&](const plat::Error&) {});
  ASSERT_TRUE(support::runMainUntil([&] { return ad.has_value(); }));
  ASSERT_TRUE(*ad);
  ASSERT_EQ((*ad)->items.size(), 1u);

  plat::Error error;
  const auto names = offMain([&] {
    return MeServiceManager::currentManager()->userService()->getVisitorNameArrayNet(
        std::vector<std::uint64_t>{kBob, 4242}, &error);
  });
  ASSERT_TRUE(names) << error.localizedDescription();
  ASSERT_EQ(names->size(), 1u);  // the unknown user has no name
  EXPECT_EQ((*names)[0].uid, kBob);
  EXPECT_EQ((*names)[0].name, "Bob");
  // A renamed person is named as her record has it now.
  ASSERT_TRUE(offMain([&] { return alice->updateNickName("Alice Wong", &error); }))
      << error.localizedDescription();
  const auto renamed = offMain([&] {
    return MeServiceManager::currentManager()->userService()->getVisitorNameArrayNet(
        std::vector<std::uint64_t>{alice->user()->uid()}, &error);
  });
  ASSERT_TRUE(renamed && renamed->size() == 1u) << error.localizedDescription();
  EXPECT_EQ((*renamed)[0].name, "Alice Wong");
}

// The steps share one backend and build on each other. Alice starts with 10 flowers, 3 to bob
// leave 7, the refused 8 leave 7, and the two single ones to carol at the end take her to 5.
// Moving a step changes the numbers the later ones expect.
TEST_F(DevPersonalServicesTest, SendingFlowersAndGivingItemsMoveOnlyTheSendersAndReceiversAmounts) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto manager = SendFlowerManager::currentManager();
  // The flower type comes from the backpack's flower group, the balance from alice's items.
  const auto types = offMain(
      [] { return BackpackManager::currentManager()->itemTypeService()->getItemTypeListWithGroupId(4); });
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0].itemTypeId, kFlower);
  EXPECT_EQ(held(myItems(kFlower)), 10);
  EXPECT_EQ(myItems(0)->size(), 3u);  // flowers, coupons and lottery draws

  plat::Error error;
  const auto sent =
      offMain([&] { return manager->sendFlowerService()->sendFlowerTo(kBob, 3, kFlower, &error); });
  ASSERT_TRUE(sent) << error.localizedDescription();
  // The type is 0 for someone who already had flowers from her and 1 for a first time; the loop
  // over carol at the end shows both.
  EXPECT_EQ(sent->type, 0u);  // alice has given bob flowers before
  EXPECT_EQ(held(myItems(kFlower)), 7);
  EXPECT_EQ(backend.backpack().flowersReceived(kBob, kFlower), 5);  // 2 seeded and 3
  // The two fives are different figures. What bob received went from 2 to 5 with this send, while
  // his balance was 5 in the seed and has not grown.
  EXPECT_EQ(backend.backpack().amountOf(kBob, kFlower), 5);         // bob's own balance is his
  const auto alices =
      offMain([&] { return manager->sendFlowerService()->getReceivedFlower(kAlice, kFlower, &error); });
  ASSERT_TRUE(alices);
  // Bob's 3 and carol's 1 from the seed; alice's own send to bob adds nothing here.
  EXPECT_EQ(alices->amount, 4);

  // More than alice holds: refused, nothing moves.
  plat::Error refused;
  // 8 is one more than the 7 she has left, the smallest amount that must be refused.
  EXPECT_FALSE(
      offMain([&] { return manager->sendFlowerService()->sendFlowerTo(kBob, 8, kFlower, &refused); }));
  EXPECT_EQ(codeOf(refused), "PACK/NOT_ENOUGH_ITEMS");
  EXPECT_EQ(held(myItems(kFlower)), 7);
  EXPECT_EQ(backend.backpack().flowersReceived(kBob, kFlower), 5);

  // Adds up alice's sends for each receiver: 2 seeded and 3 new make one row of 5 for bob. It has
  // to come before the flowers to carol, which would add a second row. The uid arrives as text
  // here, not as a number.
  const auto ranks =
      offMain([&] { return manager->rankFlowerService()->getSendFlowerRankList(0, 10, kFlower, &error); });
  ASSERT_TRUE(ranks);
  ASSERT_EQ(ranks->size(), 1u);
  EXPECT_EQ((*ranks)[0].uid, "1002");
  EXPECT_EQ((*ranks)[0].amount, 5);

  // A library coupon to dave reaches his backpack and his received-item records.
  const auto coupons = myItems(kCoupon);
  // Giving goes by item id and not by type, so the one item that holds her coupons is needed. It
  // holds 2, and 1 is left after the gift.
  ASSERT_EQ(coupons->size(), 1u);
  plat::Error giveError;
  ASSERT_TRUE(offMain([&] {
    return BackpackManager::currentManager()->itemService()->giveItemWithId(
        coupons->front().itemId, kDave, 1, "Enjoy", std::nullopt, &giveError);
  })) << giveError.localizedDescription();
  EXPECT_EQ(held(myItems(kCoupon)), 1);
  // One coupon of his own from the seed and the one just given.
  EXPECT_EQ(backend.backpack().amountOf(kDave, kCoupon), 2);
  const auto daves = answerOf(signedRequest(backend, backend.backpack().port(), kDave, "GET",
                                            "/v0.3/c/itemlog/produce?log_type=1&$offset=0&$limit=20"));
  // One row although he now holds two coupons: the gift is recorded, the seeded coupon is not in
  // this list.
  ASSERT_EQ(daves["items"].size(), 1u);
  EXPECT_EQ(daves["items"][0]["source_uid"], kAlice);
  EXPECT_EQ(daves["items"][0]["text_message"], "Enjoy");

  // Messages are one's own to set; anyone reads another's ask message.
  ASSERT_TRUE(offMain([&] {
    return manager->messageService()->setAskMessage("Flowers welcome", std::nullopt, kFlower, &error);
  }));
  ASSERT_TRUE(offMain([&] {
    return manager->messageService()->setThankMessage("Thank you!", std::nullopt, kFlower, &error);
  }));
  const auto thanks = offMain(
      [&] { return manager->messageService()->getThankMessageWithitemTypeId(kFlower, true, &error); });
  ASSERT_TRUE(thanks) << error.localizedDescription();
  EXPECT_EQ(thanks->textMessage, "Thank you!");
  const auto ask = answerOf(signedRequest(backend, backend.backpack().port(), kBob, "GET",
                                          "/v0.3/c/user_setting/receive_message?item_type_id=401&uid=1001"));
  EXPECT_EQ(ask["message"], "Flowers welcome");

  // The first flowers to someone earn an award; the next ones do not.
  std::vector<std::uint64_t> kinds;
  // The seed has no flowers from alice to carol, so the first send answers 1 and the second 0. The
  // order in kinds is what is compared.
  for (int i = 0; i < 2; ++i) {
    const auto toCarol =
        offMain([&] { return manager->sendFlowerService()->sendFlowerTo(kCarol, 1, kFlower, &error); });
    ASSERT_TRUE(toCarol) << error.localizedDescription();
    kinds.push_back(toCarol->type);
  }
  EXPECT_EQ(kinds, (std::vector<std::uint64_t>{1, 0}));
}

// Each person's flower lists are their own: the people who sent them flowers and the people they
// sent flowers to, each row naming the other side (seed: bob→alice 3, carol→alice 1, alice→bob 2).
TEST_F(DevPersonalServicesTest, EachPersonsFlowerListsAreTheirOwnNamedByTheOtherSide) {
  using Rows = std::vector<std::pair<std::uint64_t, std::int64_t>>;
  // One list read by one person, with the rows expected in order: the other person's uid and the
  // amount.
  struct Case {
    std::uint64_t who;
    const char* list;
    Rows rows;
  };
  // Alice's two senders tell the orders apart: carol's 1 stands before bob's 3 by time and after
  // it by amount. Dave has neither sent nor received, so his lists must be empty and not show
  // other people's rows.
  const Case cases[] = {
      {kAlice, "receiveflowerlog/time_rank", {{kCarol, 1}, {kBob, 3}}},
      {kAlice, "receiveflowerlog/amount_rank", {{kBob, 3}, {kCarol, 1}}},
      {kAlice, "sendflowerlog/amount_rank", {{kBob, 2}}},
      {kBob, "receiveflowerlog/time_rank", {{kAlice, 2}}},
      {kBob, "sendflowerlog/amount_rank", {{kAlice, 3}}},
      {kDave, "receiveflowerlog/amount_rank", {}},
      {kDave, "sendflowerlog/amount_rank", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.who) + " " + c.list);
    const auto answer =
        answerOf(signedRequest(backend, backend.backpack().port(), c.who, "GET",
                               std::string("/v0.3/c/") + c.list + "?item_type_id=401&$offset=0&$limit=20"));
    Rows rows;
    for (const auto& row : answer["items"])
      rows.emplace_back(row["uid"].get<std::uint64_t>(), row["amount"].get<std::int64_t>());
    // Both sides are vectors, so a wrong order fails as well as a wrong row, and the whole answer
    // is printed with the failure.
    EXPECT_EQ(rows, c.rows) << answer.dump();
  }
}

// Sends a table of requests as alice to one backend, then compares balances and the state file
// with what they were at the start. Nothing is reset between the cases, so a change made by any of
// them still shows at the end.
TEST(DevPersonalState, RefusedAndMalformedRequestsChangeNothing) {
  TempSandbox sandbox;
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  DevBackend backend(*DevSeed::load(DevSeed::defaultPath()), options);
  const auto stateFile = std::filesystem::path(options.dataFolder) / DevBackend::kBackpackStateFile;
  // Opens the file anew at each call and reads it in binary, so the two readings are compared byte
  // for byte.
  const auto contents = [&] {
    std::ifstream in(stateFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto before = contents();
  // The backend has written its state by the time it is constructed. Without this check a missing
  // file would read as empty both times and the last comparison would prove nothing.
  ASSERT_FALSE(before.empty());
  // Bob reads his own list because alice cannot see his items. He has a single one, the flowers,
  // whose id the first two kinds of case then try to use as alice.
  const auto bobsItems =
      answerOf(signedRequest(backend, backend.backpack().port(), kBob, "GET", "/v0.3/c/items/"));
  ASSERT_EQ(bobsItems["items"].size(), 1u);
  const std::string bobsFlowers = std::to_string(bobsItems["items"][0]["item_id"].get<std::uint64_t>());
  const auto pack = backend.backpack().port(), me = backend.me().port();
  struct Case {
    const char* name;
    std::uint16_t port;
    std::string method, target, body;
    int status;
    std::string code;
    // The defaults describe a properly signed request, so just the rows about signing set these.
    // An unsigned request gives wrongMac as false first to reach sign.
    bool wrongMac = false, sign = true;
  };
  // Someone else's item is answered with the same 404 as one that is not found. The send of 11 is
  // one above alice's 10. A wrong MAC and a missing signature are both 401 but carry different
  // codes, and the me service uses the same two codes as the backpack.
  const Case cases[] = {
      {"another's item given", pack, "POST", "/v0.3/c/items/give",
       R"({"item_id": )" + bobsFlowers + R"(, "target_uid": 1004, "amount": 1})", 404, "PACK/ITEM_NOT_FOUND"},
      {"another's item read", pack, "GET", "/v0.3/c/items/" + bobsFlowers, "", 404, "PACK/ITEM_NOT_FOUND"},
      {"flowers to oneself", pack, "POST", "/v0.3/c/flower/send",
       R"({"dest_uid": 1001, "amount": 1, "item_type_id": 401})", 400, "PACK/INVALID_TARGET"},
      {"flowers to no one", pack, "POST", "/v0.3/c/flower/send",
       R"({"dest_uid": 4242, "amount": 1, "item_type_id": 401})", 400, "PACK/INVALID_TARGET"},
      {"a negative send", pack, "POST", "/v0.3/c/flower/send",
       R"({"dest_uid": 1002, "amount": -5, "item_type_id": 401})", 400, "PACK/INVALID_ARGUMENT"},
      {"more flowers than held", pack, "POST", "/v0.3/c/flower/send",
       R"({"dest_uid": 1002, "amount": 11, "item_type_id": 401})", 400, "PACK/NOT_ENOUGH_ITEMS"},
      {"a type that does not exist", pack, "POST", "/v0.3/c/flower/send",
       R"({"dest_uid": 1002, "amount": 1, "item_type_id": 999})", 404, "PACK/ITEM_TYPE_NOT_FOUND"},
      {"malformed JSON", pack, "POST", "/v0.3/c/items/give", "{not json", 400, "PACK/INVALID_ARGUMENT"},
      {"a message that is no text", pack, "PUT", "/v0.3/c/user_setting/thank_message",
       R"({"item_type_id": 401, "message": 7})", 400, "PACK/INVALID_ARGUMENT"},
      {"a wrong MAC", pack, "POST", "/v0.3/c/flower/send",
       R"({"dest_uid": 1002, "amount": 1, "item_type_id": 401})", 401, "UC/MAC_SIGN_INVALID", true},
      {"no signature", pack, "GET", "/v0.3/c/items/", "", 401, "UC/AUTH_INVALID_TOKEN", false, false},
      {"a page header unsigned", me, "GET", "/v0.1/pages/page_headers/1001", "", 401, "UC/AUTH_INVALID_TOKEN",
       false, false},
      {"a page with a wrong MAC", me, "GET", "/v0.1/pages/mypage", "", 401, "UC/MAC_SIGN_INVALID", true},
      {"names that are no list", me, "POST", "/v0.1/pages/users/actions/query", R"({"user_id": 1})", 400,
       "ME/INVALID_ARGUMENT"},
      {"a page that does not exist", me, "GET", "/v0.1/pages/nopage", "", 404, "ME/NOT_FOUND"},
  };
  for (const auto& c : cases) {
    const auto result =
        signedRequest(backend, c.port, kAlice, c.method, c.target, c.body, c.wrongMac, c.sign);
    // Stops here when no response came, since the checks below dereference the result.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name << " " << result->body;
    EXPECT_EQ(answerOf(result)["code"], c.code) << c.name;
  }
  // Visitors read the pages unsigned.
  EXPECT_EQ(signedRequest(backend, me, kAlice, "GET", "/v0.1/pages/mypage", "", false, false)->status, 200);
  // One byte over the limit and nothing but spaces. The body is no JSON either, so 413 in place of
  // the 400 for malformed JSON shows that the size is judged first.
  const auto oversized = signedRequest(backend, pack, kAlice, "POST", "/v0.3/c/items/give",
                                       std::string(DevBackpackService::kMaxBody + 1, ' '));
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  // The seeded balances, asked from the running service; the file comparison then covers what was
  // kept on disk.
  EXPECT_EQ(backend.backpack().amountOf(kAlice, kFlower), 10);
  EXPECT_EQ(backend.backpack().amountOf(kBob, kFlower), 5);
  EXPECT_EQ(contents(), before);
}

// Runs three backends one after the other on the same data folder. The first makes a gift, the
// second must know of it and make another, and the third starts with reset set and must be back at
// the seed.
TEST(DevPersonalState, SurvivesARestartWithoutReusingIdsAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  // Alice gives bob one piece of the item. The "amount" in the answer is what the giver has left
  // in it: 2 coupons less 1 gives 1.
  const auto give = [](DevBackend& backend, std::uint64_t itemId) {
    return answerOf(
        signedRequest(backend, backend.backpack().port(), kAlice, "POST", "/v0.3/c/items/give",
                      R"({"item_id": )" + std::to_string(itemId) + R"(, "target_uid": 1002, "amount": 1})"));
  };
  // The id of the person's first item of that type, or 0 when there is none, so 0 has to stay
  // outside the ids in use.
  const auto itemOf = [](DevBackend& backend, std::uint64_t uid, std::uint64_t type) -> std::uint64_t {
    const auto list = answerOf(signedRequest(backend, backend.backpack().port(), uid, "GET",
                                             "/v0.3/c/items/?item_type_id=" + std::to_string(type)));
    return list["items"].empty() ? 0 : list["items"][0]["item_id"].get<std::uint64_t>();
  };
  std::uint64_t bobsCoupon = 0;
  {
    // The inner block ends this backend's life before the next one opens the same folder.
    DevBackend backend(seed, options);
    ASSERT_EQ(give(backend, itemOf(backend, kAlice, kCoupon))["amount"], 1);
    // Kept outside the block because the next run gives this very item away and compares the new
    // id with it.
    bobsCoupon = itemOf(backend, kBob, kCoupon);
    ASSERT_NE(bobsCoupon, 0u);
  }
  {
    DevBackend backend(seed, options);
    EXPECT_EQ(backend.backpack().amountOf(kAlice, kCoupon), 1);
    EXPECT_EQ(backend.backpack().amountOf(kBob, kCoupon), 1);
    // Dave's coupon comes as a new item of his: its id is new.
    const auto daves = answerOf(signedRequest(
        backend, backend.backpack().port(), kBob, "POST", "/v0.3/c/items/give",
        R"({"item_id": )" + std::to_string(bobsCoupon) + R"(, "target_uid": 1003, "amount": 1})"));
    // Bob had a single coupon, so 1 less 1 leaves 0 in his item.
    EXPECT_EQ(daves["amount"], 0);
    // The receiver's item must get an id above the one handed out in the previous run. Had
    // numbering begun again from the seed after the restart, one id could have come to stand for
    // two items.
    EXPECT_GT(itemOf(backend, 1003, kCoupon), bobsCoupon);
  }
  // With reset the folder still holds the state of both gifts, yet the seed counts: alice has 2
  // coupons again, bob none, and alice's received flowers are 3 and 1.
  options.reset = true;
  DevBackend backend(seed, options);
  EXPECT_EQ(backend.backpack().amountOf(kAlice, kCoupon), 2);
  EXPECT_EQ(backend.backpack().amountOf(kBob, kCoupon), 0);
  EXPECT_EQ(backend.backpack().flowersReceived(kAlice, kFlower), 4);
}

// Builds the service directly on a state file written by the test. The three texts fail at
// different depths: no JSON, an object with nothing but a version, and one with all its lists
// whose item has just an id, 2, while last_item is 1.
TEST(DevPersonalState, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  const std::string state = sandbox.path("backpack-state.json");
  for (const std::string broken :
       {"{not json", R"({"version": 1})",
        R"({"version": 1, "last_item": 1, "last_log": 0, "last_send": 0, "items": [{"item_id": 2}],
            "logs": [], "sends": [], "messages": {}})"}) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the service opens it. Truncating removes the text of the previous round.
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevBackpackService(seed, sessions, 0, state), std::runtime_error) << broken;
    std::ifstream in(state, std::ios::binary);
    // The constructor must throw without having written the seed over the file, or what a person
    // could still repair would be lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
  }
}

TEST(DevPersonalState, ASeedWhosePersonalContentIsNoObjectIsRefused) {
  std::ifstream in(DevSeed::defaultPath(), std::ios::binary);
  auto text = json::parse(in);
  // The untouched seed has to pass first, so that the refusal below can come from nothing but the
  // changed key.
  ASSERT_TRUE(DevSeed::parse(text.dump()));
  text["personal"] = 3;
  std::string error;
  EXPECT_FALSE(DevSeed::parse(text.dump(), &error));
  // The message has to name the key, so that whoever edits the seed can find the place.
  EXPECT_NE(error.find("personal"), std::string::npos) << error;
}

}  // namespace

// Gathers the picture ids of the three kinds of content into one list, then fetches each picture
// from the content service and compares the pictures by their bytes.
TEST_F(DevPersonalServicesTest, EverySquareEntryAdvertisementAndItemTypeHasAPictureOfItsOwn) {
  // The services read the seed as the backend gave it their pictures.
  const auto personal = json::parse(backend.seed().personal);
  // The first part is a label for failure messages, the second the id the picture is fetched by.
  std::vector<std::pair<std::string, std::string>> pictures;  // what, dentry id
  for (const auto& page : personal["pages"])
    if (page["name"] == "squarepage")
      for (const auto& category : page["categories"])
        for (const auto& item : category["items"])
          pictures.emplace_back(item["id"].get<std::string>(), item.value("icon", std::string()));
  for (const auto& slot : personal["ads"])
    for (const auto& ad : slot["items"])
      pictures.emplace_back(slot["name"].get<std::string>(), ad.value("dentry_id", std::string()));
  for (const auto& type : personal["item_types"])
    pictures.emplace_back(type["title"].get<std::string>(), type.value("icon_path", std::string()));
  // Guards the checks below against passing on too short a list, for instance when a key is
  // renamed and a loop finds nothing.
  ASSERT_GE(pictures.size(), 5u + 2u + 3u);
  std::set<std::string> distinct;
  for (const auto& [what, dentry] : pictures) {
    const auto png = backend.content().contents(dentry);
    ASSERT_TRUE(png) << what;
    // A PNG file begins with one byte that is no letter, followed by the letters PNG, so the three
    // characters from index 1 are compared.
    EXPECT_EQ(png->substr(1, 3), "PNG") << what;
    // The set holds whole file contents, not ids. Two ids that lead to the same bytes count once,
    // and the final sizes then differ.
    distinct.insert(*png);
  }
  EXPECT_EQ(distinct.size(), pictures.size());  // each its own picture, not one placeholder
}
