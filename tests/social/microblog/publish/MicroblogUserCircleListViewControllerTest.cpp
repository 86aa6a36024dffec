// The circle picker driven as a person would: open it, wait for the circles, tick rows, remove
// tags, confirm; the circles come from a loopback server at the configured address.

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/publish/MicroblogUserCircleCell.h"
#include "social/microblog/publish/MicroblogUserCircleListViewController.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using plat::Value;
using Picker = MicroblogUserCircleListViewController;

class Chooser : public MicroblogUserCircleListViewControllerDelegate {
 public:
  void selectCircleWithArray(const std::vector<MicroblogServiceInfo>& circles) override {
    chosen.push_back(circles);
  }
  std::vector<std::vector<MicroblogServiceInfo>> chosen;
};

std::string circlesJSON(const std::vector<std::tuple<int, std::string, std::string>>& circles) {
  Value items = Value::array();
  for (const auto& [id, uuid, name] : circles)
    items.push_back(
        Value::dictionary({{"id", id}, {"scope_type", "2"}, {"scope_id", uuid}, {"scope_name", name}}));
  return Value::dictionary({{"count", static_cast<long long>(circles.size())}, {"items", items}}).toJSON();
}

class CirclePickerTest : public MicroblogCommonTest {
 protected:
  CirclePickerTest() {
    window->makeKeyAndVisible();
    signIn(7);
    auto settings = MicroBlogComponentSettings::current();
    settings.PROPERTY_USER_CIRCLE_HOST =
        server.baseUrl() +
        "/circles?$count=${$count}&$offset=${$offset}&$limit=${$limit}&direction=${direction}";
    MicroBlogComponentSettings::set(settings);
    answer({{1, "c1", "One"}, {2, "c2", "Two"}, {3, "c3", "Three"}});
  }
  ~CirclePickerTest() override {
    plat::RunLoop::runUntilIdle();
    MicroBlogComponentSettings::reset();
  }
  void answer(const std::vector<std::tuple<int, std::string, std::string>>& circles) {
    server.respond("GET", "/circles", 200, circlesJSON(circles));
  }
  // The picker pushed over a composer stand-in, with its first answer in.
  std::shared_ptr<Picker> open(const std::vector<MicroblogServiceInfo>& chosen = {}) {
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    auto picker = std::make_shared<Picker>(chosen);
    picker->setSelectedDelegate(chooser);
    navigation->pushViewController(picker, false);
    ui.settle();
    ui.runAnimations();  // the refresh opens, then asks
    EXPECT_TRUE(support::runMainUntil([&] { return picker->circleList().has_value(); }));
    ui.settle();
    return picker;
  }
  static MicroblogServiceInfo circle(std::uint64_t id, const std::string& uuid, const std::string& name) {
    MicroblogServiceInfo info;
    info.serviceId = id;
    info.serviceType = "2";
    info.serviceUUid = uuid;
    info.serviceName = name;
    return info;
  }
  static std::vector<std::string> uuids(const std::vector<MicroblogServiceInfo>& list) {
    std::vector<std::string> out;
    for (const auto& c : list)
      out.push_back(c.serviceUUid);
    return out;
  }
  // The check mark each row shows.
  std::vector<std::string> marks(const std::shared_ptr<Picker>& picker) {
    std::vector<std::string> out;
    for (long row = 0; row < picker->tableView()->numberOfRows(0); ++row) {
      const auto cell =
          std::dynamic_pointer_cast<MicroblogUserCircleCell>(picker->tableView()->cellForRow({0, row}));
      out.push_back(cell ? cell->tagImageView->image().name() : "<none>");
    }
    return out;
  }
  std::vector<std::shared_ptr<plat::Button>> tags(const std::shared_ptr<Picker>& picker) {
    std::vector<std::shared_ptr<plat::Button>> out;
    for (const auto& view : picker->selectedScrollView()->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(view)) out.push_back(button);
    return out;
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  LoopbackHttpServer server;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
};

TEST_F(CirclePickerTest, OpeningFetchesTheCirclesStoresThemAndPreselectsThePublicEntry) {
  const auto picker = open();
  ASSERT_EQ(server.requestCount(), 1u);
  const auto request = server.requests().front();
  EXPECT_EQ(request.param("$count"), "true");
  EXPECT_EQ(request.param("$offset"), "0");
  EXPECT_EQ(request.param("$limit"), "100");
  EXPECT_EQ(request.param("direction"), "DESC");
  ASSERT_EQ(picker->tableView()->numberOfRows(0), 4);
  EXPECT_EQ(uuids(*picker->circleList()), (std::vector<std::string>{"0", "c1", "c2", "c3"}));
  EXPECT_EQ(picker->circleList()->front().serviceId, 112233u);
  EXPECT_EQ(uuids(picker->selectCircleList()), std::vector<std::string>{"0"});
  EXPECT_EQ(marks(picker), (std::vector<std::string>{"microblog_cicle_selected", "microblog_cicle_normal",
                                                     "microblog_cicle_normal", "microblog_cicle_normal"}));
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "MicroBlogEditDecorator.chatInputViewTakePic4 (1)");
  EXPECT_TRUE(picker->rightButton()->isEnabled());
  const auto stored = MicroblogCircleListStoreManager::readCirCleListCode();
  ASSERT_TRUE(stored);
  EXPECT_EQ(uuids(stored->items), (std::vector<std::string>{"c1", "c2", "c3"}));
}

