/*
 * Runs an exam: it restores a stored attempt, shows one question at a time and records each
 * answer. showQuestionAtIndex gets the question from the cache or a request, displayQuestion pairs
 * it with the stored answer, and SetModelQuestion hands both to the shared engine and the page.
 * Answers come back as engine notifications or as text from the page's box, and go into the answer
 * dictionaries, the card's items and the store. Stored entries are keyed by account, exam, unit
 * and paper, so those ids must be set before LOAD_DATAS. Work on the question on screen is saved
 * before the index moves.
 */
#include "elearning/exam/screens/ExamViewController.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "appframework/ObjectStore.h"
#include "container/KQPWendel.h"
#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/records/CSubQuestion.h"
#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/questions/views/QuestionPageEvents.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

// This screen's entry in the dictionary stored under kGuideDicKey; see scheduleGuide.
constexpr const char* kGuideName = "Exam";
constexpr const char* kFirstLoginKey = "isFirstLogin";
constexpr const char* kGuideDicKey = "GuideDic";
constexpr double kMarkAreaWidth = 40;
constexpr double kMarkAreaHeight = 32;
constexpr double kTopBarHeight = 40;

plat::Color hex(unsigned rgb) {
  return plat::Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Turns question ids into the text form used as key in the answer dictionaries and compared with
// the cards' sub_id.
std::string decimal(long long value) {
  return std::to_string(value);
}

std::shared_ptr<plat::UserDefaults> defaults() {
  return plat::UserDefaults::standard();
}

// The first card item of the part with that id.
std::shared_ptr<CQuestionCard> itemOf(const CPaperPart& part, const std::string& id) {
  // An item that is not a card object converts to null and is skipped, which is why lists read
  // from the store go through cardsOf first.
  for (const auto& item : part.QuestionIds().arrayItems())
    if (const auto card = item.as<CQuestionCard>(); card && card->sub_id() == id) return card;
  return nullptr;
}

// A stored card, its items read back as cards.
ExamViewController::Parts cardsOf(std::vector<std::shared_ptr<CPaperPart>> parts) {
  // Items that are already cards are kept, dictionaries are turned into cards, and what converts
  // to neither is dropped. The given parts themselves get the new lists.
  for (const auto& part : parts) {
    plat::Value items = plat::Value::array();
    for (const auto& item : part->QuestionIds().arrayItems()) {
      if (item.as<CQuestionCard>())
        items.push_back(item);
      else if (auto card = appfw::ActiveObject::fromDictionaryAs<CQuestionCard>(item))
        items.push_back(std::move(card));
    }
    part->setQuestionIds(std::move(items));
  }
  return parts;
}

std::string textOf(const plat::Value& value) {
  return ZUQServicePath::text(value);
}

}  // namespace

ExamViewController::ExamViewController() = default;

// Takes the screen off the notification centre and off the three request models, those ApiRoutine
// tells apart; a model that was not yet created is null and skipped.
ExamViewController::~ExamViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  for (appfw::Model* model : std::initializer_list<appfw::Model*>{
           myGetExamModel_.get(), mySaveExamAnswerModel_.get(), myExamFinishModel_.get()})
    if (model) model->removeObserver(this);
  if (idleTimer_) idleTimer_->invalidate();
}

// Lets the screen's fields be read and set by name, on top of the base view controller's keys. The
// setters convert where a field is not a plain value.
const plat::KeyTable& ExamViewController::classKeys() {
  using E = ExamViewController;
  using V = plat::Value;
  // Built at the first call and shared by every instance, so the accessors take the screen as an
  // argument and capture none.
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&plat::ViewController::classKeys());
    // Binds a key to a plat::Value member that is stored as given, with no conversion; code that
    // reads such a member converts it itself.
    const auto value = [&keys](const char* key, plat::Value E::*member) {
      keys.add<E>(
          key, [member](const E& e) { return e.*member; }, [member](E& e, const V& v) { e.*member = v; });
    };
    value("targetId", &E::targetId);
    value("exam_id", &E::exam_id);
    value("unitId", &E::unitId);
    value("targetExamId", &E::targetExamId);
    value("parperId", &E::parperId);
    value("examTitle", &E::examTitle);
    value("examInfo", &E::examInfo);
    value("userStatus", &E::userStatus);
    value("TotalScore", &E::TotalScore);
    value("userExamStatus", &E::userExamStatus);
    value("exerciseType", &E::exerciseType);
    value("examMode", &E::examMode);
    keys.add<E>(
        "questionIdArr",
        [](const E& e) {
          V ids = V::array();
          for (const auto& id : e.questionIdArr)
            ids.push_back(id);
          return ids;
        },
        [](E& e, const V& v) {
          // Clearing first makes a second assignment replace the list instead of adding to it.
          // Each id becomes text, the form in which questionDic_ is searched.
          e.questionIdArr.clear();
          for (const auto& id : v.arrayItems())
            e.questionIdArr.push_back(textOf(id));
        });
    keys.add<E>(
        "questionCardArr",
        [](const E& e) {
          V parts = V::array();
          for (const auto& part : e.questionCardArr)
            parts.push_back(part);
          return parts;
        },
        [](E& e, const V& v) { e.questionCardArr = cardsOf(CPaperPart::partsOf(v)); });
    // Held as a number in the screen, so it passes through integerValue on the way in.
    keys.add<E>(
        "questionMode", [](const E& e) { return V(static_cast<long long>(e.questionMode)); },
        [](E& e, const V& v) { e.questionMode = v.integerValue(); });
    keys.add<E>(
        "beginTime", [](const E& e) { return V(e.beginTime); },
        [](E& e, const V& v) { e.beginTime = v.isNull() ? "" : v.stringValue(); });
    keys.add<E>(
        "endTime", [](const E& e) { return V(e.endTime); },
        [](E& e, const V& v) { e.endTime = v.isNull() ? "" : v.stringValue(); });
    keys.add<E>(
        "limitSeconds", [](const E& e) { return V(e.limitSeconds); },
        [](E& e, const V& v) {
          // Setting the limit also sets the total, cut to whole seconds: 90.5 gives 90. If both
          // keys are set, the later one decides answerTotalSecond until loadDatas replaces it.
          e.limitSeconds = v.doubleValue();
          e.answerTotalSecond = static_cast<std::int64_t>(e.limitSeconds);
        });
    keys.add<E>(
        "answerTotalSecond", [](const E& e) { return V(static_cast<long long>(e.answerTotalSecond)); },
        [](E& e, const V& v) { e.answerTotalSecond = v.integerValue(); });
    keys.add<E>(
        "answerHadCostSecond", [](const E& e) { return V(static_cast<long long>(e.answerHadCostSecond)); },
        [](E& e, const V& v) { e.answerHadCostSecond = v.integerValue(); });
    return keys;
  }();
  return table;
}

// Makes cleanUserExamData callable by its name, through the wrapper below.
const plat::SelectorTable& ExamViewController::classSelectors() {
  static const auto table = plat::SelectorTable::of<ExamViewController>(
      nullptr, {{"cleanUserExamData", &ExamViewController::cleanUserExamDataByName}});
  return table;
}

