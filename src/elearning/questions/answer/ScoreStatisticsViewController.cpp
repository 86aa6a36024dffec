/*
 * Shows how an exercise went: correct, wrong and unanswered counts, an accuracy ring, a result
 * sentence and buttons to practise again or go back. Board signals drive it: views are built on
 * CREATE_VIEWS, the status is requested on LOAD_DATAS, the count fields are drawn on WILL_APPEAR
 * and the result event is sent on DID_APPEAR. Counts from the fields, the cache or a finish reply
 * pass through applyCounts. Model replies arrive in ApiRoutine, which hands them on by entity
 * class. Going back posts notifications and normally skips the screen directly below, while
 * practising again returns to it.
 */
#include "elearning/questions/answer/ScoreStatisticsViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "appframework/ObjectStore.h"
#include "container/KQPWendel.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/core/ApiServerMessage.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/training/views/CreatUI.h"
#include "elearning/training/views/GetAutheView.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/QYVPersonChange.h"

namespace {

// The flag is looked up in stored defaults by this exact text, odd spelling included, so
// correcting it would lose a value saved under it.
constexpr const char* kHostExerciseKey = "isOvrinExamEvent";
constexpr const char* kScoreNotification = "ScoreStatisticsView_msgCenter";
constexpr const char* kAnswerNotification = "AnswerView_msgCenter";
constexpr const char* kMsgCenterKey = "MsgCenter_Key";

// Read from the defaults at each call. When set, both bottom buttons are hidden and closing goes
// to the navigation root instead of two screens down.
bool hostExercise() {
  return plat::UserDefaults::standard()->boolForKey(kHostExerciseKey);
}

// The notification name picks the listeners and the command string in the dictionary says what is
// wanted, so commands can share one name, as answerViewRepratice and answerViewLookMode do.
void postCommand(const char* name, const char* command) {
  plat::NotificationCenter::defaultCenter()->post(
      name, plat::Value(), plat::Value::dictionary({{kMsgCenterKey, plat::Value(command)}}));
}

void analytics(const char* label) {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), "wendel_data_analytics_event",
      plat::Value::dictionary(
          {{"operate_name", plat::Value("ele_exce_score")}, {"operate_param", plat::Value(label)}}));
}

// Whole percent of a rate, not below what the division meant (29 of 100 is 29, not 28.99…).
long long wholePercent(double rate) {
  // Two of three is 66.67 and shows as 66: the tiny addend only mends rounding noise in the double
  // and does not round up.
  return static_cast<long long>(std::floor(rate * 100 + 1e-9));
}

}  // namespace

// Builds the outlets in code and hangs them on the owner's root view. The owner must be this
// screen type; anything else gives an empty list and touches nothing.
appfw::NibRegistry::Objects ScoreStatisticsViewController::buildNib(
    const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<ScoreStatisticsViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double w = root->frame().size.width;
  auto status = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w, 40}});
  auto top = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w, 40}});
  auto container = std::make_shared<plat::View>(plat::Rect{{0, 320}, {w, 80}});
  auto info = std::make_shared<plat::View>(plat::Rect{{0, 400}, {w, 40}});
  auto score = std::make_shared<plat::ImageView>(plat::Rect{{0, 104}, {w, 120}});
  auto text = std::make_shared<plat::Label>(plat::Rect{{20, 10}, {120, 17}});
  auto rateText = std::make_shared<plat::Label>(plat::Rect{{w - 140, 10}, {120, 17}});
  auto progress = std::make_shared<plat::View>(plat::Rect{{20, 40}, {w - 40, 10}});
  // These three belong to the score picture, so hiding it hides them too, and they are left out of
  // the returned top-level list.
  score->addSubview(text);
  score->addSubview(rateText);
  score->addSubview(progress);
  // Empty frames are enough here, because createViews gives these labels their real ones.
  auto correct = std::make_shared<plat::Label>(plat::Rect{});
  auto wrong = std::make_shared<plat::Label>(plat::Rect{});
  auto undo = std::make_shared<plat::Label>(plat::Rect{});
  auto percent = std::make_shared<plat::Label>(plat::Rect{});
  // The rate stands on the blue header beside the white caption.
  percent->setTextColor(plat::Color::whiteColor());
  // The labels move into the header when the views are built.
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{status, top, container, info, score,
                                                                     correct, wrong, undo, percent})
    root->addSubview(v);
  // Outlets such as topView_ are weak references: the view tree keeps the views alive. That is why
  // uses lock them and check for null first.
  screen->statusView_ = status;
  screen->topView_ = top;
  screen->containerView_ = container;
  screen->infoView_ = info;
  screen->scoreView_ = score;
  screen->textLabel_ = text;
  screen->correctRateLabel_ = rateText;
  screen->progressView_ = progress;
  screen->correctCountLabel_ = correct;
  screen->wrongCountLabel_ = wrong;
  screen->undoCountLabel_ = undo;
  screen->precentLabel_ = percent;
  return {status, top, container, info, score, correct, wrong, undo, percent};
}

