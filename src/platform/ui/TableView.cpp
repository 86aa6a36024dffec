/*
 * Shows a long list with few cells by caching the geometry of sections and rows and keeping cells
 * just for the rows in view. Changes mark the geometry stale; ensureGeometry recomputes it from
 * the data source and delegate, and layoutVisible then matches visible_, headers_ and footers_ to
 * the bounds, on layout and on scrolling. Cells that leave go through recycle into queues_, where
 * dequeueReusableCell finds them. Batched updates renumber cells and selection instead of dropping
 * them, unless the counts disagree. A tap ends in userSelectRow, a side drag in the swipe strip.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/Button.h"
#include "platform/ui/ColorContrast.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace plat {

double TableView::Section::height() const {
  double h = header + footer;
  for (double r : rows)
    h += r;
  return h;
}

TableView::TableView(Rect frame, Style style)
    : ScrollView(frame),
      style_(style),
      headerHeight_(style == Style::Plain ? kPlainSectionHeight : kGroupedSectionHeight),
      footerHeight_(style == Style::Plain ? kPlainSectionHeight : kGroupedSectionHeight) {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == Style::Plain ? Color::whiteColor() : Color::rgb255(239, 239, 244));
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  invalidate();
}

// One object serves both roles: the same delegate also goes to ScrollView. The table keeps a weak
// reference, so the caller must keep the delegate alive.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  tableDelegate_ = delegate;
  std::weak_ptr<ScrollViewDelegate> sd = delegate.lock();
  ScrollView::setDelegate(sd);
  invalidate();
}

// Null takes the header away. Its height is read from its frame in computeGeometry, so a later
// change counts only when the geometry is computed again.
void TableView::setTableHeaderView(ViewPtr view) {
  if (tableHeader_) tableHeader_->removeFromSuperview();
  tableHeader_ = std::move(view);
  if (tableHeader_) addSubview(tableHeader_);
  invalidate();
}

void TableView::setBackgroundView(ViewPtr view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) {
    insertSubview(backgroundView_, 0);
    // bounds() moves with the scroll offset, so layoutSubviews and contentOffsetDidChange set this
    // frame again to hold the view still on screen.
    backgroundView_->setFrame(bounds());
  }
}

void TableView::setTableFooterView(ViewPtr view) {
  if (tableFooter_) tableFooter_->removeFromSuperview();
  tableFooter_ = std::move(view);
  if (tableFooter_) addSubview(tableFooter_);
  invalidate();
}

void TableView::setEditing(bool editing, bool animated) {
  editing_ = editing;
  for (auto& [path, cell] : visible_) {
    // The style goes in before setEditing, and only on entering editing. Cells that come into view
    // later get the same treatment in layoutVisible.
    if (auto d = tableDelegate(); d && editing) cell->setEditingStyle(d->editingStyleForRow(*this, path));
    cell->setEditing(editing, animated);
  }
}

// ---- reuse

void TableView::registerCell(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

void TableView::registerHeaderFooter(const std::string& identifier, HeaderFooterFactory factory) {
  headerFactories_[identifier] = std::move(factory);
}

// Takes the cell queued last for this identifier and resets it with prepareForReuse, or else
// builds one with the registered factory. Null when there is neither.
TableViewCellPtr TableView::dequeueReusableCell(const std::string& identifier) {
  auto& q = queues_[identifier];
  if (!q.empty()) {
    auto cell = q.back();
    q.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto f = factories_.find(identifier);
  return f != factories_.end() ? f->second(identifier) : nullptr;
}

TableViewCellPtr TableView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  if (factories_.find(identifier) == factories_.end() && queues_[identifier].empty()) {
    std::fprintf(stderr, "TableView: no cell is registered for \"%s\"\n", identifier.c_str());
    return nullptr;
  }
  return dequeueReusableCell(identifier);
}

std::shared_ptr<TableViewHeaderFooterView> TableView::dequeueReusableHeaderFooterView(
    const std::string& identifier) {
  auto& q = headerQueues_[identifier];
  if (!q.empty()) {
    auto v = q.back();
    q.pop_back();
    v->prepareForReuse();
    return v;
  }
  auto f = headerFactories_.find(identifier);
  if (f != headerFactories_.end()) return f->second(identifier);
  return std::make_shared<TableViewHeaderFooterView>(identifier);
}

std::size_t TableView::queuedCellCount(const std::string& identifier) const {
  auto it = queues_.find(identifier);
  return it == queues_.end() ? 0 : it->second.size();
}

// ---- geometry

void TableView::invalidate() {
  // Nothing is computed here: the next ensureGeometry, from a layout pass or a query, does the
  // work once however many changes came before.
  geometryValid_ = false;
  setNeedsLayout();
}

// The delegate's height wins, raised to 0 if negative. A grouped table otherwise always leaves
// header space, taller for a non-empty title unless headerHeightSet_ is true. A plain one leaves
// space only for a title or a view, and there even an empty title counts.
double TableView::headerHeightFor(long section) {
  auto d = tableDelegate();
  if (d) {
    if (auto h = d->heightForHeader(*this, section)) return std::max(0.0, *h);
  }
  auto ds = dataSource();
  if (style_ == Style::Grouped) {
    if (headerHeightSet_ || !ds) return headerHeight_;
    const auto title = ds->titleForHeader(*this, section);
    return title && !title->empty() ? kGroupedTitledSectionHeight : headerHeight_;
  }
  const bool titled = ds && ds->titleForHeader(*this, section).has_value();
  const bool hasView = d && d->viewForHeader(*this, section) != nullptr;
  return (titled || hasView) ? headerHeight_ : 0;
}

// The delegate's height wins here too. Otherwise, if footerHeight_ is 28 and a title wraps to 52,
// the footer gets 52; a title that does not wrap measures 0 and the footer keeps 28. A view from
// the delegate is not measured.
double TableView::footerHeightFor(long section) {
  auto d = tableDelegate();
  if (d) {
    if (auto h = d->heightForFooter(*this, section)) return std::max(0.0, *h);
  }
  auto ds = dataSource();
  const auto title = ds ? ds->titleForFooter(*this, section) : std::nullopt;
  const bool hasView = d && d->viewForFooter(*this, section) != nullptr;
  // A footer's title wraps, as the platform's does: its height grows to hold every line.
  const double wrapped = title && !hasView ? footerTitleHeight(*title) : 0;
  if (style_ == Style::Grouped) return std::max(footerHeight_, wrapped);
  return (title || hasView) ? std::max(footerHeight_, wrapped) : 0;
}

// Measures the title twice, at the table's width less the insets and at a width that is in effect
// unlimited. Only a title that gets taller in the narrow case counts as wrapped; 0 tells
// footerHeightFor to use its default.
double TableView::footerTitleHeight(const std::string& title) const {
  if (title.empty()) return 0;
  Label measure;
  measure.setFont(Font::systemFont(TableViewHeaderFooterView::kTitleFontSize));
  measure.setNumberOfLines(0);
  measure.setText(title);
  const double width = std::max(0.0, bounds().width() - 2 * TableViewHeaderFooterView::kTitleInset);
  const double wrapped = std::ceil(measure.sizeThatFits({width, 1e9}).height);
  // A title on one line keeps the footer's own height.
  if (wrapped <= std::ceil(measure.sizeThatFits({1e9, 1e9}).height)) return 0;
  return wrapped + 2 * TableViewHeaderFooterView::kTitleVerticalInset;
}

void TableView::computeGeometry() {
  // Set first: a delegate or data source that asks for a rect during the loop would otherwise
  // start the computation again. Such a call sees just the sections finished so far.
  geometryValid_ = true;
  sections_.clear();
  auto ds = dataSource();
  auto d = tableDelegate();
  // y runs down the content. With a table header 50 high, a section with a 28 point header, three
  // rows of 44 and no footer takes 28 + 132 = 160, so the next section's top is 210.
  double y = tableHeader_ ? tableHeader_->frame().height() : 0;
  if (tableHeader_) tableHeader_->setFrame({{0, 0}, {bounds().width(), tableHeader_->frame().height()}});
  const long n = ds ? std::max(0L, ds->numberOfSections(*this)) : 0;
  for (long s = 0; s < n; ++s) {
    Section sec;
    sec.top = y;
    sec.header = headerHeightFor(s);
    sec.footer = footerHeightFor(s);
    const long rows = std::max(0L, ds->numberOfRows(*this, s));
    sec.rows.reserve(static_cast<std::size_t>(rows));
    for (long r = 0; r < rows; ++r) {
      double h = rowHeight_;
      if (d) {
        if (auto dh = d->heightForRow(*this, {s, r})) h = std::max(0.0, *dh);
      }
      sec.rows.push_back(h);
    }
    y += sec.height();
    sections_.push_back(std::move(sec));
  }
  if (tableFooter_) {
    tableFooter_->setFrame({{0, y}, {bounds().width(), tableFooter_->frame().height()}});
    y += tableFooter_->frame().height();
  }
  setContentSize({bounds().width(), y});
}

void TableView::ensureGeometry() {
  if (!geometryValid_) computeGeometry();
}

long TableView::numberOfSections() {
  ensureGeometry();
  return static_cast<long>(sections_.size());
}

long TableView::numberOfRows(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
  return static_cast<long>(sections_[static_cast<std::size_t>(section)].rows.size());
}

// Returns a null rect for a section that does not exist, as the header, footer and row versions
// do; callers use isNull to test an index.
Rect TableView::rectForSection(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return Rect::null();
  const auto& s = sections_[static_cast<std::size_t>(section)];
  return {{0, s.top}, {bounds().width(), s.height()}};
}

Rect TableView::rectForHeader(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return Rect::null();
  const auto& s = sections_[static_cast<std::size_t>(section)];
  return {{0, s.top}, {bounds().width(), s.header}};
}

Rect TableView::rectForFooter(long section) {
  ensureGeometry();
  if (section < 0 || section >= static_cast<long>(sections_.size())) return Rect::null();
  const auto& s = sections_[static_cast<std::size_t>(section)];
  return {{0, s.top + s.height() - s.footer}, {bounds().width(), s.footer}};
}

// Adds up the rows above. For row 2 of a section with top 210, header 28 and rows of 44: y = 210 +
// 28 + 88 = 326.
Rect TableView::rectForRow(IndexPath p) {
  ensureGeometry();
  if (p.section < 0 || p.section >= static_cast<long>(sections_.size())) return Rect::null();
  const auto& s = sections_[static_cast<std::size_t>(p.section)];
  if (p.row < 0 || p.row >= static_cast<long>(s.rows.size())) return Rect::null();
  double y = s.top + s.header;
  for (long r = 0; r < p.row; ++r)
    y += s.rows[static_cast<std::size_t>(r)];
  return {{0, y}, {bounds().width(), s.rows[static_cast<std::size_t>(p.row)]}};
}

// Returns the rows in order, top first. The comparisons are strict, so a row from 56 to 100 is not
// in a rect that starts at 100, and rows of height 0 are left out.
std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
  ensureGeometry();
  std::vector<IndexPath> out;
  for (std::size_t si = 0; si < sections_.size(); ++si) {
    const auto& s = sections_[si];
    if (s.top > rect.maxY() || s.top + s.height() < rect.minY()) continue;
    double y = s.top + s.header;
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
      const double h = s.rows[r];
      if (h > 0 && y < rect.maxY() && y + h > rect.minY())
        out.push_back({static_cast<long>(si), static_cast<long>(r)});
      y += h;
    }
  }
  return out;
}

// Looks for rows under a 1 by 1 rect at the point; x plays no part. At y = 99.5 the rect can touch
// two rows, one ending and one starting at 100, and front() picks the upper, which holds the
// point.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  const auto rows = indexPathsForRowsInRect({{point.x, point.y}, {1, 1}});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// ---- cells in view

void TableView::boundsSizeDidChange(Size oldSize) {
  ScrollView::boundsSizeDidChange(oldSize);
  // The computed geometry uses the table's width, for wrapped footers and for the header and
  // footer views, but not its height, which decides the rows in view.
  if (oldSize.width != bounds().width()) geometryValid_ = false;
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  if (backgroundView_) backgroundView_->setFrame(bounds());
  ensureGeometry();
  layoutVisible();
}

void TableView::contentOffsetDidChange() {
  if (swipeActionsView_ && isDragging()) hideSwipeActions();
  if (backgroundView_) backgroundView_->setFrame(bounds());
  // With stale geometry this waits for layoutSubviews, which recomputes first.
  if (geometryValid_) layoutVisible();
}

// Undoes the display state, tells the delegate, then queues the cell. The cell joins the queue
// last, so a dequeue inside the delegate's callback cannot hand it out. A cell without an
// identifier is not kept. Callers take the entry out of visible_ themselves.
void TableView::recycle(const IndexPath& path, const TableViewCellPtr& cell) {
  cell->removeFromSuperview();
  cell->setSelected(false);
  cell->setHighlighted(false);
  if (auto d = tableDelegate()) d->didEndDisplayingCell(*this, *cell, path);
  if (!cell->reuseIdentifier().empty()) queues_[cell->reuseIdentifier()].push_back(cell);
}

ViewPtr TableView::makeHeader(long section, bool footer) {
  auto d = tableDelegate();
  ViewPtr v = d ? (footer ? d->viewForFooter(*this, section) : d->viewForHeader(*this, section)) : nullptr;
  if (v) return v;
  auto ds = dataSource();
  auto title =
      ds ? (footer ? ds->titleForFooter(*this, section) : ds->titleForHeader(*this, section)) : std::nullopt;
  if (!title) return nullptr;
  auto hv = std::make_shared<TableViewHeaderFooterView>();
  hv->textLabel()->setText(*title);
  // No line limit, to match the wrapped height footerTitleHeight measured.
  if (footer) hv->textLabel()->setNumberOfLines(0);
  return hv;
}

void TableView::layoutVisible() {
  // The callbacks below can scroll or ask for layout, which leads back here; a nested call must
  // not change the maps while they are being walked.
  if (laying_) return;
  laying_ = true;
  auto keep = weak_from_this().lock();
  const Rect visibleRect = bounds();
  const auto rows = indexPathsForRowsInRect(visibleRect);
  std::set<IndexPath> wanted(rows.begin(), rows.end());
  // Rows that left the view give their cells back first, so the new rows can reuse them.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!wanted.count(it->first)) {
      auto cell = it->second;
      const IndexPath path = it->first;
      // The entry goes before recycle calls the delegate, and the iterator is already on the next
      // one.
      it = visible_.erase(it);
      recycle(path, cell);
    } else {
      ++it;
    }
  }
  auto ds = dataSource();
  auto d = tableDelegate();
  for (const auto& path : rows) {
    const Rect r = rectForRow(path);
    auto it = visible_.find(path);
    if (it != visible_.end()) {
      it->second->setFrame(r);
      continue;
    }
    if (!ds) break;
    ++cellRequests_;
    TableViewCellPtr cell = ds->cellForRow(*this, path);
    if (!cell) {
      std::fprintf(stderr, "TableView: the data source gave no cell for row %ld of section %ld\n", path.row,
                   path.section);
      // A blank cell fills the place, so the row has an entry in visible_ and is not asked for
      // again on the next pass.
      cell = std::make_shared<TableViewCell>();
    }
    cell->setFrame(r);
    // selected_ is the record of selection; a reused cell was cleared in recycle and takes this
    // row's state here.
    cell->setSelected(selected_.count(path) > 0);
    if (editing_ && d) cell->setEditingStyle(d->editingStyleForRow(*this, path));
    cell->setEditing(editing_);
    // Stored before willDisplayCell, so a lookup from that callback finds the cell.
    visible_[path] = cell;
    // At index 0 the cell lies below the headers, footers and swipe strip, which addSubview puts
    // on top.
    insertSubview(cell, 0);
    if (d) d->willDisplayCell(*this, *cell, path);
  }
  // Section headers and footers in view.
  for (auto* map : {&headers_, &footers_}) {
    const bool footer = map == &footers_;
    for (auto it = map->begin(); it != map->end();) {
      const Rect r = footer ? rectForFooter(it->first) : rectForHeader(it->first);
      // Checks for a null rect because a section in the map may no longer exist.
      if (r.isNull() || r.height() <= 0 || !r.intersects(visibleRect)) {
        it->second->removeFromSuperview();
        it = map->erase(it);
      } else {
        ++it;
      }
    }
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
      const Rect r = footer ? rectForFooter(s) : rectForHeader(s);
      if (r.height() <= 0 || !r.intersects(visibleRect)) continue;
      auto it = map->find(s);
      if (it == map->end()) {
        auto v = makeHeader(s, footer);
        if (!v) continue;
        it = map->emplace(s, v).first;
        addSubview(v);
      }
      it->second->setFrame(r);
    }
  }
  laying_ = false;
}

// Runs pending layout first so the answer matches the current state. A row out of view gives null;
// no cell is made for it.
TableViewCellPtr TableView::cellForRow(IndexPath indexPath) {
  layoutIfNeeded();
  auto it = visible_.find(indexPath);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<TableViewCellPtr> TableView::visibleCells() {
  layoutIfNeeded();
  std::vector<TableViewCellPtr> out;
  for (const auto& [p, c] : visible_)
    out.push_back(c);
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  std::vector<IndexPath> out;
  for (const auto& [p, c] : visible_)
    out.push_back(p);
  return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
  for (const auto& [p, c] : visible_) {
    if (c.get() == &cell) return p;
  }
  return std::nullopt;
}

ViewPtr TableView::headerView(long section) {
  layoutIfNeeded();
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second;
}

ViewPtr TableView::footerView(long section) {
  layoutIfNeeded();
  auto it = footers_.find(section);
  return it == footers_.end() ? nullptr : it->second;
}

// ---- data changes

void TableView::reloadData() {
  hideSwipeActions();
  for (auto& [path, cell] : std::map<IndexPath, TableViewCellPtr>(visible_))
    recycle(path, cell);
  visible_.clear();
  for (auto* map : {&headers_, &footers_}) {
    for (auto& [s, v] : *map)
      v->removeFromSuperview();
    map->clear();
  }
  // A full reload drops the selection too, without telling the delegate.
  selected_.clear();
  computeGeometry();
  // Comes after computeGeometry has set the new content size: if the list got shorter, the old
  // offset may lie past its end.
  setContentOffset(
      {contentOffset().x, std::clamp(contentOffset().y, minimumContentOffset().y, maximumContentOffset().y)});
  layoutVisible();
}

void TableView::beginUpdates() {
  ++updateDepth_;
}

// Only the outermost call applies the batch; a call without beginUpdates does nothing.
void TableView::endUpdates() {
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) {
    auto updates = std::move(pending_);
    // Emptied before applying, so a batch begun from a callback starts a list of its own.
    pending_.clear();
    applyUpdates(std::move(updates));
  }
}

#define PLAT_TABLE_UPDATE(kind, list, make) \
  {                                         \
    std::vector<Update> u;                  \
    for (const auto& x : list)              \
      u.push_back(make);                    \
    if (updateDepth_ > 0) {                 \
      for (auto& e : u)                     \
        pending_.push_back(e);              \
    } else {                                \
      applyUpdates(std::move(u));           \
    }                                       \
  }

void TableView::reloadSections(const std::vector<long>& sections, RowAnimation) {
  // The parentheses around Update{...} keep its inner commas from being read as separators of
  // macro arguments.
  PLAT_TABLE_UPDATE(ReloadSection, sections, (Update{Update::ReloadSection, {x, 0}}))
}
void TableView::reloadRows(const std::vector<IndexPath>& rows, RowAnimation animation) {
  lastRowAnimation_ = animation;
  PLAT_TABLE_UPDATE(ReloadRow, rows, (Update{Update::ReloadRow, x}))
}
void TableView::insertRows(const std::vector<IndexPath>& rows, RowAnimation animation) {
  lastRowAnimation_ = animation;
  PLAT_TABLE_UPDATE(InsertRow, rows, (Update{Update::InsertRow, x}))
}
void TableView::deleteRows(const std::vector<IndexPath>& rows, RowAnimation animation) {
  lastRowAnimation_ = animation;
  PLAT_TABLE_UPDATE(DeleteRow, rows, (Update{Update::DeleteRow, x}))
}
void TableView::insertSections(const std::vector<long>& sections, RowAnimation) {
  PLAT_TABLE_UPDATE(InsertSection, sections, (Update{Update::InsertSection, {x, 0}}))
}
void TableView::deleteSections(const std::vector<long>& sections, RowAnimation) {
  PLAT_TABLE_UPDATE(DeleteSection, sections, (Update{Update::DeleteSection, {x, 0}}))
}
#undef PLAT_TABLE_UPDATE

// A move is a delete and an insert in one batch: from counts in the old numbering, to in the new.
// With five rows, moving 1 to 3 sends old 2, 3 and 4 to 1, 2 and 4. The moved row gets its cell
// anew and loses its selection.
void TableView::moveRow(IndexPath from, IndexPath to) {
  beginUpdates();
  pending_.push_back({Update::DeleteRow, from});
  pending_.push_back({Update::InsertRow, to});
  endUpdates();
}

// Carries cells and selection over to their new index paths. Deletes and reloads are numbered by
// the state before the batch, inserts by the state after it. If the data source's counts do not
// fit, the whole table is reloaded.
void TableView::applyUpdates(std::vector<Update> updates) {
  ensureGeometry();
  std::vector<long> oldRows;
  for (const auto& s : sections_)
    oldRows.push_back(static_cast<long>(s.rows.size()));
  // Sets drop repeats, so a path given twice counts once, and keep ascending order, which the
  // insert loops below rely on.
  std::set<long> delSections, insSections, reloadSections;
  std::map<long, std::set<long>> delRows, insRows, reloadRowsBySection;
  for (const auto& u : updates) {
    switch (u.kind) {
      case Update::DeleteSection:
        delSections.insert(u.path.section);
        break;
      case Update::InsertSection:
        insSections.insert(u.path.section);
        break;
      case Update::ReloadSection:
        reloadSections.insert(u.path.section);
        break;
      case Update::DeleteRow:
        delRows[u.path.section].insert(u.path.row);
        break;
      case Update::InsertRow:
        insRows[u.path.section].insert(u.path.row);
        break;
      case Update::ReloadRow:
        reloadRowsBySection[u.path.section].insert(u.path.row);
        break;
    }
  }
  // Where an old section goes (-1: deleted or reloaded).
  auto mapSection = [&](long s) -> long {
    // With sections 0 to 3, deleting 1 and inserting 0 takes old 3 to 2, then to 3. A reloaded
    // section still gets its new number here; the callers test reloadSections themselves.
    if (delSections.count(s)) return -1;
    long n = s - static_cast<long>(
                     std::count_if(delSections.begin(), delSections.end(), [&](long d) { return d < s; }));
    // Ascending order matters: with inserts 0 and 2, old section 1 moves to 2 because of 0, and
    // only then does 2 push it to 3.
    for (long i : insSections) {
      if (i <= n) ++n;
    }
    return n;
  };
  // Check the data source's new counts against the updates, as the platform does.
  auto ds = dataSource();
  const long newSections = ds ? ds->numberOfSections(*this) : 0;
  bool consistent = newSections == static_cast<long>(oldRows.size()) - static_cast<long>(delSections.size()) +
                                       static_cast<long>(insSections.size());
  for (long s = 0; consistent && s < static_cast<long>(oldRows.size()); ++s) {
    const long ns = mapSection(s);
    if (ns < 0 || reloadSections.count(s)) continue;
    // delRows is looked up by the old section number, insRows by the new. Five rows with two
    // deleted and one inserted must give 4.
    const long expected = oldRows[static_cast<std::size_t>(s)] - static_cast<long>(delRows[s].size()) +
                          static_cast<long>(insRows[ns].size());
    if (ds->numberOfRows(*this, ns) != expected) consistent = false;
  }
  if (!consistent) {
    std::fprintf(stderr,
                 "TableView: the updates do not match the data source's counts; reloading all rows\n");
    reloadData();
    return;
  }
  // Gives the new path of an old row, or nothing if its cell and selection must go: the row or its
  // section was deleted or reloaded.
  auto mapRow = [&](IndexPath p) -> std::optional<IndexPath> {
    const long ns = mapSection(p.section);
    if (ns < 0 || reloadSections.count(p.section)) return std::nullopt;
    const auto& dels = delRows[p.section];
    if (dels.count(p.row) || reloadRowsBySection[p.section].count(p.row)) return std::nullopt;
    long r =
        p.row - static_cast<long>(std::count_if(dels.begin(), dels.end(), [&](long d) { return d < p.row; }));
    for (long i : insRows[ns]) {
      if (i <= r) ++r;
    }
    return IndexPath{ns, r};
  };
  std::map<IndexPath, TableViewCellPtr> kept;
  for (auto& [path, cell] : std::map<IndexPath, TableViewCellPtr>(visible_)) {
    if (auto np = mapRow(path)) {
      kept[*np] = cell;
    } else {
      // A reloaded row lands here as well; if it is in view, layoutVisible then asks the data
      // source for its cell again.
      recycle(path, cell);
    }
  }
  visible_ = std::move(kept);
  std::set<IndexPath> selected;
  for (const auto& p : selected_) {
    if (auto np = mapRow(p)) selected.insert(*np);
  }
  selected_ = std::move(selected);
  // Headers and footers are keyed by the old section numbers, so they are all removed and
  // layoutVisible makes the ones in view again.
  for (auto* map : {&headers_, &footers_}) {
    for (auto& [s, v] : *map)
      v->removeFromSuperview();
    map->clear();
  }
  computeGeometry();
  layoutVisible();
}

// ---- selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
  return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

// Selection from code: the delegate is neither asked nor told about it. No path clears the
// selection, and a path that does not exist is ignored.
void TableView::selectRow(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position) {
  if (!indexPath) {
    deselectAll(false);
    return;
  }
  if (rectForRow(*indexPath).isNull()) return;
  if (!allowsMultipleSelection_) deselectAll(false);
  selected_.insert(*indexPath);
  if (auto it = visible_.find(*indexPath); it != visible_.end()) it->second->setSelected(true, animated);
  if (position != ScrollPosition::None) scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(IndexPath indexPath, bool animated) {
  selected_.erase(indexPath);
  if (auto it = visible_.find(indexPath); it != visible_.end()) it->second->setSelected(false, animated);
}

void TableView::deselectAll(bool callDelegate) {
  auto d = callDelegate ? tableDelegate() : nullptr;
  // A copy, because deselectRow erases from selected_.
  for (const auto& p : std::set<IndexPath>(selected_)) {
    std::optional<IndexPath> target = p;
    // The delegate can name another row to deselect, or none to refuse.
    if (d) target = d->willDeselectRow(*this, p);
    if (!target) continue;
    deselectRow(*target, false);
    if (d) d->didDeselectRow(*this, *target);
  }
}

void TableView::scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated) {
  const Rect r = rectForRow(indexPath);
  if (r.isNull()) return;
  // The positions are those of the part the insets leave uncovered (under a bar, above a
  // keyboard or an input bar), as on the phone.
  const EdgeInsets inset = contentInset();
  // With a height of 600 and insets of 64 and 50, h is 486. For a row from 1000 to 1044, Top gives
  // 936, Middle 715 and Bottom 494, before the clamp.
  const double h = bounds().height() - inset.top - inset.bottom;
  Point o = contentOffset();
  switch (position) {
    case ScrollPosition::Top:
      o.y = r.minY() - inset.top;
      break;
    case ScrollPosition::Middle:
      o.y = r.midY() - h / 2 - inset.top;
      break;
    case ScrollPosition::Bottom:
      o.y = r.maxY() - h - inset.top;
      break;
    case ScrollPosition::None:
      // None moves only for a row partly covered or out of view, and then just to the nearer edge.
      if (r.minY() < o.y + inset.top)
        o.y = r.minY() - inset.top;
      else if (r.maxY() > o.y + inset.top + h)
        o.y = r.maxY() - h - inset.top;
      break;
  }
  o.y = std::clamp(o.y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset(o, animated);
}

// A user's selection, which the delegate can stop at the highlight or at willSelectRow. That
// second call can also name another row, so the target is checked again.
void TableView::userSelectRow(IndexPath indexPath) {
  auto keep = weak_from_this().lock();
  if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_)) return;
  if (rectForRow(indexPath).isNull()) return;
  auto d = tableDelegate();
  if (d && !d->shouldHighlightRow(*this, indexPath)) return;
  std::optional<IndexPath> target = indexPath;
  if (d) target = d->willSelectRow(*this, indexPath);
  if (!target || rectForRow(*target).isNull()) return;
  if (allowsMultipleSelection_ && selected_.count(*target)) {
    std::optional<IndexPath> t = d ? d->willDeselectRow(*this, *target) : target;
    if (!t) return;
    deselectRow(*t, false);
    if (d) d->didDeselectRow(*this, *t);
    return;
  }
  if (!allowsMultipleSelection_) {
    for (const auto& p : std::set<IndexPath>(selected_)) {
      if (p == *target) continue;
      std::optional<IndexPath> t = d ? d->willDeselectRow(*this, p) : std::optional<IndexPath>(p);
      // A refusal leaves that row selected beside the new one.
      if (!t) continue;
      deselectRow(*t, false);
      if (d) d->didDeselectRow(*this, *t);
    }
  }
  selected_.insert(*target);
  if (auto it = visible_.find(*target); it != visible_.end()) it->second->setSelected(true);
  if (d) d->didSelectRow(*this, *target);
}

// Scrolls to the section for an index title and returns it, or -1 with the offset unchanged. A
// section at 900 in 1200 points of content and a 600 point table gives offset 600, the end of the
// content.
long TableView::touchSectionIndex(long index) {
  auto ds = dataSource();
  if (!ds) return -1;
  const auto titles = ds->sectionIndexTitles(*this);
  if (index < 0 || index >= static_cast<long>(titles.size())) return -1;
  const long section = ds->sectionForSectionIndexTitle(*this, titles[static_cast<std::size_t>(index)], index);
  if (section < 0 || section >= numberOfSections()) return -1;
  const double maxY = std::max(0.0, contentSize().height - bounds().height());
  setContentOffset({contentOffset().x, std::min(rectForSection(section).y(), maxY)}, false);
  return section;
}

// The delegate's own actions win. Without them there is a single delete action, if the delegate's
// editing style is Delete or there is no delegate. A row the data source does not let be edited
// has none.
std::vector<TableViewRowAction> TableView::swipeActions(IndexPath indexPath) {
  auto ds = dataSource();
  if (!ds || rectForRow(indexPath).isNull() || !ds->canEditRow(*this, indexPath)) return {};
  auto d = tableDelegate();
  if (d) {
    auto actions = d->editActionsForRow(*this, indexPath);
    if (!actions.empty()) return actions;
    if (d->editingStyleForRow(*this, indexPath) != TableViewCell::EditingStyle::Delete) return {};
  }
  TableViewRowAction del;
  del.style = TableViewRowAction::Style::Destructive;
  del.title = d ? d->titleForDeleteConfirmation(*this, indexPath) : "Delete";
  // shared_from_this needs the table to be owned by a shared_ptr. The handler keeps a weak
  // pointer, since the returned action may outlive the table.
  std::weak_ptr<View> weakSelf = std::static_pointer_cast<View>(shared_from_this());
  del.handler = [weakSelf](const TableViewRowAction&, IndexPath p) {
    auto self = std::static_pointer_cast<TableView>(weakSelf.lock());
    if (!self) return;
    if (auto s = self->dataSource()) s->commitEditingStyle(*self, TableViewCell::EditingStyle::Delete, p);
  };
  return {del};
}

void TableView::performSwipeAction(IndexPath indexPath, std::size_t index) {
  auto actions = swipeActions(indexPath);
  if (index >= actions.size() || !actions[index].handler) return;
  actions[index].handler(actions[index], indexPath);
}

// True means the table takes the drag. A drag to the left only remembers the row; sideDragEnded
// decides whether to show the buttons.
bool TableView::beginSideDrag(Point start, Point translation) {
  if (translation.x >= 0) {
    // A drag to the right puts shown actions away; otherwise it is not the table's.
    if (!swipeActionsView_) return false;
    hideSwipeActions();
    return true;
  }
  // Only actions the delegate offers show by touch: the implied delete of a data source that
  // never said it commits deletions would be a button that does nothing.
  const auto path = indexPathForRowAtPoint(start);
  const auto d = tableDelegate();
  // editActionsForRow rules out the implied delete, and swipeActions adds the check of canEditRow.
  if (!path || !d || d->editActionsForRow(*this, *path).empty() || swipeActions(*path).empty()) return false;
  hideSwipeActions();
  swipeCandidate_ = path;
  return true;
}

void TableView::sideDragEnded(Point translation, bool cancelled) {
  const auto path = swipeCandidate_;
  swipeCandidate_.reset();
  // Left is negative: with a reveal distance of 40, -39 shows nothing and -40 shows the strip.
  if (!path || cancelled || translation.x > -kSwipeRevealDistance) return;
  showSwipeActions(*path);
}

void TableView::showSwipeActions(IndexPath indexPath) {
  const auto actions = swipeActions(indexPath);
  const Rect row = rectForRow(indexPath);
  if (actions.empty() || row.isNull()) return;
  auto strip = std::make_shared<View>();
  strip->setClipsToBounds(true);
  std::weak_ptr<View> weakSelf = std::static_pointer_cast<View>(shared_from_this());
  double x = 0;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const auto& action = actions[i];
    auto button = std::make_shared<Button>();
    button->setTitle(action.title);
    button->titleLabel()->setFont(Font::systemFont(15));
    const Color red = Color::rgb255(255, 59, 48);
    const Color grey = Color::rgb255(199, 199, 204);
    const Color ground =
        action.backgroundColor.value_or(action.style == TableViewRowAction::Style::Normal ? grey : red);
    button->setBackgroundColor(ground);
    // White on a dark or strong ground; on a light one (a pale grey an app picks) dark ink, so the
    // title reads whatever ground the action has.
    button->setTitleColor(readableInkOn(ground));
    const double width =
        std::max(kSwipeActionMinWidth, std::ceil(button->titleLabel()->sizeThatFits({1e6, 1e6}).width) + 30);
    button->setFrame({{x, 0}, {width, row.height()}});
    button->setAccessibilityLabel(action.title);
    button->addTarget(
        [weakSelf, indexPath, i](Control&) {
          auto self = std::static_pointer_cast<TableView>(weakSelf.lock());
          if (!self) return;
          self->hideSwipeActions();
          self->performSwipeAction(indexPath, i);
        },
        kTouchUpInside);
    strip->addSubview(button);
    x += width;
  }
  // x is now the total width: with buttons of 74 and 90 on a row 320 wide, the strip starts at
  // 156.
  strip->setFrame({{row.maxX() - x, row.y()}, {x, row.height()}});
  addSubview(strip);
  swipeActionsView_ = strip;
  swipedRow_ = indexPath;
  // The row's content slides aside for the buttons, as a finger moves it: nothing of it (its
  // time, its badge) lies under them.
  if (const auto cell = cellForRow(indexPath)) {
    const auto content = cell->contentView();
    Rect moved = content->frame();
    moved.origin.x -= x;
    content->setFrame(moved);
  }
}

void TableView::hideSwipeActions() {
  if (swipeActionsView_) swipeActionsView_->removeFromSuperview();
  if (const auto cell = swipedRow_ ? cellForRow(*swipedRow_) : nullptr) {
    // A layout pass of the cell returns the content that showSwipeActions moved aside.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
  }
  swipeActionsView_.reset();
  swipedRow_.reset();
}

// Commits the delegate's style for the row, or Delete without a delegate; the None style and rows
// that may not be edited do nothing.
void TableView::commitEditing(IndexPath indexPath) {
  auto ds = dataSource();
  if (!ds || !ds->canEditRow(*this, indexPath)) return;
  auto d = tableDelegate();
  const auto style = d ? d->editingStyleForRow(*this, indexPath) : TableViewCell::EditingStyle::Delete;
  if (style == TableViewCell::EditingStyle::None) return;
  ds->commitEditingStyle(*this, style, indexPath);
}

void TableView::touchesEnded(const TouchSet& touches, const Event& event) {
  // While the strip is open, a touch that ends on the table only closes it.
  if (swipeActionsView_) {
    hideSwipeActions();
    return;
  }
  const Point p = touches.front()->locationInView(this);
  if (auto path = indexPathForRowAtPoint(p)) {
    userSelectRow(*path);
    return;
  }
  ScrollView::touchesEnded(touches, event);
}

}  // namespace plat
