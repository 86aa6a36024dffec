/*
 * Carries one activity's application form from web document to sent request. viewDidLoad decodes
 * the form's HTML and loads it; later navigations pass shouldStartLoadWithRequest, which hands an
 * "ios:" address to receiveForm and lets only http and https load. receiveForm parses the JSON
 * into the activity and calls submitApplyForm or editApplyForm by type. isApplying_ spans the time
 * from an accepted form to the answer, so a second hand-over in between is dropped. Activity and
 * type have to be set before the view loads, since viewDidLoad reads both.
 */
#include "social/activity/ui/ApplyFormViewController.h"

#include <algorithm>
#include <cctype>

#include "container/KQPSkin.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "rest/NSError+VXRHelper.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

using plat::Value;

namespace {

constexpr double kHudSeconds = 1.5;

std::string lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// An address without a colon gives "", which matches no allowed scheme and is therefore refused.
std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return "";
  return lower(url.substr(0, colon));
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. `from` must not be empty, or the loop would not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::optional<std::string> decodeUTF8(const std::string& text) {
  auto decoded = plat::percentDecode(text);
  if (!decoded || !plat::text::isValidUTF8(*decoded)) return std::nullopt;
  return decoded;
}

}  // namespace

std::weak_ptr<ApplyFormViewController> ApplyFormViewController::weakSelf() {
  return std::static_pointer_cast<ApplyFormViewController>(shared_from_this());
}

unsigned ApplyFormViewController::supportedInterfaceOrientations() const {
  return plat::kOrientationPortrait;
}

std::string ApplyFormViewController::prepareHtml(const std::string& html) {
  std::string spaced = html;
  // This has to come before the decoding: "a+b%2Bc" becomes "a%20b%2Bc" and then "a b+c". Done
  // afterwards, it would also turn the real plus sign into a space.
  replaceAll(spaced, "+", "%20");
  std::string out = decodeUTF8(spaced).value_or("");
  replaceAll(out, "@submit.js", "submit.js");
  return out;
}

void ApplyFormViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setTitle(ActivityComponentHelper::localizedString(applyType_ == 0 ? "actApplyForm_nav_title"
                                                                    : "actApplyForm_edit_nav_title"));
  const auto weak = weakSelf();
  qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image(), [weak] {
                                      if (auto page = weak.lock()) page->goBack();
                                    });
  const auto bounds = view()->bounds();
  webView_ =
      std::make_shared<plat::WebView>(activity_views::rect(0, 64, bounds.width(), bounds.height() - 64));
  webView_->setDelegate(std::static_pointer_cast<plat::WebViewDelegate>(
      std::static_pointer_cast<ApplyFormViewController>(shared_from_this())));
  webView_->scrollView()->setBounces(false);
  html_ = prepareHtml(activity_ ? activity_->applyFormHtml : std::string());
  const std::string base = plat::Bundle::main().pathForResource(kSkinBundle, "bundle");
  // Set before the load starts, since the web view asks shouldStartLoadWithRequest about this
  // document too, and the scheme check would refuse its file address.
  documentLoading_ = true;
  webView_->loadHTMLString(html_, base.empty() ? std::string() : "file://" + base + "/");
  view()->addSubview(webView_);
}

void ApplyFormViewController::goBack() {
  // A request may be answered after the user has left or opened another page; the check keeps that
  // answer from popping a page that is not this one.
  if (auto navigation = navigationController(); navigation && navigation->topViewController().get() == this)
    navigation->popViewController(true);
}

void ApplyFormViewController::showResultWithHUD(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view(), kHudSeconds);
}

bool ApplyFormViewController::shouldStartLoadWithRequest(plat::WebView& /*webView*/,
                                                         const plat::URLRequest& request,
                                                         plat::WebViewNavigationType /*type*/) {
  const std::string& url = request.url;
  // The flag lets exactly one request through whatever its scheme; from then on the scheme
  // decides.
  if (documentLoading_) {
    // The page's own document.
    documentLoading_ = false;
    return true;
  }
  const std::string scheme = schemeOf(url);
  if (scheme == "ios") {
    receiveForm(url);
    // The address only carries data, so the web view must stay on the form, which also leaves it
    // in place for another try.
    return false;
  }
  return scheme == "http" || scheme == "https";
}

