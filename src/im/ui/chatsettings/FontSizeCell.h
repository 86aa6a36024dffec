#pragma once
// A sample chat bubble of the font size page, drawn at 14 + the stored step: the user's own
// message on the right (type 1), another user's on the left (type 2).

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

struct FontSizeCellModel {
  std::string content;
  // 1 own message, 2 another user's.
  std::int64_t type = 0;
};

class FontSizeCell : public plat::TableViewCell {
 public:
  static std::shared_ptr<FontSizeCell> create(const std::string& reuseIdentifier);
  FontSizeCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "FontSizeCell"; }

  const FontSizeCellModel& model() const { return model_; }
  // Lays the cell out for the model and sets calHeight.
  void setModel(FontSizeCellModel model);
  double calHeight = 0;

  std::shared_ptr<CircleAvatarView> headImageView;
  std::shared_ptr<plat::ImageView> contentImageView;
  std::shared_ptr<plat::Label> contentLable;

  // The sample text size of a step.
  static double fontSizeForStep(std::int64_t step) { return 14 + static_cast<double>(step); }

 private:
  void build();
  FontSizeCellModel model_;
};
