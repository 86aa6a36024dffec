// The exam screen's clock, the saving of the answers and the submission.

#include <algorithm>
#include <chrono>
#include <cmath>

#include "appframework/Toast.h"
#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"
#include "elearning/exam/screens/ExamViewController.h"
#include "elearning/questions/engine/JWQuestionModel.h"
#include "elearning/questions/screens/ExerciseInstructionViewController.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr auto kTick = std::chrono::seconds(1);
// sendEnd waits this long as well before it sends the finish request, so a change here moves both
// the time-over tip and the end of a normal submission.
constexpr auto kBeforeTimeOverTip = std::chrono::milliseconds(300);
constexpr auto kTimeOverTipToSubmit = std::chrono::seconds(2);

}  // namespace

// Takes the smaller of two remainders: the limit less the time since the begin time, and the span
// to the exam's end. With a limit of 3600, a begin 600 seconds ago and an end 1800 seconds ahead,
// 3000 and 1800 compete and 1800 wins. The result goes negative once either has run out.
std::int64_t ExamViewController::examLeftTime() {
  const double now = plat::Date::now().secondsSince1970;
  const auto begin = RZPubFunction::getLongTimeStr(beginTime);
  const auto end = endTime.empty() ? std::nullopt : RZPubFunction::getLongTimeStr(endTime);
  // A begin time ahead of the device clock (skew) counts as no time spent, not as time spent.
  const double elapsed = begin ? std::max(0.0, std::trunc(now - begin->secondsSince1970)) : 0.0;
  double remaining = limitSeconds - elapsed;
  // An end time that is empty or cannot be parsed leaves the limit as the only bound.
  if (end) remaining = std::min(remaining, end->secondsSince1970 - now);
  leftTime_ = static_cast<std::int64_t>(remaining);
  return leftTime_;
}

// A paused timer still counts as existing, so this call does not resume it; setTimerRun does. The
// callback holds the screen weakly because the screen owns the timer, and a strong capture would
// keep both alive.
void ExamViewController::resetIdleTimer() {
  if (idleTimer_) return;
  const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
  idleTimer_ = plat::Timer::scheduledTimer(kTick, true, [weak](plat::Timer&) {
    if (const auto me = weak.lock()) me->idleTimerExceeded();
  });
  isTimerRun_ = true;
}

void ExamViewController::idleTimerExceeded() {
  ++secSum_;
  ++lastSec_;
  updateTimeText();
  // Only mode 1 warns and submits by itself, while updateTimeText counts down for every mode but
  // 0.
  if (timeMode_ != 1) return;
  const std::int64_t remaining = answerTotalSecond - secSum_;
  // Equality makes the tip appear on a single tick, since the sum grows by one: with 1800 seconds
  // in total it shows when secSum_ reaches 1500. The test follows the increment, so a clock that
  // starts at exactly 300 is already at 299 on its first tick and shows no tip.
  if (remaining == kFiveMinutes)
    appfw::Toast::show(localStringByKey("ls_5_minute_left_azaza_fighting"), 1.0);
  else if (remaining <= 0)
    timeOver();
}

void ExamViewController::updateTimeText() {
  const std::int64_t value = timeMode_ != 0 ? answerTotalSecond - secSum_ : secSum_;
  if (progressLabel_)
    progressLabel_->setText(RZPubFunction::formatTimeInterval(static_cast<double>(value), true));
}

// Pauses or resumes by replacing the timer, as an invalidated one cannot be scheduled again. The
// flag is recorded even when there is no timer, which is why timerRunning() checks both.
void ExamViewController::setTimerRun(bool run) {
  if (run == isTimerRun_) return;
  isTimerRun_ = run;
  if (!idleTimer_) return;
  idleTimer_->invalidate();
  const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
  const auto tick = [weak](plat::Timer&) {
    if (const auto me = weak.lock()) me->idleTimerExceeded();
  };
  if (!run) {
    // Paused: a timer that exists but is not scheduled.
    idleTimer_ = plat::Timer::timer(kTick, true, tick);
    return;
  }
  idleTimer_ = plat::Timer::scheduledTimer(kTick, true, tick);
  // Resuming counts a second at once instead of waiting for the first tick: paused at 40, the sum
  // is 41 straight away. This call can therefore also reach timeOver.
  idleTimerExceeded();
}

// In mode 1 the clock runs only while the question is unanswered. Modes 2, 6 and 10 leave it as it
// stands, and the others, the default 5 among them, set it running.
void ExamViewController::reBeginTime() {
  switch (questionMode) {
    case 1:
      setTimerRun(!(engine_ && engine_->isYetAnswer()));
      break;
    case 2:
    case 6:
    case 10:
      break;
    default:
      setTimerRun(true);
      break;
  }
}

// Dropping the pointer is what lets resetIdleTimer start a new timer later; the seconds counted so
// far are kept.
void ExamViewController::stopIdleTimer() {
  if (idleTimer_ && idleTimer_->isValid()) idleTimer_->invalidate();
  idleTimer_.reset();
  isTimerRun_ = false;
}

