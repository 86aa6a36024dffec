/*
 * Runs a paged course list whose row 0 is the filter tag bar and whose other rows come from
 * currentCourseArr_. CREATE_VIEWS builds the table, the bar and the overlay; LOAD_DATAS then asks
 * two models for the filter groups and the courses. Filter and sort choices end in filterDic_ and
 * orderType, which request() reads when the header refresh calls back. Answers come in through
 * ApiRoutine, which tells the two models apart by entity class. The views must exist before
 * LOAD_DATAS, since loading uses them unchecked.
 */
#include "elearning/catalogue/screens/SingleCourseViewController.h"

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/SingeCourseTableViewCell.h"
#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace {

// Null becomes the empty string, which loadData and conditionsApiRoutine read as "no preset".
std::string idText(const plat::Value& value) {
  return value.isNull() ? std::string() : value.stringValue();
}

}  // namespace

// Both models were made with this screen as their observer, so it takes itself off them before it
// goes. Either is still null when the screen ends before loading.
SingleCourseViewController::~SingleCourseViewController() {
  if (searchconditionList_) searchconditionList_->removeObserver(this);
  if (sinleCourseModelList_) sinleCourseModelList_->removeObserver(this);
}

// Chains to the base class's keys. Writing "chooseCode" or "orderType" stores the value and sends
// nothing; the list changes at the next load. The last two keys have a getter only.
const plat::KeyTable& SingleCourseViewController::classKeys() {
  using List = SingleCourseViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<List>(
              "chooseCode", [](const List& l) { return plat::Value(l.chooseCode); },
              [](List& l, const plat::Value& v) { l.chooseCode = idText(v); })
          .add<List>(
              "orderType", [](const List& l) { return l.orderType; },
              [](List& l, const plat::Value& v) { l.orderType = v; })
          .add<List>("courseTableView",
                     [](const List& l) {
                       // Null until setupUI has made the table, so a host that asks early gets an
                       // empty value.
                       return l.courseTableView_
                                  ? plat::Value(std::static_pointer_cast<plat::Object>(l.courseTableView_))
                                  : plat::Value();
                     })
          .add<List>("isShowSearchDisplayController",
                     [](const List& l) { return plat::Value(l.isShowSearchDisplayController()); });
  return table;
}

// Both names lead to wrappers with the two-value signature the table takes; the wrappers ignore
// their arguments and return an empty value.
const plat::SelectorTable& SingleCourseViewController::classSelectors() {
  static const auto table = plat::SelectorTable::of<SingleCourseViewController>(
      nullptr, {{"loadDataWithChooseCode", &SingleCourseViewController::loadSelector},
                {"freshTableDataOZB", &SingleCourseViewController::freshSelector}});
  return table;
}

plat::Value SingleCourseViewController::loadSelector(const plat::Value&, const plat::Value&) {
  loadDataWithChooseCode();
  return {};
}

plat::Value SingleCourseViewController::freshSelector(const plat::Value&, const plat::Value&) {
  freshTableDataOZB();
  return {};
}

// The base class handles the signal first, then this screen adds its own part for the two signals
// it uses.
void SingleCourseViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      setupUI();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    default:
      break;
  }
}

void SingleCourseViewController::setupUI() {
  // A page of the study home: the host gives the navigation, no bar of its own.
  setNavigationBarShown(false);
  if (const auto& bar = navigationView()) {
    bar->setAlpha(0);
    bar->removeFromSuperview();
  }
  setLeftPanPopCtrlEnabled(false);
  // Width comes from the page and height from the screen: on a screen 667 high the table is 667 -
  // 64 - 49 = 554 high.
  const plat::Size screen = plat::Screen::main().bounds().size;
  const double width = view()->bounds().size.width;
  courseTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, 0}, {width, screen.height - 64 - 49}},
                                                   plat::TableView::Style::Plain);
  // One object fills all three roles; each cast picks the interface that its parameter wants.
  const auto me = self<SingleCourseViewController>();
  courseTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                                 std::static_pointer_cast<plat::TableViewDataSource>(me),
                                 std::static_pointer_cast<JWTableView_Delegate>(me));
  // The second flag is the paging one: listApiRoutine sets it anew after each successful page.
  courseTableView_->setAutoRefreshHeader(true, true);
  courseTableView_->setContentInset({});
  courseTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  courseTableView_->setBackgroundColor(plat::Color::rgb255(0xEE, 0xEE, 0xEE));
  view()->addSubview(courseTableView_);

  // Not added to the page here: cellForRow puts it into a cell, and heightForRow takes that row's
  // height from this frame, so the size given here makes the empty row as tall as the page.
  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, view()->bounds().size});
  emptyView_->setEmptyImg("general_null_icon_elearning",
                          CatalogueServices::localStringByKey("lk_no_course_data"),
                          CatalogueServices::localStringByKey("lk_no_content"));
  // Null means no sort chosen. A sort stored before the views were built is dropped here, while
  // chooseCode is kept for loadData.
  orderType = plat::Value();
  view()->setBackgroundColor(plat::Color::whiteColor());
  initFilterPart();
}

