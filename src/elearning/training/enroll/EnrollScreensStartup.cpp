#include "elearning/training/enroll/EnrollScreensStartup.h"

#include "elearning/training/enroll/EnrollInfoViewController.h"
#include "platform/base/ClassFactory.h"

void trainingEnrollStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<EnrollInfoViewController>(EnrollInfoViewController::kClassName);
}
