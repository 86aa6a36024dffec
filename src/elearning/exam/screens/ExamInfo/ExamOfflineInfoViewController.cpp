/*
 * Shows the page of an exam taken offline: its period, then a state message, a countdown or the
 * result. CREATE_VIEWS places the bands, makes the model, asks for the information and styles the
 * page; the answer lands in entity_, and refreshUI picks what to show from server time, course
 * hours and learner status. A finished exam goes through reloadScoreUI, which adds a pass mark, a
 * comment band or a result table. The table copies from the hidden bands, so their outlets stay in
 * use after it appears. Leaving stops the timer and cancels the call.
 */
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Text is measured and laid out with this same width, so the heights fit; on a 320-point screen it
// leaves 15 on either side (15 + 290 + 15).
constexpr double kCommentWidth = 290;

// From iOS 7 the view also lies under the 20-point status bar, so the bar ends at 20 + 44 = 64;
// before that the 44-point bar alone counts.
double topBarHeight() {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

plat::Color blue(double alpha = 1) {
  return plat::Color::rgb255(21, 140, 219, alpha);
}

plat::Color hex(int rgb) {
  return plat::Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string twoDigits(std::int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

std::string textOf(const plat::Value& value) {
  return value.isNull() ? std::string() : value.stringValue();
}

plat::Rect moved(plat::Rect frame, double dy) {
  frame.origin.y += dy;
  return frame;
}

std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& text, const plat::Font& font,
                                   const plat::Color& color) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setText(text);
  made->setFont(font);
  made->setTextColor(color);
  made->setBackgroundColor(plat::Color::clearColor());
  return made;
}

}  // namespace

// Covers a screen that goes away without popViewCtrl or DELETE_VIEWS having stopped the ticks.
ExamOfflineInfoViewController::~ExamOfflineInfoViewController() {
  if (timer_) timer_->invalidate();
}

// Builds the page in code and connects the outlets; another kind of owner gets no objects. The y
// values assume a 64-point bar, and CREATE_VIEWS later moves the two bands to the real bar height.
// With a width of 320 the badge background spans x 110 to 210 and the smaller badge 190 to 230,
// over its upper right edge.
appfw::NibRegistry::Objects ExamOfflineInfoViewController::buildNib(
    const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<ExamOfflineInfoViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double width = root->frame().size.width;
  auto top = std::make_shared<plat::View>(plat::Rect{{0, 64}, {width, 50}});
  // As high as the band it stands in: the result header copies its size to its top, and the
  // period stays in the band's middle there too, clear of the bar above.
  auto period = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {width, 50}});
  period->setTextAlignment(plat::TextAlignment::Center);
  top->addSubview(period);
  auto score = std::make_shared<plat::View>(plat::Rect{{0, 114}, {width, 120}});
  auto passBg = std::make_shared<plat::ImageView>(plat::Rect{{width / 2 - 50, 5}, {100, 100}});
  auto pass = std::make_shared<plat::ImageView>(plat::Rect{{width / 2 + 30, 5}, {40, 40}});
  auto scoreText = std::make_shared<plat::Label>(plat::Rect{{0, 40}, {width, 34}});
  scoreText->setTextAlignment(plat::TextAlignment::Center);
  score->addSubview(passBg);
  score->addSubview(pass);
  score->addSubview(scoreText);
  score->setHidden(true);
  auto button = std::make_shared<plat::Button>(plat::Rect{{width / 2 - 80, 270}, {160, 40}});
  auto time = std::make_shared<plat::Label>(plat::Rect{{0, 320}, {width, 20}});
  auto how = std::make_shared<plat::Label>(plat::Rect{{15, 350}, {width - 30, 40}});
  how->setNumberOfLines(0);
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{score, top, button, time, how})
    root->addSubview(v);
  screen->topBgView_ = top;
  screen->examTimeLab_ = period;
  screen->scoreBgView_ = score;
  screen->passBgImage_ = passBg;
  screen->passImage_ = pass;
  screen->scoreLab_ = scoreText;
  screen->examBtn_ = button;
  screen->timeLab_ = time;
  screen->textLab_ = how;
  return {score, top, button, time, how};
}

