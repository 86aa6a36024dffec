/*
 * Prepares the learner for an exercise: it shows the title, question count and best result, then
 * opens the answer screen to practise or to read the explanations. The views are built first,
 * createViews styles them and hides the root, and loadDatas fills them in and shows it again, so
 * the two board signals have to come in that order. A button press gets the paper from a finished
 * download or from the server, and both routes end in pushAnswerViewCtrl. Server replies come back
 * through ApiRoutine, which sorts them by entity class. The three result counts are shared:
 * loading writes them and updateBestScoreShow derives the labels from them.
 */
#include "elearning/questions/prepare/AnswerPrepareViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVPersonChange.h"

namespace {

// Given to the navigation bar's left button in createViews and matched again in defaultMsgCenter.
constexpr long long kBackTag = 1;
// updateAnswerStatus switches on these three values; with any other status it leaves the buttons
// and the best score as they are.
constexpr int kStatusNotStarted = 0;
constexpr int kStatusStarted = 1;
constexpr int kStatusFinished = 2;

// A function-local static is built on first use, so the source can be set at any point of
// start-up. It is one source for all screens of this kind, and it stays empty until set, which
// finishedDownload checks for.
AnswerPrepareViewController::DownloadInfoSource& downloadInfoSource() {
  static AnswerPrepareViewController::DownloadInfoSource source;
  return source;
}

// Takes 0xRRGGBB: 0x63CF3E gives 99, 207 and 62.
plat::Color hex(unsigned rgb) {
  return plat::Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The caps are half the size, rounded down, so the borders and corners keep their shape and the
// stretching happens in the middle. A 21-pixel-wide image gets a left cap of 10.
plat::Image stretchable(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

void setBackgrounds(plat::Button& button, const std::string& normal, const std::string& highlighted) {
  button.setBackgroundImage(stretchable(normal), plat::kStateNormal);
  button.setBackgroundImage(stretchable(highlighted), plat::kStateHighlighted);
}

}  // namespace

void AnswerPrepareViewController::setDownloadInfoSource(DownloadInfoSource source) {
  downloadInfoSource() = std::move(source);
}

// Builds the layout in code and fills the screen's view members. The blocks are stacked with gaps
// of 10: the middle view runs from 64 to 174, the info box from 184 to 284 and the score from 294
// to 414. The two buttons are placed from the bottom edge instead, so changing a height in the
// upper part means moving the blocks below it by hand.
appfw::NibRegistry::Objects AnswerPrepareViewController::buildNib(
    const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<AnswerPrepareViewController>(owner);
  // An owner of another class gets no views, and an empty list is returned.
  if (!screen) return {};
  const auto root = screen->view();
  const double w = root->frame().size.width;
  const double h = root->frame().size.height;

  auto middle = std::make_shared<plat::View>(plat::Rect{{0, 64}, {w, 110}});
  auto logo = std::make_shared<plat::ImageView>(plat::Rect{{15, 20}, {60, 60}});
  auto title = std::make_shared<plat::Label>(plat::Rect{{90, 22}, {w - 105, 25}});
  auto subTitle = std::make_shared<plat::Label>(plat::Rect{{90, 52}, {w - 105, 20}});
  middle->addSubview(logo);
  middle->addSubview(title);
  middle->addSubview(subTitle);

  auto info = std::make_shared<plat::ImageView>(plat::Rect{{10, 184}, {w - 20, 100}});
  // The info box is an image view with a scroll view inside; interaction is switched on so that
  // drags can reach that scroll view.
  info->setUserInteractionEnabled(true);
  auto infoLabel = std::make_shared<plat::Label>(plat::Rect{{10, 5}, {w - 40, 20}});
  auto infoScroll = std::make_shared<plat::ScrollView>(plat::Rect{{10, 28}, {w - 40, 66}});
  // Height 0 is a placeholder: createViews sizes the label to its text and derives the scroll
  // range from the result.
  auto infoContent = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {w - 40, 0}});
  infoScroll->addSubview(infoContent);
  info->addSubview(infoLabel);
  info->addSubview(infoScroll);

