/*
 * Shows one online exam before it is taken and leads into it. The layout is built once, while each
 * appearance asks for the information again and resets the views. Answers come in through
 * ApiRoutine; a successful one becomes entity_, from which refreshUI derives the texts, the score
 * ring and the state of the entry button. A press on that button either resumes a cached paper or
 * requests a new one, and both ways end in pushExamViewCtrl. The button's tag is shared state: 1
 * lets a press through, 0 swallows it.
 */
#include "elearning/exam/info/ExamOnlineInfoViewController.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "container/KQPWendel.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

using Args = std::vector<ZUQTypedFormat::Argument>;

// Ties the back button made in CREATE_VIEWS to defaultMsgCenter, which compares the incoming tag
// with this value.
constexpr long long kBackTag = 1;
constexpr const char* kCleanUserExamDataSelector = "cleanUserExamData";

// The layout resource's own places.
constexpr double kTopHeight = 270;
constexpr double kRingSide = 160;
constexpr double kHintTop = 20;
constexpr double kHintRowHeight = 30;

std::string text(const std::string& key, const Args& arguments = {}) {
  return ZUQTypedFormat::format(localStringByKey(key), arguments);
}

// Splits a packed colour into its bytes: 0x0093FA gives red 0, green 147 and blue 250.
plat::Color hex(unsigned rgb, double alpha = 1) {
  return plat::Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

// The caps are half the image size, cut to whole points, so the middle stretches and the corners
// keep their shape. A width of 21 gives a left cap of 10.
plat::Image stretchable(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

// Score texts as the server sends them, read as numbers.
double number(const plat::Value& value) {
  return value.doubleValue();
}

}  // namespace

// Builds the views in code and hands them to the owner's outlets. An owner that is not this screen
// gets an empty result. Positions follow the root's width, so the root must already have its
// frame: at a width of 320 the ring's back starts at (320 - 160) / 2 = 80.
appfw::NibRegistry::Objects ExamOnlineInfoViewController::buildNib(
    const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<ExamOnlineInfoViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double w = root->frame().size.width;

  auto top = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w, kTopHeight}});
  auto title = std::make_shared<plat::Label>(plat::Rect{{0, 4}, {w / 2, 33}});
  // Centred in its half, as the ranking button is in the other, never against the screen's edge.
  title->setTextAlignment(plat::TextAlignment::Center);
  auto sep = std::make_shared<plat::View>(plat::Rect{{w / 2, 10}, {0.5, 21}});
  auto ringBack = std::make_shared<plat::View>(plat::Rect{{(w - kRingSide) / 2, 45}, {kRingSide, kRingSide}});
  auto ring = std::make_shared<RingProgressView>(plat::Rect{{0, 0}, {kRingSide, kRingSide}});
  auto value = std::make_shared<plat::Label>(plat::Rect{{0, 45}, {kRingSide, 60}});
  auto best = std::make_shared<plat::Label>(plat::Rect{{0, 105}, {kRingSide, 20}});
  auto last = std::make_shared<plat::Label>(plat::Rect{{0, 208}, {w, 20}});
  auto spec1 = std::make_shared<plat::View>(plat::Rect{{0, 234}, {w, 0.5}});
  auto spec2 = std::make_shared<plat::View>(plat::Rect{{w / 2, 240}, {0.5, 24}});
  auto stopwatch = std::make_shared<plat::ImageView>(plat::Rect{{20, 244}, {16, 16}});
  auto time = std::make_shared<plat::Label>(plat::Rect{{40, 240}, {w / 2 - 45, 24}});
  auto passImage = std::make_shared<plat::ImageView>(plat::Rect{{w / 2 + 20, 244}, {16, 16}});
  auto pass = std::make_shared<plat::Label>(plat::Rect{{w / 2 + 40, 240}, {w / 2 - 45, 24}});
  stopwatch->setImage(imageFrombundle("exam_info_stopwatch"));
  passImage->setImage(imageFrombundle("exam_info_passline"));
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{title, sep, ringBack, last, spec1, spec2,
                                                                     stopwatch, time, passImage, pass})
    top->addSubview(v);
  // The score texts sit in the middle of the ring, the last score under it.
  for (const auto& label : {value, best, last})
    label->setTextAlignment(plat::TextAlignment::Center);
  last->setTextColor(plat::Color::whiteColor());
  ringBack->addSubview(ring);
  ring->addSubview(value);
  ring->addSubview(best);
  root->addSubview(top);

  // Rows hang below the top area: 64 + 270 + 20 = 354, so the hints start at 354, 384 and 414, and
  // the button at 354 + 90 + 20 = 464.
  const double hintsTop = 64 + kTopHeight + kHintTop;
  for (int i = 0; i < 3; ++i) {
    const double y = hintsTop + i * kHintRowHeight;
    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{15, y + 3}, {14, 14}});
    icon->setImage(imageFrombundle("exam_info_tip"));
    auto hint = std::make_shared<plat::Label>(plat::Rect{{35, y}, {w - 50, 20}});
    root->addSubview(icon);
    root->addSubview(hint);
    // The screen holds these two weakly, as the lock() in their accessors shows; the root view
    // they were added to is what keeps them alive.
    screen->iconImages_[i] = icon;
    screen->examItemLabs_[i] = hint;
  }
  auto button =
      std::make_shared<plat::Button>(plat::Rect{{15, hintsTop + 3 * kHintRowHeight + 20}, {w - 30, 44}});
  root->addSubview(button);

  screen->topBgView_ = top;
  screen->titleLab_ = title;
  screen->sepLine_ = sep;
  screen->scoreViewBG_ = ringBack;
  screen->scoreView_ = ring;
  screen->scoreValueLab_ = value;
  screen->bestResultLab_ = best;
  screen->lastScoreLB_ = last;
  screen->specView1_ = spec1;
  screen->specView2_ = spec2;
  screen->stopwatchImage_ = stopwatch;
  screen->examTimeLab_ = time;
  screen->passlineImage_ = passImage;
  screen->passlineLab_ = pass;
  screen->examBtn_ = button;
  return {top, button};
}

