/*
 * Checks how a failed exchange becomes a JSON record, how records reach the log, and when archives
 * of that log are uploaded, retried or kept. The fixture drives the shared manager: failOnce()
 * logs one record, and runQueued() lets the main queue and then the manager's queue finish.
 * Requests, counts and waiting archives are therefore read after runQueued(). Timers and the retry
 * pause follow the manual clock, while the loopback service keeps the uploads for comparison.
 */
#include <atomic>

#include "contentservice/CSCustomLogFormatter.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/ZXULog.h"
#include "platform/files/Bundle.h"

using plat::Value;
namespace fs = std::filesystem;

namespace {

class CSExceptionTest : public CSTest {
 protected:
  CSExceptionTest() : manager(CSException::exceptionManager()) {}

  // One failed exchange as the callers report it.
  void failOnce(const std::string& tag = "x") {
    // The tag makes a record recognisable by its URL, and the session parameter is there so that
    // its blanking can be checked in the written log.
    plat::URLRequest request(cs.baseUrl() + "/v0.1/dentries/" + tag + "?session=secret");
    CSLogExceptionRecord(&request, nullptr, Value(), Value(), Value(), nullptr);
  }
  void runQueued() {
    // Main queue first, because a run started there puts its work on the manager's queue; the
    // empty block then waits for that work.
    plat::RunLoop::runUntilIdle();
    manager->queue()->sync([] {});
  }
  // The archive folder must exist by now: this form of directory_iterator throws when it does not.
  std::vector<std::string> waiting() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CSException::archiveFolder()))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to give a stable result.
    std::sort(names.begin(), names.end());
    return names;
  }
  void makeArchive(const std::string& name, std::chrono::seconds age) {
    fs::create_directories(CSException::archiveFolder());
    const std::string path = CSException::archiveFolder() + "/" + name;
    // The content is the archive's own name, so an upload can later be traced to its file. The
    // stream closes before the time is set, since a later write would replace the age.
    std::ofstream(path) << name;
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
  }

  std::shared_ptr<CSException> manager;
};

TEST_F(CSExceptionTest, RecordCarriesTheExchangeWithoutSecrets) {
  // The same kinds of secret are placed in the URL, headers, body, model and parameters, because
  // each of these reaches the record by its own route.
  plat::URLRequest request(cs.baseUrl() + "/v0.1/dentries/d?session=top-secret&x=1", "POST");
  request.setValue("MAC id=\"t\"", "Authorization");
  request.setValue("sid=1", "Cookie");
  request.setValue("application/json", "Content-Type");
  const std::string body = R"({"password": "pw", "name": "n"})";
  request.body = plat::Data(body.begin(), body.end());
  plat::HTTPURLResponse response;
  response.statusCode = 403;
  response.headers["Set-Cookie"] = "a=b";
  response.headers["Content-Type"] = "application/json";
  const plat::Error error = plat::Error::withDescription("d", 1, "refused");

  const auto text = manager->excptionInfoWithRequest(
      &request, &response, Value::dictionary({{"password", "pw"}, {"name", "n"}}),
      Value::dictionary({{"ok", 1}}), Value::dictionary({{"session", "top-secret"}, {"dentryId", "d"}}),
      &error);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("top-secret"), std::string::npos);
  EXPECT_EQ(text->find("pw\""), std::string::npos);
  EXPECT_EQ(text->find("MAC"), std::string::npos);
  EXPECT_EQ(text->find("sid=1"), std::string::npos);
  const Value record = Value::fromJSON(*text);
  EXPECT_EQ(record["network"], Value("Not Reachable"));
  EXPECT_EQ(record["request"]["method"], Value("POST"));
  // Only the session's value is blanked; its key and the parameter after it stay, so the record
  // still shows the shape of the call.
  EXPECT_EQ(record["request"]["url"], Value(cs.baseUrl() + "/v0.1/dentries/d?session=&x=1"));
  // Authorization and Cookie disappear with their names instead of being blanked, and Set-Cookie
  // is treated the same way in the response below.
  EXPECT_EQ(record["request"]["header"], Value::dictionary({{"Content-Type", "application/json"}}));
  // The request body is stored as a string holding JSON, so it has to be parsed a second time. The
  // models are stored as nested objects.
  EXPECT_EQ(Value::fromJSON(record["request"]["body"].stringValue()),
            Value::dictionary({{"password", ""}, {"name", "n"}}));
  EXPECT_EQ(record["response"],
            Value::dictionary({{"status_code", 403},
                               {"header", Value::dictionary({{"Content-Type", "application/json"}})},
                               {"body", nullptr}}));
  EXPECT_EQ(record["error"], Value("refused"));
  EXPECT_EQ(record["request_model"], Value::dictionary({{"password", ""}, {"name", "n"}}));
  EXPECT_EQ(record["response_model"], Value::dictionary({{"ok", 1}}));
  EXPECT_EQ(record["parameters"], Value::dictionary({{"session", ""}, {"dentryId", "d"}}));

  // With nothing to report there is still a record: every key is present, the values are null and
  // the status code is 0.
  const Value empty = Value::fromJSON(
      *manager->excptionInfoWithRequest(nullptr, nullptr, Value(), Value(), Value(), nullptr));
  EXPECT_EQ(
      empty["request"],
      Value::dictionary({{"method", nullptr}, {"url", nullptr}, {"header", nullptr}, {"body", nullptr}}));
  EXPECT_EQ(empty["response"],
            Value::dictionary({{"status_code", 0}, {"header", nullptr}, {"body", nullptr}}));
  EXPECT_TRUE(empty["error"].isNull());
}