  auto score = std::make_shared<plat::View>(plat::Rect{{0, 294}, {w, 120}});
  auto best = std::make_shared<plat::View>(plat::Rect{{0, 0}, {w, 120}});
  auto bestLabel = std::make_shared<plat::Label>(plat::Rect{{w / 2 - 40, 0}, {80, 20}});
  auto rateImage = std::make_shared<plat::ImageView>(plat::Rect{{20, 25}, {90, 90}});
  auto percent = std::make_shared<plat::Label>(plat::Rect{{20, 40}, {90, 50}});
  auto rateLabel = std::make_shared<plat::Label>(plat::Rect{{20, 90}, {90, 20}});
  auto right = std::make_shared<plat::Label>(plat::Rect{{w / 2, 25}, {w / 2 - 20, 28}});
  auto rightSeparator = std::make_shared<plat::ImageView>(plat::Rect{{w / 2, 55}, {w / 2 - 20, 1}});
  auto wrong = std::make_shared<plat::Label>(plat::Rect{{w / 2, 57}, {w / 2 - 20, 28}});
  auto wrongSeparator = std::make_shared<plat::ImageView>(plat::Rect{{w / 2, 87}, {w / 2 - 20, 1}});
  auto undo = std::make_shared<plat::Label>(plat::Rect{{w / 2, 89}, {w / 2 - 20, 28}});
  // Later subviews are drawn above earlier ones. The rate image covers 25 to 115 and both the
  // percentage and the accuracy label lie inside that area, so the image has to be added before
  // them.
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{
           bestLabel, rateImage, percent, rateLabel, right, rightSeparator, wrong, wrongSeparator, undo})
    best->addSubview(v);
  score->addSubview(best);

  auto mask = std::make_shared<plat::ImageView>(plat::Rect{{0, h - 130}, {w, 130}});
  auto practice = std::make_shared<plat::Button>(plat::Rect{{15, h - 120}, {w - 30, 44}});
  auto explain = std::make_shared<plat::Button>(plat::Rect{{15, h - 64}, {w - 30, 44}});
  // The mask spans the lowest 130 points and both buttons lie within it, so it is added before
  // them; added last, it would cover them.
  for (const plat::ViewPtr& v :
       std::initializer_list<plat::ViewPtr>{middle, info, score, mask, practice, explain})
    root->addSubview(v);

  screen->middleView_ = middle;
  screen->answerLogoImageView_ = logo;
  screen->answerTitleLabel_ = title;
  screen->answerSubTitleLabel_ = subTitle;
  screen->infoView_ = info;
  screen->infoScrollView_ = infoScroll;
  screen->infoLabel_ = infoLabel;
  screen->infoContentLabel_ = infoContent;
  screen->maskImageView_ = mask;
  screen->praticeButton_ = practice;
  screen->explainButton_ = explain;
  screen->scoreView_ = score;
  screen->bestScoreView_ = best;
  screen->bestScoreLabel_ = bestLabel;
  screen->scoreImageView_ = rateImage;
  screen->precentLabel_ = percent;
  screen->correctRateLabel_ = rateLabel;
  screen->rightCountLabel_ = right;
  screen->rightCountSeparator_ = rightSeparator;
  screen->wrongCountLabel_ = wrong;
  screen->wrongCountSeparator_ = wrongSeparator;
  screen->undoCountLabel_ = undo;
  // Just the top-level views are returned; the labels and images inside them come along with their
  // parents.
  return {middle, info, score, mask, practice, explain};
}

void AnswerPrepareViewController::viewDidLoad() {
  // The views are loaded before the base class's viewDidLoad, so whatever that sets off already
  // finds the view members filled.
  const auto me = shared_from_this();
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void AnswerPrepareViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS)
    createViews();
  else if (signal == appfw::BoardSignal::LOAD_DATAS)
    loadDatas();
}

