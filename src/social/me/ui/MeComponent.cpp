/*
 * Turns container calls into Me pages and notifications. onInit copies the configuration into the
 * process-wide values of MeComponentCommon and sets the SDK environment; afterInit relies on those
 * values when it hands the header URL to the SDK, then registers the events. The events are
 * registered under selector strings that classSelectors maps to the handler methods. Both goPage
 * and me_goToHomePage end in pushOver, which needs a source controller that sits in a navigation
 * controller.
 */
#include "social/me/ui/MeComponent.h"

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPMainConstants.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXUBundlePaths.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/me/sdk/MeUserDataSaveService.h"
#include "social/me/ui/MeComponentCommon.h"
#include "social/me/ui/MeViewController.h"

namespace {

using plat::Value;

void post(const char* name) {
  plat::NotificationCenter::defaultCenter()->post(name);
}

// The holder is the value that carries the source controller: the parameter for goPage, the caller
// for me_goToHomePage. Without a controller or its navigation controller nothing is pushed and
// nothing is reported.
void pushOver(const Value& holder, const std::shared_ptr<plat::ViewController>& page) {
  const auto source = holder[MeComponent::kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  // Has to be set before the push, which is when the bottom bar's visibility is decided.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

}  // namespace

const plat::SelectorTable& MeComponent::classSelectors() {
  // The table is built once and chained to the base class's table, so inherited selectors stay
  // reachable. A handler registered in afterInit must appear here under exactly the same string.
  static const auto table = plat::SelectorTable::of<MeComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"meReceiveUCChangeAvatarSuccess:param:", &MeComponent::meReceiveUCChangeAvatarSuccess},
          {"meReceiveHaveUpgradeAppEvent:param:", &MeComponent::meReceiveHaveUpgradeAppEvent},
          {"meReceiveGetCacheInfoEvent:param:", &MeComponent::meReceiveGetCacheInfoEvent},
          {"me_goToHomePage:param:", &MeComponent::me_goToHomePage},
      });
  return table;
}

std::uint64_t MeComponent::uidOf(const Value& value) {
  if (value.isString()) return zxu_unsignedLongLongValue(value.stringValue());
  // Negative signed numbers give 0; converted to unsigned, -1 would become 18446744073709551615
  // and pass for a real user.
  if (value.isInteger() && !(value.type() == Value::Type::Int && value.integerValue() < 0))
    return value.unsignedLongLongValue();
  return 0;
}

void MeComponent::onInit() {
  MeComponentCommon::setPROPERTY_ME_HEADVIEW_COULD_CLICK(getPropertyBool(kHeadViewCouldClickProperty, false));
  const Value declared = getProperty(kPageHeaderURLProperty);
  std::optional<std::string> headerURL;
  if (declared.isString() && !declared.stringValue().empty()) {
    headerURL = declared.stringValue();
    if (headerURL->back() != '/') headerURL->push_back('/');
  }
  // Stored even when absent, so a missing or empty property clears an earlier value and afterInit
  // leaves the SDK's header URL alone.
  MeComponentCommon::setPROPERTY_ME_PAGE_HEADER_URL(headerURL);
  std::vector<std::string> itemEvents;
  // Entries that are not text, or are empty, are dropped. A property that is not an array gives an
  // empty list, which still replaces the old one.
  if (const auto* events = getProperty(kItemEventsProperty).asArray())
    for (const auto& event : *events)
      if (const auto* name = event.asString(); name && !name->empty()) itemEvents.push_back(*name);
  MeComponentCommon::setPROPERTY_ME_ITEM_EVENTS(std::move(itemEvents));
  // An empty id keeps the one already stored, because skin images and colours are looked up under
  // it.
  if (!getId().empty()) MeComponentCommon::setME_COMPONENT_ID(getId());
  MeServiceManager::changeEnvironment(KQPComponentBase::getEnvironmnent());
}

