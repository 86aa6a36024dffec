// The person row: button styles and their reports, the badge, the layout, and the member cell's role.

#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/UserCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/TextMetrics.h"

namespace {

class RecordingHeadDelegate : public UserHeadClickDelegate {
 public:
  void userfaceDidClickWithIndexPath(plat::IndexPath p) override {
    calls.push_back("face " + std::to_string(p.row));
  }
  void addButtonDidClickWithIndexPath(plat::IndexPath p) override {
    calls.push_back("add " + std::to_string(p.row));
  }
  void deleteButtonDidClickWithIndexPath(plat::IndexPath p) override {
    calls.push_back("delete " + std::to_string(p.row));
  }
  void selectButtonDidClickWithIndexPath(plat::IndexPath p) override {
    calls.push_back("select " + std::to_string(p.row));
  }
  std::vector<std::string> calls;
};

class UserCellTest : public GroupsTest {
 protected:
  template <class T = UserCell>
  std::shared_ptr<T> cell(std::int32_t style) {
    auto c = UserCell::create<T>(plat::TableViewCell::Style::Default, "UserCell", style);
    c->setFrame({{0, 100}, {375, 56}});
    return c;
  }
};

TEST_F(UserCellTest, StylesDressTheButtonAndChooseItsReport) {
  struct Case {
    std::int32_t style;
    bool shown;
    const char* background;
    const char* image;
    const char* report;
    double width;
  };
  for (const Case& k :
       {Case{0, false, "", "", "", 0}, Case{1, true, "loginButton.png", "cell_add.png", "add 2", 50},
        Case{2, true, "buttonDelete.png", "", "delete 2", 50},
        Case{3, true, "", "checkbox_off.png", "select 2", 23},
        Case{4, true, "", "optionButton.png", "select 2", 23}, Case{9, false, "", "", "", 0}}) {
    SCOPED_TRACE(k.style);
    const auto c = cell(k.style);
    auto delegate = std::make_shared<RecordingHeadDelegate>();
    c->setDelegate(delegate);
    c->setIndexPath(plat::IndexPath{0, 2});
    addToWindow(c);
    ASSERT_TRUE(c->btnAdd());
    EXPECT_EQ(!c->btnAdd()->isHidden(), k.shown);
    if (!k.shown) {
      EXPECT_EQ(c->lbName()->frame().size.width, 375 - 100);
      c->removeFromSuperview();
      continue;
    }
    EXPECT_EQ(c->btnAdd()->backgroundImageForState(plat::kStateNormal).name(), k.background);
    EXPECT_EQ(c->btnAdd()->imageForState(plat::kStateNormal).name(), k.image);
    EXPECT_EQ(c->btnAdd()->frame().size.width, k.width);
    EXPECT_EQ(c->btnAdd()->frame().origin.x, k.width == 50 ? 375 - 70 : 375 - 43);
    EXPECT_EQ(c->lbName()->frame().size.width, 375 - 100 - k.width);
    ASSERT_TRUE(ui->tap(c->btnAdd())) << ui->lastFailure();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{k.report}));
    c->removeFromSuperview();
  }
  // Delete carries its title.
  EXPECT_EQ(cell(2)->btnAdd()->titleForState(plat::kStateNormal),
            IMBundleManager::localizedText("RecentCell_btn_Title_Delete"));
}

TEST_F(UserCellTest, AReusedRowSwitchingToCheckBoxesDropsTheBackgroundImages) {
  const auto c = cell(1);
  c->layoutIfNeeded();
  c->setEbuttonStyle(3);
  EXPECT_TRUE(c->btnAdd()->backgroundImageForState(plat::kStateNormal).isEmpty());
  EXPECT_EQ(c->btnAdd()->imageForState(plat::kStateHighlighted).name(), "checkbox_off_selected.png");
  c->layoutIfNeeded();
  EXPECT_EQ(c->btnAdd()->frame(), (plat::Rect{{375 - 43, 16.5}, {23, 23}}));
  c->doSelect(true);
  EXPECT_EQ(c->btnAdd()->imageForState(plat::kStateNormal).name(), "checkbox_on.png");
  c->doInitialSelect(true);
  EXPECT_EQ(c->btnAdd()->imageForState(plat::kStateHighlighted).name(), "checkbox_on_gray.png");
}

TEST_F(UserCellTest, BadgeNameLineAndAvatarTap) {
  const auto c = cell(0);
  for (auto [count, text, hidden] : {std::tuple{0, "0", true}, std::tuple{-3, "0", true},
                                     std::tuple{99, "99", false}, std::tuple{100, "99+", false}}) {
    c->setNotifyNum(count);
    EXPECT_EQ(c->lbNotify()->text(), text) << count;
    EXPECT_EQ(c->lbNotify()->isHidden(), hidden) << count;
  }
  c->layoutIfNeeded();
  EXPECT_EQ(c->lbName()->frame().origin.y, 18);
  c->lbMemo()->setText("memo");
  c->setNeedsLayout();
  c->layoutIfNeeded();
  EXPECT_EQ(c->lbName()->frame(), (plat::Rect{{80, 8}, {275, 19}}));
  EXPECT_EQ(c->lbMemo()->frame(), (plat::Rect{{80, 27}, {275, 19}}));
  EXPECT_EQ(c->ivAvatar()->frame(), (plat::Rect{{30, 8}, {40, 40}}));
  EXPECT_EQ(c->ivStatus()->frame(), (plat::Rect{{53, 31}, {15, 15}}));

  auto delegate = std::make_shared<RecordingHeadDelegate>();
  c->setDelegate(delegate);
  addToWindow(c);
  ASSERT_TRUE(ui->tap(c->btnFaceContent())) << ui->lastFailure();
  EXPECT_TRUE(delegate->calls.empty());  // no index path yet
  c->setIndexPath(plat::IndexPath{0, 5});
  ASSERT_TRUE(ui->tap(c->btnFaceContent()));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"face 5"}));
}

TEST_F(UserCellTest, TheMemberCellsRoleNarrowsTheNameWhileTheButtonIsHidden) {
  const auto c = cell<GroupMemberCell>(0);
  c->layoutIfNeeded();
  EXPECT_EQ(c->lbGrade()->frame(), plat::Rect{});
  EXPECT_EQ(c->lineView()->frame(), (plat::Rect{{80, 57}, {295, 1}}));
  c->lbGrade()->setText("Owner");
  c->setNeedsLayout();
  c->layoutIfNeeded();
  const double G = plat::TextMetrics::width("Owner", c->lbGrade()->font());
  EXPECT_EQ(c->lbGrade()->frame(), (plat::Rect{{375 - 10 - G, 19}, {G, 19}}));
  EXPECT_EQ(c->lbName()->frame().size.width, 375 - 100 - G);
  EXPECT_EQ(c->lbMemo()->frame().size.width, 375 - 100 - G);

  c->setEbuttonStyle(2);
  c->layoutIfNeeded();
  EXPECT_EQ(c->lbGrade()->frame(), plat::Rect{});
  EXPECT_EQ(c->lbName()->frame().size.width, 375 - 100 - 50);
}

}  // namespace
