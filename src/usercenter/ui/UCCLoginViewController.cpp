/*
 * Runs the sign-in page: component properties decide which parts the form gets, its buttons are
 * bound to handlers, and a password or outside-platform sign-in is carried on to the page that
 * follows. loadView has to come before viewDidLoad, whose setupHandler uses the mask and the view
 * made there. Successful sign-ins, the automatic one included, meet in handleLoginSuccess, which
 * does its server work on a background queue and returns to the main queue to ask for an identity,
 * open the main page or close this one. loginType_ picks between those last two: 0 opens the main
 * page, 1 closes a presented page. Observers and sign-in replies hold the page weakly, so a reply
 * that arrives after the page has gone does nothing.
 */
#include "usercenter/ui/UCCLoginViewController.h"

#include <atomic>
#include <filesystem>

#include "container/KQPBaseNavigationController.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/Window.h"
#include "uikit/QYVPersonChange.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGManager.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCDismissButton.h"
#include "usercenter/ui/UCCLoginView.h"
#include "usercenter/ui/UCCRegisterViewController.h"
#include "usercenter/ui/UCCResetPasswordViewController.h"
#include "usercenter/ui/UCCTextField.h"
#include "usercenter/ui/UCCThirdLoginEntryHandler.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"
#include "usercenter/ui/UIImage+UCComponentHelper.h"