TEST_F(CSExceptionTest, RecordLineFormatAndItsLogger) {
  CSCustomLogFormatter formatter;
  ZXULogMessage message;
  // This context marks a message as an exception record; with context 0, tried at the end, the
  // formatter returns no line.
  message.context = 10001;
  message.flag = 4;
  message.function = "f";
  message.line = 12;
  message.message = R"({"a": 1})";
  const auto line = formatter.formatLogMessage(message);
  ASSERT_TRUE(line);
  // The closing "}|" is what records() splits the log on, so a change to this ending must be made
  // there too. The bar is not JSON and is cut off before parsing.
  ASSERT_TRUE(line->ends_with("}|"));
  const Value parsed = Value::fromJSON(line->substr(0, line->size() - 1));
  EXPECT_EQ(parsed["log_info"], Value::dictionary({{"a", 1}}));
  EXPECT_NE(parsed["log_header"].stringValue().find("] [INFO] f:12"), std::string::npos);

  // Each flag is a single bit with its own word; 4, giving INFO, is covered by the header check
  // above.
  const std::pair<std::uint64_t, std::string> words[] = {
      {1, "ERROR"}, {2, "WARN"}, {8, "DEBUG"}, {32, "UPLoad"}};
  for (const auto& [flag, word] : words)
    EXPECT_EQ(CSCustomLogFormatter::levelWord(flag), word);
  // A message that is not JSON is kept as a string, whereas the JSON text above became an object
  // inside log_info.
  message.message = "plain text";
  EXPECT_EQ(Value::fromJSON(formatter.formatLogMessage(message)->substr(
                0, formatter.formatLogMessage(message)->size() - 1))["log_info"],
            Value("plain text"));
  message.context = 0;
  EXPECT_FALSE(formatter.formatLogMessage(message));

  // Ordinary log lines never reach the record log, however they are flagged.
  ZXULog::write(ZXULogFlagError, 0, __FILE__, "g", 1, "ordinary");
  failOnce();
  const auto written = records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["request"]["url"], Value(cs.baseUrl() + "/v0.1/dentries/x?session="));
}

TEST_F(CSExceptionTest, FiftyRecordsStartAnUploadThatResetsTheCount) {
  // One short of the threshold: nothing may be sent, and the count must stand at 49.
  for (int i = 0; i < 49; ++i)
    failOnce();
  runQueued();
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());
  EXPECT_EQ(manager->exceptionCount(), 49u);

  // The fiftieth record starts the run, which archives the log, uploads it, removes the archive
  // and sets the count back to 0.
  failOnce();
  runQueued();
  const auto uploads = cs.requests("POST", "/v0.1/upload");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].param("session"), "3b7e1c52-a6d8-4f09-8e4b-c1d2a5f60b97");
  std::string filePath;
  for (const auto& part : uploads[0].parts) {
    if (part.name == "filePath") filePath = part.content;
    if (part.name == "file") {
      EXPECT_EQ(part.contentType, "application/zip");
    }
  }
  // The upload moment on the manual clock, in the device's time zone.
  EXPECT_TRUE(filePath.starts_with("/cscommon/cs_log/iOS/")) << filePath;
  EXPECT_TRUE(filePath.ends_with(".zip")) << filePath;
  EXPECT_EQ(manager->exceptionCount(), 0u);
  EXPECT_TRUE(waiting().empty());
  EXPECT_TRUE(manager->isTimerActive());
  // Zip files begin with "PK", so this shows that a real archive was stored.
  EXPECT_TRUE(cs.files().front().data.starts_with("PK"));
}

TEST_F(CSExceptionTest, FailingUploadsKeepArchivesAndBackOff) {
  // Uses up the start-up timer now, so that the 61-second step further down cannot set it off and
  // be mistaken for the end of the pause.
  time.advance(CSException::kFirstUploadDelay);  // the start-up run, with nothing to send
  runQueued();
  cs.failUploads(500, FakeContentService::errorBody("CS/OUT_OF_SERVICE"));
  manager->setRetryBackoff(std::chrono::seconds(60));
  for (int i = 0; i < 50; ++i)
    failOnce();
  runQueued();
  EXPECT_EQ(cs.requests("POST", "/v0.1/upload").size(), 2u);  // the new archive, then once more as waiting
  EXPECT_EQ(waiting().size(), 1u);
  // The upload failures were recorded too; the count stays above the threshold.
  EXPECT_GE(manager->exceptionCount(), 50u);

  // Empties the request list, so the next check sees only what the following record causes. The
  // count is already over the threshold, so the retry pause alone must hold the upload back.
  cs.server().clearRequests();
  failOnce();
  runQueued();
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());

  // 61 seconds is just past the 60-second pause, so the next record may start an upload again.
  time.advance(std::chrono::seconds(61));
  failOnce();
  runQueued();
  EXPECT_FALSE(cs.requests("POST", "/v0.1/upload").empty());
  EXPECT_TRUE(manager->isTimerActive());
}

