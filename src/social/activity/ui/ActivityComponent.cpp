/*
 * Connects the container with the activity screens. The start has two steps: onInit() copies the
 * properties into ActivityComponentSettings, then afterInit() sets the environments and subscribes
 * to the events. After that, getPage() turns an address into a wrapped page, and goPage() pushes
 * what getPage() built. Events arrive by selector text, so the names registered in afterInit()
 * have to be the ones listed in classSelectors().
 */
#include "social/activity/ui/ActivityComponent.h"

#include "container/KQPLog.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityComponentSettings.h"
#include "social/activity/ui/ActivityDetailPageSeam.h"
#include "social/activity/ui/ActivityDetailViewController.h"
#include "social/activity/ui/ActivityListViewController.h"
#include "social/activity/ui/ActivityPhotoListViewController.h"
#include "social/activity/ui/MyActivityViewController.h"
#include "social/interaction/CmtIrtServiceManager.h"

namespace {

using plat::Value;

// A refusal is a wrapper around no controller rather than a null wrapper, so callers of getPage()
// have to test getController(), as goPage() does.
std::shared_ptr<KQPPageWrapper> noPage() {
  return std::make_shared<KQPPageWrapper>(nullptr);
}

}  // namespace

const plat::SelectorTable& ActivityComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<ActivityComponent>(
      &KQPComponentBase::classSelectors(), {{kMaxDataMethod, &ActivityComponent::receive_get_max_activityid},
                                            {kCacheInfoMethod, &ActivityComponent::receive_get_cache_info}});
  return table;
}

void ActivityComponent::registerClass() {
  plat::ClassFactory::shared().registerClass<ActivityComponent>("ActivityComponent");
  ActivityDetailViewController::registerClass();
  ActivityPhotoListViewController::registerClass();
}

void ActivityComponent::onInit() {
  const Value mapKey = getProperty("mapApiKey");
  // An empty key is stored as none. The same test sets isCloseMap below, so the flag and the
  // stored key agree.
  ActivityComponentSettings::setMapKey(
      zxu_stringIsEmpty(mapKey) ? std::nullopt : std::optional<std::string>(mapKey.stringValue()));
  const Value avatar = getProperty("onClickActAvatar");
  // A missing property becomes an empty template, which goOutsidePageWithContext() refuses.
  ActivityComponentSettings::setAvatarUrlString(avatar.isNull() ? std::string() : avatar.stringValue());
  ActivityComponentSettings::setActAreaCode(getProperty("areaCode").integerValue());
  ActivityComponentSettings::setShowAreaConfig(getPropertyBool("showAreaConfig", true));
  // With this flag set, the detail page signs people in and out without asking for their position.
  if (zxu_stringIsEmpty(mapKey)) ACSingleton::shareInstance()->isCloseMap = true;
}

// The result is optional because 0 is a real answer (for container 1) and cannot stand for
// "unknown". The order is not kept either: 5 gives 3 but 6 gives 2, so the table cannot be
// replaced by arithmetic.
std::optional<std::int64_t> ActivityComponent::activityEnvironmentOf(int containerEnvironment) {
  switch (containerEnvironment) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 5:
      return 3;
    case 6:
      return 2;
    case 10:
      return 5;
    case 16:
      return 6;
    default:
      return std::nullopt;
  }
}

void ActivityComponent::afterInit() {
  const int environment = getEnvironmnent();
  // The comment service takes the container's number as it is; only the activity client needs the
  // mapped one. For an unmapped number setEnvironment() is not called at all.
  CmtIrtServiceManager::changeCmtIrtEnvironmentType(environment);
  if (const auto mapped = activityEnvironmentOf(environment)) ActivityManager::setEnvironment(*mapped);
  auto container = KQPWendel::instance();
  container->registerEvent(kMaxDataEvent, getId(), kMaxDataMethod, true);
  container->registerEvent(kCacheInfoEvent, getId(), kCacheInfoMethod, true);
}

std::shared_ptr<KQPPageWrapper> ActivityComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri || uri->getProtocol() != "cmp") return noPage();
  const std::string name = uri->getPageName().value_or("");
  const Value params = uri->getParam();
  if (name == ActivityComponentSettings::kActivityListName) {
    auto page = std::make_shared<ActivityListViewController>();
    page->areaCode = ActivityComponentSettings::actAreaCode();
    return std::make_shared<KQPPageWrapper>(page);
  }
  if (name == ActivityComponentSettings::kActivityDetailsName) {
    // Absent or non-dictionary parameters count as id 0, and ids of 0 or below are refused, so the
    // detail page is built only for a positive id.
    const long long id = params.isDictionary() ? params["actId"].integerValue() : 0;
    if (id <= 0) {
      ZXU_LOG_INFO("{}", kBadDetailAddress);
      return noPage();
    }
    return std::make_shared<KQPPageWrapper>(makeActivityDetailPage(id));
  }
  if (name == ActivityComponentSettings::kActivityMyActivityName) {
    auto page = std::make_shared<MyActivityViewController>();
    // Unlike the detail page, this one is also built without its parameter; it then gets uid 0.
    page->uid = params.isDictionary() ? params["uid"].integerValue() : 0;
    return std::make_shared<KQPPageWrapper>(page);
  }
  return noPage();
}

// The page is built before the source is looked at. When the context names no source controller,
// or that controller has no navigation controller, the new page is dropped without a message.
void ActivityComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return;
  // This has to be set before the push, which is when a navigation controller decides about the
  // bottom bar.
  page->setHidesBottomBarWhenPushed(true);
  const auto source = param.isDictionary()
                          ? param[ActivityComponentHelper::kSourceControllerKey].as<plat::ViewController>()
                          : nullptr;
  if (source)
    if (auto navigation = source->navigationController()) navigation->pushViewController(page, true);
}

Value ActivityComponent::receive_get_max_activityid(const Value&, const Value&) {
  return Value::dictionary(
      {{ActivityComponentHelper::kMaxDataKey, ActivityComponentHelper::getMaxActivityId()}});
}

// The record's path belongs to the user signed in at the time of the call, and asking for it
// creates the "plist" folder when it is missing. The answer should therefore not be kept across a
// change of user.
Value ActivityComponent::receive_get_cache_info(const Value&, const Value&) {
  const std::string database =
      ZXUSandbox::sharedInstance()->appPath() + "/Documents/0/db/" + VXRDbManager::kDbName;
  auto entry = [](int type, const std::string& path) {
    return Value::dictionary({{"type", type}, {"paths", Value::array({path})}});
  };
  return Value::dictionary(
      {{"cache_info", Value::array({entry(1, database), entry(2, plat::WebImageManager::diskCacheFolder()),
                                    entry(3, ActivityComponentHelper::maxActivityIdRecordFilePath())})}});
}
