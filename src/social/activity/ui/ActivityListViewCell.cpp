/*
 * Lays out an activity card once, in the constructor, and fills it from an Activity each time a
 * row is shown. The constructor fixes the frames and colours, while setupActivityValue supplies
 * texts and images and moves the two parts that depend on the name: the title label and the mark
 * beside it. Both steps use kTitleFontSize, so the measured title width fits the font the label
 * draws with. Coordinates are relative to container_, not to the cell.
 */
#include "social/activity/ui/ActivityListViewCell.h"

#include <algorithm>

#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

namespace {

using activity_views::color;
using activity_views::rect;

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}

std::shared_ptr<plat::ImageView> icon(double y, const char* name) {
  auto view = std::make_shared<plat::ImageView>(rect(15, y, 16, 16));
  view->setContentMode(plat::ContentMode::ScaleToFill);
  view->setImage(ActivityComponentHelper::imageNamed(name));
  return view;
}

// Gives the key of the badge's image name, or null for a status outside 0 to 2, which the caller
// must check before looking the key up.
const char* statusKey(std::int64_t status) {
  switch (status) {
    case 0:
      return "actList_status_notstart";
    case 1:
      return "actList_status_begin";
    case 2:
      return "actList_status_end";
    default:
      return nullptr;
  }
}

}  // namespace

ActivityListViewCell::ActivityListViewCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const double w = activity_views::screenWidth() - 10;
  contentView()->setBackgroundColor(color("activity_common_background"));

  // With an origin of 5 and a height of 100, the card leaves a 5-point margin above and below in a
  // 110-point row.
  container_ = std::make_shared<plat::View>(rect(5, 5, w, 100));
  container_->setBackgroundColor(color("activity_activitylistcell_background"));
  container_->layer().setCornerRadius(3);
  container_->layer().setBorderWidth(1);
  container_->layer().setBorderColor(color("activity_activitylistcell_border"));
  contentView()->addSubview(container_);

  auto selected = std::make_shared<plat::View>(bounds());
  if (auto c = color("activity_activitylistcell_selectedbg")) selected->setBackgroundColor(c->withAlpha(0.6));
  setSelectedBackgroundView(selected);

  titleLabel_ =
      activity_views::label(rect(15, 0, w - 80, 33), kTitleFontSize, "activity_activitylistcell_title");
  container_->addSubview(titleLabel_);
  recommandFlagView_ = std::make_shared<plat::ImageView>(rect(w - 77, 5, 14, 14));
  recommandFlagView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  recommandFlagView_->setImage(ActivityComponentHelper::imageNamed("recommand.png"));
  container_->addSubview(recommandFlagView_);
  statusImageView_ = std::make_shared<plat::ImageView>(rect(w - 50, 5, 50, 18));
  statusImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  container_->addSubview(statusImageView_);

  auto line = std::make_shared<plat::View>(rect(15, 33, w - 15, 0.5));
  line->setBackgroundColor(color("activity_commentcell_lineview"));
  container_->addSubview(line);

  // Each line is 16 points high with a gap of 4, so the tops are 38, 58 and 78 and the last line
  // ends at 94, inside the 100-point card. A further line would need a taller card and row.
  const double addressTop = 33 + 5;
  const double timeTop = addressTop + 16 + 4;
  const double personTop = timeTop + 16 + 4;
  container_->addSubview(icon(addressTop, "icon_list_addr.png"));
  container_->addSubview(icon(timeTop, "icon_list_time.png"));
  container_->addSubview(icon(personTop, "icon_list_person.png"));
  addressLabel_ =
      activity_views::label(rect(36, addressTop, w - 36, 16), 12, "activity_activitylistcell_commonlabel");
  timeLabel_ =
      activity_views::label(rect(36, timeTop, w - 36, 16), 12, "activity_activitylistcell_commonlabel");
  personLabel_ =
      activity_views::label(rect(36, personTop, w - 36, 16), 12, "activity_activitylistcell_commonlabel");
  container_->addSubview(addressLabel_);
  container_->addSubview(timeLabel_);
  container_->addSubview(personLabel_);
}

double ActivityListViewCell::getTitleLabelWidthWithText(const std::string& text) const {
  const plat::Font font = plat::Font::systemFont(kTitleFontSize);
  return std::min(plat::TextMetrics::width(text, font), plat::TextMetrics::width(kReferenceTitle, font));
}

void ActivityListViewCell::setupActivityValue(Activity& activity) {
  plat::Rect title = titleLabel_->frame();
  // Replaces the constructor's width with the measured one. The mark is placed from this same
  // rectangle, so the title must be resized first.
  title.size.width = getTitleLabelWidthWithText(activity.name);
  titleLabel_->setFrame(title);
  titleLabel_->setText(activity.name);

  recommandFlagView_->setFrame(rect(title.maxX() + 3, title.y() + 9, 14, 14));
  recommandFlagView_->setHidden(!activity.flag);

  // A missing date becomes an empty string, so the time format still gets both its arguments.
  auto when = [&](const std::optional<plat::Date>& date) {
    return date ? formater_.stringFromDate(*date) : std::string();
  };
  timeLabel_->setText(
      plat::formatText(text("actListCell_time"), {when(activity.beginDate), when(activity.endDate)}));
  addressLabel_->setText(activity.geoName);

  // The clamp writes to the caller's object, so the model keeps the 0 as well. A joinLimit below 1
  // means no limit: with joinNum -2 and joinLimit 0 the label reads "0/" followed by the no-limit
  // text.
  if (activity.joinNum < 0) activity.joinNum = 0;
  const std::string limit = activity.joinLimit < 1 ? text("actListCell_no_limit")
                                                   : plat::formatText(text("actListCell_person"),
                                                                      {std::to_string(activity.joinLimit)});
  personLabel_->setText(std::to_string(activity.joinNum) + "/" + limit);

  // The localized string is itself the image name, so the badge can differ by language. An unknown
  // status sets an empty image, which clears the badge a reused cell had before.
  const char* key = statusKey(activity.activityStatus);
  statusImageView_->setImage(key ? ActivityComponentHelper::imageNamed(text(key)) : plat::Image());
}
