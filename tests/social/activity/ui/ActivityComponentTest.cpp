#include <filesystem>
#include <fstream>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Bundle.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponent.h"
#include "social/activity/ui/ActivityComponentSettings.h"
#include "social/activity/ui/ActivityDetailPageSeam.h"
#include "social/activity/ui/ActivityListViewController.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/MyActivityViewController.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "support/LogCapture.h"

namespace {

using plat::Value;

// The detail page stand-in, made through the class factory.
class DetailStandIn : public plat::ViewController {
 public:
  static const plat::SelectorTable& classSelectors() {
    // Built once, on first use. The entry binds the init selector to the member function, so a
    // caller that knows only the class name and the selector can still pass the id.
    static const auto table = plat::SelectorTable::of<DetailStandIn>(
        nullptr, {{kActivityDetailInitSelector, &DetailStandIn::initWithActivityId}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  Value initWithActivityId(const Value&, const Value& id) {
    activityId = id.integerValue();
    return {};
  }
  // Stays 0 until the init selector runs, so a 12 here shows that the id travelled from the
  // address into the page.
  long long activityId = 0;
};

class ActivityComponentTest : public ActivityScreenTest {
 protected:
  void SetUp() override {
    ActivityScreenTest::SetUp();
    // The name must be registered before a test asks for the detail page, since the page is
    // created by this name.
    plat::ClassFactory::shared().registerClass<DetailStandIn>(kActivityDetailClassName);
    component->setId(ActivityComponent::kComponentId);
  }
  // Runs in the reverse order of SetUp. The factory is shared, so an entry left behind would still
  // be there for later tests in the same process.
  void TearDown() override {
    plat::ClassFactory::shared().unregisterClass(kActivityDetailClassName);
    ActivityScreenTest::TearDown();
  }
  void start(const Value& properties) {
    component->setJson(properties);
    component->onInit();
  }
  // Gives null both when there is no wrapper and when the wrapper holds no controller; a test that
  // expects null accepts either.
  std::shared_ptr<plat::ViewController> page(const std::string& address) {
    const auto wrapper = component->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? wrapper->getController() : nullptr;
  }
  // The container's environment as its configuration file names it.
  void useEnvironment(int environment) {
    const std::string folder = sandbox.path("bundle");
    std::filesystem::create_directories(folder + "/wendel/zh-CN/app");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. For environment 6 it holds {"stage": "release", "env": 6}.
    std::ofstream(folder + "/wendel/zh-CN/app/config.json")
        << R"({"stage": "release", "env": )" << environment << "}";
    plat::Bundle::main().setResourcePath(folder);
    // Comes last, once the new file and resource path are in place, so that the next reading does
    // not use the number of an earlier round.
    KQPWendel::resetConfiguration();
  }

  std::shared_ptr<ActivityComponent> component = std::make_shared<ActivityComponent>();
};

TEST_F(ActivityComponentTest, PropertiesLandInTheSettings) {
  // A map key of one blank counts as no key and closes the map. The area code may be text: "5" is
  // read as 5. With showAreaConfig left out, the area choice is on.
  start(Value::dictionary({{"mapApiKey", " "}, {"onClickActAvatar", "cmp://x/chat"}, {"areaCode", "5"}}));
  EXPECT_TRUE(ACSingleton::shareInstance()->isCloseMap);
  EXPECT_FALSE(ACSingleton::getMapAppkey());
  EXPECT_EQ(ActivityComponentSettings::avatarUrlString(), "cmp://x/chat");
  EXPECT_EQ(ActivityComponentSettings::actAreaCode(), 5);
  EXPECT_TRUE(ActivityComponentSettings::showAreaConfig());

  // Drops the singleton so that the closed map of the first round cannot carry over into the
  // second.
  ACSingleton::resetShared();
  start(Value::dictionary({{"mapApiKey", "key-1"}, {"showAreaConfig", false}, {"areaCode", 100000}}));
  EXPECT_FALSE(ACSingleton::shareInstance()->isCloseMap);
  EXPECT_EQ(ACSingleton::getMapAppkey(), "key-1");
  EXPECT_FALSE(ActivityComponentSettings::showAreaConfig());
  EXPECT_EQ(ActivityComponentSettings::actAreaCode(), 100000);
}

TEST_F(ActivityComponentTest, TheContainersEnvironmentPicksTheActivityOneAndReachesTheInteractionClient) {
  struct Case {
    int container;
    std::string activityBase;
  } const cases[] = {
      {6, "https://activity.qa.vqj.jw/v0.2"},
      {16, "https://activity.private.vqj.jw/v0.2"},
      {8, server.baseUrl() + "/v0.2"},
  };
  // Each round calls afterInit twice: first to check the activity address, then to check that the
  // interaction client follows the same container number.
  for (const auto& c : cases) {
    ActivityManager::start();
    useEnvironment(c.container);
    component->afterInit();
    EXPECT_EQ(ActivityEnvironment::activityBaseAddress(), c.activityBase) << c.container;
    // Selecting the environment directly yields the address that afterInit has to arrive at,
    // without writing it out here.
    CmtIrtEnvironment::selectEnvironment(c.container);
    const std::string expected = CmtIrtEnvironment::currentBaseAddress();
    ActivityManager::start();
    // Moves the selection away again. Left as it was, the comparison below could pass even if
    // afterInit selected nothing.
    CmtIrtEnvironment::selectEnvironment(1);
    component->afterInit();
    EXPECT_EQ(CmtIrtEnvironment::currentBaseAddress(), expected) << c.container;
  }
  // The two numberings differ: container 5 is activity environment 3, and 10 is 5, so one number
  // cannot stand in for the other.
  EXPECT_EQ(ActivityComponent::activityEnvironmentOf(1), 0);
  EXPECT_EQ(ActivityComponent::activityEnvironmentOf(2), 1);
  EXPECT_EQ(ActivityComponent::activityEnvironmentOf(5), 3);
  EXPECT_EQ(ActivityComponent::activityEnvironmentOf(10), 5);
  EXPECT_FALSE(ActivityComponent::activityEnvironmentOf(7));
}

TEST_F(ActivityComponentTest, TheDetailPageNeedsAnActivityId) {
  // Has to exist before the pages are requested, or their messages would not be captured.
  LogCapture log;
  EXPECT_EQ(page("cmp://rar.od.irodov.activity/actDetail?actId=0"), nullptr);
  EXPECT_EQ(page("cmp://rar.od.irodov.activity/actDetail"), nullptr);
  std::size_t faults = 0;
  // An id of 0 and a missing id are refused alike, each with one logged fault, which makes two.
  for (const auto& line : log.lines())
    faults += line.message.find(ActivityComponent::kBadDetailAddress) != std::string::npos ? 1 : 0;
  EXPECT_EQ(faults, 2u);
  const auto detail =
      std::dynamic_pointer_cast<DetailStandIn>(page("cmp://rar.od.irodov.activity/actDetail?actId=12"));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->activityId, 12);
  // The id alone is not enough: another scheme or an unknown page name also gives no page.
  EXPECT_EQ(page("http://rar.od.irodov.activity/actDetail?actId=12"), nullptr);
  EXPECT_EQ(page("cmp://rar.od.irodov.activity/other"), nullptr);
}

TEST_F(ActivityComponentTest, TheListsTakeTheConfiguredAreaAndTheAddressesUser) {
  start(Value::dictionary({{"areaCode", "100000"}}));
  const auto list = std::dynamic_pointer_cast<ActivityListViewController>(
      page("cmp://rar.od.irodov.activity/actList?areaCode=5"));
  ASSERT_NE(list, nullptr);
  // The configured 100000 wins over the areaCode=5 in the address.
  EXPECT_EQ(list->areaCode, 100000);
  const auto mine = std::dynamic_pointer_cast<MyActivityViewController>(
      page("cmp://rar.od.irodov.activity/actMyList?uid=9"));
  ASSERT_NE(mine, nullptr);
  // The user, unlike the area, does come from the address; without a uid it is 0.
  EXPECT_EQ(mine->uid, 9);
  EXPECT_EQ(
      std::dynamic_pointer_cast<MyActivityViewController>(page("cmp://rar.od.irodov.activity/actMyList"))
          ->uid,
      0);
}

TEST_F(ActivityComponentTest, TheEventsAnswerTheNewestIdAndTheCachePaths) {
  // Without a record the answer is the text "0", not a number and not an empty dictionary.
  EXPECT_EQ(component->receive_get_max_activityid({}, {}), Value::dictionary({{"max_data", "0"}}));
  ActivityComponentHelper::saveMaxActivityId(41);
  EXPECT_EQ(component->receive_get_max_activityid({}, {}), Value::dictionary({{"max_data", "41"}}));

  const Value info = component->receive_get_cache_info({}, {})["cache_info"];
  ASSERT_EQ(info.size(), 3u);
  // Types run from 1 to 3 in list order, so type 1 sits at index 0, and each has exactly one path.
  for (int type = 1; type <= 3; ++type) {
    EXPECT_EQ(info[static_cast<std::size_t>(type - 1)]["type"], Value(type));
    EXPECT_EQ(info[static_cast<std::size_t>(type - 1)]["paths"].size(), 1u);
  }
  EXPECT_NE(info[0]["paths"][0].stringValue().find("/Documents/0/db/basic.db"), std::string::npos);
  // Type 3 names the same file that saveMaxActivityId writes to.
  EXPECT_EQ(info[2]["paths"][0].stringValue(), ActivityComponentHelper::maxActivityIdRecordFilePath());
  // Both are reachable by their selectors, as the container calls them.
  EXPECT_TRUE(component->respondsToSelector(ActivityComponent::kMaxDataMethod));
  EXPECT_TRUE(component->respondsToSelector(ActivityComponent::kCacheInfoMethod));
}

}  // namespace
