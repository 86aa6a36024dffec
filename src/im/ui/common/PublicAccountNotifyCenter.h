#pragma once
// The provider's clients, held weakly: a released client drops out by itself, a client added
// twice is held once. Each notification walks a snapshot of the live clients that implement the
// callback; a client that throws is logged and the others still hear it. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "im/ui/common/IPublicAccountDataProvider.h"

class PublicAccountNotifyCenter {
 public:
  using Client = IPublicAccountDataProviderClient;

  void addClient(const std::shared_ptr<Client>& client);
  void removeClient(const Client* client);
  // The live clients, in the order they were added.
  std::vector<std::shared_ptr<Client>> responders() const;

  // Calls `perform` for each live client that implements `callback`.
  void notifyServiceClient(unsigned callback, const std::function<void(Client& client)>& perform);
  static void notifyServiceClient(PublicAccountNotifyCenter& center, unsigned callback,
                                  const std::function<void(Client& client)>& perform) {
    center.notifyServiceClient(callback, perform);
  }

 private:
  void prune();
  std::vector<std::weak_ptr<Client>> responders_;
};
