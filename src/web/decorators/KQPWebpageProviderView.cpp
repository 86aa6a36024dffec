/*
 * Shows a provider text in a label made on first use and places it by the height of the superview.
 * The view should be in its superview before the text is set, because placing and showing are left
 * out otherwise.
 */
#include "web/decorators/KQPWebpageProviderView.h"

#include "platform/app/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

std::shared_ptr<plat::Label> WebpageProviderView::webpageProviderLabel() {
  if (!label_) {
    label_ = std::make_shared<plat::Label>();
    label_->setTextColor(plat::Color::darkGrayColor());
    label_->setFont(plat::Font::systemFont(13));
    label_->setBackgroundColor(plat::Color::clearColor());
    addSubview(label_);
  }
  return label_;
}

void WebpageProviderView::setText(std::optional<std::string> text) {
  if (text != text_) text_ = std::move(text);
  if (!text_) {
    setHidden(true);
    return;
  }
  const auto label = webpageProviderLabel();
  label->setText(*text_);
  label->sizeToFit();
  const auto superview = this->superview();
  if (!superview) return;
  const double applicationFrameHeight =
      plat::Screen::main().bounds().height() -
      (plat::Application::shared().isStatusBarHidden() ? 0 : plat::Application::kStatusBarHeight);
  // With an application frame 548 high, a superview of 504 leaves 44 and gives 21; one of 548
  // leaves 0 and gives 85.
  const double y = applicationFrameHeight - superview->bounds().height() >= 44 ? 21 : 85;
  label->setCenter(plat::Point{center().x, y});
  setHidden(false);
}
