// The timeline drop-down menu and the organisation switch.

#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/publish/MicroblogDropDownSelectView.h"
#include "social/microblog/publish/MicroblogSelectIORGMethods.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Value;

// Shows the drop-down menu on a page in a test window and checks its size, row choices, closing
// and cell reuse, then checks that a picked organisation opens a page. The menu reports to a
// recording delegate that keeps the chosen keys in order and counts closings, so tests read the
// outcome there. Taps go through the UI driver, and show() has to run first because it attaches
// and fills the menu. The organisation tests post the picker's notification themselves and run the
// loop before looking at the opened pages.
class MenuHost : public MicroblogDropDownSelectViewDelegate {
 public:
  void switchPageWithKey(const MicroblogDropDownKey& key) override { keys.push_back(key); }
  void onRemoveFromeSuperView() override { ++closes; }
  std::vector<MicroblogDropDownKey> keys;
  int closes = 0;
};

class DropDownTest : public MicroblogCommonTest {
 protected:
  DropDownTest() : MicroblogCommonTest(true) {
    window->makeKeyAndVisible();
    // The page is shown before its bounds are read, as the menu takes its frame from them.
    page = ui.show(std::make_shared<plat::ViewController>());
    menu = MicroblogDropDownSelectView::initWithFrame(page->view()->bounds());
    menu->setDelegate(host);
  }
  // This body runs before the members are destroyed, so queued work still finds the window, page,
  // menu and host alive.
  ~DropDownTest() override { plat::RunLoop::runUntilIdle(); }

  static std::vector<MeMypageItemInfo> items(int count) {
    std::vector<MeMypageItemInfo> out;
    for (int i = 0; i < count; ++i) {
      MeMypageItemInfo item;
      item.uuid = "i" + std::to_string(i);
      item.itemName = "Item " + std::to_string(i);
      out.push_back(item);
    }
    return out;
  }
  // Ids start at 1 but uuids and names at 0: the circle "c1" has serviceId 2.
  static std::vector<MicroblogServiceInfo> circles(int count) {
    std::vector<MicroblogServiceInfo> out;
    for (int i = 0; i < count; ++i) {
      MicroblogServiceInfo circle;
      circle.serviceId = static_cast<std::uint64_t>(i + 1);
      circle.serviceUUid = "c" + std::to_string(i);
      circle.serviceName = "Circle " + std::to_string(i);
      out.push_back(circle);
    }
    return out;
  }
  // Also brings back a menu that has closed, since closing takes it off the page. The origin of
  // 50, 50 does not move the panel: the first test finds it centred, at y 0.
  void show(int itemCount, int circleCount) {
    page->view()->addSubview(menu);
    menu->setContentOriginPoint({50, 50}, items(itemCount), circles(circleCount));
    ui.settle();
  }
  // Counts every tagged child of the cell, because viewWithTag hands back one view and would hide
  // a second separator.
  static std::size_t separators(const plat::TableViewCellPtr& cell) {
    std::size_t count = 0;
    for (const auto& view : cell->contentView()->subviews())
      count += view->tag() == MicroblogDropDownSelectView::kSeparatorTag ? 1 : 0;
    return count;
  }

  // Declared before `ui`, which is built from it; members are initialised in declaration order.
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  plat::ViewControllerPtr page;
  std::shared_ptr<MicroblogDropDownSelectView> menu;
  std::shared_ptr<MenuHost> host = std::make_shared<MenuHost>();
};

TEST_F(DropDownTest, ThePanelFitsItsItemsAndAtMostFiveCircles) {
  show(3, 0);
  EXPECT_EQ(menu->tableView()->numberOfSections(), 1);
  // Three item rows: 3 * 44 + 12 = 144.
  EXPECT_DOUBLE_EQ(menu->bgView()->frame().size.height, 144);
  EXPECT_DOUBLE_EQ(menu->bgView()->frame().size.width, 140);
  EXPECT_DOUBLE_EQ(menu->bgView()->frame().origin.x, (page->view()->bounds().size.width - 140) / 2);
  EXPECT_DOUBLE_EQ(menu->bgView()->frame().origin.y, 0);

  menu->setContentOriginPoint({}, items(3), circles(8));
  ui.settle();
  EXPECT_EQ(menu->tableView()->numberOfSections(), 2);
  // The title row comes first in the circle section, so 8 circles make 9 rows.
  EXPECT_EQ(menu->tableView()->numberOfRows(1), 9);
  // Only five of the eight circles count: (3 + 5) * 44 + 20 + 12 = 384. The 20 comes in only with
  // the circle section.
  EXPECT_DOUBLE_EQ(menu->bgView()->frame().size.height, 384);
  EXPECT_GT(menu->tableView()->contentSize().height, menu->tableView()->frame().size.height);  // it scrolls
  EXPECT_EQ(menu->tableView()->cellForRow({1, 0})->textLabel()->text(),
            "MicroblogUserCircleListViewController_Title");
  EXPECT_EQ(menu->tableView()->cellForRow({1, 1})->textLabel()->text(), "Circle 0");

  menu->setContentOriginPoint({}, items(3), circles(2));
  // Read without settling: the height is already right when the call returns.
  EXPECT_DOUBLE_EQ(menu->panelHeight(), 5 * 44 + 20 + 12);
  // An empty circle list drops the section left by the call before.
  menu->setContentOriginPoint({}, items(3), {});
  EXPECT_EQ(menu->tableView()->numberOfSections(), 1);
  EXPECT_TRUE(menu->circleListArray().empty());
}