void ScoreStatisticsViewController::viewDidLoad() {
  const auto me = shared_from_this();
  // The outlets are filled before the base viewDidLoad runs, so whatever the base starts from
  // there already finds them.
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void ScoreStatisticsViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  refreshUIState();
}

// The base class sees each signal first. refreshUIState is repeated at creation and at both
// appearance signals, so the bar and pan settings are put back whenever the screen is shown again.
void ScoreStatisticsViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      refreshUIState();
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      navigationView()->setTitle(answerTitle, std::nullopt);
      getExerciseStatus(resourceId, type);
      if (const auto top = topView_.lock()) top->setHidden(true);
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // Draws from correctCount, doneCount and totalCount, so whoever shows this screen must set
      // them before it appears. It also starts the ring animation anew.
      updateViewContent();
      refreshUIState();
      break;
    case appfw::BoardSignal::DID_APPEAR:
      postExamResultEvent();
      refreshUIState();
      break;
    default:
      break;
  }
}

void ScoreStatisticsViewController::refreshUIState() {
  setNavigationBarShown(true);
  showNavigationBarAnimated(false);
  // With the pan gesture off, leaving goes through the handlers below, which post the leave
  // notifications and choose the right screen to return to.
  setLeftPanPopCtrlEnabled(false);
}

