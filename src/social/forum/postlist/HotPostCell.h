#pragma once
// The row of the hot post list: a mixed-section post row whose header adds the post's heat
// ("12.5C" behind a small flame after the author name) and, for the first ten ranks, a rank
// badge at its right end. A long name is narrowed so the heat text ends 6 points before the
// badge (21 points before the header's end without one). The component's "forumHotTagHidden"
// and "forumSortTagHidden" hide the heat and the badge.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/forum/postlist/SubscribeCell.h"

class HotPostCell : public SubscribeCell {
 public:
  static constexpr const char* kHeatImage = "hot_post_icon.png";
  static constexpr const char* kHeatColorKey = "forum_hotpostcell_heatlabel";
  static constexpr const char* kRankImage = "post_cell_top_iconbg.png";
  static constexpr const char* kRankColorKey = "forum_hotpostcell_ranklabel";
  static constexpr double kHeatFontSize = 14;
  static constexpr double kRankFontSize = 15;
  static constexpr double kNameMeasureFontSize = 15;
  static constexpr double kBadgeWidth = 43;
  static constexpr double kBadgeHeight = 21;
  static constexpr long kLastRankWithBadge = 10;

  using SubscribeCell::SubscribeCell;
  std::string className() const override { return "HotPostCell"; }

  void initSubViews() override;
  double calculateCellHeightWithHotPost(const std::shared_ptr<UIForumPostInfo>& post);
  void drawCellWithHotPost(const std::shared_ptr<UIForumPostInfo>& post, long rank);

  const std::shared_ptr<plat::ImageView>& heatImageView() const { return heatImageView_; }
  const std::shared_ptr<plat::Label>& heatLabel() const { return heatLabel_; }
  const std::shared_ptr<plat::ImageView>& rankImageView() const { return rankImageView_; }
  const std::shared_ptr<plat::Label>& rankLabel() const { return rankLabel_; }

 private:
  std::shared_ptr<plat::ImageView> heatImageView_;
  std::shared_ptr<plat::Label> heatLabel_;
  std::shared_ptr<plat::ImageView> rankImageView_;
  std::shared_ptr<plat::Label> rankLabel_;
};
