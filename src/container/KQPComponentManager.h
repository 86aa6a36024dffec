#pragma once
// The "cmp" protocol manager: the registry of components under their ids, the start-up life
// cycle, the registry of event handlers and the delivery of every container event.
//
// Delivery of an event:
// - a name beginning with "application" is a selector called on every component that answers
//   it, with the argument list under "application" as its parameter; Boolean answers are
//   collected (registered handlers of such names are never called);
// - "KEY_ADAPTER_LONIN_EVENT" / "KEY_ADAPTER_LONIN_OUT_EVENT" call every component's sign-in /
//   sign-out hooks on the trigger's thread; a sign-out on the main thread lets the background
//   work still running finish before the hooks release what it reports to, and lets what the
//   hooks queued finish before it returns (plat::BackgroundWork::finish, bounded);
// - any other name goes to its registered handlers: non-synchronous handlers first (the latest
//   registered first), then synchronous ones in registration order. The synchronous triggers call
//   synchronous handlers at once and collect their answers, and queue the others on the serial
//   queue "kqp.event.queue"; the asynchronous trigger calls every handler at once.
//
// Walks over all components use a snapshot of the registry and reach each component once, even
// when it is registered under more than one id. Both registries are guarded, so registrations
// and triggers may come from any thread; handlers are called outside the lock.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "container/KQPResourceProtocol.h"
#include "platform/base/Object.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/OperationQueue.h"

inline constexpr const char* KQPUIApplicationParamKey = "application";
inline constexpr const char* KEY_ADAPTER_LONIN_EVENT = "KEY_ADAPTER_LONIN_EVENT";
inline constexpr const char* KEY_ADAPTER_LONIN_OUT_EVENT = "KEY_ADAPTER_LONIN_OUT_EVENT";

struct KQPEventInfo {
  std::string comId;
  std::string responseMethodName;  // as registered
  bool isSyn = true;
};

class KQPComponentManager : public plat::Object, public KQPResourceProtocol {
 public:
  static constexpr const char* kEventQueueLabel = "kqp.event.queue";
  static constexpr int kInitializeQueueWidth = 4;

  KQPComponentManager();
  ~KQPComponentManager() override;

  // Registry. NO, and nothing stored, for a missing component or an id already taken.
  bool registerComponent(const std::shared_ptr<KQPComponentBase>& component, const std::string& key) override;
  std::shared_ptr<KQPComponentBase> getComponent(const std::string& componentId) const;
  bool haveRegister(const std::string& componentId) override;
  // (id, component) in registration order.
  std::vector<std::pair<std::string, std::shared_ptr<KQPComponentBase>>> components() const;

  // Pages go to the component registered under the address's host.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override;
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override;
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;

  // Life cycle: sets every component's properties and id, queues every beforeInitByAsync, then runs
  // each onInit; afterBuild registers the declared handlers, runs every afterInit and
  // queues every afterInitByAsync.
  void initialize(const std::vector<KQPComponentEntry>& entries) override;
  void afterBuild(const std::vector<KQPComponentEntry>& entries) override;
  void beforeInitialize();
  void afterInitialize();
  // A copy of the properties of the first entry with the id; null when none declares it.
  static plat::Value getParam(const std::string& componentId, const std::vector<KQPComponentEntry>& entries);
  void autoRegisterEvent(const std::vector<KQPComponentEntry>& entries);

  // Events. A registration with an empty name, id or method is ignored.
  void registerEvent(const std::string& eventName, const std::string& componentId,
                     const std::string& responseMethodName) override;
  void registerEvent(const std::string& eventName, const std::string& componentId,
                     const std::string& responseMethodName, bool isSyn) override;
  void triggerEvent(const plat::Value& caller, const std::string& eventName,
                    const plat::Value& param) override;
  plat::Value triggerEventSync(const plat::Value& caller, const std::string& eventName,
                               const plat::Value& param) override;
  void triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                         const plat::Value& param) override;
  plat::Value distributionEvent(const plat::Value& caller, const std::string& label,
                                const std::string& eventName, const plat::Value& param, bool isSync);
  plat::Value sendEvent(const plat::Value& caller, const std::string& componentId,
                        const std::shared_ptr<KQPComponentBase>& component, const std::string& methodName,
                        const plat::Value& param, const std::string& eventName, const std::string& label);
  // Whether a registered component names the event among its outside events.
  bool allowsOutsideEvent(const std::string& eventName) const;
  // An event raised by outside content, as triggerEvent, but only to the handlers of components
  // that name it among their outside events; "application" events and sign-in and sign-out are
  // never delivered from here.
  void triggerOutsideEvent(const plat::Value& caller, const std::string& eventName, const plat::Value& param);
  // An array of the Boolean answers (possibly empty).
  plat::Value applicationEventDealWith(const std::string& eventName, const plat::Value& param);
  // YES when the event was the sign-in or sign-out event and has been delivered.
  bool defaultEventDealWith(const std::string& eventName, const plat::Value& param);

  // The handlers of an event in delivery order.
  std::vector<KQPEventInfo> events(const std::string& eventName) const;
  // Whether a running component handles the event (what a control that raises it needs).
  bool reachesAHandler(const std::string& eventName) const;
  const plat::DispatchQueuePtr& dispatchQueue() const { return dispatchQueue_; }
  plat::OperationQueue& initializeQueue() { return *initializeQueue_; }

 private:
  // Each component once, under the first id it was registered with, in registration order.
  std::vector<std::pair<std::string, std::shared_ptr<KQPComponentBase>>> uniqueComponents() const;
  // The registered handlers' part of a delivery; `outsideOnly` keeps the components that name
  // the event among their outside events.
  plat::Value deliverToHandlers(const plat::Value& caller, const std::string& label,
                                const std::string& eventName, const plat::Value& param, bool isSync,
                                bool outsideOnly);
  // Waits (bounded, the main queue running) until the background work queued since the sign-in
  // has ended; only on the main thread.
  void finishWorkOfTheLeavingUser() const;

  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::shared_ptr<KQPComponentBase>>> components_;
  std::vector<std::pair<std::string, std::vector<KQPEventInfo>>> events_;
  plat::DispatchQueuePtr dispatchQueue_;
  std::unique_ptr<plat::OperationQueue> initializeQueue_;
  std::atomic<bool> firstLoginDelivered_{false};
  // The session of background work of the signed-in user (what a sign-out waits for).
  std::atomic<std::uint64_t> userWork_{0};
  // A sign-out is under way: its wait runs the main queue.
  std::atomic<bool> signingOut_{false};
};