// Sets the looks and texts that don't depend on the exercise. Each view is checked for null before
// use, so a layout that lacks one of them still works. The practice button's title and images are
// a starting state that updateAnswerStatus replaces once the status is known.
void AnswerPrepareViewController::createViews() {
  view()->setBackgroundColor(hex(0xF5F5F5));
  navigationView()->setTitle(localStringByKey("ls_ready_taking_exam"), std::nullopt);
  navigationView()->setLeftBtnTitle("", "nav_back", "nav_back_hover", kBackTag);

  if (const auto middle = middleView()) middle->setBackgroundColor(plat::Color::whiteColor());
  if (const auto logo = answerLogoImageView()) logo->setImage(imageFrombundle("answer_prepare_logo"));
  if (const auto title = answerTitleLabel()) {
    title->setBackgroundColor(plat::Color::clearColor());
    title->setTextColor(plat::Color::blackColor());
    title->setFont(plat::Font::systemFont(18));
  }
  if (const auto subTitle = answerSubTitleLabel()) {
    subTitle->setBackgroundColor(plat::Color::clearColor());
    subTitle->setTextColor(hex(0x818181));
    subTitle->setFont(plat::Font::systemFont(14));
  }
  if (const auto info = infoView()) info->setImage(stretchable("common_bg_e8.jpg"));
  if (const auto label = infoLabel()) {
    label->setBackgroundColor(plat::Color::clearColor());
    label->setTextColor(hex(0x818181));
    label->setFont(plat::Font::systemFont(14));
    label->setText(localStringByKey("ls_exercise_instructions"));
  }
  if (const auto content = infoContentLabel()) {
    content->setBackgroundColor(plat::Color::clearColor());
    content->setTextColor(plat::Color::blackColor());
    content->setFont(plat::Font::systemFont(15));
    // Zero lines means no limit, so sizeToFit can grow the label downwards. The scroll content
    // then ends at the label's bottom edge; a later change of text needs both the sizing and the
    // content size done again.
    content->setNumberOfLines(0);
    content->setText("");
    content->sizeToFit();
    if (const auto scroll = infoScrollView())
      scroll->setContentSize(
          {scroll->frame().size.width, content->frame().origin.y + content->frame().size.height});
  }
  if (const auto mask = maskImageView()) mask->setImage(stretchable("answer_btn_bg"));

  const auto me = self<AnswerPrepareViewController>();
  if (const auto practice = praticeButton()) {
    practice->setTitle(localStringByKey("ls_exercise_start"));
    practice->setTitleColor(hex(0x333333));
    setBackgrounds(*practice, "btn_white_rect", "btn_white_rect_hover");
    practice->addTarget(me, &AnswerPrepareViewController::startAnswerBtnPress, plat::kTouchUpInside);
  }
  if (const auto explain = explainButton()) {
    explain->setTitle(localStringByKey("ls_check_analysis"));
    explain->setTitleColor(plat::Color::whiteColor());
    setBackgrounds(*explain, "btn_chakanjiexi_normal", "btn_chakanjiexi_click");
    explain->addTarget(me, &AnswerPrepareViewController::explainBtnPress, plat::kTouchUpInside);
  }
  // On these systems fixed tops replace the positions buildNib measured from the bottom edge. With
  // a height of 44 the first button ends at 392, which leaves 17 points before the second at 409.
  if (systemVersionLowerThan("7.0")) {
    const std::pair<std::shared_ptr<plat::Button>, double> places[] = {{praticeButton(), 348},
                                                                       {explainButton(), 409}};
    for (const auto& [button, y] : places) {
      if (!button) continue;
      plat::Rect frame = button->frame();
      frame.origin.y = y;
      button->setFrame(frame);
    }
  }
  if (const auto label = bestScoreLabel()) {
    label->setText(localStringByKey("ls_best_score"));
    label->setTextColor(hex(0x818181));
    label->setFont(plat::Font::systemFont(12));
    label->setBackgroundColor(hex(0xF5F5F5));
  }
  if (const auto image = scoreImageView()) image->setImage(imageFrombundle("answer_prepare_rate"));
  if (const auto percent = precentLabel()) percent->setBackgroundColor(plat::Color::clearColor());
  if (const auto rate = correctRateLabel()) {
    rate->setText(localStringByKey("ls_accuracy"));
    rate->setBackgroundColor(plat::Color::clearColor());
  }
  // The separators are laid out 1 point high and thinned to half a point here.
  for (const auto& separator : {rightCountSeparator(), wrongCountSeparator()}) {
    if (!separator) continue;
    plat::Rect frame = separator->frame();
    frame.size.height = 0.5;
    separator->setFrame(frame);
    separator->setImage(stretchable("separator"));
  }
  // Hidden while the data is put in; the data load shows it.
  view()->setHidden(true);
}