// Fits cleanUserExamData to the signature of by-name calls: both arguments are ignored and a null
// value is returned.
plat::Value ExamViewController::cleanUserExamDataByName(const plat::Value&, const plat::Value&) {
  cleanUserExamData();
  return {};
}

// --- Stored state ---

std::string ExamViewController::paperIdText() const {
  // The paper id is read as an integer and written back in decimal, so the key holds a plain
  // number whichever type the opener set.
  return decimal(parperId.integerValue());
}

// Static so that the result card can address the same entries without this screen. The account is
// part of the key, which keeps the attempts of two learners on one device apart.
std::string ExamViewController::stateKey(const char* format, const std::string& examId,
                                         const std::string& unit, const std::string& paperId) {
  return BaseModel::cacheKeyOf({format, BaseModel::lastLoginAccount(), examId, unit, paperId});
}

// Uses the ids as they are at the moment of the call; changing one while the screen is open would
// point every later read and write at another entry.
std::string ExamViewController::stateKey(const char* format) const {
  return stateKey(format, textOf(exam_id), textOf(unitId), paperIdText());
}

// The index is kept as decimal text and read back as an integer. Here and in the other savers
// progress_ is told whether the write succeeded.
void ExamViewController::saveLastQuestionIndex(long long index) {
  progress_.note(defaults()->setObject(plat::Value(decimal(index)), stateKey(kLastIndexFormat)), view());
}

// The value may lie outside the present paper; loadDatas checks the range.
long long ExamViewController::getLastQuestionIndex() const {
  return defaults()->integerForKey(stateKey(kLastIndexFormat));
}

// Stored as JSON text, a dictionary from question id to an array of answer and result in turn,
// such as {"501": ["A", "1"]}.
void ExamViewController::saveUserAnswerDic(const plat::Value& answers) {
  progress_.note(defaults()->setObject(plat::Value(answers.toJSON()), stateKey(kUserAnswerFormat)), view());
}

// A missing entry, one that is not text and JSON that is not a dictionary all give a null value,
// for which loadDatas puts an empty dictionary.
plat::Value ExamViewController::getUserAnswerDic() const {
  const plat::Value stored = defaults()->objectForKey(stateKey(kUserAnswerFormat));
  if (!stored.isString()) return {};
  const plat::Value parsed = plat::Value::fromJSON(stored.stringValue());
  return parsed.isDictionary() ? parsed : plat::Value();
}

// Kept apart from saveUserAnswerDic under a key of its own; the places that record an answer write
// both.
void ExamViewController::saveUserCurAnswerDic(const plat::Value& answers) {
  progress_.note(defaults()->setObject(plat::Value(answers.toJSON()), stateKey(kUserCurAnswerFormat)),
                 view());
}

plat::Value ExamViewController::getUserCurAnswerDic() const {
  const plat::Value stored = defaults()->objectForKey(stateKey(kUserCurAnswerFormat));
  if (!stored.isString()) return {};
  const plat::Value parsed = plat::Value::fromJSON(stored.stringValue());
  return parsed.isDictionary() ? parsed : plat::Value();
}

// The old list is removed before the new one is saved under the same key. The removal's result
// waits in a variable, so the save runs even if the removal failed, and both must succeed for the
// write to count.
void ExamViewController::saveLastQuestionCardData(const Parts& parts) {
  const std::string key = stateKey(kCardFormat);
  const bool removed = appfw::ObjectStore::removeObject(CPaperPart::activeClass().name(), key);
  progress_.note(appfw::ObjectStore::saveList(key, parts) && removed, view());
}

// Having no stored card is different from an empty one: nullopt makes loadDatas and cardForMarks
// keep the card held in memory.
std::optional<ExamViewController::Parts> ExamViewController::getLastQuestionCardData() const {
  auto stored = appfw::ObjectStore::readList<CPaperPart>(stateKey(kCardFormat));
  if (!stored) return std::nullopt;
  return cardsOf(std::move(*stored));
}

void ExamViewController::saveAnswerHadCostSecond(long long seconds) {
  progress_.note(defaults()->setObject(plat::Value(decimal(seconds)), stateKey(kCostSecondFormat)), view());
}

long long ExamViewController::getAnswerHadCostSecond() const {
  return defaults()->integerForKey(stateKey(kCostSecondFormat));
}

// Drops the stored cards and answers and resets what the screen holds in memory. Each removal is
// called before "&& cleared", so one failure does not stop the others, and progress_ gets one
// combined result.
void ExamViewController::cleanUserExamData() {
  bool cleared = appfw::ObjectStore::removeObject(CPaperPart::activeClass().name(), stateKey(kCardFormat));
  cleared = appfw::ObjectStore::removeObject(CPaperPart::activeClass().name(), stateKey(kTotalCardFormat)) &&
            cleared;
  userAnswerDic_ = plat::Value::dictionary();
  userCurSubAnswerDic_ = plat::Value::dictionary();
  cleared = defaults()->removeObject(stateKey(kUserAnswerFormat)) && cleared;
  cleared = defaults()->removeObject(stateKey(kUserCurAnswerFormat)) && cleared;
  progress_.note(defaults()->synchronize() && cleared, view());
  // With the stored card gone, cardForMarks falls back to questionCardArr, so its statuses and
  // marks must be reset too or the old ones would show again.
  resetQuestionCardArr();
  answerCount_ = 0;
  secSum_ = 0;
  showQuestionIndex_ = 0;
  saveLastQuestionIndex(0);
}

// --- Views ---

void ExamViewController::handleBoardSignal(appfw::BoardSignal signal) {
  // The base class runs first, since the cases below use the view, the bar and the empty view.
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(hex(0xF5F5F5));
      navigationView()->setLeftBtnTitle("", "nav_back", "nav_back_hover", kBackTag);
      timeMode_ = 1;
      const double top = systemVersionLowerThan("7.0") ? 44 : 64;
      const plat::Size size = view()->frame().size;
      // Must exist before createQuizView, which brings it to the front. It stays hidden until
      // showQuestionAtIndex needs it.
      myLoadDataView_ = std::make_shared<LoadDataView>(plat::Rect{{0, top}, {size.width, size.height}});
      view()->addSubview(myLoadDataView_);
      myLoadDataView_->setHidden(true);
      createNavContainerUI();
      createTopViewUI();
      createQuizView();
      // The recognizer belongs to a view this screen owns; a strong pointer in its closure would
      // be a cycle that keeps the screen alive.
      const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
      emptyView()->addGestureRecognizer(
          std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
            if (const auto me = weak.lock()) me->handleTap();
          }));
      scheduleGuide();
      break;
    }
    case appfw::BoardSignal::LOAD_DATAS:
      loadDatas();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      hideNavigationBarAnimated(false);
      // Runs at every appearance, so the buttons and the mark are brought up to date after a
      // presented screen closes.
      refreshTopUI();
      break;
    case appfw::BoardSignal::DID_APPEAR:
      // Set at each appearance, so it also holds again after the card, the editor or the
      // instructions were on top.
      setLeftPanPopCtrlEnabled(false);
      break;
    case appfw::BoardSignal::FREE_DATAS:
      // The destructor does the same; this ends the notifications earlier, when the screen's data
      // is released.
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    default:
      break;
  }
}

