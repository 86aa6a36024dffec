/*
 * Drives the base screen, its header, the navigation bar helpers, name grouping, the default cell
 * handler and two small views, mostly inside a window the fixture owns. The test screen and its
 * decorators write a line to one shared journal from each overridden hook, so the order of calls
 * across objects can be read from a single list. The fixture empties that journal before a test
 * begins, and tests interested only in later steps empty it again once their screen is up. Taps
 * start animations and queued work, so the driver has to run and settle these before a stack or a
 * presentation is checked.
 */
#include "im/ui/shell/IndexCollation.h"
#include "im/ui/shell/JWBaseCellHandler.h"
#include "im/ui/shell/JWBaseViewController.h"
#include "im/ui/shell/NoResultView.h"
#include "im/ui/shell/ShellTestSupport.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/ui/UIDriver.h"
#include "uikit/CountBubble.h"

namespace {

using Strings = std::vector<std::string>;

// The list is created on first use and outlives each test, so the fixture's clear is what keeps
// one test's lines out of the next. It is returned by reference because callers append to it, sort
// it and clear it in place.
Strings& journal() {
  static Strings lines;
  return lines;
}

// Each hook writes its line before calling the base, which passes the call to the next decorator.
// The journal therefore reads from the outermost decorator inwards, and leaving out the base call
// would end the chain at this one.
class RecordingDecorator : public JWBaseControllerDecorator {
 public:
  RecordingDecorator(std::string name, const std::shared_ptr<plat::ViewController>& controller,
                     std::unique_ptr<JWBaseControllerDecorator> next)
      : JWBaseControllerDecorator(controller, std::move(next)), name_(std::move(name)) {}
  void viewDidLoad() override {
    journal().push_back(name_ + " viewDidLoad");
    JWBaseControllerDecorator::viewDidLoad();
  }
  void scrollViewDidScroll(plat::ScrollView& s) override {
    journal().push_back(name_ + " scrolled");
    JWBaseControllerDecorator::scrollViewDidScroll(s);
  }
  void initServiceData() override {
    journal().push_back(name_ + " initServiceData");
    JWBaseControllerDecorator::initServiceData();
  }