namespace {

using plat::Value;

// These flags belong to the process rather than to a page, so a second login page finds them
// already spent.
struct OnceChecks {
  std::atomic<bool> guestEntryDone{false};
  std::atomic<bool> autoLoginDone{false};
};

// Keeping the flags in a function static creates them on first use, and the same call enters
// resetProcessState in the reset registry, so whoever touches the flags has also arranged for them
// to be cleared.
OnceChecks& onceChecks() {
  static OnceChecks checks;
  plat::ResetRegistry::addOnce<&UCCLoginViewController::resetProcessState>();
  return checks;
}

// True for the first caller only.
bool firstTime(std::atomic<bool>& done) {
  // exchange stores true and hands back the old value in one step: the first call gets false and
  // answers true, the next gets true and answers false, and two threads cannot both win.
  return !done.exchange(true);
}

std::shared_ptr<plat::UserDefaults> suite() {
  return plat::UserDefaults::suite(UCCLoginViewController::kUserDefaultsSuite);
}

std::shared_ptr<UCComponent> component() {
  return UCComponentHelper::uccomponent();
}

// Without a component the result is a null Value, so callers test for the type they need before
// using it.
Value property(const char* key) {
  const auto uc = component();
  return uc ? uc->getProperty(key) : Value();
}

// A missing component reads as false, which leaves every optional part of the page switched off.
bool propertyBool(const char* key) {
  const auto uc = component();
  return uc && uc->getPropertyBool(key, false);
}

// A value of another type, such as a number, counts as blank too, so textProperty treats it as not
// configured.
bool isBlank(const Value& value) {
  return !value.isString() || zxu_stringIsEmpty(value.stringValue());
}

std::optional<std::string> textProperty(const char* key) {
  const Value value = property(key);
  if (isBlank(value)) return std::nullopt;
  return value.stringValue();
}

// The npos test is needed because substr with a start past the end throws. For " ab " the first
// and last kept positions are 1 and 2, giving a length of 2 - 1 + 1 = 2. Only the six listed
// characters are cut, so a full-width space stays.
std::string trimmed(const std::string& text) {
  constexpr const char* kBlanks = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// On the main thread the task has finished when this returns; from another thread it is only
// queued, so callers must not count on its effects straight afterwards.
void onMain(std::function<void()> task) {
  if (plat::isMainThread())
    task();
  else
    plat::DispatchQueue::main()->async(std::move(task));
}

std::shared_ptr<KQPSystemEventCom> systemEventComponent() {
  return std::dynamic_pointer_cast<KQPSystemEventCom>(
      KQPWendel::instance()->getComponent(KQPWendel::kSystemEventComponentId));
}

// A platform other than these three gives an empty text, and the event is still sent with it.
std::string analyticsTextOfPlatform(const Value& platform) {
  const std::string name = platform.isString() ? platform.stringValue() : "";
  if (name == "wechat") return UCCLocalizedString("UCCLoginViewConttroller_wechat_login");
  if (name == "qq") return UCCLocalizedString("UCCLoginViewConttroller_qq_login");
  if (name == "weibo") return UCCLocalizedString("UCCLoginViewConttroller_weibo_login");
  return "";
}

void sendAnalytics(const std::string& name, const std::string& text) {
  KQPWendel::instance()->triggerEvent(Value(), UCCLoginViewController::kAnalyticsEvent,
                                      Value::dictionary({{"operate_name", name}, {"operate_param", text}}));
}

// 0 stands for "no user", and handleLoginSuccess relies on that to skip the server lookup.
std::uint64_t uidOf(const std::shared_ptr<UCCurrentUser>& user) {
  const auto account = user ? user->user() : nullptr;
  return account ? account->uid() : 0;
}

// Whether a user must still choose an identity; any thread.
bool needsCharacterSelection(const std::shared_ptr<UCUser>& user) {
  if (!propertyBool(UCCPropertyShowChooseIdentityKey) || !user ||
      UCCCharacterSelectionViewController::isCharacterSelected())
    return false;
  // This changes shared state: once the checks above have passed, the manager's current uid is
  // this user's even when the answer turns out to be no.
  if (const auto manager = VORGManager::currentManager()) manager->setCurrentUid(user->uid());
  const Value items = user->orgExInfo()["node_items"];
  // A single identity leaves nothing to choose: one item answers false, two answer true.
  // selectCharacterWithUser applies the same limit and has to stay in step with it.
  return items.isArray() && items.size() > 1;
}

}  // namespace

// Guest mode is read once, when the page is created; changing the property later does not alter
// loginMode_ here.
UCCLoginViewController::UCCLoginViewController() {
  loginMode_ = propertyBool(UCCPropertyOpenGuestModeKey) ? 1 : 0;
}

UCCLoginViewController::~UCCLoginViewController() = default;

// The current set of pages is taken, only its login entry is replaced and the set is put back, so
// the other entries survive. The factory sets the login type before it returns the page, because
// loadView reads it to decide on the dismiss cross.
void UCCLoginViewController::registerAsLoginPage() {
  UCComponent::Pages pages = UCComponent::pages();
  pages.login = [](long long loginType, const std::optional<std::string>& thirdLoginURI,
                   std::function<void()> dismissed) -> plat::ViewControllerPtr {
    auto page = std::make_shared<UCCLoginViewController>();
    page->setLoginType(static_cast<unsigned long>(loginType));
    page->setThirdLoginURI(thirdLoginURI);
    page->setDismissCompletionBlock(std::move(dismissed));
    return page;
  };
  UCComponent::setPages(std::move(pages));
}

// Clears both flags, so the next page may again run the guest entry and the automatic sign-in as
// in a fresh process.
void UCCLoginViewController::resetProcessState() {
  auto& checks = onceChecks();
  checks.guestEntryDone = false;
  checks.autoLoginDone = false;
}

std::shared_ptr<plat::NotificationCenter> UCCLoginViewController::center() {
  return plat::NotificationCenter::defaultCenter();
}

// ---- building and loading

void UCCLoginViewController::loadView() {
  // Kept for later: viewWillDisappear gives this style back when the page was presented, and the
  // identity page receives it as the original style.
  statusBarStyle_ = plat::Application::shared().statusBarStyle();
  // The mask starts at 1 + 2 = 3 and each enabled property adds its bit. A presented page with
  // reset-password and sign-up ends at 3 + 8 + 4 + 32 = 47. setupHandler tests the same bits, so a
  // new part needs a line in both places.
  fields_ = UCCLoginFieldLogo | UCCLoginFieldAccount;
  if (propertyBool(UCCPropertyOpenForgetPasswordKey)) fields_ |= UCCLoginFieldResetPassword;
  if (propertyBool(UCCPropertyOpenRegisterAccountKey)) fields_ |= UCCLoginFieldSignUp;
  if (propertyBool(UCCPropertyOpenThirdPartyLoginKey)) {
    fields_ |= UCCLoginFieldThirdParty;
    if (propertyBool(UCCPropertyShowThirdPartyLoginTextKey)) fields_ |= UCCLoginFieldThirdPartyText;
  }
  if (loginType_ == 1) fields_ |= UCCLoginFieldDismiss;
  if (propertyBool(UCCPropertyShowChooseOrgKey)) fields_ |= UCCLoginFieldChooseOrg;
  auto view = std::make_shared<UCCLoginView>(fields_);
  view->setFrame(plat::Screen::main().bounds());
  view->setBackgroundColor(UCCColor::colorWithKey("UCCViewBackgroundColor"));
  loginView_ = view;
  setView(view);
}

void UCCLoginViewController::viewDidLoad() {
  UCCBaseViewController::viewDidLoad();
  // Has to come before the UCManager calls further down, since the user-centre classes get their
  // manager here.
  inject();
  // A configured address hands the window to another page. The return skips everything below, so
  // this page then has no observers and no bound buttons.
  if (thirdLoginURI_ && !zxu_stringIsEmpty(*thirdLoginURI_)) {
    const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(*thirdLoginURI_));
    const auto page = wrapper ? wrapper->getController() : nullptr;
    if (const auto window = UCComponent::currentWindow(); window && page) window->setRootViewController(page);
    return;
  }
  // The flag is tested first, so the first page to get here spends it even outside guest mode. A
  // later login page in the same process therefore shows the form instead of entering as a guest
  // again.
  if (firstTime(onceChecks().guestEntryDone) && loginMode_ == 1 && loginType_ == 0) {
    runGuestEntry();
    return;
  }
  const auto view = loginView();
  // The resting offset, 53 unless the view was moved before. keyboardWillChangeFrame measures from
  // it and returns to it.
  loginViewTopOffset_ = view->topLayoutConstraints();
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
  const auto self = plat::shared(this);
  const std::weak_ptr<UCCLoginViewController> weak = self;
  center()->addObserver(self, plat::kKeyboardWillChangeFrameNotification,
                        [weak](const plat::Notification& n) {
                          if (const auto page = weak.lock()) page->keyboardWillChangeFrame(n);
                        });
  // Missing or non-string values become empty strings; the input check that follows then refuses
  // them with a shake, so no request goes out.
  center()->addObserver(self, UCCRegisterFinishNotification, [weak](const plat::Notification& n) {
    const auto page = weak.lock();
    if (!page) return;
    const Value& name = n.userInfo["username"];
    const Value& password = n.userInfo["password"];
    page->successRegisterWithPhoneNumber(name.isString() ? name.stringValue() : "",
                                         password.isString() ? password.stringValue() : "");
  });
  setupHandler();
  center()->addObserver(self, UCCSelectOrgDidFinishedNotification, [weak](const plat::Notification& n) {
    const auto page = weak.lock();
    if (!page) return;
    const Value& shortName = n.userInfo["org_short_spell"];
    const Value& name = n.userInfo["org_name"];
    // A notification without a short name clears the earlier choice rather than keeping it.
    page->selectedOrg_ = shortName.isString() ? std::optional(shortName.stringValue()) : std::nullopt;
    if (const auto label = page->loginView()->ORGInformLabel())
      label->setText(name.isString() ? name.stringValue() : "");
    if (const auto navigation = page->navigationController()) {
      navigation->setNavigationBarHidden(true);
      navigation->popViewController(true);
    }
  });
  // Tried once per process, so a login page opened later, for instance after a sign-out, waits for
  // the user instead of signing in by itself.
  if (firstTime(onceChecks().autoLoginDone)) runAutomaticSignIn();
  if (propertyBool(UCCPropertyShowChooseOrgKey)) {
    // Brings back the organisation that rememberOrganisation stored: the short name for the
    // request, the full name for the label.
    const Value org = suite()->objectForKey(kSelectOrgNameKey);
    selectedOrg_ = org.isString() ? std::optional(org.stringValue()) : std::nullopt;
    if (const auto label = view->ORGInformLabel())
      label->setText(suite()->stringForKey(kSelectedOrgFullNameKey));
  }
}

