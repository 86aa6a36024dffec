#pragma once
// The people who follow a section, 20 at a time, with their role. Two uses:
// - the member page (opened from the section drawer): the owner taps a member to make them a
//   manager, or a manager to make them a member again; each change is posted as "RoleChange"
//   with {"section_id", "user_id", "role"};
// - the mention picker (opened by the post editor and the comment input): with a delegate set,
//   a tap hands the member's uid and the row's name text to it and closes the page.
// The forum screen factory makes it as "SectionMemberListViewController" from {"sectionId",
// "isBeforeNavHide", "isNeedAt"}. Main thread only; the page shows the platform navigation bar.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/editor/SelectAtMemberDelegate.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SectionMemberListViewController : public plat::ViewController,
                                        public plat::TableViewDataSource,
                                        public plat::TableViewDelegate,
                                        public plat::AlertViewDelegate,
                                        public SelectAtMemberPage {
 public:
  static constexpr std::uint32_t kPageSize = 20;
  static constexpr double kRowHeight = 65;
  static constexpr double kTopHeight = 64;
  static constexpr const char* kCellIdentifier = "SectionMemberListCell";
  static constexpr const char* kTitleKey = "SectionMemberListViewController.Title";
  static constexpr const char* kToManagerKey = "SectionMemberListViewController.ChangeRoleToManager";
  static constexpr const char* kToMemberKey = "SectionMemberListViewController.ChangeRoleToMember";
  static constexpr const char* kCancelKey = "ForumCommon.Cancel";
  static constexpr const char* kChangeSuccessKey = "SectionListViewController.ChangeSuccess";
  static constexpr const char* kRoleChangeNotification = "RoleChange";
  static constexpr const char* kBackImage = "general_top_icon_back_normal";
  static constexpr const char* kBackPressedImage = "general_top_icon_back_press";
  static constexpr const char* kSectionTiming = "论坛UI-获取版块信息";
  static constexpr const char* kMembersTiming = "论坛UI-获取版块成员列表";
  static constexpr const char* kRoleTiming = "论坛UI-修改版块订阅者角色";

  SectionMemberListViewController();
  std::string className() const override { return "SectionMemberListViewController"; }

  // The factory's maker: {"sectionId", "isBeforeNavHide", "isNeedAt"}.
  static std::shared_ptr<SectionMemberListViewController> withArguments(const plat::Value& arguments);

  const ForumSectionInfo& sectionInfo() const { return sectionInfo_; }
  ForumSectionInfo& sectionInfo() { return sectionInfo_; }
  const std::optional<std::vector<ForumSectionUserInfo>>& memberList() const { return memberList_; }
  const ForumSectionUserInfo& sectionUserInfo() const { return sectionUserInfo_; }
  std::shared_ptr<SelectAtMemberDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SelectAtMemberDelegate> delegate) { delegate_ = std::move(delegate); }
  void setSelectAtMemberDelegate(std::weak_ptr<SelectAtMemberDelegate> delegate) override {
    setDelegate(std::move(delegate));
  }
  bool isNeedAt() const { return isNeedAt_; }
  void setIsNeedAt(bool on) { isNeedAt_ = on; }
  bool isBeforeNavHide() const { return isBeforeNavHide_; }
  void setIsBeforeNavHide(bool on) { isBeforeNavHide_ = on; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  // The load-more control's flag: 1 once a page came back short.
  long long loadMoreFlag() const;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  void loadData();
  void loadMoreData();
  void shouldLoadMore(std::size_t count);
  void changeRoleToManager();
  void changeRoleToMember();
  void leftHeaderButtonClick();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

 private:
  // A first page that could not load, or was not asked for without a network, while the list
  // shows nobody: the list says why under it with a button that pulls it again.
  void showLoadFailure(const plat::Error& error);
  void changeRole(std::uint32_t role);
  void endRefreshing();
  void endLoadMore();

  ForumSectionInfo sectionInfo_;
  std::optional<std::vector<ForumSectionUserInfo>> memberList_;
  ForumSectionUserInfo sectionUserInfo_;
  std::weak_ptr<SelectAtMemberDelegate> delegate_;
  bool isNeedAt_ = false;
  bool isBeforeNavHide_ = false;
  std::shared_ptr<plat::TableView> contentTableView_;
};
