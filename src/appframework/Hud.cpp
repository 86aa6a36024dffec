/*
 * Shows a text notice or a spinner over a view and takes it away once, by timer or by a direct
 * call. show attaches it and may start the timer through hideAfter; both ways out meet in hideNow.
 */
#include "appframework/Hud.h"

#include <chrono>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/Window.h"

namespace appfw {

Hud::Hud(const plat::View& view) : plat::ProgressHUD(view) {}

std::shared_ptr<Hud> Hud::show(const plat::ViewPtr& view, const Options& options) {
  plat::ViewPtr host = view;
  if (!host) host = plat::Window::keyWindow();
  // With neither a view nor a key window nothing is shown, so callers must expect null.
  if (!host) return nullptr;
  auto hud = std::make_shared<Hud>(*host);
  hud->setMode(options.spinner ? Mode::Indeterminate : Mode::Text);
  hud->setLabelText(options.text);
  hud->setDetailsLabelText(options.details);
  if (options.aboveCentre) hud->setYOffset(kAboveCentreOffset);
  hud->setRemoveFromSuperViewOnHide(true);
  host->addSubview(hud);
  hud->ProgressHUD::show(false);
  if (options.hideAfterSeconds > 0) hud->hideAfter(options.hideAfterSeconds);
  return hud;
}

void Hud::hideAfter(double seconds) {
  hideDelay_ = seconds;
  const double shown = mode() == Mode::Text ? plat::ReadingTime::secondsToShow(
                                                  labelText() + "\n" + detailsLabelText(), seconds)
                                            : seconds;
  // Weak, because the hud owns the timer.
  const std::weak_ptr<Hud> weak = std::static_pointer_cast<Hud>(shared_from_this());
  // Judged by the seconds asked for, not by the reading time.
  setNotice(seconds <= kLongestNoticeSeconds);
  timer_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(shown)), [weak] {
        if (const auto hud = weak.lock()) hud->hideNow();
      });
}

void Hud::hideNow() {
  timer_.cancel();
  if (wasHidden_) return;
  wasHidden_ = true;
  // Hiding may drop the superview's reference, and hidden_ is still needed after it.
  const auto keep = shared_from_this();
  hide(false);
  if (hidden_) hidden_(*this);
}

}  // namespace appfw