// Makes two filter views over the same groups: the bar that sits in row 0 and the overlay that
// covers the list. Each keeps a selection of its own, so the callbacks copy tags from one to the
// other. Groups that have not arrived yet are filled in by conditionsApiRoutine.
void SingleCourseViewController::initFilterPart() {
  const plat::Size screen = plat::Screen::main().bounds().size;
  // The callbacks are handed to views this screen owns. A strong pointer in them would close a
  // cycle and keep the screen alive, so each one locks the weak pointer and gives up when the
  // screen is gone.
  const std::weak_ptr<SingleCourseViewController> weak = self<SingleCourseViewController>();
  filterTagsView_ = FilterTagsView::create(
      {}, groups(),
      [weak] {
        const auto me = weak.lock();
        if (!me) return;
        // The condition is stored before the refresh begins, because request() reads filterDic_
        // and not the bar.
        me->filterDic_ = me->filterTagsView_->getFilterCondition();
        me->filterTagsView_->updateFilterSelected(me->filterTagsView_->getFilterSelectedBtnTag());
        me->courseTableView_->beginReloadingDataHeader();
      },
      {},
      [weak] {
        const auto me = weak.lock();
        if (!me) return;
        me->filterTagsView_->updateFilterSelected(me->filterTagsView_->getFilterSelectedBtnTag());
        // No request here: the table is only drawn again, so that heightForRow reads the bar's
        // frame anew.
        me->courseTableView_->reloadData();
      },
      [weak](long long order) {
        const auto me = weak.lock();
        if (!me) return;
        // The sort is kept apart from the filter condition and reaches the request as an argument
        // of its own.
        me->orderType = plat::Value(order);
        me->filterDic_ = me->filterTagsView_->getFilterCondition();
        me->courseTableView_->beginReloadingDataHeader();
      });
  filterTagsView_->setParentType(1);

  // The summary button lies over the top of the table and stays hidden until scrollViewDidScroll
  // finds the bar scrolled away; a tap toggles the overlay.
  topFilterInfoBtn_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {screen.width, 44}});
  topFilterInfoBtn_->setBackgroundColor(plat::Color::whiteColor());
  topFilterInfoBtn_->setTitle("");
  topFilterInfoBtn_->titleLabel()->setFont(plat::Font::systemFont(14));
  topFilterInfoBtn_->setTitleColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  topFilterInfoBtn_->setImage(imageFrombundle("cousrse_arrow_down.png"));
  // Mirrored three times over, so the arrow stands to the right of the title.
  topFilterInfoBtn_->setTransform(plat::AffineTransform::scale(-1, 1));
  // The flip of the whole button swaps the sides of title and image but would also mirror what
  // they draw. Flipping each of them again gives -1 × -1 = 1, so text and arrow read the right way
  // round.
  topFilterInfoBtn_->titleLabel()->setTransform(plat::AffineTransform::scale(-1, 1));
  topFilterInfoBtn_->imageView()->setTransform(plat::AffineTransform::scale(-1, 1));
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 43}, {screen.width, 1}});
  line->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
  topFilterInfoBtn_->addSubview(line);
  topFilterInfoBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->showFilterTagsScrollView();
      },
      plat::kTouchUpInside);
  topFilterInfoBtn_->setHidden(true);
  view()->addSubview(topFilterInfoBtn_);

  // On a screen 667 high the overlay is 667 - 104 - 49 - 64 = 450 high.
  tagsScrollView_ = FilterTagsScrollView::create(
      {{0, 0}, {screen.width, screen.height - 104 - 49 - 64}}, groups(),
      [weak] {
        const auto me = weak.lock();
        if (!me) return;
        // The overlay holds the newer choice here, so its tags go to the bar before the condition
        // is read and the list reloaded from the top.
        me->filterTagsView_->updateFilterSelected(me->tagsScrollView_->getFilterSelectedBtnTag());
        me->filterDic_ = me->tagsScrollView_->getFilterCondition();
        me->courseTableView_->setContentOffset({0, 0});
        me->courseTableView_->beginReloadingDataHeader();
        me->tagsScrollView_->setHidden(true);
      },
      {},
      [weak] {
        if (const auto me = weak.lock()) me->courseTableView_->reloadData();
      },
      [weak](long long order) {
        const auto me = weak.lock();
        if (!me) return;
        // The tags must reach the bar first: the condition below is read from the bar and would
        // otherwise be that of its old selection.
        me->filterTagsView_->updateFilterSelected(me->tagsScrollView_->getFilterSelectedBtnTag());
        me->tagsScrollView_->setHidden(true);
        me->topFilterInfoBtn_->setHidden(true);
        me->courseTableView_->setContentOffset({0, 0});
        me->orderType = plat::Value(order);
        me->filterDic_ = me->filterTagsView_->getFilterCondition();
        me->courseTableView_->beginReloadingDataHeader();
      });
  tagsScrollView_->setParentType(1);
  tagsScrollView_->setHidden(true);
  // Added last, so that it lies above the table and the summary button, which start at the same
  // origin.
  view()->addSubview(tagsScrollView_);
}

