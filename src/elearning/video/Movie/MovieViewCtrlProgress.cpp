// The resume second, the watched spans and the learning statistics.
#include "appframework/TextDigest.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/service/ReportLearningStatModel.h"
#include "elearning/video/service/SaveVideoStatModel.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"

std::string MovieViewCtrl::getSaveHistoryPositionKey() const {
  return appfw::md5Upper(
      plat::formatText(kHistoryPositionFormat,
                       {BaseModel::lastLoginAccount(), videoId_, std::to_string(courseId_.integerValue())}));
}

long long MovieViewCtrl::savedHistoryPosition() const {
  return plat::UserDefaults::standard()->integerForKey(getSaveHistoryPositionKey());
}

void MovieViewCtrl::storeHistoryPosition(long long seconds) {
  ZXU_LOG_IF_UNWRITTEN(
      plat::UserDefaults::standard()->setObject(plat::Value(seconds), getSaveHistoryPositionKey()));
}

void MovieViewCtrl::saveHistoryPosition() {
  const double duration = _movieDutation();
  if (isKnownDuration(duration) && duration - curPosition_ < 10)
    storeHistoryPosition(0);
  else
    storeHistoryPosition(static_cast<long long>(curPosition_));
}

std::shared_ptr<SaveVideoStatModel> MovieViewCtrl::makeSpanRecord(long long start, long long end) {
  auto record = appfw::Model::modelWithObserver<SaveVideoStatModel>(self<MovieViewCtrl>());
  record->targetId = targetId_;
  record->courseId = courseId_;
  record->videoId = videoId_;
  record->unitId = unitId_;
  record->startSecond = start;
  record->endSecond = end;
  return record;
}

void MovieViewCtrl::updateStudyProgress(bool periodic) {
  const auto start = static_cast<long long>(startPosition_);
  const auto end = static_cast<long long>(curPosition_);
  if (saveVideoStatModel_) saveVideoStatModel_->removeObserver(this);
  saveVideoStatModel_ = makeSpanRecord(start, end);
  saveVideoStatModel_->setSettlesStudy(!periodic);
  const double duration = _movieDutation();
  if (isKnownDuration(duration) && duration - curPosition_ < 5) {
    const auto& taskId = ZUQLinkinInfo::shareInstance()->taskId;
    if (!taskId.empty()) saveVideoStatModel_->taskId = taskId;
  }
  if (!RZPubFunction::isConnectNetWork()) {
    makeMyOfflineData();
    return;
  }
  // Right after a resume seek the position can lie before the start: nothing was watched.
  if (end < start) return;
  saveVideoStatModel_->firstPage();
}

void MovieViewCtrl::makeMyOfflineData() {
  const auto s = static_cast<long long>(startPosition_);
  const auto c = static_cast<long long>(curPosition_);
  if (c < s) return;
  for (const auto& record : myOfflineDataArray_) {
    auto& start = record->startSecond;
    auto& end = record->endSecond;
    if (!(start <= c && s <= end)) continue;
    if (start <= s && end < c) {
      end = c;
    } else if (end == s) {
      end = c;
    } else if (start > s && end >= c) {
      start = s;
    } else if (start == c) {
      start = s;
    } else if (s < start && c > end) {
      // A span covering the record on both sides widens it.
      start = s;
      end = c;
    }
    return;
  }
  myOfflineDataArray_.push_back(makeSpanRecord(s, c));
}

void MovieViewCtrl::saveMyOfflineData() {
  // Each record is handed over once: sent now and forgotten, so that a later send cannot put a
  // second copy of a failed one into the offline queue. Its answer still reaches the screen.
  auto records = std::move(myOfflineDataArray_);
  myOfflineDataArray_.clear();
  for (const auto& record : records)
    record->firstPage();
}

void MovieViewCtrl::reportLeaving() {
  if (leftReported_) return;
  leftReported_ = true;
  // Online the span since its start is reported; offline the seconds since the last ten-second
  // merge are merged first, so that the records hold all that was watched when they go.
  if (RZPubFunction::isConnectNetWork()) {
    updateStudyProgress();
  } else if (curPosition_ > startPosition_) {
    makeMyOfflineData();
  }
  // Each record is kept by its model when it cannot be sent, rather than lost with the screen.
  if (!myOfflineDataArray_.empty()) saveMyOfflineData();
}

void MovieViewCtrl::reportLearningStat() {
  reportLearningStatModel_ = appfw::Model::create<ReportLearningStatModel>();
  reportLearningStatModel_->targetId = targetId_;
  reportLearningStatModel_->courseId = courseId_;
  reportLearningStatModel_->firstPage();
}