// The order matters: the status is settled before the buttons are drawn from it, and the counts
// are reset before loadBestResultData shows them.
void AnswerPrepareViewController::loadDatas() {
  if (!catalogTitle.empty()) navigationView()->setTitle(catalogTitle, std::nullopt);
  if (const auto title = answerTitleLabel()) title->setText(answerTitle);
  updateAnswerCount(answerCount);
  // Marks the resource as being in its first attempt. updateAnswerStatus reads that mark back when
  // the exercise is shown as started, to decide whether there is a best result to show.
  if (exerciseStatus.intValue() == kStatusNotStarted) {
    exerciseStatusModel_ = statusModelOfResource();
    exerciseStatusModel_->saveFirstStudyStatus();
  }
  updateAnswerStatus();
  rigntCount = 0;
  doneCount = 0;
  // Until a result arrives, all questions count as not done: an exercise of 20 shows 0 right, 0
  // wrong, 20 undone and 0%.
  totoalCount = answerCount;
  loadBestResultData();
  // The callback holds the screen weakly, so the notification centre doesn't keep it alive, and a
  // notification that comes after the screen is gone does nothing.
  const std::weak_ptr<AnswerPrepareViewController> weak = self<AnswerPrepareViewController>();
  plat::NotificationCenter::defaultCenter()->addObserver(self<AnswerPrepareViewController>(),
                                                         kAnswerNotification,
                                                         [weak](const plat::Notification& notification) {
                                                           if (const auto screen = weak.lock())
                                                             screen->answerViewNotification(notification);
                                                         });
  // Left hidden, the learner would see a blank screen.
  view()->setHidden(false);
}

// Both the saving and the reading of the first-attempt mark go through a model made here, so they
// use the same resource id.
std::shared_ptr<GetExerciseStatusModel> AnswerPrepareViewController::statusModelOfResource() const {
  auto model = appfw::Model::create<GetExerciseStatusModel>();
  model->ids.unitResourceId = unitResourceId;
  return model;
}

// Stores the count as well as showing it. The total used for the best score is a separate field,
// which loadDatas copies from this one.
void AnswerPrepareViewController::updateAnswerCount(long long count) {
  answerCount = count;
  if (const auto subTitle = answerSubTitleLabel())
    subTitle->setText(ZUQTypedFormat::format(localStringByKey("ls_exercise_totally_a_questions"), {count}));
}

void AnswerPrepareViewController::updateAnswerStatus() {
  const auto practice = praticeButton();
  const auto explain = explainButton();
  const auto best = bestScoreView();
  switch (exerciseStatus.intValue()) {
    case kStatusNotStarted:
    case kStatusStarted: {
      // The two unfinished states share the button images and the hidden explanation button; they
      // differ in the title and in whether a best score may show.
      const bool started = exerciseStatus.intValue() == kStatusStarted;
      if (practice) {
        practice->setTitle(localStringByKey(started ? "ls_continue_last_execrise" : "ls_exercise_start"));
        practice->setTitleColor(plat::Color::whiteColor());
        setBackgrounds(*practice, "btn_chakanjiexi_normal", "btn_chakanjiexi_click");
      }
      if (explain) explain->setHidden(true);
      bool hideBest = true;
      if (started) {
        // Someone in the middle of a first attempt has no best result yet.
        exerciseStatusModel_ = statusModelOfResource();
        // True while the first attempt is still running, which hides the score block. Someone who
        // has finished before and is now part-way through a repeat still sees the earlier best.
        hideBest = exerciseStatusModel_->getFirstStudyStatus();
      }
      if (best) best->setHidden(hideBest);
      break;
    }
    // With a finished exercise both buttons are on offer, so the practice button goes back to the
    // white images and the explanation button appears beside it.
    case kStatusFinished:
      if (practice) {
        practice->setTitle(localStringByKey("ls_restart_exercise"));
        setBackgrounds(*practice, "btn_white_rect", "btn_white_rect_hover");
      }
      if (explain) explain->setHidden(false);
      if (best) best->setHidden(false);
      break;
    default:
      break;
  }
}

