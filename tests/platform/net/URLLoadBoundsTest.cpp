// How long a load may take and how much a download may write: a call ends within its whole
// bound however slowly its answer trickles, a transfer while it keeps its rate; a download is
// bounded by the size it expects (or its kind's bound), counted on decoded bytes, and a write that
// fails stops it at once.
//
// curl's timers run in real time: the bounds here are narrowed to a fraction of a second, and the
// slow answers would take far longer than the one bounded wait that watches them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"
#include "support/GzipBomb.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "support/TempSandbox.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int64_t kMiB = 1024 * 1024;

struct Outcome {
  std::atomic<bool> done{false};
  plat::Error error;
};

std::shared_ptr<Outcome> call(plat::URLRequest request) {
  auto outcome = std::make_shared<Outcome>();
  auto task = plat::URLSession::shared()->dataTask(
      std::move(request), [outcome](plat::Data, std::optional<plat::HTTPURLResponse>, plat::Error error) {
        outcome->error = std::move(error);
        outcome->done = true;
      });
  task->resume();
  return outcome;
}

bool is(const plat::Error& error, long long code) {
  return error.domain == plat::kNSURLErrorDomain && error.code == code;
}

// A server that sends `size` bytes one piece every 10 ms: far longer than any bound below.
void serveTrickle(LoopbackHttpServer& server, const std::string& path, std::size_t size,
                  std::size_t piece = 1) {
  server.get(path, [size, piece](const auto&, auto& response) {
    response.body.assign(size, 'x');
    response.contentType = "application/octet-stream";
    response.trickleInterval = 10ms;
    response.trickleBytes = piece;
  });
}

class URLLoadBounds : public ::testing::Test {
 protected:
  void TearDown() override {
    server.stop();
    plat::URLRequest::setMaximumCallInterval(0);
    plat::URLRequest::setTransferRate(0, 0);
  }
  TempSandbox sandbox;
  LoopbackHttpServer server;
};

TEST_F(URLLoadBounds, ACallEndsWithinItsWholeBoundHoweverItsAnswerTrickles) {
  // 100 bytes a second: progress enough for "seconds without progress", never the whole answer.
  serveTrickle(server, "/slow", 100000);
  plat::URLRequest own(server.baseUrl() + "/slow");
  own.timeoutInterval = 0.2;  // a whole bound of three times that
  const auto byTimeout = call(own);
  plat::URLRequest::setMaximumCallInterval(0.5);  // and the cap over any time-out
  const auto byCap = call(plat::URLRequest(server.baseUrl() + "/slow"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return byTimeout->done && byCap->done; }));
  for (const auto& outcome : {byTimeout, byCap})
    EXPECT_TRUE(is(outcome->error, plat::kURLErrorTimedOut)) << outcome->error.localizedDescription();
}

TEST_F(URLLoadBounds, ATransferEndsOnceItIsSlowerThanItsRateButNotForItsLength) {
  plat::URLRequest::setMaximumCallInterval(0.3);  // a call's bound does not hold for a transfer
  // A rate far below the steady answer's and a window of seconds: a busy machine's pauses do not
  // bring the steady one under it, while the trickle stays under it throughout.
  plat::URLRequest::setTransferRate(4 * 1024, 3);
  serveTrickle(server, "/slow", 100000);  // 100 bytes a second
  server.get("/whole", [](const auto&, auto& response) { response.body.assign(4 * kMiB, 'y'); });
  serveTrickle(server, "/steady", 2 * kMiB, 16 * 1024);  // 1.6 MB a second for over a second

  const auto fileAt = [&](const std::string& path) { return sandbox.path(path.substr(1)); };
  std::vector<std::shared_ptr<plat::DownloadRequestOperation>> downloads;
  for (const std::string path : {"/slow", "/whole", "/steady"}) {
    auto made = std::make_shared<plat::DownloadRequestOperation>(plat::URLRequest(server.baseUrl() + path),
                                                                 fileAt(path), false, true);
    made->setCompletionQueue(plat::DispatchQueue::global());
    made->start();
    downloads.push_back(made);
  }
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return std::ranges::all_of(downloads, [](const auto& d) { return d->isFinished(); });
  }));
  EXPECT_TRUE(is(downloads[0]->error(), plat::kURLErrorTimedOut))
      << downloads[0]->error().localizedDescription();
  EXPECT_FALSE(fs::exists(fileAt("/slow")));
  for (const auto& done : {downloads[1], downloads[2]})
    EXPECT_FALSE(done->error()) << done->request().url << ": " << done->error().localizedDescription();
  EXPECT_EQ(fs::file_size(fileAt("/steady")), static_cast<std::uintmax_t>(2 * kMiB));
}