// Each call adds a fresh header, ring and pair of buttons, so it must run once per view. The
// outlets must already be filled, since labels made in buildNib are moved from here into the new
// header.
void ScoreStatisticsViewController::createViews() {
  const auto me = self<ScoreStatisticsViewController>();
  const double w = view()->frame().size.width;
  view()->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  navigationView()->setTitle(localStringByKey("ls_exam_result"), std::nullopt);
  navigationView()->setLeftBtnTitle(localStringByKey("ls_close"), "", "", 1);
  navigationView()->setHidden(true);
  // navigationView is hidden just above, so the way back is this button in the navigation item,
  // with its own picture for the pressed state.
  backBarButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  backBarButton_->setImage(imageFrombundle("faq_bak_normal"));
  backBarButton_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  backBarButton_->addTarget(me, &ScoreStatisticsViewController::leftButtonPress, plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(backBarButton_));

  // The skin's header below stands where the score picture stood: the picture and its captions
  // would lie unseen under it.
  for (const plat::ViewPtr& hidden : std::initializer_list<plat::ViewPtr>{
           statusView_.lock(), topView_.lock(), progressView_.lock(), scoreView_.lock()})
    if (hidden) hidden->setHidden(true);
  if (const auto score = scoreView_.lock()) score->setImage(imageFrombundle("course-trainProgress-bg.jpg"));
  for (const auto& [label, key] : {std::pair{textLabel_.lock(), "ls_current_score"},
                                   std::pair{correctRateLabel_.lock(), "ls_accuracy"}}) {
    if (!label) continue;
    label->setText(localStringByKey(key));
    label->setTextColor(plat::Color::whiteColor());
    label->setBackgroundColor(plat::Color::clearColor());
    label->setFont(plat::Font::systemFont(14));
  }

  // The result stands on the skin's colour, where its white texts read.
  const plat::Color skin = SkinManage::shareInstance()->colorScheme().courseContinueBtnBgColor.withAlpha(1);
  // The header spans y 64 to 304.5. The result text starts 20 below it at 324.5 and the buttons at
  // 404, all as fixed numbers, so a new height here means moving those as well.
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w, 240.5}});
  header->setBackgroundColor(skin);
  view()->addSubview(header);
  // 180 plus 60.5 is 240.5, so the dark strip ends exactly at the header's lower edge.
  auto panel = std::make_shared<plat::View>(plat::Rect{{0, 180}, {w, 60.5}});
  panel->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0.5));
  header->addSubview(panel);
  // The three captions overlap across the panel and are kept apart by alignment alone: left from
  // 20, centred over the full width, and right up to 20 before the edge.
  const struct {
    const char* key;
    plat::Rect frame;
    plat::TextAlignment alignment;
  } captions[] = {{"ls_correct_answer_number", {{20, 8}, {w / 2, 17}}, plat::TextAlignment::Left},
                  {"ls_wrong_answer_number", {{0, 8}, {w, 17}}, plat::TextAlignment::Center},
                  {"ls_unanswer_answer_number", {{0, 8}, {w - 20, 17}}, plat::TextAlignment::Right}};
  for (const auto& caption : captions) {
    auto label = CreatUI::creatLabel(localStringByKey(caption.key), caption.frame, plat::Color::whiteColor(),
                                     plat::Font::systemFont(15));
    label->setTextAlignment(caption.alignment);
    panel->addSubview(label);
  }
  const std::pair<std::shared_ptr<plat::Label>, plat::Rect> counts[] = {
      {correctCountLabel(), {{20, 30}, {60, 20}}},
      {wrongCountLabel(), {{0, 30}, {w, 20}}},
      {undoCountLabel(), {{w - 80, 30}, {60, 20}}}};
  // The grey colour and small font are only a starting state; setRightCount, setWrongCount and
  // setUndoCount later put in attributed text with its own font and colour.
  for (const auto& [label, frame] : counts) {
    if (!label) continue;
    label->setFrame(frame);
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setTextColor(plat::Color::rgb255(0x99, 0x99, 0x99));
    label->setFont(plat::Font::systemFont(12));
    panel->addSubview(label);
  }

  // The square for the ring, centred in the header: with w at 320 its left edge is 89.5. The
  // percentage, the caption and the ring are placed in its coordinates, where the percentage ends
  // at y 93 and the caption starts at 96.
  auto backdrop = std::make_shared<plat::View>(plat::Rect{{(w - 141) / 2, 21}, {141, 141.5}});
  backdrop->setBackgroundColor(plat::Color::clearColor());
  header->addSubview(backdrop);
  // Centred on the backdrop, under the percentage.
  auto rateCaption =
      CreatUI::creatLabel(localStringByKey("ls_accuracy"), {{(141 - 100) / 2.0, 96}, {100, 17}},
                          plat::Color::whiteColor(), plat::Font::boldSystemFont(17));
  rateCaption->setTextAlignment(plat::TextAlignment::Center);
  backdrop->addSubview(rateCaption);
  if (const auto percent = precentLabel()) {
    percent->setFrame({{0, 48}, {141, 45}});
    percent->setTextAlignment(plat::TextAlignment::Center);
    backdrop->addSubview(percent);
  }
  nePrecentView_ = std::make_shared<RingProgressView>(plat::Rect{{0, 0}, {141, 141.5}});
  nePrecentView_->setImageName("correct_rate_red");
  nePrecentView_->setStartAngle(270);
  nePrecentView_->setEndAngle(90);
  nePrecentView_->setThicknessRatio(0.115);
  // Added after the percentage and the caption, so the ring lies over both.
  backdrop->addSubview(nePrecentView_);

  // Two margins and one gap of 20 take the 60. With w at 320 each button is 130 wide, the first
  // from 20 to 150 and the second from 170 to 300.
  const double buttonWidth = (w - 60) / 2;
  // Two plain pills in the skin's colour: a light one to practise again, a full one to go back.
  repraticeButton_ =
      CreatUI::creatButton(localStringByKey("ls_restart_exercise"), {{20, 404}, {buttonWidth, 37}}, skin,
                           plat::Font::systemFont(16), plat::Image());
  repraticeButton_->setBackgroundColor(plat::Color::whiteColor());
  repraticeButton_->layer().setBorderColor(skin);
  repraticeButton_->layer().setBorderWidth(1);
  repraticeButton_->addTarget(me, &ScoreStatisticsViewController::repraticeBtnPress, plat::kTouchUpInside);
  backLearningButton_ =
      CreatUI::creatButton(localStringByKey("ls_back_learning"), {{buttonWidth + 40, 404}, {buttonWidth, 37}},
                           plat::Color::whiteColor(), plat::Font::systemFont(16), plat::Image());
  backLearningButton_->setBackgroundColor(skin);
  backLearningButton_->addTarget(me, &ScoreStatisticsViewController::fanhuiBtnPress, plat::kTouchUpInside);
  for (const auto& button : {repraticeButton_, backLearningButton_}) {
    // Half the button height of 37, which makes the ends full half circles; masksToBounds clips
    // the background to that shape.
    button->layer().setCornerRadius(18.5);
    button->layer().setMasksToBounds(true);
    // The flag is taken once here, so changing it later does not bring the buttons back, whereas
    // closing reads it again.
    button->setHidden(hostExercise());
    view()->addSubview(button);
  }
}

