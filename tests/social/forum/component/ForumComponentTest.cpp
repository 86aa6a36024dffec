// The forum component started by a fresh container from its declaration: its settings, the
// clients' environment, its five events, sign-in and sign-out, the avatar event, and its page
// table over screen doubles.

#include <gtest/gtest.h>

#include <thread>

#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/WebImageManager.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumDataSaveManager.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/component/ForumComponent.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// The app's wiring of "onClickAvatar": records who raised it with what.
class AvatarListener : public KQPComponentBase {
 public:
  // The table is built once, on first use, and linked to the one of the base class, so selectors
  // declared there are still found. The declaration in start() names the handler "avatar"; here it
  // is registered with its two arguments as "avatar:param:".
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<AvatarListener>(
        &KQPComponentBase::classSelectors(), {{"avatar:param:", &AvatarListener::avatar}});
    return table;
  }
  // Virtual, so the container reaches this class's table through a pointer to the base.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  // Keeps both arguments for the test and answers an empty value, as the event expects no result.
  Value avatar(const Value& caller, const Value& param) {
    calls.push_back({caller, param});
    return {};
  }
  std::vector<std::pair<Value, Value>> calls;
};

// A screen double: remembers the class it stands for and the arguments it was made with.
class ScreenDouble : public plat::ViewController {
 public:
  ScreenDouble(std::string made, Value with) : className_(std::move(made)), arguments(std::move(with)) {}
  // Answers the name it was registered under, so a test can tell which screen was made although
  // all of them are this one class.
  std::string className() const override { return className_; }
  std::string className_;
  Value arguments;
};

// The names under which start() registers a double. A page whose screen is missing here would have
// no double behind it.
const std::vector<std::string>& screenClasses() {
  static const std::vector<std::string> classes = {
      "BXWDNavigationController",      "SectionInfoViewController",     "SectionHomePageViewController",
      "SectionCreateViewController",   "MyMessageBoxViewController",    "PostEditorViewController",
      "TheSameCityPostViewController", "HotPostViewController",         "PostDetailViewController",
      "PostReplyViewController",       "MySectionAndPostViewController"};
  return classes;
}

