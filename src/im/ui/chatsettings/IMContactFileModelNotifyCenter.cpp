/*
 * Keeps a mutex-guarded list of weak client pointers and delivers calls to the clients still
 * alive. Adding and removing also sweep out entries whose client is gone. Delivery takes strong
 * pointers under the lock and makes the calls after releasing it.
 */
#include "im/ui/chatsettings/IMContactFileModelNotifyCenter.h"

#include <algorithm>
#include <exception>

#include "foundation/ZXULog.h"

void IMContactFileModelNotifyCenter::addClient(const std::shared_ptr<IMContactFileModelClient>& client) {
  if (!client) return;
  std::lock_guard lock(mutex_);
  // Adding a client again moves it to the end instead of listing it twice.
  std::erase_if(responders_, [&](const auto& w) { return w.expired() || w.lock() == client; });
  responders_.push_back(client);
}

void IMContactFileModelNotifyCenter::removeClient(const IMContactFileModelClient* client) {
  std::lock_guard lock(mutex_);
  std::erase_if(responders_, [&](const auto& w) {
    const auto live = w.lock();
    // A client removing itself from its destructor can no longer be locked, so it is `!live` that
    // drops its entry.
    return !live || live.get() == client;
  });
}

std::size_t IMContactFileModelNotifyCenter::clientCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(responders_.begin(), responders_.end(), [](const auto& w) { return !w.expired(); }));
}

void IMContactFileModelNotifyCenter::notifyServiceClient(const Answers& answers, const Perform& perform) {
  std::vector<std::shared_ptr<IMContactFileModelClient>> snapshot;
  {
    std::lock_guard lock(mutex_);
    for (const auto& w : responders_)
      if (auto client = w.lock()) snapshot.push_back(std::move(client));
  }
  // The mutex is free here, so a callback may add or remove clients; such changes count from the
  // next delivery.
  for (const auto& client : snapshot) {
    try {
      if (answers && !answers(*client)) continue;
      if (perform) perform(*client);
    } catch (const std::exception& e) {
      ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] catch notifyServiceDelegate exception: {}", e.what());
    } catch (...) {
      ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] catch notifyServiceDelegate exception: {}", "unknown");
    }
  }
}

void IMContactFileModelNotifyCenter::notifyServiceClient(IMContactFileModelNotifyCenter& center,
                                                         const Answers& answers, const Perform& perform) {
  center.notifyServiceClient(answers, perform);
}
