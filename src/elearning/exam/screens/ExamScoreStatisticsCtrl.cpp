/*
 * Builds the result card once and then fills it from fields the opener sets. handleBoardSignal
 * drives the order: CREATE_VIEWS makes the views, LOAD_DATAS turns hasMarked and isPassed into one
 * state, and WILL_APPEAR has freshUI write score, colours, stamp and button from that state. The
 * opener's fields must therefore be set before LOAD_DATAS. Both ways out, the bar's left button
 * and the redo button, dismiss the card first and then post a notification that the exam screen
 * observes.
 */
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "appframework/ObjectStore.h"
#include "container/KQPWendel.h"
#include "elearning/exam/helpers/UIImage+BlurGlass.h"
#include "elearning/exam/screens/ExamViewController.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVPersonChange.h"

namespace {

// Splits 0xRRGGBB into its three bytes: 0x358F44 gives 53, 143 and 68. Alpha is separate and
// defaults to opaque.
plat::Color hex(unsigned rgb, double alpha = 1) {
  return plat::Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

// What one state puts on the card: the colour as 0xRRGGBB, the stamp's picture name and the key of
// the localized sentence.
struct StateLook {
  unsigned colour;
  const char* stamp;
  const char* sentence;
};

// The table stands in the order of the State values, so state 2 reads entry 1. A state outside 1
// to 3, such as the 0 held before LOAD_DATAS, gives null, and freshUI then leaves colours, stamp
// and sentence alone.
const StateLook* lookOf(int state) {
  static const StateLook looks[] = {
      {0x358F44, "exam_curScore_passed", "ls_congratuation_pass_exam"},
      {0xEC1D1D, "exam_curScore_notPassed", "ls_sorry_not_pass_exam"},
      {0xCB5B00, "exam_curScore_waiting", "ls_waiting_for_correcting_paper"},
  };
  return state >= 1 && state <= 3 ? &looks[state - 1] : nullptr;
}

// Makes a centred label with a clear background; the caller still has to add it to a view.
std::shared_ptr<plat::Label> label(plat::Rect frame) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setBackgroundColor(plat::Color::clearColor());
  made->setTextAlignment(plat::TextAlignment::Center);
  return made;
}

}  // namespace

std::string ExamScoreStatisticsCtrl::scoreText(double score) {
  return ZUQFigures::score(score);
}

// The base class handles each signal first. The state is worked out once, at LOAD_DATAS, while
// freshUI reads score, hasMarked and resits anew at each appearance.
void ExamScoreStatisticsCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      // hasMarked is tested first: while it is false the state is waiting, whatever isPassed says.
      myExamScoreState_ = !hasMarked ? kWaiting : (isPassed ? kPassed : kNotPassed);
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      freshUI();
      break;
    default:
      break;
  }
}

