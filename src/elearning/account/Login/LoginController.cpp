/*
 * Runs the sign-in screen from building its views to storing the result of a sign-in. A button
 * press goes through userLoginPassword to sendSignIn, and the account client answers through the
 * two didReceive methods, which either finish in signedIn or show an alert. The held picture
 * verifyCodeImage_ links attempts: while it is set, a press opens the code screen first and the
 * request leaves from submitAuthCode. The layout hangs from the logo's top, so moving the logo
 * carries the box and the button along. CREATE_VIEWS has to record the resting positions before a
 * keyboard notification can use them.
 */
#include "elearning/account/Login/LoginController.h"

#include <chrono>

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBVerifyCodeObject.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Keychain.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLError.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace {

// Holds the two installed callbacks for the whole process, not per controller. An empty function
// means nothing is installed, and the callers test for that before calling.
struct LoginCollaborators {
  std::function<void()> reloadOfflineData;
  std::function<LoginController::LinkinIds()> linkinInfo;
};

// Callers bind references to members of this object after the returned pointer is gone, which
// holds only because the shared instance keeps the object alive.
std::shared_ptr<LoginCollaborators> collaborators() {
  return plat::SharedInstance<LoginCollaborators>::get();
}

constexpr LocalString kPartnerLine{"ls_login_partner_line"};
constexpr LocalString kSupportLine{"ls_login_support_line"};

// Matches a height of exactly 568 points. Any other height, larger ones included, gets the
// standard background and the logo top of 38.
bool tallScreen() {
  return plat::Screen::main().bounds().size.height == 568;
}

std::string keychainService() {
  return OZBSDKSettings::current().keychainService;
}

// Changes only the vertical position and ignores a null view, so callers can pass an outlet
// without checking it first.
void setTop(const std::shared_ptr<plat::View>& view, double top) {
  if (!view) return;
  plat::Rect frame = view->frame();
  frame.origin.y = top;
  view->setFrame(frame);
}

// A missing view counts as ending at 0, so without a logo the box would be placed at 0 + 17 = 17.
double bottomOf(const std::shared_ptr<plat::View>& view) {
  return view ? view->frame().maxY() : 0;
}

}  // namespace

// Installing again replaces the earlier function. An empty one brings back the default in
// signedIn, which reloads through OfflineDataManage.
void LoginController::setOfflineDataReloader(std::function<void()> reload) {
  collaborators()->reloadOfflineData = std::move(reload);
}

void LoginController::setLinkinInfoSource(std::function<LinkinIds()> source) {
  collaborators()->linkinInfo = std::move(source);
}

// Each call first looks for a copy in user defaults. If one is there, it overwrites the keychain
// item before the read at the end, so the older location wins that one time; once it is removed,
// later calls go straight to the keychain.
std::optional<std::string> LoginController::rememberedPassword() {
  const auto keychain = plat::Keychain::shared();
  const auto defaults = plat::UserDefaults::standard();
  const plat::Value legacy = defaults->objectForKey(kPasswordItemName);
  if (!legacy.isNull()) {
    // A value that is not text cannot be a password, so it is not moved, but it is still removed
    // below and will not be looked at again.
    if (const auto* text = legacy.asString())
      ZXU_LOG_IF_NOT_WRITTEN(keychain->setString(keychainService(), kPasswordItemName, *text),
                             "the password is asked again at the next sign-in");
    ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(kPasswordItemName));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  }
  return keychain->getString(keychainService(), kPasswordItemName);
}

// No value and an empty string differ here: no value removes the item, while an empty string is
// stored as an item. The result is that of the one keychain call made.
bool LoginController::setRememberedPassword(const std::optional<std::string>& password) {
  const auto keychain = plat::Keychain::shared();
  if (password)
    return ZXU_LOG_IF_NOT_WRITTEN(keychain->setString(keychainService(), kPasswordItemName, *password),
                                  "the password is asked again at the next sign-in");
  return ZXU_LOG_IF_NOT_WRITTEN(keychain->remove(keychainService(), kPasswordItemName),
                                "the keychain still holds the remembered password");
}