// One manager object serves all five classes. The two dynamic casts give a null pointer when the
// manager does not implement that ability.
void UCCLoginViewController::inject() {
  const auto manager = VORGManager::currentManager();
  UCManager::injectManager(manager);
  UCCurrentUser::injectCurrentUserAbility(std::dynamic_pointer_cast<UCCurrentUserAbility>(manager));
  UCOrganization::injectOrganization(manager);
  UCOrgNode::injectOrgNode(manager);
  UCUser::injectAbility(std::dynamic_pointer_cast<UCUserAbility>(manager));
}

// With a navigation controller the cover goes on that controller's view, so it lies over the whole
// navigation area and not just this page. launchCover_ keeps it within reach for removal.
std::shared_ptr<plat::ImageView> UCCLoginViewController::coverWithLaunchImage() {
  auto cover = std::make_shared<plat::ImageView>(ucc_launchImage());
  cover->setFrame(plat::Screen::main().bounds());
  if (const auto navigation = navigationController())
    navigation->view()->addSubview(cover);
  else
    view()->addSubview(cover);
  launchCover_ = cover;
  return cover;
}

// A user who is already signed in takes the normal success path, with its login event and identity
// check; a guest goes straight to the main page without them.
void UCCLoginViewController::runGuestEntry() {
  coverWithLaunchImage();
  if (UCManager::isAuthenticated())
    handleLoginSuccess(UCManager::getCurrentUser());
  else
    enterMainTabbarcontroller();
}

