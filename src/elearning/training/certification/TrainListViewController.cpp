/*
 * Shows the trains as a table whose row 0 holds the collapsed filter bar, with a summary button
 * and the expanded filter panel laid over it. CREATE_VIEWS builds the views and LOAD_DATAS starts
 * the requests; the views must come first, because loading uses the table unchecked. Filter clicks
 * store their result in `filterDic_` and `orderType`, which the next request reads. Answers come
 * back through `ApiRoutine`, which tells train lists from filter categories by response class. Bar
 * and panel each hold a selection of their own, so the code copies the chosen tags from one to the
 * other whenever control passes between them.
 */
#include "elearning/training/certification/TrainListViewController.h"

#include "container/KQPWendel.h"
#include "elearning/shell/ui/ColorScheme.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "elearning/training/views/TrainListTableViewCell.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";

// Built on first use, so a module may install its makers at any point of the start-up.
TrainListParts& partsSlot() {
  static TrainListParts parts;
  return parts;
}

// Assigns empty parts in place: references handed out by `shared()` stay valid and see the makers
// gone.
void resetParts() {
  partsSlot() = TrainListParts{};
}

}  // namespace

TrainListParts& TrainListParts::shared() {
  // Registered from here, so the reset is in place before a caller can install a maker.
  plat::ResetRegistry::addOnce<&resetParts>();
  return partsSlot();
}

TrainListViewController::~TrainListViewController() {
  // Notifications and models know this screen as an observer, so it must leave them all before it
  // goes. The casts to BaseModel let one loop serve three model types.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  for (const auto& model : {std::static_pointer_cast<BaseModel>(modelTrainAuthList_),
                            std::static_pointer_cast<BaseModel>(modelTrainSearchCondition_),
                            std::static_pointer_cast<BaseModel>(modelAddUserInfo_)})
    if (model) model->removeObserver(this);
}

const plat::KeyTable& TrainListViewController::classKeys() {
  using List = TrainListViewController;
  // Starts from the base class's keys and adds three. `chooseCode` is kept as text, so a written
  // value passes through `idText`; `myTableView` gets no setter, and reads as null until the views
  // are built.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<List>(
              "chooseCode", [](const List& l) { return plat::Value(l.chooseCode); },
              [](List& l, const plat::Value& v) { l.chooseCode = trainscreens::idText(v); })
          .add<List>(
              "orderType", [](const List& l) { return l.orderType; },
              [](List& l, const plat::Value& v) { l.orderType = v; })
          .add<List>("myTableView", [](const List& l) {
            return l.myTableView_ ? plat::Value(std::static_pointer_cast<plat::Object>(l.myTableView_))
                                  : plat::Value();
          });
  return table;
}

const plat::SelectorTable& TrainListViewController::classSelectors() {
  // Lets a host start a reload by name, without knowing this class.
  static const auto table = plat::SelectorTable::of<TrainListViewController>(
      nullptr, {{"loadDataWithChooseCode", &TrainListViewController::loadSelector}});
  return table;
}

// Adapts the load to the selector signature; both arguments are ignored and the result is null.
plat::Value TrainListViewController::loadSelector(const plat::Value&, const plat::Value&) {
  loadDataWithChooseCode();
  return {};
}

void TrainListViewController::handleBoardSignal(appfw::BoardSignal signal) {
  // The base class handles the signal first, so its own set-up is done before the views here are
  // built.
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // Replaces the grey that `buildViews` gave the page.
      view()->setBackgroundColor(plat::Color::whiteColor());
      break;
    default:
      break;
  }
}

