#pragma once
// Records the messages handed to ZXULog while it lives (whatever else is installed). Suites that
// use it link the foundation and spdlog.

#include <spdlog/sinks/null_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/ZXULogRouter.h"

class LogCapture {
 public:
  struct Line {
    std::uint64_t flag;
    std::string message;
    std::uint64_t threadID = 0;  // the system-wide id of the thread that logged it
  };

  LogCapture() {
    id_ = ZXULogRouter::shared().addLogger(std::make_shared<spdlog::sinks::null_sink_mt>(),
                                           std::make_unique<Recorder>(state_), ~std::uint64_t{0});
  }
  ~LogCapture() { ZXULogRouter::shared().removeLogger(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The messages logged so far, once the logging queue has written them.
  std::vector<Line> lines() {
    ZXULogRouter::shared().flush();
    std::lock_guard lock(state_->mutex);
    return state_->lines;
  }
  // Every message so far, one a line.
  std::string all() {
    std::string text;
    for (const auto& line : lines())
      text += line.message + "\n";
    return text;
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<Line> lines;
  };
  class Recorder : public ZXULogFormatter {
   public:
    explicit Recorder(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::optional<std::string> formatLogMessage(const ZXULogMessage& message) override {
      std::lock_guard lock(state_->mutex);
      state_->lines.push_back({message.flag, message.message, message.threadID});
      return std::nullopt;
    }

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
  ZXULogRouter::LoggerId id_ = 0;
};
