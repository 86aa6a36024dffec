/*
 * Shows courses as a list of names and hands the tapped one to a delegate. arrData_ holds the
 * course entities and tableArray_ the row texts derived from them, so a change to the first has to
 * be followed by rebuildRows and a table reload. loadData fills arrData_ from the model's cache or
 * starts a request whose answer arrives in ApiRoutine. isAskThemeChoose_ removes the all-courses
 * row, which changes how rows map to arrData_, and also makes leaving without a choice answer the
 * delegate.
 */
#include "elearning/qa/screens/CourseChooseCtrl.h"

#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

const plat::Color kBackground = plat::Color::rgb255(240, 240, 240);
constexpr const char* kCellIdentifier = "Cell";
constexpr const char* kMarkImage = "faq_quiz_result";

// Moves the view vertically so that its middle lies at y, keeping x and size: a label 18 high
// centred at 30 gets the y origin 21.
void centreAt(const std::shared_ptr<plat::View>& view, double y) {
  plat::Rect frame = view->frame();
  frame.origin.y = y - frame.size.height / 2;
  view->setFrame(frame);
}

}  // namespace

// The two subviews are made once and stay with a reused cell, so cellForRow has to set their
// content for each row. The y origins, the label's width and the mark's x are provisional;
// layoutSubviews replaces them.
CourseChooseCell::CourseChooseCell(std::string reuseIdentifier)
    : plat::TableViewCell(Style::Default, std::move(reuseIdentifier)) {
  setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  courseNameLabel = std::make_shared<plat::Label>(plat::Rect{{30, 0}, {280, 18}});
  courseNameLabel->setTextColor(plat::Color::rgb255(0x33, 0x33, 0x33));
  courseNameLabel->setFont(plat::Font::systemFont(17));
  courseNameLabel->setBackgroundColor(plat::Color::clearColor());
  courseNameLabel->setText(localStringByKey("lk_all_courses"));
  contentView()->addSubview(courseNameLabel);
  const plat::Image mark = imageFrombundle(kMarkImage);
  const plat::Size size = qa::imageSizeOr(mark, {20, 20});
  imageViewSelect = std::make_shared<plat::ImageView>(plat::Rect{{320 - size.width - 30, 0}, size});
  imageViewSelect->setBackgroundColor(plat::Color::clearColor());
  imageViewSelect->setUserInteractionEnabled(true);
  contentView()->addSubview(imageViewSelect);
}

// Refits both views to the cell's current width. At a width of 375 with a mark 20 wide, the label
// spans 30 to 325 and the mark starts at 325, so a long name ends where the mark begins. A change
// to either margin has to change the 80 too.
void CourseChooseCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double width = frame().size.width;
  plat::Rect name = courseNameLabel->frame();
  name.size.width = width - 80;
  courseNameLabel->setFrame(name);
  plat::Rect mark = imageViewSelect->frame();
  mark.origin.x = width - mark.size.width - 30;
  imageViewSelect->setFrame(mark);
  centreAt(courseNameLabel, CourseChooseCell::kRowHeight / 2);
  centreAt(imageViewSelect, CourseChooseCell::kRowHeight / 2);
}

void CourseChooseCtrl::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto back = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  back->setImage(imageFrombundle("faq_bak_normal"));
  back->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  back->addTarget(self<CourseChooseCtrl>(), &CourseChooseCtrl::cancleTap, plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
}

void CourseChooseCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // The back button sits in the navigation controller's bar, so that bar is shown and the
      // screen's own navigationView is hidden.
      navigationView()->setHidden(true);
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      // Leaving the new question's course step without a choice keeps the course it had.
      if (isAskThemeChoose_) {
        // Cleared before the call, so a further disappearance does not answer again.
        isAskThemeChoose_ = false;
        if (delegate_) delegate_->changeQACoueseTitle(course_Title_, courseId_);
      }
      break;
    default:
      break;
  }
}

void CourseChooseCtrl::createViews() {
  tableArray_.clear();
  // Gives the table its first row while the courses are still being fetched; rebuildRows later
  // writes the whole list anew.
  if (!isAskThemeChoose_) tableArray_.push_back(localStringByKey("lk_all_courses"));
  bgView_ = std::make_shared<plat::View>(view()->bounds());
  bgView_->setBackgroundColor(kBackground);
  bgView_->setOpaque(true);
  view()->addSubview(bgView_);
  // The table loses in height what it is moved down, so it ends at the bottom of the background:
  // 568 high with a top of 64 gives 504.
  const double top = systemVersionLowerThan("7.0") ? 44 : 64;
  const plat::Size size = bgView_->frame().size;
  d_tableview_ = std::make_shared<JWTableView>(plat::Rect{{0, top}, {size.width, size.height - top}},
                                               plat::TableView::Style::Plain);
  const auto me = self<CourseChooseCtrl>();
  d_tableview_->set_delegate(me, me, me);
  d_tableview_->setBackgroundColor(kBackground);
  d_tableview_->setSeparatorColor(SkinManage::shareInstance()->colorScheme().uiTablecellSperatorlineColor);
  d_tableview_->setTableFooterView(std::make_shared<plat::View>(plat::Rect{}));
  bgView_->addSubview(d_tableview_);
  loadData();
}

