/*
 * Runs the start-up of every feature module and then makes the shell's own classes known by name.
 * The core and the shared UI go first, the models and services follow, and the views and screens
 * built on them come after. The class factory is the state the last part fills: once a name is in
 * it, other modules can open that screen without including its header. A new module belongs after
 * the ones it uses and before the code that opens it by name.
 */
#include "elearning/shell/ElearningShellStartup.h"

#include "elearning/account/Login/ElearningLoginStartup.h"
#include "elearning/account/More/ElearningMoreStartup.h"
#include "elearning/catalogue/banner/BannerResponse.h"
#include "elearning/catalogue/model/CatalogueModel.h"
#include "elearning/catalogue/screens/CatalogueScreensStartup.h"
#include "elearning/course/model/ElearningCourseModel.h"
#include "elearning/course/mycourse/MyCourseStartup.h"
#include "elearning/course/screens/CourseScreensStartup.h"
#include "elearning/course/views/CourseViewsStartup.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Download/ElearningDownloadViewStartup.h"
#include "elearning/exam/info/ElearningExamInfo.h"
#include "elearning/exam/screens/ElearningExamScreens.h"
#include "elearning/exam/service/ElearningExamService.h"
#include "elearning/qa/model/ElearningQaModel.h"
#include "elearning/qa/screens/QAScreensStartup.h"
#include "elearning/questions/answer/ElearningQuestionAnswer.h"
#include "elearning/questions/prepare/ElearningQuestionPrepare.h"
#include "elearning/questions/screens/ElearningQuestionScreens.h"
#include "elearning/questions/service/ElearningQuestionService.h"
#include "elearning/shell/AllStudyViewController.h"
#include "elearning/shell/Elearning2Component.h"
#include "elearning/shell/ExpCourseViewController.h"
#include "elearning/shell/LeftSideDrawerCell.h"
#include "elearning/shell/LeftSideDrawerViewController.h"
#include "elearning/shell/LeftSideUserInfoCell.h"
#include "elearning/shell/NotApplyTrainTipView.h"
#include "elearning/shell/RZMainTabViewController.h"
#include "elearning/shell/TaskRemindCtrl.h"
#include "elearning/shell/ZUQLinkinFromThird.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "elearning/shell/core/ElearningCore.h"
#include "elearning/shell/ui/ElearningUiStartup.h"
#include "elearning/training/authe/AutheStartup.h"
#include "elearning/training/certification/CertificationScreensStartup.h"
#include "elearning/training/detail/TrainDetailStartup.h"
#include "elearning/training/enroll/EnrollScreensStartup.h"
#include "elearning/training/model/TrainingModels.h"
#include "elearning/training/ranking/RankingStartup.h"
#include "elearning/training/screens/TrainingScreensStartup.h"
#include "elearning/training/views/TrainingViewsStartup.h"
#include "elearning/video/Movie/VideoMovieStartup.h"
#include "elearning/video/View/VideoViewStartup.h"
#include "elearning/video/service/ElearningVideoService.h"
#include "platform/base/ClassFactory.h"

void elearningShellStartup() {
  // Stays at the top, since the module start-ups below build on the core.
  ElearningCore::start();
  elearningUiStartup();
  // From here to the video service come the data models and services, ahead of the login, view and
  // screen start-ups.
  DocumentModels::start();
  CatalogueModel::start();
  catalogueBannerStartup();
  ElearningCourseModel::start();
  TrainingModels::start();
  ElearningExamService::start();
  ElearningQuestionService::start();
  ElearningQaModel::start();
  ElearningVideoService::start();
  elearningLoginStartup();
  elearningMoreStartup();
  elearningDownloadViewStartup();
  courseViewsStartup();
  courseScreensStartup();
  myCourseStartup();
  trainingViewsStartup();
  trainingEnrollStartup();
  trainingCertificationStartup();
  trainingDetailStartup();
  trainingRankingStartup();
  trainingScreensStartup();
  trainingAutheStartup();
  elearningCatalogueScreensStartup();
  ElearningQuestionPrepare::start();
  ElearningQuestionScreens::start();
  ElearningQuestionAnswer::start();
  ElearningExamInfo::start();
  ElearningExamScreens::start();
  elearningVideoViewStartup();
  qaScreensStartup();
  elearningVideoMovieStartup();

  auto& classes = plat::ClassFactory::shared();
  // The text is the lookup key, so it must equal the name the opening code asks for, letter for
  // letter; renaming a C++ class does not change it.
  classes.registerClass<Elearning2Component>("Elearning2Component");
  classes.registerClass<RZMainTabViewController>("RZMainTabViewController");
  classes.registerClass<LeftSideDrawerViewController>("LeftSideDrawerViewController");
  classes.registerClass<TaskRemindCtrl>("TaskRemindCtrl");
  classes.registerClass<NotApplyTrainTipView>("NotApplyTrainTipView");
  // This name is the one Elearning2Component::makeStudyHome asks for, so after this call the main
  // address opens ZUQStudyVC and no longer falls back to the tab shell. The screen is made through
  // its own create(), so the factory gets a maker function, and the selector table is handed over
  // beside it because the maker only returns a plain Object.
  classes.registerClass(
      "ZUQStudyVC", [] { return std::static_pointer_cast<plat::Object>(ZUQStudyVC::create()); },
      &ZUQStudyVC::classSelectors());
  classes.registerClass<AllStudyViewController>("AllStudyViewController");
  classes.registerClass<ExpCourseViewController>("ExpCourseViewController");
  ZUQLinkinFromThird::installLinkinSources();
  // The drawer's two cell layouts are registered together with the classes, so the drawer screen
  // can be opened as soon as this function returns.
  LeftSideDrawerCell::registerNib();
  LeftSideUserInfoCell::registerNib();
}
