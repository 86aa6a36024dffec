// What several microblog screens share: the device's model name sent as the client
// type, the mention bridge over the IM picker, and the count bubble's layout.

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/app/Device.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextMetrics.h"
#include "social/me/sdk/MeProtocols.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogVersionLogic.h"
#include "social/microblog/common/MicroblogBadgeView.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/MicroblogSelectAtPersonMethods.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Value;

// ---- device names

TEST(MicroBlogVersionLogic, KnownCodesGiveTheirNamesAndEverythingElseTheSystemModel) {
  struct Case {
    const char* machine;
    const char* model;
    const char* name;
  };
  // "iPad5,4" beside the model "iPad" gives "iPad Air 2", so a known code wins over the model.
  // "iPhone10,3" has no name and answers its model. "x86_64" is in the table, but its type is the
  // simulator's, which has an empty name, so it too ends at the model.
  const std::vector<Case> cases = {
      {"iPad5,4", "iPad", "iPad Air 2"},
      {"iPad4,8", "iPad", "iPad Mini 3"},
      {"iPhone7,2", "iPhone", "iPhone 6"},
      {"iPhone7,1", "iPhone", "iPhone 6 Plus"},
      {"iPod7,1", "iPod touch", "iPod Touch 6"},
      {"iPhone10,3", "iPhone", "iPhone"},
      {"x86_64", "iPhone", "iPhone"},
      {"i386", "iPad", "iPad"},
      {"", "iPhone", "iPhone"},
  };
  for (const Case& c : cases) {
    // Starts from the facts in force and changes two of them, so the other fields keep usable
    // values.
    auto facts = plat::Device::current();
    facts.machine = c.machine;
    facts.model = c.model;
    plat::Device::set(facts);
    EXPECT_EQ(MicroBlogVersionLogic::deviceVersion(), c.name) << c.machine;
  }
  // The app on a machine names the machine's system, not a phone.
  utsname host{};
  ASSERT_EQ(uname(&host), 0);
  // On an x86_64 Linux host the code is "x86_64", the simulator's type without a name, so the
  // answer falls through to the model, here "Linux".
  plat::Device::set(plat::Device::describingHost(plat::DeviceFacts{}));
  EXPECT_EQ(plat::Device::current().machine, host.machine);
  EXPECT_EQ(MicroBlogVersionLogic::deviceVersion(), host.sysname);
  // The facts are shared by the whole process, so without the reset later tests would run on the
  // host's description.
  plat::Device::reset();

  const auto& table = MicroBlogVersionLogic::deviceNamesByCode();
  // Pins the number of codes: adding a device to the table means raising this count as well.
  EXPECT_EQ(table.size(), 52u);
  // Equal addresses show that both calls hand out one table, not a copy per call.
  EXPECT_EQ(&table, &MicroBlogVersionLogic::deviceNamesByCode());
  EXPECT_EQ(table.at("x86_64"), MicroBlogVersionLogic::kSimulatorType);
  // Every type of the table but the simulator's has a name.
  for (const auto& [code, type] : table)
    EXPECT_EQ(MicroBlogVersionLogic::nameOfType(type).empty(), type == MicroBlogVersionLogic::kSimulatorType)
        << code;
}

// ---- mention bridge

// The Me user service: names by uid, or an error for the uids it fails; records the threads.
class FakeNames : public MeUserProtocol {
 public:
  // For a failing uid it sets the error and still returns a filled item, so code that looked at
  // the item alone would take the failure for a name.
  MeUserNameItem getUserNameCache(std::uint64_t uid, plat::Error* error) override {
    {
      // Lookups arrive on a worker thread while the test polls asked() from the main one, so the
      // record is guarded.
      std::lock_guard lock(mutex);
      onMain.push_back(plat::isMainThread());
    }
    MeUserNameItem item;
    item.uid = uid;
    item.name = names.contains(uid) ? names.at(uid) : std::to_string(uid);
    if (failing.contains(uid) && error) *error = plat::Error("NSURLErrorDomain", -1004);
    return item;
  }
  std::optional<MeUserNameItem> getVisitorNameCache(std::uint64_t, bool, plat::Error*) override { return {}; }
  std::optional<MeUserNameItem> getVisitorNameNet(std::uint64_t, plat::Error*) override { return {}; }
  std::optional<std::vector<MeUserNameItem>> getVisitorNameArrayNet(
      const std::optional<std::vector<std::uint64_t>>&, plat::Error*) override {
    return {};
  }

