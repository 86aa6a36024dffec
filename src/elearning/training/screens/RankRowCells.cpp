/*
 * Obtains the cells for ranking and participant rows and lays out the learner's ranking row. A
 * cell freed by the table is preferred, then one from a nib; ZUQRankTableViewCell can also be
 * built in code, while the other two depend on their nib. Its layout runs at construction and
 * again on each layoutSubviews, because the width of the value column follows text that the host
 * fills in later.
 */
#include "elearning/training/screens/RankRowCells.h"

#include <algorithm>
#include <cmath>

#include "appframework/NibRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

template <class Cell>
std::shared_ptr<Cell> dequeueOrBuild(plat::TableView& table, const char* name) {
  // A free cell of another class fails the cast and counts as none, so the search goes on to the
  // nib.
  if (auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(name))) return cell;
  if (auto fromNib = appfw::NibRegistry::shared().lastObject<Cell>(name)) return fromNib;
  return std::make_shared<Cell>();
}

// The cell's outlets are weak pointers, so it is the content view that keeps the new view alive;
// if it weren't added here, the outlet would be empty as soon as the returned pointer is gone.
template <class V>
std::shared_ptr<V> addTo(plat::TableViewCell& cell, plat::Rect frame) {
  auto view = std::make_shared<V>(frame);
  cell.contentView()->addSubview(view);
  return view;
}

}  // namespace

ZUQRankTableViewCell::ZUQRankTableViewCell(const std::string& reuseIdentifier)
    : plat::TableViewCell(Style::Default, reuseIdentifier) {
  const double width = plat::Screen::main().bounds().size.width;
  setFrame({{0, 0}, {width, kRowHeight}});
  // Added before the number, which shares its frame and so is drawn on top of it.
  rankBackView_ = addTo<plat::ImageView>(*this, {{15, 18}, {20, 20}});
  rankLabel_ = addTo<plat::Label>(*this, {{15, 18}, {20, 20}});
  userImage_ = addTo<plat::ImageView>(*this, {{50, 8}, {40, 40}});
  nameLabel_ = addTo<plat::Label>(*this, {{100, 18}, {100, 20}});
  // The x of 0 is provisional; layoutOutlets moves the label to the right edge.
  infoLabel_ = addTo<plat::Label>(*this, {{0, 18}, {kValueWidth, 20}});
  rankLabel()->setTextAlignment(plat::TextAlignment::Center);
  rankLabel()->setFont(plat::Font::systemFont(14));
  nameLabel()->setFont(plat::Font::systemFont(14));
  infoLabel()->setFont(plat::Font::systemFont(14));
  infoLabel()->setTextAlignment(plat::TextAlignment::Right);
  layoutOutlets(width, 15);
}

void ZUQRankTableViewCell::layoutOutlets(double width, double valueRight) {
  // The value column is at least 60 wide and grows with its figure ("1234.50学时"), taking the
  // room from the name, so the figure and its unit are never cut.
  const auto info = infoLabel();
  // Rounded up so that a fraction of a point can't cut the text. At width 320 with 15 on the
  // right, a 60-point value starts at x 245 and the name gets 140 points; a value measuring 80.3
  // takes 81, starts at 224 and leaves the name 119. The 5 keeps a gap between the two.
  const double infoWidth =
      info ? std::max(kValueWidth, std::ceil(info->intrinsicContentSize().width)) : kValueWidth;
  if (info) info->setFrame({{width - valueRight - infoWidth, 18}, {infoWidth, 20}});
  if (const auto name = nameLabel())
    name->setFrame({{100, 18}, {std::max(0.0, width - valueRight - infoWidth - 100 - 5), 20}});
}

// Uses the cell's actual width, which can differ from the screen width assumed by the constructor.
void ZUQRankTableViewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  layoutOutlets(bounds().size.width, 15);
}

std::shared_ptr<ZUQRankTableViewCell> ZUQRankTableViewCell::dequeue(plat::TableView& table) {
  return dequeueOrBuild<ZUQRankTableViewCell>(table, kNibName);
}

namespace {

// Registers the nib when the first attempt yields nothing and tries once more. There is no
// fallback in code, so the result is null if the second attempt fails too.
template <class Cell>
std::shared_ptr<Cell> dequeueFromNib(plat::TableView& table) {
  if (auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::kNibName))) return cell;
  auto cell = Cell::fromNib();
  if (!cell) {
    Cell::registerNib();
    cell = Cell::fromNib();
  }
  return cell;
}

}  // namespace

// Can return null, unlike ZUQRankTableViewCell::dequeue.
std::shared_ptr<ZUQExamRankCell> dequeueExamRankCell(plat::TableView& table) {
  return dequeueFromNib<ZUQExamRankCell>(table);
}

std::shared_ptr<ZUQTrainLearnersTableViewCell> dequeueTrainLearnerCell(plat::TableView& table) {
  return dequeueFromNib<ZUQTrainLearnersTableViewCell>(table);
}
