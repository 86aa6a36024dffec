/*
 * Fills one list cell from hand-made activities and compares the frames, texts and image names
 * that result. No page or request takes part: each test passes an Activity to setupActivityValue
 * and reads the subviews straight afterwards. Expected widths come from TextMetrics and most
 * wording from the shipped texts, so they follow the font and the language.
 */
#include "platform/base/TextFormat.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "social/activity/ui/ActivityListViewCell.h"
#include "social/activity/ui/ActivityScreenFixture.h"

namespace {

class ActivityListViewCellTest : public ActivityScreenTest {
 protected:
  ActivityListViewCell cell{plat::TableViewCell::Style::Default, "listCell"};
};

TEST_F(ActivityListViewCellTest, TheTitleIsAsWideAsTheNameUpToTheReferenceWidth) {
  const plat::Font font = plat::Font::systemFont(17);
  const double cap = plat::TextMetrics::width(ActivityListViewCell::kReferenceTitle, font);
  Activity activity;
  activity.name = "Run";
  activity.flag = true;
  cell.setupActivityValue(activity);
  EXPECT_DOUBLE_EQ(cell.titleLabel()->frame().width(), plat::TextMetrics::width("Run", font));
  EXPECT_DOUBLE_EQ(cell.recommandFlagView()->frame().x(), cell.titleLabel()->frame().maxX() + 3);
  EXPECT_DOUBLE_EQ(cell.recommandFlagView()->frame().y(), 9);
  EXPECT_FALSE(cell.recommandFlagView()->isHidden());

  // Fifteen wide characters are meant to outgrow the reference title, so the label must stop at
  // cap.
  activity.name = "一二三四五六七八九十一二三四五";
  activity.flag = false;
  cell.setupActivityValue(activity);
  EXPECT_DOUBLE_EQ(cell.titleLabel()->frame().width(), cap);
  EXPECT_DOUBLE_EQ(cell.titleLabel()->frame().height(), 33);
  EXPECT_TRUE(cell.recommandFlagView()->isHidden());  // a reused cell hides the mark again
}

TEST_F(ActivityListViewCellTest, TheCountShowsAgainstTheLimitAndANegativeCountBecomesZero) {
  Activity activity;
  activity.joinNum = -1;
  activity.joinLimit = 50;
  cell.setupActivityValue(activity);
  EXPECT_EQ(cell.personLabel()->text(), "0/" + plat::formatText(text("actListCell_person"), {"50"}));
  // The corrected count is written back, so setupActivityValue changes the activity it is given.
  EXPECT_EQ(activity.joinNum, 0);

  activity.joinNum = 7;
  activity.joinLimit = 0;
  cell.setupActivityValue(activity);
  EXPECT_EQ(cell.personLabel()->text(), "7/" + text("actListCell_no_limit"));
}

TEST_F(ActivityListViewCellTest, TheBadgeIsTheImageNamedByTheStatesText) {
  Activity activity;
  const char* keys[] = {"actList_status_notstart", "actList_status_begin", "actList_status_end"};
  for (int state = 0; state < 3; ++state) {
    activity.activityStatus = state;
    cell.setupActivityValue(activity);
    EXPECT_EQ(cell.statusImageView()->image().name(), text(keys[state])) << state;
  }
  // A state outside 0 to 2 must also clear the badge that state 2 left on this cell.
  activity.activityStatus = 5;
  cell.setupActivityValue(activity);
  EXPECT_EQ(cell.statusImageView()->image().name(), "");
}

TEST_F(ActivityListViewCellTest, TheTimeSpanAndPlaceComeFromTheActivity) {
  Activity activity;
  // This is 00:30:15 UTC, shown as 08:30 at UTC+8 with the seconds dropped; the end is 7200
  // seconds later, hence 10:30.
  activity.beginDate = plat::Date{1456792215};
  activity.endDate = plat::Date{1456799415};
  activity.geoName = "Gym";
  cell.setupActivityValue(activity);
  EXPECT_EQ(cell.timeLabel()->text(),
            plat::formatText(text("actListCell_time"), {"2016/03/01 08:30", "2016/03/01 10:30"}));
  EXPECT_EQ(cell.addressLabel()->text(), "Gym");
}

}  // namespace
