// Advertisement slots, display names with the visitor-name cache, the per-user store and the
// label that shows a name.

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>

#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"
#include "platform/ui/Label.h"
#include "social/me/sdk/MeSdkFixture.h"
#include "social/me/sdk/MeUserDataSaveService.h"
#include "social/me/sdk/MeUserInterface.h"
#include "social/me/sdk/MeUserService.h"
#include "support/BadAnswers.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

using namespace std::chrono_literals;
using plat::Value;

// The canned answers and the request count both go by this path, so the two cannot drift apart.
constexpr const char* kQuery = "/v0.1/pages/users/actions/query";

// Runs a synchronous call off the main thread, with a bound.
template <class F>
auto offMain(F call) -> decltype(call()) {
  // The call runs on its own thread while this one keeps turning the main loop, so work the call
  // hands to the main loop can still be done. Captures by reference are fine, since the helper
  // does not return before the call has.
  auto future = std::async(std::launch::async, std::move(call));
  if (!support::runMainUntil([&] { return future.wait_for(0s) == std::future_status::ready; })) {
    ADD_FAILURE() << "the synchronous call did not answer";
    // A future from std::async waits for its task when destroyed, so leaving the function here
    // would hang on the very call that is stuck. Aborting ends the run instead.
    std::abort();
  }
  // The result is ready by now, so this does not block; an exception thrown by the call comes out
  // here, on the test's thread.
  return future.get();
}

class MeNamesTest : public MeSdkTest {
 protected:
  std::shared_ptr<MeUserProtocol> users() { return manager->userService(); }
  std::shared_ptr<MeUserDataSaveProtocol> store() { return manager->userDataSaveService(); }
  // The total since the server started, whatever the answers were, so the tests compare it with
  // running totals (1, 2, 3, 4) and not with differences.
  std::size_t queries() const {
    std::size_t n = 0;
    for (const auto& r : requests())
      n += r.path == kQuery ? 1 : 0;
    return n;
  }
  // A later call replaces the earlier answer for the same path, which is how a test changes a
  // person's name on the server.
  void answerNames(const std::string& body) { server.respond("POST", kQuery, 200, body); }
};

TEST_F(MeNamesTest, AnAdSlotMapsNullWeightsToZeroAndAnUnmappableAnswerFails) {
  // Several keys differ from the fields they fill: cached_deadline goes to cacheEndTime,
  // time_interval to playSpecTime and cmp to cmpAddress.
  server.respond("GET", "/v0.1/ads/square_top", 200, R"({"name": "square_top", "width": 640.5, "height": 180,
      "isDefault": true,
      "close_flag": 1, "cached_deadline": "2030-01-01T00:00:00Z", "time_interval": 5,
      "items": [{"dentry_id": "d1", "cmp": null, "url": "https://ads.example/1", "weight": null,
                 "addtion": "x"}]})");
  // The blocks it hands out point back at this object, so it has to outlive the request; hence the
  // wait before the scope ends.
  Outcome<std::optional<MeAdSimpleList>> slot;
  manager->meADService()->getADListWithName("square_top", slot.success(), slot.failure());
  ASSERT_TRUE(slot.wait());
  ASSERT_EQ(slot.successes.size(), 1u);
  const auto& list = std::get<0>(slot.successes[0]);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->cacheEndTime, "2030-01-01T00:00:00Z");
  EXPECT_EQ(list->playSpecTime, 5);
  // The field holds whole numbers: 640.5 loses its fraction and is not rounded up to 641.
  EXPECT_EQ(list->width, 640);
  EXPECT_EQ(list->isDefault, 1);
  ASSERT_EQ(list->items.size(), 1u);
  EXPECT_EQ(list->items[0].weight, 0);
  // A null text becomes an empty one, as the null weight becomes 0, so readers of an item need no
  // null case.
  EXPECT_EQ(list->items[0].cmpAddress, "");
  EXPECT_EQ(list->items[0].addtion, "x");
  EXPECT_EQ(lastTarget(), "/v0.1/ads/square_top");

  // The answer is sound JSON with status 200; what is wrong is a text where the list of items
  // belongs.
  server.respond("GET", "/v0.1/ads/odd", 200, R"({"items": "none"})");
  Outcome<std::optional<MeAdSimpleList>> odd;
  manager->meADService()->getADListWithName("odd", odd.success(), odd.failure());
  ASSERT_TRUE(odd.wait());
  // An answer the slot's field table does not read is refused before the service sees it.
  EXPECT_TRUE(odd.successes.empty());
  EXPECT_EQ(odd.failures.size(), 1u);

  server.respond("GET", "/v0.1/ads/down", 500, "{}");
  Outcome<std::optional<MeAdSimpleList>> down;
  manager->meADService()->getADListWithName("down", down.success(), down.failure());
  ASSERT_TRUE(down.wait());
  EXPECT_EQ(down.failures.size(), 1u);
}

