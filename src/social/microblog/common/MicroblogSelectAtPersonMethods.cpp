/*
 * Opens the person picker as a container page and turns its choice, which arrives as a
 * notification, into a call on the delegate. The choice moves from the main thread, where views
 * are checked and the busy HUD is shown, to a background queue for the name, and back to the main
 * queue for the result. The blocks in between hold the helper weakly, so it may go away at any
 * step.
 */
#include "social/microblog/common/MicroblogSelectAtPersonMethods.h"

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "social/me/sdk/MeProtocols.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "uikit/QYVToastHud.h"

namespace {

// Accepts the uid as text or as a number; anything else gives 0.
std::uint64_t uidOf(const plat::Value& value) {
  if (value.isString()) return zxu_unsignedLongLongValue(value.stringValue());
  // A negative Int gives 0 instead of being read as unsigned, where -1 would become 2^64 - 1.
  if (value.isInteger() && !(value.type() == plat::Value::Type::Int && value.integerValue() < 0))
    return value.unsignedLongLongValue();
  return 0;
}

}  // namespace

// Helpers have to be made here, since the plain constructor registers no observer and such a
// helper would never hear of a choice.
std::shared_ptr<MicroblogSelectAtPersonMethods> MicroblogSelectAtPersonMethods::create() {
  auto helper = std::make_shared<MicroblogSelectAtPersonMethods>();
  // A strong capture would let the stored handler keep the helper alive, and the destructor that
  // removes the observer could not run.
  std::weak_ptr<MicroblogSelectAtPersonMethods> weak = helper;
  plat::NotificationCenter::defaultCenter()->addObserver(
      helper, kResultNotification, [weak](const plat::Notification& notification) {
        if (const auto self = weak.lock()) self->handleMicroblogSelectPersonResult(notification.object);
      });
  return helper;
}

MicroblogSelectAtPersonMethods::~MicroblogSelectAtPersonMethods() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::string MicroblogSelectAtPersonMethods::pickerAddress() {
  // The title is localised text and may hold spaces, "&" or non-ASCII characters, so it is encoded
  // before it joins the query.
  return std::string("cmp://") + kIMComponentId + "/select_list?segments=0,1&title=" +
         zxu_URLEncodedString(MicroBlogComponentHelper::localizedString(kTitleKey));
}

plat::ViewControllerPtr MicroblogSelectAtPersonMethods::getViewController() {
  const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(pickerAddress()));
  // Keeping the controller is what later lets the result handler tell whether this helper's picker
  // is on screen. Without a page the field is cleared, and results are then ignored.
  selectController_ = wrapper ? wrapper->getController() : nullptr;
  return selectController_;
}

void MicroblogSelectAtPersonMethods::handleMicroblogSelectPersonResult(const plat::Value& result) {
  if (!plat::isMainThread()) {
    // The picker's views are touched on the main thread only, whoever posted the choice.
    std::weak_ptr<MicroblogSelectAtPersonMethods> weak =
        std::static_pointer_cast<MicroblogSelectAtPersonMethods>(shared_from_this());
    plat::DispatchQueue::main()->async([weak, result] {
      if (const auto self = weak.lock()) self->handleMicroblogSelectPersonResult(result);
    });
    return;
  }
  const plat::ViewControllerPtr picker = selectController_;
  // Each helper made by create() observes the same notification, so one whose picker was never
  // pushed or has already been popped must drop the choice here.
  if (!picker || !picker->parentViewController()) return;
  if (auto* window = picker->view()->window()) window->endEditing(true);
  const std::uint64_t uid = uidOf(result["uid"]);
  // The view is held on its own so that the HUD can be taken off the same view later, even if the
  // helper is gone by then.
  const plat::ViewPtr pickerView = picker->view();
  QYVToastHud::instance()->showWithLable(true, "", "", pickerView);
  std::weak_ptr<MicroblogSelectAtPersonMethods> weak =
      std::static_pointer_cast<MicroblogSelectAtPersonMethods>(shared_from_this());
  plat::DispatchQueue::global()->async([weak, uid, pickerView] {
    plat::Error error;
    const MeUserNameItem item =
        MeServiceManager::currentManager()->userService()->getUserNameCache(uid, &error);
    plat::DispatchQueue::main()->async([weak, uid, pickerView, item, error] {
      // Hiding comes before the early returns, so neither a failed look-up nor a vanished helper
      // or delegate leaves the HUD showing.
      QYVToastHud::instance()->hide(true, pickerView);
      const auto self = weak.lock();
      if (!self || error) return;
      // Without a name the delegate receives the uid as text, for example "1234" for 1234.
      const std::string name = item.name.empty() ? std::to_string(uid) : item.name;
      const auto delegate = self->delegate();
      if (!delegate) return;
      delegate->finishSeletAtPersonWith(uid, name);
      // The field is read again because the delegate's call, or a newer getViewController(), may
      // have changed it since the look-up began.
      if (self->selectController_) {
        if (const auto navigation = self->selectController_->navigationController())
          navigation->popViewController(true);
      }
    });
  });
}