void TrainListViewController::buildViews() {
  // A page of the study home: no bar of its own, nor the platform's.
  setNavigationBarShown(false);
  if (const auto& bar = navigationView()) bar->setAlpha(0);
  setLeftPanPopCtrlEnabled(false);
  const plat::Size screen = plat::Screen::main().bounds().size;
  const double width = view()->bounds().size.width;
  // As high as the screen less 113 points: on a screen of 667 the table gets 554.
  myTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, 0}, {width, screen.height - 64 - 49}},
                                               plat::TableView::Style::Grouped);
  const auto me = self<TrainListViewController>();
  // One object plays three roles for the table; each cast picks the interface meant.
  myTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                             std::static_pointer_cast<plat::TableViewDataSource>(me),
                             std::static_pointer_cast<JWTableView_Delegate>(me));
  myTableView_->setAutoRefreshHeader(true, true);
  myTableView_->setBackgroundColor(plat::Color::whiteColor());
  myTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // Header and footer views of 0.1 points leave practically no gap above the first row or below
  // the last.
  myTableView_->setTableHeaderView(std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 0.1}}));
  myTableView_->setTableFooterView(std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, 0.1}}));
  view()->addSubview(myTableView_);
  view()->setBackgroundColor(plat::Color::rgb255(238, 238, 238));

  // Not added to the page here: `cellForRow` puts it into a row, and `heightForRow` takes that
  // row's height from this frame.
  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, view()->bounds().size});
  emptyView_->setEmptyImg("general_null_icon_elearning", localStringByKey("ls_no_data_current"),
                          localStringByKey("lk_no_content"));

  // The closures are kept by views this screen owns; a strong pointer in them would form a cycle
  // and the screen would never be freed.
  const std::weak_ptr<TrainListViewController> weak = me;
  const auto& parts = TrainListParts::shared();
  if (parts.makeFilter) {
    TrainFilterTags::Actions bar;
    // A tag on the collapsed bar: the filter is stored before the reload starts, because `request`
    // reads `filterDic_`.
    bar.tagClick = [weak] {
      const auto me = weak.lock();
      if (!me) return;
      me->filterDic_ = me->filterTagsView_->getFilterCondition();
      me->filterTagsView_->updateFilterSelected(me->filterTagsView_->getFilterSelectedBtnTag());
      me->myTableView_->beginReloadingDataHeader();
    };
    // Folding the bar out or in changes its height; reloading the table makes it ask
    // `heightForRow` for row 0 again.
    bar.moreClick = [weak] {
      const auto me = weak.lock();
      if (!me) return;
      me->filterTagsView_->updateFilterSelected(me->filterTagsView_->getFilterSelectedBtnTag());
      me->myTableView_->reloadData();
    };
    // The order is stored along with the filter, so the reload asks for both as they now stand.
    bar.orderClick = [weak](long long code) {
      const auto me = weak.lock();
      if (!me) return;
      me->orderType = plat::Value(code);
      me->filterDic_ = me->filterTagsView_->getFilterCondition();
      me->myTableView_->beginReloadingDataHeader();
    };
    // `groups()` is still empty while no condition model exists; `conditionsApiRoutine` fills both
    // filter views once the categories arrive.
    filterTagsView_ = parts.makeFilter(false, {}, groups(), std::move(bar));
    if (filterTagsView_) filterTagsView_->setParentType(2);

    TrainFilterTags::Actions panel;
    // A tag on the open panel: the bar takes over the panel's tags, the list returns to its top
    // and reloads, and the panel closes.
    panel.tagClick = [weak] {
      const auto me = weak.lock();
      if (!me) return;
      me->filterTagsView_->updateFilterSelected(me->tagsScrollView_->getFilterSelectedBtnTag());
      me->filterDic_ = me->tagsScrollView_->getFilterCondition();
      me->myTableView_->setContentOffset({0, 0});
      me->myTableView_->beginReloadingDataHeader();
      me->tagsScrollView_->view()->setHidden(true);
    };
    panel.moreClick = [weak] {
      if (const auto me = weak.lock()) me->myTableView_->reloadData();
    };
    // The filter is read from the bar here, so the panel's tags must be copied to the bar first;
    // otherwise the request would carry the bar's former choice.
    panel.orderClick = [weak](long long code) {
      const auto me = weak.lock();
      if (!me) return;
      me->filterTagsView_->updateFilterSelected(me->tagsScrollView_->getFilterSelectedBtnTag());
      me->tagsScrollView_->view()->setHidden(true);
      me->topFilterInfoBtn_->setHidden(true);
      me->myTableView_->setContentOffset({0, 0});
      me->orderType = plat::Value(code);
      me->filterDic_ = me->filterTagsView_->getFilterCondition();
      me->myTableView_->beginReloadingDataHeader();
    };
    tagsScrollView_ = parts.makeFilter(true, {{0, 0}, {screen.width, screen.height - 104 - 49 - 64}},
                                       groups(), std::move(panel));
    // Both or neither: much of the code tests one of the two pointers and then uses the other
    // unchecked.
    if (!filterTagsView_ || !tagsScrollView_) filterTagsView_ = tagsScrollView_ = nullptr;
  }

  // Made even without filter views, but then it stays hidden, since `scrollViewDidScroll` returns
  // before it could show it.
  topFilterInfoBtn_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {screen.width, 44}});
  topFilterInfoBtn_->setBackgroundColor(plat::Color::whiteColor());
  topFilterInfoBtn_->titleLabel()->setFont(plat::Font::systemFont(14));
  topFilterInfoBtn_->setTitleColor(plat::Color::rgb255(129, 129, 129));
  topFilterInfoBtn_->setImage(imageFrombundle("cousrse_arrow_down.png"));
  // Mirrored three times over, so the picture stands to the right of the title.
  topFilterInfoBtn_->setTransform(plat::AffineTransform::scale(-1, 1));
  // Flipping the button swaps the sides of title and picture but also turns each back to front; a
  // second flip of each makes them readable again.
  topFilterInfoBtn_->titleLabel()->setTransform(plat::AffineTransform::scale(-1, 1));
  topFilterInfoBtn_->imageView()->setTransform(plat::AffineTransform::scale(-1, 1));
  // One point high at y 43, the bottom edge of the 44-point button.
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 43}, {screen.width, 1}});
  line->setBackgroundColor(plat::Color::rgb255(245, 245, 245));
  topFilterInfoBtn_->addSubview(line);
  topFilterInfoBtn_->setHidden(true);
  topFilterInfoBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->togglePanel();
      },
      plat::kTouchUpInside);
  view()->addSubview(topFilterInfoBtn_);
  // Set 44 points down, right below the summary button that opens it. Both are added after the
  // table, so they lie above it.
  if (tagsScrollView_) {
    tagsScrollView_->setParentType(2);
    tagsScrollView_->view()->setHidden(true);
    tagsScrollView_->view()->setFrame({{0, 44}, tagsScrollView_->view()->frame().size});
    view()->addSubview(tagsScrollView_->view());
  }

  // Asks for the first page directly, without starting the table's pull control. The destructor
  // removes this observer.
  plat::NotificationCenter::defaultCenter()->addObserver(me, kUpdateNotification,
                                                         [weak](const plat::Notification&) {
                                                           if (const auto me = weak.lock())
                                                             me->JWTableViewDelegate_beginLoadData_Header();
                                                         });
}

