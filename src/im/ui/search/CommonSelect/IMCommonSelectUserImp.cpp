/*
 * Drives the contact picker's table as its data source and delegate, with category rows above the
 * recent contacts. Setup builds the cell handlers, then the view model, then the search component,
 * whose bar becomes the table's header. The view model supplies the recent rows, and a change in
 * them reloads the table through an observer. The picker options and the user style, both fixed at
 * construction, decide which rows exist. Taps on categories push a page or call back, while taps
 * on recents go through the cell handler.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectUserImp.h"

#include <algorithm>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/search/CommonSelect/IMCommonSelectGroupViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectPublicAccountsViewController.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectHeaderView.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/ui/Label.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

constexpr double kCategoryLineLeft = 15;

// Returns defaultValue when the IM component isn't registered, so callers need no check of their
// own.
bool imProperty(const char* name, bool defaultValue) {
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component ? component->getPropertyBool(name, defaultValue) : defaultValue;
}

// A category cell's line follows its bottom edge whatever the cell's height.
class CategoryCell : public plat::TableViewCell {
 public:
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "CategoryCell"; }
  // The line is found by its tag and placed again on each layout pass. In a cell 320 wide and 44
  // high it starts at x 15 and y 43 and is 305 wide and 1 high.
  void layoutSubviews() override {
    plat::TableViewCell::layoutSubviews();
    if (const auto line = viewWithTag(IMCommonSelectUserImp::kCategoryLineTag)) {
      const plat::Rect bounds = this->bounds();
      line->setFrame({{kCategoryLineLeft, bounds.height() - 1}, {bounds.width() - kCategoryLineLeft, 1}});
    }
  }
};

}  // namespace

std::shared_ptr<IMCommonSelectUserImp> IMCommonSelectUserImp::initWithController(
    const std::shared_ptr<plat::ViewController>& controller,
    const std::shared_ptr<plat::TableView>& tableView, std::int64_t options, std::int64_t userStyle) {
  // Setup can't run in the constructor: commonInit calls shared_from_this, which needs a
  // shared_ptr that already owns the object.
  auto imp = std::make_shared<IMCommonSelectUserImp>(options, userStyle);
  imp->commonInit(controller, tableView);
  return imp;
}

// The table is held weakly and may live longer than this object or be gone already. One that still
// exists is left without data source and delegate, and observation ends before that.
IMCommonSelectUserImp::~IMCommonSelectUserImp() {
  observations_.unobserveAll();
  if (const auto table = tableView_.lock()) {
    table->setDataSource({});
    table->setDelegate({});
  }
}

void IMCommonSelectUserImp::commonInit(const std::shared_ptr<plat::ViewController>& controller,
                                       const std::shared_ptr<plat::TableView>& tableView) {
  controller_ = controller;
  tableView_ = tableView;
  const auto self = std::static_pointer_cast<IMCommonSelectUserImp>(shared_from_this());
  if (tableView) {
    tableView->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
    tableView->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
    tableView->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
    tableView->registerHeaderFooter(IMCommonSelectHeaderView::kIdentifier, [](const std::string& identifier) {
      return std::make_shared<IMCommonSelectHeaderView>(identifier);
    });
  }

  auto user = std::make_unique<IMCommonSelectUserCellHandler>(controller, nullptr);
  // The raw pointer is taken before the move below empties the unique_ptr; the setters use it
  // later to reach the user handler. With 0x20 the agent handler takes over the user handler and
  // becomes the one that recent rows go to; otherwise the user handler serves them directly.
  userCellHandler_ = user.get();
  if (options_ & 0x20) {
    auto agent = std::make_unique<IMCommonSelectAgentCellHandler>(controller, std::move(user));
    agentCellHandler_ = agent.get();
    cellHandler_ = std::move(agent);
  } else {
    cellHandler_ = std::move(user);
  }

  viewModel_ = std::make_shared<IMCommonSelectViewModel>();
  viewModel_->isMultiSelect = isMultiple();
  viewModel_->isSearchFileAssistant = (options_ & 0x20) != 0;
  // Still empty at this point, because initWithController runs before a caller can use the
  // setters; setIsForceSelectedUid assigns it again.
  viewModel_->isForceSelectedUid = isForceSelectedUid_;
  // The observer holds this object weakly, since observations_ is a member and a strong capture
  // would keep the object alive through itself.
  const std::weak_ptr<IMCommonSelectUserImp> weak = self;
  observations_.observe(viewModel_, IMCommonSelectRowsViewModel::kSubModelsKey, plat::kObserveNew,
                        [weak](const plat::KeyValueChange&) {
                          const auto owner = weak.lock();
                          if (!owner) return;
                          if (const auto table = owner->tableView_.lock()) table->reloadData();
                        });
  createSearchComponent();
}

// Makes the component even without option 0x01, then with both masks zero. With 0x01 and
// "im_search_orgtree" on, which is also the default, the search mask is 0x03 | 0x20 = 0x23; with
// the property off it stays 0x03.
void IMCommonSelectUserImp::createSearchComponent() {
  std::int64_t searchOptions = 0;
  std::int64_t recentTypeOptions = 0;
  if (options_ & 0x01) {
    searchOptions = 0x03 | (imProperty("im_search_orgtree", true) ? 0x20 : 0);
    recentTypeOptions = 1;
  }
  const auto vorg = VORGManager::currentManager();
  // Only a current virtual organisation with a non-empty name gives style 3; no manager or an
  // empty name gives 0.
  const std::int64_t style = vorg && !vorg->name().empty() ? 3 : 0;
  commonSearchComponent_ = CommonSearchComponent::initWithController(
      controller_.lock(), searchOptions, recentTypeOptions, style, isMultiple() ? 1 : 0);
  if (isMultiple()) {
    const std::weak_ptr<IMCommonSelectUserImp> weak =
        std::static_pointer_cast<IMCommonSelectUserImp>(shared_from_this());
    // Answers from the current state at each call, so later changes to the predicate or the chosen
    // uids need no new registration. The fixed test comes first: a uid that is both forced and
    // chosen reports kSelectedFixed, not kSelected.
    commonSearchComponent_->setIsSelectedForUser([weak](std::uint64_t uid) -> long {
      const auto self = weak.lock();
      if (!self) return CommonSearchCellViewModel::kNotSelected;
      if (self->isForceSelectedUid_ && self->isForceSelectedUid_(uid))
        return CommonSearchCellViewModel::kSelectedFixed;
      const auto& chosen = self->viewModel_->selectedUsers();
      return std::find(chosen.begin(), chosen.end(), uid) != chosen.end()
                 ? CommonSearchCellViewModel::kSelected
                 : CommonSearchCellViewModel::kNotSelected;
    });
  }
  commonSearchComponent_->setOnUserCellClickBlock(onUserCellClickBlock_);
  const auto& bar = commonSearchComponent_->searchBar();
  if (const auto table = tableView_.lock(); table && bar) {
    // The container takes the bar's size and becomes the table's header; the bar's flexible mask
    // lets it follow the container when that is resized.
    auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, bar->frame().size});
    container->setBackgroundColor(plat::Color::clearColor());
    bar->setAutoresizingMask(plat::kFlexibleSize);
    container->addSubview(bar);
    table->setTableHeaderView(container);
  }
}

// Doesn't reload the table itself: the observer from commonInit does so when the view model's rows
// change.
void IMCommonSelectUserImp::refreshData() {
  viewModel_->refreshSubModels();
}

// The view model must be updated first, because the reloaded search rows ask the selection
// callback, which reads the chosen uids from it. The list passed in replaces the former one as a
// whole.
void IMCommonSelectUserImp::changeSelectedUsers(std::vector<std::uint64_t> uids) {
  viewModel_->setSelectedUsers(std::move(uids));
  commonSearchComponent_->reloadSearchTableView();
}

// The property is read at each call and counts as off without the IM component, so the row count
// and the separator above the organisation row use its current value.
bool IMCommonSelectUserImp::hasOrgSection() const {
  return imProperty("im_orgtree_visable", false) && (options_ & 0x10) && userCellStyle_ == 1;
}

// Recent rows and search results have separate receivers, so both must get the callback for a tap
// to act alike in either. Needs commonInit to have run, as it makes them.
void IMCommonSelectUserImp::setOnUserCellClickBlock(IIMCommonSearchLogicImp::UserCellClick block) {
  onUserCellClickBlock_ = std::move(block);
  userCellHandler_->setOnUserCellClickBlock(onUserCellClickBlock_);
  commonSearchComponent_->setOnUserCellClickBlock(onUserCellClickBlock_);
}

// Only the view model needs its own assignment; the search component's callback reads the member
// when it is asked.
void IMCommonSelectUserImp::setIsForceSelectedUid(IMCommonSelectViewModel::ForceSelected predicate) {
  isForceSelectedUid_ = std::move(predicate);
  viewModel_->isForceSelectedUid = isForceSelectedUid_;
}

// The agent handler exists only with option 0x20; without it the callback is just stored.
void IMCommonSelectUserImp::setOnAgentCellClickBlock(IMCommonSelectAgentCellHandler::AgentCellClick block) {
  onAgentCellClickBlock_ = std::move(block);
  if (agentCellHandler_) agentCellHandler_->setOnAgentCellClickBlock(onAgentCellClickBlock_);
}

plat::TableViewCellPtr IMCommonSelectUserImp::createCategoryCell() const {
  auto cell = std::make_shared<CategoryCell>(plat::TableViewCell::Style::Default, kCategoryCellIdentifier);
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::DisclosureIndicator);
  cell->textLabel()->setFont(plat::Font::systemFont(17));
  cell->textLabel()->setTextColor(qyv_colorWithHexString("333333").value_or(plat::Color::blackColor()));
  // Gets no frame here: CategoryCell finds the line by its tag and places it during layout.
  auto line = std::make_shared<plat::View>();
  line->setBackgroundColor(qyv_colorWithHexString("cccccc").value_or(plat::Color::lightGrayColor()));
  line->setTag(kCategoryLineTag);
  cell->addSubview(line);
  return cell;
}

// The count stays at four whatever the options, so section numbers always match the Section enum;
// a category that is switched off has zero rows instead.
long IMCommonSelectUserImp::numberOfSections(plat::TableView& /*table*/) {
  return 4;
}

