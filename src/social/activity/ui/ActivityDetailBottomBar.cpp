// The detail page's bottom bar: what its button says and does, and signing in and out by
// position.
#include <chrono>

#include "platform/base/DateFormatter.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rest/NSError+VXRHelper.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityDetailViewController.h"
#include "social/activity/ui/ActivityViews.h"
#include "social/activity/ui/JWLBSService.h"
#include "uikit/QYVToastHud.h"

using plat::Value;

namespace {

// The first two looks give an enabled button with a coloured background, the other two a disabled
// one without background; the greys differ only in title colour. setLook() takes the value as an
// int because this type is local to the file.
enum Look { kYellow, kRed, kGrey, kGrey2 };

std::string text(const std::string& key) {
  return ActivityComponentHelper::localizedString(key);
}

double screenHeight() {
  return plat::Screen::main().bounds().height();
}

// std::stof throws on text that does not begin with a number and on values out of a float's range;
// both become 0, so a bad coordinate cannot end the sign flow with an exception.
float asFloat(const std::string& number) {
  try {
    return std::stof(number);
  } catch (...) {
    return 0;
  }
}

// A missing date fails every test it takes part in.
bool before(const std::optional<plat::Date>& a, const plat::Date& b) {
  return a && *a < b;
}
bool after(const std::optional<plat::Date>& a, const plat::Date& b) {
  return a && *a > b;
}

}  // namespace

// Bar and scroll view change together: hiding the bar makes the scroll view taller by
// kBottomHeight, and showing it takes that back. Otherwise the bar would cover the end of the
// content or leave a gap.
void ActivityDetailViewController::setBarHidden(bool hidden) {
  bottomView_->setHidden(hidden);
  auto frame = scrollView_->frame();
  frame.size.height = screenHeight() - kNavigationHeight - (hidden ? 0 : kBottomHeight);
  scrollView_->setFrame(frame);
}

// Adds the action without removing earlier ones, so the caller must have cleared the button's
// targets first. A null action leaves the button without a new target.
void ActivityDetailViewController::setLook(int look, const std::string& titleKey,
                                           void (ActivityDetailViewController::*action)()) {
  const bool enabled = look == kYellow || look == kRed;
  applyBtn_->setEnabled(enabled);
  const std::string title = text(titleKey);
  if (enabled) {
    applyBtn_->setTitle(title, plat::kStateNormal);
    if (auto color = activity_views::color("activity_activitydetailvc_applybtn_normal"))
      applyBtn_->setTitleColor(*color, plat::kStateNormal);
    applyBtn_->setBackgroundColor(activity_views::color(look == kYellow ? "actyellow" : "actred"));
  } else {
    // Titles are kept per state, so the text has to be set for the state the button was just put
    // in. When the skin has no colour for the key, the title keeps the colour it had.
    applyBtn_->setTitle(title, plat::kStateDisabled);
    if (auto color = activity_views::color(look == kGrey ? "activity_activitydetailvc_applybtn_disabled"
                                                         : "activity_activitydetalvc_applybtn_disabled_2"))
      applyBtn_->setTitleColor(*color, plat::kStateDisabled);
    applyBtn_->setBackgroundColor(plat::Color::clearColor());
  }
  if (action)
    applyBtn_->addTarget(std::static_pointer_cast<ActivityDetailViewController>(shared_from_this()), action,
                         plat::kTouchUpInside);
}