void MeComponent::afterInit() {
  if (const auto headerURL = MeComponentCommon::PROPERTY_ME_PAGE_HEADER_URL())
    MeServiceManager::changePageHeaderURL(*headerURL);
  auto container = KQPWendel::instance();
  const std::string id = getId();
  container->registerEvent(kChangeAvatarEvent, id, "meReceiveUCChangeAvatarSuccess:param:", true);
  container->registerEvent(kUpgradeEvent, id, "meReceiveHaveUpgradeAppEvent:param:", true);
  container->registerEvent(kCacheInfoEvent, id, "meReceiveGetCacheInfoEvent:param:", true);
}

void MeComponent::logInEvent(const Value&) {
  post(kLoginSuccessNotification);
}

void MeComponent::logOutEvent(const Value&) {
  post(kLogoutNotification);
}

std::shared_ptr<KQPPageWrapper> MeComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri || uri->getProtocol() != "cmp" || uri->getPageName() != kHomePage) return nullptr;
  // A uid that is missing, unreadable or 0 means the signed-in user's own page. This differs from
  // me_goToHomePage, where 0 opens nothing.
  std::uint64_t uid = uidOf(uri->getParam()["uid"]);
  if (uid == 0) uid = MeUserDataSaveService::currentUid();
  return std::make_shared<KQPPageWrapper>(MeViewController::initWithUid(uid));
}

void MeComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return;
  pushOver(param, page);
}

Value MeComponent::receiveEvent(const Value& caller, const std::string& methodName, const Value& param) {
  // Compares the normalised method name, so the home page request is handled here before the base
  // class sees it. A parameter that is not a dictionary ends the call with an empty value; every
  // other method goes to the base.
  if (responeMethodNameWithMethodName(methodName) == std::string(kGoToHomePageMethod) + ":param:") {
    if (param.isDictionary()) return me_goToHomePage(caller, param);
    return {};
  }
  return KQPComponentBase::receiveEvent(caller, methodName, param);
}

Value MeComponent::me_goToHomePage(const Value& caller, const Value& param) {
  const std::uint64_t uid = uidOf(param["uid"]);
  if (uid != 0) {
    plat::DispatchQueue::main()->async(
        [caller, uid] { pushOver(caller, MeViewController::initWithUid(uid)); });
  }
  return param;
}

Value MeComponent::meReceiveUCChangeAvatarSuccess(const Value&, const Value&) {
  post(kChangeAvatarNotification);
  return {};
}

Value MeComponent::meReceiveHaveUpgradeAppEvent(const Value&, const Value&) {
  auto status = std::make_shared<KQPBadgeStatus>();
  status->setVisible(true);
  status->setType(1);
  // Two signals go out: the badge event tells the container which page's tab to mark, and the
  // notification below tells the Me screens.
  KQPWendel::instance()->triggerEvent(
      Value(), KQPEventHandlerBadgeChange,
      Value::dictionary({{KQPHandlerBadgeChangeEventParamKey, Value(status)},
                         {KQPHandlerBadgeChangeEventParamPageNameKey, kHomePage}}));
  post(kHasNewAppNotification);
  return {};
}

Value MeComponent::meReceiveGetCacheInfoEvent(const Value&, const Value&) {
  const std::string database = zxu_documentsDirectory() + "/0/db/" + VXRDbManager::kDbName;
  // Each entry pairs a type number with an array of paths: 1 is the database, 2 the image cache
  // folder, 3 the QR image. Asking for the QR path also creates the current user's image folder if
  // it is missing.
  const std::string images = plat::WebImageManager::diskCacheFolder();
  auto entry = [](int type, const std::string& path) {
    return Value::dictionary({{"type", type}, {"paths", Value::array({path})}});
  };
  return Value::dictionary(
      {{"cache_info", Value::array({entry(1, database), entry(2, images),
                                    entry(3, MeComponentCommon::qrcodeImageFilePath())})}});
}