// Options 0x07 in single choice give one group row, one public-account row, no organisation row
// and as many recent rows as the view model holds. Setting both 0x04 and 0x08 still gives one
// public-account row.
long IMCommonSelectUserImp::numberOfRows(plat::TableView& /*table*/, long section) {
  switch (section) {
    case kGroupSection:
      return (options_ & 0x02) ? 1 : 0;
    case kPublicAccountSection:
      return (options_ & (0x04 | 0x08)) ? 1 : 0;
    case kOrgSection:
      return hasOrgSection() ? 1 : 0;
    case kRecentSection:
      return (options_ & 0x01) ? static_cast<long>(viewModel_->subModels().size()) : 0;
    default:
      return 0;
  }
}

// A row outside the current list gives an empty value instead of reading past the end, so the cell
// handler must accept an empty value.
plat::Value IMCommonSelectUserImp::recentRowAt(long row) const {
  const auto& rows = viewModel_->subModels();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return {};
  return plat::Value(rows[static_cast<std::size_t>(row)]);
}

plat::TableViewCellPtr IMCommonSelectUserImp::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section == kRecentSection) {
    auto cell = cellHandler_->cellForRowAtIndexPath(table, indexPath, recentRowAt(indexPath.row));
    // A blank cell stands in when the handler returns none, so the table never receives null from
    // this branch.
    return cell ? cell : std::make_shared<plat::TableViewCell>();
  }
  auto cell = table.dequeueReusableCell(kCategoryCellIdentifier);
  if (!cell) cell = createCategoryCell();
  std::string title;
  bool lineShown = false;
  if (indexPath.section == kGroupSection) {
    title = "IMCommonSelect_Select_Group_Title";
    lineShown = (options_ & (0x04 | 0x08)) != 0;
  } else if (indexPath.section == kPublicAccountSection) {
    title = "IMCommonSelect_Select_PublicAccount_Title";
    lineShown = hasOrgSection();
  } else {
    title = "IMCommonSelect_From_Org_Title";
  }
  cell->textLabel()->setText(IMBundleManager::localizedText(title));
  // Set on every pass, because a reused cell would otherwise keep the line state of the row it
  // showed before. The group row's line goes with the public-account row, and that row's line with
  // the organisation row.
  if (const auto line = cell->viewWithTag(kCategoryLineTag)) line->setHidden(!lineShown);
  return cell;
}

