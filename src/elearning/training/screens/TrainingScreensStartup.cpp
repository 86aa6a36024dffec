/*
 * Fills the shared class factory so that these screens can be created by name; it must run before
 * the first such lookup.
 */
#include "elearning/training/screens/TrainingScreensStartup.h"

#include "elearning/training/screens/ExamRankViewController.h"
#include "elearning/training/screens/TrainRemindViewController.h"
#include "platform/base/ClassFactory.h"

void trainingScreensStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<ExamRankViewController>(ExamRankViewController::kClassName);
  classes.registerClass<TrainRemindViewController>(TrainRemindViewController::kNibName);
}
