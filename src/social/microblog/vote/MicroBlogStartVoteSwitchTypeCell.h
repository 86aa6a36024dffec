#pragma once
// A two-choice row of the create-vote form: a title and two buttons of which exactly one is
// selected (the first at start); a change of choice calls the block, a tap on the selected one
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class MicroBlogStartVoteSwitchTypeCell : public plat::View {
 public:
  explicit MicroBlogStartVoteSwitchTypeCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteSwitchTypeCell"; }
  const std::vector<std::string>& selectButtonTitles() const { return selectButtonTitles_; }
  void setSelectButtonTitles(std::vector<std::string> titles);
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::uint64_t originalIndex() const { return originalIndex_; }
  // 1 selects the second choice; other values are only kept.
  void setOriginalIndex(std::uint64_t index);
  // Told on every change of choice (the page flips its own value).
  std::function<void()> typeDidChangeBlock;
  void switchButtonClick(plat::Control& sender);
  void layoutSubviews() override;
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Button>& switchButtonOne() const { return switchButtonOne_; }
  const std::shared_ptr<plat::Button>& switchButtonTwo() const { return switchButtonTwo_; }

 private:
  std::vector<std::string> selectButtonTitles_;
  std::string title_;
  std::uint64_t originalIndex_ = 0;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Button> switchButtonOne_;
  std::shared_ptr<plat::Button> switchButtonTwo_;
  plat::ViewPtr separator_;
};
