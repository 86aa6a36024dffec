/*
 * Runs a list of question ids as an exercise. showQuestionAtIndex takes a question from memory,
 * from the cache when offline, or from the server, and displayQuestion hands it with the learner's
 * recorded answers to the shared engine, whose display data fills the page. Clicks go from the
 * page to the engine, and its events come back as notifications. questionMode decides how
 * questions are refreshed, what the footer offers and whether an answer is finished on the way.
 * Leaving saves place and time in leaveTap and takes the observers off in popViewCtrl.
 */
#include "elearning/questions/answer/AnswerViewController.h"

#include <algorithm>
#include <array>

#include "container/KQPWendel.h"
#include "elearning/questions/answer/ScoreStatisticsViewController.h"
#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/questions/screens/QuestionCardViewController.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/questions/views/QuestionPageEvents.h"
#include "elearning/shell/core/ApiServerMessage.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

using namespace std::chrono_literals;

plat::Image stretched(const std::string& name) {
  return JWImgServer::GetImage(name, 1);
}

double barHeight() {
  return systemVersionLowerThan("7.0") ? 44 : 64;
}

// The modes whose footer offers a restart in place of instructions and submitting; infoButtonPress
// and updateFooterView both ask here, so the button's title and its action agree.
bool isReviewMode(long long mode) {
  return mode == 2 || mode == 6 || mode == 10;
}

// Modes whose current answer is not finished before the card, leaving and submitting.
bool keepsAnswerUnfinished(long long mode) {
  // Mode 7 is listed here but not in isReviewMode: its answer is left unfinished, yet its footer
  // is the one for answering, with the submit panel.
  return mode == 2 || mode == 6 || mode == 7 || mode == 10;
}

// Folds the modes into the three the answer card is given. The groups match those of
// runModeRefresh, except that 4, 9 and any unlisted mode share the default here.
long long cardModeOf(long long mode) {
  switch (mode) {
    case 1:
    case 3:
    case 8:
      return 1;
    case 2:
    case 6:
    case 7:
    case 10:
      return 3;
    default:
      return 2;
  }
}

plat::Value partsValue(const std::vector<std::shared_ptr<CPaperPart>>& parts) {
  plat::Value list = plat::Value::array();
  for (const auto& part : parts)
    list.push_back(part);
  return list;
}

}  // namespace

// The three models belong to this screen, while the engine is one shared instance, so what it
// holds may come from another screen. exerciseStartModel_ is not made here, which is why its users
// test it for null.
AnswerViewController::AnswerViewController() {
  getQuestionModel_ = appfw::Model::create<GetQuestionModel>();
  saveAnswerModel_ = appfw::Model::create<SaveAnswerModel>();
  exerciseFinishModel_ = appfw::Model::create<ExerciseFinishModel>();
  engine_ = JWQuestionModel::shareInstance();
}

// Covers a screen that is released without having gone through popViewCtrl.
AnswerViewController::~AnswerViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Names the properties an opener can set without knowing this class. Each entry pairs a getter
// with a setter that converts a loose value to the member's type, and the table extends the base
// controller's. It is static, so it is built on the first call and shared after that.
const plat::KeyTable& AnswerViewController::classKeys() {
  using S = AnswerViewController;
  using V = plat::Value;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::ViewController::classKeys())
          .add<S>(
              "taskId", [](const S& s) { return s.taskId ? V(*s.taskId) : V(); },
              [](S& s, const V& v) {
                // Null clears the member, which keeps "no task" apart from a task whose id is an
                // empty text.
                s.taskId = v.isNull() ? std::nullopt : std::optional<std::string>(ZUQServicePath::text(v));
              })
          .add<S>(
              "targetId", [](const S& s) { return V(s.targetId); },
              [](S& s, const V& v) { s.targetId = v.integerValue(); })
          .add<S>(
              "courseId", [](const S& s) { return V(s.courseId); },
              [](S& s, const V& v) { s.courseId = v.integerValue(); })
          .add<S>(
              "catalogId", [](const S& s) { return V(s.catalogId); },
              [](S& s, const V& v) { s.catalogId = v.integerValue(); })
          .add<S>(
              "unitResourceId", [](const S& s) { return V(s.unitResourceId); },
              [](S& s, const V& v) { s.unitResourceId = v.integerValue(); })
          .add<S>(
              "questionIdArr",
              [](const S& s) {
                V list = V::array();
                for (const auto& id : s.questionIdArr)
                  list.push_back(id);
                return list;
              },
              [](S& s, const V& v) {
                // Setting replaces the list; without the clearing, a second set would add to the
                // first.
                s.questionIdArr.clear();
                for (const auto& id : v.arrayItems())
                  s.questionIdArr.push_back(ZUQServicePath::text(id));
              })
          .add<S>(
              "questionMode", [](const S& s) { return V(s.questionMode); },
              [](S& s, const V& v) { s.questionMode = v.integerValue(); })
          .add<S>(
              "exam_id", [](const S& s) { return V(s.exam_id); },
              [](S& s, const V& v) { s.exam_id = ZUQServicePath::text(v); })
          .add<S>(
              "examTitle", [](const S& s) { return V(s.examTitle); },
              [](S& s, const V& v) { s.examTitle = v.stringValue(); })
          .add<S>(
              "examInfo", [](const S& s) { return V(s.examInfo); },
              [](S& s, const V& v) { s.examInfo = v.stringValue(); })
          .add<S>(
              "exerciseType", [](const S& s) { return V(s.exerciseType); },
              [](S& s, const V& v) { s.exerciseType = v.integerValue(); })
          .add<S>(
              "questionCardArr", [](const S& s) { return partsValue(s.questionCardArr); },
              [](S& s, const V& v) { s.questionCardArr = AnswerViewController::cardPartsOf(v); })
          .add<S>(
              "answerTotalSecond", [](const S& s) { return V(s.answerTotalSecond); },
              [](S& s, const V& v) { s.answerTotalSecond = v.integerValue(); })
          .add<S>(
              "answerHadCostSecond", [](const S& s) { return V(s.answerHadCostSecond); },
              [](S& s, const V& v) { s.answerHadCostSecond = v.integerValue(); })
          .add<S>(
              "isHideAskAndNoteBtn", [](const S& s) { return V(s.isHideAskAndNoteBtn); },
              [](S& s, const V& v) { s.isHideAskAndNoteBtn = v.boolValue(); });
  return table;
}

// Only stores what it is given. loadDatas reads the ids and the mode, so this has to be called
// before the screen loads its data.
void AnswerViewController::setQuestionIdArr(std::vector<std::string> ids, plat::Value answers,
                                            long long mode) {
  questionIdArr = std::move(ids);
  answerArr = std::move(answers);
  questionMode = mode;
}

