#include "foundation/ZXULogRouter.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXULog.h"
#include "platform/dispatch/QueueAnswer.h"

namespace {

// How long flush() waits for each queue (real time).
constexpr std::chrono::seconds kFlushBound{20};
// The beat on which lines of information and below are handed over (real time), and how many
// beats without a line stop it.
constexpr std::chrono::milliseconds kBeat{10};
constexpr int kQuietBeats = 50;
// A batch this long is handed over at once.
constexpr std::size_t kFullBatch = 256;

bool urgent(std::uint64_t flag) {
  return (flag & (ZXULogFlagError | ZXULogFlagWarning)) != 0;
}

spdlog::level::level_enum levelForFlag(std::uint64_t flag) {
  switch (flag) {
    case ZXULogFlagError:
      return spdlog::level::err;
    case ZXULogFlagWarning:
      return spdlog::level::warn;
    case ZXULogFlagInfo:
      return spdlog::level::info;
    case ZXULogFlagDebug:
      return spdlog::level::debug;
    default:
      return spdlog::level::trace;
  }
}

// The rolling files as one more output of the logging package. Lines are held until the end of
// the batch they came in (ZXULogRouter::deliverPending).
class FileLoggerSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit FileLoggerSink(std::shared_ptr<ZXUFileLogger> logger) : logger_(std::move(logger)) {}
  const std::shared_ptr<ZXUFileLogger>& logger() const { return logger_; }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    logger_->append(std::string_view(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override { logger_->flush(); }

 private:
  std::shared_ptr<ZXUFileLogger> logger_;
};

// Runs `task` on `queue` and waits for it with a bound; inline when already on the queue.
bool runAndWait(const plat::DispatchQueuePtr& queue, std::function<void()> task) {
  if (queue->isCurrent()) {
    task();
    return true;
  }
  // Waited for on the queue itself: a queue no thread may drain is run by this caller.
  const plat::QueueAnswer done(queue);
  queue->async([done, task = std::move(task)] {
    task();
    done.give();
  });
  return done.waitFor(kFlushBound);
}

// Marks the queue's task as delivering for its length, also when a logger throws.
class Delivering {
 public:
  explicit Delivering(bool& flag) : flag_(flag) { flag_ = true; }
  ~Delivering() { flag_ = false; }
  Delivering(const Delivering&) = delete;
  Delivering& operator=(const Delivering&) = delete;

 private:
  bool& flag_;
};

}  // namespace

struct ZXULogRouter::Logger {
  LoggerId id = 0;
  std::shared_ptr<spdlog::sinks::sink> sink;
  std::unique_ptr<ZXULogFormatter> formatter;
  std::uint64_t level = 0;
  std::shared_ptr<ZXUFileLogger> file;  // the rolling files behind `sink`, when it is theirs
};

ZXULogRouter& ZXULogRouter::shared() {
  // Never destroyed: lines may be logged while other statics go away at exit.
  alignas(ZXULogRouter) static unsigned char storage[sizeof(ZXULogRouter)];
  static ZXULogRouter* const router = [] {
    auto* made = std::construct_at(reinterpret_cast<ZXULogRouter*>(storage));
    // The beat must not run on while the process's statics (the queues among them) go away.
    std::atexit([] { shared().stopBeat(); });
    return made;
  }();
  return *router;
}

ZXULogRouter::ZXULogRouter() : queue_(plat::DispatchQueue::serial("zxu.log.queue")) {}

ZXULogRouter::~ZXULogRouter() {
  stopBeat();
  // The deliveries refer to this router: they finish before it goes.
  queue_->sync([] {});
}

void ZXULogRouter::stopBeat() {
  std::thread beat;
  {
    std::lock_guard lock(pendingMutex_);
    stopping_ = true;
    beat = std::move(beat_);
  }
  beatWake_.notify_all();
  if (beat.joinable()) beat.join();
  queueDelivery();
}

ZXULogRouter::LoggerId ZXULogRouter::addLogger(std::shared_ptr<spdlog::sinks::sink> sink,
                                               std::unique_ptr<ZXULogFormatter> formatter,
                                               std::uint64_t level) {
  // The formatter has made the whole line; the output writes it as it is.
  sink->set_formatter(
      std::make_unique<spdlog::pattern_formatter>("%v", spdlog::pattern_time_type::local, ""));
  sink->set_level(spdlog::level::trace);
  auto logger = std::make_shared<Logger>();
  if (const auto* files = dynamic_cast<const FileLoggerSink*>(sink.get())) logger->file = files->logger();
  logger->sink = std::move(sink);
  logger->formatter = std::move(formatter);
  logger->level = level;
  logger->formatter->didAddToLogger();
  std::lock_guard lock(mutex_);
  logger->id = nextId_++;
  loggers_.push_back(logger);
  return logger->id;
}

ZXULogRouter::LoggerId ZXULogRouter::addFileLogger(const std::shared_ptr<ZXUFileLogger>& logger,
                                                   std::unique_ptr<ZXULogFormatter> formatter,
                                                   std::uint64_t level) {
  return addLogger(std::make_shared<FileLoggerSink>(logger), std::move(formatter), level);
}

void ZXULogRouter::removeLogger(LoggerId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(loggers_, [id](const std::shared_ptr<Logger>& logger) {
    if (logger->id != id) return false;
    logger->formatter->willRemoveFromLogger();
    return true;
  });
}

void ZXULogRouter::removeAllLoggers() {
  std::lock_guard lock(mutex_);
  for (const auto& logger : loggers_)
    logger->formatter->willRemoveFromLogger();
  loggers_.clear();
}

std::size_t ZXULogRouter::loggerCount() const {
  std::lock_guard lock(mutex_);
  return loggers_.size();
}

void ZXULogRouter::post(ZXULogMessage message) {
  bool deliverNow = false, wakeBeat = false;
  {
    std::lock_guard lock(pendingMutex_);
    const bool atOnce = urgent(message.flag);
    pending_.push_back(std::move(message));
    if (atOnce || stopping_ || pending_.size() >= kFullBatch) {
      deliverNow = takeDeliveryLocked();
    } else if (!beatRunning_) {
      beatRunning_ = beatAwake_ = true;
      try {
        beat_ = std::thread([this] { beat(); });
      } catch (const std::system_error&) {
        // No thread to be had: every line is handed over at once, as it was before the beat.
        stopping_ = true;
        deliverNow = takeDeliveryLocked();
      }
    } else if (!beatAwake_) {
      beatAwake_ = wakeBeat = true;
    }
  }
  if (wakeBeat) beatWake_.notify_one();
  if (deliverNow) queue_->async([this] { deliverPending(); });
}

bool ZXULogRouter::takeDeliveryLocked() {
  if (deliveryQueued_ || pending_.empty()) return false;
  deliveryQueued_ = true;
  return true;
}

void ZXULogRouter::queueDelivery() {
  bool deliver = false;
  {
    std::lock_guard lock(pendingMutex_);
    deliver = takeDeliveryLocked();
  }
  if (deliver) queue_->async([this] { deliverPending(); });
}

void ZXULogRouter::beat() {
  std::unique_lock lock(pendingMutex_);
  int quiet = 0;
  while (!stopping_) {
    if (quiet >= kQuietBeats) {
      beatAwake_ = false;
      beatWake_.wait(lock, [this] { return beatAwake_ || stopping_; });
      quiet = 0;
      continue;
    }
    beatWake_.wait_for(lock, kBeat, [this] { return stopping_; });
    if (pending_.empty()) {
      ++quiet;
      continue;
    }
    quiet = 0;
    if (!takeDeliveryLocked()) continue;
    lock.unlock();
    queue_->async([this] { deliverPending(); });
    lock.lock();
  }
}

void ZXULogRouter::deliverPending() {
  // Runs on the serial queue only, so `spare_` is this task's own; handing it back keeps the
  // waiting list's room from one batch to the next. Asked for from inside a delivery (a logger's
  // own code), it leaves the lines to the delivery running, which holds the loggers.
  if (delivering_) return;
  std::vector<ZXULogMessage> batch = std::move(spare_);
  batch.clear();
  {
    std::lock_guard lock(pendingMutex_);
    batch.swap(pending_);
    deliveryQueued_ = false;
  }
  {
    std::lock_guard lock(mutex_);
    const Delivering delivering(delivering_);
    for (const auto& message : batch)
      deliverLocked(message);
    for (const auto& logger : loggers_) {
      if (logger->file) logger->file->writePending();
    }
  }
  batch.clear();
  spare_ = std::move(batch);
}

void ZXULogRouter::deliverLocked(const ZXULogMessage& message) {
  for (const auto& logger : loggers_) {
    if ((message.flag & logger->level) == 0) continue;
    const auto line = logger->formatter->formatLogMessage(message);
    if (!line) continue;
    spdlog::details::log_msg out(std::chrono::time_point_cast<spdlog::log_clock::duration>(message.timestamp),
                                 spdlog::source_loc(message.file, message.line, message.function), "",
                                 levelForFlag(message.flag),
                                 spdlog::string_view_t(line->data(), line->size()));
    out.thread_id = static_cast<std::size_t>(message.threadID);
    try {
      logger->sink->log(out);
    } catch (const std::exception&) {
      // An output that fails (a closed terminal, a full disk) must not stop the others.
    }
  }
}

// Both deliver what is waiting in their own queue task rather than in one queued beside it: the
// beat may have taken a batch on and not yet queued its delivery, which would then come after.
// Called from the queue itself, the lines handed over so far are delivered first all the same.
void ZXULogRouter::runExclusively(const std::function<void()>& task) {
  if (queue_->isCurrent()) {
    deliverPending();
    task();
    return;
  }
  queue_->sync([&] {
    deliverPending();
    task();
  });
}

bool ZXULogRouter::flush() {
  const bool written = runAndWait(queue_, [this] {
    deliverPending();
    std::lock_guard lock(mutex_);
    for (const auto& logger : loggers_) {
      try {
        logger->sink->flush();
      } catch (const std::exception&) {
      }
    }
  });
  const bool compressed = runAndWait(ZXUCompressingLogFileManager::compressionQueue(), [] {});
  return written && compressed;
}
