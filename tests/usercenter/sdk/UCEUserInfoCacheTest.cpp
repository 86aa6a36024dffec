// The user-information cache against a loopback user centre: merged lookups, memory hits, the
// not-exist memory, failures that keep cached records, the disk level and who owns it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "UCManagerTestSupport.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "platform/app/Application.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Label.h"
#include "support/Gate.h"
#include "usercenter/sdk/UCEUserDb.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEUserInfoOperation.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCServiceDao.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

using namespace std::chrono_literals;

std::shared_ptr<UCUser> userWith(std::uint64_t uid, const std::string& nick) {
  auto user = std::make_shared<UCUser>();
  user->setUid(uid);
  user->setNickName(nick);
  return user;
}

// One callback's answer. The state is shared with the callback, so an answer that arrives after
// a failed test has returned lands nowhere harmful.
struct Answer {
  struct State {
    bool called = false;
    std::shared_ptr<UCUser> user;
    int type = -1;
    plat::Error error;
  };
  // Must stay declared before the references below. Members are initialised in declaration order,
  // and each reference binds to a field of this state.
  std::shared_ptr<State> state = std::make_shared<State>();
  bool& called = state->called;
  std::shared_ptr<UCUser>& user = state->user;
  int& type = state->type;
  plat::Error& error = state->error;

  UCEUserInfoComplete block() const {
    // Captures the shared pointer by value, not the Answer itself, so the state lives as long as
    // either of them.
    return [state = state](const std::shared_ptr<UCUser>& u, int t, const plat::Error& e) {
      EXPECT_FALSE(state->called) << "called twice";
      state->called = true, state->user = u, state->type = t, state->error = e;
    };
  }
};

// Answers user lookups with a plain GET of "/users/<uid>" at the loopback user centre, so that
// the cache is seen against a server without the user centre's own cache in between.
class LoopbackUserLookup : public UCManagerProtocol {
 public:
  // Names the one method this manager takes over.
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string&, plat::Error* error) override {
    UCServiceDao dao("/users/" + std::to_string(uid));
    const plat::Value json = dao.get(plat::Value::dictionary(), ModelClass::undeclared(), error);
    // Anything but a dictionary gives a null user, with the error left as the lookup set it.
    return json.isDictionary() ? UCUser::fromJSONDictionary(json, error) : nullptr;
  }
};

class UCEUserInfoCacheTest : public UCManagerTestBase {
 protected:
  // The member initialisers have run by now, so the cache already exists when user 42 is signed
  // in. It has to look up the signed-in user when it is used, not when it is created.
  UCEUserInfoCacheTest() {
    UCEUserInfoCache::resetSharedForTesting();
    UCManager::injectManager(std::make_shared<LoopbackUserLookup>());
    me->setUser(userWith(42, "me"));
    UCManager::setCurrentUser(me);
  }
  ~UCEUserInfoCacheTest() override {
    // Disk work is finished first, then the callbacks it queued on the main loop, and only then is
    // the cache released. In another order, work of this test could run into the next one.
    if (cache) cache->waitForDiskWork();
    plat::RunLoop::runUntilIdle();
    cache.reset();
    UCEUserInfoCache::resetSharedForTesting();
  }

  // The full path as the server sees it. The lookup above passes only "/users/<uid>", and the API
  // path is put in front on the way.
  std::string userPath(std::uint64_t uid) const { return apiPath() + "/users/" + std::to_string(uid); }
  std::size_t lookups(std::uint64_t uid) const { return requestsTo("GET", userPath(uid)).size(); }
  // Runs the disk queue dry, then the main queue.
  void settle() {
    // Disk work can queue callbacks on the main loop, so the main loop has to come second.
    cache->waitForDiskWork();
    plat::RunLoop::runUntilIdle();
  }

  std::shared_ptr<UCCurrentUser> me = std::make_shared<UCCurrentUser>();
  std::shared_ptr<UCEUserInfoCache> cache = UCEUserInfoCache::create();
};

