/*
 * Builds and drives a screen that shows how many records wait in the offline queue and follows a
 * run of it. CREATE_VIEWS reads the counts and builds the view tree; WILL_APPEAR reads the count
 * again and sets the button to match it and the network. A tap plays a short animation whose
 * completion starts the queue, and each change notification from the queue then advances the
 * counter and the bar until the counter equals the total. The four text rows lie on top of each
 * other in the panel, so each state shows its row and hides the one before.
 */
#include "elearning/account/More/SynchroRecordCtrl.h"

#include <cmath>

#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kSecondsPerDay = 86400;
// The rows share this top and differ only in their hidden flag. 120 + 50 gives the panel's 170
// points, so a row ends exactly at the panel's bottom edge.
constexpr double kRowTop = 120;
constexpr double kRowHeight = 50;
// The marks' top in the panel, their centres' distance from its middle, a caption's width.
constexpr double kMarkTop = 16.5;
constexpr double kMarkSpacing = 55;
constexpr double kCaptionWidth = 80;
const plat::Color kLineColor = plat::Color::rgb255(0xC8, 0xC8, 0xC8);

// Centres a 17-point label in the row's height: (50 - 17) / 2 puts its top at 16.5. The row holds
// the label, so callers keep the returned pointer only where they need the label later.
std::shared_ptr<plat::Label> rowLabel(const std::shared_ptr<plat::View>& row, double x, double width,
                                      const std::string& text) {
  auto label = std::make_shared<plat::Label>(plat::Rect{{x, (kRowHeight - 17) / 2}, {width, 17}});
  label->setFont(plat::Font::systemFont(17));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(text);
  row->addSubview(label);
  return label;
}

std::shared_ptr<plat::View> makeRow(const std::shared_ptr<plat::View>& panel, double width, bool hidden) {
  auto row = std::make_shared<plat::View>(plat::Rect{{0, kRowTop}, {width, kRowHeight}});
  row->setBackgroundColor(plat::Color::clearColor());
  row->setHidden(hidden);
  panel->addSubview(row);
  return row;
}

void addLine(const std::shared_ptr<plat::View>& parent, plat::Rect frame) {
  auto line = std::make_shared<plat::View>(frame);
  line->setBackgroundColor(kLineColor);
  parent->addSubview(line);
}

// The caps are cut to whole points, so a picture 15 points wide gets a left cap of 7. The corners
// keep their shape while the middle is stretched to the button or bar.
plat::Image stretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

// Counts spans of 86400 seconds, not calendar days: 47 hours give 1.96 and so 1. A time in the
// future gives a negative span, which also ends as 0.
std::int32_t SynchroRecordCtrl::daysSince(const std::optional<plat::Date>& since) {
  if (!since) return 0;
  const double days = (plat::Date::now().secondsSince1970 - since->secondsSince1970) / kSecondsPerDay;
  return days < 1 ? 0 : static_cast<std::int32_t>(std::trunc(days));
}

// 100 is still printed as a number and 101 is the first to become "100+", which keeps a large
// total to four characters in its 30-point label.
std::string SynchroRecordCtrl::totalText(std::int32_t total) {
  return total > 100 ? std::string("100+") : std::to_string(total);
}

// CREATE_VIEWS has to come before WILL_APPEAR, because buildScreen sets the queue pointer and the
// button that the second branch uses.
void SynchroRecordCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildScreen();
  if (signal == appfw::BoardSignal::WILL_APPEAR) {
    showNavigationBarAnimated(false);
    setLeftPanPopCtrlEnabled(true);
    notSynchroNums_ = myOfflineDataManage_->getOfflineDataCount();
    refreshButton();
  }
}

