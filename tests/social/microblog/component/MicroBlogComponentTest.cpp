// The microblog component from its declaration: its settings, the clients it points at the
// environment, its event registrations and what they post or answer, its page table over screen
// doubles, the person-home method, and sign-in and sign-out.

#include <thread>

#include "platform/image/ImageObject.h"
#include "platform/webimage/WebImageManager.h"
#include "social/interaction/CmtIrtJsBridge.h"
#include "social/interaction/CmtIrtTimeCostRecord.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogMenuListStoreManager.h"
#include "social/microblog/component/MicroBlogComponentFixture.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

using plat::Value;

// An empty property list must still give a complete set of values. The hidden favourites follow
// from a missing neighbour, not from a property, while the environment type comes from the
// configuration that start() writes.
TEST_F(MicroBlogComponentTest, WithoutPropertiesEverySettingHasItsDefault) {
  start();
  const MicroBlogSettingValues s = MicroBlogComponentSettings::current();
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE);
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_HOMEPAGE_HEAD_FLOWER_HIDE);
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE);
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE);
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_FAVORITE_FUNCTION_HIDE) << "no favourites component";
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_ABELCLICKAVATAR);
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_CLIENT_SOURCE_SHOW);
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_HOT_BGVIEW_SHOW);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_ONE, 20);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_TWO, 50);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_THREE, 90);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_SQUARE_TITLE, "广场");
  EXPECT_EQ(MicroBlogComponentSettings::publicMicroblogTitle(), "广场");
  EXPECT_FALSE(s.PROPERTY_USER_CIRCLE_HOST);
  EXPECT_FALSE(s.PROPERTY_EDITBUTTON_HIDE);
  EXPECT_FALSE(s.PROPERTY_SQUAREVIEW_SHOW);
  EXPECT_FALSE(s.PROPERTY_HOTLIST_HIDE);
  EXPECT_EQ(s.PROPERTY_WEIBOHOT_FITST_TAB, 0);
  EXPECT_EQ(s.PROPERTY_WEIBOHOT_SECOND_TAB, 1);
  EXPECT_EQ(s.PROPERTY_WEIBOHOT_THIRD_TAB, 5);
  EXPECT_FALSE(s.PROPERTY_WEIBO_MESSAGEBOX_HIDE);
  EXPECT_EQ(s.PROPERTY_USER_ID, 0);
  EXPECT_FALSE(s.PROPERTY_PERSONHOMEPAGE_TITLE);
  EXPECT_EQ(s.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR, "cmp://rar.od.irodov.weibo/weiboHomePage");
  EXPECT_EQ(s.MICROBLOG_ENVIRONMENT_TYPE, 5);
}