// Makes the header, the footer and their buttons in code, adds them to the screen's view and
// connects the buttons to their actions. The owner must be an AnswerViewController, as the views
// are stored in its members; any other owner gets an empty list.
appfw::NibRegistry::Objects AnswerViewController::buildNib(const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<AnswerViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double w = root->frame().size.width;
  const double h = root->frame().size.height;
  const double top = barHeight();

  auto nav = std::make_shared<plat::View>(plat::Rect{{w - 200, 20}, {200, 44}});
  auto cardButton = std::make_shared<plat::Button>(plat::Rect{{0, 7}, {70, 30}});
  auto note = std::make_shared<plat::Button>(plat::Rect{{70, 7}, {60, 30}});
  auto ask = std::make_shared<plat::Button>(plat::Rect{{130, 7}, {60, 30}});
  for (const auto& button : {cardButton, note, ask})
    nav->addSubview(button);

  auto topBar = std::make_shared<plat::View>(plat::Rect{{0, top}, {w, 40}});
  auto index = std::make_shared<plat::Label>(plat::Rect{{15, 5}, {60, 30}});
  auto total = std::make_shared<plat::Label>(plat::Rect{{78, 12}, {40, 20}});
  auto type = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {w, 40}});
  auto result = std::make_shared<plat::ImageView>(plat::Rect{{w - 45, 5}, {30, 30}});
  result->setHidden(true);  // until an answer is judged
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{index, total, type, result})
    topBar->addSubview(v);

  auto footer = std::make_shared<plat::View>(plat::Rect{{0, h - 49}, {w, 49}});
  auto footBg = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {w, 49}});
  // The card and info buttons share what the 49-point pan button leaves: on a 320-point screen
  // (320 - 49) / 2 = 135.5 each.
  auto tika = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {(w - 49) / 2, 49}});
  auto info = std::make_shared<plat::Button>(plat::Rect{{(w - 49) / 2, 0}, {(w - 49) / 2, 49}});
  auto separator = std::make_shared<plat::ImageView>(plat::Rect{{(w - 49) / 2, 10}, {0.5, 29}});
  // As wide as the footer but starting 49 points from its right end, so only the pan button is in
  // view while the panel is closed. setCommitViewOpen slides it to x 0, over the other buttons.
  auto commitPanel = std::make_shared<plat::View>(plat::Rect{{w - 49, 0}, {w, 49}});
  auto commitBg = std::make_shared<plat::ImageView>(plat::Rect{{49, 0}, {w - 49, 49}});
  auto pan = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {49, 49}});
  auto commit = std::make_shared<plat::Button>(plat::Rect{{49, 0}, {w - 49, 49}});
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{commitBg, pan, commit})
    commitPanel->addSubview(v);
  for (const plat::ViewPtr& v :
       std::initializer_list<plat::ViewPtr>{footBg, tika, info, separator, commitPanel})
    footer->addSubview(v);
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{nav, topBar, footer})
    root->addSubview(v);

  screen->navContainView_ = nav;
  screen->answerCardButton_ = cardButton;
  screen->noteButton_ = note;
  screen->askButton_ = ask;
  screen->topView_ = topBar;
  screen->currentQuizIndexLabel_ = index;
  screen->totalQuziCountLabel_ = total;
  screen->quizTypeLabel_ = type;
  screen->answerResultImageView_ = result;
  screen->footerView_ = footer;
  screen->footBgImageView_ = footBg;
  screen->tikaButton_ = tika;
  screen->infoButton_ = info;
  screen->imageHorSeparator_ = separator;
  screen->commitView_ = commitPanel;
  screen->commitBgImageView_ = commitBg;
  screen->panButton_ = pan;
  screen->commitButton_ = commit;

  const auto me = screen->self<AnswerViewController>();
  cardButton->addTarget(me, &AnswerViewController::questionCardPress, plat::kTouchUpInside);
  tika->addTarget(me, &AnswerViewController::questionCardPress, plat::kTouchUpInside);
  note->addTarget(me, &AnswerViewController::noteBtnPress, plat::kTouchUpInside);
  ask->addTarget(me, &AnswerViewController::askBtnPress, plat::kTouchUpInside);
  info->addTarget(me, &AnswerViewController::infoButtonPress, plat::kTouchUpInside);
  pan->addTarget(me, &AnswerViewController::panButtonPress, plat::kTouchUpInside);
  commit->addTarget(me, &AnswerViewController::commitButtonPress, plat::kTouchUpInside);
  return {nav, topBar, footer};
}

// The views are loaded before the base class goes on, so that createViews finds them whenever the
// base sends its signal.
void AnswerViewController::viewDidLoad() {
  const auto me = shared_from_this();
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void AnswerViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  setNavigationBarShown(true);
  showNavigationBarAnimated(false);
  // Switched off again in createViews, on DID_APPEAR and when a page has loaded. The back button's
  // way through defaultMsgCenter is the one that finishes the answer, saves place and time and
  // asks before leaving.
  setLeftPanPopCtrlEnabled(false);
}

// createViews has to run before loadDatas, which uses the loading cover and the question page made
// there. WILL_APPEAR can come again when a screen above is closed, so placeFloatingButtons is
// written to be repeated.
void AnswerViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadDatas();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      placeFloatingButtons();
      break;
    case appfw::BoardSignal::DID_APPEAR:
      setLeftPanPopCtrlEnabled(false);
      break;
    default:
      break;
  }
}

