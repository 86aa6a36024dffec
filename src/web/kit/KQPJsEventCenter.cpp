/*
 * Keeps page listener scripts by event name and runs them in the web view. Page events enter
 * through triggerEvent, app events through the manager and triggerAppEvent, which adds a check of
 * the page's URL; both end in evaluate on the main thread. There the scripts of the shown document
 * are picked, filled with the parameter and evaluated. Each centre guards its table with a
 * recursive lock, while the manager has a plain mutex for its list of weak pointers.
 */
#include "web/kit/KQPJsEventCenter.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/web/ScriptContext.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPWebKitHelper.h"
#include "web/kit/KQPWebTrust.h"

std::shared_ptr<KQPJsEventCenter> KQPJsEventCenter::jsEventCenterWithWebview(
    const std::shared_ptr<KQPWebViewProtocol>& webView) {
  return std::make_shared<KQPJsEventCenter>(webView);
}

std::shared_ptr<plat::ScriptContext> KQPJsEventCenter::shownDocument() const {
  const auto webView = webView_.lock();
  return webView ? webView->currentJSContent() : nullptr;
}

// hasDocument separates a listener registered with no document from one whose document has died,
// as both hold an empty weak pointer. The test of shown matters too: a dead document locks to null
// and would otherwise equal a null shown. A listener without a document belongs only while none is
// shown.
bool KQPJsEventCenter::belongsTo(const Listener& listener,
                                 const std::shared_ptr<plat::ScriptContext>& shown) {
  return listener.hasDocument ? shown && shown == listener.document.lock() : !shown;
}

void KQPJsEventCenter::registerListener(const std::optional<std::string>& name,
                                        const std::optional<std::string>& callback) {
  if (!name || !callback) return;
  const auto shown = shownDocument();
  std::lock_guard lock(lock_);
  // This creates the list when the name is new, and unregistering never removes it, so listeners
  // then answers an empty vector rather than nullopt.
  auto& list = events_[*name];
  // The listeners of documents that are gone go with them.
  std::erase_if(list, [](const Listener& l) { return l.hasDocument && l.document.expired(); });
  const auto same =
      std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.script == *callback; });
  // A repeat from the same document keeps its place in the order. If document A registered "f()"
  // and B, now shown, registers it too, A's record is erased and B's goes to the end, so the
  // script is held once.
  if (same != list.end() && belongsTo(*same, shown)) return;
  if (same != list.end()) list.erase(same);
  list.push_back({*callback, shown, shown != nullptr});
}

void KQPJsEventCenter::unRegisterListener(const std::optional<std::string>& name,
                                          const std::optional<std::string>& callback) {
  if (!name || !callback) return;
  std::lock_guard lock(lock_);
  const auto found = events_.find(*name);
  if (found != events_.end())
    std::erase_if(found->second, [&](const Listener& l) { return l.script == *callback; });
}

void KQPJsEventCenter::clearAllListener() {
  std::lock_guard lock(lock_);
  events_.clear();
}

// Lists scripts of every document still alive, including ones not shown now, so the result can be
// longer than what evaluate would run.
std::optional<std::vector<std::string>> KQPJsEventCenter::listeners(const std::string& name) const {
  std::lock_guard lock(lock_);
  const auto found = events_.find(name);
  if (found == events_.end()) return std::nullopt;
  std::vector<std::string> scripts;
  for (const auto& l : found->second)
    if (!l.hasDocument || !l.document.expired()) scripts.push_back(l.script);
  return scripts;
}

void KQPJsEventCenter::triggerEvent(const std::optional<std::string>& name, const plat::Value& param) {
  if (!name || zxu_stringIsEmpty(*name)) {
    ZXU_LOG_DEBUG("event name:【{}】 is empty, just return", name.value_or(""));
    return;
  }
  // On the main thread the listeners have run by the time this returns; from another thread they
  // run later, so a caller there cannot count on their effects.
  if (plat::isMainThread()) {
    evaluate(*name, param);
    return;
  }
  // Page scripts belong to the main thread.
  std::weak_ptr<KQPJsEventCenter> weak = weak_from_this();
  // The block copies name and parameter and holds the centre weakly: an event still waiting when
  // the page closes is dropped.
  plat::DispatchQueue::main()->async([weak, eventName = *name, param] {
    if (auto self = weak.lock()) self->evaluate(eventName, param);
  });
}

