#include "filetransfer/CommonFileTransmissionManager.h"

#include <gtest/gtest.h>

#include "filetransfer/DownloadTestSupport.h"

namespace {

class CommonFileTransmissionManagerTest : public DownloadTest {
 protected:
  CommonFileTransmissionManagerTest() {
    CommonFileTransmissionManager::resetSharedInstance();
    cs.addFile(FakeContentService::makeFile("d1", "/docs/a.txt", "a.txt", "alpha"));
    cs.addFile(FakeContentService::makeFile("d2", "/docs/b.txt", "b.txt", "beta"));
  }
  ~CommonFileTransmissionManagerTest() override {
    settle();
    CommonFileTransmissionManager::resetSharedInstance();
  }
  CommonFileTransmissionManager& facade() { return CommonFileTransmissionManager::sharedInstance(); }
  void signIn(std::uint64_t uid) {
    facade().setCurrentUserId(uid);
    managers.push_back(facade().currentDownloaderManager());
  }
  bool download(const std::string& dentryId, const std::string& path, Caller& caller) {
    return facade().downloadWithDentryId(dentryId, "s", path, "", 0, nullptr, caller.progress(),
                                         caller.callBack());
  }
  bool finished(const Caller& caller) {
    return support::runMainUntil([&] {
      settle();
      return caller.succeeded.has_value();
    });
  }
};

TEST_F(CommonFileTransmissionManagerTest, BeforeTheFirstUserNothingRunsAndNobodyWaits) {
  Caller caller;
  EXPECT_FALSE(download("d1", sandbox.path("a.txt"), caller));
  facade().pauseDownloadWithDentryId("d1");
  facade().deleteCommonFileWithDentryId("d1");
  std::optional<std::vector<CommonFileInfo>> states;
  facade().batchGetCommonFileListWithDentryIdList({"d1"}, {sandbox.path("a.txt")},
                                                  [&](const auto& files) { states = files; });
  ASSERT_TRUE(states.has_value());
  EXPECT_TRUE(states->empty());
  plat::Error error;
  EXPECT_FALSE(facade().quickUploadWithMd5("m", "s", "p", "/p", "n", "", 0, 0, nullptr, &error));
  EXPECT_EQ(error.domain, CommonFileTransmissionManager::kErrorDomain);
  settle();
  EXPECT_EQ(transfers(), 0u);
  EXPECT_FALSE(caller.succeeded.has_value());
}

TEST_F(CommonFileTransmissionManagerTest, ObserversAndManagersBelongToTheirUser) {
  auto observer = std::make_shared<StateRecorder>();
  signIn(1);
  const auto first = facade().currentDownloaderManager();
  facade().addObserver(observer);
  facade().setMaxDownloadRetryTimes(2);
  EXPECT_EQ(CFTContentSeviceUploadHelper::sharedInstance().currentUid(), 1u);

  Caller a;
  ASSERT_TRUE(download("d1", sandbox.path("a.txt"), a));
  ASSERT_TRUE(finished(a));
  settle();
  EXPECT_EQ(observer->statesOf("d1").back(), CommonFileDownloadStateSucceeded);

  signIn(2);
  EXPECT_NE(facade().currentDownloaderManager(), first);
  EXPECT_EQ(facade().currentDownloaderManager()->maxRetryTimes(), 5);
  EXPECT_EQ(CFTContentSeviceUploadHelper::sharedInstance().currentUid(), 2u);
  Caller b;
  ASSERT_TRUE(download("d2", sandbox.path("b.txt"), b));
  ASSERT_TRUE(finished(b));
  settle();
  EXPECT_TRUE(observer->statesOf("d2").empty());

  signIn(1);
  EXPECT_EQ(facade().currentDownloaderManager(), first);
  EXPECT_EQ(first->maxRetryTimes(), 2);
  Caller again;
  ASSERT_TRUE(download("d2", sandbox.path("b1.txt"), again));
  ASSERT_TRUE(finished(again));
  settle();
  EXPECT_EQ(observer->statesOf("d2").back(), CommonFileDownloadStateSucceeded);
}

TEST_F(CommonFileTransmissionManagerTest, TwoUsersFetchingTheSameKeyEachGetTheirAnswer) {
  signIn(1);
  const auto one = facade().currentDownloaderManager();
  signIn(2);
  const auto two = facade().currentDownloaderManager();
  service->script({ScriptedAttempt::hangs()});  // user 1's transfer runs until stopped
  Caller first, second;
  ASSERT_TRUE(one->downloadWithDentryId("d1", "s", sandbox.path("one.txt"), "", 0, nullptr, first.progress(),
                                        first.callBack()));
  settle();
  ASSERT_TRUE(two->downloadWithDentryId("d1", "s", sandbox.path("two.txt"), "", 0, nullptr, second.progress(),
                                        second.callBack()));
  ASSERT_TRUE(finished(second));
  EXPECT_TRUE(*second.succeeded);
  EXPECT_FALSE(first.succeeded.has_value());
  EXPECT_EQ(one->cachedCommonFile("d1")->downloadState, CommonFileDownloadStateDownloading);
  const auto calls = service->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].fileIdentifier, calls[1].fileIdentifier);
}

TEST_F(CommonFileTransmissionManagerTest, TheShortBatchFormAsksForSizeZero) {
  signIn(1);
  writeFile(sandbox.path("a.txt"), "alpha");
  std::optional<std::vector<CommonFileInfo>> states;
  facade().batchGetCommonFileListWithDentryIdList({"d1", "d2"},
                                                  {sandbox.path("a.txt"), sandbox.path("b.txt")},
                                                  [&](const auto& files) { states = files; });
  ASSERT_TRUE(support::runMainUntil([&] { return states.has_value(); }));
  ASSERT_EQ(states->size(), 2u);
  EXPECT_EQ((*states)[0].dbDentryId, "d1");
  EXPECT_EQ((*states)[0].downloadState, CommonFileDownloadStateSucceeded);
  EXPECT_EQ((*states)[1].dbDentryId, "d2");
  EXPECT_EQ((*states)[1].downloadState, CommonFileDownloadStateNone);
}

}  // namespace

namespace {

TEST_F(CommonFileTransmissionManagerTest, UploadsReachTheContentServiceAndRenewARefusedSession) {
  signIn(1);
  cs.requireSession("fresh");
  const plat::Data data{'h', 'e', 'l', 'l', 'o'};
  std::vector<std::string> refused;
  plat::Error error;
  const auto stored = facade().uploadWithSession(
      "stale", "", "/im", "", &data, "n.txt", "", 0, plat::Value::dictionary({{"expireDays", 3}}),
      [&](const std::string& old, const plat::Error&) {
        refused.push_back(old);
        return std::string("fresh");
      },
      nullptr, &error);
  ASSERT_TRUE(stored) << error;
  EXPECT_EQ(refused, std::vector<std::string>{"stale"});
  const auto file = cs.file(stored->dentryId);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->data, "hello");
  EXPECT_EQ(file->name, "n.txt");
  const auto uploads = cs.requests("POST", "/v0.1/upload");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1].param("session"), "fresh");
  EXPECT_EQ(reportsSoFar(1).size(), 1u);
}

}  // namespace
