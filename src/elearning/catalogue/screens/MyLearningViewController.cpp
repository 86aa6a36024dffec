/*
 * Shows the learner's index as foldable sections of courses and opens the course home for a tapped
 * row. Board signals drive the setup: the views are created first, then the index model is loaded
 * from its cache and asked for its first page. Replies arrive in ApiRoutine, which settles the
 * empty view, reloads the table and ends the refresh. The table callbacks read the model's current
 * sections through sectionAt and courseAt, which answer null for an index out of range, and the
 * table itself keeps which sections are folded.
 */
#include "elearning/catalogue/screens/MyLearningViewController.h"

#include <fmt/format.h>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr LocalString kTitle{"ls_course_tab"};
constexpr long long kMoreButtonTag = 2;
constexpr const char* kCoursePlaceholder = "courseList_default";
const plat::Color kBackground = plat::Color::rgb255(0xEE, 0xEE, 0xEE);
const plat::Color kRowBackground = plat::Color::rgb255(0xF7, 0xF7, 0xF7);
const plat::Color kHeaderBorder = plat::Color::rgb255(225, 225, 225);
const plat::Color kCountColor = plat::Color::rgb255(0x81, 0x81, 0x81);

std::string text(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

// No value means a type without a heading: the header then has no title but can still be folded. A
// "train" section titled "Safety" reads as the word for train, a colon and "Safety"; "recommend"
// and "other" ignore the section's own title.
std::optional<std::string> headerText(const IndexEntity& section) {
  const auto type = section.type();
  if (type == "job") return plat::formatText(text("lk_my_career_goal"), {section.title()});
  if (type == "train") return plat::formatText("%@:%@", {text("lk_train"), section.title()});
  if (type == "recommend") return text("lk_train");
  if (type == "other") return text("lk_open_course");
  return std::nullopt;
}

// "%2d%@": the count padded to two places with a blank, then the kind.
std::string countText(int count, const std::string& key) {
  // 5 becomes " 5" and 12 stays "12"; a longer number such as 123 is not cut.
  return fmt::format("{:>2}", count) + text(key);
}

}  // namespace

void MyLearningViewController::handleBoardSignal(appfw::BoardSignal signal) {
  // The base class handles each signal first, so the code below works on a screen the base has
  // already prepared.
  CenterDrawerViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      view()->setBackgroundColor(kBackground);
      break;
    default:
      break;
  }
}

// Meant to run once per screen: another run would add a second table and register the observers
// again.
void MyLearningViewController::createViews() {
  if (!systemVersionLowerThan("7.0")) {
    setEdgesForExtendedLayout(kRectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(false);
  }
  // The study home's own bar is the one seen; this one only carries the title and buttons.
  if (const auto& bar = navigationView()) {
    bar->setAlpha(0);
    bar->setTitle(std::string(kTitle), std::nullopt);
    bar->setRightBtnTitle("", "nav_more", "nav_more_hover", kMoreButtonTag);
  }
  setLeftPanPopCtrlEnabled(false);

  const double width = this->width();
  // Taken from the whole screen rather than from this view, and fixed at creation: a screen 667
  // high gives 667 - 123 = 544. The 10 matches the table's top offset.
  const double height = plat::Screen::main().bounds().size.height - 64 - 49 - 10;
  myTableView_ =
      std::make_shared<JWTableView>(plat::Rect{{0, 10}, {width, height}}, plat::TableView::Style::Plain);
  const auto me = self<MyLearningViewController>();
  myTableView_->set_delegate(me, me, me);
  myTableView_->setIsHideSection(true);
  myTableView_->setAutoRefreshHeader(true, false);
  myTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  myTableView_->setBackgroundColor(kBackground);
  view()->setBackgroundColor(kBackground);
  view()->addSubview(myTableView_);

  noDataView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, size()});
  noDataView_->setEmptyImg("general_null_icon_elearning", text("lk_mystudy_data_null"),
                           text("lk_no_content"));
  // Added after the table so that it lies over it. It stays hidden until a reply shows whether
  // there is anything to list.
  view()->addSubview(noDataView_);
  noDataView_->setHidden(true);

  const auto center = plat::NotificationCenter::defaultCenter();
  const std::weak_ptr<MyLearningViewController> weakSelf = me;
  // The callbacks hold the screen weakly, so being registered does not keep it alive, and a
  // notification arriving after its end does nothing.
  center->addObserver(me, kJoblistNeedToUpdate, [weakSelf](const plat::Notification&) {
    if (const auto screen = weakSelf.lock()) screen->JWTableViewDelegate_beginLoadData_Header();
  });
  center->addObserver(me, kCourseProcessChange, [weakSelf](const plat::Notification&) {
    if (const auto screen = weakSelf.lock()) screen->freshTableData();
  });
}

