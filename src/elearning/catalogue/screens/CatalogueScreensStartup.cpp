#include "elearning/catalogue/screens/CatalogueScreensStartup.h"

#include "elearning/catalogue/screens/LearnFinishedTableViewCell.h"
#include "elearning/catalogue/screens/LearningTableViewCell.h"
#include "elearning/catalogue/screens/MyLearningViewController.h"
#include "elearning/catalogue/screens/PendingAuditTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationCourseTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationJobTableViewCell.h"
#include "elearning/catalogue/screens/RecommendationTrainTableViewCell.h"
#include "platform/base/ClassFactory.h"

void elearningCatalogueScreensStartup() {
  RecommendationJobTableViewCell::registerNib();
  RecommendationCourseTableViewCell::registerNib();
  RecommendationTrainTableViewCell::registerNib();
  LearningTableViewCell::registerNib();
  PendingAuditTableViewCell::registerNib();
  LearnFinishedTableViewCell::registerNib();
  plat::ClassFactory::shared().registerClass<MyLearningViewController>(MyLearningViewController::kClassName);
}
