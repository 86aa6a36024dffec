#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "appframework/TipCenter.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBTokenObject.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ElearningCoreFixture.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Window.h"
#include "support/Gate.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

class OfflineDataManageTest : public ElearningCoreTest {
 protected:
  OfflineDataManageTest() {
    serveFromLoopback();
    setAccount("ann");
    signInAs(kAnn, "ann");
    plat::Reachability::shared()->startMonitoring();
    window->makeKeyAndVisible();
    observeChanges();
    // Every call answers by the last part of its path: "ok", "down" (a transport failure) or
    // "refused" (an answer that cannot be read).
    server.respond("POST", "/main/ok/.*", 200, "{}");
    server.respond("POST", "/main/down/.*", 500, R"({"message": "busy"})");
    server.respond("POST", "/main/refused/.*", 200, "not json");
  }

  static constexpr std::uint64_t kAnn = 11;
  static constexpr std::uint64_t kBob = 12;

  static std::shared_ptr<OfflineDataManage> queue() { return OfflineDataManage::sharedInstance(); }
  // A new session, its user read when `uid` is given (until then the empty user of no one).
  std::shared_ptr<UCCurrentUser> signInAs(std::optional<std::uint64_t> uid, const std::string& name = "") {
    signIn();
    const auto session = UCManager::getCurrentUser();
    if (uid) readUser(*session, *uid, name);
    return session;
  }
  static void readUser(UCCurrentUser& session, std::uint64_t uid, const std::string& name = "") {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setUserName(name);
    session.setUser(std::move(user));
  }
  void observeChanges() {
    const auto center = plat::NotificationCenter::defaultCenter();
    center->addObserver(OfflineDataManage::kArrayChangeNotification,
                        [this](const plat::Notification&) { ++changes; });
    // A record the server took is a settled study report, told once the lists say it is gone.
    center->addObserver(BaseModel::kStudyProgressChanged, [this](const plat::Notification&) {
      ++settled;
      EXPECT_GE(changes, settled);
    });
  }
  // A screen's call that failed without a network, handed to the queue.
  std::shared_ptr<::ApiRoutine> queueCall(const std::string& path, const std::string& body = "") {
    auto routine = ::ApiRoutine::create(screen);
    routine->setRequestUrl(path);
    routine->setResClassName(std::string("ResponeActiveObject"));
    if (body.empty())
      routine->request()->addParam(path, "what");
    else
      routine->setPostBodyString(body);
    queue()->addApiRoutine(*routine);
    return routine;
  }
  // A new process over the same sandbox: nothing in flight, the store read again from its file.
  void restart() {
    ::ApiRoutine::cancel_ByClassName(std::nullopt);
    OfflineDataManage::resetSharedInstance();
    plat::UserDefaults::resetStandard();
    tick();
  }
  bool settleRun() {
    return settle([&] {
      return queue()->status() == OfflineDataManage::kIdle && appfw::Message::queuedMessages().empty();
    });
  }
  std::vector<std::string> sentPaths() const {
    std::vector<std::string> paths;
    for (const auto& request : server.requests())
      paths.push_back(request.path.substr(std::string("/main/").size()));
    return paths;
  }
  static std::vector<std::string> pendingPaths() {
    std::vector<std::string> paths;
    for (const auto& record : queue()->offlineDataArray())
      paths.push_back(record->requestUrl().value_or(""));
    return paths;
  }
  static std::string stored(const std::string& givenKey) {
    return plat::UserDefaults::standard()
        ->objectForKey(appfw::ObjectStore::storeKey("OfflineDataObject", givenKey))
        .stringValue();
  }
  static plat::Value storedTime(const std::string& account) {
    return plat::UserDefaults::standard()->objectForKey(
        OfflineDataManage::lastSynchronousTimeCacheKeyFor(account));
  }

  std::shared_ptr<RecordingResponder> screen = std::make_shared<RecordingResponder>();
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  int changes = 0;
  int settled = 0;
};

using Paths = std::vector<std::string>;