// Signs in without the form when there is a trace of earlier use and the stored session allows it.
// The launch image hides the form while this is decided, and it stays up on success until the next
// page takes over.
void UCCLoginViewController::runAutomaticSignIn() {
  const auto cover = coverWithLaunchImage();
  std::size_t entries = 0;
  if (const auto sandbox =
          ZXUSandbox::sandboxWithDomain(std::string(kUserCenterSandboxDomain), std::string())) {
    // With the error_code argument a folder that cannot be opened yields an empty range instead of
    // an exception, so the count stays 0.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox->docPath(), error))
      if (!entry.path().filename().string().starts_with(".")) ++entries;
  }
  const bool notFirstLaunch = suite()->boolForKey(kNotFirstLaunchKey);
  // Asked always: when it answers yes it has restored the stored session and checks it.
  const bool canAutoLogin = UCManager::canAutoLogin();
  // Either trace of earlier use is enough: with the flag unset but two files in the sandbox, a
  // session that can be restored still signs in. With neither, the form is shown even if
  // canAutoLogin answered yes.
  if ((notFirstLaunch || entries > 0) && canAutoLogin) {
    if (HUD_) HUD_->hide(true);
    handleLoginSuccess(UCManager::getCurrentUser());
    return;
  }
  // No automatic sign-in, so the form underneath has to become visible.
  cover->removeFromSuperview();
  launchCover_.reset();
}

// Fills in the recent account and connects the view's buttons to this page. It needs the view from
// loadView, and viewDidLoad calls it only when the form is really going to be used.
void UCCLoginViewController::setupHandler() {
  const auto view = loginView();
  view->usernameField()->setText(loginNameText());
  viewShaker_ = std::make_shared<plat::ViewShaker>(
      std::vector<std::weak_ptr<plat::View>>{view->usernameField(), view->passwordField()});
  const std::weak_ptr<UCCLoginViewController> weak = plat::shared(this);
  const auto bind = [&weak](const std::shared_ptr<plat::Button>& button,
                            void (UCCLoginViewController::*action)()) {
    if (!button) return;
    // The handler outlives this call, so it takes its own copies of the weak page and the action,
    // while bind itself only borrows the weak pointer by reference.
    button->addTarget(
        [weak, action](plat::Control&) {
          if (const auto page = weak.lock()) (page.get()->*action)();
        },
        plat::kTouchUpInside);
  };
  bind(view->loginButton(), &UCCLoginViewController::loginButtonDidClicked);
  if (fields_ & UCCLoginFieldResetPassword)
    bind(view->resetPasswordButton(), &UCCLoginViewController::resetPasswordButtonDidClicked);
  if (fields_ & UCCLoginFieldSignUp)
    bind(view->signupButton(), &UCCLoginViewController::siguUpButtonDidClicked);
  if (fields_ & UCCLoginFieldDismiss)
    bind(view->dismissButton(), &UCCLoginViewController::dismissButtonDidClicked);
  if (fields_ & UCCLoginFieldChooseOrg)
    bind(view->selectORGButton(), &UCCLoginViewController::selectORGButtonDidClicked);
  // All strip buttons share one handler and the sender tells them apart. The cast to Button holds
  // because this target is added to Button objects only.
  for (const auto& button : view->thirdLoginButtons())
    button->addTarget(
        [weak](plat::Control& sender) {
          if (const auto page = weak.lock())
            page->thirdLoginbuttonDidClicked(static_cast<plat::Button&>(sender));
        },
        plat::kTouchUpInside);
}