void ExamOfflineInfoViewController::viewDidLoad() {
  const auto me = shared_from_this();
  // The outlets are connected before the base class runs its own set-up, so whatever that triggers
  // already finds them.
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  spendTime_ = 0;
  isTotalComment_ = false;
  BaseViewController::viewDidLoad();
}

void ExamOfflineInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(hex(0xF5F5F5));
      navigationView()->setLeftBtnTitle("", "nav_back", "nav_back_hover", 1);
      const auto top = topBgView();
      const auto score = scoreBgView();
      if (top) {
        plat::Rect frame = top->frame();
        frame.origin.y = topBarHeight();
        top->setFrame(frame);
        top->setBackgroundColor(blue());
      }
      // The score band hangs on the top band's new bottom edge, so top must be moved first: with
      // the 64-point bar it lands at 64 + 50 = 114, with the 44-point bar at 94.
      if (score && top) {
        plat::Rect frame = score->frame();
        frame.origin.y = top->frame().maxY();
        score->setFrame(frame);
        score->setBackgroundColor(blue());
      }
      examInfoModel_ =
          appfw::Model::modelWithObserver<ExamOfflineInfoModel>(self<ExamOfflineInfoViewController>());
      if (top) view()->bringSubviewToFront(top);
      loadData();
      loadUI();
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      hideNavigationBarAnimated(false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      stopTimer();
      break;
    default:
      break;
  }
}

// Runs once when the views are created and again after a tap on the empty view, not at each
// appearance as on the online page.
void ExamOfflineInfoViewController::loadData() {
  if (examInfoModel_) examInfoModel_->getExamOfflineInfo(targetId, unitId, examId, targetExamId);
}

void ExamOfflineInfoViewController::loadUI() {
  const plat::Size size = view()->frame().size;
  const plat::Rect below{{0, topBarHeight()}, {size.width, size.height}};
  myLoadDataView_ = std::make_shared<LoadDataView>(below);
  view()->addSubview(myLoadDataView_);
  myLoadDataView_->setHidden(false);

  const auto& empty = emptyView();
  empty->setFrame(below);
  empty->setBackgroundColor(plat::Color::whiteColor());
  empty->setEmptyImg("common_load_failed", localStringByKey("ls_exam_info_failed"),
                     localStringByKey("ls_click_here_reload"));
  empty->setHidden(true);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget(self<ExamOfflineInfoViewController>(), &ExamOfflineInfoViewController::emptyViewTap);
  empty->addGestureRecognizer(tap);

  if (const auto period = examTimeLab()) {
    period->setTextColor(plat::Color::whiteColor());
    period->setFont(plat::Font::systemFont(14));
  }
  // The button serves as a status text on this page: it is disabled here, and later steps only
  // change its title or hide it.
  if (const auto button = examBtn()) {
    button->setTitle(localStringByKey("ls_exam_already_start"));
    button->setTitleColor(blue());
    const plat::Image back = imageFrombundle("btn_white_rect");
    const plat::Image stretched =
        back.stretchableImage(static_cast<int>(back.width() / 2), static_cast<int>(back.height() / 2));
    button->setBackgroundImage(stretched);
    button->setBackgroundImage(stretched, plat::kStateHighlighted);
    button->setEnabled(false);
  }
  if (const auto time = timeLab()) {
    time->setTextColor(blue());
    time->setFont(plat::Font::systemFont(14));
    time->setTextAlignment(plat::TextAlignment::Center);
  }
  if (const auto how = textLab()) {
    how->setTextColor(hex(0x818181));
    how->setFont(plat::Font::systemFont(14));
  }
  if (const auto score = scoreLab()) {
    score->setFont(plat::Font::systemFont(27));
    score->setTextColor(plat::Color::whiteColor());
  }
}