TEST_F(MicroBlogComponentTest, DeclaredPropertiesReachTheirSettings) {
  // A declared circle list wins over the custom environment's.
  MicroBlogComponent::setCircleListByEndpoints("http://127.0.0.1:1/v0.1/circles");
  // Nearly every value differs from its default, so a property that is not read shows up as a
  // failure. The list also holds input that has to be adjusted: a negative level, a zero level and
  // a uid with spaces around it.
  start({.properties = R"([
      {"name": "homePageTitleBarHide", "value": true}, {"name": "flowerButtonHide", "value": true},
      {"name": "detailRightButtonHide", "value": true}, {"name": "retweetFunctionHide", "value": true},
      {"name": "favoriteFunctionHide", "value": false},
      {"name": "ableToClickAvatar", "value": false}, {"name": "sourceShow", "value": false},
      {"name": "microblog_hot_level_show", "value": false},
      {"name": "microblog_hot_level_one", "value": -3}, {"name": "microblog_hot_level_two", "value": 0},
      {"name": "microblog_hot_level_three", "value": 30},
      {"name": "public_microblog_title", "value": "Plaza"},
      {"name": "weibo_circle_list_url", "value": "https://circles.example/list"},
      {"name": "composeWeiboBtnHide", "value": true}, {"name": "squareViewShow", "value": true},
      {"name": "hotWeiboHide", "value": true},
      {"name": "hotWeiboType1", "value": 3}, {"name": "hotWeiboType2", "value": 2},
      {"name": "hotWeiboType3", "value": 1},
      {"name": "weiboMessageBoxHide", "value": true},
      {"name": "weiboGivenUid", "value": " 9001 "}, {"name": "weiboGivenTitle", "value": "Head office"},
      {"name": "onClickAvatar", "value": "cmp://t.people/card"}])",
         .collection = true});
  const MicroBlogSettingValues s = MicroBlogComponentSettings::current();
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE);
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_HOMEPAGE_HEAD_FLOWER_HIDE);
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE);
  EXPECT_TRUE(s.PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE);
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_FAVORITE_FUNCTION_HIDE) << "the favourites component is there";
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_ABELCLICKAVATAR);
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_CLIENT_SOURCE_SHOW);
  EXPECT_FALSE(s.PROPERTY_MICROBLOG_HOT_BGVIEW_SHOW);
  // A level has to be positive to be taken: -3 and 0 leave the defaults 20 and 50, while 30
  // replaces 90. The levels are not compared with each other, so level three may end up below
  // level two as it does here.
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_ONE, 20);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_TWO, 50);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_THREE, 30);
  EXPECT_EQ(s.PROPERTY_MICROBLOG_SQUARE_TITLE, "Plaza");
  // The declared address is used although an endpoints address was set before the start.
  EXPECT_EQ(s.PROPERTY_USER_CIRCLE_HOST, "https://circles.example/list");
  EXPECT_TRUE(s.PROPERTY_EDITBUTTON_HIDE);
  EXPECT_TRUE(s.PROPERTY_SQUAREVIEW_SHOW);
  EXPECT_TRUE(s.PROPERTY_HOTLIST_HIDE);
  EXPECT_TRUE(MicroBlogComponentSettings::hotWeiboHide());
  EXPECT_EQ(s.PROPERTY_WEIBOHOT_FITST_TAB, 3);
  EXPECT_EQ(s.PROPERTY_WEIBOHOT_SECOND_TAB, 2);
  EXPECT_EQ(s.PROPERTY_WEIBOHOT_THIRD_TAB, 1);
  EXPECT_TRUE(s.PROPERTY_WEIBO_MESSAGEBOX_HIDE);
  // The uid arrives as text; " 9001 " is trimmed and turned into the number 9001.
  EXPECT_EQ(s.PROPERTY_USER_ID, 9001);
  EXPECT_EQ(s.PROPERTY_PERSONHOMEPAGE_TITLE, "Head office");
  EXPECT_EQ(s.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR, "cmp://t.people/card");
}

// An empty text counts as not declared and gives the default, so a page title or avatar address is
// not blank. A uid made only of spaces gives 0, which is also the value for no given user.
TEST_F(MicroBlogComponentTest, EmptyTextsFallBackAndBlankValuesAreNotTaken) {
  start({.properties = R"([
      {"name": "public_microblog_title", "value": ""}, {"name": "weibo_circle_list_url", "value": ""},
      {"name": "weiboGivenUid", "value": "   "}, {"name": "onClickAvatar", "value": ""},
      {"name": "microblog_hot_level_two", "value": 30}])"});
  const MicroBlogSettingValues s = MicroBlogComponentSettings::current();
  EXPECT_EQ(s.PROPERTY_MICROBLOG_SQUARE_TITLE, "广场");
  EXPECT_FALSE(s.PROPERTY_USER_CIRCLE_HOST);
  EXPECT_EQ(s.PROPERTY_USER_ID, 0);
  EXPECT_EQ(s.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR, MICROBLOG_PAGE_DEFAULT_URL);
  // The counterpart to the rejected levels: 30 is positive and is taken, so the property is in
  // fact read when the others fall back.
  EXPECT_EQ(s.PROPERTY_MICROBLOG_HOT_LEVEL_TWO, 30);
}

