#include "filetransfer/CommonUploaderManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>

#include "filetransfer/CFTContentSeviceUploadHelper.h"
#include "filetransfer/CFTErrorHelper.h"
#include "filetransfer/FakeContentService.h"
#include "foundation/ZXUBackoff.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;

class CommonUploaderManagerTest : public ManualClockTest {
 protected:
  std::shared_ptr<FakeUploadService> service = std::make_shared<FakeUploadService>();
  std::mutex mutex;
  std::vector<nlohmann::json> reports;

  CommonUploaderManagerTest() {
    ICommonFileContentService::setShared(service);
    CFTContentSeviceUploadHelper::resetSharedInstance();
    CFTContentSeviceUploadHelper::sharedInstance().setCurrentUid(42);
    CFTContentSeviceUploadHelper::sharedInstance().setReportObserver([this](const std::string& text) {
      std::lock_guard lock(mutex);
      reports.push_back(nlohmann::json::parse(text));
    });
  }
  ~CommonUploaderManagerTest() override {
    CFTContentSeviceUploadHelper::resetSharedInstance();
    ICommonFileContentService::setShared(nullptr);
  }
  std::vector<nlohmann::json> waitReports(std::size_t n) {
    EXPECT_TRUE(support::runMainUntil([&] {
      std::lock_guard lock(mutex);
      return reports.size() >= n;
    }));
    std::lock_guard lock(mutex);
    return reports;
  }
};

TEST(CFTErrorHelperTest, KindsOfFailure) {
  struct Case {
    plat::Error error;
    bool session, token, timeout, broken;
  };
  const Case cases[] = {
      {serverError("CS/SESSION_EXPIRED"), true, false, false, false},
      {serverError("CS/REQUIRE_SESSION"), true, false, false, false},
      {serverError("cs/session_expired"), false, false, false, false},
      {serverError("UC/AUTH_TOKEN_EXPIRED"), false, true, false, false},
      {serverError("CS/UNAUTHORIZED"), false, true, false, false},
      {plat::Error("VXRRestErrorDomain", 401), false, false, false, false},
      {urlError(-1001), false, false, true, false},
      {urlError(-1009), false, false, false, true},
      {urlError(-1005), false, false, false, true},
      {urlError(-999), false, false, false, false},
      {plat::Error("Other", -1001), false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.domain + " " + std::to_string(c.error.code) + " " + c.error.localizedDescription());
    EXPECT_EQ(CFTErrorHelper::isSessionError(c.error), c.session);
    EXPECT_EQ(CFTErrorHelper::isTokenError(c.error), c.token);
    EXPECT_EQ(CFTErrorHelper::isTimeOutError(c.error), c.timeout);
    EXPECT_EQ(CFTErrorHelper::isNetworkBrokenError(c.error), c.broken);
  }
}

TEST_F(CommonUploaderManagerTest, SourceChoiceMd5ThenPathThenData) {
  CommonUploaderManager m(42);
  const plat::Data data{1, 2, 3};
  EXPECT_TRUE(m.uploadWithSession("s", "p", "/p", "n", "o", 0, "md5", 0, "/file", &data, {}, nullptr, nullptr,
                                  nullptr));
  EXPECT_TRUE(m.uploadWithSession("s", "p", "/p", "/file", &data, "n", "o", 0, {}, nullptr, nullptr));
  EXPECT_TRUE(m.uploadWithSession("s", "p", "/p", "", &data, "n", "o", 0, {}, nullptr, nullptr));
  ASSERT_EQ(service->calls.size(), 3u);
  EXPECT_EQ(service->calls[0].kind, "md5");
  EXPECT_EQ(service->calls[1].kind, "path");
  EXPECT_EQ(service->calls[2].kind, "data");

  plat::Error error;
  EXPECT_FALSE(m.uploadWithSession("s", "p", "/p", "", nullptr, "n", "o", 0, {}, nullptr, nullptr, &error));
  EXPECT_EQ(error.domain, CommonUploaderManager::kErrorDomain);
  EXPECT_EQ(service->calls.size(), 3u);
}