// Works the project out again on each call, so it follows the current configuration. Only the
// project id is trimmed; the configured ids are compared as they stand. If two configured ids were
// equal, the one tested first would win.
LoginController::Project LoginController::currentProject() {
  const auto config = AppConfig::shareInstance();
  const std::string project = plat::text::trimWhitespaceAndNewlines(config->projectId);
  // An id the deployment leaves unset matches nothing, not an unset project id.
  const auto is = [&](const std::string& configured) { return !configured.empty() && project == configured; };
  if (is(config->projectId_Tolm)) return Project::Tolm;
  if (is(config->projectId_Ravu)) return Project::Ravu;
  if (is(config->projectId_JWU)) return Project::JWU;
  if (is(config->projectId_ZUQ)) return Project::ZUQ;
  if (is(config->projectId_Gorsk)) return Project::Gorsk;
  return Project::Other;
}

// Fixed starting layout, computed from the size of the controller's view. An owner of another type
// gets an empty list and no views. The offsets agree with placeBelowLogo: the logo ends at 38 +
// 100 = 138, the box starts 17 lower at 155 and ends at 244, and the button starts 15 lower at
// 259.
appfw::NibRegistry::Objects LoginController::buildNib(const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<LoginController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double width = root->frame().size.width;
  const double height = root->frame().size.height;
  const double boxWidth = width - 40;

  auto background = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, height}});
  background->setAutoresizingMask(plat::kFlexibleSize);
  auto logo = std::make_shared<plat::ImageView>(plat::Rect{{width / 2 - 50, 38}, {100, 100}});
  auto box = std::make_shared<plat::View>(plat::Rect{{20, 155}, {boxWidth, 89}});
  auto boxBackground = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {boxWidth, 89}});
  auto accountIcon = std::make_shared<plat::ImageView>(plat::Rect{{10, 12}, {20, 20}});
  // The field starts at 40, to the right of the icon, and leaves 10 free at the right edge: in a
  // view 320 wide the box is 280 and the field 230, ending at 270.
  auto accountField = std::make_shared<plat::TextField>(plat::Rect{{40, 0}, {boxWidth - 50, 44}});
  auto separator = std::make_shared<plat::ImageView>(plat::Rect{{0, 44}, {boxWidth, 0.5}});
  auto passwordIcon = std::make_shared<plat::ImageView>(plat::Rect{{10, 56.5}, {20, 20}});
  // Starts at 44.5, directly under the separator, which takes up 44 to 44.5.
  auto passwordField = std::make_shared<plat::TextField>(plat::Rect{{40, 44.5}, {boxWidth - 50, 44}});
  passwordField->setSecureTextEntry(true);
  auto button = std::make_shared<plat::Button>(plat::Rect{{20, 259}, {boxWidth, 44}});
  auto appName = std::make_shared<plat::Label>(plat::Rect{{0, height - 50}, {width, 16}});
  auto website = std::make_shared<plat::Label>(plat::Rect{{0, height - 30}, {width, 16}});
  for (const auto& label : {appName, website}) {
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setFont(plat::Font::systemFont(12));
  }
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{boxBackground, accountIcon, accountField,
                                                                     separator, passwordIcon, passwordField})
    box->addSubview(v);
  // The background goes in first so that the other views lie over it.
  for (const plat::ViewPtr& v :
       std::initializer_list<plat::ViewPtr>{background, logo, box, button, appName, website})
    root->addSubview(v);

  // The outlets are weak pointers and keep no view alive. The getters return null once a view is
  // gone, which is why their results are checked before use throughout.
  screen->bgImageView_ = background;
  screen->logoImageView_ = logo;
  screen->containerView_ = box;
  screen->containerBgImageView_ = boxBackground;
  screen->acontImageView_ = accountIcon;
  screen->passwordImageView_ = passwordIcon;
  screen->accountTextField_ = accountField;
  screen->passwordTextField_ = passwordField;
  screen->separatorImageView_ = separator;
  screen->loginButton_ = button;
  screen->appNameLabel_ = appName;
  screen->websiteLabel_ = website;
  return {background, logo, box, button, appName, website};
}

