/*
 * Runs a quiz over a video: it shows one question at a time, takes the learner's answer, saves it
 * to the server and tells the player through notifications. showQuestionAtIndex finds the question
 * and displayQuestion hands it to the shared VMQuestionModel, whose display data fills the scroll
 * view. Taps go from a cell to the model, and the model's named events come back through
 * receiveModelNotification as view updates. userAnswerDic_ records what has been answered and so
 * decides whether the learner may go on. setQuestionIdArr has to come before showQuestionAtIndex,
 * which ignores an index outside the list.
 */
#include "elearning/video/Quiz/QuizView.h"

#include <utility>

#include "appframework/Model.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/video/View/VMButton.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "elearning/video/service/SaveVideoAnswerModel.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kEventKey = "Event";
constexpr double kBackButtonWidth = 50;
constexpr double kContinueButtonWidth = 100;
constexpr double kIndexLabelInset = 80;
constexpr double kErrorImageSide = 125;

// Splits 0xRRGGBB into its channels: 0xFF8D14 gives 255, 141 and 20.
plat::Color hex(int rgb) {
  return plat::Color::rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

appfw::TipCenter& tips() {
  return appfw::TipCenter::shared();
}

// The page kinds that take one answer per sub-question.
bool isSingleAnswerKind(std::int32_t kind) {
  return kind == VMQuestionCellView::kSingleChoiceOption || kind == VMQuestionCellView::kBlankFillingOption ||
         kind == VMQuestionCellView::kShortAnswerOption || kind == VMQuestionCellView::kTrueFalseOption;
}

bool isManyAnswerKind(std::int32_t kind) {
  return kind == VMQuestionCellView::kMultipleChoiceOption ||
         kind == VMQuestionCellView::kIndefiniteChoiceOption;
}

plat::Value pairOf(const VMQuestionCellView& cell) {
  plat::Value pair = plat::Value::array();
  for (const auto& part : cell.optionIndexArray())
    pair.push_back(part);
  return pair;
}

}  // namespace

// build() is a separate step because it calls shared_from_this(), which works only once a
// shared_ptr owns the view, so not in the constructor.
std::shared_ptr<QuizView> QuizView::initWithFrame(plat::Rect frame) {
  auto view = std::make_shared<QuizView>(frame);
  view->build();
  return view;
}

void QuizView::registerClass() {
  // The factory's creator takes no frame, so an overlay made by name covers the main screen's
  // bounds.
  plat::ClassFactory::shared().registerClass(kClassName, [] {
    return std::static_pointer_cast<plat::Object>(initWithFrame(plat::Screen::main().bounds()));
  });
}

QuizView::QuizView(plat::Rect frame)
    : VideoQuizOverlay(frame), answerArr_(std::make_shared<std::vector<plat::Value>>()) {}

// The notification center's entries are keyed by this object, so they are withdrawn here even if
// unloadData() was not called.
QuizView::~QuizView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::shared_ptr<plat::View> QuizView::selfView() {
  return std::static_pointer_cast<plat::View>(shared_from_this());
}

// --- Building ---