// Builds the bar's right part in the container's own coordinates, which start at the back button's
// right edge. Horizontal places of the two buttons are set later by refreshTopUI.
void ExamViewController::createNavContainerUI() {
  const auto& bar = navigationView();
  const plat::Rect barFrame = bar->frame();
  // The container starts after the back button, which stays tappable.
  const auto& back = bar->m_leftBtn();
  const double left = back ? back->frame().origin.x + back->frame().size.width : 0;
  navContainView_ =
      std::make_shared<plat::View>(plat::Rect{{left, 0}, {barFrame.size.width - left, barFrame.size.height}});
  navContainView_->setBackgroundColor(plat::Color::clearColor());
  navContainView_->setUserInteractionEnabled(true);
  bar->addSubview(navContainView_);
  const auto me = self<ExamViewController>();
  const plat::Image card = imageFrombundle("answer_footer_tika_white_normal");
  // The bar's contents are centred on the back button, or 22 points above the bar's lower edge
  // when there is none.
  const double barCentreY = bar->m_leftBtn() ? bar->m_leftBtn()->center().y : barFrame.size.height - 22;
  answerCardButton_ = std::make_shared<plat::Button>(plat::Rect{{0, barCentreY - 22}, {44, 44}});
  answerCardButton_->setBackgroundColor(plat::Color::clearColor());
  answerCardButton_->setImage(card);
  answerCardButton_->setImage(imageFrombundle("answer_footer_tika_white_click"), plat::kStateHighlighted);
  answerCardButton_->addTarget(me, &ExamViewController::questionCardPress, plat::kTouchUpInside);
  navContainView_->addSubview(answerCardButton_);

  // The tips star is one of the bar's glyphs: drawn in its foreground, as the answer card is.
  const plat::Image tips = bar->foregroundGlyph("course_topTips_normal");
  infoButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {tips.width(), tips.height()}});
  infoButton_->setBackgroundColor(plat::Color::clearColor());
  infoButton_->setImage(tips);
  infoButton_->setImage(bar->foregroundGlyph("course_topTips_click", true), plat::kStateHighlighted);
  infoButton_->addTarget(me, &ExamViewController::infoButtonPress, plat::kTouchUpInside);
  navContainView_->addSubview(infoButton_);

  // The bar's middle seen from inside the container: with a 320 point bar and left = 50 it is 110,
  // so the labels span 50 to 170 there, which is 100 to 220 on the bar.
  const double centre = barFrame.size.width / 2 - left;
  progressLabel_ = std::make_shared<plat::Label>(plat::Rect{{centre - 60, barCentreY - 4}, {120, 20}});
  progressLabel_->setBackgroundColor(plat::Color::clearColor());
  progressLabel_->setTextAlignment(plat::TextAlignment::Center);
  progressLabel_->setTextColor(plat::Color::whiteColor());
  // Sixteen points high and ending where the progress label begins, so the two lines stack without
  // overlap.
  leftTimeLabel_ = std::make_shared<plat::Label>(plat::Rect{{centre - 60, barCentreY - 20}, {120, 16}});
  leftTimeLabel_->setBackgroundColor(plat::Color::clearColor());
  leftTimeLabel_->setTextAlignment(plat::TextAlignment::Center);
  leftTimeLabel_->setTextColor(plat::Color::whiteColor());
  leftTimeLabel_->setFont(plat::Font::systemFont(11));
  leftTimeLabel_->setText(localStringByKey("ls_remaining_time"));
  navContainView_->addSubview(progressLabel_);
  navContainView_->addSubview(leftTimeLabel_);
  navContainView_->bringSubviewToFront(progressLabel_);
  navContainView_->bringSubviewToFront(leftTimeLabel_);
}

// Makes the strip under the bar. The three labels get provisional frames, since
// updateQuestionIndexLabel places them by the width of their text.
void ExamViewController::createTopViewUI() {
  const double top = systemVersionLowerThan("7.0") ? 44 : 64;
  const double width = view()->frame().size.width;
  topView_ = std::make_shared<plat::View>(plat::Rect{{0, top}, {width, kTopBarHeight}});
  topView_->setBackgroundColor(hex(0xF1F1F1));
  view()->addSubview(topView_);
  currentQuizIndexLabel_ = std::make_shared<plat::Label>(plat::Rect{{15, 4}, {20, 32}});
  currentQuizIndexLabel_->setBackgroundColor(plat::Color::clearColor());
  currentQuizIndexLabel_->setTextColor(plat::Color::rgb255(21, 140, 219));
  currentQuizIndexLabel_->setFont(plat::Font::systemFont(26));
  totalQuziCountLabel_ = std::make_shared<plat::Label>(plat::Rect{{40, 14}, {40, 18}});
  totalQuziCountLabel_->setBackgroundColor(plat::Color::clearColor());
  totalQuziCountLabel_->setTextColor(hex(0x818181));
  totalQuziCountLabel_->setFont(plat::Font::systemFont(14));
  quizTypeLabel_ = std::make_shared<plat::Label>(plat::Rect{{100, 10}, {150, kTopBarHeight - 20}});
  quizTypeLabel_->setBackgroundColor(plat::Color::clearColor());
  quizTypeLabel_->setTextColor(hex(0x333333));
  quizTypeLabel_->setFont(plat::Font::systemFont(17));
  topView_->addSubview(currentQuizIndexLabel_);
  topView_->addSubview(totalQuziCountLabel_);
  topView_->addSubview(quizTypeLabel_);

  const plat::Image mark = imageFrombundle("exam_answerMark_close");
  markImageView_ = std::make_shared<plat::ImageView>(mark);
  const plat::Size markSize = markImageView_->frame().size;
  // Centres the picture in a 40 point area that starts 50 points from the right edge: at width 320
  // the area begins at 270, and a 24 point picture lands at 278.
  markImageView_->setFrame(
      {{width - 50 + (kMarkAreaWidth - markSize.width) / 2, (kTopBarHeight - markSize.height) / 2},
       markSize});
  markImageView_->setUserInteractionEnabled(true);
  topView_->addSubview(markImageView_);
  // A clear view takes the taps, so the area that reacts is 40 by 32 points whatever the picture's
  // size.
  markTapArea_ = std::make_shared<plat::View>(plat::Rect{
      {width - 50, markImageView_->center().y - kMarkAreaHeight / 2}, {kMarkAreaWidth, kMarkAreaHeight}});
  markTapArea_->setBackgroundColor(plat::Color::clearColor());
  const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
  markTapArea_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto me = weak.lock()) me->TapAction();
      }));
  topView_->addSubview(markTapArea_);
  topView_->bringSubviewToFront(markImageView_);
  // Last to the front, so it lies above the picture and receives the touch.
  topView_->bringSubviewToFront(markTapArea_);
}

