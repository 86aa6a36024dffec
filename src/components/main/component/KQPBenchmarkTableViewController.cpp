#include "components/main/component/KQPBenchmarkTableViewController.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "components/main/KQPMainConstants.h"
#include "foundation/ZXUCompressingLogFileManager.h"
#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXUPerformanceLog.h"
#include "platform/base/Text.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

// Splits like the platform's componentsSeparatedByString: empty pieces are kept.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

const plat::Color kRed = plat::Color::rgba(1, 0, 0);
constexpr double kComponentThresholdMs = 15;

}  // namespace

// ---- the component item

void KQPBenchmarkComponentItem::addCostString(const std::optional<std::string>& text) {
  if (!text) return;
  const auto pieces = split(*text, "|");
  if (pieces.size() >= 2) cost += std::strtof(pieces[1].c_str(), nullptr);
  costs.push_back(*text);
}

// ---- the detail cell

KQPBenchmarkDetailTableViewCell::KQPBenchmarkDetailTableViewCell(std::string reuseIdentifier)
    : plat::TableViewCell(Style::Default, std::move(reuseIdentifier)),
      componentLabel_(std::make_shared<plat::Label>()),
      costLabel_(std::make_shared<plat::Label>()) {
  componentLabel_->setFont(plat::Font::systemFont(15));
  componentLabel_->setNumberOfLines(0);
  costLabel_->setFont(plat::Font::systemFont(12));
  costLabel_->setNumberOfLines(0);
  normalCostColor_ = costLabel_->textColor();
  contentView()->addSubview(componentLabel_);
  contentView()->addSubview(costLabel_);
}

void KQPBenchmarkDetailTableViewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const auto bounds = contentView()->bounds();
  const double width = std::max(0.0, bounds.width() - 2 * kMargin);
  const double componentHeight = componentLabel_->sizeThatFits({width, 1e6}).height;
  componentLabel_->setFrame({kMargin, kMargin, width, componentHeight});
  const double costTop = kMargin + componentHeight + kMargin;
  costLabel_->setFrame({kMargin, costTop, width, std::max(0.0, bounds.height() - costTop - kMargin)});
}

double KQPBenchmarkDetailTableViewCell::fittingHeight(double width) const {
  const double inner = std::max(0.0, width - 2 * kMargin);
  return 3 * kMargin + componentLabel_->sizeThatFits({inner, 1e6}).height +
         costLabel_->sizeThatFits({inner, 1e6}).height;
}

// ---- the table page base

KQPBenchmarkTablePage::~KQPBenchmarkTablePage() {
  if (!tableView_) return;
  tableView_->setDataSource({});
  tableView_->setDelegate({});
}

void KQPBenchmarkTablePage::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  tableView_ = std::make_shared<plat::TableView>(view()->bounds(), plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  tableView_->setDataSource(std::dynamic_pointer_cast<plat::TableViewDataSource>(plat::shared(this)));
  tableView_->setDelegate(std::dynamic_pointer_cast<plat::TableViewDelegate>(plat::shared(this)));
  // No separators below the last row.
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView_);
}

void KQPBenchmarkTablePage::viewWillLayoutSubviews() {
  plat::ViewController::viewWillLayoutSubviews();
  if (!tableView_) return;
  tableView_->setFrame(view()->bounds());
  qyv_adjustScrollViewInsetsBelowNavigationBar(*this, *tableView_);
}

// ---- the list page

void KQPBenchmarkTableViewController::viewDidLoad() {
  setTitle(kqpmaincomponent_localizedString("KQPBenchmarkTableViewController_title"));
  const auto& logger = ZXUPerformanceLog::sharePerformanceLog()->fileLogger();
  if (logger && logger->logFileManager()) dataSource_ = logger->logFileManager()->sortedLogFilePaths();
  KQPBenchmarkTablePage::viewDidLoad();
}

std::string KQPBenchmarkTableViewController::displayNameOfPath(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (name.find(' ') == std::string::npos) return name;
  std::istringstream words(name);
  std::string word, out;
  words >> word;  // the first word goes
  while (words >> word)
    out += (out.empty() ? "" : " ") + word;
  return out;
}

long KQPBenchmarkTableViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataSource_.size());
}