// The views are built and connected before the base class runs its part, so whatever that sets off
// finds the outlets in place.
void LoginController::viewDidLoad() {
  const auto me = shared_from_this();
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

// The base class handles the signal first. CREATE_VIEWS styles and places the views, LOAD_DATAS
// subscribes and fills the fields, the two appear signals refresh them and set the focus, and
// FREE_DATAS ends the keyboard subscriptions.
void LoginController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  const auto me = self<LoginController>();
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      writeDebugTrace("=====LoginCtrl CREATE_VIEWS");
      view()->setBackgroundColor(plat::Color::whiteColor());
      hideNavigationBarAnimated(false);
      navigationView()->setHidden(true);

      if (const auto background = bgImageView())
        background->setImage(imageFrombundle(tallScreen() ? "login_bg-568h" : "login_bg"));
      if (const auto logo = logoImageView()) {
        const plat::Image picture = imageFrombundle("login_logo");
        const double top = tallScreen() ? 78 : 38;
        logo->setImage(picture);
        // The logo takes the picture's own size and is centred: a picture 100 wide in a view 320
        // wide starts at (320 - 100) / 2 = 110.
        logo->setFrame(
            {{(view()->frame().size.width - picture.width()) / 2, top}, {picture.width(), picture.height()}});
        // Kept as the logo's resting top. The keyboard methods measure from it and return to it,
        // so it must not be changed while the logo is shifted.
        logoImageOriginY_ = top;
      }
      if (const auto box = containerView()) {
        // The box has to be placed after the logo has its final size and before the button,
        // because each position is taken from the bottom of the view above.
        setTop(box, bottomOf(logoImageView()) + 17);
        box->setBackgroundColor(plat::Color::clearColor());
      }
      if (const auto boxBackground = containerBgImageView())
        boxBackground->setImage(RZPubFunction::expendPicture(imageFrombundle("login_box"), 10, 10));
      if (const auto separator = separatorImageView()) {
        separator->setImage(RZPubFunction::expendPicture(imageFrombundle("separator"), 1, 0));
        plat::Rect frame = separator->frame();
        frame.size.height = 0.5;
        separator->setFrame(frame);
      }

      // The identity card wording is the default and stays for Project::Other; the known projects
      // replace it with the kind of account they use.
      std::string placeholder = localStringByKey("ls_login_id_card");
      switch (currentProject()) {
        case Project::Tolm:
        case Project::Ravu:
          placeholder = localStringByKey("ls_login_id_mobile_email");
          break;
        case Project::JWU:
        case Project::ZUQ:
          placeholder = localStringByKey("ls_login_tovo_staff_number");
          break;
        case Project::Gorsk:
          placeholder = localStringByKey("ls_login_student_number");
          break;
        case Project::Other:
          break;
      }
      if (const auto field = accountTextField()) {
        field->addTarget(me, &LoginController::accountTextChangeAction, plat::kEditingChanged);
        field->setPlaceholder(placeholder);
        field->setDelegate(std::weak_ptr<plat::TextFieldDelegate>(me));
      }
      if (const auto field = passwordTextField()) {
        field->addTarget(me, &LoginController::passwordTextChangeAction, plat::kEditingChanged);
        field->setPlaceholder(localStringByKey("ls_login_password"));
        field->setDelegate(std::weak_ptr<plat::TextFieldDelegate>(me));
      }

      if (const auto button = loginButton()) {
        setTop(button, bottomOf(containerView()) + 15);
        button->setTitle(localStringByKey("ls_login"));
        button->setTitleColor(plat::Color::whiteColor());
        button->setTitleColor(plat::Color::whiteColor().withAlpha(0.3), plat::kStateHighlighted);
        button->setTitleColor(JWBackgroundView::disabledTitleColor(), plat::kStateDisabled);
        button->setBackgroundImage(RZPubFunction::expendPicture(imageFrombundle("login_btn"), 10, 10));
        button->setBackgroundImage(RZPubFunction::expendPicture(imageFrombundle("login_btn_hover"), 10, 10),
                                   plat::kStateHighlighted);
        button->addTarget(me, &LoginController::loginBtnPress, plat::kTouchUpInside);
        // Recorded after the button is in place, because keyboardWillShown works out the free room
        // from this resting frame and not from the current one.
        loginBtnOriginFrame_ = button->frame();
      }

      const auto config = AppConfig::shareInstance();
      if (const auto label = appNameLabel()) {
        label->setText(currentProject() == Project::Ravu ? kPartnerLine : kSupportLine);
        label->setTextColor(plat::Color::whiteColor());
        label->setHidden(config->loginAppNameHidden);
      }
      if (const auto label = websiteLabel()) {
        label->setText(config->website);
        label->setTextColor(plat::Color::whiteColor());
        label->setHidden(config->loginWebsiteHidden);
      }
      break;
    }
    case appfw::BoardSignal::LOAD_DATAS: {
      const auto center = plat::NotificationCenter::defaultCenter();
      // The callbacks hold the controller weakly, so a subscription does not keep the screen alive
      // and a late notification does nothing once it is gone.
      const std::weak_ptr<LoginController> weakSelf = me;
      center->addObserver(me, kMainViewNotification, [weakSelf](const plat::Notification& n) {
        if (const auto s = weakSelf.lock()) s->mainViewNotification(n);
      });
      center->addObserver(me, kLinkInNotification, [weakSelf](const plat::Notification& n) {
        if (const auto s = weakSelf.lock()) s->loginveskuLinkIn(n);
      });
      registerForKeyboardNotifications();
      if (const auto field = accountTextField()) field->setText(BaseModel::lastLoginAccount());
      if (const auto field = passwordTextField()) field->setText(rememberedPassword().value_or(""));
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      updateIcons();
      setTop(loginButton(), bottomOf(containerView()) + 15);
      if (const auto field = accountTextField()) field->setText(BaseModel::lastLoginAccount());
      // Comes after the account text is filled in, since the button's state depends on both texts.
      updateLoginBtnStatu();
      break;
    case appfw::BoardSignal::DID_APPEAR: {
      const auto account = accountTextField();
      const auto password = passwordTextField();
      // Focus goes to the first empty field, the account before the password. With both filled,
      // neither is focused.
      if (account && account->text().empty())
        account->becomeFirstResponder();
      else if (password && password->text().empty())
        password->becomeFirstResponder();
      break;
    }
    case appfw::BoardSignal::FREE_DATAS: {
      const auto center = plat::NotificationCenter::defaultCenter();
      center->removeObserver(this, plat::kKeyboardWillShowNotification);
      center->removeObserver(this, plat::kKeyboardWillHideNotification);
      break;
    }
    default:
      break;
  }
}

