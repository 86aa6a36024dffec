#pragma once
// One entry button of the square's strip: a round icon (its content-service picture, or a
// built-in picture chosen by the address's host when that fails), the name under it and the
// unread tip ("microblog_square_notify") while the entry has news.

#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/square/MicroblogSquareCategoryItemInfo.h"

class MicroblogFourInOneItemView : public plat::Button {
 public:
  static constexpr long long kIconSize = 120;
  static constexpr const char* kTipImage = "microblog_square_notify";
  static constexpr const char* kDefaultIcon = "microblog_image_default";

  // Builds the subviews for the frame it is given.
  explicit MicroblogFourInOneItemView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogFourInOneItemView"; }

  void drawFourInOneItemViewWithItemInfo(const MicroblogSquareCategoryItemInfo& info);
  // Only the tip follows `info`; the entry kept stays.
  void refreshItemView(const MicroblogSquareCategoryItemInfo& info);
  // The built-in icon of an address: by host for the forum, news and activity components.
  static std::string fallbackIconName(const std::string& address);

  const std::optional<MicroblogSquareCategoryItemInfo>& pageItemInfo() const { return pageItemInfo_; }
  const std::shared_ptr<plat::ImageView>& itemImageView() const { return itemImageView_; }
  const std::shared_ptr<plat::Label>& itemNameLabel() const { return itemNameLabel_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }

 private:
  void initSubView();

  std::optional<MicroblogSquareCategoryItemInfo> pageItemInfo_;
  std::shared_ptr<plat::ImageView> itemImageView_;
  std::shared_ptr<plat::Label> itemNameLabel_;
  std::shared_ptr<plat::ImageView> tipImageView_;
};