TEST_F(UCEUserInfoCacheTest, ConcurrentNetworkLookupsOfOneUidShareOneRequest) {
  const support::Gate released;
  server.get(userPath(7), [released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    released.wait();
    response.status = 200;
    response.body = R"({"user_id": 7, "nick_name": "seven"})";
    response.contentType = "application/json";
  });

  Answer first, second;
  cache->userInfoFromNetworkWithUid(7, first.block());
  cache->userInfoFromNetworkWithUid(7, second.block());
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  // Both callbacks must be waiting before the gate opens. Otherwise the second lookup could start
  // after the first was answered, and a single request would say nothing about merging.
  ASSERT_TRUE(support::runMainUntil([&] { return cache->networkCallbacksWaiting(7) == 2; }));
  released.open();

  ASSERT_TRUE(support::runMainUntil([&] { return first.called && second.called; }));
  EXPECT_EQ(lookups(7), 1u);
  ASSERT_TRUE(first.user);
  // Compares pointers: both callers receive the same object, so a change made by one is seen by
  // the other.
  EXPECT_EQ(first.user, second.user);
  EXPECT_EQ(first.user->nickName(), "seven");
  // The network lookup reports the memory type for a user it found, while userInfoWithUid reports
  // none for one it had to fetch. Callers cannot use this value to tell whether a request was
  // sent.
  EXPECT_EQ(first.type, UCEUserInfoCacheTypeMemory);
  EXPECT_FALSE(first.error);
  // Found at the server: kept in memory and on disk.
  settle();
  EXPECT_TRUE(cache->userInfoExistsWithUid(7));
  EXPECT_EQ(cache->userInfoFromDiskSyncWithUid(7)->nickName(), "seven");
}

// Lookups run on queues: without the user definition the user centre cannot be asked, and the
// lookups answer an error instead of throwing across their queue.
TEST_F(UCEUserInfoCacheTest, ALookupWithoutTheUserDefinitionAnswersAnError) {
  // Takes away the loopback lookup set up by the fixture, so the call goes the regular way, which
  // needs the user definition.
  UCManager::injectManager(nullptr);
  plat::Bundle::main().setResourcePath(sandbox.path("Library"));
  // Paths found earlier are remembered. Without forgetting them, the definition could still be
  // found at its old place in spite of the new resource path.
  plat::Bundle::forgetSubBundlePaths();
  Answer answer;
  cache->userInfoWithUid(77, answer.block());
  ASSERT_TRUE(support::runMainUntil([&] { return answer.called; }));
  EXPECT_FALSE(answer.user);
  EXPECT_TRUE(answer.error);

  // A label's text goes through the shared cache the same way: it keeps its placeholder.
  const auto label = std::make_shared<plat::Label>();
  bool completed = false;
  plat::Error labelError;
  UCUserInterface::setTextWithUid(label, 78, std::string("..."),
                                  [&](const std::shared_ptr<UCUser>&, const plat::Error& error) {
                                    completed = true;
                                    labelError = error;
                                  });
  ASSERT_TRUE(support::runMainUntil([&] { return completed; }));
  EXPECT_EQ(label->text(), "...");
  EXPECT_TRUE(labelError);
}

TEST_F(UCEUserInfoCacheTest, AMemoryHitAnswersBeforeTheCallReturns) {
  cache->updateUserInfo(userWith(7, "seven"), 7, false);
  Answer answer;
  cache->userInfoWithUid(7, answer.block());
  // No run of the main loop comes between the call and this check, so a memory hit has to answer
  // inside the call.
  ASSERT_TRUE(answer.called);
  EXPECT_EQ(answer.type, UCEUserInfoCacheTypeMemory);
  EXPECT_EQ(answer.user->nickName(), "seven");
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UCEUserInfoCacheTest, UidZeroAnswersAtOnceWithAnErrorAndSendsNothing) {
  Answer async, network;
  cache->userInfoWithUid(0, async.block());
  cache->userInfoFromNetworkWithUid(0, network.block());
  for (const Answer* answer : {&async, &network}) {
    ASSERT_TRUE(answer->called);
    EXPECT_FALSE(answer->user);
    EXPECT_EQ(answer->error.domain, kUCErrorDomain);
  }
  // Storing under uid 0 is ignored, so a user without a uid can never be found as if it were
  // cached.
  cache->updateUserInfo(userWith(0, "nobody"), 0);
  EXPECT_FALSE(cache->userInfoExistsWithUid(0));
  EXPECT_EQ(server.requestCount(), 0u);
}

