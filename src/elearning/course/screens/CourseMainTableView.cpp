/*
 * Shows a course's chapters as sections that open and close, each with one flat list of
 * sub-chapter headings and resources. loadData makes two models: the catalogue, drawn from its
 * cache and then asked from the server, and the learner's progress, asked for the chapter ids the
 * catalogue gave. Answers arrive in ApiRoutine: a catalogue rebuilds the chapters, rows and ids
 * together, while progress only redraws, and both then select the resource studied last. Taps and
 * downloads reach the host through cellDelegate as dictionaries. Tables are made with create, and
 * targetId has to be set before loadData.
 */
#include "elearning/course/screens/CourseMainTableView.h"

#include <chrono>

#include "appframework/TipCenter.h"
#include "container/KQPWendel.h"
#include "elearning/course/screens/CourseMainHeaderCell.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace {

using plat::Value;

constexpr long kHeaderTitleTag = 10001;
const plat::Color kSubChapterSelected = plat::Color::rgb255(0xE4, 0xE4, 0xE4);
const plat::Color kResourceSelected = plat::Color::rgb255(227, 244, 255);
// rowsOf returns a reference, so its empty answer needs a list that outlives the call.
const std::vector<appfw::ActiveObjectPtr> kNoRows;

// Types 1 and 2 are measured by Duration, all others by Size. The same two types have the download
// button in the resource cell.
bool showsDuration(std::int64_t type) {
  return type == 1 || type == 2;
}

}  // namespace

// Done in two steps because build uses shared_from_this, which works only once make_shared has
// returned.
std::shared_ptr<CourseMainTableView> CourseMainTableView::create(plat::Rect frame) {
  auto table = std::make_shared<CourseMainTableView>(frame);
  table->build();
  return table;
}

CourseMainTableView::CourseMainTableView(plat::Rect frame)
    : JWTableView(frame, plat::TableView::Style::Plain) {}

// Both removals go by the raw pointer: me() cannot be used here, as no shared_ptr owns the table
// any more.
CourseMainTableView::~CourseMainTableView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  removeModelObserver();
}

std::shared_ptr<CourseMainTableView> CourseMainTableView::me() {
  return std::static_pointer_cast<CourseMainTableView>(shared_from_this());
}

// Lets a host reach these fields by name, on top of the keys of JWTableView. cellDelegate can be
// set but reads as an empty value; arrChapter and dicResource have no setter and change only when
// a catalogue is taken in.
const plat::KeyTable& CourseMainTableView::classKeys() {
  using S = CourseMainTableView;
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&JWTableView::classKeys());
    keys.add<S>(
        "entity", [](const S& s) { return Value(s.entity); },
        [](S& s, const Value& v) { s.entity = v.as<CourseEntity>(); });
    keys.add<S>(
        "targetId", [](const S& s) { return Value(s.targetId); },
        [](S& s, const Value& v) { s.targetId = v.integerValue(); });
    keys.add<S>(
        "courseId", [](const S& s) { return Value(s.courseId); },
        [](S& s, const Value& v) { s.courseId = v.integerValue(); });
    keys.add<S>(
        "parentType", [](const S& s) { return Value(s.parentType); },
        [](S& s, const Value& v) { s.parentType = static_cast<std::int32_t>(v.integerValue()); });
    keys.add<S>(
        "cellDelegate", [](const S&) { return Value(); },
        [](S& s, const Value& v) { s.cellDelegate = v.as<CourseMainTableViewDelegate>(); });
    // The host's continue-study lookup reads the chapters and rows as plain dictionaries.
    keys.add<S>(
        "arrChapter",
        [](const S& s) -> Value {
          std::vector<Value> chapters;
          for (const auto& chapter : s.arrChapter_)
            chapters.push_back(chapter->toDictionary());
          return Value(std::move(chapters));
        },
        nullptr);
    // Each read converts every row again, so a caller that needs several rows does better to read
    // once and keep the result.
    keys.add<S>(
        "dicResource",
        [](const S& s) -> Value {
          Value resources = Value::dictionary();
          for (const auto& [catalogId, rows] : s.dicResource_) {
            std::vector<Value> list;
            for (const auto& row : rows)
              list.push_back(row->toDictionary());
            resources.set(catalogId, Value(std::move(list)));
          }
          return resources;
        },
        nullptr);
    return keys;
  }();
  return table;
}

