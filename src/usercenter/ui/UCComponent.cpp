/*
 * Connects the user centre to the component container: it sets the service environments, registers
 * for events, opens the login and account pages, runs the sign-out and names the guest's
 * organisation on requests. The container drives it through onInit, then afterInit, and later
 * through the selectors in classSelectors. Page makers and the modal login's navigation controller
 * are process-wide and sit behind one guard, while the third-party login data belongs to the
 * component and has its own mutex. Sign-out and the initial password check work off the main flow
 * and come back with their results.
 */
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCCInitialPasswordMark.h"

#include <chrono>

#include "container/KQPBaseNavigationController.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ProgressHUD.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRCommandHandler.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCSDKJSInterface.h"
#include "usercenter/sdk/UCTokenWithdrawal.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGEnvironment.h"
#include "usercenter/sdk/VORGManager.h"
#include "usercenter/ui/UCCCharacterSelection.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"
#include "usercenter/ui/UCComponentJsBridge.h"
#include "web/kit/KQPBaseWebView.h"
#include "web/kit/KQPUIWebView.h"
#include "web/kit/KQPWebViewContainer.h"

namespace {

using plat::Value;

// The navigation controller is held weakly, so this record never keeps a dismissed login alive.
struct ProcessState {
  UCComponent::Pages pages;
  std::weak_ptr<plat::NavigationController> presentNav;
};

// The first use also registers resetProcessState, so a reset of the process state covers this
// record too.
plat::Guarded<ProcessState>& processState() {
  static plat::Guarded<ProcessState> state;
  plat::ResetRegistry::addOnce<&UCComponent::resetProcessState>();
  return state;
}

// A missing property or one of another type counts as blank, so callers need no type check of
// their own.
bool isBlank(const Value& value) {
  return !value.isString() || zxu_isEmpty(value.stringValue());
}

std::shared_ptr<KQPSystemEventCom> systemEventComponent() {
  return std::dynamic_pointer_cast<KQPSystemEventCom>(
      KQPWendel::instance()->getComponent(KQPWendel::kSystemEventComponentId));
}

// Runs on the main thread: at once when already there.
void onMain(std::function<void()> task) {
  if (plat::isMainThread())
    task();
  else
    plat::DispatchQueue::main()->async(std::move(task));
}

}  // namespace

void UCComponent::setPages(Pages pages) {
  processState().with([&](ProcessState& s) { s.pages = std::move(pages); });
}

UCComponent::Pages UCComponent::pages() {
  return processState().get(&ProcessState::pages);
}

// Gives null once the navigation controller is gone, even if nobody cleared the record.
std::shared_ptr<plat::NavigationController> UCComponent::presentNav() {
  return processState().get(&ProcessState::presentNav).lock();
}

void UCComponent::resetProcessState() {
  processState().set(ProcessState{});
}

// Translates the container's one number into a number per service. Container 8, for example, gives
// 4, 2, 4, and a number not listed gives 2, 4, 3. The values are positional, so they must stay in
// the order of the struct's fields.
UCComponent::ServiceEnvironments UCComponent::serviceEnvironmentsFor(int containerEnvironment) {
  switch (containerEnvironment) {
    case 16:
      return {16, 16, 5};
    case 10:
      return {10, 10, 3};
    case 8:
      return {4, 2, 4};
    default:
      return {2, 4, 3};
  }
}

UCComponent::UCComponent() = default;
UCComponent::~UCComponent() = default;

// Needs the component to be owned by a shared_ptr already, so it must not be called from the
// constructor; shared_from_this would throw there.
std::shared_ptr<UCComponent> UCComponent::self() {
  return std::static_pointer_cast<UCComponent>(shared_from_this());
}