// Gives nullopt before the first requestConditions, and after that whatever the current model
// holds.
FilterTagsView::Groups SingleCourseViewController::groups() const {
  return searchconditionList_ ? searchconditionList_->items() : std::nullopt;
}

// Keeps "no sort chosen" apart from sort 0: a null orderType gives nullopt, and callers that need
// a number fall back to 0 themselves.
std::optional<std::int64_t> SingleCourseViewController::order() const {
  if (orderType.isNull()) return std::nullopt;
  return orderType.integerValue();
}

// Starts over with a new model on each call. The screen leaves the old model's observers first, as
// it is about to let go of that model.
void SingleCourseViewController::requestConditions() {
  if (searchconditionList_) searchconditionList_->removeObserver(this);
  searchconditionList_ =
      appfw::Model::modelWithObserver<SearchConditionModel>(self<SingleCourseViewController>());
  searchconditionList_->firstPage();
}

// Hands the preset code and the sort to both views, so that bar and overlay show the same choice.
// Both views must exist; with no sort chosen they get 0.
void SingleCourseViewController::preselect() {
  const plat::Value code(chooseCode);
  const long long sort = order().value_or(0);
  filterTagsView_->updateFilterSelecteWith(code, sort);
  tagsScrollView_->updateFilterSelecteWith(code, sort);
}

// The first load. Either path ends in a request for the first page; the cache is used only without
// a preset, since cached rows need not fit the preset's filter.
void SingleCourseViewController::loadData() {
  requestConditions();
  if (!sinleCourseModelList_)
    sinleCourseModelList_ =
        appfw::Model::modelWithObserver<SingleCourseModel>(self<SingleCourseViewController>());
  if (!chooseCode.empty()) {
    preselect();
    // Read after preselect, so that the condition can hold the preset. While the groups are still
    // on their way the bar may not know the option; conditionsApiRoutine then asks again.
    filterDic_ = filterTagsView_->getFilterCondition();
    sinleCourseModelList_->getSingleCourseListWithOffset(0, kPageSize, 0, filterDic_);
    return;
  }
  // The cached rows are copied into currentCourseArr_ and shown while the request runs. The
  // answer, having offset 0, replaces them; with nothing cached the list starts empty.
  sinleCourseModelList_->loadCache();
  currentCourseArr_ = sinleCourseModelList_->items().value_or(EntityList<SingleCourseEntity>{});
  courseTableView_->reloadData();
  sinleCourseModelList_->getSingleCourseListWithOffset(0, kPageSize, 0, plat::Value());
}

// For a host that changes chooseCode on a screen already built. Before that it does nothing, and
// loadData picks the code up later. The request itself follows from the header refresh, after
// filterDic_ is set.
void SingleCourseViewController::loadDataWithChooseCode() {
  if (!filterTagsView_) return;
  preselect();
  filterDic_ = filterTagsView_->getFilterCondition();
  courseTableView_->beginReloadingDataHeader();
}

