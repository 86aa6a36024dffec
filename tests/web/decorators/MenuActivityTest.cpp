#include "DecoratorFixture.h"
#include "web/decorators/KQPRegisteActionActivity.h"

namespace {

using Strings = std::vector<std::string>;

class MenuActivityTest : public DecoratorTest {
 protected:
  MenuActivityTest() {
    controller = present<FakePureController>();
    item->identity = "x.fav";
    item->title = "Favourite";
  }
  std::shared_ptr<KQPRegisteActionActivity> activity() {
    auto made = KQPRegisteActionActivity::activityWithMenuItem(item);
    made->setWebViewController(controller);
    return made;
  }
  std::shared_ptr<FakePureController> controller;
  KQPMenuItemPtr item = std::make_shared<KQPMenuItem>();
  const std::vector<plat::Value> sheetItems{plat::Value("News"), plat::Value(std::string(kTrustedPage))};
};

TEST_F(MenuActivityTest, WhetherAnEntryIsOfferedAsksItsVerifiersInOrder) {
  // No verifier: offered for a page address only (a one-word title reads as a relative address,
  // which has no page scheme, and a title with blanks is no address at all).
  EXPECT_TRUE(activity()->canPerformWithActivityItems(sheetItems));
  EXPECT_FALSE(
      activity()->canPerformWithActivityItems({plat::Value("Campus news"), plat::Value("mailto:a@b.c")}));
  EXPECT_TRUE(activity()->canPerformWithActivityItems({plat::Value("file:///tmp/a.html")}));

  // The verifier event: asked with the identity and each address until a handler says yes.
  item->visibleVerifierEventName = "x.visible";
  pages->answers = plat::Value::array({plat::Value::dictionary({{"result", false}})});
  EXPECT_FALSE(activity()->canPerformWithActivityItems(sheetItems));
  EXPECT_EQ(
      pages->events,
      (Strings{R"(x.visible {"key_current_id":"x.fav","key_current_url":"News"})",
               R"(x.visible {"key_current_id":"x.fav","key_current_url":"https://trusted.example/page"})"}));
  pages->answers = plat::Value::array({plat::Value::dictionary({{"result", true}})});
  EXPECT_TRUE(activity()->canPerformWithActivityItems(sheetItems));

  // A verifier answers for the first address it is given, and a visible verifier before it.
  Strings asked;
  item->verifier = [&](const std::string& url) {
    asked.push_back("verifier " + url);
    return url == kTrustedPage;
  };
  EXPECT_FALSE(activity()->canPerformWithActivityItems(sheetItems));
  item->visibleVerifier = [&](const auto& c, const std::string& url) {
    asked.push_back("visible " + url + (c == controller ? " on the page" : ""));
    return true;
  };
  EXPECT_TRUE(activity()->canPerformWithActivityItems(sheetItems));
  EXPECT_EQ(asked, (Strings{"verifier News", "visible News on the page"}));
}

TEST_F(MenuActivityTest, PerformingRunsTheHandlersOrTheClickEvent) {
  auto run = [&](const std::vector<plat::Value>& items) {
    auto a = activity();
    a->prepareWithActivityItems(items);
    a->performActivity();
    return a->lastFinish();
  };
  // Nothing to act on, or nothing to act with: not completed.
  EXPECT_EQ(run({plat::Value("News")}), false);
  EXPECT_EQ(run(sheetItems), false);

  item->clickEventName = "x.click";
  item->extendMessage = "extra";
  controller->navigationItem().setTitle("Shown title");
  pages->answers = plat::Value::array({plat::Value::dictionary({{"result", true}})});
  EXPECT_EQ(run(sheetItems), true);
  // With the page's icons when its favicon script answers some.
  controller->show(
      "<script>var FaviconsInstance = {getAll: function () { return {icon: 'a.png'}; }};</script>");
  pages->answers = plat::Value();  // no handler answers: not completed
  EXPECT_EQ(run(sheetItems), false);
  EXPECT_EQ(
      pages->events,
      (Strings{
          R"(x.click {"key_current_title":"Shown title","key_current_url":"https://trusted.example/page","key_menu_extend_message":"extra"})",
          R"(x.click {"key_current_favicon":{"icon":"a.png"},"key_current_title":"Shown title","key_current_url":"https://trusted.example/page","key_menu_extend_message":"extra"})"}));

  Strings handled;
  item->handler = [&](const std::string& url) {
    handled.push_back("handler " + url);
    return true;
  };
  EXPECT_EQ(run(sheetItems), true);
  item->clickHandler = [&](const auto&, const std::string& url) {
    handled.push_back("click " + url);
    return false;
  };
  EXPECT_EQ(run(sheetItems), false);
  EXPECT_EQ(handled, (Strings{"handler https://trusted.example/page", "click https://trusted.example/page"}));
  EXPECT_EQ(pages->events.size(), 2u);  // the handlers took the place of the event
}

TEST_F(MenuActivityTest, ShareItemsMakeShareEntries) {
  item->setCategoryWithString("share");
  EXPECT_EQ(activity()->activityCategory(), plat::Activity::Category::Share);
  EXPECT_EQ(activity()->activityType(), "x.fav");
  EXPECT_EQ(activity()->activityTitle(), "Favourite");
  item->setCategoryWithString(std::nullopt);
  EXPECT_EQ(activity()->activityCategory(), plat::Activity::Category::Action);
}

}  // namespace
