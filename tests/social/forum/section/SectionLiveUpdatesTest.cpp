// How the section home follows what other pages post: pins, fine marks, deletions, praise and
// reply counts, role and section changes, and the life of the user's own posts while they are
// sent, failed and sent again (also with two home pages of one section on the stack).

#include <gtest/gtest.h>

#include "SectionHomeFixture.h"
#include "social/forum/editor/PostEditorViewController.h"

namespace {

using plat::Value;

// Each test loads a section, posts a notification as another page would, and reads back the
// timeline through entries(), where a post still being sent appears as "~" plus its text.
class SectionLiveUpdatesTest : public SectionHomeTest {
 protected:
  // Builds a page of posts from id and flag pairs. Bit 1 of the flag marks a pinned post and bit 2
  // a fine one, so 3 is both and 0 is neither.
  static std::string flagged(const std::vector<std::pair<std::string, std::uint32_t>>& posts) {
    std::vector<std::string> items;
    for (const auto& [id, flag] : posts)
      items.push_back(postJSON(id, 1, flag));
    return itemsJSON(items);
  }
  // The notification carries a fresh object with the same id but another text, so the page has to
  // find its entry by id and not by object.
  static Value changed(const std::string& id, std::uint32_t flag) {
    auto p = post(id, "x");
    p->postInfo.flag = flag;
    return Value(p);
  }
  // Carries the very object that was announced as being sent, next to the post parsed from the
  // server's answer, so the page can tell which entry the new post replaces.
  static Value created(const std::shared_ptr<UIForumSendingPostInfo>& sending, const std::string& id) {
    return Value::dictionary({{"sending", Value(sending)}, {"result", Value::fromJSON(postJSON(id))}});
  }
  // A failure has the same sending object but a message in place of a result.
  static Value failed(const std::shared_ptr<UIForumSendingPostInfo>& sending, const std::string& message) {
    return Value::dictionary({{"sending", Value(sending)}, {"errorMsg", message}});
  }
  using Ids = std::vector<std::string>;
};

TEST_F(SectionLiveUpdatesTest, PinsMoveToTheTopAndUnpinnedPostsGoBehindThePinnedOnes) {
  openLoaded(sectionJSON(), flagged({{"a", 1},
                                     {"b", 3},
                                     {"c", 1},
                                     {"d", 0},
                                     {"e", 2},
                                     {"f", 0},
                                     {"g", 0},
                                     {"h", 0},
                                     {"i", 0},
                                     {"j", 0}}));
  // The entry being sent has no pin and stands at index 0, which makes the positions below harder
  // to get right: looking for the first unpinned entry would stop at it.
  notify(Home::kSendPostStart, Value(local("mine")));
  ASSERT_EQ(entries().front(), "~mine");

  // The tenth loaded post goes to the very top, above the post being sent.
  notify(Home::kTopPost, changed("j", 1));
  EXPECT_EQ(entries(), (Ids{"j", "~mine", "a", "b", "c", "d", "e", "f", "g", "h", "i"}));
  EXPECT_EQ(postOf("j")->postInfo.flag, 1u);

  // Unpinning the first pinned post puts it after the other pinned ones.
  notify(Home::kUnTopPost, changed("j", 0));
  // With "~mine" at 0 and the pinned a, b and c at 1 to 3, j lands at index 4, directly before d.
  EXPECT_EQ(entries(), (Ids{"~mine", "a", "b", "c", "j", "d", "e", "f", "g", "h", "i"}));
  notify(Home::kUnTopPost, changed("zz", 0));
  EXPECT_EQ(entries().size(), 11u) << "a post not shown changes nothing";

  // Fine marks change in place; a deleted post goes.
  notify(Home::kFinePost, changed("d", 2));
  // d stays at index 5 because a fine mark, unlike a pin, does not affect the order.
  EXPECT_EQ(postOf("d")->postInfo.flag, 2u);
  EXPECT_EQ(entries()[5], "d");
  notify(Home::kUnFinePost, changed("e", 0));
  EXPECT_EQ(postOf("e")->postInfo.flag, 0u);
  // A deletion passes the bare id instead of a post object. Removing c takes the 11 entries to 10,
  // and the unknown id removes nothing.
  notify(Home::kDeletePost, Value("c"));
  notify(Home::kDeletePost, Value("zz"));
  EXPECT_EQ(entries(), (Ids{"~mine", "a", "b", "j", "d", "e", "f", "g", "h", "i"}));
}

TEST_F(SectionLiveUpdatesTest, UnpinningInAListOfOnlyPinnedPostsPutsThePostLast) {
  // Once a is taken out, b (flag 3) and c (flag 1) are both pinned, so there is no unpinned entry
  // to insert in front of and a has to be appended.
  openLoaded(sectionJSON(), flagged({{"a", 1}, {"b", 3}, {"c", 1}}));
  notify(Home::kUnTopPost, changed("a", 0));
  EXPECT_EQ(entries(), (Ids{"b", "c", "a"}));
}

TEST_F(SectionLiveUpdatesTest, PraiseAndReplyCountsReachOnlyTheMatchingPost) {
  openLoaded(sectionJSON(), postsJSON({"a", "b"}));
  auto praised = post("b", "x");
  praised->praiseNum = 4;
  praised->isPraised = true;
  notify(Home::kPraiseOrCancel, Value(praised));
  EXPECT_EQ(postOf("b")->praiseNum, 4u);
  EXPECT_TRUE(postOf("b")->isPraised);
  // The untouched neighbour shows that the new count was not written to the whole list.
  EXPECT_EQ(postOf("a")->praiseNum, 0u);

  auto replied = post("a", "x");
  replied->postInfo.commentNum = 7;
  notify(Home::kThreadCreateOrDelete, Value(replied));
  EXPECT_EQ(postOf("a")->postInfo.commentNum, 7u);

  // The count is taken before the two notifications and compared after the queue has run, so a
  // reload that was merely deferred would be noticed too.
  const auto asked = table()->cellRequests();
  auto other = post("zz", "x");
  other->praiseNum = 9;
  notify(Home::kPraiseOrCancel, Value(other));
  notify(Home::kThreadCreateOrDelete, Value(other));
  ui.settle();
  EXPECT_EQ(table()->cellRequests(), asked) << "no reload for a post not shown";
}

TEST_F(SectionLiveUpdatesTest, ARoleChangeCountsOnlyForTheReaderInThisSection) {
  // The section loads with the reader in role 3, which is the value the first two cases have to
  // leave alone.
  openLoaded(sectionJSON(0, 3), postsJSON({"a"}));
  struct Case {
    const char* section;
    std::uint64_t user;
    std::int64_t expected;
  };
  // The order matters: the one case that matches both section and user comes last, because it
  // changes the role to 2 for good. Each earlier case gets one of the two wrong.
  for (const Case& c : {Case{"s1", 1002, 3}, Case{"s2", kReader, 3}, Case{"s1", kReader, 2}}) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.user);
    notify(Home::kRoleChange,
           Value::dictionary({{"section_id", c.section}, {"user_id", Value(c.user)}, {"role", 2}}));
    EXPECT_EQ(centre()->sectionInfo()->info.role, c.expected);
  }
}

