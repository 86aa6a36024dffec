/*
 * Keeps a list of weakly held observers and delivers each notification to them on the notify
 * queue. A mutex guards the list, since callers may change it while a delivery waits or runs. The
 * receivers are chosen when the delivery runs, so an observer removed before then is not told.
 */
#include "filetransfer/CommonDowdloaderNotifyCenter.h"

#include <algorithm>
#include <exception>

#include "foundation/ZXULog.h"

void CommonDowdloaderNotifyCenter::addDelegate(const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  if (!observer) return;
  std::lock_guard lock(mutex_);
  std::erase_if(responders_, [](const auto& w) { return w.expired(); });
  for (const auto& w : responders_) {
    if (w.lock() == observer) return;
  }
  responders_.push_back(observer);
}

void CommonDowdloaderNotifyCenter::removeDelegate(
    const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  std::lock_guard lock(mutex_);
  std::erase_if(responders_, [&](const auto& w) {
    const auto o = w.lock();
    return !o || o == observer;
  });
}

void CommonDowdloaderNotifyCenter::notifyServiceDelegate(
    std::function<void(ICommonDownloaderObserver&)> perform) {
  notifyQueue_->async([self = shared_from_this(), perform = std::move(perform)] {
    auto& mutex_ = self->mutex_;
    auto& responders_ = self->responders_;
    // Strong references are taken under the lock and called after its release: an observer can add
    // or remove itself in its callback without deadlocking, and lives until the loop ends.
    std::vector<std::shared_ptr<ICommonDownloaderObserver>> snapshot;
    {
      std::lock_guard lock(mutex_);
      for (const auto& w : responders_) {
        if (auto o = w.lock()) snapshot.push_back(std::move(o));
      }
    }
    for (const auto& observer : snapshot) {
      try {
        perform(*observer);
      } catch (const std::exception& e) {
        ZXU_LOG_WARN("catch notifyServiceDelegate exception: {}", e.what());
      } catch (...) {
        ZXU_LOG_WARN("catch notifyServiceDelegate exception: {}", "unknown");
      }
    }
  });
}