// Rows count from 1 to 3 while the array counts from 0; any other row gives null, so callers test
// the result.
std::shared_ptr<plat::ImageView> ExamOnlineInfoViewController::iconImage(int row) const {
  return row >= 1 && row <= 3 ? iconImages_[row - 1].lock() : nullptr;
}

std::shared_ptr<plat::Label> ExamOnlineInfoViewController::examItemLab(int row) const {
  return row >= 1 && row <= 3 ? examItemLabs_[row - 1].lock() : nullptr;
}

// The height of the navigation bar is 44; from system 7.0 on the content also runs under the 20
// points of the status bar, which makes 64.
double ExamOnlineInfoViewController::barBottom() const {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

void ExamOnlineInfoViewController::viewDidLoad() {
  const auto me = shared_from_this();
  // The outlets are filled before the base class goes on, so whatever it sets off finds them in
  // place. buildNib is passed along as the builder to use besides the registered name.
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void ExamOnlineInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(hex(0xF5F5F5));
      navigationView()->setLeftBtnTitle("", "nav_back", "nav_back_hover", kBackTag);
      if (const auto top = topBgView()) {
        plat::Rect frame = top->frame();
        // The layout puts the top area at 64; this moves it to 44 on systems before 7.0.
        frame.origin.y = barBottom();
        top->setFrame(frame);
        top->setBackgroundColor(plat::Color::rgb255(21, 140, 219));
      }
      const auto me = self<ExamOnlineInfoViewController>();
      // Made here with the screen as its observer, which is how answers reach ApiRoutine.
      // cancelRequests drops it again.
      examInfoModel_ = appfw::Model::modelWithObserver<ExamOnlineInfoModel>(me);
      // The press action is connected once: connecting it at every appearance would run it as
      // many times as the screen appeared.
      if (const auto button = examBtn())
        button->addTarget(me, &ExamOnlineInfoViewController::examBtnPress, plat::kTouchUpInside);
      if (const auto top = topBgView()) view()->bringSubviewToFront(top);
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      // Asked anew at each appearance, because taking the exam may have changed the status, the
      // scores and the attempts left.
      loadData();
      loadUI();
      hideNavigationBarAnimated(false);
      for (int row = 1; row <= 3; ++row)
        if (const auto hint = examItemLab(row))
          hint->setText(localStringByKey("ls_exam_warm_info" + std::to_string(row)));
      break;
    default:
      break;
  }
}

