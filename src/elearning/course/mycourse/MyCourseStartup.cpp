/*
 * Puts two screen classes into the shared class factory under their own kClassName, so it must run
 * before either is looked up by name.
 */
#include "elearning/course/mycourse/MyCourseStartup.h"

#include "elearning/course/mycourse/MyCourseViewController.h"
#include "elearning/course/mycourse/TrainingProgressViewController.h"
#include "platform/base/ClassFactory.h"

void myCourseStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<MyCourseViewController>(MyCourseViewController::kClassName);
  classes.registerClass<TrainingProgressViewController>(TrainingProgressViewController::kClassName);
}
