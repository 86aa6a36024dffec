/*
 * Shows filter groups as table sections and turns the picked options into a dictionary of
 * conditions. create makes the table its own data source and delegate and starts the request;
 * ApiRoutine takes the groups from the answer, and initFilterViewWithArray builds a
 * CourseFilterView for each before the table reloads. filterArr_, filterViewDic_ and
 * filterViewIsShowDic_ describe the same groups and must change together. Picks are remembered by
 * title, apart for normal and search mode, and chooseCode overrides them while it is set.
 */
#include "elearning/catalogue/screens/CourseFilterTableView.h"

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/CourseFilterInfoTableViewCell.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/share/JWHudUtility.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/training/certification/TrainFilterTags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

// The group's position as text, 0 giving "0". Remembered picks use this key too, so they belong to
// a position in the list and not to a group's code.
std::string groupKey(std::size_t index) {
  return std::to_string(index);
}

}  // namespace

CourseFilterTableView::CourseFilterTableView(plat::Rect frame) : plat::TableView(frame, Style::Plain) {}

std::shared_ptr<CourseFilterTableView> CourseFilterTableView::create(plat::Rect frame, int type) {
  // The set-up happens here and not in the constructor because shared_from_this, which
  // loadSearchConditionData calls, needs an owning shared_ptr to exist.
  std::shared_ptr<CourseFilterTableView> list(new CourseFilterTableView(frame));
  // Must precede loadSearchConditionData, which chooses the source of the groups by it.
  list->type_ = type;
  list->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(list));
  list->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(list));
  list->setTableHeaderView(std::make_shared<plat::View>());
  list->setTableFooterView(std::make_shared<plat::View>());
  list->setBackgroundColor(plat::Color::whiteColor());
  list->setSeparatorStyle(SeparatorStyle::None);
  list->loadSearchConditionData();
  return list;
}

CourseFilterTableView::~CourseFilterTableView() {
  // The list registered itself as observer of whichever model it made, and withdraws before it is
  // destroyed.
  if (searchconditionList_) searchconditionList_->removeObserver(this);
  if (modelTrainSearchCondition_) modelTrainSearchCondition_->removeObserver(this);
}

// The same action has two event names: type 0 reports the public one, any other type the train
// one.
void CourseFilterTableView::report(const char* publicName, const char* trainName,
                                   const std::string& text) const {
  catalogue::sendAnalytics(type_ == 0 ? publicName : trainName, text);
}

void CourseFilterTableView::loadSearchConditionData() {
  const auto me = std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this());
  if (type_ == 0) {
    // The earlier model stops reporting here before a new one takes its place.
    if (searchconditionList_) searchconditionList_->removeObserver(this);
    searchconditionList_ = appfw::Model::modelWithObserver<SearchConditionModel>(me);
    searchconditionList_->firstPage();
    return;
  }
  const auto& parts = TrainListParts::shared();
  // Without a maker for the conditions nothing is requested, and the current groups stay.
  if (!parts.makeConditions) return;
  if (modelTrainSearchCondition_) modelTrainSearchCondition_->removeObserver(this);
  modelTrainSearchCondition_ = parts.makeConditions(me);
  if (modelTrainSearchCondition_) modelTrainSearchCondition_->firstPage();
}

void CourseFilterTableView::cancelHttpRequest() {
  if (searchconditionList_) searchconditionList_->cancelRequests();
  if (modelTrainSearchCondition_) modelTrainSearchCondition_->cancelRequests();
}

void CourseFilterTableView::updateFlterData() {
  // Set before the request starts, since ApiRoutine checks it to leave the progress display alone
  // during an update.
  isUpdateData_ = true;
  loadSearchConditionData();
  // Outside search mode the search picks are forgotten, while those in lastedFilterDic_ remain and
  // are preselected once the new groups arrive.
  if (!getSuperViewControllerisShowSearchBar() && lastedSearchFilterDic_) lastedSearchFilterDic_->clear();
}

// The nearest view controller above the list decides: one of the two named screens is asked for
// its flag, any other means false. A list not yet placed in a view also gets false.
bool CourseFilterTableView::getSuperViewControllerisShowSearchBar() {
  for (auto at = superview(); at; at = at->superview()) {
    const auto host = std::dynamic_pointer_cast<plat::ViewController>(at->nextResponder());
    if (!host) continue;
    const std::string name = host->className();
    if (name != "SingleCourseViewController" && name != "TrainListViewController") return false;
    // Read by key, so this code depends on neither screen's class.
    return host->valueForKey("isShowSearchDisplayController").boolValue();
  }
  return false;
}