// The bar belongs to the navigation controller, which other pages share, so it is hidden again on
// each appearance and not just on loading.
void UCCLoginViewController::viewWillAppear(bool animated) {
  UCCBaseViewController::viewWillAppear(animated);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void UCCLoginViewController::viewDidAppear(bool animated) {
  UCCBaseViewController::viewDidAppear(animated);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void UCCLoginViewController::viewWillDisappear(bool animated) {
  UCCBaseViewController::viewWillDisappear(animated);
  // Only a presented page returns to the screen that was there before it, so only then is the
  // saved style restored.
  if (loginType_ == 1) plat::Application::shared().setStatusBarStyle(statusBarStyle_);
}

void UCCLoginViewController::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  UCCBaseViewController::touchesBegan(touches, event);
  view()->endEditing(true);
}

// ---- the recent account and the input check

std::string UCCLoginViewController::loginNameText() const {
  // Shortens the recent account for display: the part after '@' is dropped when it equals the
  // configured organisation, and otherwise the account is shown whole.
  const std::string recent = UCManager::recentLoginAccount();
  if (recent.empty()) return recent;
  const auto at = recent.find('@');
  if (at == std::string::npos) return recent;
  // Takes the text between the first and second '@'. For "li@abc@x" these are at 2 and 6, so the
  // length is 6 - 2 - 1 = 3, giving "abc". With one '@' the second find returns npos, the length
  // becomes huge and substr stops at the end of the string.
  const std::string second = recent.substr(at + 1, recent.find('@', at + 1) - at - 1);
  const Value org = property(UCCPropertyOrgKey);
  if (org.isString() && second == org.stringValue()) return recent.substr(0, at);
  return recent;
}

bool UCCLoginViewController::checkTextFieldInput() {
  const auto view = loginView();
  const std::string account = view->usernameField()->text();
  const std::string password = view->passwordField()->text();
  // Other components may veto the account first. The call is synchronous, and only the first
  // answer counts.
  const Value answers = KQPWendel::instance()->triggerEventSync(Value(), kAccountCheckEvent,
                                                                Value::dictionary({{"account", account}}));
  const Value first = answers.isArray() && answers.size() > 0 ? answers[0] : Value();
  const Value& result = first["result"];
  // Only an explicit false refuses the input; no listener, or an answer without "result", lets it
  // through. A refusal without a message just shakes the fields.
  if (!result.isNull() && !result.boolValue()) {
    viewShaker_->shake();
    if (const Value& message = first["message"]; message.isString()) {
      const auto hud = HUDWithStatus(message.stringValue());
      hud->setRemoveFromSuperViewOnHide(true);
      hud->hide(true, kCheckMessageSeconds);
    }
    return false;
  }
  // Trimming serves this test only; loginButtonDidClicked sends both texts as they were typed.
  if (trimmed(account).empty() || trimmed(password).empty()) {
    viewShaker_->shake();
    return false;
  }
  return true;
}

// ---- signing in

std::optional<std::string> UCCLoginViewController::signInOrganisation() const {
  // With UCCVirtualOrgKey blank the configured organisation is used, and an empty one counts as
  // none. Otherwise the user's choice decides, which may also be none.
  if (isBlank(property(UCCVirtualOrgKey))) {
    const Value org = property(UCCPropertyOrgKey);
    if (org.isString() && !org.stringValue().empty()) return org.stringValue();
    return std::nullopt;
  }
  return selectedOrg_;
}

void UCCLoginViewController::rememberOrganisation() {
  const auto label = loginView() ? loginView()->ORGInformLabel() : nullptr;
  // The order matters to the two lines below: index 0 is the short name, index 1 the full name. An
  // entry with nothing to store keeps its empty optional.
  std::vector<QYVPersonChange::Setting> settings{{kSelectOrgNameKey, std::nullopt},
                                                 {kSelectedOrgFullNameKey, std::nullopt}};
  if (selectedOrg_) settings[0].second.emplace(*selectedOrg_);
  if (label) settings[1].second.emplace(label->text());
  const auto defaults = suite();
  if (QYVPersonChange::writeDefaults(defaults, settings, nullptr))  // the page closes with the sign-in
    return;
  // The page shows the organisation that is remembered, as the next start will.
  const Value stored = defaults->objectForKey(kSelectOrgNameKey);
  selectedOrg_ = stored.isString() ? std::optional(stored.stringValue()) : std::nullopt;
  if (label) label->setText(defaults->stringForKey(kSelectedOrgFullNameKey));
}

void UCCLoginViewController::loginButtonDidClicked() {
  const auto orgName = signInOrganisation();
  if (const auto window = view()->window()) window->endEditing(true);
  // The check comes before the HUD, so refused input never shows the progress text.
  if (!checkTextFieldInput()) return;
  // Kept in HUD_ because the reply arrives after this method has returned, and both the success
  // and the failure path must be able to hide it.
  HUD_ = HUDWithStatus(UCCLocalizedString("UCCLoginViewController_logining"));
  HUD_->setRemoveFromSuperViewOnHide(true);
  const auto view = loginView();
  const std::weak_ptr<UCCLoginViewController> weak = plat::shared(this);
  UCManager::login(
      view->usernameField()->text(), view->passwordField()->text(), orgName,
      [weak, orgName](const std::shared_ptr<UCCurrentUser>& user) {
        // The weak pointer is locked inside the main-thread task and not outside it, so the views
        // are touched there and a last reference to the page is also released there.
        onMain([weak, orgName, user] {
          const auto page = weak.lock();
          if (!page) return;
          // Only a sign-in that went through replaces the remembered organisation.
          if (orgName) page->rememberOrganisation();
          if (page->HUD_) page->HUD_->hide(true);
          page->handleLoginSuccess(user);
          sendAnalytics("uc_login", UCCLocalizedString("UCCLoginViewController_login"));
        });
      },
      [weak](const plat::Error& error) {
        onMain([weak, error] {
          if (const auto page = weak.lock()) page->handleLoginFailure(error);
        });
      });
}

// Fills the form and goes through the same path as a tap, so the input check, HUD and failure
// handling apply to a fresh registration as well.
void UCCLoginViewController::successRegisterWithPhoneNumber(const std::string& phoneNumber,
                                                            const std::string& password) {
  const auto view = loginView();
  if (!view || !view->usernameField()) return;
  view->usernameField()->setText(phoneNumber);
  view->passwordField()->setText(password);
  loginButtonDidClicked();
}

void UCCLoginViewController::thirdLoginbuttonDidClicked(const plat::Button& button) {
  const auto uc = component();
  if (!uc) return;
  // The entries are read anew at the tap, so the current handler is used and not one remembered
  // from when the page was built.
  const Value entries = uc->thirdLoginDatas()["datas"];
  const auto icon = loginView()->iconObjectOfButton(button);
  if (!icon || !entries.isArray()) return;
  Value entry;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The match is on the icon object itself, not on position or name, so reordering the entries
    // does not send a tap to the wrong platform.
    if (entries[i]["icon"].asObject() == icon) {
      entry = entries[i];
      break;
    }
  }
  // The entries were replaced since the page was built: nothing matches, nothing happens.
  if (entry.isNull()) return;
  const auto handler = entry["handler"].as<UCCThirdLoginEntryHandler>();
  if (!handler) return;
  // Outside-platform sign-ins get the configured organisation; the one picked on the page is not
  // passed here.
  const Value org = property(UCCPropertyOrgKey);
  const std::weak_ptr<UCCLoginViewController> weak = plat::shared(this);
  const Value platform = entry["platform"];
  (*handler)(
      plat::shared(this), org.isString() ? std::optional(org.stringValue()) : std::nullopt,
      [weak, platform](const std::shared_ptr<UCCurrentUser>& user) {
        onMain([weak, platform, user] {
          const auto page = weak.lock();
          if (!page) return;
          page->handleLoginSuccess(user);
          sendAnalytics("uc_third_party_login", analyticsTextOfPlatform(platform));
        });
      },
      [weak](const plat::Error& error) {
        onMain([weak, error] {
          if (const auto page = weak.lock()) page->handleLoginFailure(error);
        });
      });
}

