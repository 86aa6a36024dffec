#pragma once
// The one row of a message list that holds no records: a picture over the whole row but for 20
// points above and below, with the list's tip centred in its top part (150 points high, 120 on a
// screen of 480 points or less).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyMessageBoxEmptyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kPictureImage = "mymessage_empty_cell_bg.png";
  static constexpr const char* kTipColorKey = "forum_mymessageboxemptycell_tiplabel";

  // initWithStyle:reuseIdentifier:
  MyMessageBoxEmptyCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "MyMessageBoxEmptyCell"; }

  const std::shared_ptr<plat::ImageView>& topImageView() const { return topImageView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }

 private:
  std::shared_ptr<plat::ImageView> topImageView_;
  std::shared_ptr<plat::Label> tipLabel_;
};
