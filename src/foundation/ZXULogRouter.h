#pragma once
// The loggers installed behind ZXULog and the serial queue they write on. A message reaches a
// logger when its flag is within the logger's level; the logger's own formatter then decides the
// text (or that it writes nothing) and the logger's output writes it. Messages are written in the
// order they were handed over, from every thread.
//
// Messages handed over while the queue is busy wait together and are delivered as one batch by
// one queue task; file outputs write a batch's lines in one go at its end.
//
// Waking the queue's thread costs the caller a system call, which on a busy screen cost more than
// the line. So information and lower are handed over on the router's own beat (every 10 ms while
// lines come): the caller only appends. Errors and warnings, a full batch, flush() and
// runExclusively() hand over at once. The beat stops after half a second without lines; the next
// line wakes it.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/ZXULogMessage.h"
#include "platform/dispatch/DispatchQueue.h"

namespace spdlog::sinks {
class sink;
}
class ZXUFileLogger;

class ZXULogRouter {
 public:
  using LoggerId = std::uint64_t;

  static ZXULogRouter& shared();
  // A router of its own (the shared one is what ZXULog uses).
  ZXULogRouter();
  // Stops the beat and waits until every line handed over has been delivered.
  ~ZXULogRouter();
  ZXULogRouter(const ZXULogRouter&) = delete;
  ZXULogRouter& operator=(const ZXULogRouter&) = delete;

  // The queue every logger writes on.
  const plat::DispatchQueuePtr& queue() const { return queue_; }

  // Installs an output; the formatter is told it was attached. Answers the id to remove it by.
  LoggerId addLogger(std::shared_ptr<spdlog::sinks::sink> sink, std::unique_ptr<ZXULogFormatter> formatter,
                     std::uint64_t level);
  LoggerId addFileLogger(const std::shared_ptr<ZXUFileLogger>& logger,
                         std::unique_ptr<ZXULogFormatter> formatter, std::uint64_t level);
  void removeLogger(LoggerId id);
  void removeAllLoggers();
  std::size_t loggerCount() const;

  // Queues the message for every logger.
  void post(ZXULogMessage message);
  // Runs `task` on the logging queue after the messages queued so far, and waits for it: no line
  // is written while it runs.
  void runExclusively(const std::function<void()>& task);
  // Waits (bounded) for the queued messages, flushes every output and waits for the compression
  // of rolled files. Answers whether everything finished in time.
  bool flush();

 private:
  struct Logger;
  void deliverPending();
  // With pendingMutex_ held: queues a delivery unless one is queued. Answers whether it must be.
  bool takeDeliveryLocked();
  void queueDelivery();
  void beat();
  void stopBeat();
  void deliverLocked(const ZXULogMessage& message);

  plat::DispatchQueuePtr queue_;
  std::mutex pendingMutex_;
  std::vector<ZXULogMessage> pending_;  // handed over, not yet taken by a queue task
  std::vector<ZXULogMessage> spare_;    // the last batch's emptied list, for the next one
  bool delivering_ = false;             // a batch is being written (the queue's tasks only)
  bool deliveryQueued_ = false;
  std::condition_variable beatWake_;
  bool beatRunning_ = false;  // the beat's thread was started
  bool beatAwake_ = false;    // it is beating, not waiting for a line
  bool stopping_ = false;
  std::thread beat_;
  mutable std::mutex mutex_;
  LoggerId nextId_ = 1;
  std::vector<std::shared_ptr<Logger>> loggers_;
};
