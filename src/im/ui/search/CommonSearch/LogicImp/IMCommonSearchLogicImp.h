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

#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchResultsLogic.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CommonSearchOrgSwitchCellHandler;
class CommonSearchOrgSwitchCellViewMdoel;
class CommonSearchSectionHeadCellHandler;
class CommonSearchSectionTitleViewModel;

class IMCommonSearchLogicImp : public IMCommonSearchResultsLogic {
 public:
  enum Section : long { kTitleSection = 0, kOrgSwitchSection = 1, kResultSection = 2, kLoadingSection = 3 };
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

  const std::shared_ptr<CommonSearchSectionTitleViewModel>& sectionTitleViewModel() const {
    return sectionTitleViewModel_;
  }
  const std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel>& orgSwitchCellViewModel() const {
    return orgSwitchCellViewModel_;
  }
  std::shared_ptr<plat::SearchBar> searchBar() const { return searchBar_.lock(); }

  void setSearchBar(const plat::SearchBarPtr& bar) override { searchBar_ = bar; }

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
  bool hasResults() const override;
  void observeViewModel() override;
  void unobserveViewModel();
  void setLoadMoreFlag(bool hasMore);
  bool hasPaging() const;
  plat::Value rowAt(plat::IndexPath indexPath) const;

  std::weak_ptr<plat::SearchBar> searchBar_;
  std::shared_ptr<CommonSearchSectionTitleViewModel> sectionTitleViewModel_;
  std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel> orgSwitchCellViewModel_;
  CommonSearchSectionHeadCellHandler* sectionHeadCellHandler_ = nullptr;
  CommonSearchOrgSwitchCellHandler* orgSwitchCellHandler_ = nullptr;
};
