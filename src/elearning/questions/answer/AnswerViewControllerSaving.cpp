// The answering screen's answer state: the stored attempt, each answer's save, the card
// statuses and counts, the timer, submission, finishing, restart and review.

#include <algorithm>

#include "appframework/ObjectStore.h"
#include "appframework/Toast.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/questions/answer/AnswerViewController.h"
#include "elearning/questions/service/BestResultModel.h"
#include "elearning/questions/service/GetExerciseStatusModel.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/ApiServerMessage.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

namespace {

using namespace std::chrono_literals;

// Every stored key carries the last login account, so two learners on one device keep separate
// attempts for the same resource.
std::string resourceKey(const char* prefix, const std::string& id) {
  return BaseModel::cacheKeyOf({prefix, BaseModel::lastLoginAccount(), id});
}

// Element `index` of an answer list as a verdict (0 when missing).
long long verdictAt(const plat::Value& list, std::size_t index) {
  const auto& items = list.arrayItems();
  return index < items.size() ? items[index].integerValue() : 0;
}

// A call that failed while the device is offline goes to the synchronisation queue instead.
void queueOffline(ApiRoutine& routine) {
  // The routine is queued before the notification goes out, so whoever hears it finds the queue
  // already holding the new entry.
  OfflineDataManage::sharedInstance()->addApiRoutine(routine);
  plat::NotificationCenter::defaultCenter()->post(AnswerViewController::kSetListNotification);
}

}  // namespace

AnswerViewController::DownloadedPackSource& AnswerViewController::downloadedPackSource() {
  // One source serves all answering screens. It stays empty until setDownloadedPackSource runs,
  // which is why restartPratice tests it before calling it.
  static DownloadedPackSource source;
  return source;
}

void AnswerViewController::setDownloadedPackSource(DownloadedPackSource source) {
  downloadedPackSource() = std::move(source);
}

std::vector<std::shared_ptr<CPaperPart>> AnswerViewController::cardPartsOf(const plat::Value& list) {
  std::vector<std::shared_ptr<CPaperPart>> parts;
  for (const auto& element : list.arrayItems()) {
    auto part = element.as<CPaperPart>();
    if (!part && element.isDictionary()) part = appfw::ActiveObject::fromDictionaryAs<CPaperPart>(element);
    // An element that is neither a part object nor a dictionary that converts to one is dropped,
    // so the result can be shorter than the list and holds no null.
    if (!part) continue;
    plat::Value cards = plat::Value::array();
    for (const auto& item : part->QuestionIds().arrayItems()) {
      if (item.as<CQuestionCard>())
        cards.push_back(item);
      else if (item.isDictionary())
        if (auto card = appfw::ActiveObject::fromDictionaryAs<CQuestionCard>(item)) cards.push_back(card);
    }
    // From here on the part's items are all card objects. The loops over questionCardArr depend on
    // this, because they skip whatever as<CQuestionCard>() doesn't recognise.
    part->setQuestionIds(std::move(cards));
    parts.push_back(std::move(part));
  }
  return parts;
}

// --- Stored attempt ---

std::string AnswerViewController::getSaveLastQuestionIndexKey() const {
  // The position, the answers and the card are filed by unitResourceId; only the elapsed seconds
  // are filed by exam_id.
  return resourceKey("AnswerCtrlLastQuestionIndex", std::to_string(unitResourceId));
}

void AnswerViewController::saveLastQuestionIndex(long long index) {
  progress_.note(plat::UserDefaults::standard()->setObject(plat::Value(std::to_string(index)),
                                                           getSaveLastQuestionIndexKey()),
                 view());
}

long long AnswerViewController::getLastQuestionIndex() const {
  return plat::UserDefaults::standard()->integerForKey(getSaveLastQuestionIndexKey());
}

std::string AnswerViewController::getSaveUserAnswerKey() const {
  return resourceKey("AnswerCtrlUserAnswer", std::to_string(unitResourceId));
}

void AnswerViewController::saveUserAnswerDic(const plat::Value& answers) {
  progress_.note(
      plat::UserDefaults::standard()->setObject(plat::Value(answers.toJSON()), getSaveUserAnswerKey()),
      view());
}

std::optional<plat::Value> AnswerViewController::getUserAnswerDic() const {
  const std::string text = plat::UserDefaults::standard()->stringForKey(getSaveUserAnswerKey());
  // Nothing stored, unreadable text and JSON that isn't a dictionary all end as nullopt, so a
  // caller that gets a value can index it by question id. The parse error isn't consulted; the
  // type check decides.
  if (text.empty()) return std::nullopt;
  plat::Error error;
  plat::Value answers = plat::Value::fromJSON(text, &error);
  if (!answers.isDictionary()) return std::nullopt;
  return answers;
}

