// The found-group row: its frames by tag and introduction, the member count, and the avatar tap.

#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/SearchGroupResultTableViewCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

// Keeps the reported rows in order, so a missing report and a doubled one both show up in a
// comparison.
class RecordingFaceDelegate : public AddFriendBaseTableViewCellDelegate {
 public:
  void userfaceDidClickWithIndexPath(plat::IndexPath indexPath) override { rows.push_back(indexPath.row); }
  std::vector<long> rows;
};

// The gid is the same for all items, which is why the avatar journal is compared with 41 below.
// The default of 12 members is the number in the expected count text.
GroupListItem item(const std::string& name, std::int64_t tag, const std::string& introduction,
                   std::uint32_t members = 12) {
  GroupListItem g;
  g.gid = 41;
  g.name = name;
  g.tag = tag;
  g.introduction = introduction;
  g.memberNum = members;
  return g;
}

class SearchGroupResultCellTest : public GroupsTest {
 protected:
  std::shared_ptr<SearchGroupResultTableViewCell> cell() {
    // Created through the base class's factory with the wanted row type as its argument, then
    // given the size that the expected frames are worked out from.
    auto c = AddFriendBaseTableViewCell::create<SearchGroupResultTableViewCell>(
        plat::TableViewCell::Style::Default, "SearchGroupResult");
    c->setFrame({{0, 100}, {375, 70}});
    return c;
  }
};

TEST_F(SearchGroupResultCellTest, TitleAndCountFramesFollowTagAndIntroduction) {
  const auto c = cell();
  const std::string count =
      "（12" + IMBundleManager::localizedText(SearchGroupResultTableViewCell::kMemberUnitKey) + "）";
  // The tag decides x and the introduction decides y. Tag 4 moves the title right by 23, from 70
  // to 93, to make room for the tag image; an introduction with visible text raises it from 25 to
  // 13.
  struct Case {
    std::int64_t tag;
    const char* introduction;
    double x;
    double y;
  };
  // The content is 70 high: its middle line is at 35, a title 20 high sits at 25, or 13 when raised.
  for (const Case& k : {Case{4, "We play", 93, 13}, Case{1, "We play", 70, 13}, Case{1, "", 70, 25},
                        Case{1, " \t ", 70, 25}, Case{4, "\n", 93, 13}}) {
    SCOPED_TRACE(std::to_string(k.tag) + " '" + k.introduction + "'");
    c->setGroupListItem(item("Go", k.tag, k.introduction));
    c->layoutIfNeeded();
    EXPECT_EQ(c->groupTitleLabel()->frame().origin.x, k.x);
    EXPECT_EQ(c->groupTitleLabel()->frame().origin.y, k.y);
    EXPECT_EQ(c->groupTitleLabel()->frame().size.height, 20);
    EXPECT_EQ(c->memberNumLabel()->text(), count);
    // The count follows the title without a gap, so its x moves with both the tag and the width of
    // the name.
    EXPECT_EQ(c->memberNumLabel()->frame().origin.x, k.x + c->groupTitleLabel()->frame().size.width);
    EXPECT_EQ(c->memberNumLabel()->frame().origin.y, k.y);
    EXPECT_EQ(c->tagImageView()->isHidden(), k.tag != 4);
    // Whitespace counts as no introduction for the title's height, yet the detail label still gets
    // the text unchanged.
    EXPECT_EQ(c->groupDetailLabel()->text(), k.introduction);
  }
  EXPECT_EQ(c->avatarView()->frame(), (plat::Rect{{10, 6}, {50, 50}}));
  EXPECT_EQ(c->groupDetailLabel()->frame(), (plat::Rect{{70, 40}, {295, 20}}));
  EXPECT_EQ(c->lineView()->frame().size.height, 1 / plat::Screen::main().scale());
  // At the right edge of the row as laid (375 wide), not of the narrower row a new cell starts as.
  EXPECT_EQ(c->triangleImageView()->frame(), (plat::Rect{{375 - 32, 28.5}, {8, 13}}));
}

TEST_F(SearchGroupResultCellTest, ALongNameIsCutSoNameAndCountFitTheScreenLessEighty) {
  const auto c = cell();
  // Eighty letters are meant to be wider than the space left for the name, so that the limit and
  // not the text decides the width.
  const std::string name(80, 'n');
  c->setGroupListItem(item(name, 4, "intro"));
  c->layoutIfNeeded();
  const double M = plat::TextMetrics::width(c->memberNumLabel()->text(), c->memberNumLabel()->font());
  EXPECT_EQ(c->memberNumLabel()->frame().size.width, M);
  // The count keeps its full width and the name gives way: both share 375 - 80 = 295, and the
  // title gets what the count leaves of it.
  EXPECT_EQ(c->groupTitleLabel()->frame().size.width, 375 - 80 - M);
  EXPECT_LE(c->groupTitleLabel()->frame().size.width + M, 375 - 80);
  // A short one keeps its own width.
  c->setGroupListItem(item("Go", 0, ""));
  // The same row is laid out again, so a width kept from the long name would show here.
  c->layoutIfNeeded();
  EXPECT_EQ(c->groupTitleLabel()->frame().size.width,
            plat::TextMetrics::width("Go", c->groupTitleLabel()->font()));
}

TEST_F(SearchGroupResultCellTest, AFreshAndAReusedRowPlaceTheTitleAlike) {
  const auto reused = cell();
  // The first item puts the title at x 93 and y 25, the second belongs at 70 and 13. Anything left
  // over from the first would therefore move the title both ways.
  reused->setGroupListItem(item("Old", 4, ""));
  reused->layoutIfNeeded();
  reused->setGroupListItem(item("Go", 0, "hello"));
  reused->layoutIfNeeded();
  auto fresh = AddFriendBaseTableViewCell::create<SearchGroupResultTableViewCell>(
      plat::TableViewCell::Style::Default, "SearchGroupResult");
  // Here the item is set before the frame, the reverse of the reused row. The title must come from
  // the layout and not from the size the row had when its item was set.
  fresh->setGroupListItem(item("Go", 0, "hello"));
  fresh->setFrame({{0, 0}, {375, 70}});
  fresh->layoutIfNeeded();
  EXPECT_EQ(fresh->groupTitleLabel()->frame(), reused->groupTitleLabel()->frame());
  EXPECT_TRUE(reused->tagImageView()->isHidden());
  EXPECT_EQ(loads.journal.back(), "group avatar 41");
}

TEST_F(SearchGroupResultCellTest, AnAvatarTapReportsTheRowOnlyWithADelegateAndARow) {
  const auto c = cell();
  c->setGroupListItem(item("Go", 0, ""));
  addToWindow(c);
  auto delegate = std::make_shared<RecordingFaceDelegate>();
  // Without a delegate the tap must still be accepted and simply report nothing.
  ASSERT_TRUE(ui->tap(c->avatarView())) << ui->lastFailure();
  c->setDelegate(delegate);
  // A delegate alone is not enough: with no index path set there is no row to name, so the list
  // stays empty.
  ASSERT_TRUE(ui->tap(c->avatarView()));
  EXPECT_TRUE(delegate->rows.empty());
  c->setIndexPath(plat::IndexPath{0, 3});
  ASSERT_TRUE(ui->tap(c->avatarView()));
  EXPECT_EQ(delegate->rows, (std::vector<long>{3}));
}

}  // namespace
