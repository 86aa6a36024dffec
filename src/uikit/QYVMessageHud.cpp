/*
 * Shows short messages on one HUD of the application window and remembers which HUD it last used.
 * Each show method gets the HUD from findHud(), may stop when the text is already on the window,
 * sets mode and texts, then hands over to present(). The HUD may have been used before, so mode
 * and both texts are set each time.
 */
#include "uikit/QYVMessageHud.h"

#include "platform/ui/Window.h"
#include "uikit/QYVNotices.h"
#include "uikit/QYVToastHud.h"

std::shared_ptr<QYVMessageHud> QYVMessageHud::instance() {
  static const auto shared = std::make_shared<QYVMessageHud>();
  return shared;
}

plat::ProgressHUDPtr QYVMessageHud::findHud() {
  auto window = QYVToastHud::applicationWindow();
  if (!window) return nullptr;
  const auto huds = plat::ProgressHUD::allHUDsForView(window);
  if (!huds.empty()) return huds.front();
  auto hud = std::make_shared<plat::ProgressHUD>(*window);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  window->addSubview(hud);
  return hud;
}

bool QYVMessageHud::says(const std::string& text) const {
  const auto hud = shown_.lock();
  // An empty text never matches; otherwise it would equal the label or details that the show
  // methods leave blank.
  return hud && hud->window() && hud->isShown() && !text.empty() &&
         (hud->labelText() == text || hud->detailsLabelText() == text);
}

// Keeps only a weak reference, so says() turns false once the HUD is gone. A reused HUD may lie
// under views added later, hence the move to the front. A delay of 0 or less leaves it up until a
// hide call.
void QYVMessageHud::present(const plat::ProgressHUDPtr& hud, double autoHideDelay) {
  shown_ = hud;
  if (auto parent = hud->superview()) parent->bringSubviewToFront(hud);
  hud->show(true);
  if (autoHideDelay > 0) hud->hide(true, autoHideDelay);
}

void QYVMessageHud::showMsg(const std::string& message, double autoHideDelay) {
  auto hud = findHud();
  if (!hud) return;
  if (qyv_notices::saidIn(hud->window(), message, hud.get())) return;
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setLabelText(message);
  hud->setDetailsLabelText("");
  present(hud, autoHideDelay);
}

void QYVMessageHud::showDetailMsg(const std::string& message, double autoHideDelay) {
  auto hud = findHud();
  if (!hud) return;
  if (qyv_notices::saidIn(hud->window(), message, hud.get())) return;
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setLabelText("");
  hud->setDetailsLabelText(message);
  hud->setDetailsLabelFont(plat::Font::boldSystemFont(kDetailFontSize));
  present(hud, autoHideDelay);
}

void QYVMessageHud::showMsg(const std::string& message, bool withIndicator, double autoHideDelay) {
  auto hud = findHud();
  if (!hud) return;
  // A busy message skips this check, so the indicator appears even when its words are already on
  // the window.
  if (!withIndicator && qyv_notices::saidIn(hud->window(), message, hud.get())) return;
  hud->setMode(withIndicator ? plat::ProgressHUD::Mode::Indeterminate : plat::ProgressHUD::Mode::Text);
  hud->setLabelText(message);
  hud->setDetailsLabelText("");
  hud->setUserInteractionEnabled(false);
  present(hud, autoHideDelay);
}

void QYVMessageHud::hide(bool animated) {
  if (auto hud = findHud()) hud->hide(animated);
}

void QYVMessageHud::hide(bool animated, double delay) {
  if (auto hud = findHud()) hud->hide(animated, delay);
}
