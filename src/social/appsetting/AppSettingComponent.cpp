/*
 * Connects the settings component to the container: it registers event names, copies configuration
 * into the shared local environment and builds the settings page on request. Incoming events reach
 * the receive methods, which pass them to query and notify methods that continue on the main
 * thread and hand over to the helpers. The switches must be loaded before those events arrive,
 * since the new-version methods do nothing while theirs is off.
 */
#include "social/appsetting/AppSettingComponent.h"

#include "components/main/KQPMainConstants.h"
#include "container/KQPLog.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/appsetting/ASCmpLocalEnv.h"
#include "social/appsetting/AppSettingCacheHelper.h"
#include "social/appsetting/AppSettingCheckUpdateHelper.h"
#include "social/appsetting/AppSettingConstants.h"
#include "social/appsetting/AppSettingTabItemConfigHelper.h"
#include "social/appsetting/AppSettingUIHelper.h"
#include "social/appsetting/AppSettingViewController.h"
#include "social/appsetting/abnormallog/AppAbnormalLogMgr.h"

namespace {

// Runs `step` now on the main thread, else schedules it there without waiting.
template <class Step>
bool onMainThread(AppSettingComponent& component, Step step) {
  // True tells the caller that it is already on the main thread and must do the work itself; the
  // step is not run in that case. False means the step was scheduled and the caller must return.
  // The steps given here call the same method again, which then passes this test.
  if (plat::isMainThread()) return true;
  // The component must already be owned by a shared_ptr here. Holding it weakly lets it be
  // destroyed before the main queue gets to the step, which is then dropped.
  std::weak_ptr<AppSettingComponent> weak =
      std::static_pointer_cast<AppSettingComponent>(component.shared_from_this());
  plat::DispatchQueue::main()->async([weak, step] {
    if (auto self = weak.lock()) step(*self);
  });
  return false;
}

}  // namespace

// Three of the selectors carry the ending ":param:", while registerMyEvent registers the same
// names without it. A renamed method therefore needs both constants changed. The cache question
// uses one constant for both.
const plat::SelectorTable& AppSettingComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<AppSettingComponent>(
      &KQPComponentBase::classSelectors(),
      {{kOwnCacheInfoMethod, &AppSettingComponent::receive_get_cache_info},
       {kBadgeStartSelector, &AppSettingComponent::receive_badge_start},
       {kHaveUpgradeSelector, &AppSettingComponent::receive_have_upgrade},
       {kNewTabItemNumberSelector, &AppSettingComponent::receive_new_tab_item_number}});
  return table;
}

void AppSettingComponent::afterInit() {
  registerMyEvent();
  configAbnormalLogMgr();
  loadProperty();
}

void AppSettingComponent::registerMyEvent() {
  auto container = KQPWendel::instance();
  const std::string id = getId();
  container->registerEvent(KQPEventHandlerBadgeStart, id, kBadgeStartMethod, true);
  container->registerEvent(KQPEventHandlerHaveUpgradeApp, id, kHaveUpgradeMethod, true);
  container->registerEvent(KQPEventHandlerNewTableItemNumber, id, kNewTabItemNumberMethod, true);
  container->registerEvent(kAppSettingOwnCacheInfoEvent, id, kOwnCacheInfoMethod, true);
}

void AppSettingComponent::configAbnormalLogMgr() {
  auto manager = AppAbnormalLogMgr::sharedInstance();
  manager->setLocalizedString(
      [](const std::string& key) { return AppSettingUIHelper::localizedString(key); });
  // Without a sandbox the manager receives an empty folder path instead of keeping an earlier one.
  auto sandbox = ZXUSandbox::sandboxWithDomain(kAbnormalLogDomain, kAbnormalLogUser);
  manager->setFolderPathOfData(sandbox ? sandbox->libCachePath() : std::string());
}

namespace {

struct AboutPage {
  std::string text;
  std::string pageUrl;
};

// Written at start, before the components are made, and read as they start: main thread only.
AboutPage& aboutByEndpoints() {
  static AboutPage page;
  return page;
}

}  // namespace

void AppSettingComponent::setAboutPageByEndpoints(std::string text, std::string pageUrl) {
  aboutByEndpoints() = {std::move(text), std::move(pageUrl)};
  plat::ResetRegistry::addOnce<&AppSettingComponent::resetForTesting>();
}

void AppSettingComponent::resetForTesting() {
  aboutByEndpoints() = {};
}

// Copies the values once, so a property changed afterwards has no effect until this runs again.
// Upload log and change password are off unless declared; home page, more apps and common settings
// are on.
void AppSettingComponent::loadProperty() {
  auto env = ASCmpLocalEnv::sharedInstance();
  env->bShowUploadLog = getPropertyBool("showUploadLog", false);
  env->bShowHomePage = getPropertyBool("showHomePage", true);
  env->bShowMoreApp = getPropertyBool("showMoreApp", true);
  env->bShowCommonSetting = getPropertyBool("showCommonSetting", true);
  env->bShowChangePassword = getPropertyBool("showChangePassword", false);
  env->aboutUsText = getProperty("aboutUsText").stringValue();
  env->aboutUsPageUrl = getProperty("aboutUsPageUrl").stringValue();
  // The text alone decides, and both values are replaced together so that a title never opens the
  // other source's page. A declared URL with an empty text is thus overwritten as well.
  if (zxu_stringIsEmpty(env->aboutUsText)) {
    env->aboutUsText = aboutByEndpoints().text;
    env->aboutUsPageUrl = aboutByEndpoints().pageUrl;
  }
  // The shell's switches read as off while no shell is registered.
  const auto shell = KQPWendel::instance()->getComponent(kAppSettingMainComponentId);
  // The default of true applies only to a registered shell that leaves the key out. With no shell
  // the result is false, so the order in which the two components start matters.
  env->bShowCheckUpdate = shell && shell->getPropertyBool(KQPPropertyAllowCheckUpdateKey, true);
  env->bShowTabConfig = shell && shell->getPropertyBool(KQPPropertyIsOpenCustomTab, false);
}

