#pragma once
// The public-account picker page: the subscribed accounts of the user's recent public-account
// conversations, with a search over recent conversations, subscribed accounts and, when asked,
// the server's accounts; a tap reports the account.

#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSelect/IMCommonSelectListViewController.h"

class IMCommonSelectPublicAccountsViewController : public IMCommonSelectListViewController {
 public:
  static constexpr const char* kTitleKey = "IMCommonSelect_Select_PublicAccount_Title";
  static constexpr std::int64_t kSearchOptions = 0x09;
  static constexpr std::int64_t kNetworkSearchOptions = 0x19;
  static constexpr std::int64_t kRecentTypeOptions = 4;

  std::string className() const override { return "IMCommonSelectPublicAccountsViewController"; }
  bool isSupportNetworkSearch = false;
  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock;

 protected:
  std::string titleKey() const override { return kTitleKey; }
  std::shared_ptr<IMCommonSelectRowsViewModel> makeViewModel() const override;
  std::unique_ptr<JWBaseCellHandler> makeCellHandler() override;
  std::int64_t searchOptions() const override {
    return isSupportNetworkSearch ? kNetworkSearchOptions : kSearchOptions;
  }
  std::int64_t recentTypeOptions() const override { return kRecentTypeOptions; }
  void passCallback(CommonSearchComponent& component) const override {
    component.setOnPublicAccountsCellClickBlock(onPublicAccountsCellClickBlock);
  }
};
