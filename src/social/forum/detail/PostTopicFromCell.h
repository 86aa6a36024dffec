#pragma once
// The origin row of the post detail page: a top rule and one line naming the post's section.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class PostTopicFromCell : public plat::TableViewCell {
 public:
  static constexpr double kHeight = 33;
  static constexpr const char* kLabelColorKey = "forum_topicfromcell_label";
  static constexpr const char* kLineColorKey = "forum_topicfromcell_line";

  PostTopicFromCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "PostTopicFromCell"; }

  void drawCellWithData(const std::string& text);

  const std::shared_ptr<plat::Label>& label() const { return label_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

 private:
  std::shared_ptr<plat::Label> label_;
  std::shared_ptr<plat::View> lineView_;
};
