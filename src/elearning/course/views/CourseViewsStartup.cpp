/*
 * Fills the shared registries with one record class and three row factories; a row's
 * cellWithReuseIdentifier finds its resource only after this has run.
 */
#include "elearning/course/views/CourseViewsStartup.h"

#include "elearning/course/model/EvaluateEntity.h"
#include "elearning/course/views/CourseBriefDescTableViewCell.h"
#include "elearning/course/views/CourseBriefPassTableViewCell.h"
#include "elearning/course/views/EvaluationTopTableViewCell.h"

void courseViewsStartup() {
  appfw::ActiveClassRegistry::shared().add<EvaluateEntity>();
  EvaluationTopTableViewCell::registerNib();
  CourseBriefDescTableViewCell::registerNib();
  CourseBriefPassTableViewCell::registerNib();
}