// The panel takes the bar's tags before it is shown or hidden, so it opens with the choice now in
// force.
void TrainListViewController::togglePanel() {
  myTableView_->setContentOffset(myTableView_->contentOffset());  // stops the list where it is
  if (!tagsScrollView_) return;
  tagsScrollView_->updateFilterSelected(filterTagsView_->getFilterSelectedBtnTag());
  tagsScrollView_->view()->setHidden(!tagsScrollView_->view()->isHidden());
}

// Empty while there is no condition model or no installed reader for it; the header load takes
// empty as a sign to ask for the categories again.
EntityList<CatalogEntity> TrainListViewController::groups() const {
  const auto& parts = TrainListParts::shared();
  if (!modelTrainSearchCondition_ || !parts.conditionGroups) return {};
  return parts.conditionGroups(*modelTrainSearchCondition_);
}

void TrainListViewController::requestConditions() {
  const auto& parts = TrainListParts::shared();
  if (!parts.makeConditions) return;
  // The old model is detached before it is replaced, so a late answer of it no longer reaches this
  // screen.
  if (modelTrainSearchCondition_) modelTrainSearchCondition_->removeObserver(this);
  modelTrainSearchCondition_ = parts.makeConditions(self<TrainListViewController>());
  if (modelTrainSearchCondition_) modelTrainSearchCondition_->firstPage();
}

