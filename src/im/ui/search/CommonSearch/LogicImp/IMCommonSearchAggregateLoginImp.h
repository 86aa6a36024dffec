#pragma once
// The aggregate search table (the class name is spelled so): the five section lists of the
// search view model in aggregate mode, one under the other (most used, contacts, groups,
// functions, subscribed public accounts; functions come before public accounts), and one footer
// row that shows loading and end-of-results. A 10-point gap follows a non-empty section only when
// a later section has rows. A view-more row opens the search page of that category, carrying the
// cancel block. There is no paging and no search bar. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchResultsLogic.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class CommonSearchHasMoreCellHandler;
class CommonSearchSectionHeadCellHandler;

class IMCommonSearchAggregateLoginImp : public IMCommonSearchResultsLogic {
 public:
  static constexpr long kFooterSection = 5;
  static constexpr double kFooterRowHeight = 44;
  static constexpr double kSectionGap = 10;

  static std::shared_ptr<IMCommonSearchAggregateLoginImp> initWithTableView(
      const std::shared_ptr<plat::TableView>& tableView,
      const std::shared_ptr<plat::ViewController>& controller,
      const std::shared_ptr<plat::ViewController>& sourceSearchViewController, std::int64_t options,
      std::int64_t recentTypeOptions);
  IMCommonSearchAggregateLoginImp(std::int64_t options, std::int64_t recentTypeOptions);
  ~IMCommonSearchAggregateLoginImp() override;
  std::string className() const override { return "IMCommonSearchAggregateLoginImp"; }

  void setCancelBlock(CancelBlock block) override;

  long sectionDataCountForSectionIndex(long section) const;
  bool hasSearchData() const;
  bool isNeedAddFooterForSection(long section) const;
  plat::Value cellViewModelForIndexPath(plat::IndexPath indexPath) const;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void commonInit();
  bool hasResults() const override { return hasSearchData(); }
  void observeViewModel() override;
  // The list of sections 0 to 4; null otherwise.
  const std::vector<std::shared_ptr<plat::KeyValueObject>>* sectionList(long section) const;

  CommonSearchHasMoreCellHandler* hasMoreCellHandler_ = nullptr;
  CommonSearchSectionHeadCellHandler* sectionHeadCellHandler_ = nullptr;
};
