/*
 * Searches organisations by keyword and shows the results in the search table. Typed text goes
 * from the component to the view model, which asks OrganizationSDK on a global queue and takes the
 * answer back on the main queue. There an answer that no longer fits the current keyword is
 * dropped; otherwise the rows are published under the key searchResults, and the component's
 * observer reloads the table. The table's questions go through the component to the cell handler,
 * which also passes a tapped organisation to the chosen block. The view model's state belongs to
 * the main thread, and the worker uses only copied values.
 */
#include "im/ui/addressbook/IMVirtualOrgSearchComponent.h"

#include "im/ui/addressbook/IMVirtualOrgViewModel.h"
#include "im/ui/addressbook/OrganizationSDK.h"
#include "im/ui/common/PublicAccountCommonViewBuilder.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCOrganization.h"

// ---- rows

IMVirtualOrgSearchCellViewModel::IMVirtualOrgSearchCellViewModel(std::shared_ptr<UCOrganization> organization)
    : organization_(std::move(organization)) {
  // Id and name are taken once, here; a later change to the organisation does not reach the row. A
  // null organisation leaves both at their defaults.
  if (organization_) {
    orgId_ = organization_->orgId;
    orgName_ = IMVirtualOrgDisplayName(*organization_);
  }
}

std::shared_ptr<IMVirtualOrgSearchCellViewModel> IMVirtualOrgSearchCellViewModel::initWithOrganization(
    std::shared_ptr<UCOrganization> organization) {
  return std::make_shared<IMVirtualOrgSearchCellViewModel>(std::move(organization));
}

const plat::KeyTable& IMVirtualOrgSearchCellViewModel::classKeys() {
  using M = IMVirtualOrgSearchCellViewModel;
  // Built once, at the first call, and chained to the base class's table. The key must be listed
  // here for the cell to observe orgName by that name.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys()).add<M>("orgName", [](const M& m) {
        return plat::Value(m.orgName());
      });
  return table;
}

// ---- view model

const plat::KeyTable& IMVirtualOrgSearchViewModel::classKeys() {
  using M = IMVirtualOrgSearchViewModel;
  // Under searchResults observers receive the number of rows, not the rows. They treat the change
  // as a signal and read the rows from the model.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("searchResults",
                  [](const M& m) { return plat::Value(static_cast<long long>(m.searchResults().size())); })
          .add<M>("errorText", [](const M& m) { return plat::Value(m.errorText()); });
  return table;
}

IMVirtualOrgSearchViewModel::Rows IMVirtualOrgSearchViewModel::createCellViewModelsFromOrgs(
    const std::vector<std::shared_ptr<UCOrganization>>* orgs) {
  Rows rows;
  // A null list counts as an empty one, which lets the caller pass on a failed search directly.
  // Null entries are skipped as well: three organisations with one null among them give two rows.
  if (!orgs) return rows;
  for (const auto& org : *orgs)
    if (org) rows.push_back(IMVirtualOrgSearchCellViewModel::initWithOrganization(org));
  return rows;
}

void IMVirtualOrgSearchViewModel::setSearchResults(Rows rows) {
  // The assignment runs inside changeValueForKey, which is what tells the observers. Writing
  // searchResults_ directly would leave the table with its old rows.
  changeValueForKey("searchResults", [&] { searchResults_ = std::move(rows); });
}

void IMVirtualOrgSearchViewModel::setErrorFrom(const std::optional<plat::Error>& error) {
  // No error publishes an empty text, so a successful answer also clears an earlier message.
  changeValueForKey("errorText", [&] { errorText_ = error ? imsdkErrorDescription(*error) : ""; });
}

void IMVirtualOrgSearchViewModel::searchWithKeyword(const std::string& keyword) {
  // The page must be 0 before the request starts, since the overload below reads currentPage_.
  currentPage_ = 0;
  isRequestingFirstPage_ = true;
  // A next page still under way belongs to the former search; with the flag down its answer is
  // ignored.
  isRequestingNextPage_ = false;
  currentKeyword_ = keyword;
  std::weak_ptr<IMVirtualOrgSearchViewModel> weak =
      std::static_pointer_cast<IMVirtualOrgSearchViewModel>(shared_from_this());
  searchWithKeyword(keyword, [weak, keyword](const Rows& rows, const std::optional<plat::Error>& error) {
    const auto model = weak.lock();
    // Answers may arrive out of order. If "ab" is typed and then "abc", a late answer for "ab"
    // finds currentKeyword_ at "abc" and is dropped, leaving the flag to the newer request.
    if (!model || model->currentKeyword_ != keyword) return;
    model->isRequestingFirstPage_ = false;
    // The first page replaces the rows, where later pages append. After a failure the rows are
    // empty, so the old results disappear and the error text follows.
    model->setSearchResults(rows);
    model->setErrorFrom(error);
  });
}