// Maps the selector names used at registration to methods. A name registered in onInit or
// afterInit reaches a method here only if its spelling, colons included, matches an entry. The
// base class's table is chained in, so inherited selectors keep working.
const plat::SelectorTable& UCComponent::classSelectors() {
  static const auto table = plat::SelectorTable::of<UCComponent>(
      &KQPComponentBase::classSelectors(),
      {
          {"receive_third_login_datas_event:param:", &UCComponent::receiveThirdLoginDatas},
          {"receive_third_login_summary_event:param:", &UCComponent::receiveThirdLoginSummary},
          {"changeAvatar:param:", &UCComponent::changeAvatar},
          {"selectVirtualORGFinishedWithContext:param:", &UCComponent::selectVirtualORGFinished},
          {"uc_register_finish:param:", &UCComponent::registerFinish},
          {"application:handleOpenURL:", &UCComponent::handleOpenURL},
          {"application:openURL:sourceApplication:annotation:", &UCComponent::openURL},
      });
  return table;
}

// ---- life cycle

void UCComponent::onInit() {
  // Guest mode and "org" are read here once for the request header: a later change of "org" does
  // not alter orgName_. The request handler joins the pool only when "org" holds text, so outside
  // guest mode this step leaves requests alone.
  if (isOpenGuestMode()) {
    const Value org = getProperty(UCCPropertyOrgKey);
    if (org.isString()) orgName_ = org.stringValue();
    if (!isBlank(org))
      ZXUHTTPRequestHandlePool::sharedPool().addHandler(
          std::static_pointer_cast<ZXUHTTPRequestHandleDelegate>(self()));
  }
  auto container = KQPWendel::instance();
  const std::string id = getId();
  container->registerEvent("ThirdLoginDatas", id, "receive_third_login_datas_event:param:", true);
  container->registerEvent("thirdLoginSummary", id, "receive_third_login_summary_event:param:", true);
  // Announced by other components; nothing here answers them yet.
  container->registerEvent("set_login_page", id, "set_login_page", true);
}

void UCComponent::afterInit() {
  // The delegate is set before the environments, so a host change announced while they are being
  // switched can already reach this component.
  CSEnvironment::shareInstance()->setDelegate(std::static_pointer_cast<CSChangeHostURLDelegate>(self()));
  const ServiceEnvironments environments = serviceEnvironmentsFor(KQPComponentBase::getEnvironmnent());
  // Addresses the app was given before the components started (an endpoints file) outrank the
  // container's number: switching away from them here would send the first requests elsewhere.
  if (UCEnvironment::currentServiceEnvironment() != UCEnvironment::kCustomEnvironment)
    UCEnvironment::setServiceEnvironment(environments.userCenter);
  // Checked apart from the user centre's environment: either of the two may be custom while the
  // other still follows the container.
  if (CSEnvironment::currentServiceEnvironment() != CSEnvironment::kCustomEnvironment)
    CSEnvironment::setServiceEnvironment(environments.contentService);
  // Unlike the two above, this one is set without a check for custom addresses.
  VORGEnvironment::setServerEnvironment(environments.virtualOrganization);
  // The server is known from here on: sign-outs an earlier run left unanswered go to it.
  UCTokenWithdrawal::launch();

  auto container = KQPWendel::instance();
  const std::string id = getId();
  container->registerEvent(UCCEventStartChangeAvatar, id, "changeAvatar:param:", true);
  container->registerEvent("event_ims_select_virtual_org_result", id,
                           "selectVirtualORGFinishedWithContext:param:", true);
  container->registerEvent(UCCEventRegisterFinish, id, "uc_register_finish:param:", true);
  container->registerEvent("thirdparty_login_finish", id, "thirdparty_login_finish", true);

  injectUCManagerToWebView();
  initializeVORGManager();
  // Read after initializeVORGManager, which may just have installed the manager. The SDK classes
  // below receive this one, so swapping the two steps would hand them the previous manager or
  // none.
  const auto manager = VORGManager::currentManager();
  UCOrganization::injectOrganization(manager);
  UCOrgNode::injectOrgNode(manager);
  // The cast gives null when there is no manager or when it does not implement UCUserAbility.
  UCUser::injectAbility(std::dynamic_pointer_cast<UCUserAbility>(manager));
}

