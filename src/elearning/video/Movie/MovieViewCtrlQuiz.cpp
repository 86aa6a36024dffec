// The quiz points: key points on the slider, the answered test, the stop and the overlay.
#include <algorithm>
#include <cmath>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/GetVideoQuestionModel.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Screen.h"

namespace {

// Ids compare as text: numbers in decimal.
std::string idText(const plat::Value& id) {
  if (id.isString()) return id.stringValue();
  if (id.isNumber()) return std::to_string(id.integerValue());
  return id.stringValue();
}

}  // namespace

// Sorts the points by second and writes the sorted list back to questionInfoArr_, even when the
// duration is unknown. Indexes taken before this call may therefore name other points after it.
// Each fraction is the point's second over the duration: 90 s in a 600 s video gives 0.15. An
// unknown duration gives an empty list.
std::vector<float> MovieViewCtrl::getKeyPointArr() {
  std::vector<plat::Value> points;
  for (std::size_t i = 0; i < questionInfoArr_.size(); ++i)
    points.push_back(questionInfoArr_[i]);
  std::stable_sort(points.begin(), points.end(), [](const plat::Value& a, const plat::Value& b) {
    return a["QuestionInTime"].integerValue() < b["QuestionInTime"].integerValue();
  });
  questionInfoArr_ = plat::Value(points);
  const double duration = _movieDutation();
  std::vector<float> fractions;
  if (!isKnownDuration(duration)) return fractions;
  for (const auto& point : points)
    fractions.push_back(static_cast<float>(point["QuestionInTime"].doubleValue() / duration));
  return fractions;
}

void MovieViewCtrl::setStudyPosition() {
  std::vector<plat::Value> values;
  for (const float fraction : getKeyPointArr())
    values.emplace_back(static_cast<double>(fraction));
  progressSlider_->setKeyPointArr(values, imageFrombundle("video_study.png"));
}

// An index out of range counts as unanswered. Otherwise each id of the point needs a matching
// QuestionId in answerArr_, so one missing answer makes the whole point unanswered.
bool MovieViewCtrl::checkQuesitonIsAnswerAtIndex(long long index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= questionInfoArr_.size()) return false;
  const auto& ids = questionInfoArr_[static_cast<std::size_t>(index)]["QuestionIds"];
  // A point without questions has nothing to answer: it must not hold the video for good.
  if (ids.empty()) return true;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto wanted = idText(ids[i]);
    const bool answered = std::any_of(answerArr_->begin(), answerArr_->end(), [&](const plat::Value& answer) {
      return idText(answer["QuestionId"]) == wanted;
    });
    if (!answered) return false;
  }
  return true;
}

// Returns true when playback may go on. Otherwise it pauses at the first unanswered point in array
// order whose second has been reached: with points at 30 and 90, the first answered and the second
// 100, it stops for the one at 90.
bool MovieViewCtrl::checkVideoSecondIsAnswerAtSecond(long long second) {
  for (std::size_t i = 0; i < questionInfoArr_.size(); ++i) {
    const auto index = static_cast<long long>(i);
    if (questionInfoArr_[i]["QuestionInTime"].integerValue() > second || checkQuesitonIsAnswerAtIndex(index))
      continue;
    if (!isPlayerPause_) {
      if (mediaPlayer_) mediaPlayer_->pause();
      isPlayerPause_ = true;
    }
    showQuestionIndex_ = index;
    if (isPortraitDisplayMode_) {
      showPortaitAnswerUndoAlertView();
    } else {
      showAnswerUndoAlertView();
      // In landscape the overlay is built at once but kept hidden behind the alert. If one already
      // exists, showQuestionView leaves it as it is and it is just hidden.
      showQuestionView(index, VideoQuizOverlay::kAnswerMode);
      if (quizView_) quizView_->setHidden(true);
    }
    return false;
  }
  return true;
}

// One overlay exists at a time: while quizView_ is set, a further call returns before touching
// anything. The slider stays disabled until closeQuestionView enables it again.
void MovieViewCtrl::showQuestionView(long long index, long long questionMode) {
  if (index < 0 || static_cast<std::size_t>(index) >= questionInfoArr_.size() || quizView_) return;
  if (bufferView_ && bufferView_->isShow()) bufferView_->showBuffer(false, 0, false);
  progressSlider_->setEnabled(false);
  auto overlay = std::dynamic_pointer_cast<VideoQuizOverlay>(
      plat::ClassFactory::shared().create(VideoQuizOverlay::kClassName));
  if (!overlay) return;
  overlay->setFrame(dialogFrame());
  overlay->setAutoresizingMask(plat::kFlexibleSize | plat::kFlexibleMargins);
  overlay->setTargetId(targetId_);
  overlay->setCourseId(courseId_);
  overlay->setSerialId(serialId_);
  view()->addSubview(overlay);
  quizView_ = overlay;
  std::vector<std::string> ids;
  const auto& list = questionInfoArr_[static_cast<std::size_t>(index)]["QuestionIds"];
  for (std::size_t i = 0; i < list.size(); ++i)
    ids.push_back(idText(list[i]));
  quizQuestionMode_ = questionMode;
  quizQuestionIds_ = ids;
  overlay->setQuestionIdArr(ids, answerArr_, questionMode);
  overlay->showQuestionAtIndex(0);
  overlay->refreshLayout(isPortraitDisplayMode_);
}

void MovieViewCtrl::closeQuestionView() {
  progressSlider_->setEnabled(true);
  progressSlider_->setIsUpdatethumbRect(true);
  if (!quizView_) return;
  // The member is emptied before the overlay unloads, so code reached from unloadData sees no open
  // quiz. The local pointer keeps the overlay alive until it has left the view tree.
  const auto overlay = std::move(quizView_);
  quizView_.reset();
  overlay->unloadData();
  overlay->removeFromSuperview();
}

// The model is filled but not sent: starting the request is left to the caller.
std::shared_ptr<GetVideoQuestionModel> MovieViewCtrl::getVideoQuestion(const std::string& questionIds) {
  auto model = appfw::Model::modelWithObserver<GetVideoQuestionModel>(self<MovieViewCtrl>());
  model->courseId = courseId_;
  model->targetId = targetId_;
  model->qIds = questionIds;
  return model;
}