// Redraws the bar from activity_ and the current time. It runs after the refreshes that follow
// applying and signing as well, so its notification can be posted several times for one page.
void ActivityDetailViewController::fillUIVer2() {
  if (!activity_ || !applyBtn_) return;
  plat::NotificationCenter::defaultCenter()->post(kActivityDidLoadNotification,
                                                  Activity::fields().write(*activity_));
  // Without this, each refill would add another target, and one tap could run the actions of
  // earlier states too.
  applyBtn_->removeAllTargets();
  // The bar is shown first and hidden at the end if need be, so one hidden by an earlier state
  // comes back once the new state needs it.
  setBarHidden(false);
  const Activity& a = *activity_;
  const plat::Date now = plat::Date::now();
  bool keepBar = true;
  switch (a.applyStatus) {
    case 0: {
      // Both ends count as inside: for a period from 10:00 to 12:00, a tap at exactly 12:00 may
      // still apply. If either date is missing, the period is closed.
      const bool inPeriod =
          a.applyBeginDate && a.applyEndDate && !(now < *a.applyBeginDate) && !(*a.applyEndDate < now);
      if (inPeriod)
        setLook(kYellow, "actDetail_bottom_btn_apply", &ActivityDetailViewController::actionApply);
      else
        setLook(kGrey, "actDetail_bottom_btn_not_in_apply_time", nullptr);
      if (before(a.endDate, now)) {
        // The end of the activity overrides an open application period. setLook() may just have
        // added the apply action, and the grey look would not remove it.
        applyBtn_->removeAllTargets();
        setLook(kGrey, "actDetail_bottom_btn_activity_end", nullptr);
      }
      break;
    }
    case 1:
      setLook(kRed, "actDetail_bottom_btn_not_pass_verify", &ActivityDetailViewController::actionCancleApply);
      break;
    case 2:
      // With an activity from 9:00 to 17:00, 8:00 shows "pass"; from 9:00 on the button offers
      // signing in, then signing out, then says it is done; at 17:00 the activity has ended.
      if (after(a.beginDate, now)) {
        setLook(kGrey, "actDetail_bottom_btn_pass", nullptr);
      } else if (after(a.endDate, now) && a.beginDate) {
        if (!a.signInAt) {
          setLook(kYellow, "actDetail_bottom_btn_sign_in", &ActivityDetailViewController::actionSignIn);
          // Signing in and signing out have their own switches, and each also needs enableSign.
          // When one is off, the bar is hidden rather than shown with a dead button.
          keepBar = a.enableSign && a.showSignIn;
        } else if (a.signOutAt) {
          setLook(kGrey, "actDetail_bottom_btn_been_sign_out", nullptr);
        } else {
          setLook(kRed, "actDetail_bottom_btn_sign_out", &ActivityDetailViewController::actionSignOut);
          keepBar = a.enableSign && a.showSignOut;
        }
      } else {
        setLook(kGrey, "actDetail_bottom_btn_activity_end", nullptr);
      }
      break;
    case 3:
      setLook(kGrey2, "actDetail_bottom_btn_apply_verify_not_pass", nullptr);
      break;
    case 4:
      setLook(kGrey2, "actDetail_bottom_btn_been_quit", nullptr);
      break;
    default:
      setLook(kGrey2, "actDetail_bottom_btn_data_exception", nullptr);
      break;
  }
  if (!keepBar) setBarHidden(true);
}

// Copies only the status, the two counts and the role, then redraws the bar and asks for the
// members again. The rest of activity_ stays, so the page's other content need not be rebuilt.
void ActivityDetailViewController::refreshUserAndApplyStatusWithActivity(const Activity& fresh) {
  if (!activity_) return;
  activity_->applyStatus = fresh.applyStatus;
  activity_->appNum = fresh.appNum;
  activity_->joinNum = fresh.joinNum;
  activity_->userRole = fresh.userRole;
  fillUIVer2();
  requestMembers();
}

// Both callbacks run only while the page still exists, so they may use the reference they are
// given. failed may be left out, and a failed reload then passes silently; done must be a callable
// function, since it is called untested.
void ActivityDetailViewController::reloadDetails(
    std::function<void(ActivityDetailViewController& page, const Activity& fresh)> done,
    std::function<void(ActivityDetailViewController& page)> failed) {
  const auto weak = weakSelf();
  ActivityManager::getActivityDetailsWithActivityId(
      activityId_,
      [weak, done](const Activity& fresh) {
        if (auto page = weak.lock()) done(*page, fresh);
      },
      [weak, failed](const plat::Error&) {
        if (auto page = weak.lock(); page && failed) failed(*page);
      });
}

void ActivityDetailViewController::actionApply() {
  if (!activity_) return;
  // When the activity wants a form, the form opens and no request is sent from here.
  if (activity_->showApplyForm) {
    showApplyFormViewControllerWithType(0);
    return;
  }
  applyOrCancel(true);
}

void ActivityDetailViewController::actionCancleApply() {
  applyOrCancel(false);
}

