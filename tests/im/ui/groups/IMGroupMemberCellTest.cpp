// The member picker's row: late loads of an earlier member, the badges, taps and long presses.

#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/IMGroupMemberCell.h"
#include "im/ui/shell/IMBundleManager.h"

namespace {

class IMGroupMemberCellTest : public GroupsTest {
 protected:
  // The frame is fixed because the checks below depend on it: the separator of 315 from x 60 ends
  // at the row's width of 375.
  std::shared_ptr<IMGroupMemberCell> cell() {
    auto c = IMGroupMemberCell::create(plat::TableViewCell::Style::Default, "IMGroupMemberCell");
    c->setFrame({{0, 100}, {375, 56}});
    return c;
  }
  static double right(const plat::View& v) { return v.frame().origin.x + v.frame().size.width; }
};

TEST_F(IMGroupMemberCellTest, AReusedRowNeverShowsALateNameOrAvatarOfItsEarlierMember) {
  const auto c = cell();
  c->setCellWithUid(1, {0, 0});
  c->setCellWithUid(2, {0, 1});
  loads.answer(1, "Alice");
  // The row already stands for uid 2, so the answer for uid 1 is dropped and the placeholder stays
  // until uid 2's own name arrives.
  EXPECT_EQ(c->nameLabel()->text(), "…");
  loads.answer(2, "Bob");
  EXPECT_EQ(c->nameLabel()->text(), "Bob");
  EXPECT_EQ(loads.avatarLoading(*c->avatar()), std::optional<std::uint64_t>(2));
  EXPECT_EQ(loads.avatars.size(), 1u);  // uid 1's avatar load was cancelled
  EXPECT_EQ(c->uid(), 2u);
  EXPECT_EQ(c->indexPath().row, 1);
}

TEST_F(IMGroupMemberCellTest, BadgesFollowRoleAddTypeAndGroupTag) {
  const std::string manager =
      " " + IMBundleManager::localizedText("GroupMemberInfoViewController_manager") + " ";
  const std::string owner =
      " " + IMBundleManager::localizedText("GroupChatManageViewController_lb_Title_GroupMaster") + " ";
  const std::string guest =
      " " + IMBundleManager::localizedText("SelectGroupMemberViewController_Member_Type_Guest") + " ";
  struct Case {
    std::int64_t role;
    std::int64_t addType;
    std::int64_t tag;
    std::string roleText;  // empty: hidden
    bool guest;
  };
  // The guest badge needs both tag 4 and add type 1 or 2: 2/2/4 shows it, while 1/2/1 fails on the
  // tag and 2/0/4 on the add type. The role badge follows the role alone, and role 1 has none.
  for (const Case& k : {Case{1, 1, 4, "", true}, Case{2, 2, 4, manager, true}, Case{3, 3, 4, owner, false},
                        Case{1, 2, 1, "", false}, Case{2, 0, 4, manager, false}}) {
    SCOPED_TRACE(std::to_string(k.role) + "/" + std::to_string(k.addType) + "/" + std::to_string(k.tag));
    const auto c = cell();
    c->setCellWithUid(9, {0, 0});
    // The name has to be answered before the layout, since the badges are placed from the right
    // edge of the name label.
    loads.answer(9, "Carol");
    c->setMemberRole(k.role);
    c->setAddType(k.addType, k.tag);
    c->layoutIfNeeded();
    EXPECT_EQ(c->roleLabel()->isHidden(), k.roleText.empty());
    if (!k.roleText.empty()) {
      EXPECT_EQ(c->roleLabel()->text(), k.roleText);
      EXPECT_EQ(c->roleLabel()->frame().origin.x, right(*c->nameLabel()) + 8);
      EXPECT_EQ(c->roleLabel()->frame().size.height, 16);
    }
    EXPECT_EQ(c->addTypeLabel()->isHidden(), !k.guest);
    if (k.guest) {
      EXPECT_EQ(c->addTypeLabel()->text(), guest);
      // A hidden role badge leaves no gap: for role 1 the guest badge starts 8 after the name, for
      // role 2 it starts 8 after the role badge.
      const double after = k.role == 1 ? right(*c->nameLabel()) : right(*c->roleLabel());
      EXPECT_EQ(c->addTypeLabel()->frame().origin.x, after + 8);
      EXPECT_EQ(c->addTypeLabel()->frame().origin.y, 20);
      // The last badge keeps 10 free at the right edge of the row, 375 - 10 = 365.
      EXPECT_LE(right(*c->addTypeLabel()), 365);
    }
  }
  const auto c = cell();
  c->layoutIfNeeded();
  EXPECT_EQ(c->avatar()->frame(), (plat::Rect{{10, 7}, {40, 40}}));
  EXPECT_EQ(c->lineView()->frame(), (plat::Rect{{60, 55}, {315, 0.5}}));
}

TEST_F(IMGroupMemberCellTest, ALongPressReportsOnceAndATapReportsTheAvatar) {
  const auto c = cell();
  c->setCellWithUid(7, {0, 4});
  std::vector<std::string> reports;
  c->setAvatarClickBlock([&](std::uint64_t uid) { reports.push_back("avatar " + std::to_string(uid)); });
  c->setLongPressBlock([&](std::uint64_t uid, plat::IndexPath p) {
    reports.push_back("long " + std::to_string(uid) + " " + std::to_string(p.row));
  });
  addToWindow(c);
  // The press lands on the avatar, which also takes taps. One entry in the reports shows that the
  // long press neither repeats while held nor counts as an avatar tap when released.
  ASSERT_TRUE(ui->longPress(c->avatar(), 1.5)) << ui->lastFailure();
  EXPECT_EQ(reports, (std::vector<std::string>{"long 7 4"}));
  ASSERT_TRUE(ui->tap(c->avatar())) << ui->lastFailure();
  EXPECT_EQ(reports, (std::vector<std::string>{"long 7 4", "avatar 7"}));
}

}  // namespace