// Lets a host call these methods by name. The names ending in a colon read one integer argument;
// the others go through plain, which drops both arguments and returns an empty value. The object
// has to be of this class, since the static_cast is not checked.
const plat::SelectorTable& CourseMainTableView::classSelectors() {
  using S = CourseMainTableView;
  static const plat::SelectorTable table = [] {
    plat::SelectorTable selectors(nullptr);
    const auto plain = [&selectors](const char* name, void (S::*method)()) {
      selectors.add(name, [method](plat::Object& self, const Value&, const Value&) {
        (static_cast<S&>(self).*method)();
        return Value();
      });
    };
    selectors.add("loadData:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).loadData(param.integerValue());
      return Value();
    });
    selectors.add("setLastStudyResourseId:", [](plat::Object& self, const Value&, const Value& param) {
      static_cast<S&>(self).setLastStudyResourseId(param.integerValue());
      return Value();
    });
    plain("loadData_FromUrl", &S::loadData_FromUrl);
    plain("refreshData", &S::refreshData);
    plain("removeModelObserver", &S::removeModelObserver);
    plain("goToStudyMyResource", &S::goToStudyMyResource);
    plain("goToStudyMyResourceFromTrianRemind", &S::goToStudyMyResourceFromTrianRemind);
    plain("setCurSelectIndexPath", &S::setCurSelectIndexPath);
    plain("setPreSelectHightLight", &S::setPreSelectHightLight);
    plain("showTaskRemindView", &S::showTaskRemindView);
    plain("reloadView", &S::reloadView);
    return selectors;
  }();
  return table;
}

// Meant to run once, from create: a second run would add another set of covers and another
// progress observer.
void CourseMainTableView::build() {
  load();
  const auto self = me();
  set_delegate(self, self, self);
  setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  setBackgroundColor(plat::Color::whiteColor());
  const plat::Rect cover{{0, 0}, frame().size};
  myLoadDataView_ = std::make_shared<LoadDataView>(cover);
  myLoadDataView_->setHidden(true);
  addSubview(myLoadDataView_);
  emptyView_ = std::make_shared<EmptyView>(cover);
  // The list is laid out at the page's width after it is built: its empty view follows it.
  emptyView_->setAutoresizingMask(plat::kFlexibleSize);
  emptyView_->setEmptyImg("course_empty", localStringByKey("ls_no_chapters_reload"));
  emptyView_->setBackgroundColor(plat::Color::whiteColor());
  emptyTappable_ = true;
  // The tap and the notification callback hold the table weakly. A strong capture would keep it
  // alive, and the destructor that ends the subscription would not run.
  const std::weak_ptr<CourseMainTableView> weakSelf = self;
  emptyView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer&) {
        if (const auto s = weakSelf.lock()) s->emptyViewTap();
      }));
  addSubview(emptyView_);
  emptyView_->setHidden(true);
  lastStudyRecord_ = std::make_shared<CourseLastStudyRecord>();
  setIsHideSection(true);
  // The answer to this request ends in refreshData, which redraws the state icons with the new
  // progress.
  plat::NotificationCenter::defaultCenter()->addObserver(self, kProgressChange,
                                                         [weakSelf](const plat::Notification&) {
                                                           if (const auto s = weakSelf.lock())
                                                             s->loadData_FromUrl();
                                                         });
}

// ---- Loading ---------------------------------------------------------------------------------