TEST_F(OfflineDataManageTest, ARunSendsOldestFirstAndEndsEmptyWithTheWaitingTimeCleared) {
  queueCall("ok/1");
  const auto queuedAt = queue()->lastSynchronousDate();
  ASSERT_TRUE(queuedAt);
  time.advance(std::chrono::seconds(30));
  queueCall("ok/2", R"({"note": "a\nb"})");
  queueCall("ok/3");
  EXPECT_EQ(queue()->lastSynchronousDate(), queuedAt);
  EXPECT_EQ(queue()->getOfflineDataCount(), 3);
  EXPECT_EQ(changes, 0);

  // Stored under the account's keys as a JSON array of records with their present fields.
  const std::string key = OfflineDataManage::offlineDataCacheKeyFor("ann");
  EXPECT_EQ(key, appfw::md5Upper("OfflineData&ann"));
  const plat::Value list = plat::Value::fromJSON(stored(key));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["requestUrl"], plat::Value("ok/1"));
  EXPECT_EQ(list[0]["request"]["dictParam"]["what"], plat::Value("ok/1"));
  EXPECT_FALSE(list[0].contains("postBodyString"));
  EXPECT_EQ(list[1]["postBodyString"], plat::Value(R"({"note": "a\nb"})"));
  EXPECT_EQ(stored(OfflineDataManage::synchronousFailedDataCacheKeyFor("ann")), "[]");
  EXPECT_TRUE(storedTime("ann").isDate());

  queue()->startSynchronousOfflineData();
  queue()->startSynchronousOfflineData();  // running already: no second call
  EXPECT_EQ(queue()->status(), OfflineDataManage::kRunning);
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/1", "ok/2", "ok/3"}));
  EXPECT_EQ(server.requests().at(0).parts.size(), 2u);  // "what" and the current "app_id"
  EXPECT_NE(server.requests().at(1).body.find("a\\nb"), std::string::npos);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(settled, 3);
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
  EXPECT_FALSE(queue()->lastSynchronousDate());
  EXPECT_TRUE(storedTime("ann").isNull());
  EXPECT_EQ(stored(key), "[]");
  EXPECT_FALSE(queue()->currentSynchronousApi());
}

TEST_F(OfflineDataManageTest, TransportFailuresComeBackInTheOrderTheyFailedAndRefusalsAreDropped) {
  for (const char* path : {"down/a", "ok/b", "refused/c", "down/d", "ok/e"})
    queueCall(path);
  time.advance(std::chrono::minutes(5));
  queue()->startSynchronousOfflineData();
  const auto runStart = queue()->lastSynchronousDate();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"down/a", "ok/b", "refused/c", "down/d", "ok/e"}));
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(settled, 2);  // ok/b and ok/e: a record set aside or refused changed nothing studied
  EXPECT_EQ(pendingPaths(), (Paths{"down/a", "down/d"}));
  EXPECT_EQ(queue()->getSynchronousFailedCount(), 0);
  EXPECT_EQ(queue()->lastSynchronousDate(), runStart);
  EXPECT_NE(joinedLog().find("code 1: dropped"), std::string::npos);

  // What is stored loads back to the same pending list.
  restart();
  EXPECT_EQ(pendingPaths(), (Paths{"down/a", "down/d"}));
  EXPECT_EQ(queue()->lastSynchronousDate(), runStart);
}

TEST_F(OfflineDataManageTest, StoppingKeepsTheRecordFirstAndTheNextRunSendsItOnce) {
  queueCall("ok/1");
  queueCall("ok/2");
  queue()->startSynchronousOfflineData();
  const auto first = queue()->currentSynchronousApi();
  ASSERT_TRUE(first);
  queue()->stopSynchronousOfflineData();
  EXPECT_EQ(queue()->status(), OfflineDataManage::kIdle);
  EXPECT_FALSE(queue()->currentSynchronousApi());
  EXPECT_FALSE(first->isQueued());
  EXPECT_EQ(pendingPaths(), (Paths{"ok/1", "ok/2"}));
  queue()->stopSynchronousOfflineData();  // idle: nothing

  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/1", "ok/2"}));
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
}

