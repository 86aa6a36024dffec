#pragma once
// What the list and aggregate search tables share: the search view model they show, the result
// handler chain (people, groups, public accounts, agents) that the host's callbacks reach, the
// empty-result picture, and the run of a search (begin, end, a keyword). Each table lays out its
// own sections and observes the model for them.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "platform/base/Object.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CommonSearchAgentCellHandler;
class CommonSearchGroupCellHandler;
class CommonSearchPublicAccountCellHandler;
class CommonSearchUserCellHandler;
class CommonSearchViewModel;
class JWBaseCellHandler;
class NoResultView;

class IMCommonSearchResultsLogic : public plat::Object,
                                   public plat::TableViewDataSource,
                                   public plat::TableViewDelegate,
                                   public IMCommonSearchLogicImpBase {
 public:
  static constexpr const char* kEmptyImageName = "general_not_icon_seach";
  static constexpr const char* kEmptyTitleKey = "Search_Result_Empty";

  IMCommonSearchResultsLogic(std::int64_t options, std::int64_t recentTypeOptions);
  ~IMCommonSearchResultsLogic() override;

  std::int64_t options() const { return options_; }
  std::int64_t recentTypeOptions() const { return recentTypeOptions_; }
  const std::shared_ptr<CommonSearchViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<NoResultView>& noResultView() const { return noResultView_; }
  const std::string& currentSearchString() const { return currentSearchString_; }
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  std::shared_ptr<plat::ViewController> sourceSearchViewController() const {
    return sourceSearchViewController_.lock();
  }

  void beginSearch() override;
  void endSearch() override;
  // The same keyword again, with results shown, searches nothing. Otherwise the rows are cleared
  // and, for a keyword, the search starts with the empty-result picture naming it (shown only once
  // a search found nothing).
  void searchWithKeyword(const std::string& keyword) override;

  // Also handed to the result handlers.
  void setOnUserCellClickBlock(UserCellClick block) override;
  void setIsSelectedForUser(IsSelectedForUser block) override;
  void setIsMultiSeleted(bool multiple) override;
  void setOnGroupCellClickBlock(GroupCellClick block) override;
  void setOnPublicAccountsCellClickBlock(PublicAccountsCellClick block) override;

 protected:
  // Whether the table shows any result row.
  virtual bool hasResults() const = 0;
  // (Re)starts the table's observations of the view model.
  virtual void observeViewModel() = 0;
  // The result handlers in front of `chain`, the agent handler first; the whole chain becomes
  // the table's cell handler.
  void chainResultHandlers(const std::shared_ptr<plat::ViewController>& controller,
                           std::unique_ptr<JWBaseCellHandler> chain);
  // The hidden empty-result picture over the table, screen-wide, above the bars' height.
  void addNoResultView(plat::TableView& table, bool userInteractionEnabled);

  std::weak_ptr<plat::ViewController> controller_;
  std::weak_ptr<plat::ViewController> sourceSearchViewController_;
  const std::int64_t options_;
  const std::int64_t recentTypeOptions_;
  std::shared_ptr<CommonSearchViewModel> viewModel_;
  std::shared_ptr<NoResultView> noResultView_;
  plat::KeyValueObservationController observations_;
  std::unique_ptr<JWBaseCellHandler> cellHandler_;
  CommonSearchUserCellHandler* userCellHandler_ = nullptr;
  CommonSearchGroupCellHandler* groupCellHandler_ = nullptr;
  CommonSearchPublicAccountCellHandler* publicAccountCellHandler_ = nullptr;
  CommonSearchAgentCellHandler* agentCellHandler_ = nullptr;
  std::string currentSearchString_;
};
