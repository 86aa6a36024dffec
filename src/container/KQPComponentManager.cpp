/*
 * Keeps components and event handlers in two ordered lists under one mutex, runs the components'
 * start-up hooks and carries events to them. initialize must come before afterBuild: the first
 * gives components their properties and id and runs onInit, the second registers the declared
 * handlers and runs afterInit. The three triggers meet in distributionEvent, which picks one of
 * three ways: selectors for "application" names, hooks for sign-in and sign-out, or the registered
 * handlers. Events from outside content skip that choice and reach only handlers whose component
 * allows them. Hooks and handlers are called on copies of the lists, with the mutex released, so
 * they may call back into the manager.
 */
#include "container/KQPComponentManager.h"

#include <algorithm>
#include <set>

#include "container/KQPComponentBase.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPPerformance.h"
#include "container/KQPProtocolUtils.h"
#include "foundation/ZXULog.h"
#include "platform/dispatch/BackgroundWork.h"

KQPComponentManager::KQPComponentManager()
    : dispatchQueue_(plat::DispatchQueue::serial(kEventQueueLabel)),
      initializeQueue_(std::make_unique<plat::OperationQueue>("", kInitializeQueueWidth)) {}

KQPComponentManager::~KQPComponentManager() = default;

// The first registration of an id wins and a later one is refused, even for the same component.
// The list is searched linearly because its order matters: the walks over components follow
// registration order.
bool KQPComponentManager::registerComponent(const std::shared_ptr<KQPComponentBase>& component,
                                            const std::string& key) {
  if (!component || key.empty()) return false;
  std::lock_guard lock(mutex_);
  const bool taken =
      std::any_of(components_.begin(), components_.end(), [&](const auto& e) { return e.first == key; });
  if (taken) return false;
  components_.emplace_back(key, component);
  return true;
}

// The returned pointer shares ownership, so the component stays alive for the caller after the
// lock is released.
std::shared_ptr<KQPComponentBase> KQPComponentManager::getComponent(const std::string& componentId) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, component] : components_)
    if (id == componentId) return component;
  return nullptr;
}

bool KQPComponentManager::haveRegister(const std::string& componentId) {
  return getComponent(componentId) != nullptr;
}

std::vector<std::pair<std::string, std::shared_ptr<KQPComponentBase>>> KQPComponentManager::components()
    const {
  std::lock_guard lock(mutex_);
  return components_;
}

// Sameness is judged by the object's address, not its id: one component registered as "a" and then
// as "b" appears once, as "a". That first id is also the one initialize gives it and looks its
// properties up by.
std::vector<std::pair<std::string, std::shared_ptr<KQPComponentBase>>> KQPComponentManager::uniqueComponents()
    const {
  auto all = components();
  std::set<const KQPComponentBase*> seen;
  std::vector<std::pair<std::string, std::shared_ptr<KQPComponentBase>>> unique;
  for (auto& entry : all)
    if (seen.insert(entry.second.get()).second) unique.push_back(std::move(entry));
  return unique;
}

bool KQPComponentManager::allowsOutsideEvent(const std::string& eventName) const {
  for (const auto& [id, component] : uniqueComponents()) {
    const auto named = component->outsideEvents();
    if (std::find(named.begin(), named.end(), eventName) != named.end()) return true;
  }
  return false;
}

void KQPComponentManager::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return;
  // An address without a plugin looks up the empty id, which registerComponent never accepts, so
  // the call ends here without effect.
  if (auto component = getComponent(uri->getPlugin().value_or(""))) component->goPage(param, uri);
}

void KQPComponentManager::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
                                 KQPGoPageResult result) {
  if (!uri) return;
  if (auto component = getComponent(uri->getPlugin().value_or("")))
    component->goPage(param, uri, std::move(result));
}

std::shared_ptr<KQPPageWrapper> KQPComponentManager::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return nullptr;
  auto component = getComponent(uri->getPlugin().value_or(""));
  return component ? component->getPage(uri) : nullptr;
}

