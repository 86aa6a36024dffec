/*
 * Turns a registered menu item into a sheet entry and carries it from offer to result. The sheet's
 * items are first searched for an address the entry accepts, then the page address is stored in
 * url_, and performing hands that address to the item's handler or click event. Performing without
 * a stored address finishes as failed, so preparation has to come first.
 */
#include "web/decorators/KQPRegisteActionActivity.h"

#include "container/KQPWendel.h"
#include "platform/net/URL.h"
#include "platform/web/ScriptContext.h"
#include "web/decorators/KQPWebViewDecorator.h"

namespace {

// The scheme of an item that reads as an address: an absolute address, or a text without blanks
// (a relative address, with no scheme); nothing for other items.
std::optional<std::string> schemeOfAddress(const plat::Value& item) {
  const auto* text = item.asString();
  if (!text || text->empty()) return std::nullopt;
  if (auto absolute = plat::URL::parse(*text)) return absolute->scheme();
  if (text->find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
  return std::string();
}

bool isPageScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "file";
}

// The "result" of the first answer of a synchronous event, as a Boolean.
bool firstResult(const plat::Value& answers) {
  const plat::Value& first = answers.isArray() ? answers[0] : answers;
  return first[kKQPKeyResult].boolValue();
}

}  // namespace

std::shared_ptr<KQPRegisteActionActivity> KQPRegisteActionActivity::activityWithMenuItem(
    const KQPMenuItemPtr& item) {
  if (item && item->category == 1) return std::make_shared<KQPRegisteShareActivity>(item);
  return std::make_shared<KQPRegisteActionActivity>(item);
}

plat::Value KQPRegisteActionActivity::callerDictionary() const {
  // The controller is held weakly, so when it is gone the dictionary goes out without the key.
  plat::Value caller = plat::Value::dictionary();
  if (auto controller = controller_.lock()) caller.set(kKQPKeyCmpSrcController, controller);
  return caller;
}

bool KQPRegisteActionActivity::canPerformWithActivityItems(const std::vector<plat::Value>& items) {
  if (!item_) return false;
  for (const auto& entry : items) {
    const auto scheme = schemeOfAddress(entry);
    if (!scheme) continue;
    const std::string text = *entry.asString();
    // A verifier's answer is final: the first address found settles the matter and later items
    // aren't looked at. The verifier that also receives the controller takes precedence.
    if (item_->visibleVerifier) return item_->visibleVerifier(controller_.lock(), text);
    if (item_->verifier) return item_->verifier(text);
    if (item_->visibleVerifierEventName) {
      plat::Value param = plat::Value::dictionary();
      if (!item_->identity.empty()) param.set(kKQPKeyCurrentId, item_->identity);
      param.set(kKQPKeyCurrentUrl, text);
      if (firstResult(KQPWendel::instance()->triggerEventSync(callerDictionary(),
                                                              *item_->visibleVerifierEventName, param)))
        return true;
      // A refusal by the event moves on to the next item, and the scheme test below is passed over
      // for this one.
      continue;
    }
    // Without any verifier only http, https and file addresses count, so a relative address, whose
    // scheme is empty, is not enough.
    if (isPageScheme(*scheme)) return true;
  }
  return false;
}

void KQPRegisteActionActivity::prepareWithActivityItems(const std::vector<plat::Value>& items) {
  for (const auto& entry : items) {
    const auto scheme = schemeOfAddress(entry);
    // Stricter than the offer: a verifier may accept a relative address, but only one with a page
    // scheme is stored.
    if (scheme && isPageScheme(*scheme)) {
      url_ = *entry.asString();
      return;
    }
  }
}

void KQPRegisteActionActivity::performActivity() {
  if (!url_ || !item_) {
    activityDidFinish(false);
    return;
  }
  const auto controller = controller_.lock();
  // One route is taken, in the order click handler, plain handler, click event, and each route
  // reports through activityDidFinish once.
  if (item_->clickHandler) {
    activityDidFinish(item_->clickHandler(controller, *url_));
    return;
  }
  if (item_->handler) {
    activityDidFinish(item_->handler(*url_));
    return;
  }
  if (!item_->clickEventName) {
    activityDidFinish(false);
    return;
  }
  plat::Value favicons;
  if (controller)
    if (auto webView = controller->webView())
      favicons = webView->scriptContext()->evaluateValue("FaviconsInstance.getAll();");
  plat::Value param = plat::Value::dictionary();
  param.set(kKQPKeyCurrentUrl, *url_);
  std::string title;
  if (controller)
    title = !controller->navigationItem().title().empty() ? controller->navigationItem().title()
                                                          : controller->title();
  param.set(kKQPKeyCurrentTitle, title);
  // The script's answer comes from the page and may be of another type, so it is passed on only
  // when it is a dictionary.
  if (favicons.isDictionary()) param.set(kKQPKeyCurrentFavicon, favicons);
  if (item_->extendMessage) param.set(kKQPKeyMenuExtendMessage, *item_->extendMessage);
  activityDidFinish(firstResult(
      KQPWendel::instance()->triggerEventSync(callerDictionary(), *item_->clickEventName, param)));
}