  // Read by the lookup without the lock, as is the set of failing uids, so a test fills both
  // before it posts a choice.
  std::map<std::uint64_t, std::string> names;
  std::set<std::uint64_t> failing;
  std::mutex mutex;
  std::vector<bool> onMain;
  std::size_t asked() {
    std::lock_guard lock(mutex);
    return onMain.size();
  }
};

// Keeps each answer as "uid/name", for instance "5/Bo", so that one comparison checks the values,
// their order and how often the delegate was told.
struct Chosen : MicroblogSelectAtPersonDelegate {
  void finishSeletAtPersonWith(std::uint64_t uid, const std::string& name) override {
    calls.push_back(std::to_string(uid) + "/" + name);
  }
  std::vector<std::string> calls;
};

class MicroblogSelectAtPersonTest : public MicroblogCommonTest {
 protected:
  MicroblogSelectAtPersonTest() : MicroblogCommonTest(true) {
    imPickerRecord().picker = picker;
    MeServiceManager::currentManager()->setUserService(names);
    window->makeKeyAndVisible();
    helper->setDelegate(delegate);
    // The plain root controller gives the picker something to be popped back to.
    navigation = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    ui.show(navigation);
  }
  // The service manager is shared, so the fake names would otherwise stay in place for the next
  // test.
  ~MicroblogSelectAtPersonTest() override { MeServiceManager::resetShared(); }

  void openPicker() {
    navigation->pushViewController(helper->getViewController(), false);
    ui.settle();
  }
  // Plays the IM component's part: a choice reaches the helper only as a posted notification, on
  // whichever thread calls this.
  static void choose(const Value& result) {
    plat::NotificationCenter::defaultCenter()->post(MicroblogSelectAtPersonMethods::kResultNotification,
                                                    result);
  }
  bool hudShown() const { return !plat::ProgressHUD::allHUDsForView(picker->view()).empty(); }
  // Lets the HUD's fade and the pop run their course.
  void pass() {
    time.advance(std::chrono::seconds(1));
    ui.settle();
  }

  // Declared before the driver because members are initialised in declaration order and the driver
  // is built from this window.
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  plat::ViewControllerPtr picker = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<FakeNames> names = std::make_shared<FakeNames>();
  std::shared_ptr<MicroblogSelectAtPersonMethods> helper = MicroblogSelectAtPersonMethods::create();
  std::shared_ptr<Chosen> delegate = std::make_shared<Chosen>();
};

TEST_F(MicroblogSelectAtPersonTest, ThePickerIsTheIMComponentsPageOfTheEncodedTitle) {
  // The title's characters go in as percent-encoded bytes and its space as %20, so the address
  // holds plain ASCII.
  const std::string address =
      "cmp://zad.av.uvariz.ed/select_list?segments=0,1&title=%E9%80%89%E6%8B%A9%20%E6%8F%90%E9%86%92";
  EXPECT_EQ(MicroblogSelectAtPersonMethods::pickerAddress(), address);
  EXPECT_EQ(helper->getViewController(), picker);
  EXPECT_EQ(helper->selectController(), picker);
  // One address after two calls: selectController returns the page already made and does not open
  // another.
  EXPECT_EQ(imPickerRecord().addresses, std::vector<std::string>{address});
}