// Runs the real container and component against written configuration files. Starting is a step of
// its own and not part of SetUp(), because some tests have to set something first or pass their
// own properties.
class ForumComponentTest : public ::testing::Test {
 protected:
  // `properties` is a JSON array as text, pasted into the forum's declaration; the default "[]"
  // declares none and so shows the default settings. Returns void, as the ASSERT_ macros in it
  // require.
  void start(const std::string& properties = "[]") {
    auto& factory = plat::ClassFactory::shared();
    // The declarations name their classes as text, so both must be registered before the container
    // reads them.
    factory.registerClass<ForumComponent>("ForumComponent");
    factory.registerClass<AvatarListener>("TestAvatarListener");
    // Gives the two join titles short values of the test's own, "apply" where approval is needed
    // and "join" where it is not. Written before the cache is cleared, so the next read finds this
    // file.
    f.write("ForumComponentBundle.bundle/zh-Hans.lproj/Localizable.strings",
            "\"ForumComponent.ApprovNeedString\" = \"apply\";\n\"ForumComponent.ApprovNotNeedString\" = "
            "\"join\";\n");
    plat::LocalizedStrings::clearCache();
    // The sandbox is shared by the whole process; resetting it keeps the folders of an earlier
    // test out of this one.
    ZXUSandbox::resetShared();
    // Replaces the unread poll by two hooks that only note their call, in order, in `poll`.
    ForumComponent::setUnreadPoll({[this] { poll.push_back("start"); }, [this] { poll.push_back("stop"); }});
    for (const auto& name : screenClasses())
      ForumScreenFactory::registerScreen(name, [name](const Value& arguments) -> plat::ViewControllerPtr {
        // The name is captured by value, because the factory keeps this function after the loop
        // has ended.
        return std::make_shared<ScreenDouble>(name, arguments);
      });
    // The environment number 5 is the one expected in the settings and used for the addresses of
    // both clients.
    f.writeConfig(R"({"stage": "release", "env": 5})");
    // The first text maps each component to its class, the second gives properties and event
    // handlers. The avatar listener subscribes to "onClickAvatar", and its handler is marked as
    // synchronous.
    f.writeDeclarations(
        R"([{"component": {"namespace": "rar.od.irodov", "name": "forum"}, "ios": "ForumComponent"},
            {"component": {"namespace": "t", "name": "avatar"}, "ios": "TestAvatarListener"}])",
        R"([{"component": {"namespace": "rar.od.irodov", "name": "forum"}, "properties": )" + properties +
            R"(,
             "event": []},
            {"component": {"namespace": "t", "name": "avatar"},
             "event": [{"name": "onClickAvatar", "handlers": [
                 {"component": {"namespace": "t", "name": "avatar"}, "handler": "avatar", "sync": 1}]}]}])");
    container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // The component is set up on this queue, so a test that went on without waiting could read
    // settings that are not there yet.
    ASSERT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    // The cast gives null if the container holds no component under this id or one of another
    // class; the asserts below then stop start().
    forum = std::dynamic_pointer_cast<ForumComponent>(container->getComponent(ForumComponent::kComponentId));
    avatar = std::dynamic_pointer_cast<AvatarListener>(container->getComponent("t.avatar"));
    ASSERT_TRUE(forum);
    ASSERT_TRUE(avatar);
  }
  // The current user is static and would outlive the test, so the next one would begin signed in.
  void TearDown() override { UCManager::setCurrentUser(nullptr); }

  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  // The double behind an address, or nullptr.
  std::shared_ptr<ScreenDouble> page(const std::string& address) {
    const auto wrapper = forum->getPage(KQPPageUri::pageURIWithURL(address));
    // An address without a page gives no wrapper, which is told apart from a page here instead of
    // being dereferenced.
    return wrapper ? std::dynamic_pointer_cast<ScreenDouble>(wrapper->getController()) : nullptr;
  }

  ContainerFixture f;
  std::shared_ptr<KQPWendel> container;
  std::shared_ptr<ForumComponent> forum;
  std::shared_ptr<AvatarListener> avatar;
  std::vector<std::string> poll;
};

TEST_F(ForumComponentTest, DeclaredPropertiesBecomeTheSettings) {
  start();
  auto settings = ForumComponentSettings::current();
  EXPECT_FALSE(settings.ForumApprovalJoinSection);
  EXPECT_FALSE(settings.Forum_Section_Page_Follow_Button_Hide);
  EXPECT_FALSE(settings.PostListForumInfoHide);
  // The spacing that applies when nothing is declared; the next test replaces it by 12.
  EXPECT_EQ(settings.ForumCreatePostSpacingInterval, 30);
  EXPECT_FALSE(settings.ForumAtListIsIMStyle);
  // Of the flags checked here, this is the one that is on by default.
  EXPECT_TRUE(settings.ForumSectionCreateButtonShow);
  // Approval is off by default, so the title is the text for sections that need none.
  EXPECT_EQ(settings.ForumTextJoinSection, "join");
  EXPECT_EQ(settings.FORUM_ENVIRMENT_TYPE, 5);
}

TEST_F(ForumComponentTest, DeclaredValuesWinAndOneBlankCountsAsAbsent) {
  // The declared names are not those of the settings: "subscribeButtonHide", for one, ends up in
  // Forum_Section_Page_Follow_Button_Hide. The values chosen for the settings the test above also
  // checks differ from the defaults found there, so a property that is ignored shows.
  start(R"([{"name": "approvalJoinSection", "value": true}, {"name": "forumInfoHide", "value": true},
            {"name": "createPostSpacingInterval", "value": 12}, {"name": "forumCreateSection", "value": false},
            {"name": "ForumAtListIsIMStyle", "value": true}, {"name": "subscribeButtonHide", "value": true},
            {"name": "forumHotTagHidden", "value": true}, {"name": "forumSortTagHidden", "value": true},
            {"name": "textJoinSection", "value": " "}])");
  auto settings = ForumComponentSettings::current();
  EXPECT_TRUE(settings.ForumApprovalJoinSection);
  EXPECT_TRUE(settings.ForumSectionDetailHide);
  EXPECT_TRUE(settings.PostListForumInfoHide);
  EXPECT_EQ(settings.ForumCreatePostSpacingInterval, 12);
  EXPECT_FALSE(settings.ForumSectionCreateButtonShow);
  EXPECT_TRUE(settings.ForumAtListIsIMStyle);
  EXPECT_TRUE(settings.Forum_Section_Page_Follow_Button_Hide);
  EXPECT_TRUE(settings.ForumHotTagHidden);
  EXPECT_TRUE(settings.ForumSortTagHidden);
  // A title of one blank is taken as not given, so the default applies. As approval is on here,
  // that is "apply" and not "join".
  EXPECT_EQ(settings.ForumTextJoinSection, "apply");
}

