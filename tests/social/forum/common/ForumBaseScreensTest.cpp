// The forum base pages as a page built on them uses them: the load order through its decorator
// chain, the header it draws in place of the system bar, the content table fed by its cell
// handlers, and the section-list host that hands the system bar over to the pages around it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForumScreenFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/BXWDNavigationController.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumScreenFactory.h"

namespace {

using Journal = std::vector<std::string>;

// Builds small forum pages on the real base classes and checks what reaches their decorators,
// header and table and the navigation bar around them. The list page sets up both of its chains in
// initData; three recording decorators then write each step into a shared journal before they pass
// it along, which makes the order of the chain readable. The second half pushes and pops a
// section-list host, whose two pages come from the screen factory, and follows the system bar. The
// bar is checked once the animations have run to their end.
plat::Image square(int side) {
  return plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 0xff));
}

// Writes its name and the step first and then calls the base class, which hands the step to the
// next link; a chain of a, b and c therefore leaves its three lines in that order.
class RecordingDecorator : public ForumBaseControllerDecorator {
 public:
  RecordingDecorator(const std::shared_ptr<ForumBaseViewController>& page,
                     std::shared_ptr<ForumBaseControllerDecorator> next, std::string name,
                     std::shared_ptr<Journal> journal)
      : ForumBaseControllerDecorator(page, std::move(next)),
        name_(std::move(name)),
        journal_(std::move(journal)) {}

  void viewDidLoad() override {
    note("viewDidLoad");
    ForumBaseControllerDecorator::viewDidLoad();
  }
  void initServiceData() override {
    // What the page shows by the time its first requests go out.
    const auto page = controller();
    // The colour key of the page's view is noted with the step, so the journal shows whether the
    // background was set before the service data was asked for. If the page has gone, the brackets
    // stay empty.
    note("initServiceData(" + (page ? colorKeyOf(*page->view()) : "") + ")");
    ForumBaseControllerDecorator::initServiceData();
  }
  void viewWillAppear(bool animated) override {
    note("viewWillAppear");
    ForumBaseControllerDecorator::viewWillAppear(animated);
  }
  void viewDidAppear(bool animated) override {
    note("viewDidAppear");
    ForumBaseControllerDecorator::viewDidAppear(animated);
  }