void CourseMainTableView::loadData(std::int64_t newCourseId) {
  if (newCourseId == 0) {
    // A failure tip rather than a loading tip: nothing will ever end a loading tip here.
    appfw::TipCenter::shared().presentFailureTips(localStringByKey("ls_course_error_try_again"), me());
    return;
  }
  courseId = newCourseId;
  const auto self = std::static_pointer_cast<appfw::MessageResponder>(me());
  // The old models lose their observer before they are replaced. ApiRoutine tells answers apart by
  // class and not by course, so a late answer for the previous course would otherwise be taken for
  // this one's.
  removeModelObserver();
  model_ = appfw::Model::modelWithObserver<CourseCatalogAllModel>(self);
  model_->setTargetId(targetId);
  model_->setCourseId(courseId);
  // The cache is drawn first, so chapters are on show while the server is asked and stay there if
  // it fails.
  model_->loadCache();
  if (!model_->courseCatalogArray().empty()) createDataArrReloadData(model_->courseCatalogArray());
  // Without a targetId only the cache counts and no failure is told. With one there are three
  // cases: online the server is asked, offline with chapters on show these stay, and offline with
  // none the load counts as failed.
  const bool fromServer = targetId != 0 && courseId != 0;
  if (fromServer && RZPubFunction::isConnectNetWork()) {
    model_->getCourseCatalogall(courseId);
    emptyView_->setHidden(!arrChapter_.empty());
  } else if (fromServer && arrChapter_.empty()) {
    // A catalogue that cannot be asked for and was never kept has not loaded: it says so, as a
    // failed call does, rather than reading as a course without chapters, and is asked for when
    // the network returns.
    const std::weak_ptr<CourseCatalogAllModel> weakModel = model_;
    // The callback is handed to the model it calls, so a strong capture could make that model keep
    // itself alive.
    model_->firstPageNotAsked([weakModel] {
      if (const auto model = weakModel.lock()) model->firstPage();
    });
    catalogueFailed();
  } else {
    emptyView_->setHidden(!arrChapter_.empty());
  }

  // Only cached progress is read here; the server is asked through loadData_FromUrl once the
  // catalogue call has ended. The reload that follows draws the icons again, because
  // progressStatusOf reads this model.
  modelUserlist_ = appfw::Model::modelWithObserver<CourseUserCataloglistModel>(self);
  modelUserlist_->setTargetId(targetId);
  modelUserlist_->setCourseId(courseId);
  modelUserlist_->loadCache();
  reloadData();
}

// Sends the ids gathered by createDataArrReloadData, so the catalogue has to be taken in first.
// Before the first loadData there is no model and nothing happens.
void CourseMainTableView::loadData_FromUrl() {
  if (modelUserlist_) modelUserlist_->getUserCataloglist(arrCatalogIds_);
}

// The selection comes after the reload so that it is made on the rows now shown. It scrolls too,
// so each progress answer brings the resource studied last back to the top.
void CourseMainTableView::refreshData() {
  reloadData();
  goToStudyMyResource();
}

// May be called again, or before the first load. The models stay in place, so their data can still
// be read afterwards.
void CourseMainTableView::removeModelObserver() {
  if (model_) model_->removeObserver(this);
  if (modelUserlist_) modelUserlist_->removeObserver(this);
}

void CourseMainTableView::reloadView() {
  myLoadDataView_->setFrame({{0, 0}, frame().size});
}

// The catalogue's messages are passed on in every state, because the loading view also follows the
// sending one. Of the progress messages only a success counts; a failure leaves the icons as they
// are.
void CourseMainTableView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (model_ && routine->isResClass(model_->entityClassLevel1())) {
    catalogueAnswered(message);
  } else if (modelUserlist_ && routine->isResClass(modelUserlist_->entityClassLevel1())) {
    if (message.succeed()) refreshData();
  }
}

void CourseMainTableView::catalogueAnswered(appfw::Message& message) {
  // Runs for the sending message as well as for the result. The loading view shows only while
  // there is nothing else to see; with cached chapters on show the refresh goes on behind them.
  myLoadDataView_->setHidden(!(message.sending() && arrChapter_.empty()));
  if (message.succeed()) {
    // Has to come before loadData_FromUrl, which sends the chapter ids collected here.
    createDataArrReloadData(model_->courseCatalogArray());
    finishReloadingData();
    loadData_FromUrl();
    // The empty view shown while the first answer was awaited gives way to the chapters.
    if (arrChapter_.empty())
      showEmpty("ls_no_chapter", false);
    else
      emptyView_->setHidden(true);
  } else if (message.failed()) {
    catalogueFailed();
  }
}

// Chapters on show are kept and only the tip appears; the empty view is for a list with none. With
// chapters in the model the progress is still asked for, as their ids are known without this
// answer.
void CourseMainTableView::catalogueFailed() {
  if (arrChapter_.empty()) showEmpty("ls_chapters_failed_try_again", true);
  if (model_ && !model_->courseCatalogArray().empty()) loadData_FromUrl();
  appfw::TipCenter::shared().presentMessageTips(localStringByKey("ls_chapters_failed_check_network"), me());
}

