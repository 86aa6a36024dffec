#pragma once
// The organisation tree's items and the chain of cell handlers that answers for them. Items are
// of two kinds: IMDisplayOrgNode (a node row) and UCUser (a user row). Each handler answers the
// items of its own kind and hands any other item to the next one; the base answers nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/ui/common/IMOrgUserCheckStatus.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/ViewController.h"

class UCOrgNode;
class UCUser;

// One organisation node as a tree row.
class IMDisplayOrgNode : public plat::Object {
 public:
  std::string className() const override { return "IMDisplayOrgNode"; }
  std::shared_ptr<UCOrgNode> orgNode;
  // The node's sub-nodes (IMDisplayOrgNode, sorted) then its users (UCUser, in the service's
  // order), as last loaded; empty until the first expansion.
  std::vector<plat::TreeItem> childArray;
  bool isExpand = false;
  // The sort key: the node name's pinyin key.
  std::string orgNodeNameFull;
  // Set while its children load, so a second tap starts nothing.
  bool isLoading = false;

  // Wraps and sorts nodes by their keys, as plain strings.
  static std::vector<std::shared_ptr<IMDisplayOrgNode>> sortedNodes(
      const std::vector<std::shared_ptr<UCOrgNode>>& nodes);
};

class IMOrgBaseCellHandler {
 public:
  IMOrgBaseCellHandler(std::weak_ptr<plat::ViewController> controller,
                       std::shared_ptr<IMOrgBaseCellHandler> nextHandler);
  virtual ~IMOrgBaseCellHandler() = default;
  virtual plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item);
  virtual long numberOfChildrenOfItem(const plat::TreeItem& item);
  virtual plat::TreeItem childOfItem(long index, const plat::TreeItem& item);
  virtual double heightForRowForItem(const plat::TreeItem& item);
  virtual void didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item);
  virtual void didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item);
  virtual void didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item);

  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<IMOrgBaseCellHandler>& nextHandler() const { return nextHandler_; }

 protected:
  std::weak_ptr<plat::ViewController> controller_;
  std::shared_ptr<IMOrgBaseCellHandler> nextHandler_;
};

class IMOrgNodeCellHandler : public IMOrgBaseCellHandler {
 public:
  using IMOrgBaseCellHandler::IMOrgBaseCellHandler;
  plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  long numberOfChildrenOfItem(const plat::TreeItem& item) override;
  plat::TreeItem childOfItem(long index, const plat::TreeItem& item) override;
  double heightForRowForItem(const plat::TreeItem& item) override;
  void didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  // "%@ [%tu]" with the name and its user count when that is not 0, else the name.
  static std::string nodeText(const UCOrgNode& node);
};

class IMUserCellHandler : public IMOrgBaseCellHandler {
 public:
  using IMOrgBaseCellHandler::IMOrgBaseCellHandler;
  plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  long numberOfChildrenOfItem(const plat::TreeItem& item) override;
  plat::TreeItem childOfItem(long index, const plat::TreeItem& item) override;
  double heightForRowForItem(const plat::TreeItem& item) override;
  void didExpandRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didCollapseRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  void didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;

  bool isOrgUserCodeVisible = false;
  std::weak_ptr<IMOrgUserCellStatusDelegate> delegate;
};
