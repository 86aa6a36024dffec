#pragma once
// A button row of the create-vote form: one titled button on the left that calls the block.
#include <functional>
#include <memory>
#include <string>
#include "platform/ui/Button.h"

class MicroBlogStartVoteAddMoreCell : public plat::View {
 public:
  explicit MicroBlogStartVoteAddMoreCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteAddMoreCell"; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::function<void()> addMoreBlock;
  void addMoreButtonClick();
  void layoutSubviews() override;
  const std::shared_ptr<plat::Button>& addMoreButton() const { return addMoreButton_; }

 private:
  std::string title_;
  std::shared_ptr<plat::Button> addMoreButton_;
  plat::ViewPtr separator_;
};
