/*
 * Hosts the training progress table under a bar and drives it by board signals. targetId_ has to
 * be set before CREATE_VIEWS, because createViews copies it into the table. LOAD_DATAS uses that
 * table without a check, so it must come after CREATE_VIEWS.
 */
#include "elearning/course/mycourse/TrainingProgressViewController.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWBackgroundView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

// Makes targetId settable by name, so an opener can pass it without knowing this type.
const plat::KeyTable& TrainingProgressViewController::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<TrainingProgressViewController>(
              "targetId", [](const TrainingProgressViewController& s) { return plat::Value(s.targetId_); },
              [](TrainingProgressViewController& s, const plat::Value& v) {
                s.targetId_ = v.integerValue();
              });
  return table;
}

void TrainingProgressViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      tableViewTrainingProgress_->loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      showNavigationBarAnimated(false);
      break;
    default:
      break;
  }
}

void TrainingProgressViewController::createViews() {
  if (!systemVersionLowerThan("7.0")) setEdgesForExtendedLayout(kRectEdgeNone);
  view()->setBackgroundColor(plat::Color::whiteColor());
  navigationView()->setHidden(true);
  setTitle(localStringByKey("ls_pro_of_train"));
  // The button's handler holds the controller weakly: the controller's own navigation item holds
  // the button, and a strong capture would keep all of them alive.
  const std::weak_ptr<TrainingProgressViewController> weakMe = self<TrainingProgressViewController>();
  navigationItem().setLeftBarButtonItem(course_screens::backBarButtonItem([weakMe](plat::Control&) {
    if (const auto me = weakMe.lock()) me->popViewCtrl();
  }));
  // The table takes what the bar leaves: a screen 568 high gives 568 - 64 = 504, or 524 with the
  // 44-point bar.
  const double barHeight = systemVersionLowerThan("7.0") ? 44 : 64;
  const plat::Rect app = plat::Screen::main().bounds();
  tableViewTrainingProgress_ =
      TrainingProgressTableView::create({{0, barHeight}, {app.width(), app.height() - barHeight}});
  tableViewTrainingProgress_->targetId = targetId_;
  tableViewTrainingProgress_->setContentSize({app.width(), app.height() - barHeight});
  view()->addSubview(tableViewTrainingProgress_);
}

void TrainingProgressViewController::popViewCtrl() {
  // Stops the model's reports before the pop, so no answer reloads a table that is on its way out.
  if (tableViewTrainingProgress_) tableViewTrainingProgress_->removeModelObserver();
  if (const auto nav = navigationController()) nav->popViewController(true);
}