// The development deployment names its circle list in the endpoints file, not in the declarations.
TEST_F(MicroBlogComponentTest, ACustomEnvironmentsCircleListStandsInForAnUndeclaredOne) {
  // Has to be set before start(), because the settings are filled in while the component starts.
  MicroBlogComponent::setCircleListByEndpoints("http://127.0.0.1:1/v0.1/circles");
  // The property is present but empty, which has to be treated the same way as no property, or the
  // endpoints address would be lost to a blank one.
  start({.properties = R"([{"name": "weibo_circle_list_url", "value": ""}])"});
  EXPECT_EQ(MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST,
            "http://127.0.0.1:1/v0.1/circles");
}

TEST_F(MicroBlogComponentTest, TheVirtualOrganisationsNameIsTakenAfterStartAndSurvivesTheSettings) {
  start();
  EXPECT_FALSE(MicroBlogComponentSettings::currentVirtualOrgName()) << "no virtual organisation";

  // The manager is set only after start(), as at a real sign-in, where the organisation is known
  // later than the settings.
  VORGManager::setCurrentManager(VORGManager::initWithName("Campus B"));
  // Called by hand to repeat the late step of the start; it is this step that copies the name into
  // the settings.
  weibo->afterInitByAsync();
  EXPECT_EQ(MicroBlogComponentSettings::currentVirtualOrgName(), "Campus B");
  // Reading the properties again (another start order) keeps it.
  weibo->onInit();
  // onInit() fills in the settings again from the properties, which know nothing of the
  // organisation. The name has to be carried over, or it would depend on which of the two steps
  // ran last.
  EXPECT_EQ(MicroBlogComponentSettings::currentVirtualOrgName(), "Campus B");
  // The manager is shared by the process, so it is removed again; other tests expect no
  // organisation at the start.
  VORGManager::setCurrentManager(nullptr);
}

TEST_F(MicroBlogComponentTest, AfterInitPointsTheClientsAtTheEnvironmentAndSetsTheTimingVersions) {
  // The address is shared state; resetting it makes sure that the value seen below was set by this
  // start.
  MeServiceManager::resetAddresses();
  start();
  // The host is looked up by the environment number from the configuration, here 5, and the
  // version path is appended to it.
  EXPECT_EQ(MicroblogServiceManager::microblogBaseURL(),
            MicroblogServiceManager::serviceHosts().hostFor(5) + MicroblogServiceManager::kVersionPath);
  // When no Me component is declared, the microblog component sets the Me client's address itself,
  // since its pages would otherwise call an address nobody had set.
  EXPECT_EQ(MeServiceManager::meApiHost(), "https://mypage.beta.vqj.jw/v0.1/") << "no Me component";
  // The microblog and the interaction library keep separate timing records, each with a version of
  // its own. Both are set in the same step and both have logging allowed.
  EXPECT_EQ(MBTimeCostRecord::shareInstance()->componentVersion(), "0.4.5");
  EXPECT_FALSE(MBTimeCostRecord::shareInstance()->isForbiddenLog());
  EXPECT_EQ(CmtIrtTimeCostRecord::shareInstance()->componentVersion(), "0.3.2");
  EXPECT_FALSE(CmtIrtTimeCostRecord::shareInstance()->isForbiddenLog());
}

// The reverse of the case above: when a Me component is declared, it owns that address, and the
// microblog component must not overwrite it.
TEST_F(MicroBlogComponentTest, WithAMeComponentTheMeClientIsLeftToIt) {
  MeServiceManager::resetAddresses();
  // Read after the reset and before the start, so equality means that the start did not touch the
  // address at all.
  const std::string before = MeServiceManager::meApiHost();
  start({.me = true});
  EXPECT_EQ(MeServiceManager::meApiHost(), before);
}

