#pragma once
// The expandable header row of the create-vote form: a title and an arrow that points up while
// expanded; a tap tells the block whether the row was expanded before it.
#include <functional>
#include <memory>
#include <string>
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MicroBlogStartVoteExpandableCell : public plat::View {
 public:
  explicit MicroBlogStartVoteExpandableCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteExpandableCell"; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Told whether the row was expanded before the tap.
  std::function<void(bool)> clickBlock;
  void singleTap();
  void layoutSubviews() override;
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& rightImageView() const { return rightImageView_; }
  const std::shared_ptr<plat::Control>& tapControl() const { return tapControl_; }

 private:
  std::string title_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> rightImageView_;
  std::shared_ptr<plat::Control> tapControl_;
  plat::ViewPtr separator_;
};
