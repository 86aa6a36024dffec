/*
 * Fills the shared class registry with the catalogue's models, from filter groups through courses,
 * study records and search results to jobs. The function returns nothing and keeps no state; its
 * whole effect is on that registry, so it has to run before an answer or stored object needs one
 * of these classes.
 */
#include "elearning/catalogue/model/CatalogueModel.h"

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogEntity.h"
#include "elearning/catalogue/model/EntityTrainList2.h"
#include "elearning/catalogue/model/GlobalSearchVO.h"
#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/catalogue/model/JobResponse.h"
#include "elearning/catalogue/model/LearningTypes.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "elearning/catalogue/model/RecommendationResponse.h"
#include "elearning/catalogue/model/SearchConditionRepsonse.h"
#include "elearning/catalogue/model/SingleCourseEnrollResponse.h"
#include "elearning/catalogue/model/SingleCourseEntity.h"

void CatalogueModel::start() {
  // Held by reference so that the lines below add to the shared registry itself.
  auto& classes = appfw::ActiveClassRegistry::shared();
  // CatalogEntity names this class only as text in its "catalogs" property, so the compiler can't
  // notice if this line goes missing.
  classes.add<CatalogsSubEntity>();
  classes.add<CatalogEntity>();
  classes.add<SearchConditionRepsonse>();
  classes.add<SingleCourseResourceEntity>();
  classes.add<SingleCourseEntity>();
  classes.add<SingleCourseEntityResponse>();
  classes.add<SingleCourseEnrollResponse>();
  classes.add<EntityTrainList2>();
  // No include is named after this class; it comes in through one of the headers above, as several
  // others here do.
  classes.add<EntityTrainList1>();
  classes.add<RecommendationDataEntity>();
  classes.add<RecommendationContentsEntity>();
  classes.add<RecommendationModelItemsEntity>();
  classes.add<RecommendationResponse>();
  classes.add<MyStudyLastResourceZem>();
  classes.add<MyStudyLastCourseZem>();
  classes.add<MyStudyMainInfoZem>();
  classes.add<MyStudyLearnerData>();
  classes.add<MyStudyMainInfoListZem>();
  classes.add<MyStudyCourseListZem>();
  classes.add<IndexResourceEntity>();
  classes.add<IndexCourseEntity>();
  classes.add<IndexEntity>();
  classes.add<LearningIndexs>();
  classes.add<SearchResCourse>();
  classes.add<SearchItem>();
  classes.add<TrainInfo>();
  classes.add<OtherSearchRes>();
  classes.add<TrainSearchRes>();
  classes.add<JobSearchRes>();
  classes.add<GlobalSearchVO>();
  classes.add<LastResourceEntity>();
  classes.add<LastCourseEntity>();
  classes.add<CurJobEntity>();
  classes.add<JobEntity>();
  classes.add<JobListResponse>();
  classes.add<SetJobResponse>();
  classes.add<EvaluateEntity>();
  classes.add<PassEntity>();
  classes.add<JobResponse>();
  classes.add<TypeEntity>();
  // A new model class needs a line in this list as well as its include. Without the line the code
  // still compiles, and the gap appears only when the class is looked up by name at run time.
  classes.add<LearningTypes>();
}
