/*
 * Takes shares from the opening call to what leaves the app: an optional picture lookup on the
 * loopback server, the action sheet, then a composer page or an IM forward, with analytics beside
 * it. The fixture's recorder keeps the pages and events, and the tests compare them whole. The
 * manager carries state from one step to the next, so the parent type is set before the step whose
 * analytics are checked, and the queue is settled before a lookup's outcome is read.
 */
#include <gtest/gtest.h>

#include "elearning/shell/core/ProjectVo.h"
#include "elearning/shell/core/ZUQGetImImageId.h"
#include "elearning/shell/core/ZUQShareProjectHook.h"
#include "elearning/shell/share/ShareFixture.h"
#include "elearning/shell/ui/HLActionSheet.h"

namespace {

using plat::Value;

// In the web link, web_domain becomes the host and domain the first part of the path.
std::shared_ptr<ProjectVo> project(const std::string& webDomain, const std::string& domain) {
  return appfw::ActiveObject::fromDictionaryAs<ProjectVo>(
      Value::dictionary({{"web_domain", webDomain}, {"domain", domain}}));
}

Value analytics(const std::string& name, const std::string& param) {
  return Value::dictionary({{"operate_name", name}, {"operate_param", param}});
}

TEST_F(ShareTest, WithoutAPictureTheSheetShowsAtOnceAndTheComposerGetsTheDefaultPicture) {
  manager->setParentType(ZUQShareManager::kParentOpenCourse);
  share(std::nullopt);
  const auto sheet = HLActionSheet::current();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->items().size(), 2u);
  // With no picture there is nothing to look up, so the sheet is there without settling the queue
  // first.
  EXPECT_EQ(server.requestCount(), 0u);

  // Target 1 opens the composer page; target 0, used in the next test, sends the forward event.
  ASSERT_TRUE(tapTarget(1));
  ASSERT_EQ(recorder->pages.size(), 1u);
  const auto& page = recorder->pages[0];
  // Values are escaped one by one: the "&" in "Arc & gas" becomes %26, as a bare one would end the
  // title and start another parameter.
  EXPECT_EQ(page.url,
            "cmp://rar.od.irodov.weibo/weiboCompose?web_url=http%3A%2F%2Fweb.example%2Fcourse%2F7"
            "&source=E-learning&image=fb7c1331-bd2c-4437-974f-3919b79cbc11&title=Arc%20%26%20gas"
            "&component_url=cmp%3A%2F%2Fcom.jw.zuq.elearning%2FcourseInfo%3FtargetId%3D7");
  // The composer's "title" carries the summary.
  EXPECT_EQ(page.query["title"].stringValue(), "Arc & gas");
  EXPECT_EQ(page.param[ZUQShareManager::kCallerControllerKey].as<plat::ViewController>(), screen);
  const auto events = recorder->eventsOf("analytics");
  ASSERT_EQ(events.size(), 1u);
  // The parent type picks the operation name and the target picks its parameter, here the open
  // course and the composer.
  EXPECT_EQ(events[0].param, analytics("ele_public_sharelist", "微博"));
  EXPECT_TRUE(events[0].caller.isNull());
}

TEST_F(ShareTest, APictureIsLookedUpFirstAndItsImageGoesWithTheForward) {
  server.respond("POST", "/job/v1/im_material/images", 200,
                 R"({"material_id": "m1", "source_id": "s1", "md5": "D41D"})");
  ZUQShareProjectHook::setProjectObj(project("web.example", "campus one"));
  manager->setParentType(ZUQShareManager::kParentTrain);
  share("http://img.example/7.png", std::nullopt);
  // The sheet waits for the lookup's answer, which arrives only when the queue is settled below.
  EXPECT_FALSE(HLActionSheet::current());
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests().at(0).param("image_url"), "http://img.example/7.png");
  ASSERT_TRUE(HLActionSheet::current());
  // A missing title is kept as an empty string, and the forward carries it as such.
  EXPECT_EQ(manager->shareTitle_b(), "");

  ASSERT_TRUE(tapTarget(0));
  const auto forwards = recorder->eventsOf("forward");
  ASSERT_EQ(forwards.size(), 1u);
  EXPECT_EQ(forwards[0].caller[ZUQShareManager::kCallerControllerKey].as<plat::ViewController>(), screen);
  // Of the lookup's answer only the md5 shows up here; width, height, size and type are not in
  // that answer. In link_web the blank of "campus one" is escaped, while the query text handed to
  // the share is appended as it stands.
  const Value expected = Value::dictionary(
      {{"message",
        Value::array({Value::dictionary(
            {{"content_type", "LINK"},
             {"source", "Elearning"},
             {"content",
              Value::dictionary({{"from", ""},
                                 {"link", "cmp://com.jw.zuq.elearning/courseInfo?targetId=7"},
                                 {"link_web", "http://web.example/campus%20one/share?type=course&id=7"},
                                 {"summary", "Arc & gas"},
                                 {"title", ""},
                                 {"image", Value::dictionary({{"width", "240"},
                                                              {"height", "240"},
                                                              {"size", "2048"},
                                                              {"mime", "jpeg"},
                                                              {"md5", "D41D"},
                                                              {"local_path", ""}})}})}})})}});
  EXPECT_EQ(forwards[0].param, expected);
  EXPECT_EQ(recorder->eventsOf("analytics").at(0).param, analytics("ele_train_sharelist", "朋友圈"));

  // The composer of the same share gets the looked-up picture.
  manager->reallyShareToVESKUWeibo();
  // The composer takes the source_id of the lookup's answer, not its material_id.
  EXPECT_EQ(recorder->pages.at(0).query["image"].stringValue(), "s1");
}

