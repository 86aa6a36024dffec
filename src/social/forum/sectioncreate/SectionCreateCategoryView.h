#pragma once
// The category block of the section creation form: the forum's categories (one page of 20) as
// an expandable tree under a title line. Exactly one category, at any depth, is chosen; choosing
// a parent also opens or closes it. The tree never scrolls: whenever the number of rows shown
// changes, the delegate (the form) is asked to give the block 44 points a row plus the title.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/TreeView.h"
#include "platform/ui/View.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/sectioncreate/SectionSeperatorLineView.h"

class SectionCreateCategoryViewDelegate {
 public:
  virtual ~SectionCreateCategoryViewDelegate() = default;
  virtual void resetScrollViewFrame(long rowCount) = 0;
};

class SectionCreateCategoryView : public plat::View,
                                  public plat::TreeViewDataSource,
                                  public plat::TreeViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "TableSampleIndentifier";
  static constexpr const char* kGetListFailureKey = "SectionCreateCategoryView.GetListFailure";
  static constexpr const char* kTiming = "论坛UI-获取版块的类别列表";
  static constexpr std::uint32_t kPageSize = 20;
  static constexpr double kRowHeight = 44;

  // initWithFrame:title:isCommunity: — loads the list at once; the flag changes nothing.
  static std::shared_ptr<SectionCreateCategoryView> create(
      plat::Rect frame, const std::string& title, std::weak_ptr<SectionCreateCategoryViewDelegate> delegate,
      bool isCommunity = true);
  explicit SectionCreateCategoryView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionCreateCategoryView"; }

  const std::shared_ptr<SectionSeperatorLineView>& lineView() const { return lineView_; }
  const std::shared_ptr<plat::TreeView>& treeView() const { return treeView_; }
  const std::vector<std::shared_ptr<UIForumCategoryInfo>>& typeArray() const { return typeArray_; }
  const std::string& selectedCategoryUUID() const { return selectedCategoryUUID_; }
  const std::shared_ptr<UIForumCategoryInfo>& selectedItem() const { return selectedItem_; }
  long rowCount() const { return rowCount_; }

  void initData(bool flag = false);
  void resetFrame();
  // The rows that show when the node is expanded: its children and, below each expanded
  // child, that child's own.
  static long summaryCountWithItem(const UIForumCategoryInfo& item);

  long numberOfChildrenOfItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  plat::TreeItem childOfItem(plat::TreeView& tree, long index, const plat::TreeItem& item) override;
  plat::TableViewCellPtr cellForItem(plat::TreeView& tree, const plat::TreeItem& item) override;
  bool canEditRowForItem(plat::TreeView&, const plat::TreeItem&) override { return false; }
  double heightForRowForItem(plat::TreeView&, const plat::TreeItem&) override { return kRowHeight; }
  void didSelectRowForItem(plat::TreeView& tree, const plat::TreeItem& item) override;

 private:
  void build(const std::string& title);
  std::string title_;
  std::shared_ptr<SectionSeperatorLineView> lineView_;
  std::shared_ptr<plat::TreeView> treeView_;
  std::vector<std::shared_ptr<UIForumCategoryInfo>> typeArray_;
  std::string selectedCategoryUUID_;
  std::shared_ptr<UIForumCategoryInfo> selectedItem_ = std::make_shared<UIForumCategoryInfo>();
  long rowCount_ = 0;
  std::weak_ptr<SectionCreateCategoryViewDelegate> delegate_;
};
