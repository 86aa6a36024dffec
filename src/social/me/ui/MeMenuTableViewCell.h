#pragma once
// A menu row of the Me page: a card with an optional icon, the item's name, an optional remark
// after it and, at the right, one marker (an arrow, a dot or a count bubble). Also the
// stand-alone settings row. The card spans the main screen's width less 4 points on each side;
// frames follow the row's height whenever the row lays out.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/CountBubble.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/me/ui/MeUICategoryInfo.h"

namespace plat {
class WebImageOperation;
}

class MeMenuTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MeMenuCell";
  static constexpr const char* kSettingsAddress = "cmp://rar.od.irodov.appsetting/appsetting";
  static constexpr const char* kArrowImage = "me_menucell_more";
  static constexpr const char* kDotImage = "me_cell_notify";
  static constexpr double kNameFontSize = 16;
  static constexpr double kRemarkFontSize = 10;
  static constexpr std::int64_t kIconSize = 80;

  enum class Marker { None, Arrow, Dot, Count };

  explicit MeMenuTableViewCell(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);
  ~MeMenuTableViewCell() override;
  std::string className() const override { return "MeMenuTableViewCell"; }

  void drawCellWithItemInfo(const MeUIMyPageItemInfo& item, bool isHavePic, bool isHaveNewApp);
  void drawCellWithTitle(const std::string& title, bool isHaveNewApp);
  // n in decimal below 100, else "99+".
  static std::string countString(std::int64_t n);
  void clearSubViews();
  void layoutSubviews() override;

  Marker marker() const { return marker_; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }
  const std::shared_ptr<plat::Label>& remarkLabel() const { return remarkLabel_; }
  const std::shared_ptr<plat::ImageView>& tagImageView() const { return tagImageView_; }
  const std::shared_ptr<plat::CountBubble>& badgeView() const { return badgeView_; }
  const std::shared_ptr<plat::ImageView>& lineView() const { return lineView_; }

 private:
  void place();
  void setMarker(Marker marker, const std::string& count = "");

  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> iconImageView_;
  std::shared_ptr<plat::Label> titleLable_;
  std::shared_ptr<plat::Label> remarkLabel_;
  std::shared_ptr<plat::ImageView> tagImageView_;
  std::shared_ptr<plat::CountBubble> badgeView_;
  std::shared_ptr<plat::ImageView> lineView_;
  std::shared_ptr<plat::WebImageOperation> iconLoad_;

  // What the last draw asked for; frames come from it at layout.
  enum class Kind { Nothing, Item, Settings } kind_ = Kind::Nothing;
  bool withIcon_ = false;
  std::string name_;
  std::string remark_;
  Marker marker_ = Marker::None;
};
