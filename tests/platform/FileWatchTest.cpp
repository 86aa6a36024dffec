#include "platform/files/FileWatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dispatch/RunLoop.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace fs = std::filesystem;
using Event = plat::FileWatch::Event;

namespace plat {
void PrintTo(FileWatch::Event e, std::ostream* os) {
  *os << toString(e);
}
}  // namespace plat

namespace {

// Events as the handler saw them, with bounded waits for the next expected one.
class EventLog {
 public:
  plat::FileWatch::Handler handler() {
    return [this](Event e) {
      std::lock_guard lock(mutex_);
      events_.push_back(e);
      changed_.notify_all();
    };
  }

  // Waits for `wanted` among the events after the last one waited for; answers the events seen
  // up to and including it.
  std::vector<Event> waitFor(Event wanted) {
    std::unique_lock lock(mutex_);
    std::vector<Event> seen;
    const bool found = support::waitBounded(changed_, lock, std::chrono::seconds(10), [&] {
      while (next_ < events_.size()) {
        seen.push_back(events_[next_++]);
        if (seen.back() == wanted) return true;
      }
      return false;
    });
    if (!found) ADD_FAILURE() << "no '" << plat::toString(wanted) << "' event within the bound";
    return seen;
  }

  std::size_t size() {
    std::lock_guard lock(mutex_);
    return events_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
  std::size_t next_ = 0;
};

void writeFile(const std::string& path, const std::string& text, std::ios::openmode mode = std::ios::trunc) {
  std::ofstream(path, std::ios::out | mode) << text;
}

bool contains(const std::vector<Event>& events, Event e) {
  return std::find(events.begin(), events.end(), e) != events.end();
}

class FileWatchTest : public TempSandboxTest {
 protected:
  std::string file = sandbox.path("level.json");
  std::string other = sandbox.path("moved.json");
  plat::DispatchQueuePtr queue = plat::DispatchQueue::serial("test.filewatch");
  EventLog log;
};

}  // namespace

TEST_F(FileWatchTest, ReportsChangesAndFollowsThePathAcrossMovesAndDeletes) {
  writeFile(file, "{}");
  plat::FileWatch watch(file, log.handler(), queue);
  ASSERT_TRUE(watch.isActive());

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<Event> expected;
  };
  const Step steps[] = {
      {"append",
       [&] { writeFile(file, "{\"log_level\": 5}", std::ios::app); },
       {Event::Written, Event::Extended}},
      {"chmod", [&] { ::chmod(file.c_str(), 0640); }, {Event::Attributes}},
      {"hard link", [&] { fs::create_hard_link(file, sandbox.path("link")); }, {Event::Link}},
      {"rename away", [&] { fs::rename(file, other); }, {Event::Moved}},
      // Writing the file that was moved away is no longer reported: the next event is the new
      // file at the path.
      {"write the moved file, then a new file at the path",
       [&] {
         writeFile(other, "elsewhere", std::ios::app);
         std::ofstream{file};
       },
       {Event::Written}},
      {"append to the new file",
       [&] { writeFile(file, "12", std::ios::app); },
       {Event::Written, Event::Extended}},
      {"delete", [&] { fs::remove(file); }, {Event::Link, Event::Deleted}},
      {"file put back", [&] { std::ofstream{file}; }, {Event::Written}},
      {"append after re-attaching",
       [&] { writeFile(file, "1", std::ios::app); },
       {Event::Written, Event::Extended}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(log.waitFor(step.expected.back()), step.expected);
  }
}

TEST_F(FileWatchTest, AGrowingWriteReportsWrittenThenExtended) {
  writeFile(file, "ab");
  plat::FileWatch watch(file, log.handler(), queue);
  writeFile(file, "cd", std::ios::app);
  const auto seen = log.waitFor(Event::Extended);
  EXPECT_EQ(seen.front(), Event::Written);
}

TEST_F(FileWatchTest, AttachesToAFileCreatedAfterTheStart) {
  plat::FileWatch watch(file, log.handler(), queue);
  ASSERT_TRUE(watch.isActive());
  writeFile(file, "{}");
  log.waitFor(Event::Written);
  ::chmod(file.c_str(), 0600);
  log.waitFor(Event::Attributes);
}

TEST_F(FileWatchTest, AFileReplacedByRenameIsReportedDeletedThenWritten) {
  writeFile(file, "old");
  plat::FileWatch watch(file, log.handler(), queue);
  writeFile(other, "new");
  fs::rename(other, file);  // how an atomic save replaces the file
  const auto seen = log.waitFor(Event::Written);
  EXPECT_TRUE(contains(seen, Event::Deleted));
  // The watch now follows the new file.
  ::chmod(file.c_str(), 0600);
  log.waitFor(Event::Attributes);
}

TEST_F(FileWatchTest, DeliversOnTheMainQueueByDefault) {
  writeFile(file, "x");
  bool onMain = false, called = false;
  plat::FileWatch watch(file, [&](Event) {
    called = true;
    onMain = plat::isMainThread();
  });
  writeFile(file, "y", std::ios::app);
  ASSERT_TRUE(support::runMainUntil([&] { return called; }));
  EXPECT_TRUE(onMain);
}

TEST_F(FileWatchTest, AMissingFolderGivesAnInactiveWatch) {
  plat::FileWatch watch(sandbox.path("no/such/folder/file"), log.handler(), queue);
  EXPECT_FALSE(watch.isActive());
}

TEST_F(FileWatchTest, NoHandlerCallStartsAfterDestruction) {
  writeFile(file, "x");
  const support::Gate gate;
  std::atomic<bool> blocked = false;
  auto watch = std::make_unique<plat::FileWatch>(file, log.handler(), queue);
  queue->async([&blocked, gate] {
    blocked = true;
    gate.wait();
  });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return blocked.load(); }));
  writeFile(file, "y", std::ios::app);
  // Until the watch has handed its events to the (blocked) queue.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return queue->pending() > 0; }));
  watch.reset();
  gate.open();
  queue->sync([] {});
  EXPECT_EQ(log.size(), 0u);
}

TEST_F(FileWatchTest, AHandlerMayDestroyItsOwnWatch) {
  writeFile(file, "x");
  // The handler runs on the queue: the pointer it resets is handed over under a lock (a file
  // event orders nothing between the threads).
  std::mutex holding;
  std::unique_ptr<plat::FileWatch> watch;
  std::promise<void> destroyed;
  {
    std::lock_guard lock(holding);
    watch = std::make_unique<plat::FileWatch>(
        file,
        [&](Event) {
          std::lock_guard lock(holding);
          if (!watch) return;
          watch.reset();
          destroyed.set_value();
        },
        queue);
  }
  writeFile(file, "y", std::ios::app);
  const auto gone = destroyed.get_future();
  EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return gone.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  // The handler is still on the queue after it kept its promise (it lets go of `holding` last):
  // it ends before the locals it reaches go.
  queue->sync([] {});
}