// Fixes the wiring other components depend on: event name, receiving method and call mode. The
// methods are named by selector, so a typing error would not be noticed by the compiler.
TEST_F(MicroBlogComponentTest, TheSevenEventsAreRegisteredSynchronouslyUnderTheComponent) {
  start();
  const std::vector<std::pair<std::string, std::string>> table = {
      {"uc_on_change_avatar_success", "receive_microblog_avatar_change_event:param:"},
      {"event_ims_select_result", "receive_ims_select_result_in_microblog:param:"},
      {"event_ims_select_virtual_org_result", "receive_ims_select_virtual_org_result_in_microblog:param:"},
      {"event_appsettting_get_cache_info", "receive_appsetting_get_cache_info_in_microblog:param:"},
      {"microblog_get_max_data", "receive_microblog_get_max_data:param:"},
      {"lbs_location_event", "receive_lbs_location_event:param:"},
      {"share_weibo_event", "receive_share_weibo_event:param:"},
  };
  for (const auto& [event, method] : table) {
    const auto handlers = manager->events(event);
    // Exactly one handler: a second registration would run the method twice for one event, and
    // would add a second answer to a synchronous call.
    ASSERT_EQ(handlers.size(), 1u) << event;
    EXPECT_EQ(handlers[0].comId, "rar.od.irodov.weibo") << event;
    EXPECT_EQ(handlers[0].responseMethodName, method) << event;
    // A synchronous registration is what lets events such as microblog_get_max_data return an
    // answer to the one who triggers them.
    EXPECT_TRUE(handlers[0].isSyn) << event;
  }
}

TEST_F(MicroBlogComponentTest, StartUpOffersTheInteractionModuleAndTheShareMenuItem) {
  start();
  // These were recorded while start() ran; the component triggers the registration events during
  // its own start-up and needs no call from the test.
  const auto bridges = WeiboHeard::shared().params("jsbridge");
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0]["key_js_name"].stringValue(), "social.interaction");
  // The parameter carries the live module object itself, so the web component can call it
  // directly.
  EXPECT_TRUE(bridges[0]["key_js_object"].as<CmtIrtJsBridge>());

  const auto menus = WeiboHeard::shared().params("menu");
  ASSERT_EQ(menus.size(), 1u);
  const Value& menu = menus[0];
  // Compares the whole set of keys, in the alphabetical order in which they are listed, so an
  // added or renamed key fails here as well as a missing one.
  EXPECT_EQ(menu.keys(), (std::vector<std::string>{"key_menu_click_event_name", "key_menu_icon",
                                                   "key_menu_id", "key_menu_title", "key_menu_type"}));
  EXPECT_EQ(menu["key_menu_id"].stringValue(), "com.vqj.jw.webcomponent.shareWeibo");
  EXPECT_EQ(menu["key_menu_title"].stringValue(), "分享到微博");
  EXPECT_EQ(menu["key_menu_type"].stringValue(), "share");
  // The click event is one of the seven events the component listens to, so choosing the menu item
  // leads back to its own share handler.
  EXPECT_EQ(menu["key_menu_click_event_name"].stringValue(), "share_weibo_event");
  const auto icon = plat::ImageObject::imageFrom(menu["key_menu_icon"]);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name(), "weibo_ic_share");
}

