#pragma once
// The organisation user search: the search bar of the organisation tree and the result list that
// covers the page while the user searches. Each change of the text searches the organisation (the
// virtual one, else the signed-in user's) for the trimmed text, 20 users a page; the load-more
// control fetches further pages. Only answers for the current text are shown, and a load-more
// starts only while no other page of the current text is on its way. Results go to the delegate
// (check states and taps). Main thread; the organisation is asked on a global queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/orm/ZXUSortDescriptor.h"
#include "im/ui/common/IMOrgUserCheckStatus.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class UCOrganization;
class UCUser;

class IMOrgSearchComponent : public std::enable_shared_from_this<IMOrgSearchComponent>,
                             public plat::SearchBarDelegate,
                             public plat::SearchDisplayDelegate,
                             public plat::TableViewDataSource,
                             public plat::TableViewDelegate {
 public:
  static constexpr std::int64_t kPageSize = 20;
  static std::shared_ptr<IMOrgSearchComponent> initWithController(
      const std::shared_ptr<plat::ViewController>& controller);
  // Its "searching" HUD lies on the window, over every page: it goes with the component (the page
  // left while a search was under way), whose answer, dropped, would never hide it.
  ~IMOrgSearchComponent() override;

  std::weak_ptr<IMOrgSearchDelegate> delegate;
  bool enableIncrementOrganization = false;
  bool isOrgUserCodeVisible = false;
  std::shared_ptr<UCOrganization> virtualOrg;

  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  std::shared_ptr<plat::TableView> resultTable() const { return searchController_->searchResultsTableView(); }
  const std::vector<std::shared_ptr<UCUser>>& searchResultArray() const { return searchResultArray_; }
  std::uint64_t pageNum() const { return pageNum_; }
  const std::string& searchString() const { return searchString_; }
  // The display's own status label, which carries the component's messages.
  std::shared_ptr<plat::Label> statusLabel() const;
  const std::shared_ptr<plat::ProgressHUD>& hud() const { return hud_; }

  void filterContentForSearchText(const std::string& text);
  void loadMoreData();
  void reloadSearchResultUserList();
  void changeSearchDisplayControllerFrame(plat::Rect frame);
  static std::vector<ZXUSortDescriptor> getSortedDescriptors();
  // The order getSortedDescriptors gives, applied to one page.
  static void sortPage(std::vector<std::shared_ptr<UCUser>>& users);

  // Search bar and display.
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarTextDidEndEditing(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  void didShowSearchResultsTableView(plat::SearchDisplayController& controller,
                                     plat::TableView& table) override;
  void didHideSearchResultsTableView(plat::SearchDisplayController& controller,
                                     plat::TableView& table) override;
  // Result table.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  explicit IMOrgSearchComponent(const std::shared_ptr<plat::ViewController>& controller);

 private:
  using Outcome = std::shared_ptr<std::vector<std::shared_ptr<UCUser>>>;
  void setUp();
  void post(const std::string& text, std::uint64_t page,
            std::function<void(IMOrgSearchComponent&, const Outcome& users)> done);
  void setStatus(const std::string& key);
  IMOrgUserCheckStatus checkStatusOf(const std::shared_ptr<UCUser>& user);

  std::weak_ptr<plat::ViewController> controller_;
  plat::SearchBarPtr searchBar_;
  plat::SearchDisplayControllerPtr searchController_;
  std::vector<std::shared_ptr<UCUser>> searchResultArray_;
  std::uint64_t pageNum_ = 0;
  std::string searchString_;
  std::shared_ptr<plat::ProgressHUD> hud_;
  bool firstShowTableView_ = true;
  // A first page of the current text, or a further page, on its way.
  bool firstPageLoading_ = false;
  bool loadingMore_ = false;
};
