/*
 * Shows a single-choice list of courses under a fixed "all courses" row and hands the choice on
 * according to myType_. Rows come from the model's cache or, if that is empty, from the server;
 * both ways end in rebuildRows, which flattens the targets into tableArray_. The chosen id in
 * courseId_ decides which row carries the mark, and drawing that row also sets the title. Row 0
 * must exist before the rows are rebuilt, which loadData sees to.
 */
#include "elearning/shell/ExpCourseViewController.h"

#include "appframework/TipCenter.h"
#include "elearning/course/screens/ExperienceFilterViewController.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using plat::Value;

namespace {

// One course: its name, and the mark when it is the chosen one.
class CourseChooseRow : public plat::TableViewCell {
 public:
  CourseChooseRow(Style style, std::string identifier) : plat::TableViewCell(style, std::move(identifier)) {
    courseNameLabel = std::make_shared<plat::Label>(plat::Rect{{15, 15}, {240, 30}});
    // The x position here is provisional; cellForRow moves the mark to the right edge once the
    // table's width is known.
    imageViewSelect = std::make_shared<plat::ImageView>(plat::Rect{{0, 20}, {20, 20}});
    contentView()->addSubview(courseNameLabel);
    contentView()->addSubview(imageViewSelect);
  }
  std::string className() const override { return "CourseChooseCell"; }
  std::shared_ptr<plat::Label> courseNameLabel;
  std::shared_ptr<plat::ImageView> imageViewSelect;
};

// Ids are compared as integers, so "12" and 12 match. A null id matches nothing, not even another
// null, so a course without an id is never marked.
bool sameId(const Value& a, const Value& b) {
  return !a.isNull() && !b.isNull() && a.longLongValue() == b.longLongValue();
}

}  // namespace

// Does nothing when rows exist, so it can be called before every load. The entry has Id 0, so a
// chosen id of 0 marks this row.
void ExpCourseViewController::ensureAllCoursesRow() {
  if (!tableArray_.empty()) return;
  auto all = std::make_shared<CourseEntity>();
  all->setValue("Id", Value(0));
  all->setValue("Name", Value(localStringByKey("lk_all_courses")));
  tableArray_.push_back(all);
}

void ExpCourseViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      const auto& colors = SkinManage::shareInstance()->colorScheme();
      titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {200, 44}});
      titleLabel_->setTextAlignment(plat::TextAlignment::Center);
      titleLabel_->setTextColor(colors.navThemeTitleColor);
      navigationItem().setTitleView(titleLabel_);
      showTitle(localStringByKey("lk_all_courses"));
      auto back = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
      back->setImage(imageFrombundle("faq_bak_normal"));
      back->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
      back->addTarget(self<ExpCourseViewController>(), &ExpCourseViewController::cancleTap,
                      plat::kTouchUpInside);
      navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));

      // Starts from an empty list, so creating the views again does not keep rows from an earlier
      // round.
      tableArray_.clear();
      ensureAllCoursesRow();
      const auto bounds = view()->bounds();
      bgView_ = std::make_shared<plat::View>(bounds);
      bgView_->setBackgroundColor(plat::Color::rgb255(0xF0, 0xF0, 0xF0));
      view()->addSubview(bgView_);
      // The bar is 44 points high; from iOS 7 on the view also runs under the 20-point status bar,
      // giving 64. The same value is taken off the height, so a view 568 high leaves a table of
      // 504.
      const double top = systemVersionLowerThan("7.0") ? 44 : 64;
      d_tableview_ = std::make_shared<JWTableView>(
          plat::Rect{{0, top}, {bounds.size.width, bounds.size.height - top}}, plat::TableView::Style::Plain);
      d_tableview_->setBackgroundColor(plat::Color::rgb255(0xF0, 0xF0, 0xF0));
      d_tableview_->setSeparatorColor(plat::Color::rgb255(0xC8, 0xC8, 0xC8));
      // An empty footer keeps the plain table from drawing separators for unused rows below the
      // last course.
      d_tableview_->setTableFooterView(std::make_shared<plat::View>());
      // cellForRow casts the dequeued cell to CourseChooseRow and uses it directly, so this maker
      // must keep returning that type.
      d_tableview_->registerCell(kCellIdentifier, [](const std::string& id) {
        return std::make_shared<CourseChooseRow>(plat::TableViewCell::Style::Default, id);
      });
      const auto me = self<ExpCourseViewController>();
      d_tableview_->set_delegate(me, me, me);
      view()->addSubview(d_tableview_);
      loadData();
      break;
    }
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // The title label and back button sit in the navigation item, so the inherited bar is hidden
      // and the system one shown.
      if (navigationView()) navigationView()->setHidden(true);
      showNavigationBarAnimated(false);
      break;
    default:
      break;
  }
}

// The label replaces the system title in the bar, so both are set to keep them in step. It is null
// until the views are created.
void ExpCourseViewController::showTitle(const std::string& title) {
  setTitle(title);
  if (titleLabel_) titleLabel_->setText(title);
}

