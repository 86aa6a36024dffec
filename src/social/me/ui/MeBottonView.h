#pragma once
// A two-button bar (add friend, chat) of the Me component; both buttons only say the function is
// being built. No page places it yet.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class MeBottonView : public plat::View {
 public:
  static std::shared_ptr<MeBottonView> initWithFrame(plat::Rect frame);
  explicit MeBottonView(plat::Rect frame);
  std::string className() const override { return "MeBottonView"; }

  const std::shared_ptr<plat::Button>& addFriendButton() const { return addFriendButton_; }
  const std::shared_ptr<plat::Button>& chatButton() const { return chatButton_; }
  const std::shared_ptr<plat::ImageView>& horizontalLine() const { return horizontalLine_; }
  const std::shared_ptr<plat::ImageView>& verticalLine() const { return verticalLine_; }

 private:
  static void showBuilding();

  std::shared_ptr<plat::Button> addFriendButton_;
  std::shared_ptr<plat::Button> chatButton_;
  std::shared_ptr<plat::ImageView> horizontalLine_;
  std::shared_ptr<plat::ImageView> verticalLine_;
};
