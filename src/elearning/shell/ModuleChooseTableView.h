#pragma once
// The drop-down list of learning modules a screen lays over its content: a dimmed view with an
// arrow at the top and a 120-wide list of entries, 30 high each. An entry is a dictionary with
// "ItemName" (a learning type, TypeEntity: its title shows) and "ItemEnable" (a Boolean number).
// Every pick reports "EL_switch_switch" with the title; only an enabled entry reaches the host.
// A tap anywhere on the view asks the host to hide it (the list's rows still get their taps).
// The host's methods are sent only when it answers them.

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class ModuleChooseTableView;

class ModuleChooseTableViewDelegate {
 public:
  virtual ~ModuleChooseTableViewDelegate() = default;
  virtual bool answersModuleChoose() const { return false; }
  virtual void moduleChooseTableView(ModuleChooseTableView& /*chooser*/, long /*index*/) {}
  virtual bool answersHideChooseView() const { return false; }
  virtual void hideChooseView() {}
};

class ModuleChooseTableView : public plat::View,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate {
 public:
  static constexpr double kListWidth = 120;
  static constexpr double kRowHeight = 30;
  static constexpr const char* kCellIdentifier = "CellName";
  static constexpr const char* kArrowImage = "Elearning_home_frame";
  static constexpr const char* kAnalyticsEvent = "wendel_data_analytics_event";
  static constexpr const char* kSwitchEvent = "EL_switch_switch";

  // Builds the view; call once after creation (make does).
  static std::shared_ptr<ModuleChooseTableView> make(plat::Rect frame);
  explicit ModuleChooseTableView(plat::Rect frame = {}) : plat::View(frame) {}
  std::string className() const override { return "ModuleChooseTableView"; }
  void build();

  // The list height follows the entries; reloads.
  void refreshView();

  const plat::Value& itemArray() const { return itemArray_; }
  void setItemArray(plat::Value items) { itemArray_ = std::move(items); }
  std::shared_ptr<ModuleChooseTableViewDelegate> delegte() const { return delegte_.lock(); }
  void setDelegte(const std::shared_ptr<ModuleChooseTableViewDelegate>& host) { delegte_ = host; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::ImageView>& arrowView() const { return arrowView_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void tapped();

  plat::Value itemArray_ = plat::Value::array();
  std::weak_ptr<ModuleChooseTableViewDelegate> delegte_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::ImageView> arrowView_;
};