std::string AnswerViewController::getLastQuestionCardDataKey() const {
  return resourceKey("AnswerCtrlLastQuestionCardData", std::to_string(unitResourceId));
}

void AnswerViewController::saveLastQuestionCardData(const std::vector<std::shared_ptr<CPaperPart>>& parts) {
  progress_.note(appfw::ObjectStore::saveList(getLastQuestionCardDataKey(), parts), view());
}

std::optional<std::vector<std::shared_ptr<CPaperPart>>> AnswerViewController::getLastQuestionCardData()
    const {
  // nullopt means that no card was stored, which differs from a stored card with no parts. What is
  // read goes through cardPartsOf so that the items are card objects again.
  const auto stored = appfw::ObjectStore::readList<CPaperPart>(getLastQuestionCardDataKey());
  if (!stored) return std::nullopt;
  plat::Value list = plat::Value::array();
  for (const auto& part : *stored)
    list.push_back(part);
  return cardPartsOf(list);
}

std::string AnswerViewController::getSaveAnswerHadCostSecondKey() const {
  // The key follows exam_id, so a change of exam_id moves reading and writing to another entry.
  // Set exam_id before calling either seconds method.
  return resourceKey("AnswerCtrlAnswerHadCostSecond", exam_id);
}

void AnswerViewController::saveAnswerHadCostSecond(long long seconds) {
  progress_.note(plat::UserDefaults::standard()->setObject(plat::Value(std::to_string(seconds)),
                                                           getSaveAnswerHadCostSecondKey()),
                 view());
}

long long AnswerViewController::getAnswerHadCostSecond() const {
  return plat::UserDefaults::standard()->integerForKey(getSaveAnswerHadCostSecondKey());
}

// --- Answers and the card ---

void AnswerViewController::getHadAnswerInfo() {
  // Adds to the counts instead of replacing them: a second call without resetAnswerCount would
  // count each answered card twice. Card status 3 counts as right and 2 as wrong; other statuses
  // count as not answered.
  for (const auto& part : questionCardArr)
    for (const auto& item : part->QuestionIds().arrayItems()) {
      const auto card = item.as<CQuestionCard>();
      if (!card) continue;
      if (card->status() == 3) {
        ++answerCount_;
        ++rightCount_;
      } else if (card->status() == 2) {
        ++answerCount_;
        ++wrongCount_;
      }
    }
}

// Takes the engine's answer for the question on screen and passes it on: first to the stored
// dictionary, then to the server save, then to the card and its counts. The dictionary has to be
// updated first because setQuestionCardAnswer recounts from it.
void AnswerViewController::recordAnswer() {
  const plat::Value list = engine_->getCurUserAnswerInfo();
  const std::string id = currentQuestionId();
  const auto question = currentQuestion();
  userAnswerDic_[id] = list;
  saveUserAnswerDic(userAnswerDic_);
  questionScrollView_->setIsAgainDisplay(false);
  // Pausing before saveQuestionAnswer ends the question's time here, so reading the result isn't
  // charged to lastSec_. In other modes the clock is left as it is.
  if (questionMode == 4 || questionMode == 9) setTimerRun(false);
  saveQuestionAnswer(list, question);
  setQuestionCardAnswer(list, question);
  updateFooterView();
}

void AnswerViewController::saveQuestionAnswer(const plat::Value& list,
                                              const std::shared_ptr<CQuestion>& question) {
  // An empty list means there is no answer to send; the check also protects the items.front() call
  // below.
  if (!question || list.arrayItems().empty()) return;
  const auto& items = list.arrayItems();
  plat::Value answers = plat::Value::array();
  // For type 50 the list holds an answer and a verdict for each sub-question in turn. With three
  // sub-questions, [A, 1, "", 0, C, 2] is sent as [A, "", C]: the blank keeps C in third place.
  // Other types send just the first element.
  if (question->questionType == 50) {
    for (std::size_t i = 0; i < question->subQquestions.size(); ++i) {
      const bool given =
          2 * i < items.size() && items[2 * i].isString() && !items[2 * i].stringValue().empty();
      answers.push_back(given ? items[2 * i] : plat::Value(""));
    }
  } else {
    answers.push_back(items.front());
  }
  saveAnswerModel_->answers = std::move(answers);
  saveAnswerModel_->targetId = plat::Value(targetId);
  saveAnswerModel_->courseId = plat::Value(courseId);
  saveAnswerModel_->serialId = exam_id;
  saveAnswerModel_->questionId = plat::Value(std::to_string(question->questionId));
  // Seconds counted since the last save that succeeded, not since the start of the attempt; that
  // total is secSum_.
  saveAnswerModel_->costSeconds = plat::Value(lastSec_);
  saveAnswerModel_->firstPage();
}