TEST_F(MeNamesTest, OnlyAnAnswerOfTheNamesFieldTableGivesNames) {
  // The helper gets one good body, the labelled bad ones, a way to install a body on the server
  // and a probe that says whether names came back.
  support::expectOnlyGoodAnswersPass(
      R"([{"user_id": 8, "name": "Ben"}])",
      {{"a uid past 64 bits", std::string(R"({"items": [{"user_id": )") + support::kNumberPast64Bits + "}]}"},
       {"names that are no list", R"({"items": {"user_id": 8}})"}},
      [&](const std::string& body) { answerNames(body); },
      [&] {
        // A missing value means the answer was refused. An accepted but empty list would still
        // count as a value.
        return offMain([&] { return users()->getVisitorNameArrayNet(std::vector<std::uint64_t>{8}); })
            .has_value();
      });
}

TEST_F(MeNamesTest, NamesArePostedAsUserIdsAndAnUnknownVisitorIsNamedByTheUid) {
  answerNames(R"([])");
  // This uid is 2^64 - 1, the largest there is. It would turn into -1 as a signed number and lose
  // digits as a double, so it has to come through the request, the item and the name unchanged.
  const MeUserNameItem unknown = offMain([&] { return users()->getUserNameCache(18446744073709551615ull); });
  EXPECT_EQ(unknown.uid, 18446744073709551615ull);
  EXPECT_EQ(unknown.name, "18446744073709551615");
  // Parsed values are compared, so spacing in the body does not matter, but a uid posted as text
  // instead of a number would.
  EXPECT_EQ(Value::fromJSON(requests().back().body),
            Value::fromJSON(R"([{"user_id": 18446744073709551615}])"));

  // A missing list and an empty one are treated alike: both post an empty array and give back an
  // empty list, not a missing one.
  for (const auto& input :
       {std::optional<std::vector<std::uint64_t>>(), std::optional(std::vector<std::uint64_t>{})}) {
    const auto none = offMain([&] { return users()->getVisitorNameArrayNet(input); });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // The request before the loop carried a uid, so finding an empty array in the first round
    // shows that a missing list is still posted.
    EXPECT_EQ(requests().back().body, "[]");
  }

  // Both answer shapes; uids as digit texts are read.
  answerNames(R"({"items": [{"user_id": "7", "name": "Ann"}, {"user_id": 8, "name": "Ben"}]})");
  // Here the list sits under "items", while the answers above were bare arrays. Uid 7 comes as
  // text and 8 as a number.
  const auto two = offMain([&] { return users()->getVisitorNameArrayNet(std::vector<std::uint64_t>{7, 8}); });
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0].uid, 7u);
  EXPECT_EQ((*two)[1].name, "Ben");

  server.respond("POST", kQuery, 500, R"({"code": "MYPAGE/OUT_OF_SERVICE"})");
  plat::Error error;
  // The single-name call reports trouble twice over: no value, and the caller's error filled in.
  EXPECT_FALSE(offMain([&] { return users()->getVisitorNameNet(7, &error); }));
  EXPECT_TRUE(error);
  // This call returns an item and not an optional, so a failed request ends in the digits. Ann,
  // fetched for uid 7 by the list call above, is not used here: that call did not leave her name
  // where this one would find it.
  EXPECT_EQ(offMain([&] { return users()->getUserNameCache(7); }).name, "7");
}

