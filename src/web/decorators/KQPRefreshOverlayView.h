#pragma once
// The tap-to-refresh overlay each web controller family puts over its page after a failed load:
// it shows a centred hint and reports a tap on itself. The three families differ only in the
// hint text. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WebRefreshOverlayView : public plat::View {
 public:
  ~WebRefreshOverlayView() override;

  // Made on first use (not yet in the overlay).
  std::shared_ptr<plat::Label> hintMessageLabel();
  // Shows the overlay with its hint centred, or takes the hint away and hides the overlay.
  void showHintMessageLabel(bool show);
  void layoutSubviews() override;
  void tapGestureRecognizerHandler(plat::GestureRecognizer& recognizer);

  const std::function<void()>& touchAction() const { return touchAction_; }
  void setTouchAction(std::function<void()> action) { touchAction_ = std::move(action); }
  std::shared_ptr<plat::TapGestureRecognizer> tapGestureRecognizer() const { return tap_.lock(); }

  // Installs the overlay's own tap recognizer; initWithFrame calls it once the overlay is made.
  void installTapRecognizer();

  // The overlay a controller keeps over its page: white, as large as `parent`, hidden until a
  // load fails, added to `parent`, a tap running `reload`.
  template <class Overlay>
  static std::shared_ptr<Overlay> addHidden(plat::View& parent, std::function<void()> reload) {
    auto overlay = Overlay::initWithFrame(parent.bounds());
    overlay->setBackgroundColor(plat::Color::whiteColor());
    overlay->setTouchAction(std::move(reload));
    overlay->setHidden(true);
    parent.addSubview(overlay);
    return overlay;
  }

 protected:
  virtual std::string hintText() const = 0;

 public:
  using plat::View::View;

 private:
  std::shared_ptr<plat::Label> hint_;
  std::function<void()> touchAction_;
  std::weak_ptr<plat::TapGestureRecognizer> tap_;
};

class KQPRefreshOverlayView : public WebRefreshOverlayView {
 public:
  static std::shared_ptr<KQPRefreshOverlayView> initWithFrame(plat::Rect frame);
  std::string className() const override { return "KQPRefreshOverlayView"; }

 protected:
  std::string hintText() const override;

 public:
  using WebRefreshOverlayView::WebRefreshOverlayView;
};

class QYVRefreshOverlayView : public WebRefreshOverlayView {
 public:
  static std::shared_ptr<QYVRefreshOverlayView> initWithFrame(plat::Rect frame);
  std::string className() const override { return "QYVRefreshOverlayView"; }

 protected:
  std::string hintText() const override;

 public:
  using WebRefreshOverlayView::WebRefreshOverlayView;
};

class QYVPluginRefreshOverlayView : public WebRefreshOverlayView {
 public:
  static std::shared_ptr<QYVPluginRefreshOverlayView> initWithFrame(plat::Rect frame);
  std::string className() const override { return "QYVPluginRefreshOverlayView"; }

 protected:
  std::string hintText() const override;

 public:
  using WebRefreshOverlayView::WebRefreshOverlayView;
};