TEST_F(ForumComponentTest, TwoBlanksStayTheJoinTitle) {
  start(R"([{"name": "textJoinSection", "value": "  "}])");
  // The rule covers exactly one blank: two are kept as they are and not trimmed away.
  EXPECT_EQ(ForumComponentSettings::current().ForumTextJoinSection, "  ");
}

TEST_F(ForumComponentTest, AfterInitPointsBothClientsAtTheEnvironment) {
  // Set before start(), because the component points the clients at their environment while it
  // starts. The two addresses differ in their path, so a mix-up between the clients would show.
  ForumEnvironment::setBaseAddressOfEnvironment(5, "http://127.0.0.1:9/forum5/v0.2/");
  CmtIrtEnvironment::setBaseAddressOfEnvironment(5, "http://127.0.0.1:9/irt5/v0.1/");
  start();
  EXPECT_EQ(ForumEnvironment::currentBaseAddress(), "http://127.0.0.1:9/forum5/v0.2/");
  EXPECT_EQ(CmtIrtEnvironment::currentBaseAddress(), "http://127.0.0.1:9/irt5/v0.1/");
}

TEST_F(ForumComponentTest, TheThreeNotificationEventsPostOnTheTriggeringThread) {
  start();
  std::vector<std::tuple<std::string, Value, std::thread::id>> seen;
  std::mutex mutex;
  for (const char* name : {"forum_person_avatar_chagne", "ForumSelectAtResult", "forum_star_refresh_hotlist"})
    plat::NotificationCenter::defaultCenter()->addObserver(name, [&](const plat::Notification& n) {
      // Observers run on the thread that posts, which is the worker here, so the shared list is
      // guarded.
      std::lock_guard lock(mutex);
      seen.emplace_back(n.name, n.object, std::this_thread::get_id());
    });
  std::thread::id workerId;
  std::thread worker([&] {
    workerId = std::this_thread::get_id();
    // This payload is there to be dropped: the avatar notification is expected without an object,
    // while the other two pass theirs on.
    container->triggerEvent(Value(), "uc_on_change_avatar_success", Value::dictionary({{"x", 1}}));
    container->triggerEvent(Value(), "event_ims_select_result", Value::dictionary({{"uid", "5"}}));
    container->triggerEvent(Value(), "event_star_refresh_hotlist", Value::dictionary({{"k", "v"}}));
  });
  // After the join the worker's writes are visible here, so `seen` and `workerId` can be read
  // without the lock.
  worker.join();
  // All three are there although the main loop has not run since, so none was put off to the main
  // thread. One thread triggered them in turn, which makes the indexes below reliable.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(std::get<0>(seen[0]), "forum_person_avatar_chagne");
  EXPECT_TRUE(std::get<1>(seen[0]).isNull());
  EXPECT_EQ(std::get<0>(seen[1]), "ForumSelectAtResult");
  EXPECT_EQ(std::get<1>(seen[1])["uid"].stringValue(), "5");
  EXPECT_EQ(std::get<1>(seen[2])["k"].stringValue(), "v");
  for (const auto& entry : seen)
    EXPECT_EQ(std::get<2>(entry), workerId);
}