// Four events are turned into notifications in two ways: the avatar notice goes out inside the
// trigger call, the other three are passed to the main queue because screens react to them.
TEST_F(MicroBlogComponentTest, AvatarChangesPostAtOnceAndThePickersResultsOnTheMainQueue) {
  start();
  std::vector<std::pair<std::string, bool>> posted;  // name, on the main thread
  std::vector<plat::NotificationCenter::Token> tokens;
  std::mutex mutex;
  for (const char* name : {"PersonAvatarChanged", "MicroblogSelectAtResult", "microblog_select_org_success",
                           "MicroblogEditLBSLocation"})
    tokens.push_back(
        plat::NotificationCenter::defaultCenter()->addObserver(name, [&, name](const plat::Notification& n) {
          std::lock_guard lock(mutex);
          posted.emplace_back(std::string(name) + " " + n.object["k"].stringValue(), plat::isMainThread());
        }));

  container->triggerEvent(Value(), "uc_on_change_avatar_success", Value::dictionary());
  EXPECT_EQ(posted.size(), 1u) << "the avatar notice is posted on the triggering thread";
  // The three events come from another thread, and join() waits until all triggers have returned.
  // The main loop has not run since, so the count must still be 1: anything more would mean that a
  // notice was posted on the background thread.
  std::thread([&] {
    container->triggerEvent(Value(), "event_ims_select_result", Value::dictionary({{"k", "uid"}}));
    container->triggerEvent(Value(), "event_ims_select_virtual_org_result",
                            Value::dictionary({{"k", "org"}}));
    container->triggerEvent(Value(), "lbs_location_event", Value::dictionary({{"k", "place"}}));
  }).join();
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(posted.size(), 1u);
  }
  // Now the main loop runs and the three waiting notices are delivered.
  ASSERT_TRUE(support::runMainUntil([&] {
    std::lock_guard lock(mutex);
    return posted.size() == 4;
  }));
  // The order of the triggers is kept, and the flag is true for all four: the first because the
  // test itself triggered it on the main thread, the rest because they were handed over.
  EXPECT_EQ(posted, (std::vector<std::pair<std::string, bool>>{{"PersonAvatarChanged ", true},
                                                               {"MicroblogSelectAtResult uid", true},
                                                               {"microblog_select_org_success org", true},
                                                               {"MicroblogEditLBSLocation place", true}}));
  // The observers hold references to local variables of this test, so they must be gone before it
  // returns.
  for (const auto token : tokens)
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Answers through an event because other components ask for the newest post without knowing this
// one.
TEST_F(MicroBlogComponentTest, MaxDataAnswersTheStoredNewestIdOrNothing) {
  start();
  signIn(31);
  // With a user signed in but no id stored, the whole answer is null, not an array with an empty
  // entry, so the caller can tell "nothing known" from an id.
  EXPECT_TRUE(container->triggerEventSync(Value(), "microblog_get_max_data", Value()).isNull());
  MicroBlogComponentHelper::saveMicroblogMaxId(123456789);
  // A synchronous trigger returns an array with the answers of the handlers, here just one. The
  // stored number 123456789 comes back as text.
  EXPECT_EQ(container->triggerEventSync(Value(), "microblog_get_max_data", Value()),
            Value::array({Value::dictionary({{"max_data", "123456789"}})}));
}

// Describes which files the app's settings page may count and delete, so a wrong path here could
// cost a user's data. The user's folder depends on the uid, hence the sign-in first.
TEST_F(MicroBlogComponentTest, TheCacheReportHasFourGroups) {
  start();
  signIn(55);
  const Value answers = container->triggerEventSync(Value(), "event_appsettting_get_cache_info", Value());
  // One answer, because the component is the only one that handles this event; the groups are
  // inside its cache_info entry.
  ASSERT_EQ(answers.size(), 1u);
  const Value& groups = answers[0]["cache_info"];
  ASSERT_EQ(groups.size(), 4u);
  const std::string documents = ZXUSandbox::sharedInstance()->docPath();
  // The folder belongs to the signed-in user 55; group 3 lists it beside a settings file that all
  // users share, and group 4 lists its audio and video folders separately.
  const std::string user = documents + "/rar.od.irodov.weibo/55";
  const std::vector<std::vector<std::string>> expected = {
      {documents + "/0/db/basic.db"},
      {plat::WebImageManager::diskCacheFolder()},
      {user, documents + "/rar.od.irodov.weibo/plist/weiboSetting.plist"},
      {user + "/audio", user + "/video"},
  };
  // The type number is the position plus one, so the first group, with the basic database, has
  // type 1 and the media folders have type 4.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(groups[i]["type"].intValue(), static_cast<int>(i + 1));
    std::vector<std::string> paths;
    for (std::size_t p = 0; p < groups[i]["paths"].size(); ++p)
      paths.push_back(groups[i]["paths"][p].stringValue());
    EXPECT_EQ(paths, expected[i]) << "type " << i + 1;
  }
}