TEST_F(DropDownTest, ChoosingARowClosesTheMenuAndNamesTheItemOrCircle) {
  show(3, 2);
  ASSERT_TRUE(ui.selectRow(menu->tableView(), 1, 0));  // the title row
  EXPECT_TRUE(menu->superview());
  EXPECT_TRUE(host->keys.empty());
  EXPECT_EQ(host->closes, 0);

  // Row 0 is the title, so row 2 is the circle at index 1, "c1".
  ASSERT_TRUE(ui.selectRow(menu->tableView(), 1, 2));
  EXPECT_FALSE(menu->superview());
  EXPECT_EQ(host->closes, 1);
  ASSERT_EQ(host->keys.size(), 1u);
  EXPECT_EQ(std::get<MicroblogServiceInfo>(host->keys[0]).serviceUUid, "c1");

  show(3, 2);
  ASSERT_TRUE(ui.selectRow(menu->tableView(), 0, 1));
  ASSERT_EQ(host->keys.size(), 2u);
  EXPECT_EQ(std::get<MeMypageItemInfo>(host->keys[1]).uuid, "i1");
  menu->close();  // not shown: nothing
  EXPECT_EQ(host->closes, 2);
}

TEST_F(DropDownTest, TheDimmedAreaClosesWithoutChoosing) {
  show(3, 0);
  // The panel is 144 high from y 0, so a press at y 400 lands below it.
  ASSERT_TRUE(ui.press(menu, plat::Point{20, 400}));
  ui.lift();
  EXPECT_FALSE(menu->superview());
  EXPECT_EQ(host->closes, 1);
  EXPECT_TRUE(host->keys.empty());
}

TEST_F(DropDownTest, AReusedRowKeepsOneSeparatorHiddenOnTheLastRow) {
  show(3, 2);
  // Repeated reloads make rows go through reuse; a separator added on each pass would raise the
  // count above one.
  for (int i = 0; i < 5; ++i) {
    menu->tableView()->reloadData();
    ui.settle();
  }
  for (long row = 0; row < 3; ++row) {
    const auto cell = menu->tableView()->cellForRow({0, row});
    ASSERT_TRUE(cell);
    EXPECT_EQ(separators(cell), 1u);
    EXPECT_EQ(cell->contentView()->viewWithTag(MicroblogDropDownSelectView::kSeparatorTag)->isHidden(),
              row == 2);
  }
  EXPECT_EQ(separators(menu->tableView()->cellForRow({1, 0})), 1u);
}

// The organisation switch: the picker page comes from the IM component stand-in.
class SelectOrgTest : public DropDownTest {
 protected:
  SelectOrgTest() {
    MicroblogScreenFactory::registerScreen("MicroBlogViewController", [this](const Value& arguments) {
      opened.push_back(arguments);
      return std::make_shared<plat::ViewController>();
    });
    imPickerRecord().picker = std::make_shared<plat::ViewController>();
  }
  std::vector<Value> opened;
};

TEST_F(SelectOrgTest, APickedOrganisationOpensItsHomePageOnThePickersStack) {
  // 5 is the current virtual organisation, used when a notification brings none.
  auto methods = MicroblogSelectIORGMethods::create(5);
  const auto picker = methods->getController();
  ASSERT_EQ(picker, imPickerRecord().picker);
  EXPECT_EQ(imPickerRecord().addresses,
            std::vector<std::string>{"cmp://zad.av.uvariz.ed/virtual_org_select"});
  const auto navigation = ui.showInNavigation(page);
  navigation->pushViewController(picker, false);
  ui.settle();

  // As the picker sends it: a number and no virtual organisation (the current one stays).
  plat::NotificationCenter::defaultCenter()->post("microblog_select_org_success",
                                                  Value::dictionary({{"org_id", 12}, {"org_name", "North"}}));
  plat::RunLoop::runUntilIdle();
  ui.settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["orgId"].unsignedLongLongValue(), 12u);
  EXPECT_EQ(opened[0]["vOrgId"].unsignedLongLongValue(), 5u);
  EXPECT_EQ(opened[0]["orgName"], Value("North"));
  // The page, the picker and the new home page, which is pushed on top of the picker.
  ASSERT_EQ(navigation->viewControllers().size(), 3u);
  EXPECT_TRUE(navigation->viewControllers().back()->hidesBottomBarWhenPushed());

  // Texts are read as numbers; one that is not a number is organisation 0.
  plat::NotificationCenter::defaultCenter()->post(
      "microblog_select_org_success",
      Value::dictionary({{"org_id", "abc"}, {"v_org_id", "7"}, {"org_name", "X"}}));
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]["orgId"].unsignedLongLongValue(), 0u);
  EXPECT_EQ(opened[1]["vOrgId"].unsignedLongLongValue(), 7u);

  methods.reset();  // no longer observing
  plat::NotificationCenter::defaultCenter()->post("microblog_select_org_success",
                                                  Value::dictionary({{"org_id", 1}}));
  plat::RunLoop::runUntilIdle();
  // A leftover observer would have opened a third page during the run above.
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
