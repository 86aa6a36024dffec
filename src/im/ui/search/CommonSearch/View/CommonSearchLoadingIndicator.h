#pragma once
// The loading group of the search tables' last rows: a spinner and "loading" centred together on
// the screen, whatever the row's own width. The footer and loading cells own the views; this
// makes, lays out and switches them the same way for both.

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CommonSearchLoadingIndicator {
 public:
  // Makes the spinner (animating) and the label and adds them to `content`.
  static void addTo(plat::View& content, std::shared_ptr<plat::ActivityIndicatorView>& spinner,
                    std::shared_ptr<plat::Label>& label);
  // Loading: both shown, the spinner animating; else both hidden, the spinner stopped.
  static void setLoading(plat::ActivityIndicatorView& spinner, plat::Label& label, bool loading);
  // The spinner, a gap and the text as one group centred on the screen, in `content`'s bounds.
  static void layout(const plat::View& content, plat::ActivityIndicatorView& spinner, plat::Label& label);
};
