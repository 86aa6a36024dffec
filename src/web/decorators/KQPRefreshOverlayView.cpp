/*
 * Builds the overlay that stands over a page and turns a tap into the stored touch action. Each
 * factory goes through one template that creates the view and then wires its tap recognizer; the
 * hint label is made later, when first asked for, with the text its subclass supplies. Showing and
 * hiding the hint also shows and hides the whole overlay.
 */
#include "web/decorators/KQPRefreshOverlayView.h"

#include "web/decorators/KQPWebComponentResources.h"

WebRefreshOverlayView::~WebRefreshOverlayView() {
  if (auto tap = tap_.lock()) removeGestureRecognizer(tap);
}

void WebRefreshOverlayView::installTapRecognizer() {
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  // The handler holds the overlay weakly: the overlay holds the recognizer, so a strong capture
  // would form a cycle and neither would be released.
  const std::weak_ptr<WebRefreshOverlayView> weak =
      std::static_pointer_cast<WebRefreshOverlayView>(shared_from_this());
  tap->addTarget([weak](plat::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) self->tapGestureRecognizerHandler(recognizer);
  });
  addGestureRecognizer(tap);
  tap_ = tap;
}

std::shared_ptr<plat::Label> WebRefreshOverlayView::hintMessageLabel() {
  // Creation waits for the first call because hintText() is pure virtual here and can't be reached
  // from the base constructor.
  if (!hint_) {
    hint_ = std::make_shared<plat::Label>();
    hint_->setText(hintText());
    hint_->setTextColor(plat::Color(190.0 / 255, 190.0 / 255, 190.0 / 255, 1));
    hint_->setBackgroundColor(plat::Color::clearColor());
    hint_->sizeToFit();
  }
  return hint_;
}

void WebRefreshOverlayView::showHintMessageLabel(bool show) {
  const auto label = hintMessageLabel();
  if (show) {
    addSubview(label);
    label->setCenter(center());
    setHidden(false);
  } else {
    label->removeFromSuperview();
    setHidden(true);
  }
}

void WebRefreshOverlayView::layoutSubviews() {
  if (hint_) hint_->setCenter(center());
}

void WebRefreshOverlayView::tapGestureRecognizerHandler(plat::GestureRecognizer& recognizer) {
  // Reacts only to the overlay's own recognizer; with no touch action set, a tap does nothing.
  if (&recognizer != tap_.lock().get() || !touchAction_) return;
  touchAction_();
}

namespace {
template <class Overlay>
std::shared_ptr<Overlay> makeOverlay(plat::Rect frame) {
  // Two steps are needed: installTapRecognizer() calls shared_from_this(), which works only once a
  // shared_ptr owns the overlay, so it can't run inside the constructor.
  std::shared_ptr<Overlay> overlay(new Overlay(frame));
  overlay->installTapRecognizer();
  return overlay;
}
}  // namespace

std::shared_ptr<KQPRefreshOverlayView> KQPRefreshOverlayView::initWithFrame(plat::Rect frame) {
  return makeOverlay<KQPRefreshOverlayView>(frame);
}
std::string KQPRefreshOverlayView::hintText() const {
  return KQPWebComponentBundle::localizedString("KQPWebViewController_TouchScreenRefresh");
}

std::shared_ptr<QYVRefreshOverlayView> QYVRefreshOverlayView::initWithFrame(plat::Rect frame) {
  return makeOverlay<QYVRefreshOverlayView>(frame);
}
std::string QYVRefreshOverlayView::hintText() const {
  return QYVWebViewLogic::localizedString("QYVWebViewController_TouchScreenRefresh");
}

std::shared_ptr<QYVPluginRefreshOverlayView> QYVPluginRefreshOverlayView::initWithFrame(plat::Rect frame) {
  return makeOverlay<QYVPluginRefreshOverlayView>(frame);
}
std::string QYVPluginRefreshOverlayView::hintText() const {
  return QYVPluginDeviceApiLogic::localizedString("QYVQYVPluginDeviceApi_TouchScreenRefresh");
}