TEST_F(SectionLiveUpdatesTest, SectionChangesApplyOnlyWhenTheyNameThisSection) {
  openLoaded(sectionJSON(), postsJSON({"a"}));
  ForumSectionInfo other;
  other.uuid = "s2";
  other.imageID = "other";
  other.intro = "other intro";
  other.tagList = "x";
  // Starts as a copy of the other section and then replaces the fields checked below, so the two
  // rounds differ in the id and in every expected value.
  ForumSectionInfo own = other;
  own.uuid = "s1";
  own.imageID = "new";
  own.intro = "new intro";
  own.tagList = "a,b";
  own.tagInfoList.resize(2);
  // The complete object goes out under all three names, so the test checks the state after the
  // round and not which name changed which field.
  for (const char* name : {Home::kAvatarChange, Home::kIntroChange, Home::kTagsChange})
    notify(name, Value(ForumSectionInfoObject::with(other)));
  // The reference is read again after the second round, which relies on the page changing its
  // section object in place.
  const auto& info = centre()->sectionInfo()->info;
  EXPECT_EQ(info.imageID, "img1");
  EXPECT_EQ(info.intro, "About us");
  EXPECT_FALSE(info.tagList);
  for (const char* name : {Home::kAvatarChange, Home::kIntroChange, Home::kTagsChange})
    notify(name, Value(ForumSectionInfoObject::with(own)));
  EXPECT_EQ(info.imageID, "new");
  EXPECT_EQ(info.intro, "new intro");
  EXPECT_EQ(info.tagList, "a,b");
  EXPECT_EQ(info.tagInfoList.size(), 2u);
}