void UCComponent::injectUCManagerToWebView() {
  // Pages get the vetted script object, never the session's own facade.
  const auto scriptObject = std::make_shared<UCSDKJSInterface>();
  KQPBaseWebView::registerClassContext("UCManager", scriptObject);
  // The same object goes to both kinds of web view under the same name, but the two calls take
  // their arguments in opposite order.
  KQPUIWebView::registerClassContext(scriptObject, "UCManager");
  KQPWebViewContainer::injectToJs(std::make_shared<UCComponentJsBridge>(), UCComponentJsBridge::kName);
}

void UCComponent::initializeVORGManager() {
  const Value name = getProperty(UCCVirtualOrgKey);
  // Without a name the current manager is left as it was, not cleared.
  if (isBlank(name)) return;
  VORGManager::setCurrentManager(VORGManager::initWithName(name.stringValue()));
}

void UCComponent::configureVORGManager() {
  // Tests for an absent property only, so an empty name passes; the manager check in the second
  // block then covers the case where none was installed.
  if (getProperty(UCCVirtualOrgKey).isNull()) return;
  // The first block works out the signed-in user's id, and its result arrives in the second as
  // `uid`, which passes it to whichever manager is current by then.
  VXRCommandHandler::postTask(
      []() -> VXRTaskOutcome {
        const auto current = UCManager::getCurrentUser();
        const auto user = current ? current->user() : nullptr;
        if (!user) return {};
        return Value(static_cast<unsigned long long>(user->uid()));
      },
      [](const Value& uid) {
        if (const auto manager = VORGManager::currentManager())
          manager->setCurrentUid(uid.unsignedLongLongValue());
      },
      [](const plat::Error&) { ZXU_LOG_ERROR("{}", kVORGFailureLog); });
}

void UCComponent::logInEvent(const Value&) {
  // Someone signed in through an outside platform skips the check for an initial password.
  if (!UCManager::isThirdpartyLogin()) checkPasswordChanged();
  configureVORGManager();
}

void UCComponent::logOutEvent(const Value&) {
  UCCCharacterSelection::resetCharacterSelectionState();
  KQPWendel::instance()->triggerEvent(
      Value(), "wendel_data_analytics_event",
      Value::dictionary({{"operate_name", "uc_logout"}, {"operate_param", ""}}));
}

// ---- properties

bool UCComponent::isOpenGuestMode() const {
  return getPropertyBool(UCCPropertyOpenGuestModeKey, false);
}

std::optional<std::string> UCComponent::getVirtualOrgName() const {
  const Value name = getProperty(UCCVirtualOrgKey);
  // An empty string counts as a name here and is returned, whereas initializeVORGManager treats it
  // as none.
  if (!name.isString()) return std::nullopt;
  return name.stringValue();
}

bool UCComponent::enableFetchOrganizationAutomatically() const {
  return getPropertyBool(UCCPropertyUseIncrementOrganizationKey, true);
}

Value UCComponent::thirdLoginDatas() const {
  // The return value is made while the lock is still held, so a reader never sees a half-written
  // value from the receiving event.
  const std::lock_guard lock(storedMutex_);
  return storedThirdLoginDatas_;
}

std::optional<std::string> UCComponent::thirdLoginSummary() const {
  const std::lock_guard lock(storedMutex_);
  return storedThirdLoginSummary_;
}

std::shared_ptr<plat::Window> UCComponent::currentWindow() {
  // The delegate's own window comes first; the key window, which may be an alert's or a
  // keyboard's, is the fallback.
  if (const auto delegate = plat::ApplicationDelegate::current())
    if (auto window = delegate->window()) return window;
  return plat::Window::keyWindow();
}

std::shared_ptr<plat::ViewController> UCComponent::rootVieweController() {
  const auto window = currentWindow();
  return window ? window->rootViewController() : nullptr;
}