// Collects the answers first, then clears whatever covers the screen, and submits 2.3 seconds
// later (300 ms, then 2 s with the tip on show).
void ExamViewController::timeOver() {
  saveCompletionAnswer();
  // The options chosen on the question on show count as well, as they do when the learner
  // leaves or hands in; without this the last answer is lost, and an exam whose only answer it is
  // hands in nothing.
  finishAnswerAction();
  if (instruView_ && instruView_->presentingViewController()) instruView_->dismissViewController(true);
  if (quescard_ && quescard_->presentingViewController()) quescard_->dismissViewController(true);
  // Without this the next tick would again find no time left and start a second submission during
  // the wait.
  stopIdleTimer();
  // The answer editor observes this notification and closes itself through cancleTap.
  if (isOpenSubjectiveVC_)
    plat::NotificationCenter::defaultCenter()->post(SubjectiveQuestionAnswerCtrl::kDismissNotification);
  const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
  plat::dispatchAfter(kBeforeTimeOverTip, plat::DispatchQueue::main(), [weak] {
    const auto me = weak.lock();
    if (!me) return;
    me->presentLoadingTips(localStringByKey("ls_time_over_submit"));
    plat::dispatchAfter(kTimeOverTipToSubmit, plat::DispatchQueue::main(), [weak] {
      if (const auto screen = weak.lock()) screen->examSubmitAnswer();
    });
  });
}

// --- Submission ---

void ExamViewController::commitButtonPress() {
  submitExercise();
  triggerAnalytics("ele_exam_submit", "考试交卷");
}

// The choice on show must be recorded before the prompt is built, because the prompt quotes the
// number of answered questions.
void ExamViewController::submitExercise() {
  finishAnswerAction();
  questionCardCommitExamAnswer();
}