TEST_F(MicroBlogComponentTest, GoPersonHomePageOpensANamedPersonOnlyAndAnswersItsParameter) {
  start();
  Source source;
  // A uid of 0, one that is not a number and a missing one all name nobody, so no page opens. The
  // handler still answers with the parameter it received, which keeps the answer the same for
  // callers whether a page opens or not.
  for (const Value& param :
       {Value::dictionary({{"uid", 0}}), Value::dictionary({{"uid", "x"}}), Value::dictionary()})
    EXPECT_EQ(container->triggerEventSync(source.caller(), "go_person", param), Value::array({param}));
  // The push is done later on the main queue. Running the loop first makes sure that a push
  // wrongly queued by one of the three calls would show in the count.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(source.navigation->viewControllers().size(), 1u);

  // The uid is given as text here, and the screen gets it as the number 3003.
  const Value named = Value::dictionary({{"uid", "3003"}});
  EXPECT_EQ(container->triggerEventSync(source.caller(), "go_person", named), Value::array({named}));
  EXPECT_EQ(source.navigation->viewControllers().size(), 1u) << "the push waits for the main queue";
  ASSERT_TRUE(support::runMainUntil([&] { return source.navigation->viewControllers().size() == 2; }));
  ASSERT_TRUE(source.top());
  EXPECT_EQ(source.top()->className(), MicroBlogComponent::kPersonHomeScreen);
  EXPECT_EQ(source.top()->arguments["userId"].unsignedLongLongValue(), 3003u);
  EXPECT_TRUE(source.top()->hidesBottomBarWhenPushed());
}

// ---- pages

TEST_F(MicroBlogComponentTest, TheComposerPageDependsOnItsParameters) {
  start();
  struct Case {
    std::string query;
    std::string screen;
    Value arguments;
  };
  // Without a usable web_url the plain editor opens with title, content and source joined without
  // separators, so A, B and C give "ABC"; a source alone adds nothing. Only an http or https
  // address leads to the share editor: ftp and blanks do not count. The share editor always gets
  // all five arguments, with an empty string for each that is missing.
  const std::vector<Case> cases = {
      {"source=S", MicroBlogComponent::kEditScreen, Value::dictionary()},
      {"title=A&content=B", MicroBlogComponent::kEditScreen, Value::dictionary({{"content", "AB"}})},
      {"title=A&content=B&source=C", MicroBlogComponent::kEditScreen,
       Value::dictionary({{"content", "ABC"}})},
      {"content=B&web_url=ftp%3A%2F%2Fx", MicroBlogComponent::kEditScreen,
       Value::dictionary({{"content", "B"}})},
      {"web_url=%20%20", MicroBlogComponent::kEditScreen, Value::dictionary()},
      {"web_url=https%3A%2F%2Fnews.example%2Fa", MicroBlogComponent::kShareEditScreen,
       Value::dictionary({{"source", ""},
                          {"title", ""},
                          {"imageId", ""},
                          {"webUrl", "https://news.example/a"},
                          {"cmpUrl", ""}})},
      {"source=S&title=T&image=d1&web_url=http%3A%2F%2Fx.example&component_url=cmp%3A%2F%2Fa%2Fb",
       MicroBlogComponent::kShareEditScreen,
       Value::dictionary({{"source", "S"},
                          {"title", "T"},
                          {"imageId", "d1"},
                          {"webUrl", "http://x.example"},
                          {"cmpUrl", "cmp://a/b"}})},
  };
  // Each query goes through the real address parser, so the percent-encoded values in the table
  // also prove that the screens receive decoded text.
  for (const Case& c : cases) {
    const auto screen = page("cmp://rar.od.irodov.weibo/weiboCompose?" + c.query);
    ASSERT_TRUE(screen) << c.query;
    EXPECT_EQ(screen->className(), c.screen) << c.query;
    EXPECT_EQ(screen->arguments, c.arguments) << c.query;
  }
}

