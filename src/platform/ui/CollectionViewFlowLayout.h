#pragma once
// The flow layout of a collection view. Vertical scrolling (horizontal swaps the axes): per
// section, its header (header reference size's height, full width), the section inset's top,
// lines of items, the inset's bottom, its footer. A line holds the items that fit the width
// less the side insets with minimumInteritemSpacing between them; a full line that is not the
// section's last spreads its room evenly into the gaps, the last line (and a line of one item)
// keeps the minimum spacing from the left inset. Items are centred in their line's height;
// lines are minimumLineSpacing apart. Sizes and spacings come from the delegate when it
// answers, else from these properties.

#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace plat {

class CollectionView;

class CollectionViewFlowLayout {
 public:
  enum class ScrollDirection { Vertical, Horizontal };
  enum class Kind { Cell, Header, Footer };
  struct Attributes {
    Kind kind = Kind::Cell;
    IndexPath indexPath;
    Rect frame;
  };

  Size itemSize{50, 50};
  double minimumLineSpacing = 10;
  double minimumInteritemSpacing = 10;
  EdgeInsets sectionInset;
  Size headerReferenceSize;
  Size footerReferenceSize;
  ScrollDirection scrollDirection = ScrollDirection::Vertical;

  // Lays out every element of the collection view; answers the content size.
  Size prepare(CollectionView& view, std::vector<Attributes>& out) const;
};

}  // namespace plat