// The model has to be in place before the table reloads, because without one the table reports no
// sections. Cached sections are thus on screen while the first page is still being fetched. An
// empty cache does not bring up the empty view; that waits for the reply.
void MyLearningViewController::loadData() {
  modelIndex_ = appfw::Model::modelWithObserver<LearningIndexModel>(self<appfw::MessageResponder>());
  modelIndex_->loadCache();
  if (myTableView_) myTableView_->reloadData();
  modelIndex_->firstPage();
}

void MyLearningViewController::freshTableData() {
  // A notification can arrive after the views exist but before loadData has made the model; it is
  // then ignored, and loadData asks for the first page anyway.
  if (modelIndex_) modelIndex_->firstPage();
}

void MyLearningViewController::sectionBtnPress(plat::Control& button) {
  if (!myTableView_) return;
  // The tag is the section number that viewForHeader gave the button. The reload after it makes
  // the table ask again for the row counts and rebuild the header with the matching arrow.
  myTableView_->hideOrShowSectionWithSection(button.tag());
  myTableView_->reloadData();
}

void MyLearningViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // The model that reports a visit also has this screen as its observer. Comparing the result
  // class lets only the index's own replies change the list or end its refresh.
  if (!routine || !modelIndex_ || routine->resClassName() != modelIndex_->entityClassLevel1()) return;
  if (message.succeed()) {
    sayEmptyState();
    // Works in both directions: a first section arriving hides the empty view, and an index that
    // has become empty shows it.
    if (noDataView_) noDataView_->setHidden(!indexIsEmpty());
    if (myTableView_) myTableView_->reloadData();
  } else if (message.failed()) {
    sayEmptyState();
    // After a failure the view is only ever shown, and only with nothing listed, so sections from
    // the cache or an earlier load stay visible.
    if (noDataView_ && indexIsEmpty()) noDataView_->setHidden(false);
  } else {
    // A message that has neither succeeded nor failed is still under way, so the refresh must not
    // be ended yet.
    return;
  }
  if (myTableView_) myTableView_->finishReloadingData();
}

// Sets only the words. ApiRoutine calls it before deciding on visibility, so the view never
// appears with the text of an earlier outcome.
void MyLearningViewController::sayEmptyState() {
  if (!noDataView_ || !modelIndex_) return;
  // An index whose first page failed has not loaded: it says so, not that there is nothing to
  // learn; it is asked again when the network returns.
  const bool failed = modelIndex_->firstPageLoad().failed();
  noDataView_->textLab()->setText(text(failed ? "ls_course_list_failed" : "lk_mystudy_data_null"));
  noDataView_->subTextLab()->setText(failed ? "" : text("lk_no_content"));
}

bool MyLearningViewController::indexIsEmpty() const {
  // Counts sections, not courses: an index with one section and no courses in it is not empty, and
  // its header is still shown.
  return !modelIndex_ || !modelIndex_->indexsArr() || modelIndex_->indexsArr()->empty();
}

std::shared_ptr<IndexEntity> MyLearningViewController::sectionAt(long section) const {
  if (!modelIndex_ || !modelIndex_->indexsArr() || section < 0) return nullptr;
  const auto& sections = *modelIndex_->indexsArr();
  // The negative case is ruled out above, before the cast to an unsigned type. With two sections,
  // 0 and 1 are found and 2 gives null.
  return static_cast<std::size_t>(section) < sections.size() ? sections[section] : nullptr;
}

std::shared_ptr<IndexCourseEntity> MyLearningViewController::courseAt(plat::IndexPath indexPath) const {
  const auto section = sectionAt(indexPath.section);
  // Rows are checked like sections, so a path left over from before a reload gives null instead of
  // reading past the end of the list.
  if (!section || indexPath.row < 0) return nullptr;
  const auto courses = section->courses();
  if (!courses || static_cast<std::size_t>(indexPath.row) >= courses->size()) return nullptr;
  return (*courses)[indexPath.row];
}

