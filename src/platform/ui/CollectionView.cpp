/*
 * Shows the items of a data source in a scroll view, keeping views just for those that meet the
 * bounds. ensureLayout() fills attributes_ from the flow layout when layoutValid_ is false;
 * layoutVisible() then compares those frames with the bounds, recycles the views that left and
 * asks the data source for the ones that came in. Scrolling repeats the second step alone, while
 * reloadData() redoes both and drops the selection. The selection lives in selected_ by index
 * path, and cells merely reflect it.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cstdio>

namespace plat {

// A null layout is replaced by a default one, and setLayout() ignores null, so layout_ can be used
// without a check.
CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::setLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (layout) layout_ = std::move(layout);
  reloadData();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  layoutValid_ = false;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  collectionDelegate_ = delegate;
  // The same object serves as the scroll view's delegate under its base type; an expired one
  // becomes an empty reference.
  std::weak_ptr<ScrollViewDelegate> sd = delegate.lock();
  ScrollView::setDelegate(sd);
  // The delegate can supply sizes, insets and spacings, so frames worked out without it no longer
  // hold.
  layoutValid_ = false;
  setNeedsLayout();
}

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
  cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                               SupplementaryFactory factory) {
  supplementaryFactories_[kind + "/" + identifier] = std::move(factory);
}

// Prefers a recycled cell, reset by prepareForReuse(), and calls the registered factory when the
// queue is empty. The index path plays no part.
CollectionViewCellPtr CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  auto& q = queues_["cell/" + identifier];
  if (!q.empty()) {
    auto v = std::dynamic_pointer_cast<CollectionViewCell>(q.back());
    q.pop_back();
    v->prepareForReuse();
    return v;
  }
  auto f = cellFactories_.find(identifier);
  if (f == cellFactories_.end()) {
    std::fprintf(stderr, "CollectionView: no cell is registered for \"%s\"\n", identifier.c_str());
    return nullptr;
  }
  auto cell = f->second(identifier);
  if (cell) cell->setReuseIdentifier(identifier);
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& identifier, IndexPath) {
  const std::string key = kind + "/" + identifier;
  auto& q = queues_[key];
  if (!q.empty()) {
    auto v = q.back();
    q.pop_back();
    v->prepareForReuse();
    return v;
  }
  auto f = supplementaryFactories_.find(key);
  if (f == supplementaryFactories_.end()) {
    std::fprintf(stderr, "CollectionView: no %s view is registered for \"%s\"\n", kind.c_str(),
                 identifier.c_str());
    return nullptr;
  }
  auto v = f->second(identifier);
  // Stores the joined key, not the bare identifier, because recycle() sees just the view and uses
  // this string as the queue's name.
  if (v) v->setReuseIdentifier(key);
  return v;
}

void CollectionView::ensureLayout() {
  if (layoutValid_) return;
  // Set before prepare() runs, so a call from there back into ensureLayout(), through
  // frameForItem() for instance, returns at once instead of recursing.
  layoutValid_ = true;
  setContentSize(layout_->prepare(*this, attributes_));
}

void CollectionView::boundsSizeDidChange(Size oldSize) {
  ScrollView::boundsSizeDidChange(oldSize);
  layoutValid_ = false;
}

long CollectionView::numberOfSections() {
  auto ds = dataSource();
  return ds ? ds->numberOfSections(*this) : 0;
}

long CollectionView::numberOfItems(long section) {
  auto ds = dataSource();
  // A released data source or a section out of range counts as empty, and the source is not asked
  // about it.
  return ds && section >= 0 && section < numberOfSections() ? ds->numberOfItems(*this, section) : 0;
}

Rect CollectionView::frameForItem(IndexPath indexPath) {
  ensureLayout();
  for (const auto& a : attributes_) {
    if (a.kind == CollectionViewFlowLayout::Kind::Cell && a.indexPath == indexPath) return a.frame;
  }
  // Callers such as scrollToItem() and userSelectItem() test for this null rectangle to turn away
  // a path that has no item.
  return Rect::null();
}

// The point is in content coordinates. Headers, footers and the gaps between items give nullopt.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  ensureLayout();
  for (const auto& a : attributes_) {
    if (a.kind == CollectionViewFlowLayout::Kind::Cell && a.frame.contains(point)) return a.indexPath;
  }
  return std::nullopt;
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  ensureLayout();
  layoutVisible();
}

void CollectionView::contentOffsetDidChange() {
  // Scrolling moves no item, so the frames are reused; a stale layout is left to the next layout
  // pass.
  if (layoutValid_) layoutVisible();
}

void CollectionView::recycle(const Key& key, const std::shared_ptr<CollectionReusableView>& view) {
  view->removeFromSuperview();
  if (key.first == 0) {
    auto cell = std::static_pointer_cast<CollectionViewCell>(view);
    // Clears the view's look alone. selected_ keeps the path, so the item is marked again when it
    // scrolls back in.
    cell->setSelected(false);
    // Told before the cell is queued, so a dequeue made inside this callback cannot hand out the
    // same cell.
    if (auto d = collectionDelegate()) d->didEndDisplayingCell(*this, *cell, key.second);
    if (!cell->reuseIdentifier().empty()) queues_["cell/" + cell->reuseIdentifier()].push_back(view);
  } else if (!view->reuseIdentifier().empty()) {
    queues_[view->reuseIdentifier()].push_back(view);
  }
}

void CollectionView::layoutVisible() {
  // The callbacks below can move the offset or force a layout; a nested call returns here rather
  // than change visible_ in the middle of a loop.
  if (laying_) return;
  laying_ = true;
  // Keeps the view alive through the callbacks. Unlike shared_from_this(), this gives null instead
  // of throwing when no shared_ptr owns the view.
  auto keep = weak_from_this().lock();
  // The bounds are compared with content frames: 480 high at offset 100 they span 100 to 580, so a
  // cell from 560 to 640 is wanted.
  const Rect visibleRect = bounds();
  std::map<Key, const CollectionViewFlowLayout::Attributes*> wanted;
  for (const auto& a : attributes_) {
    if (a.frame.intersects(visibleRect)) wanted[{static_cast<int>(a.kind), a.indexPath}] = &a;
  }
  // Leaving views are recycled before new ones are requested, so the data source can dequeue them
  // in this same pass.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!wanted.count(it->first)) {
      // The view and key are copied because erasing destroys the map's entry, and erased first so
      // that the delegate no longer finds the cell in visible_.
      auto v = it->second;
      const Key k = it->first;
      it = visible_.erase(it);
      recycle(k, v);
    } else {
      ++it;
    }
  }
  auto ds = dataSource();
  auto d = collectionDelegate();
  for (const auto& [key, a] : wanted) {
    auto it = visible_.find(key);
    // A view already shown just gets its frame; the data source is not asked for it again.
    if (it != visible_.end()) {
      it->second->setFrame(a->frame);
      continue;
    }
    if (!ds) break;
    std::shared_ptr<CollectionReusableView> v;
    if (key.first == 0) {
      auto cell = ds->cellForItem(*this, key.second);
      // A null cell is replaced by a blank one, whereas a null header or footer is skipped and
      // asked for again on the next pass.
      if (!cell) cell = std::make_shared<CollectionViewCell>();
      cell->setSelected(selected_.count(key.second) > 0);
      v = cell;
    } else {
      v = ds->viewForSupplementaryElement(
          *this, key.first == 1 ? kCollectionElementKindSectionHeader : kCollectionElementKindSectionFooter,
          key.second);
      if (!v) continue;
    }
    v->setFrame(a->frame);
    // Recorded before willDisplayCell(), so a lookup made from that callback finds the cell.
    visible_[key] = v;
    if (key.first == 0) {
      // Cells go in at the bottom of the subview order and headers and footers on top, so these
      // cover the cells where they overlap.
      insertSubview(v, 0);
      if (d) d->willDisplayCell(*this, static_cast<CollectionViewCell&>(*v), key.second);
    } else {
      addSubview(v);
    }
  }
  laying_ = false;
}

// Finishes any pending layout first. An item that exists but is outside the bounds gives null.
CollectionViewCellPtr CollectionView::cellForItem(IndexPath indexPath) {
  layoutIfNeeded();
  auto it = visible_.find({0, indexPath});
  return it == visible_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second);
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells() {
  layoutIfNeeded();
  std::vector<CollectionViewCellPtr> out;
  for (const auto& [k, v] : visible_) {
    if (k.first == 0) out.push_back(std::static_pointer_cast<CollectionViewCell>(v));
  }
  return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  layoutIfNeeded();
  std::vector<IndexPath> out;
  for (const auto& [k, v] : visible_) {
    if (k.first == 0) out.push_back(k.second);
  }
  return out;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) {
  for (const auto& [k, v] : visible_) {
    if (v.get() == &cell) return k.second;
  }
  return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind,
                                                                          long section) {
  layoutIfNeeded();
  // Any kind other than the header's is looked up as a footer.
  const int k = kind == kCollectionElementKindSectionHeader ? 1 : 2;
  auto it = visible_.find({k, IndexPath{section, 0}});
  return it == visible_.end() ? nullptr : it->second;
}

void CollectionView::reloadData() {
  // Walks a copy, since recycle() calls the delegate, which may lead back to visible_.
  for (auto& [k, v] : std::map<Key, std::shared_ptr<CollectionReusableView>>(visible_))
    recycle(k, v);
  visible_.clear();
  selected_.clear();
  layoutValid_ = false;
  ensureLayout();
  // The content may have shrunk: with bounds 480 high, no insets and content now 600 high, an
  // offset of 900 comes back to 120.
  setContentOffset({std::clamp(contentOffset().x, minimumContentOffset().x, maximumContentOffset().x),
                    std::clamp(contentOffset().y, minimumContentOffset().y, maximumContentOffset().y)});
  layoutVisible();
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         const std::function<void(bool)>& completion) {
  ++batches_;
  // A nested batch leaves inBatch_ set, and the outermost call clears it, so updates recorded
  // after the inner one still count as batched.
  const bool outer = !inBatch_;
  inBatch_ = true;
  if (updates) updates();
  if (outer) inBatch_ = false;
  reloadData();
  if (completion) completion(true);
}

// Selects from code: the delegate's should and did selection methods are not called, unlike in
// userSelectItem(). No path means clear the selection.
void CollectionView::selectItem(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position) {
  if (!indexPath) {
    // A copy is walked because deselectItem() erases from selected_.
    for (const auto& p : std::set<IndexPath>(selected_))
      deselectItem(p, animated);
    return;
  }
  if (frameForItem(*indexPath).isNull()) return;
  if (!allowsMultipleSelection_) {
    for (const auto& p : std::set<IndexPath>(selected_))
      deselectItem(p, animated);
  }
  // Inserted before the cell is fetched: if that fetch runs a layout that creates the cell, it is
  // already marked there.
  selected_.insert(*indexPath);
  if (auto c = cellForItem(*indexPath)) c->setSelected(true);
  if (position != ScrollPosition::None) scrollToItem(*indexPath, position, animated);
}

void CollectionView::deselectItem(IndexPath indexPath, bool) {
  selected_.erase(indexPath);
  // A cell out of view needs no change, as layoutVisible() reads selected_ when it shows the item.
  auto it = visible_.find({0, indexPath});
  if (it != visible_.end()) std::static_pointer_cast<CollectionViewCell>(it->second)->setSelected(false);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void CollectionView::scrollToItem(IndexPath indexPath, ScrollPosition position, bool animated) {
  const Rect r = frameForItem(indexPath);
  if (r.isNull()) return;
  const Size b = bounds().size;
  Point o = contentOffset();
  switch (position) {
    case ScrollPosition::Top:
      o.y = r.minY();
      break;
    case ScrollPosition::CenteredVertically:
      o.y = r.midY() - b.height / 2;
      break;
    case ScrollPosition::Bottom:
      o.y = r.maxY() - b.height;
      break;
    case ScrollPosition::Left:
      o.x = r.minX();
      break;
    case ScrollPosition::CenteredHorizontally:
      o.x = r.midX() - b.width / 2;
      break;
    case ScrollPosition::Right:
      o.x = r.maxX() - b.width;
      break;
    case ScrollPosition::None:
      scrollRectToVisible(r, animated);
      return;
  }
  // Keeps the target within the scroll range: centring an item from 0 to 80 in bounds 480 high
  // asks for 40 - 240 = -200, which becomes 0 when the minimum is 0.
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  setContentOffset({std::clamp(o.x, min.x, max.x), std::clamp(o.y, min.y, max.y)}, animated);
}

void CollectionView::userSelectItem(IndexPath indexPath) {
  if (!allowsSelection_ || frameForItem(indexPath).isNull()) return;
  auto keep = weak_from_this().lock();
  auto d = collectionDelegate();
  if (allowsMultipleSelection_ && selected_.count(indexPath)) {
    if (d && !d->shouldDeselectItem(*this, indexPath)) return;
    deselectItem(indexPath, false);
    if (d) d->didDeselectItem(*this, indexPath);
    return;
  }
  if (d && !d->shouldSelectItem(*this, indexPath)) return;
  if (!allowsMultipleSelection_) {
    for (const auto& p : std::set<IndexPath>(selected_)) {
      // The tapped item stays selected if it already was, and didSelectItem() is still called for
      // it below.
      if (p == indexPath) continue;
      deselectItem(p, false);
      if (d) d->didDeselectItem(*this, p);
    }
  }
  selected_.insert(indexPath);
  if (auto it = visible_.find({0, indexPath}); it != visible_.end()) {
    std::static_pointer_cast<CollectionViewCell>(it->second)->setSelected(true);
  }
  if (d) d->didSelectItem(*this, indexPath);
}

void CollectionView::touchesEnded(const TouchSet& touches, const Event& event) {
  // The first touch alone decides, so the set must not be empty; a touch that ends on no item goes
  // to the scroll view.
  if (auto p = indexPathForItemAtPoint(touches.front()->locationInView(this))) {
    userSelectItem(*p);
    return;
  }
  ScrollView::touchesEnded(touches, event);
}

}  // namespace plat