// Dresses the views the nib supplied and adds those made in code: the loading cover, the question
// page and the bar buttons. Each nib view is tested before use, so a nib without one of them still
// gives a working screen.
void AnswerViewController::createViews() {
  const auto me = self<AnswerViewController>();
  // A stored flag. While it is set, no ask button is offered in the bar, and popViewCtrl returns
  // to the root screen and clears it.
  const bool hostExercise = plat::UserDefaults::standard()->boolForKey(kHostExerciseKey);
  view()->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  setLeftPanPopCtrlEnabled(false);
  // The exercise's title: the platform's bar, shown in place of this one, takes it over.
  navigationView()->setTitle(examTitle, std::nullopt);
  navigationView()->setLeftBtnTitle("", "nav_back", "nav_back_hover", kBackTag);
  navigationView()->setHidden(true);

  myLoadDataView_ = std::make_shared<LoadDataView>(
      plat::Rect{{0, barHeight()}, {view()->frame().size.width, view()->frame().size.height}});
  view()->addSubview(myLoadDataView_);
  myLoadDataView_->setHidden(true);

  if (const auto nav = navContainView()) nav->setHidden(true);
  if (const auto card = answerCardButton()) {
    card->setBackgroundColor(plat::Color::clearColor());
    card->setTitle(localStringByKey("ls_answer_sheet"));
    card->setTitleColor(plat::Color::whiteColor());
    card->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
    card->setBackgroundImage(stretched("answer_card"));
    card->setBackgroundImage(stretched("answer_card"), plat::kStateHighlighted);
    card->setHidden(true);
  }
  if (const auto commit = commitButton()) commit->setHidden(true);
  const std::pair<std::shared_ptr<plat::Button>, std::array<const char*, 3>> barButtons[] = {
      {noteButton(), {"ls_notes", "answer_nav_note_normal", "answer_nav_note_click"}},
      {askButton(), {"ls_ask_question", "answer_nav_qa_normal", "answer_nav_qa_click"}}};
  for (const auto& [button, look] : barButtons) {
    if (!button) continue;
    button->setBackgroundColor(plat::Color::clearColor());
    button->setTitle(localStringByKey(look[0]));
    button->setTitleColor(plat::Color::whiteColor());
    button->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
    button->setImage(imageFrombundle(look[1]));
    button->setImage(imageFrombundle(look[2]), plat::kStateHighlighted);
  }
  if (const auto ask = askButton(); ask && hostExercise) ask->setHidden(true);

  if (const auto bar = topView()) bar->setBackgroundColor(plat::Color::rgb255(0x35, 0x35, 0x35));
  if (const auto index = currentQuizIndexLabel()) {
    index->setBackgroundColor(plat::Color::clearColor());
    index->setFont(plat::Font::systemFont(26));
  }
  if (const auto total = totalQuziCountLabel()) {
    total->setBackgroundColor(plat::Color::clearColor());
    total->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
    total->setFont(plat::Font::systemFont(14));
  }
  double typeHeight = 0;
  if (const auto type = quizTypeLabel()) {
    type->setBackgroundColor(plat::Color::clearColor());
    type->setTextColor(plat::Color::rgb255(0x33, 0x33, 0x33));
    type->setFont(plat::Font::systemFont(17));
    typeHeight = type->frame().size.height;
  }

  // The page starts below the bar and the strip with the question's number: 64 + 40 = 104 with the
  // views of buildNib from 7.0 on. Without a type label it starts right under the bar.
  const double pageY = barHeight() + typeHeight;
  questionScrollView_ = JWQuestionScrollView::initWithFrame(
      {{0, pageY}, {view()->frame().size.width, view()->frame().size.height - pageY}}, me);
  questionScrollView_->setUserInteractionEnabled(true);
  questionScrollView_->setBackgroundColor(plat::Color::clearColor());
  view()->addSubview(questionScrollView_);

  if (const auto footer = footerView()) footer->setBackgroundColor(plat::Color::clearColor());
  if (const auto bg = footBgImageView()) {
    bg->setImage(stretched("answer_footer_white"));
    bg->setUserInteractionEnabled(true);
  }
  if (const auto separator = imageHorSeparator()) separator->setImage(stretched("common_hor_sep_white"));
  if (const auto panel = commitView()) panel->setBackgroundColor(plat::Color::clearColor());
  if (const auto bg = commitBgImageView()) {
    bg->setImage(stretched("QA-detail-footerBG"));
    bg->setUserInteractionEnabled(true);
  }
  if (const auto pan = panButton()) {
    pan->setImage(imageFrombundle("answer_footer_pan"));
    pan->setTitle("");
  }
  if (const auto commit = commitButton()) {
    commit->setTitle(localStringByKey("ls_submit_exercise"));
    commit->setTitleColor(plat::Color::whiteColor());
    commit->setTitleColor(plat::Color::white(1, 0.3), plat::kStateHighlighted);
    commit->setTitleColor(JWBackgroundView::disabledTitleColor(), plat::kStateDisabled);
    commit->titleLabel()->setFont(plat::Font::boldSystemFont(17));
  }
  // The footer came with the nib, before the question page was added, and would lie beneath it.
  if (const auto footer = footerView()) view()->bringSubviewToFront(footer);

  // The recogniser belongs to a view of this screen, so a strong capture would be a cycle. A tap
  // on the empty view asks for the current question again, which is how a failed load is retried.
  const std::weak_ptr<AnswerViewController> weak = me;
  emptyView()->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto screen = weak.lock()) screen->handleTap();
      }));
  emptyView()->setUserInteractionEnabled(true);
  view()->setUserInteractionEnabled(true);
  // The nib's footer starts out hidden; the floating buttons of placeFloatingButtons open the card
  // and submit.
  if (const auto footer = footerView()) footer->setHidden(true);

  backBarButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  backBarButton_->setImage(imageFrombundle("faq_bak_normal"));
  backBarButton_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  backBarButton_->addTarget(me, &AnswerViewController::leftButtonPress, plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(backBarButton_));
  if (!hostExercise) {
    askBarButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {45, 30}});
    askBarButton_->setTitle(localStringByKey("ls_ask_question"));
    askBarButton_->setTitleColor(plat::Color::whiteColor());
    askBarButton_->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
    askBarButton_->setBackgroundImage(imageFrombundle("ask_button"));
    askBarButton_->setBackgroundImage(imageFrombundle("ask_button"), plat::kStateSelected);
    askBarButton_->addTarget(me, &AnswerViewController::askBtnPress, plat::kTouchUpInside);
    // Wide enough for its words whole: at 45 points the four characters showed as "我…问".
    askBarButton_->titleLabel()->setFont(plat::Font::systemFont(15));
    // Words that need 60 points give a button of 72; anything that fits in 45 keeps the 45 set
    // above.
    const double fitted = askBarButton_->sizeThatFits({}).width + 12;
    if (fitted > 45) askBarButton_->setFrame({{0, 0}, {fitted, 30}});
    navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(askBarButton_));
  }
}

// Makes the answer card and submit buttons on the first appearance, and on later ones places and
// dresses the same two again, in front of the other views.
void AnswerViewController::placeFloatingButtons() {
  const double w = view()->frame().size.width;
  const double y = plat::Screen::main().bounds().size.height - 50;
  const auto me = self<AnswerViewController>();
  const auto make = [&](std::shared_ptr<plat::Button>& button, const char* title, const char* image,
                        double centreX, void (AnswerViewController::*action)()) {
    if (!button) {
      button = std::make_shared<plat::Button>(plat::Rect{});
      // Added only when the button is made; adding it on each appearance would risk running the
      // action more than once for a tap.
      button->addTarget(me, action, plat::kTouchUpInside);
      view()->addSubview(button);
    }
    // On a 320-point view the centres are at 80 and 240, so each button stays 80 - 65.25 = 14.75
    // points from its side. With y 50 above the screen's end and a height of 37, 13 points stay
    // free below.
    button->setFrame({{centreX - 130.5 / 2, y}, {130.5, 37}});
    button->setTitle(localStringByKey(title));
    button->setTitleColor(plat::Color::whiteColor());
    button->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
    button->setBackgroundImage(stretched(image));
    button->setBackgroundImage(stretched(image), plat::kStateHighlighted);
    view()->bringSubviewToFront(button);
  };
  make(answerCard_, "ls_answer_sheet", "answer_card", w / 4, &AnswerViewController::questionCardPress);
  make(conmitButton_, "ls_submit_exercise", "commit_exam", w * 3 / 4,
       &AnswerViewController::commitButtonPress);
}