// ---- pages

std::shared_ptr<KQPPageWrapper> UCComponent::getPage(const std::shared_ptr<KQPPageUri>& uri) {
  // Null has several meanings: a foreign protocol, an unknown address, a maker that was not
  // installed, or an address that performs an action instead of showing a page. Asking for the
  // logout address therefore signs the user out, so this must not be called just to test whether a
  // page exists.
  if (!uri || uri->getProtocol() != "cmp") return nullptr;
  const std::string address = uri->getUrlWithoutParameters().value_or("");
  const Pages makers = pages();
  plat::ViewControllerPtr page;
  if (address == UCCURILogin) {
    if (!makers.login) return nullptr;
    const long long showType = uri->getParam()["show_type"].integerValue();
    // The page clears presentNav when it was the modal login's page.
    auto made = std::make_shared<std::weak_ptr<plat::ViewController>>();
    // The callback is needed before the page exists, so it gets a shared holder that is filled
    // right after the maker returns. The holder points to the page weakly; a strong pointer would
    // make a page that keeps its callback keep itself alive.
    page = makers.login(showType, thirdLoginURI_, [made] {
      const auto dismissed = made->lock();
      processState().with([&](ProcessState& s) {
        const auto nav = s.presentNav.lock();
        // The record is cleared only if the dismissed page is the first one of the recorded
        // navigation. A login page shown as the window's root, or an older one closing late,
        // leaves a newer modal login on record.
        if (nav && dismissed && !nav->viewControllers().empty() &&
            nav->viewControllers().front() == dismissed)
          s.presentNav.reset();
      });
    });
    *made = page;
  } else if (address == UCCURILogout) {
    logout();
    return nullptr;
  } else if (address == UCCURIChangePasswordViewController) {
    if (makers.changePassword) page = makers.changePassword(0);
  } else if (address == UCCURICompleteInfo) {
    if (makers.completeInfo) page = makers.completeInfo();
  } else if (address == UCCURIThirdLoginSuccess) {
    // This address shows nothing: it announces a successful login, synchronously. It is the
    // "goPage" value that UCCThirdLoginHandler sends after a token exchange.
    triggerEventSync(Value(), UCCEventLoginSuccess, Value());
    return nullptr;
  }
  return page ? std::make_shared<KQPPageWrapper>(page) : nullptr;
}