// Lays the card out from the view's size. Positions set here for the score, its badge, the unit
// and the caption are starting values that freshUI adjusts to the actual text.
void ExamScoreStatisticsCtrl::createViews() {
  const plat::Size size = view()->frame().size;
  const double w = size.width;
  const double h = size.height;
  // Vertical scale against a screen 568 points high: on one of 667 points k is about 1.17, so the
  // badge starts near 77.5 instead of 66.
  const double k = plat::Screen::main().bounds().size.height / 568;
  const bool before7 = systemVersionLowerThan("7.0");
  view()->setBackgroundColor(hex(0xF5F5F5));
  const auto& bar = navigationView();
  bar->setTitle(localStringByKey("ls_current_score"), std::nullopt);
  bar->setLeftBtnTitle(localStringByKey("ls_close"), "", "", 1);

  // The picture is taken before the blurred view is added, so it shows the view without that
  // layer.
  backImage_ = RZPubFunction::screenShot(*view());
  bgImageView_ = std::make_shared<plat::ImageView>(BlurGlass::imgWithBlur(backImage_));
  bgImageView_->setFrame({{0, 0}, {w, h}});
  view()->addSubview(bgImageView_);
  // The picture fills the whole view and was added after the bar, so the bar has to come forward
  // again to be seen and tapped. Without its own blur and colour it lets the picture show through.
  view()->bringSubviewToFront(bar);
  if (const auto& blur = bar->blurView()) blur->removeFromSuperview();
  bar->setBackgroundColor(plat::Color::clearColor());

  const double barHeight = before7 ? 44 : 64;
  // The card ends at h - 99 and the redo button starts at h - 69, which leaves 30 points between
  // them for either bar height. With h = 667 and a 64 point bar the card runs from 99 to 568.
  bgView_ =
      std::make_shared<plat::View>(plat::Rect{{15, barHeight + 35}, {w - 30, h - barHeight - 55 - 44 - 35}});
  bgView_->setBackgroundColor(hex(0x42B255));
  bgView_->layer().setCornerRadius(5);
  bgView_->setClipsToBounds(true);
  view()->addSubview(bgView_);
  const double cardWidth = bgView_->frame().size.width;
  const double cardHeight = bgView_->frame().size.height;

  scoreBgImageView_ = std::make_shared<plat::ImageView>(imageFrombundle("exam_curScore_bg"));
  const plat::Size badge = scoreBgImageView_->frame().size;
  scoreBgImageView_->setFrame({{(cardWidth - badge.width) / 2, 66 * k}, badge});
  bgView_->addSubview(scoreBgImageView_);
  const plat::Rect badgeFrame = scoreBgImageView_->frame();

  scoreCountLabel_ = label({{0, 0}, {badge.width, 86}});
  scoreCountLabel_->setFont(plat::Font::systemFont(60));
  scoreCountLabel_->setCenter({cardWidth / 2 - 3, scoreBgImageView_->center().y});
  bgView_->addSubview(scoreCountLabel_);
  const plat::Rect score = scoreCountLabel_->frame();

  fenLabel_ = label({{badgeFrame.origin.x + badge.width * 3 / 4 + 20, score.origin.y + 61}, {25, 13}});
  fenLabel_->setText("");
  bgView_->addSubview(fenLabel_);

  keGuanTiLabel_ = label({{0, score.origin.y + score.size.height + 2}, {cardWidth, 13}});
  keGuanTiLabel_->setText(localStringByKey("ls_objective_question_score"));
  keGuanTiLabel_->setTextColor(hex(0xFF933C));
  bgView_->addSubview(keGuanTiLabel_);

  // Measured from the badge's top and scaled by k: with k = 1, a badge at 66 that is 120 high puts
  // the sentence at 66 + 186 = 252.
  statuLabel_ = label({{0, badgeFrame.origin.y + k * (badge.height + 66)}, {cardWidth, 18}});
  statuLabel_->setTextColor(plat::Color::whiteColor());
  examLeftTimesLabel_ = label({{0, statuLabel_->frame().origin.y + k * (18 + 12)}, {cardWidth, 13}});
  examLeftTimesLabel_->setTextColor(plat::Color::white(1, 0.8));
  bgView_->addSubview(statuLabel_);
  bgView_->addSubview(examLeftTimesLabel_);
  bgView_->bringSubviewToFront(statuLabel_);
  bgView_->bringSubviewToFront(examLeftTimesLabel_);

  // The picture given here sets the view's size, which the centring below needs; freshUI later
  // swaps the picture without changing the frame.
  scoreStatuImageView_ = std::make_shared<plat::ImageView>(imageFrombundle("exam_curScore_passed"));
  // The centre lies 15 + 10 = 25 points inside the card's left edge. The card clips to its bounds,
  // so a stamp wider than 50 points is cut at that edge.
  scoreStatuImageView_->setCenter({bgView_->frame().origin.x + 10, cardHeight - 33});
  scoreStatuImageView_->setBackgroundColor(plat::Color::clearColor());
  bgView_->addSubview(scoreStatuImageView_);
  scoreBgImageView_->setBackgroundColor(plat::Color::clearColor());

  const double buttonX = 15;
  reStartButton_ = std::make_shared<plat::Button>(plat::Rect{{buttonX, h - 25 - 44}, {w - 2 * buttonX, 44}});
  reStartButton_->setTitle(localStringByKey("ls_redo_exam"));
  reStartButton_->setTitleColor(plat::Color::whiteColor());
  reStartButton_->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
  reStartButton_->setTitleColor(JWBackgroundView::disabledTitleColor(), plat::kStateDisabled);
  for (const auto& [name, state] : {std::pair{"btn_chakanjiexi_normal", plat::kStateNormal},
                                    std::pair{"btn_chakanjiexi_click", plat::kStateHighlighted}}) {
    // The caps are half the picture's width and height, so the stretch happens in the middle and
    // the rounded ends keep their shape.
    const plat::Image image = imageFrombundle(name);
    reStartButton_->setBackgroundImage(
        image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2)),
        state);
  }
  reStartButton_->addTarget(self<ExamScoreStatisticsCtrl>(), &ExamScoreStatisticsCtrl::reStartBtnPress,
                            plat::kTouchUpInside);
  view()->addSubview(reStartButton_);
}