void ActivityDetailViewController::applyOrCancel(bool apply) {
  if (!activity_ || !ACSingleton::isNetworkAvaible(true)) return;
  // The button is blocked while the request runs, so a second tap cannot send it twice. Success
  // and failure must both enable it again.
  applyBtn_->setEnabled(false);
  const auto self = std::static_pointer_cast<ActivityDetailViewController>(shared_from_this());
  const std::weak_ptr<ActivityDetailViewController> weak = self;
  auto success = [weak, apply](const std::shared_ptr<ZXUHTTPRequestOperation>&, const Value&) {
    auto page = weak.lock();
    if (!page) return;
    page->showResultWithHUD(text(apply ? "actDetail_apply_success" : "actDetail_cancel_applying"));
    page->reloadDetails([apply](ActivityDetailViewController& p, const Activity& fresh) {
      // After a withdrawal from an activity that shows its form data, the whole activity is
      // replaced and the html view built anew. The other cases only need the short refresh.
      if (!apply && p.activity_ && p.activity_->showApplyFormInfo) {
        p.activity_ = fresh;
        p.createHtmlView();
      } else {
        p.refreshUserAndApplyStatusWithActivity(fresh);
      }
    });
    page->applyBtn_->setEnabled(true);
  };
  auto failure = [weak](const std::shared_ptr<ZXUHTTPRequestOperation>&, const plat::Error& error) {
    auto page = weak.lock();
    if (!page) return;
    page->showResultWithHUD(ActivityComponentHelper::parseError(error));
    // Here the page's picture of the status may be out of date, so it is fetched again and the
    // button follows it. Other failures leave the page as it is.
    if (vxr_isVQJError(error))
      page->reloadDetails([](ActivityDetailViewController& p, const Activity& fresh) {
        p.refreshUserAndApplyStatusWithActivity(fresh);
      });
    page->applyBtn_->setEnabled(true);
  };
  if (apply)
    activity_->signAsySuccess(success, failure);
  else
    activity_->unSignAsySuccess(success, failure);
}

void ActivityDetailViewController::actionSignIn() {
  sign(1);
}
void ActivityDetailViewController::actionSignOut() {
  sign(2);
}

// Type 1 signs in and 2 signs out. The path is: checks, locating, distance, then signFunction()
// directly or after a question. Every outcome of locating has to clear signing_, or the button
// would stay without effect.
void ActivityDetailViewController::sign(std::int64_t type) {
  if (!activity_ || signing_) return;
  if (!ACSingleton::isNetworkAvaible(true)) return;
  if (ACSingleton::shareInstance()->isCloseMap) {
    // This runs before signing_ is set, because signFunction() returns at once while it is set.
    // The position is sent as 0, 0 with warning 1.
    signFunction(type, 0, 0, 1);
    return;
  }
  auto service = JWLBSService::sharedInstance();
  if (!service->isHasLocationRight()) {
    showAlert(
        kAlertNoPermission,
        type == 1 ? "actDetail_alert_title_location_not_in" : "actDetail_alert_title_not_obtain_location",
        "actDetail_alert_content_is_open_location", "actDetail_alert_btn_close", "", false);
    return;
  }
  // signing_ keeps out further taps; locating_ only records that the toast is up, so that
  // endLocating() knows whether to hide it.
  signing_ = true;
  locating_ = true;
  QYVToastHud::instance()->showWithLable(true, text("actDetail_locating"), "", view());
  const auto weak = weakSelf();
  // The service answers every question it keeps (a time-out included), but a later question
  // from elsewhere would drop this one unanswered.
  signWatch_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(
          std::chrono::duration<double>(JWLBSService::kLocationTimeoutSeconds + 1)),
      [weak] {
        if (auto page = weak.lock()) {
          page->signing_ = false;
          page->endLocating();
        }
      });
  service->getCurrentLoacation([weak, type](const Value& answer) {
    auto page = weak.lock();
    if (!page) return;
    page->signWatch_.cancel();
    // Cleared before anything below can call signFunction(), which would otherwise refuse to send.
    page->signing_ = false;
    page->endLocating();
    if (!page->activity_) return;
    // Without a position the person may still sign by force. The tag tells clickedButtonAtIndex()
    // which of the two signs was meant.
    if (answer["error"].boolValue()) {
      if (type == 1)
        page->showAlert(kAlertSignInNoPosition, "actDetail_alert_title_not_obtain_location",
                        "actDetail_alert_content_is_open_location_and_contact_admin",
                        "actDetail_alert_btn_close", "actDetail_alert_btn_force_sign_in", true);
      else
        page->showAlert(kAlertSignOutNoPosition, "actDetail_alert_title_not_obtain_location",
                        "actDetail_alert_content_is_open_location_and_contact_admin",
                        "actDetail_alert_btn_close", "actDetail_alert_btn_force_sign_out", true);
      return;
    }
    // Kept in the page because the question asked further down is answered later, and
    // clickedButtonAtIndex() then sends this position.
    page->curLati_ = static_cast<float>(answer["latitude"].doubleValue());
    page->curLongi_ = static_cast<float>(answer["longitude"].doubleValue());
    const double distance = JWLBSService::sharedInstance()->getDistance(
        page->curLati_, page->curLongi_, asFloat(page->activity_->geoLatitude),
        asFloat(page->activity_->geoLongitude));
    // A distance equal to the radius still counts as being there. This is the one path that sends
    // warning 0; the forced and far signs send 1.
    if (distance <= kSignRadiusMetres) {
      page->signFunction(type, page->curLati_, page->curLongi_, 0);
      return;
    }
    // The question names what the person is doing: signing in or signing out.
    page->showAlert(type == 1 ? kAlertSignInFar : kAlertSignOutFar, "actDetail_alert_title_location_not_in",
                    type == 1 ? "actDetail_alert_content_location_not_in_prompt"
                              : "actDetail_alert_content_location_not_in_prompt_sign_out",
                    "actDetail_alert_btn_walk_wrong", "actDetail_alert_btn_yes", true);
  });
}