void UCComponent::goPage(const Value& param, const std::shared_ptr<KQPPageUri>& uri) {
  // Runs first for every address, so action addresses have done their work by the time the null
  // page ends this method.
  const auto wrapper = getPage(uri);
  const auto page = wrapper ? wrapper->getController() : nullptr;
  if (!page) return;
  const std::string address = uri->getUrlWithoutParameters().value_or("");
  if (address == UCCURILogin) {
    const long long showType = uri->getParam()["show_type"].integerValue();
    // Type 0 replaces the window's root, which drops the whole page stack below it; type 1 lays
    // the login over the current root. With another value the page is built but not shown.
    if (showType == 0) {
      if (const auto window = currentWindow())
        window->setRootViewController(std::make_shared<KQPBaseNavigationController>(page));
    } else if (showType == 1) {
      presentLogin(page);
    }
    return;
  }
  // Pages other than the login are pushed, so the caller must pass a source controller that sits
  // in a navigation controller; otherwise nothing opens.
  const auto source = param[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (!navigation) return;
  // Has to be set before the push, since the navigation controller reads it while pushing.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

void UCComponent::presentLogin(const plat::ViewControllerPtr& page) {
  // A modal login that is still up stays the only one. One that went away without telling us
  // (its presenter dismissed it) no longer counts.
  if (const auto up = presentNav(); up && up->presentingViewController()) return;
  // Checked before anything is recorded, so a failed attempt does not leave a navigation
  // controller on record that was never shown.
  const auto root = rootVieweController();
  if (!root) return;
  auto navigation = std::make_shared<KQPBaseNavigationController>(page);
  // The record is weak; the local pointer keeps the controller alive until the presentation takes
  // it over.
  processState().with([&](ProcessState& s) { s.presentNav = navigation; });
  root->presentViewController(navigation, true);
}

// ---- events

Value UCComponent::receiveThirdLoginDatas(const Value&, const Value& param) {
  const std::lock_guard lock(storedMutex_);
  // The whole parameter replaces what was stored; entries of earlier events are not merged.
  storedThirdLoginDatas_ = param;
  return {};
}

Value UCComponent::receiveThirdLoginSummary(const Value&, const Value& param) {
  const Value& summary = param["thirdLoginSummary"];
  const std::lock_guard lock(storedMutex_);
  // An event whose summary is missing or not a string erases the earlier summary.
  if (summary.isString())
    storedThirdLoginSummary_ = summary.stringValue();
  else
    storedThirdLoginSummary_.reset();
  return {};
}

Value UCComponent::changeAvatar(const Value& caller, const Value& param) {
  const auto parent = caller[kSourceControllerKey].as<plat::ViewController>();
  if (!parent) return {};
  // Each event stands alone: an image or uid of an earlier event never carries over.
  ChangeAvatarRequest request;
  // The source controller comes from the caller, the image and uid from the parameter. The image
  // is optional, but without a numeric uid the event is dropped and no page opens.
  request.parentController = parent;
  if (const auto image = param["image"].as<plat::ImageObject>()) request.placeholderImage = image->image();
  const Value& uid = param["uid"];
  if (!uid.isNumber()) return {};
  request.uid = uid.unsignedLongLongValue();
  if (const auto open = pages().changeAvatar) open(request);
  return {};
}

Value UCComponent::selectVirtualORGFinished(const Value&, const Value& param) {
  // Relays the container event as a notification with the parameter unchanged, so observers need
  // not know the container.
  plat::NotificationCenter::defaultCenter()->post(UCCSelectOrgDidFinishedNotification, Value(), param);
  return {};
}

Value UCComponent::registerFinish(const Value&, const Value& param) {
  plat::NotificationCenter::defaultCenter()->post(UCCRegisterFinishNotification, Value(), param);
  return {};
}

Value UCComponent::handleOpenURL(const Value&, const Value& arguments) {
  // Index 0 is the application and index 1 the address, following the selector's argument order.
  // openURL reads the same index and ignores the source application and annotation after it.
  return UCManager::handleOpenURL(arguments[1].stringValue());
}

Value UCComponent::openURL(const Value&, const Value& arguments) {
  return UCManager::handleOpenURL(arguments[1].stringValue());
}

void UCComponent::changeCSHostURL(const std::string& host) {
  ZXU_LOG_ERROR("change avatar host url = {}", host);
  // An empty host is ignored, so the address in use is kept.
  if (!host.empty()) UCEnvironment::setUCServerAvatarCDNURLKey(host);
}

// ---- sign-out

void UCComponent::logout() {
  // Shows the progress notice, remembers which session is leaving, marks the sign-out as asked and
  // then posts the server call. Both results end in finishLogout, where a failure still ends the
  // local session first. The notice is optional: with no top page the sign-out runs without it.
  std::shared_ptr<plat::ProgressHUD> hud;
  if (const auto top = ucc_getTopMostViewController()) {
    hud = plat::ProgressHUD::showHUDAddedTo(top->view(), true);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setLabelText(UCCLocalizedString("UCCLogout_loading"));
  }
  // The blocks hold the component weakly, so a pending sign-out does not prolong its life; if it
  // is gone, finishLogout is not run.
  const std::weak_ptr<UCComponent> weak = self();
  // The session signed out: its user and the token it holds now (a sign-in again as the same
  // person keeps the user with another token).
  const auto user = UCManager::getCurrentUser();
  // Weak pointers are enough to recognise the session and do not keep its user or token in memory
  // after the sign-out.
  const std::weak_ptr<UCCurrentUser> leaving = user;
  const std::weak_ptr<UCMacToken> leavingToken = user ? user->macToken() : nullptr;
  // A session installed while the sign-out ran came after it: the sign-out's events are not his.
  const auto replaced = [leaving, leavingToken] {
    // With nobody signed in this is false. If user A leaves with token 1 and signs in again with
    // token 2 meanwhile, the user matches but the token differs, so it is true.
    const auto current = UCManager::getCurrentUser();
    return current && (current != leaving.lock() || current->macToken() != leavingToken.lock());
  };
  // Asked now: a sign-in asked before and answered later signs nobody in, one asked after stands.
  UCManager::askSignOut();
  VXRCommandHandler::postTask(
      []() -> VXRTaskOutcome {
        plat::Error error;
        bool cleared = true;
        // `cleared` reports separately whether this device forgot the token, so a call that
        // succeeds can still lead to a notice. `asked` is true because askSignOut has already run
        // above.
        const bool done = UCManager::logoutWithError(&error, &cleared, /*asked=*/true);
        if (error) return error;
        return Value::dictionary({{"done", done}, {"cleared", cleared}});
      },
      [weak, hud, replaced](const Value& outcome) {
        if (const auto component = weak.lock())
          component->finishLogout(true, plat::Error(), hud, outcome["cleared"].boolValue(), replaced());
      },
      [weak, hud, leaving, leavingToken, replaced](const plat::Error& error) {
        // The server may keep its token; this device forgets it all the same (unless another
        // sign-in finished meanwhile).
        const bool cleared = UCManager::endLocalSessionOf(leaving.lock(), leavingToken.lock());
        if (const auto component = weak.lock())
          component->finishLogout(false, error, hud, cleared, replaced());
      });
}

// Ends the sign-out in two parts: what the user reads, then whom the component tells. A success
// with an uncleared token shows one line; a failure with an uncleared token shows the error and
// that line below it. If another session has replaced the old one, the error text is left out but
// the line about the token stays.
void UCComponent::finishLogout(bool success, const plat::Error& error,
                               const std::shared_ptr<plat::ProgressHUD>& hud, bool tokenCleared,
                               bool replaced) {
  // A failed withdrawal is tried again; the person signed in since has no sign-out failure to read.
  std::string notice = success || replaced ? std::string() : UCComponentHelper::parseError(error);
  // Signed out all the same; the next person must know this device may still sign the last one in.
  if (!tokenCleared)
    notice = (notice.empty() ? std::string() : notice + "\n") + UCCLocalizedString(kLogoutNotClearedKey);
  if (hud) {
    if (notice.empty()) {
      // With nothing to read the notice goes at once; otherwise it turns into plain text and stays
      // for the delay.
      hud->hide(false);
    } else {
      hud->setMode(plat::ProgressHUD::Mode::Text);
      hud->setLabelText("");
      hud->setDetailsLabelText(notice);
      hud->hide(true, kLogoutFailureNoticeDelay);
    }
  }
  // Stops before both announcements, because listeners would otherwise treat the newly signed-in
  // user as signed out.
  if (replaced) return;
  const Value param = Value::dictionary(
      {{UCCStringSuccess, ucc_NSStringFromBool(success)}, {UCCParameterGuestModeKey, isOpenGuestMode()}});
  // Listeners are also told when the server call failed, with success set to false, since the
  // local session has been ended in that case too. The container event runs synchronously, so its
  // listeners finish before the system event component is told.
  triggerEventSync(Value(), UCCEventLogout, param);
  if (const auto system = systemEventComponent()) system->sentLogoutEvent(Value(), param);
}

// ---- initial password

void UCComponent::checkPasswordChanged() {
  // Three hops: the delay runs on the main queue, the lookup moves to a background queue because
  // it waits for the user centre, and the page is shown back on the main queue.
  plat::DispatchQueue::main()->after(std::chrono::seconds(static_cast<int>(kPasswordCheckDelay)), [] {
    plat::DispatchQueue::global()->async([] {
      // Read after the delay, so the check concerns whoever is signed in by then and ends quietly
      // if nobody is.
      const auto current = UCManager::getCurrentUser();
      const auto account = current ? current->user() : nullptr;
      if (!account) return;
      // A clearing the user centre refused after the last forced change is owed: once it goes
      // through, the change is not forced again.
      if (UCCInitialPasswordMark::clearOwed(*current)) return;
      plat::Error error;
      // Asks for the user afresh instead of using the session's copy; on failure the check is
      // dropped with a log entry and the user is not disturbed.
      const auto user = UCManager::getUserByID(account->uid(), std::string(UCCRealmDefaultKey), &error);
      if (!user) {
        ZXU_LOG_DEBUG("{}", error.localizedDescription());
        return;
      }
      plat::DispatchQueue::main()->async([user] {
        // The key is the realm, a dot and the mark's own name, as the extra info holds entries per
        // realm.
        const Value mark =
            user->realmExInfo()[std::string(UCCRealmDefaultKey) + "." + UCCRealmInitializationPasswordKey];
        if (!mark.isString()) return;
        const std::string text = mark.stringValue();
        // Either test is enough: "TRUE" passes the second one whatever boolValue makes of it. A
        // mark that is not a string was already turned away above.
        if (!mark.boolValue() && !plat::text::equalsIgnoringCase(text, "true")) return;
        const auto makers = pages();
        if (!makers.changePassword) return;
        // The argument 1 asks for the forced change; getPage passes 0 when the user opens the same
        // page by its address.
        const auto page = makers.changePassword(1);
        const auto window = plat::Window::keyWindow();
        const auto root = window ? window->rootViewController() : nullptr;
        if (page && root)
          root->presentViewController(std::make_shared<KQPBaseNavigationController>(page), true);
      });
    });
  });
}

// ---- guest mode

void UCComponent::HandleBeforeRequest(plat::URLRequest& request) {
  // orgName_ is filled in onInit, and only in guest mode, so both conditions must hold before a
  // header is added.
  if (!isOpenGuestMode() || !orgName_) return;
  // The organisation names the guest to our own services only.
  if (!VORGManager::isServiceHost(request.url)) return;
  plat::HTTPHeaderFields fields = request.headers;
  // Replaces an "Orgname" header already on the request; the other headers are kept.
  fields["Orgname"] = *orgName_;
  request.headers = std::move(fields);
}

std::optional<long long> UCComponent::handleError(const plat::Error& error, const plat::URLRequest&) {
  // The result is 0 on every path; opening the login page is a side effect that does not change
  // the answer.
  if (!isOpenGuestMode()) return 0;
  const auto body = vxr_VQJErrorInfo(error);
  if (!body || zxu_isEmpty(body->code)) return 0;
  const std::string code = body->code;
  const std::weak_ptr<UCComponent> weak = self();
  // The error may arrive on any thread, while the page must be opened on the main one. The
  // component is held weakly because it may be gone by then.
  onMain([weak, code] {
    const auto component = weak.lock();
    if (!component) return;
    // The code is matched by its ending, so a prefix before it does not matter. Whether someone is
    // signed in is asked here, on the main thread, so a sign-in that finished since the refusal
    // keeps the login page away.
    if (!code.ends_with(VXRErrorCodeGuestAccessDenied) || UCManager::isAuthenticated()) return;
    // Several refused requests can each get here; for a modal login, presentLogin returns early
    // while one is still up, so they do not stack.
    component->goPage(Value(), KQPPageUri::pageURIWithURL(UCCLoginViewControllerPresentURI));
  });
  return 0;
}

std::optional<long long> UCComponent::handleNoAuthorization(const plat::URLRequest&) {
  return 0;
}
