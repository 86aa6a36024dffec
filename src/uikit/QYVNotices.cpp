/*
 * Walks the view tree under a window and compares an exact text with what HUDs and list failure
 * views there display. Nothing is remembered between calls, so an answer holds for the moment it
 * is given. A null window or an empty text ends each of the three functions before the walk.
 */
#include "uikit/QYVNotices.h"

#include <functional>
#include <vector>

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

// On show as a person sees it: it and all that holds it neither hidden nor clear.
bool onShow(const plat::View& view) {
  // Each level is tested by itself and alphas are not multiplied: 0.1 inside 0.05 counts as on
  // show, though the product is 0.005.
  for (const plat::View* v = &view; v; v = v->superview().get())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  return true;
}

bool says(const plat::ProgressHUD& hud, const std::string& text) {
  return hud.isShown() && (hud.labelText() == text || hud.detailsLabelText() == text);
}

// Every view under `root` (itself included) for which `visit` holds, in tree order.
void each(const plat::View& root, const std::function<void(const plat::View&)>& visit) {
  visit(root);
  for (const auto& child : root.subviews())
    each(*child, visit);
}

}  // namespace

namespace qyv_notices {

bool listSays(const plat::View* window, const std::string& text) {
  if (!window || text.empty()) return false;
  bool said = false;
  each(*window, [&](const plat::View& view) {
    // Without the test of said, a later failure view with other words would turn a match back to
    // false, since the walk runs on to the end.
    if (const auto* failure = dynamic_cast<const QYVLoadFailureView*>(&view);
        !said && failure && onShow(view))
      said = failure->messageLabel() && failure->messageLabel()->text() == text;
  });
  return said;
}

bool saidIn(const plat::View* window, const std::string& text, const plat::View* except) {
  if (!window || text.empty()) return false;
  bool said = false;
  each(*window, [&](const plat::View& view) {
    if (said || &view == except || !onShow(view)) return;
    if (const auto* hud = dynamic_cast<const plat::ProgressHUD*>(&view))
      said = says(*hud, text);
    else if (const auto* failure = dynamic_cast<const QYVLoadFailureView*>(&view))
      said = failure->messageLabel() && failure->messageLabel()->text() == text;
  });
  return said;
}

void hideHudsSaying(const plat::View* window, const std::string& text) {
  if (!window || text.empty()) return;
  // Matches are gathered first so that no hide runs while the walk iterates over subviews; the
  // shared pointers keep each HUD alive until its turn.
  std::vector<std::shared_ptr<plat::ProgressHUD>> saying;
  each(*window, [&](const plat::View& view) {
    if (const auto* hud = dynamic_cast<const plat::ProgressHUD*>(&view); hud && says(*hud, text))
      saying.push_back(std::static_pointer_cast<plat::ProgressHUD>(
          std::const_pointer_cast<plat::Object>(view.shared_from_this())));
  });
  for (const auto& hud : saying)
    hud->hide(true);
}

}  // namespace qyv_notices
