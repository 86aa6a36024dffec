/*
 * Asks for the day's task, then joins it with the course of the same Id from the stored target
 * list to make the single row. When that course is not stored, the target list is requested and
 * the row is tried once more on its answer; a progress notification takes the same second path.
 * Both answers arrive in ApiRoutine, which tells them apart by response class. The hours behind
 * the bar are not part of the row: they are read from the store again whenever a cell is filled.
 * detach ends the observing when the screen is left.
 */
#include "elearning/course/screens/DailyStudyViewController.h"

#include "elearning/course/screens/CourseMainPage.h"
#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/course/screens/DailyTaskTableViewCell.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

std::string decimal(const plat::Value& number) {
  return std::to_string(number.integerValue());
}

// The course as the account's stored target list has it now.
std::shared_ptr<CourseEntity> cachedCourse(const plat::Value& courseId) {
  // An Id that is not a number counts as not found, so an absent value is never looked up as some
  // integer.
  if (!courseId.isNumber()) return nullptr;
  // A new model reads the cache on each call, so a list stored by getThemeList is seen at once by
  // buildRow, cellForRow and didSelectRow. No observer is attached, so this lookup sends no answer
  // to the screen.
  const auto themes = appfw::Model::create<ThemeListModel>();
  themes->loadCache();
  return themes->getCourse(courseId.integerValue());
}

}  // namespace

void DailyStudyViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS: {
      getStudyTaskArray();
      // The block holds the screen weakly; a strong pointer here would let the notification center
      // keep it alive.
      std::weak_ptr<DailyStudyViewController> weakMe = self<DailyStudyViewController>();
      plat::NotificationCenter::defaultCenter()->addObserver(
          self<DailyStudyViewController>(), kProgressChangeNotification, [weakMe](const plat::Notification&) {
            if (const auto me = weakMe.lock()) me->refreshData();
          });
      break;
    }
    // The back button was put on the navigation item, so the controller's own bar must give way to
    // the navigation bar on each appearance.
    case appfw::BoardSignal::WILL_APPEAR:
      navigationView()->setHidden(true);
      showNavigationBarAnimated(false);
      break;
    case appfw::BoardSignal::FREE_DATAS:
      detach();
      break;
    default:
      break;
  }
}

void DailyStudyViewController::createViews() {
  setTitle(localStringByKey("ls_Learning_Daily"));
  std::weak_ptr<DailyStudyViewController> weakMe = self<DailyStudyViewController>();
  navigationItem().setLeftBarButtonItem(course_screens::backBarButtonItem([weakMe](plat::Control&) {
    if (const auto me = weakMe.lock()) me->leftButtonPress();
  }));
  if (!systemVersionLowerThan("7.0")) setEdgesForExtendedLayout(kRectEdgeNone);
  tableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(plat::Color::rgb255(240, 240, 240));
  const auto me = self<DailyStudyViewController>();
  tableView_->setDataSource(std::weak_ptr<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<plat::TableViewDelegate>(me));
  view()->addSubview(tableView_);
}