void ExpCourseViewController::loadData() {
  ensureAllCoursesRow();
  // Every load makes a new model; detaching from the old one first keeps its late answer from
  // reaching this screen.
  if (model_) model_->removeObserver(this);
  model_ = appfw::Model::modelWithObserver<ThemeListModel>(
      std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  model_->loadCache();
  // Cached targets are shown without asking the server. The test counts targets, not courses, so a
  // cached target with no courses also prevents the request.
  if (model_->contentArray().empty()) {
    model_->getThemeListData();
    return;
  }
  rebuildRows();
}

void ExpCourseViewController::rebuildRows() {
  arrData_ = model_->contentArray();
  // Copied out before the list is replaced, because the assignment below destroys the element that
  // front() refers to. Two targets with 2 and 1 courses give 1 + 2 + 1 = 4 rows; a course found
  // under two targets is listed twice.
  const auto all = tableArray_.front();
  tableArray_ = {all};
  for (const auto& target : arrData_)
    if (target)
      for (const auto& course : target->Courses())
        if (course) tableArray_.push_back(course);
  if (d_tableview_) d_tableview_->reloadData();
}

void ExpCourseViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Takes only answers for this model's entity class; other messages leave the tips and the table
  // alone.
  if (!routine || !model_ || !routine->isResClass(model_->entityClassLevel1())) return;
  auto& tips = appfw::TipCenter::shared();
  // Called more than once per request: the sending state puts up the loading tip and returns, and
  // a later state takes it down.
  if (message.sending()) {
    tips.presentLoadingTips("", view());
    return;
  }
  tips.dismissTips();
  if (d_tableview_) d_tableview_->finishReloadingData();
  // After a failure the existing rows stay, so the list still offers at least "all courses".
  if (message.succeed()) rebuildRows();
}

void ExpCourseViewController::cancleTap() {
  // Detached before leaving, so an answer still under way does not come back to a screen that is
  // gone.
  if (model_) model_->removeObserver(this);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void ExpCourseViewController::leftButtonPress() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void ExpCourseViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) {
    leftButtonPress();
    return;
  }
  BaseViewController::defaultMsgCenter(tag);
}

long ExpCourseViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(tableArray_.size());
}

std::optional<double> ExpCourseViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr ExpCourseViewController::cellForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  const auto cell =
      std::dynamic_pointer_cast<CourseChooseRow>(table.dequeueReusableCell(kCellIdentifier, indexPath));
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(plat::Color::rgb255(0xE4, 0xE4, 0xE4));
  cell->setSelectedBackgroundView(selected);
  const auto& course = tableArray_[static_cast<std::size_t>(indexPath.row)];
  cell->courseNameLabel->setText(course->Name());
  cell->courseNameLabel->setCenter({cell->courseNameLabel->center().x, 30});
  const double width = table.frame().size.width;
  // Drawing the chosen row also updates the title, so the title follows courseId_ when that row
  // comes into view.
  if (sameId(course->Id(), courseId_)) {
    cell->imageViewSelect->setImage(imageFrombundle(kMarkImage));
    // In a table 320 wide the centre lies at 290, so the 20-point mark spans 280 to 300.
    cell->imageViewSelect->setCenter({width - 30, 30});
    cell->imageViewSelect->setHidden(false);
    course_Title_ = course->Name();
    showTitle(course_Title_);
  } else {
    // Cells are reused, so the mark must be hidden explicitly or it would show up on a row that
    // was not chosen.
    cell->imageViewSelect->setHidden(true);
  }
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::None);
  return cell;
}

void ExpCourseViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The first row leaves by the same path as the back button: courseId_ stays as it was and the
  // delegate is not called.
  if (indexPath.row == 0) {
    cancleTap();
    return;
  }
  const auto course = tableArray_[static_cast<std::size_t>(indexPath.row)];
  course_Title_ = course->Name();
  courseId_ = course->Id();
  table.reloadData();
  // Both parts of the two-part selectors travel in this one dictionary, so the receiver reads them
  // by the keys "title" and "courseId".
  const Value choice = Value::dictionary({{"title", Value(course_Title_)}, {"courseId", courseId_}});
  if (myType_ == "note") {
    if (delegate_) delegate_->performSelector("changeNoteCoueseTitle:courseId:", Value(), choice);
    isAskThemeChoose_ = false;
    if (const auto navigation = navigationController()) navigation->popViewController(true);
  } else if (myType_ == "Exp") {
    // This list stays on the navigation stack below the filter screen, so going back returns to it
    // with the mark on the chosen course.
    auto experiences = std::make_shared<ExperienceFilterViewController>();
    experiences->setCourseId(std::to_string(courseId_.longLongValue()));
    experiences->setCourseName(course_Title_);
    if (const auto navigation = navigationController()) navigation->pushViewController(experiences, true);
  } else {
    // Every type other than "note" and "Exp", an empty one included, is reported to the delegate
    // as a Q&A choice.
    if (delegate_) delegate_->performSelector("changeQACoueseTitle:courseId:", Value(), choice);
    isAskThemeChoose_ = false;
    if (const auto navigation = navigationController()) navigation->popViewController(true);
  }
}