TEST_F(OfflineDataManageTest, AClassWideCancelByAModelEndsTheRunInsteadOfStallingIt) {
  // The first answer waits until the cancel, so the call is still running then.
  const support::Gate released;
  std::atomic<int> served = 0;
  server.route("POST", "/main/ok/1",
               [&, released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 if (served++ == 0) released.wait();
                 response.contentType = "application/json";
                 response.body = "{}";
               });
  const support::StopOnExit stopFirst(server);
  queueCall("ok/1");
  queue()->startSynchronousOfflineData();
  tick();  // sending
  ASSERT_TRUE(queue()->currentSynchronousApi()->sending());
  ::ApiRoutine::cancel_ByClassName(std::string("ResponeActiveObject"));
  released.open();
  EXPECT_EQ(queue()->status(), OfflineDataManage::kIdle);
  EXPECT_EQ(pendingPaths(), (Paths{"ok/1"}));
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
}

TEST_F(OfflineDataManageTest, TheNetworkDroppingDuringARunEndsItWithOneTipAndNothingLost) {
  for (const char* path : {"down/1", "ok/2", "ok/3"})
    queueCall(path);
  queue()->startSynchronousOfflineData();
  const auto runStart = queue()->lastSynchronousDate();
  tick();  // the first call is sending
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(settleRun());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->kind, appfw::TipKind::Failure);
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "当前无网络连接，请联网后再同步数据");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pendingPaths(), (Paths{"ok/2", "ok/3", "down/1"}));
  EXPECT_EQ(queue()->lastSynchronousDate(), runStart);

  // Starting with no network ends at once, with the same tip.
  appfw::TipCenter::shared().dismissTips();
  queue()->startSynchronousOfflineData();
  EXPECT_EQ(queue()->status(), OfflineDataManage::kIdle);
  EXPECT_TRUE(appfw::TipCenter::shared().isShowingTip());

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  server.clearRequests();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/2", "ok/3", "down/1"}));
}

// A record saved offline is sent when the network comes back, as its tip promises, with no run
// started by hand; a network that stays away sends nothing.
TEST_F(OfflineDataManageTest, ARecordSavedOfflineIsSentWhenTheNetworkComesBack) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  queueCall("ok/1");
  ASSERT_TRUE(settleRun());
  EXPECT_TRUE(server.requests().empty());
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(settle([&] { return queue()->getOfflineDataCount() == 0 && changes == 1; }));
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/1"}));
}

TEST_F(OfflineDataManageTest, RecordsTheDiskCannotTakeAreKeptToldOnceAndWrittenWhenSpaceReturns) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // A folder where the store's file goes: no write reaches the disk, whoever runs the test.
  const std::string file = plat::UserDefaults::standard()->path();
  std::filesystem::remove(file);
  std::filesystem::create_directories(file + "/blocker");
  queueCall("ok/1");
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text,
            "存储空间不足，学习记录暂未保存到本机，请清理空间");
  appfw::TipCenter::shared().dismissTips();
  queueCall("ok/2");
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());
  EXPECT_EQ(pendingPaths(), (Paths{"ok/1", "ok/2"}));

  std::filesystem::remove_all(file);
  time.advance(plat::UserDefaults::kLongestRetryDelay);
  restart();
  EXPECT_EQ(pendingPaths(), (Paths{"ok/1", "ok/2"}));
}

TEST_F(OfflineDataManageTest, ARestartInTheMiddleOfARunLosesAndRepeatsNothing) {
  // "b" reaches the server before the process ends and is never answered to it: what the old
  // process had on the wire is not counted as sent by the new one.
  const support::Gate released;
  std::atomic<int> served = 0;
  server.route("POST", "/main/ok/b",
               [&, released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 if (served++ == 0) released.wait();
                 response.contentType = "application/json";
                 response.body = "{}";
               });
  const support::StopOnExit stopFirst(server);
  queueCall("down/a");
  queueCall("ok/b");
  queueCall("ok/c");
  queue()->startSynchronousOfflineData();
  // Run until "a" was set aside and "b" is on its way, then the process ends.
  ASSERT_TRUE(
      settle([&] { return queue()->getSynchronousFailedCount() == 1 && server.requestCount() >= 2; }));
  EXPECT_EQ(pendingPaths(), (Paths{"ok/b", "ok/c"}));
  restart();

  // The fresh queue merges the set-aside record behind the pending ones and stores that.
  EXPECT_EQ(pendingPaths(), (Paths{"ok/b", "ok/c", "down/a"}));
  EXPECT_EQ(queue()->getSynchronousFailedCount(), 0);
  EXPECT_EQ(stored(OfflineDataManage::synchronousFailedDataCacheKeyFor("ann")), "[]");
  EXPECT_EQ(plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("ann"))).size(), 3u);

  server.respond("POST", "/main/down/.*", 200, "{}");
  server.clearRequests();
  released.open();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/b", "ok/c", "down/a"}));
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
}