// Kept on disk too: after a restart without a network the store still knows the name.
TEST_F(UCEUserInfoCacheTest, ALookupOfTheUserCentreKeepsItsAnswerInMemoryAndOnDisk) {
  server.respond("GET", userPath(8), 200, R"({"user_id": 8, "nick_name": "eight"})");
  Answer answer;
  cache->userInfoWithUid(8, answer.block());
  ASSERT_TRUE(support::runMainUntil([&] { return answer.called; }));
  ASSERT_TRUE(answer.user) << answer.error.domain << " " << answer.error.code << " "
                           << answer.error.localizedDescription();
  EXPECT_EQ(answer.user->nickName(), "eight");
  // The type is none because the user came from the server and not from a cache level.
  EXPECT_EQ(answer.type, UCEUserInfoCacheTypeNone);
  // The callback may run before the record is written, so the disk is checked only after its queue
  // is empty.
  settle();
  EXPECT_TRUE(cache->userInfoExistsWithUid(8));
  ASSERT_TRUE(cache->userInfoFromDiskSyncWithUid(8));
  EXPECT_EQ(cache->userInfoFromDiskSyncWithUid(8)->nickName(), "eight");
}

TEST_F(UCEUserInfoCacheTest, ANotExistAnswerDropsTheUserAndIsNeverAskedAgain) {
  // Each code has a uid of its own, so what is remembered for the first case cannot answer the
  // second.
  const struct {
    const char* code;
    std::uint64_t uid;
  } cases[] = {{"UC/USER_NOT_EXIST", 9}, {"UC/ACCOUNT_NOT_EXIST", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    server.respond("GET", userPath(c.uid), 404, errorJSON(c.code));
    // An old record is put on both levels first. Otherwise the checks that it is gone would hold
    // without anything having been removed.
    cache->updateUserInfo(userWith(c.uid, "old"), c.uid);
    settle();

    Answer first, again;
    cache->userInfoFromNetworkWithUid(c.uid, first.block());
    ASSERT_TRUE(support::runMainUntil([&] { return first.called; }));
    // The second lookup is answered from the remembered result, with the same error and without
    // another request, as the count of 1 below shows.
    cache->userInfoFromNetworkWithUid(c.uid, again.block());
    ASSERT_TRUE(support::runMainUntil([&] { return again.called; }));

    EXPECT_EQ(lookups(c.uid), 1u);
    EXPECT_FALSE(again.user);
    EXPECT_EQ(again.type, UCEUserInfoCacheTypeNone);
    EXPECT_EQ(first.error, again.error);
    settle();
    EXPECT_FALSE(cache->userInfoExistsWithUid(c.uid));
    EXPECT_FALSE(cache->userInfoFromDiskSyncWithUid(c.uid));
  }
}

TEST_F(UCEUserInfoCacheTest, ANetworkFailureKeepsTheCachedRecord) {
  server.respond("GET", userPath(11), 500, R"({"code": "UC/INTERNAL", "message": "down"})");
  cache->updateUserInfo(userWith(11, "kept"), 11);
  settle();

  Answer network, async;
  cache->userInfoFromNetworkWithUid(11, network.block());
  ASSERT_TRUE(support::runMainUntil([&] { return network.called; }));
  EXPECT_TRUE(cache->userInfoExistsWithUid(11));
  // With memory empty, the next lookup can find the kept record only on disk.
  cache->clearMemory();
  cache->userInfoWithUid(11, async.block());
  ASSERT_TRUE(support::runMainUntil([&] { return async.called; }));

  // The two entry points differ on failure: the network lookup reports the error and no user,
  // whereas userInfoWithUid falls back to the record and reports no error.
  EXPECT_TRUE(network.error);
  EXPECT_FALSE(network.user);
  // The lookup a screen makes answers the record kept, as it would without the network.
  ASSERT_TRUE(async.user) << async.error.localizedDescription();
  EXPECT_EQ(async.user->nickName(), "kept");
  EXPECT_FALSE(async.error);
  settle();
  EXPECT_EQ(cache->userInfoFromDiskSyncWithUid(11)->nickName(), "kept");
  // A failure is not remembered: the next lookup asks again.
  Answer retry;
  cache->userInfoFromNetworkWithUid(11, retry.block());
  ASSERT_TRUE(support::runMainUntil([&] { return retry.called; }));
  // A lower bound, because the userInfoWithUid call in between may have sent a request too.
  EXPECT_GE(lookups(11), 2u);
}

// A name the user centre cannot give for want of the network: the label shows the record kept,
// or keeps its placeholder when there is none or it does not read (a damaged record answers
// none), and each is asked for again once the network is back.
TEST_F(UCEUserInfoCacheTest, ALabelTheNetworkFailedShowsTheKeptNameAndLoadsWhenTheNetworkReturns) {
  const auto shared = UCEUserInfoCache::sharedUserInfoCache();
  shared->updateUserInfo(userWith(21, "kept"), 21);
  // The record of user 21 has to be written before the same database is opened a second time
  // below.
  shared->waitForDiskWork();
  {
    // Damaged records: not JSON, and one of another user.
    const auto path = UCEUserDb(42).path();
    const auto store = sqlite::DatabaseQueue::open(path, "damage");
    ASSERT_TRUE(store);
    store->inDatabase([](sqlite::Database& db) {
      // Record 22 cannot be parsed. Record 23 parses but holds uid 99, so it must not be shown
      // under 23. User 24 gets no record at all.
      for (const auto& [id, json] : {std::pair{"22", "{not json"}, std::pair{"23", R"({"user_id": 99})"}})
        ASSERT_TRUE(db.executeUpdate(std::string("REPLACE INTO ") + UCEUserDb::kTableName +
                                         " (id, json, createdTime) VALUES (?, ?, ?)",
                                     {id, json, "0"}));
    });
  }
  // Forces user 21 to be read from disk, the same way as the damaged records.
  shared->clearMemory();
  for (const std::uint64_t uid : {21, 22, 23, 24})
    server.respond("GET", userPath(uid), 500, R"({"code": "UC/INTERNAL", "message": "down"})");

  // The placeholder of each label is its uid as text, so only user 21, whose record reads, shows
  // something else while the server fails.
  const struct {
    std::uint64_t uid;
    const char* offline;
  } cases[] = {{21, "kept"}, {22, "22"}, {23, "23"}, {24, "24"}};
  std::vector<std::shared_ptr<plat::Label>> labels;
  for (const auto& c : cases) {
    auto label = std::make_shared<plat::Label>();
    // Shared with the callback: the label's binding calls it again when the name comes.
    const auto completed = std::make_shared<bool>(false);
    UCUserInterface::setTextWithUid(
        label, c.uid, std::to_string(c.uid),
        [completed](const std::shared_ptr<UCUser>&, const plat::Error&) { *completed = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return *completed; }));
    // The completion can run before other queued work. Emptying the loop makes sure the text
    // checked is the one that stays.
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(label->text(), c.offline) << c.uid;
    labels.push_back(std::move(label));
  }

  // The answers are exchanged before the status changes, so the reload started by that change
  // already gets the names.
  for (const auto& c : cases)
    server.respond("GET", userPath(c.uid), 200,
                   R"({"user_id": )" + std::to_string(c.uid) + R"(, "nick_name": "online )" +
                       std::to_string(c.uid) + R"("})");
  plat::Reachability::shared()->startMonitoring();
  // Set to not reachable first, so that the next line is a real change to reachable whatever the
  // status was before.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  const auto allOnline = [&] {
    // Labels were added in the order of the cases, so one index serves both.
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i]->text() != "online " + std::to_string(cases[i].uid)) return false;
    return true;
  };
  EXPECT_TRUE(support::runMainUntil(allOnline)) << labels[0]->text() << ", " << labels[1]->text() << ", "
                                                << labels[2]->text() << ", " << labels[3]->text();
  // The reachability object is shared by the whole process. Resetting it keeps this status from
  // reaching later tests.
  plat::Reachability::resetShared();
}