// The model is created once and reused, but the ids are set on each call because they select which
// result is loaded.
void AnswerPrepareViewController::loadBestResultData() {
  if (!myBestResultModel_)
    myBestResultModel_ =
        appfw::Model::modelWithObserver<BestResultModel>(self<AnswerPrepareViewController>());
  myBestResultModel_->courseId = plat::Value(courseId);
  myBestResultModel_->unitResourceId = unitResourceId;
  myBestResultModel_->exerciseType = exerciseType;
  myBestResultModel_->loadCache();
  // Shows the counts as they stand, so the labels aren't blank while the request runs. The cached
  // result isn't in these counts yet.
  updateBestScoreShow();
  // With a network the reply brings the counts, through getBestResultApi, and the cached values
  // below are skipped.
  if (RZPubFunction::isConnectNetWork()) {
    myBestResultModel_->firstPage();
    return;
  }
  // Offline, the cached result is the source. If nothing is stored all three counts become 0, the
  // total included, so undone shows 0 as well.
  const auto& stored = myBestResultModel_->dataArr();
  rigntCount = stored ? stored->CorrectCount().integerValue() : 0;
  doneCount = stored ? stored->DoneCount().integerValue() : 0;
  totoalCount = stored ? stored->TotalCount().integerValue() : 0;
  updateBestScoreShow();
}

// Derives the labels from the three counts. With 20 questions, 15 done and 12 right it shows 12
// right, 3 wrong, 5 undone and 60%: the rate is taken over all questions, not over those done. A
// total of 0 gives a rate of 0 instead of a division by zero.
void AnswerPrepareViewController::updateBestScoreShow() {
  const long long r = rigntCount;
  const long long t = totoalCount;
  const long long d = doneCount;
  if (const auto right = rightCountLabel()) {
    right->setText(std::to_string(r));
    right->setTextColor(hex(0x63CF3E));
  }
  if (const auto wrong = wrongCountLabel()) wrong->setText(std::to_string(d - r));
  if (const auto undo = undoCountLabel()) undo->setText(std::to_string(t - d));
  setCorrectRate(t == 0 ? 0.0 : static_cast<double>(r) / static_cast<double>(t));
}

void AnswerPrepareViewController::setCorrectRate(double rate) {
  const auto label = precentLabel();
  if (!label) return;
  label->setFont(plat::Font::systemFont(14));
  // Truncated, but not below what the division meant: 29 of 100 is 29, not 28.999….
  const auto percent = static_cast<long long>(std::floor(rate * 100 + 1e-9));
  plat::TextAttributes attributes;
  attributes.font = plat::Font::systemFont(14);
  plat::AttributedString text(std::to_string(percent) + "%", attributes);
  // The range leaves out the last character, so the digits are set at 44 and the percent sign
  // stays at 14. For 2 right of 3 the text is "66%" and the range covers its first two characters.
  text.addFont({0, text.length() - 1}, plat::Font::systemFont(44));
  label->setAttributedText(text);
  label->setTextAlignment(plat::TextAlignment::Center);
}

// Clears what was kept of the last attempt; false means the caller must not start. The keys carry
// the account and the resource, so other learners and other exercises on the device keep their
// answers.
bool AnswerPrepareViewController::resetSavedAnswering() {
  const std::string account = BaseModel::lastLoginAccount();
  const std::string resource = std::to_string(unitResourceId.integerValue());
  // The answers and the place reached go together or not at all; a reset the store refused would
  // bring the old answers back at the next start, so the attempt does not begin over them.
  if (!QYVPersonChange::writeDefaults(
          plat::UserDefaults::standard(),
          {{BaseModel::cacheKeyOf({"AnswerCtrlUserAnswer", account, resource}), std::nullopt},
           {BaseModel::cacheKeyOf({"AnswerCtrlLastQuestionIndex", account, resource}), plat::Value("0")}},
          view()))
    return false;
  // The question card data lives in the object store, not in the defaults, so it needs its own
  // removal. It is reached once the defaults have been written, and its outcome decides the
  // result.
  return QYVPersonChange::told(
      appfw::ObjectStore::removeObject(
          CPaperPart::activeClass().name(),
          BaseModel::cacheKeyOf({"AnswerCtrlLastQuestionCardData", account, resource})),
      view());
}

