#include "im/sdk/core/manager/IMNotifyCenter.h"

#include <algorithm>
#include <exception>

#include "im/sdk/core/util/IMCoreLog.h"

IMNotifyCenterBase::IMNotifyCenterBase(plat::DispatchQueuePtr notifyQueue)
    : notifyQueue_(std::move(notifyQueue)) {}

std::size_t IMNotifyCenterBase::delegateCount() const {
  std::lock_guard lock(state_->mutex);
  return std::count_if(state_->responders.begin(), state_->responders.end(),
                       [](const Entry& entry) { return !entry.observer.expired(); });
}

void IMNotifyCenterBase::add(std::weak_ptr<void> observer, const void* identity) {
  std::lock_guard lock(state_->mutex);
  auto& responders = state_->responders;
  std::erase_if(responders, [](const Entry& entry) { return entry.observer.expired(); });
  const bool present = std::any_of(responders.begin(), responders.end(),
                                   [identity](const Entry& entry) { return entry.identity == identity; });
  if (!present) responders.push_back({std::move(observer), identity});
}

void IMNotifyCenterBase::remove(const void* identity) {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->responders, [identity](const Entry& entry) { return entry.identity == identity; });
}

void IMNotifyCenterBase::notify(std::function<void(void* observer)> perform) {
  notifyQueue_->async([state = state_, perform = std::move(perform)] {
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