void AnswerViewController::saveAnswerApi(::ApiRoutine& routine) {
  if (routine.sending()) return;
  // Offline, the queued copy stands in for the save. Marking the routine as succeeded leads into
  // the branch below, so the seconds are reset and the learner sees no failure message.
  if (routine.failed() && !RZPubFunction::isConnectNetWork()) {
    queueOffline(routine);
    routine.setSucceed();
    routine.cancel();
  }
  if (routine.succeed()) {
    // Cleared on success only. After a failed save the seconds stay and are included in the cost
    // of the next answer.
    lastSec_ = 0;
  } else if (routine.failed()) {
    presentFailureTips(apiServerMessage(routine).value_or(localStringByKey("ls_save_answers_failed")));
  }
}

void AnswerViewController::setQuestionCardAnswer(const plat::Value& list,
                                                 const std::shared_ptr<CQuestion>& question) {
  if (!question) return;
  long long result = 0;
  // Verdicts sit at the odd positions, so sub-question k has its verdict at 2k + 1. One verdict
  // above 1 makes the whole question wrong: verdicts 1, 2, 1 give result 2, and the loop stops at
  // the second.
  if (question->questionType == 50) {
    const std::size_t n = question->subQquestions.size();
    bool wrong = false;
    for (std::size_t k = 0; k < n && !wrong; ++k)
      wrong = verdictAt(list, 2 * k + 1) > 1;
    result = wrong ? 2 : (n == 0 ? 0 : verdictAt(list, 2 * n - 1));
  } else {
    // Without a verdict the method leaves before touching anything, so the counts and the card's
    // earlier status stay as they were.
    if (list.arrayItems().size() < 2 || verdictAt(list, 1) == 0) return;
    result = verdictAt(list, 1);
  }

  // The counts are rebuilt from the whole dictionary, not incremented. It has one entry per
  // question id, so answering a question again replaces its old verdict and can't count it twice.
  answerCount_ = rightCount_ = wrongCount_ = 0;
  for (const auto& [id, answers] : userAnswerDic_.dictionaryItems()) {
    const long long verdict = verdictAt(answers, 1);
    if (verdict == 1 || verdict == 2) ++answerCount_;
    if (verdict == 1) ++rightCount_;
    if (verdict == 2) ++wrongCount_;
  }

  // Verdicts and card statuses use different numbers: verdict 1 (right) becomes status 3, verdict
  // 2 (wrong) stays 2, and anything else becomes 0. getHadAnswerInfo reads these statuses back.
  const long long status = result == 1 ? 3 : result == 2 ? 2 : 0;
  const std::string id = std::to_string(question->questionId);
  std::vector<std::shared_ptr<CPaperPart>> parts;
  // The search doesn't stop at the first match, so a question listed in several parts gets the
  // same status in each.
  for (const auto& part : questionCardArr) {
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>(); card && card->sub_id() == id) card->setStatus(status);
    parts.push_back(part);
  }
  questionCardArr = std::move(parts);
  saveLastQuestionCardData(questionCardArr);
}

void AnswerViewController::resetQuestionCardArr() {
  // Changes the cards in memory only; cleanUserExamData removes the stored copy itself.
  for (const auto& part : questionCardArr)
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>()) card->setStatus(0);
}

void AnswerViewController::resetAnswerCount() {
  answerCount_ = rightCount_ = wrongCount_ = 0;
}

void AnswerViewController::cleanUserExamData() {
  bool cleared =
      appfw::ObjectStore::removeObject(CPaperPart::activeClass().name(), getLastQuestionCardDataKey());
  userAnswerDic_ = plat::Value::dictionary();
  const auto defaults = plat::UserDefaults::standard();
  // The removal stands to the left of && so that it runs even when the step before it failed;
  // cleared only collects the outcome. The synchronize call below is placed first for the same
  // reason.
  cleared = defaults->removeObject(getSaveUserAnswerKey()) && cleared;
  progress_.note(defaults->synchronize() && cleared, view());
  resetQuestionCardArr();
  resetAnswerCount();
  secSum_ = 0;
  // Writes under the current exam_id, so a restart that receives a new serial id must assign it
  // before this method runs.
  saveAnswerHadCostSecond(0);
  updateFooterView();
  showQuestionIndex_ = 0;
  showQuestionAtIndex(0);
  saveLastQuestionIndex(0);
}

