#pragma once
// The users one person follows (type 1) or the users who follow that person (type 0, the
// default), in pages of 20 in server order, with pull-to-refresh and load-more. A row opens the
// listed person's home page, or the page configured for taps on a person.
//
//   auto list = std::make_shared<MicroblogFriendshipViewController>();
//   list->initWithUserId(uid, name);   // uid 0: the signed-in user
//   list->setType(1);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/service/MicroblogUserRecords.h"

class MicroblogFriendshipViewController : public MicroblogBaseViewController,
                                          public plat::TableViewDataSource,
                                          public plat::TableViewDelegate {
 public:
  // The screen's class name and the arguments its maker reads.
  static constexpr const char* kScreen =
      "MicroblogFriendshipViewController";  // {"userId", "userName", "type", "orgId", "vOrgId"}
  static constexpr const char* kFollowingTitleKey = "AtMyReplyViewController.navigationItemTitle2";
  static constexpr const char* kFansTitleKey = "AtMyReplyViewController.navigationItemTitle";
  static constexpr const char* kBackgroundColour = "microblog_page_view_background_color";
  static constexpr const char* kFollowingTimeKey = "微博-点击查看关注";
  static constexpr const char* kFansTimeKey = "微博-点击查看粉丝";
  static constexpr const char* kFollowingMoreTimeKey = "微博-点击查看关注(加载更多)";
  static constexpr const char* kFansMoreTimeKey = "微博-点击查看粉丝(加载更多)";
  static constexpr std::uint64_t kPageSize = 20;
  static constexpr std::int64_t kSlowThreshold = 2000;

  ~MicroblogFriendshipViewController() override;
  std::string className() const override { return "MicroblogFriendshipViewController"; }

  void initWithUserId(std::uint64_t uid, std::string userName);

  void viewDidLoad() override;
  void initNavgationHeader() override;
  void setControllerTitle();
  void loadData();
  // Below the last row's follow record; with no row nothing is asked.
  void loadMoreData();
  // `more`: further rows may follow.
  void reloadTable(bool more);

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  std::int64_t type() const { return type_; }
  void setType(std::int64_t type) { type_ = type; }
  std::uint64_t uid() const { return uid_; }
  const std::string& userName() const { return userName_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::vector<MicroblogFriendshipUserInfo>& dataArray() const { return dataArray_; }

  // Registers the screen with MicroblogScreenFactory.
  static void registerScreen();

 private:
  using Rows = std::vector<MicroblogFriendshipUserInfo>;
  std::shared_ptr<MicroblogFriendshipViewController> me();
  void request(std::uint64_t maxId, bool more);

  std::int64_t type_ = 0;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::uint64_t uid_ = 0;
  std::string userName_;
  Rows dataArray_;
  // A refresh supersedes a load-more still on its way.
  std::uint64_t generation_ = 0;
};