TEST_F(CirclePickerTest, OpeningWithTwoCirclesChoosesExactlyThose) {
  const auto picker = open({circle(1, "c1", "One"), circle(3, "c3", "Three")});
  EXPECT_EQ(marks(picker), (std::vector<std::string>{"microblog_cicle_normal", "microblog_cicle_selected",
                                                     "microblog_cicle_normal", "microblog_cicle_selected"}));
  EXPECT_EQ(tags(picker).size(), 2u);
}

TEST_F(CirclePickerTest, ChoosingEveryRowTurnsTheButtonIntoClearAllAndATagRemovalTurnsItBack) {
  const auto picker = open();
  for (long row : {1, 2, 3})
    ASSERT_TRUE(ui.selectRow(picker->tableView(), 0, row));
  EXPECT_TRUE(picker->isAllSelected());
  EXPECT_EQ(picker->rightButton()->title(), "MicroblogUserCircleListViewController_all_delete");
  ASSERT_EQ(tags(picker).size(), 4u);
  ASSERT_TRUE(ui.tap(tags(picker)[2]));
  EXPECT_EQ(uuids(picker->selectCircleList()), (std::vector<std::string>{"0", "c1", "c3"}));
  EXPECT_FALSE(picker->isAllSelected());
  EXPECT_EQ(picker->rightButton()->title(), "MicroblogUserCircleListViewController_all_select");
  // A second tap on a chosen row unticks it.
  ASSERT_TRUE(ui.selectRow(picker->tableView(), 0, 1));
  EXPECT_EQ(uuids(picker->selectCircleList()), (std::vector<std::string>{"0", "c3"}));

  // Select all chooses every row in row order; clear all empties the choice and confirm refuses.
  ASSERT_TRUE(ui.tap(picker->rightButton()));
  EXPECT_EQ(uuids(picker->selectCircleList()), (std::vector<std::string>{"0", "c1", "c2", "c3"}));
  ASSERT_TRUE(ui.tap(picker->rightButton()));
  EXPECT_TRUE(picker->selectCircleList().empty());
  EXPECT_TRUE(tags(picker).empty());
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "MicroBlogEditDecorator.chatInputViewTakePic4");
  ASSERT_TRUE(ui.tap(picker->confirmButton()));
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "请至少选择一个圈子");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"确定"});
  EXPECT_TRUE(chooser->chosen.empty());
  ui.pressAlertButton(0);
}