// Gives the question page what is left below the bar and the strip: with a 64 point bar it starts
// at 104. The loading view is raised again because the page was added after it.
void ExamViewController::createQuizView() {
  const double top = (systemVersionLowerThan("7.0") ? 44 : 64) + kTopBarHeight;
  const plat::Size size = view()->frame().size;
  questionScrollView_ = JWQuestionScrollView::initWithFrame({{0, top}, {size.width, size.height - top}},
                                                            self<ExamViewController>());
  questionScrollView_->setBackgroundColor(plat::Color::clearColor());
  view()->addSubview(questionScrollView_);
  view()->bringSubviewToFront(myLoadDataView_);
}

// Shows the first-use guide once. It needs isFirstLogin to be 1 and, half a second later, this
// screen's entry in the guide dictionary to be 1 as well.
void ExamViewController::scheduleGuide() {
  if (defaults()->integerForKey(kFirstLoginKey) != 1) return;
  const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
  plat::dispatchAfter(std::chrono::milliseconds(500), plat::DispatchQueue::main(), [weak] {
    const auto me = weak.lock();
    // The screen may have been left during the delay.
    if (!me) return;
    plat::Value guides = defaults()->dictionaryForKey(kGuideDicKey);
    if (!guides.isDictionary() || guides[kGuideName].integerValue() != 1) return;
    // With other guides still pending, just this entry is taken out. When it is the last one, the
    // first-login flag goes to 0 instead, which stops later calls at their first check although
    // the entry remains.
    if (guides.dictionaryItems().size() > 1) {
      guides.erase(kGuideName);
      ZXU_LOG_IF_UNWRITTEN(defaults()->setObject(guides, kGuideDicKey));
    } else {
      ZXU_LOG_IF_UNWRITTEN(defaults()->setObject(plat::Value("0"), kFirstLoginKey));
    }
    me->initGuideView();
  });
}

// Lays a dark layer over the whole view, with pictures that point at the card button and the mark,
// and a button along the bottom to close it.
void ExamViewController::initGuideView() {
  const plat::Size size = view()->frame().size;
  guideBg_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, size});
  guideBg_->setBackgroundColor(plat::Color(0, 0, 0, 0.6));
  view()->addSubview(guideBg_);
  const auto label = [this](plat::Rect frame, const std::string& key, double font,
                            plat::TextAlignment align) {
    auto text = std::make_shared<plat::Label>(frame);
    text->setBackgroundColor(plat::Color::clearColor());
    text->setTextColor(plat::Color::whiteColor());
    text->setTextAlignment(align);
    text->setFont(plat::Font::systemFont(font));
    text->setText(localStringByKey(key));
    guideBg_->addSubview(text);
  };
  const auto image = [this](const std::string& name, plat::Point at) {
    auto view = std::make_shared<plat::ImageView>(imageFrombundle(name));
    view->setFrame({at, view->frame().size});
    guideBg_->addSubview(view);
    return view;
  };
  // The card button stands further right when there is no info button, as refreshTopUI places it,
  // so the circle around it moves from x 228 to 244.
  const bool infoHidden = !infoButton_ || infoButton_->isHidden();
  if (infoHidden) {
    const auto circle = image("guide_icon_circledown2", {244, 25});
    const plat::Rect f = circle->frame();
    label({{f.origin.x - 195, 25 + f.size.height + 10}, {200, 25}}, "ls_click_expand_card", 15,
          plat::TextAlignment::Right);
  } else {
    const auto circle = image("guide_icon_circledown", {228, 25});
    const plat::Rect f = circle->frame();
    label({{f.origin.x + f.size.width / 2 - 195, 25 + f.size.height + 10}, {200, 25}}, "ls_click_expand_card",
          15, plat::TextAlignment::Right);
  }
  const auto markCircle = image("guide_icon_circledown", {280, 70});
  plat::Rect markFrame = markImageView_->frame();
  // The mark's frame is relative to the strip; adding 64 turns it into the overlay's coordinates,
  // as the strip starts there under the taller bar.
  markFrame.origin.y += 64;
  auto mark = std::make_shared<plat::ImageView>(imageFrombundle("exam_answerMark_open"));
  mark->setFrame(markFrame);
  guideBg_->addSubview(mark);
  const plat::Rect mf = markCircle->frame();
  label({{mf.origin.x + mf.size.width / 2 - 195, mf.origin.y + mf.size.height + 10}, {200, 25}},
        "ls_mark_question", 15, plat::TextAlignment::Right);
  auto arrows = std::make_shared<plat::ImageView>(imageFrombundle("guide_icon-arrowleftright"));
  arrows->setCenter({size.width / 2, size.height / 2});
  guideBg_->addSubview(arrows);
  label({{0, arrows->frame().origin.y + arrows->frame().size.height + 20}, {size.width, 30}},
        "ls_slide_to_change_question", 17, plat::TextAlignment::Center);
  auto line = std::make_shared<plat::View>(plat::Rect{{0, size.height - 50}, {size.width, 0.5}});
  line->setBackgroundColor(plat::Color::whiteColor());
  guideBg_->addSubview(line);
  auto known = std::make_shared<plat::Button>(plat::Rect{{0, size.height - 50}, {size.width, 50}});
  known->setBackgroundColor(plat::Color::clearColor());
  known->setTitle(localStringByKey("ls_i_known"));
  known->setTitleColor(plat::Color::whiteColor());
  known->titleLabel()->setFont(plat::Font::systemFont(17));
  known->addTarget(self<ExamViewController>(), &ExamViewController::guideBtnPress, plat::kTouchUpInside);
  guideBg_->addSubview(known);
}

// Hides the layer, buttons included, so touches reach the exam again; the view itself stays in
// place.
void ExamViewController::guideBtnPress() {
  if (guideBg_) guideBg_->setHidden(true);
}

// --- Restoring and showing ---

void ExamViewController::observeNotifications() {
  // The screen is named as observer so that removeObserver(this) ends all four registrations,
  // while the closures hold it weakly and do not keep it alive.
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<ExamViewController>();
  const std::weak_ptr<ExamViewController> weak = me;
  center->addObserver(me, JWQuestionModel::kModelEventNotification, [weak](const plat::Notification& n) {
    if (const auto screen = weak.lock()) screen->receiveModelNotification(n.userInfo);
  });
  // The result card's redo button arrives here, with its command in the user info.
  center->addObserver(me, kScoreMsgNotification, [weak](const plat::Notification& n) {
    if (const auto screen = weak.lock()) screen->scoreViewNotification(n.userInfo);
  });
  center->addObserver(me, kPushBackNotification, [weak](const plat::Notification&) {
    if (const auto screen = weak.lock()) screen->ExamVCneedToPushback();
  });
  center->addObserver(me, SubjectiveQuestionAnswerCtrl::kClosedNotification,
                      [weak](const plat::Notification&) {
                        if (const auto screen = weak.lock()) screen->isOpenSubjectiveVC_ = false;
                      });
}

