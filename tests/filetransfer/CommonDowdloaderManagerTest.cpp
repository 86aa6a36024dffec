#include "filetransfer/CommonDowdloaderManager.h"

#include <gtest/gtest.h>

#include <set>

#include "filetransfer/CFTErrorHelper.h"
#include "filetransfer/CommonFileDB.h"
#include "filetransfer/DownloadTestSupport.h"
#include "foundation/categories/ZXUStringEncrypt.h"

namespace {

// GB 18030 text that is not valid UTF-8: it must arrive byte for byte.
const std::string kGbText = "\xc4\xe3\xba\xc3\xa3\xac\xca\xc0\xbd\xe7";

class CommonDowdloaderManagerTest : public DownloadTest {
 protected:
  CommonDowdloaderManagerTest() {
    cs.addFile(FakeContentService::makeFile("d1", "/docs/a.txt", "a.txt", kGbText));
    cs.addFile(FakeContentService::makeFile("d2", "/docs/b.bin", "b.bin", std::string(3000, 'b')));
    manager->addObserver(observer);
  }
  bool start(const std::string& dentryId, const std::string& path, Caller& caller,
             const std::string& md5 = "", std::int64_t size = 0, const std::string& session = "s",
             CommonDownloadSessionRefreshBlock refresh = nullptr) {
    return manager->downloadWithDentryId(dentryId, session, path, md5, size, std::move(refresh),
                                         caller.progress(), caller.callBack());
  }
  bool finished(const Caller& caller) {
    return support::runMainUntil([&] {
      settle();
      return caller.succeeded.has_value();
    });
  }
  std::optional<CommonFileInfo> storedRow(const std::string& key) {
    std::optional<std::vector<CommonFileInfo>> rows;
    manager->db()->queryCommonFileListWithDbDentryIdList({key}, [&](const auto& r) { rows = r; });
    EXPECT_TRUE(support::runMainUntil([&] { return rows.has_value(); }));
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front();
  }

  std::shared_ptr<CommonDowdloaderManager> manager = makeManager();
  std::shared_ptr<StateRecorder> observer = std::make_shared<StateRecorder>();
};

TEST_F(CommonDowdloaderManagerTest, DownloadsTheBytesAsTheyArrivedAndForgetsTheFinishedRecord) {
  const std::string path = sandbox.path("a.txt");
  Caller caller;
  ASSERT_TRUE(start("d1", path, caller, zxu_md5String32(kGbText)));
  ASSERT_TRUE(finished(caller));
  EXPECT_TRUE(*caller.succeeded);
  EXPECT_GT(caller.progressCalls, 0);
  EXPECT_EQ(readFile(path), kGbText);
  settle();
  EXPECT_EQ(observer->statesOf("d1"),
            (std::vector{CommonFileDownloadStateDownloading, CommonFileDownloadStateSucceeded}));
  EXPECT_FALSE(storedRow("d1"));
  EXPECT_FALSE(manager->cachedCommonFile("d1"));
  EXPECT_TRUE(reportsSoFar().empty());
  const auto calls = service->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fileIdentifier, manager->getTmpFileNameForDbDentryId("d1"));
}

TEST_F(CommonDowdloaderManagerTest, AnExistingFileIsCheckedBeforeItCountsAsDone) {
  const std::string path = sandbox.path("a.txt");
  const std::string md5 = zxu_md5String32(kGbText);
  struct Case {
    std::string name;
    std::string present;
    std::string md5;
    bool doneAtOnce;
  };
  const Case cases[] = {
      {"matching digest (upper case)", kGbText, md5, true},
      {"no digest known", "anything", "", true},
      {"a stale file", "stale", md5, false},
      {"an empty file", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, c.present);
    const std::size_t before = transfers();
    Caller caller;
    std::string expected = c.md5;
    if (c.name.find("upper") != std::string::npos)
      std::transform(expected.begin(), expected.end(), expected.begin(), ::toupper);
    EXPECT_TRUE(start("d1", path, caller, expected));
    if (c.doneAtOnce) {
      ASSERT_TRUE(caller.succeeded.has_value());
      EXPECT_TRUE(*caller.succeeded);
      settle();
      EXPECT_EQ(transfers(), before);
      EXPECT_EQ(readFile(path), c.present);
    } else {
      EXPECT_FALSE(caller.succeeded.has_value());
      ASSERT_TRUE(finished(caller));
      EXPECT_TRUE(*caller.succeeded);
      EXPECT_EQ(transfers(), before + 1);
      EXPECT_EQ(readFile(path), kGbText);
    }
    std::filesystem::remove(path);
  }
}