bool IMVirtualOrgSearchViewModel::requestNextPage() {
  // One request at a time: a next page has to wait for the first page and for any other next page.
  // True means that a request was started, not that more rows exist.
  if (isRequestingFirstPage_ || isRequestingNextPage_) return false;
  isRequestingNextPage_ = true;
  // Raised before the request, because the request takes its page from currentPage_: after the
  // first search at 0 this asks for page 1.
  ++currentPage_;
  const std::string keyword = currentKeyword_;
  const std::int64_t page = currentPage_;
  std::weak_ptr<IMVirtualOrgSearchViewModel> weak =
      std::static_pointer_cast<IMVirtualOrgSearchViewModel>(shared_from_this());
  searchWithKeyword(keyword,
                    [weak, keyword, page](const Rows& rows, const std::optional<plat::Error>& error) {
                      const auto model = weak.lock();
                      // The answer counts only if the model lives, the request is still awaited,
                      // and keyword and page are unchanged. A new search with the same word lowers
                      // the flag and sets the page back to 0, either of which turns away an answer
                      // for page 1.
                      if (!model || !model->isRequestingNextPage_ || model->currentKeyword_ != keyword ||
                          model->currentPage_ != page)
                        return;
                      // The rows are joined in a copy and published once, so observers see a
                      // single change: 20 rows and 5 new ones become 25 in one step.
                      Rows all = model->searchResults_;
                      all.insert(all.end(), rows.begin(), rows.end());
                      model->setSearchResults(std::move(all));
                      model->setErrorFrom(error);
                      // The flag falls last, so a call to requestNextPage made by an observer
                      // during the two updates above is refused.
                      model->isRequestingNextPage_ = false;
                    });
  return true;
}

// Both kinds of request pass through here. The completion is called later on the main queue, never
// from within this call, even for an empty keyword.
void IMVirtualOrgSearchViewModel::searchWithKeyword(const std::string& keyword, Completion completion) {
  // Cleared directly, so observers of errorText hear nothing yet; they are told when the answer
  // arrives.
  errorText_.clear();
  // The page is read here, on the main thread, not by the worker.
  const std::int64_t page = currentPage_;
  // The closure captures no model, only values. A model may therefore be released while the worker
  // runs, and the completion's weak pointer finds out.
  plat::DispatchQueue::global()->async([keyword, page, completion] {
    Rows rows;
    std::optional<plat::Error> failure;
    // An empty keyword does not reach the server: the completion gets no rows and no error, which
    // empties the table.
    if (!keyword.empty()) {
      plat::Error error;
      const auto orgs = OrganizationSDK::shared()->searchOrganizations(keyword, kPageSize, page, &error);
      rows = createCellViewModelsFromOrgs(orgs ? &*orgs : nullptr);
      // A missing list is a failure only if the error was filled in, by domain or by code. Without
      // either it passes as an empty result with no message.
      if (!orgs && (!error.domain.empty() || error.code != 0)) failure = error;
    }
    // Back to the main queue, because the completions compare and change the model's state and its
    // observers reload the table.
    plat::DispatchQueue::main()->async([rows, failure, completion] {
      if (completion) completion(rows, failure);
    });
  });
}

// ---- cell and handler

IMVirtualOrgSearchCell::IMVirtualOrgSearchCell(Style style, const std::string& reuseIdentifier)
    : plat::TableViewCell(style, reuseIdentifier) {
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  orgNameLabel_ = std::make_shared<plat::Label>();
  orgNameLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  orgNameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  contentView()->addSubview(orgNameLabel_);
}

void IMVirtualOrgSearchCell::setViewModel(std::shared_ptr<IMVirtualOrgSearchCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  // The old observation ends before the null check, so a null model leaves the cell following
  // nothing, with its last text still in the label.
  observation_ = std::make_unique<plat::KeyValueObservationController>();
  if (!viewModel_) return;
  std::weak_ptr<int> alive = token_;
  observation_->observe(viewModel_, "orgName", plat::kObserveInitial | plat::kObserveNew,
                        [this, alive](const plat::KeyValueChange& change) {
                          if (alive.lock()) orgNameLabel_->setText(change.newValue.stringValue());
                        });
}

void IMVirtualOrgSearchCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const double height = std::max(bounds.height(), defaultHeight());
  // At 320 x 44 the label sits at y 12 and is 320 - 15 - 10 = 295 wide. Very narrow cells get
  // width 0.
  orgNameLabel_->setFrame({{15, (height - 20) / 2}, {std::max(0.0, bounds.width() - 15 - 10), 20}});
}

plat::TableViewCellPtr IMVirtualOrgSearchCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  // The value's type decides: an empty value or another kind of row goes to the next handler, or
  // to the base class if there is none.
  const auto row = data.as<IMVirtualOrgSearchCellViewModel>();
  if (!row)
    return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                         : JWBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<IMVirtualOrgSearchCell>(
      tableView.dequeueReusableCell(IMVirtualOrgSearchCell::identifier()));
  if (!cell)
    cell = std::make_shared<IMVirtualOrgSearchCell>(plat::TableViewCell::Style::Default,
                                                    IMVirtualOrgSearchCell::identifier());
  cell->setViewModel(row);
  return cell;
}

double IMVirtualOrgSearchCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                              plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  // The same test as for the cell, but without a next handler a foreign row has height 0.
  if (!data.as<IMVirtualOrgSearchCellViewModel>())
    return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
  return IMVirtualOrgSearchCell::defaultHeight();
}

void IMVirtualOrgSearchCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  const auto row = data.as<IMVirtualOrgSearchCellViewModel>();
  if (!row) {
    // Foreign rows are passed on and never reach the organisation block below.
    if (nextHandler()) nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
    return;
  }
  if (onOrgCellClickBlock) onOrgCellClickBlock(row->organization());
}

// ---- component

std::shared_ptr<IMVirtualOrgSearchComponent> IMVirtualOrgSearchComponent::initWithController(
    const std::shared_ptr<plat::ViewController>& controller) {
  auto component = std::make_shared<IMVirtualOrgSearchComponent>(controller);
  // Set-up is a separate step because it calls shared_from_this, which works only once a
  // shared_ptr owns the component; the constructor would be too early.
  component->setUp();
  return component;
}

IMVirtualOrgSearchComponent::IMVirtualOrgSearchComponent(
    const std::shared_ptr<plat::ViewController>& controller)
    : controller_(controller) {}

void IMVirtualOrgSearchComponent::setUp() {
  const auto controller = controller_.lock();
  searchHandler_ = std::make_unique<IMVirtualOrgSearchCellHandler>(controller, nullptr);
  // The bar is built as the account list's, but it searches organisations and says so.
  searchBar_ = PublicAccountCommonViewBuilder::buildSearchBarWithPlaceHolder(
      IMBundleManager::localizedText("IMOrgSearchComponent_search_org"));
  searchBar_->setDelegate(shared_from_this());
  searchController_ = plat::SearchDisplayController::create(searchBar_, controller);
  searchController_->setDelegate(shared_from_this());
  const auto table = searchController_->searchResultsTableView();
  table->setDataSource(shared_from_this());
  table->setDelegate(shared_from_this());
  table->setTableFooterView(std::make_shared<plat::View>());
  table->setEditing(false);
  table->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  viewModel_ = std::make_shared<IMVirtualOrgSearchViewModel>();
  std::weak_ptr<IMVirtualOrgSearchComponent> weak = shared_from_this();
  // Only new values are observed, so nothing is reloaded during set-up. The component owns the
  // observation, and a strong capture would keep the component alive through its own block.
  observation_.observe(viewModel_, "searchResults", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (const auto component = weak.lock())
      component->searchController_->searchResultsTableView()->reloadData();
  });
}

void IMVirtualOrgSearchComponent::setOnOrgCellClickBlock(Choice block) {
  onOrgCellClickBlock_ = block;
  // The tap is answered by the handler's copy, so it has to be set along with the component's. The
  // handler exists only after setUp, which initWithController has already run.
  searchHandler_->onOrgCellClickBlock = std::move(block);
}

void IMVirtualOrgSearchComponent::filterContentForSearchText(const std::string& text) {
  viewModel_->searchWithKeyword(text);
}

void IMVirtualOrgSearchComponent::searchBarCancelButtonClicked(plat::SearchBar& bar) {
  bar.setText("");
}

bool IMVirtualOrgSearchComponent::shouldReloadTableForSearchString(plat::SearchDisplayController&,
                                                                   const std::string& searchString) {
  // Each change of the text starts a search, an empty text included.
  filterContentForSearchText(searchString);
  // False, because the new rows are not there yet; the searchResults observer reloads the table
  // when they arrive.
  return false;
}

bool IMVirtualOrgSearchComponent::shouldReloadTableForSearchScope(plat::SearchDisplayController&, long) {
  // The scope plays no part: the bar's current text is simply searched again.
  filterContentForSearchText(searchBar_->text());
  return false;
}

plat::Value IMVirtualOrgSearchComponent::rowData(long row) const {
  const auto& rows = viewModel_->searchResults();
  // The results can shrink between the table's count and its question. If 20 rows became 3, row 10
  // yields an empty value, which the handler treats as a foreign row.
  if (row < 0 || row >= static_cast<long>(rows.size())) return plat::Value();
  return plat::Value(rows[static_cast<std::size_t>(row)]);
}

long IMVirtualOrgSearchComponent::numberOfRows(plat::TableView&, long) {
  // The section is ignored: the results form one list.
  return static_cast<long>(viewModel_->searchResults().size());
}

plat::TableViewCellPtr IMVirtualOrgSearchComponent::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  return searchHandler_->cellForRowAtIndexPath(table, indexPath, rowData(indexPath.row));
}

std::optional<double> IMVirtualOrgSearchComponent::heightForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  return searchHandler_->heightForRowAtIndexPath(table, indexPath, rowData(indexPath.row));
}

void IMVirtualOrgSearchComponent::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // The row is looked up in the results as they stand at the tap, and an index no longer valid
  // reaches the handler as an empty value and chooses nothing.
  searchHandler_->didSelectRowAtIndexPath(table, indexPath, rowData(indexPath.row));
}