void UCCLoginViewController::handleLoginFailure(const plat::Error& error) {
  ZXU_LOG_ERROR("登录失败，原因：{}", error.localizedDescription());
  // Hidden before the test below, so that a superseded sign-in, which says nothing more, does not
  // leave its progress text on the screen.
  if (HUD_) HUD_->hide(true);
  // A sign-out or a later sign-in took over: it tells its own outcome.
  if (UCManager::isSupersededSignIn(error)) return;
  const auto hud = HUDWithStatus("");
  hud->setDetailsLabelText(UCComponentHelper::parseError(error));
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(true, kFailureSeconds);
}

// ---- after the sign-in

Value UCCLoginViewController::sourceParameter() {
  // The dictionary holds a strong reference, so the page lives at least as long as this value
  // does.
  return Value::dictionary({{UCComponent::kSourceControllerKey, Value(plat::shared(this))}});
}

// Without the system event component nothing is sent. The uid is 0 when there is no user.
void UCCLoginViewController::sendLoginEvent(std::uint64_t uid) {
  const auto events = systemEventComponent();
  if (!events) return;
  events->sentLoginEvent(sourceParameter(),
                         Value::dictionary({{UCCLoginUserKey, static_cast<unsigned long long>(uid)}}));
}

void UCCLoginViewController::handleLoginSuccess(const std::shared_ptr<UCCurrentUser>& user) {
  const auto defaults = suite();
  // Marks the first launch as done for runAutomaticSignIn in a later process. A failed write is
  // only logged and does not hold up the sign-in.
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(Value(true), kNotFirstLaunchKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  const std::weak_ptr<UCCLoginViewController> weak = plat::shared(this);
  const bool chooseIdentity = propertyBool(UCCPropertyShowChooseIdentityKey);
  // The block carries the user and the property value, but the page only weakly. With uid 0 no
  // user is fetched, the identity check gets null and answers no, and the sign-in goes on.
  plat::DispatchQueue::global()->async([weak, user, chooseIdentity] {
    const std::uint64_t uid = uidOf(user);
    if (chooseIdentity) {
      // A server call: the reason this step is off the main thread.
      const auto fresh = uid ? UCManager::getUserByID(uid, std::string(), false, nullptr) : nullptr;
      // The page is not taken here: its last reference must not go on this thread.
      if (needsCharacterSelection(fresh)) {
        // The node is loaded here, off the main thread, as it is another server call.
        fresh->getOrgNode();
        plat::DispatchQueue::main()->async([weak, fresh] {
          if (const auto page = weak.lock()) page->selectCharacterWithUser(fresh);
        });
        // The login event is not sent on this path yet; modelViewControllerDidDismiss sends it
        // once the identity page is done.
        return;
      }
    }
    plat::DispatchQueue::main()->async([weak, user, uid] {
      const auto page = weak.lock();
      if (!page) return;
      // Sent while the page is still in place, because the event names the page as its source.
      page->sendLoginEvent(uid);
      if (page->loginType_ == 0) {
        page->enterMainTabbarcontroller();
      } else if (page->loginType_ == 1 &&
                 !page->shouldSelectCharacterWithUser(user ? user->user() : nullptr)) {
        page->dismissPage();
      }
    });
  });
}

bool UCCLoginViewController::shouldSelectCharacterWithUser(const std::shared_ptr<UCUser>& user) const {
  return needsCharacterSelection(user);
}

void UCCLoginViewController::selectCharacterWithUser(const std::shared_ptr<UCUser>& user) {
  // Asked again because an identity may have been selected between the background decision and
  // this main-thread step.
  if (!user || UCCCharacterSelectionViewController::isCharacterSelected()) return;
  // The user's node was loaded by the background step that chose to ask.
  const Value info = user->orgExInfo();
  const Value items = info["node_items"];
  if (!items.isArray() || items.size() < 2) return;
  auto selection = std::make_shared<UCCCharacterSelectionViewController>();
  selection->setCharacters(items);
  selection->setModelDelegate(std::static_pointer_cast<UCCModelPresentationDelegate>(plat::shared(this)));
  selection->setCurrentNodeID(info["node_id"].unsignedLongLongValue());
  selection->setCurrentOrgID(info["org_id"].unsignedLongLongValue());
  selection->setOriginalStatusBarStyle(statusBarStyle_);
  presentViewController(std::make_shared<KQPBaseNavigationController>(selection), true);
}

void UCCLoginViewController::modelViewControllerDidDismiss(const std::shared_ptr<plat::ViewController>&) {
  const std::weak_ptr<UCCLoginViewController> weak = plat::shared(this);
  // The follow-up waits for the completion, so the identity page is gone before another page
  // opens. It then sends the login event that handleLoginSuccess held back, and a presented login
  // page closes itself last.
  dismissViewController(true, [weak] {
    const auto page = weak.lock();
    if (!page) return;
    // The user is read from UCManager here, as the page keeps no copy of the one it asked about.
    page->sendLoginEvent(uidOf(UCManager::getCurrentUser()));
    page->enterMainTabbarcontroller();
    if (page->loginType_ == 1) page->dismissPage();
  });
}

std::string UCCLoginViewController::loginSuccessPage() const {
  // A missing, blank or non-string property falls back to the default page.
  return textProperty(UCCPropertyLoginSuccessPageURIKey).value_or(kDefaultLoginSuccessPage);
}

void UCCLoginViewController::enterMainTabbarcontroller() {
  const Value source = sourceParameter();
  KQPWendel::instance()->goPage(source, loginSuccessPage());
  // Triggered after the page change, and for a guest entry too, so listeners cannot take this
  // event as proof that a user is signed in.
  KQPWendel::instance()->triggerEventSync(source, UCCEventLoginSuccess, Value());
}

// The cross, a finished sign-in and the identity choice all close the page through here, so the
// presenter's completion block goes along each time.
void UCCLoginViewController::dismissPage() {
  dismissViewController(true, dismissCompletionBlock_);
}

// ---- other buttons

void UCCLoginViewController::resetPasswordButtonDidClicked() {
  // A configured address takes precedence; the built-in page is presented only when there is none.
  if (const auto address = textProperty(UCCPropertyResetPasswordURIKey)) {
    KQPWendel::instance()->goPage(sourceParameter(), *address);
    return;
  }
  presentViewController(
      std::make_shared<KQPBaseNavigationController>(std::make_shared<UCCResetPasswordViewController>()),
      true);
}

void UCCLoginViewController::siguUpButtonDidClicked() {
  if (const auto address = textProperty(UCCPropertySignUpURIKey)) {
    KQPWendel::instance()->goPage(sourceParameter(), *address);
    return;
  }
  auto page = std::make_shared<UCCRegisterViewController>();
  // The sign-up page gets this page as its delegate before it is presented; a page reached through
  // an address gets only the source parameter.
  page->setDelegate(std::static_pointer_cast<UCCRegisterDelegate>(plat::shared(this)));
  presentViewController(std::make_shared<KQPBaseNavigationController>(page), true);
}

void UCCLoginViewController::dismissButtonDidClicked() {
  dismissPage();
}

void UCCLoginViewController::selectORGButtonDidClicked() {
  // The picker is pushed, so without a navigation controller the tap does nothing. The choice
  // comes back through the notification observed in viewDidLoad, which also pops the picker.
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(kSelectOrgPageURI));
  if (const auto picker = wrapper ? wrapper->getController() : nullptr)
    navigation->pushViewController(picker, true);
}

