#pragma once
// The player's settings panel: a full-screen landscape shade with a box of option groups, each a
// row of mutually exclusive option buttons (tag 100 × (group + 1) + option). A press selects the
// option within its group and tells the delegate (row: option, section: group); the panel stays
// until the delegate removes it. The close button sends the close analytics of the course kind,
// tells the delegate row and section −1 and removes the panel.
//
// A group is {"optionTitle": text, "optionValueArr": [texts], "optionSelect": index}.

#include <memory>
#include <string>
#include <vector>

#include "elearning/video/View/VMButton.h"
#include "platform/base/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VMOptionSelectView;

class VMOptionSelectViewDelegate {
 public:
  virtual ~VMOptionSelectViewDelegate() = default;
  virtual void VMOptionSelectViewSelectIndexPath(VMOptionSelectView& /*view*/,
                                                 plat::IndexPath /*indexPath*/) {}
};

class VMOptionSelectView : public plat::View {
 public:
  static constexpr long kGroupTagStep = 100;

  explicit VMOptionSelectView(plat::Rect frame = {});
  static std::shared_ptr<VMOptionSelectView> initWithTitle(
      const std::string& title, plat::Value dataArr,
      const std::shared_ptr<VMOptionSelectViewDelegate>& delegate);
  std::string className() const override { return "VMOptionSelectView"; }

  const std::string& title() const { return title_; }
  const plat::Value& dataArr() const { return dataArr_; }
  std::int32_t parentType() const { return parentType_; }
  void setParentType(std::int32_t type) { parentType_ = type; }
  const std::shared_ptr<VMButton>& closeButton() const { return closeButton_; }
  // The option buttons of every group, in order.
  const std::vector<std::vector<std::shared_ptr<plat::Button>>>& optionButtons() const { return buttons_; }

 private:
  void build();
  void optionPressed(plat::Control& sender);
  void closePressed();

  std::string title_;
  plat::Value dataArr_;
  std::int32_t parentType_ = 0;
  std::weak_ptr<VMOptionSelectViewDelegate> delegate_;
  std::shared_ptr<VMButton> closeButton_;
  std::vector<std::vector<std::shared_ptr<plat::Button>>> buttons_;
};