void ExamOnlineInfoViewController::loadData() {
  if (examInfoModel_) examInfoModel_->getExamOnlineInfo(targetId_, unitId_, examId_, targetExamId_);
}

// Puts the screen into its waiting state: fresh overlays, fixed fonts and colours, and an entry
// button that does nothing. The values themselves come later, from refreshUI.
void ExamOnlineInfoViewController::loadUI() {
  const auto root = view();
  // The views of the previous appearance go: each appearance brings its own.
  if (myLoadDataView_) myLoadDataView_->removeFromSuperview();
  if (infoEmptyView_) infoEmptyView_->removeFromSuperview();
  const plat::Rect below{{0, barBottom()}, {width(), height()}};
  myLoadDataView_ = std::make_shared<LoadDataView>(below);
  root->addSubview(myLoadDataView_);
  myLoadDataView_->setHidden(false);

  // Added after the loading view and with the same frame, so it covers that view whenever it is
  // shown.
  infoEmptyView_ = std::make_shared<EmptyView>(below);
  infoEmptyView_->setBackgroundColor(plat::Color::whiteColor());
  infoEmptyView_->setEmptyImg("common_load_failed", localStringByKey("ls_exam_info_failed"),
                              localStringByKey("ls_click_here_reload"));
  root->addSubview(infoEmptyView_);
  infoEmptyView_->setHidden(true);
  // The screen owns the empty view, which owns the recognizer and its handler. A strong pointer in
  // the handler would close that circle and the screen would never be freed.
  const std::weak_ptr<ExamOnlineInfoViewController> weak = self<ExamOnlineInfoViewController>();
  infoEmptyView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto screen = weak.lock()) screen->emptyViewTap();
      }));

  if (const auto title = titleLab()) title->setTextColor(plat::Color::whiteColor());
  for (const auto& label : {examTimeLab(), passlineLab()}) {
    if (!label) continue;
    label->setTextColor(plat::Color::whiteColor());
    label->setFont(plat::Font::systemFont(14));
  }
  if (const auto value = scoreValueLab()) {
    value->setFont(plat::Font::systemFont(54));
    value->setTextColor(plat::Color::whiteColor());
  }
  for (const auto& spec : {specView1(), specView2()})
    if (spec) spec->setBackgroundColor(plat::Color::white(1, 0.22));
  if (const auto button = examBtn()) {
    button->setTitle("");
    // setExamButtonDisabled swaps in a white image for both states, so the normal pair has to be
    // put back at each appearance.
    button->setBackgroundImage(stretchable("btn_chakanjiexi_normal"), plat::kStateNormal);
    button->setBackgroundImage(stretchable("btn_chakanjiexi_click"), plat::kStateHighlighted);
    button->setTitleColor(plat::Color::whiteColor());
    // Until an answer has been read, presses are ignored by examBtnPress.
    button->setTag(0);
  }
  for (int row = 1; row <= 3; ++row) {
    if (const auto hint = examItemLab(row)) {
      hint->setTextColor(hex(0x818181));
      hint->setFont(plat::Font::systemFont(14));
    }
  }
  // The "no result" text of the previous answer must not stand beside a score; refreshUI decides
  // again whether it is needed.
  if (textLab_) textLab_->setHidden(true);
}

// Sorts messages by response class. The start model exists only after the first examStart, hence
// the null test before its class name is read.
void ExamOnlineInfoViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (routine->isResClass(ExamOnlineInfoModel::kResponseClass))
    getExamOnlineInfoApiRoutine(*routine);
  else if (myExamStartModel_ && routine->isResClass(myExamStartModel_->entityClassLevel1()))
    examStartApi(*routine);
}

