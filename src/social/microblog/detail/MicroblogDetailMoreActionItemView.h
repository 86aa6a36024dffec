#pragma once
// One action of the more-actions sheet: a 52-point icon button over its title. Kinds: 0
// favourite, 1 delete, 2 report, 3 follow, 4 forward; another kind leaves the item empty.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MicroblogDetailMoreActionItemView : public plat::View {
 public:
  static constexpr double kIconHeight = 52;
  static constexpr double kTitleHeight = 20;

  explicit MicroblogDetailMoreActionItemView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogDetailMoreActionItemView"; }

  void drawActionItemViewWithType(std::uint64_t kind);
  void onClickIconImageView();

  std::function<void(std::uint64_t kind)> clickActionIcon;
  std::uint64_t actionType() const { return actionType_; }
  const std::shared_ptr<plat::Button>& iconButton() const { return iconButton_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  void layoutSubviews() override;

 private:
  void initSubViews();

  std::shared_ptr<plat::Button> iconButton_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::uint64_t actionType_ = 0;
};