long MyLearningViewController::numberOfSections(plat::TableView&) {
  return modelIndex_ && modelIndex_->indexsArr() ? static_cast<long>(modelIndex_->indexsArr()->size()) : 0;
}

long MyLearningViewController::numberOfRows(plat::TableView&, long section) {
  const auto entity = sectionAt(section);
  if (!entity) return 0;
  const auto courses = entity->courses();
  const long count = courses ? static_cast<long>(courses->size()) : 0;
  // The table receives the real number of courses and answers with the number to show, which is
  // how folding reaches the row count. Without a table the real number stands.
  return myTableView_ ? static_cast<long>(myTableView_->getSectionNumberWithSection(section, count)) : count;
}

std::optional<double> MyLearningViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  // One height serves all rows. The lowest view in cellForRow is the bar, which ends at 116 + 4 =
  // 120, so a smaller value would cut it off.
  return kRowHeight;
}

std::optional<double> MyLearningViewController::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

plat::ViewPtr MyLearningViewController::viewForHeader(plat::TableView&, long section) {
  const double width = this->width();
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  header->setBackgroundColor(plat::Color::whiteColor());
  header->layer().setBorderWidth(0.5);
  header->layer().setBorderColor(kHeaderBorder);
  header->setClipsToBounds(true);

  const auto entity = sectionAt(section);
  // A missing section and a type without a heading end the same way, with no title label. At a
  // width of 320 the title runs from 20 to 270 and leaves room for the arrow centred at 290.
  if (const auto label = entity ? headerText(*entity) : std::nullopt) {
    auto title =
        catalogue::addRowLabel(header, {{20, 10}, {width - 70, 20}}, 16,
                               SkinManage::shareInstance()->colorScheme().elearningTableCellTitleColor);
    title->setText(*label);
  }

  // Transparent and as large as the header, and added after the title, so a tap on the title folds
  // the section too.
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  button->setBackgroundColor(plat::Color::clearColor());
  button->setTag(section);
  button->addTarget(self<MyLearningViewController>(), &MyLearningViewController::sectionBtnPress,
                    plat::kTouchUpInside);
  header->addSubview(button);

  // Read anew for each header built, which is why sectionBtnPress has to reload the table for the
  // arrow to turn.
  const bool folded = myTableView_ && myTableView_->getSectionStatus(section);
  const auto image = imageFrombundle(folded ? "ele_list_arrow_down" : "ele_list_arrow_up");
  auto arrow = std::make_shared<plat::ImageView>(image);
  arrow->setCenter({width - 30, 20});
  header->addSubview(arrow);
  return header;
}

