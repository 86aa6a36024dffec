#pragma once
// The table of the contact picker: a search bar on top, up to three category rows (groups, public
// accounts, the organisation) and the recent person contacts under their header, in single or
// multiple choice. It chooses nothing itself: every choice goes to the callbacks it is given.
//
// Picker options: 0x01 search and recent contacts, 0x02 group row, 0x04 public-account row,
// 0x08 public-account row with server search, 0x10 organisation row (multiple choice with the IM
// component's "im_orgtree_visable" only), 0x20 the file-assistant row first among the recents.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSelect/Handler/IMCommonSelectAgentCellHandler.h"
#include "im/ui/search/CommonSelect/Handler/IMCommonSelectUserCellHandler.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectViewModel.h"
#include "platform/base/Object.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMCommonSelectUserImp : public plat::Object,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate {
 public:
  static constexpr const char* kTrackEventName = "\x10\x10IM_choose_member";
  static constexpr const char* kListChoiceParam = "列表选择";
  static constexpr const char* kCategoryCellIdentifier = "CategoryCell";
  static constexpr long kCategoryLineTag = 99991;
  static constexpr double kCategoryRowHeight = 44;
  static constexpr double kRecentHeaderHeight = 22;
  enum Section : long { kGroupSection = 0, kPublicAccountSection = 1, kOrgSection = 2, kRecentSection = 3 };

  using ClickSelectOrg = std::function<void()>;

  static std::shared_ptr<IMCommonSelectUserImp> initWithController(
      const std::shared_ptr<plat::ViewController>& controller,
      const std::shared_ptr<plat::TableView>& tableView, std::int64_t options, std::int64_t userStyle);
  IMCommonSelectUserImp(std::int64_t options, std::int64_t userStyle)
      : options_(options), userCellStyle_(userStyle) {}
  ~IMCommonSelectUserImp() override;
  std::string className() const override { return "IMCommonSelectUserImp"; }

  std::int64_t options() const { return options_; }
  std::int64_t userCellStyle() const { return userCellStyle_; }
  bool isMultiple() const { return userCellStyle_ == 1; }
  const std::shared_ptr<IMCommonSelectViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<CommonSearchComponent>& commonSearchComponent() const {
    return commonSearchComponent_;
  }
  JWBaseCellHandler* cellHandler() const { return cellHandler_.get(); }

  void refreshData();
  void changeSelectedUsers(std::vector<std::uint64_t> uids);
  bool hasOrgSection() const;
  plat::TableViewCellPtr createCategoryCell() const;

  void setOnUserCellClickBlock(IIMCommonSearchLogicImp::UserCellClick block);
  void setIsForceSelectedUid(IMCommonSelectViewModel::ForceSelected predicate);
  void setOnAgentCellClickBlock(IMCommonSelectAgentCellHandler::AgentCellClick block);
  void setOnGroupCellClickBlock(IIMCommonSearchLogicImp::GroupCellClick block) {
    onGroupCellClickBlock_ = std::move(block);
  }
  void setOnPublicAccountsCellClickBlock(IIMCommonSearchLogicImp::PublicAccountsCellClick block) {
    onPublicAccountsCellClickBlock_ = std::move(block);
  }
  void setOnClickSelectOrgBlock(ClickSelectOrg block) { onClickSelectOrgBlock_ = std::move(block); }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void commonInit(const std::shared_ptr<plat::ViewController>& controller,
                  const std::shared_ptr<plat::TableView>& tableView);
  void createSearchComponent();
  plat::Value recentRowAt(long row) const;
  // The recent contacts' header: with the recent option and at least one row under it.
  bool hasRecentHeader() const;

  IIMCommonSearchLogicImp::UserCellClick onUserCellClickBlock_;
  IIMCommonSearchLogicImp::GroupCellClick onGroupCellClickBlock_;
  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock_;
  IMCommonSelectAgentCellHandler::AgentCellClick onAgentCellClickBlock_;
  ClickSelectOrg onClickSelectOrgBlock_;
  IMCommonSelectViewModel::ForceSelected isForceSelectedUid_;
  const std::int64_t options_;
  const std::int64_t userCellStyle_;
  std::shared_ptr<IMCommonSelectViewModel> viewModel_;
  std::unique_ptr<JWBaseCellHandler> cellHandler_;
  std::weak_ptr<plat::ViewController> controller_;
  std::weak_ptr<plat::TableView> tableView_;
  plat::KeyValueObservationController observations_;
  IMCommonSelectUserCellHandler* userCellHandler_ = nullptr;
  IMCommonSelectAgentCellHandler* agentCellHandler_ = nullptr;
  std::shared_ptr<CommonSearchComponent> commonSearchComponent_;
};