// Asks for the first page with the present filter and sort, without starting the header refresh.
// The old rows stay until the answer arrives.
void SingleCourseViewController::freshTableDataOZB() {
  if (courseTableView_) request(0);
}

// The offset counts courses, not pages. The model is made on demand, as a host or a refresh may
// get here before loadData has run.
void SingleCourseViewController::request(std::int64_t offset) {
  if (!sinleCourseModelList_)
    sinleCourseModelList_ =
        appfw::Model::modelWithObserver<SingleCourseModel>(self<SingleCourseViewController>());
  sinleCourseModelList_->getSingleCourseListWithOffset(offset, kPageSize, order(), filterDic_);
}

void SingleCourseViewController::JWTableViewDelegate_beginLoadData_Header() {
  request(0);
  // The groups are asked again on every pull-down until they have arrived once.
  if (!searchconditionList_ || !searchconditionList_->items() || searchconditionList_->items()->empty())
    requestConditions();
}

// The next page starts after the courses held: with 40 of them the request asks for up to 20 more
// from offset 40. With no list yet it asks from 0.
void SingleCourseViewController::JWTableViewDelegate_beginLoadData_Footer() {
  request(currentCourseArr_ ? static_cast<std::int64_t>(currentCourseArr_->size()) : 0);
}

// Sorts answers by the entity class they carry. Either model may still be null, and a message that
// is no API routine or matches neither class is ignored.
void SingleCourseViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (sinleCourseModelList_ && routine->isResClass(sinleCourseModelList_->entityClassLevel1()))
    listApiRoutine(message);
  else if (searchconditionList_ && routine->isResClass(searchconditionList_->entityClassLevel1()))
    conditionsApiRoutine(message);
}

// Runs for the successive states of a list request: sending is ignored, failure redraws the rows
// held, and success merges the new page into them.
void SingleCourseViewController::listApiRoutine(appfw::Message& message) {
  if (message.sending() || !courseTableView_) return;
  // A cancelled request ends the refresh too, or the control would spin for ever.
  courseTableView_->finishReloadingData();
  if (message.failed()) {
    // A list that never loaded now says it could not (its empty row is drawn anew).
    courseTableView_->reloadData();
    return;
  }
  if (!message.succeed()) return;
  const auto* routine = asApiRoutine(message);
  if (!currentCourseArr_) currentCourseArr_.emplace();
  // The offset is taken from the request that was answered, not from the rows now held. No offset
  // or 0 replaces the list; another value appends, so 20 rows and a page of 15 asked from 20 make
  // 35.
  const plat::Value offset = routine->request() ? routine->request()->dictParam()["$offset"] : plat::Value();
  if (offset.isNull() || offset.integerValue() == 0) currentCourseArr_->clear();
  const auto page = sinleCourseModelList_->items().value_or(EntityList<SingleCourseEntity>{});
  currentCourseArr_->insert(currentCourseArr_->end(), page.begin(), page.end());
  lastPageEmpty_ = page.empty();
  courseTableView_->reloadData();
  // Pages on while fewer rows than the total are held: a total that shrank below them, or an
  // empty page, ends it.
  const auto total =
      sinleCourseModelList_->count().isNull() ? 0 : sinleCourseModelList_->count().integerValue();
  const auto held = static_cast<std::int64_t>(currentCourseArr_->size());
  // With a total of 45, paging stays on at 20 and 40 rows and ends at 45, as 45 < 45 is false. A
  // null total counts as 0 and ends it at once.
  courseTableView_->setAutoRefreshHeader(true, held < total && !lastPageEmpty_);
}

// Puts the groups into both filter views, then applies the preset and the sort on top.
void SingleCourseViewController::conditionsApiRoutine(appfw::Message& message) {
  if (!message.succeed() || !filterTagsView_) return;
  // Read once before either view is rebuilt, so that both reloads are given the same tags.
  const auto selection = tagsScrollView_->getFilterSelectedBtnTag();
  filterTagsView_->reloadData(groups(), false, selection);
  tagsScrollView_->reloadData(groups(), true, selection);
  preselect();
  // New groups can change the bar's height, which the table learns only by asking for row 0 again.
  courseTableView_->reloadData();
  // The first page went out before the groups were there: ask again with the preset.
  if (!chooseCode.empty()) {
    filterDic_ = filterTagsView_->getFilterCondition();
    // With an empty condition there is nothing to narrow the list by, so no second request is
    // made.
    if (!filterDic_.dictionaryItems().empty()) courseTableView_->beginReloadingDataHeader();
  }
}

