#pragma once
// The post row of lists that mix sections: the post row with a button naming the post's
// section above its card. With the component's "forumInfoHide" the button is not shown and the
// card keeps its place at y 9. A tap on the name hands the post's section summary to
// `jumpToGroupBlock`.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "social/forum/postlist/PostListBaseCell.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SubscribeCell : public PostListBaseCell {
 public:
  static constexpr const char* kTitleColorKey = "forum_commonbutton_title_color";
  static constexpr const char* kButtonImage = "square_postcell_top.png";
  static constexpr double kButtonY = 12;
  static constexpr double kButtonHeight = 20;
  static constexpr double kTitleInset = 13;

  using JumpToGroup = std::function<void(const ForumSectionSummary& section)>;

  using PostListBaseCell::PostListBaseCell;
  std::string className() const override { return "SubscribeCell"; }

  void initSubViews() override;
  void drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post, const Comments& comments,
                            bool isHotPost) override;
  void groupButtonClick(plat::Control& sender);

  const std::shared_ptr<plat::Button>& groupButton() const { return groupButton_; }
  void setJumpToGroupBlock(JumpToGroup block) { jumpToGroupBlock_ = std::move(block); }

 private:
  std::shared_ptr<plat::Button> groupButton_;
  JumpToGroup jumpToGroupBlock_;
};
