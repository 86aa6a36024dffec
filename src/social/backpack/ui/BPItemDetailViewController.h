#pragma once
// The pop-up the item grid shows for a tapped tile: a dimmed layer over the screen and a framed
// box with the item's image, name, count and description (its coupon code, else its type's
// note) and up to two buttons, Use and Send, as the item type's flags say. It decides nothing:
// taps go to its delegate, which closes it. Without a delegate a tap on the dimmed layer closes
// it. Main thread only.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/backpack/sdk/BackpackModels.h"
#include "social/backpack/ui/BPBaseViewController.h"

class BPItemDetailViewControllerDelegate {
 public:
  virtual ~BPItemDetailViewControllerDelegate() = default;
  // Whether onCloseItemDetailViewController is answered (else the pop-up closes itself).
  virtual bool answersClose() const { return true; }
  virtual void onCloseItemDetailViewController() {}
  virtual void onUseItem(const BPItem& item) { (void)item; }
  virtual void onSendItem(const BPItem& item) { (void)item; }
};

class BPItemDetailViewController : public BPBaseViewController {
 public:
  static constexpr double kBoxWidth = 265;
  static constexpr double kBoxHeight = 160;
  static constexpr double kButtonWidth = 65;
  static constexpr double kButtonHeight = 25;

  std::string className() const override { return "BPItemDetailViewController"; }
  // The dialog darkens the whole window, the status bar too: the clock is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  void setDelegate(std::weak_ptr<BPItemDetailViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const BPItem& item() const { return item_; }
  // Shows the item; called once the pop-up is presented.
  void setItem(BPItem item);

  const plat::ViewPtr& modelView() const { return modelView_; }
  const plat::ViewPtr& mainView() const { return mainView_; }
  const std::shared_ptr<plat::ImageView>& itemImageView() const { return itemImageView_; }
  const std::shared_ptr<plat::Label>& itemNameLabel() const { return itemNameLabel_; }
  const std::shared_ptr<plat::ImageView>& itemCountBgView() const { return itemCountBgView_; }
  const std::shared_ptr<plat::Label>& itemCountLabel() const { return itemCountLabel_; }
  const std::shared_ptr<plat::Label>& itemDescriptionLabel() const { return itemDescriptionLabel_; }
  const std::shared_ptr<plat::Button>& useButton() const { return useButton_; }
  const std::shared_ptr<plat::Button>& sendButton() const { return sendButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void onCloseModelView();
  void useButtonHandle();
  void giveButtonHandle();

 private:
  void initSubViews();
  void placeContent();

  std::weak_ptr<BPItemDetailViewControllerDelegate> delegate_;
  BPItem item_;
  plat::ViewPtr modelView_;
  plat::ViewPtr mainView_;
  std::shared_ptr<plat::ImageView> frameView_;
  std::shared_ptr<plat::ImageView> itemImageView_;
  std::shared_ptr<plat::Label> itemNameLabel_;
  std::shared_ptr<plat::ImageView> itemCountBgView_;
  std::shared_ptr<plat::Label> itemCountLabel_;
  std::shared_ptr<plat::Label> itemDescriptionLabel_;
  std::shared_ptr<plat::Button> useButton_;
  std::shared_ptr<plat::Button> sendButton_;
};