void ExamOnlineInfoViewController::getExamOnlineInfoApiRoutine(::ApiRoutine& routine) {
  // The routine also reports being created and being sent. Only an outcome may change the
  // overlays.
  if (routine.sending() || routine.created()) return;
  const auto showEmpty = [this] {
    if (infoEmptyView_) infoEmptyView_->setHidden(false);
  };
  if (routine.succeed()) {
    if (myLoadDataView_) myLoadDataView_->setHidden(true);
    if (examInfoModel_ && examInfoModel_->entity()) {
      // Read from the model, not from the routine, so the model must have handled the same message
      // before this screen does.
      entity_ = examInfoModel_->entity();
      refreshUI();
    } else {
      // An answer without the information is no information: offer the reload.
      showEmpty();
    }
  } else if (routine.failed()) {
    // The loading view stays visible underneath, so it shows again once emptyViewTap hides this
    // one.
    showEmpty();
  }
  // Checked after any outcome: without a connection even a successful answer ends with the reload
  // view on top.
  if (!RZPubFunction::isConnectNetWork()) {
    showEmpty();
    if (myLoadDataView_) myLoadDataView_->setHidden(true);
  }
}

void ExamOnlineInfoViewController::emptyViewTap() {
  if (infoEmptyView_) infoEmptyView_->setHidden(true);
  loadData();
}

// Replaces the score with a "no result" text inside the ring. refreshUI may call it twice in one
// pass, so the earlier label is removed first and the labels do not pile up.
void ExamOnlineInfoViewController::showNoResultLabel() {
  const auto ring = scoreView();
  const auto value = scoreValueLab();
  if (value) value->setHidden(true);
  if (const auto best = bestResultLab()) best->setHidden(true);
  if (textLab_) textLab_->removeFromSuperview();
  if (!ring) return;
  const double labelWidth = value ? value->frame().size.width : ring->frame().size.width;
  // Centred by height: in a ring of 160 the label starts at 160 / 2 - 15 = 65 and ends at 95,
  // around the middle at 80.
  textLab_ =
      std::make_shared<plat::Label>(plat::Rect{{0, ring->frame().size.height / 2 - 15}, {labelWidth, 30}});
  textLab_->setBackgroundColor(plat::Color::clearColor());
  textLab_->setText(localStringByKey("ls_no_exam_result"));
  textLab_->setTextAlignment(plat::TextAlignment::Center);
  textLab_->setFont(plat::Font::systemFont(21));
  textLab_->setTextColor(plat::Color::whiteColor());
  ring->addSubview(textLab_);
}

void ExamOnlineInfoViewController::hiddenExamInstruction() {
  for (int row = 1; row <= 3; ++row) {
    if (const auto icon = iconImage(row)) icon->setHidden(true);
    if (const auto hint = examItemLab(row)) hint->setHidden(true);
  }
}

// Locks the entry button and shows the reason as its title. Two locks are set: touches are
// switched off, and tag 0 makes examBtnPress return should a press still arrive.
void ExamOnlineInfoViewController::setExamButtonDisabled(const std::string& title) {
  const auto button = examBtn();
  if (!button) return;
  button->setTitle(title);
  button->setTitleColor(plat::Color::rgb255(21, 140, 219));
  button->setBackgroundImage(stretchable("btn_white_rect"), plat::kStateNormal);
  button->setBackgroundImage(stretchable("btn_white_rect"), plat::kStateHighlighted);
  button->setTag(0);
  button->setUserInteractionEnabled(false);
}

// The counterpart of setExamButtonDisabled: both locks have to be lifted together, since either
// one alone still keeps the exam shut.
void ExamOnlineInfoViewController::setExamButtonEnabled(const std::string& title) {
  const auto button = examBtn();
  if (!button) return;
  button->setTitle(title);
  button->setTag(1);
  // An exam that opened since the last visit is enterable again.
  button->setUserInteractionEnabled(true);
}