TEST_F(CommonUploaderManagerTest, RetryPolicyAndReports) {
  const plat::Error session = serverError("CS/SESSION_EXPIRED");
  const plat::Error token = serverError("UC/AUTH_TOKEN_EXPIRED");
  const plat::Error other = serverError("CS/NOT_FOUND");
  struct Case {
    const char* name;
    std::vector<plat::Error> answers;
    bool refresh;
    bool succeeds;
    std::size_t attempts;
    int reportTries;  // -1: no report
  };
  const Case cases[] = {
      {"first attempt succeeds", {}, true, true, 1, -1},
      {"session refresh then success", {session}, true, true, 2, 1},
      {"session refused without refresh", {session}, false, false, 1, -1},
      {"other error ends at once", {other}, true, false, 1, -1},
      {"token refused six times", {token, token, token, token, token, token}, false, false, 6, 5},
      {"token then other error", {token, other}, false, false, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->calls.clear();
    service->answers.assign(c.answers.begin(), c.answers.end());
    {
      std::lock_guard lock(mutex);
      reports.clear();
    }
    std::vector<std::string> refreshedFrom;
    CommonUploadSessionRefreshBlock refresh = [&](const std::string& old, const plat::Error&) {
      refreshedFrom.push_back(old);
      return std::string("s2");
    };
    CommonUploaderManager m(42);
    plat::Error error;
    // Token retries wait on the clock: the upload runs beside the test, which moves time on.
    auto upload = std::async(std::launch::async, [&] {
      return m.quickUploadWithMd5("md5", "s1", "p", "/p", "n", "o", 0, 7, c.refresh ? refresh : nullptr,
                                  &error);
    });
    // Each retry's wait passes as soon as the upload waits on it.
    ASSERT_TRUE(support::runMainUntilTimersDue(
        [&] { return upload.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const auto stored = upload.get();
    EXPECT_EQ(stored.has_value(), c.succeeds);
    EXPECT_EQ(static_cast<bool>(error), !c.succeeds);
    if (!c.succeeds) {
      EXPECT_EQ(error, c.answers.back());
    }
    EXPECT_EQ(service->calls.size(), c.attempts);
    if (c.refresh && !c.answers.empty() && c.answers[0] == session) {
      ASSERT_EQ(refreshedFrom, std::vector<std::string>{"s1"});
      EXPECT_EQ(service->calls.back().session, "s2");
    }
    if (c.reportTries < 0) {
      // A marker report written after the upload is the only one to arrive.
      CFTContentSeviceUploadHelper::sharedInstance().uploadLogWithTryTimes(99, "", {});
      for (const auto& r : waitReports(1))
        EXPECT_EQ(r["try_times"], 99);
      continue;
    }
    const auto got = waitReports(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["try_times"], c.reportTries);
    EXPECT_EQ(got[0]["lastStatus"], c.succeeds ? "success" : "failure");
    EXPECT_EQ(got[0]["uid"], 42);
    EXPECT_EQ(got[0]["url"], "");
  }
}

TEST_F(CommonUploaderManagerTest, TokenRetriesBackOffOnTheClockAndSessionRetriesDoNot) {
  ZXUBackoff::setDefaultRandomSource([] { return 0.999999; });
  struct SourceReset {
    ~SourceReset() { ZXUBackoff::setDefaultRandomSource(nullptr); }
  } sourceReset;
  const plat::Error token = serverError("UC/AUTH_TOKEN_EXPIRED");
  const plat::Error session = serverError("CS/SESSION_EXPIRED");
  service->answers.assign({session, token, token, token});
  CommonUploaderManager m(42);
  auto upload = std::async(std::launch::async, [&] {
    return m.quickUploadWithMd5("md5", "s1", "p", "/p", "n", "o", 0, 7,
                                [](const std::string&, const plat::Error&) { return std::string("s2"); });
  });
  // The session retry went at once; each token refusal is followed by a wait of 1 s, 2 s, 4 s.
  // The attempts are counted only while the upload waits on the clock.
  std::size_t attempts = 2;
  for (const auto wait : {1s, 2s, 4s}) {
    SCOPED_TRACE(wait.count());
    ASSERT_TRUE(support::runMainUntil([&] { return time.clock().pendingTimers() == 1; }));
    EXPECT_EQ(service->calls.size(), attempts);
    time.advance(wait - 10ms);
    EXPECT_EQ(service->calls.size(), attempts);
    time.advance(10ms);
    ++attempts;
  }
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [&] { return upload.wait_for(0s) == std::future_status::ready; }));
  EXPECT_TRUE(upload.get());
  EXPECT_EQ(service->calls.size(), 5u);
  const auto got = waitReports(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["try_times"], 4);
}

TEST_F(CommonUploaderManagerTest, ReportDateIsUtcPlus8AndSessionIsBlanked) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  // The manual clock starts at 2026-01-05 08:00:00 UTC.
  plat::Error failure(
      plat::kNSURLErrorDomain, -1001,
      plat::Value::Dictionary{{plat::Error::kLocalizedDescriptionKey,
                               "timed out: http://127.0.0.1/down?dentry_id=d&session=SECRET&size=1"}});
  CFTContentSeviceUploadHelper::sharedInstance().uploadLogWithTryTimes(
      3, "http://127.0.0.1/down?session=SECRET&dentry_id=d", failure);
  const auto got = waitReports(1);
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["date"], "2026-01-05 16:00:00");
  EXPECT_EQ(got[0]["uid"], 42);
  EXPECT_EQ(got[0]["try_times"], 3);
  EXPECT_EQ(got[0]["lastStatus"], "failure");
  EXPECT_EQ(got[0]["url"], "http://127.0.0.1/down?session=&dentry_id=d");
  EXPECT_EQ(got[0]["exception"].get<std::string>().find("SECRET"), std::string::npos);
}

}  // namespace
