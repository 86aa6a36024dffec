/*
 * Waits for an organisation to be picked and opens a home page for it. An object made by create()
 * listens for the result notification, getController() fetches and remembers the picker, and
 * handleSelectOrgResult() later uses that remembered picker to find the navigation stack.
 * getController() therefore has to succeed before a result can lead to a push.
 */
#include "social/microblog/publish/MicroblogSelectIORGMethods.h"

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/service/MicroblogNotificationNames.h"

namespace {

// A number, or a text read as one (0 when it is not).
std::uint64_t idOf(const plat::Value& value) {
  // Whatever cannot be read as an id becomes 0. A negative Int is refused as well, because -5
  // would otherwise wrap to 18446744073709551611.
  if (value.isString()) return zxu_unsignedLongLongValue(value.stringValue());
  if (value.isInteger() && !(value.type() == plat::Value::Type::Int && value.integerValue() < 0))
    return value.unsignedLongLongValue();
  return 0;
}

}  // namespace

// Only this factory registers the observer; the bare constructor does not. The callback holds the
// object weakly, so the notification centre does not keep it alive.
std::shared_ptr<MicroblogSelectIORGMethods> MicroblogSelectIORGMethods::create(std::uint64_t currentVOrgId) {
  auto methods = std::make_shared<MicroblogSelectIORGMethods>(currentVOrgId);
  std::weak_ptr<MicroblogSelectIORGMethods> weak = methods;
  plat::NotificationCenter::defaultCenter()->addObserver(methods, mb_notification::kSelectOrgSuccess,
                                                         [weak](const plat::Notification& notification) {
                                                           const plat::Value result = notification.object;
                                                           // The handler touches views and navigation, so it is
                                                           // moved to the main queue. The result is copied into
                                                           // the block, and the object is locked only when the
                                                           // block runs, as it may be gone by then.
                                                           plat::DispatchQueue::main()->async([weak, result] {
                                                             if (const auto self = weak.lock())
                                                               self->handleSelectOrgResult(result);
                                                           });
                                                         });
  return methods;
}

MicroblogSelectIORGMethods::~MicroblogSelectIORGMethods() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::string MicroblogSelectIORGMethods::pickerAddress() {
  return std::string("cmp://") + kIMComponentId + "/virtual_org_select";
}

// Each call replaces the remembered picker. If the container has no page, null is stored and later
// results push nothing.
plat::ViewControllerPtr MicroblogSelectIORGMethods::getController() {
  const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(pickerAddress()));
  selectController_ = wrapper ? wrapper->getController() : nullptr;
  return selectController_;
}

void MicroblogSelectIORGMethods::handleSelectOrgResult(const plat::Value& result) {
  const plat::ViewControllerPtr picker = selectController_;
  // The loaded check comes first so that the view is not asked for merely to dismiss the keyboard.
  if (picker && picker->isViewLoaded()) {
    if (auto* window = picker->view()->window()) window->endEditing(true);
  }
  const std::uint64_t orgId = idOf(result["org_id"]);
  // Only a missing key falls back to the starting organisation: with 7 current, no key gives 7 and
  // a text "12" gives 12.
  const std::uint64_t vOrgId = result.contains("v_org_id") ? idOf(result["v_org_id"]) : currentVOrgId_;
  const std::string orgName = result["org_name"].isString() ? result["org_name"].stringValue() : "";
  auto home = MicroblogScreenFactory::create(
      kHomeScreen, plat::Value::dictionary({{"orgId", static_cast<unsigned long long>(orgId)},
                                            {"vOrgId", static_cast<unsigned long long>(vOrgId)},
                                            {"orgName", orgName}}));
  if (!home || !picker) return;
  // Set before the push, since the navigation controller takes the flag into account when the page
  // goes on the stack.
  home->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = picker->navigationController()) navigation->pushViewController(home, true);
}
