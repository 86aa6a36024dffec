#pragma once
// The groups a find page found, paging on through the same search twenty at a time, with joining:
// a row offers applying to join (by the group's join permission: at once, with a note of at most
// 255 characters, or not at all) and looking at the group's information; an avatar opens the
// information at once. Whether the user already belongs to a group comes from the local group
// list before anything is sent.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "im/ui/groups/AddFriendBaseTableViewCell.h"
#include "im/ui/groups/GroupListItem.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class SearchGroupResultViewController : public plat::ViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate,
                                        public plat::TextFieldDelegate,
                                        public AddFriendBaseTableViewCellDelegate {
 public:
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr double kRowHeight = 70;
  static constexpr std::uint32_t kPageSize = 20;
  // A join note holds fewer UTF-16 units than this.
  static constexpr std::size_t kNoteLimit = 256;

  std::string className() const override { return "SearchGroupResultViewController"; }
  ~SearchGroupResultViewController() override;

  // Set by the opener before the page shows.
  std::vector<GroupListItem> arrResult;
  std::int64_t groupSearchType = 0;
  std::string strKeyWord;
  bool isMoreData = false;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  bool shouldAutorotate() const override { return false; }

  void loadMoreData();
  void setLoadMoreFlag(bool hasMore);
  void setupEmptyView();
  bool checkInMyGroupList(const GroupListItem& group);
  void checkGroupJoinPerm(const GroupListItem& group);
  void joinGroupWithAlert(const GroupListItem& group);
  void joinGroup(const GroupListItem& group, const std::string& message);
  void lookOverGroupInfo(const GroupListItem& group);
  void userfaceDidClickWithIndexPath(plat::IndexPath indexPath) override;

  std::uint32_t start() const { return start_; }
  std::uint32_t size() const { return size_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  // The note alert while it is open.
  const std::shared_ptr<plat::AlertView>& noteAlert() const { return noteAlert_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  void onTextFieldEditingChanged(plat::TextField& field);

 private:
  std::weak_ptr<SearchGroupResultViewController> weakSelf();
  void hint(const std::string& text);

  // The groups whose join request is out.
  std::set<std::uint64_t> joining_;

  std::uint32_t start_ = 0;
  std::uint32_t size_ = 0;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<NoResultView> emptyView_;
  std::shared_ptr<plat::AlertView> noteAlert_;
  std::shared_ptr<plat::ActionSheet> sheet_;
};