TEST_F(CommonDowdloaderManagerTest, TheSameKeyTwiceIsOneTransferServingBothCallers) {
  const std::string path = sandbox.path("b.bin");
  Caller first, second;
  // The first transfer may not end before the second caller asks.
  cs.holdDownloads();
  EXPECT_TRUE(start("d2", path, first));
  EXPECT_FALSE(start("d2", path, second));
  cs.releaseDownloads();
  ASSERT_TRUE(finished(first));
  ASSERT_TRUE(finished(second));
  EXPECT_TRUE(*first.succeeded);
  EXPECT_TRUE(*second.succeeded);
  EXPECT_EQ(first.progressCalls, second.progressCalls);
  EXPECT_EQ(transfers(), 1u);
}

TEST_F(CommonDowdloaderManagerTest, KeysOfTwoSizesAreIndependentDownloads) {
  Caller whole, thumb;
  EXPECT_TRUE(start("d2", sandbox.path("whole.bin"), whole, "", 0));
  EXPECT_TRUE(start("d2", sandbox.path("thumb.bin"), thumb, "", 2048));
  ASSERT_TRUE(finished(whole));
  ASSERT_TRUE(finished(thumb));
  EXPECT_TRUE(*whole.succeeded && *thumb.succeeded);
  const auto calls = service->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].fileIdentifier, calls[1].fileIdentifier);
  EXPECT_NE(calls[0].url, calls[1].url);
  const auto sent = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(sent.size(), 2u);
  std::set<std::string> sizes{sent[0].param("size"), sent[1].param("size")};
  EXPECT_EQ(sizes, (std::set<std::string>{"", "2048"}));
  settle();
  EXPECT_EQ(observer->statesOf("d2").back(), CommonFileDownloadStateSucceeded);
  EXPECT_EQ(observer->statesOf("d2_2048").back(), CommonFileDownloadStateSucceeded);
}

TEST_F(CommonDowdloaderManagerTest, AnMd5MismatchDeletesTheFileAndFailsWithoutRetryOrReport) {
  const std::string path = sandbox.path("a.txt");
  Caller caller;
  ASSERT_TRUE(start("d1", path, caller, zxu_md5String32("something else")));
  ASSERT_TRUE(finished(caller));
  EXPECT_FALSE(*caller.succeeded);
  EXPECT_EQ(caller.error.domain, "CommonDowdloaderManagerDomain");
  EXPECT_EQ(caller.error.code, 0);
  EXPECT_EQ(caller.error.localizedDescription(), "Md5 检验失败！");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(transfers(), 1u);
  const auto row = storedRow("d1");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->downloadState, CommonFileDownloadStateFailed);
  EXPECT_TRUE(reportsSoFar().empty());
}