TEST_F(MeNamesTest, AStoredNameServesTwelveHoursAndADeadlineTooFarAheadIsStale) {
  answerNames(R"([{"user_id": 9, "name": "Old"}])");
  EXPECT_EQ(offMain([&] { return users()->getVisitorNameCache(9, false); })->name, "Old");
  EXPECT_EQ(queries(), 1u);

  answerNames(R"([{"user_id": 9, "name": "New"}])");
  // Eleven hours are inside the twelve, so the old name is given and the count stays at 1,
  // although the server would now say "New".
  time.advance(11h);
  EXPECT_EQ(offMain([&] { return users()->getVisitorNameCache(9, false); })->name, "Old");
  EXPECT_EQ(queries(), 1u);

  // 11 + 2 = 13 hours since the fetch, one past the limit, so the name is asked for again.
  time.advance(2h);
  EXPECT_EQ(offMain([&] { return users()->getVisitorNameCache(9, false); })->name, "New");
  EXPECT_EQ(queries(), 2u);
  // The fetched name replaced the stored one.
  EXPECT_EQ(offMain([&] { return store()->getUserNameItem(9); })->name, "New");

  // The clock was set back: a deadline 20 hours ahead is not believed.
  MeUserNameItem ahead;
  ahead.uid = 9;
  ahead.name = "Ahead";
  // Deadlines are in milliseconds. A fresh one lies 12 hours ahead, and 8 * 3600 * 1000 =
  // 28,800,000 ms adds 8 more, which makes 20. No name saved under the present clock could have
  // that.
  ahead.deadline = MeUserNameItem::freshDeadline() + 8 * 3600 * 1000;
  offMain([&] {
    store()->saveUserNameItem(ahead);
    return 0;
  });
  // "New" is what the server still answers; "Ahead" would mean the stored item had been believed.
  EXPECT_EQ(offMain([&] { return users()->getVisitorNameCache(9, false); })->name, "New");
  EXPECT_EQ(queries(), 3u);

  // Forced, the server is asked whatever is stored.
  offMain([&] { return users()->getVisitorNameCache(9, true); });
  // Query three has only just brought a name for this uid, so the fourth request comes from the
  // flag and not from age.
  EXPECT_EQ(queries(), 4u);
}

TEST_F(MeNamesTest, TheStoreKeepsNamesPerUserAndIgnoresUidZero) {
  MeUserNameItem item;
  item.uid = 5;
  item.name = "  ";
  // The store picks its file by the user centre's current uid, so the user has to be set before
  // the first access.
  useFolderOf(100);
  offMain([&] {
    store()->saveUserNameItem(item);
    // A missing item is accepted and changes nothing; the key check below would show an extra
    // entry.
    store()->saveUserNameItem(std::nullopt);
    MeUserNameItem zero;
    store()->saveUserNameItem(zero);
    return 0;
  });
  const std::string file = plat::Sandbox::documents() + "/rar.od.irodov.me/100/meUserDataSave.plist";
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const auto back = offMain([&] { return store()->getUserNameItem(5); });
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "");  // a blank name is stored empty
  EXPECT_EQ(back->deadline, item.deadline);
  EXPECT_FALSE(offMain([&] { return store()->getUserNameItem(0); }));
  // Uid 0 wrote nothing.
  const Value root = Value::fromPropertyList(*plat::AtomicFile::read(file));
  // Names are filed under the uid in decimal text, so uid 5 has the key "5".
  EXPECT_EQ(root["meUserDataNameItemKey"].keys(), std::vector<std::string>{"5"});

  // Another user, and nobody signed in ("0"), have files of their own.
  useFolderOf(200);
  // The name saved under user 100 must not show up for user 200, though the uid asked for is the
  // same.
  EXPECT_FALSE(offMain([&] { return store()->getUserNameItem(5); }));
  UCManager::setCurrentUser(nullptr);
  EXPECT_FALSE(offMain([&] { return store()->getUserNameItem(5); }));
  // This folder has seen nothing but a read in this test, so reading alone is enough to create the
  // file.
  EXPECT_TRUE(
      std::filesystem::exists(plat::Sandbox::documents() + "/rar.od.irodov.me/0/meUserDataSave.plist"));
  useFolderOf(100);
  EXPECT_TRUE(offMain([&] { return store()->getUserNameItem(5); }));
}

