#pragma once
// One activity as a card in the activity lists (110 high rows): its name with the recommended
// mark right after it, the state badge, the place, the time span and the joined count against
// the limit. Every fill sets every part again, so a reused cell keeps nothing of its last
// activity.

#include <memory>
#include <string>

#include "platform/base/DateFormatter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/activity/sdk/ActivityModels.h"

class ActivityListViewCell : public plat::TableViewCell {
 public:
  // The title is at most as wide as 13 full-width characters.
  static constexpr const char* kReferenceTitle = "烫烫烫烫烫烫烫烫烫烫烫烫烫";
  static constexpr double kTitleFontSize = 17;

  explicit ActivityListViewCell(Style style = Style::Default, std::string reuseIdentifier = "");
  std::string className() const override { return "ActivityListViewCell"; }

  // Fills the card; a negative join count is first set to 0 on the activity itself.
  void setupActivityValue(Activity& activity);
  // The smaller of the text's width and the reference title's, in the title font.
  double getTitleLabelWidthWithText(const std::string& text) const;

  const std::shared_ptr<plat::View>& container() const { return container_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& recommandFlagView() const { return recommandFlagView_; }
  const std::shared_ptr<plat::ImageView>& statusImageView() const { return statusImageView_; }
  const std::shared_ptr<plat::Label>& addressLabel() const { return addressLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& personLabel() const { return personLabel_; }

 private:
  std::shared_ptr<plat::View> container_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> recommandFlagView_;
  std::shared_ptr<plat::ImageView> statusImageView_;
  std::shared_ptr<plat::Label> addressLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::Label> personLabel_;
  plat::DateFormatter formater_{"yyyy/MM/dd HH:mm"};
};