// An unknown page name or a null address yields a wrapper with no controller, not a null wrapper;
// goPage relies on that to stop.
std::shared_ptr<KQPPageWrapper> AppSettingComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (uri && uri->getPageName() == kAppSettingPageName)
    return std::make_shared<KQPPageWrapper>(AppSettingViewController::create());
  return std::make_shared<KQPPageWrapper>(nullptr);
}

void AppSettingComponent::goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto source = param[kAppSettingSourceControllerKey].as<plat::ViewController>();
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return;
  // Set before the push, because navigation reads it when the page goes on the stack.
  page->setHidesBottomBarWhenPushed(true);
  // Without a source controller, or with one outside a navigation stack, nothing is shown and the
  // new page is released on return.
  if (source)
    if (auto navigation = source->navigationController()) navigation->pushViewController(page, true);
}

// The three events the component registers under plain names are answered by methods of their
// own, so the container finds an answer for each and logs no refusal.
plat::Value AppSettingComponent::receive_badge_start(const plat::Value&, const plat::Value&) {
  kqplog::console(std::string("receive call for method: ") + kBadgeStartMethod);
  queryNewVersion();
  queryNewTabItemLatestNumber();
  return plat::Value();
}

plat::Value AppSettingComponent::receive_have_upgrade(const plat::Value&, const plat::Value&) {
  kqplog::console(std::string("receive call for method: ") + kHaveUpgradeMethod);
  notifyNewVersion();
  return plat::Value();
}

plat::Value AppSettingComponent::receive_new_tab_item_number(const plat::Value&, const plat::Value& param) {
  const plat::Value& number = param[KQPNewItemLatestNumberParamKey];
  // A missing number is treated as 0, which still answers waiting queries and takes away the
  // new-tab member of the badge.
  notifyNewTabItemNumberChanged(number.isNull() ? plat::Value(0) : number);
  return plat::Value();
}

void AppSettingComponent::logInEvent(const plat::Value& param) {
  KQPComponentBase::logInEvent(param);
  // Dropped before the notification goes out, so that an observer measuring the caches in response
  // gathers the new user's paths and not the kept ones.
  ASCmpLocalEnv::sharedInstance()->setCacheInfoDic(std::nullopt);
  plat::NotificationCenter::defaultCenter()->post(AS_CMP_ITN_LOGIN_NOTIFY, param);
}

// Unlike the other receivers this one stays on the caller's thread, because measuring walks
// folders and would block the main thread. The size is in bytes, and the paths come from the same
// helper.
plat::Value AppSettingComponent::receive_get_cache_info(const plat::Value&, const plat::Value&) {
  const std::uint64_t size = AppSettingCacheHelper::getCacheSize();
  plat::Value paths = plat::Value::array();
  for (const auto& path : AppSettingCacheHelper::getCachePaths())
    paths.push_back(path);
  return plat::Value::dictionary(
      {{"settingCacheSize", plat::Value(static_cast<unsigned long long>(size))}, {"pathsSet", paths}});
}

void AppSettingComponent::queryNewVersion() {
  // Tested before the thread change to save a needless hop, and again when the scheduled call
  // arrives.
  if (!ASCmpLocalEnv::sharedInstance()->bShowCheckUpdate) return;
  if (!onMainThread(*this, [](AppSettingComponent& self) { self.queryNewVersion(); })) return;
  kqplog::console("设置模块 queryNewVersion");
  // The callback is empty because the helper itself updates the badge; this call only has to start
  // the query or join one.
  AppSettingCheckUpdateHelper::asyncQueryExitNewVersion([](bool) {});
}

void AppSettingComponent::notifyNewVersion() {
  if (!ASCmpLocalEnv::sharedInstance()->bShowCheckUpdate) return;
  if (!onMainThread(*this, [](AppSettingComponent& self) { self.notifyNewVersion(); })) return;
  kqplog::console("设置模块 notifyNewVersion");
  // The report itself counts as proof, so true is saved without asking again. It also serves
  // queries still waiting and notifies an open page.
  AppSettingCheckUpdateHelper::saveCheckUpdateAndNotifyQueryResult(true);
}

void AppSettingComponent::queryNewTabItemLatestNumber() {
  if (!onMainThread(*this, [](AppSettingComponent& self) { self.queryNewTabItemLatestNumber(); })) return;
  kqplog::console("设置模块 queryNewTabItemLatestNumber");
  AppSettingTabItemConfigHelper::asyncQueryNewTabItemLatestNumber([](std::uint64_t) {});
}

// The number is captured by value, since the event's parameter may be gone by the time the main
// queue runs the step.
void AppSettingComponent::notifyNewTabItemNumberChanged(const plat::Value& number) {
  if (!onMainThread(*this,
                    [number](AppSettingComponent& self) { self.notifyNewTabItemNumberChanged(number); }))
    return;
  kqplog::console("设置模块 notifyNewTabItemNumberChanged");
  AppSettingTabItemConfigHelper::saveNewTabItemLatestNumberAndNotifyQueryResult(
      number.unsignedLongLongValue());
}