// Every kind of failure against the policy: when the attempts run (seconds after the start),
// how the download ends and what is reported.
TEST_F(CommonDowdloaderManagerTest, RetryPolicy) {
  struct Case {
    std::string name;
    std::vector<ScriptedAttempt> script;
    std::vector<double> attemptsAt;
    bool succeeds;
    long long finalCode;
    std::optional<std::int64_t> reportedTries;
  };
  const auto timeout = ScriptedAttempt::fail(urlError(-1001));
  const Case cases[] = {
      {"time-outs back off by 3 s steps, then fail with one report",
       {timeout, timeout, timeout, timeout, timeout, timeout},
       {0, 3, 9, 18, 30, 45},
       false,
       -1001,
       5},
      {"a time-out then success reports one retry", {timeout}, {0, 3}, true, 0, 1},
      {"a token refusal is retried after 1 s",
       {ScriptedAttempt::fail(serverError("UC/AUTH_TOKEN_EXPIRED"))},
       {0, 1},
       true,
       0,
       1},
      {"a refusal with status 200 is retried after half a second",
       {ScriptedAttempt::fail(urlError(-1011), 200)},
       {0, 0.5},
       true,
       0,
       1},
      {"a session refusal without a refresh fails at once",
       {ScriptedAttempt::fail(serverError("CS/SESSION_NOT_FOUND"), 403)},
       {0},
       false,
       401,
       std::nullopt},
      {"any other failure is final at once",
       {ScriptedAttempt::fail(urlError(-1011), 500)},
       {0},
       false,
       -1011,
       std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dentryId = "d1";
    const std::string path = sandbox.path("retry" + std::to_string(++n));
    const std::size_t callsBefore = service->calls().size();
    const std::size_t reportsBefore = reportsSoFar().size();
    service->script(c.script);
    Caller caller;
    ASSERT_TRUE(start(dentryId, path, caller));
    // The clock moves from one due timer to the next; each attempt is stamped with the time it
    // was made at.
    std::vector<double> seen;
    const auto started = plat::Clock::current().monotonic();
    std::size_t seenCalls = callsBefore;
    support::walkClock(std::chrono::seconds(60), [&] {
      settle();
      const double elapsed =
          std::chrono::duration<double>(plat::Clock::current().monotonic() - started).count();
      for (; seenCalls < service->calls().size(); ++seenCalls)
        seen.push_back(elapsed);
      if (caller.succeeded) return false;
      if (seen.size() == c.attemptsAt.size() && c.succeeds) {
        EXPECT_TRUE(finished(caller));
        return false;
      }
      return true;
    });
    EXPECT_EQ(seen, c.attemptsAt);
    ASSERT_TRUE(caller.succeeded.has_value());
    EXPECT_EQ(*caller.succeeded, c.succeeds);
    if (!c.succeeds) {
      EXPECT_EQ(caller.error.code, c.finalCode);
    }
    const auto all = reportsSoFar(reportsBefore + (c.reportedTries ? 1 : 0));
    ASSERT_EQ(all.size(), reportsBefore + (c.reportedTries ? 1 : 0));
    if (c.reportedTries) {
      EXPECT_EQ(all.back()["try_times"], *c.reportedTries);
      EXPECT_EQ(all.back()["lastStatus"], c.succeeds ? "success" : "failure");
      const std::string url = all.back()["url"];
      EXPECT_NE(url.find("session="), std::string::npos) << url;
      EXPECT_EQ(url.find("session=s"), std::string::npos) << url;
    }
    const auto record = manager->cachedCommonFile(dentryId);
    if (c.succeeds) {
      EXPECT_FALSE(record);
    } else {
      ASSERT_TRUE(record);
      EXPECT_EQ(record->downloadState, CommonFileDownloadStateFailed);
    }
    manager->deleteCommonFileWithDentryId(dentryId, 0);
  }
}

TEST_F(CommonDowdloaderManagerTest, ACancelledTransferChangesNothing) {
  service->script({ScriptedAttempt::fail(urlError(-999))});
  Caller caller;
  ASSERT_TRUE(start("d1", sandbox.path("a.txt"), caller));
  advance(20);
  EXPECT_FALSE(caller.succeeded.has_value());
  EXPECT_EQ(service->calls().size(), 1u);
  EXPECT_EQ(manager->cachedCommonFile("d1")->downloadState, CommonFileDownloadStateDownloading);
}

TEST_F(CommonDowdloaderManagerTest, ASessionRefusalIsRetriedWithTheRefreshedSession) {
  cs.requireSession("fresh");
  std::vector<std::string> asked;
  Caller caller;
  ASSERT_TRUE(start("d1", sandbox.path("a.txt"), caller, "", 0, "stale",
                    [&](const std::string& id, const std::string& old, const plat::Error& error) {
                      asked.push_back(id + " " + old + " " +
                                      std::to_string(CFTErrorHelper::isSessionError(error)));
                      return std::string("fresh");
                    }));
  ASSERT_TRUE(finished(caller));
  EXPECT_TRUE(*caller.succeeded);
  EXPECT_EQ(asked, (std::vector<std::string>{"d1 stale 1"}));
  const auto sent = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].param("session"), "fresh");
  const auto all = reportsSoFar(1);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]["try_times"], 1);
  EXPECT_EQ(all[0]["url"].get<std::string>().find("fresh"), std::string::npos);

  // Without a refresh the same refusal (403) is final at once.
  Caller unrefreshed;
  ASSERT_TRUE(start("d2", sandbox.path("b.bin"), unrefreshed, "", 0, "stale"));
  ASSERT_TRUE(finished(unrefreshed));
  EXPECT_FALSE(*unrefreshed.succeeded);
  EXPECT_TRUE(CFTErrorHelper::isSessionError(unrefreshed.error));
  EXPECT_EQ(cs.requests("GET", "/v0.1/download").size(), 3u);
}