TEST_F(ForumComponentTest, CacheInfoNamesTheDatabaseImagesAndTheUsersForumFolder) {
  start();
  // The third entry is the folder of the signed-in user, so a user must be set before the event is
  // raised.
  signIn(42);
  const Value answers =
      container->triggerEventSync(Value(), "event_appsettting_get_cache_info", Value::dictionary());
  // The answers form a list with one item for each handler that replied; here only the forum does.
  ASSERT_EQ(answers.size(), 1u);
  const Value info = answers[0]["cache_info"];
  ASSERT_EQ(info.size(), 3u);
  EXPECT_EQ(info[0]["type"].integerValue(), 1);
  // The database lies in the folder "0", not in that of user 42.
  EXPECT_EQ(info[0]["paths"][0].stringValue(),
            ZXUSandbox::sharedInstance()->appPath() + "/Documents/0/db/basic.db");
  EXPECT_EQ(info[1]["type"].integerValue(), 2);
  EXPECT_EQ(info[1]["paths"][0].stringValue(), plat::WebImageManager::diskCacheFolder());
  EXPECT_EQ(info[2]["type"].integerValue(), 3);
  // The expected path is worked out through the sandbox with the same domain and uid, so the test
  // does not repeat the folder layout.
  EXPECT_EQ(info[2]["paths"][0].stringValue(),
            ZXUSandbox::sandboxWithDomain(std::string("rar.od.irodov.forum"), std::string("42"))->docPath());
}

TEST_F(ForumComponentTest, MaxHotPostNumberIsTheStoredOne) {
  start();
  signIn(42);
  const auto maxData = [&] {
    const Value answers = container->triggerEventSync(Value(), "forum_get_max_data", Value::dictionary());
    // If there is not exactly one answer, all of them are returned as JSON in angle brackets, so a
    // failed comparison prints what came instead.
    return answers.size() == 1 ? answers[0]["max_data"].stringValue() : "<" + answers.toJSON() + ">";
  };
  // Nothing has been stored yet; the answer is the text "0" and not an empty one.
  EXPECT_EQ(maxData(), "0");
  ForumDataSaveManager::currentManager()->saveMaxHotForumPid(7);
  // The value is read again for each event, so what was saved after the start is seen.
  EXPECT_EQ(maxData(), "7");
}

TEST_F(ForumComponentTest, SignInStartsAndSignOutStopsThePoll) {
  start();
  // The handlers are called directly, so this checks what they do and not how the events are wired
  // to them.
  forum->logInEvent(Value::dictionary());
  forum->logOutEvent(Value::dictionary());
  // The whole list is compared, so a second start or a stop out of turn would fail too.
  EXPECT_EQ(poll, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ForumComponentTest, AvatarTapsRaiseOnClickAvatarWithTheCaller) {
  start();
  const auto source = std::make_shared<plat::ViewController>();
  // The caller carries the controller that the tap came from under this key; the listener must
  // receive it unchanged.
  const Value caller = Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(source)}});
  ForumComponent::goAvatarPage(caller, std::string("1001"));
  // Without a uid there is nobody to show, so no event may follow.
  ForumComponent::goAvatarPage(caller, std::nullopt);
  // Runs what is still queued, so that an event from the second call would be counted below as
  // well.
  plat::RunLoop::runUntilIdle();
  ASSERT_EQ(avatar->calls.size(), 1u);
  EXPECT_EQ(avatar->calls[0].second["uid"].stringValue(), "1001");
  // Compares the controller itself, not a copy or a description of it.
  EXPECT_EQ(avatar->calls[0].first["KEY_CMP_SRC_CONTROLLER"].as<plat::ViewController>(), source);
}

