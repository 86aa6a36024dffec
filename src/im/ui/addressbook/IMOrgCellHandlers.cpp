/*
 * Fills, sizes and tracks the rows of an organisation tree. A dynamic cast on the item decides
 * which handler answers; at the end of the chain an unclaimed item gets a plain cell, no children
 * and zero height. Whether a node is expanded is kept on its row object and not on its cell, so a
 * reused cell can be drawn with the right arrow. Check marks are asked of the delegate when a user
 * row is built or tapped, and no handler stores them. Children are read from childArray as it
 * stands, so it has to be filled before the tree asks for them.
 */
#include "im/ui/addressbook/IMOrgCellHandlers.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/ui/addressbook/IMOrgCells.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// One reuse identifier per row class, so a dequeued cell has the class its handler expects; the
// cast after each dequeue turns anything else into a fresh cell.
constexpr const char* kNodeCell = "IMOrgNodeCell";
constexpr const char* kUserCell = "IMOrgUserCell";

// A negative level is raised to 0 before the cast. Unsigned, -1 would become a huge number and the
// cell's indent would push its content far out of view.
std::uint64_t levelOf(plat::TreeView& tree, const plat::TreeItem& item) {
  return static_cast<std::uint64_t>(std::max(0L, tree.levelForItem(item)));
}

}  // namespace

// Null nodes are dropped, so the result can be shorter than the input. Each call makes new row
// objects, which start collapsed and without children.
std::vector<std::shared_ptr<IMDisplayOrgNode>> IMDisplayOrgNode::sortedNodes(
    const std::vector<std::shared_ptr<UCOrgNode>>& nodes) {
  std::vector<std::shared_ptr<IMDisplayOrgNode>> rows;
  for (const auto& node : nodes) {
    if (!node) continue;
    auto row = std::make_shared<IMDisplayOrgNode>();
    row->orgNode = node;
    // The key is worked out once per row here, not on every comparison during the sort. A nameless
    // node gets an empty key and so sorts before the named ones.
    row->orgNodeNameFull = node->nodeName.empty() ? "" : zxu_pinyinKey(node->nodeName);
    rows.push_back(std::move(row));
  }
  // Stable, so nodes with equal keys keep the order they came in. The comparison is by character
  // code: "B" would come before "a".
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->orgNodeNameFull < b->orgNodeNameFull; });
  return rows;
}

// The controller is held weakly, so the chain does not keep the page alive. The next handler is
// owned, so holding the first handler keeps the whole chain; since it is passed in here, a chain
// is built from its last handler to its first.
IMOrgBaseCellHandler::IMOrgBaseCellHandler(std::weak_ptr<plat::ViewController> controller,
                                           std::shared_ptr<IMOrgBaseCellHandler> nextHandler)
    : controller_(std::move(controller)), nextHandler_(std::move(nextHandler)) {}

plat::TableViewCellPtr IMOrgBaseCellHandler::cellForItem(plat::TreeView&, const plat::TreeItem&) {
  return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "BaseCell");
}
long IMOrgBaseCellHandler::numberOfChildrenOfItem(const plat::TreeItem&) {
  return 0;
}
plat::TreeItem IMOrgBaseCellHandler::childOfItem(long, const plat::TreeItem&) {
  return nullptr;
}
double IMOrgBaseCellHandler::heightForRowForItem(const plat::TreeItem&) {
  return 0;
}
void IMOrgBaseCellHandler::didExpandRowForItem(plat::TreeView&, const plat::TreeItem&) {}
void IMOrgBaseCellHandler::didCollapseRowForItem(plat::TreeView&, const plat::TreeItem&) {}
// Clears the highlight at once, without animation, and does nothing else with the tap.
void IMOrgBaseCellHandler::didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  tree.deselectRowForItem(item, false);
}

// ---- nodes

std::string IMOrgNodeCellHandler::nodeText(const UCOrgNode& node) {
  if (node.userAmount == 0) return node.nodeName;
  return node.nodeName + " [" + std::to_string(node.userAmount) + "]";
}

plat::TableViewCellPtr IMOrgNodeCellHandler::cellForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMDisplayOrgNode>(item);
  if (!row)
    return nextHandler_ ? nextHandler_->cellForItem(tree, item)
                        : IMOrgBaseCellHandler::cellForItem(tree, item);
  // The pool may be empty or hand back another class; both leave a null pointer, and a new cell is
  // made.
  auto cell = std::dynamic_pointer_cast<IMOrgNodeCell>(tree.dequeueReusableCell(kNodeCell));
  if (!cell) cell = std::make_shared<IMOrgNodeCell>(plat::TableViewCell::Style::Default, kNodeCell);
  if (row->orgNode) {
    cell->nodeId = row->orgNode->nodeId;
    cell->nodeName()->setText(nodeText(*row->orgNode));
  }
  cell->setLevel(levelOf(tree, item));
  // Set on every fill, because a reused cell still shows the arrow of the node it displayed
  // before.
  cell->updateExpandIcon(row->isExpand);
  return cell;
}

long IMOrgNodeCellHandler::numberOfChildrenOfItem(const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMDisplayOrgNode>(item);
  if (!row) return nextHandler_ ? nextHandler_->numberOfChildrenOfItem(item) : 0;
  ZXU_LOG_VERBOSE("x  == {}", row->childArray.size());
  return static_cast<long>(row->childArray.size());
}

