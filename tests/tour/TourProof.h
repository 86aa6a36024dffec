#pragma once
// Whether a stop's proof proves its screen: what the tour saw of it before the stop's last tap
// and after it, and where the views that show it lie. A proof proves nothing of its screen when
//   - it lies only on the screen under the front one (a page under a presented editor or
//     overlay, whose words a person is not reading),
//   - on the front screen it lies only on a bar, the platform's navigation bar or a screen's own
//     header (a title says which page, not what the seed put on it),
//   - the last tap kept the screen and the proof was already on show, in as many places and in
//     none the tap brought (a tab chosen that was on show already, a state that changed nothing
//     of it).
// A tip, an alert or the edit menu shown over the front screen proves it while it is on show
// there. `sight` is of a proof the stop saw: with no holder and nothing shown over the front
// screen that says it, only a tip over the screen under it did.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/View.h"

// A view on show that holds the proof.
struct ProofHolder {
  bool onABar = false;   // on a bar: the platform's navigation bar or a screen's own header
  bool onFront = false;  // on the front screen, or drawn over it (a menu, a sheet of its own)
  // Its place (the list that holds it, else the view itself) was not on show before the stop's
  // last tap: another tab's list, a screen the tap brought.
  bool newPlace = false;
};

struct ProofSight {
  std::vector<ProofHolder> holders;  // after the last tap
  bool tipped = false;               // a tip, an alert or the edit menu over the front screen says it
  bool picture = false;              // the proof is a picture (a bar may hold it)
  // Before the last tap, when the stop has one to judge by (an onward stop, or more than one tap).
  bool judgedBefore = false;
  bool shownBefore = false;
  // An alert covered the screen then: a person read the alert, not the page under it.
  bool alertBefore = false;
  std::string screenBefore;
  std::size_t timesBefore = 0;
  // After it.
  std::string screenNow;
  std::size_t timesNow = 0;
};

// What makes the proof prove nothing of its screen, as a finding; nothing when it proves it.
// `shows` is the stop's proof as the stop names it, `front` the front screen's class.
std::optional<std::string> proofFinding(const std::string& shows, const std::string& front,
                                        const ProofSight& sight);

// The views on show within `window`'s bounds that `holds` picks, each placed against `front` (the
// front screen's view): on it, or drawn over it (a later sibling of it or of one of its holders),
// or under it; against what was on show before the last tap (`wasOnShow`; none: all new); and on
// a bar when it lies in a navigation bar or in one of `bars` (a screen's own headers).
std::vector<ProofHolder> proofHolders(const plat::ViewPtr& window, const plat::View* front,
                                      const std::function<bool(const plat::View&)>& holds,
                                      const std::function<bool(const plat::ViewPtr&)>& wasOnShow = nullptr,
                                      const std::vector<plat::ViewPtr>& bars = {});

// Every view on show within `window`'s bounds, as a set to ask `wasOnShow` of.
class ViewsOnShow {
 public:
  ViewsOnShow() = default;
  explicit ViewsOnShow(const plat::ViewPtr& window);
  bool holds(const plat::ViewPtr& view) const { return views_.contains(view); }

 private:
  std::set<std::weak_ptr<plat::View>, std::owner_less<>> views_;
};

// Whether `view` lies on the front screen `front` or is drawn over it.
bool onFrontScreen(const plat::View& view, const plat::View* front);