// Row 0 is the filter bar. Without courses there are 2 rows, the bar and the empty view; 20
// courses make 21.
long SingleCourseViewController::numberOfRows(plat::TableView&, long) {
  const std::size_t count = currentCourseArr_ ? currentCourseArr_->size() : 0;
  return count == 0 ? 2 : static_cast<long>(count) + 1;
}

// Tests in the same order as cellForRow: bar, empty view, course. These two and numberOfRows must
// agree on the layout.
std::optional<double> SingleCourseViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.row == 0) return filterTagsView_->frame().size.height;
  if (!currentCourseArr_ || currentCourseArr_->empty()) return emptyView_->frame().size.height;
  return SingeCourseTableViewCell::kHeight;
}

plat::TableViewCellPtr SingleCourseViewController::cellForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  // The bar and the empty view exist once each and are placed in a newly made cell on every call;
  // these cells are not taken from the reuse queue.
  if (indexPath.row == 0 || !currentCourseArr_ || currentCourseArr_->empty()) {
    const bool filter = indexPath.row == 0;
    auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default,
                                                      filter ? "CFilterCell" : "CEmptyCell");
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    if (filter) {
      cell->contentView()->addSubview(filterTagsView_);
    } else {
      // A list whose first page failed has not loaded: it says so, not that there are no courses;
      // it is asked again when the network returns.
      const bool failed = sinleCourseModelList_ && sinleCourseModelList_->firstPageLoad().failed();
      // One view serves both the failed and the empty state, so both texts are set on each draw
      // and nothing is left over from the other state.
      emptyView_->textLab()->setText(
          CatalogueServices::localStringByKey(failed ? "ls_course_list_failed" : "lk_no_course_data"));
      emptyView_->subTextLab()->setText(failed ? "" : CatalogueServices::localStringByKey("lk_no_content"));
      emptyView_->setHidden(false);
      cell->contentView()->addSubview(emptyView_);
    }
    return cell;
  }
  // The cast gives null both for an empty reuse queue and for a cell of another class; either way
  // a cell is loaded from the resource.
  auto cell = std::dynamic_pointer_cast<SingeCourseTableViewCell>(
      table.dequeueReusableCell(SingeCourseTableViewCell::kReuseIdentifier));
  if (!cell) {
    cell = SingeCourseTableViewCell::cellWithReuseIdentifier(SingeCourseTableViewCell::kReuseIdentifier);
    // The resource may not be registered; a blank cell then keeps the table supplied.
    if (!cell) return std::make_shared<plat::TableViewCell>();
    // Added only to a freshly loaded cell, since a reused one already has its line. In a cell 104
    // high it lies at 103.5.
    auto line = std::make_shared<plat::View>(
        plat::Rect{{10, cell->frame().size.height - 0.5}, {view()->bounds().size.width - 10, 0.5}});
    line->setBackgroundColor(plat::Color::rgb255(0xE1, 0xE1, 0xE1));
    cell->contentView()->addSubview(line);
  }
  // Row 1 shows course 0, because the bar takes row 0.
  const auto& course = *currentCourseArr_->at(static_cast<std::size_t>(indexPath.row - 1));
  cell->showCourse(course, 126);
  return cell;
}

void SingleCourseViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  catalogue::sendAnalytics("ele_public_list", "公开课列表");
  // Row 0 has to be ruled out before the subtraction below: -1 cast to size_t would be a huge
  // index.
  if (!currentCourseArr_ || currentCourseArr_->empty() || indexPath.row == 0) return;
  const auto row = static_cast<std::size_t>(indexPath.row - 1);
  // The list can be replaced after its rows were drawn, so a tap beyond its present end opens
  // nothing.
  if (row >= currentCourseArr_->size()) return;
  catalogue::sendAnalytics("EL_pulic_enter_course", "进入课程");
  openCourse(*(*currentCourseArr_)[row]);
  table.deselectRow(indexPath, true);
}

