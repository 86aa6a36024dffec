/*
 * Lets one object answer the search bar, the search display controller and the result table, while
 * the keyword, page and rows live in a separate view model. Each result is wrapped in a small row
 * model. Row data has the form of a plat::Value, which rowData returns and the cell handler's
 * methods take to build, size and select a row. The view model and the row model are key-value
 * objects with key tables of their own, and the component and the cell each hold an observation
 * controller. The chosen organisation leaves through a std::function.
 */
#pragma once
// The virtual-organisation search: a search bar over the picker's tree and a result list of the
// organisations whose names match, chosen exactly like a tree row. Every change of the text
// searches again, as typed; answers for an older text, or for a page no longer asked for, are
// dropped. The view model runs its requests on a global queue with the inputs taken on the main
// thread and publishes results on the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "im/ui/shell/JWBaseCellHandler.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// A forward declaration is enough here, since the header handles organisations only through
// shared_ptr; code that reads their fields must include the full definition.
class UCOrganization;

// One result row. It has no setters, so its id, name and organisation are fixed from outside once
// it is built, and a changed organisation needs a new row model.
class IMVirtualOrgSearchCellViewModel : public plat::KeyValueObject {
 public:
  static std::shared_ptr<IMVirtualOrgSearchCellViewModel> initWithOrganization(
      std::shared_ptr<UCOrganization> organization);
  explicit IMVirtualOrgSearchCellViewModel(std::shared_ptr<UCOrganization> organization);
  std::string className() const override { return "IMVirtualOrgSearchCellViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  std::uint64_t orgId() const { return orgId_; }
  const std::string& orgName() const { return orgName_; }
  const std::shared_ptr<UCOrganization>& organization() const { return organization_; }

 private:
  std::uint64_t orgId_ = 0;
  std::string orgName_;
  std::shared_ptr<UCOrganization> organization_;
};

// Holds the state of one search: keyword, page, rows, error and the two request flags. Outside
// code can only read these; they change through the search and paging methods.
class IMVirtualOrgSearchViewModel : public plat::KeyValueObject {
 public:
  static constexpr std::int64_t kPageSize = 20;
  using Rows = std::vector<std::shared_ptr<IMVirtualOrgSearchCellViewModel>>;
  using Completion = std::function<void(const Rows& rows, const std::optional<plat::Error>& error)>;

  std::string className() const override { return "IMVirtualOrgSearchViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  // Returns a reference to the live list, so later changes of the rows show through it. Copy the
  // vector if it must outlast the next result.
  const Rows& searchResults() const { return searchResults_; }
  bool isRequestingFirstPage() const { return isRequestingFirstPage_; }
  bool isRequestingNextPage() const { return isRequestingNextPage_; }
  const std::string& errorText() const { return errorText_; }
  std::int64_t currentPage() const { return currentPage_; }
  const std::string& currentKeyword() const { return currentKeyword_; }

  // Main thread.
  void searchWithKeyword(const std::string& keyword);
  // False, changing nothing, while a page is on its way.
  bool requestNextPage();
  // This overload also reports to the caller. Empty rows alone do not tell a failure from a search
  // without matches; the optional error in Completion does.
  void searchWithKeyword(const std::string& keyword, Completion completion);
  // Takes a pointer so that a caller can pass null for an absent list as well as an empty vector.
  static Rows createCellViewModelsFromOrgs(const std::vector<std::shared_ptr<UCOrganization>>* orgs);

 private:
  void setSearchResults(Rows rows);
  void setErrorFrom(const std::optional<plat::Error>& error);

  Rows searchResults_;
  bool isRequestingFirstPage_ = false;
  bool isRequestingNextPage_ = false;
  std::string errorText_;
  std::int64_t currentPage_ = 0;
  std::string currentKeyword_;
};

class IMVirtualOrgSearchCell : public plat::TableViewCell {
 public:
  IMVirtualOrgSearchCell(Style style, const std::string& reuseIdentifier);
  std::string className() const override { return "IMVirtualOrgSearchCell"; }
  static std::string identifier() { return "IMVirtualOrgSearchCell"; }
  static double defaultHeight() { return 44; }
  const std::shared_ptr<IMVirtualOrgSearchCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMVirtualOrgSearchCellViewModel> viewModel);
  const std::shared_ptr<plat::Label>& orgNameLabel() const { return orgNameLabel_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<IMVirtualOrgSearchCellViewModel> viewModel_;
  std::shared_ptr<plat::Label> orgNameLabel_;
  // A pointer rather than a plain member, so that it can be absent and be replaced when a reused
  // cell is given another view model.
  std::unique_ptr<plat::KeyValueObservationController> observation_;
  // The int carries no information. What counts is lifetime: unless the pointer is copied, a
  // weak_ptr taken from it expires with the cell.
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class IMVirtualOrgSearchCellHandler : public JWBaseCellHandler {
 public:
  using JWBaseCellHandler::JWBaseCellHandler;
  // Separate from the component's own onOrgCellClickBlock_. Calling an empty std::function throws,
  // so test it before use.
  std::function<void(const std::shared_ptr<UCOrganization>& organization)> onOrgCellClickBlock;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};

// Must be owned by a shared_ptr for shared_from_this to work. That is not yet so while the
// constructor runs, so anything needing a shared or weak pointer to the component has to come
// after construction.
class IMVirtualOrgSearchComponent : public std::enable_shared_from_this<IMVirtualOrgSearchComponent>,
                                    public plat::SearchBarDelegate,
                                    public plat::SearchDisplayDelegate,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate {
 public:
  using Choice = std::function<void(const std::shared_ptr<UCOrganization>& organization)>;
  static std::shared_ptr<IMVirtualOrgSearchComponent> initWithController(
      const std::shared_ptr<plat::ViewController>& controller);
  explicit IMVirtualOrgSearchComponent(const std::shared_ptr<plat::ViewController>& controller);

  void setOnOrgCellClickBlock(Choice block);
  const Choice& onOrgCellClickBlock() const { return onOrgCellClickBlock_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  const std::shared_ptr<IMVirtualOrgSearchViewModel>& viewModel() const { return viewModel_; }

  void filterContentForSearchText(const std::string& text);

  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  // The return value tells the display controller whether to reload its table at once; rows that a
  // search fetches in the background arrive later than this call.
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  bool shouldReloadTableForSearchScope(plat::SearchDisplayController& controller, long scope) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void setUp();
  plat::Value rowData(long row) const;

  // Weak, so the component does not keep the view controller alive, and a controller that owns the
  // component forms no cycle. Lock and test it at each use.
  std::weak_ptr<plat::ViewController> controller_;
  Choice onOrgCellClickBlock_;
  plat::SearchBarPtr searchBar_;
  plat::SearchDisplayControllerPtr searchController_;
  std::unique_ptr<IMVirtualOrgSearchCellHandler> searchHandler_;
  std::shared_ptr<IMVirtualOrgSearchViewModel> viewModel_;
  // Declared last and therefore destroyed first, while viewModel_ still exists. Keep it below
  // viewModel_.
  plat::KeyValueObservationController observation_;
};
