#include "tour/TourProof.h"

#include <algorithm>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"

namespace {

bool proofOnShow(const plat::View& view) {
  return !view.isHidden() && view.alpha() >= 0.05;
}

// The place of `child` among its superview's subviews (later ones are drawn above).
std::ptrdiff_t placeAmongSiblings(const plat::View& parent, const plat::View* child) {
  const auto& all = parent.subviews();
  const auto at =
      std::find_if(all.begin(), all.end(), [&](const plat::ViewPtr& v) { return v.get() == child; });
  return at - all.begin();
}

}  // namespace

bool onFrontScreen(const plat::View& view, const plat::View* front) {
  if (!front || &view == front || view.isDescendantOf(front) || front->isDescendantOf(&view)) return true;
  // Where the view's ancestors and the front's meet, the view's side is drawn above the front's
  // or under it.
  const plat::View* side = &view;
  for (const plat::View* parent = view.superviewPtr(); parent;
       side = parent, parent = parent->superviewPtr()) {
    if (!front->isDescendantOf(parent)) continue;
    const plat::View* frontSide = front;
    while (frontSide->superviewPtr() != parent)
      frontSide = frontSide->superviewPtr();
    return placeAmongSiblings(*parent, side) > placeAmongSiblings(*parent, frontSide);
  }
  return false;  // another window's
}

namespace {

// Walks the views on show within the window's bounds with the nearest list above each.
void walkOnShow(
    const plat::ViewPtr& window,
    const std::function<void(const plat::ViewPtr&, const plat::ViewPtr& list, bool onABar)>& visit,
    const std::vector<plat::ViewPtr>& bars = {}) {
  // A view shows as faded as what holds it: 0.2 inside 0.2 is hardly there.
  std::function<void(const plat::ViewPtr&, const plat::ViewPtr&, bool, double)> look =
      [&](const plat::ViewPtr& v, const plat::ViewPtr& list, bool barAbove, double faded) {
        faded *= v->alpha();
        if (!proofOnShow(*v) || faded < 0.05) return;
        const bool bar = barAbove || std::dynamic_pointer_cast<plat::NavigationBar>(v) != nullptr ||
                         std::find(bars.begin(), bars.end(), v) != bars.end();
        const plat::Rect r = v->convertRectTo(v->bounds(), nullptr);
        if (r.intersects(window->bounds())) visit(v, list, bar);
        const auto inList = std::dynamic_pointer_cast<plat::ScrollView>(v) ? v : list;
        for (const auto& child : v->subviews())
          look(child, inList, bar, faded);
      };
  look(window, nullptr, false, 1.0);
}

}  // namespace

ViewsOnShow::ViewsOnShow(const plat::ViewPtr& window) {
  walkOnShow(window, [&](const plat::ViewPtr& v, const plat::ViewPtr&, bool) { views_.insert(v); });
}

std::vector<ProofHolder> proofHolders(const plat::ViewPtr& window, const plat::View* front,
                                      const std::function<bool(const plat::View&)>& holds,
                                      const std::function<bool(const plat::ViewPtr&)>& wasOnShow,
                                      const std::vector<plat::ViewPtr>& bars) {
  std::vector<ProofHolder> holders;
  walkOnShow(
      window,
      [&](const plat::ViewPtr& v, const plat::ViewPtr& list, bool onABar) {
        if (holds(*v))
          holders.push_back({onABar, onFrontScreen(*v, front), !wasOnShow || !wasOnShow(list ? list : v)});
      },
      bars);
  return holders;
}

std::optional<std::string> proofFinding(const std::string& shows, const std::string& front,
                                        const ProofSight& sight) {
  if (shows.empty() || sight.tipped) return std::nullopt;
  const bool onFront =
      std::any_of(sight.holders.begin(), sight.holders.end(), [](const ProofHolder& h) { return h.onFront; });
  // Seen, yet in no view and in nothing shown over the front screen: a tip over the screen under it.
  if (!onFront)
    return "is proved by \"" + shows + "\", which lies on the screen under its front screen " + front;
  // A picture within a finger's reach is no title, wherever it lies.
  const bool offBars = std::any_of(sight.holders.begin(), sight.holders.end(),
                                   [](const ProofHolder& h) { return h.onFront && !h.onABar; });
  if (!sight.picture && !sight.holders.empty() && !offBars)
    return "is proved only by its bar's \"" + shows + "\", not by what the seed puts on it";
  const bool broughtAPlace = std::any_of(sight.holders.begin(), sight.holders.end(),
                                         [](const ProofHolder& h) { return h.newPlace; });
  if (sight.judgedBefore && sight.shownBefore && !sight.alertBefore &&
      sight.screenBefore == sight.screenNow && sight.timesNow <= sight.timesBefore && !broughtAPlace)
    return "is proved by \"" + shows + "\", on show before its last tap";
  return std::nullopt;
}