TEST_F(OfflineDataManageTest, QueuedCallsKeepNoCredentialsAndAreSignedAfreshWhenReplayed) {
  auto routine = ::ApiRoutine::create(screen);
  routine->setRequestUrl("ok/signed");
  routine->setResClassName(std::string("ResponeActiveObject"));
  routine->request()->addParam(5, "seconds");
  // Secrets no hex key, no signature in base64 and no JSON around them can spell by chance.
  routine->request()->addHeader("MAC id=\"~stale~\"", "Authorization");
  routine->request()->addHeader("sid=1", "Cookie");
  routine->request()->addHeader("~access~", "X-Access-Token");
  routine->request()->addHeader("kept", "X-Trace");
  queue()->addApiRoutine(*routine);
  // What the screen does with its routine afterwards is not part of the record.
  routine->request()->addParam(true, "isDownloadTaskRequest");

  const std::string text = stored(OfflineDataManage::offlineDataCacheKeyFor("ann"));
  for (const char* secret :
       {"Authorization", "~stale~", "Cookie", "sid=1", "Token", "~access~", "isDownloadTaskRequest"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_NE(text.find("X-Trace"), std::string::npos);

  restart();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.header("Authorization").rfind("MAC id=", 0), 0u);
  EXPECT_EQ(sent.header("Authorization").find("~stale~"), std::string::npos);
  EXPECT_EQ(sent.header("X-Access-Token").find("~access~"), std::string::npos);
  EXPECT_FALSE(sent.hasHeader("Cookie"));
  EXPECT_EQ(sent.header("X-Trace"), "kept");
}

// The study service's token travels in some addresses' query: a record keeps none of it on the
// disk, so a sign-out leaves no copy behind, and its replay carries the token of the sign-in
// that sends it (none while there is none).
TEST_F(OfflineDataManageTest, AQueuedAddressKeepsNoTokenAndIsSentWithTheSendersOwn) {
  const auto studyToken = [](const std::optional<std::string>& access) {
    const std::string service = OZBSDKSettings::current().keychainService;
    if (!access) {
      ASSERT_TRUE(OZBSDK::forgetSession());
      return;
    }
    OZBTokenObject token;
    token.accessToken = access;
    token.expireIn = 7200;
    plat::Error error;
    const std::string archive = token.archive().toPropertyList(&error);
    ASSERT_TRUE(plat::Keychain::shared()->set(service, OZBSDK::kTokenItemName,
                                              plat::Data(archive.begin(), archive.end())));
  };
  server.respond("POST", "/main/down/.*", 500, "{}");
  studyToken("~el-first~");
  auto routine = ::ApiRoutine::create(screen);
  routine->setRequestUrl("down/answer?accessToken=~el-first~&courseId=3&refresh_token=~el-refresh~");
  routine->setResClassName(std::string("ResponeActiveObject"));
  queue()->addApiRoutine(*routine);
  for (const char* secret : {"~el-first~", "~el-refresh~"})
    EXPECT_EQ(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")).find(secret), std::string::npos)
        << secret;

  // Signed out of the study service and in again: the replay is signed by the new sign-in.
  studyToken(std::nullopt);
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  studyToken("~el-second~");
  restart();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].param("accessToken"), "");
  EXPECT_EQ(requests[1].param("accessToken"), "~el-second~");
  EXPECT_EQ(requests[1].param("courseId"), "3");
  EXPECT_EQ(requests[1].param("refresh_token"), "");
  for (const char* secret : {"~el-first~", "~el-second~", "~el-refresh~"})
    EXPECT_EQ(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")).find(secret), std::string::npos)
        << secret;
}

// A record goes only under the session of the person who was studying, and every replay of it
// carries its one key, the same after a restart; a record kept before records had keys is given
// one at once.
TEST_F(OfflineDataManageTest, ARecordGoesOnlyUnderItsPersonsSessionAndAlwaysWithItsKey) {
  UCManager::setCurrentUser(nullptr);
  queueCall("ok/unsigned");  // nobody is signed in
  signInAs(kBob, "bob");
  queueCall("ok/signed");
  // The unsigned record is in the list of the account stored then, ann's; bob's is in his own.
  const plat::Value annList = plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")));
  ASSERT_EQ(annList.size(), 1u);
  EXPECT_EQ(annList[0]["account"], plat::Value(""));
  const plat::Value list = plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("bob")));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["account"], plat::Value(std::to_string(kBob)));
  const std::string key = list[0]["recordKey"].stringValue();
  EXPECT_EQ(key.size(), 36u);
  EXPECT_NE(annList[0]["recordKey"], list[0]["recordKey"]);

  server.respond("POST", "/main/ok/signed", 500, "{}");  // on the wire, unanswered: it goes again
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  // The unsigned record is ann's list's: not bob's to send.
  EXPECT_EQ(sentPaths(), (Paths{"ok/signed"}));
  EXPECT_EQ(pendingPaths(), (Paths{"ok/signed"}));
  restart();
  server.respond("POST", "/main/ok/signed", 200, "{}");
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  ASSERT_EQ(server.requestCount(), 2u);
  for (const auto& request : server.requests())
    EXPECT_EQ(request.header(OfflineDataObject::kRecordKeyHeader), key);
  EXPECT_TRUE(pendingPaths().empty());

  // Signed out, nothing goes; under ann's session, the record of no known person in her list does.
  UCManager::setCurrentUser(nullptr);
  server.clearRequests();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_TRUE(server.requests().empty());
  signInAs(kAnn, "ann");
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/unsigned"}));
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);

  // Kept before keys: given one, stored at once, the same at the next load.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      R"([{"requestUrl": "ok/old", "request": {"dictParam": {"a": "1"}}}])",
      appfw::ObjectStore::storeKey("OfflineDataObject", OfflineDataManage::offlineDataCacheKeyFor("ann"))));
  restart();
  const std::string made = queue()->offlineDataArray().at(0)->recordKey().value_or("");
  EXPECT_EQ(made.size(), 36u);
  const plat::Value kept = plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")));
  EXPECT_EQ(kept[0][std::string("recordKey")].stringValue(), made);
  restart();
  EXPECT_EQ(queue()->offlineDataArray().at(0)->recordKey().value_or(""), made);
}