// Gives the download of this resource only when it is complete. No source, no task and a task in
// another state all give nullopt, which callers treat as not downloaded.
std::optional<AnswerPrepareDownloadTask> AnswerPrepareViewController::finishedDownload() const {
  const auto& source = downloadInfoSource();
  if (!source) return std::nullopt;
  auto task = source(std::to_string(unitResourceId.integerValue()));
  if (!task || task->status != AnswerPrepareDownloadTask::kStatusFinished) return std::nullopt;
  return task;
}

void AnswerPrepareViewController::startAnswerBtnPress() {
  // A repeat of a finished exercise first clears the old answers; an exercise under way keeps
  // them, so it can be continued.
  if (exerciseStatus.intValue() == kStatusFinished && !resetSavedAnswering()) return;
  // Practice prefers the downloaded paper and asks the server only without one. With neither a
  // download nor a network the press does nothing.
  if (const auto task = finishedDownload())
    getExerciseCacheData(*task, true);
  else if (RZPubFunction::isConnectNetWork())
    exerciseStart(true);
}

void AnswerPrepareViewController::explainBtnPress() {
  // The opposite order to practice: explanations come from the server when there is a network, and
  // the download is the fallback.
  if (RZPubFunction::isConnectNetWork())
    exerciseStart(false);
  else if (const auto task = finishedDownload())
    getExerciseCacheData(*task, false);
}

// Opens nothing itself; it posts the repractice command for whoever observes the notification.
void AnswerPrepareViewController::startAnswer() {
  plat::NotificationCenter::defaultCenter()->post(
      kPrepareNotification, plat::Value(),
      plat::Value::dictionary({{kMsgCenterKey, plat::Value(kRepracticeCommand)}}));
}

// Asks the server for the paper; isStart is true for practice and false for explanations. A new
// model is made for each request and kept in the member, because ApiRoutine and exerciseStartApi
// read the reply from there.
void AnswerPrepareViewController::exerciseStart(bool isStart) {
  exerciseStartModel_ =
      appfw::Model::modelWithObserver<ExerciseStartModel>(self<AnswerPrepareViewController>());
  exerciseStartModel_->ids = {plat::Value(targetId), plat::Value(courseId), plat::Value(catalogId),
                              unitResourceId, exerciseType};
  exerciseStartModel_->exerciseTitle = plat::Value(answerTitle);
  exerciseStartModel_->isStart = plat::Value(isStart);
  exerciseStartModel_->firstPage();
}

void AnswerPrepareViewController::getExerciseCacheData(const AnswerPrepareDownloadTask& task, bool isStart) {
  // The task's key begins with the resource id.
  const long long resource = std::strtoll(task.key.c_str(), nullptr, 10);
  // A local model is enough, since the cache is read and used within this call;
  // exerciseStartModel_ keeps belonging to the server requests.
  const auto model = appfw::Model::modelWithObserver<ExerciseStartModel>(self<AnswerPrepareViewController>());
  model->ids.unitResourceId = plat::Value(resource);
  model->loadCache();
  const auto& data = model->exerciseStartData();
  if (!data) {
    presentFailureTips(localStringByKey("ls_exe_failed_download_again"));
    return;
  }
  // Has to be set before getAnswerInfo is called, because the info is all that pushAnswerViewCtrl
  // receives and isStart has no other way to the answer screen.
  data->setIsStart(plat::Value(isStart));
  pushAnswerViewCtrl(data->getAnswerInfo());
}

// Both requests report here and are told apart by the entity class of their model. The null checks
// matter because the start model doesn't exist until a button has been pressed. Messages that
// match neither are ignored.
void AnswerPrepareViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (exerciseStartModel_ && routine->isResClass(exerciseStartModel_->entityClassLevel1()))
    exerciseStartApi(*routine);
  else if (myBestResultModel_ && routine->isResClass(myBestResultModel_->entityClassLevel1()))
    getBestResultApi(*routine);
}

