#pragma once
// The search implementation of the search component's style 1: a typed keyword gives three
// category rows (find people, groups, public accounts), each showing the keyword; tapping one
// opens the full search page for the keyword, limited to that category's options. An empty
// keyword shows no rows. The callbacks are only passed on to the search page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSearch/ViewModel/IMCommonSearchCategoryViewModel.h"
#include "platform/base/Object.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMCommonSearchCategoryLogicImp : public plat::Object,
                                       public plat::TableViewDataSource,
                                       public plat::TableViewDelegate,
                                       public IMCommonSearchLogicImpBase {
 public:
  // The search options and recent kinds each category keeps (the others are cleared).
  struct CategoryMask {
    std::int64_t options;
    std::int64_t recentTypeOptions;
  };
  static CategoryMask maskForType(std::int64_t type);

  static std::shared_ptr<IMCommonSearchCategoryLogicImp> initWithTableView(
      const std::shared_ptr<plat::TableView>& tableView,
      const std::shared_ptr<plat::ViewController>& controller, std::int64_t options,
      std::int64_t recentTypeOptions);
  IMCommonSearchCategoryLogicImp(std::int64_t options, std::int64_t recentTypeOptions);
  ~IMCommonSearchCategoryLogicImp() override;
  std::string className() const override { return "IMCommonSearchCategoryLogicImp"; }

  std::int64_t options() const { return options_; }
  std::int64_t recentTypeOptions() const { return recentTypeOptions_; }
  const std::string& currentSearchString() const { return currentSearchString_; }
  const IMCommonSearchCategoryViewModel& viewModel() const { return *viewModel_; }
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }

  void beginSearch() override {}
  void endSearch() override {}
  void searchWithKeyword(const std::string& keyword) override;

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void commonInit();

  std::weak_ptr<plat::ViewController> controller_;
  std::string currentSearchString_;
  std::unique_ptr<IMCommonSearchCategoryViewModel> viewModel_;
  const std::int64_t options_;
  const std::int64_t recentTypeOptions_;
};