plat::TableViewCellPtr KQPBenchmarkTableViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kReuseIdentifier);
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kReuseIdentifier);
  cell->setAccessoryType(plat::TableViewCell::AccessoryType::DisclosureIndicator);
  cell->textLabel()->setText(displayNameOfPath(dataSource_.at(static_cast<std::size_t>(indexPath.row))));
  return cell;
}

void KQPBenchmarkTableViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  auto detail = std::make_shared<KQPBenchmarkDetailTableViewController>();
  detail->setLogFilePath(dataSource_.at(static_cast<std::size_t>(indexPath.row)));
  detail->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

// ---- the detail page

void KQPBenchmarkDetailTableViewController::viewDidLoad() {
  setTitle(kqpmaincomponent_localizedString("KQPBenchmarkDetailTableViewController_title"));
  loadLog();
  KQPBenchmarkTablePage::viewDidLoad();
}

void KQPBenchmarkDetailTableViewController::loadLog() {
  logString_.clear();
  dataSource_.clear();
  values_.clear();
  keys_ = {kStagesTitle, kComponentsTitle};
  const auto text = plat::AtomicFile::read(logFilePath_);
  // A file that is not UTF-8 text has no lines.
  if (!text || !plat::text::isValidUTF8(*text)) return;
  logString_ = *text;
  dataSource_ = split(logString_, "\n");
  const auto section = [this](const std::string& key) -> std::vector<Row>& {
    for (auto& [name, rows] : values_)
      if (name == key) return rows;
    return values_.emplace_back(key, std::vector<Row>{}).second;
  };
  for (const auto& line : dataSource_) {
    const auto open = line.find("【");
    const auto close = open == std::string::npos ? std::string::npos : line.rfind("】");
    if (close != std::string::npos && close > open) {
      const std::string end = "】";
      const std::string matched = line.substr(open, close + end.size() - open);
      const std::string name = replaceAll(replaceAll(matched, "【", ""), "】", "");
      auto& items = section(kComponentsTitle);
      std::shared_ptr<KQPBenchmarkComponentItem> item;
      for (const auto& row : items)
        if (const auto* existing = std::get_if<std::shared_ptr<KQPBenchmarkComponentItem>>(&row);
            existing && (*existing)->name == name) {
          item = *existing;
          break;
        }
      if (!item) {
        item = std::make_shared<KQPBenchmarkComponentItem>(name);
        items.emplace_back(item);
      }
      item->addCostString(line.substr(close + end.size()));
    } else if (!isBlank(line)) {
      section(kStagesTitle).emplace_back(line);
    }
  }
  for (auto& [name, rows] : values_)
    if (name == kStagesTitle) std::reverse(rows.begin(), rows.end());
}

std::optional<std::string> KQPBenchmarkDetailTableViewController::titleWithLogString(
    const std::optional<std::string>& tag) {
  if (!tag) return std::nullopt;
  static const std::vector<std::pair<std::string, std::string>> labels = {
      {"/", "总时间"},
      {"/wendel", "Wendel时间"},
      {"/wendel/self", "Wendel初始化时间"},
      {"/wendel/component", "组件初始化时间"},
      {"/launch", "启动画面时间"},
      {"/finishlaunching", "系统初始化"},
      {"/showfirstlaunch", "显示启动页面"},
      {"/loginevent", "登录事件时间"},
      {"/maincontainer", "主界面展示时间"},
      {"/maincontainer/visible", "主界面默认选中页展示时间"},
  };
  for (const auto& [key, label] : labels)
    if (key == *tag) return label;
  return std::nullopt;
}

const std::vector<KQPBenchmarkDetailTableViewController::Row>* KQPBenchmarkDetailTableViewController::rows(
    const std::string& key) const {
  for (const auto& [name, list] : values_)
    if (name == key) return &list;
  return nullptr;
}

