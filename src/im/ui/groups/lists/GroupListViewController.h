#pragma once
// Every group of the user in the local group table, in alphabetical sections by the pinyin of the
// name ("A" to "Z", then "#" for anything else), with a section index headed by the magnifier
// (which scrolls to the search bar), a local search over name, number and pinyin, and an empty
// view. A row opens the group chat and an avatar the group chat settings page, unless the
// delegate takes them. The list reloads on the group notices, a changed group detail ("2634") and
// a changed group avatar ("4500"). The page's own right item shows and changes the user's group
// invitation policy. Loading and filtering run on the low-priority global queue; everything the
// views show is installed on the main thread, and answers for a page that is gone are dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/shell/JWBaseCellHandler.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// Who may take a row's or an avatar's tap from the page; both optional.
class GroupListViewControllerDelegate {
 public:
  enum Operation : unsigned { kUserfaceDidClick = 1 << 0, kDidSelectedRow = 1 << 1 };
  virtual ~GroupListViewControllerDelegate() = default;
  // Which of the operations below this delegate answers.
  virtual unsigned implementedOperations() const { return 0; }
  virtual void groupListViewUserfaceDidClickWithGroupInfo(const IMSGroup& /*group*/) {}
  virtual void groupListViewDidSelectedRowWithGroupInfo(const IMSGroup& /*group*/) {}
};

class GroupListViewController : public plat::ViewController,
                                public IMSObserver,
                                public plat::TableViewDataSource,
                                public plat::TableViewDelegate,
                                public plat::SearchDisplayDelegate,
                                public plat::SearchBarDelegate,
                                public NoResultViewDelegate {
 public:
  static constexpr const char* kPageName = "GroupListViewController";
  static constexpr const char* kTrackEvent = "IM_group_home";
  static constexpr double kRowHeight = 66;
  static constexpr const char* kCellIdentifier = "Cell";

  // Loads the view (registrations, views and the first load), then gives it the frame.
  static std::shared_ptr<GroupListViewController> initWithFrame(plat::Rect frame);
  ~GroupListViewController() override;
  std::string className() const override { return "GroupListViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void setSearchController(const plat::SearchDisplayControllerPtr& searchController);
  const plat::SearchDisplayControllerPtr& searchController() const { return searchController_; }
  void setSegmentControl(plat::ViewPtr segmentControl) { segmentControl_ = std::move(segmentControl); }
  const plat::ViewPtr& segmentControl() const { return segmentControl_; }
  void setDelegate(const std::shared_ptr<GroupListViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // State.
  const plat::SearchBarPtr& searchGroupBar() const { return searchGroupBar_; }
  const std::shared_ptr<plat::TableView>& tableViewGroup() const { return tableViewGroup_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<NoResultView>& emptySearchView() const { return emptySearchView_; }
  bool isLoading() const { return isLoading_; }
  bool isCurrentViewShow() const { return isCurrentViewShow_; }
  const std::vector<IMSGroup>& searchGroupArray() const { return searchGroupArray_; }
  const std::vector<std::vector<IMSGroup>>& dataArray() const { return dataArray_; }
  const std::vector<std::string>& sectionTitleArray() const { return sectionTitleArray_; }
  // The sheet of the invitation policy while it is shown.
  const std::shared_ptr<plat::ActionSheet>& actionSheet() const { return actionSheet_; }
  // Where loads and filters run (the low-priority global queue unless a test gives another).
  void setWorkQueue(std::shared_ptr<plat::DispatchQueue> queue) { workQueue_ = std::move(queue); }

  void refreshGroupList();
  void reloadTable();
  void filterContentForSearchText(const std::string& searchText);
  void onGroupAvatarClick(const IMSGroup& group);
  // The invitation policy: fetch it, then offer the three choices.
  void onGroupMessageConfig();
  void showActionSheet(std::uint64_t policy);
  void setGroupPrivacy(std::uint64_t policy);
  // The description key of a policy; empty for none of 1 to 3.
  static std::string policyDescriptionKey(std::uint64_t policy);

  void onMessageReceived(const Message& message) override;
  void handleNotify(const plat::Notification& notification);
  void onGroupIconChanged(const plat::Notification& notification);
  void onClickRetryButton() override;

  // Both tables.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<std::string> titleForHeader(plat::TableView& table, long section) override;
  std::vector<std::string> sectionIndexTitles(plat::TableView& table) override;
  long sectionForSectionIndexTitle(plat::TableView& table, const std::string& title, long index) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // The search display and its bar.
  void searchDisplayControllerWillBeginSearch(plat::SearchDisplayController& controller) override;
  void searchDisplayControllerWillEndSearch(plat::SearchDisplayController& controller) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  bool shouldReloadTableForSearchScope(plat::SearchDisplayController& controller, long scope) override;
  void searchBarTextDidBeginEditing(plat::SearchBar& bar) override;
  void searchBarTextDidEndEditing(plat::SearchBar& bar) override;
  void searchBarCancelButtonClicked(plat::SearchBar& bar) override;
  bool shouldChangeTextInRange(plat::SearchBar& bar, plat::Range range,
                               const std::string& replacement) override;

 private:
  std::weak_ptr<GroupListViewController> weakSelf();
  bool isSearchTable(const plat::TableView& table) const;
  void showSearchResult(const std::string& searchText, std::vector<IMSGroup> result);
  void toast(const std::string& text);
  static std::uint64_t currentUid();

  std::weak_ptr<GroupListViewControllerDelegate> delegate_;
  plat::SearchBarPtr searchGroupBar_;
  std::shared_ptr<plat::View> searchBarContainer_;
  plat::SearchDisplayControllerPtr searchController_;
  plat::ViewPtr segmentControl_;
  std::shared_ptr<plat::TableView> tableViewGroup_;
  std::shared_ptr<NoResultView> emptyView_;
  std::shared_ptr<NoResultView> emptySearchView_;
  bool isLoading_ = false;
  std::vector<IMSGroup> searchGroupArray_;
  std::unique_ptr<JWBaseCellHandler> searchCellHandler_;
  bool isCurrentViewShow_ = false;
  std::vector<std::vector<IMSGroup>> dataArray_;
  std::vector<std::string> sectionTitleArray_;
  std::shared_ptr<plat::ActionSheet> actionSheet_;
  std::shared_ptr<plat::DispatchQueue> workQueue_;
};
