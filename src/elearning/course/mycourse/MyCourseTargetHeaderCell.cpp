/*
 * Lays out a training's header row in code and draws its hours bar. The factory builds the cell
 * and then wires the button, since the handler needs a weak pointer to the finished cell. The
 * hours setters only store their numbers, so both must be set before one of the two progress
 * methods sizes the bar from shownShare. A tap runs from the button through buttonTap to the
 * weakly held delegate, with the stored train id.
 */
#include "elearning/course/mycourse/MyCourseTargetHeaderCell.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kHeight = 65;
// 62 + 3 makes 65, so the bar lies along the row's lower edge.
constexpr double kTrackY = 62;
constexpr double kTrackHeight = 3;

}  // namespace

std::shared_ptr<MyCourseTargetHeaderCell> MyCourseTargetHeaderCell::create(
    const std::string& reuseIdentifier) {
  auto cell = std::make_shared<MyCourseTargetHeaderCell>(Style::Default, reuseIdentifier);
  const std::weak_ptr<MyCourseTargetHeaderCell> weakCell = cell;
  cell->btnState_->addTarget(
      [weakCell](plat::Control&) {
        if (const auto me = weakCell.lock()) me->buttonTap();
      },
      plat::kTouchUpInside);
  return cell;
}

MyCourseTargetHeaderCell::MyCourseTargetHeaderCell(Style style, const std::string& reuseIdentifier)
    : plat::TableViewCell(style, reuseIdentifier) {
  const double width = plat::Screen::main().bounds().size.width;
  titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{15, 8}, {270, 20}});
  titleLabel_->setFont(plat::Font::systemFont(15));
  imageStatu_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 8}, {44, 17}});
  stateLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {44, 17}});
  stateLabel_->setFont(plat::Font::systemFont(11));
  stateLabel_->setTextAlignment(plat::TextAlignment::Center);
  // As a child of the mark the label moves and hides with it, which setTrainState relies on.
  imageStatu_->addSubview(stateLabel_);
  closingDate_ = std::make_shared<plat::Label>(plat::Rect{{15, 32}, {width / 2 - 15, 14}});
  closingDate_->setFont(plat::Font::systemFont(12));
  // At a width of 320 the date takes x 15 to 160 and the hours 160 to 280, clear of the indicator
  // at 290.
  userHourLabel_ = std::make_shared<plat::Label>(plat::Rect{{width / 2, 32}, {width / 2 - 40, 14}});
  userHourLabel_->setFont(plat::Font::systemFont(12));
  rateBgView_ = std::make_shared<plat::View>(plat::Rect{{0, kTrackY}, {width, kTrackHeight}});
  rateBgView_->setBackgroundColor(plat::Color::rgb255(0xE5, 0xE5, 0xE5));
  rateView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {0, kTrackHeight}});
  rateView_->setBackgroundColor(plat::Color::rgb255(0x39, 0xA5, 0xEC));
  // The bar sits inside the track, so its x of 0 is the track's left end.
  rateBgView_->addSubview(rateView_);
  imageIndicator_ = std::make_shared<plat::ImageView>(plat::Rect{{width - 30, (kHeight - 12) / 2}, {12, 12}});
  imageIndicator_->setImage(imageFrombundle("indicatorDown"));
  btnState_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {width, kHeight}});
  // The button comes last and covers the whole row, so it lies over the other parts and gets the
  // taps.
  for (const plat::ViewPtr& part : std::initializer_list<plat::ViewPtr>{
           titleLabel_, imageStatu_, closingDate_, userHourLabel_, rateBgView_, imageIndicator_, btnState_})
    contentView()->addSubview(part);
}

void MyCourseTargetHeaderCell::setTrainState(int state) {
  stateLabel_->setText(state == 1 || state == 2 ? localStringByKey(kLearningKey)
                       : state == 3             ? localStringByKey(kFinishedKey)
                                                : "");
  imageStatu_->setImage(imageFrombundle(state == 3 ? "finished" : "learning"));
  // For a state such as 0 or 4 the "learning" picture has been set above, but hiding the mark
  // keeps it from being seen.
  imageStatu_->setHidden(state < 1 || state > 3);
}

// 30 of 40 hours give 0.75, a bar of 240 on a track of 320. Without asked hours nothing is
// divided.
double MyCourseTargetHeaderCell::shownShare() const {
  return askedHours_ > 0 ? alreadyGetHours_ / askedHours_ : 0;
}

void MyCourseTargetHeaderCell::progressChangingNoAnimote() {
  plat::Rect bar = rateView_->frame();
  bar.size.width = rateBgView_->frame().size.width * shownShare();
  rateView_->setFrame(bar);
}

void MyCourseTargetHeaderCell::progressChanging() {
  // Back to no width first, so each call grows from the left end and not from the former share.
  plat::Rect bar = rateView_->frame();
  bar.size.width = 0;
  rateView_->setFrame(bar);
  const std::weak_ptr<plat::View> weakBar = rateView_;
  // Worked out before the animation, so the block needs only this number and a weak pointer to the
  // bar, not the cell.
  const double width = rateBgView_->frame().size.width * shownShare();
  plat::View::animate(kBarSeconds, [weakBar, width] {
    if (const auto view = weakBar.lock()) {
      plat::Rect frame = view->frame();
      frame.size.width = width;
      view->setFrame(frame);
    }
  });
}

void MyCourseTargetHeaderCell::buttonTap() {
  if (const auto delegate = delegate_.lock()) delegate->showSelectTheme(trainId_);
}