void KQPBenchmarkDetailTableViewController::configurationCell(KQPBenchmarkDetailTableViewCell& cell,
                                                              plat::IndexPath indexPath) const {
  const auto* list = rows(keys_.at(static_cast<std::size_t>(indexPath.section)));
  if (!list || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list->size()) return;
  const Row& row = (*list)[static_cast<std::size_t>(indexPath.row)];
  if (const auto* item = std::get_if<std::shared_ptr<KQPBenchmarkComponentItem>>(&row)) {
    cell.setAccessoryType(plat::TableViewCell::AccessoryType::DisclosureIndicator);
    cell.componentLabel()->setText((*item)->name);
    char cost[64];
    std::snprintf(cost, sizeof cost, "%.2fms", (*item)->cost);
    cell.costLabel()->setText(cost);
    cell.costLabel()->setTextColor((*item)->cost > kComponentThresholdMs ? kRed : cell.normalCostColor());
    return;
  }
  const auto& line = std::get<std::string>(row);
  cell.setAccessoryType(plat::TableViewCell::AccessoryType::None);
  const auto pieces = split(line, "|");
  const std::size_t depth = pieces[0] == "/" ? 0 : split(pieces[0], "/").size() - 1;
  const auto label = titleWithLogString(pieces[0]);
  const std::string cost = pieces.size() >= 2 ? pieces[1] + "ms" : std::string();
  cell.componentLabel()->setText(label ? std::string(depth, '>') + *label : std::string());
  cell.costLabel()->setText(std::string(depth, ' ') + cost);
  cell.costLabel()->setTextColor(kRed);
}

long KQPBenchmarkDetailTableViewController::numberOfSections(plat::TableView&) {
  return static_cast<long>(values_.size());
}

long KQPBenchmarkDetailTableViewController::numberOfRows(plat::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= keys_.size()) return 0;
  const auto* list = rows(keys_[static_cast<std::size_t>(section)]);
  return list ? static_cast<long>(list->size()) : 0;
}

std::optional<std::string> KQPBenchmarkDetailTableViewController::titleForHeader(plat::TableView&,
                                                                                 long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= keys_.size()) return std::nullopt;
  return keys_[static_cast<std::size_t>(section)];
}

plat::TableViewCellPtr KQPBenchmarkDetailTableViewController::cellForRow(plat::TableView& table,
                                                                         plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<KQPBenchmarkDetailTableViewCell>(table.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<KQPBenchmarkDetailTableViewCell>(kReuseIdentifier);
  configurationCell(*cell, indexPath);
  return cell;
}

std::optional<double> KQPBenchmarkDetailTableViewController::heightForRow(plat::TableView& table,
                                                                          plat::IndexPath indexPath) {
  if (!templateCell_) templateCell_ = std::make_shared<KQPBenchmarkDetailTableViewCell>(kReuseIdentifier);
  configurationCell(*templateCell_, indexPath);
  return templateCell_->fittingHeight(table.bounds().width());
}

void KQPBenchmarkDetailTableViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (indexPath.section != 1) return;
  const auto* list = rows(keys_[1]);
  if (!list || static_cast<std::size_t>(indexPath.row) >= list->size()) return;
  const auto* item = std::get_if<std::shared_ptr<KQPBenchmarkComponentItem>>(
      &(*list)[static_cast<std::size_t>(indexPath.row)]);
  if (!item) return;
  auto page = std::make_shared<KQPBenchmarkComponentDetailTableViewController>();
  page->setItem(*item);
  page->setHidesBottomBarWhenPushed(true);
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

// ---- the component page

void KQPBenchmarkComponentDetailTableViewController::viewDidLoad() {
  setTitle(item_ ? item_->name : std::string());
  KQPBenchmarkTablePage::viewDidLoad();
}

std::string KQPBenchmarkComponentDetailTableViewController::displayTextOfCost(const std::string& cost) {
  return replaceAll(cost, "|", "：") + "ms";
}

long KQPBenchmarkComponentDetailTableViewController::numberOfRows(plat::TableView&, long) {
  return item_ ? static_cast<long>(item_->costs.size()) : 0;
}

plat::TableViewCellPtr KQPBenchmarkComponentDetailTableViewController::cellForRow(plat::TableView& table,
                                                                                  plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kReuseIdentifier);
  if (!cell)
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kReuseIdentifier);
  cell->textLabel()->setText(displayTextOfCost(item_->costs.at(static_cast<std::size_t>(indexPath.row))));
  return cell;
}

void KQPBenchmarkComponentDetailTableViewController::didSelectRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
}