void QuizView::build() {
  const auto self = std::static_pointer_cast<QuizView>(shared_from_this());
  const std::weak_ptr<QuizView> weak = self;
  const plat::Size size = frame().size;
  model_ = VMQuestionModel::shareInstance();

  const plat::Image background = imageFrombundle("video_answer_bg.png");
  backgroundView_ = std::make_shared<plat::ImageView>(background.stretchableImage(
      static_cast<int>(background.width() / 2), static_cast<int>(background.height() / 2)));
  backgroundView_->setFrame({{0, 0}, size});
  backgroundView_->setAutoresizingMask(plat::kFlexibleSize);
  backgroundView_->setUserInteractionEnabled(true);
  addSubview(backgroundView_);

  headerView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {size.width, kHeaderHeight}});
  headerView_->setBackgroundColor(hex(0x1F1F1F));
  headerView_->setAutoresizingMask(plat::kFlexibleWidth);
  backgroundView_->addSubview(headerView_);

  const plat::Image hover = imageFrombundle("video_hover1.png");
  // One handler serves both header buttons, and the tag tells them apart later. The cast holds
  // because it is attached only to buttons. The capture is weak because the view owns the buttons,
  // and a strong one would form a cycle that keeps the view alive.
  const auto onTap = [weak](plat::Control& sender) {
    if (auto view = weak.lock()) view->receiveMsc(static_cast<plat::Button&>(sender));
  };
  closeButton_ = VMButton::initWithFrame({{0, 0}, {kBackButtonWidth, kHeaderHeight}}, hover);
  closeButton_->setImage(imageFrombundle("video_answer_back"));
  closeButton_->setImage(imageFrombundle("video_answer_back_hover"), plat::kStateHighlighted);
  closeButton_->setTag(kBackButtonTag);
  closeButton_->addTarget(onTap, plat::kTouchUpInside);
  headerView_->addSubview(closeButton_);

  continueButton_ = VMButton::initWithFrame(
      {{size.width - kContinueButtonWidth, 0}, {kContinueButtonWidth, kHeaderHeight}}, hover);
  continueButton_->setTitle(localStringByKey("ls_video_quiz_next"));
  continueButton_->setTitleColor(hex(0xFF8D14));
  continueButton_->setTitleColor(hex(0x555555), plat::kStateDisabled);
  continueButton_->setBackgroundColor(plat::Color::clearColor());
  continueButton_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  continueButton_->setTag(kContinueButtonTag);
  continueButton_->addTarget(onTap, plat::kTouchUpInside);
  headerView_->addSubview(continueButton_);

  questionIndexLabel_ = std::make_shared<plat::Label>(
      plat::Rect{{kIndexLabelInset, 0}, {size.width - 2 * kIndexLabelInset, kHeaderHeight}});
  questionIndexLabel_->setTextColor(plat::Color::whiteColor());
  questionIndexLabel_->setTextAlignment(plat::TextAlignment::Center);
  questionIndexLabel_->setFont(plat::Font::systemFont(20));
  questionIndexLabel_->setBackgroundColor(plat::Color::clearColor());
  questionIndexLabel_->setAutoresizingMask(plat::kFlexibleWidth);
  headerView_->addSubview(questionIndexLabel_);

  questionScrollView_ = VMQuestionScrollView::initWithFrame(
      {{0, kHeaderHeight}, {size.width, size.height - kHeaderHeight}}, self);
  questionScrollView_->setAutoresizingMask(plat::kFlexibleSize);
  backgroundView_->addSubview(questionScrollView_);

  questionSelectView_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {size.width, kHeaderHeight}});
  // Starts with no width; selectStripButton gives it one when it places it under the selected
  // number.
  questionSelectLine_ = std::make_shared<plat::View>(plat::Rect{{0, kHeaderHeight - 2}, {0, 2}});
  questionSelectLine_->setBackgroundColor(hex(0xFF8D14));
  questionSelectView_->addSubview(questionSelectLine_);

  createErrorView();

  getVideoQuestionModel_ = appfw::Model::modelWithObserver<GetVideoQuestionModel>(self);
  saveVideoAnswerModel_ = appfw::Model::modelWithObserver<SaveVideoAnswerModel>(self);
  // While this is 1, the first commit already reaches the limit, so the wrong-answer tip in
  // defaultMsgCenter does not appear.
  maxAnswerCount_ = 1;

  auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(self, VMQuestionModel::kModelEventNotification, [weak](const plat::Notification& n) {
    if (auto view = weak.lock()) view->receiveModelNotification(n);
  });
  center->addObserver(self, plat::kApplicationDidBecomeActiveNotification, [weak](const plat::Notification&) {
    if (auto view = weak.lock()) view->applicationDidBecomeActive();
  });
  updateContinueBtn();
}

// Takes its area from questionScrollView_, so that view has to be built first.
void QuizView::createErrorView() {
  const plat::Rect area = questionScrollView_->frame();
  errorView_ = std::make_shared<plat::View>(area);
  errorView_->setBackgroundColor(plat::Color::clearColor());
  errorView_->setAutoresizingMask(plat::kFlexibleSize);
  errorView_->setHidden(true);
  const double cx = area.size.width / 2;
  const double cy = area.size.height / 2;
  errorImgView_ = std::make_shared<plat::ImageView>(imageFrombundle("load_error"));
  errorImgView_->setFrame({{0, 0}, {kErrorImageSide, kErrorImageSide}});
  errorImgView_->setCenter({cx, cy - 30});
  errorImgView_->setAutoresizingMask(plat::kFlexibleMargins);
  errorView_->addSubview(errorImgView_);
  // For an area 400 high the image is centred at 170 and its top is at 107.5, so the text starts
  // at 107.5 + 125 + 15 = 247.5.
  errorTextLabel_ = std::make_shared<plat::Label>(plat::Rect{
      {10, errorImgView_->frame().origin.y + kErrorImageSide + 15}, {frame().size.width - 20, 30}});
  errorTextLabel_->setText(localStringByKey("ls_load_chapter_exe_failed"));
  errorTextLabel_->setTextColor(hex(0xCCCCCC));
  errorTextLabel_->setFont(plat::Font::systemFont(17));
  errorTextLabel_->setTextAlignment(plat::TextAlignment::Center);
  errorTextLabel_->setBackgroundColor(plat::Color::clearColor());
  errorTextLabel_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin |
                                       plat::kFlexibleBottomMargin);
  errorView_->addSubview(errorTextLabel_);
  addSubview(errorView_);
}

