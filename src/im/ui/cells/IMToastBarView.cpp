/*
 * Builds a one-label banner whose text follows the unread count and whose tap is passed on to the
 * delegate. Colours come from the skin when it has them and otherwise from the bundle's named
 * colours; they are read once, in the constructor. The count setter rewrites the text at once,
 * while the label gets its frame in the layout pass.
 */
#include "im/ui/cells/IMToastBarView.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/GestureRecognizer.h"

namespace {

constexpr double kLabelHeight = 32;

plat::Color skinOr(const char* key, const char* fallback) {
  if (const auto color = IMBundleManager::skinColor(key)) return *color;
  return IMBundleManager::colorWithKey(fallback);
}

}  // namespace

IMToastBarView::IMToastBarView() {
  unReadLabel_ = std::make_shared<plat::Label>();
  unReadLabel_->setBackgroundColor(skinOr("chat_toast_bg_color", "color_26"));
  unReadLabel_->setTextColor(skinOr("chat_toast_text_color", "color_3"));
  unReadLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  unReadLabel_->setTextAlignment(plat::TextAlignment::Center);
  addSubview(unReadLabel_);
  setBackgroundColor(plat::Color::clearColor());
}

// The recogniser takes its target as a shared pointer, which does not exist yet inside the
// constructor. A banner made directly through the constructor therefore has its label but no tap.
std::shared_ptr<IMToastBarView> IMToastBarView::init() {
  auto view = std::make_shared<IMToastBarView>();
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget(view, &IMToastBarView::onClick);
  view->addGestureRecognizer(tap);
  return view;
}

void IMToastBarView::layoutSubviews() {
  plat::View::layoutSubviews();
  unReadLabel_->setFrame({{0, 0}, {bounds().size.width, kLabelHeight}});
}

void IMToastBarView::setUnReadMsgCount(std::uint64_t count) {
  unReadMsgCount_ = count;
  static constexpr const char* kKey = "chat_last_unread_msg";
  const std::string format =
      IMBundleManager::hasText(kKey) ? IMBundleManager::localizedText(kKey) : "You have %@ messages not read";
  // With the fallback format, a count of 5 reads "You have 5 messages not read".
  unReadLabel_->setText(plat::formatText(format, {std::to_string(count)}));
}

void IMToastBarView::onClick() {
  if (const auto target = delegate.lock()) target->onToastBarViewClick();
}