// Fits the badge around the score before placing what depends on it, then applies the state's
// look. It does nothing until createViews has made the views.
void ExamScoreStatisticsCtrl::freshUI() {
  if (!scoreCountLabel_) return;
  const std::string text = scoreText(currentScore);
  scoreCountLabel_->setText(text);
  const double w = view()->frame().size.width;
  const double textWidth =
      std::min(290.0, plat::TextMetrics::boundingSize(text, scoreCountLabel_->font(), 290, 0).width);
  // The score is drawn in the card's colour, so it shows only on the badge: the badge (and the
  // label as wide as it) grow to hold the score where its picture is smaller.
  plat::Rect badge = scoreBgImageView_->frame();
  // Width is the text plus 24 points, no less than the picture and, for the text's part, no more
  // than the card: a 150 point score on a 120 point picture gives 174.
  const double cardWidth = bgView_->frame().size.width;
  const double badgeCentreY = badge.origin.y + badge.size.height / 2;
  badge.size.width = std::max(scoreBgImageView_->image().width(), std::min(cardWidth, textWidth + 24));
  badge.size.height = std::max(scoreBgImageView_->image().height(), scoreCountLabel_->frame().size.height);
  badge.origin.x = (cardWidth - badge.size.width) / 2;
  // The origin is worked back from the old centre, so a taller badge grows equally up and down.
  badge.origin.y = badgeCentreY - badge.size.height / 2;
  scoreBgImageView_->setFrame(badge);
  plat::Rect label = scoreCountLabel_->frame();
  label.size.width = badge.size.width;
  scoreCountLabel_->setFrame(label);
  plat::Point centre = scoreCountLabel_->center();
  centre.x = cardWidth / 2 - 3;
  centre.y = scoreBgImageView_->center().y;
  scoreCountLabel_->setCenter(centre);
  // The unit follows the score's width: at a view width of 320 it stands at textWidth + 120, at
  // 375 at textWidth + 162.5.
  plat::Rect unit = fenLabel_->frame();
  unit.origin.x = textWidth + (w <= 320 ? 120 : (w - 50) / 2);
  fenLabel_->setFrame(unit);
  // The caption names the score as that of the objective questions, so it shows just while marking
  // is pending.
  keGuanTiLabel_->setHidden(hasMarked);
  // The caption under the score is drawn in the card's colour as well: the badge reaches below
  // it, or the caption would stand on a card of its own colour.
  plat::Rect caption = keGuanTiLabel_->frame();
  caption.origin.y = scoreCountLabel_->frame().maxY() + 2;
  keGuanTiLabel_->setFrame(caption);
  if (!hasMarked) {
    const double captionWidth =
        plat::TextMetrics::boundingSize(keGuanTiLabel_->text(), keGuanTiLabel_->font(), cardWidth, 0).width;
    badge.size.width = std::max(badge.size.width, std::min(cardWidth, captionWidth + 16));
    badge.origin.x = (cardWidth - badge.size.width) / 2;
    // The top edge stays and the height grows downwards, so the score keeps its place: with the
    // top at 90 and the caption ending at 200 the badge is at least 116 high.
    badge.size.height = std::max(badge.size.height, caption.maxY() + 6 - badge.origin.y);
    scoreBgImageView_->setFrame(badge);
  }
  examLeftTimesLabel_->setText(ZUQTypedFormat::format(localStringByKey("ls_time_of_exams_d"),
                                                      {static_cast<long long>(canResitTimes)}));
  examLeftTimesLabel_->setHidden(canResitTimes < 1);
  reStartButton_->setEnabled(canResitTimes > 0);
  // Pending marking hides the button even when resits remain.
  reStartButton_->setHidden(canResitTimes < 1 || myExamScoreState_ == kWaiting);
  if (const StateLook* look = lookOf(myExamScoreState_)) {
    const plat::Color colour = hex(look->colour);
    bgView_->setBackgroundColor(colour);
    scoreCountLabel_->setTextColor(colour);
    fenLabel_->setTextColor(colour);
    keGuanTiLabel_->setTextColor(colour);
    scoreStatuImageView_->setImage(imageFrombundle(look->stamp));
    statuLabel_->setText(localStringByKey(look->sentence));
  }
}

// Tag 1 is the one createViews gave the bar's left button. The card is dismissed without animation
// before the notification goes out, so it is on its way off when the exam screen reacts.
void ExamScoreStatisticsCtrl::defaultMsgCenter(long long tag) {
  if (tag != 1) return;
  dismissViewController(false);
  plat::NotificationCenter::defaultCenter()->post(ExamViewController::kPushBackNotification);
  triggerAnalytics("关闭成绩");
}

// Removes the stored answers and both stored cards. The keys come from
// ExamViewController::stateKey, so examId, unitId and paperId must be the same texts the exam
// screen built its keys from, or other entries are addressed.
void ExamScoreStatisticsCtrl::reStartBtnPress() {
  bool cleared = plat::UserDefaults::standard()->removeObject(
      ExamViewController::stateKey(ExamViewController::kUserAnswerFormat, examId, unitId, paperId));
  // Each removal stands before "&& cleared", so it runs even when an earlier one failed, and a
  // single failure still makes the result false.
  for (const char* format : {ExamViewController::kCardFormat, ExamViewController::kTotalCardFormat})
    cleared = appfw::ObjectStore::removeObject(CPaperPart::activeClass().name(),
                                               ExamViewController::stateKey(format, examId, unitId, paperId)) &&
              cleared;
  // The new attempt starts empty either way (the store writes the removal again); a refused one
  // is said, on the window since the card goes.
  QYVPersonChange::toldOnWindow(cleared);
  dismissViewController(true);
  reprapareNotification();
  triggerAnalytics("重新考试");
}

// The command travels in the user info under "MsgCenter_Key", with a null sender.
void ExamScoreStatisticsCtrl::reprapareNotification() {
  plat::NotificationCenter::defaultCenter()->post(
      ExamViewController::kScoreMsgNotification, plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value(ExamViewController::kRestartCommand)}}));
}

// Both events share one operation name; the parameter tells closing from redoing.
void ExamScoreStatisticsCtrl::triggerAnalytics(const char* param) const {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary(
          {{"operate_name", plat::Value("ele_exam_score")}, {"operate_param", plat::Value(param)}}));
}
