#pragma once
// What the group and public-account picker pages share: a title, a search bar over the page's own
// search options as the table's header, and one table of the view model's rows drawn by one row
// handler. The rows load once, when the view loads; the last row hides its separator. Portrait
// only.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/CommonSearchComponent.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectRowsViewModel.h"
#include "im/ui/shell/JWBaseCellHandler.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMCommonSelectListViewController : public plat::ViewController,
                                         public plat::TableViewDataSource,
                                         public plat::TableViewDelegate {
 public:
  ~IMCommonSelectListViewController() override;

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<CommonSearchComponent>& commonSearchComponent() const {
    return commonSearchComponent_;
  }
  const std::shared_ptr<IMCommonSelectRowsViewModel>& rowsViewModel() const { return viewModel_; }
  JWBaseCellHandler* cellHandler() const { return cellHandler_.get(); }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 protected:
  virtual std::string titleKey() const = 0;
  virtual std::shared_ptr<IMCommonSelectRowsViewModel> makeViewModel() const = 0;
  // The row handler, given the page's callback.
  virtual std::unique_ptr<JWBaseCellHandler> makeCellHandler() = 0;
  virtual std::int64_t searchOptions() const = 0;
  virtual std::int64_t recentTypeOptions() const = 0;
  // Hands the page's callback to the search component.
  virtual void passCallback(CommonSearchComponent& component) const = 0;

 private:
  void createViewModel();
  void createTableView();
  void createSearchComponent();
  plat::Value rowAt(plat::IndexPath indexPath) const;

  std::shared_ptr<plat::TableView> tableView_;
  std::unique_ptr<JWBaseCellHandler> cellHandler_;
  plat::KeyValueObservationController observations_;
  std::shared_ptr<CommonSearchComponent> commonSearchComponent_;
  std::shared_ptr<IMCommonSelectRowsViewModel> viewModel_;
};