void LoginController::updateIcons() {
  const auto account = accountTextField();
  const auto password = passwordTextField();
  if (const auto icon = acontImageView())
    icon->setImage(
        imageFrombundle(account && !account->text().empty() ? "login_account_color" : "login_account"));
  if (const auto icon = passwordImageView())
    icon->setImage(imageFrombundle(password && !password->text().empty() ? "login_pwd_color" : "login_pwd"));
}

void LoginController::accountTextChangeAction() {
  updateIcons();
  updateLoginBtnStatu();
}

void LoginController::passwordTextChangeAction() {
  updateIcons();
  updateLoginBtnStatu();
}

// A missing field counts as an empty one, so the button is then disabled too.
void LoginController::updateLoginBtnStatu() {
  const auto account = accountTextField();
  const auto password = passwordTextField();
  if (const auto button = loginButton())
    button->setEnabled(account && password && !account->text().empty() && !password->text().empty());
}

void LoginController::loginBtnPress() {
  const auto account = accountTextField();
  const auto password = passwordTextField();
  userLoginPassword(account ? account->text() : std::string(), password ? password->text() : std::string());
}

// The values are kept before any check because signedIn later stores account_ and password_ from
// here, not from the fields. The checks run from cheapest on, and each one that fails ends the
// attempt before a request is sent.
void LoginController::userLoginPassword(const std::string& account, const std::string& password) {
  account_ = account;
  password_ = password;
  if (account.empty() || password.empty()) {
    presentFailureTips(localStringByKey("ls_login_account_or_password_empty"));
    return;
  }
  if (!RZPubFunction::isConnectNetWork()) {
    presentFailureTips(localStringByKey("ls_login_needs_network"));
    return;
  }
  // A held picture means the service has asked for a code, so nothing is sent yet. The code screen
  // opens instead, and submitAuthCode sends the request with the typed code.
  if (verifyCodeImage_) {
    showAuthCodeImage(*verifyCodeImage_);
    return;
  }
  presentLoadingTips("");
  sendSignIn(account, password, "");
}

