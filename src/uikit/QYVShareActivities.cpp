/*
 * Builds the share sheet's actions, giving each a title, images and a block that receives the
 * action and the sheet. The sharing blocks read presenter and payload, dismiss the sheet and go on
 * in its completion, where shareFromViewController fills a compose screen and presents it. The web
 * actions take the same path but end at a web view they hold weakly. The bases drop the block
 * passed to them, so a concrete class installs its own in its constructor body. The URL cache is
 * shared state behind one mutex.
 */
#include "uikit/QYVShareActivities.h"

#include <cstdio>
#include <mutex>

#include "platform/app/Device.h"
#include "platform/base/ShareableLink.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"
#include "uikit/QYVActivityLogic.h"

namespace {

// A null file name gives an empty image, since appending a null char pointer to a std::string is
// undefined. "QYV_Action_Font.png" becomes the bundle's name, ".bundle/" and that file name.
plat::Image bundleImage(const char* file) {
  if (!file) return {};
  return plat::Image::named(std::string(QYVActivityLogic::kBundleName) + ".bundle/" + file);
}

constexpr const char* kButtonImage = "QYV_Action_Button.png";

// Guards the pointer in cacheSlot; take this lock before touching the slot.
std::mutex cacheMutex;
std::shared_ptr<QYVActivityURLCache>& cacheSlot() {
  static std::shared_ptr<QYVActivityURLCache> cache;
  return cache;
}

// The block of both share bases: dismiss the sheet, then share from its presenter.
// The block reaches its action through its argument and keeps it only weakly while the sheet goes.
template <class Activity>
plat::ShareActivity::ActionBlock shareBlock() {
  // Presenter and payload are read now and captured, because the completion does not hold the
  // sheet. If the action has died by then, or is not an Activity, the cast gives null and nothing
  // is shared.
  return [](plat::ShareActivity& activity, plat::ShareSheet& sheet) {
    std::weak_ptr<plat::Object> weakActivity = activity.weak_from_this();
    auto presenter = sheet.presentingController();
    auto payload = qyv_activityPayload(activity, sheet);
    sheet.dismissAnimated([weakActivity, presenter, payload] {
      if (auto a = std::dynamic_pointer_cast<Activity>(weakActivity.lock()))
        a->shareFromViewController(presenter, payload);
    });
  };
}

// Presented over the current context: on a tablet set on the root of the app's window, else on
// the presenting controller.
void presentOverContext(const plat::ViewControllerPtr& controller) {
  // Callers check the controller for null first, since it stays the target on a phone and wherever
  // the delegate, window or root controller is missing.
  plat::ViewControllerPtr target = controller;
  if (plat::Device::current(&plat::DeviceFacts::idiom) != plat::DeviceFacts::Idiom::Phone) {
    auto delegate = plat::ApplicationDelegate::current();
    auto window = delegate ? delegate->window() : nullptr;
    if (window && window->rootViewController()) target = window->rootViewController();
  }
  target->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
}

}  // namespace

// Returns a copy of the pointer made under the lock, so the caller's cache stays alive even if
// another one is set meanwhile.
std::shared_ptr<QYVActivityURLCache> QYVActivityURLCache::sharedURLCache() {
  std::lock_guard lock(cacheMutex);
  return cacheSlot();
}

void QYVActivityURLCache::setSharedURLCache(std::shared_ptr<QYVActivityURLCache> cache) {
  std::lock_guard lock(cacheMutex);
  cacheSlot() = std::move(cache);
}

QYVActivityInitError::QYVActivityInitError()
    : std::logic_error(QYVActivityLogic::localizedString(kReasonKey)) {}

QYVActivityUserInfoPtr qyv_activityPayload(const plat::ShareActivity& activity,
                                           const plat::ShareSheet& sheet) {
  // A userInfo of another type casts to null and counts as missing, so the sheet's is tried next;
  // the result is null when neither fits. The address is rewritten in the payload object itself,
  // so other holders of that object see the change.
  auto payload = std::dynamic_pointer_cast<QYVActivityUserInfo>(activity.userInfo());
  if (!payload) payload = std::dynamic_pointer_cast<QYVActivityUserInfo>(sheet.userInfo());
  // Every action hands the address on (a post, a mail or a message body, another app, the
  // pasteboard): it goes without what signs someone in.
  if (payload) payload->url = plat::shareableLink(payload->url);
  return payload;
}

// --- embedded base ---

QYVEmbeddedShareBaseActivity::QYVEmbeddedShareBaseActivity() : plat::ShareActivity("", {}, {}, nullptr) {
  throw QYVActivityInitError();
}

// The unnamed block argument is dropped and the platform base gets a null one, so a subclass has
// to call setActionBlock for its action to share.
QYVEmbeddedShareBaseActivity::QYVEmbeddedShareBaseActivity(std::string title, plat::Image image,
                                                           plat::Image backgroundImage, ActionBlock,
                                                           std::string serviceType)
    : plat::ShareActivity(std::move(title), std::move(image), std::move(backgroundImage), nullptr),
      serviceType_(std::move(serviceType)) {}