// --- Counts ---

void ScoreStatisticsViewController::updateViewContent() {
  applyCounts(correctCount, doneCount, totalCount);
}

// Expects correct to be at most done, and done at most total. With 6, 8 and 10 it shows 6 right, 2
// wrong and 2 unanswered and passes on a rate of 0.6. A total of zero gives the rate 0 instead of
// a division by zero.
void ScoreStatisticsViewController::applyCounts(long long correct, long long done, long long total) {
  setRightCount(correct);
  setWrongCount(done - correct);
  setUndoCount(total - done);
  setCorrectRate(total == 0 ? 0.0 : static_cast<double>(correct) / static_cast<double>(total));
}

plat::AttributedString ScoreStatisticsViewController::getAttributedStrWithCount(long long count,
                                                                                const plat::Color& color) {
  plat::TextAttributes attributes;
  attributes.font = plat::Font::boldSystemFont(26);
  attributes.foregroundColor = color;
  return plat::AttributedString(std::to_string(count), attributes);
}

// Like its two siblings it does nothing when the label is missing, so counts may be applied
// without the nib's views in place.
void ScoreStatisticsViewController::setRightCount(long long count) {
  if (const auto label = correctCountLabel()) {
    label->setAttributedText(getAttributedStrWithCount(count, plat::Color::rgb255(0x63, 0xCF, 0x3E)));
    label->setTextAlignment(plat::TextAlignment::Center);
  }
}

void ScoreStatisticsViewController::setWrongCount(long long count) {
  if (const auto label = wrongCountLabel()) {
    label->setAttributedText(getAttributedStrWithCount(count, plat::Color::rgb255(0xF2, 0x64, 0x64)));
    label->setTextAlignment(plat::TextAlignment::Center);
  }
}

void ScoreStatisticsViewController::setUndoCount(long long count) {
  if (const auto label = undoCountLabel()) {
    label->setAttributedText(getAttributedStrWithCount(count, plat::Color::rgb255(0x99, 0x99, 0x99)));
    label->setTextAlignment(plat::TextAlignment::Center);
  }
}