void QuizView::showErrorView() {
  // The wording is chosen at each showing, because the connection may have changed since the last
  // one.
  errorTextLabel_->setText(RZPubFunction::isConnectNetWork()
                               ? localStringByKey("ls_load_chapter_exe_failed")
                               : localStringByKey("ls_video_quiz_network_failed"));
  errorView_->setHidden(false);
  bringSubviewToFront(errorView_);
}

// --- What the player calls ---

void QuizView::setQuestionIdArr(const std::vector<std::string>& questionIds, AnswerList answers,
                                long long questionMode) {
  // Only prepares the quiz; a question appears with showQuestionAtIndex. In review mode Continue
  // is enabled at once, while in the other modes it waits for an answer to be recorded.
  questionIdArr_ = questionIds;
  answerArr_ = std::move(answers);
  questionMode_ = questionMode;
  continueButton_->setEnabled(questionMode_ == kReviewMode);
  refillQuestionSelectView();
}

// Looks in three places, cheapest first: the questions already held in questionDic_, the model's
// cache, then the server. The first two display at once; the server's reply is displayed later by
// getQuestionInfoApi.
void QuizView::showQuestionAtIndex(long long index) {
  // The negative test comes first because the cast would turn -1 into a huge number. An empty list
  // rejects every index.
  if (index < 0 || static_cast<std::size_t>(index) >= questionIdArr_.size()) return;
  // Tries are counted per visit to a question. Showing the same index again, as refreshLayout
  // does, keeps the count, so a rotation grants no extra tries.
  if (index != showQuestionIndex_) answerCount_ = 0;
  showQuestionIndex_ = index;
  selectStripButton(index);
  const std::string& id = questionIdArr_[static_cast<std::size_t>(index)];
  if (const auto found = questionDic_.find(id); found != questionDic_.end() && found->second) {
    displayQuestion(found->second);
    return;
  }
  getVideoQuestionModel_->targetId = targetId_;
  getVideoQuestionModel_->courseId = courseId_;
  // The id stays in the model as qIds, and getQuestionInfoApi files the reply under it.
  getVideoQuestionModel_->qIds = id;
  getVideoQuestionModel_->loadCache();
  if (const auto cached = getVideoQuestionModel_->question()) {
    questionDic_[getVideoQuestionModel_->qIds] = cached;
    displayQuestion(cached);
    return;
  }
  // A second show of the same question (a rotation while it loads) waits for the call running.
  if (loadingId_ == id) return;
  // Set before the call starts, so that getQuestionInfoApi, which clears it, cannot run ahead of
  // it and leave the question marked as loading.
  loadingId_ = id;
  getVideoQuestionModel_->firstPage();
}

// The number strip shows in landscape only. Showing the current index again rebuilds its pages for
// the new layout.
void QuizView::refreshLayout(bool portrait) {
  questionIndexLabel_->setHidden(false);
  questionSelectView_->setHidden(portrait);
  showQuestionAtIndex(showQuestionIndex_);
}

// Detaches the view from notifications and from both server models. Loaded questions and recorded
// answers stay, but replies to calls still running no longer arrive here.
void QuizView::unloadData() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  getVideoQuestionModel_->removeObserver(this);
  saveVideoAnswerModel_->removeObserver(this);
}

// --- Showing a question ---

std::string QuizView::shownId() const {
  // An index off the list gives an empty id, so callers need no bounds check of their own.
  if (showQuestionIndex_ < 0 || static_cast<std::size_t>(showQuestionIndex_) >= questionIdArr_.size())
    return {};
  return questionIdArr_[static_cast<std::size_t>(showQuestionIndex_)];
}