TEST_F(SectionLiveUpdatesTest, APostCreatedInAnEmptySectionBecomesTheOnlyEntry) {
  openLoaded(sectionJSON(), R"({"items": []})");
  const auto mine = local("hello");
  notify(Home::kSendPostStart, Value(mine));
  EXPECT_EQ(entries(), (Ids{"~hello"}));
  // The page keeps the posts being sent in a list of their own beside the timeline. Success has to
  // clear the entry from both, otherwise a later refresh would bring it back.
  EXPECT_EQ(centre()->onSendingPostArr().size(), 1u);
  notify(Home::kCreatePostSuccess, created(mine, "n1"));
  EXPECT_EQ(entries(), (Ids{"n1"}));
  EXPECT_TRUE(centre()->onSendingPostArr().empty());
  EXPECT_EQ(postOf("n1")->praiseNum, 0u);
  ui.settle();
  EXPECT_EQ(toasts(), std::vector<std::string>{text(Home::kPostSentKey)});
}

TEST_F(SectionLiveUpdatesTest, AFailedPostStaysMarkedAndItsErrorShowsAfterTheListUpdate) {
  openLoaded(sectionJSON(), R"({"items": []})");
  const auto lost = local("lost");
  notify(Home::kSendPostStart, Value(lost));
  notify(Home::kCreatePostFailed, failed(lost, "Too fast"));
  // The page sets the mark on the shared object itself, so the test sees it through its own
  // pointer.
  EXPECT_TRUE(lost->isFailed);
  EXPECT_EQ(entries(), (Ids{"~lost"}));
  EXPECT_TRUE(toasts().empty()) << "the toast is queued behind the update";
  ui.settle();
  EXPECT_EQ(toasts(), std::vector<std::string>{"Too fast"});

  // A new post that succeeds goes after the failed one.
  const auto next = local("next");
  notify(Home::kSendPostStart, Value(next));
  notify(Home::kCreatePostSuccess, created(next, "n1"));
  EXPECT_EQ(entries(), (Ids{"~lost", "n1"}));
}

TEST_F(SectionLiveUpdatesTest, PostsOfAnotherSectionStayOffThisTimeline) {
  openLoaded(sectionJSON(), postsJSON({"a"}));
  const auto elsewhere = local("elsewhere", "s2");
  notify(Home::kSendPostStart, Value(elsewhere));
  notify(Home::kCreatePostSuccess, created(elsewhere, "n9"));
  // Marked by hand, since no failure was announced for this post. The resend is then ignored
  // because of its section and not because the post had never failed.
  elsewhere->isFailed = true;
  notify(Home::kResendPostInfo, Value(elsewhere));
  EXPECT_EQ(entries(), (Ids{"a"}));
  EXPECT_TRUE(centre()->onSendingPostArr().empty());
  EXPECT_TRUE(editors.empty());
}

TEST_F(SectionLiveUpdatesTest, ARefreshPutsThePostsBeingSentAboveThePageNewestFirst) {
  openLoaded(sectionJSON(), postsJSON({"a"}));
  const auto first = local("A");
  const auto second = local("B");
  const auto gone = local("gone");
  for (const auto& p : {first, second, gone})
    notify(Home::kSendPostStart, Value(p));
  // Set directly on the shared object without a notification, so the page can learn of it only
  // when it rebuilds the list.
  gone->hasDeleted = true;
  answer(kPosts, postsJSON({"a", "b", "c"}));
  centre()->loadData();
  // Before the refresh there are 4 entries, one loaded and three being sent. Two being sent plus
  // three loaded make 5, while keeping the deleted one would give 6, so the wait cannot end on the
  // old list.
  ASSERT_TRUE(until([&] { return entries().size() == 5; }));
  EXPECT_EQ(entries(), (Ids{"~B", "~A", "a", "b", "c"}));
  EXPECT_EQ(centre()->onSendingPostArr().size(), 2u) << "the deleted post left the sending list for good";
}

TEST_F(SectionLiveUpdatesTest, AResendShowsThePostOnceAtTheHeadAlsoAfterARefresh) {
  openLoaded(sectionJSON(), postsJSON({"a", "b"}));
  const auto draft = local("draft");
  draft->imageArr = {Value("picture")};
  notify(Home::kSendPostStart, Value(draft));
  notify(Home::kCreatePostFailed, failed(draft, "no"));

  // Without a network the resend must open no editor and must leave the post marked as failed, so
  // that it can be tried again.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  notify(Home::kResendPostInfo, Value(draft));
  EXPECT_TRUE(editors.empty());
  EXPECT_TRUE(draft->isFailed);
  // The status belongs to a shared object, so it has to be put back before the next resend. The
  // checks above are EXPECTs, which let the test reach this line even when one fails.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);

  notify(Home::kResendPostInfo, Value(draft));
  // An ASSERT, because the lines below index the first editor.
  ASSERT_EQ(editors.size(), 1u);
  EXPECT_EQ(editors[0]->resends, 1);
  EXPECT_EQ(editors[0]->filledText, "draft");
  EXPECT_EQ(editors[0]->filledImages, 1u);
  EXPECT_EQ(editors[0]->arguments["sectionId"], Value("s1"));
  // The mark goes as soon as the resend starts, before a result is announced.
  EXPECT_FALSE(draft->isFailed);
  EXPECT_EQ(entries(), (Ids{"~draft", "a", "b"}));
  // The post was already in the sending list from its first attempt, so the resend must not add it
  // a second time.
  EXPECT_EQ(centre()->onSendingPostArr().size(), 1u);

  answer(kPosts, postsJSON({"a", "b", "c"}));
  centre()->loadData();
  // One post being sent and three loaded ones make 4. The list held 3 before the refresh, and a
  // duplicate would make it 5.
  ASSERT_TRUE(until([&] { return entries().size() == 4; }));
  EXPECT_EQ(entries(), (Ids{"~draft", "a", "b", "c"}));
}