// The order matters: the counts are read first because the labels are made from them, and the
// adjustments for an empty queue or a short wait come near the end because they change views that
// must already exist.
void SynchroRecordCtrl::buildScreen() {
  setAutomaticallyAdjustsScrollViewInsets(true);
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  navigationView()->setLeftBtnTitle("", "nav_back.png", "nav_back_hover.png", 1);
  navigationView()->setHidden(true);
  setTitle(kTitle);
  // This object holds the buttons and the buttons hold their handlers, so a shared pointer
  // captured there would form a cycle and keep the screen alive. The weak one simply finds nothing
  // once the screen is gone.
  const std::weak_ptr<SynchroRecordCtrl> weakSelf = self<SynchroRecordCtrl>();
  backButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  backButton_->setImage(imageFrombundle("faq_bak_normal"), plat::kStateNormal);
  backButton_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  backButton_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->leftButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(backButton_));

  myOfflineDataManage_ = OfflineDataManage::sharedInstance();
  notSynchroNums_ = myOfflineDataManage_->getOfflineDataCount();
  lastSynchronousDate_ = myOfflineDataManage_->lastSynchronousDate();
  lastSyTime_ = lastSynchronousDate_ ? lastSynchronousDate_->secondsSince1970 : 0;
  // Records with no waiting-since time (a crash before it was stored) count as waiting 0 days,
  // not the days since 1970.
  notSynchrodays_ = daysSince(lastSynchronousDate_);

  const auto root = view();
  root->setBackgroundColor(plat::Color::whiteColor());
  const double width = root->frame().size.width;
  const double height = root->frame().size.height;
  // The background reaches kRemindHeight below the root's bottom edge, so that moveBackgroundUp
  // uncovers no gap. With a root 667 high it starts at 64, is 668 high and ends at 732; moved up
  // by 65 it ends at 667.
  BgView_ = std::make_shared<plat::View>(
      plat::Rect{{0, kNavigationHeight}, {width, height + kRemindHeight - kNavigationHeight}});
  BgView_->setBackgroundColor(plat::Color::rgb255(0xF8, 0xF8, 0xF8));
  root->addSubview(BgView_);

  remindView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kRemindHeight}});
  remindView_->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  BgView_->addSubview(remindView_);
  auto info = std::make_shared<plat::ImageView>(plat::Rect{{15, (kRemindHeight - 26) / 2}, {38, 26}});
  info->setImage(imageFrombundle("set-synchro-topInfo"));
  remindView_->addSubview(info);
  // The text starts 15 points after the picture (15 + 38 + 15 = 68) and stops 15 points before the
  // right edge. Zero lines means no line limit, so a long translation wraps within the 40 points.
  labelRemind_ =
      std::make_shared<plat::Label>(plat::Rect{{68, (kRemindHeight - 40) / 2}, {width - 68 - 15, 40}});
  labelRemind_->setFont(plat::Font::systemFont(14));
  labelRemind_->setNumberOfLines(0);
  labelRemind_->setText(
      ZUQTypedFormat::format(std::string(kRemindFormat), {static_cast<long long>(notSynchrodays_)}));
  remindView_->addSubview(labelRemind_);

  pointOutView_ = std::make_shared<plat::View>(plat::Rect{{0, kRemindHeight}, {width, kPanelHeight}});
  pointOutView_->setBackgroundColor(plat::Color::whiteColor());
  BgView_->addSubview(pointOutView_);
  // The platform's cloud and this phone stand side by side about the middle, each named under it.
  cloundImage_ = std::make_shared<plat::ImageView>(imageFrombundle("my-tuBuXueShi-cloud"));
  // The centre is worked out from the picture's own height so that its top edge lands on kMarkTop:
  // a picture 60 points high gets its centre at 16.5 + 30 = 46.5.
  cloundImage_->setCenter({width / 2 - kMarkSpacing, kMarkTop + cloundImage_->frame().size.height / 2});
  pointOutView_->addSubview(cloundImage_);
  phoneImageView_ = std::make_shared<plat::ImageView>(imageFrombundle("my-tuBuXueShi-phone"));
  phoneImageView_->setCenter({width / 2 + kMarkSpacing, kMarkTop + phoneImageView_->frame().size.height / 2});
  pointOutView_->addSubview(phoneImageView_);
  // Places a caption from its mark's frame, so the mark must have its final centre first. The two
  // centres are 110 points apart and a caption is 80 wide, which leaves 30 points between the
  // captions at any screen width.
  const auto caption = [&](const plat::ImageView& mark, const std::string& text) {
    auto label = std::make_shared<plat::Label>(
        plat::Rect{{mark.center().x - kCaptionWidth / 2, mark.frame().maxY() + 2}, {kCaptionWidth, 15}});
    label->setFont(plat::Font::systemFont(12));
    label->setTextColor(plat::Color::rgb255(0x66, 0x66, 0x66));
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setText(text);
    pointOutView_->addSubview(label);
    return label;
  };
  cloudCaption_ = caption(*cloundImage_, localStringByKey("ls_sync_platform"));
  phoneCaption_ = caption(*phoneImageView_, localStringByKey("ls_sync_device"));
  xuanZImageView_ = std::make_shared<plat::ImageView>(imageFrombundle("my-tuBuXueShi-jianTouXuanZhuan"));
  // The arrow is added after the cloud and so is drawn over it. SynchroRecord repeats the same
  // 2-point offset when it moves the pair, which keeps them aligned.
  xuanZImageView_->setCenter({cloundImage_->center().x, cloundImage_->center().y + 2});
  xuanZImageView_->setHidden(true);
  pointOutView_->addSubview(xuanZImageView_);
  addLine(pointOutView_, {{15, kRowTop}, {width - 15, 0.5}});
  buildRows(width);
  // percent_ is 0 until the first report, so the bar starts with no width; SynchringRecord later
  // sets the same frame with a larger one. Being added after the rows, the bar is drawn over their
  // lowest 4 points.
  rateView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, kPanelHeight - 4}, {width * percent_, 4}});
  rateView_->setImage(stretched("course-main-tableProgress"));
  pointOutView_->addSubview(rateView_);
  addLine(pointOutView_, {{0, kPanelHeight - 0.5}, {width, 0.5}});

  // 65 + 170 + 65 = 300: the reminder, the panel and an empty strip as high as the reminder. The
  // lower view takes what is left of the background.
  const double bottomTop = kRemindHeight + kPanelHeight + kRemindHeight;
  viewButtom_ = std::make_shared<plat::View>(
      plat::Rect{{0, bottomTop}, {width, BgView_->frame().size.height - bottomTop}});
  viewButtom_->setBackgroundColor(plat::Color::rgb255(0xF8, 0xF8, 0xF8));
  BgView_->addSubview(viewButtom_);
  // Across the screen, 15 points in from each side (a fixed 290 wrapped it at 305 of 375 points).
  auto explanation = std::make_shared<plat::Label>(plat::Rect{{15, 25}, {width - 30, 60}});
  explanation->setFont(plat::Font::systemFont(14));
  explanation->setTextColor(plat::Color::grayColor());
  explanation->setNumberOfLines(0);
  explanation->setText(localStringByKey("ls_sync_explain"));
  viewButtom_->addSubview(explanation);

  // The button belongs to the root and not to BgView_, so it stays at the bottom of the screen
  // when the background moves up.
  btnSynchro_ = std::make_shared<plat::Button>(plat::Rect{{0, height - 44}, {width, 44}});
  btnSynchro_->layer().setCornerRadius(8);
  btnSynchro_->titleLabel()->setFont(plat::Font::systemFont(17));
  btnSynchro_->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  // Enabled only as a starting look: noSynchroNumsAction below and refreshButton on WILL_APPEAR
  // set it from the count and the network.
  setButtonLook(kSyncTitle, true);
  btnSynchro_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->SynchroRecord();
      },
      plat::kTouchUpInside);
  root->addSubview(btnSynchro_);

  // Both adjustments may apply, as an empty queue can also have waited 0 days. Each moves the
  // background to the same fixed origin, so the second call shifts nothing further.
  if (notSynchroNums_ == 0) noSynchroNumsAction();
  if (notSynchrodays_ < 1) setRemindViewHidn(true);

  root->bringSubviewToFront(navigationView());
  // The handler does not look at the notification's content: each post counts as one record dealt
  // with.
  plat::NotificationCenter::defaultCenter()->addObserver(self<SynchroRecordCtrl>(),
                                                         OfflineDataManage::kArrayChangeNotification,
                                                         [weakSelf](const plat::Notification&) {
                                                           if (const auto s = weakSelf.lock())
                                                             s->SynchringRecord();
                                                         });
}