TEST_F(UCEUserInfoCacheTest, TheSynchronousLookupRefusesTheMainThreadAndReadsOldDiskRecords) {
  plat::Error error;
  // The test body runs on the main thread, so the call is refused at once with an error of its own
  // instead of blocking on disk or network.
  EXPECT_FALSE(cache->userInfoSyncWithUid(12, &error));
  EXPECT_EQ(error.domain, UCEUserInfoCache::kErrorDomain);
  EXPECT_EQ(error.code, UCEUserInfoCache::kErrorCalledOnMainThread);

  cache->updateUserInfo(userWith(12, "twelve"), 12);
  settle();
  cache->clearMemory();
  // Thirty days is far beyond the hour after which a record counts as overdue, and the synchronous
  // lookup still answers it.
  time.advance(std::chrono::hours(24 * 30));
  std::shared_ptr<UCUser> found;
  // The main thread stands in join() and runs no loop, so the lookup must finish without any help
  // from it. Joining also makes it correct to read the result afterwards.
  std::thread([&] { found = cache->userInfoSyncWithUid(12); }).join();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->nickName(), "twelve");
  // The synchronous lookup leaves this disk record on disk and does not bring it into memory.
  EXPECT_FALSE(cache->userInfoExistsWithUid(12));
  EXPECT_EQ(server.requestCount(), 0u);

  // Not on disk either: the server, and the answer is cached on both levels.
  server.respond("GET", userPath(13), 200, R"({"user_id": 13, "nick_name": "thirteen"})");
  std::thread([&] { found = cache->userInfoSyncWithUid(13, &error); }).join();
  ASSERT_TRUE(found);
  settle();
  EXPECT_TRUE(cache->userInfoExistsWithUid(13));
}

