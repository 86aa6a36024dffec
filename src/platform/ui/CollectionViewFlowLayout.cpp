#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/CollectionView.h"

namespace plat {

Size CollectionViewFlowLayout::prepare(CollectionView& view, std::vector<Attributes>& out) const {
  out.clear();
  auto ds = view.dataSource();
  auto d = view.collectionDelegate();
  const bool vertical = scrollDirection == ScrollDirection::Vertical;
  // Work in (along the line, across the lines) coordinates; swap back at the end.
  auto along = [&](Size s) { return vertical ? s.width : s.height; };
  auto across = [&](Size s) { return vertical ? s.height : s.width; };
  auto place = [&](double a, double c, double w, double h) -> Rect {
    return vertical ? Rect{{a, c}, {w, h}} : Rect{{c, a}, {h, w}};
  };
  const Size bounds = view.bounds().size;
  const double lineLength = along(bounds);
  double pos = 0;
  const long sections = ds ? std::max(0L, ds->numberOfSections(view)) : 0;
  for (long s = 0; s < sections; ++s) {
    const EdgeInsets in = (d ? d->insetForSection(view, s) : std::nullopt).value_or(sectionInset);
    const double lineGap =
        (d ? d->minimumLineSpacingForSection(view, s) : std::nullopt).value_or(minimumLineSpacing);
    const double itemGap =
        (d ? d->minimumInteritemSpacingForSection(view, s) : std::nullopt).value_or(minimumInteritemSpacing);
    const Size header = (d ? d->referenceSizeForHeader(view, s) : std::nullopt).value_or(headerReferenceSize);
    const Size footer = (d ? d->referenceSizeForFooter(view, s) : std::nullopt).value_or(footerReferenceSize);
    const double startIn = vertical ? in.left : in.top, endIn = vertical ? in.right : in.bottom;
    const double beforeIn = vertical ? in.top : in.left, afterIn = vertical ? in.bottom : in.right;
    if (across(header) > 0) {
      out.push_back({Kind::Header, {s, 0}, place(0, pos, lineLength, across(header))});
      pos += across(header);
    }
    pos += beforeIn;
    const long n = std::max(0L, ds->numberOfItems(view, s));
    std::vector<Size> sizes;
    for (long i = 0; i < n; ++i)
      sizes.push_back((d ? d->sizeForItem(view, {s, i}) : std::nullopt).value_or(itemSize));
    const double room = lineLength - startIn - endIn;
    long i = 0;
    bool firstLine = true;
    std::optional<double> spreadGap;
    while (i < n) {
      long j = i;
      double used = 0;
      while (j < n) {
        const double w = along(sizes[static_cast<std::size_t>(j)]);
        const double need = used + (j > i ? itemGap : 0) + w;
        if (j > i && need > room + 1e-9) break;
        used = need;
        ++j;
      }
      if (!firstLine) pos += lineGap;
      firstLine = false;
      double lineHeight = 0;
      double widths = 0;
      for (long k = i; k < j; ++k) {
        lineHeight = std::max(lineHeight, across(sizes[static_cast<std::size_t>(k)]));
        widths += along(sizes[static_cast<std::size_t>(k)]);
      }
      const long count = j - i;
      // A full line spreads its items over the whole line; a short last line keeps the spacing
      // of the line above when it fits, so its items stand in the same columns. A last line
      // that holds as many items as fit is full: spread, its items stand in the columns of the
      // full lines of the sections around it. A short line of a section without a full line
      // takes the spacing a full line of its items would have, for the same reason.
      const double lastWidth = along(sizes[static_cast<std::size_t>(j - 1)]);
      const bool shortLastLine = j >= n && (count < 2 || used + itemGap + lastWidth <= room + 1e-9);
      if (shortLastLine && !spreadGap && count > 0 && lastWidth > 0) {
        bool even = true;
        for (long k = i; k < j; ++k)
          even = even && along(sizes[static_cast<std::size_t>(k)]) == lastWidth;
        const auto fit = static_cast<long>(std::floor((room + itemGap + 1e-9) / (lastWidth + itemGap)));
        if (even && fit > 1)
          spreadGap = (room - static_cast<double>(fit) * lastWidth) / static_cast<double>(fit - 1);
      }
      double gap = itemGap;
      if (!shortLastLine && count > 1)
        gap = (room - widths) / static_cast<double>(count - 1);
      else if (shortLastLine && spreadGap &&
               widths + *spreadGap * static_cast<double>(count - 1) <= room + 1e-9)
        gap = *spreadGap;
      if (!shortLastLine) spreadGap = count > 1 ? std::optional<double>(gap) : std::nullopt;
      double a = startIn;
      for (long k = i; k < j; ++k) {
        const Size sz = sizes[static_cast<std::size_t>(k)];
        out.push_back(
            {Kind::Cell, {s, k}, place(a, pos + (lineHeight - across(sz)) / 2, along(sz), across(sz))});
        a += along(sz) + gap;
      }
      pos += lineHeight;
      i = j;
    }
    pos += afterIn;
    if (across(footer) > 0) {
      out.push_back({Kind::Footer, {s, 0}, place(0, pos, lineLength, across(footer))});
      pos += across(footer);
    }
  }
  return vertical ? Size{bounds.width, pos} : Size{pos, bounds.height};
}

}  // namespace plat
