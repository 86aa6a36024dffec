/*
 * Shows the launch picture and, once the screen has appeared, picks a way to sign in. The choice
 * rests on isWaiting_, the account remembered in the user defaults and whether the access token
 * has expired. Results arrive through callbacks that hold the controller weakly and do nothing
 * once it is gone. They then go on to pushDrawerViewController or pushLoginCtrlWithAnimated.
 */
#include "elearning/shell/ui/LoadingCtrl.h"

#include <chrono>

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace {

std::chrono::milliseconds pushDelay() {
  // Turns the fractional seconds into whole milliseconds; 0.5 would give 500.
  return std::chrono::milliseconds(static_cast<int>(LoadingCtrl::kPushDelaySeconds * 1000));
}

}  // namespace

std::shared_ptr<LoadingCtrl> LoadingCtrl::shareInstance() {
  return plat::SharedInstance<LoadingCtrl>::get();
}

void LoadingCtrl::viewDidLoad() {
  // The screen's layout resource: the launch picture over the whole view.
  imageHolder_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, view()->frame().size});
  imageHolder_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(imageHolder_);
  defaultImagaView_ = imageHolder_;
  // The picture view is in place before the base class runs, so a CREATE_VIEWS signal handled from
  // here on finds it.
  BaseViewController::viewDidLoad();
}

void LoadingCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      view()->setBackgroundColor(plat::Color::whiteColor());
      hideNavigationBarAnimated(false);
      navigationView()->setHidden(true);
      if (const auto image = defaultImagaView())
        image->setImage(
            imageFrombundle(plat::Screen::main().bounds().size.height == 568 ? "Default-568h" : "Default"));
      break;
    case appfw::BoardSignal::DID_APPEAR:
      // Runs on each appearance, so also when this screen comes back into view.
      startUpSignIn();
      break;
    default:
      break;
  }
}

// The stored account is what startUpSignIn later compares with account_ to tell whether the same
// user is returning.
void LoadingCtrl::markSignedIn(const std::string& account) {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(account), BaseModel::kLastLoginAccountKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(true), kUserLoginKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

void LoadingCtrl::startUpSignIn() {
  const std::weak_ptr<LoadingCtrl> weakSelf = self<LoadingCtrl>();
  // The error is dropped here: these paths go to the sign-in screen without an alert, unlike a
  // failure in loginWithSID.
  const auto toLogin = [weakSelf](const plat::Error&) {
    if (const auto me = weakSelf.lock()) me->pushLoginCtrlWithAnimated(false);
  };
  const auto defaults = plat::UserDefaults::standard();
  if (isWaiting_) {
    const std::string last = defaults->stringForKey(BaseModel::kLastLoginAccountKey);
    // A first sign-in or a change of account needs a new login with sid_. If "a" is remembered and
    // account_ is "b", the token state is not even looked at; only a matching account reaches the
    // expiry check below.
    if (last.empty() || last != account_) {
      loginWithSID(sid_);
      return;
    }
    if (OZBSDK::accessTokenHasExpire()) {
      OZBSDK::loginWithSuccess(
          [weakSelf](const plat::Value&) {
            if (const auto me = weakSelf.lock()) me->pushDrawerViewController(true);
          },
          toLogin);
      return;
    }
    // Same account and a token still valid: no request is made, only the login flag is written
    // before the delayed push.
    ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(true), kUserLoginKey));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
    plat::DispatchQueue::main()->after(pushDelay(), [weakSelf] {
      if (const auto me = weakSelf.lock()) me->pushDrawerViewController(true);
    });
    return;
  }
  OZBSDK::loginWithSuccess(
      [weakSelf](const plat::Value&) {
        const auto me = weakSelf.lock();
        if (!me) return;
        // An empty account_ must not overwrite the remembered one, or the next comparison would
        // take the user for a new one.
        if (!me->account_.empty()) {
          const auto store = plat::UserDefaults::standard();
          ZXU_LOG_IF_UNWRITTEN(store->setObject(plat::Value(me->account_), BaseModel::kLastLoginAccountKey));
          ZXU_LOG_IF_UNWRITTEN(store->synchronize());
        }
        me->pushDrawerViewController(true);
      },
      toLogin);
}

void LoadingCtrl::loginWithSID(const std::string& sid) {
  // One login at a time. On success the flag stays set until the delayed push runs, so a call
  // during that wait is ignored too.
  if (isLogining_) return;
  writeDebugTrace("=====LoadingCtrl loginWithSID");
  isLogining_ = true;
  presentLoadingTips(localStringByKey("ls_login_signing_in"));
  const std::weak_ptr<LoadingCtrl> weakSelf = self<LoadingCtrl>();
  OZBSDK::loginWithThirdToken(
      sid, kThirdTokenSolution,
      [weakSelf](const plat::Value&) {
        const auto me = weakSelf.lock();
        if (!me) return;
        me->dismissTips();
        markSignedIn(me->account_);
        // Captures the weak pointer, not me, so the wait does not keep a closed screen alive.
        plat::DispatchQueue::main()->after(pushDelay(), [weakSelf] {
          const auto again = weakSelf.lock();
          if (!again) return;
          again->isLogining_ = false;
          again->pushDrawerViewController(false);
        });
      },
      [weakSelf](const plat::Error& error) {
        const auto me = weakSelf.lock();
        if (!me) return;
        writeDebugTrace("loginWithThirdToken error:" + error.localizedDescription());
        me->isLogining_ = false;
        me->pushLoginCtrlWithAnimated(false);
        auto alert = std::make_shared<plat::AlertView>(
            localStringByKey("ls_tip_title"), error.localizedDescription(), localStringByKey("lk_confirm"));
        alert->setDelegate(std::weak_ptr<plat::AlertViewDelegate>(me));
        alert->show();
      });
}

void LoadingCtrl::pushLoginCtrlWithAnimated(bool animated) {
  // The screen is created by its registered class name. An unregistered name or an object that is
  // not a view controller gives null, which is logged and leaves this screen in place.
  auto login = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kLoginControllerClass));
  if (!login) {
    writeDebugTrace("LoadingCtrl: no sign-in screen is registered");
    return;
  }
  loginCtrl_ = login;
  // Without a navigation controller nothing is pushed.
  if (const auto nav = navigationController()) nav->pushViewController(login, animated);
}

void LoadingCtrl::pushDrawerViewController(bool) {
  pushLoginCtrlWithAnimated(false);
}
