#pragma once
// The public-account rows of the search results (CommonSearchPublicAccountCellViewModel): the
// result cell with the account's avatar and, on rows not yet subscribed, the follow button. A row
// tap reports the account to the host's callback, else opens the chat of a subscribed account
// (reusing an open chat of it) or the detail page of another; an avatar tap reports it or opens
// the detail page.

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"

class CommonSearchPublicAccountCellHandler : public CommonSearchCellHandlerBase {
 public:
  static constexpr std::uint64_t kAvatarSize = 120;
  static constexpr const char* kFollowingTextKey = "PublicAccountDetailViewController_attentioning";

  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const IIMCommonSearchLogicImp::PublicAccountsCellClick& onPublicAccountsCellClickBlock() const {
    return onPublicAccountsCellClickBlock_;
  }
  void setOnPublicAccountsCellClickBlock(IIMCommonSearchLogicImp::PublicAccountsCellClick block) {
    onPublicAccountsCellClickBlock_ = std::move(block);
  }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  void pushDetailPage(const CommonSearchPublicAccountCellViewModel& row) const;
  void subscribe(const std::shared_ptr<CommonSearchPublicAccountCellViewModel>& row) const;

  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock_;
};