TEST_F(ForumComponentTest, ThePageTableMakesEachScreenWithItsArguments) {
  start();
  // `arguments` is compared as JSON text, so the type counts as well as the value: the hot list
  // takes its page as the text "2", the user's own page as the number 2.
  struct Case {
    std::string address;
    std::string screen;
    std::string arguments;
  };
  const std::string base = "cmp://rar.od.irodov.forum/";
  // Besides the plain cases, the table fixes what happens to odd input. A cityCode that is absent
  // or "abc" becomes 0, an absent sectionId becomes null on the same-city page, and a tabId that
  // is absent or empty becomes 0. The section detail passes its sectionId on as "teamId" with an
  // empty name.
  const std::vector<Case> cases = {
      {"forumHotSectionList?page=2", "BXWDNavigationController", R"({"pageId":"2"})"},
      {"forumSectionDetail?sectionId=s1", "SectionInfoViewController", R"({"sectionName":"","teamId":"s1"})"},
      {"forumSectionHomePage?sectionId=s1", "SectionHomePageViewController", R"({"sectionId":"s1"})"},
      {"forumCreateSection", "SectionCreateViewController", "{}"},
      {"forumMessageBoxPage", "MyMessageBoxViewController", "{}"},
      {"forumPostSendPage?sectionId=s1&sectionName=n", "PostEditorViewController",
       R"({"sectionId":"s1","sectionName":"n"})"},
      {"forumTheSameCityPage?sectionId=s1&cityCode=350100", "TheSameCityPostViewController",
       R"({"cityCode":350100,"isNextNavHidden":true,"sectionId":"s1"})"},
      {"forumTheSameCityPage?sectionId=s1", "TheSameCityPostViewController",
       R"({"cityCode":0,"isNextNavHidden":true,"sectionId":"s1"})"},
      {"forumTheSameCityPage?cityCode=abc", "TheSameCityPostViewController",
       R"({"cityCode":0,"isNextNavHidden":true,"sectionId":null})"},
      {"forumHotPostPage", "HotPostViewController", "{}"},
      {"forumPostDetailPage?postId=p1", "PostDetailViewController",
       R"({"isFromeSection":false,"postId":"p1"})"},
      {"forumThreadDetailPage?threadId=t1", "PostReplyViewController", R"({"threadId":"t1"})"},
      {"forumMySectionAndPostPage?tabId=2", "MySectionAndPostViewController", R"({"pageId":2})"},
      {"forumMySectionAndPostPage", "MySectionAndPostViewController", R"({"pageId":0})"},
      {"forumMySectionAndPostPage?tabId=", "MySectionAndPostViewController", R"({"pageId":0})"},
  };
  for (const auto& c : cases) {
    const auto made = page(base + c.address);
    // Stops at the first address without a double, since the lines below read from it; the address
    // is printed to show which one it was.
    ASSERT_TRUE(made) << c.address;
    EXPECT_EQ(made->className(), c.screen) << c.address;
    EXPECT_EQ(made->arguments.toJSON(), c.arguments) << c.address;
  }
  // Addresses that must make no page: a post or thread page whose id is absent or empty, an
  // unknown page name, and a known page under another scheme than "cmp".
  for (const std::string& none :
       {base + "forumPostDetailPage", base + "forumPostDetailPage?postId=", base + "forumThreadDetailPage",
        base + "forumThreadDetailPage?threadId=", base + "forumNoSuchPage",
        std::string("http://rar.od.irodov.forum/forumHotPostPage")})
    EXPECT_FALSE(page(none)) << none;
  // A null address is answered with no page instead of being read.
  EXPECT_FALSE(forum->getPage(nullptr));
}

TEST_F(ForumComponentTest, GoPagePushesOverTheSourceControllerWithTheBottomBarHidden) {
  start();
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  UIDriver ui{window};
  // The source has to stand in a navigation controller, because that is what the new page is
  // pushed onto.
  const auto navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  const auto source = navigation->topViewController();
  forum->goPage(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(source)}}),
                KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.forum/forumHotPostPage"));
  ui.settle();
  // The root and the pushed page; the push has been settled before the stack is counted.
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->topViewController()->className(), "HotPostViewController");
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
  // Nothing without a page or without a source.
  forum->goPage(Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(source)}}),
                KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.forum/forumPostDetailPage?postId="));
  // The page is a good one this time, so it is the missing source alone that stops the push.
  forum->goPage(Value::dictionary(),
                KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.forum/forumHotPostPage"));
  ui.settle();
  // Checked after settling, so a push that was started by either call would have arrived by now.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace
