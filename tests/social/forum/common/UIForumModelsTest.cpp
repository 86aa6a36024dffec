// The display models the forum lists draw, made from service records, and the mention helper
// over the IM contact picker.

#include <gtest/gtest.h>

#include "ForumTextFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumSelectAtPersonMethods.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "support/ui/UIDriver.h"
#include "uikit/richtext/QYVDocument.h"

namespace {

using plat::Value;

// Turns service records into the models the lists draw and checks their parsed text, times and
// fallbacks, then follows a mention from the picker to the delegate. Documents are compared as
// "class:text" strings, one per child element, which shows how the text was split as well as what
// it says. Names come from the fixture's lookup double, which also records whether it was called
// on the main thread. A choice in the picker travels as a notification, starts a lookup off the
// main thread, and then comes back to main to tell the delegate and pop the picker.
std::vector<std::string> texts(const std::shared_ptr<QYVDocument>& document) {
  std::vector<std::string> out;
  // A missing document and one without child elements both give an empty list, so an empty result
  // does not tell them apart.
  if (document && document->childElements)
    for (const auto& element : *document->childElements)
      out.push_back(element->className() + ":" + element->text());
  return out;
}

using UIForumModelTest = ForumTextTest;

TEST_F(UIForumModelTest, PostsKeepTheirPicturesTimeAndParsedText) {
  ForumPostInfo post;
  // Split at the commas this gives "", "a", "", "b" and ""; the empty pieces are dropped and the
  // order is kept.
  post.imageList = ",a,,b,";
  post.activeAt = "2026-03-10T14:30:00.250+08:00";
  const auto listed = UIForumPostInfo::initUIForumPostInfo(post);
  EXPECT_EQ(listed->imageUrlArray, (std::vector<std::string>{"a", "b"}));
  // The post has no text yet, so the document holds the notice for a deleted post instead of being
  // empty.
  EXPECT_EQ(texts(listed->document), std::vector<std::string>{"QYVWeiboTextElement:原帖子已被删除~"});
  // Milliseconds since 1970: 14:30:00.250 at +08:00 is 06:30:00.250 UTC, which is 1773124200
  // seconds and 250 milliseconds.
  EXPECT_EQ(listed->minActiveAt, 1773124200250);
  EXPECT_TRUE(listed->sectionInfo);
  EXPECT_EQ(listed->praiseNum, 0u);
  EXPECT_FALSE(listed->isPraised);

  post.summary = "[微笑]hi";
  post.activeAt = "yesterday";
  const auto again = UIForumPostInfo::initUIForumPostInfo(post);
  // The face is an element of its own, and its text is the single object replacement character
  // U+FFFC that holds its place in the string.
  EXPECT_EQ(texts(again->document),
            (std::vector<std::string>{"QYVFaceElement:\xEF\xBF\xBC", "QYVWeiboTextElement:hi"}));
  // "yesterday" is no time the model can parse, so the value falls back to 0 and the rest of the
  // post is still built.
  EXPECT_EQ(again->minActiveAt, 0);

  // The detail page has no section until it sets one, and an empty document without article.
  const auto detail = UIForumPostInfo::initUIForumPostInfoOnDetaiPage(post);
  EXPECT_FALSE(detail->sectionInfo);
  EXPECT_TRUE(texts(detail->document).empty());
}

TEST_F(UIForumModelTest, RepliesKnowTheirSectionFromTheAddition) {
  ForumThreadInfo thread;
  // The section is not a field of the reply record; it is read from the JSON text in `addition`.
  thread.addition = R"({"sectionId": "s1"})";
  thread.createdAt = "2026-03-10T14:30:00.000+08:00";
  const auto reply = UIForumThreadInfo::initWithForumThreadInfo(thread);
  EXPECT_EQ(reply->forumId, "s1");
  EXPECT_EQ(texts(reply->document), std::vector<std::string>{"QYVWeiboTextElement:原跟帖已被删除~"});
  EXPECT_EQ(reply->minActiveAt, 1773124200000);
  EXPECT_TRUE(reply->commentArray.empty());
  // Text that is not JSON and JSON without the key end alike: the reply is built and its forumId
  // stays unset.
  for (const char* addition : {"not json", R"({"other": 1})"}) {
    thread.addition = addition;
    EXPECT_FALSE(UIForumThreadInfo::initWithForumThreadInfo(thread)->forumId) << addition;
  }
}

TEST_F(UIForumModelTest, CommentsNameTheirAuthorAndTime) {
  // The shown age depends on the clock. With now at 14:30, the comment written at 14:25 below is 5
  // minutes old.
  setNow(2026, 3, 10, 14, 30);
  lookup->names[6] = "Ann<M 1>";
  CmtIrtComment missing;
  // This comment has no content, and the lookup has no name for user 5. Both fallbacks show below:
  // the uid stands in as the name, and the notice for a deleted comment as the text.
  missing.userID = 5;
  CmtIrtComment named;
  named.userID = 6;
  named.commentContent = "ok";
  named.operationTime = iso(2026, 3, 10, 14, 25);
  std::shared_ptr<UIForumCommentInfo> unknown, known;
  // Building a comment looks up its author's name, which must not happen on the main thread; the
  // loop over `onMain` below checks that.
  offMain([&] {
    unknown = UIForumCommentInfo::initWithcmtIrtComment(missing);
    known = UIForumCommentInfo::initWithcmtIrtComment(named);
  });
  ASSERT_TRUE(unknown && known);
  EXPECT_EQ(unknown->content, "<M 5>5</M>:原评论已被删除~");
  EXPECT_EQ(unknown->userName, "5");
  EXPECT_EQ(unknown->minActiveAt, 0);
  // A name cannot forge markup: "<" and ">" go.
  // The time stays a value: the content holds none, what is shown adds it as of now, as one word
  // joined so that no line breaks inside it.
  EXPECT_EQ(known->content, "<M 6>AnnM 1</M>:ok");
  EXPECT_EQ(known->contentAsShown(), "<M 6>AnnM 1</M>:ok  5\u2060 \u2060m");
  // The bare name is cleaned like the one in the markup: "Ann<M 1>" loses its two brackets and
  // becomes "AnnM 1".
  EXPECT_EQ(known->userName, "AnnM 1");
  // In "::ok" the first colon is the separator added by texts(); the second belongs to the comment
  // itself.
  EXPECT_EQ(texts(known->document), (std::vector<std::string>{"QYVAtFriendElement:AnnM 1",
                                                              "QYVWeiboTextElement::ok  5\u2060 \u2060m"}));
  for (const bool onMain : lookup->onMain)
    EXPECT_FALSE(onMain);

  // Rebuilds the document from the comment record as of now. The record is carried over, while the
  // time and the user name of the new model stay at their defaults.
  const auto fresh = UIForumCommentInfo::initWithNewContent(*known);
  EXPECT_EQ(fresh->commentInfo.userID, 6u);
  EXPECT_EQ(fresh->minActiveAt, 0);
  EXPECT_EQ(fresh->userName, "");
  EXPECT_EQ(texts(fresh->document), texts(known->document));
  setNow(2026, 3, 10, 14, 36);
  // From 14:25 to 14:36 is 11 minutes, and the word joiner also stands between the two digits.
  // Starting from `fresh` shows that a rebuilt model can itself be rebuilt.
  EXPECT_EQ(texts(UIForumCommentInfo::initWithNewContent(*fresh)->document).back(),
            "QYVWeiboTextElement::ok  1\u20601\u2060 \u2060m");
}

TEST(UIForumCategoryInfo, MirrorsTheTreeCollapsedAndBounded) {
  ForumCategoryInfo root;
  root.uuid = "r";
  root.categoryName = "Root";
  ForumCategoryInfo child;
  child.uuid = "c";
  // The same child twice must give two nodes; equal uuids are not merged.
  root.forumCategoryList = {child, child};
  const auto tree = UIForumCategoryInfo::initWithForumCategoryInfo(root);
  EXPECT_EQ(tree->uuid, "r");
  EXPECT_EQ(tree->categoryName, "Root");
  ASSERT_EQ(tree->forumCategoryList.size(), 2u);
  EXPECT_EQ(tree->forumCategoryList[0]->uuid, "c");
  EXPECT_FALSE(tree->forumCategoryList[0]->categoryName);
  EXPECT_FALSE(tree->isShow);

  // Wraps from the inside out: 40 rounds around the first empty category make a chain of 41
  // levels.
  ForumCategoryInfo deep;
  for (int i = 0; i < 40; ++i) {
    ForumCategoryInfo parent;
    parent.forumCategoryList = {deep};
    deep = parent;
  }
  std::size_t depth = 0;
  // No node in this chain has more than one child, so following the first child visits all of it.
  // The walk ends at the node whose children the depth bound left out.
  for (auto node = UIForumCategoryInfo::initWithForumCategoryInfo(deep); node;
       node = node->forumCategoryList.empty()
                  ? nullptr
                  : std::const_pointer_cast<UIForumCategoryInfo>(node->forumCategoryList[0]))
    ++depth;
  // The root counts as the first level.
  EXPECT_EQ(depth, UIForumCategoryInfo::kMaxDepth);
}

// Keeps uid and name of each call as one "uid/name" string, so a single comparison checks the
// values and how often the delegate was told.
struct Chosen : ForumSelectAtPersonDelegate {
  void finishSeletAtPersonWith(std::uint64_t uid, const std::string& name) override {
    calls.push_back(std::to_string(uid) + "/" + name);
  }
  std::vector<std::string> calls;
};

// Puts the helper on a real navigation stack with a plain controller as its picker. The page
// provider hands out that controller whatever address is asked for, so the tests can compare it by
// identity.
class ForumSelectAtPersonTest : public ForumTextTest {
 protected:
  ForumSelectAtPersonTest() {
    window->makeKeyAndVisible();
    ForumSelectAtPersonMethods::setPageProvider(
        [this](const std::shared_ptr<KQPPageUri>&) { return picker; });
    helper->setDelegate(delegate);
    navigation = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    ui.show(navigation);
  }
  // Settles after the push, so the picker is on screen before a test makes a choice.
  void openPicker() {
    navigation->pushViewController(helper->getViewController(), false);
    ui.settle();
  }
  // Plays the picker's part: the result reaches the helper through this notification and not
  // through a direct call.
  void choose(const Value& result) {
    plat::NotificationCenter::defaultCenter()->post(ForumSelectAtPersonMethods::kResultNotification, result);
  }
  bool hudShown() const { return !plat::ProgressHUD::allHUDsForView(picker->view()).empty(); }
  // Lets the HUD's fade and the pop run their course.
  void pass() {
    time.advance(std::chrono::seconds(1));
    ui.settle();
  }