// Gives bar and panel the same category and order. Testing the bar is enough, because the two
// exist only as a pair.
void TrainListViewController::preselect() {
  if (!filterTagsView_) return;
  const plat::Value code(chooseCode);
  filterTagsView_->updateFilterSelecteWith(code, order());
  tagsScrollView_->updateFilterSelecteWith(code, order());
}

// Two ways to start. With a preset category the cache is skipped and the filtered first page is
// requested; without one the cached trains are shown at once and the unfiltered first page is
// requested behind them.
void TrainListViewController::loadData() {
  requestConditions();
  if (!modelTrainAuthList_)
    modelTrainAuthList_ =
        appfw::Model::modelWithObserver<TrainAuthListModel>(self<TrainListViewController>());
  if (!chooseCode.empty()) {
    preselect();
    if (filterTagsView_) filterDic_ = filterTagsView_->getFilterCondition();
    request(0);
    return;
  }
  modelTrainAuthList_->loadCache();
  // A missing or empty cache leaves the rows as they are.
  if (const auto& cached = modelTrainAuthList_->trainList(); cached && !cached->empty())
    tableViewDataArr_ = *cached;
  myTableView_->reloadData();
  modelTrainAuthList_->getDataWithOffset(0, order(), std::nullopt);
}

// Applies a `chooseCode` set from outside, so the code has to be written before this call. Before
// the views are built it changes nothing on show, and `loadData` picks the code up later.
void TrainListViewController::loadDataWithChooseCode() {
  preselect();
  if (filterTagsView_) filterDic_ = filterTagsView_->getFilterCondition();
  if (myTableView_) myTableView_->beginReloadingDataHeader();
}

// Asks for trains from `offset` on, with the current order and filter, creating the model if no
// load has done so yet.
void TrainListViewController::request(long long offset) {
  if (!modelTrainAuthList_)
    modelTrainAuthList_ =
        appfw::Model::modelWithObserver<TrainAuthListModel>(self<TrainListViewController>());
  std::optional<plat::Value> filter = filterDic_;
  // A filter dictionary without entries means no category is chosen, so it is sent as no filter at
  // all.
  if (filter && filter->dictionaryItems().empty()) filter = std::nullopt;
  modelTrainAuthList_->getDataWithOffset(offset, order(), filter);
}

void TrainListViewController::JWTableViewDelegate_beginLoadData_Header() {
  request(0);
  // Categories that failed to arrive earlier get another chance with each header load.
  if (groups().empty()) requestConditions();
}

void TrainListViewController::JWTableViewDelegate_beginLoadData_Footer() {
  // The number of rows held is the next offset: with 20 trains shown, the request starts at 20.
  request(static_cast<long long>(tableViewDataArr_.size()));
}

// A message that is no API routine, or whose response class belongs to neither model, is dropped.
// The record sent by `didSelectRow` has no branch here, so its outcome changes nothing on screen.
void TrainListViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (modelTrainAuthList_ && routine->isResClass(modelTrainAuthList_->entityClassLevel1()))
    trainListApiRoutine(message);
  else if (modelTrainSearchCondition_ && routine->isResClass(modelTrainSearchCondition_->entityClassLevel1()))
    conditionsApiRoutine(message);
}

