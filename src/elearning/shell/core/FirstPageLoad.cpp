#include "elearning/shell/core/FirstPageLoad.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NetworkReturnWatch.h"

FirstPageLoad::FirstPageLoad() : retry_(std::make_shared<std::function<void()>>()) {}

FirstPageLoad::~FirstPageLoad() = default;

void FirstPageLoad::asking() {
  *retry_ = nullptr;
}

void FirstPageLoad::succeeded() {
  state_ = State::Loaded;
  reason_.clear();
  offline_ = false;
  *retry_ = nullptr;
}

void FirstPageLoad::fail(std::string reason, bool offline, std::function<void()> retry) {
  state_ = State::Failed;
  reason_ = std::move(reason);
  offline_ = offline;
  *retry_ = std::move(retry);
  if (!*retry_) return;
  if (!watch_) {
    const std::weak_ptr<std::function<void()>> weakRetry = retry_;
    watch_ = std::make_unique<plat::NetworkReturnWatch>([weakRetry] {
      plat::DispatchQueue::main()->async([weakRetry] {
        const auto retry = weakRetry.lock();
        if (!retry || !*retry) return;
        // Once per failure: the retry's own answer says what stands next.
        const auto run = std::move(*retry);
        *retry = nullptr;
        run();
      });
    });
  }
  watch_->arm();
}
