// What the sender says to the log-collection service and the content service.
#include <gtest/gtest.h>

#include "social/appsetting/abnormallog/AbnormalLogFixture.h"
#include "usercenter/sdk/SignedInSigner.h"

namespace {

using plat::Value;

TEST_F(AbnormalLogTest, TheVoucherBodyCarriesTheEnvironmentAndAKnownMessageIdOnly) {
  writeIndex({context("A", "a.zip"), context("B", "b.zip", "m-7")});
  writeArchive("a.zip", "archive A");
  writeArchive("b.zip", "archive B");
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();

  const auto vouchers = logService.bodies("cssession");
  ASSERT_EQ(vouchers.size(), 2u);
  EXPECT_EQ(vouchers[0], Value::dictionary({{"os_ver", "iOS 10.3.1"},
                                            {"network_type", "WIFI"},
                                            {"model", "iPhone9,1"},
                                            {"platform_type", "ios"},
                                            {"time", "2026-12-27 16:00:00"},
                                            {"imei", ""}}));
  EXPECT_EQ(vouchers[1]["msg_id"], "m-7");
  EXPECT_EQ(vouchers[1]["imei"], "");

  // The first log took the id the voucher gave it; the second's changed from m-7 to m-2.
  const auto feedbacks = logService.bodies("feedback");
  ASSERT_EQ(feedbacks.size(), 2u);
  EXPECT_EQ(feedbacks[0],
            Value::dictionary({{"msg_id", "m-1"}, {"success", true}, {"path", "/oqxlog/ios"}, {"msg", ""}}));
  EXPECT_EQ(feedbacks[1]["msg_id"], "m-2");
  const auto lines = console.consoleLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "申请cs认证, 得到上传msg_id：m-1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "申请cs认证前后，msg_id发生变化 m-7 -> m-2"), lines.end());
  // The content-service session is a credential: no console line shows it.
  for (const auto& line : lines)
    EXPECT_EQ(line.find("s-1"), std::string::npos) << line;
}

TEST_F(AbnormalLogTest, AVoucherFailureIsReportedWithAnEmptyPath) {
  writeIndex({context("A", "a.zip")});
  writeArchive("a.zip", "archive A");
  logService.failVouchers = {1};
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();
  const auto feedbacks = logService.bodies("feedback");
  ASSERT_EQ(feedbacks.size(), 1u);
  EXPECT_EQ(feedbacks[0], Value::dictionary({{"msg_id", ""},
                                             {"success", false},
                                             {"path", ""},
                                             {"msg", "“获取上传CS服务认证”接口（cssession）失败"}}));
  EXPECT_EQ(feedback, (std::vector<Feedback>{{true, false, "T:LogUploadFail"}}));
  EXPECT_TRUE(cs.requests().empty());
}

TEST_F(AbnormalLogTest, AFailingFeedbackCallAfterASuccessfulUploadStillCompletes) {
  writeIndex({context("A", "a.zip")});
  writeArchive("a.zip", "archive A");
  logService.feedbackStatus = 500;
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();
  EXPECT_EQ(feedback, (std::vector<Feedback>{{true, true, ""}}));
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(exists("a.zip"));
}

TEST_F(AbnormalLogTest, AnIndexNamingAFileOutsideTheFolderReachesNeitherTheServiceNorTheFile) {
  const std::string outside = sandbox.path("Documents/precious.zip");
  std::filesystem::create_directories(sandbox.path("Documents"));
  std::ofstream(outside) << "not a log";
  const std::string escape = "../../../../Documents/precious.zip";
  writeIndex({context("A", escape), context("B", "/abs/precious.zip")});
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();
  EXPECT_EQ(feedback, (std::vector<Feedback>{{true, false, "T:LogUploadFail"}}));
  EXPECT_TRUE(cs.requests().empty());
  EXPECT_EQ(logService.bodies("feedback").at(0)["msg"], "log文件丢失");
  // Archived (dropped from the index, nothing deleted); discarding B deletes nothing either.
  EXPECT_EQ(logIds(queued()), std::vector<std::string>{"B"});
  writeLogs("new");
  AppAbnormalLogSendRequest request;
  request.abandonOldLog = true;
  std::vector<Feedback> abandoning;
  manager().saveSendLogRequest(request, recorder(abandoning));
  ASSERT_TRUE(support::runMainUntil([&] { return !abandoning.empty(); }));
  settle();
  EXPECT_TRUE(std::filesystem::exists(outside));
  EXPECT_EQ(onQueue([&] {
              return AppAbnormalLogMgr::sharedInstance()->logRunTimeEnv(context("X", escape).log).logFilePath;
            }),
            "");
}

TEST_F(AbnormalLogTest, TheServiceCallsCarryTheSignedInUsersMacHeader) {
  uctest::signInTheSigner();
  writeIndex({context("A", "a.zip")});
  writeArchive("a.zip", "archive A");
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();
  const auto requests = logService.server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests)
    EXPECT_EQ(request.header("Authorization").rfind("MAC id=\"access\",", 0), 0u) << request.path;
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
  UCDelegateObject::resetForTesting();
}

}  // namespace