 private:
  std::string name_;
};

// A screen that journals its hooks. Only initData and initServiceData go on to the base class; the
// other hooks are replaced outright.
class Screen : public JWBaseViewController {
 public:
  void initData() override {
    journal().push_back("initData");
    JWBaseViewController::initData();
  }
  void initContentView() override { journal().push_back("initContentView"); }
  void initNavigationHeader() override {
    journal().push_back("initNavigationHeader");
    navigationHeader()->setupTitle("Screen");
  }
  void initServiceData() override {
    // The wording records whether the background colour was already set when the hook ran, so the
    // expected "coloured" line proves that colouring comes before the loading of service data. The
    // line is written before the base call and so precedes those of the decorators.
    journal().push_back(view()->backgroundColor() == IMBundleManager::colorWithKey("color_10")
                            ? "initServiceData coloured"
                            : "initServiceData");
    JWBaseViewController::initServiceData();
  }
  void removeObjectsBeforeClose() override { journal().push_back("removeObjectsBeforeClose"); }
  void rightHeaderButtonClick(plat::Control&) override { journal().push_back("delegate right"); }
  // What a navigation dictionary's "action" names.
  plat::Value refresh(const plat::Value&, const plat::Value&) {
    journal().push_back("refresh");
    return {};
  }
  // The table is built once and ties the text "refresh:", colon included, to the method. A
  // navigation dictionary finds the method only if its action is spelled the same way.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<Screen>(nullptr, {{"refresh:", &Screen::refresh}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
};

class BaseClassesTest : public ShellTest {
 protected:
  // The comma expression resets the UI state before the window is created; a reset in the
  // constructor's body would come after it. The window must also be declared before the driver,
  // which is built from it.
  BaseClassesTest() : window((resetUIState(), std::make_shared<plat::Window>())), ui(window) {
    window->makeKeyAndVisible();
    journal().clear();
  }
  // The root controller is let go first, so the screens leave the window before the shared UI
  // state is reset.
  ~BaseClassesTest() override {
    window->setRootViewController(nullptr);
    resetUIState();
  }
  std::shared_ptr<plat::Window> window;
  UIDriver ui;
};

TEST_F(BaseClassesTest, HooksRunInTheirOrderAndReachTheDecorators) {
  // Creating the screen already runs initData, while the other hooks wait until it is shown.
  auto screen = JWBaseViewController::create<Screen>();
  EXPECT_EQ(journal(), Strings{"initData"});
  // The decorators are attached after creation and before showing, so they miss initData but
  // receive viewDidLoad. The null at the end closes the chain.
  screen->setDecoratorController(std::make_unique<RecordingDecorator>(
      "first", screen, std::make_unique<RecordingDecorator>("second", screen, nullptr)));
  ui.showInNavigation(screen);
  EXPECT_EQ(journal(), (Strings{"initData", "initContentView", "initNavigationHeader", "first viewDidLoad",
                                "second viewDidLoad", "initServiceData coloured", "first initServiceData",
                                "second initServiceData"}));
  plat::ScrollView scroll;
  journal().clear();
  // The screen has no scroll hook of its own that journals, so only the decorators' lines appear.
  screen->scrollViewDidScroll(scroll);
  EXPECT_EQ(journal(), (Strings{"first scrolled", "second scrolled"}));
  // The chain holds its screen weakly.
  std::weak_ptr<Screen> weak = screen;
  // The window and the local pointer both have to let go, and settling runs work that may still
  // hold the screen. As the screen owns the chain, a strong pointer back from a decorator would
  // form a cycle and keep both alive.
  window->setRootViewController(nullptr);
  screen.reset();
  ui.settle();
  EXPECT_TRUE(weak.expired());
}

TEST_F(BaseClassesTest, ClosingAScreenRunsItsCleanUpAndTheBackButtonPops) {
  auto root = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(root);
  // The IM screens draw their own header in place of the bar.
  navigation->setNavigationBarHidden(true);
  auto screen = JWBaseViewController::create<Screen>();
  navigation->pushViewController(screen, false);
  ui.settle();
  journal().clear();
  // The setup call returns the button it prepared, so the tap lands on the very button that
  // carries the back action.
  ASSERT_TRUE(ui.tap(screen->navigationHeader()->setupLeftButtonWithDefaultImage())) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // The journal was cleared after the push, so this also shows that the clean-up hook ran exactly
  // once.
  EXPECT_EQ(journal(), Strings{"removeObjectsBeforeClose"});
}

TEST_F(BaseClassesTest, TheBackButtonOfALoneScreenDismissesItsStack) {
  auto root = std::make_shared<plat::ViewController>();
  ui.show(root);
  auto screen = JWBaseViewController::create<Screen>();
  auto navigation = std::make_shared<plat::NavigationController>(screen);
  navigation->setNavigationBarHidden(true);
  root->presentViewController(navigation, false);
  ui.settle();
  // The back button of the only screen of a stack dismisses the stack.
  ASSERT_TRUE(ui.tap(screen->navigationHeader()->setupLeftButtonWithDefaultImage())) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(BaseClassesTest, TheHeaderLaysOutItsButtonsAndTitle) {
  auto screen = JWBaseViewController::create<Screen>();
  ui.showInNavigation(screen);
  const auto header = screen->navigationHeader();
  // The height of 64 is a 20 point strip on top plus a 44 point row, which is why the buttons and
  // the title start at y 20.
  EXPECT_EQ(header->frame(), (plat::Rect{{0, 0}, {screen->view()->frame().width(), 64}}));
  const double width = plat::Screen::main().bounds().width();
  EXPECT_EQ(header->leftButton()->frame(), (plat::Rect{{0, 20}, {55, 44}}));
  // Both right-hand buttons are 55 wide and count back from the edge: on a width of 320 they start
  // at 265 and 210. The title, 150 wide and centred, would run from 85 to 235.
  EXPECT_EQ(header->rightButton()->frame(), (plat::Rect{{width - 55, 20}, {55, 44}}));
  EXPECT_EQ(header->buttonBesideRight()->frame(), (plat::Rect{{width - 110, 20}, {55, 44}}));
  EXPECT_EQ(header->centerTitleLabel()->frame(),
            (plat::Rect{{header->frame().width() / 2 - 75, 20}, {150, 44}}));
  EXPECT_EQ(header->centerTitleLabel()->text(), "Screen");
  // Read as top, left, bottom, right, the insets leave a square picture in a 55 by 44 button: 55 -
  // 14 - 20 = 21 and 44 - 11 - 12 = 21. The right button's leave 22 by 22.
  EXPECT_EQ(header->setupLeftButtonWithDefaultImage()->imageEdgeInsets(), (plat::EdgeInsets{11, 14, 12, 20}));
  EXPECT_EQ(header->setupRightButtonNormalStateImage({}, {})->imageEdgeInsets(),
            (plat::EdgeInsets{13, 18, 9, 15}));

  // The title label is made on demand: centerTitleLabel only reports it, while titleLabel creates
  // it. The screen above had one because its header hook set a title.
  auto fresh = JWBaseNavigationHeader::create({{0, 0}, {320, 64}}, {});
  EXPECT_FALSE(fresh->centerTitleLabel());
  fresh->titleLabel();
  EXPECT_TRUE(fresh->centerTitleLabel());

  JWPanddingButton button({{0, 0}, {100, 40}}, {5, 5, 5, 5});
  // Five points go from every side, so 100 by 40 becomes 90 by 30 with its origin at 5, 5.
  EXPECT_EQ(button.backgroundRectForBounds({{0, 0}, {100, 40}}), (plat::Rect{{5, 5}, {90, 30}}));
  EXPECT_EQ(JWPanddingButton().backgroundImageInsets, plat::EdgeInsets{});
}

TEST_F(BaseClassesTest, ARightButtonWithAnActionAlsoTellsTheDelegate) {
  auto screen = JWBaseViewController::create<Screen>();
  ui.showInNavigation(screen)->setNavigationBarHidden(true);
  journal().clear();
  auto button = screen->navigationHeader()->setupRightButtonNormalStateImageHighlightedStateBackgroundImage(
      {}, {}, [](plat::Control&) { journal().push_back("action"); });
  // The background is 10 points smaller than the 55 by 44 button in both directions.
  EXPECT_EQ(button->backgroundRectForBounds(button->bounds()).size, (plat::Size{45, 34}));
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  // Sorting leaves the order of the two calls open; the test asks only that one tap reaches both
  // the action and the delegate.
  std::sort(journal().begin(), journal().end());
  EXPECT_EQ(journal(), (Strings{"action", "delegate right"}));
  EXPECT_FALSE(screen->shouldAutorotate());
  EXPECT_EQ(screen->supportedInterfaceOrientations(), 2u);
}

TEST_F(BaseClassesTest, NavigationDictionariesFillTheBar) {
  auto root = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(root);
  navigation->setNavigationBarHidden(true);
  auto screen = JWBaseViewController::create<Screen>();
  navigation->pushViewController(screen, false);
  ui.settle();

  // An empty dictionary brings the hidden bar back but adds no left item; the back item tapped at
  // the end is not there yet.
  core_initialNavigationHeader(*screen, {});
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(screen->navigationItem().leftBarButtonItems().empty());

  core_setRightBarButtonItem(*screen, plat::Value::dictionary({{"action", "refresh:"}}));
  const auto right = screen->navigationItem().rightBarButtonItem();
  // This dictionary names only a title, so the right item set before must survive as the same
  // object.
  core_initialNavigationHeader(
      *screen, plat::Value::dictionary({{"title_item", plat::Value::dictionary({{"text", "T"}})}}));
  EXPECT_EQ(screen->navigationItem().title(), "T");
  EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), right);
  ASSERT_TRUE(ui.tap(right));
  // The journal still holds the lines from showing the screen, hence the look at the last one
  // only.
  EXPECT_EQ(journal().back(), "refresh");