// Engine events go to receiveModelNotification, and commands under the other two names to
// msgCenterNotification. The blocks hold the screen weakly, so the notification centre does not
// keep it alive, and popViewCtrl or the destructor removes them.
void AnswerViewController::observeNotifications() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const std::weak_ptr<AnswerViewController> weak = self<AnswerViewController>();
  center->addObserver(self<AnswerViewController>(), JWQuestionModel::kModelEventNotification,
                      [weak](const plat::Notification& notification) {
                        if (const auto screen = weak.lock()) screen->receiveModelNotification(notification);
                      });
  for (const char* name : {kAnswerNotification, kScoreNotification})
    center->addObserver(self<AnswerViewController>(), name, [weak](const plat::Notification& notification) {
      if (const auto screen = weak.lock()) screen->msgCenterNotification(notification);
    });
}

void AnswerViewController::loadDatas() {
  observeNotifications();
  const auto me = self<AnswerViewController>();
  for (const std::shared_ptr<appfw::Model>& model : std::initializer_list<std::shared_ptr<appfw::Model>>{
           getQuestionModel_, saveAnswerModel_, exerciseFinishModel_})
    model->addObserver(me);
  if (const auto note = noteButton()) note->setHidden(true);
  if (const auto ask = askButton()) ask->setHidden(true);

  // Read before the first question is shown, because answerResultOf takes the learner's answers
  // from this record and updateFooterView sets the submit button by it. With nothing stored it is
  // an empty dictionary.
  userAnswerDic_ = getUserAnswerDic().value_or(plat::Value::dictionary());
  // Stored card data takes the place of what the opener set; without any, the opener's parts stay.
  if (auto stored = getLastQuestionCardData()) questionCardArr = std::move(*stored);

  // Mode 2 starts at the first question with the answer card pushed over it, and takes its time
  // from the opener alone. The other modes go on from the stored place and time.
  if (questionMode == 2) {
    showQuestionIndex_ = 0;
    secSum_ = answerHadCostSecond;
    questionCardPress();
  } else {
    const long long stored = getLastQuestionIndex();
    // A stored place outside the list starts again at 0, for example 7 in a list of five
    // questions.
    showQuestionIndex_ = stored < 0 || stored >= questionCount() ? 0 : stored;
    resetIdleTimer();
    const long long saved = getAnswerHadCostSecond();
    // The larger of the stored and the handed-in time counts. With 120 stored and 90 handed in,
    // secSum_ is 120 and lastSec_ the 30 between them.
    secSum_ = std::max(saved, answerHadCostSecond);
    if (saved > answerHadCostSecond) lastSec_ = saved - answerHadCostSecond;
    // Keeps the sum below the total: with a total of 100, a sum of 120 becomes 99.
    if (secSum_ >= answerTotalSecond) secSum_ = answerTotalSecond - 1;
  }
  showQuestionAtIndex(showQuestionIndex_);
  getHadAnswerInfo();
  updateFooterView();
}

// --- Showing questions ---

std::string AnswerViewController::currentQuestionId() const {
  // Outside the list the id is empty, so callers can compare or look it up without checking the
  // range themselves.
  if (showQuestionIndex_ < 0 || showQuestionIndex_ >= questionCount()) return "";
  return questionIdArr[static_cast<std::size_t>(showQuestionIndex_)];
}

std::shared_ptr<CQuestion> AnswerViewController::currentQuestion() const {
  const auto found = questionDic_.find(currentQuestionId());
  return found == questionDic_.end() ? nullptr : found->second;
}

// The one way to a question, used by swipes, the answer card, the reload tap and the first load.
// It covers the page until allCellViewsDidFinishLoad uncovers it.
void AnswerViewController::showQuestionAtIndex(long long index) {
  myLoadDataView_->setHidden(false);
  if (index < 0 || index >= questionCount()) return;
  showQuestionIndex_ = index;
  // Reaching the last question slides the submit panel open, except in mode 2.
  if (questionMode != 2 && index == questionCount() - 1) setCommitViewOpen(true);
  updateQuestionIndexLabel();
  // Moving about in modes 2 and 6 leaves the stored place as it was.
  if (questionMode != 2 && questionMode != 6) saveLastQuestionIndex(index);

  const std::string id = questionIdArr[static_cast<std::size_t>(index)];
  // A question already fetched during this visit is shown from memory, with no request.
  if (const auto found = questionDic_.find(id); found != questionDic_.end()) {
    displayQuestion(found->second);
    return;
  }
  getQuestionModel_->targetId = plat::Value(targetId);
  getQuestionModel_->courseId = plat::Value(courseId);
  getQuestionModel_->qIds = id;
  // The ids are set first because they say which question is looked up. The cached copy is used
  // only when there is no network; with one, the question is fetched again.
  getQuestionModel_->loadCache();
  const auto cached = getQuestionModel_->question();
  if (!RZPubFunction::isConnectNetWork() && cached) {
    questionDic_[id] = cached;
    displayQuestion(cached);
    return;
  }
  fetchQuestion(id);
}

// The clock stops for the wait and is started again by allCellViewsDidFinishLoad, so loading does
// not count as answering time. qIds records which question was asked for, and getQuestionInfoApi
// compares it with the current one when the answer arrives.
void AnswerViewController::fetchQuestion(const std::string& id) {
  setTimerRun(false);
  getQuestionModel_->qIds = id;
  getQuestionModel_->firstPage();
}

void AnswerViewController::handleTap() {
  showQuestionAtIndex(showQuestionIndex_);
}

// Rebuilds the verdict from the stored list, which alternates answer and result for each
// sub-question. The total starts as correct (1) and turns wrong (2) at the first wrong part: "A",
// 1, "B", 2 gives 2.
std::shared_ptr<CAnwers> AnswerViewController::answerResultOf(const CQuestion& question) const {
  auto result = std::make_shared<CAnwers>();
  result->questionId = question.questionId;
  result->result = 1;
  const plat::Value& list = userAnswerDic_[std::to_string(question.questionId)];
  const auto& items = list.arrayItems();
  for (std::size_t i = 0; i < question.subQquestions.size(); ++i) {
    auto answer = std::make_shared<CAnwersObj>();
    if (2 * i < items.size()) answer->answer = items[2 * i].stringValue();
    if (2 * i + 1 < items.size()) answer->objResult = static_cast<int>(items[2 * i + 1].integerValue());
    if (answer->objResult == 2) result->result = 2;
    result->answersArray.push_back(std::move(answer));
  }
  // Comes last and overrides the verdict: with two sub-questions and only two entries, one part is
  // still open, so the result is 0 even if the other was wrong.
  if (items.size() < 2 * question.subQquestions.size()) result->result = 0;
  return result;
}

void AnswerViewController::displayQuestion(const std::shared_ptr<CQuestion>& question) {
  // Refreshed again here, since the type title is known only once the question has been fetched.
  updateQuestionIndexLabel();
  if (!question) return;
  const auto result = answerResultOf(*question);
  SetModelQuestion(question, result);
  selectCurrentAnswerResult(result->result);
}

