#include "elearning/course/model/ElearningCourseModel.h"

#include "appframework/ActiveObject.h"
#include "elearning/course/model/CDailyStudyTask.h"
#include "elearning/course/model/CourseBriefModel.h"
#include "elearning/course/model/CourseCatalogAllEntity.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/course/model/CourseHourSettingEntity.h"
#include "elearning/course/model/CourseInfoModels.h"
#include "elearning/course/model/CourseLastStudyRecord.h"
#include "elearning/course/model/CourseProgressEntity.h"
#include "elearning/course/model/CourseUserCataloglistEntity.h"
#include "elearning/course/model/DailyStudyModels.h"
#include "elearning/course/model/EntityAutoEnroll.h"
#include "elearning/course/model/EntityThemeList2.h"
#include "elearning/course/model/EvaluateEntity.h"
#include "elearning/course/model/EvaluateItemEntity.h"
#include "elearning/course/model/LastStudyCourse.h"
#include "elearning/course/model/StudyHoursWithUidEntity.h"
#include "elearning/course/model/StudyRecordEntity.h"

void ElearningCourseModel::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<CourseEntity>();
  classes.add<EvaluateEntity>();
  classes.add<CourseResponse>();
  classes.add<CourseProgressEntity>();
  classes.add<CourseProgressResponse>();
  classes.add<CourseCatalogAllEntity>();
  classes.add<CourseCatalogAllResponse>();
  classes.add<CourseUserCataloglistEntity>();
  classes.add<CourseUserCataloglistResponse>();
  classes.add<CourseLastStudyRecord>();
  classes.add<LastStudyCourse>();
  classes.add<CourseHourSettingEntity>();
  classes.add<CourseHourSettingResponse>();
  classes.add<EntityThemeList2>();
  classes.add<EntityThemeList1>();
  classes.add<EntityAutoEnroll>();
  classes.add<AutoEnrollRespone>();
  classes.add<StudyResourceMedalEntity>();
  classes.add<StudyResourceRecordEntity>();
  classes.add<StudyRecordEntity>();
  classes.add<StudyRecordResponse>();
  classes.add<StudyHoursWithUidEntity>();
  classes.add<StudyHoursWithUidResponse>();
  classes.add<EvaluateItemEntity>();
  classes.add<EvaluateItemsEntityResponse>();
  classes.add<CDailyStudyTask>();
  classes.add<GetMyDailyStudyTaskRespone>();
  classes.add<CDailyStudyHistory>();
  classes.add<GetMyDailyStudyTaskHistoryRespone>();
  classes.add<CReportDailyTask>();
  classes.add<ReportDailyTaskRespone>();
  classes.add<CCourseDetail>();
  classes.add<GetCourseDetailResponse>();
  classes.add<CLastCourseInfo>();
  classes.add<GetUserLastCourseRespone>();
  classes.add<CourseBriefLastLearnEntity>();
  classes.add<CourseBriefResoucesEntity>();
  classes.add<CourseBriefPassConditionEntity>();
  classes.add<CourseBriefRepsonse>();
}
