/*
 * Builds the whole sheet in its constructor with the content panel just below the bottom edge,
 * then shows and dismisses it by moving that panel and fading the mask. Showing stores the
 * callbacks and puts a shared pointer in the slot, which keeps the sheet alive even if its caller
 * lets go. Dismissing ends in a completion step that releases the slot. The slot has no lock, so
 * it belongs to the UI thread.
 */
#include "elearning/shell/ui/HLActionSheet.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kItemTitleHeight = 40;
constexpr double kScrollHeight = 112;
constexpr double kCancelHeight = 44;

// The content's tap dismisses only where no item or button takes the touch.
class OutsideControls : public plat::GestureRecognizerDelegate {
 public:
  bool shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) override {
    // The touch may land on a label or image inside a button, so the walk goes up through the
    // superviews until it meets a control or runs out.
    for (auto view = touch.view(); view; view = view->superview()) {
      if (std::dynamic_pointer_cast<plat::Control>(view)) return false;
    }
    return true;
  }
};

// The static is made on first use and owns the sheet it holds; returning a reference lets callers
// replace or empty it.
std::shared_ptr<HLActionSheet>& slot() {
  static std::shared_ptr<HLActionSheet> sheet;
  return sheet;
}

}  // namespace

HLActionSheetItem::HLActionSheetItem(plat::Rect frame) : plat::Button(frame) {}

void HLActionSheetItem::setTitle(const std::string& title, const plat::Image& image) {
  plat::Button::setTitle(title, plat::kStateNormal);
  setImage(image, plat::kStateNormal);
  // Matches "zh" anywhere in the code, so "zh-Hans" and "zh-Hant" both count.
  const bool chinese = firstPreferredLanguage().find("zh") != std::string::npos;
  titleLabel()->setNumberOfLines(chinese ? 1 : 2);
  titleLabel()->setTextAlignment(plat::TextAlignment::Center);
  titleLabel()->setFont(plat::Font::systemFont(12));
  // A one-line Chinese title longer than the row's room ("分享到朋友圈") shrinks to fit it whole
  // rather than losing its middle to "…".
  titleLabel()->setAdjustsFontSizeToFitWidth(chinese);
  // At size 12 the text can shrink to 9 at the least.
  titleLabel()->setMinimumScaleFactor(0.75);
  setTitleColor(plat::Color::darkGrayColor(), plat::kStateNormal);
}

plat::Rect HLActionSheetItem::imageRect() const {
  const double width = bounds().size.width;
  return {{0, 0}, {width, width}};
}

// The title may use the gap to the items beside it (the row lays items 70 apart).
plat::Rect HLActionSheetItem::titleRect() const {
  const auto size = bounds().size;
  constexpr double kGap = 5;
  // For an item of 60 by 94 this gives x -5, y 54, width 70 and height 40. Items 60 wide laid 70
  // apart leave a gap of 10, and each title takes 5 of it on either side, so neighbours meet
  // without overlapping.
  return {{-kGap, size.height - kItemTitleHeight}, {size.width + 2 * kGap, kItemTitleHeight}};
}

void HLActionSheetItem::layoutSubviews() {
  // The base layout runs first because it may place the image and title itself; the frames set
  // after it are the ones that hold.
  plat::Button::layoutSubviews();
  imageView()->setFrame(imageRect());
  titleLabel()->setFrame(titleRect());
}

