#pragma once
// The sideways row of recommended items (picture, title, learners), one HorizontalItem per
// entry, P = W + 10 points apart (W the item width of HorizontalItem). A drag comes to rest on
// an item boundary, never past the end of the row; a tap on an item calls the click block with
// its index and the entries. No timer, no page indicator. The items are built once: a host with
// other entries builds a new row.

#include <functional>
#include <memory>
#include <string>

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/catalogue/model/RecommendationResponse.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class HorizontalScrollView : public plat::View, public plat::ScrollViewDelegate {
 public:
  using Items = EntityList<RecommendationContentsEntity>;
  using ItemClick = std::function<void(long index, const Items& items)>;

  // The distance from one item to the next.
  static double step();
  // The resting offset for a drag released with velocity v toward the proposed offset t:
  // without velocity the nearest boundary (halfway rounds up), else the next boundary in the
  // direction of the velocity; within [0, maxOffset].
  static double snappedOffset(double velocity, double target, double maxOffset);

  // initWithFrame:items:withClick:
  static std::shared_ptr<HorizontalScrollView> create(plat::Rect frame, Items items, ItemClick click);
  HorizontalScrollView(plat::Rect frame, Items items, ItemClick click);
  std::string className() const override { return "HorizontalScrollView"; }

  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const ItemClick& itemClick() const { return itemClick_; }
  const Items& horizontalArr() const { return horizontalArr_; }

  void itemTapped(plat::GestureRecognizer& recognizer);
  void scrollViewWillEndDragging(plat::ScrollView& scrollView, plat::Point velocity,
                                 plat::Point* targetOffset) override;

 private:
  void build();

  std::shared_ptr<plat::ScrollView> scrollView_;
  ItemClick itemClick_;
  Items horizontalArr_;
};