// An empty code marks an attempt without a picture code. JWU and ZUQ share one solution id, Gorsk
// has its own, and Tolm, Ravu and Other use the overload that takes none. This controller is
// passed as the receiver of the answer.
void LoginController::sendSignIn(const std::string& account, const std::string& password,
                                 const std::string& code) {
  const auto me = self<LoginController>();
  switch (currentProject()) {
    case Project::JWU:
    case Project::ZUQ:
      OZBSDK::loginWithUserName(account, password, code, kSolutionTovo, me);
      break;
    case Project::Gorsk:
      OZBSDK::loginWithUserName(account, password, code, kSolutionGorsk, me);
      break;
    default:
      OZBSDK::loginWithUserName(account, password, code, me);
      break;
  }
}

// A missing token is sent as an empty string. Both answers are fed into the same didReceive
// methods as a password sign-in, so storing, alerts and closing work alike.
void LoginController::userLoginSid(const std::optional<std::string>& uid,
                                   const std::optional<std::string>& sid) {
  presentLoadingTips(localStringByKey("ls_login_signing_in"));
  const std::weak_ptr<LoginController> weakSelf = self<LoginController>();
  OZBSDK::loginWithThirdToken(
      sid.value_or(""), kSolutionTovo,
      [weakSelf, uid](const plat::Value& info) {
        const auto me = weakSelf.lock();
        if (!me) return;
        // Set only on success and before the call below, because signedIn saves account_ as the
        // last account. The notification goes out last, when that has been stored.
        me->account_ = uid;
        me->didReceiveSuccessWithResponseType(kResponseTypeUser, info);
        plat::NotificationCenter::defaultCenter()->post(kLinkInSignedInNotification);
      },
      [weakSelf](const plat::Error& error) {
        if (const auto me = weakSelf.lock()) me->didReceiveFailWithResponseType(kResponseTypeUser, error);
      });
}

// Reuses the code screen if one is held, so a new picture replaces the old one instead of opening
// a second screen. view() is called first so that the screen's views are loaded before it is given
// the picture.
void LoginController::showAuthCodeImage(const plat::Image& image) {
  if (!authCodeController_) presentAuthCodeViewCtroller();
  authCodeController_->view();
  authCodeController_->setAuthCodeImage(image);
}

void LoginController::presentAuthCodeViewCtroller() {
  authCodeController_ = std::make_shared<LoginAuthCodeViewController>();
  authCodeController_->setDelegate(self<LoginController>());
  presentViewController(authCodeController_, true);
}

// The argument is not used: the code screen closes the same way after a success and after a
// failure that is not about the code. Without a held screen it does nothing, so signedIn can call
// it after a sign-in that needed no code.
void LoginController::verifyAuthCodeSuccess(bool) {
  if (!authCodeController_) return;
  authCodeController_->dismissViewController(true);
  authCodeController_.reset();
}