// --- Submission and finishing ---

void AnswerViewController::questionCardCommitAnswer() {
  const long long n = questionCount();
  const long long a = answerCount_;
  // The clock stops before any of the alerts opens, so time spent deciding isn't added to the
  // attempt.
  setTimerRun(false);
  // With 10 questions, 10 answers bring the plain confirmation, 0 answers a notice with no way to
  // submit, and 4 answers a confirmation naming 4 done and 6 left. The a > 0 test sends an empty
  // paper (0 of 0) to the notice.
  if (a > 0 && a == n) {
    showAlert(kSubmitAlertTag, "", localStringByKey("ls_question_all_sumbit_sure"),
              localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
  } else if (a < 1) {
    showAlert(kNothingAnsweredAlertTag, localStringByKey("ls_submit_question"),
              localStringByKey("ls_not_answer_cannot_submit_answer"), localStringByKey("lk_confirm"), {});
  } else {
    showAlert(kSubmitAlertTag, localStringByKey("ls_submit_question"),
              ZUQTypedFormat::format(localStringByKey("ls_finish_a_question_unfinish_b_question_sure_submit"),
                                     {a, std::max(0LL, n - a)}),
              localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
  }
}

void AnswerViewController::examSubmitAnswer() {
  exerciseFinishModel_->targetId = plat::Value(targetId);
  exerciseFinishModel_->courseId = plat::Value(courseId);
  exerciseFinishModel_->serialId = exam_id;
  exerciseFinishModel_->unitResourceId = plat::Value(unitResourceId);
  // The delayed call holds the model weakly, so it does nothing if the model is gone after the 300
  // ms.
  const std::weak_ptr<ExerciseFinishModel> weak = exerciseFinishModel_;
  // The finish model itself holds the call back until the attempt's saves have gone out.
  submitDelay_ = plat::DispatchQueue::main()->schedule(300ms, [weak] {
    if (const auto model = weak.lock()) model->firstPage();
  });
}

void AnswerViewController::examSubmitApi(::ApiRoutine& routine) {
  if (routine.sending()) return;
  const auto failedOnline = [&] {
    presentFailureTips(apiServerMessage(routine).value_or(localStringByKey("ls_sumbit_answers_failed")));
  };
  // A failure while connected is reported and leaves the attempt untouched, so the learner can
  // submit again. A failure while offline queues the call and finishes on the device.
  if (routine.failed()) {
    if (RZPubFunction::isConnectNetWork()) {
      failedOnline();
      return;
    }
    queueOffline(routine);
    routine.cancel();
    offLineSubmitAnswer();
    return;
  }
  if (!routine.succeed()) return;
  plat::NotificationCenter::defaultCenter()->post(kPracticeFinishNotification);
  const auto& data = exerciseFinishModel_->exerciseFinishData();
  // A successful answer without result data has no score to show, so it is reported like a failure
  // and the stored attempt is kept.
  if (!data) {
    failedOnline();
    return;
  }
  // The score goes into members of its own. cleanUserExamData below resets answerCount_,
  // rightCount_ and wrongCount_ but not these, so they still hold when the score screen opens.
  correctCount_ = data->CorrectCount().integerValue();
  totalCount_ = data->TotalCount().integerValue();
  doneCount_ = data->DoneCount().integerValue();
  isPass_ = data->IsPass().boolValue();
  presentSuccessTips(localStringByKey("ls_successfull"));
  removeExerciseFirstStudyStatus();
  cleanUserExamData();
  saveLastQuestionIndex(0);
  saveAnswerHadCostSecond(0);
  showScoreStatisticsView();
}

void AnswerViewController::removeExerciseFirstStudyStatus() {
  auto model = appfw::Model::create<GetExerciseStatusModel>();
  model->ids.unitResourceId = plat::Value(unitResourceId);
  model->removeFirstStudyStatus();
}

void AnswerViewController::offLineSubmitAnswer() {
  removeExerciseFirstStudyStatus();
  saveLastQuestionIndex(0);
  saveAnswerHadCostSecond(0);

  auto status = appfw::Model::create<GetExerciseStatusModel>();
  status->ids.unitResourceId = plat::Value(unitResourceId);
  status->loadCache();
  // Without a stored status the finish still has to be recorded on the device.
  auto statusData = status->exerciseStatusData();
  if (!statusData) {
    statusData = std::make_shared<ExerciseStatusData>();
    statusData->setUnitResourceId(plat::Value(unitResourceId));
  }
  // Without a server result the figures come from this screen's own counts. Status becomes 2 here,
  // while an offline restart sets it back to 1.
  statusData->setValue("TotalCount", plat::Value(questionCount()));
  statusData->setValue("DoneCount", plat::Value(answerCount_));
  statusData->setValue("CorrectCount", plat::Value(rightCount_));
  statusData->setValue("Status", plat::Value(2));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(statusData, status->getCacheKey()));

  auto best = appfw::Model::create<BestResultModel>();
  best->courseId = plat::Value(courseId);
  best->unitResourceId = plat::Value(unitResourceId);
  best->exerciseType = plat::Value(exerciseType);
  best->loadCache();
  auto entity = best->dataArr() ? best->dataArr() : std::make_shared<BestResultEntity>();
  // Each best figure is kept separately. With 7 correct and 8 done stored, an attempt with 5
  // correct and 9 done leaves 7 and 9. The null test matters for a first attempt with 0 right: 0 <
  // 0 is false, yet the 0 must still be written.
  if (entity->CorrectCount().integerValue() < rightCount_ || entity->CorrectCount().isNull())
    entity->setCorrectCount(plat::Value(rightCount_));
  if (entity->DoneCount().integerValue() < answerCount_ || entity->DoneCount().isNull())
    entity->setDoneCount(plat::Value(answerCount_));
  entity->setTotalCount(plat::Value(questionCount()));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(entity, best->getCacheKey()));

  // Fills the same three members that examSubmitApi takes from the server, before the score screen
  // is opened.
  correctCount_ = rightCount_;
  totalCount_ = questionCount();
  doneCount_ = answerCount_;
  showScoreStatisticsView();
}