  core_addRightBarButtonItem(*screen, plat::Value::dictionary({{"foreground_image", "x.png"}}));
  // Adding appends: the item set earlier keeps index 0 and the picture item takes index 1.
  EXPECT_EQ(screen->navigationItem().rightBarButtonItems().size(), 2u);
  EXPECT_EQ(screen->navigationItem().rightBarButtonItems()[1]->customView()->frame().size,
            (plat::Size{30, 30}));

  // The default left item is the back button.
  ASSERT_TRUE(ui.tap(screen->navigationItem().leftBarButtonItem()));
  ui.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// The name is optional so that a missing one can be told from an empty one.
struct Person {
  std::optional<std::string> name;
};

TEST_F(BaseClassesTest, IndexCollationGroupsByFirstLetter) {
  const std::vector<Person> people{{"bob"}, {"Alice"}, {"  carl"}, {""},
                                   {"7up"}, {"张三"},  {"Bill"},   {std::nullopt}};
  const auto result = indexCollation<Person>(people, [](const Person& p) { return p.name; });
  // Case and leading spaces do not affect the letter, and letters without people get no section.
  // Empty, missing, numeric and Chinese names share "#", which comes last.
  EXPECT_EQ(result.indexArray, (Strings{"A", "B", "C", "#"}));
  std::vector<Strings> names;
  for (const auto& section : result.dateArray) {
    names.emplace_back();
    for (const auto& p : section)
      names.back().push_back(p.name.value_or("(nil)"));
  }
  // Sections are sorted inside: Bill moves ahead of bob, and the missing name, last in the input,
  // moves ahead of "7up". The names themselves keep their spaces.
  EXPECT_EQ(names,
            (std::vector<Strings>{{"Alice"}, {"Bill", "bob"}, {"  carl"}, {"", "(nil)", "7up", "张三"}}));
  EXPECT_EQ(indexCollation<Person>({{"x"}}, [](const Person& p) { return p.name; }).indexArray, Strings{"X"});
  EXPECT_TRUE(indexCollation<Person>({}, [](const Person& p) { return p.name; }).indexArray.empty());

  // The collation's own rule puts Chinese names under the letter of their pinyin.
  const auto local =
      localizedIndexCollation<Person>({{"张三"}, {"Zoe"}, {"li"}}, [](const Person& p) { return p.name; });
  EXPECT_EQ(local.indexArray, (Strings{"L", "Z"}));
  EXPECT_EQ(local.dateArray[1].size(), 2u);
}

TEST_F(BaseClassesTest, TheBaseCellHandlerAnswersNeutralDefaults) {
  auto screen = std::make_shared<plat::ViewController>();
  JWBaseCellHandler handler(screen, nullptr);
  plat::TableView table;
  EXPECT_EQ(handler.numberOfSectionsInTableView(table, {}), 1);
  EXPECT_EQ(handler.numberOfRowsInSection(table, 0, {}), 0);
  EXPECT_EQ(handler.heightForRowAtIndexPath(table, {0, 0}, {}), 0);
  EXPECT_FALSE(handler.viewForHeaderInSection(table, 0, {}));
  // The handler reports no rows yet still answers a usable cell when asked for one.
  const auto cell = handler.cellForRowAtIndexPath(table, {0, 0}, {});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "BaseCell");
  EXPECT_EQ(handler.controller(), screen);
}