// Builds the course screen by class name and pushes it on the host's navigation. Without a host,
// or when the factory makes no screen, it returns quietly.
void SingleCourseViewController::openCourse(const SingleCourseEntity& course) {
  const auto host = catalogue::allStudyHost(view());
  if (!host) return;
  const auto id = static_cast<std::int32_t>(course.id().integerValue());
  // The two entities name their fields differently, so the values are keyed anew: total_hour, for
  // one, becomes "CourseHour".
  const auto entity = appfw::ActiveObject::fromDictionaryAs<CourseEntity>(
      plat::Value::dictionary({{"Id", plat::Value(id)},
                               {"Name", plat::Value(course.title())},
                               {"LogoUrl", plat::Value(course.logo_url())},
                               {"UserHour", course.user_hour()},
                               {"CourseHour", course.total_hour()}}));
  const auto screen = ZUQScreenFactory::screenNamed(
      kCourseScreenClass,
      {{"parentType", plat::Value(1)},
       {"entity", entity ? plat::Value(std::static_pointer_cast<plat::Object>(entity)) : plat::Value()},
       {"targetId", plat::Value(2)},
       {"courseId", course.id()}});
  if (!screen) return;
  // Sent only once the screen exists, so a failed creation leaves the host as it was.
  host->performSelector("refleshSize:", plat::Value(), plat::Value(2));
  if (const auto nav = host->navigationController()) nav->pushViewController(screen, true);
}

// Chosen titles "A" and "B" with sort 1 give "A B •" followed by the text of "ls_by_lastest". With
// nothing chosen only the sort's text remains. No sort counts as 0, and a sort outside 0 to 2 adds
// no text.
std::string SingleCourseViewController::getTopInfoTitleBtn() const {
  std::string title;
  const auto chosen =
      filterTagsView_ ? filterTagsView_->getFilterConditionTitle() : std::vector<std::string>{};
  for (const auto& name : chosen)
    title += name + " ";
  if (!chosen.empty()) title += "•";
  switch (order().value_or(0)) {
    case 0:
      return title + CatalogueServices::localStringByKey("ls_by_default");
    case 1:
      return title + CatalogueServices::localStringByKey("ls_by_lastest");
    case 2:
      return title + CatalogueServices::localStringByKey("ls_by_hotest");
    default:
      return title;
  }
}

void SingleCourseViewController::showFilterTagsScrollView() {
  courseTableView_->setContentOffset(courseTableView_->contentOffset());  // stops the list where it is
  // The overlay takes over the bar's tags before it is toggled, so that it opens on the selection
  // in force.
  tagsScrollView_->updateFilterSelected(filterTagsView_->getFilterSelectedBtnTag());
  tagsScrollView_->setHidden(!tagsScrollView_->isHidden());
}

// Runs at each scroll step. It posts the drag's direction, closes an open overlay once the list is
// dragged, and shows the summary button while the bar is out of sight.
void SingleCourseViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != courseTableView_.get()) return;
  const double moved = courseTableView_->panGestureRecognizer()->translationInView(courseTableView_.get()).y;
  auto& center = *plat::NotificationCenter::defaultCenter();
  // Positive means the finger has moved down since the drag began. Zero, as when code scrolls the
  // list without a drag, posts nothing and leaves the overlay open.
  if (moved > 0)
    center.post("scrollUp");
  else if (moved < 0)
    center.post("scrollDown");

  if (!tagsScrollView_->isHidden() && moved != 0) {
    // Copied before the title is built, because getTopInfoTitleBtn reads the bar's selection and
    // not the overlay's.
    filterTagsView_->updateFilterSelected(tagsScrollView_->getFilterSelectedBtnTag());
    tagsScrollView_->setHidden(true);
    topFilterInfoBtn_->setTitle(getTopInfoTitleBtn());
    topFilterInfoBtn_->setHidden(false);
  }
  // For a bar that ends at 120, an offset of 119 hides the summary button and 120 shows it.
  if (courseTableView_->contentOffset().y >= filterTagsView_->frame().maxY()) {
    // Reloads only when the button goes from hidden to shown; otherwise each scroll step past the
    // bar would rebuild the overlay and the table.
    if (topFilterInfoBtn_->isHidden()) {
      tagsScrollView_->reloadData(groups(), true, tagsScrollView_->getFilterSelectedBtnTag());
      courseTableView_->reloadData();
    }
    topFilterInfoBtn_->setTitle(getTopInfoTitleBtn());
    topFilterInfoBtn_->setHidden(false);
  } else {
    topFilterInfoBtn_->setHidden(true);
  }
}
