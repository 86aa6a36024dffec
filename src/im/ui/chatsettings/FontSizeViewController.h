#pragma once
// The chat font size page ("fontsize_setting"): three sample bubbles over the six-stop slider.
// A step stored by the slider (or by the chat page's pinch) reloads the samples.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/chatsettings/FontSizeCell.h"
#include "im/ui/chatsettings/SegmentSizeView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class FontSizeViewController : public plat::ViewController,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate {
 public:
  static constexpr double kSliderPanelHeight = 130;

  static std::shared_ptr<FontSizeViewController> create();
  ~FontSizeViewController() override;
  std::string className() const override { return "FontSizeViewController"; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<FontSizeCellModel>& dataArray() const { return dataArray_; }
  const std::shared_ptr<SegmentSizeView>& sizeView() const { return sizeView_; }
  // The reloads the notification caused (tests read it next to what the rows show).
  int reloadCount() const { return reloads_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }

 private:
  FontSizeViewController() = default;
  void createSubViews();
  void fontSizeNotification();

  std::shared_ptr<plat::TableView> tableView_;
  std::vector<FontSizeCellModel> dataArray_;
  std::shared_ptr<FontSizeCell> calCell_;
  std::shared_ptr<SegmentSizeView> sizeView_;
  int reloads_ = 0;
  std::weak_ptr<plat::NavigationController> navigation_;
};
