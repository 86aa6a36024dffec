/*
 * Ties two screen classes to their names in the shared class factory; it must run before a caller
 * asks the factory for either by name.
 */
#include "elearning/training/certification/CertificationScreensStartup.h"

#include "elearning/training/certification/CourseSectionViewController.h"
#include "elearning/training/certification/TrainListViewController.h"
#include "platform/base/ClassFactory.h"

void trainingCertificationStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<CourseSectionViewController>(CourseSectionViewController::kClassName);
  classes.registerClass<TrainListViewController>(TrainListViewController::kClassName);
}
