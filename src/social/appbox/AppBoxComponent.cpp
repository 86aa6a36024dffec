/*
 * Connects the app box to its host container. On start, afterInit copies the component's
 * properties into the process-wide settings, selects the service address and registers for the
 * cache event. Later the container asks for the list page through getPage or goPage, and the event
 * comes back by selector name to receive_get_cache_info. The class adds no data members of its
 * own.
 */
#include "social/appbox/AppBoxComponent.h"

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXUBundlePaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/appbox/AppBoxManager.h"
#include "social/appbox/AppBoxUtil.h"
#include "social/appbox/AppListViewController.h"
#include "social/interaction/CmtIrtJsBridge.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "web/kit/KQPJSBridgeItem.h"

using plat::Value;

const plat::SelectorTable& AppBoxComponent::classSelectors() {
  // Chained to the base class's table so that its selectors remain available. The selector text
  // must equal the one afterInit passes to registerEvent.
  static const auto table = plat::SelectorTable::of<AppBoxComponent>(
      &KQPComponentBase::classSelectors(),
      {{"receive_get_cache_info:param:", &AppBoxComponent::receive_get_cache_info}});
  return table;
}

// The result is an input for AppBoxManager::setEnvironment, not a deployment. Container
// environment 5 gives code 6, which selects beta; 8 and 9 give 2 and 3, both production; 6 and 7
// give 4 and 5, which leave the selection as it is.
std::optional<std::int64_t> AppBoxComponent::appBoxEnvironmentCode(int environment) {
  switch (environment) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 5:
      return 6;
    case 6:
      return 4;
    case 7:
      return 5;
    case 8:
      return 2;
    case 9:
      return 3;
    case 10:
      return 7;
    case 16:
      return 8;
    default:
      return std::nullopt;
  }
}

void AppBoxComponent::afterInit() {
  const Value title = getProperty("title");
  // A property that is not text is stored as an empty string, which also replaces a title set
  // earlier.
  setABAppListTitile(title.isString() ? title.stringValue() : std::string());
  const Value outside = getProperty("applist_extern_webviewpage");
  setABExternWebViewPage(outside.isString() ? outside.stringValue() : std::string());
  setABIsShowSearchBar(getPropertyBool("showSearchBar", true));

  // Two numberings meet here: the app box gets its translated code, the interaction module the
  // container's number unchanged. Without a code, setEnvironment is not called at all.
  const int environment = KQPComponentBase::getEnvironmnent();
  if (const auto code = appBoxEnvironmentCode(environment)) AppBoxManager::setEnvironment(*code);
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(environment);

  auto container = KQPWendel::instance();
  container->registerEvent(kCacheInfoEvent, getId(), "receive_get_cache_info:param:", true);
  container->triggerEvent(Value(), KQPJSBridgeItem::kRegisterEvent, CmtIrtJsBridge::registrationParams());
}

std::shared_ptr<KQPPageWrapper> AppBoxComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  // A null uri or any other page goes to the base class. Each match builds a new list controller,
  // so two calls do not share a page.
  if (uri && uri->getProtocol() == "cmp" && uri->getPageUrl() == std::string(appBoxUrl))
    return std::make_shared<KQPPageWrapper>(std::make_shared<AppListViewController>());
  return KQPComponentBase::getPage(uri);
}

void AppBoxComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  // getPage may also return a page of the base class, so the address is checked again: only the
  // app list is pushed here. A missing source controller, or one outside a navigation controller,
  // ends the call without effect.
  if (!page || !uri || uri->getPageUrl() != std::string(appBoxUrl)) return;
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  // Has to be set before the push, when the navigation controller takes the flag into account.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

Value AppBoxComponent::receive_get_cache_info(const Value&, const Value&) {
  const std::string database = zxu_documentsDirectory() + "/0/db/" + VXRDbManager::kDbName;
  // Paths are an array in the answer's format, even though both entries hold just one.
  auto entry = [](int type, const std::string& path) {
    return Value::dictionary({{"type", type}, {"paths", Value::array({path})}});
  };
  return Value::dictionary(
      {{"cache_info",
        Value::array({entry(1, database), entry(2, plat::WebImageManager::diskCacheFolder())})}});
}