// Needs the panel and the count to be ready. Row 1 shows the waiting total, row 2 that there is
// nothing to send, row 3 the progress of a run and row 4 its end; only row 1 starts visible.
void SynchroRecordCtrl::buildRows(double width) {
  lbView1_ = makeRow(pointOutView_, width, false);
  // Three labels make one sentence around the number, at 80 to 116, 121 to 151 and 156 to 246,
  // with 5 points between them. The number has its own label so that it can have its own colour.
  labelPointOut_ = rowLabel(lbView1_, 80, 36, localStringByKey("ls_sync_count_before"));
  numLabel_ = rowLabel(lbView1_, 121, 30, totalText(notSynchroNums_));
  // The count in the orange of the rest of the study pages, deep enough to read on white (3.2:1).
  numLabel_->setTextColor(plat::Color::rgb255(0xDE, 0x73, 0x00));
  labelP_ = rowLabel(lbView1_, 156, 90, localStringByKey("ls_sync_count_after"));

  lbView2_ = makeRow(pointOutView_, width, true);
  // Centred for the given width: 375 points put the 200-point label at 87.5. Its text never
  // changes, so no pointer is kept.
  rowLabel(lbView2_, (width - 200) / 2, 200, kNothingText);

  lbView3_ = makeRow(pointOutView_, width, true);
  rowLabel(lbView3_, 77, 75, kSyncingTitle);
  // Stays empty until the first report writes 1 into it; the total beside it is fixed when the row
  // is built.
  areadySynchroLabel_ = rowLabel(lbView3_, 157, 30, "");
  areadySynchroLabel_->setTextColor(plat::Color::rgb255(21, 140, 219));
  allNumLabel_ = rowLabel(lbView3_, 193, 96,
                          ZUQTypedFormat::format(localStringByKey("ls_sync_of_d_records"),
                                                 {static_cast<long long>(notSynchroNums_)}));

  lbView4_ = makeRow(pointOutView_, width, true);
  rowLabel(lbView4_, (width - 200) / 2, 200, kFinishedText);
}