plat::TableViewCellPtr MyLearningViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const double width = this->width();
  // A fresh cell is made for each request, so there is nothing from another course to clear. If
  // the course is gone, the blank cell still gives the table the row it asked for.
  auto cell = std::make_shared<plat::TableViewCell>();
  cell->setFrame({{0, 0}, {width, kRowHeight}});
  cell->setBackgroundColor(kRowBackground);
  const auto course = courseAt(indexPath);
  if (!course) return cell;
  const auto content = cell->contentView();
  const auto& colours = SkinManage::shareInstance()->colorScheme();

  auto picture = catalogue::addRowImage(content, {{10, 10}, {120, 80}});
  catalogue::loadRowPicture(picture, course->logo_url(), kCoursePlaceholder);

  auto title = catalogue::addRowLabel(content, {{140, 10}, {width - 150, 20}}, 16,
                                      colours.elearningTableCellTitleColor);
  title->setText(course->title());

  auto desc = catalogue::addRowLabel(content, {{140, 35}, {width - 150, 52}}, 14,
                                     colours.elearningTableCellSubTitleColor);
  desc->setNumberOfLines(3);
  const auto description = course->zuqdescription();
  desc->setText(description.empty() ? text("lk_no_description") : description);

  // The order is fixed by the resource types: "1", "2" and "3" take the first three icons and
  // kinds. The fourth icon belongs to the course hours and has no entry in kKinds.
  static constexpr const char* kIcons[] = {"Elearning_list_icon_smal_video", "Elearning_list_icon_small_doc",
                                           "Elearning_list_icon_practice", "Elearning_home_icon_hours"};
  static constexpr const char* kKinds[] = {"lk_video", "lk_Document", "lk_Exercise"};
  int counts[3] = {0, 0, 0};
  if (const auto resources = course->resources())
    for (const auto& resource : *resources) {
      const auto type = resource->type();
      // Only these exact texts may reach the subtraction below, which keeps the index between 0
      // and 2: "2" gives 1, the document count. A type such as "10" is passed over, and a type
      // that is not listed keeps its 0.
      if (type == "1" || type == "2" || type == "3")
        counts[type[0] - '1'] = catalogue::intOfText(resource->count());
    }
  // At a width of 320 the columns are 80 apart: icons at 10, 90, 170 and 250, each label 20 to the
  // right of its icon. Labels are 50 wide, the document one 270 / 4 - 30 = 37.5.
  const double quarter = width / 4;
  for (int k = 0; k < 4; ++k) {
    auto icon = std::make_shared<plat::ImageView>(plat::Rect{{k * quarter + 10, 100}, {14, 14}});
    icon->setImage(imageFrombundle(kIcons[k]));
    content->addSubview(icon);
    // The document column is narrower, as the course list has always drawn it.
    const double labelWidth = k == 1 ? (width - 50) / 4 - 30 : quarter - 30;
    auto label = catalogue::addRowLabel(content, {{k * quarter + 30, 99}, {labelWidth, 16}}, 11, kCountColor);
    // The test on k also keeps the fourth column from reading past the three entries of kKinds.
    label->setText(k < 3 ? countText(counts[k], kKinds[k])
                         : plat::formatText("%@%@", {course->total_hour(), text("lk_Course_Hour")}));
  }

  auto progress = std::make_shared<JWProgressView>(plat::Rect{{10, 116}, {width - 20, 4}});
  progress->setShowText(false);
  content->addSubview(progress);
  // Measured against the course's total hours, not the hours needed to pass that the shared rows
  // use: 5 of 20 hours fill a quarter of the bar.
  progress->setProgress(catalogue::progressShare(catalogue::floatOfText(course->user_hour()),
                                                 catalogue::floatOfText(course->total_hour())));
  return cell;
}

void MyLearningViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto section = sectionAt(indexPath.section);
  const auto course = courseAt(indexPath);
  if (section && course) openCourse(*section, *course);
  // Done whether or not a course was opened, so that no row stays highlighted when the learner
  // comes back.
  table.deselectRow(indexPath, true);
}

void MyLearningViewController::openCourse(const IndexEntity& section, IndexCourseEntity& course) {
  // The screen is created by its registered name, so this code needs no header of it. An
  // unregistered name and an object that is not a view controller both end in the trace below.
  if (auto home = std::dynamic_pointer_cast<plat::ViewController>(
          plat::ClassFactory::shared().create(kCourseHomeClass))) {
    // The setter takes a single dictionary under these keys. The hours are kept as text in the
    // entry and become numbers here, "1.5" turning into 1.5.
    const plat::Value entity = plat::Value::dictionary({
        {"Id", plat::Value(course.id().intValue())},
        {"Name", plat::Value(course.title())},
        {"LogoUrl", plat::Value(course.logo_url())},
        {"UserHour", plat::Value(plat::Value(course.user_hour()).doubleValue())},
        {"CourseHour", plat::Value(plat::Value(course.total_hour()).doubleValue())},
    });
    home->performSelector(kSetCourseEntitySelector, plat::Value(), entity);
    // The target is the section the course was opened from, while the course id names the course
    // itself. All three setters run before the push, so the screen has its data by the time it
    // appears.
    home->performSelector(kSetTargetIdSelector, plat::Value(), plat::Value(section.id().longLongValue()));
    home->performSelector(kSetCourseIdSelector, plat::Value(), plat::Value(course.id().longLongValue()));
    if (const auto nav = navigationController()) nav->pushViewController(home, true);
  } else {
    writeDebugTrace("MyLearningViewController: no course home is registered");
  }

  // The visit is reported into the train's own address, so only a plain id may stand there.
  const auto trainId = section.id().stringValue();
  // A section whose id does not qualify still opens its courses; only the report is left out.
  if (!catalogue::isPathId(trainId)) return;
  // Kept in a member so that the model outlives this call while its request runs; the next visit
  // replaces it. The train id has to be set before firstPage, as the request's address contains
  // it.
  modelAddUserInfo_ = appfw::Model::modelWithObserver<AddLoginInfoModel>(self<appfw::MessageResponder>());
  modelAddUserInfo_->setTrainId(trainId);
  modelAddUserInfo_->firstPage();
}