TEST_F(MicroblogSelectAtPersonTest, AChoiceAfterThePickerLeftItsStackIsIgnored) {
  openPicker();
  navigation->popViewController(false);
  // Settling completes the pop, so the picker is off the stack before the choice is posted.
  ui.settle();
  names->names[5] = "Bo";
  choose(Value::dictionary({{"uid", "5"}}));
  pass();
  EXPECT_FALSE(hudShown());
  // No lookup at all shows that the choice is dropped at the start, not merely kept from the
  // delegate at the end.
  EXPECT_EQ(names->asked(), 0u);
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(MicroblogSelectAtPersonTest, AChoiceIsLookedUpOffMainThenToldAndThePickerPops) {
  openPicker();
  names->names[5] = "Bo";
  choose(Value::dictionary({{"uid", "5"}}));
  // Checked without running the main loop, so the HUD must be up by the time the post returns.
  EXPECT_TRUE(hudShown());
  ASSERT_TRUE(support::runMainUntil([&] {
    pass();
    return !delegate->calls.empty() && !hudShown();
  }));
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"5/Bo"});
  // A single false means one lookup, made off the main thread.
  EXPECT_EQ(names->onMain, std::vector<bool>{false});
  // Waited for on its own, since the pop may end later than the delegate call and the HUD's fade.
  ASSERT_TRUE(support::runMainUntil([&] {
    pass();
    return navigation->topViewController() != picker;
  }));
}

TEST_F(MicroblogSelectAtPersonTest, ALookupErrorLeavesThePickerOpenAndTellsNobody) {
  openPicker();
  names->failing.insert(9);
  // The uid is a number here and a string in the test above; the helper has to take both forms.
  choose(Value::dictionary({{"uid", 9}}));
  ASSERT_TRUE(support::runMainUntil([&] {
    pass();
    return names->asked() == 1 && !hudShown();
  }));
  // One more second gives a late pop or delegate call the chance to show itself before the checks.
  pass();
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_EQ(navigation->topViewController(), picker);
}

TEST_F(MicroblogSelectAtPersonTest, AChoicePostedOffTheMainThreadIsHandledOnIt) {
  openPicker();
  names->names[7] = "Cy";
  // Joining first means the post is over before the wait begins, so what follows must come from
  // work handed to the main thread.
  std::thread([] { choose(Value::dictionary({{"uid", 7}})); }).join();
  ASSERT_TRUE(support::runMainUntil([&] {
    pass();
    return !delegate->calls.empty();
  }));
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"7/Cy"});
}

// ---- count bubble

class MicroblogBadgeViewTest : public ::testing::Test {
 protected:
  // Configures the bubble inside a fresh parent and lays it out once; the fixture holds the parent
  // so that it outlives this call.
  std::shared_ptr<MicroblogBadgeView> badgeIn(plat::Rect parentFrame, long count, double stroke,
                                              int alignment, plat::Point adjustment = {}) {
    parent = std::make_shared<plat::View>(parentFrame);
    auto badge = std::make_shared<MicroblogBadgeView>();
    parent->addSubview(badge);
    badge->setBadgeStrokeWidth(stroke);
    badge->setBadgeAlignment(alignment);
    badge->setBadgePositionAdjustment(adjustment);
    badge->setNotifyNum(count);
    parent->layoutIfNeeded();
    return badge;
  }
  // Measures with the bubble's own font, so the expected widths hold whatever that font's metrics
  // are.
  static double width(const std::string& text, const MicroblogBadgeView& badge) {
    return plat::TextMetrics::width(text, badge.font());
  }
  plat::ViewPtr parent;
};

TEST_F(MicroblogBadgeViewTest, OneDigitWithStrokeTwoSitsInsideTheTopRightCornerMovedByTheAdjustment) {
  const auto badge = badgeIn({{10, 10}, {100, 40}}, 5, 2, 2, {2, -2});
  EXPECT_EQ(badge->text(), "5");
  EXPECT_FALSE(badge->isHidden());
  // The bubble is the text's width plus 9, plus four times the stroke: 8 for a stroke of 2. Its
  // height follows the same rule, 16 + 8 = 24.
  const double w = width("5", *badge) + 9 + 8;
  const plat::Rect exact{{100 - w + 2, -2}, {w, 24}};
  // integral() moves the left edge down and the right edge up to whole points. With w = 24.4 the
  // exact span 77.6 to 102 becomes 77 to 102.
  EXPECT_EQ(badge->frame(), exact.integral());
  EXPECT_EQ(badge->frame().height(), 24);
  // Whole points, and never smaller than the exact bubble.
  for (const double edge : {badge->frame().minX(), badge->frame().maxX(), badge->frame().minY()})
    EXPECT_EQ(edge, std::floor(edge));
  EXPECT_TRUE(badge->frame().contains(exact));

  // Without the adjustment the right edge is the button's and the top its top.
  const auto plain = badgeIn({{0, 0}, {100, 40}}, 5, 2, 2);
  EXPECT_EQ(plain->frame().maxX(), 100);
  EXPECT_EQ(plain->frame().minY(), 0);
}

