#pragma once
// A row of the circle picker: the circle's name, a check mark and a separator line.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MicroblogUserCircleCell : public plat::TableViewCell {
 public:
  static constexpr const char* kLineColorKey = "microblog_relationship_cell_line_color";
  static constexpr const char* kTitleFontKey = "character_13";

  explicit MicroblogUserCircleCell(Style style = Style::Default, std::string reuseIdentifier = "");
  std::string className() const override { return "MicroblogUserCircleCell"; }
  void layoutSubviews() override;

  std::shared_ptr<plat::Label> titlebel;
  std::shared_ptr<plat::ImageView> tagImageView;
  std::shared_ptr<plat::ImageView> lineImageView;
};
