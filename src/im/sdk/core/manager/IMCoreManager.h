#pragma once
// One user's connection core: the core context with the user's two queues, the socket client at
// the bottom of the packet chain, the chain stacked on it (packet cache, sign-in bookkeeping,
// conversation methods, push configuration, core-message entry on top) and the notify centre of
// the core observers. The rest of the SDK exchanges core messages with it and never touches
// packets: it is the IMCoreSender of the handles and the IMCoreMessageDispatcher of the chain.
//
// Made once per service manager; start and stop only switch the connection, the chain and the
// kept callbacks survive them.

#include <cstdint>
#include <functional>
#include <memory>

#include "im/sdk/core/chain/IMCoreMessageDispatcher.h"
#include "im/sdk/core/chain/IMCoreObserver.h"
#include "im/sdk/core/chain/IMCoreSender.h"
#include "im/sdk/core/manager/IMNotifyCenter.h"

class IMCoreContext;
class IMCoreMessageProcessChainB;
class IMCoreServiceManager;
class IMSocketClientBase;

class IMCoreManager : public IMCoreSender,
                      public IMCoreMessageDispatcher,
                      public std::enable_shared_from_this<IMCoreManager> {
 public:
  // Makes the bottom of the chain, on the context it is given.
  using SocketClientFactory =
      std::function<std::shared_ptr<IMSocketClientBase>(const std::shared_ptr<IMCoreContext>&)>;

  // The factory every core manager uses unless it is given one; the socket layer installs it at
  // start-up. Without one a core manager has a bottom that never connects (status 3) and drops
  // what it is given to write.
  static void setSocketClientFactory(SocketClientFactory factory);

  // Builds the context, the socket client and the chain for the service manager's user.
  static std::shared_ptr<IMCoreManager> managerWithServiceManager(
      const std::shared_ptr<IMCoreServiceManager>& serviceManager,
      SocketClientFactory socketClientFactory = {});
  ~IMCoreManager() override;

  // Switch the connection on and off (queued on the service queue by the socket client).
  void start();
  void stop();
  // The socket client's status: 1 connected, 2 connecting, 3 disconnected.
  std::int64_t imstatus() const;

  // Core observers, held weakly, called on the user queue "im.user.queue".
  void addObserver(const std::shared_ptr<IMCoreObserver>& observer);
  void removeObserver(const IMCoreObserver* observer);

  // Delivers the core message to every core observer on the user queue; returns at once.
  void post(const IMCoreMessagePtr& coreMessage) override;

  void sendCoreMessage(const IMCoreMessagePtr& coreMessage) override;
  void sendCoreMessage(const IMCoreMessagePtr& coreMessage, IMCoreSuccessBlock success,
                       IMCoreFailureBlock failure) override;
  void cancelSendCoreMessage(const IMCoreMessagePtr& coreMessage) override;

  const std::shared_ptr<IMCoreContext>& context() const { return context_; }
  const std::shared_ptr<IMSocketClientBase>& socketClient() const { return socketClient_; }
  const std::shared_ptr<IMCoreMessageProcessChainB>& lastProcessChain() const { return lastProcessChain_; }
  IMNotifyCenter<IMCoreObserver>& notifyCenter() { return *notifyCenter_; }

 private:
  IMCoreManager() = default;
  void build(const std::shared_ptr<IMCoreServiceManager>& serviceManager, const SocketClientFactory& factory);

  std::shared_ptr<IMCoreContext> context_;
  std::shared_ptr<IMSocketClientBase> socketClient_;
  std::shared_ptr<IMCoreMessageProcessChainB> lastProcessChain_;
  std::unique_ptr<IMNotifyCenter<IMCoreObserver>> notifyCenter_;
};