TEST_F(UCEUserInfoCacheTest, AMemoryWarningEmptiesMemoryAndLeavesTheDisk) {
  cache->updateUserInfo(userWith(14, "fourteen"), 14);
  settle();
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationDidReceiveMemoryWarningNotification);
  // Lets a handler that was queued on the main loop do its work before memory is checked.
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(cache->userInfoExistsWithUid(14));
  EXPECT_TRUE(cache->userInfoFromDiskSyncWithUid(14));
}

TEST_F(UCEUserInfoCacheTest, TheStoreFollowsTheSignedInUser) {
  cache->updateUserInfo(userWith(15, "fifteen"), 15);
  settle();
  EXPECT_TRUE(cache->userInfoFromDiskSyncWithUid(15));

  auto other = std::make_shared<UCCurrentUser>();
  other->setUser(userWith(43, "other"));
  UCManager::setCurrentUser(other);
  // After the change of account neither level answers with a record of the earlier one, so user 43
  // does not see what was cached for user 42.
  EXPECT_FALSE(cache->userInfoExistsWithUid(15));
  EXPECT_FALSE(cache->userInfoFromDiskSyncWithUid(15));

  UCManager::setCurrentUser(me);
  // The record of user 42 was set aside, not deleted: signing in again makes it readable from
  // disk.
  EXPECT_TRUE(cache->userInfoFromDiskSyncWithUid(15));
  EXPECT_NE(UCEUserDb(42).path().find("/com.vqj.uc/42/uccuser_db"), std::string::npos);
}

// A page that draws people on the main thread after another sign-in reads memory only: the new
// account's store opens off the main thread, at its first write or read there.
TEST_F(UCEUserInfoCacheTest, AChangeOfSignedInUserOpensNoStoreOnTheMainThread) {
  // The path is put together by hand, so the check itself does not open a store through UCEUserDb.
  const std::string store = plat::Sandbox::documents() + "/com.vqj.uc/46/uccuser_db";
  auto other = std::make_shared<UCCurrentUser>();
  other->setUser(userWith(46, "other"));
  UCManager::setCurrentUser(other);
  EXPECT_FALSE(cache->userInfoExistsWithUid(15));
  EXPECT_FALSE(cache->userInfoFromMemoryWithUid(16));
  // The two memory reads above ran under the new account, and the file is still not there.
  EXPECT_FALSE(std::filesystem::exists(store));

  cache->updateUserInfo(userWith(17, "seventeen"), 17);
  // The write happens on the disk queue, so the file can be expected only after this wait.
  settle();
  EXPECT_TRUE(std::filesystem::exists(store));
  EXPECT_TRUE(cache->userInfoFromDiskSyncWithUid(17));
}

