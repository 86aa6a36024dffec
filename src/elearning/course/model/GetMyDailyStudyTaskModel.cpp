#include "elearning/course/model/GetMyDailyStudyTaskModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/DateFormatter.h"

void GetMyDailyStudyTaskModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v6/" + course_model::projectSegment() + "/dailystudytask/getmydailystudytask",
                    std::string(kResponseClass));
}

std::string GetMyDailyStudyTaskModel::getCacheKey() const {
  const plat::DateFormatter today("yyyy-MM-dd");
  return cacheKeyOf({modelClassName(), lastLoginAccount(), today.stringFromDate(plat::Date::now())});
}

void GetMyDailyStudyTaskModel::loadCache() {
  dailyStudyTask_ = appfw::ObjectStore::readObject<CDailyStudyTask>(getCacheKey());
}

void GetMyDailyStudyTaskModel::saveCache() {
  if (dailyStudyTask_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(dailyStudyTask_, getCacheKey()));
}

void GetMyDailyStudyTaskModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetMyDailyStudyTaskRespone>(routine->respone());
  if (!response) return;
  dailyStudyTask_ = response->Data();
  saveCache();
}
