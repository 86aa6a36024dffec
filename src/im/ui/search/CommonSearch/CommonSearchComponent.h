#pragma once
// The reusable search box of the IM pages. A host page creates one, puts its searchBar into its
// own layout and keeps the object. The component owns the bar and a search display controller
// over the host page, picks one search implementation by its style, and forwards to it the
// keyword, the begin and end of searching, the result table's insets and the host's choice
// callbacks (set at any time, before or after searching began). It searches nothing itself: the
// search options and recent-type options pass through unchanged.
//
// Styles: 0 the list implementation, 1 the category chooser, 2 the aggregate implementation, all
// three in the display controller's result table; 3 the list implementation with virtual
// organisations in the component's own table. Any other style has no implementation: the bar
// works and nothing is searched.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "platform/base/Object.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CommonSearchComponent;

// Told when searching begins and ends; every call is optional.
class SearchComponentDelegate {
 public:
  virtual ~SearchComponentDelegate() = default;
  virtual void searchComponentWillBeginSearch(CommonSearchComponent& /*component*/) {}
  virtual void searchComponentDidBeginSearch(CommonSearchComponent& /*component*/) {}
  virtual void searchComponentWillEndSearch(CommonSearchComponent& /*component*/) {}
  virtual void searchComponentDidEndSearch(CommonSearchComponent& /*component*/) {}
};

class CommonSearchComponent : public plat::Object,
                              public plat::SearchBarDelegate,
                              public plat::SearchDisplayDelegate {
 public:
  // The analytics event: two U+0010 characters, then "IM_common_search".
  static constexpr const char* kTrackEventName = "\x10\x10IM_common_search";
  static constexpr double kSearchBarHeight = 44;

  // Search option bits.
  static constexpr std::int64_t kOptionRecent = 0x01;
  static constexpr std::int64_t kOptionFriends = 0x02;
  static constexpr std::int64_t kOptionGroups = 0x04;
  static constexpr std::int64_t kOptionPublicAccounts = 0x08;
  static constexpr std::int64_t kOptionNetworkPublicAccounts = 0x10;
  static constexpr std::int64_t kOptionOrganizations = 0x20;

  static std::shared_ptr<CommonSearchComponent> initWithController(
      const std::shared_ptr<plat::ViewController>& controller, std::int64_t options,
      std::int64_t recentTypeOptions, std::int64_t style, std::int64_t userCellStyle = 0);
  CommonSearchComponent() = default;
  std::string className() const override { return "CommonSearchComponent"; }

  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  const std::shared_ptr<IIMCommonSearchLogicImp>& searchImp() const { return searchImp_; }
  std::int64_t style() const { return style_; }
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  std::shared_ptr<SearchComponentDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchComponentDelegate> delegate) { delegate_ = std::move(delegate); }
  // The style-3 result table, made on first use.
  std::shared_ptr<plat::TableView> virtualOrgtableView();
  plat::EdgeInsets originalInset() const { return originalInset_; }
  bool firstShowTableView() const { return firstShowTableView_; }

  // Stored and handed to the implementation.
  void setOnUserCellClickBlock(IIMCommonSearchLogicImp::UserCellClick block);
  void setOnGroupCellClickBlock(IIMCommonSearchLogicImp::GroupCellClick block);
  void setOnPublicAccountsCellClickBlock(IIMCommonSearchLogicImp::PublicAccountsCellClick block);
  void setIsSelectedForUser(IIMCommonSearchLogicImp::IsSelectedForUser block);
  const IIMCommonSearchLogicImp::UserCellClick& onUserCellClickBlock() const { return onUserCellClickBlock_; }
  const IIMCommonSearchLogicImp::GroupCellClick& onGroupCellClickBlock() const {
    return onGroupCellClickBlock_;
  }
  const IIMCommonSearchLogicImp::PublicAccountsCellClick& onPublicAccountsCellClickBlock() const {
    return onPublicAccountsCellClickBlock_;
  }
  const IIMCommonSearchLogicImp::IsSelectedForUser& isSelectedForUser() const { return isSelectedForUser_; }

  // Reloads the implementation's table (after the host's own selection changed).
  void reloadSearchTableView();

  // The display controller's and the bar's callbacks.
  void searchDisplayControllerWillBeginSearch(plat::SearchDisplayController& controller) override;
  void searchDisplayControllerDidBeginSearch(plat::SearchDisplayController& controller) override;
  void searchDisplayControllerWillEndSearch(plat::SearchDisplayController& controller) override;
  void searchDisplayControllerDidEndSearch(plat::SearchDisplayController& controller) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  bool shouldReloadTableForSearchScope(plat::SearchDisplayController& controller, long scope) override;
  void didShowSearchResultsTableView(plat::SearchDisplayController& controller,
                                     plat::TableView& table) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  void searchBarSearchButtonClicked(plat::SearchBar& bar) override;

 private:
  void makeSearchImp(std::int64_t options, std::int64_t recentTypeOptions);
  void placeVirtualOrgTable();

  bool firstShowTableView_ = true;
  plat::SearchBarPtr searchBar_;
  IIMCommonSearchLogicImp::UserCellClick onUserCellClickBlock_;
  IIMCommonSearchLogicImp::GroupCellClick onGroupCellClickBlock_;
  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock_;
  IIMCommonSearchLogicImp::IsSelectedForUser isSelectedForUser_;
  plat::SearchDisplayControllerPtr searchController_;
  std::weak_ptr<SearchComponentDelegate> delegate_;
  std::weak_ptr<plat::ViewController> controller_;
  std::shared_ptr<IIMCommonSearchLogicImp> searchImp_;
  std::shared_ptr<plat::TableView> virtualOrgtableView_;
  std::int64_t style_ = 0;
  plat::EdgeInsets originalInset_;
};