TEST_F(UCEUserInfoCacheTest, TheStoreLivesOnceUnderDomainAndUserAndAStoreInTheDoubledFolderMoves) {
  const std::string folder = plat::Sandbox::documents() + "/com.vqj.uc/44";
  std::string path;
  {
    // The inner block ends the life of the store object before its file is moved.
    UCEUserDb db(44);
    path = db.path();
    db.saveUserInfo(userWith(18, "eighteen"));
  }
  EXPECT_EQ(path, folder + "/uccuser_db");

  // A store left where earlier builds put it is taken up, and the doubled folders go.
  const std::string doubled = folder + "/com.vqj.uc/44/uccuser_db";
  std::filesystem::create_directories(folder + "/com.vqj.uc/44");
  // Moves a real store, so the next opening finds valid contents and only the place is wrong.
  std::filesystem::rename(path, doubled);
  {
    UCEUserDb db(44);
    // Opening the store for user 44 has already taken the file back to its proper folder, and the
    // record came along.
    ASSERT_TRUE(db.getUserInfoWithUid(18));
    EXPECT_EQ(db.getUserInfoWithUid(18)->nickName(), "eighteen");
  }
  EXPECT_FALSE(std::filesystem::exists(doubled));
  EXPECT_FALSE(std::filesystem::exists(folder + "/com.vqj.uc"));
}

TEST_F(UCEUserInfoCacheTest, ARecordIsOverdueAfterAnHour) {
  UCEUserDb db(42);
  // A uid without a record is not overdue, and neither is a missing uid, so false does not mean
  // that a fresh record exists.
  EXPECT_FALSE(db.isOverdueWithUid(16));
  EXPECT_FALSE(db.isOverdueWithUid(std::nullopt));
  db.saveUserInfo(userWith(16, "sixteen"));
  // The two steps stand on either side of the hour: 3599 seconds is not overdue, 3601 is.
  time.advance(3599s);
  EXPECT_FALSE(db.isOverdueWithUid(16));
  time.advance(2s);
  EXPECT_TRUE(db.isOverdueWithUid(16));
  // Being overdue does not remove a record. It stays readable until it is removed explicitly.
  EXPECT_EQ(db.getUserInfoWithUid(16)->nickName(), "sixteen");
  db.removeUserInfoWithUid(16);
  EXPECT_FALSE(db.getUserInfoWithUid(16));
}

TEST_F(UCEUserInfoCacheTest, TheMemoryLevelHasACountLimit) {
  // Stores one user more than the limit, in ascending order. Uid 1, the oldest, has to make room
  // and the newest stays.
  for (std::uint64_t uid = 1; uid <= UCEUserInfoCache::kMemoryCountLimit + 1; ++uid)
    cache->updateUserInfo(userWith(uid, "u"), uid, false);
  EXPECT_FALSE(cache->userInfoExistsWithUid(1));
  EXPECT_TRUE(cache->userInfoExistsWithUid(UCEUserInfoCache::kMemoryCountLimit + 1));
  EXPECT_EQ(cache->maxMemoryCost(), 200u);
}

TEST_F(UCEUserInfoCacheTest, AnOperationAnswersUnlessCancelled) {
  cache->updateUserInfo(userWith(17, "seventeen"), 17, false);
  std::shared_ptr<UCUser> seen;
  auto operation = UCEUserInfoOperation::initWithUid(
      17, [&](const auto&, const std::shared_ptr<UCUser>& user, const plat::Error&) { seen = user; }, cache);
  operation->start();
  // The user is in memory, so the operation answers inside start() and no loop has to run.
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->nickName(), "seventeen");

  server.respond("GET", userPath(18), 200, R"({"user_id": 18})");
  bool called = false;
  auto cancelled = UCEUserInfoOperation::initWithUid(
      18, [&](const auto&, const auto&, const plat::Error&) { called = true; }, cache);
  cancelled->start();
  // Cancelled before the main loop runs again, so an answer delivered there cannot have got in
  // first.
  cancelled->cancel();
  ASSERT_TRUE(support::runMainUntil([&] { return server.requestCount() >= 1; }));
  settle();
  // Cancelling silences the callback but does not stop the lookup, whose answer is still cached.
  // Waiting for it shows that the answer had come when the last check finds the callback uncalled.
  ASSERT_TRUE(support::runMainUntil([&] { return cache->userInfoExistsWithUid(18); }));
  EXPECT_FALSE(called);
}

}  // namespace