void CourseMainTableView::showEmpty(const std::string& textKey, bool tappable) {
  // The list was made before the page gave it its width: the state covers the list as it is
  // now, so its words stand in the middle of what is on show.
  emptyView_->setFrame({{0, 0}, bounds().size});
  emptyView_->setEmptyImg("course_empty", localStringByKey(textKey));
  emptyView_->setBackgroundColor(plat::Color::whiteColor());
  emptyView_->setUserInteractionEnabled(tappable);
  emptyTappable_ = tappable;
  // Its tap is a retry only when it says the chapters did not load.
  emptyView_->saysALoadFailed(tappable);
  emptyView_->setHidden(false);
}

// A retry goes through loadData with the same course and so starts over with new models. Offline,
// the tap does nothing and the message stays.
void CourseMainTableView::emptyViewTap() {
  if (emptyTappable_ && RZPubFunction::isConnectNetWork()) loadData(courseId);
}

// ---- Rows ------------------------------------------------------------------------------------

void CourseMainTableView::createDataArrReloadData(
    const std::vector<std::shared_ptr<CourseCatalogAllEntity>>& chapters) {
  // Chapters, rows and ids are replaced together: sections come from arrChapter_ and find their
  // rows in dicResource_ by CatalogId. References from rowsOf point into dicResource_ and must not
  // be kept across this call.
  dicResource_.clear();
  arrCatalogIds_.clear();
  arrChapter_ = chapters;
  // The host gets the chapters before the rows are built and before the reload, and only if it
  // says that it answers for them.
  if (const auto host = cellDelegate.lock(); host && host->answersLoadedCourseData()) {
    std::vector<Value> list;
    for (const auto& chapter : chapters)
      list.push_back(chapter->toDictionary());
    host->loadedCourseData(Value(std::move(list)));
  }
  // A chapter's own resources come first, then each sub-chapter as a heading (cellType 0) followed
  // by its resources (cellType 1). One own resource and a sub-chapter with two give four rows:
  // resource, heading, resource, resource. All are filed under the chapter's CatalogId, which
  // therefore has to be unique among the chapters.
  for (const auto& chapter : chapters) {
    arrCatalogIds_.push_back(chapter->CatalogId());
    appendResources(chapter->Resources(), chapter->CatalogId(), Value());
    for (const auto& child : chapter->Children().arrayItems()) {
      // A heading is given no Id, which is how setLastStudyResourseId passes over it. Its
      // CatalogId is the sub-chapter's own, unlike that of the resource rows.
      auto heading = std::make_shared<CourseCatalogAllEntity>();
      heading->setValue("cellType", Value("0"));
      heading->setValue("CatalogId", child["CatalogId"]);
      heading->setValue("Title", child["Title"]);
      dicResource_[chapter->CatalogId().stringValue()].push_back(heading);
      appendResources(child["Resources"], chapter->CatalogId(), child["CatalogId"]);
    }
  }
  reloadData();
  goToStudyMyResource();
}

void CourseMainTableView::appendResources(const plat::Value& resources, const plat::Value& catalogId,
                                          const plat::Value& catalogIdSub) {
  // A resource row carries the chapter's id in CatalogId even when it belongs to a sub-chapter,
  // whose id goes into CatalogIdSub. Null fields are not copied, and later code tests Id and the
  // size figure for null before using them.
  for (const auto& resource : resources.arrayItems()) {
    auto row = std::make_shared<CourseCatalogAllEntity>();
    row->setValue("cellType", Value("1"));
    row->setValue("CatalogId", catalogId);
    if (!catalogIdSub.isNull()) row->setValue("CatalogIdSub", catalogIdSub);
    for (const char* key : {"Title", "Duration", "Size", "Status", "Type", "Id"})
      if (!resource[key].isNull()) row->setValue(key, resource[key]);
    dicResource_[catalogId.stringValue()].push_back(row);
  }
}