// Hands a question to the engine and draws it. The old page is cleared first, then the engine gets
// question, mode and display data, and the refresh for the mode comes last because it works on
// what was set before. A null question or answer leaves the current page alone.
void AnswerViewController::SetModelQuestion(const std::shared_ptr<CQuestion>& question,
                                            const std::shared_ptr<CAnwers>& answerResult) {
  if (!question || !answerResult) return;
  questionScrollView_->clearLastTimeQuestionView();
  if (questionScrollView_->isAnimation()) questionScrollView_->setIsAnimation(false);
  // Noted before the engine gets the question, so that events about it pass the check in
  // receiveModelNotification.
  handedQuestion_ = question;
  engine_->loadQuestionData(question, answerResult);
  engine_->setQuestionDisplayMode(questionMode);
  // The data goes to the page and then back to the engine, where cellViewSingleClick looks up the
  // cells' tags. It is moved on the second step, so it must not be used after that.
  plat::Value data = engine_->questionDisplayData();
  questionScrollView_->loadDisplayData(data);
  engine_->setQuestionDisplayData(std::move(data));
  runModeRefresh();
}

// Picks the engine's refresh for the mode: one for answering (1, 3, 8), one for looking at
// explanations (2, 6, 7, 10), and one each for 4 and 9. Any other mode refreshes nothing.
void AnswerViewController::runModeRefresh() {
  switch (questionMode) {
    case 1:
    case 3:
    case 8:
      engine_->AllViewControllerViewRefresh();
      break;
    case 2:
    case 6:
    case 7:
    case 10:
      engine_->AllLookEcplainViewControllerVoewRefresh();
      break;
    case 4:
      engine_->EXAMAllViewControllerViewRefresh();
      break;
    case 9:
      engine_->CompetitionAllViewControllerViewRefresh();
      break;
    default:
      break;
  }
}

// Colours the bar and sets the mark for a verdict: 2 wrong, 1 correct, anything else neutral. Mode
// 4 returns first, so no verdict shows there and the bar keeps its dark ground.
void AnswerViewController::selectCurrentAnswerResult(int result) {
  if (questionMode == 4) return;
  const auto bar = topView();
  const auto image = answerResultImageView();
  if (result == 2) {
    if (bar) bar->setBackgroundColor(plat::Color::rgb255(0xFF, 0xED, 0xED));
    if (image) image->setImage(imageFrombundle("answer_explain_error"));
  } else if (result == 1) {
    if (bar) bar->setBackgroundColor(plat::Color::rgb255(0xEB, 0xFD, 0xE5));
    if (image) image->setImage(imageFrombundle("answer_explain_correct"));
  } else {
    if (bar) bar->setBackgroundColor(plat::Color::rgb255(0xF1, 0xF1, 0xF1));
    if (image) image->setImage(plat::Image());
  }
  // No verdict, no mark: the bar's colour alone says there is nothing to judge yet.
  if (image) image->setHidden(image->image().isEmpty());
  // Has to follow the colouring above, because indexColor judges the bar's present background.
  if (const auto index = currentQuizIndexLabel()) index->setTextColor(indexColor());
}

// The question's number reads on its bar: white on the dark bar of answering, dark grey on the
// pale bars of a verdict (white there read 1.1:1).
plat::Color AnswerViewController::indexColor() const {
  const auto bar = topView();
  const auto ground = bar ? bar->backgroundColor() : std::nullopt;
  if (!ground) return plat::Color::whiteColor();
  // Weighs the channels by how bright they look. The dark bar (0x35) comes to about 0.21 and gets
  // white, the neutral one (0xF1) to about 0.95 and gets dark grey.
  const double light = 0.299 * ground->red() + 0.587 * ground->green() + 0.114 * ground->blue();
  return light > 0.5 ? plat::Color::rgb255(0x33, 0x33, 0x33) : plat::Color::whiteColor();
}

// Puts everything in one label: index 2 of 10 reads "3/10" followed by the type title when it is
// known. The separate total and type labels are still filled and moved but stay hidden.
void AnswerViewController::updateQuestionIndexLabel() {
  const auto index = currentQuizIndexLabel();
  if (!index) return;
  const long long count = questionCount();
  if (const auto total = totalQuziCountLabel()) {
    plat::Rect frame = total->frame();
    frame.origin.x = index->frame().origin.x + index->frame().size.width + 3;
    total->setFrame(frame);
    total->setText(ZUQTypedFormat::format("/ %d", {count}));
    total->sizeToFit();
    total->setHidden(true);
  }
  const auto type = quizTypeLabel();
  if (type) {
    type->setHidden(true);
    plat::Rect frame = type->frame();
    frame.origin.x = index->frame().origin.x + index->frame().size.width + 20;
    type->setFrame(frame);
  }
  // Null while the question is still being fetched, so the number stands alone until
  // displayQuestion calls this method again.
  const auto question = currentQuestion();
  const std::string title = question ? question->questionTypeTitle.value_or("") : "";
  if (!title.empty()) {
    if (type) type->setText(title);
    index->setText(ZUQTypedFormat::format("%d/%d %@", {showQuestionIndex_ + 1, count, title}));
  } else {
    index->setText(ZUQTypedFormat::format("%d/%d", {showQuestionIndex_ + 1, count}));
  }
  index->sizeToFit();
  index->setTextColor(indexColor());
}

// On the last question it gives a tip and stays; frontQuestion does the same at the first.
void AnswerViewController::nextQuestion() {
  if (showQuestionIndex_ < questionCount() - 1)
    showQuestionAtIndex(showQuestionIndex_ + 1);
  else
    presentMessageTips(localStringByKey("ls_current_last_question"));
}

void AnswerViewController::frontQuestion() {
  if (showQuestionIndex_ > 0)
    showQuestionAtIndex(showQuestionIndex_ - 1);
  else
    presentMessageTips(localStringByKey("ls_current_first_question"));
}

// --- The question page ---

void AnswerViewController::allCellViewsDidFinishLoad() {
  // The page is ready: the cover from showQuestionAtIndex comes off and the clock that
  // fetchQuestion stopped runs again.
  setLeftPanPopCtrlEnabled(false);
  myLoadDataView_->setHidden(true);
  reBeginTime();
}

// Direction 1 goes back and 2 goes forward; other values are ignored.
void AnswerViewController::scrollViewLeftAndRightDarg(int direction) {
  if (direction == 1)
    frontQuestion();
  else if (direction == 2)
    nextQuestion();
}

// The page's buttons share the tag channel of the bar's back button, so their tags must not clash
// with kBackTag.
void AnswerViewController::receiveMsc(plat::Button& button) {
  defaultMsgCenter(button.tag());
}