plat::TreeItem IMOrgNodeCellHandler::childOfItem(long index, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMDisplayOrgNode>(item);
  if (!row) return nextHandler_ ? nextHandler_->childOfItem(index, item) : nullptr;
  // Compared as signed values, so a negative index is refused instead of wrapping round. With 3
  // children, only 0 to 2 give a row.
  if (index < 0 || index >= static_cast<long>(row->childArray.size())) return nullptr;
  return row->childArray[static_cast<std::size_t>(index)];
}

double IMOrgNodeCellHandler::heightForRowForItem(const plat::TreeItem& item) {
  if (!std::dynamic_pointer_cast<IMDisplayOrgNode>(item))
    return nextHandler_ ? nextHandler_->heightForRowForItem(item) : 0;
  return IMOrgNodeCell::cellHeight();
}

void IMOrgNodeCellHandler::didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMDisplayOrgNode>(item);
  if (!row) {
    if (nextHandler_) nextHandler_->didExpandRowForItem(tree, item);
    return;
  }
  const long level = tree.levelForItem(item);
  // Only the top two levels are tracked; expanding a node at level 2 or deeper logs nothing.
  if (level == 0) IMTrackEventManager::trackingEventName("IM_org_search", "一级组织");
  if (level == 1) IMTrackEventManager::trackingEventName("IM_org_search", "二级组织");
  // The tree may have no cell for this item at the moment. The arrow is then skipped, and the flag
  // set below lets cellForItem draw it later.
  if (const auto cell = std::dynamic_pointer_cast<IMOrgNodeCell>(tree.cellForItem(item)))
    cell->updateExpandIcon(true);
  row->isExpand = true;
}

void IMOrgNodeCellHandler::didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto row = std::dynamic_pointer_cast<IMDisplayOrgNode>(item);
  if (!row) {
    if (nextHandler_) nextHandler_->didCollapseRowForItem(tree, item);
    return;
  }
  if (const auto cell = std::dynamic_pointer_cast<IMOrgNodeCell>(tree.cellForItem(item)))
    cell->updateExpandIcon(false);
  row->isExpand = false;
}

// ---- users

plat::TableViewCellPtr IMUserCellHandler::cellForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto user = std::dynamic_pointer_cast<UCUser>(item);
  if (!user)
    return nextHandler_ ? nextHandler_->cellForItem(tree, item)
                        : IMOrgBaseCellHandler::cellForItem(tree, item);
  auto cell = std::dynamic_pointer_cast<IMOrgUserCell>(tree.dequeueReusableCell(kUserCell));
  if (!cell) cell = std::make_shared<IMOrgUserCell>(plat::TableViewCell::Style::Default, kUserCell);
  cell->nameLabel()->setText(user->uce_displayName().value_or(""));
  cell->faceContentView()->setAvatarWithUid(user->uid());
  cell->setLevel(levelOf(tree, item));
  const auto host = delegate.lock();
  // With no delegate, or one that does not answer, the status is None, which also hides a check
  // box left over from the cell's previous user.
  cell->updateCheckStatus(host && host->answersGetUserCheckStatus() ? host->getUserCheckStatus(user)
                                                                    : IMOrgUserCheckStatusNone);
  // Comes after the calls that lay the cell out; it marks the cell for another layout, in which
  // the name and the code share the width anew.
  cell->setOrgUserCodeLabelText(IMOrgUserCodeText(*user, isOrgUserCodeVisible));
  return cell;
}

long IMUserCellHandler::numberOfChildrenOfItem(const plat::TreeItem& item) {
  // A user is a leaf. Answering 0 here, and null in childOfItem, ends the question without asking
  // the rest of the chain.
  if (std::dynamic_pointer_cast<UCUser>(item)) return 0;
  return nextHandler_ ? nextHandler_->numberOfChildrenOfItem(item) : 0;
}

plat::TreeItem IMUserCellHandler::childOfItem(long index, const plat::TreeItem& item) {
  if (std::dynamic_pointer_cast<UCUser>(item)) return nullptr;
  return nextHandler_ ? nextHandler_->childOfItem(index, item) : nullptr;
}

double IMUserCellHandler::heightForRowForItem(const plat::TreeItem& item) {
  if (std::dynamic_pointer_cast<UCUser>(item)) return IMOrgUserCell::cellHeight();
  return nextHandler_ ? nextHandler_->heightForRowForItem(item) : 0;
}

void IMUserCellHandler::didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  if (!std::dynamic_pointer_cast<UCUser>(item) && nextHandler_) nextHandler_->didExpandRowForItem(tree, item);
}

void IMUserCellHandler::didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  if (!std::dynamic_pointer_cast<UCUser>(item) && nextHandler_)
    nextHandler_->didCollapseRowForItem(tree, item);
}

void IMUserCellHandler::didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) {
  const auto user = std::dynamic_pointer_cast<UCUser>(item);
  if (!user) {
    if (nextHandler_)
      nextHandler_->didSelectRowForItem(tree, item);
    else
      IMOrgBaseCellHandler::didSelectRowForItem(tree, item);
    return;
  }
  IMTrackEventManager::trackingEventName("IM_org_search", "个人");
  const auto host = delegate.lock();
  // The delegate decides what the tap means and returns the resulting status, which is drawn
  // straight onto the cell, so the row needs no reload.
  const IMOrgUserCheckStatus status =
      host && host->answersDidSelectUser() ? host->didSelectUser(user) : IMOrgUserCheckStatusNone;
  if (const auto cell = std::dynamic_pointer_cast<IMOrgUserCell>(tree.cellForItem(item)))
    cell->updateCheckStatus(status);
  tree.deselectRowForItem(item, false);
}
