#include "im/sdk/core/manager/IMNotifyCenter.h"

#include <algorithm>
#include <exception>

#include "im/sdk/core/util/IMCoreLog.h"

IMNotifyCenterBase::IMNotifyCenterBase(plat::DispatchQueuePtr notifyQueue)
    : notifyQueue_(std::move(notifyQueue)) {}

const std::shared_ptr<IMNotifyCenterBase::State>& IMNotifyCenterBase::sharedState() const {
  std::call_once(stateMade_, [this] { state_ = std::make_shared<State>(); });
  return state_;
}

IMNotifyCenterBase::State& IMNotifyCenterBase::state() const {
  return *sharedState();
}

std::size_t IMNotifyCenterBase::delegateCount() const {
  State& state = this->state();
  std::lock_guard lock(state.mutex);
  return std::count_if(state.responders.begin(), state.responders.end(),
                       [](const Entry& entry) { return !entry.observer.expired(); });
}

void IMNotifyCenterBase::add(std::weak_ptr<void> observer, const void* identity) {
  State& state = this->state();
  std::lock_guard lock(state.mutex);
  auto& responders = state.responders;
  std::erase_if(responders, [](const Entry& entry) { return entry.observer.expired(); });
  const bool present = std::any_of(responders.begin(), responders.end(),
                                   [identity](const Entry& entry) { return entry.identity == identity; });
  if (!present) responders.push_back({std::move(observer), identity});
}

void IMNotifyCenterBase::remove(const void* identity) {
  State& state = this->state();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.responders, [identity](const Entry& entry) { return entry.identity == identity; });
}

void IMNotifyCenterBase::notify(std::function<void(void* observer)> perform) {
  notifyQueue_->async([state = sharedState(), perform = std::move(perform)] {
    std::vector<std::shared_ptr<void>> live;
    {
      std::lock_guard lock(state->mutex);
      for (const Entry& entry : state->responders)
        if (auto observer = entry.observer.lock()) live.push_back(std::move(observer));
    }
    for (const auto& observer : live) {
      try {
        perform(observer.get());
      } catch (const std::exception& exception) {
        IM_CORE_LOG_WARN("catch notifyServiceDelegate exception: {}", exception.what());
      } catch (...) {
        IM_CORE_LOG_WARN("catch notifyServiceDelegate exception: {}", "unknown exception");
      }
    }
  });
}
