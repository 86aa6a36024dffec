/*
 * Makes the catalogue's rows and screens available by name in a single call. Row layouts are
 * registered first, then the screen classes, and last come the train filter and the job
 * information start-up.
 */
#include "elearning/catalogue/screens/CatalogueScreensStartup.h"

#include "elearning/catalogue/jobinfo/JobInfoViewController.h"
#include "elearning/catalogue/screens/CourseFilterInfoTableViewCell.h"
#include "elearning/catalogue/screens/JobListTableViewCell.h"
#include "elearning/catalogue/screens/JobListViewController.h"

#include "elearning/catalogue/screens/LearnFinishedTableViewCell.h"
#include "elearning/catalogue/screens/LearningTableViewCell.h"
#include "elearning/catalogue/screens/MyLearningViewController.h"
#include "elearning/catalogue/screens/MyStudyViewController.h"
#include "elearning/catalogue/screens/PendingAuditTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationCourseTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationJobTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationTrainTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationViewController.h"
#include "elearning/catalogue/screens/SearchViewController.h"
#include "elearning/catalogue/screens/SingeCourseTableViewCell.h"
#include "elearning/catalogue/screens/SingleCourseViewController.h"
#include "elearning/catalogue/screens/StudyPayingTableViewCell.h"
#include "elearning/catalogue/screens/TrainFilterTagsMaker.h"
#include "elearning/catalogue/screens/TrainTableviewCtrl.h"
#include "platform/base/ClassFactory.h"

// A new row or screen of this kind needs its own line here. What is left out cannot be found by
// name later: without its registration, CourseFilterInfoTableViewCell::cellWithReuseIdentifier
// returns null and the filter list shows a bare cell in place of the header.
void elearningCatalogueScreensStartup() {
  RecommendationJobTableViewCell::registerNib();
  RecommendationCourseTableViewCell::registerNib();
  RecommendationTrainTableViewCell::registerNib();
  LearningTableViewCell::registerNib();
  PendingAuditTableViewCell::registerNib();
  StudyPayingTableViewCell::registerNib();
  LearnFinishedTableViewCell::registerNib();
  SingeCourseTableViewCell::registerNib();
  JobListTableViewCell::registerNib();
  CourseFilterInfoTableViewCell::registerNib();
  // The template argument is the class and the string the name it is looked up by. Taking the name
  // from the class's own kClassName keeps the two from drifting apart.
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<MyLearningViewController>(MyLearningViewController::kClassName);
  classes.registerClass<MyStudyViewController>(MyStudyViewController::kClassName);
  classes.registerClass<RecommendationViewController>(RecommendationViewController::kClassName);
  classes.registerClass<SingleCourseViewController>(SingleCourseViewController::kClassName);
  classes.registerClass<JobListViewController>(JobListViewController::kClassName);
  classes.registerClass<SearchViewController>(SearchViewController::kClassName);
  classes.registerClass<TrainTableviewCtrl>(TrainTableviewCtrl::kClassName);
  installTrainFilterTags();
  // The job information part has its own start-up function; chaining it here spares the caller a
  // second call.
  catalogueJobInfoStartup();
}