// Passes the clicked option to the engine, which keeps the answer and says whether the option is
// now selected, then brings the marks on the page into line. Other marks are cleared before the
// clicked one is set, since clearing can include the clicked cell.
void AnswerViewController::cellViewSingleClick(JWQuestionCellView& cell) {
  plat::Value pair = plat::Value::array();
  for (const auto& text : cell.optionIndexArray())
    pair.push_back(text);
  const bool selected = engine_->doCellClick(pair);
  const auto question = engine_->curQuestion();
  const int type = question ? question->questionType : 0;
  const auto cellAtTag = [this](long long tag) {
    return questionScrollView_->viewWithTagAs<JWQuestionCellView>(tag);
  };
  // In modes 4 and 9 every mark on the page is taken away first, so the option clicked can stand
  // alone. Types 15, 18 and 50 are left out and keep their other marks; for 50 the step below
  // clears only the neighbours.
  if ((questionMode == 4 || questionMode == 9) && type != 15 && type != 18 && type != 50) {
    for (const auto& tag : engine_->questionDisplayData()["cellViewTag"].arrayItems())
      if (const auto other = cellAtTag(tag.integerValue())) other->setMarkImageState(false);
    engine_->setIsFinishSingleAnswer(false);
  }
  const int cellType = cell.cellType();
  if (type == 50 && (cellType == 3 || cellType == 6 || cellType == 7 || cellType == 8)) {
    // The options of one sub-question stand next to one another; the walk stops at another kind.
    for (const int step : {1, -1})
      for (int i = 1; i <= 8; ++i) {
        // Tags count up along the page, so the walk goes up to 8 cells each way. With cells 11 to
        // 14 of one kind and 12 clicked, 11, 13 and 14 lose their marks; a missing cell or another
        // kind ends that direction.
        const auto other = cellAtTag(cell.tag() + step * i);
        if (!other || other->cellType() != cellType) break;
        other->setMarkImageState(false);
      }
  }
  // A selected cell is marked whatever its kind. When the engine reports it as not selected, only
  // kinds 4 and 5 are unmarked and finished; other kinds are left as they are here.
  if (selected) {
    cell.setMarkImageState(true);
    needToFinishAnswer();
  } else if (cellType == 4 || cellType == 5) {
    cell.setMarkImageState(false);
    needToFinishAnswer();
  }
}

// Closes the answer in hand before the card opens, the submit panel slides out, the exercise is
// submitted or the screen is left. In the modes of keepsAnswerUnfinished it does nothing, so
// callers need not check the mode.
void AnswerViewController::needToFinishAnswer() {
  if (!keepsAnswerUnfinished(questionMode)) engine_->finishAnswer();
}

void AnswerViewController::defaultMsgCenter(long long tag) {
  // The page's own commit button finishes the answer in every mode, without the check in
  // needToFinishAnswer.
  if (tag == kPageCommitTag) {
    engine_->finishAnswer();
    return;
  }
  if (tag != kBackTag) return;
  // Mode 2 leaves without saving or asking: it announces the end and pops 300 milliseconds later,
  // unless the screen has gone by then.
  if (questionMode == 2) {
    plat::NotificationCenter::defaultCenter()->post(kPracticeFinishNotification);
    const std::weak_ptr<AnswerViewController> weak = self<AnswerViewController>();
    plat::DispatchQueue::main()->after(300ms, [weak] {
      if (const auto screen = weak.lock()) screen->popViewCtrl();
    });
    return;
  }
  // Comes before the count is read, so that the answer in hand is finished first. leaveTap then
  // saves place and time and stops the clock before the alert goes up.
  needToFinishAnswer();
  leaveTap();
  // With no answers there is nothing to ask about, so the screen closes at once.
  if (answerCount_ < 1) {
    popViewCtrl();
    return;
  }
  // The message tells the answered and the open questions, 3 and 7 for three answers out of ten;
  // the floor of 0 keeps the second number from going negative.
  showAlert(kLeaveAlertTag, localStringByKey("ls_left"),
            ZUQTypedFormat::format(localStringByKey("ls_a_finish_left_b_exercise_go_on_next"),
                                   {answerCount_, std::max(0LL, questionCount() - answerCount_)}),
            localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
}

void AnswerViewController::receiveModelNotification(const plat::Notification& notification) {
  // The engine is shared: its events are about the question another screen may have handed it.
  if (!handedQuestion_ || engine_->curQuestion() != handedQuestion_) return;
  // A changed answer goes into this screen's record; the other events are drawn on the page, with
  // their messages shown as tips.
  const auto event = question_page::readEngineEvent(notification.userInfo);
  if (event.name == "updateAnswer") {
    recordAnswer();
    return;
  }
  question_page::showEngineEvent(event, *engine_, *questionScrollView_,
                                 [this](const std::string& message) { presentMessageTips(message); });
}

// The command is read from the user info. Under the answer notification only the pop command is
// obeyed, so the prepare-close command that popViewCtrl posts under that name does not start
// another pop; restarting and looking at explanations come from the score screen's notification.
void AnswerViewController::msgCenterNotification(const plat::Notification& notification) {
  const std::string command = notification.userInfo[kMsgCenterKey].stringValue();
  if (notification.name == kAnswerNotification) {
    if (command == kPopCommand) popViewCtrl();
    return;
  }
  if (command == kRepracticeCommand) {
    restartPratice();
    setCommitViewOpen(false);
  } else if (command == kLookModeCommand) {
    setCommitViewOpen(false);
    // Runs before the card is opened, because questionCardPress hands over the mode, parts and
    // place as they stand at that moment.
    chekExplain();
    questionCardPress();
  }
}

// --- Actions ---

void AnswerViewController::analytics(const std::string& name, const std::string& label) const {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(label)}}));
}

void AnswerViewController::postMsgCenter(const char* name, const char* command) const {
  plat::NotificationCenter::defaultCenter()->post(
      name, plat::Value(), plat::Value::dictionary({{kMsgCenterKey, plat::Value(command)}}));
}

// Keeps a quick second tap from repeating an action such as pushing the card. It turns off touches
// rather than disabling the button, so the button does not take on its disabled look. A null
// button is accepted, and the weak capture does not prolong a button's life.
void AnswerViewController::ignoreTouchesForASecond(const std::shared_ptr<plat::Button>& button) {
  if (!button) return;
  button->setUserInteractionEnabled(false);
  const std::weak_ptr<plat::Button> weak = button;
  plat::DispatchQueue::main()->after(1s, [weak] {
    if (const auto b = weak.lock()) b->setUserInteractionEnabled(true);
  });
}

// Opens the answer card with this screen as its delegate; the learner's choice comes back through
// questionCardSelected as an index. The answer is finished before the card data is handed over.
void AnswerViewController::questionCardPress() {
  needToFinishAnswer();
  auto card = std::make_shared<QuestionCardViewController>();
  card->setDelegate(self<AnswerViewController>());
  card->setAnswerArr(questionCardArr);
  card->setCurrentAnswerIndex(showQuestionIndex_);
  card->setQuestionMode(cardModeOf(questionMode));
  if (const auto navigation = navigationController()) navigation->pushViewController(card, true);
  // In mode 2 loadDatas comes here by itself, and the floating button may not have been made yet;
  // the null test in the helper covers that.
  ignoreTouchesForASecond(answerCard_);
  analytics("ele_exce_card", "练习题卡");
}

void AnswerViewController::questionCardSelected(long long index) {
  showQuestionAtIndex(index);
}

void AnswerViewController::commitButtonPress() {
  // Checked before anything is finished, so without a network the exercise stays as it is.
  if (!RZPubFunction::isConnectNetWork()) {
    presentFailureTips(localStringByKey("lk_network_failed_try_again"));
    return;
  }
  submitExercise();
}