TEST_F(MeNamesTest, AReusedLabelKeepsTheLastPersonsNameWhenAnEarlierAnswerComesLast) {
  // Copies share one gate: the route waits on its captured copy while the test opens this one.
  const support::Gate bAnswered;
  server.route("POST", kQuery,
               [bAnswered](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
                 // Both requests go to the same path, so the uid in the posted body tells whose
                 // answer is due.
                 const Value body = Value::fromJSON(request.body);
                 const std::uint64_t uid = body[0]["user_id"].unsignedLongLongValue();
                 if (uid == 1) {
                   // A's answer is held until B's has been shown.
                   bAnswered.wait();
                 }
                 response.contentType = "application/json";
                 response.body =
                     uid == 1 ? R"([{"user_id": 1, "name": "Alice"}])" : R"([{"user_id": 2, "name": "Bob"}])";
               });
  // Declared after the gate and before the label, so on leaving it is destroyed after the label
  // and before the gate.
  const support::StopOnExit stopFirst(server);
  auto label = std::make_shared<plat::Label>();
  std::vector<MeUserNameItem> completions;
  MeUserInterface::me_setTextWithUid(
      label, 1, [&](const MeUserNameItem& item, const plat::Error&) { completions.push_back(item); });
  // Until a name arrives the label shows the uid's digits, at once and without waiting for the
  // server.
  EXPECT_EQ(label->text(), "1");
  EXPECT_EQ(MeUserInterface::me_uid(*label), 1u);
  // Opening the gate from B's completion fixes the order: A's answer cannot leave the server until
  // B's name has been handled.
  MeUserInterface::me_setTextWithUid(label, 2, [&](const MeUserNameItem& item, const plat::Error&) {
    completions.push_back(item);
    bAnswered.open();
  });
  EXPECT_EQ(label->text(), "2");
  // Both completions write to locals of this test, so it must not end before the second has run.
  ASSERT_TRUE(support::runMainUntil([&] { return completions.size() == 2; }));
  EXPECT_EQ(label->text(), "Bob");
  EXPECT_EQ(completions[0].uid, 2u);
  EXPECT_EQ(completions[1].uid, 1u);
  // A's completion reports what the label shows now.
  EXPECT_EQ(completions[1].name, "Bob");
}

TEST_F(MeNamesTest, SignedInNamesComeFromTheUserCentre) {
  auto user = std::make_shared<UCUser>();
  user->setUid(77);
  auto current = std::make_shared<UCCurrentUser>();
  current->setUser(user);
  auto token = std::make_shared<UCMacToken>();
  // A token with its key is what separates this session from that of useFolderOf, which the SDK
  // treats as a visitor.
  token->setAccessToken("access");
  token->setMacKey("key");
  current->setMacToken(token);
  UCManager::setCurrentUser(current);
  ASSERT_TRUE(UCManager::isAuthenticated());
  // The user centre already holds the person, so its loader answers without a request.
  auto carol = std::make_shared<UCUser>();
  carol->setUid(78);
  carol->setNickName("Carol");
  UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(carol, 78, false);

  auto label = std::make_shared<plat::Label>();
  std::optional<MeUserNameItem> completed;
  MeUserInterface::me_setTextWithUid(
      label, 78, [&](const MeUserNameItem& item, const plat::Error&) { completed = item; });
  ASSERT_TRUE(support::runMainUntil([&] { return completed.has_value(); }));
  EXPECT_EQ(label->text(), "Carol");
  EXPECT_EQ(completed->uid, 78u);
  EXPECT_EQ(completed->name, "Carol");
  // The user centre's own label code knows the uid too, so the label was passed on to it.
  EXPECT_EQ(UCUserInterface::uid(*label), 78u);

  EXPECT_EQ(offMain([&] { return users()->getUserNameCache(78); }).name, "Carol");
  // Neither the label nor the direct read asked the visitor names address.
  EXPECT_EQ(queries(), 0u);
  // Both hold state for the whole process; without the resets Carol would still be known to the
  // tests that follow.
  UCEUserInfoCache::resetSharedForTesting();
  UCUserInterface::resetForTesting();
}

TEST_F(MeNamesTest, StoreAccessWaitsForItsSerialQueue) {
  // The protocol pointer is cast to the concrete service to get at its queue.
  const auto service = std::dynamic_pointer_cast<MeUserDataSaveService>(store());
  ASSERT_TRUE(service);
  EXPECT_EQ(service->queue()->label(), "MeUserDataSave.queue");
  const support::Gate released;
  // The queue runs one job at a time, so this waiting job keeps back whatever is queued after it.
  service->queue()->async([released] { released.wait(); });
  auto reading = std::async(std::launch::async, [&] { return store()->getUserNameItem(5); });
  // While the queue is held the read cannot have touched the file.
  EXPECT_EQ(reading.wait_for(50ms), std::future_status::timeout);
  released.open();
  // The main loop is left alone during this wait, so the read must be able to finish on its own
  // queue without help from the main thread.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return reading.wait_for(0s) == std::future_status::ready; }));
  // Nothing was saved for uid 5 in this sandbox, so the finished read gives no item.
  EXPECT_FALSE(reading.get());
}

}  // namespace
