#pragma once
// Shared pieces of the user centre's tests: a fresh sandbox and user-centre state per test, and
// a recorder of log lines.

#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ZXULogRouter.h"
#include "foundation/ZXUSandbox.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/app/Device.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/LocalizedStrings.h"
#include "rest/VXRRestDao.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/DataEncryptionUtils.h"
#include "usercenter/sdk/UCDaoFactory.h"
#include "usercenter/sdk/UCDaoHelper.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCShareObject.h"
#include "usercenter/sdk/UCUser.h"

class UserCenterTest : public ::testing::Test {
 protected:
  // The sandbox makes the user centre's process-wide state fresh (each piece registers its
  // reset when first set).
  ~UserCenterTest() override {
    plat::RunLoop::runUntilIdle();
    plat::Bundle::resetMain();
  }

  TempSandbox sandbox;
};

// Records the messages handed to ZXULog while it lives.
class LogRecorder {
 public:
  LogRecorder() {
    id_ = ZXULogRouter::shared().addLogger(std::make_shared<spdlog::sinks::null_sink_mt>(),
                                           std::make_unique<Formatter>(state_), ~std::uint64_t{0});
  }
  ~LogRecorder() { ZXULogRouter::shared().removeLogger(id_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // Every message so far, joined by line ends, once the logging queue has written them.
  std::string text() {
    ZXULogRouter::shared().flush();
    std::lock_guard lock(state_->mutex);
    std::string all;
    for (const auto& line : state_->lines)
      all += line + "\n";
    return all;
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  class Formatter : public ZXULogFormatter {
   public:
    explicit Formatter(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::optional<std::string> formatLogMessage(const ZXULogMessage& message) override {
      std::lock_guard lock(state_->mutex);
      state_->lines.push_back(message.message);
      return std::nullopt;
    }

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
  ZXULogRouter::LoggerId id_ = 0;
};

// Runs `reads` on a thread of its own, as the app's workers read a user's details: a detail load
// waits on the store or the network, which the main thread never does. The main queue runs
// meanwhile, for what the reads hand to it.
inline void readOffTheMainThread(const std::function<void()>& reads) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    reads();
    done = true;
  });
  EXPECT_TRUE(support::runMainUntil([&] { return done.load(); }, std::chrono::seconds(60)));
  worker.join();
}