TEST_F(MicroBlogComponentTest, TheOtherPagesTakeTheirParameters) {
  // Makes hot type 3 the first tab, so the rows for weiboHotPage can tell the declared setting
  // from the built-in default 0.
  start({.properties = R"([{"name": "hotWeiboType1", "value": 3}])"});
  // User 77 is the fallback for weiboHomePage when the address names nobody.
  signIn(77);
  struct Case {
    std::string address;
    std::string screen;
    Value arguments;
  };
  const std::string base = "cmp://rar.od.irodov.weibo/";
  // Shows how missing parameters are filled. The relation page uses the uid as the name, and turns
  // type 2 into 0 and both type 0 and no type into 1, so the address and the screen count
  // differently. The hot page takes 0 as "not given" and uses the first declared tab, 3, while 5
  // is passed on.
  const std::vector<Case> cases = {
      {base + "weiboSquareList", MicroBlogComponent::kHomeScreen, Value::dictionary()},
      {base + "weiboHomePage?uid=42", MicroBlogComponent::kPersonHomeScreen,
       Value::dictionary({{"userId", 42u}})},
      {base + "weiboHomePage", MicroBlogComponent::kPersonHomeScreen, Value::dictionary({{"userId", 77u}})},
      {base + "weiboRelationPage?uid=5", MicroBlogComponent::kFriendshipScreen,
       Value::dictionary({{"userId", 5u}, {"userName", "5"}, {"type", 1}})},
      {base + "weiboRelationPage?uid=5&type=0", MicroBlogComponent::kFriendshipScreen,
       Value::dictionary({{"userId", 5u}, {"userName", "5"}, {"type", 1}})},
      {base + "weiboRelationPage?uid=5&type=2", MicroBlogComponent::kFriendshipScreen,
       Value::dictionary({{"userId", 5u}, {"userName", "5"}, {"type", 0}})},
      {base + "weiboMessageBoxPage", MicroBlogComponent::kMessageBoxScreen, Value::dictionary()},
      {base + "weiboDetailPage?id=m1", MicroBlogComponent::kDetailScreen,
       Value::dictionary({{"microblogId", "m1"}})},
      {base + "weiboHotPage", MicroBlogComponent::kHotListScreen, Value::dictionary({{"hotType", 3u}})},
      {base + "weiboHotPage?hotType=0", MicroBlogComponent::kHotListScreen,
       Value::dictionary({{"hotType", 3u}})},
      {base + "weiboHotPage?hotType=5", MicroBlogComponent::kHotListScreen,
       Value::dictionary({{"hotType", 5u}})},
  };
  for (const Case& c : cases) {
    const auto screen = page(c.address);
    ASSERT_TRUE(screen) << c.address;
    EXPECT_EQ(screen->className(), c.screen) << c.address;
    // Compared as JSON text, so it does not matter in which number type an argument is held, only
    // which number it is.
    EXPECT_EQ(screen->arguments.toJSON(), c.arguments.toJSON()) << c.address;
  }
  // No page is made for a detail address with a missing or empty id, for an unknown page name, or
  // for the right host and path under a scheme other than cmp. The component answers null instead
  // of an empty screen.
  for (const std::string& address :
       {base + "weiboDetailPage", base + "weiboDetailPage?id=", base + "weiboPublic",
        std::string("http://rar.od.irodov.weibo/weiboSquareList")})
    EXPECT_FALSE(page(address)) << address;
  // A null address has to be answered with null as well, not with a crash.
  EXPECT_FALSE(weibo->getPage(nullptr));
}