// Chooses one of three prompts. For a paper of 10, 10 answers ask for a plain confirmation, 7
// report 7 done and 3 open, and 0 give a notice with a single button and its own tag.
void ExamViewController::questionCardCommitExamAnswer() {
  // A text still in the answer box counts, and is handed in, like one the learner moved on from.
  saveCompletionAnswer();
  getHadAnswerInfo();
  const long long total = static_cast<long long>(questionIdArr.size());
  const long long answered = answerCount_;
  const auto me = self<ExamViewController>();
  // A question the learner flagged 不确定 is answered but not settled: the prompt says so.
  long long unsure = 0;
  for (const auto& part : resetUnSureQuestionCardArray())
    unsure += static_cast<long long>(part->QuestionIds().arrayItems().size());
  std::shared_ptr<ZUQUIAlertView> alert;
  // The lower bound keeps an empty paper, where 0 equals 0, from being announced as finished.
  if (answered >= 1 && answered == total) {
    const std::string message =
        unsure > 0
            ? ZUQTypedFormat::format(localStringByKey("ls_exam_finish_a_uncertain_sure_submit"), {unsure})
            : localStringByKey("ls_exam_finish_sure_submit");
    alert = ZUQUIAlertView::initWithTitle(localStringByKey("ls_exam_submit"), message, me,
                                          localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
    alert->setTag(kSubmitAlertTag);
  } else if (answered >= 1) {
    alert = ZUQUIAlertView::initWithTitle(
        localStringByKey("ls_submit_question"),
        ZUQTypedFormat::format(localStringByKey("ls_finish_a_question_unfinish_b_question_sure_submit"),
                               {answered, std::max(0LL, total - answered)}),
        me, localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
    alert->setTag(kSubmitAlertTag);
  } else {
    alert = ZUQUIAlertView::initWithTitle(localStringByKey("ls_submit_question"),
                                          localStringByKey("ls_not_answer_cannot_submit_answer"), me,
                                          localStringByKey("lk_confirm"), {});
    alert->setTag(kNothingToSubmitAlertTag);
  }
  alert->show();
}

void ExamViewController::examSubmitAlertView(long index) {
  if (index != 0) {
    // The clock stops before the save goes out, so running out of time cannot start another
    // submission beside this one. On cancel it keeps running.
    stopIdleTimer();
    examSubmitAnswer();
    triggerAnalytics("ele_exam_submit", "确定");
  } else {
    triggerAnalytics("ele_exam_submit", "取消");
  }
}

// Sends all recorded answers in one request. The model is made once and reused, so every field is
// filled again on each call. endAfterSave_ is what tells saveExamAnswerApi whether this save is
// part of a hand-in.
void ExamViewController::needToFinishAnswer() {
  if (!mySaveExamAnswerModel_)
    mySaveExamAnswerModel_ = appfw::Model::modelWithObserver<SaveExamAnswerModel>(self<ExamViewController>());
  auto& model = *mySaveExamAnswerModel_;
  model.answersDic = userAnswerDic_;
  model.targetId = plat::Value(ZUQServicePath::text(targetId));
  model.examId = plat::Value(ZUQServicePath::text(exam_id));
  model.unitId = plat::Value(ZUQServicePath::text(unitId));
  model.paperId = plat::Value(paperIdText());
  model.answersSeconds = answersSeconds_;
  model.firstPage();
}

void ExamViewController::examSubmitAnswer() {
  // Tested before endAfterSave_ is set, so that a refused attempt cannot make some later, ordinary
  // save end the exam. The tips are dismissed because timeOver may have left its loading tip up.
  if (!RZPubFunction::isConnectNetWork()) {
    dismissTips();
    presentMessageTips(localStringByKey("lk_network_failed_try_again"));
    return;
  }
  // The exam is ended only once the server holds every answer: the save's answer sends the end.
  endAfterSave_ = true;
  needToFinishAnswer();
}

void ExamViewController::sendEnd() {
  if (!myExamFinishModel_)
    myExamFinishModel_ = appfw::Model::modelWithObserver<ExamFinishModel>(self<ExamViewController>());
  auto& model = *myExamFinishModel_;
  model.targetId = plat::Value(ZUQServicePath::text(targetId));
  model.unitId = plat::Value(ZUQServicePath::text(unitId));
  model.examId = plat::Value(ZUQServicePath::text(exam_id));
  model.targetExamId = plat::Value(ZUQServicePath::text(targetExamId));
  const std::weak_ptr<ExamViewController> weak = self<ExamViewController>();
  plat::dispatchAfter(kBeforeTimeOverTip, plat::DispatchQueue::main(), [weak] {
    // The screen may be gone after the delay, so both it and the model are checked again.
    if (const auto me = weak.lock(); me && me->myExamFinishModel_) me->myExamFinishModel_->firstPage();
  });
}

void ExamViewController::saveExamAnswerApi(::ApiRoutine& routine) {
  if (!routine.sending()) dismissTips();
  if (routine.succeed()) {
    lastSec_ = 0;
    // The server now holds these answers, so the pending set and the seconds since the last save
    // start afresh.
    userCurSubAnswerDic_ = plat::Value::dictionary();
    if (isCommitSubjective_) {
      isCommitSubjective_ = false;
      displayQuestion(currentQuestion());
    }
    if (endAfterSave_) {
      // Cleared before the end is sent, so that one hand-in leads to one end request.
      endAfterSave_ = false;
      sendEnd();
    }
  } else if (routine.failed() && endAfterSave_) {
    // Nothing is ended with answers missing: the attempt and its stored answers stay.
    endAfterSave_ = false;
    presentFailureTips(localStringByKey("ls_exam_submit_failed"));
  }
}

void ExamViewController::examSubmitApi(::ApiRoutine& routine) {
  if (routine.sending()) {
    presentLoadingTips("");
    return;
  }
  dismissTips();
  const auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine.respone());
  // The server's own message is preferred; a response of another type, or one with an empty or
  // non-text message, falls back to the general failure text.
  const std::string failure = error && error->_m().isString() && !error->_m().stringValue().empty()
                                  ? error->_m().stringValue()
                                  : localStringByKey("ls_exam_submit_failed");
  if (routine.failed()) {
    if (RZPubFunction::isConnectNetWork()) presentFailureTips(failure);
    return;
  }
  if (!routine.succeed()) return;
  const auto data = myExamFinishModel_ ? myExamFinishModel_->examFinishData() : nullptr;
  // A success without result data is treated as a failure, and the stored answers stay so that the
  // learner can hand in again.
  if (!data) {
    presentFailureTips(failure);
    return;
  }
  presentSuccessTips(localStringByKey("ls_exam_submit_success"));
  HasMarked_ = data->HasMarked();
  CurrentScore_ = data->CurrentScore();
  CanResitTimes_ = data->CanResitTimes();
  IsPass_ = data->IsPass();
  // A passed exam can earn a badge: a certification screen that is open shows it.
  if (IsPass_.boolValue()) plat::NotificationCenter::defaultCenter()->post(kBadgeMayChangeNotification);
  // The stored attempt is erased only here, once the result has been copied into the members that
  // showScoreStatisticsView reads.
  saveLastQuestionIndex(0);
  saveAnswerHadCostSecond(0);
  cleanUserExamData();
  showScoreStatisticsView();
}

void ExamViewController::showScoreStatisticsView() {
  auto score = std::make_shared<ExamScoreStatisticsCtrl>();
  score->hasMarked = HasMarked_.boolValue();
  score->currentScore = static_cast<float>(CurrentScore_.doubleValue());
  score->canResitTimes = CanResitTimes_.integerValue();
  score->isPassed = IsPass_.boolValue();
  score->paperId = paperIdText();
  // The card clears the attempt's stored state when the learner redoes the exam: it names it.
  score->examId = ZUQServicePath::text(exam_id);
  score->unitId = ZUQServicePath::text(unitId);
  presentViewController(score, true);
}

// Other commands sent by the score card are ignored; only a restart leaves the screen.
void ExamViewController::scoreViewNotification(const plat::Value& userInfo) {
  const plat::Value& command = userInfo["MsgCenter_Key"];
  if (command.isString() && command.stringValue() == kRestartCommand) popViewCtrl();
}

void ExamViewController::ExamVCneedToPushback() {
  // Stopped first, so that no tick can reach timeOver while the screen is being popped.
  stopIdleTimer();
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