// A record saved before the session's user is read is that user's once it is, through a token
// refresh; signed out it waits, under another person it is kept, and under its person's session
// it goes once. A record of no known person (kept before records named one) never goes while
// nobody is signed in.
TEST_F(OfflineDataManageTest, ARecordIsThePersonsWhoStudiedAcrossAUserReadARefreshAndASignOut) {
  const auto session = signInAs(std::nullopt);  // the user is not read yet
  queueCall("ok/early");
  readUser(*session, kAnn, "ann");
  auto refreshed = std::make_shared<UCMacToken>();
  refreshed->setAccessToken("renewed");
  refreshed->setMacKey("renewed key");
  session->setMacToken(refreshed);
  queueCall("ok/late");
  const plat::Value list = plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")));
  ASSERT_EQ(list.size(), 2u);
  for (const auto& record : list.arrayItems())
    EXPECT_EQ(record["account"], plat::Value(std::to_string(kAnn)));

  for (const auto& away : std::vector<std::function<void()>>{
           [] { UCManager::setCurrentUser(nullptr); },
           [&] { signInAs(kBob, "ann"); },  // another person, whatever name the list holds
       }) {
    away();
    queue()->reloadOfflineData();  // as after a sign-in
    ASSERT_TRUE(settleRun());
    queue()->startSynchronousOfflineData();
    ASSERT_TRUE(settleRun());
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(settleRun());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(pendingPaths(), (Paths{"ok/early", "ok/late"}));
  }
  // Ann signs in again: her records go by themselves, once.
  signInAs(kAnn, "ann");
  queue()->reloadOfflineData();
  ASSERT_TRUE(settle([&] { return queue()->getOfflineDataCount() == 0; }));
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/early", "ok/late"}));
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);

  // A session that ends before its user is read leaves its record to the list's account.
  signInAs(std::nullopt);
  queueCall("ok/unread");
  UCManager::setCurrentUser(nullptr);
  signInAs(std::nullopt);
  readUser(*UCManager::getCurrentUser(), kBob, "bob");
  server.clearRequests();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_TRUE(server.requests().empty());

  // Stored before records named their person: not sent while nobody is signed in.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      R"([{"requestUrl": "ok/old", "request": {"dictParam": {"a": "1"}}}])",
      appfw::ObjectStore::storeKey("OfflineDataObject", OfflineDataManage::offlineDataCacheKeyFor("ann"))));
  restart();
  UCManager::setCurrentUser(nullptr);
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(pendingPaths(), (Paths{"ok/old"}));
}