void LoginController::resignFirstResponderForAllInput() {
  if (const auto field = accountTextField()) field->resignFirstResponder();
  if (const auto field = passwordTextField()) field->resignFirstResponder();
}

void LoginController::submitAuthCode(const std::string& code) {
  const auto account = accountTextField();
  const auto password = passwordTextField();
  sendSignIn(account ? account->text() : std::string(), password ? password->text() : std::string(), code);
}

// Only lets go of the code screen; it does not dismiss it. The picture in verifyCodeImage_ stays,
// so the next press of the sign-in button opens a new code screen with it.
void LoginController::cancelSubmitAuthCode() {
  dismissTips();
  authCodeController_.reset();
}

// The answer comes back under kResponseTypeVerifyCode, where a new picture replaces the one on the
// open code screen.
void LoginController::changeAuthCode() {
  OZBSDK::verifycode(self<LoginController>());
}

void LoginController::showAlert(const std::string& message) {
  auto alert = std::make_shared<plat::AlertView>(localStringByKey("ls_tip_title"), message,
                                                 localStringByKey("lk_confirm"));
  alert->show();
}

// Handles two kinds of answer and ignores others after removing the tip. For a code answer the
// picture and hasCode are judged separately, so a picture can be shown and the alert can still
// follow.
void LoginController::didReceiveSuccessWithResponseType(long long responseType, const plat::Value& info) {
  dismissTips();
  if (responseType == kResponseTypeVerifyCode) {
    const auto code = info.isNull() ? nullptr : info[OZBSDK::kVerifyCodeKey].as<OZBVerifyCodeObject>();
    if (!code) {
      showAlert(localStringByKey("ls_login_code_not_had"));
      return;
    }
    // An answer without a picture keeps the one held, so the code screen never shows an empty one.
    if (!code->verifyCodeImage.isEmpty()) {
      verifyCodeImage_ = code->verifyCodeImage;
      showAuthCodeImage(code->verifyCodeImage);
    }
    if (!code->hasCode) showAlert(localStringByKey("ls_login_code_not_had"));
    return;
  }
  if (responseType == kResponseTypeUser) signedIn();
}

// Clears what belonged to the attempt, then stores the account, password and flag, and only then
// reloads, so the reload runs with the new account already on record. With the picture dropped,
// the next sign-in starts without a code again. An unset password_ removes the remembered
// password.
void LoginController::signedIn() {
  verifyAuthCodeSuccess(true);
  resignFirstResponderForAllInput();
  verifyCodeImage_.reset();
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(
      defaults->setObject(plat::Value(account_.value_or("")), BaseModel::kLastLoginAccountKey));
  (void)setRememberedPassword(password_);
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(true), kUserLoginKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  if (const auto& reload = collaborators()->reloadOfflineData) {
    reload();
  } else {
    OfflineDataManage::sharedInstance()->reloadOfflineData();
  }
  // Only a screen marked as presented closes itself. The wait is 0.8 * 1000 = 800 milliseconds,
  // and the weak pointer covers a controller that goes away in the meantime.
  if (!isShowWithPresented_) return;
  const std::weak_ptr<LoginController> weakSelf = self<LoginController>();
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(static_cast<int>(kDismissDelaySeconds * 1000)),
                                     [weakSelf] {
                                       if (const auto me = weakSelf.lock()) me->dismissViewController(true);
                                     });
}