// Only a non-null sheet is kept: while the platform returns null, each call asks again.
std::shared_ptr<plat::ComposeViewController> QYVEmbeddedShareBaseActivity::composeViewControlle() {
  if (!compose_) compose_ = plat::ComposeViewController::composeViewControllerForServiceType(serviceType_);
  return compose_;
}

bool QYVEmbeddedShareBaseActivity::isAvailableOnDevice() const {
  return plat::ComposeViewController::isAvailableForServiceType(serviceType_);
}

void QYVEmbeddedShareBaseActivity::shareFromViewController(const plat::ViewControllerPtr& controller,
                                                           const QYVActivityUserInfoPtr& userInfo) {
  // Both early returns come before presentOverContext, so a missing controller or compose sheet
  // leaves presentation styles unchanged.
  if (!controller) return;
  auto compose = composeViewControlle();
  if (!compose) return;
  presentOverContext(controller);
  // Without a payload the sheet is still presented, just unfilled; with one, empty fields are
  // skipped one by one.
  if (userInfo) {
    if (!userInfo->text.empty()) compose->setInitialText(userInfo->text);
    if (!userInfo->url.empty()) compose->addURL(userInfo->url);
    if (!userInfo->image.isEmpty()) compose->addImage(userInfo->image);
  }
  controller->presentViewController(compose, true);
}

// --- custom base ---

QYVCustomShareBaseActivity::QYVCustomShareBaseActivity() : plat::ShareActivity("", {}, {}, nullptr) {
  throw QYVActivityInitError();
}

QYVCustomShareBaseActivity::QYVCustomShareBaseActivity(std::string title, plat::Image image,
                                                       plat::Image backgroundImage, ActionBlock,
                                                       plat::ViewControllerPtr launchSessionViewController)
    : plat::ShareActivity(std::move(title), std::move(image), std::move(backgroundImage), nullptr),
      launch_(std::move(launchSessionViewController)) {}

void QYVCustomShareBaseActivity::shareFromViewController(const plat::ViewControllerPtr& controller,
                                                         const QYVActivityUserInfoPtr& userInfo) {
  if (!launch_ || !controller) return;
  presentOverContext(controller);
  // A launch screen that is not a QYVShareDelegate is presented as it is. For one that is, the
  // mask decides which setters run: 5 is 1 + 4, so text and image are handed over and the address
  // is skipped.
  if (auto* screen = dynamic_cast<QYVShareDelegate*>(launch_.get()); screen && userInfo) {
    const unsigned answers = screen->implementedOperations();
    if (!userInfo->text.empty() && (answers & QYVShareDelegate::kSetInitialText))
      screen->setInitialText(userInfo->text);
    if (!userInfo->url.empty() && (answers & QYVShareDelegate::kAddURL)) screen->addURL(userInfo->url);
    if (!userInfo->image.isEmpty() && (answers & QYVShareDelegate::kAddImage))
      screen->addImage(userInfo->image);
  }
  controller->presentViewController(launch_, true);
}

// --- web view base ---

QYVWebViewActionBaseActivity::QYVWebViewActionBaseActivity(std::string title, plat::Image image,
                                                           plat::Image backgroundImage, ActionBlock,
                                                           std::weak_ptr<QYVActivityWebView> webView)
    : plat::ShareActivity(std::move(title), std::move(image), std::move(backgroundImage),
                          [](plat::ShareActivity&, plat::ShareSheet& sheet) { sheet.dismissAnimated(); }),
      webView_(std::move(webView)) {}

// --- concrete actions ---

QYVSinaWeiboActivity::QYVSinaWeiboActivity()
    : QYVEmbeddedShareBaseActivity(QYVActivityLogic::localizedString("QYVActivity_Weibo"),
                                   bundleImage("QYV_Action_Weibo.png"), {}, nullptr,
                                   plat::ComposeViewController::kServiceTypeSinaWeibo) {
  // The block casts to the embedded base, not to this class, and shareFromViewController is
  // virtual, so one instantiation serves the four embedded actions and an override would still be
  // called.
  setActionBlock(shareBlock<QYVEmbeddedShareBaseActivity>());
}

QYVTencentWeiboActivity::QYVTencentWeiboActivity()
    : QYVEmbeddedShareBaseActivity(QYVActivityLogic::localizedString("QYVActivity_TencentWeibo"),
                                   bundleImage("QYV_Action_TencentWeibo.png"), bundleImage(kButtonImage),
                                   nullptr, plat::ComposeViewController::kServiceTypeTencentWeibo) {
  setActionBlock(shareBlock<QYVEmbeddedShareBaseActivity>());
}

QYVShareFacebookActivity::QYVShareFacebookActivity()
    : QYVEmbeddedShareBaseActivity(QYVActivityLogic::localizedString("QYVActivity_Facebook"),
                                   bundleImage("QYV_Action_Facebook.png"), {}, nullptr,
                                   plat::ComposeViewController::kServiceTypeFacebook) {
  setActionBlock(shareBlock<QYVEmbeddedShareBaseActivity>());
}

