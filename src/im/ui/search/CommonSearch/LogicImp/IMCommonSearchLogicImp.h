#pragma once
// The list search table: one merged result list for the keyword (the search view model in list
// mode) under an optional section title row and an optional organisation switch row, with a
// loading row at the bottom, an empty-result picture after a search that found nothing, and
// pull-to-load-more paging where organisation users (0x20) or server public accounts (0x10) are
// searched. Row taps go to the result handlers; a tap or a drag closes the search bar's keyboard.
//
// Sections: 0 the title row (only while there are results), 1 the organisation switch row,
// 2 the results, 3 the loading row (44 points while loading, else 0). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "platform/base/Object.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CommonSearchAgentCellHandler;
class CommonSearchGroupCellHandler;
class CommonSearchOrgSwitchCellHandler;
class CommonSearchOrgSwitchCellViewMdoel;
class CommonSearchPublicAccountCellHandler;
class CommonSearchSectionHeadCellHandler;
class CommonSearchSectionTitleViewModel;
class CommonSearchUserCellHandler;
class CommonSearchViewModel;
class JWBaseCellHandler;
class NoResultView;

class IMCommonSearchLogicImp : public plat::Object,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate,
                               public IMCommonSearchLogicImpBase {
 public:
  enum Section : long { kTitleSection = 0, kOrgSwitchSection = 1, kResultSection = 2, kLoadingSection = 3 };
  static constexpr const char* kEmptyImageName = "general_not_icon_seach";
  static constexpr const char* kEmptyTitleKey = "Search_Result_Empty";
  static constexpr double kLoadingRowHeight = 44;

  static std::shared_ptr<IMCommonSearchLogicImp> initWithTableView(
      const std::shared_ptr<plat::TableView>& tableView,
      const std::shared_ptr<plat::ViewController>& controller,
      const std::shared_ptr<plat::ViewController>& sourceSearchViewController, std::int64_t options,
      std::int64_t recentTypeOptions, const std::optional<std::string>& sectionTitle,
      bool isSupportVirtualOrg);
  IMCommonSearchLogicImp(std::int64_t options, std::int64_t recentTypeOptions);
  ~IMCommonSearchLogicImp() override;
  std::string className() const override { return "IMCommonSearchLogicImp"; }

  std::int64_t options() const { return options_; }
  std::int64_t recentTypeOptions() const { return recentTypeOptions_; }
  const std::shared_ptr<CommonSearchViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<CommonSearchSectionTitleViewModel>& sectionTitleViewModel() const {
    return sectionTitleViewModel_;
  }
  const std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel>& orgSwitchCellViewModel() const {
    return orgSwitchCellViewModel_;
  }
  const std::shared_ptr<NoResultView>& noResultView() const { return noResultView_; }
  const std::string& currentSearchString() const { return currentSearchString_; }
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  std::shared_ptr<plat::ViewController> sourceSearchViewController() const {
    return sourceSearchViewController_.lock();
  }
  std::shared_ptr<plat::SearchBar> searchBar() const { return searchBar_.lock(); }

  void beginSearch() override;
  void endSearch() override;
  void searchWithKeyword(const std::string& keyword) override;
  void setSearchBar(const plat::SearchBarPtr& bar) override { searchBar_ = bar; }

  void setOnUserCellClickBlock(UserCellClick block) override;
  void setIsSelectedForUser(IsSelectedForUser block) override;
  void setIsMultiSeleted(bool multiple) override;
  void setOnGroupCellClickBlock(GroupCellClick block) override;
  void setOnPublicAccountsCellClickBlock(PublicAccountsCellClick block) override;
  // Stores the insets; with paging (0x10 or 0x20) installs the load-more control under the rows.
  void setOrginalTableViewEdgeInsets(plat::EdgeInsets insets) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

 private:
  void commonInit(const std::optional<std::string>& sectionTitle, bool isSupportVirtualOrg);
  void configTableView();
  void observeViewModel();
  void unobserveViewModel();
  void setLoadMoreFlag(bool hasMore);
  bool hasPaging() const;
  plat::Value rowAt(plat::IndexPath indexPath) const;

  std::weak_ptr<plat::SearchBar> searchBar_;
  std::weak_ptr<plat::ViewController> controller_;
  std::weak_ptr<plat::ViewController> sourceSearchViewController_;
  const std::int64_t options_;
  const std::int64_t recentTypeOptions_;
  std::shared_ptr<CommonSearchViewModel> viewModel_;
  std::shared_ptr<CommonSearchSectionTitleViewModel> sectionTitleViewModel_;
  std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel> orgSwitchCellViewModel_;
  std::shared_ptr<NoResultView> noResultView_;
  plat::KeyValueObservationController observations_;
  std::unique_ptr<JWBaseCellHandler> cellHandler_;
  CommonSearchSectionHeadCellHandler* sectionHeadCellHandler_ = nullptr;
  CommonSearchOrgSwitchCellHandler* orgSwitchCellHandler_ = nullptr;
  CommonSearchUserCellHandler* userCellHandler_ = nullptr;
  CommonSearchGroupCellHandler* groupCellHandler_ = nullptr;
  CommonSearchPublicAccountCellHandler* publicAccountCellHandler_ = nullptr;
  CommonSearchAgentCellHandler* agentCellHandler_ = nullptr;
  std::string currentSearchString_;
};
