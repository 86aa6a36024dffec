#pragma once
// The start-up benchmark pages, which read the performance log files: the list of files (newest
// first), one file's detail (the overall stages, last line first, and the costs per component),
// and one component's single costs. Each record of a file is the tag, "|" and the milliseconds;
// component tags hold the component id in "【" "】".

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

// The costs of one component, each a "<stage>|<ms>" text, and their sum.
class KQPBenchmarkComponentItem {
 public:
  explicit KQPBenchmarkComponentItem(std::string name = {}) : name(std::move(name)) {}
  // Adds the milliseconds after the first "|" (when there is one) and keeps the text.
  void addCostString(const std::optional<std::string>& cost);

  std::string name;
  std::vector<std::string> costs;
  double cost = 0;
};

// Two labels, the name over the cost, 5 points from each other and from the edges.
class KQPBenchmarkDetailTableViewCell : public plat::TableViewCell {
 public:
  static constexpr double kMargin = 5;
  explicit KQPBenchmarkDetailTableViewCell(std::string reuseIdentifier);
  std::string className() const override { return "KQPBenchmarkDetailTableViewCell"; }
  void layoutSubviews() override;
  // The height that shows both labels whole at the cell's width.
  double fittingHeight(double width) const;

  const std::shared_ptr<plat::Label>& componentLabel() const { return componentLabel_; }
  const std::shared_ptr<plat::Label>& costLabel() const { return costLabel_; }
  // The cost label's colour as made (not red).
  const plat::Color& normalCostColor() const { return normalCostColor_; }

 private:
  std::shared_ptr<plat::Label> componentLabel_;
  std::shared_ptr<plat::Label> costLabel_;
  plat::Color normalCostColor_;
};

// A table page of its own rows, released with the page.
class KQPBenchmarkTablePage : public plat::ViewController,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "reuseIdentifier";
  ~KQPBenchmarkTablePage() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

 protected:
  std::shared_ptr<plat::TableView> tableView_;
};

class KQPBenchmarkTableViewController : public KQPBenchmarkTablePage {
 public:
  std::string className() const override { return "KQPBenchmarkTableViewController"; }
  void viewDidLoad() override;

  // The name a file is listed under: no folder, and without its first word when it has several.
  static std::string displayNameOfPath(const std::string& path);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::vector<std::string>& dataSource() const { return dataSource_; }

 private:
  std::vector<std::string> dataSource_;
};

class KQPBenchmarkDetailTableViewController : public KQPBenchmarkTablePage {
 public:
  static constexpr const char* kStagesTitle = "总耗时";
  static constexpr const char* kComponentsTitle = "组件耗时";
  using Row = std::variant<std::string, std::shared_ptr<KQPBenchmarkComponentItem>>;

  std::string className() const override { return "KQPBenchmarkDetailTableViewController"; }
  void viewDidLoad() override;

  const std::string& logFilePath() const { return logFilePath_; }
  void setLogFilePath(std::string path) { logFilePath_ = std::move(path); }
  // Reads the file and sorts its lines into the two sections.
  void loadLog();

  // The label of a stage tag; nothing for another tag.
  static std::optional<std::string> titleWithLogString(const std::optional<std::string>& tag);
  void configurationCell(KQPBenchmarkDetailTableViewCell& cell, plat::IndexPath indexPath) const;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<std::string> titleForHeader(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  const std::string& logString() const { return logString_; }
  const std::vector<std::string>& dataSource() const { return dataSource_; }
  const std::vector<std::string>& keys() const { return keys_; }
  // The rows of a section title (none when it has no entry).
  const std::vector<Row>* rows(const std::string& key) const;

 private:
  std::string logFilePath_;
  std::string logString_;
  std::vector<std::string> dataSource_;
  std::vector<std::string> keys_;
  std::vector<std::pair<std::string, std::vector<Row>>> values_;
  std::shared_ptr<KQPBenchmarkDetailTableViewCell> templateCell_;
};

class KQPBenchmarkComponentDetailTableViewController : public KQPBenchmarkTablePage {
 public:
  std::string className() const override { return "KQPBenchmarkComponentDetailTableViewController"; }
  void viewDidLoad() override;

  const std::shared_ptr<KQPBenchmarkComponentItem>& item() const { return item_; }
  void setItem(std::shared_ptr<KQPBenchmarkComponentItem> item) { item_ = std::move(item); }
  // A cost as listed: "|" shown as "：", then "ms".
  static std::string displayTextOfCost(const std::string& cost);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<KQPBenchmarkComponentItem> item_;
};
