/*
 * Makes the exam information screen reachable by name: the two answer classes, the layout and the
 * screen each go into their registry, so this must run before a lookup by name needs them.
 */
#include "elearning/exam/info/ElearningExamInfo.h"

#include "appframework/ActiveObject.h"
#include "appframework/NibRegistry.h"
#include "elearning/exam/info/ExamOnlineEntity.h"
#include "elearning/exam/info/ExamOnlineInfoViewController.h"
#include "platform/base/ClassFactory.h"

void ElearningExamInfo::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<ExamOnlineEntity>();
  classes.add<ExamOnlineData>();
  appfw::NibRegistry::shared().registerNib(ExamOnlineInfoViewController::kNibName,
                                           &ExamOnlineInfoViewController::buildNib);
  plat::ClassFactory::shared().registerClass<ExamOnlineInfoViewController>("ExamOnlineInfoViewController");
}
