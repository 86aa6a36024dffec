/*
 * Runs one round trip to the contact picker: getViewController finds and keeps the page, the
 * result notification brings back a uid, and the name look-up ends in a delegate call and a pop.
 * The kept page is the state that ties these steps together, as a result is ignored unless that
 * page has a parent controller. Work hops from the main queue to a global queue and back, holding
 * the helper weakly, so a helper released midway ends the round without a delegate call.
 */
#include "social/forum/common/ForumSelectAtPersonMethods.h"

#include <mutex>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// The page look-up set by setPageProvider, guarded by its mutex because it is shared by all
// helpers.
struct Provider {
  std::mutex mutex;
  ForumSelectAtPersonMethods::PageProvider provider;
};

Provider& provider() {
  static Provider state;
  return state;
}

void resetProvider() {
  ForumSelectAtPersonMethods::setPageProvider(nullptr);
}

// Reads a uid sent as text or as a number. A negative integer has no unsigned counterpart and
// gives 0, as does a value of another type; the text "42" gives 42.
std::uint64_t uidOf(const plat::Value& value) {
  if (value.isString()) return zxu_unsignedLongLongValue(value.stringValue());
  if (value.isInteger() && !(value.type() == plat::Value::Type::Int && value.integerValue() < 0))
    return value.unsignedLongLongValue();
  return 0;
}

}  // namespace

std::shared_ptr<ForumSelectAtPersonMethods> ForumSelectAtPersonMethods::create() {
  auto helper = std::make_shared<ForumSelectAtPersonMethods>();
  // The observer block holds the helper weakly. A strong reference would keep the helper alive
  // through its own registration, and the destructor that removes the observer would not run.
  std::weak_ptr<ForumSelectAtPersonMethods> weak = helper;
  plat::NotificationCenter::defaultCenter()->addObserver(
      helper, kResultNotification, [weak](const plat::Notification& notification) {
        if (const auto self = weak.lock()) self->handleForumSelectPersonResult(notification.object);
      });
  return helper;
}

ForumSelectAtPersonMethods::~ForumSelectAtPersonMethods() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::string ForumSelectAtPersonMethods::pickerAddress() {
  // The title is localized text and may hold spaces or "&", so it is encoded to stay a single
  // query value.
  return std::string("cmp://") + kIMComponentId + "/select_list?segments=0,1&title=" +
         zxu_URLEncodedString(ForumComponentHelper::localizedString(kTitleKey));
}

// A null provider brings back the container's getPage, which is how resetProvider undoes an
// override.
void ForumSelectAtPersonMethods::setPageProvider(PageProvider made) {
  plat::ResetRegistry::addOnce<&resetProvider>();
  auto& state = provider();
  std::lock_guard lock(state.mutex);
  state.provider = std::move(made);
}

plat::ViewControllerPtr ForumSelectAtPersonMethods::getViewController() {
  const auto uri = std::make_shared<KQPPageUri>(pickerAddress());
  // The provider is copied under the lock and called after it is released, so a provider that
  // itself calls setPageProvider does not deadlock.
  PageProvider find;
  {
    auto& state = provider();
    std::lock_guard lock(state.mutex);
    find = state.provider;
  }
  if (find) {
    // Each call replaces the kept page, so results are matched against the latest picker; a null
    // page makes the helper ignore them.
    selectController_ = find(uri);
  } else {
    const auto wrapper = KQPWendel::instance()->getPage(uri);
    selectController_ = wrapper ? wrapper->getController() : nullptr;
  }
  return selectController_;
}

void ForumSelectAtPersonMethods::handleForumSelectPersonResult(const plat::Value& result) {
  if (!plat::isMainThread()) {
    // The container raises the event on whatever thread triggered it; the picker's views are
    // touched on the main thread only.
    std::weak_ptr<ForumSelectAtPersonMethods> weak =
        std::static_pointer_cast<ForumSelectAtPersonMethods>(shared_from_this());
    plat::DispatchQueue::main()->async([weak, result] {
      if (const auto self = weak.lock()) self->handleForumSelectPersonResult(result);
    });
    return;
  }
  const plat::ViewControllerPtr picker = selectController_;
  // All live helpers observe the same notification. This test leaves out those whose picker was
  // not pushed or has already been popped.
  if (!picker || !picker->parentViewController()) return;
  if (auto* window = picker->view()->window()) window->endEditing(true);
  const std::uint64_t uid = uidOf(result["uid"]);
  // The view is captured by itself so that the HUD can be taken off it even if the helper is gone
  // by then.
  const plat::ViewPtr pickerView = picker->view();
  QYVToastHud::instance()->showWithLable(true, "", "", pickerView);
  std::weak_ptr<ForumSelectAtPersonMethods> weak =
      std::static_pointer_cast<ForumSelectAtPersonMethods>(shared_from_this());
  plat::DispatchQueue::global()->async([weak, uid, pickerView] {
    plat::Error error;
    // This look-up is synchronous and may block, hence the global queue.
    const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, &error);
    plat::DispatchQueue::main()->async([weak, uid, pickerView, user, error] {
      // Hiding comes before the early return, so a failed look-up or a released helper does not
      // leave the HUD up.
      QYVToastHud::instance()->hide(true, pickerView);
      const auto self = weak.lock();
      if (!self || !user || error) return;
      if (const auto delegate = self->delegate()) {
        const std::string name = user->uce_displayName().value_or("");
        delegate->finishSeletAtPersonWith(uid,
                                          name.empty() ? std::to_string(static_cast<long long>(uid)) : name);
      }
      // The delegate hears the choice before the picker is popped; the pop happens even if the
      // delegate has gone.
      if (self->selectController_) {
        if (const auto navigation = self->selectController_->navigationController())
          navigation->popViewController(true);
      }
    });
  });
}
