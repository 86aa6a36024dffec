#pragma once
// The base of the detail page's post and thread cells: the author header (avatar, name, time,
// the author tag and the "top" and "fine" tags), made with the cell at a zero frame and laid out
// by the subclass when it draws. The avatar and the name take one-finger taps that reach the
// tap hooks, which do nothing here.

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class PostBaseCell : public plat::TableViewCell {
 public:
  static constexpr const char* kTagTextColorKey = "forum_postbasecell_textcolor";
  static constexpr const char* kLandlordColorKey = "forum_detailConentCell_landlord_color";

  // initWithStyle:reuseIdentifier: followed by initSubViews.
  template <class Cell = PostBaseCell>
  static std::shared_ptr<Cell> create(Style style = Style::Default, std::string reuseIdentifier = "") {
    auto cell = std::make_shared<Cell>(style, std::move(reuseIdentifier));
    cell->initSubViews();
    return cell;
  }

  PostBaseCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "PostBaseCell"; }

  virtual void initSubViews();
  // Each answers the height it used; the base draws nothing.
  virtual double drawCellWithData(const plat::Value& data);
  virtual double drawSendingCellWithData(const plat::Value& data);
  // The bottom of the author header.
  virtual double drawPersonInfoPart();
  virtual void onFaceImageClick(plat::GestureRecognizer& recognizer);
  virtual void onNameLableClick(plat::GestureRecognizer& recognizer);

  const std::shared_ptr<plat::ImageView>& faceImageView() const { return faceImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& landlord() const { return landlord_; }
  const std::shared_ptr<plat::Label>& typeOfPosts() const { return typeOfPosts_; }
  const std::shared_ptr<plat::Label>& typeOfPosts_honour() const { return typeOfPosts_honour_; }

 private:
  std::shared_ptr<plat::ImageView> faceImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Label> landlord_;
  std::shared_ptr<plat::Label> typeOfPosts_;
  std::shared_ptr<plat::Label> typeOfPosts_honour_;
};
