/*
 * Builds a train row's views once, in the constructor, and afterwards only changes their contents
 * and the progress line. The list screen writes alreadyGetHours and askedHours first and then
 * calls one of the two progress methods; both end in placeProgress, which works out the share and
 * places fill and knob. The knob offset of the last placement is kept, so layoutSubviews can
 * repeat it when the row's width changes. Taps take a separate path: the button calls goLearn,
 * which hands trainId to the delegate.
 */
#include "elearning/catalogue/screens/TrainTableviewCell.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Font.h"

namespace {

const plat::Color kTitleColor = plat::Color::rgb255(0x00, 0x00, 0x00);
// Figures and captions in a grey that reads on white (5.7:1); the hours learned stand out in the
// skin's deep orange.
const plat::Color kHourColor = plat::Color::rgb255(0x66, 0x66, 0x66);
const plat::Color kCaptionColor = plat::Color::rgb255(0x66, 0x66, 0x66);
const plat::Color kTrackColor = plat::Color::rgb255(200, 200, 200);

// The parent's view tree and the returned pointer both hold the label, so the cell can keep
// changing it through its member. The clear ground lets the badge image or button behind it show
// through.
std::shared_ptr<plat::Label> addLabel(const std::shared_ptr<plat::View>& parent, plat::Rect frame,
                                      double fontSize, const plat::Color& color, const std::string& text) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(plat::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(text);
  parent->addSubview(label);
  return label;
}

// Centres the view vertically on the other one, keeping its x and size.
void centreVerticallyOn(plat::View& view, const plat::View& on) {
  view.setCenter({view.center().x, on.center().y});
}

}  // namespace

TrainTableviewCell::TrainTableviewCell(const std::string& reuseIdentifier)
    : plat::TableViewCell(Style::Default, reuseIdentifier) {
  initView();
}

void TrainTableviewCell::initView() {
  const double width = frame().size.width;
  contentView()->setBackgroundColor(plat::Color::whiteColor());

  btnBg_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {width, kInitialHeight}});
  btnBg_->setBackgroundColor(plat::Color::whiteColor());
  // Made at the cell's first width; the table gives the row its own, which the row follows.
  btnBg_->setAutoresizingMask(plat::kFlexibleWidth);
  // The button lives inside this cell's own views, so it never calls a cell that is gone.
  btnBg_->addTarget([this](plat::Control&) { goLearn(); }, plat::kTouchUpInside);
  contentView()->addSubview(btnBg_);

  titleLabel_ = addLabel(btnBg_, {{16.5, 13}, {270, 16}}, 15, kTitleColor, "");
  titleLabel_->setNumberOfLines(1);

  const double titleRight = titleLabel_->frame().origin.x + titleLabel_->frame().size.width;
  // The badge starts 10 points right of the title's frame, not of its text: 16.5 + 270 + 10 =
  // 296.5, whatever the name's length.
  imageStatu_ = std::make_shared<plat::ImageView>(plat::Rect{{titleRight + 10, 13}, {44, 17}});
  imageStatu_->setImage(JWImgServer::GetImage("learning", 1));
  btnBg_->addSubview(imageStatu_);
  // The word is a child of the badge image, so hiding imageStatu_ hides both.
  statuLabel_ = addLabel(imageStatu_, {{0, 0}, imageStatu_->frame().size}, 11, kTitleColor,
                         localStringByKey("ls_learning"));
  statuLabel_->setTextAlignment(plat::TextAlignment::Center);

  // Row two starts under the title.
  const double rowTwo = titleLabel_->frame().size.height + 23;
  // The hours learned at the size the row measures them by.
  userHourLabel_ = addLabel(btnBg_, {{16.5, rowTwo}, {120, 18}}, 13,
                            SkinManage::shareInstance()->colorScheme().tranTableViewCellUserHourColor, "");
  // This x is only a starting place; the list screen moves the label to follow the measured width
  // of the earned hours.
  allHoursLabel_ = addLabel(btnBg_, {{141.5, rowTwo}, {90, 18}}, 12, kHourColor, "");
  closingCaption_ = addLabel(btnBg_, {{150, rowTwo}, {64, 11}}, 11, kCaptionColor,
                             localStringByKey("ls_train_closing_caption"));
  centreVerticallyOn(*closingCaption_, *allHoursLabel_);
  closingDate_ = addLabel(btnBg_, {{222, rowTwo}, {74, 11}}, 11, kHourColor, "");
  centreVerticallyOn(*closingDate_, *allHoursLabel_);

  const plat::Image indicator = imageFrombundle("indicatorDown");
  const plat::Size button = btnBg_->frame().size;
  // The indicator ends 15 points before the button's right edge, and the flexible left margin
  // keeps that distance when the button widens.
  imageIndicator_ = std::make_shared<plat::ImageView>(
      plat::Rect{{button.width - indicator.width() - 15, 28}, {indicator.width(), indicator.height()}});
  imageIndicator_->setImage(indicator);
  imageIndicator_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  btnBg_->addSubview(imageIndicator_);

  // The track lies on the button's last point, at y 43 of the first 44. Only its width follows the
  // button, so whoever changes the button's height must move the track too.
  rateBgView_ = std::make_shared<plat::View>(plat::Rect{{0, button.height - 1}, {button.width, 1}});
  rateBgView_->setBackgroundColor(kTrackColor);
  rateBgView_->setAutoresizingMask(plat::kFlexibleWidth);
  btnBg_->addSubview(rateBgView_);
  rateView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {0, 1}});
  rateView_->setImage(JWImgServer::GetImage("progress_line", 1));
  rateBgView_->addSubview(rateView_);
  const plat::Image knob = JWImgServer::GetImage("progress_circle", 1);
  rateCircleView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{rateView_->frame().size.width - 3.8, 0}, {knob.width(), knob.height()}});
  rateCircleView_->setImage(knob);
  // Fill and knob are both children of the track, so their centres share coordinates. Later
  // placements change only the knob's x, which keeps this vertical centring.
  centreVerticallyOn(*rateCircleView_, *rateView_);
  rateBgView_->addSubview(rateCircleView_);
}