TEST_F(ShareTest, AFailedLookupStillShowsTheSheetACancelledOneShowsNothing) {
  server.respond("POST", "/job/v1/im_material/images", 500, "{}");
  share("http://img.example/7.png");
  ASSERT_TRUE(settle());
  ASSERT_TRUE(HLActionSheet::current());
  // The first sheet must be gone, or the check after the cancel would find it and prove nothing.
  HLActionSheet::current()->dismiss();
  ui.runAnimations();
  ASSERT_FALSE(HLActionSheet::current());

  // Set only now, after the first share, so the first analytics event recorded is the one of the
  // cancel.
  manager->setParentType(ZUQShareManager::kParentOpenCourse);
  share("http://img.example/7.png");
  // Cancelled while the lookup is still queued; settling afterwards gives a late answer its chance
  // to show a sheet, and none may appear.
  manager->cancel();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(HLActionSheet::current());
  EXPECT_FALSE(manager->shareContext_b());
  EXPECT_EQ(recorder->eventsOf("analytics").at(0).param, analytics("ele_public_shareundo", "公开课分享取消"));
  // Without a screen there is no sheet, and a late target shares nothing.
  manager->showHLActionSheet();
  manager->reallyShareToVESKUFriend();
  EXPECT_FALSE(HLActionSheet::current());
  EXPECT_TRUE(recorder->eventsOf("forward").empty());
}

TEST_F(ShareTest, ANewShareEndsTheLookupOfTheOneBeforeAndCarriesNothingOfIt) {
  server.respond("POST", "/job/v1/im_material/images", 200,
                 R"({"material_id": "m1", "source_id": "s1", "md5": "D41D"})");
  share("http://img.example/7.png");
  ASSERT_TRUE(settle());
  HLActionSheet::current()->dismiss();
  ui.runAnimations();

  // A lookup still queued when a share without a picture starts must not show a second sheet.
  share("http://img.example/8.png");
  // Starts before the lookup for 8.png has been settled, so that lookup has to end without effect.
  share(std::nullopt, "Gas");
  ASSERT_TRUE(HLActionSheet::current());
  HLActionSheet::current()->dismiss();
  ui.runAnimations();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(HLActionSheet::current());
  // The first share's lookup had stored "D41D"; an md5 left over would send the old picture's data
  // with the new share.
  EXPECT_EQ(manager->getImModel()->md5(), "");

  // The comma shows the sheet again first and then taps it, since the one before was dismissed.
  ASSERT_TRUE((manager->showHLActionSheet(), tapTarget(0)));
  const Value forward = recorder->eventsOf("forward").at(0).param;
  EXPECT_EQ(forward["message"][std::size_t{0}]["content"]["image"]["md5"], Value(""));
  // parentType 0: no analytics at all.
  EXPECT_TRUE(recorder->eventsOf("analytics").empty());
}

TEST_F(ShareTest, TheProjectComesFromTheProjectModelAndAnUnusableHostGivesNoWebLink) {
  ZUQShareProjectHook::setProjectObj(project("web.example:8080", "p1"));
  share(std::nullopt);
  EXPECT_EQ(manager->imWebLink(), "http://web.example:8080/p1/share?type=course&id=7");
  // A host with a port is accepted above, but an empty one, or one that brings a path, a user part
  // or a fragment, gives no link at all.
  for (const char* host : {"", "evil.example/x", "a@evil.example", "web.example#"}) {
    // The project is read at each call, so a new one counts without starting another share.
    ZUQShareProjectHook::setProjectObj(project(host, "p1"));
    EXPECT_EQ(manager->imWebLink(), "") << host;
  }
  ZUQShareProjectHook::setProjectObj(nullptr);
  EXPECT_EQ(manager->imWebLink(), "");
}

}  // namespace