// The order matters: the engine must be set before a question is shown, because SetModelQuestion
// returns without it, and answers, card and index must be restored before showQuestionAtIndex uses
// them.
void ExamViewController::loadDatas() {
  writeDebugTrace("ExamViewController_LOAD_DATAS");
  observeNotifications();
  engine_ = JWQuestionModel::shareInstance();
  // Replaces a value set earlier through the keys.
  answerTotalSecond = examLeftTime();
  const plat::Value answers = getUserAnswerDic();
  userAnswerDic_ = answers.isDictionary() ? answers : plat::Value::dictionary();
  const plat::Value current = getUserCurAnswerDic();
  userCurSubAnswerDic_ = current.isDictionary() ? current : plat::Value::dictionary();
  // A stored card carries the learner's statuses and marks, so it takes the place of the one the
  // opener passed; without one the opener's stays.
  if (auto stored = getLastQuestionCardData()) questionCardArr = std::move(*stored);
  showQuestionIndex_ = getLastQuestionIndex();
  // An index of 12 stored for a paper that now has 10 questions starts again at the first.
  if (showQuestionIndex_ < 0 || showQuestionIndex_ >= static_cast<long long>(questionIdArr.size()))
    showQuestionIndex_ = 0;
  resetIdleTimer();
  // Time stored on this device beyond what the opener already counted: 300 stored against 240
  // gives 60. A result of zero or less leaves lastSec_ alone.
  const std::int64_t carried = getAnswerHadCostSecond() - answerHadCostSecond;
  secSum_ = 0;
  if (carried > 0) lastSec_ = carried;
  updateTimeText();
  showQuestionAtIndex(showQuestionIndex_);
  getHadAnswerInfo();
}

// Gives an empty text when the index is outside the list, as with an empty paper.
std::string ExamViewController::currentQuestionId() const {
  if (showQuestionIndex_ < 0 || showQuestionIndex_ >= static_cast<long long>(questionIdArr.size())) return "";
  return questionIdArr[static_cast<std::size_t>(showQuestionIndex_)];
}

// Null until the question has been read from the cache or a response, so callers have to check.
std::shared_ptr<CQuestion> ExamViewController::currentQuestion() const {
  const auto found = questionDic_.find(currentQuestionId());
  return found == questionDic_.end() ? nullptr : found->second;
}

// The one way to change question. It uses the cached question once a request has succeeded, asks
// the server otherwise, and offline falls back to the cache. An index outside the list leaves the
// current question as it is.
void ExamViewController::showQuestionAtIndex(long long index) {
  if (myLoadDataView_) myLoadDataView_->setHidden(false);
  if (index < 0 || index >= static_cast<long long>(questionIdArr.size())) return;
  // Has to come before the index changes, since it files the typed text under the question still
  // current.
  saveCompletionAnswer();
  showQuestionIndex_ = index;
  saveLastQuestionIndex(index);
  // Created on first use and reused; the ids are written before loadCache, which depends on them
  // to find the right paper.
  if (!myGetExamModel_)
    myGetExamModel_ = appfw::Model::modelWithObserver<GetExamModel>(self<ExamViewController>());
  myGetExamModel_->questionIds = questionIdArr;
  myGetExamModel_->targetId = plat::Value(textOf(targetId));
  myGetExamModel_->unitId = plat::Value(textOf(unitId));
  myGetExamModel_->examId = plat::Value(textOf(exam_id));
  myGetExamModel_->loadCache();
  if (myGetExamModel_->questionDic()) questionDic_ = *myGetExamModel_->questionDic();
  const auto question = currentQuestion();
  // getQuestionInfoApi sets userStatus to 1 after a successful response, so moving between
  // questions then needs no further request.
  if (userStatus.integerValue() == 1 && question) {
    displayQuestion(question);
    return;
  }
  // Nothing is displayed here in the online case: getQuestionInfoApi does it when the response
  // arrives.
  if (RZPubFunction::isConnectNetWork())
    myGetExamModel_->firstPage();
  else if (question)
    displayQuestion(question);
}

// Builds the engine's answer record from the stored array, in which sub-question k has its answer
// at 2k and its result at 2k + 1. For two sub-questions ["A", "1", "C", "2"] gives A with 1 and C
// with 2.
void ExamViewController::displayQuestion(const std::shared_ptr<CQuestion>& question) {
  writeDebugTrace("displayQuestion传入数据开始显示数据…………………………");
  if (!question) return;
  updateQuestionIndexLabel(*question);
  refreshTopUI();
  auto record = std::make_shared<CAnwers>();
  record->questionId = question->questionId;
  record->result = 1;
  // Read through a const reference, so looking up an unanswered question cannot add an entry for
  // it.
  const plat::Value& answers = std::as_const(userAnswerDic_)[decimal(question->questionId)];
  const auto& items = answers.arrayItems();
  for (std::size_t k = 0; k < question->subQquestions.size(); ++k) {
    auto item = std::make_shared<CAnwersObj>();
    if (2 * k < items.size()) item->answer = items[2 * k].isString() ? items[2 * k].stringValue() : "";
    if (2 * k + 1 < items.size()) item->objResult = static_cast<int>(items[2 * k + 1].integerValue());
    // One sub-question with result 2 gives the whole record result 2.
    if (item->objResult == 2) record->result = 2;
    record->answersArray.push_back(std::move(item));
  }
  // Overrides the results above when a pair is missing: three items for two sub-questions are
  // fewer than four, so the record counts as 0.
  if (items.size() < 2 * question->subQquestions.size()) record->result = 0;
  SetModelQuestion(question, record);
}

void ExamViewController::SetModelQuestion(const std::shared_ptr<CQuestion>& question,
                                          const std::shared_ptr<CAnwers>& record) {
  // The old page is cleared and its animation ended before the engine takes the new question. The
  // engine needs question and mode before it can give the display data for the page.
  if (!question || !record || !engine_) return;
  questionScrollView_->clearLastTimeQuestionView();
  if (questionScrollView_->isAnimation()) questionScrollView_->setIsAnimation(false);
  engine_->loadQuestionData(question, record);
  engine_->setQuestionDisplayMode(questionMode);
  plat::Value data = engine_->questionDisplayData();
  questionScrollView_->loadDisplayData(data);
  // The data goes back to the engine after the page has loaded it; cellViewSingleClick later reads
  // its "cellViewTag" list from there.
  engine_->setQuestionDisplayData(std::move(data));
  engine_->EXAMAllViewControllerViewRefresh();
}

// Places the labels from left to right, each after the one before has been sized to its text. A
// number at 15 that is 28 wide puts the total at 46; a total 30 wide puts the type at 96.
void ExamViewController::updateQuestionIndexLabel(const CQuestion& question) {
  currentQuizIndexLabel_->setText(decimal(showQuestionIndex_ + 1));
  currentQuizIndexLabel_->sizeToFit();
  const plat::Rect index = currentQuizIndexLabel_->frame();
  totalQuziCountLabel_->setText("/ " + decimal(static_cast<long long>(questionIdArr.size())));
  totalQuziCountLabel_->sizeToFit();
  plat::Rect total = totalQuziCountLabel_->frame();
  total.origin.x = index.origin.x + index.size.width + 3;
  totalQuziCountLabel_->setFrame(total);
  plat::Rect type = quizTypeLabel_->frame();
  type.origin.x = total.origin.x + total.size.width + 20;
  quizTypeLabel_->setFrame(type);
  if (question.questionTypeTitle && !question.questionTypeTitle->empty())
    quizTypeLabel_->setText(*question.questionTypeTitle);
}

