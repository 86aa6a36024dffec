#include "elearning/training/enroll/EnrollScreensStartup.h"

#include "elearning/training/enroll/EnrollInfoViewController.h"
#include "elearning/training/enroll/NoticeInfoViewController.h"
#include "platform/base/ClassFactory.h"

void trainingEnrollStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<EnrollInfoViewController>(EnrollInfoViewController::kClassName);
  classes.registerClass<NoticeInfoViewController>(NoticeInfoViewController::kClassName);
}