void TrainListViewController::trainListApiRoutine(appfw::Message& message) {
  // The message also arrives while the request is still under way; the controls must keep running
  // until it ends.
  if (message.sending()) return;
  // A cancelled request stops the controls too, or a pull would spin for ever.
  myTableView_->finishReloadingData();
  if (message.failed()) {
    // Rows shown stay; a list that never loaded now says it could not (its empty row drawn anew).
    if (tableViewDataArr_.empty()) myTableView_->reloadData();
    return;
  }
  // A cancelled request ends here, with rows and footer left as they were.
  if (!message.succeed()) return;
  // The model's list replaces the rows, after a footer load too; nothing is appended here. A
  // missing list empties the table.
  tableViewDataArr_ =
      modelTrainAuthList_->trainList().value_or(std::vector<std::shared_ptr<TrainAuthEntity>>{});
  myTableView_->reloadData();
  const long long total = plat::Value(modelTrainAuthList_->count()).integerValue();
  // Loading further pages stays on while the number shown differs from the server's total: with 20
  // of 45 it is on, with 45 of 45 it goes off.
  myTableView_->setAutoRefreshHeader(true, static_cast<long long>(tableViewDataArr_.size()) != total);
}

void TrainListViewController::conditionsApiRoutine(appfw::Message& message) {
  if (!message.succeed() || !filterTagsView_) return;
  const auto current = groups();
  // New groups are loaded with the tags already chosen in each view, so a refresh keeps the
  // selection. The preselection follows, since a category must be there before it can be marked.
  filterTagsView_->reloadData(current, false, filterTagsView_->getFilterSelectedBtnTag());
  tagsScrollView_->reloadData(current, true, tagsScrollView_->getFilterSelectedBtnTag());
  preselect();
  // Row 0 takes the height the bar has with its new categories.
  myTableView_->reloadData();
  // The first request went out before the categories were there: ask again with the preselection.
  if (!chooseCode.empty()) {
    filterDic_ = filterTagsView_->getFilterCondition();
    request(0);
  }
}

// Zero without filter views: row 0 then still exists but takes no space, so the shift between rows
// and trains is the same either way.
double TrainListViewController::barHeight() const {
  return filterTagsView_ ? filterTagsView_->view()->frame().size.height : 0;
}

long TrainListViewController::numberOfRows(plat::TableView&, long) {
  // The bar's row comes on top: ten trains make 11 rows, and an empty list makes 2, the bar and
  // the empty notice.
  return tableViewDataArr_.empty() ? 2 : static_cast<long>(tableViewDataArr_.size()) + 1;
}

std::optional<double> TrainListViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.row == 0) return barHeight();
  if (tableViewDataArr_.empty()) return emptyView_->frame().size.height;
  return kRowHeight;
}