// Fills the screen from entity_. It can run again for each new answer, so views it creates are
// removed before they are made anew. The order matters: the button section near the end overwrites
// score texts that the score section has set.
void ExamOnlineInfoViewController::refreshUI() {
  if (!entity_) return;
  const auto& e = *entity_;
  const auto root = view();
  const double screenWidth = plat::Screen::main().bounds().size.width;

  // 1. Title.
  navigationView()->setTitle(e.Title().stringValue(), std::nullopt);
  if (const auto& label = navigationView()->m_titleLabel()) {
    label->setNumberOfLines(0);
    label->setLineBreakMode(plat::LineBreakMode::WordWrap);
  }

  // 2. Ranking button.
  if (btn_) btn_->removeFromSuperview();
  // Cleared too, so that an answer without the ranking leaves no reference to a button that is no
  // longer on screen.
  btn_.reset();
  if (e.ExamRankStatus().intValue() != 0) {
    btn_ = std::make_shared<plat::Button>(plat::Rect{{screenWidth / 2 + 17, 68}, {120, 33}});
    btn_->titleLabel()->setFont(plat::Font::systemFont(14));
    btn_->setTitleColor(hex(0x0093FA));
    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {14, 14}});
    icon->setImage(imageFrombundle("Elearning_introduce_icon_list2"));
    auto label = std::make_shared<plat::Label>(plat::Rect{{16, 0}, {150, 14}});
    label->setTextColor(plat::Color::whiteColor());
    label->setFont(plat::Font::systemFont(14));
    label->setText(localStringByKey("ls_rank_learderboard"));
    btn_->addSubview(icon);
    btn_->addSubview(label);
    btn_->addTarget(self<ExamOnlineInfoViewController>(), &ExamOnlineInfoViewController::showRankButtonClick,
                    plat::kTouchUpInside);
    root->addSubview(btn_);
  } else {
    if (const auto sep = sepLine()) sep->setHidden(true);
    if (const auto title = titleLab()) {
      // With no ranking button in the other half, the title takes the whole width.
      plat::Rect frame = title->frame();
      frame.origin.x = 0;
      frame.size.width = screenWidth;
      title->setFrame(frame);
      title->setTextAlignment(plat::TextAlignment::Center);
    }
  }

  // 3. Attempts and last score.
  const long long resits = std::max(0LL, static_cast<long long>(e.CanResitTimes().integerValue()));
  // A negative number of attempts was raised to 0 above, so -1 reads as no attempts left.
  if (const auto title = titleLab()) title->setText(text("ls_time_of_exams_d", {resits}));
  const double lastScore = number(e.LastScore());
  const long long lastScoreInteger = e.LastScore().integerValue();
  const double fraction = lastScore - static_cast<double>(lastScoreInteger);
  const bool tinyFraction = fraction != 0 && std::fabs(fraction) <= 0.001;
  if (!(tinyFraction || lastScoreInteger == -1))
    if (const auto last = lastScoreLB())
      last->setText(text("ls_last_exam_score", {ZUQFigures::score(lastScore)}));

  // 4. Score area.
  if (lastScore < 0) {
    // A negative last score, such as -1, stands for an exam without a result. A last score of 0 is
    // a real result and takes the other way.
    showNoResultLabel();
  } else {
    if (const auto value = scoreValueLab()) value->setHidden(false);
    if (textLab_) textLab_->setHidden(true);
    if (const auto best = bestResultLab()) {
      best->setHidden(false);
      // Set again with each answer, because the waiting-for-marking case below changes this
      // caption to that of the objective questions.
      best->setText(localStringByKey("ls_best_exam_score"));
      best->setTextColor(plat::Color::whiteColor());
    }
    const int status = e.UserStatus().intValue();
    // While the marking is pending the current score is shown; with any other status it is the
    // best one.
    setScore(number(status == kUserStatusWaitingForMarking ? e.CurrnetScore() : e.BestScore()));
  }

  // 5. Time limit.
  const long long limit = e.LimitSeconds().integerValue();
  if (const auto time = examTimeLab()) {
    // Below 121 minutes the limit is shown in minutes: 7200 seconds give 120, and 7259 still give
    // 120 because the division drops the rest.
    if (limit < 7260) {
      time->setText(text("ls_d_mins", {limit / 60}));
    } else {
      // Seconds are dropped first, then the minutes become hours. 9000 seconds are 150 minutes or
      // 2.5 hours, which differs from 9000 / 3600 = 2, so the fractional text is used; 10800 gives
      // 3 both ways and takes the whole-hour text.
      const double hours = static_cast<double>(limit / 60) / 60.0;
      if (hours != static_cast<double>(limit / 3600))
        time->setText(text("ls_1f_hours", {hours}));
      else
        time->setText(text("ls_d_hours", {limit / 3600}));
    }
  }

  // 6. Pass line.
  if (e.PassScore().integerValue() < 0) entity_->setPassScore(plat::Value("0"));
  // Reads the entity after the correction above, so a negative pass score appears as 0.
  if (const auto pass = passlineLab()) pass->setText(text("ls_a_pass_grade", {e.PassScore().stringValue()}));

  // 7. Times, on the server's clock.
  const std::string serverTime = e.ServerTime().stringValue();
  const std::int64_t toBegin = RZPubFunction::getSecondFromCurDate(e.BeginTime().stringValue(), serverTime);
  const std::int64_t toEnd = RZPubFunction::getSecondFromCurDate(e.EndTime().stringValue(), serverTime);
  // Both distances are in seconds from the server's time, so a wrong device clock has no effect.
  // The exam is open from the very second it begins (toBegin 0) and shut at the second it ends
  // (toEnd 0).
  const bool open = toBegin < 1 && toEnd > 0;

  // 8. Entry button.
  const bool hoursRequired = e.HasCourseHours().boolValue();
  const bool hoursMissing = hoursRequired && !e.IsEnoughHours().boolValue();
  const int status = e.UserStatus().intValue();
  // The first matching case wins: missing course hours outrank the dates, the dates outrank the
  // learner's status, and only what passes all of these can be entered. A status that matches no
  // case leaves the button as it stood.
  if (hoursMissing) {
    if (open) {
      setExamButtonDisabled(localStringByKey("ls_periods_not_enough"));
      // Hides the score that the score section may just have shown.
      showNoResultLabel();
    } else if (toBegin >= 1) {
      setExamButtonDisabled(
          text("%@,%@", {localStringByKey("ls_exam_not_start"), localStringByKey("ls_periods_not_enough")}));
      showNoResultLabel();
    } else {
      setExamButtonDisabled(localStringByKey("ls_exam_is_over"));
      hiddenExamInstruction();
    }
  } else if (!open) {
    if (toBegin >= 1) {
      setExamButtonDisabled(localStringByKey("ls_exam_not_start"));
    } else {
      setExamButtonDisabled(localStringByKey("ls_exam_is_over"));
      hiddenExamInstruction();
    }
  } else if (status == kUserStatusWaitingForMarking) {
    setExamButtonDisabled(localStringByKey("ls_open_question_wait_grad"));
    if (const auto last = lastScoreLB())
      last->setText(text("ls_last_score_waiting_grading_time_exam_d_sort"));
    // Only part of the paper is marked at this point, so the caption set earlier gives way to one
    // for the objective questions.
    if (const auto best = bestResultLab()) best->setText(localStringByKey("ls_objective_question_score"));
  } else if (status == kUserStatusFinished && e.CanResitTimes().integerValue() < 1) {
    setExamButtonDisabled(localStringByKey("ls_exam_is_over"));
    hiddenExamInstruction();
  } else if (status == 0 || status == kUserStatusInProgress || status == kUserStatusFinished) {
    // Picks only the title; the button is enabled in all of these cases. With status 0 the mode
    // title is for exams without an hours requirement, with the other two for exams that have one.
    const bool mode = e.Mode().boolValue();
    std::string key = "ls_exam_start_enter";
    if (status == kUserStatusInProgress)
      key = hoursRequired && mode ? "ls_enter_exam" : "ls_exam_runing_enter";
    else if (status == kUserStatusFinished)
      key = hoursRequired && mode ? "ls_enter_exam" : "ls_exam_start_enter";
    else
      key = !hoursRequired && mode ? "ls_enter_exam" : "ls_exam_start_enter";
    setExamButtonEnabled(localStringByKey(key));
  }
}