void ExamOfflineInfoViewController::emptyViewTap() {
  emptyView()->setHidden(true);
  loadData();
}

void ExamOfflineInfoViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (routine && routine->isResClass(ExamOfflineInfoModel::kResponseClass))
    getExamOfflineInfoApiRoutine(*routine);
}

// entity_ comes from the model, so the model must have handled the same message first. The network
// check stands outside failed(), so a notice short of success also shows the empty view and the
// tip when there is no connection.
void ExamOfflineInfoViewController::getExamOfflineInfoApiRoutine(::ApiRoutine& routine) {
  if (routine.succeed()) {
    if (myLoadDataView_) myLoadDataView_->setHidden(true);
    entity_ = examInfoModel_ ? examInfoModel_->dataLevel2() : nullptr;
    refreshUI();
    return;
  }
  if (routine.failed()) emptyView()->setHidden(false);
  if (!RZPubFunction::isConnectNetWork()) {
    emptyView()->setHidden(false);
    if (myLoadDataView_) myLoadDataView_->setHidden(true);
    presentFailureTips(localStringByKey("ls_exam_info_failed"));
  }
}

// The hint moves to the time label, as there is no countdown to show there, and textLab, which
// refreshUI filled with the same hint, is hidden so that it does not stand twice.
void ExamOfflineInfoViewController::showMessage(const std::string& text, const std::string& hint) {
  if (const auto button = examBtn()) button->setTitle(text);
  if (const auto time = timeLab()) {
    time->setText(hint);
    time->setTextColor(hex(0x818181));
  }
  if (const auto how = textLab()) how->setHidden(true);
}

// Chooses between a message, the result and the countdown. Missing course hours are checked first
// and hide even a finished result; next comes the exam period, and the learner status decides only
// what is left.
void ExamOfflineInfoViewController::refreshUI() {
  if (!entity_) return;
  const auto& e = *entity_;
  const auto& titleLabel = navigationView()->m_titleLabel();
  navigationView()->setTitle(textOf(e.Title()), std::nullopt);
  titleLabel->setNumberOfLines(0);
  titleLabel->setLineBreakMode(plat::LineBreakMode::WordWrap);

  if (const auto period = examTimeLab()) {
    const auto when = [](const plat::Value& time) {
      return RZPubFunction::DateGetstrFromNSDate(RZPubFunction::getLongTimeStr(textOf(time)),
                                                 "yyyy-MM-dd HH:mm");
    };
    period->setText(when(e.BeginTime()) + " - " + when(e.EndTime()));
  }

  std::string hint;
  if (!e.SubmitType().isNull()) {
    const auto submitType = e.SubmitType().integerValue();
    if (submitType == 1 || submitType == -1)
      hint = localStringByKey("ls_exam_need_offline");
    else if (submitType == 0)
      hint = localStringByKey("ls_use_computer_to_exam");
    if (!hint.empty())
      if (const auto how = textLab()) how->setText(hint);
  }

  const std::string serverTime = textOf(e.ServerTime());
  // Both are used as seconds from the server's time to the given date. With begin -600 and end
  // 3000 the exam is open; begin 120 means not started, begin 0 counts as started, and end 0
  // counts as over.
  const std::int64_t begin = RZPubFunction::getSecondFromCurDate(textOf(e.BeginTime()), serverTime);
  const std::int64_t end = RZPubFunction::getSecondFromCurDate(textOf(e.EndTime()), serverTime);
  const bool open = begin < 1 && end > 0;
  const bool lacksHours = e.HasCourseHours().boolValue() && !e.IsEnoughHours().boolValue();
  // A missing status stays apart from 0, which is a real state here: an empty optional equals none
  // of the numbers below, so no status branch is taken.
  const std::optional<std::int64_t> userStatus =
      e.UserStatus().isNull() ? std::nullopt : std::optional<std::int64_t>(e.UserStatus().integerValue());

  if (lacksHours) {
    if (open)
      showMessage(localStringByKey("ls_periods_not_enough"), hint);
    else if (begin >= 1)
      showMessage(localStringByKey("ls_exam_not_start") + "," + localStringByKey("ls_periods_not_enough"),
                  hint);
    else
      showMessage(localStringByKey("ls_exam_is_over"), hint);
  } else if (!open) {
    // Not begun yet, or over: a finished learner still gets the result after the end, just as
    // during the open period. An unlisted status changes nothing.
    if (begin >= 1)
      showMessage(localStringByKey("ls_exam_not_start"), hint);
    else if (userStatus == 3)
      reloadScoreUI();
    else if (userStatus == 0 || userStatus == 1 || userStatus == 2)
      showMessage(localStringByKey("ls_exam_is_over"), hint);
  } else if (userStatus == 3) {
    reloadScoreUI();
  } else if (userStatus == 2) {
    showMessage(localStringByKey("ls_waiting_for_correcting_paper"), hint);
  } else if (userStatus == 0 || userStatus == 1) {
    startCountdown(end);
  }
}

