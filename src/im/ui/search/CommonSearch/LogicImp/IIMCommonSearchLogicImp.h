#pragma once
// What every search implementation of the search component offers: it fills a result table for
// the keywords the component passes on, between beginSearch and endSearch, and calls the host's
// callbacks when a result is chosen (nothing set means the built-in action).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"

class IIMCommonSearchLogicImp {
 public:
  using UserCellClick = std::function<void(std::uint64_t uid)>;
  using GroupCellClick = std::function<void(const IMSGroup& group)>;
  using PublicAccountsCellClick = std::function<void(const IMSOfficialAccount& account)>;
  // A person row's check-box state in multiple choice: 0 not chosen, 1 chosen, 2 fixed.
  using IsSelectedForUser = std::function<long(std::uint64_t uid)>;
  using CancelBlock = std::function<void()>;

  virtual ~IIMCommonSearchLogicImp() = default;

  virtual void beginSearch() = 0;
  virtual void endSearch() = 0;
  virtual void searchWithKeyword(const std::string& keyword) = 0;

  virtual const UserCellClick& onUserCellClickBlock() const = 0;
  virtual void setOnUserCellClickBlock(UserCellClick block) = 0;
  virtual const GroupCellClick& onGroupCellClickBlock() const = 0;
  virtual void setOnGroupCellClickBlock(GroupCellClick block) = 0;
  virtual const PublicAccountsCellClick& onPublicAccountsCellClickBlock() const = 0;
  virtual void setOnPublicAccountsCellClickBlock(PublicAccountsCellClick block) = 0;
  virtual const IsSelectedForUser& isSelectedForUser() const = 0;
  virtual void setIsSelectedForUser(IsSelectedForUser block) = 0;
  virtual const CancelBlock& cancelBlock() const = 0;
  virtual void setCancelBlock(CancelBlock block) = 0;
  virtual bool isMultiSeleted() const = 0;
  virtual void setIsMultiSeleted(bool multiple) = 0;
  virtual plat::EdgeInsets orginalTableViewEdgeInsets() const = 0;
  virtual void setOrginalTableViewEdgeInsets(plat::EdgeInsets insets) = 0;
  virtual std::shared_ptr<plat::TableView> tableView() const = 0;
  virtual void setTableView(std::shared_ptr<plat::TableView> table) = 0;

  // The list implementation makes the bar give up the keyboard when its results are dragged;
  // the others ignore the bar.
  virtual void setSearchBar(const plat::SearchBarPtr& /*bar*/) {}
};

// The stored callbacks and settings of an implementation, for implementations to share.
class IMCommonSearchLogicImpBase : public IIMCommonSearchLogicImp {
 public:
  const UserCellClick& onUserCellClickBlock() const override { return onUserCellClickBlock_; }
  void setOnUserCellClickBlock(UserCellClick block) override { onUserCellClickBlock_ = std::move(block); }
  const GroupCellClick& onGroupCellClickBlock() const override { return onGroupCellClickBlock_; }
  void setOnGroupCellClickBlock(GroupCellClick block) override { onGroupCellClickBlock_ = std::move(block); }
  const PublicAccountsCellClick& onPublicAccountsCellClickBlock() const override {
    return onPublicAccountsCellClickBlock_;
  }
  void setOnPublicAccountsCellClickBlock(PublicAccountsCellClick block) override {
    onPublicAccountsCellClickBlock_ = std::move(block);
  }
  const IsSelectedForUser& isSelectedForUser() const override { return isSelectedForUser_; }
  void setIsSelectedForUser(IsSelectedForUser block) override { isSelectedForUser_ = std::move(block); }
  const CancelBlock& cancelBlock() const override { return cancelBlock_; }
  void setCancelBlock(CancelBlock block) override { cancelBlock_ = std::move(block); }
  bool isMultiSeleted() const override { return isMultiSeleted_; }
  void setIsMultiSeleted(bool multiple) override { isMultiSeleted_ = multiple; }
  plat::EdgeInsets orginalTableViewEdgeInsets() const override { return orginalTableViewEdgeInsets_; }
  void setOrginalTableViewEdgeInsets(plat::EdgeInsets insets) override {
    orginalTableViewEdgeInsets_ = insets;
  }
  std::shared_ptr<plat::TableView> tableView() const override { return tableView_.lock(); }
  void setTableView(std::shared_ptr<plat::TableView> table) override { tableView_ = table; }

 private:
  UserCellClick onUserCellClickBlock_;
  GroupCellClick onGroupCellClickBlock_;
  PublicAccountsCellClick onPublicAccountsCellClickBlock_;
  IsSelectedForUser isSelectedForUser_;
  CancelBlock cancelBlock_;
  bool isMultiSeleted_ = false;
  plat::EdgeInsets orginalTableViewEdgeInsets_;
  std::weak_ptr<plat::TableView> tableView_;
};