// --- Restart and review ---

void AnswerViewController::restartPratice() {
  // A new model is made for each restart, with this screen as its observer; exerciseStartApi then
  // reads the start data from it.
  exerciseStartModel_ = appfw::Model::modelWithObserver<ExerciseStartModel>(self<AnswerViewController>());
  exerciseStartModel_->ids = {plat::Value(targetId), plat::Value(courseId), plat::Value(catalogId),
                              plat::Value(unitResourceId), plat::Value(exerciseType)};
  exerciseStartModel_->isStart = plat::Value(true);
  exerciseStartModel_->exerciseTitle = plat::Value(examTitle);
  exerciseStartModel_->isDownloadTaskRequest = false;
  if (RZPubFunction::isConnectNetWork()) {
    exerciseStartModel_->firstPage();
    return;
  }
  auto status = appfw::Model::create<GetExerciseStatusModel>();
  status->ids.unitResourceId = plat::Value(unitResourceId);
  status->loadCache();
  // Only an existing stored status is set back to 1; no status is created for a resource that has
  // none.
  if (const auto& data = status->exerciseStatusData()) {
    data->setValue("Status", plat::Value(1));
    status->saveCache();
  }
  const auto& downloaded = downloadedPackSource();
  // Offline, a downloaded pack lets the attempt restart at once under the present exam_id. Without
  // the pack the request is sent anyway, so that exerciseStartApi can report its failure.
  if (downloaded && downloaded(std::to_string(unitResourceId)))
    restartPraticeResetData();
  else
    exerciseStartModel_->firstPage();
}

void AnswerViewController::exerciseStartApi(::ApiRoutine& routine) {
  if (routine.sending()) return;
  if (routine.succeed()) {
    const bool forDownload = routine.request()->dictParam()[ExerciseStartModel::kDownloadFlagKey].boolValue();
    // A start made for a download must not wipe the learner's answers, so it changes neither
    // exam_id nor the attempt.
    if (!forDownload) {
      // The new serial id has to be in place before the reset, which stores the zeroed seconds
      // under a key built from exam_id. If no data came, the old id stays.
      if (const auto& data = exerciseStartModel_->exerciseStartData())
        exam_id = ZUQServicePath::text(data->SerialId());
      restartPraticeResetData();
    }
  } else if (routine.failed()) {
    presentFailureTips(localStringByKey("ls_get_load_data_error"));
  } else {
    return;
  }
  // Reached after success and after failure alike, so a failed restart also clears the score flag
  // and makes the info button usable again.
  isScoreShown_ = false;
  if (const auto info = infoButton()) info->setUserInteractionEnabled(true);
}