// Returns the optional itself, not a copy, so callers can write to it or clear it. It may hold no
// map before the first pick, so test it before use.
std::optional<std::map<std::string, std::string>>& CourseFilterTableView::memory(bool searchMode) {
  return searchMode ? lastedSearchFilterDic_ : lastedFilterDic_;
}

void CourseFilterTableView::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // Messages are matched by response class; one that fits neither model is ignored before it can
  // touch the progress display or the groups.
  const bool ours =
      (searchconditionList_ && routine->isResClass(searchconditionList_->entityClassLevel1())) ||
      (modelTrainSearchCondition_ && routine->isResClass(modelTrainSearchCondition_->entityClassLevel1()));
  if (!ours) return;
  if (!isUpdateData_) {
    if (message.sending())
      JWHudUtility::sharedInstance()->showGlobalProgressHUDWithTitle("");
    else
      JWHudUtility::sharedInstance()->dismissGlobalHUD();
  }
  // Comes after the progress display is handled, so a failed request still dismisses it. The
  // groups shown before are kept.
  if (!message.succeed()) return;
  if (searchconditionList_ && routine->isResClass(searchconditionList_->entityClassLevel1())) {
    filterArr_ = searchconditionList_->items().value_or(EntityList<CatalogEntity>{});
  } else {
    // Here the train model is known to exist: the check for ours passed and the other model did
    // not match.
    const auto& parts = TrainListParts::shared();
    filterArr_ = parts.conditionGroups ? parts.conditionGroups(*modelTrainSearchCondition_)
                                       : EntityList<CatalogEntity>{};
  }
  // The views and open states must be ready before the reload, because the row counts and heights
  // are read from them.
  initFilterViewWithArray(filterArr_);
  reloadData();
}

void CourseFilterTableView::initFilterViewWithArray(const EntityList<CatalogEntity>& groups) {
  filterViewDic_.clear();
  filterViewIsShowDic_.clear();
  // Read once and captured by the handlers below, so a pick is stored for the mode in which the
  // views were built, even if the screen's mode changes later.
  const bool searchMode = getSuperViewControllerisShowSearchBar();
  const std::weak_ptr<CourseFilterTableView> weak =
      std::static_pointer_cast<CourseFilterTableView>(shared_from_this());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string key = groupKey(g);
    const auto options = groups[g] ? groups[g]->catalogs().value_or(EntityList<CatalogsSubEntity>{})
                                   : EntityList<CatalogsSubEntity>{};
    std::string preselect;
    if (const auto& remembered = memory(searchMode); remembered && remembered->count(key))
      preselect = remembered->at(key);
    // A preset code wins over a remembered title. With chooseCode "12" and an option of id 12
    // titled "Basics", "Basics" is preselected whatever was remembered; a group without that id
    // keeps its remembered pick.
    if (!chooseCode.empty()) {
      const auto wanted = plat::Value(chooseCode).integerValue();
      for (const auto& option : options)
        if (option && option->id().integerValue() == wanted) preselect = option->title();
    }
    auto view = CourseFilterView::create(
        {}, options,
        [weak, key, searchMode](const std::string& title) {
          const auto me = weak.lock();
          if (!me) return;
          // A pick by hand ends the preset; otherwise getFilterCondition would go on returning the
          // code alone.
          me->chooseCode.clear();
          // Both maps are created if needed, so the write through memory below never dereferences
          // an empty optional.
          if (!me->lastedFilterDic_) me->lastedFilterDic_.emplace();
          if (!me->lastedSearchFilterDic_) me->lastedSearchFilterDic_.emplace();
          (*me->memory(searchMode))[key] = title;
          me->report("EL_pulic_catalog", "EL_train2_catalog", title);
        },
        preselect);
    // Every group starts open, also after a reset or an update.
    filterViewIsShowDic_[key] = "Open";
    filterViewDic_[key] = view;
  }
}

long CourseFilterTableView::numberOfSections(plat::TableView&) {
  // The extra section holds the reset button: 3 groups make 4 sections, while no groups make none
  // and so show no button.
  return filterArr_.empty() ? 0 : static_cast<long>(filterArr_.size()) + 1;
}

// An open group has its header and the row of options, a closed one only the header.
// openOrCloseDetailUItableViewCellAtIndexPath also uses this count to tell the two apart.
long CourseFilterTableView::numberOfRows(plat::TableView&, long section) {
  if (section >= static_cast<long>(filterArr_.size())) return 1;
  const auto shown = filterViewIsShowDic_.find(groupKey(static_cast<std::size_t>(section)));
  return shown != filterViewIsShowDic_.end() && shown->second == "Open" ? 2 : 1;
}