void AnswerPrepareViewController::exerciseStartApi(::ApiRoutine& routine) {
  // The routine reports when it is sent and again when it ends; the loading tip goes up on the
  // first report and is taken down on the later one.
  if (routine.sending()) {
    presentLoadingTips("");
    return;
  }
  dismissTips();
  loadingView()->setHidden(true);
  if (routine.succeed()) {
    emptyView()->setHidden(true);
    if (const auto& data = exerciseStartModel_->exerciseStartData()) {
      pushAnswerViewCtrl(data->getAnswerInfo());
      return;
    }
    // A success without a paper opens nothing: it is reported like a failure.
    presentFailureTips(localStringByKey("ls_get_load_data_error"));
  } else if (routine.failed()) {
    presentFailureTips(localStringByKey("ls_get_load_data_error"));
  }
}

void AnswerPrepareViewController::getBestResultApi(::ApiRoutine& routine) {
  // No loading tip for this request: the screen already shows counts and can be used while it
  // runs.
  if (routine.sending()) return;
  dismissTips();
  if (routine.succeed()) {
    if (const auto& result = myBestResultModel_->dataArr()) {
      // Right and done counts can only rise here: if 12 is showing and the reply says 10, 12
      // stays. The total is taken from the reply as it is. A success without a result leaves all
      // three unchanged.
      rigntCount = std::max(rigntCount, static_cast<long long>(result->CorrectCount().integerValue()));
      doneCount = std::max(doneCount, static_cast<long long>(result->DoneCount().integerValue()));
      totoalCount = result->TotalCount().integerValue();
    }
    updateBestScoreShow();
  } else if (routine.failed()) {
    presentFailureTips(localStringByKey("ls_get_load_data_error"));
  }
}

// Translates the paper's info into the answer screen's property names, several of which differ:
// resourceId becomes unitResourceId, examType becomes exerciseType and answerHadCostTime becomes
// answerHadCostSecond. The ids come from the info, not from this screen's fields; only the task id
// is taken from here, and only if there is one.
void AnswerPrepareViewController::pushAnswerViewCtrl(const plat::Value& info) {
  ZUQScreenFactory::Properties properties;
  if (taskId) properties.emplace_back("taskId", plat::Value(*taskId));
  properties.insert(properties.end(),
                    {
                        {"targetId", info["targetId"]},
                        {"courseId", info["courseId"]},
                        {"catalogId", info["catalogId"]},
                        {"unitResourceId", info["resourceId"]},
                        {"questionIdArr", info["questionIds"]},
                        {"questionMode", plat::Value(info["questionMode"].intValue())},
                        {"exam_id", info["examId"]},
                        {"examTitle", info["examTitle"]},
                        {"examInfo", info["examInfo"]},
                        {"exerciseType", info["examType"]},
                        {"questionCardArr", info["questionCardArr"]},
                        {"answerTotalSecond", plat::Value(info["answerTotalSecond"].intValue())},
                        {"answerHadCostSecond", plat::Value(info["answerHadCostTime"].intValue())},
                    });
  // Passed on only when the info has it, so that otherwise the answer screen keeps its own
  // setting.
  if (info.contains("isHideAskAndNoteBtn"))
    properties.emplace_back("isHideAskAndNoteBtn", plat::Value(info["isHideAskAndNoteBtn"].intValue() != 0));
  const auto screen = ZUQScreenFactory::screenNamed(kAnswerScreenClass, properties);
  if (!screen) return;
  if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// A close command from the answer notification leaves this screen too; other commands are ignored.
void AnswerPrepareViewController::answerViewNotification(const plat::Notification& notification) {
  if (notification.userInfo[kMsgCenterKey].stringValue() == kCloseCommand) popViewContrller();
}

void AnswerPrepareViewController::defaultMsgCenter(long long tag) {
  if (tag == kBackTag) popViewContrller();
}

// The shared way out for the back button and the close command. The models' observers are removed
// before the pop, so that a reply still under way doesn't act on a screen that is leaving. Models
// that were never created are skipped.
void AnswerPrepareViewController::popViewContrller() {
  for (const auto& model : std::initializer_list<std::shared_ptr<appfw::Model>>{
           exerciseStatusModel_, exerciseStartModel_, myBestResultModel_})
    if (model) model->removeObserver(this);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
