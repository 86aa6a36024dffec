#pragma once
// The friends by friend group: one collapsible section per group (its header shows the group's
// name and member count; a long press offers the sub-group manager), a search over every friend's
// name, pinyin and organisation user code, and an empty search view that leads to the add-friend
// page. A row opens the friend's chat and an avatar raises the avatar-click event, unless the
// delegate takes them over. Reloads on the SDK's friend and friend-group notices. Main thread.
//
// The user maps a search reads are built on a background queue and kept under a lock; each search
// carries a generation and only the newest search's hits are shown.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/addressbook/FriendListSectionHeaderView.h"
#include "im/ui/groups/UserCell.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

// Takes over row and avatar taps when it answers (true).
class FriendListViewControllerDelegate {
 public:
  virtual ~FriendListViewControllerDelegate() = default;
  virtual bool friendListViewControllerDidSelectedRow(std::uint64_t /*uid*/) { return false; }
  virtual bool friendListViewControllerDidSelectedUserface(std::uint64_t /*uid*/) { return false; }
};

class FriendListViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public plat::SearchBarDelegate,
                                 public plat::SearchDisplayDelegate,
                                 public plat::TextFieldDelegate,
                                 public FriendListSectionHeaderViewDelegate,
                                 public UserHeadClickDelegate,
                                 public IMSObserver {
 public:
  static constexpr double kRowHeight = 57;
  static constexpr const char* kCellIdentifier = "FriendCell";
  using Hits = std::vector<IMSFriend>;

  static std::shared_ptr<FriendListViewController> create();
  static std::shared_ptr<FriendListViewController> create(plat::Rect frame);
  FriendListViewController() = default;
  ~FriendListViewController() override;
  std::string className() const override { return "FriendListViewController"; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  virtual void viewInit();

  void setDelegate(std::weak_ptr<FriendListViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<FriendListViewControllerDelegate> delegate() const { return delegate_.lock(); }

  void refreshFriendAndGroupList();
  void reloadFriendGroupList();
  void reloadFreiendsList();
  void reloadTable();
  void searchListWithInfo(const std::string& text, std::function<void(const Hits&)> complete);
  void setSearchResultText(const std::string& text);
  void removeSystemSearchResultLabel();
  void onAddFriendMainVC();

  const std::shared_ptr<plat::TableView>& friendTableView() const { return friendTableView_; }
  const plat::SearchBarPtr& searchFriendBar() const { return searchFriendBar_; }
  const plat::SearchDisplayControllerPtr& searchFriendController() const { return searchFriendController_; }
  const std::vector<IMSFriendGroup>& friendGroups() const { return friendGroups_; }
  const std::vector<IMSFriendGroup>& uiDataArray() const { return uiDataArray_; }
  const Hits& searchFriendsArray() const { return searchFriendsArray_; }
  const std::shared_ptr<plat::View>& noResultView() const { return noResultView_; }
  // The cached header of a section index, if made.
  std::shared_ptr<FriendListSectionHeaderView> cachedHeader(long section) const;

  // FriendListSectionHeaderViewDelegate, IMSObserver.
  void clickSectionHeader() override;
  void clickSubgroup() override;
  void onMessageReceived(const Message& message) override;

  // Tables.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void userfaceDidClickWithIndexPath(plat::IndexPath indexPath) override;

  // Search.
  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  void searchDisplayControllerWillBeginSearch(plat::SearchDisplayController& controller) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;

 protected:
  // Registers the observer and loads the groups (what creating the page does).
  void init();
  bool isSearchTable(const plat::TableView& table) const { return &table != friendTableView_.get(); }
  // The friend at a row of either table.
  std::optional<IMSFriend> friendAt(const plat::TableView& table, plat::IndexPath indexPath) const;
  // The table the search bar's text puts in front.
  std::shared_ptr<plat::TableView> frontTable() const;
  static std::uint64_t uidOf(const IMSFriend& contact);
  // What a search without hits shows.
  virtual void showNoSearchResult();
  template <class T>
  std::shared_ptr<T> selfAs() {
    return std::static_pointer_cast<T>(plat::ViewController::shared_from_this());
  }

 private:
  void filterContentForSearchText(const std::string& text);
  void openChat(const IMSFriend& contact);
  std::string groupTitle(const IMSFriendGroup& group) const;
  static std::string groupKey(std::uint32_t id) { return std::to_string(id); }

  std::vector<IMSFriendGroup> friendGroups_;
  std::vector<IMSFriendGroup> uiDataArray_;
  std::optional<std::map<std::string, std::vector<IMSFriend>>> friends_;
  // Per group id text: friend uri -> user; written by the resolving task, read by searches.
  std::mutex usersMutex_;
  std::map<std::string, std::map<std::string, AddressBookUser>> friendsUsers_;
  std::map<std::string, std::shared_ptr<FriendListSectionHeaderView>> dicFriendHeaderCache_;
  Hits searchFriendsArray_;
  plat::SearchBarPtr searchFriendBar_;
  plat::SearchDisplayControllerPtr searchFriendController_;
  std::shared_ptr<plat::TableView> friendTableView_;
  std::shared_ptr<plat::View> noResultView_;
  std::weak_ptr<FriendListViewControllerDelegate> delegate_;
  std::uint64_t searchGeneration_ = 0;
};