plat::TableViewCellPtr TrainListViewController::cellForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  // These two cells are built anew each time instead of being dequeued, because they carry the
  // screen's single bar and single empty view.
  if (indexPath.row == 0 || tableViewDataArr_.empty()) {
    const bool filter = indexPath.row == 0;
    auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default,
                                                      filter ? "CFilterCell" : "CEmptyCell");
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    if (filter && filterTagsView_) cell->contentView()->addSubview(filterTagsView_->view());
    if (!filter) {
      // A list whose first page failed has not loaded: it says so, not that there are no trains;
      // it is asked again when the network returns.
      const bool failed = modelTrainAuthList_ && modelTrainAuthList_->firstPageLoad().failed();
      // Picture, title and second line are set on each pass, as the same view serves both the
      // failed and the truly empty list.
      emptyView_->saysALoadFailed(failed);
      emptyView_->textLab()->setText(localStringByKey(failed ? "ls_trains_failed" : "ls_no_data_current"));
      emptyView_->subTextLab()->setText(failed ? "" : localStringByKey("lk_no_content"));
      emptyView_->setHidden(false);
      cell->contentView()->addSubview(emptyView_);
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TrainListTableViewCell>(
      table.dequeueReusableCell(TrainListTableViewCell::kReuseIdentifier));
  if (!cell) cell = TrainListTableViewCell::cellWithReuseIdentifier(TrainListTableViewCell::kReuseIdentifier);
  // The table still gets a cell, though a blank one, when the train cell cannot be made.
  if (!cell) return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  // Row 1 is train 0, because the bar takes row 0.
  const auto& train = *tableViewDataArr_.at(static_cast<std::size_t>(indexPath.row - 1));
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  const plat::Image placeholder = imageFrombundle("train_default");
  // Set before any download: a reused cell would otherwise show the former train's logo until the
  // new one arrives, or for good when this train has no logo address.
  plat::PictureSources::showPlaceholder(*cell->trainImage(), placeholder);
  if (!train.logo_url().empty()) GET(cell->trainImage(), train.logo_url(), placeholder, 1);
  cell->trainTitle()->setText(train.title());
  cell->trainTitle()->setFont(plat::Font::boldSystemFont(16));
  cell->trainTitle()->setTextColor(colors.elearningTableCellTitleColor);
  cell->trainInfo()->setText(train.zuqdescription().empty() ? localStringByKey("lk_no_desc")
                                                            : train.zuqdescription());
  cell->trainInfo()->setFont(plat::Font::systemFont(12));
  cell->trainInfo()->setTextColor(colors.elearningTableCellSubTitleColor);
  // A count the server left out becomes empty text in the sentence.
  const auto count = [](const plat::Value& v) { return v.isNull() ? std::string() : v.stringValue(); };
  cell->userCount()->setText(
      plat::formatText(localStringByKey("lk_num_learners"), {count(train.user_count())}));
  cell->courseNum()->setText(
      plat::formatText(localStringByKey("lk_num_courses"), {count(train.course_count())}));
  // Recommended unless the server says 0; a train without the field counts as recommended.
  recommendedBadge(*cell)->setHidden(!train.is_top().isNull() && train.is_top().integerValue() == 0);
  return cell;
}

// Adds the badge once per cell and finds it again by its tag when the cell is reused. The caller
// must set its visibility each time, since a reused badge keeps the state of the former train.
std::shared_ptr<plat::ImageView> TrainListViewController::recommendedBadge(TrainListTableViewCell& cell) {
  const auto content = cell.contentView();
  for (const auto& view : content->subviews())
    if (view->tag() == kBadgeTag)
      if (auto badge = std::dynamic_pointer_cast<plat::ImageView>(view)) return badge;
  const plat::Image mark = imageFrombundle(kBadgeImage);
  auto badge = std::make_shared<plat::ImageView>(mark);
  // The badge sits on the picture's top left corner, in its image's own size; a cell without a
  // picture gets it at (10, 12).
  const plat::Point corner = cell.trainImage() ? cell.trainImage()->frame().origin : plat::Point{10, 12};
  badge->setFrame({corner, {mark.width(), mark.height()}});
  badge->setTag(kBadgeTag);
  // This text also names the default order in `summaryTitle`; changing it changes both.
  wordOnBadge(*badge, localStringByKey("ls_by_default"));
  content->addSubview(badge);
  return badge;
}

void TrainListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The bar and the empty notice are rows too, but a tap on them opens nothing.
  if (indexPath.row == 0 || tableViewDataArr_.empty()) return;
  const auto row = static_cast<std::size_t>(indexPath.row - 1);
  if (row >= tableViewDataArr_.size()) return;
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary(
          {{"operate_name", plat::Value("ele_train_list")}, {"operate_param", plat::Value("培训列表")}}));
  // A copy of the shared pointer keeps the train alive to the end of the method, even if the rows
  // are replaced meanwhile.
  const auto train = tableViewDataArr_[row];
  openTrain(*train);
  table.deselectRow(indexPath, true);
  // Each tap makes a new model. The one before must be detached here, because the destructor sees
  // only the last.
  if (modelAddUserInfo_) modelAddUserInfo_->removeObserver(this);
  modelAddUserInfo_ = appfw::Model::modelWithObserver<AddLoginInfoModel>(self<TrainListViewController>());
  modelAddUserInfo_->setTrainId(trainscreens::idText(train->id()));
  modelAddUserInfo_->firstPage();
}