TEST_F(OfflineDataManageTest, ARecordForAnAddressThatIsNoServiceOfThisConfigurationIsDroppedUnsent) {
  LoopbackHttpServer elsewhere;
  elsewhere.respond("POST", "/.*", 200, "{}");
  auto stray = ::ApiRoutine::create(screen);
  stray->setHttpBaseUrl(elsewhere.baseUrl() + "/old");
  stray->setRequestUrl("ok/x");
  stray->setResClassName(std::string("ResponeActiveObject"));
  queue()->addApiRoutine(*stray);
  queueCall("ok/1");
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  EXPECT_EQ(sentPaths(), (Paths{"ok/1"}));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
}

TEST_F(OfflineDataManageTest, EachAccountHasItsOwnListsAndALateResultStaysWithItsAccount) {
  // Ann's first answer is held until bob's lists are the current ones: it comes late however
  // fast the machine answers.
  const support::Gate answered;
  server.route("POST", "/main/ok/ann1",
               [answered](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
                 answered.wait();
                 response.contentType = "application/json";
                 response.body = "{}";
               });
  queueCall("ok/ann1");
  queueCall("ok/ann2");
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));  // ann's first call is on the wire

  setAccount("bob");
  UCManager::setCurrentUser(nullptr);  // bob's record waits for his session
  queue()->reloadOfflineData();
  EXPECT_EQ(queue()->status(), OfflineDataManage::kIdle);
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
  EXPECT_FALSE(queue()->lastSynchronousDate());
  queueCall("ok/bob1");
  answered.open();
  // The clock stands while the call is on its way (moved, it would time the call out).
  ASSERT_TRUE(settle());
  // Ann's result changed only ann's stored list, and told bob's screens nothing.
  EXPECT_EQ(pendingPaths(), (Paths{"ok/bob1"}));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(settled, 0);
  EXPECT_EQ(sentPaths(), (Paths{"ok/ann1"}));
  const plat::Value anns = plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")));
  ASSERT_EQ(anns.size(), 1u);
  EXPECT_EQ(anns[0]["requestUrl"], plat::Value("ok/ann2"));
  EXPECT_EQ(stored(OfflineDataManage::synchronousFailedDataCacheKeyFor("ann")),
            "[]");  // taken, not set aside

  // A change of account noticed without a sign-in still never mixes the two.
  setAccount("ann");
  EXPECT_EQ(queue()->getOfflineDataCount(), 1);
  EXPECT_EQ(pendingPaths(), (Paths{"ok/ann2"}));
  EXPECT_TRUE(queue()->lastSynchronousDate());
  setAccount("bob");
  EXPECT_EQ(queue()->getOfflineDataCount(), 1);
  EXPECT_EQ(pendingPaths(), (Paths{"ok/bob1"}));
}