void KQPJsEventCenter::triggerAppEvent(const std::string& name, const plat::Value& param) {
  if (zxu_stringIsEmpty(name)) return;
  if (plat::isMainThread()) {
    evaluateForTrusted(name, param);
    return;
  }
  std::weak_ptr<KQPJsEventCenter> weak = weak_from_this();
  plat::DispatchQueue::main()->async([weak, name, param] {
    if (auto self = weak.lock()) self->evaluateForTrusted(name, param);
  });
}

void KQPJsEventCenter::evaluateForTrusted(const std::string& name, const plat::Value& param) {
  // The document is judged now: the page may have moved on since the event was raised.
  const auto webView = webView_.lock();
  // A web view that is gone takes the same exit as a refused URL, so the event is dropped, not
  // kept for a later page.
  if (!webView || !KQPWebTrust::isTrustedURL(webView->getCachedUrl())) {
    ZXU_LOG_DEBUG("app event【{}】 not passed to an untrusted page", name);
    return;
  }
  evaluate(name, param);
}

void KQPJsEventCenter::evaluate(const std::string& name, const plat::Value& param) {
  // The lock stays held while scripts run. It is recursive, so a script that registers or
  // unregisters a listener on this thread can enter again without deadlock.
  std::lock_guard lock(lock_);
  const auto found = events_.find(name);
  if (found == events_.end()) {
    ZXU_LOG_DEBUG("no listener found for evnet:【{}】", name);
    return;
  }
  // When the parameter has no JSON form the marker is replaced by empty text, so "f(==param==)"
  // becomes "f()".
  const std::string json = KQPWebKitHelper::jsonRepresentationWithObjec(param, 0).value_or("");
  const auto shown = shownDocument();
  // Scripts are copied out first, because one that changes the listeners while running would
  // invalidate an iteration over the list. Such a change takes effect from the next event on.
  std::vector<std::string> scripts;
  for (const auto& l : found->second)
    if (belongsTo(l, shown)) scripts.push_back(l.script);
  for (auto script : scripts) {
    // The search resumes behind the inserted text, so a parameter that itself contains the marker
    // is not expanded again, which could loop forever. With {"a":1}, "f(==param==)" becomes
    // "f({"a":1})" and the search goes on at 2 + 7 = 9.
    for (auto at = script.find(kParamMarker); at != std::string::npos;
         at = script.find(kParamMarker, at + json.size()))
      script.replace(at, std::string(kParamMarker).size(), json);
    ZXU_LOG_VERBOSE("callback:{}", script);
    if (auto webView = webView_.lock()) webView->evaluateScript(script);
  }
}

KQPJsEventCenterManager& KQPJsEventCenterManager::sharedManager() {
  static KQPJsEventCenterManager manager;
  return manager;
}

void KQPJsEventCenterManager::registerEventCenter(const std::shared_ptr<KQPJsEventCenter>& center) {
  if (!center) return;
  std::lock_guard lock(mutex_);
  // Removing the centre before adding it keeps it in the list once, so a repeated registration
  // does not deliver events twice; it moves to the end of the order.
  std::erase_if(centres_, [&](const auto& weak) { return weak.expired() || weak.lock() == center; });
  centres_.push_back(center);
}

void KQPJsEventCenterManager::unRegisterEventCenter(const std::shared_ptr<KQPJsEventCenter>& center) {
  // A centre that was never registered, or a null one, removes only the expired entries.
  std::lock_guard lock(mutex_);
  std::erase_if(centres_, [&](const auto& weak) { return weak.expired() || weak.lock() == center; });
}

void KQPJsEventCenterManager::triggerEvent(const std::string& name, const plat::Value& param) {
  // Centres are gathered under the mutex but triggered after its release. On the main thread
  // listeners run inside the call, and one that led back to this manager would deadlock on the
  // non-recursive mutex. The shared pointers also keep each centre alive until its turn.
  std::vector<std::shared_ptr<KQPJsEventCenter>> live;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(centres_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : centres_)
      if (auto c = weak.lock()) live.push_back(std::move(c));
  }
  for (const auto& centre : live)
    centre->triggerAppEvent(name, param);
}

std::size_t KQPJsEventCenterManager::count() {
  std::lock_guard lock(mutex_);
  // Expired entries are dropped first, so the count covers live centres only.
  std::erase_if(centres_, [](const auto& weak) { return weak.expired(); });
  return centres_.size();
}

void KQPJsEventCenterManager::reset() {
  std::lock_guard lock(mutex_);
  // Only the manager's list is emptied; the centres keep their listeners and still answer direct
  // triggers.
  centres_.clear();
}
