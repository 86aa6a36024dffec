#include "elearning/course/model/StudyRecordModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/course/model/LastStudyTargetSource.h"
#include "foundation/ZXUWriteAnswer.h"

void StudyRecordModel::takeLastStudyTarget() {
  targetId_ = std::to_string(LastStudyTargetSource::getLastStudyTargetId());
}

void StudyRecordModel::getStudyRecordAll(const std::string& courseId) {
  courseId_ = courseId;
  takeLastStudyTarget();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setRequestMode("GET");
  auto& request = *routine->request();
  course_model::addLearner(request, userId_, thirdId_);
  request.addParam("0", "videoType");
  request.addParam("1", "videoQuality");
  request.addParam("1", "documentType");
  request.addParam("2", "depth");
  routine->send_url("v6/" + course_model::projectSegment() + "/target/" + course_model::segment(courseId_) +
                        "/catalog/catalogexpall",
                    entityClassLevel1());
}

std::string StudyRecordModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), targetId_, courseId_,
                     course_model::learnerKeyPart(userId_, thirdId_)});
}

void StudyRecordModel::loadCache() {
  // A model made to show the stored record has sent nothing yet: read under the target a
  // request would use now.
  takeLastStudyTarget();
  StudyRecordArray_ =
      appfw::ObjectStore::readList<StudyRecordEntity>(getCacheKey()).value_or(decltype(StudyRecordArray_){});
}

void StudyRecordModel::saveCache() {
  if (StudyRecordArray_.empty()) return;
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), StudyRecordArray_));
}

void StudyRecordModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<StudyRecordResponse>(routine->respone());
  if (!response) return;
  StudyRecordArray_ = response->Data();
  saveCache();
}