// Runs on the back tap and again on FREE_DATAS, so it has to bear being called twice and before
// either model exists.
void DailyStudyViewController::detach() {
  if (myDailyStudyTaskModel_) myDailyStudyTaskModel_->removeObserver(this);
  if (themeListModel_) themeListModel_->removeObserver(this);
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void DailyStudyViewController::leftButtonPress() {
  // Detached before the pop, so an answer or progress notification that comes during the
  // transition no longer rebuilds the row.
  detach();
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void DailyStudyViewController::setLoading(bool shown) {
  if (const auto& loading = loadingView()) loading->setHidden(!shown);
}

void DailyStudyViewController::getStudyTaskArray() {
  myDailyStudyTaskModel_ = appfw::Model::modelWithObserver<GetMyDailyStudyTaskModel>(self());
  myDailyStudyTaskModel_->firstPage();
}

void DailyStudyViewController::getThemeList() {
  // Progress changes can start a new request while an older one is still open. ApiRoutine matches
  // by class and not by model instance, so the old model is let go first or its late answer would
  // be taken for the new one's.
  if (themeListModel_) themeListModel_->removeObserver(this);
  themeListModel_ = appfw::Model::modelWithObserver<ThemeListModel>(self());
  themeListModel_->getThemeListData();
}

void DailyStudyViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // The task model is tested first; an answer that belongs to neither model is ignored, as is one
  // for a model not yet created.
  if (myDailyStudyTaskModel_ && routine->isResClass(myDailyStudyTaskModel_->entityClassLevel1()))
    taskAnswered(*routine);
  else if (themeListModel_ && routine->isResClass(themeListModel_->entityClassLevel1()))
    themesAnswered(*routine);
}

void DailyStudyViewController::taskAnswered(const ::ApiRoutine& routine) {
  if (routine.sending()) {
    setLoading(true);
    return;
  }
  if (routine.succeed()) {
    // The link info gets the task's Ids and creation time as decimal text before the row is tried,
    // so it is filled even when the course is not stored yet.
    if (const auto& task = myDailyStudyTaskModel_->dailyStudyTask()) {
      const auto link = ZUQLinkinInfo::shareInstance();
      link->targetId = decimal(task->TargetId());
      link->courseId = decimal(task->CourseId());
      link->taskId = decimal(task->DailyTaskId());
      link->inTime = decimal(task->CreateTime());
    }
    // The loading view stays until the target list has answered.
    if (!buildRow()) getThemeList();
    return;
  }
  // Reached when the request ended without success. The loading view goes in each such case, but
  // only a failure shows a message.
  setLoading(false);
  if (routine.failed()) presentFailureTips(routine.errorMessage());
}

void DailyStudyViewController::themesAnswered(const ::ApiRoutine& routine) {
  // The sending state shows no loading view, so a refresh after a progress change leaves the card
  // visible. On the first load the view is still up from taskAnswered and is hidden below.
  if (routine.sending()) return;
  setLoading(false);
  // The result is not used: if the course is still missing after the list answered, no further
  // request is made, which keeps the two steps from looping.
  if (routine.succeed()) buildRow();
}

// Both lookups come before taskArray_ is touched, so a false result leaves the row already shown
// as it was. On success the whole array is replaced, never appended to, which keeps it at one row
// however often the list is refreshed.
bool DailyStudyViewController::buildRow() {
  const auto task = myDailyStudyTaskModel_ ? myDailyStudyTaskModel_->dailyStudyTask() : nullptr;
  if (!task) return false;
  const auto course = cachedCourse(task->CourseId());
  if (!course) return false;
  taskArray_ = {plat::Value::dictionary({
      {"AllFinishNeed", task->AllFinishNeed()},
      {"AllFinishRemain", task->AllFinishRemain()},
      {"NoCourse", task->NoCourse()},
      {"DailyTaskId", task->DailyTaskId()},
      {"ProjectId", task->ProjectId()},
      {"TrainId", task->TrainId()},
      {"TargetId", task->TargetId()},
      {"CourseId", task->CourseId()},
      {"Title", plat::Value(course->Name())},
      {"Summary", plat::Value(course->Summary())},
      {"LogoUrl", plat::Value(course->LogoUrl())},
      {"CreateTime", task->CreateTime()},
      {"Status", task->Status()},
      {"Money", task->Money()},
      {"Exp", task->Exp()},
  })};
  tableView_->reloadData();
  setLoading(false);
  return true;
}

long DailyStudyViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(taskArray_.size());
}

std::optional<double> DailyStudyViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return DailyTaskTableViewCell::heightOfCell();
}

plat::TableViewCellPtr DailyStudyViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<DailyTaskTableViewCell>(
      table.dequeueReusableCell(DailyTaskTableViewCell::kReuseIdentifier));
  if (!cell) cell = DailyTaskTableViewCell::cellWithReuseIdentifier(DailyTaskTableViewCell::kReuseIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the array gets the card without data instead of an out-of-range read.
  if (row >= taskArray_.size()) return cell;
  const plat::Value& entry = taskArray_[row];
  GET(cell->courseLogoView(), entry["LogoUrl"].stringValue(), imageFrombundle("course_default"), 1);
  // The label starts at the card's left edge, so the spaces serve as the text's margin.
  cell->courseTitleLabel()->setText("    " + entry["Title"].stringValue());
  // The course is read afresh for its current hours, and zero total hours are skipped because they
  // are the divisor below. With a card 300 wide, 3 of 12 hours give a bar of 300 * 3 / 12 = 75.
  // More hours studied than planned make the bar wider than the card, whose clipping cuts it off.
  if (const auto course = cachedCourse(entry["CourseId"]);
      course && course->CourseHour().doubleValue() != 0) {
    plat::Rect bar = cell->sepView()->frame();
    bar.size.width = cell->containerView()->frame().size.width * course->UserHour().doubleValue() /
                     course->CourseHour().doubleValue();
    cell->sepView()->setFrame(bar);
  }
  return cell;
}

void DailyStudyViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= taskArray_.size()) return;
  const plat::Value& entry = taskArray_[row];
  // The course may have left the store since the row was built. The page is then still made, with
  // an empty entity and the courseId to go by.
  const auto course = cachedCourse(entry["CourseId"]);
  const auto page = makeCourseMainPage(plat::Value::dictionary({
      {"taskId", plat::Value(decimal(entry["DailyTaskId"]))},
      {"entity", course ? plat::Value(std::static_pointer_cast<plat::Object>(course)) : plat::Value()},
      {"targetId", plat::Value(entry["TargetId"].integerValue())},
      {"courseId", plat::Value(entry["CourseId"].integerValue())},
  }));
  if (!page) return;
  if (const auto nav = navigationController()) nav->pushViewController(page, true);
}
