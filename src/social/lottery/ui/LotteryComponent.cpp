/*
 * Connects the lottery pages to the container by events and by page names. afterInit runs first:
 * it passes a translated environment to both managers, then registers two events by selector name,
 * which classSelectors resolves to the receive methods. Navigation takes another path: goPage asks
 * getPage for a wrapped controller and pushes it on the source controller's navigation stack. The
 * component keeps no state of its own.
 */
#include "social/lottery/ui/LotteryComponent.h"

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LTLotteryListViewController.h"
#include "social/lottery/ui/LTUserRecordViewController.h"
#include "social/lottery/ui/LotteryViewController.h"

using plat::Value;

// Built once, on first use, on top of the base class's table. The names must match the selector
// strings that afterInit registers, or the events find no method.
const plat::SelectorTable& LotteryComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<LotteryComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_claim_prize_return:param:", &LotteryComponent::receive_claim_prize_return},
          {"receive_get_cache_info:param:", &LotteryComponent::receive_get_cache_info},
      });
  return table;
}

// The two numberings don't run in step, so no arithmetic replaces the table: 5 gives 3 while 6
// gives 2. An unlisted value gives none, and afterInit then skips both managers.
std::optional<std::int64_t> LotteryComponent::clientEnvironment(std::int64_t containerEnvironment) {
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

void LotteryComponent::afterInit() {
  if (const auto environment = clientEnvironment(KQPComponentBase::getEnvironmnent())) {
    LotteryManager::setEnvironment(*environment);
    BackpackManager::setEnvironment(*environment);
  }
  auto container = KQPWendel::instance();
  // The fixed id stands in when the component was given none, so both events are registered under
  // a non-empty id.
  const std::string id = getId().empty() ? kComponentId : getId();
  container->registerEvent(kClaimReturnEvent, id, "receive_claim_prize_return:param:", false);
  container->registerEvent(kCacheInfoEvent, id, "receive_get_cache_info:param:", true);
}

std::shared_ptr<KQPPageWrapper> LotteryComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  const std::string name = uri ? uri->getPageName().value_or("") : "";
  plat::ViewControllerPtr page;
  // A null uri gave an empty name above, so uri can be used without a check in this branch.
  if (name == kMainPage) {
    auto draw = std::make_shared<LotteryViewController>();
    const Value params = uri->getParam();
    if (params.contains("itemtype")) {
      const auto type = params["itemtype"].integerValue();
      if (type > 0) draw->setItemTypeId(type);
    }
    // Zero is refused here but a negative id passes, whereas the type must be positive. A refused
    // value leaves the page's default.
    if (params.contains("itemid")) {
      const auto item = params["itemid"].integerValue();
      if (item != 0) draw->setItemId(item);
    }
    page = draw;
  } else if (name == kMyRecordPage) {
    page = std::make_shared<LTUserRecordViewController>();
  } else if (name == kRecordPage) {
    page = std::make_shared<LTLotteryListViewController>();
  }
  // An unknown name still gives a wrapper, holding a null page; goPage therefore tests the
  // controller and not just the wrapper.
  return std::make_shared<KQPPageWrapper>(page);
}

void LotteryComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return;
  // Must be set before the push, which is when the flag is read.
  page->setHidesBottomBarWhenPushed(true);
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (navigation) navigation->pushViewController(page, true);
}

Value LotteryComponent::receive_claim_prize_return(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(kClaimReturnEvent, param);
  return {};
}

Value LotteryComponent::receive_get_cache_info(const Value&, const Value&) {
  return Value::dictionary(
      {{"cache_info",
        Value::array({Value::dictionary(
            {{"type", 2}, {"paths", Value::array({plat::WebImageManager::diskCacheFolder()})}})})}});
}