bool QuizView::isLastQuestion() const {
  // With 3 questions, index 2 gives 3 >= 3 and is the last. An empty list also counts as being at
  // the last question. The size is cast to a signed type so that a negative index compares
  // correctly.
  return showQuestionIndex_ + 1 >= static_cast<std::int64_t>(questionIdArr_.size());
}

// Pairs the question with a record of the answer given earlier in this quiz, if there is one, so
// that coming back to a question shows that answer again.
void QuizView::displayQuestion(const std::shared_ptr<CQuestion>& question) {
  updateContinueBtn();
  updateQuestionIndexLabel();
  auto record = std::make_shared<CAnwers>();
  record->questionId = question->questionId;
  // updateAnswer stores answers under the id from questionIdArr_, while this looks them up by the
  // question's own number as text. The two match only when the list holds ids in plain decimal
  // form.
  if (const auto given = userAnswerDic_.find(std::to_string(question->questionId));
      given != userAnswerDic_.end() && given->second.size() > 0) {
    auto answer = std::make_shared<CAnwersObj>();
    // Only the first entry goes into the record. std::as_const selects the reading operator[], so
    // the lookup cannot alter the stored answer.
    answer->answer = std::as_const(given->second)[std::size_t{0}].stringValue();
    answer->objResult = 1;
    record->answersArray.push_back(std::move(answer));
  } else {
    record->result = 0;
  }
  SetModelQuestion(question, record);
}

// The order matters here. Old pages go first, then the model gets the question and the mode, and
// only then is the display data read from it. The refresh comes after the pages are loaded,
// because the model's events act on those pages.
void QuizView::SetModelQuestion(const std::shared_ptr<CQuestion>& question,
                                const std::shared_ptr<CAnwers>& record) {
  questionScrollView_->clearLastTimeQuestionView();
  if (questionScrollView_->isAnimation()) closeBagView();
  model_->loadQuestionData(question, record);
  model_->setQuestionDisplayMode(questionMode_);
  plat::Value data = model_->questionDisplayData();
  questionScrollView_->loadDisplayData(data);
  // The data is moved into the model, so it must not be used below this line.
  model_->setQuestionDisplayData(std::move(data));
  if (questionMode_ == kAnswerMode)
    model_->AllViewControllerViewRefresh();
  else if (questionMode_ == kReviewMode)
    model_->AllLookEcplainViewControllerVoewRefresh();
  refillQuestionSelectView();
}

void QuizView::updateContinueBtn() {
  const std::string title = localStringByKey(isLastQuestion() ? "ls_video_continue" : "ls_video_quiz_next");
  continueButton_->setTitle(title);
  // The disabled state gets the same title, or a greyed button could keep the wording of an
  // earlier question.
  continueButton_->setTitle(title, plat::kStateDisabled);
  // Asks only whether an entry exists, so an answer recorded as empty also lets the learner go on.
  continueButton_->setEnabled(userAnswerDic_.count(shownId()) > 0 || questionMode_ == kReviewMode);
}

void QuizView::updateQuestionIndexLabel() {
  const auto found = questionDic_.find(shownId());
  // The type title stays blank until the question is loaded. The number shown counts from 1, so
  // index 2 reads "3" followed by the title.
  const std::string title =
      found != questionDic_.end() && found->second ? found->second->questionTypeTitle.value_or("") : "";
  questionIndexLabel_->setText(std::to_string(showQuestionIndex_ + 1) + " " + title);
}

void QuizView::refillQuestionSelectView() {
  // A copy of the list, so that removing buttons does not disturb the loop. The tag test below
  // spares the underline, which lives in the same view.
  const auto views = questionSelectView_->subviews();
  for (const auto& button : views)
    if (button->tag() >= kFirstStripButtonTag) button->removeFromSuperview();
  const std::weak_ptr<QuizView> weak = std::static_pointer_cast<QuizView>(shared_from_this());
  for (std::size_t i = 0; i < questionIdArr_.size(); ++i) {
    auto button = std::make_shared<plat::Button>(
        plat::Rect{{static_cast<double>(i) * kHeaderHeight, 0}, {kHeaderHeight, kHeaderHeight}});
    button->setTitle(std::to_string(i + 1));
    button->setTitleColor(plat::Color::whiteColor());
    button->setTitleColor(hex(0xFF8D14), plat::kStateSelected);
    // The tag carries the question's index, and the tap handler subtracts the same base to get it
    // back.
    button->setTag(kFirstStripButtonTag + static_cast<long>(i));
    button->addTarget(
        [weak](plat::Control& sender) {
          if (auto view = weak.lock()) view->showQuestionAtIndex(sender.tag() - kFirstStripButtonTag);
        },
        plat::kTouchUpInside);
    questionSelectView_->addSubview(button);
  }
  questionSelectView_->setContentSize(
      {static_cast<double>(questionIdArr_.size()) * kHeaderHeight, kHeaderHeight});
  // The new buttons start unselected, so the current one is marked again.
  selectStripButton(showQuestionIndex_);
}

