/*
 * Builds the settings screen and carries out its actions: the mobile-network switch, clearing the
 * image cache, the version and about rows, and the sign-out. Buttons call member methods through
 * closures that hold the screen weakly, and the alerts and the sign-out sheet both answer through
 * clickedButtonAtIndex. The cache path is set in viewDidLoad and must be there before refreshData
 * or a clearing uses it. Sign-out runs from logout over the sheet and a delay to
 * logoutBackGroupRefresh, which clears the stored sign-in, leaves the screen and posts the
 * notification.
 */
#include "elearning/account/More/SetCtrl.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "elearning/account/Login/AboutBoard.h"
#include "elearning/account/Login/LoginController.h"
#include "elearning/account/More/MoreSetCtrl.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/UserInfoModel.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/BaseActionSheet.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWUIViewSRV.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Sandbox.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVPersonChange.h"
#include "uikit/QYVToastHud.h"

namespace {

// A group is two rows, so this must stay twice kRowHeight: 2 x 49 = 98.
constexpr double kGroupHeight = 98;
constexpr double kRowHeight = 49;
constexpr double kLineHeight = 0.6;
const plat::Color kLineColor = plat::Color::rgb255(202, 202, 202);
const plat::Color kGreyText = plat::Color::rgb255(0x81, 0x81, 0x81);

// Rounds to the nearest millisecond, where a plain cast would cut: 0.0016 s becomes 2 ms, not 1.
std::chrono::milliseconds millis(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(std::lround(seconds * 1000)));
}

std::shared_ptr<plat::Label> line(const std::shared_ptr<plat::View>& parent, plat::Rect frame) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setBackgroundColor(kLineColor);
  parent->addSubview(label);
  return label;
}

std::shared_ptr<plat::Label> label(const std::shared_ptr<plat::View>& parent, plat::Rect frame,
                                   const std::string& text, double size) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setBackgroundColor(plat::Color::clearColor());
  made->setFont(plat::Font::systemFont(size));
  made->setText(text);
  parent->addSubview(made);
  return made;
}

// Puts the view's vertical centre at y.
void centreY(const std::shared_ptr<plat::View>& view, double y) {
  plat::Rect frame = view->frame();
  frame.origin.y = y - frame.size.height / 2;
  view->setFrame(frame);
}

// The three lines of a group: top, middle (from x 15) and bottom.
void groupLines(const std::shared_ptr<plat::View>& group, double width) {
  line(group, {{0, 0}, {width, kLineHeight}});
  // Centred on the border between the two rows: from 48.7 to 49.3.
  line(group, {{15, kRowHeight - kLineHeight / 2}, {width - 15, kLineHeight}});
  line(group, {{0, kGroupHeight - kLineHeight}, {width, kLineHeight}});
}

}  // namespace

const plat::KeyTable& SetCtrl::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<SetCtrl>(
              "cacheNum", [](const SetCtrl& s) { return plat::Value(s.cacheNum()); },
              [](SetCtrl& s, const plat::Value& v) { s.setCacheNum(v.stringValue()); });
  return table;
}

// MoreSetCtrl::goToSetView looks for exactly this string before it passes the cache text; with
// another spelling the text would silently not be passed.
const plat::SelectorTable& SetCtrl::classSelectors() {
  static const auto table =
      plat::SelectorTable::of<SetCtrl>(nullptr, {{"setCacheNum:", &SetCtrl::setCacheNumSelector}});
  return table;
}

plat::Value SetCtrl::setCacheNumSelector(const plat::Value& /*caller*/, const plat::Value& param) {
  setCacheNum(param.stringValue());
  return {};
}

void SetCtrl::viewDidLoad() {
  BaseViewController::viewDidLoad();
  foderPath_ = plat::Sandbox::caches();
  // Has to match the path in MoreSetCtrl::getCacheNum, or the text passed in and the one measured
  // here would describe different folders.
  cacheFoderPath_ = foderPath_ + "/" + kCacheFolderName;
  if (activityView_) activityView_->setHidden(true);
}

void SetCtrl::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (activityView_) activityView_->setHidden(true);
}

void SetCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
  // The size is measured again at each appearance, which replaces the text given through
  // setCacheNum.
  if (signal == appfw::BoardSignal::WILL_APPEAR) refreshData();
}

std::shared_ptr<plat::View> SetCtrl::buildGroup(double y, double width) {
  auto group = std::make_shared<plat::View>(plat::Rect{{0, y}, {width, kGroupHeight}});
  group->setBackgroundColor(plat::Color::whiteColor());
  content_->addSubview(group);
  return group;
}