QYVTwitterActivity::QYVTwitterActivity()
    : QYVEmbeddedShareBaseActivity(QYVActivityLogic::localizedString("QYVActivity_Twitter"),
                                   bundleImage("QYV_Action_Twitter.png"), {}, nullptr,
                                   plat::ComposeViewController::kServiceTypeTwitter) {
  setActionBlock(shareBlock<QYVEmbeddedShareBaseActivity>());
}

// A null launch screen is accepted: the block then dismisses the sheet and shareFromViewController
// returns at once.
QYVShareToTimeLineActivity::QYVShareToTimeLineActivity(plat::ViewControllerPtr launchSessionViewController)
    : QYVCustomShareBaseActivity(QYVActivityLogic::localizedString("QYVActivity_ShareToTimeLine"),
                                 bundleImage("QYV_Action_Moments.png"), bundleImage(kButtonImage), nullptr,
                                 std::move(launchSessionViewController)) {
  // The template argument must match the base: a cast to the embedded base would give null here
  // and nothing would be presented.
  setActionBlock(shareBlock<QYVCustomShareBaseActivity>());
}

QYVShareToFriendctivity::QYVShareToFriendctivity(plat::ViewControllerPtr launchSessionViewController)
    : QYVCustomShareBaseActivity(QYVActivityLogic::localizedString("QYVActivity_ShareToFriend"),
                                 bundleImage("QYV_Action_Share.png"), bundleImage(kButtonImage), nullptr,
                                 std::move(launchSessionViewController)) {
  setActionBlock(shareBlock<QYVCustomShareBaseActivity>());
}

QYVWebViewRefreshActivity::QYVWebViewRefreshActivity(std::weak_ptr<QYVActivityWebView> webView)
    : QYVWebViewActionBaseActivity(QYVActivityLogic::localizedString("QYVActivity_Refresh"),
                                   bundleImage("QYV_Action_Refresh.png"), bundleImage(kButtonImage), nullptr,
                                   std::move(webView)) {
  // Replaces the block set by the web view base, which does no more than dismiss the sheet.
  setActionBlock([](plat::ShareActivity& activity, plat::ShareSheet& sheet) {
    std::weak_ptr<plat::Object> weakSelf = activity.weak_from_this();
    sheet.dismissAnimated([weakSelf] {
      // Action and web view are looked up after the dismissal; if either is gone by then, nothing
      // is cleared or reloaded.
      auto self = std::dynamic_pointer_cast<QYVWebViewRefreshActivity>(weakSelf.lock());
      auto web = self ? self->webView() : nullptr;
      if (!web) return;
      // The cached response is removed before the reload, which could otherwise be answered from
      // it. With no cache set the page is simply reloaded.
      if (auto cache = QYVActivityURLCache::sharedURLCache())
        cache->removeCachedResponseForRequest(web->currentRequestURL());
      web->reload();
    });
  });
}

QYVWebViewChangeFontActivity::QYVWebViewChangeFontActivity(std::weak_ptr<QYVActivityWebView> webView)
    : QYVWebViewActionBaseActivity(QYVActivityLogic::localizedString("QYVActivity_ChangeFont"),
                                   bundleImage("QYV_Action_Font.png"), bundleImage(kButtonImage), nullptr,
                                   std::move(webView)) {
  setActionBlock([](plat::ShareActivity& activity, plat::ShareSheet& sheet) {
    std::weak_ptr<plat::Object> weakSelf = activity.weak_from_this();
    sheet.dismissAnimated([weakSelf] {
      auto self = std::dynamic_pointer_cast<QYVWebViewChangeFontActivity>(weakSelf.lock());
      auto web = self ? self->webView() : nullptr;
      if (web) web->stringByEvaluatingJavaScriptFromString(script());
    });
  });
}

std::string QYVWebViewChangeFontActivity::script() {
  // With kTextSize 50.0, %f gives 50.000000 and %% one percent sign, 81 characters in all, so the
  // text and its terminator fit in 160. A longer format would be cut short by snprintf, not
  // written past the end.
  char text[160];
  std::snprintf(text, sizeof text, kScriptFormat, kTextSize);
  return text;
}

QYVReportActivity::QYVReportActivity()
    : plat::ShareActivity(QYVActivityLogic::localizedString("QYVActivity_Report"),
                          bundleImage("QYV_Action_Expose.png"), bundleImage(kButtonImage), nullptr) {
  setActionBlock([](plat::ShareActivity& activity, plat::ShareSheet& sheet) {
    // The alert does not wait for the dismissal to finish. It shows the address as
    // qyv_activityPayload returns it; without a payload or an address the sheet just closes.
    sheet.dismissAnimated();
    const auto payload = qyv_activityPayload(activity, sheet);
    if (!payload || payload->url.empty()) return;
    auto alert = std::make_shared<plat::AlertView>(kAlertTitle, payload->url, kCancelTitle);
    alert->show();
  });
}
