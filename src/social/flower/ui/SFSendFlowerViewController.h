#pragma once
// The send page: a card over the screen that opened it, with the recipient's name, a wheel for
// how many flowers to send (1 up to the number left), the number left, Cancel and Send. A
// successful send lowers the cached count, triggers "event_send_flower_success", records the day
// and shows the service's message in the opener's view (and, for an award, the drop-down
// notice that leads to it); a failed one keeps the page open. The backpack and flower calls run
// on the global queue and come back on the main queue, the page held weakly.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/flower/sdk/SFModels.h"
#include "social/flower/ui/SFUtil.h"
#include "social/flower/ui/SFValueSelectorView.h"

class SFSendFlowerViewController : public SFBaseViewController,
                                   public SFValueSelectorViewDataSource,
                                   public SFValueSelectorViewDelegate {
 public:
  static constexpr double kCardHeight = 267;
  static constexpr double kRowHeight = 30;
  static constexpr double kMessageSeconds = 3;
  static constexpr const char* kSuccessEvent = "event_send_flower_success";
  static constexpr const char* kAwardEvent = "sendFlower_onGetAward";

  std::string className() const override { return "SFSendFlowerViewController"; }
  // The dialog darkens the whole window, the status bar too: the clock is drawn light.
  plat::StatusBarStyle preferredStatusBarStyle() const override { return plat::StatusBarStyle::LightContent; }

  std::uint64_t sendToId = 0;
  std::string sendToName;
  std::int64_t flowerCount() const { return flowerCount_; }
  // A negative count is ignored; otherwise shown and the wheel reloaded.
  void setFlowerCount(std::int64_t count);
  // The type sent; while 0 or negative it becomes the flower type (which may ask the backpack:
  // read it off the main thread until known).
  std::int64_t itemTypeId();
  void setItemTypeId(std::int64_t id) { itemTypeId_.store(id); }
  std::shared_ptr<plat::ViewController> parentController() const { return parent_.lock(); }
  void setParentController(const std::shared_ptr<plat::ViewController>& parent) { parent_ = parent; }
  std::uint64_t sendFlowerCount() const { return sendFlowerCount_; }

  const std::shared_ptr<SFValueSelectorView>& flowerCountSelectorView() const { return selector_; }
  const std::shared_ptr<plat::Button>& sendButton() const { return sendButton_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<plat::Label>& flowerLeftLabel() const { return flowerLeftLabel_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const plat::ViewPtr& contentView() const { return contentView_; }
  const plat::ViewPtr& modalView() const { return modalView_; }

  void viewDidLoad() override;
  void onSend();
  void onClose();
  void requestFlowerLeftCount();

  long numberOfRowsInSelector(SFValueSelectorView& selector) override;
  std::string titleForRowAtIndex(SFValueSelectorView& selector, long index) override;
  double rowHeightInSelector(SFValueSelectorView&) override { return kRowHeight; }
  std::optional<plat::Font> selectedRowLabelFont() override { return plat::Font::boldSystemFont(16); }
  std::optional<plat::Font> normalRowLabelFont() override { return plat::Font::systemFont(13); }
  std::optional<plat::Color> rowLabelColor() override;
  void beginDragging() override;
  void endDragging() override;

 private:
  std::weak_ptr<SFSendFlowerViewController> weakSelf();
  void showTitle();
  void sent(const std::optional<SFSendFlowerResult>& result, const plat::Error& error);

  std::int64_t flowerCount_ = 0;
  // Read and filled in by the background loads too.
  std::atomic<std::int64_t> itemTypeId_{0};
  std::uint64_t sendFlowerCount_ = 0;
  std::weak_ptr<plat::ViewController> parent_;
  plat::ViewPtr modalView_;
  plat::ViewPtr contentView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> flowerLeftLabel_;
  std::shared_ptr<plat::Button> cancelButton_;
  std::shared_ptr<plat::Button> sendButton_;
  std::shared_ptr<SFValueSelectorView> selector_;
};