void ExamOfflineInfoViewController::startCountdown(std::int64_t seconds) {
  // spendTime_ is given a 32-bit value, so a very distant end is held at 2147483647 seconds
  // instead of wrapping to a negative number.
  spendTime_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
  // Only the first call makes a timer; with two running, spendTime_ would fall by two each second.
  // The callback holds the screen weakly, so it does not keep it alive.
  if (!timer_) {
    const std::weak_ptr<ExamOfflineInfoViewController> weak = self<ExamOfflineInfoViewController>();
    timer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weak](plat::Timer&) {
      if (const auto me = weak.lock()) me->updateTimeButton();
    });
  }
  if (const auto time = timeLab())
    time->setText(plat::formatText(localStringByKey("ls_end_of_exam_minute"),
                                   {formatTimeInterval(static_cast<double>(spendTime_))}));
  if (const auto button = examBtn()) button->setTitle(localStringByKey("ls_exam_already_start"));
}

// Handles one tick per second. From 3 the ticks show 2 and 1, and the third, which finds 1 left,
// ends the countdown: the title says the exam is over, the time is hidden and the timer stops.
// Zero is therefore never shown.
void ExamOfflineInfoViewController::updateTimeButton() {
  const std::int32_t left = spendTime_;
  spendTime_ = left - 1;
  if (left < 2) {
    if (const auto button = examBtn()) button->setTitle(localStringByKey("ls_exam_is_over"));
    if (const auto time = timeLab()) time->setHidden(true);
    stopTimer();
    return;
  }
  if (const auto time = timeLab())
    time->setText(plat::formatText(localStringByKey("ls_end_of_exam_minute"),
                                   {formatTimeInterval(static_cast<double>(left - 1))}));
}

void ExamOfflineInfoViewController::stopTimer() {
  if (timer_) timer_->invalidate();
}

// Short times leave out the larger units: 125 gives 02:05, 3725 gives 1:02:05, and 90061 goes into
// the day text as 1, 1, 1 and 1, without padding. Zero, negative and NaN input gives 00:00.
std::string ExamOfflineInfoViewController::formatTimeInterval(double seconds) {
  const std::int64_t n = seconds > 0 ? static_cast<std::int64_t>(seconds) : 0;
  const std::int64_t days = n / 86400;
  const std::int64_t hours = (n / 3600) % 24;
  const std::int64_t minutes = (n / 60) % 60;
  const std::int64_t secs = n % 60;
  if (n < 86400 && hours == 0) return twoDigits(minutes) + ":" + twoDigits(secs);
  if (n < 86400) return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
  return plat::formatText(
      localStringByKey("ls_a_day_b_c_d"),
      {std::to_string(days), std::to_string(hours), std::to_string(minutes), std::to_string(secs)});
}

