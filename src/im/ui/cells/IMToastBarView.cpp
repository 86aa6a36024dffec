#include "im/ui/cells/IMToastBarView.h"

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "platform/ui/GestureRecognizer.h"

namespace {

plat::Color skinOr(const std::string& key, const std::string& fallback) {
  const auto color = IMBundleManager::skinColor(key);
  return color ? *color : IMBundleManager::colorWithKey(fallback);
}

}  // namespace

IMToastBarView::IMToastBarView() {
  setBackgroundColor(plat::Color::clearColor());
}

const std::shared_ptr<plat::Label>& IMToastBarView::unReadLabel() {
  if (!unReadLabel_) {
    unReadLabel_ = std::make_shared<plat::Label>();
    unReadLabel_->setBackgroundColor(skinOr("chat_toast_bg_color", "color_26"));
    unReadLabel_->setTextColor(skinOr("chat_toast_text_color", "color_3"));
    unReadLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
    unReadLabel_->setTextAlignment(plat::TextAlignment::Center);
    addSubview(unReadLabel_);
  }
  if (!tapInstalled_) {
    // The recogniser holds the banner weakly, so it is added once the banner is shared.
    if (auto self = std::dynamic_pointer_cast<IMToastBarView>(weak_from_this().lock())) {
      tapInstalled_ = true;
      std::weak_ptr<IMToastBarView> weakSelf = self;
      addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer&) {
        if (auto banner = weakSelf.lock()) banner->onClick();
      }));
    }
  }
  return unReadLabel_;
}

void IMToastBarView::setUnReadMsgCount(unsigned long count) {
  unReadMsgCount_ = count;
  const std::string format = IMBundleManager::hasText(kTextKey) ? IMBundleManager::localizedText(kTextKey)
                                                                : std::string(kFallbackFormat);
  unReadLabel()->setText(imui::formatText(format, {std::to_string(count)}));
  setNeedsLayout();
}

void IMToastBarView::onClick() {
  if (auto d = delegate()) d->onToastBarViewClick();
}

void IMToastBarView::layoutSubviews() {
  plat::View::layoutSubviews();
  unReadLabel()->setFrame({{0, 0}, {bounds().width(), kLabelHeight}});
}