// Writes the score and restarts the ring's animation. Values up to 0.001 count as 0, so a negative
// score is shown as 0 as well.
void ExamOnlineInfoViewController::setScore(double value) {
  if (value <= 0.001) value = 0;
  if (const auto label = scoreValueLab()) {
    // A practically whole score gets the large font: 85.0004 is 0.0004 away from 85. A score such
    // as 85.5 needs more characters and gets the smaller one.
    if (std::fabs(value - std::trunc(value)) <= 0.001) {
      label->setText(ZUQFigures::score(value));
      label->setFont(plat::Font::systemFont(54));
    } else {
      label->setText(ZUQFigures::score(value));
      label->setFont(plat::Font::systemFont(40));
    }
  }
  const auto ring = scoreView();
  if (!ring) return;
  ring->setImageName(kRingImage);
  ring->setStartAngle(90);
  ring->setEndAngle(90);
  ring->setThicknessRatio(0.04);
  ring->setProgress(0);
  // Each call takes a new number, and steps queued by an earlier call stop when theirs no longer
  // matches. It is raised before the return below, so a score of 0 also ends a sweep that is still
  // running.
  const std::uint64_t generation = ++sweepGeneration_;
  if (value <= 0 || !entity_) return;
  // The sweep follows the best score against the pass line, whatever value is shown.
  const int steps = number(entity_->BestScore()) >= number(entity_->PassScore()) ? kSweepSteps : 0;
  const std::weak_ptr<ExamOnlineInfoViewController> weak = self<ExamOnlineInfoViewController>();
  for (int i = 0; i <= steps; ++i) {
    // Step i is due at its share of the total time, so half the steps fall in half of it. Below
    // the pass line there are 0 steps: the loop runs once, the division by zero is avoided, and
    // the ring stays empty.
    const double seconds = steps == 0 ? 0 : kSweepSeconds * i / steps;
    plat::DispatchQueue::main()->after(
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)),
        [weak, generation, i] {
          // The queued step does not keep the screen alive; if the screen has gone, nothing is
          // drawn.
          const auto screen = weak.lock();
          if (!screen || screen->sweepGeneration_ != generation) return;
          if (const auto target = screen->scoreView()) target->setProgress(i / 100.0);
        });
  }
}

