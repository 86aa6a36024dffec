#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/NetTestSupport.h"
#include "net/ZXUSynchronousTask.h"
#include "platform/dispatch/WorkerPool.h"
#include "platform/net/URLError.h"
#include "support/ChildProcess.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildAddress = "CAMPUS_SYNCHRONOUS_TASK_CHILD";
constexpr const char* kSummary = "calls answered: ";

class SynchronousTaskTest : public NetTest {
 protected:
  std::shared_ptr<plat::URLSession> session = std::make_shared<plat::URLSession>();
};

std::string text(const plat::Data& data) {
  return std::string(data.begin(), data.end());
}

TEST_F(SynchronousTaskTest, DataAndUploadCallsAnswerTheBody) {
  server.get("/d", [](const auto&, auto& response) { response.body = "data"; });
  server.post("/u", [](const auto& request, auto& response) { response.body = "got " + request.body; });
  std::optional<plat::HTTPURLResponse> response;
  plat::Error error;
  EXPECT_EQ(text(*zxu_sendSynchronousDataTaskWithURL(*session, server.baseUrl() + "/d", &response, &error)),
            "data");
  EXPECT_FALSE(error);
  EXPECT_EQ(response->statusCode, 200);

  plat::URLRequest upload(server.baseUrl() + "/u", "POST");
  EXPECT_EQ(text(*zxu_sendSynchronousUploadTaskWithRequest(*session, upload, plat::Data{'a', 'b'}, nullptr,
                                                           &error)),
            "got ab");
  const auto file = std::filesystem::temp_directory_path() / "campus-upload-test.txt";
  std::ofstream(file) << "from file";
  EXPECT_EQ(text(*zxu_sendSynchronousUploadTaskWithRequest(*session, upload, file.string(), nullptr, &error)),
            "got from file");
  std::filesystem::remove(file);
  EXPECT_FALSE(zxu_sendSynchronousUploadTaskWithRequest(*session, upload, file.string(), nullptr, &error));
  EXPECT_TRUE(error);
}

TEST_F(SynchronousTaskTest, AFailedCallAnswersNothingWithTheError) {
  std::optional<plat::HTTPURLResponse> response;
  plat::Error error;
  EXPECT_FALSE(zxu_sendSynchronousDataTaskWithURL(*session, "http://127.0.0.1:1/", &response, &error));
  EXPECT_EQ(error.code, plat::kURLErrorCannotConnectToHost);
  EXPECT_FALSE(response);

  server.respond("GET", "/gone", 404, "nothing here", "text/plain");
  EXPECT_EQ(
      text(*zxu_sendSynchronousDataTaskWithURL(*session, server.baseUrl() + "/gone", &response, &error)),
      "nothing here");
  EXPECT_EQ(response->statusCode, 404);
}

TEST_F(SynchronousTaskTest, DownloadsAreKeptForTheCaller) {
  server.get("/f", [](const auto&, auto& response) { response.body = "file body"; });
  plat::Error error;
  const auto path =
      zxu_sendSynchronousDownloadTaskWithURL(*session, server.baseUrl() + "/f", nullptr, &error);
  ASSERT_TRUE(path) << error;
  std::ifstream in(*path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "file body");
  std::filesystem::remove(*path);
}

TEST_F(SynchronousTaskTest, ACallOnTheSessionsOwnQueueFailsInsteadOfWaitingForEver) {
  plat::Error error;
  bool answered = true;
  session->delegateQueue()->sync([&] {
    answered =
        zxu_sendSynchronousDataTaskWithURL(*session, server.baseUrl() + "/", nullptr, &error).has_value();
  });
  EXPECT_FALSE(answered);
  EXPECT_TRUE(error);
}

// In a child under a limit of threads: pool jobs each make a blocking call, downloads among them,
// while the session's queue is held until every job waits (in its call or in the pool for a
// thread), then let go. The queue's drain is refused a thread: the callers run the queue.
TEST(SynchronousTaskChild, CallsWaitingForAHeldSessionQueue) {
  const char* address = std::getenv(kChildAddress);
  if (!address) GTEST_SKIP() << "runs only as the child of SynchronousTaskTest";
  constexpr int kJobs = 6;
  const auto session = std::make_shared<plat::URLSession>();
  const auto queue = session->delegateQueue();
  std::atomic<int> entered{0}, answered{0};
  // A first call starts the network's own thread while the system still grants one.
  plat::Error warmUp;
  if (!zxu_sendSynchronousDataTaskWithURL(*session, std::string(address) + "/d", nullptr, &warmUp))
    std::printf("the first call failed: %s\n", warmUp.localizedDescription().c_str());
  queue->sync([&] {
    for (int i = 0; i < kJobs; ++i) {
      plat::DispatchQueue::global()->async([&, i] {
        ++entered;
        plat::Error error;
        const std::string url = std::string(address) + "/d";
        if (i % 2 == 0) {
          if (zxu_sendSynchronousDataTaskWithURL(*session, url, nullptr, &error)) ++answered;
        } else if (const auto path = zxu_sendSynchronousDownloadTaskWithURL(*session, url, nullptr, &error)) {
          std::filesystem::remove(*path);
          ++answered;
        }
      });
    }
    // Every job that has a thread has its answer queued behind this task; the others wait for one.
    support::runMainUntil(
        support::Pump::None,
        [&] {
          return entered.load() + static_cast<int>(plat::detail::poolJobsWaiting()) == kJobs &&
                 queue->pending() == static_cast<std::size_t>(entered.load());
        },
        60s);
  });
  const bool finished = support::runMainUntil(
      support::Pump::None, [&] { return answered.load() == kJobs; }, 60s);
  std::printf("%s%d of %d\n", kSummary, answered.load(), kJobs);
  std::fflush(stdout);
  if (!finished) std::_Exit(1);  // pool threads stuck for good would hold the exit
}

TEST_F(SynchronousTaskTest, BlockingCallsRunTheirSessionsQueueWhenTheSystemRefusesItAThread) {
  server.get("/d", [](const auto&, auto& response) { response.body = "data"; });
  ChildProcess::Limits limits;
  limits.threads = 4;
  TempSandbox sandbox;
  const std::string log = sandbox.path("child.log");
  ChildProcess child("/proc/self/exe", {"--gtest_filter=SynchronousTaskChild.*"},
                     {{kChildAddress, server.baseUrl()}, {"ASAN_OPTIONS", "detect_leaks=0"}}, log, limits);
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine(kSummary, 150s);
  const auto status = child.waitForExit(60s);
  std::ifstream in(log);
  std::stringstream errors;
  errors << in.rdbuf();
  EXPECT_EQ(line.value_or("(no summary)"), std::string(kSummary) + "6 of 6") << errors.str();
  EXPECT_EQ(status, std::optional<int>(0)) << errors.str();
  EXPECT_NE(errors.str().find("refused a worker thread"), std::string::npos) << errors.str();
}

}  // namespace
