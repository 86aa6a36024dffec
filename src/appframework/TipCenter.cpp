/*
 * Shows one tip at a time and remembers the last one. The four public presenters differ only in
 * the kind they pass to present, which dismisses the old tip, builds a new HUD and, except for
 * loading, schedules its end. The HUD lives until dismissal, while the Tip record stays behind for
 * currentTip.
 */
#include "appframework/TipCenter.h"

#include <chrono>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ReadingTime.h"

namespace appfw {

TipCenter& TipCenter::shared() {
  static TipCenter center;
  plat::ResetRegistry::addOnce<&TipCenter::reset>();
  return center;
}

void TipCenter::reset() {
  auto& center = shared();
  center.dismissTips();
  center.tip_.reset();
  center.successIcon_.clear();
}

void TipCenter::presentLoadingTips(const std::string& text, const plat::ViewPtr& view) {
  present(TipKind::Loading, text, view);
}
void TipCenter::presentSuccessTips(const std::string& text, const plat::ViewPtr& view) {
  present(TipKind::Success, text, view);
}
void TipCenter::presentFailureTips(const std::string& text, const plat::ViewPtr& view) {
  present(TipKind::Failure, text, view);
}
void TipCenter::presentMessageTips(const std::string& text, const plat::ViewPtr& view) {
  present(TipKind::Message, text, view);
}

void TipCenter::present(TipKind kind, const std::string& text, const plat::ViewPtr& view) {
  // This comes before the null check, so presenting on a null view still takes the old tip down.
  dismissTips();
  if (!view) return;
  hud_ = plat::ProgressHUD::showHUDAddedTo(view, false);
  hud_->setRemoveFromSuperViewOnHide(true);
  hud_->setMode(kind == TipKind::Loading ? plat::ProgressHUD::Mode::Indeterminate
                                         : plat::ProgressHUD::Mode::Text);
  hud_->setLabelText(text);
  tip_ = Tip{kind, text, view, kind == TipKind::Success ? successIcon_ : "", true};
  if (kind != TipKind::Loading) {
    hud_->setNotice(true);
    autoDismiss_ = plat::DispatchQueue::main()->schedule(
        std::chrono::duration_cast<plat::Duration>(
            std::chrono::duration<double>(plat::ReadingTime::secondsToShow(text, kAutoDismissSeconds))),
        [] { TipCenter::shared().dismissTips(); });
  }
}

void TipCenter::dismissTips() {
  // Cancelling first keeps an old tip's timer from cutting short the tip that follows it. With
  // nothing showing, the call is harmless.
  autoDismiss_.cancel();
  if (hud_) hud_->hide(false);
  hud_.reset();
  if (tip_) tip_->visible = false;
}

}  // namespace appfw
