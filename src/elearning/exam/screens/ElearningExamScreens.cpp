/*
 * Fills two shared registries at start-up, after which other code needs only a class name to make
 * these records and screens. The three record classes must be known before an offline information
 * answer is unpacked, since the model and the property tables refer to them by name.
 */
#include "elearning/exam/screens/ElearningExamScreens.h"

#include "appframework/ActiveObject.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoList.h"
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoViewController.h"
#include "elearning/exam/screens/ExamQuestionCardCtrl.h"
#include "elearning/exam/screens/ExamScoreStatisticsCtrl.h"
#include "elearning/exam/screens/ExamViewController.h"
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrl.h"
#include "platform/base/ClassFactory.h"

void ElearningExamScreens::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<ExamOfflineInfoList1>();
  classes.add<ExamOfflineInfoList2>();
  classes.add<ExamOfflineInfoList3>();
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass<ExamQuestionCardCtrl>("ExamQuestionCardCtrl");
  factory.registerClass<SubjectiveQuestionAnswerCtrl>("SubjectiveQuestionAnswerCtrl");
  // Must equal kExamScreenClass of ExamOnlineInfoViewController, which looks the exam screen up
  // under this key.
  factory.registerClass<ExamViewController>("ExamViewController");
  factory.registerClass<ExamScoreStatisticsCtrl>("ExamScoreStatisticsCtrl");
  factory.registerClass<ExamOfflineInfoViewController>("ExamOfflineInfoViewController");
}