TEST_F(SectionLiveUpdatesTest, TwoHomePagesOfOneSectionSendAFailedPostOnce) {
  openLoaded(sectionJSON(), postsJSON({"a"}));
  // Keeps the first page alive and reachable, because centre() follows home, which now moves to
  // the second page.
  const auto below = home;
  home = std::make_shared<SectionHomePageViewController>("s1");
  home->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(home, false);
  // The second page has to finish its own first load before the notifications go out, or there
  // would be no list to check on it.
  ASSERT_TRUE(until([&] { return centre()->scopePostArray() != nullptr; }));
  ASSERT_NE(below->centerPage(), centre());

  const auto draft = local("draft");
  notify(Home::kSendPostStart, Value(draft));
  notify(Home::kCreatePostFailed, failed(draft, "no"));
  notify(Home::kResendPostInfo, Value(draft));
  // Both pages hear the resend, so the sum over all editors is what counts, whichever page opened
  // one.
  int resends = 0;
  for (const auto& editor : editors)
    resends += editor->resends;
  EXPECT_EQ(resends, 1);
  for (const auto& page : {below->centerPage(), centre()}) {
    const auto& items = page->scopePostArray()->items;
    // Compares object identity. An ordinary post converts to null here and so never equals the
    // draft.
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [&](const Value& item) { return item.as<UIForumSendingPostInfo>() == draft; }),
              1);
    EXPECT_EQ(items.front().as<UIForumSendingPostInfo>(), draft);
  }
}

TEST_F(SectionLiveUpdatesTest, AnObjectThatIsNotASendingPostIsNotResent) {
  openLoaded(sectionJSON(), postsJSON({"a"}));
  // One loaded post and one plain string: neither converts to a sending post, so the page must
  // ignore both, even though the id is on the timeline.
  notify(Home::kResendPostInfo, Value(post("a", "x")));
  notify(Home::kResendPostInfo, Value("a"));
  EXPECT_TRUE(editors.empty());
  EXPECT_EQ(entries(), (Ids{"a"}));
}

}  // namespace

namespace {

// The same failed post with the real editor behind the screens table: one creation request, and
// the created post replaces the sending one on both home pages.
TEST_F(SectionLiveUpdatesTest, TheRealEditorSendsAFailedPostOnceForTwoHomePages) {
  // Has to come before the resend, which looks the editor up in the screens table.
  ForumEditorScreens::registerScreens();
  openLoaded(sectionJSON(), postsJSON({"a"}));
  const auto below = home;
  home = std::make_shared<SectionHomePageViewController>("s1");
  home->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(home, false);
  ASSERT_TRUE(until([&] { return centre()->scopePostArray() != nullptr; }));

  const auto draft = local("draft");
  notify(Home::kSendPostStart, Value(draft));
  notify(Home::kCreatePostFailed, failed(draft, "no"));
  // The answer must be in place before the resend, since the real editor sends its request from
  // there.
  answer("POST posts", postJSON("n5"));
  notify(Home::kResendPostInfo, Value(draft));
  ASSERT_TRUE(until([&] { return postOf("n5") != nullptr; }));
  // Gives a second request time to go out. Counting as soon as n5 appears could miss one sent by
  // the other page.
  settleRequests();
  EXPECT_EQ(count("POST posts"), 1u);
  // The request is made once, but its result has to reach both pages, including the one covered by
  // the other.
  for (const auto& page : {below->centerPage(), centre()}) {
    EXPECT_TRUE(page->onSendingPostArr().empty());
    const auto& items = page->scopePostArray()->items;
    EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                             [](const Value& item) { return item.as<UIForumSendingPostInfo>() != nullptr; }));
  }
}

}  // namespace