void ExamOnlineInfoViewController::examBtnPress() {
  // Sent before the tag is tested, so a press that is then ignored is counted too.
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary(
          {{"operate_name", plat::Value("ele_exam_enter")}, {"operate_param", plat::Value("考试进入")}}));
  const auto button = examBtn();
  if (!button || button->tag() == 0) return;
  // Cleared before the start, so a second tap cannot start the exam twice. examStartApi sets it
  // back when the paper could not be loaded.
  button->setTag(0);
  examStart();
}

// Opens the exam from the paper kept on the device when the attempt is still in progress, and
// otherwise asks the server for one. The model is created on first use and then kept, since
// ApiRoutine needs it to recognise the answer.
void ExamOnlineInfoViewController::examStart() {
  if (!myExamStartModel_)
    myExamStartModel_ = appfw::Model::modelWithObserver<ExamStartModel>(self<ExamOnlineInfoViewController>());
  // loadCache and firstPage take no arguments, so the ids have to be in the model before either is
  // called.
  myExamStartModel_->targetId = plat::Value(ZUQServicePath::text(targetId_));
  myExamStartModel_->targetExamId = plat::Value(ZUQServicePath::text(targetExamId_));
  myExamStartModel_->examId = plat::Value(ZUQServicePath::text(examId_));
  myExamStartModel_->unitId = plat::Value(ZUQServicePath::text(unitId_));
  myExamStartModel_->loadCache();
  const auto& cached = myExamStartModel_->examStartData();
  const bool inProgress = entity_ && entity_->UserStatus().intValue() == kUserStatusInProgress;
  // A cached paper counts only if it has parts and the server says the attempt is in progress.
  // This comes before the network test, so an exam already begun can be resumed without a
  // connection.
  if (cached && !cached->paperParts().empty() && inProgress) {
    // The exam screen goes on with the answers it kept on the device.
    pushExamViewCtrl(cached->getExamInfo(), false);
    return;
  }
  if (RZPubFunction::isConnectNetWork())
    myExamStartModel_->firstPage();
  else
    presentFailureTips(localStringByKey("lk_network_failed_try_again"));
}