TEST_F(URLLoadBounds, ADownloadIsBoundedByTheSizeItExpectsOrItsKindCountedDecoded) {
  const std::string bomb = support::gzipOfZeros(64);
  server.get("/bomb", [&bomb](const auto&, auto& response) {
    response.body = bomb;
    response.contentType = "application/octet-stream";
    response.headers.emplace("Content-Encoding", "gzip");
  });
  const support::StopOnExit stopFirst(server);
  struct Case {
    const char* name;
    std::int64_t expected;
    std::int64_t kind;
    bool resumes;
    bool fails;
  };
  const Case cases[] = {
      {"the size it expects", kMiB, 0, false, true},
      {"a resumed one's size", kMiB, 0, true, true},
      {"its kind's bound", 0, 2 * kMiB, false, true},
      {"the size within its margin", 64 * kMiB, 0, false, false},
  };
  for (const Case& c : cases) {
    const std::string target = sandbox.path("bomb-" + std::to_string(&c - cases));
    auto download = std::make_shared<plat::DownloadRequestOperation>(
        plat::URLRequest(server.baseUrl() + "/bomb"), target, c.resumes, true, target);
    download->setCompletionQueue(plat::DispatchQueue::global());
    download->setExpectedFileSize(c.expected);
    download->setMaximumFileSize(c.kind);
    download->start();
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return download->isFinished(); })) << c.name;
    EXPECT_EQ(is(download->error(), plat::kURLErrorDataLengthExceedsMaximum), c.fails)
        << c.name << ": " << download->error().localizedDescription();
    EXPECT_EQ(fs::exists(target), !c.fails) << c.name;
    EXPECT_FALSE(fs::exists(download->tempPath())) << c.name << ": what it wrote is not kept";
  }
  auto unknown = std::make_shared<plat::DownloadRequestOperation>(
      plat::URLRequest(server.baseUrl() + "/none"), sandbox.path("none"), false, true);
  unknown->setCompletionQueue(plat::DispatchQueue::global());
  unknown->start();
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return unknown->isFinished(); }));
  EXPECT_EQ(unknown->sentRequest().maximumBodyLength, plat::URLRequest::kDefaultMaximumFileLength)
      << "a download of no known size or kind has a file's bound";
  EXPECT_EQ(unknown->sentRequest().pace, plat::URLRequest::Pace::Transfer);
}

TEST_F(URLLoadBounds, AWriteThatFailsStopsTheDownloadAtOnce) {
  // 64 KiB every 10 ms for some 10 s: the wait below ends long before, or the load went on.
  serveTrickle(server, "/file", 64 * 64 * 1024 * 16, 64 * 1024);
  const std::string identifier = "full-disk";
  const std::string partial = plat::DownloadRequestOperation::partialPathForIdentifier(identifier);
  fs::create_directories(fs::path(partial).parent_path());
  fs::create_symlink("/dev/full", partial);  // a disk with no room left
  auto download = std::make_shared<plat::DownloadRequestOperation>(
      plat::URLRequest(server.baseUrl() + "/file"), sandbox.path("file"), true, true, identifier);
  download->setCompletionQueue(plat::DispatchQueue::global());
  download->start();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return download->isFinished(); }, 5s));
  EXPECT_TRUE(is(download->error(), plat::kURLErrorCannotCreateFile))
      << download->error().localizedDescription();
  EXPECT_FALSE(fs::exists(sandbox.path("file")));
}

}  // namespace
