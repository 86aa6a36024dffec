#include "im/ui/common/PublicAccountNotifyCenter.h"

#include <exception>

#include "foundation/ZXULog.h"

void PublicAccountNotifyCenter::prune() {
  std::erase_if(responders_, [](const std::weak_ptr<Client>& entry) { return entry.expired(); });
}

void PublicAccountNotifyCenter::addClient(const std::shared_ptr<Client>& client) {
  if (!client) return;
  prune();
  for (const auto& entry : responders_)
    if (entry.lock() == client) return;
  responders_.push_back(client);
}

void PublicAccountNotifyCenter::removeClient(const Client* client) {
  std::erase_if(responders_, [client](const std::weak_ptr<Client>& entry) {
    const auto live = entry.lock();
    return !live || live.get() == client;
  });
}

std::vector<std::shared_ptr<PublicAccountNotifyCenter::Client>> PublicAccountNotifyCenter::responders()
    const {
  std::vector<std::shared_ptr<Client>> live;
  for (const auto& entry : responders_)
    if (auto client = entry.lock()) live.push_back(std::move(client));
  return live;
}

void PublicAccountNotifyCenter::notifyServiceClient(unsigned callback,
                                                    const std::function<void(Client& client)>& perform) {
  prune();
  for (const auto& client : responders()) {
    if (!(client->answers() & callback)) continue;
    try {
      perform(*client);
    } catch (const std::exception& exception) {
      ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] catch notifyServiceDelegate exception: {}", exception.what());
    } catch (...) {
      ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] catch notifyServiceDelegate exception: {}", "unknown exception");
    }
  }
}