TEST_F(CommonDowdloaderManagerTest, ABrokenNetworkParksTheDownloadUntilReachabilityReturns) {
  auto& reachability = *plat::Reachability::shared();
  reachability.setStatus(plat::Reachability::Status::NotReachable);
  service->script({ScriptedAttempt::fail(urlError(-1009))});
  Caller caller;
  ASSERT_TRUE(start("d1", sandbox.path("a.txt"), caller));
  advance(30);
  EXPECT_EQ(manager->cachedRetryInfoCount(), 1u);
  EXPECT_EQ(service->calls().size(), 1u);
  EXPECT_FALSE(caller.succeeded.has_value());

  reachability.setStatus(plat::Reachability::Status::ReachableViaWWAN);
  EXPECT_EQ(manager->cachedRetryInfoCount(), 0u);
  ASSERT_TRUE(finished(caller));
  EXPECT_TRUE(*caller.succeeded);
  EXPECT_EQ(service->calls().size(), 2u);
  EXPECT_EQ(reportsSoFar(1).at(0)["try_times"], 1);
}

TEST_F(CommonDowdloaderManagerTest, ANetworkAwayForTheWholeWaitGetsOneLastAttempt) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  service->script({ScriptedAttempt::fail(urlError(-1009)), ScriptedAttempt::fail(urlError(-1009))});
  Caller caller;
  ASSERT_TRUE(start("d1", sandbox.path("a.txt"), caller));
  advance(59.5);
  EXPECT_EQ(service->calls().size(), 1u);
  advance(0.5);
  EXPECT_EQ(service->calls().size(), 2u);
  ASSERT_TRUE(caller.succeeded.has_value());
  EXPECT_FALSE(*caller.succeeded);
  EXPECT_EQ(caller.error.code, -1009);
  EXPECT_EQ(manager->cachedRetryInfoCount(), 0u);
  EXPECT_EQ(reportsSoFar(1).at(0)["try_times"], 5);
}

TEST_F(CommonDowdloaderManagerTest, PauseKeepsTheCallersAndDeleteReleasesThem) {
  const std::string path = sandbox.path("a.txt");
  service->script({ScriptedAttempt::hangs()});
  Caller caller;
  ASSERT_TRUE(start("d1", path, caller));
  settle();
  manager->pauseDownloadWithDentryId("d1", 0);
  manager->pauseDownloadWithDentryId("d1", 0);  // not downloading any more: nothing
  settle();
  EXPECT_EQ(manager->cachedCommonFile("d1")->downloadState, CommonFileDownloadStatePaused);
  EXPECT_FALSE(caller.succeeded.has_value());
  EXPECT_FALSE(storedRow("d1"));
  EXPECT_EQ(observer->statesOf("d1"),
            (std::vector{CommonFileDownloadStateDownloading, CommonFileDownloadStatePaused}));

  // The next start serves the waiting caller too.
  Caller again;
  ASSERT_TRUE(start("d1", path, again));
  ASSERT_TRUE(finished(again));
  EXPECT_TRUE(*caller.succeeded && *again.succeeded);

  // Deleting a running download stops it and tells its callers, not the observers.
  service->script({ScriptedAttempt::hangs()});
  Caller deleted;
  ASSERT_TRUE(start("d2", sandbox.path("b.bin"), deleted));
  settle();
  const std::size_t heard = observer->heard.size();
  manager->deleteCommonFileWithDentryId("d2", 0);
  settle();
  ASSERT_TRUE(deleted.succeeded.has_value());
  EXPECT_FALSE(*deleted.succeeded);
  EXPECT_EQ(deleted.error.code, -999);
  EXPECT_FALSE(manager->cachedCommonFile("d2"));
  EXPECT_FALSE(storedRow("d2"));
  EXPECT_EQ(observer->heard.size(), heard);
}

