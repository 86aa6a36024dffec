/*
 * Covers the screen with a dimming picture and a card that names a task and its end time, taken
 * from ZUQLinkinInfo. The views are built on CREATE_VIEWS, and the text is filled in then and
 * again on each WILL_APPEAR. The close button and a tap near the screen's edges both end in
 * close(), which takes the view away and posts kClosedNotification.
 */
#include "elearning/shell/TaskRemindCtrl.h"

#include <algorithm>

#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kMinimumCloseSize = 30;

// Stretches from the picture's middle, so corners and borders keep their size: a 40 by 20 picture
// gets caps of 20 and 10.
plat::Image stretched(const std::string& name) {
  const auto image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

void TaskRemindCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
  if (signal == appfw::BoardSignal::WILL_APPEAR) refreshUI();
}

void TaskRemindCtrl::buildViews() {
  navigationView()->setHidden(true);
  const plat::Rect screen = plat::Screen::main().bounds();
  // Scales heights to the screen, with 568 as 1. On a 480-high screen f is about 0.845, and the
  // 50-high title band becomes about 42.
  const double f = screen.size.height / 568;

  plat::Rect bgFrame = screen;
  if (systemVersionLowerThan("7.0")) {
    // Moving up by 40 and growing by 40 leaves the bottom edge in place: on a 480-high screen the
    // background runs from -40 to 480.
    bgFrame.origin.y -= 40;
    bgFrame.size.height += 40;
  }
  bgView_ = std::make_shared<plat::ImageView>(bgFrame);
  bgView_->setImage(stretched("common_Bg_tips（#000-70%）.png"));
  bgView_->setUserInteractionEnabled(true);
  view()->addSubview(bgView_);

  const double cardWidth = bgFrame.size.width - 30;
  // On a 320 by 568 screen the card is 320 - 30 = 290 wide and 568 - 273 = 295 high.
  const double cardHeight = bgFrame.size.height - 273 * f;
  card_ = std::make_shared<plat::ImageView>(plat::Rect{{15, 0}, {cardWidth, cardHeight}});
  card_->setImage(stretched("course_main_tip_bg"));
  card_->setUserInteractionEnabled(true);
  card_->setCenter(view()->center());
  bgView_->addSubview(card_);

  title_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {cardWidth, 50 * f}});
  title_->setCenter({cardWidth / 2, 25 * f});
  title_->setText(kTitle);
  title_->setTextColor(plat::Color::whiteColor());
  title_->setFont(plat::Font::named("TrebuchetMS-Bold", 17));
  title_->setTextAlignment(plat::TextAlignment::Center);
  title_->setBackgroundColor(plat::Color::clearColor());
  card_->addSubview(title_);

  const auto closeImage = imageFrombundle("course_close");
  // At the picture's size; a missing picture still leaves a button to press.
  const double closeWidth = std::max(closeImage.width(), kMinimumCloseSize);
  const double closeHeight = std::max(closeImage.height(), kMinimumCloseSize);
  // Leaves 10 between the button and the card's right edge: with a 290-wide card and a 30-wide
  // button x is 250.
  closeButton_ =
      std::make_shared<plat::Button>(plat::Rect{{cardWidth - 10 - closeWidth, 5}, {closeWidth, closeHeight}});
  closeButton_->setBackgroundImage(closeImage);
  // Both handlers below belong to views this controller holds, so a strong pointer in them would
  // keep the controller alive for good.
  const std::weak_ptr<TaskRemindCtrl> weakSelf = self<TaskRemindCtrl>();
  closeButton_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto me = weakSelf.lock()) me->close();
      },
      plat::kTouchUpInside);
  card_->addSubview(closeButton_);

  const auto taskImage = imageFrombundle("course_task");
  // The icon starts 10 below the title band, and the label is placed from the icon's frame, so
  // both follow the screen's scale and the picture's height.
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{(cardWidth - taskImage.width()) / 2, 50 * f + 10},
                                                           {taskImage.width(), taskImage.height()}});
  icon->setImage(taskImage);
  icon->setBackgroundColor(plat::Color::clearColor());
  card_->addSubview(icon);

  contentLable_ = std::make_shared<plat::Label>(
      plat::Rect{{15, icon->frame().origin.y + icon->frame().size.height + 10}, {cardWidth - 30, 70}});
  contentLable_->setTextAlignment(plat::TextAlignment::Center);
  contentLable_->setNumberOfLines(0);
  contentLable_->setFont(plat::Font::systemFont(14));
  contentLable_->setTextColor(plat::Color::whiteColor());
  contentLable_->setBackgroundColor(plat::Color::clearColor());
  card_->addSubview(contentLable_);

  tap_ = std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer& tap) {
    if (const auto me = weakSelf.lock()) me->TapAction(tap);
  });
  tap_->setNumberOfTapsRequired(1);
  bgView_->addGestureRecognizer(tap_);
  refreshUI();
}

void TaskRemindCtrl::refreshUI() {
  // The label exists only after buildViews(), so a refresh that comes earlier is skipped;
  // buildViews() ends with one of its own.
  if (!contentLable_) return;
  const auto linkin = ZUQLinkinInfo::shareInstance();
  contentLable_->setText(
      ZUQTypedFormat::format(std::string(kMessageFormat), {linkin->endtime, linkin->taskName}));
}

// The recogniser sits on the whole background, so taps on the card can arrive here too and are
// sorted out by position.
void TaskRemindCtrl::TapAction(plat::GestureRecognizer& recognizer) {
  const auto* tap = dynamic_cast<plat::TapGestureRecognizer*>(&recognizer);
  if (recognizer.state() != plat::GestureRecognizer::State::Ended || !tap || tap->numberOfTapsRequired() != 1)
    return;
  // Measured in the background's own coordinates, to match the size it is compared with. A point
  // exactly on a margin counts as inside and keeps the reminder open.
  const plat::Point at = recognizer.locationInView(bgView_.get());
  const plat::Size size = bgView_->frame().size;
  if (at.x < kSideMargin || at.x > size.width - kSideMargin || at.y < kTopBottomMargin ||
      at.y > size.height - kTopBottomMargin)
    close();
}

void TaskRemindCtrl::close() {
  // Asking for view() could load it just to remove it, hence the check. The notification is posted
  // either way, so observers hear of every close.
  if (isViewLoaded()) view()->removeFromSuperview();
  plat::NotificationCenter::defaultCenter()->post(kClosedNotification);
}