// With ScoreType 0, or while there is no exam, the score goes into the points text, and a negative
// one is shown as 0: -1 gives 0, 85 stays 85. Other types are shown as sent.
std::string ExamOfflineInfoViewController::scoreText(const plat::Value& score) const {
  const std::string text = textOf(score);
  if (entity_ && entity_->ScoreType().integerValue() != 0) return text;
  const bool negative = !score.isNull() && score.integerValue() < 0;
  return plat::formatText(localStringByKey("ls_a_score"), {negative ? std::string("0") : text});
}

void ExamOfflineInfoViewController::reloadScoreUI() {
  if (!entity_) return;
  const auto& e = *entity_;
  if (const auto how = textLab()) how->setHidden(true);
  const auto score = scoreBgView();
  const auto showScore = [&] {
    if (score) score->setHidden(false);
    if (const auto lab = scoreLab()) lab->setText(scoreText(e.Score()));
    const bool passed = e.PassStatus().boolValue();
    if (const auto bg = passBgImage())
      bg->setImage(imageFrombundle(passed ? "exam_offline_icon_passBg" : "exam_offline_icon_nopassBg"));
    if (const auto badge = passImage())
      badge->setImage(imageFrombundle(passed ? "exam_offline_icon_pass" : "exam_offline_icon_nopass"));
  };
  if (e.SubmitType().isNull()) return;
  const auto submitType = e.SubmitType().integerValue();
  // This type shows no table or comment, just the pass mark 25 points under the band: with the
  // band ending at 234 the label starts at 259.
  if (submitType == -1) {
    showScore();
    if (const auto lab = scoreLab()) {
      plat::Rect frame = lab->frame();
      frame.size.height = 30;
      lab->setFrame(frame);
    }
    const double y = score ? score->frame().maxY() + 25 : 0;
    std::string passScore = textOf(e.PassScore());
    if (e.ScoreType().integerValue() == 0 && !e.PassScore().isNull() && e.PassScore().integerValue() < 0)
      passScore = "0";
    passMarkLabel_ = label({{0, y}, {view()->frame().size.width, 20}},
                           plat::formatText(localStringByKey("ls_pass_mark"), {passScore}),
                           plat::Font::systemFont(14), hex(0x818181));
    passMarkLabel_->setTextAlignment(plat::TextAlignment::Center);
    view()->addSubview(passMarkLabel_);
  } else if (submitType == 0 || submitType == 1) {
    showScore();
    // Sub-subjects win over the comment band, as the table gives the total comment a row of its
    // own.
    if (!e.subSubjects().empty())
      showResultTable();
    else if (const std::string comment = textOf(e.TotalComment()); !comment.empty())
      showCommentArea(comment);
  }
}

// The result is cut at limit. Row heights and the labels in them both come from here with 1000, so
// a row and its text agree.
double ExamOfflineInfoViewController::commentHeight(const std::string& comment, double limit) const {
  const double height =
      plat::TextMetrics::boundingSize(comment, plat::Font::named("Arial", 14), kCommentWidth).height;
  return std::min(height, limit);
}