HLActionSheet::HLActionSheet(const std::vector<std::string>& titles,
                             const std::vector<std::string>& iconNames)
    : plat::View(plat::Screen::main().bounds()) {
  const plat::Size size = bounds().size;
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleSize);

  mask_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, size});
  mask_->setBackgroundColor(plat::Color::blackColor());
  mask_->setAlpha(0.2);
  mask_->setAutoresizingMask(plat::kFlexibleSize);
  // The handler captures a plain pointer: the sheet owns the mask and so the recognizer, and a
  // shared pointer here would be a cycle that keeps the sheet alive.
  mask_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { dismiss(); }));
  addSubview(mask_);

  // Starts at the bottom edge with no height; the height is set once the row and the cancel button
  // are placed.
  content_ = std::make_shared<plat::View>(plat::Rect{{0, size.height}, {size.width, 0}});
  content_->setBackgroundColor(plat::Color::clearColor());
  content_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin |
                                plat::kFlexibleTopMargin);
  // Kept in a member so that the delegate lives as long as the sheet.
  outsideItems_ = std::make_shared<OutsideControls>();
  auto contentTap =
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { dismiss(); });
  contentTap->setDelegate(outsideItems_);
  content_->addGestureRecognizer(contentTap);
  addSubview(content_);

  scroll_ = std::make_shared<plat::ScrollView>(plat::Rect{{0, 10}, {size.width, kScrollHeight}});
  scroll_->setBackgroundColor(plat::Color::white(240 / 255.0));
  scroll_->setScrollEnabled(true);
  scroll_->setShowsHorizontalScrollIndicator(false);
  scroll_->setShowsVerticalScrollIndicator(false);
  // A title without an icon, or an icon without a title, is dropped: three titles and two icons
  // make two items.
  const std::size_t count = std::min(titles.size(), iconNames.size());
  for (std::size_t i = 0; i < count; ++i) {
    auto item = std::make_shared<HLActionSheetItem>(plat::Rect{{20 + 70.0 * i, 20}, {60, 94}});
    item->setBtnIndex(static_cast<int>(i));
    item->setTitle(titles[i], imageFrombundle(iconNames[i]));
    item->addTarget([this](plat::Control& sender) { clickAction(static_cast<HLActionSheetItem&>(sender)); },
                    plat::kTouchUpInside);
    scroll_->addSubview(item);
    items_.push_back(item);
  }
  // Three items stand at x 20, 90 and 160 and give a width of 230, which leaves 10 after the last.
  // The height equals the row's own, so there is nothing to scroll vertically.
  scroll_->setContentSize({20 + 70.0 * count, kScrollHeight});

  const double cancelY = scroll_->frame().y() + kScrollHeight;
  cancel_ = std::make_shared<plat::Button>(plat::Rect{{0, cancelY}, {size.width, kCancelHeight}});
  cancel_->setBackgroundColor(plat::Color::whiteColor());
  cancel_->plat::Button::setTitle(localStringByKey("lk_cancel"), plat::kStateNormal);
  cancel_->titleLabel()->setFont(plat::Font::systemFont(14));
  cancel_->setTitleColor(plat::Color(0.22, 0.45, 1.0), plat::kStateNormal);
  cancel_->addTarget([this](plat::Control&) { dismiss(); }, plat::kTouchUpInside);
  content_->addSubview(cancel_);

  auto frame = content_->frame();
  // The row starts at 10 and is 112 high, so the cancel button starts at 122 and the panel is 166
  // high.
  frame.size.height = cancelY + kCancelHeight;
  content_->setFrame(frame);
  content_->addSubview(scroll_);
}

std::shared_ptr<HLActionSheet> HLActionSheet::current() {
  return slot();
}

void HLActionSheet::showActionSheetWithClickBlock(ClickBlock clickBlock, CancelBlock cancelBlock) {
  clickBlock_ = std::move(clickBlock);
  cancelBlock_ = std::move(cancelBlock);
  auto self = std::static_pointer_cast<HLActionSheet>(shared_from_this());
  // Another sheet leaves at once, without sliding down. It is taken off its superview while the
  // slot still owns it; showing the same sheet again skips this.
  if (slot() && slot() != self) slot()->removeFromSuperview();
  slot() = self;
  // A sheet already on the key window is not presented twice. With no key window the slot is still
  // taken but nothing is presented.
  if (auto window = plat::Window::keyWindow(); window && superviewPtr() != window.get())
    plat::Overlays::present(*window, self);
  // A finished dismissal leaves the sheet hidden, so a second showing must undo that.
  plat::View::setHidden(false);
  const double height = bounds().size.height;
  plat::View::animate(0.2, 0, plat::kAnimationCurveEaseOut, [this, height] {
    mask_->setAlpha(0.6);
    // On a screen 640 high the panel of 166 stops at y 474, its bottom on the screen's edge.
    setContentViewFrameY(height - content_->frame().size.height);
  });
}

void HLActionSheet::clickAction(const HLActionSheetItem& item) {
  // The callback runs before the dismissal, so it still finds this sheet in the slot. An empty
  // callback is skipped.
  if (clickBlock_) clickBlock_(item.btnIndex());
  dismiss();
}

void HLActionSheet::dismiss() {
  const double height = bounds().size.height;
  // The completion holds a weak pointer, so a sheet released during the animation is not kept
  // alive by it and the step does nothing.
  std::weak_ptr<HLActionSheet> weakSelf = std::static_pointer_cast<HLActionSheet>(shared_from_this());
  plat::View::animate(
      0.2, 0, plat::kAnimationCurveEaseIn,
      [this, height] {
        mask_->setAlpha(0);
        setContentViewFrameY(height);
      },
      [weakSelf](bool) {
        auto self = weakSelf.lock();
        // A sheet replaced during its slide must not empty the slot, which by then holds the newer
        // one.
        if (!self || slot() != self) return;
        self->plat::View::setHidden(true);
        self->removeFromSuperview();
        // The local pointer keeps the sheet alive until this step returns, even when the slot held
        // the last other reference.
        slot().reset();
      });
}

void HLActionSheet::setContentViewFrameY(double y) {
  auto frame = content_->frame();
  frame.origin.y = y;
  content_->setFrame(frame);
}