// Takes a fraction, not a percentage: 0.6 shows as 60%. It also restarts the ring, hides the nib's
// container and info views and places the result sentence, so it settles most of the screen's
// final look.
void ScoreStatisticsViewController::setCorrectRate(double rate) {
  if (const auto progress = progressView(); progress && rate <= 0) progress->setHidden(true);
  if (const auto label = precentLabel()) {
    label->setFont(plat::Font::systemFont(21));
    plat::TextAttributes attributes;
    attributes.font = plat::Font::systemFont(21);
    plat::AttributedString text(std::to_string(wholePercent(rate)) + "%", attributes);
    // The range leaves out the last character: in 60% the two digits grow to size 50 while the
    // percent sign stays at 21.
    text.addFont({0, text.length() - 1}, plat::Font::systemFont(50));
    label->setAttributedText(text);
    label->setTextAlignment(plat::TextAlignment::Center);
  }

  // The ring fills in whole percent steps over the same 1.5 s, whatever the rate; a server count
  // above the total must not make it run past a full ring.
  ringSteps_.clear();
  const double percent = std::clamp(rate, 0.0, 1.0) * 100;
  // The scheduled steps hold the ring weakly, because they can come due after the screen is gone;
  // a step then does nothing.
  const std::weak_ptr<RingProgressView> ring = nePrecentView_;
  const auto step = [ring](double progress) {
    return [ring, progress] {
      if (const auto view = ring.lock()) view->setProgress(progress);
    };
  };
  // Zero needs its own branch, since the delay below divides by percent.
  if (percent <= 0) {
    if (nePrecentView_) nePrecentView_->setProgress(0);
    ringSteps_.emplace_back();
  } else {
    // At 50 percent this schedules 51 steps, 0 to 50: step 10 is due after 10/50 of kRingSeconds
    // and sets progress 0.1, and step 50 comes at the very end with 0.5. At 66.67 percent the last
    // step is 66, because i counts whole percents.
    for (int i = 0; i <= percent; ++i) {
      const auto delay = std::chrono::duration_cast<plat::Duration>(
          std::chrono::duration<double>(static_cast<double>(i) / percent * kRingSeconds));
      ringSteps_.push_back(plat::DispatchQueue::main()->schedule(delay, step(i / 100.0)));
    }
  }

  if (const auto container = containerView()) container->setHidden(true);
  if (const auto info = infoView()) info->setHidden(true);

  const double w = view()->frame().size.width;
  // Made on first use and kept, because this method runs again for each new set of counts.
  if (!resultLabel_) {
    resultLabel_ = std::make_shared<plat::Label>(plat::Rect{});
    resultLabel_->setTextColor(plat::Color::blackColor());
    resultLabel_->setFont(plat::Font::systemFont(16));
    resultLabel_->setBackgroundColor(plat::Color::clearColor());
  }
  view()->addSubview(resultLabel_);
  if (totalCount == correctCount) {
    resultLabel_->setFrame({{20, 324.5}, {w - 40, 40}});
    resultLabel_->setNumberOfLines(2);
    resultLabel_->setText(localStringByKey("ls_congratuations_all_correct"));
  } else {
    // Three lines need the greater height; the text then ends at 394.5, just above the buttons at
    // 404.
    resultLabel_->setFrame({{20, 324.5}, {w - 40, 70}});
    resultLabel_->setNumberOfLines(3);
    resultLabel_->setText(localStringByKey("ls_congratuations_not_all_correct"));
  }
  // Up to half a percent the ring stays hidden: 1 of 200 is exactly 0.005 and hides it, 1 of 100
  // shows it. Setting it both ways lets a later, better rate bring the ring back.
  if (nePrecentView_) nePrecentView_->setHidden(rate <= 0.005);
}

void ScoreStatisticsViewController::postExamResultEvent() {
  // Multiplies before dividing, as a whole-number correctCount / totalCount would be 0 for
  // anything short of full marks. Two of three gives 200 / 3, so 66, and an empty exercise gives
  // 0.
  const long long score = totalCount == 0 ? 0 : correctCount * 100 / totalCount;
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kResultEvent,
      plat::Value::dictionary({{"projectId", plat::Value(AppConfig::shareInstance()->projectId)},
                               {"targetId", plat::Value(std::to_string(targetId))},
                               {"courseId", plat::Value(std::to_string(courseId))},
                               {"resourceId", plat::Value(std::to_string(resourceId))},
                               {"totalCount", plat::Value(static_cast<std::int32_t>(totalCount))},
                               {"doneCount", plat::Value(static_cast<std::int32_t>(doneCount))},
                               {"correctCount", plat::Value(static_cast<std::int32_t>(correctCount))},
                               {"Score", plat::Value(score)}}));
}

