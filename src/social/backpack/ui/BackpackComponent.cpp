/*
 * Connects the backpack screens to the container: page addresses become view controllers, and
 * container events are passed on to the notification centre. Events reach their handlers by
 * selector text, so the strings registered in afterInit must match the keys of classSelectors.
 * getPage does the resolving; goPage builds on it and pushes the result when there is a controller
 * to show. Environment, organisation id and cache are held by BackpackManager, not here.
 */
#include "social/backpack/ui/BackpackComponent.h"

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "datalayer/db/VXRDbManager.h"
#include "foundation/ZXUBundlePaths.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BPMyBackpackViewController.h"
#include "social/backpack/ui/BPOpenGiftBagController.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "social/backpack/ui/BackpackViewController.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

using plat::Value;

namespace {

constexpr const char* kMainPage = "backpackMain";
constexpr const char* kMyPackPage = "myPack";
constexpr const char* kGiftBoxTab = "giftbox";
constexpr const char* kOpenGiftBagPage = "openGiftBag";
constexpr const char* kCopyCouponPage = "copyGiftCouponCode";

// A parameter as decimal text: numbers as they are written, text as it is.
std::string textOf(const Value& value) {
  // Text is taken directly because toJSON would put quotes round it: the text "12" and the number
  // 12 both come out as 12.
  if (value.isString()) return value.stringValue();
  if (value.isNull()) return {};
  return value.toJSON();
}

// The check comes before std::stoll, which throws on text that does not start with a number. "42"
// gives 42 and "abc" gives 0.
std::int64_t signedOf(const Value& value) {
  const std::string text = textOf(value);
  return zxu_stringIsInteger(text) ? std::stoll(text) : 0;
}

}  // namespace

const plat::SelectorTable& BackpackComponent::classSelectors() {
  // Built on the first call and shared by every instance; the base class's table is handed in so
  // that its selectors can be found too.
  static const auto table = plat::SelectorTable::of<BackpackComponent>(
      &KQPComponentBase::classSelectors(),
      {{"receive_claim_prize:param:", &BackpackComponent::receive_claim_prize},
       {"receive_ims_select_result:param:", &BackpackComponent::receive_ims_select_result},
       {"receive_send_flower_success:param:", &BackpackComponent::receive_send_flower_success},
       {"receive_get_cache_info:param:", &BackpackComponent::receive_get_cache_info}});
  return table;
}

std::optional<std::int64_t> BackpackComponent::backpackEnvironment(int containerEnvironment) {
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
    default:
      return std::nullopt;
  }
}

void BackpackComponent::afterInit() {
  // An unlisted environment makes no call at all, so the manager keeps the one it has.
  if (const auto environment = backpackEnvironment(KQPComponentBase::getEnvironmnent()))
    BackpackManager::setEnvironment(*environment);
  auto container = KQPWendel::instance();
  const std::string id = getId();
  container->registerEvent(kClaimPrizeEvent, id, "receive_claim_prize:param:", false);
  container->registerEvent(kSelectResultEvent, id, "receive_ims_select_result:param:", true);
  container->registerEvent(kSendFlowerSuccessEvent, id, "receive_send_flower_success:param:", false);
  container->registerEvent(kCacheInfoEvent, id, "receive_get_cache_info:param:", true);
}

void BackpackComponent::logInEvent(const Value&) {
  // Cleaned at once, on the calling thread, so that the previous user's data is gone before the
  // user lookup below has run.
  BackpackManager::currentManager()->cleanCache();
  ZXUOperationManager::dispatchAsyncGlobalQueue([] {
    const auto current = UCManager::getCurrentUser();
    const auto user = current ? current->user() : nullptr;
    const auto organization = user ? user->getOrganization() : nullptr;
    // The id is set before the second clean-up, so whatever is loaded after that clean-up is
    // requested under the new organisation. Without a user or an organisation the id becomes 0.
    BackpackManager::setOrgId(organization ? organization->orgId : 0);
    // A screen made between the first clean-up and this point loaded types for the previous
    // organisation; they go again.
    BackpackManager::currentManager()->cleanCache();
  });
}

// A null address gives null, while an action or an unknown page gives a wrapper without a
// controller. The actions run in here, so resolving the same address twice runs them twice.
std::shared_ptr<KQPPageWrapper> BackpackComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  if (!uri) return nullptr;
  const std::string page = uri->getPageName().value_or("");
  const Value params = uri->getParam();
  if (page == kMainPage) {
    auto main = std::make_shared<BackpackViewController>();
    // "tab=giftbox" opens the page on the gift box, as the me page's gifts row asks.
    if (textOf(params["tab"]) == kGiftBoxTab) main->setFirstIndex(1);
    return std::make_shared<KQPPageWrapper>(main);
  }
  if (page == kMyPackPage) {
    auto grid = std::make_shared<BPMyBackpackViewController>();
    grid->setType(1);
    grid->setUid(zxu_unsignedLongLongValue(textOf(params["uid"])));
    grid->setIsPushByBackpackComponent(false);
    return std::make_shared<KQPPageWrapper>(grid);
  }
  if (page == kOpenGiftBagPage) {
    ZXU_LOG_INFO("组件名: 背包, 打开礼包");
    // The controller is a temporary that ends with this statement; setting the item id is all that
    // is done with it here.
    BPOpenGiftBagController().setItemId(signedOf(params["itemid"]));
  } else if (page == kCopyCouponPage) {
    // The code itself is a secret of the user's: it is not logged.
    if (params.isDictionary() && params.contains("code") && !params["code"].isNull()) {
      ZXU_LOG_INFO("组件名: 背包, 复制兑换码");
      BPCopyGiftCouponController().setCode(textOf(params["code"]));
    }
  }
  return std::make_shared<KQPPageWrapper>(nullptr);
}

void BackpackComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  // Resolving comes first, so an action page has already run when the missing controller ends the
  // method.
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return;
  // The page is pushed from the controller the caller names in the parameters; without one, or
  // when it is in no navigation controller, nothing is shown.
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

Value BackpackComponent::receive_claim_prize(const Value&, const Value&) {
  // Posted without the event's parameter, unlike the other two re-posted events.
  plat::NotificationCenter::defaultCenter()->post(kClaimPrizeEvent);
  return Value();
}

Value BackpackComponent::receive_ims_select_result(const Value&, const Value& param) {
  // Posted later on the main queue, so observers run there whatever thread delivered the event.
  // The parameter is captured by copy because the caller's reference may be gone by then.
  plat::DispatchQueue::main()->async(
      [param] { plat::NotificationCenter::defaultCenter()->post(kSelectResultEvent, param); });
  return Value();
}

Value BackpackComponent::receive_send_flower_success(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(kSendFlowerSuccessEvent, param);
  return Value();
}

Value BackpackComponent::receive_get_cache_info(const Value&, const Value&) {
  // The "0" folder is fixed, so this path is the same for every user, whereas the audio path below
  // depends on who is signed in.
  const std::string database = zxu_documentsDirectory() + "/0/db/" + VXRDbManager::kDbName;
  auto entry = [](int type, const std::string& path) {
    return Value::dictionary({{"type", type}, {"paths", Value::array({path})}});
  };
  return Value::dictionary(
      {{"cache_info", Value::array({entry(1, database), entry(2, plat::WebImageManager::diskCacheFolder()),
                                    entry(4, BackpackUtil::audioDirectoryPath())})}});
}