 private:
  void note(const std::string& what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  std::shared_ptr<Journal> journal_;
};

// A list page whose rows come from its cell-handler chain; it builds both chains in initData.
class ListPage : public ForumBaseTableViewController {
 public:
  explicit ListPage(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

  // The chains are built here and not in the constructor, since shared_from_this() needs a
  // shared_ptr that already owns the page.
  void initData() override {
    auto self = std::dynamic_pointer_cast<ForumBaseViewController>(shared_from_this());
    // Built from the back, as each link takes its successor: c ends the chain with null, b leads
    // to c, and a, the head, leads to b.
    auto third = std::make_shared<RecordingDecorator>(self, nullptr, "c", journal_);
    auto second = std::make_shared<RecordingDecorator>(self, third, "b", journal_);
    setDecoratorController(std::make_shared<RecordingDecorator>(self, second, "a", journal_));
    // Two plain handlers that add no rows of their own, which is the empty chain the table test
    // counts on. The table callbacks below use the handler without a null check, so it has to be
    // set before the table first asks.
    setCellHandler(
        std::make_shared<ForumBaseCellHandler>(self, std::make_shared<ForumBaseCellHandler>(self, nullptr)));
    journal_->push_back("initData");
    ForumBaseTableViewController::initData();
  }
  void initContentView() override {
    journal_->push_back("initContentView");
    ForumBaseTableViewController::initContentView();
  }
  void initNavigationHeader() override {
    journal_->push_back("initNavigationHeader");
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle("Hot");
    ForumBaseTableViewController::initNavigationHeader();
  }
  long numberOfSections(plat::TableView& table) override {
    // Counted here because the table asks for its sections when it draws its rows anew. Tests
    // compare the count with an earlier reading, not with a fixed number.
    ++drawn;
    return cellHandler()->numberOfSectionsInTableView(table, plat::Value());
  }
  int drawn = 0;  // how often the table asked for its rows
  long numberOfRows(plat::TableView& table, long section) override {
    return cellHandler()->numberOfRowsInSection(table, section, plat::Value());
  }

 private:
  std::shared_ptr<Journal> journal_;
};

// A plain page whose view holds a forum page, as a section's home holds its list.
class HostOfAForumPage : public plat::ViewController {
 public:
  void viewDidLoad() override {
    plat::ViewController::viewDidLoad();
    auto hosted = std::make_shared<ListPage>(std::make_shared<Journal>());
    // The order a child page expects: it joins the children, its view is added, and then it is
    // told that it has moved. The list of children also keeps the page alive after the local
    // pointer ends.
    addChildViewController(hosted);
    view()->addSubview(hosted->view());
    hosted->didMoveToParentViewController(this);
  }
};

class ForumBaseScreensTest : public ForumScreenTest {
 protected:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(ForumBaseScreensTest, LoadingRunsTheStepsInOrderThroughEveryLinkOfTheChain) {
  auto page = std::make_shared<ListPage>(journal);
  page->view();
  const std::string background = "initServiceData(forum_base_view_background_color)";
  // Each step passes through the whole chain before the next one starts, so the three viewDidLoad
  // lines stand together ahead of the first initServiceData.
  EXPECT_EQ(*journal,
            (Journal{"initData", "initContentView", "initNavigationHeader", "a.viewDidLoad", "b.viewDidLoad",
                     "c.viewDidLoad", "a." + background, "b." + background, "c." + background}));
  EXPECT_EQ(colorKey(*page->view()), "forum_base_view_background_color");
}

TEST_F(ForumBaseScreensTest, AppearingReachesTheChainOnlyAfterTheViewAppeared) {
  auto root = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(root);
  auto page = std::make_shared<ListPage>(journal);
  navigation->pushViewController(page, false);
  ui.runAnimations();
  Journal appearance;
  for (const auto& line : *journal)
    if (line.find("Appear") != std::string::npos) appearance.push_back(line);
  // The decorator also records viewWillAppear, and the filter would let it through, so its absence
  // here shows that the chain hears only of the finished appearance.
  EXPECT_EQ(appearance, (Journal{"a.viewDidAppear", "b.viewDidAppear", "c.viewDidAppear"}));
}

TEST_F(ForumBaseScreensTest, TheRowsAreDrawnAgainEachMinuteOnShowAndOnComingBack) {
  auto navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  auto page = std::make_shared<ListPage>(journal);
  navigation->pushViewController(page, false);
  ui.runAnimations();
  ui.settle();
  int before = page->drawn;
  // One second short of the interval, then the missing second: the redraw must come on the minute
  // and not earlier.
  time.advance(QYVTableRedraw::kInterval - std::chrono::seconds(1));
  ui.settle();
  EXPECT_EQ(page->drawn, before);
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_GT(page->drawn, before) << "a minute on";

  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.runAnimations();
  ui.settle();
  before = page->drawn;
  // Two whole intervals pass under the covering page, so a timer that went on redrawing would show
  // in the count. The return then redraws without waiting for another interval.
  time.advance(QYVTableRedraw::kInterval * 2);
  ui.settle();
  EXPECT_EQ(page->drawn, before) << "not while covered";
  navigation->popViewController(false);
  ui.runAnimations();
  ui.settle();
  EXPECT_GT(page->drawn, before) << "back on show";
}

TEST_F(ForumBaseScreensTest, TheTableSitsUnderTheHeaderAndAnEmptyChainGivesOneEmptySection) {
  auto page = std::make_shared<ListPage>(journal);
  ui.show(page);
  const auto table = page->contentTableView();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->frame(), (plat::Rect{0, 64, kWidth, kHeight - 64}));
  EXPECT_EQ(table->separatorStyle(), plat::TableView::SeparatorStyle::None);
  // A chain without rows still answers with one section, and that section has zero rows.
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(table->numberOfRows(0), 0);
  EXPECT_EQ(page->navigationHeader()->frame(), (plat::Rect{0, 0, kWidth, 64}));
  EXPECT_EQ(page->navigationHeader()->superview(), page->view());
}

TEST_F(ForumBaseScreensTest, ThePageLetsGoOfItsTableWhenItIsReleased) {
  // Declared outside the block so that the table lives on after the page; it must then no longer
  // point to the page that answered its questions.
  std::shared_ptr<plat::TableView> table;
  std::weak_ptr<ForumBaseCellHandler> handler;
  {
    auto page = std::make_shared<ListPage>(journal);
    page->view();
    table = page->contentTableView();
    handler = page->cellHandler();
    ASSERT_TRUE(table->dataSource());
  }
  EXPECT_FALSE(table->dataSource());
  EXPECT_FALSE(table->tableDelegate());
  EXPECT_TRUE(handler.expired()) << "the chain holds its page weakly and goes with it";
}

TEST_F(ForumBaseScreensTest, TheHeaderBackButtonLeavesThePage) {
  auto root = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(root);
  // Forum pages draw their header where the system bar was.
  navigation->setNavigationBarHidden(true, false);
  auto page = std::make_shared<ListPage>(journal);
  navigation->pushViewController(page, false);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(page->navigationHeader()->leftButton())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ForumBaseScreensTest, TheHeaderPlacesItsButtonsImagesAndTitle) {
  auto header = ForumBaseNavigationHeader::create({0, 0, kWidth, 64}, {});
  EXPECT_FALSE(header->centerTitleLabel()) << "no title label before a title is set";
  EXPECT_EQ(colorKey(*header), "color_10");
  EXPECT_EQ(header->lineImageView()->frame(), (plat::Rect{0, 63, kWidth, 1}));

  const auto left = header->setupLeftButtonNormalStateImage(square(21), square(21));
  const auto right = header->setupRightButtonNormalStateImage(square(22), square(22));
  const auto beside = header->setupButtonBesideRightButton(square(22), square(22), nullptr);
  const auto title = header->setupTitle("Sections");
  for (const auto& button : {left, right, beside})
    button->layoutIfNeeded();

  // The buttons stand below the 20 points of the status bar, 20 + 44 = 64, and the right-hand ones
  // are laid from the edge in steps of 55: 320 - 55 is 265, and 265 - 55 is 210.
  EXPECT_EQ(left->frame(), (plat::Rect{0, 20, 55, 44}));
  EXPECT_EQ(right->frame(), (plat::Rect{265, 20, 55, 44}));
  EXPECT_EQ(beside->frame(), (plat::Rect{210, 20, 55, 44}));
  EXPECT_EQ(left->imageView()->frame(), (plat::Rect{14, 11, 21, 21}));
  // The two right-hand images sit differently in buttons of equal width: 18 + 22 leaves 15 points
  // free at the screen edge, while 33 + 22 = 55 puts the other flush with its button's right side.
  EXPECT_EQ(right->imageView()->frame().x(), 18);
  EXPECT_EQ(right->imageView()->frame().size, (plat::Size{22, 22}));
  EXPECT_EQ(beside->imageView()->frame().x(), 33);

  ASSERT_EQ(header->centerTitleLabel(), title);
  // Centred by its width of 150: (320 - 150) / 2 is 85.
  EXPECT_EQ(title->frame(), (plat::Rect{85, 20, 150, 44}));
  EXPECT_EQ(title->text(), "Sections");
  EXPECT_TRUE(title->font().isBold());
  EXPECT_EQ(title->font().pointSize(), 18);
  EXPECT_EQ(title->textAlignment(), plat::TextAlignment::Center);
}

// The section-list host, its pages from the screens table.
class SectionListHostTest : public ForumScreenTest {
 protected:
  // Both builders capture this fixture and keep what they make, so a test can compare the host's
  // pages with the very objects built here. They have to be registered before a host is pushed.
  SectionListHostTest() {
    ForumScreenFactory::registerScreen(BXWDNavigationController::kCenterClassName,
                                       [this](const plat::Value& args) {
                                         centerArguments = args;
                                         // A forum page, as the real section list is.
                                         center = std::make_shared<ListPage>(std::make_shared<Journal>());
                                         return center;
                                       });
    ForumScreenFactory::registerScreen(BXWDNavigationController::kRightClassName, [this](const plat::Value&) {
      right = std::make_shared<plat::ViewController>();
      return right;
    });
  }
  // The factory's table outlives the fixture, and without this reset its builders would keep a
  // pointer to a destroyed object.
  ~SectionListHostTest() override { ForumScreenFactory::reset(); }

