#pragma once
// One notice for one thing: what a list says of a load that failed is not toasted over it too. A
// toast or HUD whose words a list's failure view on show in the window says is not shown, and a
// list that comes to say why it failed takes away a HUD saying the same. The window's shared
// message HUD and a HUD in a view, which lie one over the other, do not say the same words at
// once either. QYVToastHud, QYVMessageHud and QYVLoadFailureView, the ways every screen says
// such things, ask here. Main thread only.

#include <string>

namespace plat {
class View;
}

namespace qyv_notices {

// Whether `window` shows `text` now in a list's failure view on show. False for no window.
bool listSays(const plat::View* window, const std::string& text);

// Whether `window` shows `text` now in a HUD on show (its label or its details), or in a list's
// failure view on show; `except` (a HUD about to say it again) is not counted.
bool saidIn(const plat::View* window, const std::string& text, const plat::View* except = nullptr);

// Hides the HUDs on show in `window` that say `text`: a list's failure view says it now.
void hideHudsSaying(const plat::View* window, const std::string& text);

}  // namespace qyv_notices