// Selects the button for this index and clears the rest. If no button matches, all are cleared and
// the underline stays where it was.
void QuizView::selectStripButton(std::int64_t index) {
  for (const auto& view : questionSelectView_->subviews()) {
    auto button = std::dynamic_pointer_cast<plat::Button>(view);
    if (!button || button->tag() < kFirstStripButtonTag) continue;
    const bool selected = button->tag() - kFirstStripButtonTag == index;
    button->setSelected(selected);
    if (selected)
      questionSelectLine_->setFrame({{button->frame().origin.x, kHeaderHeight - 2}, {kHeaderHeight, 2}});
  }
}

// --- Buttons, swipes and taps ---

void QuizView::receiveMsc(plat::Button& button) {
  defaultMsgCenter(button.tag());
}

// Leaving the quiz and resuming the video are only announced as events; this view does not close
// itself.
void QuizView::defaultMsgCenter(long tag) {
  switch (tag) {
    case kBackButtonTag:
      postEvent(plat::Value::dictionary({{kEventKey, "CloseQuiz"}}));
      break;
    case kContinueButtonTag:
      if (isLastQuestion())
        postEvent(plat::Value::dictionary({{kEventKey, "ContinueVideo"}}));
      else
        nextQuestion();
      break;
    case kCommitButtonTag:
      // Counted before the test. With a limit of 2, a first wrong commit gives 1 >= 2, which is
      // false, and shows the tip; the second gives 2 >= 2 and finishes whatever the answer. A
      // correct answer finishes at once.
      ++answerCount_;
      if (answerCount_ >= maxAnswerCount_ || model_->getUserAnswerResult())
        model_->finishAnswer();
      else
        showTipView(imageFrombundle("video_tip_error.png"), localStringByKey("ls_video_quiz_wrong"));
      break;
    default:
      break;
  }
}

// Direction 2 goes forward and 1 goes back; other values are ignored.
void QuizView::scrollViewLeftAndRightDarg(int direction) {
  if (direction == 2)
    nextQuestion();
  else if (direction == 1)
    frontQuestion();
}

// Swipes arrive here without passing the Continue button, so its disabled state is not enough and
// the recorded answer is checked again. Outside answer mode the learner may move on without one.
void QuizView::nextQuestion() {
  if (isLastQuestion()) {
    tips().presentMessageTips(localStringByKey("ls_video_quiz_last"), selfView());
  } else if (questionMode_ == kAnswerMode && userAnswerDic_.count(shownId()) == 0) {
    tips().presentMessageTips(localStringByKey("ls_video_quiz_answer_to_go_on"), selfView());
  } else {
    showQuestionAtIndex(showQuestionIndex_ + 1);
  }
}

// Going back needs no answer, only an earlier question.
void QuizView::frontQuestion() {
  if (showQuestionIndex_ <= 0)
    tips().presentMessageTips(localStringByKey("ls_video_quiz_first_question"), selfView());
  else
    showQuestionAtIndex(showQuestionIndex_ - 1);
}