// Climbs from this view through its superviews until a view's next responder is a `kHostClass`
// controller, and pushes the train's screen on that host's navigation. A host without navigation
// opens nothing; the list's own navigation is used only when no host is found.
void TrainListViewController::openTrain(const TrainAuthEntity& train) {
  const auto screen = ZUQScreenFactory::screenNamed(
      kTrainScreenClass, {{"parentType", plat::Value(2)},
                          {"trainId", plat::Value(trainscreens::idText(train.id()))},
                          {"title", plat::Value(train.title())}});
  if (!screen) return;
  // Fills in the title only where the screen did not take it from the parameters.
  if (screen->title().empty()) screen->setTitle(train.title());
  std::shared_ptr<plat::ViewController> host;
  for (auto at = view(); at && !host; at = at->superview()) {
    const auto next = std::dynamic_pointer_cast<plat::ViewController>(at->nextResponder());
    if (next && next->className() == kHostClass) host = next;
  }
  if (host) {
    // The host gets its call before the push, while it is still the screen on show.
    host->performSelector("refleshSize:", plat::Value(), plat::Value(2));
    if (const auto nav = host->navigationController()) nav->pushViewController(screen, true);
    return;
  }
  // Embedded straight in the study home: the list's own navigation.
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

// Chosen names, each followed by a space, then a dot and the order's name: "A" and "B" with order
// 1 give "A B •" and the text for latest. Without a chosen name the order stands alone; an order
// outside 0 to 2 adds no text.
std::string TrainListViewController::summaryTitle() const {
  std::string title;
  if (filterTagsView_) {
    const auto chosen = filterTagsView_->getFilterConditionTitle();
    for (const auto& name : chosen)
      title += name + " ";
    if (!chosen.empty()) title += "•";
  }
  switch (order()) {
    case 0:
      return title + localStringByKey("ls_by_default");
    case 1:
      return title + localStringByKey("ls_by_lastest");
    case 2:
      return title + localStringByKey("ls_by_hotest");
    default:
      return title;
  }
}

void TrainListViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != myTableView_.get()) return;
  // Positive while the finger has moved down, which brings earlier rows back and posts "scrollUp".
  // A scroll without finger movement gives 0 and posts nothing.
  const double moved = myTableView_->panGestureRecognizer()->translationInView(myTableView_.get()).y;
  auto& center = *plat::NotificationCenter::defaultCenter();
  if (moved > 0)
    center.post("scrollUp");
  else if (moved < 0)
    center.post("scrollDown");
  if (!filterTagsView_) return;

  // Dragging the list closes an open panel; its tags go to the bar first, as the summary is read
  // from the bar.
  if (!tagsScrollView_->view()->isHidden() && moved != 0) {
    filterTagsView_->updateFilterSelected(tagsScrollView_->getFilterSelectedBtnTag());
    tagsScrollView_->view()->setHidden(true);
    topFilterInfoBtn_->setTitle(summaryTitle());
    topFilterInfoBtn_->setHidden(false);
  }
  // The button stands in for the bar once that has scrolled out: with a bar 88 points high at y 0,
  // an offset of 88 shows it and 87 hides it. This also overrules the button state set just above.
  const double barBottom = filterTagsView_->view()->frame().origin.y + barHeight();
  if (myTableView_->contentOffset().y >= barBottom) {
    topFilterInfoBtn_->setTitle(summaryTitle());
    // Panel and table are refilled only as the button comes into view, not on every scroll step
    // beyond that point.
    if (topFilterInfoBtn_->isHidden()) {
      tagsScrollView_->reloadData(groups(), true, filterTagsView_->getFilterSelectedBtnTag());
      myTableView_->reloadData();
    }
    topFilterInfoBtn_->setHidden(false);
  } else {
    topFilterInfoBtn_->setHidden(true);
  }
}
