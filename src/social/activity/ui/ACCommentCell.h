#pragma once
// One comment: the author's round avatar (a tap opens the author's page through the block), the
// name, the text and its relative time. Signed-out readers get names from the personal-page
// service; a name that arrives after the cell moved on to another author is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/interaction/CmtIrtCommentModels.h"

class ACCommentCell : public plat::TableViewCell {
 public:
  static constexpr const char* kTimePattern = "yyyy-MM-dd'T'HH:mm:ss.SSSZ";
  static constexpr double kContentTop = 27;
  static constexpr double kMinContentHeight = 14;

  explicit ACCommentCell(Style style = Style::Default, std::string reuseIdentifier = "");
  std::string className() const override { return "ACCommentCell"; }

  void setupValue(const CmtIrtComment& comment);
  // 61 below a text height of 14, else the text height + 47.
  double getCellHeightWithString(const std::string& text) const;
  // The size of the text laid out at the width (system font 12 without a font).
  static plat::Size sizeWithFont(const std::optional<plat::Font>& font, double width,
                                 const std::string& text);
  void onTapAvatar();

  std::function<void(const plat::Value& sender, std::int64_t uid)> onTapAvatarBlock;
  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Control>& avatarControl() const { return avatarControl_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  std::int64_t uid() const { return uid_; }

 private:
  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::Control> avatarControl_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> contentLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::int64_t uid_ = 0;
};