// A section out of range and a chapter without rows both give the empty list, so callers need to
// check only the row index.
const std::vector<appfw::ActiveObjectPtr>& CourseMainTableView::rowsOf(long section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= arrChapter_.size()) return kNoRows;
  const auto found =
      dicResource_.find(arrChapter_[static_cast<std::size_t>(section)]->CatalogId().stringValue());
  return found == dicResource_.end() ? kNoRows : found->second;
}

long CourseMainTableView::numberOfSections(plat::TableView&) {
  return static_cast<long>(arrChapter_.size());
}

// The full count goes through the base class, which keeps the open or closed state of the
// sections.
long CourseMainTableView::numberOfRows(plat::TableView&, long section) {
  return static_cast<long>(
      getSectionNumberWithSection(section, static_cast<long long>(rowsOf(section).size())));
}

std::optional<double> CourseMainTableView::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

std::optional<double> CourseMainTableView::heightForHeader(plat::TableView&, long) {
  return kHeaderHeight;
}

// Sections count from 0 and chapters from 1, so section 0 reads as chapter 1. The number goes in
// before the title, and the ls_chapter_info text has to take them in that order.
std::string CourseMainTableView::chapterTitle(long section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= arrChapter_.size()) return {};
  return plat::formatText(
      localStringByKey("ls_chapter_info"),
      {intToChineseIfChinesesEnv(section + 1), arrChapter_[static_cast<std::size_t>(section)]->Title()});
}

plat::ViewPtr CourseMainTableView::viewForHeader(plat::TableView& table, long section) {
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  const double width = table.frame().size.width;
  // A new header is made on each call, so title, arrow and button tag fit the section after any
  // reload.
  auto header =
      std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "CourseHeaderCell");
  header->setFrame({{0, 0}, {width, kHeaderHeight}});
  header->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  auto background = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  background->setBackgroundColor(colors.courseMainTableViewHeaderBgColor);
  header->addSubview(background);
  // Set in from the left edge as the rows' marks are (15 points), so its first character is not
  // against the screen's edge; its right end stays where it was.
  auto title = std::make_shared<plat::Label>(
      plat::Rect{{kHeaderTitleInset, 0}, {width - 60 - kHeaderTitleInset, kHeaderHeight}});
  title->setTag(kHeaderTitleTag);
  title->setBackgroundColor(plat::Color::clearColor());
  title->setTextColor(colors.courseMainTableViewHeaderTitleColor);
  title->setText(chapterTitle(section));
  // The whole single line is compared with the room: a width measured inside that room never
  // exceeds it, and long titles would stay truncated on one line.
  const double natural =
      plat::TextMetrics::boundingSize(title->text(), plat::Font::systemFont(15), 1e6, 1).width;
  if (natural > kTitleSwitchWidth) {
    title->setFont(plat::Font::systemFont(12));
    title->setNumberOfLines(0);
  } else {
    title->setFont(plat::Font::systemFont(15));
  }
  header->addSubview(title);
  // Lies over the whole header, so a tap on the title works too. The tag tells sectionBtnPress
  // which section was meant.
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  button->setBackgroundColor(plat::Color::clearColor());
  button->setTag(section);
  const std::weak_ptr<CourseMainTableView> weakSelf = me();
  button->addTarget(
      [weakSelf](plat::Control& sender) {
        if (const auto s = weakSelf.lock()) s->sectionBtnPress(static_cast<plat::Button&>(sender));
      },
      plat::kTouchUpInside);
  header->addSubview(button);
  const plat::Image arrow =
      imageFrombundle(getSectionStatus(section) ? "ele_list_arrow_down" : "ele_list_arrow_up");
  auto arrowView = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {arrow.width(), arrow.height()}});
  arrowView->setImage(arrow);
  // On a 320-point table the title ends at 320 - 60 = 260 and the arrow is centred at 290.
  arrowView->setCenter({width - 30, 20});
  header->addSubview(arrowView);
  return header;
}

// The reload makes the change visible: it has the row counts and the arrow worked out again.
void CourseMainTableView::sectionBtnPress(plat::Button& button) {
  hideOrShowSectionWithSection(button.tag());
  reloadData();
}

