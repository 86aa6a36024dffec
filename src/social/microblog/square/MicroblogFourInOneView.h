#pragma once
// The square's entry strip (its table header): entry buttons a third of the screen wide on a
// white band, scrolling sideways when there are more than three. With advertisements above it a
// 10-point gap stays under the band.

#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "social/microblog/square/MicroblogFourInOneItemView.h"

class MicroblogFourInOneViewDelegate {
 public:
  virtual ~MicroblogFourInOneViewDelegate() = default;
  virtual void onClickItemViewToJump(const MicroblogSquareCategoryItemInfo&) {}
};

class MicroblogFourInOneView : public plat::ScrollView {
 public:
  explicit MicroblogFourInOneView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogFourInOneView"; }

  void redrawViewWithArray(const std::vector<MicroblogSquareCategoryItemInfo>& items, bool isHaveAD);
  void drawFourInOneViewWithArray(const std::vector<MicroblogSquareCategoryItemInfo>& items);
  // Every button whose entry has the id redraws its tip from `info`.
  void refreshViewWithItemInfo(const MicroblogSquareCategoryItemInfo& info);
  void onClickItemView(const MicroblogFourInOneItemView& view);

  void setItemDelegate(std::weak_ptr<MicroblogFourInOneViewDelegate> delegate) {
    itemDelegate_ = std::move(delegate);
  }
  const std::shared_ptr<plat::View>& bgView() const { return bgView_; }
  const std::vector<std::shared_ptr<MicroblogFourInOneItemView>>& itemViewArray() const {
    return itemViewArray_;
  }

 private:
  std::weak_ptr<MicroblogFourInOneViewDelegate> itemDelegate_;
  std::shared_ptr<plat::View> bgView_;
  std::vector<std::shared_ptr<MicroblogFourInOneItemView>> itemViewArray_;
};