// An empty otherKey gives an alert with just the cancel button. delegate is true for the alerts
// whose second button does something, and tag then selects what.
void ActivityDetailViewController::showAlert(long tag, const std::string& titleKey,
                                             const std::string& messageKey, const std::string& cancelKey,
                                             const std::string& otherKey, bool delegate) {
  std::vector<std::string> others;
  if (!otherKey.empty()) others.push_back(text(otherKey));
  auto alert = std::make_shared<plat::AlertView>(text(titleKey), text(messageKey), text(cancelKey), others);
  alert->setTag(tag);
  if (delegate)
    alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(
        std::static_pointer_cast<ActivityDetailViewController>(shared_from_this())));
  presentAlert(alert);
}

// The answer and the watch both end here. The flag makes a repeated call do nothing, so it cannot
// hide a toast that was put up later by something else.
void ActivityDetailViewController::endLocating() {
  if (!locating_) return;
  locating_ = false;
  QYVToastHud::instance()->hide(true, view());
}

// The page is in front when its view is in a window, it presents nothing, and it is the top of its
// navigation stack. Outside a navigation controller the first two are enough.
bool ActivityDetailViewController::isFrontScreen() {
  if (!isViewLoaded() || !view()->window() || presentedViewController()) return false;
  const auto navigation = navigationController();
  return !navigation || navigation->topViewController().get() == this;
}

// Answers from the network or the location service can arrive while another page covers this one.
// Such an alert waits in heldAlerts_ until showHeldAlerts() runs, while alerts_ records it in
// either case.
void ActivityDetailViewController::presentAlert(const std::shared_ptr<plat::AlertView>& alert) {
  alerts_.push_back(alert);
  if (isFrontScreen())
    alert->show();
  else
    heldAlerts_.push_back(alert);
}

void ActivityDetailViewController::showHeldAlerts() {
  // The list is moved out before the loop, so an alert held while these are shown lands in the
  // emptied member and does not disturb the iteration.
  auto held = std::move(heldAlerts_);
  heldAlerts_.clear();
  for (const auto& alert : held)
    alert->show();
}

void ActivityDetailViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  // Index 0 is the cancel button and 1 the only other one showAlert() can add, so anything but 1
  // means no.
  if (index != 1) return;
  switch (alert.tag()) {
    case kAlertSignInFar:
      // The far cases send the position measured before the question, the no-position cases 0, 0;
      // all four carry warning 1.
      signFunction(1, curLati_, curLongi_, 1);
      break;
    case kAlertSignOutFar:
      signFunction(2, curLati_, curLongi_, 1);
      break;
    case kAlertSignInNoPosition:
      signFunction(1, 0, 0, 1);
      break;
    case kAlertSignOutNoPosition:
      signFunction(2, 0, 0, 1);
      break;
    default:
      break;
  }
}

// Sends the sign and shows its result. It holds signing_ for the length of the request, and both
// callbacks clear it.
void ActivityDetailViewController::signFunction(std::int64_t type, float latitude, float longitude,
                                                std::int64_t warning) {
  if (!activity_ || signing_) return;
  signing_ = true;
  const auto weak = weakSelf();
  // A sign changes signInAt or signOutAt, which the short refresh does not copy, so the whole
  // activity is replaced before the bar is redrawn.
  const auto refresh = [](ActivityDetailViewController& page, const Activity& fresh) {
    page.activity_ = fresh;
    page.fillUIVer2();
  };
  activity_->checkInAndOut(
      type, latitude, longitude, warning,
      [weak, type, latitude, longitude, refresh](const std::shared_ptr<ZXUHTTPRequestOperation>&,
                                                 const Value&) {
        auto page = weak.lock();
        if (!page) return;
        page->signing_ = false;
        if (ACSingleton::shareInstance()->isCloseMap) {
          // With the map off no address is passed, and the result then has no place line at all.
          page->showSignResult(type, std::nullopt);
        } else if (latitude == 0 && longitude == 0) {
          // A forced sign carries no position (0, 0, as a failed locate answers): there is no
          // place to name, and geocoding the null point would name a false one.
          page->showSignResult(type, text(JWLBSService::kUnknownAddressKey));
        } else {
          JWLBSService::sharedInstance()->getCurrentAddress(
              latitude, longitude, kSignAddressTag, [weak, type](const Value& answer) {
                if (auto p = weak.lock()) p->showSignResult(type, answer["address"].stringValue());
              });
        }
        // The reload does not wait for the address lookup, so the bar may change before the result
        // alert appears.
        page->reloadDetails(refresh);
      },
      [weak, refresh](const std::shared_ptr<ZXUHTTPRequestOperation>&, const plat::Error& error) {
        auto page = weak.lock();
        if (!page) return;
        page->signing_ = false;
        page->showResultWithHUD(ActivityComponentHelper::parseError(error));
        if (vxr_isVQJError(error)) page->reloadDetails(refresh);
      });
}

// The times shown are the device's at the moment the result is built, not ones sent by the server.
// Only a sign-out adds the length of the stay.
void ActivityDetailViewController::showSignResult(std::int64_t type,
                                                  const std::optional<std::string>& address) {
  const plat::Date now = plat::Date::now();
  std::vector<std::string> lines;
  std::string title;
  if (type == 1) {
    title = text("actDetail_sign_in_success");
    lines.push_back(plat::formatText(text("actDetail_sign_in_time"), {timeHelper(now)}));
    if (address) lines.push_back(plat::formatText(text("actDetail_sign_in_place"), {*address}));
  } else {
    title = text("actDetail_sign_out_success");
    lines.push_back(plat::formatText(text("actDetail_sign_out_time"), {timeHelper(now)}));
    if (address) lines.push_back(plat::formatText(text("actDetail_sign_out_place"), {*address}));
    // Without a known sign-in time the stay starts now and so reads as 0 hours. From 9:00 to 11:20
    // it is 8400 s, two hours and a rest of 1200, shown as "2.5".
    const plat::Date signIn = activity_ && activity_->signInAt ? *activity_->signInAt : now;
    lines.push_back(plat::formatText(text("actDetail_service_duratioin"), {getTimeLong(signIn, now)}));
  }
  // One break between lines: a "\n\r" pair breaks twice and left an empty line between them.
  std::string message;
  // The break goes before each line but the first, so three lines get two breaks and none trails
  // at the end.
  for (std::size_t i = 0; i < lines.size(); ++i)
    message += (i ? "\n" : "") + lines[i];
  presentAlert(std::make_shared<plat::AlertView>(title, message, text("actDetail_sure")));
}

std::string ActivityDetailViewController::timeHelper(const std::optional<plat::Date>& date) {
  if (!date) return text("actDetail_unknown_time");
  plat::DateFormatter formatter(text("actcomment_current_year_date_format"));
  return formatter.stringFromDate(*date);
}

// An end before the start gives a negative length, which serviceHours() turns into 0.
std::string ActivityDetailViewController::getTimeLong(const plat::Date& start, const plat::Date& end) {
  return ActivityComponentHelper::serviceDuration(end.secondsSince1970 - start.secondsSince1970);
}
