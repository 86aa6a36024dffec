#pragma once
// The member list of one IM group, for three jobs chosen by `type`: picking a member to mention
// (0: everyone but the user; a tap hands the member's uri to the caller and closes the page),
// the member list with administration (1: everyone; a tap opens the person chat, a swipe or a
// long press removes members or changes administrators as the user's role allows) and choosing
// the new owner (2: everyone but the user and, in organisation groups, the guests). Members keep
// the group's own order. The search matches uid digits at once and, once the name table is built
// off the main queue, names and their pinyin. Notices about the group reload the list, or close
// every page above the navigation root when the group is gone for the user.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "usercenter/sdk/UCUser.h"

class SelectGroupMemberDelegate {
 public:
  virtual ~SelectGroupMemberDelegate() = default;
  virtual void didSelectMember(const std::string& /*uri*/) {}
};

class SelectGroupMemberViewController : public plat::ViewController,
                                        public IMSObserver,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate,
                                        public plat::SearchBarDelegate,
                                        public plat::SearchDisplayDelegate {
 public:
  using SelectBlock = std::function<void(const std::string& uri)>;
  using NameTable = std::map<std::string, std::shared_ptr<UCUser>>;
  static constexpr std::int64_t kTypeMention = 0;
  static constexpr std::int64_t kTypeMembers = 1;
  static constexpr std::int64_t kTypeTransfer = 2;
  static constexpr std::int64_t kOrganizationTag = 4;
  static constexpr double kRowHeight = 56;

  // Looks the group up among the user's groups (nothing when it is not one) and registers the
  // page as an IM observer.
  static std::shared_ptr<SelectGroupMemberViewController> initWithGid(std::uint64_t gid, std::int64_t type);
  SelectGroupMemberViewController() = default;
  ~SelectGroupMemberViewController() override;
  std::string className() const override { return "SelectGroupMemberViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Type 0: the picked member goes to the delegate and to the block.
  void setDelegate(std::weak_ptr<SelectGroupMemberDelegate> delegate) { delegate_ = std::move(delegate); }
  void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }
  const SelectBlock& selectBlock() const { return selectBlock_; }
  std::uint64_t gid() const { return gid_; }

  const std::optional<IMSGroup>& group() const { return group_; }
  const std::string& currentUri() const { return currentUri_; }
  const std::vector<IMSGroupMember>& memberArray() const { return memberArray_; }
  std::int64_t type() const { return type_; }
  bool isInitData() const { return isInitData_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }
  const std::shared_ptr<plat::SearchDisplayController>& searchMemberViewController() const { return search_; }
  const std::vector<IMSGroupMember>& searchResults() const { return searchResults_; }
  // The name table as it stands (empty until the first search built it).
  std::shared_ptr<const NameTable> ucUsers() const;

  // Asks the group for all its members; with `refreshSearch` the search runs again afterwards.
  void loadData(bool refreshSearch);
  // The member menu of a long press on the member's row.
  void showMemberMenu(const IMSGroupMember& member);
  void removeMember(const std::string& uri);
  void addAdmin(const std::string& uri);
  void removeAdmin(const std::string& uri);
  void transferGroupOwner(const std::string& uri);

  // Table data source and delegate, for the list and the results table.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView&, plat::IndexPath) override {
    return plat::TableViewCell::EditingStyle::Delete;
  }
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;

  // Search.
  void searchDisplayControllerWillBeginSearch(plat::SearchDisplayController& controller) override;
  bool shouldReloadTableForSearchString(plat::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  bool shouldReloadTableForSearchScope(plat::SearchDisplayController& controller, long scope) override;
  void didShowSearchResultsTableView(plat::SearchDisplayController& controller,
                                     plat::TableView& table) override;

  // IM notices.
  void onMessageReceived(const Message& message) override;

  // Whether the lower-cased text is part of the member's uid or, with a user, of its name or
  // pinyin.
  static bool memberMatches(const IMSGroupMember& member, const std::string& lowerText, const UCUser* user);

 private:
  std::weak_ptr<SelectGroupMemberViewController> weakSelf();
  const std::vector<IMSGroupMember>& listOf(const plat::TableView& table) const;
  const IMSGroupMember* memberAt(const plat::TableView& table, plat::IndexPath indexPath) const;
  std::int64_t myRole() const { return group_ ? group_->role : 0; }
  void updateTitle();
  void selectForMention(const IMSGroupMember& member);
  void openChat(const IMSGroupMember& member);
  void confirmTransfer(const IMSGroupMember& member);
  // Asks before removing the member, naming them.
  void confirmRemoval(const IMSGroupMember& member);
  // The member's name from the user cache's memory, or their uri.
  static std::string displayName(const IMSGroupMember& member);
  void buildNameTable();
  void filter(const std::string& text);
  void toast(const std::string& text);
  void failed(const plat::Error& error);

  std::weak_ptr<SelectGroupMemberDelegate> delegate_;
  SelectBlock selectBlock_;
  std::optional<IMSGroup> group_;
  std::uint64_t gid_ = 0;
  std::string currentUri_;
  std::vector<IMSGroupMember> memberArray_;
  std::int64_t type_ = 0;
  bool isInitData_ = true;
  std::shared_ptr<plat::TableView> tableView_;
  plat::SearchBarPtr searchBar_;
  std::shared_ptr<plat::SearchDisplayController> search_;
  std::vector<IMSGroupMember> searchResults_;
  // Published whole from the name-table work; read by the filtering work.
  mutable std::mutex ucUsersMutex_;
  std::shared_ptr<const NameTable> ucUsers_ = std::make_shared<NameTable>();
  std::shared_ptr<plat::AlertView> menu_;
};
