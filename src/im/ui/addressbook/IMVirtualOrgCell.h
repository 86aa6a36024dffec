#pragma once
// A row of the virtual-organisation picker (expand icon indented by level, name, select button)
// and the handler that builds and answers the rows. The cell follows its view model by key-value
// observation: the icon by isExpand, the label by orgName, the indentation (10 + 20 x level) by
// level; giving it another model moves the observation there.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/addressbook/IMVirtualOrgViewModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/ViewController.h"

class UCOrganization;

class IMVirtualOrgCell : public plat::TableViewCell {
 public:
  IMVirtualOrgCell(Style style, const std::string& reuseIdentifier);
  std::string className() const override { return "IMVirtualOrgCell"; }
  static std::string identifier() { return "IMVirtualOrgCell"; }
  static double defaultHeight() { return 44; }

  const std::shared_ptr<IMVirtualOrgCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMVirtualOrgCellViewModel> viewModel);
  std::function<void(IMVirtualOrgCell& cell)> onSelectButtonClick;
  void onSelectButtonClicked();

  const std::shared_ptr<plat::ImageView>& expandIcon() const { return expandIcon_; }
  const std::string& expandIconName() const { return expandIconName_; }
  const std::shared_ptr<plat::Label>& orgNameLabel() const { return orgNameLabel_; }
  const std::shared_ptr<plat::Button>& selectButton() const { return selectButton_; }
  void layoutSubviews() override;

 private:
  void bind();

  std::shared_ptr<IMVirtualOrgCellViewModel> viewModel_;
  std::shared_ptr<plat::ImageView> expandIcon_;
  std::string expandIconName_;
  std::shared_ptr<plat::Label> orgNameLabel_;
  std::shared_ptr<plat::Button> selectButton_;
  double iconLeft_ = 10;
  // Holds a token, not the cell: observation ends with the cell.
  std::unique_ptr<plat::KeyValueObservationController> observation_;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

class IMVirtualOrgCellHandler {
 public:
  using Choice = std::function<void(const std::shared_ptr<UCOrganization>& organization)>;
  IMVirtualOrgCellHandler(std::weak_ptr<plat::ViewController> controller,
                          std::shared_ptr<IMVirtualOrgCellHandler> nextHandler);
  virtual ~IMVirtualOrgCellHandler() = default;
  Choice onOrgCellClickBlock;
  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }

  virtual plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item);
  virtual long numberOfChildrenOfItem(const plat::TreeItem& item);
  virtual plat::TreeItem childOfItem(long index, const plat::TreeItem& item);
  virtual double heightForRowForItem(const plat::TreeItem& item);
  virtual void didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item);
  virtual void didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item);
  virtual void didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item);

  std::shared_ptr<IMVirtualOrgCellHandler> nextHandler;

 private:
  std::weak_ptr<plat::ViewController> controller_;
  // Cells' blocks reach the handler only while it lives.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
