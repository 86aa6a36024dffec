#pragma once
// Everything that belongs to one signed-in IM user: the configuration, the core manager with the
// connection and the packet chain, the inbox catch-up, the handle that turns connection events
// into deliveries, the observer list and the layers above the core (IMServiceLayer). It is the
// dispatcher where finished events arrive: it updates the conversations on the calling thread
// and tells its observers on the main queue, in the order the events were posted.
//
// Run status: 2 running (start, reset), 1 stopping, 3 ended (stop, terminate). The facade
// forgets a manager when it reports 3; the queued stop work keeps the manager, its core and the
// socket alive until it has run.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/sdk/core/manager/IMCoreServiceManager.h"
#include "im/sdk/core/manager/IMNotifyCenter.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "platform/base/Guarded.h"

class IMConfiguration;
class IMServiceLayer;
class IMSynchroInboxManager;
class SystemCoreMessageHandle;

class IMServiceManager : public IMCoreServiceManager, public std::enable_shared_from_this<IMServiceManager> {
 public:
  static constexpr unsigned kRunStatusStopping = 1;
  static constexpr unsigned kRunStatusRunning = 2;
  static constexpr unsigned kRunStatusEnded = 3;

  // Called synchronously on the thread that changes the run status.
  using RunStatusObserver =
      std::function<void(IMServiceManager& manager, unsigned oldStatus, unsigned newStatus)>;

  static std::shared_ptr<IMServiceManager> managerWithConfiguration(
      std::shared_ptr<IMConfiguration> configuration);
  ~IMServiceManager() override;

  void start();
  // Removes the user's push registration at the server, then stops the connection.
  void stop();
  // Stops the connection without removing the push registration.
  void terminate();
  void reset();
  // Queues the removal of the user's push registration at the server.
  void removePushConfiguration();

  void addDelegate(const std::shared_ptr<IMSObserver>& observer);
  void removeDelegate(const IMSObserver* observer);

  unsigned runStatus() const { return runStatus_.load(); }
  void setRunStatusObserver(RunStatusObserver observer);
  std::int64_t imstatus() const { return imstatus_.load(); }

  const std::shared_ptr<IMConfiguration>& defaultConfiguration() const { return configuration_; }
  const std::shared_ptr<IMServiceLayer>& serviceLayer() const { return layer_; }
  const std::shared_ptr<IMSynchroInboxManager>& synchroInboxManager() const { return synchroInboxManager_; }
  IMNotifyCenter<IMSObserver>& notifyCenter() { return notifyCenter_; }
  const std::string& apnsToken() const { return apnsToken_; }
  void setApnsToken(std::string token) { apnsToken_ = std::move(token); }

  // IMCoreServiceManager
  std::uint64_t uid() const override;
  std::uint32_t authTime() const override { return authTime_.load(); }
  void setAuthTime(std::uint32_t serverSeconds) override;
  std::shared_ptr<IMCoreManager> coreManager() const override { return coreManager_; }
  std::shared_ptr<IMInboxFetchHandle> inboxFetchHandle() const override;

  // IMMessageDispatcher
  void postConnectionStatusChange(std::int64_t status) override;
  void postForceOffLine() override;
  void postConnectionError(const plat::Error& error) override;
  void postMessageSend(const Message& message) override;
  void postMessageReceive(const Message& message) override;
  void postBatchMessageReceive(const Messages& messages, std::int32_t remain) override;
  void postInboxMessageReceive(const Messages& messages, std::int32_t remain) override;
  void postFileStatusChange(const std::shared_ptr<IMSFile>& file, const Message& ownerMessage) override;
  void postConversationMessageRead(const std::string& conversationId) override;
  void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation) override;
  void postRecallMessage(const Message& message) override;

 private:
  explicit IMServiceManager(std::shared_ptr<IMConfiguration> configuration);
  void setupService();
  void setRunStatus(unsigned status);
  // Keeps this manager until the work queued on the service queue so far has run.
  void holdUntilQueuedWorkRan();

  const std::shared_ptr<IMConfiguration> configuration_;
  std::shared_ptr<IMServiceLayer> layer_;
  std::shared_ptr<IMCoreManager> coreManager_;
  std::shared_ptr<IMSynchroInboxManager> synchroInboxManager_;
  std::shared_ptr<SystemCoreMessageHandle> systemCoreMessageHandle_;
  IMNotifyCenter<IMSObserver> notifyCenter_;
  std::atomic<unsigned> runStatus_{kRunStatusRunning};
  std::atomic<std::int64_t> imstatus_{3};
  std::atomic<std::uint32_t> authTime_{0};
  std::string apnsToken_;
  plat::Guarded<RunStatusObserver> runStatusObserver_;
};