TEST_F(CSExceptionTest, WaitingArchivesAreRetriedOldestFirstAfterTheNewOne) {
  // Age and name are set against each other: B is older but sorts after A. Sending B first proves
  // that the order comes from the file time.
  makeArchive("B.zip", std::chrono::seconds(100));
  makeArchive("A.zip", std::chrono::seconds(50));
  failOnce("new");
  manager->uploadExceptionLog();
  runQueued();
  const auto uploads = cs.requests("POST", "/v0.1/upload");
  // Must stop the test on a wrong number, because contents is indexed up to 2 below.
  ASSERT_EQ(uploads.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& upload : uploads) {
    for (const auto& part : upload.parts) {
      if (part.name == "file") contents.push_back(part.content);
    }
  }
  EXPECT_TRUE(contents[0].starts_with("PK"));
  EXPECT_EQ(contents[1], "B.zip");
  EXPECT_EQ(contents[2], "A.zip");
  EXPECT_TRUE(waiting().empty());
}

TEST_F(CSExceptionTest, EnvironmentWithoutTargetSendsNothingAndKeepsArchives) {
  // Environment 0 has no upload target here, so archives are made but cannot be sent.
  CSEnvironment::setServiceEnvironment(0);
  manager->setMaxWaitingArchives(3);
  for (int round = 0; round < 5; ++round) {
    // Each round needs a new record, since an empty log gives no archive. Five rounds would leave
    // five archives, and the limit of 3 must trim them.
    failOnce();
    manager->uploadExceptionLog();
    runQueued();
  }
  EXPECT_TRUE(cs.requests().empty());
  EXPECT_EQ(waiting().size(), 3u);
}

TEST_F(CSExceptionTest, NothingToArchiveWithoutVisibleRecords) {
  // Two empty cases: a log folder holding only a hidden file, then no folder at all. Both must
  // give no archive instead of an empty one.
  fs::create_directories(CSLog::logsDirectory());
  std::ofstream(CSLog::logsDirectory() + "/.hidden") << "x";
  EXPECT_FALSE(CSLog::compressLogFileWithResultPath(sandbox.path("")));
  fs::remove_all(CSLog::logsDirectory());
  EXPECT_FALSE(CSLog::compressLogFileWithResultPath(sandbox.path("")));
  EXPECT_FALSE(manager->compressUpload());
  EXPECT_TRUE(cs.requests().empty());
}

TEST_F(CSExceptionTest, TimersStartRunsOnTheMainQueue) {
  makeArchive("old.zip", std::chrono::seconds(10));
  // Five seconds is enough for the start-up run, which sends the waiting archive without any new
  // record.
  time.advance(std::chrono::seconds(5));
  runQueued();
  EXPECT_EQ(cs.requests("POST", "/v0.1/upload").size(), 1u);

  makeArchive("later.zip", std::chrono::seconds(1));
  time.advance(std::chrono::minutes(30));
  runQueued();
  // A total of 2 also shows that old.zip was removed after its upload; had it stayed, the second
  // run would have sent it again.
  EXPECT_EQ(cs.requests("POST", "/v0.1/upload").size(), 2u);
}

}  // namespace

namespace {

TEST_F(CSExceptionTest, UploadTargetsAreTheBundlesConfigurationNotTheProgramsOwn) {
  const auto shipped = CSException::defaultUploadTargets();
  ASSERT_EQ(shipped.size(), 4u);
  EXPECT_EQ(shipped.at(10).pathFormat, "/test_sample/cs_log/iOS/{}/{}.zip");
  EXPECT_EQ(shipped.at(10).session, "5d2f8e61-0c7a-4b3e-9f16-a8b4c7e20d53");

  // Another bundle: its own targets, and none at all without the file.
  const std::string bundle = sandbox.path("bundle");
  fs::create_directories(bundle + "/contentservice");
  plat::Bundle::main().setResourcePath(bundle);
  // The folder exists but holds no targets file yet, so the result must be empty and must not fall
  // back to the targets read before.
  EXPECT_TRUE(CSException::defaultUploadTargets().empty());
  // Only entry 7 is usable: "x" is not an environment number, and 8 has no session. Bad entries
  // are skipped one by one without losing the good one.
  std::ofstream(bundle + "/" + CSException::kUploadTargetsResource)
      << R"({"7": {"path": "/logs/{}/{}.zip", "session": "s-7"}, "x": {"path": "/p", "session": "s"},
            "8": {"path": "/no-session"}})";
  const auto configured = CSException::defaultUploadTargets();
  ASSERT_EQ(configured.size(), 1u);
  EXPECT_EQ(configured.at(7).pathFormat, "/logs/{}/{}.zip");
  EXPECT_EQ(configured.at(7).session, "s-7");
}

}  // namespace
