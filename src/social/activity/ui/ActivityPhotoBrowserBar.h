#pragma once
// The bottom bar the activity pages put on the photo browser, and the answer to a failed photo
// removal there. The detail page and the photo list open the same browser over different photo
// lists; who may delete is theirs to say.

#include <functional>
#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"

namespace plat {
struct Error;
class View;
}  // namespace plat

struct ActivityPhotoBrowserBar {
  std::shared_ptr<plat::Toolbar> toolbar;
  plat::BarButtonItemPtr saveItem;
  plat::BarButtonItemPtr deleteItem;

  // A translucent black bar, 49 high along the main screen's bottom edge, with a Save item that
  // runs `save` and a Trash item that runs `remove`; the items are `itemWidth` wide when it is
  // above 0, else as wide as they are.
  static ActivityPhotoBrowserBar make(std::function<void()> save, std::function<void()> remove,
                                      double itemWidth = 0);
  // Delete, a 10-point space and save when `mayDelete`, else save alone.
  static void showItems(plat::Toolbar& toolbar, const plat::BarButtonItemPtr& saveItem,
                        const plat::BarButtonItemPtr& deleteItem, bool mayDelete);
  // A failed removal: the HUD over `view` goes, the error's text shows there for 1.5 s, and
  // `complete` hears that nothing was removed.
  static std::function<void(const plat::Error&)> removalFailure(std::shared_ptr<plat::View> view,
                                                                std::function<void(bool)> complete);
};