void ExamOnlineInfoViewController::examStartApi(::ApiRoutine& routine) {
  // A success without paper data falls through to the failure message below; messages about
  // creating or sending match neither test.
  if (routine.succeed() && myExamStartModel_ && myExamStartModel_->examStartData()) {
    pushExamViewCtrl(myExamStartModel_->examStartData()->getExamInfo(), true);
    return;
  }
  if (routine.succeed() || routine.failed()) {
    presentFailureTips(localStringByKey("ls_load_exam_paper_failed"));
    if (const auto button = examBtn()) button->setTag(1);
  }
}

// Opens the exam screen by class name, handing over its properties as a name-to-value list.
// isNewExam is true for a paper just fetched and false for a resumed one, whose stored answers
// must survive.
void ExamOnlineInfoViewController::pushExamViewCtrl(const plat::Value& info, bool isNewExam) {
  // Gives e something to refer to when no information has been read, so the limit, end time and
  // status below come from an empty record.
  const auto noEntity = std::make_shared<ExamOnlineEntity>();
  const auto& e = entity_ ? *entity_ : *noEntity;
  const ZUQScreenFactory::Properties properties{
      {"targetId", plat::Value(ZUQServicePath::text(targetId_))},
      {"parperId", info["PaperId"]},
      {"unitId", info["unitId"]},
      {"targetExamId", info["targetExamId"]},
      {"beginTime", info["BeginTime"]},
      {"questionIdArr", info["questionIds"]},
      {"questionMode", plat::Value(5)},
      {"exam_id", info["examId"]},
      {"examTitle", info["examTitle"]},
      {"examInfo", info["examInfo"]},
      {"questionCardArr", info["questionCardArr"]},
      {"answerTotalSecond", plat::Value(static_cast<long long>(info["answerTotalSecond"].integerValue()))},
      {"answerHadCostSecond", plat::Value(static_cast<long long>(info["answerHadCostTime"].integerValue()))},
      {"TotalScore", plat::Value(static_cast<long long>(info["TotalScore"].integerValue()))},
      {"userExamStatus", info["UserExamStatus"]},
      {"exerciseType", info["examType"]},
      {"limitSeconds", plat::Value(e.LimitSeconds().doubleValue())},
      {"endTime", e.EndTime()},
      {"examMode", plat::Value(e.Mode().intValue())},
      {"userStatus", e.UserStatus()},
  };
  const auto screen = ZUQScreenFactory::screenNamed(kExamScreenClass, properties);
  if (!screen) {
    writeDebugWindow(0, "%@ is not available", {kExamScreenClass});
    return;
  }
  // Done before the push, so the screen does not appear with the answers of an earlier attempt.
  if (isNewExam) screen->performSelector(kCleanUserExamDataSelector, plat::Value(), plat::Value());
  if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ExamOnlineInfoViewController::showExamRank() {
  // The screen is looked up by name as well; if the factory has none, a debug line is written and
  // the learner stays here.
  const auto screen = ZUQScreenFactory::screenNamed(
      kRankScreenClass, {{"trainId", plat::Value(ZUQServicePath::text(targetId_))},
                         {"examId", plat::Value(ZUQServicePath::text(targetExamId_))}});
  if (!screen) {
    writeDebugWindow(0, "%@ is not available", {kRankScreenClass});
    return;
  }
  if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ExamOnlineInfoViewController::defaultMsgCenter(long long tag) {
  if (tag == kBackTag) popViewCtrl();
}

// Tells the listeners to refresh, then detaches from the model before leaving, so that an answer
// arriving during the animation no longer changes this screen.
void ExamOnlineInfoViewController::popViewCtrl() {
  plat::NotificationCenter::defaultCenter()->post(kRefreshNotification);
  cancelRequests();
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// The model is released last, since the two calls before it still need it. A second call returns
// at once, and loadData does nothing while there is no model.
void ExamOnlineInfoViewController::cancelRequests() {
  if (!examInfoModel_) return;
  examInfoModel_->cancelRequests();
  examInfoModel_->removeObserver(this);
  examInfoModel_.reset();
}
