#pragma once
// A bottom sheet over the whole screen: a dimmed mask, a horizontally scrolling row of icon
// items (one per complete title and icon pair) and a cancel button. Showing puts the sheet in a
// process-wide slot (replacing any other) on the key window and slides it up; a tap on an item
// tells the click block its index and dismisses; the mask, the empty part of the content and
// the cancel button dismiss. Dismissing slides it down, then hides it, takes it off the window
// and empties the slot.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class HLActionSheetItem : public plat::Button {
 public:
  explicit HLActionSheetItem(plat::Rect frame);
  std::string className() const override { return "HLActionSheetItem"; }

  int btnIndex() const { return btnIndex_; }
  void setBtnIndex(int index) { btnIndex_ = index; }
  // Title on one line where the first preferred language is Chinese, on two otherwise.
  void setTitle(const std::string& title, const plat::Image& image);
  // The image fills a square of the item's width at its top, the title the bottom 40 points.
  plat::Rect imageRect() const;
  plat::Rect titleRect() const;
  void layoutSubviews() override;

 private:
  int btnIndex_ = 0;
};

class HLActionSheet : public plat::View {
 public:
  using ClickBlock = std::function<void(int index)>;
  using CancelBlock = std::function<void()>;

  HLActionSheet(const std::vector<std::string>& titles, const std::vector<std::string>& iconNames);
  std::string className() const override { return "HLActionSheet"; }

  void showActionSheetWithClickBlock(ClickBlock clickBlock, CancelBlock cancelBlock);
  void dismiss();
  void clickAction(const HLActionSheetItem& item);
  void setContentViewFrameY(double y);

  // The sheet showing now (the slot), or nothing.
  static std::shared_ptr<HLActionSheet> current();

  const std::shared_ptr<plat::View>& backgroundMask() const { return mask_; }
  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scroll_; }
  const std::vector<std::shared_ptr<HLActionSheetItem>>& items() const { return items_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancel_; }

 private:
  ClickBlock clickBlock_;
  CancelBlock cancelBlock_;
  std::shared_ptr<plat::View> mask_;
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::ScrollView> scroll_;
  std::vector<std::shared_ptr<HLActionSheetItem>> items_;
  std::shared_ptr<plat::Button> cancel_;
  std::shared_ptr<plat::GestureRecognizerDelegate> outsideItems_;
};