TEST_F(MicroblogBadgeViewTest, CentreAlignmentPutsTheRightEdgeOnTheReferenceCentreLine) {
  auto badge = badgeIn({{0, 0}, {100, 40}}, 42, 1, 9);
  // The given rectangle replaces the parent's 100 by 40 as the reference: the right edge lands on
  // 60 / 2 = 30 and the top on (30 - 20) / 2 = 5.
  badge->setFrameToPositionInRelationWith({{0, 0}, {60, 30}});
  EXPECT_EQ(badge->frame().maxX(), 30);
  const double w = width("42", *badge) + 9 + 4;
  EXPECT_EQ(badge->frame(), (plat::Rect{{30 - w, (30.0 - 20) / 2}, {w, 20}}.integral()));
}

TEST_F(MicroblogBadgeViewTest, AlignmentsPlaceTheBubbleAroundTheParentsFrame) {
  struct Case {
    int alignment;
    double x;  // in terms of W = 80, H = 30, w, h
    double y;
  };
  auto badge = badgeIn({{0, 0}, {80, 30}}, 3, 0, 1);
  const double w = width("3", *badge) + 9;
  const double h = 16;
  // Alignment 2 alone keeps the bubble inside the parent. The others centre it on a corner or on
  // the middle of an edge: for 5, x is 80 - w / 2 and y is (30 - 16) / 2 = 7.
  const std::vector<Case> cases = {
      {1, -w / 2, -h / 2},           {2, 80 - w, 0},
      {3, (80 - w) / 2, -h / 2},     {4, -w / 2, (30 - h) / 2},
      {5, 80 - w / 2, (30 - h) / 2}, {6, -w / 2, 30 - h / 2},
      {7, 80 - w / 2, 30 - h / 2},   {8, (80 - w) / 2, 30 - h / 2},
  };
  for (const Case& c : cases) {
    // The frame is compared with no layout pass in between, so the setter itself has to move the
    // bubble.
    badge->setBadgeAlignment(c.alignment);
    EXPECT_EQ(badge->frame(), (plat::Rect{{c.x, c.y}, {w, h}}.integral())) << c.alignment;
  }
  // Another alignment keeps where the bubble is, however often it is laid out.
  badge->setBadgePositionAdjustment({5, 5});
  badge->setBadgeAlignment(12);
  // Taken after the adjustment is set, so a layout that added the 5 points again would show as a
  // shifted frame.
  const plat::Rect kept = badge->frame();
  badge->setNeedsLayout();
  parent->layoutIfNeeded();
  badge->setNotifyNum(4);
  EXPECT_EQ(badge->frame(), kept);
}

TEST_F(MicroblogBadgeViewTest, CountsBelowOneHideTheBubbleAndLargeOnesShowNinetyNinePlus) {
  auto badge = badgeIn({{0, 0}, {100, 40}}, 0, 2, 2);
  EXPECT_TRUE(badge->isHidden());
  badge->setNotifyNum(100);
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->text(), "99+");
  const double w = width("99+", *badge) + 17;
  EXPECT_GE(badge->frame().width(), w);
  // Rounding adds less than one point at each side, so the width stays under w + 2.
  EXPECT_LT(badge->frame().width(), w + 2);
  EXPECT_EQ(badge->frame().maxX(), 100);
}

}  // namespace
