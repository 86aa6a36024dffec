/*
 * Makes the course screens creatable by class name through the shared class factory and registers
 * the interface resources of the brief and its condition row. It has to run before a class name
 * listed here is looked up: the course pager, for one, asks the factory for its pages and falls
 * back to a bare controller when it gets none.
 */
#include "elearning/course/screens/CourseScreensStartup.h"

#include "elearning/course/screens/CourseBriefConditionTableViewCell.h"
#include "elearning/course/screens/CourseBriefIntroduceViewController.h"
#include "elearning/course/screens/CourseDetailViewController.h"
#include "elearning/course/screens/CourseMainTableView.h"
#include "elearning/course/screens/CourseMainViewController.h"
#include "elearning/course/screens/CoursePracticeMiniView.h"
#include "elearning/course/screens/CourseScrollViewController.h"
#include "elearning/course/screens/EvaluationMineViewController.h"
#include "platform/base/ClassFactory.h"

void courseScreensStartup() {
  auto& classes = plat::ClassFactory::shared();
  classes.registerClass<CourseMainViewController>(CourseMainViewController::kClassName);
  classes.registerClass<CourseDetailViewController>(CourseDetailViewController::kClassName);
  classes.registerClass<CourseScrollViewController>(CourseScrollViewController::kClassName);
  classes.registerClass<CourseBriefIntroduceViewController>(CourseBriefIntroduceViewController::kClassName);
  classes.registerClass<EvaluationMineViewController>(EvaluationMineViewController::kClassName);
  CourseBriefIntroduceViewController::registerNib();
  CourseBriefConditionTableViewCell::registerNib();
  classes.registerClass(
      CourseMainTableView::kClassName, [] { return CourseMainTableView::create(); },
      &CourseMainTableView::classSelectors());
  // The panel is built through its own create(), which without an argument gives a 320 × 180
  // frame. The selector table is passed as a static, so no panel has to exist to supply it.
  classes.registerClass(
      CoursePracticeMiniView::kClassName, [] { return CoursePracticeMiniView::create(); },
      &CoursePracticeMiniView::classSelectors());
}
