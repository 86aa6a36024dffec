/*
 * Loads the forum categories and shows them as a tree with one current choice. Building the view
 * starts the request; the reply fills typeArray_, picks the first category and reloads the tree. A
 * tap then moves the check mark, records the new choice and, for a category with children, updates
 * the count of visible rows. The delegate hears of each new count through resetScrollViewFrame, as
 * the tree itself does not scroll. The nodes' isShow flags and rowCount_ must change together, or
 * the reported count drifts from the rows shown.
 */
#include "social/forum/sectioncreate/SectionCreateCategoryView.h"

#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectioncreate/SectionCategoryCell.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr std::uint64_t kWriteThreshold = 1000;

// The tree hands items out as plain objects; the nodes are this view's own and change only
// their expanded flag.
std::shared_ptr<UIForumCategoryInfo> nodeOf(const plat::TreeItem& item) {
  // Gives null for a null item or one of another type, so callers test the result.
  return std::dynamic_pointer_cast<UIForumCategoryInfo>(item);
}
plat::TreeItem itemOf(const std::shared_ptr<const UIForumCategoryInfo>& node) {
  // Children are stored as pointers to const, but the tree takes non-const items. The cast is
  // valid as long as no node was itself created as a const object.
  return std::const_pointer_cast<UIForumCategoryInfo>(node);
}

}  // namespace

// The delegate is stored before build, because build starts the request whose reply reports to it.
// The last argument is ignored.
std::shared_ptr<SectionCreateCategoryView> SectionCreateCategoryView::create(
    plat::Rect frame, const std::string& title, std::weak_ptr<SectionCreateCategoryViewDelegate> delegate,
    bool) {
  auto view = std::make_shared<SectionCreateCategoryView>(frame);
  view->delegate_ = std::move(delegate);
  view->build(title);
  return view;
}

void SectionCreateCategoryView::build(const std::string& title) {
  title_ = title;
  const plat::Rect b = bounds();
  lineView_ = SectionSeperatorLineView::create({0, 0, b.width(), SectionSeperatorLineView::kHeight}, title);
  addSubview(lineView_);
  initData();
  treeView_ = std::make_shared<plat::TreeView>(plat::Rect{0, 32, b.width(), b.height() - 32});
  const auto self = std::static_pointer_cast<SectionCreateCategoryView>(plat::shared(this));
  treeView_->setDataSource(std::static_pointer_cast<plat::TreeViewDataSource>(self));
  treeView_->setDelegate(std::static_pointer_cast<plat::TreeViewDelegate>(self));
  // With scrolling off, rows beyond the tree's frame cannot be reached, which is why row counts go
  // out to the delegate.
  treeView_->tableView()->setScrollEnabled(false);
  treeView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  addSubview(treeView_);
}

void SectionCreateCategoryView::initData(bool) {
  // Without a network nothing is requested and the current list stays as it was.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  // Each way out of the reply ends this timing: view gone, success and failure. A new exit must do
  // so too.
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTiming);
  // A weak pointer lets the view be destroyed while the request is pending; locking it in the
  // reply then keeps it alive until the callback returns.
  std::weak_ptr<SectionCreateCategoryView> weak =
      std::static_pointer_cast<SectionCreateCategoryView>(plat::shared(this));
  ForumServiceManager::currentManager()->sectionService()->getCategoryList(
      false, 0, kPageSize,
      [weak](const std::optional<std::vector<ForumCategoryInfo>>& categories) {
        const auto self = weak.lock();
        if (!self)
          return ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
        // The reply replaces the old list instead of adding to it, and a missing list counts as
        // empty.
        self->typeArray_.clear();
        for (const auto& category : categories.value_or(std::vector<ForumCategoryInfo>{}))
          self->typeArray_.push_back(UIForumCategoryInfo::initWithForumCategoryInfo(category));
        if (const auto delegate = self->delegate_.lock())
          delegate->resetScrollViewFrame(long(self->typeArray_.size()));
        self->rowCount_ = long(self->typeArray_.size());
        // The first category is the default choice. It must be set before reloadData, because
        // cellForItem reads selectedItem_ without a null test.
        if (!self->typeArray_.empty()) {
          self->selectedItem_ = self->typeArray_.front();
          self->selectedCategoryUUID_ = self->selectedItem_->uuid.value_or("");
        }
        self->treeView_->reloadData();
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
      },
      [weak](const plat::Error&) {
        ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTiming, "", kWriteThreshold);
        if (const auto self = weak.lock())
          QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(kGetListFailureKey),
                                        self);
      });
}