void LoginController::didReceiveFailWithResponseType(long long responseType, const plat::Error& error) {
  // One tip shows at a time, so this also removes the code screen's loading tip.
  dismissTips();
  if (responseType == kResponseTypeVerifyCode) {
    writeDebugTrace("GetVerifyCode Error:" + error.localizedDescription());
    showAlert(localStringByKey("ls_login_code_not_had"));
    return;
  }
  if (responseType != kResponseTypeUser) return;

  const std::string description = error.localizedDescription();
  // Returns before the picture is read, so a held picture and an open code screen stay as they
  // were.
  if (description.empty()) {
    showAlert(localStringByKey("ls_login_failed_retry"));
    return;
  }
  const auto picture = plat::ImageObject::imageFrom(error.userInfo[OZBSDK::kVerifyCodeImageKey]);
  std::string message;
  // A wrong code leaves the code screen open for another try, with the new picture if the error
  // carries one. Any other error closes that screen but keeps the picture: after a wrong password
  // with a picture attached, the next press asks for the code before sending anything.
  if (error.code == OZBSDK::kCodeWrongVerifyCode) {
    if (picture) {
      verifyCodeImage_ = *picture;
      showAuthCodeImage(*picture);
    }
    message = localStringByKey("ls_login_wrong_code");
  } else {
    if (picture) verifyCodeImage_ = *picture;
    if (error.code == OZBSDK::kCodeWrongAccount || error.code == OZBSDK::kCodeWrongPassword)
      message = localStringByKey("ls_login_wrong_account_or_password");
    else if (error.code == plat::kURLErrorTimedOut)
      message = localStringByKey("ls_login_network_unsteady");
    else
      message = description;
    verifyAuthCodeSuccess(false);
  }
  showAlert(message);
}

// The subscriptions end in FREE_DATAS, which removes them by the same two notification names.
void LoginController::registerForKeyboardNotifications() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<LoginController>();
  const std::weak_ptr<LoginController> weakSelf = me;
  center->addObserver(me, plat::kKeyboardWillShowNotification, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->keyboardWillShown(n);
  });
  center->addObserver(me, plat::kKeyboardWillHideNotification, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->keyboardWillHidden(n);
  });
}

// The order matters: the button is measured from the box, so the box must move first.
void LoginController::placeBelowLogo() {
  setTop(containerView(), bottomOf(logoImageView()) + 17);
  setTop(loginButton(), bottomOf(containerView()) + 15);
}

// Takes an absolute top, not a distance, so repeated calls do not add up. The box and button are
// placed inside the same animation and so move together with the logo.
void LoginController::moveLogoTo(double top) {
  const std::weak_ptr<LoginController> weakSelf = self<LoginController>();
  plat::View::animate(kKeyboardShiftSeconds, [weakSelf, top] {
    const auto me = weakSelf.lock();
    if (!me) return;
    setTop(me->logoImageView(), top);
    me->placeBelowLogo();
  });
}

// Moves the views up only by what the keyboard would cover, keeping 20 + 5 points spare. In a view
// 480 high with the button resting at 259 to 303, the room is 480 - 20 - 308 = 152; a keyboard of
// 216 overlaps by 64, so the logo goes from 38 to -26 and the button ends at 239, above the
// keyboard's top at 264.
void LoginController::keyboardWillShown(const plat::Notification& notification) {
  const double keyboard =
      plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]).size.height;
  const double room = view()->frame().size.height - 20 - (loginBtnOriginFrame_.maxY() + 5);
  const double overlap = keyboard - room;
  if (overlap > 0) moveLogoTo(logoImageOriginY_ - overlap);
}

// Goes back to the resting top whether or not the keyboard had moved anything.
void LoginController::keyboardWillHidden(const plat::Notification&) {
  moveLogoTo(logoImageOriginY_);
}

// Acts on one command and ignores other texts and values that are not text. Only the field is
// emptied; the keychain item is not touched here.
void LoginController::mainViewNotification(const plat::Notification& notification) {
  const auto* command = notification.userInfo[kMsgCenterKey].asString();
  if (command && *command == kSignOutCommand)
    if (const auto field = passwordTextField()) field->setText("");
}

// The ids are fetched at the moment of the notification, not when the source is installed. Without
// a source both stay unset, and userLoginSid then sends an empty token.
void LoginController::loginveskuLinkIn(const plat::Notification&) {
  const auto& source = collaborators()->linkinInfo;
  const LinkinIds ids = source ? source() : LinkinIds{};
  userLoginSid(ids.uid, ids.sid);
}