TEST_F(CirclePickerTest, TagsMatchByIdAndWidenWithTheirNames) {
  const std::string longName(30, 'n');
  answer({{5, "a", "Same"}, {5, "b", longName}});
  const auto picker = open();
  ASSERT_TRUE(ui.selectRow(picker->tableView(), 0, 2));
  ASSERT_TRUE(ui.selectRow(picker->tableView(), 0, 1));
  const auto strip = tags(picker);
  ASSERT_EQ(strip.size(), 3u);
  const auto font = MicroBlogComponentHelper::fontWithKey("character_5").value_or(plat::Font::systemFont(15));
  const double longWidth = plat::TextMetrics::width(longName, font);
  EXPECT_DOUBLE_EQ(strip[1]->frame().size.width, longWidth + 2);
  const double expected = plat::TextMetrics::width(picker->serviceInfo().serviceName, font) + longWidth +
                          plat::TextMetrics::width("Same", font) + 3 * 12;
  EXPECT_DOUBLE_EQ(picker->selectedScrollView()->contentSize().width, expected);
  EXPECT_GT(expected, picker->selectedScrollView()->frame().size.width);  // the strip scrolls

  // Both tags carry id 5: removing either removes the first chosen of them ("b").
  picker->selectedScrollView()->setContentOffset({strip[2]->frame().origin.x - 10, 0});
  ui.settle();
  ASSERT_TRUE(ui.tap(strip[2])) << ui.lastFailure();
  EXPECT_EQ(uuids(picker->selectCircleList()), (std::vector<std::string>{"0", "a"}));
}

// Circles that never came say so in the list, and its button asks for them again.
TEST_F(CirclePickerTest, CirclesThatCouldNotLoadSaySoAndItsButtonAsksAgain) {
  server.respond("GET", "/circles", 500, R"({"code": "MBLOG/BROKEN", "message": "down"})");
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  const auto picker = std::make_shared<Picker>(std::vector<MicroblogServiceInfo>{});
  navigation->pushViewController(picker, false);
  ui.settle();
  ui.runAnimations();
  ASSERT_TRUE(
      support::runMainUntil([&] { return QYVLoadFailureView::shownIn(*picker->tableView()) != nullptr; }));
  const auto failure = QYVLoadFailureView::shownIn(*picker->tableView());
  EXPECT_EQ(failure->messageLabel()->text(), "unknown(MBLOG/BROKEN)");

  answer({{1, "c1", "One"}});
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(support::runMainUntil([&] { return picker->circleList().has_value(); }));
  ui.settle();
  EXPECT_EQ(picker->tableView()->numberOfRows(0), 2);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*picker->tableView()));
}

TEST_F(CirclePickerTest, ConfirmingHandsTheChoiceOverAndAFailedRefreshKeepsRowsAndChoice) {
  const auto picker = open();
  ASSERT_TRUE(ui.selectRow(picker->tableView(), 0, 2));
  server.respond("GET", "/circles", 500, R"({"code": "MBLOG/BROKEN", "message": "down"})");
  QYV_beginRefreshing(*picker->tableView());  // the user pulls the list down
  ui.runAnimations();
  const auto refresh = PullToRefresh::refreshControl(*picker->tableView());
  ASSERT_TRUE(support::runMainUntil([&] { return !refresh->isRefreshing(); }));
  time.advance(std::chrono::seconds(5));  // the error hint goes
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(picker->tableView()->numberOfRows(0), 4);
  EXPECT_EQ(uuids(picker->selectCircleList()), (std::vector<std::string>{"0", "c2"}));

  ASSERT_TRUE(ui.tap(picker->confirmButton())) << ui.lastFailure();
  ui.settle();
  ASSERT_EQ(chooser->chosen.size(), 1u);
  EXPECT_EQ(uuids(chooser->chosen.front()), (std::vector<std::string>{"0", "c2"}));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
