// The upload state machine through the manager's public calls, over loopback servers, on the
// real serial queue.
#include <gtest/gtest.h>

#include "social/appsetting/abnormallog/AbnormalLogFixture.h"

namespace {

using plat::Value;

// Three archives queued by an earlier process (A, B, C), then a continue request.
struct RunScenario {
  const char* name;
  std::set<int> failVouchers;                // numbered in the order of the attempts
  std::vector<std::string> missingArchives;  // removed from the disk before the run
  // Success is reported once for a run, not once for each archive: three good uploads give one
  // entry, while a success followed by a failure gives two.
  std::vector<Feedback> feedback;
  // A failed log keeps its place with its count raised by one, and the logs behind it, which were
  // not tried, stay at 0.
  std::vector<std::pair<std::string, std::uint64_t>> queueAfter;  // logId, uploadFailCount
  std::vector<std::string> filesAfter;
  std::vector<std::string> uploaded;          // contents the content service received, in order
  std::vector<std::string> feedbackMessages;  // "msg" of each feedback call
};

// GoogleTest finds this overload by the argument's type and prints the scenario's name in place of
// its raw bytes.
void PrintTo(const RunScenario& s, std::ostream* out) {
  *out << s.name;
}

class UploadRun : public AbnormalLogTest, public ::testing::WithParamInterface<RunScenario> {};

// Lays out the index and archives as an earlier process would, resumes the run once and checks
// each place the outcome shows: the feedback, the queue, the folder, both services and the index
// file. The disk is prepared before the first manager() call, which points the manager at the
// folder.
TEST_P(UploadRun, EndsWithTheQueueAndReportsThePartSays) {
  const RunScenario& s = GetParam();
  writeIndex({context("A", "a.zip"), context("B", "b.zip"), context("C", "c.zip")});
  writeArchive("a.zip", "archive A");
  writeArchive("b.zip", "archive B");
  writeArchive("c.zip", "archive C");
  // The index still names these archives, so the run meets an entry without a file.
  for (const auto& name : s.missingArchives)
    std::filesystem::remove(archive(name));
  logService.failVouchers = s.failVouchers;

  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  // This waits only for the expected number of reports. settle() then lets the run end, so a
  // report too many is caught by the comparison below.
  ASSERT_TRUE(support::runMainUntil([&] { return feedback.size() >= s.feedback.size(); }));
  settle();

  EXPECT_EQ(feedback, s.feedback);
  std::vector<std::pair<std::string, std::uint64_t>> after;
  for (const auto& c : queued())
    after.emplace_back(c.log.logId, c.uploadFailCount);
  EXPECT_EQ(after, s.queueAfter);
  EXPECT_EQ(zipsInFolder(), s.filesAfter);
  std::vector<std::string> uploaded;
  for (const auto& file : cs.files())
    uploaded.push_back(file.data);
  EXPECT_EQ(uploaded, s.uploaded);
  std::vector<std::string> messages;
  for (const auto& body : logService.bodies("feedback"))
    messages.push_back(body["msg"].stringValue());
  EXPECT_EQ(messages, s.feedbackMessages);

  // The index file says what memory says.
  const Value index = indexFile();
  // The loop below indexes up to the expected size, so a different size has to stop the test here.
  ASSERT_EQ(index.size(), s.queueAfter.size());
  for (std::size_t i = 0; i < s.queueAfter.size(); ++i) {
    EXPECT_EQ(index[i]["log"]["logId"], s.queueAfter[i].first);
    EXPECT_EQ(index[i]["uploadFailCount"].unsignedLongLongValue(), s.queueAfter[i].second);
  }
}

// In SecondFails, A gets voucher 1, is uploaded and leaves the queue with its file. Voucher 2 is
// refused, so B stays with a count of 1 and the run stops before C. In MissingArchiveIsArchived, A
// can never be sent, so it leaves the queue although the run reports a failure; B and C wait
// untouched for the next request.
INSTANTIATE_TEST_SUITE_P(Scenarios, UploadRun,
                         ::testing::Values(RunScenario{"AllSucceed",
                                                       {},
                                                       {},
                                                       {{true, true, ""}},
                                                       {},
                                                       {},
                                                       {"archive A", "archive B", "archive C"},
                                                       {"", "", ""}},
                                           RunScenario{"SecondFails",
                                                       {2},
                                                       {},
                                                       {{true, true, ""}, {true, false, "T:LogUploadFail"}},
                                                       {{"B", 1}, {"C", 0}},
                                                       {"b.zip", "c.zip"},
                                                       {"archive A"},
                                                       {"", "“获取上传CS服务认证”接口（cssession）失败"}},
                                           RunScenario{"MissingArchiveIsArchived",
                                                       {},
                                                       {"a.zip"},
                                                       {{true, false, "T:LogUploadFail"}},
                                                       {{"B", 0}, {"C", 0}},
                                                       {"b.zip", "c.zip"},
                                                       {},
                                                       {"log文件丢失"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbnormalLogTest, ARunOverAnEmptyQueueReportsNothing) {
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  // No report is expected, so there is nothing to wait for but the end of the run. Only after that
  // does an empty list prove anything.
  settle();
  EXPECT_TRUE(feedback.empty());
  EXPECT_EQ(logService.server.requestCount(), 0u);
  const auto lines = console.consoleLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sendLog return (没有待传的log)"), lines.end());
}

TEST_F(AbnormalLogTest, ANewRequestCompressesTheLogsQueuesAndSendsThem) {
  writeLogs("a line to diagnose");
  std::vector<Feedback> feedback;
  manager().saveSendLogRequest({}, recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();
  EXPECT_EQ(feedback, (std::vector<Feedback>{{true, true, ""}}));
  ASSERT_EQ(cs.files().size(), 1u);
  // The name and path come from the voucher's answer, "log-1.zip" for call 1, and not from the
  // archive's name in the local folder.
  EXPECT_EQ(cs.files()[0].name, "log-1.zip");
  EXPECT_EQ(cs.files()[0].path, "/oqxlog/ios");
  EXPECT_EQ(cs.files()[0].data.substr(0, 2), "PK");  // a zip archive
  // After a successful upload nothing is left behind: the entry, the archive and the log file that
  // was packed are all gone.
  EXPECT_TRUE(queued().empty());
  EXPECT_TRUE(zipsInFolder().empty());
  EXPECT_FALSE(std::filesystem::exists(ZXULog::logsDirectory() + "/campus.log"));
}

TEST_F(AbnormalLogTest, ARequestWithoutAbandonWhileSendingCompressesNothing) {
  writeLogs("first");
  // The gate has to be closed before the request, or the first voucher call could pass before the
  // second request is made.
  logService.hold();
  std::vector<Feedback> first;
  manager().saveSendLogRequest({}, recorder(first));
  ASSERT_TRUE(logService.waitUntilHeld());
  // A voucher is asked for only once the archive exists, so the zip of the first request is
  // already in the folder here.
  ASSERT_EQ(zipsInFolder().size(), 1u);

  // The first request packed the earlier file away, so this makes a new campus.log. Finding it
  // further down shows that the second request left it alone.
  writeLogs("second");
  std::vector<Feedback> second;
  manager().saveSendLogRequest({}, recorder(second));
  ASSERT_TRUE(support::runMainUntil([&] { return !second.empty(); }));
  EXPECT_EQ(second, (std::vector<Feedback>{{false, false, "T:Uploading"}}));
  EXPECT_EQ(zipsInFolder().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(ZXULog::logsDirectory() + "/campus.log"));
  // A continue request meanwhile is told the same.
  std::vector<Feedback> resumed;
  manager().triggerSendLogTask(recorder(resumed));
  ASSERT_TRUE(support::runMainUntil([&] { return !resumed.empty(); }));
  EXPECT_EQ(resumed, (std::vector<Feedback>{{false, false, "T:Uploading"}}));

  logService.release();
  ASSERT_TRUE(support::runMainUntil([&] { return !first.empty(); }));
  settle();
  EXPECT_EQ(first, (std::vector<Feedback>{{true, true, ""}}));
  // A request turned away gets its one answer and no more: the end of the first run is not
  // reported to it.
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(AbnormalLogTest, AbandonDuringTransitKeepsOnlyTheTransitFileAndNeverBringsItBack) {
  writeIndex({context("A", "a.zip"), context("B", "b.zip")});
  writeArchive("a.zip", "archive A");
  writeArchive("b.zip", "archive B");
  // A is held before the voucher answers; its upload will then fail.
  logService.hold();
  // Once released, A will get its voucher but be refused by the content service, so it fails after
  // receiving a message id.
  cs.failUploads(500);
  std::vector<Feedback> resumed;
  manager().triggerSendLogTask(recorder(resumed));
  ASSERT_TRUE(logService.waitUntilHeld());

  // While A is in transit, only another queued archive counts as waiting.
  bool waiting = true;
  // waiting starts with the value expected of it, so this flag is what shows that the answer has
  // come.
  bool answered = false;
  manager().queryExistNotSendedLog([&](bool w) {
    waiting = w;
    answered = true;
  });
  ASSERT_TRUE(support::runMainUntil([&] { return answered; }));
  EXPECT_TRUE(waiting);  // B

  writeLogs("newer");
  std::vector<Feedback> abandoning;
  AppAbnormalLogSendRequest request;
  request.abandonOldLog = true;
  manager().saveSendLogRequest(request, recorder(abandoning));
  ASSERT_TRUE(support::runMainUntil([&] { return !abandoning.empty(); }));
  // The new archive is queued, but the running upload keeps it from being sent, so the request is
  // told that nothing was sent for it.
  EXPECT_EQ(abandoning, (std::vector<Feedback>{{false, false, "T:Uploading"}}));
  EXPECT_TRUE(exists("a.zip")) << "the running upload still reads it";
  EXPECT_FALSE(exists("b.zip"));
  const auto now = queued();
  // A has left the queue as well, although its file stays: the running upload holds on to its own
  // log.
  ASSERT_EQ(now.size(), 1u);
  // The manager makes this id itself, so the test can check only its length and that it is not
  // A's.
  const std::string newer = now[0].log.logId;
  EXPECT_NE(newer, "A");
  EXPECT_EQ(newer.size(), 36u);

  answered = false;
  manager().queryExistNotSendedLog([&](bool w) {
    waiting = w;
    answered = true;
  });
  ASSERT_TRUE(support::runMainUntil([&] { return answered; }));
  EXPECT_TRUE(waiting);  // the new archive

  // The voucher gives A a message id; A must not come back with it, and its failure deletes it.
  logService.release();
  settle();
  // The failure of A ends the run, so the new archive is not tried and stays queued for a later
  // request. A's file, spared while the upload was reading it, goes now.
  EXPECT_EQ(logIds(queued()), std::vector<std::string>{newer});
  EXPECT_FALSE(exists("a.zip"));
  EXPECT_EQ(zipsInFolder().size(), 1u);
  EXPECT_TRUE(resumed.empty()) << "a discarded archive's failure is not reported";
  EXPECT_EQ(abandoning.size(), 1u);
}

TEST_F(AbnormalLogTest, TheLogInTransitDoesNotCountAsWaiting) {
  writeIndex({context("A", "a.zip")});
  writeArchive("a.zip", "archive A");
  logService.hold();
  std::vector<Feedback> resumed;
  manager().triggerSendLogTask(recorder(resumed));
  ASSERT_TRUE(logService.waitUntilHeld());
  // Both flags start with the opposite of what is expected, so an answer that leaves one untouched
  // fails the test.
  bool sending = false;
  bool waiting = true;
  int answers = 0;
  manager().queryIsSending([&](bool s) {
    sending = s;
    ++answers;
  });
  manager().queryExistNotSendedLog([&](bool w) {
    waiting = w;
    ++answers;
  });
  // The answers are counted, so it doesn't matter which of the two arrives first.
  ASSERT_TRUE(support::runMainUntil([&] { return answers == 2; }));
  EXPECT_TRUE(sending);
  EXPECT_FALSE(waiting);
  logService.release();
  settle();
  EXPECT_EQ(resumed, (std::vector<Feedback>{{true, true, ""}}));
}

TEST_F(AbnormalLogTest, ARequestWithoutADataFolderKeepsTheLogs) {
  writeLogs("precious");
  // manager() sets the folder only on first use, so this later setting holds for the calls below.
  manager().setFolderPathOfData("");
  std::vector<Feedback> feedback;
  manager().saveSendLogRequest({}, recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  EXPECT_EQ(feedback, (std::vector<Feedback>{{true, false, "T:LogUploadFail"}}));
  // With nowhere to put an archive the request fails before packing, so the log file is still
  // there for a later attempt.
  EXPECT_TRUE(std::filesystem::exists(ZXULog::logsDirectory() + "/campus.log"));
  EXPECT_EQ(logService.server.requestCount(), 0u);
}

TEST_F(AbnormalLogTest, WithoutAServiceForTheEnvironmentNothingIsSent) {
  // The flag is read when manager() is first called, so it has to be set before that.
  serviceConfigured = false;
  writeIndex({context("A", "a.zip")});
  writeArchive("a.zip", "archive A");
  std::vector<Feedback> feedback;
  manager().triggerSendLogTask(recorder(feedback));
  ASSERT_TRUE(support::runMainUntil([&] { return !feedback.empty(); }));
  settle();
  EXPECT_EQ(feedback, (std::vector<Feedback>{{true, false, "T:LogUploadFail"}}));
  EXPECT_EQ(logService.server.requestCount(), 0u);
  EXPECT_TRUE(cs.requests().empty());
  // The entry stays queued for another attempt, and the failure counts towards uploadFailCount
  // although neither service received a request. The size is asserted first because the next line
  // reads element 0.
  ASSERT_EQ(queued().size(), 1u);
  EXPECT_EQ(queued()[0].uploadFailCount, 1u);
}

}  // namespace