// ---- HUDs and the keyboard

std::shared_ptr<plat::ProgressHUD> UCCLoginViewController::HUDWithStatus(const std::string& status) {
  // Each call adds a new HUD to the page, so the caller has to hide it and set its removal, as the
  // callers here do.
  const auto hud = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setDetailsLabelText(status);
  return hud;
}

std::shared_ptr<plat::ProgressHUD> UCCLoginViewController::HUD() {
  // Made on first request and then reused. It shares HUD_ with loginButtonDidClicked, so after a
  // sign-in attempt this returns that attempt's HUD.
  if (!HUD_) {
    HUD_ = std::make_shared<plat::ProgressHUD>(*view());
    HUD_->setMode(plat::ProgressHUD::Mode::Text);
  }
  return HUD_;
}

void UCCLoginViewController::keyboardWillChangeFrame(const plat::Notification& notification) {
  const auto page = view();
  const auto form = loginView();
  if (!page || !form) return;
  const plat::Rect end = plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  const double duration = notification.userInfo[plat::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  const auto curve =
      static_cast<unsigned>(notification.userInfo[plat::kKeyboardAnimationCurveUserInfoKey].integerValue());
  // The keyboard counts as hidden when its end position starts exactly at the page's height: on a
  // page 667 high, y = 667 is hidden and y = 409 is shown.
  const bool shown = end.origin.y != page->frame().size.height;
  const plat::Rect inPage = page->convertRectFrom(end, nullptr);
  // The height of the page that the keyboard covers: 667 - 409 = 258 in that example.
  const double overlap = page->bounds().maxY() - inPage.origin.y;
  const double offset = loginViewTopOffset_;
  // Before the first layout no height is known, and 0 makes the whole overlap count.
  const double bottomArea = form->bottomAreaHeight().value_or(0);
  // The curve number goes into the bits from 16 upwards of the options, so the form moves with the
  // keyboard's own curve: curve 7 gives 458752 + 4 = 458756.
  plat::View::animate(duration, 0, (curve << 16) | 4, [form, shown, overlap, offset, bottomArea] {
    if (shown) {
      const double excess = overlap - bottomArea;
      if (excess > 0) {
        // Measured from the resting offset and not the current one, so repeated keyboard
        // notifications do not add up. With an overlap of 258 and 100 free, the excess is 158 and
        // the offset becomes 53 - 158 = -105. If the free area is large enough, the form stays
        // put.
        form->setTopLayoutConstraints(offset - excess);
        if (form->loginLogo()) form->loginLogo()->setAlpha(0);
      }
    } else {
      form->setTopLayoutConstraints(offset);
      if (form->loginLogo()) form->loginLogo()->setAlpha(1);
    }
    // Laying out inside the block is what animates the move; otherwise the new offset would take
    // effect at a later layout, outside the animation.
    form->layoutIfNeeded();
  });
}