std::optional<double> IMCommonSelectUserImp::heightForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (indexPath.section == kRecentSection)
    return cellHandler_->heightForRowAtIndexPath(table, indexPath, recentRowAt(indexPath.row));
  return kCategoryRowHeight;
}

bool IMCommonSelectUserImp::hasRecentHeader() const {
  // A title over no row names nothing: with no recent contact (or while they load) the list
  // shows none, and under the search bar there is nothing to read as an empty section.
  return (options_ & 0x01) && !viewModel_->subModels().empty();
}

plat::ViewPtr IMCommonSelectUserImp::viewForHeader(plat::TableView& table, long section) {
  if (section != kRecentSection || !hasRecentHeader()) return nullptr;
  auto header = std::dynamic_pointer_cast<IMCommonSelectHeaderView>(
      table.dequeueReusableHeaderFooterView(IMCommonSelectHeaderView::kIdentifier));
  if (!header) header = std::make_shared<IMCommonSelectHeaderView>();
  header->setTitle(IMBundleManager::localizedText("CommonSearchComponent_RecentContacts"));
  return header;
}

// Rests on the same test as viewForHeader, so space is set aside only when there is a header to
// show. Change the two together.
std::optional<double> IMCommonSelectUserImp::heightForHeader(plat::TableView& /*table*/, long section) {
  return section == kRecentSection && hasRecentHeader() ? kRecentHeaderHeight : 0;
}