// Opens the exam's instructions by itself the first time there are some, then arranges the bar's
// buttons and the mark.
void ExamViewController::refreshTopUI() {
  const bool hasInfo = examInfo.isString() && !examInfo.stringValue().empty();
  if (hasInfo && !isExamInfoDisplayed_) {
    infoButtonPress();
    // Closing the instructions brings this screen back through WILL_APPEAR and so to this method;
    // the flag keeps them from opening again.
    isExamInfoDisplayed_ = true;
  }
  if (infoButton_) infoButton_->setHidden(!hasInfo);
  if (answerCardButton_ && navContainView_) {
    plat::Rect frame = answerCardButton_->frame();
    // In a container 270 wide the card button stands at 168 beside the info button and at 218
    // alone. The info button's centre lies 45 points to the right of the card button's.
    frame.origin.x = navContainView_->frame().size.width - (hasInfo ? 102 : 52);
    answerCardButton_->setFrame(frame);
    if (infoButton_) {
      const double barCentre = navigationView()->m_leftBtn() ? navigationView()->m_leftBtn()->center().y
                                                             : answerCardButton_->center().y;
      infoButton_->setCenter({answerCardButton_->center().x + 45, barCentre});
    }
  }
  if (const auto question = currentQuestion()) updateHasMarkedImage(*question);
}

// Prefers the stored card, so a change to questionCardArr shows in the mark and the filtered lists
// after it has been saved.
ExamViewController::Parts ExamViewController::cardForMarks() const {
  auto stored = getLastQuestionCardData();
  return stored ? std::move(*stored) : questionCardArr;
}

void ExamViewController::updateHasMarkedImage(const CQuestion& question) {
  const std::string id = decimal(question.questionId);
  // The first part that holds the question decides the picture; if none does, the picture stays.
  for (const auto& part : cardForMarks())
    if (const auto item = itemOf(*part, id)) {
      markImageView_->setImage(
          imageFrombundle(item->hasMarked() ? "exam_answerMark_open" : "exam_answerMark_close"));
      return;
    }
}

// --- Requests ---

void ExamViewController::ApiRoutine(appfw::Message& message) {
  // Messages of all three request models arrive here and are told apart by the entity class the
  // routine was made for. A model not yet created is skipped, so its class is not asked.
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (myGetExamModel_ && routine->isResClass(myGetExamModel_->entityClassLevel1()))
    getQuestionInfoApi(*routine);
  else if (mySaveExamAnswerModel_ && routine->isResClass(mySaveExamAnswerModel_->entityClassLevel1()))
    saveExamAnswerApi(*routine);
  else if (myExamFinishModel_ && routine->isResClass(myExamFinishModel_->entityClassLevel1()))
    examSubmitApi(*routine);
}

void ExamViewController::getQuestionInfoApi(::ApiRoutine& routine) {
  // This is also called while the request is being sent, when the progress tip has to stay.
  if (!routine.sending()) dismissTips();
  if (routine.succeed()) {
    emptyView()->setHidden(true);
    userStatus = plat::Value(1);
    if (myGetExamModel_->questionDic()) questionDic_ = *myGetExamModel_->questionDic();
    // Shows the question of the present index. If the response did not bring it, currentQuestion
    // is null and displayQuestion returns at once.
    displayQuestion(currentQuestion());
  } else if (routine.failed()) {
    emptyView()->setEmptyImg("", localStringByKey("ls_get_question_error_reget_click_to_reload"));
    emptyView()->setHidden(false);
    // Brought to the front because its tap recognizer calls handleTap, and another view above it
    // would take the touch.
    view()->bringSubviewToFront(emptyView());
    const auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine.respone());
    // The server's own message is preferred; a missing, empty or non-text one gives way to the
    // general sentence.
    presentFailureTips(error && error->_m().isString() && !error->_m().stringValue().empty()
                           ? error->_m().stringValue()
                           : localStringByKey("ls_get_load_data_error"));
  }
}

// --- The question page ---

void ExamViewController::allCellViewsDidFinishLoad() {
  // Ends what showQuestionAtIndex began when it showed the loading view; timing goes on once the
  // page is complete.
  if (myLoadDataView_) myLoadDataView_->setHidden(true);
  reBeginTime();
}

// The answer is finished before the index moves, so it is filed under the question being left.
// Direction 2 goes forward, 1 back, and another value just finishes the answer.
void ExamViewController::scrollViewLeftAndRightDarg(int direction) {
  finishAnswerAction();
  if (direction == 2)
    nextQuestion();
  else if (direction == 1)
    frontQuestion();
}

void ExamViewController::defaultMsgCenter(long long tag) {
  // Typed text is saved for every tag, before submitting or leaving can change the question or
  // close the page.
  saveCompletionAnswer();
  if (tag == JWQuestionScrollView::kSubmitButtonTag) {
    if (engine_) engine_->finishAnswer();
  } else if (tag == kBackTag) {
    finishAnswerAction();
    leaveTap();
  }
}

// Passes the tapped option to the engine, which says whether it is now selected, and then makes
// the cells' marks agree. Where one choice excludes the others, their marks are cleared before the
// tapped one is set.
void ExamViewController::cellViewSingleClick(JWQuestionCellView& cell) {
  if (!engine_) return;
  plat::Value pair = plat::Value::array();
  for (const auto& text : cell.optionIndexArray())
    pair.push_back(text);
  const bool selected = engine_->doCellClick(pair);
  const auto question = engine_->curQuestion();
  const int type = question ? question->questionType : 0;
  // In exam mode the other types listed here may not have all marks cleared at once: for compound
  // questions the cells of several sub-questions stand on one page.
  if (JWQuestionModel::isExamMode(questionMode) && type != 15 && type != 18 && type != kCompoundType) {
    for (const auto& tag : engine_->questionDisplayData()["cellViewTag"].arrayItems())
      if (const auto other = view()->viewWithTagAs<JWQuestionCellView>(static_cast<long>(tag.integerValue())))
        other->setMarkImageState(false);
    engine_->setIsFinishSingleAnswer(false);
  }
  const std::int32_t cellType = cell.cellType();
  if (type == kCompoundType && (cellType == 8 || cellType == 3 || cellType == 6 || cellType == 7)) {
    // Clears the neighbours of the same sub-question by walking the tags in both directions, up to
    // nine steps, until a tag has no cell or another type. Tapping 103 with cells 101 to 104 of
    // one type clears 104, then 102 and 101.
    for (const int step : {1, -1})
      for (long k = 1; k <= 9; ++k) {
        const auto other = view()->viewWithTagAs<JWQuestionCellView>(cell.tag() + step * k);
        if (!other || other->cellType() != cellType) break;
        other->setMarkImageState(false);
      }
  }
  // A tap that leaves the option unselected takes the mark away for cell types 4 and 5; for other
  // types this step changes nothing.
  if (selected)
    cell.setMarkImageState(true);
  else if (cellType == 4 || cellType == 5)
    cell.setMarkImageState(false);
}