// Finishes the answer in hand before the submission starts. The network check stands in
// commitButtonPress, so a direct call goes ahead without it.
void AnswerViewController::submitExercise() {
  needToFinishAnswer();
  questionCardCommitAnswer();
}

void AnswerViewController::askBtnPress() {
  analytics("ele_exce_question", "练习提问");
  // Made by class name, so this screen does not depend on the ask screen's type. When the factory
  // returns null, nothing opens.
  const auto ask = ZUQScreenFactory::screenNamed(
      "RZFAQAskTableViewController", {{"usingIn", plat::Value(2)}, {"courseId", plat::Value(courseId)}});
  if (!ask) return;
  // The ask screen floats over this one, in a navigation of its own, and closes itself.
  presentViewController(std::make_shared<plat::NavigationController>(ask), true, nullptr);
}

void AnswerViewController::noteBtnPress() {
  const auto note =
      ZUQScreenFactory::screenNamed("AddNoteView", {{"courseId", plat::Value(std::to_string(courseId))},
                                                    {"targetId", plat::Value(std::to_string(targetId))},
                                                    {"catalogId", plat::Value(catalogId)}});
  if (note) presentViewController(note, true, nullptr);
}

void AnswerViewController::infoButtonPress() {
  // One button with two jobs, as titled by updateFooterView: in the review modes it restarts the
  // exercise, elsewhere it shows the instructions.
  if (isReviewMode(questionMode)) {
    restartPratice();
    ignoreTouchesForASecond(infoButton());
    return;
  }
  auto instructions = std::make_shared<ExerciseInstructionViewController>();
  instructions->setExerciseInfo(examInfo);
  presentViewController(instructions, true, nullptr);
}

void AnswerViewController::panButtonPress() {
  const auto panel = commitView();
  if (!panel) return;
  // The panel's x is the only record of its state: 0 means open. Opening finishes the answer
  // first, as the submit button then comes into reach; closing does not.
  if (panel->frame().origin.x != 0) {
    needToFinishAnswer();
    setCommitViewOpen(true);
  } else {
    setCommitViewOpen(false);
  }
}

// Slides the submit panel over the footer or back to its right end. At width 320 with a 49-point
// pan button, closed is x 271 and open is x 0. If one of the three panel views is missing, nothing
// moves.
void AnswerViewController::setCommitViewOpen(bool open) {
  const auto panel = commitView();
  const auto bg = commitBgImageView();
  const auto pan = panButton();
  if (!panel || !bg || !pan) return;
  const double width = panel->frame().size.width;
  const double panWidth = pan->frame().size.width;
  // The footer views beneath the panel fade out as it opens and return as it closes; those that
  // are missing are left out.
  std::vector<plat::ViewPtr> faded;
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{footBgImageView(), tikaButton(),
                                                                     infoButton(), imageHorSeparator()})
    if (v) faded.push_back(v);
  const auto place = [panel](double x) {
    plat::Rect frame = panel->frame();
    frame.origin.x = x;
    panel->setFrame(frame);
  };
  if (open) {
    // Widened before the slide, so the background already reaches under the pan button while the
    // panel moves in.
    bg->setFrame({{0, bg->frame().origin.y}, {width, bg->frame().size.height}});
    plat::View::animate(0.3, [place, faded] {
      place(0);
      for (const auto& v : faded)
        v->setAlpha(0);
    });
    return;
  }
  plat::View::animate(
      0.3,
      [place, faded, width, panWidth] {
        place(width - panWidth);
        for (const auto& v : faded)
          v->setAlpha(1);
      },
      [place, bg, width, panWidth](bool) {
        // The background shrinks only once the slide has ended; doing it earlier would uncover the
        // area behind the pan button during the movement.
        place(width - panWidth);
        bg->setFrame({{panWidth, bg->frame().origin.y}, {width - panWidth, bg->frame().size.height}});
      });
}

// Gives the footer one of two looks. Answering modes get the card button, the instructions and the
// submit panel; review modes get the card button and a restart. If a needed view is missing, it
// returns without changing any.
void AnswerViewController::updateFooterView() {
  const auto footerBg = footBgImageView();
  const auto tika = tikaButton();
  const auto info = infoButton();
  const auto separator = imageHorSeparator();
  const auto panel = commitView();
  const auto pan = panButton();
  if (!footerBg || !tika || !info || !separator || !panel || !pan) return;
  const double w = view()->frame().size.width;
  const auto setX = [](const plat::ViewPtr& v, double x, std::optional<double> width = std::nullopt) {
    plat::Rect frame = v->frame();
    frame.origin.x = x;
    if (width) frame.size.width = *width;
    v->setFrame(frame);
  };
  if (!isReviewMode(questionMode)) {
    const double half = (w - pan->frame().size.width) / 2;
    footerBg->setImage(stretched("answer_footer_white"));
    setX(tika, 0, half);
    tika->setImage(imageFrombundle("answer_footer_tika_normal"));
    tika->setImage(imageFrombundle("answer_footer_tika_click"), plat::kStateHighlighted);
    tika->setTitle(localStringByKey("ls_answer_sheet"));
    for (const auto& button : {tika, info}) {
      button->setTitleColor(plat::Color::rgb255(0x15, 0x8C, 0xDB));
      button->setTitleColor(plat::Color::rgb255(0x15, 0x8C, 0xDB, 0.3), plat::kStateHighlighted);
      button->titleLabel()->setFont(plat::Font::boldSystemFont(17));
      button->setTitleEdgeInsets({0, 10, 0, 0});
    }
    setX(info, half, half);
    info->setImage(imageFrombundle("answer_footer_info_normal"));
    info->setImage(imageFrombundle("answer_footer_info_click"), plat::kStateHighlighted);
    info->setTitle(localStringByKey("ls_instructions"));
    setX(separator, half);
    const bool withInfo = !examInfo.empty();
    info->setHidden(!withInfo);
    separator->setHidden(!withInfo);
    // Without instructions the card button takes both halves: 2 * 135.5 = 271 points on a
    // 320-point view.
    if (!withInfo) setX(tika, 0, 2 * half);
    panel->setHidden(false);
    // Submitting becomes possible once the record holds at least one answer.
    if (const auto commit = commitButton()) commit->setEnabled(!userAnswerDic_.dictionaryItems().empty());
    return;
  }
  footerBg->setImage(stretched("QA-detail-footerBG"));
  // With the submit panel hidden, the two buttons divide the whole width, 160 points each at 320.
  setX(tika, 0, w / 2);
  tika->setTitleColor(plat::Color::whiteColor());
  tika->setTitleColor(plat::Color::white(1, 0.3), plat::kStateHighlighted);
  tika->setImage(imageFrombundle("answer_footer_tika_white_normal"));
  tika->setImage(imageFrombundle("answer_footer_tika_white_click"), plat::kStateHighlighted);
  setX(info, w / 2, w / 2);
  info->setHidden(false);
  info->setTitle(localStringByKey("ls_restart_exercise"));
  info->setTitleColor(plat::Color::whiteColor());
  info->setTitleColor(plat::Color::white(1, 0.3), plat::kStateHighlighted);
  // Cleared for both states, because the info picture from the answering look would otherwise stay
  // beside the restart title.
  info->setImage(plat::Image());
  info->setImage(plat::Image(), plat::kStateHighlighted);
  panel->setHidden(true);
  separator->setHidden(false);
  setX(separator, w / 2);
}