  std::shared_ptr<plat::NavigationController> showRoot(bool barHidden) {
    auto navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->setNavigationBarHidden(barHidden, false);
    return navigation;
  }
  void push(plat::NavigationController& navigation, plat::ViewControllerPtr page) {
    navigation.pushViewController(std::move(page), true);
    ui.runAnimations();
  }
  void pop(plat::NavigationController& navigation) {
    navigation.popViewController(true);
    ui.runAnimations();
  }

  plat::Value centerArguments;
  plat::ViewControllerPtr center, right;
};

TEST_F(SectionListHostTest, HandsThePageTextToTheSectionListUnchanged) {
  auto navigation = showRoot(false);
  auto host = std::make_shared<BXWDNavigationController>("3");
  // Set before the push; the flag is passed on to both pages inside the drawer, as the last two
  // checks show.
  host->setHidesBottomBarWhenPushed(true);
  push(*navigation, host);
  EXPECT_EQ(centerArguments["page"].stringValue(), "3");
  EXPECT_FALSE(centerArguments["isBeforeNavHidden"].boolValue());
  ASSERT_TRUE(host->drawerController());
  EXPECT_EQ(host->drawerController()->centerViewController(), center);
  EXPECT_EQ(host->drawerController()->rightViewController(), right);
  EXPECT_EQ(host->drawerController()->parent(), host);
  EXPECT_EQ(host->drawerController()->view()->frame(), host->view()->bounds());
  EXPECT_TRUE(center->hidesBottomBarWhenPushed());
  EXPECT_TRUE(right->hidesBottomBarWhenPushed());
}

TEST_F(SectionListHostTest, AForumPagePushedOverItKeepsTheBarHiddenAndLeavingItRestoresTheBarBelow) {
  auto navigation = showRoot(false);
  auto host = std::make_shared<BXWDNavigationController>("1");
  push(*navigation, host);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(host->isNextNavHidden());

  push(*navigation, std::make_shared<ListPage>(std::make_shared<Journal>()));
  EXPECT_TRUE(navigation->isNavigationBarHidden()) << "a forum page draws its own header";
  pop(*navigation);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  // A page that hosts a forum page (a section's home holds its list in a drawer) shows its header.
  push(*navigation, std::make_shared<HostOfAForumPage>());
  EXPECT_TRUE(navigation->isNavigationBarHidden()) << "the hosted forum page draws the header";
  pop(*navigation);

  // The pages above are gone again, so this second pop leaves the host itself, and the bar returns
  // as showRoot(false) had set it.
  pop(*navigation);
  EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the page below had the bar";
}

// A person's page opened from the forum, and the pages opened from it, are not the forum's: they
// have only the system bar to leave by, also after a page was opened and left at once.
TEST_F(SectionListHostTest, APageNotTheForumsOwnPushedOverItShowsTheBarWithItsBackButton) {
  // Four cases: over the host or over a forum page, each with the bar shown or hidden on the page
  // below. Each case starts with a navigation of its own.
  for (const bool overHost : {true, false})
    for (const bool barHiddenBelow : {false, true}) {
      SCOPED_TRACE(std::string(overHost ? "over the host, " : "over a forum page, ") +
                   (barHiddenBelow ? "bar hidden below" : "bar shown below"));
      auto navigation = showRoot(barHiddenBelow);
      if (overHost) {
        push(*navigation, std::make_shared<BXWDNavigationController>("1"));
      } else {
        push(*navigation, std::make_shared<ListPage>(std::make_shared<Journal>()));
        // Without the host the bar is hidden by hand here, so that both branches reach the same
        // starting point.
        navigation->setNavigationBarHidden(true, true);
      }
      ASSERT_TRUE(navigation->isNavigationBarHidden());

      auto person = std::make_shared<plat::ViewController>();
      person->navigationItem().setTitle("Me");
      push(*navigation, person);
      EXPECT_FALSE(navigation->isNavigationBarHidden());

      // Tap, then back at once: the pop lands while the push still slides in.
      navigation->pushViewController(std::make_shared<plat::ViewController>(), true);
      navigation->popViewController(true);
      ui.runAnimations();
      ASSERT_EQ(navigation->topViewController(), person);

      push(*navigation, std::make_shared<plat::ViewController>());
      // Root, forum page or host, person and the new page make four; a fifth would be the page
      // that was left at once.
      ASSERT_EQ(navigation->viewControllers().size(), 4u);
      EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the flower page needs the bar to leave";
      const auto back = navigation->navigationBar()->backButton();
      ASSERT_TRUE(back);
      EXPECT_FALSE(back->isHidden());
      EXPECT_NE(back->displayText().find("Me"), std::string::npos) << "it names the page below";

      ASSERT_TRUE(ui.tap(back)) << ui.lastFailure();
      ui.runAnimations();
      EXPECT_EQ(navigation->topViewController(), person);
      if (overHost) {
        pop(*navigation);
        EXPECT_TRUE(navigation->isNavigationBarHidden()) << "back on the forum, its own header again";
        pop(*navigation);
        EXPECT_EQ(navigation->isNavigationBarHidden(), barHiddenBelow) << "the page below as it was";
      }
    }
}

TEST_F(SectionListHostTest, LeavingItKeepsTheBarHiddenWhenThePageBelowHadItHidden) {
  auto navigation = showRoot(true);
  auto host = std::make_shared<BXWDNavigationController>("1");
  push(*navigation, host);
  // The host remembers the bar state it found below it and gives it to the section list too.
  // Leaving restores that value instead of showing the bar in every case.
  EXPECT_TRUE(host->isBeforeNavHidden());
  EXPECT_TRUE(centerArguments["isBeforeNavHidden"].boolValue());
  pop(*navigation);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

}  // namespace