void QuizView::cellViewSingleClick(VMQuestionCellView& cell) {
  const auto current = model_->curQuestion();
  const int type = current ? current->questionType : 0;
  // For types 15 and 18 a tap does not count as a try; for other types each tap does. The model is
  // told that the limit is reached before it handles the tap, so doCellClick already runs with
  // that flag set.
  if (type != 15 && type != 18) {
    ++answerCount_;
    if (answerCount_ >= maxAnswerCount_) model_->setIsArriveMaxAnswerCount(true);
  }
  const bool chosen = model_->doCellClick(pairOf(cell));
  const std::int32_t kind = cell.cellType();
  if (type == 50 && isSingleAnswerKind(kind)) {
    // A compound question's single-answer options: the neighbours of the same sub-question lose
    // their marks (its stem and explanation pages bound them).
    for (const int step : {1, -1}) {
      // Walks the tags outwards from the tapped cell, at most nine each way, and stops at the
      // first that is missing or of another kind. If options have tags 203 to 206 and 204 is
      // tapped, it clears 205 and 206, stops at 207, then clears 203 and stops at 202.
      for (int distance = 1; distance <= 9; ++distance) {
        auto other = std::dynamic_pointer_cast<VMQuestionCellView>(
            questionScrollView_->viewWithTag(cell.tag() + step * distance));
        if (!other || other->cellType() != kind) break;
        other->setMarkImageState(false);
      }
    }
  }
  // Only kinds that take several answers lose their mark when the tap leaves them unchosen. A
  // single-answer cell keeps the mark it has.
  if (chosen)
    cell.setMarkImageState(true);
  else if (isManyAnswerKind(kind))
    cell.setMarkImageState(false);
}

void QuizView::closeBagView() {
  questionScrollView_->setIsAnimation(false);
}

// The tip view is made on first use and then reused, so each showing has to undo what the last
// dismissal left behind.
void QuizView::showTipView(const plat::Image& image, const std::string& title) {
  if (!tipView_) {
    tipView_ = QVTipView::initWithFrame({{0, 0}, {QVTipView::kMinWidth, QVTipView::kMinHeight}});
    tipView_->setAutoresizingMask(plat::kFlexibleMargins);
    addSubview(tipView_);
  }
  tipView_->setTipImage(image, title);
  // Centred after setTipImage, which changes the size but keeps the origin.
  tipView_->setCenter({frame().size.width / 2, frame().size.height / 2});
  bringSubviewToFront(tipView_);
  tipView_->setAlpha(1);
  tipView_->setHidden(false);
  // Comes last because the delay depends on the text just set.
  tipView_->startDismissTimer(kTipSeconds);
}

// --- The model's events ---

void QuizView::receiveModelNotification(const plat::Notification& notification) {
  const plat::Value& info = notification.userInfo;
  const std::string name = info[VMQuestionModel::kEventNameKey].stringValue();
  // Parameters are stored under the key followed by their number; the events handled here use only
  // the first.
  const plat::Value first = info[std::string(VMQuestionModel::kEventParameterKey) + "1"];
  if (name == "allViewUpdate") {
    questionScrollView_->webViewReloadHtml(first.boolValue() ? VMQuestionCellView::kExplanation : 0);
  } else if (name == "allExplainUpdate") {
    // The explanation data goes in before the reload, so the reloaded pages can show it.
    // Afterwards the commit button is hidden and the options stop taking taps.
    if (first.boolValue()) questionScrollView_->explainViewReadData(model_->getExplainData());
    questionScrollView_->webViewReloadHtml(0);
    questionScrollView_->setCommitBtnHidden(true);
    questionScrollView_->setAllOptionViewClick(false);
  } else if (name == "selectAnswerUpdate") {
    if (first.size() > 0) questionScrollView_->updateSelectAnswerImageView(first, true);
  } else if (name == "currentAnswerUpdate") {
    if (first.size() == 0) return;
    // The cells the scroll view returns are passed back to the model, so that its selection agrees
    // with the marks on screen.
    for (const auto& cell : questionScrollView_->updateCurrentAnswerYetSelectImageView(first, true))
      model_->setCurrentAnswerSelectArray(pairOf(*cell), false);
  } else if (name == "updateAnswer") {
    updateAnswer();
  } else if (name == "trueOrFlaseImageUpdate") {
    if (first.size() > 0) questionScrollView_->updateAllExplainViewTrueOrFlaseImage(first);
  }
}

void QuizView::updateAnswer() {
  // A wrong answer with tries left is neither recorded nor saved, so the learner can try again.
  if (!model_->isRight() && answerCount_ < maxAnswerCount_) return;
  const plat::Value info = model_->getCurUserAnswerInfo();
  const std::string id = shownId();
  // Recorded before updateContinueBtn, which reads this entry to enable the button, and before the
  // save, so going on does not depend on the server's reply.
  userAnswerDic_[id] = info;
  updateContinueBtn();
  const auto found = questionDic_.find(id);
  saveQuestionAnswer(info, found != questionDic_.end() ? found->second : nullptr);
  plat::Value event = plat::Value::dictionary({{kEventKey, "CommitAnswer"}});
  // The event goes out even for an empty answer, but then without Answer and QuestionId, so a
  // listener has to allow for their absence.
  if (info.size() > 0) {
    event["Answer"] = info[std::size_t{0}];
    event["QuestionId"] = id;
  }
  postEvent(std::move(event));
  questionScrollView_->setIsAgainDisplay(false);
}