void SynchroRecordCtrl::setButtonLook(const std::string& title, bool enabled) {
  btnSynchro_->setTitle(title, plat::kStateNormal);
  // A deep blue under the white title, so 立即同步 reads (5.7:1). The grey is the disabled look
  // itself: given for that state, it is drawn as it is rather than faded again, so 未联网 reads.
  const auto look = stretched(enabled ? "my-tuBuXueShi-btnBlue" : "my-tuBuXueShi-btnGray");
  btnSynchro_->setBackgroundImage(look, plat::kStateNormal);
  btnSynchro_->setBackgroundImage(stretched("my-tuBuXueShi-btnGray"), plat::kStateDisabled);
  // The title is set for both states, since a title left from an earlier call would otherwise show
  // up when the button changes state.
  btnSynchro_->setTitle(title, plat::kStateDisabled);
  btnSynchro_->setTitleColor(plat::Color::whiteColor(), plat::kStateDisabled);
  btnSynchro_->setEnabled(enabled);
}

void SynchroRecordCtrl::refreshButton() {
  // With nothing to send the button stays disabled, and still says when there is no network.
  const bool online = RZPubFunction::isConnectNetWork();
  // With 3 records waiting, a connection gives the sync title and an enabled button, and no
  // connection gives the offline title and a disabled one.
  setButtonLook(online ? kSyncTitle : kOfflineTitle, online && notSynchroNums_ >= 1);
}

void SynchroRecordCtrl::leftButtonPress() {
  defaultMsgCenter(1);
}

// Tags other than 1 are ignored. Without a navigation controller the notification is still posted
// and only the pop is left out.
void SynchroRecordCtrl::defaultMsgCenter(long long tag) {
  if (tag != 1) return;
  plat::NotificationCenter::defaultCenter()->post(kListNeedsUpdateNotification);
  if (const auto nav = navigationController()) nav->popViewController(true);
}

// 64 - 65 puts the background at -1, so the panel, which starts 65 points inside it, lands at 64
// where the hidden reminder used to begin. The origin is fixed rather than relative, so repeated
// calls do not add up.
void SynchroRecordCtrl::moveBackgroundUp() {
  BgView_->setOrigin({0, kNavigationHeight - kRemindHeight});
}

// The state for an empty queue: row 2 takes the place of row 1, and the button is disabled with or
// without a network, which only decides its title.
void SynchroRecordCtrl::noSynchroNumsAction() {
  remindView_->setHidden(true);
  moveBackgroundUp();
  lbView2_->setHidden(false);
  lbView1_->setHidden(true);
  btnSynchro_->setUserInteractionEnabled(false);
  setButtonLook(RZPubFunction::isConnectNetWork() ? kSyncTitle : kOfflineTitle, false);
}