// Gives 0 without a model or a matching record, which leaves the icon to the catalogue's status.
// The loop does not stop at a match, so the last of several records for one resource counts.
std::int64_t CourseMainTableView::progressStatusOf(const plat::Value& resourceId) const {
  std::int64_t status = 0;
  if (!modelUserlist_) return status;
  for (const auto& entry : modelUserlist_->courseUserCataloglistArray())
    if (entry && entry->Id().integerValue() == resourceId.integerValue())
      status = entry->Status().integerValue();
  return status;
}

plat::TableViewCellPtr CourseMainTableView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto& rows = rowsOf(indexPath.section);
  const auto index = static_cast<std::size_t>(indexPath.row);
  // An index past the rows gets a blank cell instead of a read beyond the list.
  if (index >= rows.size()) return std::make_shared<plat::TableViewCell>();
  const auto& row = rows[index];
  const bool lastOfSection = index + 1 == rows.size();
  const bool hideSeparator = lastOfSection && indexPath.section != static_cast<long>(dicResource_.size()) - 1;
  if (row->value("cellType").stringValue() == "0") {
    // A heading's number is one more than the headings before it in the section. In the rows
    // resource, heading, resource, heading, the last has one before it and becomes part 2.
    long long part = 1;
    for (std::size_t i = 0; i < index; ++i)
      if (rows[i]->value("cellType").stringValue() == "0") ++part;
    auto cell = std::dynamic_pointer_cast<CourseMainHeaderCell>(
        table.dequeueReusableCell(CourseMainHeaderCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<CourseMainHeaderCell>();
    auto selected = std::make_shared<plat::View>();
    selected->setBackgroundColor(kSubChapterSelected);
    cell->setSelectedBackgroundView(selected);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->fillData(rows, indexPath, part);
    cell->viewSeparateLine()->setHidden(hideSeparator);
    return cell;
  }
  // Headings and resources have separate reuse identifiers, so each queue gives back its own kind.
  // A reused cell still holds the state of its last row, so everything below is set on each call.
  auto cell = std::dynamic_pointer_cast<CourseMainResourseCell>(
      table.dequeueReusableCell(CourseMainResourseCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<CourseMainResourseCell>();
  auto selected = std::make_shared<plat::View>(plat::Rect{{0, 0}, table.frame().size});
  selected->setBackgroundColor(kResourceSelected);
  cell->setSelectedBackgroundView(selected);
  cell->delegate = std::static_pointer_cast<CourseMainResourseCellDelegate>(me());
  // A last argument of 1 hides the lower half of the timeline, which then ends at this row's icon.
  cell->fillData(rows, indexPath, progressStatusOf(row->value("Id")), lastOfSection ? 1 : 0);
  cell->imageViewTask()->setHidden(true);
  cell->viewSeparateLine()->setHidden(hideSeparator);
  return cell;
}

// ---- Last studied resource and selection -----------------------------------------------------

void CourseMainTableView::setLastStudyResourseId(std::int64_t resourceId) {
  // The id is kept even when no row matches, in which case the selection stays as it was.
  selectResourseId = resourceId;
  std::optional<plat::IndexPath> candidate;
  for (std::size_t section = 0; section < arrChapter_.size(); ++section) {
    const auto& rows = rowsOf(static_cast<long>(section));
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row]->value("Id").isNull() || rows[row]->value("Id").integerValue() != resourceId) continue;
      // The 10 is only a non-zero count to ask with: a result of 0 means that the section is
      // closed and has no row to select. The last match decides, so one in a closed section also
      // clears a candidate found earlier.
      if (getSectionNumberWithSection(static_cast<long long>(section), 10) == 0)
        candidate.reset();
      else
        candidate = plat::IndexPath{static_cast<long>(section), static_cast<long>(row)};
    }
  }
  if (!candidate) return;
  selectRow(candidate, true, plat::TableView::ScrollPosition::Top);
}

// The record is looked up by course, so courseId has to be set by now. No record, or an id of 0 or
// less, leaves the selection alone.
void CourseMainTableView::goToStudyMyResource() {
  if (!lastStudyRecord_) return;
  const auto last = lastStudyRecord_->getCourseLastStudyResource(courseId);
  if (last && *last > 0) setLastStudyResourseId(*last);
}

// Remembers the selection for setPreSelectHightLight, an empty one included. It is a position and
// not an id, so it fits only while the rows stay the same.
void CourseMainTableView::setCurSelectIndexPath() {
  curIndexPath = indexPathForSelectedRow();
}

