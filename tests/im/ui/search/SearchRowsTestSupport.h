#pragma once
// The result-row and picker tests: the search test world with the container started, analytics
// heard by the listener, and a host page on a navigation stack in the window; a table that hands
// every row to a cell-handler chain, as the search tables do.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/SearchTestSupport.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/JWBaseCellHandler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

// Rows of any kind, answered by the chain (an empty plain cell where the chain gives none).
class ChainTable : public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  long numberOfRows(plat::TableView&, long) override { return static_cast<long>(rows.size()); }
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath at) override {
    auto cell = head->cellForRowAtIndexPath(table, at, rows[static_cast<std::size_t>(at.row)]);
    return cell ? cell : std::make_shared<plat::TableViewCell>();
  }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath at) override {
    return head->heightForRowAtIndexPath(table, at, rows[static_cast<std::size_t>(at.row)]);
  }
  void didSelectRow(plat::TableView& table, plat::IndexPath at) override {
    head->didSelectRowAtIndexPath(table, at, rows[static_cast<std::size_t>(at.row)]);
  }
  std::unique_ptr<JWBaseCellHandler> head;
  std::vector<plat::Value> rows;
};

// The list implementation the search component makes, recording what it was made with.
class RecordedSearchImp : public IMCommonSearchLogicImpBase {
 public:
  void beginSearch() override {}
  void endSearch() override {}
  void searchWithKeyword(const std::string& keyword) override { keywords.push_back(keyword); }
  std::int64_t options = -1;
  std::int64_t recentTypeOptions = -1;
  bool virtualOrg = false;
  std::vector<std::string> keywords;
};

class SearchRowsTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    start(properties());
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    CommonSearchScreens::shared().commonSearchLogicImp =
        [this](const auto& table, const auto&, const auto&, std::int64_t options, std::int64_t recent,
               const std::optional<std::string>&, bool virtualOrg) {
          auto imp = std::make_shared<RecordedSearchImp>();
          imp->setTableView(table);
          imp->options = options;
          imp->recentTypeOptions = recent;
          imp->virtualOrg = virtualOrg;
          searchImps.push_back(imp);
          return imp;
        };
    host = std::make_shared<plat::ViewController>();
    host->setTitle("host");
    navigation = ui->showInNavigation(host);
    ui->settle();
  }
  // The IM component's properties (a JSON array).
  virtual std::string properties() const { return "[]"; }

  // The analytics parameters recorded under the event name.
  static std::vector<std::string> analytics(const std::string& name) {
    std::vector<std::string> params;
    for (const auto& event : EventListener::received("wendel_data_analytics_event"))
      if (event.param["operate_name"].stringValue() == name)
        params.push_back(event.param["operate_param"].stringValue());
    return params;
  }
  // A table filling the host page below the navigation bar, served by `chain`.
  std::shared_ptr<plat::TableView> showTable(const std::shared_ptr<ChainTable>& chain,
                                             plat::ViewControllerPtr page = nullptr) {
    if (!page) page = host;
    plat::Rect frame = page->view()->bounds();
    frame.origin.y = 64;
    frame.size.height -= 64;
    auto table = std::make_shared<plat::TableView>(frame);
    table->setDataSource(chain);
    table->setDelegate(chain);
    page->view()->addSubview(table);
    table->reloadData();
    ui->settle();
    return table;
  }
  std::string topClass() const { return navigation->topViewController()->className(); }
  static std::string text(const std::string& key) { return IMBundleManager::localizedText(key); }

  std::shared_ptr<plat::ViewController> host;
  std::vector<std::shared_ptr<RecordedSearchImp>> searchImps;
};