  // Declared before `ui`, which is built from it; members are initialised in the order of their
  // declaration.
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  plat::ViewControllerPtr picker = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<ForumSelectAtPersonMethods> helper = ForumSelectAtPersonMethods::create();
  std::shared_ptr<Chosen> delegate = std::make_shared<Chosen>();
};

TEST_F(ForumSelectAtPersonTest, ThePickerAddressCarriesTheEncodedTitle) {
  // The title is percent-encoded as UTF-8 with its space as %20, since neither may stand unencoded
  // in a query.
  EXPECT_EQ(ForumSelectAtPersonMethods::pickerAddress(),
            "cmp://zad.av.uvariz.ed/select_list?segments=0,1&title=%E9%80%89%E6%8B%A9%20%E6%8F%90%E9%86%92");
  EXPECT_EQ(helper->getViewController(), picker);
  // selectController() answers the page that getViewController() made just before.
  EXPECT_EQ(helper->selectController(), picker);
}

TEST_F(ForumSelectAtPersonTest, AChoiceWhileThePickerIsClosedChangesNothing) {
  // The picker is made here but not pushed, which is the difference from the tests that begin with
  // openPicker().
  helper->getViewController();
  lookup->names[5] = "Bo";
  choose(Value::dictionary({{"uid", "5"}}));
  // Drains the main loop first, so a callback that was merely queued would show in the checks
  // below.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_TRUE(lookup->onMain.empty());
}

TEST_F(ForumSelectAtPersonTest, AChoiceIsLookedUpOffMainToldOnceAndThePickerPops) {
  openPicker();
  lookup->names[5] = "";  // found, but without any name
  choose(Value::dictionary({{"uid", "5"}}));
  // The HUD is up as soon as the choice is posted, before the main loop has run again.
  EXPECT_TRUE(hudShown());
  // The lookup ends on another thread while the fade waits for the manual clock, so each round
  // moves the clock and then looks again. Waiting for the delegate alone could end with the HUD
  // still fading.
  ASSERT_TRUE(support::runMainUntil([&] {
    pass();
    return !delegate->calls.empty() && !hudShown();
  }));
  // The name found is empty, so the uid is told in its place. One entry also means the delegate
  // was told once.
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"5/5"});
  EXPECT_EQ(lookup->onMain, std::vector<bool>{false});
  EXPECT_FALSE(hudShown());
  EXPECT_NE(navigation->topViewController(), picker);
}

TEST_F(ForumSelectAtPersonTest, AFailedLookupHidesTheHudAndKeepsThePicker) {
  openPicker();
  // No name is set for 9, so the lookup fails. The uid is a number here and text in the other
  // tests; the lookup is reached with both.
  choose(Value::dictionary({{"uid", 9}}));
  ASSERT_TRUE(support::runMainUntil([&] {
    pass();
    // The delegate is never called in this case, so the record of the lookup is the sign that it
    // took place.
    return !lookup->onMain.empty() && !hudShown();
  }));
  // Gives a wrongly started pop the time to finish before the picker is checked.
  ui.settle();
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_EQ(navigation->topViewController(), picker);
}

TEST_F(ForumSelectAtPersonTest, AChoicePostedFromAWorkerStillActsOnMain) {
  openPicker();
  lookup->names[7] = "Cy";
  std::thread worker([&] { choose(Value::dictionary({{"uid", "7"}})); });
  // The post has returned by now. Whatever is left to do waits on the main loop, which the next
  // step runs.
  worker.join();
  ASSERT_TRUE(support::runMainUntil([&] { return !delegate->calls.empty(); }));
  ui.settle();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"7/Cy"});
  EXPECT_NE(navigation->topViewController(), picker);
}

}  // namespace