// With no categories, the heading and tree shrink to nothing. Otherwise both are laid out again
// from the current bounds, so call this after the view's size changes; a height of 300 leaves 268
// for the tree.
void SectionCreateCategoryView::resetFrame() {
  const plat::Rect b = bounds();
  if (typeArray_.empty()) {
    lineView_->setFrame({});
    treeView_->setFrame({});
    lineView_->setTitleLabelText("");
    return;
  }
  lineView_->setFrame({0, 0, b.width(), SectionSeperatorLineView::kHeight});
  treeView_->setFrame({0, 32, b.width(), b.height() - 32});
}

// Counts the rows below an item, not the item itself: its direct children plus, recursively, those
// under children marked as shown. Three children, one of them open with two of its own, give 5.
// The item's own isShow is not consulted.
long SectionCreateCategoryView::summaryCountWithItem(const UIForumCategoryInfo& item) {
  long count = long(item.forumCategoryList.size());
  for (const auto& child : item.forumCategoryList)
    if (child && child->isShow) count += summaryCountWithItem(*child);
  return count;
}

// A null item stands for the root, whose children are the top-level categories.
long SectionCreateCategoryView::numberOfChildrenOfItem(plat::TreeView&, const plat::TreeItem& item) {
  if (!item) return long(typeArray_.size());
  const auto node = nodeOf(item);
  return node ? long(node->forumCategoryList.size()) : 0;
}

plat::TreeItem SectionCreateCategoryView::childOfItem(plat::TreeView&, long index,
                                                      const plat::TreeItem& item) {
  // An index outside the list gives null at the root and below it alike.
  if (!item)
    return index >= 0 && std::size_t(index) < typeArray_.size() ? typeArray_[std::size_t(index)] : nullptr;
  const auto node = nodeOf(item);
  if (!node || index < 0 || std::size_t(index) >= node->forumCategoryList.size()) return nullptr;
  return itemOf(node->forumCategoryList[std::size_t(index)]);
}

plat::TableViewCellPtr SectionCreateCategoryView::cellForItem(plat::TreeView& tree,
                                                              const plat::TreeItem& item) {
  auto cell = std::dynamic_pointer_cast<SectionCategoryCell>(tree.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = SectionCategoryCell::create(kCellIdentifier);
  const auto node = nodeOf(item);
  const long level = tree.levelForItem(item);
  cell->drawSectionCategroycellWithName(node ? node->categoryName.value_or("") : "", level,
                                        tree.isCellForItemExpanded(item));
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  // Compares identifiers, not pointers, and checks only top-level rows when a cell is drawn.
  const bool chosen = level == 0 && node && node->uuid == selectedItem_->uuid;
  cell->markImageView()->setHidden(!chosen);
  cell->actionButton()->setHidden(true);
  return cell;
}

// The old mark is cleared before the new one is set, so tapping the chosen row again leaves it
// checked.
void SectionCreateCategoryView::didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto node = nodeOf(item);
  if (!node) return;
  // A row with no cell at the moment yields null and is skipped; its mark is decided when
  // cellForItem next draws it.
  if (const auto before = std::dynamic_pointer_cast<SectionCategoryCell>(tree.cellForItem(selectedItem_))) {
    before->markImageView()->setHidden(true);
    before->actionButton()->setHidden(true);
  }
  if (const auto cell = std::dynamic_pointer_cast<SectionCategoryCell>(tree.cellForItem(item))) {
    cell->markImageView()->setHidden(false);
    cell->actionButton()->setHidden(true);
  }
  selectedCategoryUUID_ = node->uuid.value_or("");
  if (!node->forumCategoryList.empty()) {
    // Measured before the flag flips. With 5 rows, opening a category with three closed children
    // reports 8, and closing it reports 5 again. Flags of inner nodes are left alone, so their
    // rows are counted in both directions.
    const long change = summaryCountWithItem(*node);
    rowCount_ += node->isShow ? -change : change;
    node->isShow = !node->isShow;
    if (const auto delegate = delegate_.lock()) delegate->resetScrollViewFrame(rowCount_);
  }
  // Replaced last, since the step that clears the old mark needs the previous item.
  selectedItem_ = node;
}