// --- Leaving ---

void ScoreStatisticsViewController::postLeaveNotifications() const {
  // The ways out that use this call it before they pop, while the screen is still on the
  // navigation stack.
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post("CourseCenter_courseProcessChange");
  center->post("practiceStateNeedTofinish");
}

// Goes back two places, over the screen directly below. With a stack of root, preparation,
// answering and this screen, the index here is 3 and the target is index 1, the preparation.
void ScoreStatisticsViewController::popPastAnsweringScreen() {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  const auto me = std::find(stack.begin(), stack.end(), shared_from_this());
  // Not on the stack, or with fewer than two screens below it, there is no valid target: me - 2
  // would point before the beginning. The root is the fallback.
  if (me == stack.end() || me - stack.begin() < 2) {
    navigation->popToRootViewController(true);
    return;
  }
  navigation->popToViewController(*(me - 2), true);
}

// Only tag 1 leaves the screen; other tags are ignored.
void ScoreStatisticsViewController::defaultMsgCenter(long long tag) {
  if (tag != 1) return;
  // Popping can release the navigation stack's reference to this screen, so a local one keeps it
  // alive until the method returns.
  const auto keep = shared_from_this();
  postLeaveNotifications();
  // Detaches first, so that a finish reply arriving late does not reach a screen that is on its
  // way out.
  if (exerciseFinishModel_) exerciseFinishModel_->removeObserver(this);
  // A host exercise returns to the root, wherever this screen stands on the stack.
  if (hostExercise()) {
    if (const auto navigation = navigationController()) navigation->popToRootViewController(true);
    return;
  }
  popPastAnsweringScreen();
}

// The same way out as closing, without the host case, because this button is created hidden when
// the host flag is set.
void ScoreStatisticsViewController::fanhuiBtnPress() {
  const auto keep = shared_from_this();
  analytics("返回学习");
  postLeaveNotifications();
  if (exerciseFinishModel_) exerciseFinishModel_->removeObserver(this);
  popPastAnsweringScreen();
}

void ScoreStatisticsViewController::repraticeBtnPress() {
  const auto keep = shared_from_this();
  // Both saved pieces are keyed by account and resource, so other accounts and other exercises
  // keep their answers. The keys must be built just as they are where the answers are saved, or
  // the removal misses them.
  const std::string account = BaseModel::lastLoginAccount();
  const std::string resource = std::to_string(resourceId);
  const auto defaults = plat::UserDefaults::standard();
  // Each removal has its own variable so that both run. Joined in one && expression, a refused
  // first removal would skip the second and leave the old answer card behind.
  const bool answersCleared =
      defaults->removeObject(BaseModel::cacheKeyOf({"AnswerCtrlUserAnswer", account, resource}));
  const bool cardCleared = appfw::ObjectStore::removeObject(
      CPaperPart::activeClass().name(),
      BaseModel::cacheKeyOf({"AnswerCtrlLastQuestionCardData", account, resource}));
  // The new attempt starts empty either way (the store writes the removal again); a refused one
  // is said, on the window since the page goes.
  QYVPersonChange::toldOnWindow(answersCleared && cardCleared);
  // One pop, not two: the screen directly below is wanted again for the new attempt, and the
  // command to start over follows once the pop has been asked for.
  if (const auto navigation = navigationController()) navigation->popViewController(true);
  reprapareNotification();
}

// The command is posted from the dismissal's completion, not at the press. The weak reference lets
// the screen go in the meantime, and then nothing is posted.
void ScoreStatisticsViewController::expalinBtnPress() {
  const std::weak_ptr<ScoreStatisticsViewController> weak = self<ScoreStatisticsViewController>();
  dismissViewController(true, [weak] {
    if (const auto screen = weak.lock()) screen->explainNotification();
  });
}