// Before the first placement there is no stored offset, and layout leaves the empty line alone.
void TrainTableviewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  // The fill is a share of the track, which follows the row's width.
  if (placedOffset_) placeProgress(*placedOffset_);
}

void TrainTableviewCell::placeProgress(double knobOffset) {
  placedOffset_ = knobOffset;
  // No required hours counts as no progress, which avoids dividing by zero. With 30 of 40 hours
  // the share is 0.75, and a 320 point track gets a fill of 240.
  percent = askedHours == 0 ? 0 : alreadyGetHours / askedHours;
  double fill = rateBgView_->frame().size.width * percent;
  // A full line runs 2 points past the track: 320 becomes 322, and with an offset of -3 the knob
  // starts at 319.
  if (percent == 1) fill += 2;
  plat::Rect line = rateView_->frame();
  line.size.width = fill;
  rateView_->setFrame(line);
  plat::Rect knob = rateCircleView_->frame();
  knob.origin.x = fill + knobOffset;
  rateCircleView_->setFrame(knob);
}

void TrainTableviewCell::progressChanging() {
  // The animation block holds the cell weakly, so it doesn't keep a discarded row alive.
  // shared_from_this needs the cell to be owned by a shared_ptr already, so this can't be called
  // from the constructor.
  const std::weak_ptr<TrainTableviewCell> weak =
      std::static_pointer_cast<TrainTableviewCell>(shared_from_this());
  plat::View::animate(kProgressSeconds, [weak] {
    if (const auto me = weak.lock()) me->placeProgress(-3);
  });
}

void TrainTableviewCell::progressChangingNoAnimote() {
  placeProgress(0);
}

void TrainTableviewCell::setTrainState(int state) {
  state_ = state;
  if (state == 1 || state == 2) {
    imageStatu_->setImage(JWImgServer::GetImage("learning", 1));
    statuLabel_->setText(localStringByKey("ls_learning"));
    // The colour is set back here because a reused row may still carry the finished colour.
    statuLabel_->setTextColor(kTitleColor);
  } else if (state == 3) {
    imageStatu_->setImage(JWImgServer::GetImage("finished", 1));
    statuLabel_->setText(localStringByKey("ls_finished"));
    statuLabel_->setTextColor(SkinManage::shareInstance()->colorScheme().trainFinishedWordColor);
  }
}

void TrainTableviewCell::goLearn() {
  const auto listener = delegate();
  // A row without a train id, or whose delegate is gone or doesn't answer, ignores the tap. The
  // local pointer keeps the delegate alive during the call.
  if (trainId.isNull() || !listener || !listener->answersShowSelectTheme()) return;
  listener->showSelectTheme(trainId);
}

void TrainTableviewCell::handleSingleTap() {
  goLearn();
}