// A report asked for ann that could not go, as her session ended before it was due (the player
// closing as she signs out), is kept for her in her own list, whoever signs in next, and goes
// with her signature once she is back.
TEST_F(OfflineDataManageTest, AReportLeftUnsentBySignOutIsKeptForItsPersonAndSentUnderHerSession) {
  const auto report = [&](const std::string& path) {
    auto routine = ::ApiRoutine::create(screen);
    routine->send_url(path, std::string("ResponeActiveObject"));
    return routine;
  };
  const auto handOver = [&](const std::shared_ptr<::ApiRoutine>& routine) {
    EXPECT_TRUE(settle([&] { return !routine->isQueued(); }));
    EXPECT_EQ(routine->errorMsgCode(), ::ApiRoutine::kCodeNotSignedIn);
    EXPECT_TRUE(OfflineDataManage::keepFailedStudyReport(*routine, false));
  };
  const auto annsList = [] {
    return plat::Value::fromJSON(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")));
  };
  auto signedOut = report("ok/ann-span");
  UCManager::setCurrentUser(nullptr);
  handOver(signedOut);
  // Asked after the sign-out, and bob signed in before it was due.
  auto closing = report("ok/ann-stat");
  setAccount("bob");
  signInAs(kBob, "bob");
  handOver(closing);
  EXPECT_TRUE(server.requests().empty());
  const plat::Value kept = annsList();
  ASSERT_EQ(kept.size(), 2u);
  for (const auto& record : kept.arrayItems())
    EXPECT_EQ(record["account"], plat::Value(std::to_string(kAnn)));
  EXPECT_TRUE(storedTime("ann").isDate());
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);  // nothing in bob's

  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_TRUE(server.requests().empty());
  setAccount("ann");
  signInAs(kAnn, "ann");
  queue()->reloadOfflineData();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/ann-span", "ok/ann-stat"}));
  for (const auto& request : server.requests())
    EXPECT_TRUE(request.hasHeader("Authorization"));
  EXPECT_EQ(annsList().size(), 0u);
}

TEST_F(OfflineDataManageTest, AReloadForTheSameAccountDuringACallDoesNotSendItTwice) {
  // The first answer waits (bounded) until the reload is done, so the call is still running
  // then: a fast answer could otherwise end it first.
  const support::Gate gate;
  server.route("POST", "/main/ok/1",
               [gate, served = std::make_shared<std::atomic<int>>(0)](const LoopbackHttpRequest&,
                                                                      LoopbackHttpResponse& response) {
                 if ((*served)++ == 0) gate.wait();
                 response.contentType = "application/json";
                 response.body = "{}";
               });
  queueCall("ok/1");
  queueCall("ok/2");
  queue()->startSynchronousOfflineData();
  tick();  // sending
  ASSERT_TRUE(queue()->currentSynchronousApi()->sending());
  queue()->reloadOfflineData();
  EXPECT_EQ(pendingPaths(), (Paths{"ok/1", "ok/2"}));
  gate.open();
  queue()->startSynchronousOfflineData();
  ASSERT_TRUE(settleRun());
  EXPECT_EQ(sentPaths(), (Paths{"ok/1", "ok/2"}));
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
}

TEST_F(OfflineDataManageTest, UnreadableStoredListsLoadEmptyAndCleaningSavesEmptyLists) {
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      "[{not json",
      appfw::ObjectStore::storeKey("OfflineDataObject", OfflineDataManage::offlineDataCacheKeyFor("ann"))));
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(
      R"([1, {"requestUrl": "ok/kept", "request": {"dictParam": null}}])",
      appfw::ObjectStore::storeKey("OfflineDataObject",
                                   OfflineDataManage::synchronousFailedDataCacheKeyFor("ann"))));
  restart();
  EXPECT_EQ(pendingPaths(), (Paths{"ok/kept"}));
  const auto request = queue()->offlineDataArray().at(0)->request();
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->dictParam().isDictionary());
  EXPECT_TRUE(request->dictHeader().isDictionary());

  queueCall("ok/2");
  queue()->cleanOfflineData();
  EXPECT_EQ(queue()->getOfflineDataCount(), 0);
  EXPECT_EQ(stored(OfflineDataManage::offlineDataCacheKeyFor("ann")), "[]");
  EXPECT_EQ(stored(OfflineDataManage::synchronousFailedDataCacheKeyFor("ann")), "[]");
}

}  // namespace