TEST_F(CommonDowdloaderManagerTest, ADownloadCutOffByTheEndOfTheProcessReadsBackAsFailed) {
  service->script({ScriptedAttempt::hangs()});
  Caller caller;
  ASSERT_TRUE(start("d1", sandbox.path("a.txt"), caller));
  settle();
  // The row is written behind the start; the process ends only once it is.
  ASSERT_TRUE(storedRow("d1"));
  writeFile(sandbox.path("there.bin"), "x");

  auto next = makeManager();  // the same user after a restart
  std::optional<std::vector<CommonFileInfo>> states;
  next->batchGetCommonFileListWithDentryIdList(
      {"d1", "d9", "d3", "extra"}, {sandbox.path("a.txt"), sandbox.path("none"), sandbox.path("there.bin")},
      {plat::Value(0), plat::Value(0), plat::Value(0)}, [&](const auto& files) { states = files; });
  ASSERT_TRUE(support::runMainUntil([&] { return states.has_value(); }));
  ASSERT_EQ(states->size(), 3u);
  EXPECT_EQ((*states)[0].downloadState, CommonFileDownloadStateFailed);
  EXPECT_EQ((*states)[1].downloadState, CommonFileDownloadStateNone);
  EXPECT_EQ((*states)[2].downloadState, CommonFileDownloadStateSucceeded);
  EXPECT_EQ(next->cachedCommonFile("d1")->downloadState, CommonFileDownloadStateFailed);
  EXPECT_FALSE(next->cachedCommonFile("d3"));
}

}  // namespace

namespace {

TEST_F(CommonDowdloaderManagerTest, AnEntryWithoutAnIdFailsAtOnceWithoutSendingAnything) {
  Caller caller;
  ASSERT_TRUE(start("", sandbox.path("none.bin"), caller));
  ASSERT_TRUE(finished(caller));
  EXPECT_FALSE(*caller.succeeded);
  EXPECT_TRUE(caller.error);
  EXPECT_EQ(transfers(), 0u);
  EXPECT_EQ(manager->cachedCommonFile("")->downloadState, CommonFileDownloadStateFailed);
}

}  // namespace

namespace {

TEST_F(CommonDowdloaderManagerTest, OnlyFilesBelowTenMebibytesAreCheckedAfterTheTransfer) {
  struct Case {
    std::string dentryId;
    std::size_t bytes;
    bool succeeds;
  };
  const Case cases[] = {{"nine", 9u << 20, false}, {"eleven", 11u << 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dentryId);
    service->script({ScriptedAttempt::writing(std::string(c.bytes, 'z'))});
    const std::string path = sandbox.path(c.dentryId);
    Caller caller;
    ASSERT_TRUE(start(c.dentryId, path, caller, zxu_md5String32("not these bytes")));
    ASSERT_TRUE(finished(caller));
    EXPECT_EQ(*caller.succeeded, c.succeeds);
    EXPECT_EQ(std::filesystem::exists(path), c.succeeds);
  }
}

// The size the caller's record holds is what the file must come to: a transfer of other bytes is
// retried as a refused answer and then fails, and leaves no file behind.
TEST_F(CommonDowdloaderManagerTest, TheFileMustHaveTheSizeTheCallerKnows) {
  for (const std::int64_t bytes : {3000, 3001}) {
    SCOPED_TRACE(bytes);
    const std::string path = sandbox.path("b-" + std::to_string(bytes));
    Caller caller;
    ASSERT_TRUE(manager->downloadWithDentryId("d2", "s", path, "", 0, nullptr, caller.progress(),
                                              caller.callBack(), bytes));
    ASSERT_TRUE(support::runMainUntilTimersDue([&] {
      settle();
      return caller.succeeded.has_value();
    }));
    EXPECT_EQ(service->calls().back().expectedFileBytes, bytes);
    EXPECT_EQ(*caller.succeeded, bytes == 3000);
    EXPECT_EQ(std::filesystem::exists(path), bytes == 3000);
  }
}

}  // namespace
