#pragma once
// One group's notices, fifteen a page in the server's order, with a newly posted one first. A
// user who may manage the group posts (the right header button), changes (a row) and deletes
// (a swipe) notices through the text edit page. The next page's offset follows the list: a post
// moves it on by one and a deletion back by one, so paging neither repeats nor skips a notice.
// The first page is asked for when the page is made; its answer reaches the load-more control
// once the view exists.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class GroupNoticeListViewController : public plat::ViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "noticeCell";
  static constexpr std::uint32_t kPageSize = 15;
  static constexpr std::uint64_t kNoticeLimit = 255;
  static constexpr double kTextWidth = 300;
  static constexpr double kMinimumRowHeight = 44;

  static std::shared_ptr<GroupNoticeListViewController> initWithGroup(const IMSGroup& group,
                                                                      bool hasManageGrade);
  ~GroupNoticeListViewController() override;
  std::string className() const override { return "GroupNoticeListViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  bool shouldAutorotate() const override { return false; }

  void loadMoreGroupNotice();
  // The new-notice editor.
  void rightHeaderButtonClick();

  bool hasManageGrade() const { return hasManageGrade_; }
  std::uint32_t start() const { return start_; }
  std::uint32_t size() const { return size_; }
  const IMSGroup& group() const { return group_; }
  const std::vector<IMSGroupNotice>& aryGroupNotice() const { return aryGroupNotice_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;

 private:
  std::weak_ptr<GroupNoticeListViewController> weakSelf();
  void toast(const std::string& text);
  void applyLoadMoreFlag();
  void pushEditor(const std::string& titleKey, const std::string& text,
                  std::function<bool(const std::string&)> done);

  bool hasManageGrade_ = false;
  std::uint32_t start_ = 0;
  std::uint32_t size_ = kPageSize;
  std::shared_ptr<plat::TableView> tableView_;
  IMSGroup group_;
  std::vector<IMSGroupNotice> aryGroupNotice_;
  // The last page's answer, for a load-more control made after it.
  std::optional<bool> hasMore_;
};