void ScoreStatisticsViewController::reprapareNotification() {
  postCommand(kScoreNotification, "answerViewRepratice");
  analytics("重新学习");
}

void ScoreStatisticsViewController::explainNotification() {
  postCommand(kScoreNotification, "answerViewLookMode");
}

// Goes out under the answering screen's notification name, unlike the two commands above, which
// use the score screen's.
void ScoreStatisticsViewController::closeAnswerCtrlNotification() {
  postCommand(kAnswerNotification, "answerViewPopCtrl");
}

// --- Server calls ---

void ScoreStatisticsViewController::getExerciseStatus(long long resource, long long exerciseType) {
  // Each call replaces the former model and makes this screen the observer of the new one;
  // ApiRoutine compares replies with the model held in this member.
  exerciseStatusModel_ =
      appfw::Model::modelWithObserver<GetExerciseStatusModel>(self<ScoreStatisticsViewController>());
  // The ids go by position: target, course, catalogue, resource, type. exerciseStart uses the same
  // order, so a change here has to be made there too.
  exerciseStatusModel_->ids = {plat::Value(targetId), plat::Value(courseId), plat::Value(catalogId),
                               plat::Value(resource), plat::Value(exerciseType)};
  // The cache is read before the connection is tested, so that the offline branch below has data
  // to look at.
  exerciseStatusModel_->loadCache();
  if (RZPubFunction::isConnectNetWork()) {
    exerciseStatusModel_->firstPage();
    return;
  }
  // Offline, cached counts are drawn at once and no request is made.
  if (const auto& data = exerciseStatusModel_->exerciseStatusData()) {
    applyCounts(data->CorrectCount().integerValue(), data->DoneCount().integerValue(),
                data->TotalCount().integerValue());
    return;
  }
  // Offline with nothing cached, the request is made all the same, so its outcome comes through
  // the usual reply path.
  exerciseStatusModel_->firstPage();
}

void ScoreStatisticsViewController::exerciseFinish() {
  // Stored in the member before firstPage is called, because ApiRoutine recognises a finish reply
  // only while exerciseFinishModel_ is set.
  exerciseFinishModel_ =
      appfw::Model::modelWithObserver<ExerciseFinishModel>(self<ScoreStatisticsViewController>());
  exerciseFinishModel_->targetId = plat::Value(targetId);
  exerciseFinishModel_->courseId = plat::Value(courseId);
  exerciseFinishModel_->serialId = serialId;
  exerciseFinishModel_->unitResourceId = plat::Value(resourceId);
  exerciseFinishModel_->firstPage();
}

std::shared_ptr<ExerciseStartModel> ScoreStatisticsViewController::exerciseStart(long long resource,
                                                                                 long long exerciseType,
                                                                                 bool isStart,
                                                                                 bool isDownloadTaskRequest) {
  // Returns the model filled in but without calling firstPage, so sending it and holding on to it
  // are up to the caller.
  auto model = appfw::Model::modelWithObserver<ExerciseStartModel>(self<ScoreStatisticsViewController>());
  model->ids = {plat::Value(targetId), plat::Value(courseId), plat::Value(catalogId), plat::Value(resource),
                plat::Value(exerciseType)};
  model->isStart = plat::Value(isStart);
  model->isDownloadTaskRequest = isDownloadTaskRequest;
  return model;
}

// Takes in the replies of all this screen's models. A message that is not an API routine is
// dropped, and a model that was never created is passed over by its null check.
void ScoreStatisticsViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  // Finish and status exclude each other: if a reply's class fits both models, only the finish
  // handler runs. The start and exam checks further down are made independently of this pair.
  if (exerciseFinishModel_ && routine->isResClass(exerciseFinishModel_->entityClassLevel1()))
    exerciseFinishApi(*routine);
  else if (exerciseStatusModel_ && routine->isResClass(exerciseStatusModel_->entityClassLevel1()))
    getExerciseStatusApi(*routine);
  if (exerciseStartModel_ && routine->isResClass(exerciseStartModel_->entityClassLevel1()))
    exerciseStartApi(*routine);
  if (modelFinishExam_ && routine->isResClass(modelFinishExam_->entityClassLevel1())) examFinishApi(*routine);
}