// While the score screen is up in a host exercise, back is passed to that screen; otherwise this
// screen handles it like any other tag.
void AnswerViewController::leftButtonPress() {
  const bool hostExercise = plat::UserDefaults::standard()->boolForKey(kHostExerciseKey);
  if (isScoreShown_ && hostExercise && myScoreStatisticsViewController_)
    myScoreStatisticsViewController_->defaultMsgCenter(kBackTag);
  else
    defaultMsgCenter(kBackTag);
}

// Saves place and time and stops the clock, but detaches nothing, so the learner can still choose
// to stay after the alert.
void AnswerViewController::leaveTap() {
  saveLastQuestionIndex(showQuestionIndex_);
  saveAnswerHadCostSecond(secSum_);
  setTimerRun(false);
}

void AnswerViewController::popViewCtrl() {
  // Popping can release the navigation's hold on this screen; the extra reference keeps it alive
  // until the last line has run.
  const auto keep = self<AnswerViewController>();
  stopIdleTimer();
  // The models and the notification centre are detached before anything is posted, so the screen
  // does not react to its own messages. The start model may be null and is skipped then.
  for (const std::shared_ptr<appfw::Model>& model : std::initializer_list<std::shared_ptr<appfw::Model>>{
           getQuestionModel_, saveAnswerModel_, exerciseFinishModel_, exerciseStartModel_})
    if (model) model->removeObserver(this);
  const auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this);
  // Other screens are told to refresh only when there is a network.
  if (RZPubFunction::isConnectNetWork()) {
    postMsgCenter(kCatalogNotification, kCatalogRefreshCommand);
    center->post(kCourseProcessNotification);
  }
  const auto defaults = plat::UserDefaults::standard();
  if (const auto navigation = navigationController()) {
    // A host exercise goes back to the root screen. The flag is cleared and written out at once,
    // so the next exercise does not start as a host exercise.
    if (defaults->boolForKey(kHostExerciseKey)) {
      navigation->popToRootViewController(true);
      ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(false), kHostExerciseKey));
      ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
    } else {
      // Whatever stands over this screen (the answer card) goes with it.
      const auto& stack = navigation->viewControllers();
      const auto me = std::find(stack.begin(), stack.end(), keep);
      // Goes to the screen below this one: in a stack of list, this screen and answer card, both
      // upper ones go and the list remains. If this screen is at the bottom or not in the stack, a
      // plain pop is made.
      if (me != stack.end() && me != stack.begin())
        navigation->popToViewController(*(me - 1), true);
      else
        navigation->popViewController(true);
    }
  }
  postMsgCenter(kAnswerNotification, kPrepareCloseCommand);
}

void AnswerViewController::showAlert(long tag, const std::string& title, const std::string& message,
                                     const std::string& cancel, std::vector<std::string> others) {
  auto alert = std::make_shared<plat::AlertView>(title, message, cancel, std::move(others));
  alert->setTag(tag);
  alert->setDelegate(self<AnswerViewController>());
  alert->show();
}

// The tag tells which question was asked. The nothing-answered alert starts the clock again
// whichever button is pressed, while leaving and submitting go ahead only on a button other than
// cancel.
void AnswerViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  switch (alert.tag()) {
    case kNothingAnsweredAlertTag:
      reBeginTime();
      break;
    case kLeaveAlertTag:
      if (index != alert.cancelButtonIndex()) popViewCtrl();
      break;
    case kSubmitAlertTag:
      if (index == alert.cancelButtonIndex()) break;
      // The clock is stopped before the answers are sent, and the loading tip stays until
      // ApiRoutine sees the request leave its sending state.
      stopIdleTimer();
      presentLoadingTips("");
      examSubmitAnswer();
      break;
    default:
      break;
  }
}

// Copies the exercise's ids and counts to the score screen before pushing it. The screen is also
// kept as a member, because leftButtonPress may have to pass the back button on to it.
void AnswerViewController::pushScoreStatisticsViewCtrl() {
  auto score = std::make_shared<ScoreStatisticsViewController>();
  score->answerTitle = examTitle;
  score->targetId = targetId;
  score->courseId = courseId;
  score->catalogId = catalogId;
  score->serialId = exam_id;
  score->correctCount = correctCount_;
  score->doneCount = doneCount_;
  score->isPass = isPass_;
  score->totalCount = questionCount();
  score->resourceId = unitResourceId;
  score->type = exerciseType;
  myScoreStatisticsViewController_ = score;
  if (const auto navigation = navigationController()) navigation->pushViewController(score, true);
  isScoreShown_ = true;
}

// --- Server answers ---

void AnswerViewController::ApiRoutine(appfw::Message& message) {
  // Sorts server answers by the response class of the model that asked, so each model's class has
  // to differ from the others. A message that is no API routine is ignored.
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  // Done before the handlers run, so that a failure tip one of them shows is not taken away again.
  if (!routine->sending()) dismissTips();
  if (routine->isResClass(getQuestionModel_->entityClassLevel1()))
    getQuestionInfoApi(*routine);
  else if (routine->isResClass(saveAnswerModel_->entityClassLevel1()))
    saveAnswerApi(*routine);
  else if (routine->isResClass(exerciseFinishModel_->entityClassLevel1()))
    examSubmitApi(*routine);
  else if (exerciseStartModel_ && routine->isResClass(exerciseStartModel_->entityClassLevel1()))
    exerciseStartApi(*routine);
}

void AnswerViewController::getQuestionInfoApi(::ApiRoutine& routine) {
  if (routine.succeed()) {
    emptyView()->setHidden(true);
    if (const auto question = getQuestionModel_->question()) {
      // Filed under the id the model last asked for, whether it is shown or not, so coming back to
      // that question needs no second request.
      questionDic_[getQuestionModel_->qIds] = question;
      // Only the question still asked for is shown; a late answer for another waits in memory.
      if (getQuestionModel_->qIds == currentQuestionId()) displayQuestion(question);
    }
  } else if (routine.failed()) {
    // The server's own message is preferred; the local text stands in when there is none.
    presentFailureTips(
        apiServerMessage(routine).value_or(localStringByKey("ls_get_question_error_reget_answer_sheet")));
    // Brought to the front so the message is not hidden by the question page or its cover. A tap
    // on it asks for the question again through handleTap, and a later success hides it.
    emptyView()->setEmptyImg("", localStringByKey("ls_get_question_error_reget_click_to_reload"));
    emptyView()->setHidden(false);
    view()->bringSubviewToFront(emptyView());
  }
}
