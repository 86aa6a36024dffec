/*
 * Declares a row that keeps a shared pointer to its model and redraws the name when the model
 * reports a change. Construction makes no views: initSubViews has to run before setViewModel or a
 * layout, because both dereference the labels.
 */
#pragma once
// The organisation-switch row of the organisation search: "current organisation", the name of
// the organisation searched (following its row model) and an arrow; its handler opens the
// organisation picker.

#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"
#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"

class CommonSearchOrgSwitchCell : public JWBaseTableViewCell {
 public:
  static constexpr const char* kIdentifier = "CommonSearchOrgSwitchCell";
  static double defaultHeight() { return 44; }
  static std::string identifier() { return kIdentifier; }

  explicit CommonSearchOrgSwitchCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : JWBaseTableViewCell(style, std::move(reuseIdentifier)) {}
  // Ends the observation before the members are destroyed.
  ~CommonSearchOrgSwitchCell() override { observations_.unobserveAll(); }
  std::string className() const override { return "CommonSearchOrgSwitchCell"; }

  void initSubViews() override;
  // Replaces any earlier registration, so repeated calls do not stack up observers.
  void observeViewModel();
  // Null until a model is bound, and again after setViewModel is given null.
  const std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel> viewModel);
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& hintLabel() const { return hintLabel_; }
  const std::shared_ptr<plat::Label>& orgLabel() const { return orgLabel_; }
  const std::shared_ptr<plat::View>& footerView() const { return footerView_; }
  const std::shared_ptr<plat::ImageView>& rightIcon() const { return rightIcon_; }

 private:
  // Copies the model's current name into orgLabel_; used for binding and for each observed change.
  void showName();

  std::shared_ptr<CommonSearchOrgSwitchCellViewMdoel> viewModel_;
  std::shared_ptr<plat::Label> hintLabel_;
  std::shared_ptr<plat::Label> orgLabel_;
  std::shared_ptr<plat::View> footerView_;
  std::shared_ptr<plat::ImageView> rightIcon_;
  // Its handler holds the cell weakly, so observing does not keep the cell alive.
  plat::KeyValueObservationController observations_;
};