void KQPComponentManager::initialize(const std::vector<KQPComponentEntry>& entries) {
  // The list is taken once, so a component registered from inside an onInit hook gets no
  // properties, id or onInit from this run. afterBuild takes a new list and does include it.
  const auto components = uniqueComponents();
  // Properties and id are set before any hook is queued, so that the asynchronous hook, which may
  // run before onInit, sees them too.
  for (const auto& [id, component] : components) {
    component->setJson(getParam(id, entries));
    component->setId(id);
  }
  beforeInitialize();
  for (const auto& [id, component] : components) {
    const std::string tag = "【" + id + "】onInit";
    kqpperf::start(tag);
    component->onInit();
    kqpperf::stopAndRecord(tag);
  }
}

void KQPComponentManager::afterBuild(const std::vector<KQPComponentEntry>& entries) {
  // Declared handlers are registered before the afterInit hooks run, so an event raised from
  // afterInit can already reach them. During onInit they are not there yet.
  autoRegisterEvent(entries);
  for (const auto& [id, component] : uniqueComponents()) {
    const std::string tag = "【" + id + "】afterInit";
    kqpperf::start(tag);
    component->afterInit();
    kqpperf::stopAndRecord(tag);
  }
  afterInitialize();
}

void KQPComponentManager::beforeInitialize() {
  for (const auto& entry : uniqueComponents()) {
    // The operation holds its own shared pointer, so the component lives at least until its hook
    // has run.
    initializeQueue_->addOperation([component = entry.second] { component->beforeInitByAsync(); });
  }
}

void KQPComponentManager::afterInitialize() {
  for (const auto& entry : uniqueComponents()) {
    initializeQueue_->addOperation([component = entry.second] { component->afterInitByAsync(); });
  }
}

plat::Value KQPComponentManager::getParam(const std::string& componentId,
                                          const std::vector<KQPComponentEntry>& entries) {
  for (const auto& entry : entries) {
    // The first matching entry wins. A second entry with the same id loses its properties, but
    // autoRegisterEvent still registers its handlers.
    if (KQPProtocolUtils::getComId(entry.nameSpace, entry.name) == componentId) return entry.properti;
  }
  return {};
}

void KQPComponentManager::autoRegisterEvent(const std::vector<KQPComponentEntry>& entries) {
  for (const auto& entry : entries) {
    for (const auto& handler : entry.handlerEventInfos) {
      // The handler goes under the id it declares for itself, which need not be that of the entry
      // it is listed in. The order of the entries becomes the order of registration, and so
      // affects delivery.
      registerEvent(handler.wantReristerEventName, handler.wantReristerId, handler.handlerEventDealWithMethod,
                    handler.isSyncRegister);
    }
  }
}

void KQPComponentManager::registerEvent(const std::string& eventName, const std::string& componentId,
                                        const std::string& responseMethodName) {
  registerEvent(eventName, componentId, responseMethodName, true);
}

// Non-synchronous handlers go to the front and synchronous ones to the back, so the first kind
// stays ahead of the second. Registering A (sync), B (async), C (async) and D (sync) gives C, B,
// A, D. Duplicates are kept, so a handler registered twice is called twice. The component need not
// exist yet, as its id is looked up only at delivery.
void KQPComponentManager::registerEvent(const std::string& eventName, const std::string& componentId,
                                        const std::string& responseMethodName, bool isSyn) {
  if (eventName.empty() || componentId.empty() || responseMethodName.empty()) return;
  std::lock_guard lock(mutex_);
  auto it = std::find_if(events_.begin(), events_.end(), [&](const auto& e) { return e.first == eventName; });
  if (it == events_.end()) it = events_.insert(events_.end(), {eventName, {}});
  KQPEventInfo info{componentId, responseMethodName, isSyn};
  if (isSyn) {
    it->second.push_back(std::move(info));
  } else {
    it->second.insert(it->second.begin(), std::move(info));
  }
}

std::vector<KQPEventInfo> KQPComponentManager::events(const std::string& eventName) const {
  std::lock_guard lock(mutex_);
  for (const auto& [name, handlers] : events_)
    if (name == eventName) return handlers;
  return {};
}