// Nothing is sent when the question is not loaded or the answer is empty.
void QuizView::saveQuestionAnswer(const plat::Value& answerInfo, const std::shared_ptr<CQuestion>& question) {
  if (!question || answerInfo.size() == 0) return;
  plat::Value answers = plat::Value::array();
  if (question->questionType == 50) {
    // Takes the entries at even positions: with six entries these are 0, 2 and 4. An entry that is
    // not a string is sent as an empty one, so that later answers keep their places.
    for (std::size_t i = 0; i < answerInfo.size(); i += 2) {
      const plat::Value& entry = answerInfo[i];
      answers.push_back(entry.isString() ? entry : plat::Value(""));
    }
  } else {
    answers.push_back(answerInfo[std::size_t{0}]);
  }
  // One model object serves every save, so all its fields are filled again before firstPage()
  // starts the call.
  saveVideoAnswerModel_->answers = std::move(answers);
  saveVideoAnswerModel_->targetId = targetId_;
  saveVideoAnswerModel_->courseId = courseId_;
  saveVideoAnswerModel_->serialId = plat::Value(serialId_);
  saveVideoAnswerModel_->costSeconds = plat::Value(kCostSeconds);
  saveVideoAnswerModel_->questionId = plat::Value(std::to_string(question->questionId));
  saveVideoAnswerModel_->firstPage();
}

void QuizView::postEvent(plat::Value userInfo) {
  plat::NotificationCenter::defaultCenter()->post(kNotification, {}, userInfo);
}

void QuizView::applicationDidBecomeActive() {
  // The flag stays set until a load succeeds, so each return to the foreground tries a failed
  // question again.
  if (isGetQuestionFailed_) showQuestionAtIndex(showQuestionIndex_);
}

// --- Server calls ---

void QuizView::ApiRoutine(appfw::Message& message) {
  // Both server models report here. Messages that are not API routines are ignored, and the rest
  // are told apart by their result class.
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (routine->isResClass(getVideoQuestionModel_->entityClassLevel1()))
    getQuestionInfoApi(*routine);
  else if (routine->isResClass(saveVideoAnswerModel_->entityClassLevel1()))
    saveAnswerApi(*routine);
}

// The leading :: is needed because this class has a method named ApiRoutine, which hides the type.
void QuizView::getQuestionInfoApi(::ApiRoutine& routine) {
  if (routine.sending()) {
    tips().presentLoadingTips("", selfView());
    return;
  }
  // Any state after sending ends the loading tip and frees loadingId_, so a question that failed
  // can be requested again.
  tips().dismissTips();
  loadingId_.reset();
  if (routine.succeed()) {
    errorView_->setHidden(true);
    isGetQuestionFailed_ = false;
    if (const auto question = getVideoQuestionModel_->question()) {
      // Kept even when the learner has moved on, so returning to the question needs no new call.
      questionDic_[getVideoQuestionModel_->qIds] = question;
      // The answer may belong to a question the learner has since left.
      if (getVideoQuestionModel_->qIds == shownId()) displayQuestion(question);
    }
  } else if (routine.failed()) {
    // The error view stays up after the short failure tip has gone, until a later load succeeds.
    showErrorView();
    isGetQuestionFailed_ = true;
    tips().presentFailureTips(localStringByKey("ls_video_quiz_questions_not_had"), selfView());
  }
}

void QuizView::saveAnswerApi(::ApiRoutine& routine) {
  if (routine.sending()) {
    tips().presentLoadingTips("", selfView());
    return;
  }
  tips().dismissTips();
  // Only a failure without a network is queued for later. The routine is handed to the offline
  // store first, then marked as succeeded and cancelled. After any other result, only the loading
  // tip is closed.
  if (routine.failed() && !RZPubFunction::isConnectNetWork()) {
    OfflineDataManage::sharedInstance()->addApiRoutine(routine);
    plat::NotificationCenter::defaultCenter()->post(kSetListNotification);
    routine.setSucceed();
    routine.cancel();
  }
}