void ExamViewController::receiveModelNotification(const plat::Value& userInfo) {
  const auto event = question_page::readEngineEvent(userInfo);
  const auto& page = questionScrollView_;
  // Everything but "updateAnswer" concerns the page's display and is passed on; the rest of the
  // method records an answer.
  if (event.name != "updateAnswer") {
    question_page::showEngineEvent(event, *engine_, *page,
                                   [this](const std::string& message) { presentMessageTips(message); });
    return;
  }
  // The answer just given is the exam's to keep, with its time and its mark on the card.
  const auto question = engine_->curQuestion();
  if (!question) return;
  const std::string id = decimal(question->questionId);
  plat::Value answers;
  // For these two types the typed text was already recorded by commitAnswerWithanswerText, so that
  // entry is used again instead of the engine's.
  if (question->questionType == kBlankFillingType || question->questionType == kShortAnswerType)
    answers = std::as_const(userAnswerDic_)[id];
  else
    answers = engine_->getCurUserAnswerInfo(plat::Value(static_cast<long long>(question->questionType)));
  userCurQuestionId_ = id;
  // A null answer must not replace one recorded before.
  if (!answers.isNull()) {
    userAnswerDic_[id] = answers;
    userCurSubAnswerDic_[id] = answers;
  }
  saveUserAnswerDic(userAnswerDic_);
  saveUserCurAnswerDic(userCurSubAnswerDic_);
  page->setIsAgainDisplay(false);
  answersSeconds_[id] = plat::Value(static_cast<long long>(lastSec_));
  // An empty answer leaves the card's status as it was. The count follows last, because it is
  // taken from the card's statuses.
  if (answers.isArray() && !answers.arrayItems().empty()) setQuestionCardAnswer(answers, *question);
  getHadAnswerInfo();
}

void ExamViewController::finishAnswerAction() {
  // Nothing to finish until a question has been loaded into the engine.
  if (engine_ && engine_->curQuestion()) engine_->finishAnswer();
}

void ExamViewController::nextQuestion() {
  // The size is cast to a signed type before 1 is taken off; an empty paper then gives -1 and the
  // message, where an unsigned size would wrap around.
  if (showQuestionIndex_ < static_cast<long long>(questionIdArr.size()) - 1)
    showQuestionAtIndex(showQuestionIndex_ + 1);
  else
    presentMessageTips(localStringByKey("ls_current_last_question"));
}

void ExamViewController::frontQuestion() {
  if (showQuestionIndex_ > 0)
    showQuestionAtIndex(showQuestionIndex_ - 1);
  else
    presentMessageTips(localStringByKey("ls_current_first_question"));
}

// --- Answers ---

void ExamViewController::recordAnswer(const std::string& id, const plat::Value& answers) {
  // Replaces the question's whole entry in both dictionaries and saves them at once, together with
  // lastSec_ as the time of the answer.
  userCurQuestionId_ = id;
  userAnswerDic_[id] = answers;
  userCurSubAnswerDic_[id] = answers;
  saveUserAnswerDic(userAnswerDic_);
  saveUserCurAnswerDic(userCurSubAnswerDic_);
  if (questionScrollView_) questionScrollView_->setIsAgainDisplay(false);
  answersSeconds_[id] = plat::Value(static_cast<long long>(lastSec_));
}

// Records typed text as the pair of text and "7". cardStatusFor turns that 7 into card status 7,
// which getHadAnswerInfo counts as answered.
void ExamViewController::commitAnswerWithanswerText(const std::string& answerText) {
  const auto question = currentQuestion();
  if (!question) return;
  isCommitSubjective_ = true;
  const plat::Value answers = plat::Value::array({plat::Value(answerText), plat::Value("7")});
  recordAnswer(decimal(question->questionId), answers);
  setQuestionCardAnswer(answers, *question);
  // The answer box of the question shows what the editor took, so moving on keeps it.
  if (const auto cell = questionScrollView_ ? questionScrollView_->cellAt(0) : nullptr)
    if (const auto& box = cell->textview(); box && box->textView() && box->textView()->text() != answerText)
      box->setTextViewText(answerText);
}

// Saves what stands in the page's answer box for the two typed question types. Other types, or a
// page without such a box, are left alone.
void ExamViewController::saveCompletionAnswer() {
  const auto question = currentQuestion();
  if (!question || !questionScrollView_) return;
  if (question->questionType != kBlankFillingType && question->questionType != kShortAnswerType) return;
  const auto cell = questionScrollView_->cellAt(0);
  if (!cell || !cell->textview() || !cell->textview()->textView()) return;
  const std::string text = cell->textview()->textView()->text();
  const plat::Value& stored = std::as_const(userAnswerDic_)[decimal(question->questionId)];
  // An empty box on a question without a stored answer is not recorded, so merely passing by does
  // not mark it as answered. If there is a stored answer, the emptied text replaces it.
  if (!text.empty() || (stored.isArray() && !stored.arrayItems().empty())) commitAnswerWithanswerText(text);
}

// Turns an answer array into the card's status from the result in its second item: ["A", "1"]
// gives 3, ["A", "2"] gives 2, and ["A"] alone gives 0. Nullopt, for an empty array, means the
// status should not change.
std::optional<std::int64_t> ExamViewController::cardStatusFor(const plat::Value& answers,
                                                              const CQuestion& question) {
  const auto& items = answers.arrayItems();
  if (question.questionType == kCompoundType) {
    // A compound question counts as soon as one sub-question has a result other than 0: ["A", "0",
    // "B", "1"] gives 12.
    for (std::size_t k = 0; k < question.subQquestions.size(); ++k)
      if (2 * k + 1 < items.size() && items[2 * k + 1].integerValue() != 0) return 12;
    return 0;
  }
  if (items.empty()) return std::nullopt;
  if (items.size() <= 1) return 0;
  switch (items[1].integerValue()) {
    case 0:
      return 0;
    case 1:
      return 3;
    case 2:
      return 2;
    case 7:
      return 7;
    default:
      return 12;
  }
}

// Sets the status on the cards in memory and saves the whole list, since the filtered pages and
// the mark read the stored one.
void ExamViewController::setQuestionCardAnswer(const plat::Value& answers, const CQuestion& question) {
  const auto status = cardStatusFor(answers, question);
  if (!status) return;
  const std::string id = decimal(question.questionId);
  for (const auto& part : questionCardArr)
    if (const auto item = itemOf(*part, id)) item->setStatus(*status);
  saveLastQuestionCardData(questionCardArr);
}

// Counts afresh from the cards in memory instead of adding up, so answering the same question
// twice counts once.
void ExamViewController::getHadAnswerInfo() {
  answerCount_ = 0;
  for (const auto& part : questionCardArr)
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>(); card && card->status() > 0) ++answerCount_;
}

// The toggle must be saved before the picture is refreshed, because updateHasMarkedImage reads the
// stored card.
void ExamViewController::TapAction() {
  const auto question = currentQuestion();
  if (!question) return;
  updateQuestionCardArr(*question);
  updateHasMarkedImage(*question);
}

// Flips the mark in each part that holds the question and stores the list.
void ExamViewController::updateQuestionCardArr(const CQuestion& question) {
  const std::string id = decimal(question.questionId);
  for (const auto& part : questionCardArr)
    if (const auto item = itemOf(*part, id)) item->setHasMarked(!item->hasMarked());
  saveLastQuestionCardData(questionCardArr);
}