// A handler alone is not enough: its component must also be registered, because delivery passes
// over handlers whose id finds none.
bool KQPComponentManager::reachesAHandler(const std::string& eventName) const {
  for (const auto& handler : events(eventName))
    if (getComponent(handler.comId)) return true;
  return false;
}

void KQPComponentManager::triggerEvent(const plat::Value& caller, const std::string& eventName,
                                       const plat::Value& param) {
  distributionEvent(caller, "triggerEvent", eventName, param, true);
}

plat::Value KQPComponentManager::triggerEventSync(const plat::Value& caller, const std::string& eventName,
                                                  const plat::Value& param) {
  return distributionEvent(caller, "triggerEventSync", eventName, param, true);
}

void KQPComponentManager::triggerEventAsync(const plat::Value& caller, const std::string& eventName,
                                            const plat::Value& param) {
  // False here means that no handler is put on the event queue: all of them, the non-synchronous
  // ones included, run on the calling thread before this returns. Their answers are dropped.
  distributionEvent(caller, "triggerEventAsync", eventName, param, false);
}

plat::Value KQPComponentManager::distributionEvent(const plat::Value& caller, const std::string& label,
                                                   const std::string& eventName, const plat::Value& param,
                                                   bool isSync) {
  // This is a test of the prefix alone, so a custom event whose name begins with "application"
  // also takes this path and never reaches its registered handlers. The answer here is an array
  // even when empty, while the handlers' path gives null when nobody answers.
  if (eventName.rfind("application", 0) == 0) return applicationEventDealWith(eventName, param);
  if (defaultEventDealWith(eventName, param)) return {};
  return deliverToHandlers(caller, label, eventName, param, isSync, false);
}

void KQPComponentManager::triggerOutsideEvent(const plat::Value& caller, const std::string& eventName,
                                              const plat::Value& param) {
  // Never the two sign-in events nor "application" ones: those are not handlers' events.
  if (eventName.rfind("application", 0) == 0 || eventName == KEY_ADAPTER_LONIN_EVENT ||
      eventName == KEY_ADAPTER_LONIN_OUT_EVENT)
    return;
  deliverToHandlers(caller, "triggerOutsideEvent", eventName, param, true, true);
}

plat::Value KQPComponentManager::deliverToHandlers(const plat::Value& caller, const std::string& label,
                                                   const std::string& eventName, const plat::Value& param,
                                                   bool isSync, bool outsideOnly) {
  // A snapshot: handlers registered while the event is delivered take part from the next one on.
  const auto handlers = events(eventName);
  if (handlers.empty()) return {};
  plat::Value answers = plat::Value::array();
  for (const auto& info : handlers) {
    auto component = getComponent(info.comId);
    if (!component) continue;
    if (outsideOnly) {
      const auto named = component->outsideEvents();
      if (std::find(named.begin(), named.end(), eventName) == named.end()) continue;
    }
    // With C and B non-synchronous and A synchronous, a synchronous trigger queues C and B and
    // calls A at once, so only A's answer can be in the result. The queued job copies what it
    // needs, as the references end with this call. It keeps the component alive but not the
    // manager: if the manager is gone when the job's turn comes, the handler is not called.
    if (isSync && !info.isSyn) {
      std::weak_ptr<plat::Object> weakSelf = weak_from_this();
      dispatchQueue_->async([weakSelf, caller, component, info, param, eventName, label] {
        auto self = std::static_pointer_cast<KQPComponentManager>(weakSelf.lock());
        if (!self) return;
        self->sendEvent(caller, info.comId, component, info.responseMethodName, param, eventName, label);
      });
      continue;
    }
    plat::Value answer =
        sendEvent(caller, info.comId, component, info.responseMethodName, param, eventName, label);
    if (!answer.isNull()) answers.push_back(std::move(answer));
  }
  if (answers.empty()) return {};
  return answers;
}

plat::Value KQPComponentManager::sendEvent(const plat::Value& caller, const std::string&,
                                           const std::shared_ptr<KQPComponentBase>& component,
                                           const std::string& methodName, const plat::Value& param,
                                           const std::string& eventName, const std::string&) {
  return component->receiveEvent(caller, eventName, methodName, param);
}