void ExamOfflineInfoViewController::showCommentArea(const std::string& comment) {
  const auto top = topBgView();
  const auto score = scoreBgView();
  // Space left under both bands: 568 - 64 - 50 - 120 - 20 = 314 on a 568-point page. A longer
  // comment gets no more height than that.
  const double limit = view()->frame().size.height - topBarHeight() - (top ? top->frame().size.height : 0) -
                       (score ? score->frame().size.height : 0) - 20;
  const double height = commentHeight(comment, limit);
  auto text = label({{15, 15}, {kCommentWidth, height}}, comment, plat::Font::named("Arial", 14),
                    plat::Color::whiteColor());
  text->setNumberOfLines(0);
  text->setLineBreakMode(plat::LineBreakMode::WordWrap);
  const double width = view()->frame().size.width;
  commentBgView_ =
      std::make_shared<plat::View>(plat::Rect{{0, score ? score->frame().maxY() : 0}, {width, height + 40}});
  commentBgView_->setBackgroundColor(blue());
  commentBgView_->addSubview(text);
  auto line = std::make_shared<plat::View>(plat::Rect{{15, 0}, {width - 15, 0.5}});
  line->setBackgroundColor(plat::Color::whiteColor());
  commentBgView_->addSubview(line);
  view()->addSubview(commentBgView_);
}

// The bands are hidden but kept, because the header row reads their frames, texts and images.
// isTotalComment_ must be set before reloadData, as the kind and height of row 1 depend on it.
void ExamOfflineInfoViewController::showResultTable() {
  // The table stands over the whole page: the exam's button would lie unseen under it.
  for (const plat::ViewPtr& v :
       std::initializer_list<plat::ViewPtr>{topBgView(), scoreBgView(), commentBgView_, examBtn()})
    if (v) v->setHidden(true);
  isTotalComment_ = entity_ && !textOf(entity_->TotalComment()).empty();
  const plat::Size size = view()->frame().size;
  const double top = topBarHeight();
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{{0, top}, {size.width, size.height - top}},
                                                 plat::TableView::Style::Plain);
  tableView_->setBounces(false);
  const auto me = self<ExamOfflineInfoViewController>();
  tableView_->setDataSource(std::weak_ptr<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<plat::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  tableView_->reloadData();
}

// Row 0 is the header, row 1 the total comment if there is one, then comes one row per
// sub-subject; subjectRowOffset counts the rows before those.
long ExamOfflineInfoViewController::numberOfRows(plat::TableView&, long) {
  if (!entity_) return 0;
  return static_cast<long>(entity_->subSubjects().size()) + subjectRowOffset();
}

// The sums must match the positions in cellForRow. The header is as high as both bands, 50 + 120 =
// 170. A sub-subject's comment starts at 47 (15 + 20 + 12) and keeps 15 below, so one 40 high
// needs a row of 102; without a comment the row is 50.
std::optional<double> ExamOfflineInfoViewController::heightForRow(plat::TableView&,
                                                                  plat::IndexPath indexPath) {
  if (!entity_) return 0.0;
  if (indexPath.row == 0) {
    const auto top = topBgView();
    const auto score = scoreBgView();
    return (top ? top->frame().size.height : 0) + (score ? score->frame().size.height : 0);
  }
  if (isTotalComment_ && indexPath.row == 1)
    return commentHeight(textOf(entity_->TotalComment()), 1000) + 15 + 25;
  const auto subjects = entity_->subSubjects();
  // A row below the offset would turn into a huge unsigned number, so the one check against size()
  // covers both ends.
  const auto at = static_cast<std::size_t>(indexPath.row - subjectRowOffset());
  if (at >= subjects.size()) return 0.0;
  const std::string comment = textOf(subjects[at]->Comment());
  if (comment.empty()) return 50.0;
  return commentHeight(comment, 1000) + 15 + 20 + 12 + 15;
}