// Builds new parts for the kept items, with title and summary copied, so the source parts keep
// their full lists. A part left without items is dropped and its title does not appear.
ExamViewController::Parts ExamViewController::filteredCard(bool (*keep)(const CQuestionCard&)) const {
  Parts filtered;
  for (const auto& part : cardForMarks()) {
    plat::Value items = plat::Value::array();
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>(); card && keep(*card)) items.push_back(item);
    if (items.arrayItems().empty()) continue;
    auto copy = std::make_shared<CPaperPart>();
    copy->setTitle(part->Title());
    copy->setSummary(part->Summary());
    copy->setQuestionIds(std::move(items));
    filtered.push_back(std::move(copy));
  }
  return filtered;
}

// Tests for a status other than 0 and resetUndoQuestionCardArray for 0, so each card is on exactly
// one of those two pages; a marked card is also on the uncertain page.
ExamViewController::Parts ExamViewController::resetDoneQuestionCardArray() const {
  return filteredCard([](const CQuestionCard& card) { return card.status() != 0; });
}

ExamViewController::Parts ExamViewController::resetUndoQuestionCardArray() const {
  return filteredCard([](const CQuestionCard& card) { return card.status() == 0; });
}

ExamViewController::Parts ExamViewController::resetUnSureQuestionCardArray() const {
  return filteredCard([](const CQuestionCard& card) { return card.hasMarked(); });
}

// Changes the cards in memory without saving them; cleanUserExamData, which calls it, has already
// removed the stored list.
void ExamViewController::resetQuestionCardArr() {
  for (const auto& part : questionCardArr)
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>()) {
        card->setStatus(0);
        card->setHasMarked(false);
      }
}

// --- Presented screens ---

void ExamViewController::questionCardPress() {
  // Finishing first lets the current question's answer count on the card that is about to open.
  finishAnswerAction();
  openQuestionCardCtrl();
}

void ExamViewController::openQuestionCardCtrl() {
  // The card covers the question: typing must end here, or the keyboard stays over the card and
  // its keys land in an answer the learner cannot see.
  if (isViewLoaded()) view()->endEditing(true);
  // Must precede the filtered lists below: they are read from the stored card, which this call
  // brings up to date with the typed text.
  saveCompletionAnswer();
  quescard_ = std::make_shared<ExamQuestionCardCtrl>();
  quescard_->setDelegate(self<ExamViewController>());
  quescard_->setAnswerArr(questionCardArr);
  quescard_->setDoneAnswerArr(resetDoneQuestionCardArray());
  quescard_->setNotYetAnswerArr(resetUndoQuestionCardArray());
  quescard_->setUnSureAnswerArr(resetUnSureQuestionCardArray());
  quescard_->setQuestionMode(2);
  // A place in the whole paper, counted from 0, as the card's own index is.
  quescard_->setCurrentAnswerIndex(showQuestionIndex_);
  presentViewController(quescard_, true);
}

void ExamViewController::answerBtnSingleClick(JWQuestionScrollView&) {
  const auto question = currentQuestion();
  if (!question) return;
  // What the learner typed in the question's own box is the answer the editor goes on from: its
  // submission replaces the recorded answer, so starting it empty would drop that text.
  if (isViewLoaded()) view()->endEditing(true);
  saveCompletionAnswer();
  // A new editor each time, given the exam's ids, the recorded text and the first sub-question's
  // body. It reports back through its delegate, this screen.
  mySubAnswerCtrl_ = std::make_shared<SubjectiveQuestionAnswerCtrl>();
  mySubAnswerCtrl_->exam_id = exam_id;
  mySubAnswerCtrl_->unitId = unitId;
  mySubAnswerCtrl_->targetExamId = targetExamId;
  mySubAnswerCtrl_->parperId = parperId;
  mySubAnswerCtrl_->setDelegate(self<ExamViewController>());
  const auto& stored = std::as_const(userAnswerDic_)[decimal(question->questionId)].arrayItems();
  mySubAnswerCtrl_->setAnswerText(!stored.empty() && stored[0].isString() ? stored[0].stringValue() : "");
  mySubAnswerCtrl_->setAnswerSubText(question->subQquestions.empty() ? "" : question->subQquestions[0]->body);
  // Set before presenting; the editor's closed notification resets it.
  isOpenSubjectiveVC_ = true;
  presentViewController(mySubAnswerCtrl_, true);
}

void ExamViewController::infoButtonPress() {
  instruView_ = std::make_shared<ExerciseInstructionViewController>();
  // Instructions that are not text are passed on as none.
  instruView_->setExerciseInfo(examInfo.isString() ? std::optional<std::string>(examInfo.stringValue())
                                                   : std::nullopt);
  instruView_->setIsFromExam(true);
  presentViewController(instruView_, true);
}

// --- Leaving ---

void ExamViewController::leaveTap() {
  // Index, time and card are stored before the question is asked, so they are kept whether the
  // learner then leaves or cancels.
  saveLastQuestionIndex(showQuestionIndex_);
  saveAnswerHadCostSecond(secSum_);
  saveLastQuestionCardData(questionCardArr);
  getHadAnswerInfo();
  // With no answer there is nothing to warn about, and the screen closes without the alert.
  if (answerCount_ <= 0) {
    popViewCtrl();
    return;
  }
  // Ten questions with seven answered leave three. The lower bound of 0 covers a question listed
  // in two parts, which counts twice as answered.
  const long long unanswered = std::max(0LL, static_cast<long long>(questionIdArr.size()) - answerCount_);
  const auto alert = ZUQUIAlertView::initWithTitle(
      localStringByKey("ls_left"),
      ZUQTypedFormat::format(localStringByKey("ls_answer_a_unanswer_b_finish_and_left"),
                             {answerCount_, unanswered}),
      self<ExamViewController>(), localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
  // clickedButtonAtIndex tells the alerts apart by this tag.
  alert->setTag(kLeaveAlertTag);
  alert->show();
}

// The timer is stopped before the screen goes, so it does not tick on for a screen that was left.
void ExamViewController::popViewCtrl() {
  stopIdleTimer();
  if (const auto navigation = navigationController()) navigation->popViewController(false);
}

// One handler for three alerts. Index 0 is the cancel button, so the leave alert closes the screen
// for any other; after the nothing-to-submit alert either choice resumes timing, and the submit
// alert has its own handler.
void ExamViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  switch (alert.tag()) {
    case kLeaveAlertTag:
      if (index != 0) popViewCtrl();
      break;
    case kNothingToSubmitAlertTag:
      reBeginTime();
      break;
    case kSubmitAlertTag:
      examSubmitAlertView(index);
      break;
    default:
      break;
  }
}

// Each event has the same name; operation and parameter in the dictionary tell them apart.
void ExamViewController::triggerAnalytics(const char* operateName, const char* param) const {
  KQPWendel::instance()->triggerEvent(plat::Value(), kAnalyticsEvent,
                                      plat::Value::dictionary({{"operate_name", plat::Value(operateName)},
                                                               {"operate_param", plat::Value(param)}}));
}