// A filled cache is shown at once and sends no request. With an empty one getData is called, and
// the rows stay as they are until ApiRoutine gets the answer.
void CourseChooseCtrl::loadData() {
  // ApiRoutine appends to this list, so without the clearing a second load would show the courses
  // twice.
  arrData_.clear();
  // A replaced model's answer is never shown.
  if (model_) model_->removeObserver(this);
  model_ = appfw::Model::modelWithObserver<CourseModel>(self<appfw::MessageResponder>());
  model_->setTargetId(targetId_);
  model_->loadCache();
  if (model_->courseArray().empty()) {
    model_->getData();
    return;
  }
  arrData_ = model_->courseArray();
  rebuildRows();
  // This method is public and can run before createViews, when there is no table yet.
  if (d_tableview_) d_tableview_->reloadData();
}

// Keeps the order of arrData_, because courseOfRow finds a course by its position. Two courses
// give three texts, or two while a new question's course is chosen.
void CourseChooseCtrl::rebuildRows() {
  tableArray_.clear();
  if (!isAskThemeChoose_) tableArray_.push_back(localStringByKey("lk_all_courses"));
  // The open courses' target (2) lists its courses as a train does: a choice of "all" alone is
  // no choice for a learner who studies open courses.
  for (const auto& course : arrData_)
    tableArray_.push_back(course->Name());
}

std::shared_ptr<CourseEntity> CourseChooseCtrl::courseOfRow(long row) const {
  // Undoes the shift made by the all-courses row: with it, row 0 gives -1 and so no course, and
  // row 1 gives arrData_[0]; without it, row 0 gives arrData_[0].
  const long index = row - (isAskThemeChoose_ ? 0 : 1);
  if (index < 0 || static_cast<std::size_t>(index) >= arrData_.size()) return nullptr;
  return arrData_[static_cast<std::size_t>(index)];
}

// Stops listening before the pop, so an answer still under way does not reach the screen being
// left. The delegate is left to the WILL_DISAPPEAR case.
void CourseChooseCtrl::cancleTap() {
  if (model_) model_->removeObserver(this);
  if (const auto nav = navigationController()) nav->popViewController(true);
}

// The sending state puts up the loading tips; a later state takes them down before its outcome is
// looked at, so a failure clears them too. A failure leaves the rows unchanged.
void CourseChooseCtrl::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !routine->isResClass(CourseModel::kResponseClass)) return;
  if (message.sending()) {
    presentLoadingTips("");
    return;
  }
  dismissTips();
  if (d_tableview_) d_tableview_->finishReloadingData();
  if (!message.succeed()) return;
  if (const auto response = std::dynamic_pointer_cast<CourseResponse>(routine->respone()))
    for (auto& course : response->Data())
      arrData_.push_back(std::move(course));
  rebuildRows();
  if (d_tableview_) d_tableview_->reloadData();
}

long CourseChooseCtrl::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(tableArray_.size());
}

std::optional<double> CourseChooseCtrl::heightForRow(plat::TableView&, plat::IndexPath) {
  return CourseChooseCell::kRowHeight;
}

// A dequeued cell may have served another row, so both branches below set the mark's image and
// hidden state.
plat::TableViewCellPtr CourseChooseCtrl::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<CourseChooseCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<CourseChooseCell>(kCellIdentifier);
    auto selected = std::make_shared<plat::View>(cell->bounds());
    selected->setBackgroundColor(plat::Color::rgb255(0xE4, 0xE4, 0xE4));
    cell->setSelectedBackgroundView(selected);
  }
  const bool inRange = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < tableArray_.size();
  const std::string text = inRange ? tableArray_[static_cast<std::size_t>(indexPath.row)] : std::string();
  cell->courseNameLabel->setText(text);
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::None);
  // The range test matters here as well: an index out of range yields an empty text, which would
  // match an empty course_Title_ and get the mark.
  if (inRange && course_Title_ == text) {
    const plat::Image mark = imageFrombundle(kMarkImage);
    const plat::Size size = qa::imageSizeOr(mark, {20, 20});
    cell->imageViewSelect->setImage(mark);
    // The size has to be set here, since layoutSubviews keeps it and works out just the position
    // again, from the cell's width instead of the screen's.
    cell->imageViewSelect->setFrame({{plat::Screen::main().bounds().size.width - size.width - 30,
                                      cell->imageViewSelect->frame().origin.y},
                                     size});
    cell->imageViewSelect->setHidden(false);
    // Drawing the marked row is also what puts the chosen course into the screen's title.
    setTitle(course_Title_);
  } else {
    cell->imageViewSelect->setImage(plat::Image());
    cell->imageViewSelect->setHidden(true);
  }
  cell->setNeedsLayout();
  return cell;
}

void CourseChooseCtrl::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= tableArray_.size()) return;
  if (choosetype_ == 1)
    qa::sendAnalytics("EL_my_QA2_filter", "筛选课程");
  else
    qa::sendAnalytics("EL_my_QA2_confirm_course", "明确提问课程");
  // Stored before the reload below, because cellForRow marks the row whose text equals
  // course_Title_.
  course_Title_ = tableArray_[static_cast<std::size_t>(indexPath.row)];
  const auto course = courseOfRow(indexPath.row);
  // The all-courses row has no entity, so it is reported with its own text and a default Value as
  // the id.
  courseId_ = course ? course->Id() : plat::Value();
  table.reloadData();
  if (delegate_) {
    if (myType_ == kNoteType)
      delegate_->changeNoteCoueseTitle(course_Title_, courseId_);
    else
      delegate_->changeQACoueseTitle(course_Title_, courseId_);
  }
  // Cleared before the pop, or the WILL_DISAPPEAR case would answer the delegate a second time.
  isAskThemeChoose_ = false;
  if (const auto nav = navigationController()) nav->popViewController(true);
}