// Builds a new cell at each call. Row 0 repeats the hidden bands with copies, as the originals
// stay in place and are only read.
plat::TableViewCellPtr ExamOfflineInfoViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  auto cell = std::make_shared<plat::TableViewCell>();
  cell->setBackgroundColor(plat::Color::clearColor());
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  if (!entity_) return cell;
  const auto content = cell->contentView();
  const double width = view()->frame().size.width;
  const double height = heightForRow(table, indexPath).value_or(0);

  if (indexPath.row == 0) {
    auto back = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, height}});
    back->setBackgroundColor(blue());
    content->addSubview(back);
    if (const auto period = examTimeLab()) {
      auto copy = label({{0, 0}, period->frame().size}, period->text(), plat::Font::systemFont(14),
                        plat::Color::whiteColor());
      copy->setTextAlignment(plat::TextAlignment::Center);
      content->addSubview(copy);
    }
    // These frames are relative to the score band, but here the period stands above them in the
    // same row, so they go down by 36: the badge background moves from 5 to 41 and ends at 141 of
    // 170.
    for (const auto& image : {passBgImage(), passImage()})
      if (image) {
        auto copy = std::make_shared<plat::ImageView>(moved(image->frame(), 36));
        copy->setImage(image->image());
        content->addSubview(copy);
      }
    if (const auto score = scoreLab()) {
      auto copy = label(moved(score->frame(), 36), scoreText(entity_->Score()), plat::Font::systemFont(27),
                        plat::Color::whiteColor());
      copy->setTextAlignment(plat::TextAlignment::Center);
      content->addSubview(copy);
    }
    return cell;
  }
  if (isTotalComment_ && indexPath.row == 1) {
    const std::string comment = textOf(entity_->TotalComment());
    auto back = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, height}});
    back->setBackgroundColor(blue());
    auto text = label({{15, 15}, {kCommentWidth, commentHeight(comment, 1000)}}, comment,
                      plat::Font::named("Arial", 14), plat::Color::whiteColor());
    text->setNumberOfLines(0);
    back->addSubview(text);
    content->addSubview(back);
    return cell;
  }
  const auto subjects = entity_->subSubjects();
  const auto at = static_cast<std::size_t>(indexPath.row - subjectRowOffset());
  if (at >= subjects.size()) return cell;
  const auto& subject = *subjects[at];
  const std::string title = textOf(subject.Title());
  const plat::Font titleFont = plat::Font::named("Arial", 15);
  const plat::Size titleSize = plat::TextMetrics::boundingSize(title, titleFont, kCommentWidth, 1);
  content->addSubview(
      label({{15, 15}, {kCommentWidth, std::min(titleSize.height, 20.0)}}, title, titleFont, hex(0x333333)));
  // The scores stand in one column, right of the widest title, so they read down the list.
  double widest = 0;
  for (const auto& other : subjects)
    if (other)
      widest = std::max(
          widest, plat::TextMetrics::boundingSize(textOf(other->Title()), titleFont, kCommentWidth, 1).width);
  // The titles are measured again for each row, so that the rows agree on x. The 30 is the title's
  // left margin of 15 plus a gap of 15: a widest title of 120 gives 150. The cap keeps the 50-wide
  // score 15 from the right edge, so x is at most 255 at a width of 320.
  const double scoreX = std::min(widest + 30, width - 15 - 50);
  content->addSubview(label({{scoreX, 15}, {50, 20}}, scoreText(subject.Score()), titleFont, blue()));
  if (const std::string comment = textOf(subject.Comment()); !comment.empty()) {
    auto text = label({{15, 47}, {kCommentWidth, commentHeight(comment, 1000)}}, comment,
                      plat::Font::named("Arial", 14), hex(0x818181));
    text->setNumberOfLines(0);
    content->addSubview(text);
  }
  return cell;
}

// The model is let go at the end, so a second call returns at once, and loadData does nothing from
// then on.
void ExamOfflineInfoViewController::cancelRequests() {
  if (!examInfoModel_) return;
  examInfoModel_->cancelRequests();
  examInfoModel_->removeObserver(this);
  examInfoModel_.reset();
}

// The pop comes last: it may let go of the screen, so nothing here may touch a member after it.
void ExamOfflineInfoViewController::popViewCtrl() {
  plat::NotificationCenter::defaultCenter()->post(kRefreshNotification);
  cancelRequests();
  stopTimer();
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// Tag 1 is the one given to the left button in CREATE_VIEWS.
void ExamOfflineInfoViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) popViewCtrl();
}