TEST_F(BaseClassesTest, BadgeTextsAndTheEmptyStateView) {
  CountBubble badge;
  // Counts up to 0 read "0" and are hidden, 99 is the last one shown in full, and 100 becomes
  // "99+", or "N" with style 1. One badge serves all cases, so it must also reappear after being
  // hidden.
  const std::tuple<long, long, const char*, bool> cases[] = {{-1, 0, "0", true},     {0, 0, "0", true},
                                                             {1, 0, "1", false},     {99, 0, "99", false},
                                                             {100, 0, "99+", false}, {100, 1, "N", false}};
  for (const auto& [count, style, text, hidden] : cases) {
    badge.setNotifyNum(count, style);
    EXPECT_EQ(badge.text(), text);
    EXPECT_EQ(badge.isHidden(), hidden) << count;
  }

  addSkinImage("empty.png", 40);
  const NoResultViewModel model("empty.png", "Nothing", "Try later", "");
  auto view = NoResultView::create({{0, 0}, {320, 400}}, &model);
  // The 40 point picture is centred, (320 - 40) / 2 = 140, and ends at the middle of the view,
  // 200. The title follows 15 below, the tip 5 below the title and the button 30 below the tip, at
  // x (320 - 123) / 2 = 98.5.
  EXPECT_EQ(view->imageView->frame(), (plat::Rect{{140, 160}, {40, 40}}));
  EXPECT_EQ(view->lbTitle->frame(), (plat::Rect{{15, 215}, {290, 20}}));
  EXPECT_EQ(view->lbTip->frame(), (plat::Rect{{15, 240}, {290, 20}}));
  EXPECT_EQ(view->btnRetry->frame(), (plat::Rect{{98.5, 290}, {123, 42}}));
  EXPECT_EQ(view->lbTitle->text(), "Nothing");
  EXPECT_TRUE(view->btnRetry->isHidden());

  struct Retry : NoResultViewDelegate {
    int taps = 0;
    void onClickRetryButton() override { ++taps; }
  };
  auto retry = std::make_shared<Retry>();
  view->delegate = retry;
  // The model is a temporary that is gone after this statement, yet the title can still be read
  // from the button. A retry text is what makes the button visible.
  view->reloadWithModel(NoResultViewModel("empty.png", "Failed", "", "Retry"));
  EXPECT_FALSE(view->btnRetry->isHidden());
  EXPECT_EQ(view->btnRetry->titleForState(plat::kStateNormal), "Retry");
  view->btnRetry->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(retry->taps, 1);
  // The delegate is detached while the counter object lives on, so a second press must simply go
  // nowhere.
  view->delegate.reset();
  view->btnRetry->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(retry->taps, 1);

  // Without a model the picture frame has no size.
  EXPECT_EQ(NoResultView::create({{0, 0}, {320, 400}})->imageView->frame().size, (plat::Size{0, 0}));
}

}  // namespace