// Brings the remembered selection back without animation or scrolling. If none was remembered, the
// present one is just cleared.
void CourseMainTableView::setPreSelectHightLight() {
  if (const auto selected = indexPathForSelectedRow()) deselectRow(*selected, false);
  if (curIndexPath) selectRow(curIndexPath, false, plat::TableView::ScrollPosition::None);
}

void CourseMainTableView::showTaskRemindView() {
  if (const auto host = cellDelegate.lock()) host->showTaskRemindView();
}

// ---- Taps and downloads ----------------------------------------------------------------------

void CourseMainTableView::analytics(const char* name, const char* text) const {
  KQPWendel::instance()->triggerEvent(
      Value(), kAnalyticsEvent,
      Value::dictionary({{"operate_name", Value(name)}, {"operate_param", Value(text)}}));
}

plat::Value CourseMainTableView::resourceDict(const CourseCatalogAllEntity& row,
                                              const CourseCatalogAllEntity& chapter, bool withUnit) const {
  Value dict = Value::dictionary({{"Title", row.value("Title")},
                                  {"CatalogId", row.CatalogId()},
                                  {"CatalogTitle", Value(chapter.Title())}});
  if (withUnit) dict.set("UnitId", chapter.UnitId());
  // The Size key carries the Duration for types 1 and 2: a type 1 row with Duration 600 goes out
  // with Size 600. When the figure is null the key is left out.
  const Value size = showsDuration(row.Type().integerValue()) ? row.Duration() : row.Size();
  if (!size.isNull()) dict.set("Size", size);
  return dict;
}

void CourseMainTableView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  analytics("ele_public_cata", "公开课目录学习");
  // Headings use another cell class, so the cast gives null and a tap on one opens nothing; the
  // analytics event has been sent by then.
  const auto cell = std::dynamic_pointer_cast<CourseMainResourseCell>(table.cellForRow(indexPath));
  const auto host = cellDelegate.lock();
  if (!cell || !host || !host->answersShowResource()) return;
  const auto& rows = rowsOf(indexPath.section);
  const auto index = static_cast<std::size_t>(indexPath.row);
  // Covers the chapter lookup below as well: a section out of range has no rows, so it returns
  // here.
  if (index >= rows.size()) return;
  // The list stores the base type, but both places that fill it create CourseCatalogAllEntity
  // rows, so the unchecked cast holds.
  const auto row = std::static_pointer_cast<CourseCatalogAllEntity>(rows[index]);
  const auto& chapter = *arrChapter_[static_cast<std::size_t>(indexPath.section)];
  // One opening per tap burst: the host is busy opening the resource for a moment.
  setUserInteractionEnabled(false);
  // Touches come back by the delayed call, whatever the host does with the resource; the weak
  // capture lets the table go away in the meantime.
  const std::weak_ptr<CourseMainTableView> weakSelf = me();
  plat::DispatchQueue::main()->after(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kReenableSeconds)),
      [weakSelf] {
        if (const auto s = weakSelf.lock()) s->setUserInteractionEnabled(true);
      });
  host->showResource(cell->type, cell->resourseId, resourceDict(*row, chapter, true));
}

// The row is found from the cell's present position in the table; a cell without one downloads
// nothing. The resource id comes from the cell, the type and the titles from the rows.
void CourseMainTableView::resourseCellDownloadClick(CourseMainResourseCell& cell, std::int64_t resourceId,
                                                    std::int64_t) {
  analytics("ele_public_dload", "公开课下载");
  const auto host = cellDelegate.lock();
  if (!host || !host->answersDownload()) return;
  const auto indexPath = indexPathForCell(cell);
  if (!indexPath) return;
  const auto& rows = rowsOf(indexPath->section);
  const auto index = static_cast<std::size_t>(indexPath->row);
  if (index >= rows.size()) return;
  const auto row = std::static_pointer_cast<CourseCatalogAllEntity>(rows[index]);
  // The unit goes with a download too: the play data kept for offline viewing names it, and the
  // study seconds reported from that viewing are refused without it.
  host->download(resourceId, row->Type().integerValue(),
                 resourceDict(*row, *arrChapter_[static_cast<std::size_t>(indexPath->section)], true));
}