std::optional<double> CourseFilterTableView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (indexPath.section >= static_cast<long>(filterArr_.size())) return 80;
  if (indexPath.row == 0) return CourseFilterInfoTableViewCell::kHeight;
  const auto view = filterViewDic_.find(groupKey(static_cast<std::size_t>(indexPath.section)));
  // The options row is as tall as the group's view, so the view's frame must have its final height
  // before the table asks.
  return view != filterViewDic_.end() ? view->second->frame().size.height : 0;
}

plat::TableViewCellPtr CourseFilterTableView::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const double width = plat::Screen::main().bounds().size.width;
  if (indexPath.section >= static_cast<long>(filterArr_.size())) {
    auto cell = table.dequeueReusableCell("CourseFilterTableViewCellLast");
    if (!cell)
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default,
                                                   "CourseFilterTableViewCellLast");
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    // Loops over a copy of the subviews, because removing one changes the cell's own list.
    // Clearing them keeps a reused cell from collecting a second reset button.
    for (const auto& old : std::vector<plat::ViewPtr>(cell->contentView()->subviews()))
      if (old != cell->textLabel() && old != cell->imageView()) old->removeFromSuperview();
    const plat::Color colour = SkinManage::shareInstance()->colorScheme().segselectedColor;
    // Centred on the screen's width: at 320 the left edge is (320 - 80) / 2 = 120.
    auto reset = std::make_shared<plat::Button>(plat::Rect{{(width - 80) / 2, 25}, {80, 30}});
    reset->setTag(kResetTag);
    reset->setTitle(CatalogueServices::localStringByKey("ls_just_reset"));
    reset->titleLabel()->setFont(plat::Font::systemFont(15));
    reset->setTitleColor(colour);
    reset->layer().setBorderColor(colour);
    reset->layer().setBorderWidth(0.5);
    reset->layer().setCornerRadius(10);
    const std::weak_ptr<CourseFilterTableView> weak =
        std::static_pointer_cast<CourseFilterTableView>(shared_from_this());
    reset->addTarget(
        [weak](plat::Control&) {
          if (const auto me = weak.lock()) me->resetFilterCondition();
        },
        plat::kTouchUpInside);
    cell->contentView()->addSubview(reset);
    cell->setSeparatorInset({0, cell->frame().size.width, 0, 0});
    return cell;
  }
  const std::string key = groupKey(static_cast<std::size_t>(indexPath.section));
  const auto& group = filterArr_[static_cast<std::size_t>(indexPath.section)];
  if (indexPath.row == 0) {
    const bool open = filterViewIsShowDic_[key] == "Open";
    auto cell = std::dynamic_pointer_cast<CourseFilterInfoTableViewCell>(table.dequeueReusableCell(
        open ? "KCourseFilterInfoTableViewCell" : "KCourseFilterInfoTableViewCellClose"));
    if (!cell)
      cell = CourseFilterInfoTableViewCell::cellWithReuseIdentifier("KCourseFilterInfoTableViewCell");
    // Reached when the header's resource is not registered; the table still gets a cell.
    if (!cell) return std::make_shared<plat::TableViewCell>();
    cell->title()->setText((group ? group->title() : std::string()) + ":");
    const std::weak_ptr<CourseFilterTableView> weak =
        std::static_pointer_cast<CourseFilterTableView>(shared_from_this());
    // Assigned each time the header is handed out, since a reused one may still carry the position
    // of another section. The weak reference keeps the cells, which the table holds, from holding
    // the table in turn.
    cell->openBtnClicked = [weak, indexPath](bool) {
      if (const auto me = weak.lock()) me->openOrCloseDetailUItableViewCellAtIndexPath(indexPath);
    };
    return cell;
  }
  auto cell = table.dequeueReusableCell("CourseFilterTableViewCell");
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default,
                                                 "CourseFilterTableViewCell");
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  for (const auto& old : std::vector<plat::ViewPtr>(cell->contentView()->subviews()))
    if (old != cell->textLabel() && old != cell->imageView()) old->removeFromSuperview();
  if (cell->textLabel()) cell->textLabel()->setText("");
  // The group's view outlives the cells and is moved into whichever one shows the row, so its pick
  // survives scrolling. It is made visible again because closing the group hides it.
  if (const auto view = filterViewDic_.find(key); view != filterViewDic_.end()) {
    view->second->setHidden(false);
    cell->contentView()->addSubview(view->second);
  }
  return cell;
}