void ScoreStatisticsViewController::failureTip(::ApiRoutine& routine) {
  // A message from the server wins; the general load error text stands in when there is none.
  presentFailureTips(apiServerMessage(routine).value_or(localStringByKey("ls_get_load_data_error")));
}

void ScoreStatisticsViewController::getExerciseStatusApi(::ApiRoutine& routine) {
  // Any state other than sending takes the loading tip away, so a failure does not leave it
  // standing.
  if (routine.sending())
    presentLoadingTips("");
  else
    dismissTips();
}

void ScoreStatisticsViewController::exerciseFinishApi(::ApiRoutine& routine) {
  // Runs for every state of the request, so the loading view shows while sending and goes on
  // success and failure alike.
  loadingView()->setHidden(!routine.sending());
  if (routine.succeed()) {
    emptyView()->setHidden(true);
    // A success without data leaves the counts on screen as they were.
    if (const auto& data = exerciseFinishModel_->exerciseFinishData())
      applyCounts(data->CorrectCount().integerValue(), data->DoneCount().integerValue(),
                  data->TotalCount().integerValue());
  } else if (routine.failed()) {
    emptyView()->setHidden(false);
    failureTip(routine);
  }
}

void ScoreStatisticsViewController::exerciseStartApi(::ApiRoutine& routine) {
  if (routine.sending()) {
    presentLoadingTips("");
    // Returns early so that the clean-up below, which is meant for an ended request, does not
    // remove the tip just shown.
    return;
  }
  dismissTips();
  loadingView()->setHidden(true);
  if (routine.succeed())
    emptyView()->setHidden(true);
  else if (routine.failed())
    failureTip(routine);
}

void ScoreStatisticsViewController::examFinishApi(::ApiRoutine& routine) {
  // Sending and failed states change nothing here; the screen is left only after a success.
  if (!routine.succeed()) return;
  const auto keep = self<ScoreStatisticsViewController>();
  const auto leave = [](const std::shared_ptr<ScoreStatisticsViewController>& screen) {
    screen->postLeaveNotifications();
    if (screen->modelFinishExam_) screen->modelFinishExam_->removeObserver(screen.get());
    const std::weak_ptr<ScoreStatisticsViewController> weak = screen;
    // The pop waits for a later turn of the main queue, so the reply now being handled finishes
    // before the screen leaves the stack. If the screen is gone by then, nothing is popped.
    plat::DispatchQueue::main()->async([weak] {
      if (const auto s = weak.lock()) s->popPastAnsweringScreen();
    });
  };
  // A reply with an entry leaves after a delay and then shows a badge made from it; one without an
  // entry leaves at once and posts a message instead.
  if (const auto entry = modelFinishExam_->dataLevel2()) {
    // The badge goes on the window rather than on this view, so it outlives the page. The window
    // is noted now, before the delay, and held weakly.
    const std::weak_ptr<plat::Window> window = plat::Window::keyWindow();
    const std::weak_ptr<ScoreStatisticsViewController> weak = keep;
    badgeDelay_ = plat::DispatchQueue::main()->schedule(
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kBadgeDelaySeconds)),
        [weak, window, entry, leave] {
          const auto screen = weak.lock();
          // If the screen has gone during the delay, neither the leaving steps nor the badge take
          // place.
          if (!screen) return;
          leave(screen);
          if (const auto key = window.lock())
            key->addSubview(GetAutheView::create(plat::Screen::main().bounds(), entry->Img().stringValue(),
                                                 entry->Title().stringValue(),
                                                 entry->CourseTitle().stringValue()));
        });
    return;
  }
  leave(keep);
  // leave removed only the observer, not the model, so the envelope can still be read. Without an
  // envelope the notification still goes out, carrying an empty value.
  const auto& envelope = modelFinishExam_->dataLevel1();
  plat::NotificationCenter::defaultCenter()->post(kPresentMsgNotification,
                                                  envelope ? envelope->Detail() : plat::Value());
}