void ApplyFormViewController::receiveForm(const std::string& url) {
  if (isApplying_ || !activity_) return;
  std::string payload = url;
  // schemeOf ignores case, so "IOS:" arrives here as well and has to be stripped in the same way.
  if (lower(payload.substr(0, 4)) == "ios:") payload = payload.substr(4);
  std::optional<Value> form;
  // The limit counts the bytes while still percent-encoded, so an oversized payload is turned down
  // before any decoding or parsing.
  if (payload.size() <= kMaxPayloadBytes) {
    if (auto text = decodeUTF8(payload)) {
      plat::Error error;
      Value parsed = Value::fromJSON(*text, &error);
      // A parse counts as good only if it left both the error code and the domain unset; otherwise
      // form stays empty.
      if (error.code == 0 && error.domain.empty()) form = std::move(parsed);
    }
  }
  if (!form) {
    // Sending the application without the form would lose what the user typed.
    showResultWithHUD(ActivityComponentHelper::localizedString("actApplyForm_loading_failed"));
    return;
  }
  activity_->jsonParam = *form;
  // Set before the call, because the submit methods clear it again at once when there is no
  // network.
  isApplying_ = true;
  if (applyType_ == 0)
    submitApplyForm();
  else
    editApplyForm();
}

void ApplyFormViewController::submitApplyForm() {
  if (!activity_ || !ACSingleton::isNetworkAvaible(true)) {
    isApplying_ = false;
    return;
  }
  const auto self = std::static_pointer_cast<ApplyFormViewController>(shared_from_this());
  const std::weak_ptr<ApplyFormViewController> weak = self;
  // The handlers hold self strongly, so the page lives until the request is answered, even if the
  // user has closed it meanwhile.
  activity_->signAsySuccess(
      [self, weak](const std::shared_ptr<ZXUHTTPRequestOperation>&, const Value&) {
        plat::NotificationCenter::defaultCenter()->post(kApplySuccessNotification);
        self->isApplying_ = false;
        if (auto page = weak.lock()) page->goBack();
      },
      [self, weak](const std::shared_ptr<ZXUHTTPRequestOperation>&, const plat::Error& error) {
        if (auto page = weak.lock()) page->showResultWithHUD(ActivityComponentHelper::parseError(error));
        // For the errors that vxr_isVQJError accepts, the notification goes out as on success, but
        // the page stays open with the message.
        if (vxr_isVQJError(error)) plat::NotificationCenter::defaultCenter()->post(kApplySuccessNotification);
        self->isApplying_ = false;
      });
}

void ApplyFormViewController::editApplyForm() {
  if (!activity_ || !ACSingleton::isNetworkAvaible(true)) {
    isApplying_ = false;
    return;
  }
  const auto self = std::static_pointer_cast<ApplyFormViewController>(shared_from_this());
  const std::weak_ptr<ApplyFormViewController> weak = self;
  activity_->modifyApplyFormSuccess(
      [self, weak](const Value&) {
        plat::NotificationCenter::defaultCenter()->post(kEditSuccessNotification);
        self->isApplying_ = false;
        if (auto page = weak.lock()) page->goBack();
      },
      [self, weak](const plat::Error& error) {
        const std::string message = ActivityComponentHelper::parseError(error);
        self->isApplying_ = false;
        if (vxr_isVQJError(error)) {
          // The page closes in this case and its own toast would go with it, so the message
          // travels in the notification under "prompt".
          plat::NotificationCenter::defaultCenter()->post(kEditSuccessNotification, Value(),
                                                          Value::dictionary({{"prompt", message}}));
          if (auto page = weak.lock()) page->goBack();
        } else if (auto page = weak.lock()) {
          page->showResultWithHUD(message);
        }
      });
}

void ApplyFormViewController::didFailLoadWithError(plat::WebView& /*webView*/, const plat::Error& /*error*/) {
  showResultWithHUD(ActivityComponentHelper::localizedString("actApplyForm_loading_failed"));
}