void CourseFilterTableView::addFilterCellSeperatorLine(plat::TableViewCell& cell) {
  auto line = std::make_shared<plat::Layer>();
  // The name is how removeFilterCellSeperatorLine finds this layer among the others.
  line->setName(kLineName);
  line->setBorderColor(plat::Color::rgb255(0xE1, 0xE1, 0xE1));
  line->setBorderWidth(1);
  // Lies on the bottom edge: a header 44 high gets its line at 43.5.
  line->setFrame({{0, cell.frame().size.height - 0.5}, {frame().size.width, 0.5}});
  cell.contentView()->layer().addSublayer(line);
}

void CourseFilterTableView::removeFilterCellSeperatorLine(plat::TableViewCell& cell) {
  for (const auto& layer : cell.contentView()->layer().sublayers())
    if (layer->name() == kLineName) {
      layer->removeFromSuperlayer();
      // Leaves at once, as the removal changes the list being walked. One line is removed per
      // call.
      return;
    }
}

void CourseFilterTableView::openOrCloseDetailUItableViewCellAtIndexPath(plat::IndexPath indexPath) {
  report("EL_pulic_close_or_open", "EL_train2_open_or_close", "标签展开/隐藏");
  if (indexPath.section >= static_cast<long>(filterArr_.size())) return;
  deselectRow(indexPath, false);
  if (indexPath.row != 0) return;
  const std::string key = groupKey(static_cast<std::size_t>(indexPath.section));
  // The base class is named because this class's own cellForRow, which takes the table as well,
  // hides the one that takes only a position. The result can be null, hence the checks below.
  const auto header = plat::TableView::cellForRow(indexPath);
  const auto view = filterViewDic_.find(key);
  const plat::IndexPath tags{indexPath.section, 1};
  // Animations are off for the whole change and must be switched on again, so no early return
  // belongs between here and the end.
  plat::View::setAnimationsEnabled(false);
  beginUpdates();
  if (numberOfRows(*this, indexPath.section) == 1) {
    if (header) removeFilterCellSeperatorLine(*header);
    // The state changes before the row is inserted, so that numberOfRows already answers 2 when
    // the table counts again. Closing follows the same order and brings the count back to 1.
    filterViewIsShowDic_[key] = "Open";
    if (view != filterViewDic_.end()) view->second->setHidden(false);
    insertRows({tags}, RowAnimation::Automatic);
  } else {
    if (header) addFilterCellSeperatorLine(*header);
    if (view != filterViewDic_.end()) view->second->setHidden(true);
    filterViewIsShowDic_[key] = "Close";
    deleteRows({tags}, RowAnimation::Automatic);
  }
  endUpdates();
  plat::View::setAnimationsEnabled(true);
}

void CourseFilterTableView::resetFilterCondition() {
  // Cleared before the views are rebuilt, or initFilterViewWithArray would preselect the code
  // again.
  chooseCode.clear();
  report("EL_pulic_reset", "EL_train2_reset", "重置");
  // The old views are taken out of their cells while the map still lists them;
  // initFilterViewWithArray empties it.
  for (const auto& [key, view] : filterViewDic_)
    view->removeFromSuperview();
  // Only the current mode's picks are forgotten; those of the other mode stay.
  if (auto& remembered = memory(getSuperViewControllerisShowSearchBar())) remembered->clear();
  initFilterViewWithArray(filterArr_);
  reloadData();
}

// Maps each group's code to the id of its picked option. If group "a" has options with ids 7 and 9
// and index 1 is picked, while group "b" has no pick, the result is {"a": 9}. With no picks it is
// an empty dictionary, not null.
plat::Value CourseFilterTableView::getFilterCondition() const {
  plat::Value condition = plat::Value::dictionary();
  // A preset code stands alone: "12" gives {"cids": "12"}, and the views are not consulted.
  if (!chooseCode.empty()) {
    condition.set("cids", plat::Value(chooseCode));
    return condition;
  }
  for (std::size_t g = 0; g < filterArr_.size(); ++g) {
    const auto view = filterViewDic_.find(groupKey(g));
    // A negative filterIndex means nothing is picked. It has to be ruled out before the cast
    // below, which would turn it into a huge index.
    if (view == filterViewDic_.end() || view->second->filterIndex() < 0 || !filterArr_[g]) continue;
    const auto options = filterArr_[g]->catalogs().value_or(EntityList<CatalogsSubEntity>{});
    const auto index = static_cast<std::size_t>(view->second->filterIndex());
    if (index < options.size() && options[index]) condition.set(filterArr_[g]->code(), options[index]->id());
  }
  return condition;
}