void AnswerViewController::restartPraticeResetData() {
  selectCurrentAnswerResult(0);
  // A restart can come from review, so the mode is put back to 4 before cleanUserExamData shows
  // the first question.
  questionMode = 4;
  cleanUserExamData();
  // A confirmed submission dropped the timer; the new attempt counts its own seconds.
  resetIdleTimer();
}

void AnswerViewController::chekExplain() {
  // The mode changes first, so the footer and the first question are already handled as review.
  // Unlike a restart, this leaves the answers, the card and the counts alone.
  questionMode = 2;
  setTimerRun(false);
  updateFooterView();
  showQuestionIndex_ = 0;
  showQuestionAtIndex(0);
  saveLastQuestionIndex(0);
}

// --- Timer ---

void AnswerViewController::resetIdleTimer() {
  // A paused timer still counts as present, so this call doesn't resume it; setTimerRun does. Only
  // after stopIdleTimer does the call create a new timer.
  if (hasIdleTimer_) return;
  hasIdleTimer_ = true;
  // The running state is this screen's own, and a new timer runs.
  isTimerRun_ = true;
  // The timer belongs to the screen, and its callback holds the screen weakly so that the two
  // don't keep each other alive.
  const std::weak_ptr<AnswerViewController> weak = self<AnswerViewController>();
  idleTimer_ = plat::DispatchQueue::main()->scheduleRepeating(1s, 1s, [weak] {
    if (const auto screen = weak.lock()) screen->idleTimerExceeded();
  });
}

void AnswerViewController::idleTimerExceeded() {
  // One tick feeds two clocks: secSum_ for the whole attempt and lastSec_ for the cost of the next
  // saved answer.
  ++secSum_;
  ++lastSec_;
  if (timeMode != 1) return;
  // With a total of 3600 the warning comes at second 3300 and the end at 3600. Both tests are for
  // equality and rely on secSum_ growing by one per tick. A total of 300 or less gives no warning,
  // since the first tick has already used a second.
  if (answerTotalSecond - secSum_ == kWarningSeconds) {
    appfw::Toast::show(localStringByKey("ls_5_minute_left_azaza_fighting"), 1.0);
  } else if (secSum_ == answerTotalSecond) {
    // Stopping first prevents further ticks during the 2 seconds in which the message is shown
    // before submission.
    stopIdleTimer();
    presentLoadingTips(localStringByKey("ls_time_over_submit"));
    const std::weak_ptr<AnswerViewController> weak = self<AnswerViewController>();
    submitDelay_ = plat::DispatchQueue::main()->schedule(2s, [weak] {
      if (const auto screen = weak.lock()) screen->examSubmitAnswer();
    });
  }
}

void AnswerViewController::setTimerRun(bool run) {
  // Repeated calls with the same value do nothing. Otherwise each repeated resume would start the
  // timer again and add a second through its immediate tick.
  if (isTimerRun_ == run) return;
  isTimerRun_ = run;
  // After stopIdleTimer there is nothing to pause or resume, so only the flag changes.
  if (!hasIdleTimer_) return;
  if (!run) {
    // A pause cancels the handle but leaves hasIdleTimer_ set, which is what allows the later
    // resume.
    idleTimer_.cancel();
    return;
  }
  // Resuming fires at once, then every second.
  const std::weak_ptr<AnswerViewController> weak = self<AnswerViewController>();
  idleTimer_ = plat::DispatchQueue::main()->scheduleRepeating(0s, 1s, [weak] {
    if (const auto screen = weak.lock()) screen->idleTimerExceeded();
  });
}

void AnswerViewController::stopIdleTimer() {
  // Ends the timer for good, unlike a pause: setTimerRun can't bring it back, only resetIdleTimer
  // can. The counted seconds are kept.
  idleTimer_.cancel();
  hasIdleTimer_ = false;
  isTimerRun_ = false;
}

void AnswerViewController::reBeginTime() {
  // Mode 1 counts only while the current question is unanswered. Modes 2, 6 and 10 never run the
  // clock, and the remaining modes always do.
  if (questionMode == 1)
    setTimerRun(!engine_->isYetAnswer());
  else if (questionMode == 2 || questionMode == 6 || questionMode == 10)
    setTimerRun(false);
  else
    setTimerRun(true);
}