// The event name is used as the selector exactly as given, colons included; the "param:" rule of
// registered handlers does not apply. A missing or non-array argument list becomes an empty one.
plat::Value KQPComponentManager::applicationEventDealWith(const std::string& eventName,
                                                          const plat::Value& param) {
  plat::Value answers = plat::Value::array();
  plat::Value arguments = param[KQPUIApplicationParamKey];
  if (!arguments.isArray()) arguments = plat::Value::array();
  for (const auto& [id, component] : uniqueComponents()) {
    bool answered = false;
    plat::Value answer = component->performSelector(eventName, plat::Value(), arguments, &answered);
    // Answers that are not Boolean are dropped, and the flag tells a real answer from a component
    // that lacks the selector.
    if (answered && answer.isBool()) answers.push_back(answer);
  }
  return answers;
}

void KQPComponentManager::finishWorkOfTheLeavingUser() const {
  // Only the main thread can wait: the answers of the work come on its queue, and a sign-out
  // raised from a background task would wait for that task itself. Work of the process as a
  // whole (a log upload, an update check) goes on. The wait is bounded: a job that never ends
  // must not hold the app for good; it is named, and the sign-out goes on.
  if (plat::isMainThread() && !plat::BackgroundWork::joinSession(userWork_))
    ZXU_LOG_ERROR("the leaving user's work did not end in time; signing out all the same");
}

bool KQPComponentManager::defaultEventDealWith(const std::string& eventName, const plat::Value& param) {
  // The sign-out's wait runs the main queue: a sign-in or another sign-out it would run there
  // would act on a session half taken down.
  const bool signOut = eventName == KEY_ADAPTER_LONIN_OUT_EVENT;
  // A sign-out sets the flag and reads its old value in one step, so of two that arrive together
  // only one sees false and goes on. A sign-in only reads the flag. A refused event still returns
  // true, which keeps distributionEvent from offering it to registered handlers.
  if ((signOut || eventName == KEY_ADAPTER_LONIN_EVENT) &&
      (signOut ? signingOut_.exchange(true) : signingOut_.load())) {
    ZXU_LOG_WARN("{} refused: a sign-out is under way", eventName);
    return true;
  }
  if (eventName == KEY_ADAPTER_LONIN_EVENT) {
    // Only the first sign-in this manager delivers is timed; the exchange makes sure that just one
    // call counts as the first.
    const bool first = !firstLoginDelivered_.exchange(true);
    if (first) kqpperf::start("/loginevent");
    // The session opens before the hooks run, so background work they start belongs to the user
    // signing in, and that user's sign-out waits for it.
    userWork_ = plat::BackgroundWork::beginSession();
    for (const auto& [id, component] : uniqueComponents()) {
      const std::string tag = "【" + id + "】logInEvent";
      if (first) kqpperf::start(tag);
      component->logInEvent(param);
      component->loginInEvent(param);
      if (first) kqpperf::stopAndRecord(tag);
    }
    if (first) kqpperf::stopAndRecord("/loginevent");
    return true;
  }
  if (eventName == KEY_ADAPTER_LONIN_OUT_EVENT) {
    // Work still running for the user who leaves (a store write, a download, an update check)
    // reports into what the sign-out hooks release, or would land in the next user's stores:
    // it ends first, while everything it reports to still exists. What the hooks start to wind
    // the session down ends before the sign-out returns, so the next sign-in begins on nothing
    // of it.
    struct Done {
      std::atomic<bool>& flag;
      // Clears the flag when the block is left, by an exception from a hook as well. If it stayed
      // set, later sign-ins and sign-outs would all be refused.
      ~Done() { flag = false; }
    } done{signingOut_};
    finishWorkOfTheLeavingUser();
    // The list is taken after the wait, so components registered by main-queue work that ran
    // meanwhile get their sign-out hooks too.
    for (const auto& [id, component] : uniqueComponents()) {
      component->logOutEvent(param);
      component->loginOutEvent(param);
    }
    finishWorkOfTheLeavingUser();
    // What is queued from now on is no longer the leaving user's.
    userWork_ = plat::BackgroundWork::beginSession();
    return true;
  }
  return false;
}