// Goes through the container as a real caller does, so it also covers the step from the wrapper to
// the navigation stack, which page() leaves out.
TEST_F(MicroBlogComponentTest, GoPagePushesTheSevenPagesWithTheBottomBarHidden) {
  start();
  Source source;
  const std::string base = "cmp://rar.od.irodov.weibo/";
  for (const char* name :
       {"weiboSquareList", "weiboHomePage?uid=1", "weiboCompose", "weiboRelationPage?uid=1",
        "weiboMessageBoxPage", "weiboDetailPage?id=m", "weiboHotPage"}) {
    container->goPage(source.caller(), base + name);
    // The push may wait in the main queue, so the loop is emptied before the top page is looked
    // at.
    plat::RunLoop::runUntilIdle();
    ASSERT_TRUE(source.top()) << name;
    EXPECT_TRUE(source.top()->hidesBottomBarWhenPushed()) << name;
  }
  // Seven pages on top of the root make eight; none replaced the one before it.
  EXPECT_EQ(source.navigation->viewControllers().size(), 8u);
  // Neither address yields a page: the detail page lacks its id, and goPersonHomePage is the name
  // of an event handler, not of a page. The stack must stay at eight.
  container->goPage(source.caller(), base + "weiboDetailPage");
  container->goPage(source.caller(), base + "goPersonHomePage?uid=1");
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(source.navigation->viewControllers().size(), 8u);
}

// ---- sign-in and sign-out

TEST_F(MicroBlogComponentTest, SignInRebuildsTheMenuFilterTellsTheScreensAndStartsThePoll) {
  start();
  signIn(8);
  EXPECT_FALSE(MicroBlogComponentSettings::hotWeiboHide());
  // The hot page has to be in the menu first; otherwise its absence after the sign-in would prove
  // nothing.
  const auto before = MicroblogMenuListStoreManager::microblogMenuUriArray();
  ASSERT_NE(std::find(before.begin(), before.end(), MicroblogMenuListStoreManager::kHotPageAddress),
            before.end());
  // Changes the setting after the start, so the list built from the old value is out of date until
  // the sign-in rebuilds it.
  MicroBlogComponentSettings::setHotWeiboHide(true);

  int told = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "Microblog_Login_Success", [&](const plat::Notification&) { ++told; });
  weibo->logInEvent(Value());
  // Removed before the first check that follows, since the observer holds a reference to the local
  // counter.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  // The notice is posted before logInEvent() returns; the main loop was not run in between.
  EXPECT_EQ(told, 1);
  const auto after = MicroblogMenuListStoreManager::microblogMenuUriArray();
  EXPECT_EQ(std::find(after.begin(), after.end(), MicroblogMenuListStoreManager::kHotPageAddress),
            after.end());
  EXPECT_TRUE(MicroblogMessageBoxService::instance()->isChecking());
  // The poll asks at once when it starts and does not wait for its first interval, so one call is
  // already counted.
  EXPECT_EQ(counters->unreadCalls, 1);
}

TEST_F(MicroBlogComponentTest, SignOutStopsThePollAndForgetsTheCommentDrafts) {
  start();
  // The poll must really be running and a draft must really be stored before the sign-out, or the
  // checks at the end would pass without it doing anything.
  signIn(8);
  weibo->logInEvent(Value());
  MicroBlogComponentHelper::saveCommentDraft("half a thought", "post-1");
  // The current user is already gone when the component hears of the sign-out, so the clean-up has
  // to work without one.
  UCManager::setCurrentUser(nullptr);
  weibo->logOutEvent(Value());
  EXPECT_FALSE(MicroblogMessageBoxService::instance()->isChecking());
  EXPECT_FALSE(MicroBlogComponentHelper::getCommentDraftWithKey("post-1"));
  // Moves the manual clock on by a minute without waiting. If a timer of the poll were still
  // active, it could ask again in that time.
  time.advance(std::chrono::seconds(60));
  // Still the single call from the sign-in, so stopping covers the timer as well as the flag that
  // isChecking() reports.
  EXPECT_EQ(counters->unreadCalls, 1);
}

}  // namespace