// The caller adds labels and images to the button afterwards, so they lie over its background
// image and the whole row is the tap area.
std::shared_ptr<plat::Button> SetCtrl::rowButton(const std::shared_ptr<plat::View>& group, double y,
                                                 double width) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, y}, {width, kRowHeight}});
  button->setBackgroundColor(plat::Color::clearColor());
  button->setBackgroundImage(imageFrombundle("common_bg_white.jpg"), plat::kStateNormal);
  button->setBackgroundImage(imageFrombundle("comonBg_e4e4e4.jpg"), plat::kStateHighlighted);
  button->setBackgroundImage(imageFrombundle("comonBg_e4e4e4.jpg"), plat::kStateSelected);
  group->addSubview(button);
  return button;
}

// Lays the blocks out 15 points apart: group 1 from 15 to 113, group 2 from 128 to 226 and the
// sign-out button from 241 to 291.
void SetCtrl::buildViews() {
  setAutomaticallyAdjustsScrollViewInsets(true);
  setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  navigationView()->setLeftBtnTitle("", "nav_back", "nav_back_hover", 1);

  const plat::Rect screen = plat::Screen::main().bounds();
  content_ = std::make_shared<plat::View>(plat::Rect{{0, 64}, {screen.size.width, screen.size.height - 64}});
  content_->setBackgroundColor(plat::Color::rgb255(0xF1, 0xF1, 0xF1));
  view()->addSubview(content_);
  const double b = content_->frame().size.width;
  const std::weak_ptr<SetCtrl> weakSelf = self<SetCtrl>();
  // Wraps a member method as a button target. The screen holds its buttons and they hold these
  // closures, so a strong pointer here would keep the screen alive for good.
  const auto act = [weakSelf](void (SetCtrl::*method)()) {
    return [weakSelf, method](plat::Control&) {
      if (const auto s = weakSelf.lock()) ((*s).*method)();
    };
  };

  // Group 1: the mobile-network switch and the image cache.
  const auto group1 = buildGroup(15, b);
  centreY(label(group1, {{15, 0}, {190, 17}}, localStringByKey("ls_cellular_play_download"), 17),
          kGroupHeight * 0.25);
  mySwitch_ = std::make_shared<JWUISwitch>(plat::Rect{{b - 78, 0}, {61, 29}}, "", "");
  centreY(mySwitch_, kGroupHeight * 0.25);
  mySwitch_->setUserInteractionEnabled(true);
  mySwitch_->setStatus(CommonData::sharedInstance()->isDownloadInAllNetwork() ? JWUISwitch::kOn
                                                                              : JWUISwitch::kOff);
  // Set after the initial state, so that building the screen writes nothing.
  mySwitch_->setDelegate(self<SetCtrl>());
  mySwitch_->addTarget(act(&SetCtrl::switchChanged), plat::kValueChanged);
  group1->addSubview(mySwitch_);

  cacheButton_ = rowButton(group1, kRowHeight, b);
  cacheButton_->addTarget(act(&SetCtrl::cleanCache), plat::kTouchUpInside);
  centreY(label(cacheButton_, {{15, 0}, {120, 17}}, kCleanTitle, 17), kRowHeight / 2);
  // Its figure ends where the version's below it does, on any width of screen.
  cacheNumLabel_ = label(cacheButton_, {{b - 136, 0}, {120, 17}}, cacheNum_, 12);
  cacheNumLabel_->setTextAlignment(plat::TextAlignment::Right);
  cacheNumLabel_->setTextColor(kGreyText);
  centreY(cacheNumLabel_, kRowHeight / 2);
  indicatorView_ = std::make_shared<CMActivityIndicatorView>(imageFrombundle("common-loadingBlue"));
  const plat::Size spinner = indicatorView_->frame().size;
  // The spinner's right edge stays 15 points from the row's, whatever the image's size: 20 wide
  // puts its centre at b - 25.
  indicatorView_->setCenter({b - 15 - spinner.width / 2, kRowHeight / 2});
  indicatorView_->setHidden(true);
  cacheButton_->addSubview(indicatorView_);
  // Added after the row buttons, as their background images would otherwise cover the lines.
  groupLines(group1, b);

  // Group 2: the version and the about page.
  const auto group2 = buildGroup(kGroupHeight + 30, b);
  versionButton_ = rowButton(group2, 0, b);
  versionButton_->addTarget(act(&SetCtrl::CheckUpdate), plat::kTouchUpInside);
  centreY(label(versionButton_, {{15, 0}, {75, 17}}, localStringByKey("ls_version_update"), 17),
          kRowHeight / 2);
  // One flag picks what the right end of the row shows, since the arrow and the version text share
  // that space: with a new version the dot and the arrow, else the text.
  const bool haveNew = CommonData::sharedInstance()->m_HaveNewVersion;
  hasNewVersionImage_ = std::make_shared<plat::ImageView>(imageFrombundle("common_remind_red"));
  hasNewVersionImage_->setCenter({b - 35 - hasNewVersionImage_->frame().size.width / 2, kRowHeight / 2});
  hasNewVersionImage_->setHidden(!haveNew);
  versionButton_->addSubview(hasNewVersionImage_);
  directImage2_ = std::make_shared<plat::ImageView>(plat::Rect{{b - 22, 0}, {8, 14}});
  directImage2_->setImage(imageFrombundle("set-rightDirect.png"));
  centreY(directImage2_, kRowHeight / 2);
  directImage2_->setHidden(!haveNew);
  versionButton_->addSubview(directImage2_);
  myVersion_ = "v" + AboutBoard::bundleVersion();
  newVersionLabel_ = label(versionButton_, {{b - 116, 0}, {100, 12}},
                           ZUQTypedFormat::format(localStringByKey("ls_current_version"), {myVersion_}), 12);
  newVersionLabel_->setTextAlignment(plat::TextAlignment::Right);
  newVersionLabel_->setTextColor(kGreyText);
  centreY(newVersionLabel_, kRowHeight / 2);
  newVersionLabel_->setHidden(haveNew);
  activityView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  activityView_->setFrame({{b - 44, (kRowHeight - 30) / 2}, {30, 30}});
  activityView_->setHidden(true);
  versionButton_->addSubview(activityView_);
  isNewVersion_ = false;

  aboutButton_ = rowButton(group2, kRowHeight, b);
  aboutButton_->addTarget(act(&SetCtrl::goToAboutView), plat::kTouchUpInside);
  centreY(label(aboutButton_, {{15, 0}, {120, 17}}, localStringByKey("ls_about_us"), 17), kRowHeight / 2);
  auto arrow = std::make_shared<plat::ImageView>(plat::Rect{{b - 25, 0}, {8, 14}});
  arrow->setImage(imageFrombundle("set-rightDirect.png"));
  centreY(arrow, kRowHeight / 2);
  aboutButton_->addSubview(arrow);
  groupLines(group2, b);

  // The sign-out button.
  logoutView_ = std::make_shared<plat::Button>(plat::Rect{{0, 2 * kGroupHeight + 45}, {b, 50}});
  logoutView_->setBackgroundColor(plat::Color::whiteColor());
  logoutView_->setBackgroundImage(imageFrombundle("common_bg_white.jpg"), plat::kStateNormal);
  logoutView_->setBackgroundImage(imageFrombundle("comonBg_e4e4e4.jpg"), plat::kStateHighlighted);
  logoutView_->setBackgroundImage(imageFrombundle("comonBg_e4e4e4.jpg"), plat::kStateSelected);
  logoutView_->addTarget(act(&SetCtrl::logout), plat::kTouchUpInside);
  content_->addSubview(logoutView_);
  const auto logoutTitle =
      label(logoutView_, {{(b - 100) / 2, (50 - 17) / 2.0}, {100, 17}}, kLogoutButton, 17);
  logoutTitle->setTextAlignment(plat::TextAlignment::Center);
  logoutTitle->setTextColor(plat::Color::rgb255(0xF1, 0x59, 0x59));
  // The button is 50 high, so its lines lie at 0 and 49.4 and end on its edges.
  for (const double y : {0.0, 50 - kLineHeight})
    JWUIViewSRV::GetLabelByText("", logoutView_, {{0, y}, {b, kLineHeight}}, kLineColor, 0, 12)
        ->setBackgroundColor(kLineColor);

  // The cache-cleared banner, under the navigation bar and invisible until a clearing.
  cacheCleanSucessView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 64}, {b, 40}});
  cacheCleanSucessView_->setImage(imageFrombundle("common_Bg_warn").stretchableImage(10, 10));
  cacheCleanSucessView_->setAlpha(0);
  const auto bannerText = label(cacheCleanSucessView_, {{0, 10}, {b, 20}}, kCleanedText, 13);
  bannerText->setTextAlignment(plat::TextAlignment::Center);
  bannerText->setTextColor(plat::Color::whiteColor());
  // The banner belongs to view(), not content_, so its y of 64 is measured from the top of the
  // screen's view; the navigation bar is then raised above the newly added views.
  view()->addSubview(cacheCleanSucessView_);
  view()->bringSubviewToFront(navigationView());
}

double SetCtrl::cacheSize() const {
  return RZPubFunction::fileSizeForDir(cacheFoderPath_);
}

std::string SetCtrl::cacheNumOfFolder(const std::string& folder) {
  return MoreSetCtrl::cacheSizeTextOfMiB(RZPubFunction::fileSizeForDir(folder));
}

void SetCtrl::refreshData() {
  cacheNum_ = cacheNumOfFolder(cacheFoderPath_);
  if (cacheNumLabel_) cacheNumLabel_->setText(cacheNum_);
}

void SetCtrl::writeNoWifiSetting(long long value) {
  const auto defaults = plat::UserDefaults::standard();
  // The switch tells both its delegate and its targets, and the switch put back tells them again:
  // a value the store already holds (an absent one reads as off) is not written again.
  if (defaults->integerForKey(CommonData::kDownloadNoWifiKey) == value) return;
  // True from writeDefaults ends the method; otherwise the switch goes back to what the setting
  // reads now. That setStatus calls in here again, and the equality test above stops the second
  // pass when the value matches the store.
  if (QYVPersonChange::writeDefaults(defaults, {{CommonData::kDownloadNoWifiKey, plat::Value(value)}},
                                     view()))
    return;
  if (mySwitch_)
    mySwitch_->setStatus(CommonData::sharedInstance()->isDownloadInAllNetwork() ? JWUISwitch::kOn
                                                                                : JWUISwitch::kOff);
}

// Any status but off is written as 1, and a missing switch as 0.
void SetCtrl::switchChanged() {
  writeNoWifiSetting(mySwitch_ && mySwitch_->status() != JWUISwitch::kOff ? 1 : 0);
}

// The delegate's number is stored as it comes, so this route and switchChanged write the same
// value only while kOn is 1 and kOff is 0.
void SetCtrl::JWUISwitchSetStatus(unsigned long long status) {
  writeNoWifiSetting(static_cast<long long>(status));
}

// Only asks; the deletion waits for the confirm button. Sizes up to 0.001 count as empty, the same
// limit up to which the row reads "0MB", so the user is not asked to clear a cache shown as
// nothing.
void SetCtrl::cleanCache() {
  const double size = cacheSize();
  if (std::fabs(size) <= 0.001) {
    alert_ = std::make_shared<plat::AlertView>(localStringByKey(kNoCacheTitleKey), "",
                                               localStringByKey("lk_confirm"));
    alert_->setTag(kNoCacheAlertTag);
  } else {
    alert_ = std::make_shared<plat::AlertView>(kCleanTitle, kCleanMessage, localStringByKey("lk_cancel"),
                                               std::vector<std::string>{localStringByKey("lk_confirm")});
    alert_->setTag(kCleanAlertTag);
  }
  alert_->setDelegate(self<SetCtrl>());
  alert_->show();
}

// Serves both kinds of dialog. For the sheet, index 0 is the sign-out button. For an alert, 0 is
// cancel and 1 confirm, and the tag is needed because the no-cache alert has nothing to carry out.
void SetCtrl::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (alert.isActionSheet()) {
    if (index != 0) return;
    const std::weak_ptr<SetCtrl> weakSelf = self<SetCtrl>();
    // The weak pointer makes the delayed sign-out lapse when the screen is gone before the time is
    // up.
    plat::DispatchQueue::main()->after(millis(kLogoutDelaySeconds), [weakSelf] {
      if (const auto s = weakSelf.lock()) s->logoutBackGroupRefresh();
    });
    return;
  }
  if (alert.tag() == kCleanAlertTag && index == 1) cleanCacheAction();
}

// Runs the deletion in place, so the method returns only when the disk work is over.
void SetCtrl::cleanCacheAction() {
  indicatorView_->setHidden(false);
  indicatorView_->startAnimating();
  std::error_code error;
  // remove_all counts the folder itself, so three files in it give 4 and an empty folder gives 1.
  // On an error it returns the largest uintmax_t value, which also passes the test for more than
  // 0; that is why error is checked as well, after the call. A folder that is not there skips the
  // call and counts as not removed.
  const bool removed = std::filesystem::exists(cacheFoderPath_, error) &&
                       std::filesystem::remove_all(cacheFoderPath_, error) > 0 && !error;
  const std::weak_ptr<SetCtrl> weakSelf = self<SetCtrl>();
  if (removed) {
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
    cacheCleanSucessView_->setAlpha(1);
    // The banner stays fully visible for kBannerSeconds and then fades over kFadeSeconds. The
    // animation block holds the view itself, so it does not depend on the screen living on.
    plat::DispatchQueue::main()->after(millis(kBannerSeconds), [weakSelf] {
      const auto s = weakSelf.lock();
      if (!s) return;
      const auto banner = s->cacheCleanSucessView_;
      plat::View::animate(kFadeSeconds, [banner] { banner->setAlpha(0); });
    });
  } else {
    // No banner here: the spinner simply turns on for kBannerSeconds and is then taken away.
    plat::DispatchQueue::main()->after(millis(kBannerSeconds), [weakSelf] {
      const auto s = weakSelf.lock();
      if (!s) return;
      const auto indicator = s->indicatorView_;
      plat::View::animate(kFadeSeconds, [indicator] {
        indicator->stopAnimating();
        indicator->setHidden(true);
      });
    });
  }
  // Measured after either outcome, so a deletion that stopped half-way shows what is left.
  refreshData();
}

void SetCtrl::CheckUpdate() {
  if (isUpdateCheck_) return;
  if (RZPubFunction::currentNetworkStatus() == 0) {
    presentMessageTips(kNoNetworkTip);
    return;
  }
  // Set only once the network test has passed, so a tap made offline can be repeated, while a
  // second tap after this tip returns at the first test.
  isUpdateCheck_ = true;
  presentMessageTips(kNoUpdateTip);
}

void SetCtrl::goToAboutView() {
  if (!aboutBoard_) aboutBoard_ = std::make_shared<AboutBoard>();
  if (const auto nav = navigationController()) nav->pushViewController(aboutBoard_, true);
}

void SetCtrl::logout() {
  // With downloads open the title carries their number, so 3 of them put 3 into the format; 0
  // picks the plain title. The answer arrives in clickedButtonAtIndex.
  const int downloading = JWDownloadManage::shareInstance()->getDownloadingTask();
  const std::string title = downloading != 0 ? ZUQTypedFormat::format(std::string(kLogoutTitleWithDownloads),
                                                                      {static_cast<long long>(downloading)})
                                             : std::string(kLogoutTitle);
  const auto sheet = BaseActionSheet::create(title, self<SetCtrl>(), kLogoutCancel, kLogoutButton);
  sheet->showInView(view());
}

// Each step stands to the left of && so that it runs even when an earlier one failed; with cleared
// first, one failure would skip the rest. The result is true only when all the steps that report
// one succeeded.
bool SetCtrl::forgetSignIn() {
  bool cleared = LoginController::setRememberedPassword(std::nullopt);
  // Without this a stored token would sign the next start in again with no password asked.
  cleared = OZBSDK::forgetSession() && cleared;
  // The copies the screens were given go with it (a drawer outlives the sign-out).
  UserInfoModel::forgetAccessTokens();
  const auto defaults = plat::UserDefaults::standard();
  cleared = ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(kSidKey)) && cleared;
  cleared =
      ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(false), CommonData::kUserLoginKey)) && cleared;
  return ZXU_LOG_IF_UNWRITTEN(defaults->synchronize()) && cleared;
}

void SetCtrl::logoutBackGroupRefresh() {
  // A sign-out always ends the session, whatever the disk takes: on a shared phone the next
  // person must not find the first one's account. Every step is taken; the keychain's need no
  // room, and the store holds a refused change (reads see it at once) and writes it again by
  // itself. The person is told when something could not be cleared from the disk.
  JWDownloadManage::shareInstance()->pauseAllDownloadTask();
  const bool cleared = forgetSignIn();
  // The page goes: the word is on the window.
  if (!cleared) QYVToastHud::instance()->show(true, std::string(kLogoutNotCleared));
  const auto me = self<SetCtrl>();  // the pop may release the last other hold on the screen
  if (const auto nav = navigationController()) nav->popViewController(false);
  // By the time observers run, the clearing of the stored sign-in has been attempted in full and
  // the screen has been popped without animation.
  plat::NotificationCenter::defaultCenter()->post(
      kMainViewNotification, {}, plat::Value::dictionary({{kMsgCenterKey, plat::Value(kSignOutCommand)}}));
}