// The controller is held weakly: if it is gone, the group and public-account cases push nothing.
// The organisation and recent cases don't use it and still report the tap.
void IMCommonSelectUserImp::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  IMTrackEventManager::trackingEventName(kTrackEventName, kListChoiceParam);
  table.deselectRow(indexPath, true);
  const auto page = controller_.lock();
  switch (indexPath.section) {
    case kGroupSection: {
      auto groups = std::make_shared<IMCommonSelectGroupViewController>();
      groups->onGroupCellClickBlock = onGroupCellClickBlock_;
      if (page) qyv_pushViewController(*page, groups, true, nullptr);
      break;
    }
    case kPublicAccountSection: {
      auto accounts = std::make_shared<IMCommonSelectPublicAccountsViewController>();
      accounts->onPublicAccountsCellClickBlock = onPublicAccountsCellClickBlock_;
      // Option 0x08 adds the server's accounts to the pushed page's search, which then uses mask
      // 0x19 instead of 0x09; with 0x04 alone it stays 0x09.
      accounts->isSupportNetworkSearch = (options_ & 0x08) != 0;
      if (page) qyv_pushViewController(*page, accounts, true, nullptr);
      break;
    }
    case kOrgSection:
      callCopy(onClickSelectOrgBlock_);
      break;
    case kRecentSection:
      cellHandler_->didSelectRowAtIndexPath(table, indexPath, recentRowAt(indexPath.row));
      break;
    default:
      break;
  }
}