void SynchroRecordCtrl::setRemindViewHidn(bool /*hidden*/) {
  remindView_->setHidden(true);
  moveBackgroundUp();
}

void SynchroRecordCtrl::SynchroRecord() {
  // Asked again at the tap because the connection may have dropped since the button was last set.
  // The tip is then the only effect, and rows, marks and counter stay as they were.
  if (!RZPubFunction::isConnectNetWork()) {
    presentFailureTips(localStringByKey(kNoNetworkKey));
    return;
  }
  const std::weak_ptr<SynchroRecordCtrl> weakSelf = self<SynchroRecordCtrl>();
  plat::View::animate(
      kAnimationSeconds,
      [weakSelf] {
        const auto s = weakSelf.lock();
        if (!s) return;
        // The cloud moves sideways to the middle of the panel and keeps its height; the arrow,
        // still hidden, goes along so that it is in place when it appears.
        const plat::Point centre{s->pointOutView_->frame().size.width / 2, s->cloundImage_->center().y};
        s->cloundImage_->setCenter(centre);
        s->xuanZImageView_->setCenter({centre.x, centre.y + 2});
        s->phoneImageView_->setAlpha(0);
        // The captions name the two ends of the sync, which becomes one turning mark.
        s->cloudCaption_->setAlpha(0);
        s->phoneCaption_->setAlpha(0);
        // Only the width grows and the origin stays, so the phone stretches to the right while it
        // fades out.
        plat::Rect phone = s->phoneImageView_->frame();
        phone.size.width = s->view()->frame().size.width;
        s->phoneImageView_->setFrame(phone);
        if (!s->remindView_->isHidden()) {
          s->remindView_->setHidden(true);
          s->moveBackgroundUp();
        }
      },
      [weakSelf](bool) {
        const auto s = weakSelf.lock();
        // If the screen went away during the 0.3 seconds of the animation, the run is not started
        // from here.
        if (!s) return;
        s->phoneImageView_->setHidden(true);
        s->xuanZImageView_->setHidden(false);
        s->lbView3_->setHidden(false);
        s->lbView1_->setHidden(true);
        // Started last, after the rows have been switched. A report arriving during this call then
        // meets row 3 already showing, and the lines above cannot undo what synchroFinished has
        // hidden.
        s->myOfflineDataManage_->startSynchronousOfflineData();
      });
}

// Handles one report from the queue. With 4 records, the first sets the counter to 1 and percent_
// to 0.25, which makes the bar 93.75 points wide on a 375-point panel; the fourth fills it and
// ends the run.
void SynchroRecordCtrl::SynchringRecord() {
  setButtonLook(kSyncingTitle, false);
  ++areadySynchroNums_;
  areadySynchroLabel_->setText(std::to_string(areadySynchroNums_));
  // A total of 0 would make the division meaningless, so the bar is then left alone.
  if (notSynchroNums_ != 0) {
    percent_ = static_cast<double>(areadySynchroNums_) / notSynchroNums_;
    rateView_->setFrame({{0, kPanelHeight - 4}, {pointOutView_->frame().size.width * percent_, 4}});
  }
  if (areadySynchroNums_ == notSynchroNums_) synchroFinished();
}

// Tells the other screens first, then shows the end state: row 4 alone, and no button, whichever
// row was visible before.
void SynchroRecordCtrl::synchroFinished() {
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post(kCourseProcessChangeNotification);
  center->post(kBackToMoreNotification);
  lbView1_->setHidden(true);
  lbView2_->setHidden(true);
  lbView3_->setHidden(true);
  btnSynchro_->setHidden(true);
  lbView4_->setHidden(false);
  // The closures share ownership of the two image views and do not touch this object, so the
  // closing animation can play to its end even if the screen is released meanwhile.
  const auto cloud = cloundImage_;
  const auto arrow = xuanZImageView_;
  plat::View::animate(
      kAnimationSeconds, [cloud] { cloud->setAlpha(0); },
      [cloud, arrow](bool) {
        // The arrow's picture is swapped while the cloud is faded out, and the cloud then fades
        // back in behind the finished mark.
        plat::View::animate(kAnimationSeconds, [cloud] { cloud->setAlpha(1); });
        arrow->setImage(imageFrombundle("my-tuBuXueShi-finished"));
      });
}
