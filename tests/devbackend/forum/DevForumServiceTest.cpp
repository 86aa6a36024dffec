// The forum service through the client's own forum services over real sockets: the seeded
// users sign in, the forum environment names the backend's forum service as the endpoints file
// does, and the client reads and writes sections, posts and replies; rights are checked on
// every write and a refused write changes nothing; the message box counts replies; bad requests
// are refused; the state survives a restart and a reset.
#include "devbackend/DevForumService.h"

#include <gtest/gtest.h>

#include <limits>

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "container/KQPComponentBase.h"
#include "datalayer/db/VXRDbManager.h"
#include "devbackend/DevBackendFixture.h"
#include "platform/base/DateFormatter.h"
#include "rest/NSError+VXRHelper.h"
#include "rest/VXRSecurityChannel.h"
#include "rest/cache/VXRCacheDao.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003;
// Two of the seeded sections (by their place in the seed) and the first seeded post ("Question 4").
const std::string kMaths = "forum-1", kReadingClub = "forum-3";
const std::string kQuestion = "post-1";

// What one client call answered: its value, or the server's error code.
template <class R>
struct Answer {
  // After an answered call one of the two is set. Both stay empty when no block ran before the
  // wait ended, so tests check value before they read through it.
  std::optional<R> value;
  std::optional<plat::Error> error;
  // An empty string means there was no error, and the placeholder means an error without a server
  // code. Comparing with an expected code therefore fails both when a call that should be refused
  // succeeds and when it fails for some other reason, such as a lost connection.
  std::string code() const { return error ? vxr_errorCode(*error).value_or("<no code>") : ""; }
};

class DevForumServiceTest : public DevBackendTest {
 protected:
  DevForumServiceTest() {
    // What the app does with the endpoints file and at the forum component's start.
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    // The same environment value is used to register the address and then to select it, so the
    // address taken from the endpoints is the one the client goes on to use.
    const auto environment = KQPComponentBase::getEnvironmnent();
    ForumEnvironment::setBaseAddressOfEnvironment(environment,
                                                  endpoints["social_services"]["forum"].stringValue());
    ForumServiceManager::changeForumEnvironmentType(environment);
  }
  ~DevForumServiceTest() override {
    // Work still under way is let finish first, while the shared objects below and the base
    // fixture's backend still exist. The lines after it undo state held outside the fixture, so
    // that the next test does not start with this one's address, manager or bind parameters.
    time.settle();
    UCDelegateObject::singleton()->addServiceHostSource(ForumServiceManager::kSigningHostSourceName, nullptr);
    ForumServiceManager::resetShared();
    ForumEnvironment::reset();
    VXRCacheDao::removeAllCommonBindParams();
  }

  void signInAs(const std::string& name) {
    // The previous user's work after its sign-in finishes before the next user signs in.
    time.settle();
    plat::Error error;
    ASSERT_TRUE(signIn(name, name + "-pass", &error)) << name << ": " << error.localizedDescription();
  }

  // Fetched at each use and not kept in the fixture, so no helper holds on to a manager across a
  // change of user or the reset in the destructor.
  static std::shared_ptr<ForumServiceManager> forum() { return ForumServiceManager::currentManager(); }

  // Waits for one of a client call's two blocks.
  template <class R, class Start>
  static Answer<R> ask(Start start) {
    // The blocks below write to these two locals by reference, so a block has to run before ask()
    // returns. The wait at the end is what keeps them alive for it. Callers name R themselves,
    // because it cannot be deduced from the start function.
    Answer<R> answer;
    bool done = false;
    // The result is stored before the flag is raised, in both blocks, so the wait cannot end with
    // an answer that is still empty.
    start([&](const R& value) { answer.value = value, done = true; },
          [&](const plat::Error& error) { answer.error = error, done = true; });
    // A wait that runs out is recorded as a failure but does not stop the test. The caller then
    // gets an Answer with neither value nor error.
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return answer;
  }

  // A post without a title gives an empty string and is not skipped, so the result keeps the
  // length and order of the list, and a missing title shows up in the comparison.
  static std::vector<std::string> titles(const std::vector<ForumPostInfo>& posts) {
    std::vector<std::string> out;
    for (const auto& p : posts)
      out.push_back(p.title.value_or(""));
    return out;
  }
  // A list that is absent is treated as an empty one, so a comparison with expected names fails
  // cleanly and nothing is read through an empty optional.
  static std::vector<std::string> names(const std::optional<std::vector<ForumSectionInfo>>& sections) {
    std::vector<std::string> out;
    for (const auto& s : sections.value_or(std::vector<ForumSectionInfo>{}))
      out.push_back(s.name.value_or(""));
    return out;
  }

  // Cursor 0 asks for the start of the list. Later pages pass an activity time in milliseconds, as
  // the paging check in the first test does.
  Answer<std::vector<ForumPostInfo>> sectionPosts(const std::string& section, std::uint64_t cursor = 0,
                                                  std::uint32_t size = 20) {
    return ask<std::vector<ForumPostInfo>>([&](auto ok, auto failed) {
      forum()->postService()->getSectionPostList(section, false, cursor, size, ok, failed);
    });
  }
  // Makes a post that is complete enough to be accepted, so a refusal in a test comes from the
  // section or the title the test chose. The article repeats the title, and the picture ids are
  // plain text that no upload stands behind.
  Answer<ForumPostInfo> post(const std::string& section, const std::string& title) {
    ForumPostInfo draft;
    draft.forumSummary = ForumSectionSummary{};
    draft.forumSummary->uuid = section;
    draft.title = title;
    draft.article = "Written by a test: " + title;
    draft.imageList = "dentry-a,dentry-b";
    return ask<ForumPostInfo>(
        [&](auto ok, auto failed) { forum()->postService()->createPost(draft, ok, failed); });
  }
  Answer<ForumThreadInfo> reply(const std::string& postId, const std::string& article) {
    ForumThreadInfo draft;
    draft.postId = postId;
    draft.article = article;
    return ask<ForumThreadInfo>(
        [&](auto ok, auto failed) { forum()->threadService()->createThread(draft, ok, failed); });
  }
  // Asks for the first 20 replies from the start, which is more than any post in these tests has.
  Answer<std::vector<ForumThreadInfo>> replies(const std::string& postId) {
    return ask<std::vector<ForumThreadInfo>>([&](auto ok, auto failed) {
      forum()->threadService()->getPostThreadList(postId, false, 0, 20, ok, failed);
    });
  }
  Answer<ForumSectionInfo> section(const std::string& id) {
    return ask<ForumSectionInfo>(
        [&](auto ok, auto failed) { forum()->sectionService()->getSectionInfo(id, ok, failed); });
  }
  // Tops, untops, marks or unmarks fine.
  Answer<ForumPostInfo> mark(const std::string& postId, bool top, bool on) {
    // The four conditions exclude one another, so one request is started and one of the blocks
    // answers it. For example mark(id, true, false) meets just the second condition and takes the
    // post down from the top.
    return ask<ForumPostInfo>([&](auto ok, auto failed) {
      const auto service = forum()->postService();
      if (top && on) service->topPost(postId, ok, failed);
      if (top && !on) service->cancelTopPost(postId, ok, failed);
      if (!top && on) service->honourPost(postId, ok, failed);
      if (!top && !on) service->cancelHonourPost(postId, ok, failed);
    });
  }
};

TEST_F(DevForumServiceTest, AMemberReadsTheSeededSectionsPostsAndReplies) {
  signInAs("alice");
  // The result type is itself optional, so the answer holds two layers: the outer one tells that
  // the success block ran, the inner one whether it brought a list. That is why the checks below
  // go through *followed.value and then ->.
  const auto followed = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->getMyFollowSectionList(false, 0, 20, ok, failed);
  });
  ASSERT_TRUE(followed.value) << followed.code();
  EXPECT_EQ(names(*followed.value), (std::vector<std::string>{"Maths corner", "Campus life"}));
  EXPECT_EQ((*followed.value)->front().role, ForumSectionRoleMember);
  EXPECT_EQ((*followed.value)->front().uid, 1005u);  // erin owns it
  EXPECT_EQ((*followed.value)->front().categoryInfo->categoryName, "Study");
  EXPECT_TRUE((*followed.value)->front().forbidOperArray.empty());

  const auto hot = ask<std::optional<std::vector<ForumSectionInfo>>>(
      [](auto ok, auto failed) { forum()->sectionService()->getHotSectionList(false, 0, 20, ok, failed); });
  ASSERT_TRUE(hot.value) << hot.code();
  // By heat: members, posts and replies.
  EXPECT_EQ(names(*hot.value), (std::vector<std::string>{"Campus life", "Maths corner", "Reading club"}));

  // The pinned post first, then newest activity first, paged by the activity cursor without
  // repeats or gaps: the pinned post comes over and above the first page's limit.
  const auto first = sectionPosts(kMaths, 0, 1);
  // With a limit of 1 this page still holds two posts, the pinned one and one more. The section
  // has just those two, so further down the short page must equal the full one.
  ASSERT_TRUE(first.value) << first.code();
  const auto all = sectionPosts(kMaths);
  ASSERT_TRUE(all.value);
  EXPECT_EQ(titles(*all.value),
            (std::vector<std::string>{"Question 4 of the fractions sheet", "Puzzle of the week"}));
  EXPECT_EQ(titles(*first.value), titles(*all.value));
  // The section page asks its first page with the largest cursor there is.
  EXPECT_EQ(titles(*sectionPosts(kMaths, std::numeric_limits<std::int64_t>::max()).value),
            titles(*all.value));
  ForumPostInfo pinned = all.value->front();
  EXPECT_TRUE(pinned.isTop());
  EXPECT_EQ(pinned.commentNum, 2u);
  EXPECT_EQ(pinned.forumSummary->name, "Maths corner");
  ASSERT_TRUE(all.value->back().isFine());
  {
    // The cursor the section page sends for its next page: the last row's activity time.
    plat::DateFormatter iso("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ");
    // A fixed locale keeps the parsing of the service's timestamp independent of the language and
    // calendar settings of the machine the test runs on.
    iso.setLocaleIdentifier("en_US_POSIX");
    const auto date = iso.dateFromString(first.value->back().activeAt.value_or(""));
    ASSERT_TRUE(date);
    // The date is in seconds and the cursor in milliseconds, so 12.5 seconds would be sent as
    // 12500. Nothing is older than the last row, and the pinned post must not come again on a
    // later page, so the result is empty.
    const auto next = sectionPosts(kMaths, static_cast<std::uint64_t>(date->secondsSince1970 * 1000.0), 1);
    ASSERT_TRUE(next.value);
    EXPECT_TRUE(next.value->empty()) << titles(*next.value).size();
  }

  const auto thread = replies(kQuestion);
  ASSERT_TRUE(thread.value) << thread.code();
  ASSERT_EQ(thread.value->size(), 2u);
  EXPECT_EQ(thread.value->at(0).uid, kBob);
  // Floors number the replies of one post from 1, and the list gives them in that order.
  EXPECT_EQ(thread.value->at(0).floor, 1u);
  EXPECT_EQ(thread.value->at(1).floor, 2u);

  // A seeded post and reply keep the ids the other services' seeds name them by.
  const auto fair = replies("seed-fp-1");
  ASSERT_TRUE(fair.value) << fair.code();
  ASSERT_EQ(fair.value->size(), 1u);
  EXPECT_EQ(fair.value->front().uuid, "seed-ft-1");
  EXPECT_EQ(fair.value->front().postId, "seed-fp-1");

  // The followed timeline holds the posts of alice's two sections, not the reading club's.
  const auto rss = ask<std::vector<ForumPostInfo>>(
      [](auto ok, auto failed) { forum()->postService()->getMyRssPostList(0, false, 20, ok, failed); });
  ASSERT_TRUE(rss.value) << rss.code();
  EXPECT_EQ(rss.value->size(), 5u);
  EXPECT_FALSE(std::any_of(rss.value->begin(), rss.value->end(),
                           [](const auto& p) { return p.title == "This month's book"; }));

  // The first argument is the tag and the second the name, each left empty when the other is used.
  // The capitals check that the name search ignores case: "MATHS" has to find "Maths corner".
  const auto byName = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->searchSectionList("", "MATHS", 0, 20, false, ok, failed);
  });
  // If the call failed, the outer value is replaced by an absent list, which names() turns into an
  // empty one. The test then reports a mismatch where reading through the empty optional would be
  // undefined.
  EXPECT_EQ(names(byName.value.value_or(std::nullopt)), std::vector<std::string>{"Maths corner"});
  const auto byTag = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->searchSectionList("books", "", 0, 20, false, ok, failed);
  });
  EXPECT_EQ(names(byTag.value.value_or(std::nullopt)), std::vector<std::string>{"Reading club"});
  const auto byCategory = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->getSectionListByCategoryId("cat-life", false, 0, 20, ok, failed);
  });
  EXPECT_EQ(names(byCategory.value.value_or(std::nullopt)),
            (std::vector<std::string>{"Campus life", "Reading club"}));
  const auto categories = ask<std::optional<std::vector<ForumCategoryInfo>>>(
      [](auto ok, auto failed) { forum()->sectionService()->getCategoryList(false, 0, 20, ok, failed); });
  // Here the list's size is wanted, so both layers are unwrapped in turn, and a failed call or an
  // absent list counts as 0.
  EXPECT_EQ(categories.value.value_or(std::nullopt).value_or(std::vector<ForumCategoryInfo>{}).size(), 2u);
  const auto tags = ask<std::optional<std::vector<ForumTagInfo>>>(
      [](auto ok, auto failed) { forum()->sectionService()->getTagList(false, 0, 20, ok, failed); });
  EXPECT_EQ(tags.value.value_or(std::nullopt).value_or(std::vector<ForumTagInfo>{}).size(), 5u);

  // Who has not joined a section is told that posting there is not open to them.
  const auto club = section(kReadingClub);
  ASSERT_TRUE(club.value);
  EXPECT_EQ(club.value->role, ForumSectionRoleNoMember);
  // This section asks before it lets anyone in, which is why alice ends up waiting when she
  // follows it in the joining test.
  EXPECT_EQ(club.value->check, 1u);
  EXPECT_EQ(club.value->forbidOperArray, (std::vector<std::string>{"post_add", "thread_add"}));
}

// A seeded post links to a page of the backend's own, named by the address it has in this run.
TEST_F(DevForumServiceTest, ASeededLinkNamesThePageTheBackendServes) {
  signInAs("alice");
  const auto posts = sectionPosts("forum-2");
  ASSERT_TRUE(posts.value) << posts.code();
  const auto library = std::find_if(posts.value->begin(), posts.value->end(), [](const ForumPostInfo& p) {
    return p.title == "Library opening hours";
  });
  ASSERT_NE(library, posts.value->end());
  const std::string article = library->article.value_or("");
  const std::string base = backend.content().baseUrl();
  // Finding the base address with a slash after it shows that the link was filled in with this
  // run's host and port. The check below makes sure that no placeholder was left beside it.
  const auto at = article.find(base + "/");
  ASSERT_NE(at, std::string::npos) << article;
  EXPECT_EQ(article.find("{pages}"), std::string::npos) << article;

  // All that follows the base address is taken as the path, so the link has to be the last thing
  // in the seeded article. Text after it would become part of the request.
  const std::string address = article.substr(at + base.size());
  // The port is what follows the last colon of the base address, so one ending in ":8080" gives
  // 8080. Searching from the end passes over the colon after the scheme.
  httplib::Client client("127.0.0.1",
                         static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1))));
  const auto page = client.Get(address);
  ASSERT_TRUE(page) << address;
  EXPECT_EQ(page->status, 200) << address;
  EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
  EXPECT_NE(page->body.find("Saturday: 09:00 to 12:00"), std::string::npos) << page->body;
}

TEST_F(DevForumServiceTest, TheForumHomeReadsHotSectionsAndFollowedPostsThroughTheCache) {
  // The reads below go through the client's database, so its tables are brought up to date before
  // the first of them.
  VXRDbManager::sharedInstance()->updateBuiltInSchema();
  signInAs("bob");
  const auto hot = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->getHotSectionListFromDB(false, 0, 20, true, ok, failed);
  });
  ASSERT_TRUE(hot.value) << hot.code();
  // The same order is expected as from the direct read in the first test: going through the cache
  // must not change what the caller sees.
  EXPECT_EQ(names(*hot.value), (std::vector<std::string>{"Campus life", "Maths corner", "Reading club"}));
  const auto rss = ask<std::vector<ForumPostInfo>>(
      [](auto ok, auto failed) { forum()->postService()->getMyRssPostList(0, false, 20, ok, failed, true); });
  ASSERT_TRUE(rss.value) << rss.code();
  EXPECT_EQ(titles(*rss.value).size(), 5u);
}

TEST_F(DevForumServiceTest, WritesAreCheckedAndARefusedWriteChangesNothing) {
  signInAs("alice");
  const auto mine = post(kMaths, "Is there a test on Monday?");
  ASSERT_TRUE(mine.value) << mine.code();
  const std::string id = mine.value->uuid.value_or("");
  EXPECT_EQ(mine.value->uid, kAlice);
  EXPECT_EQ(mine.value->imageList, "dentry-a,dentry-b");  // picture ids as the client sent them
  // A new post stands under the pinned one.
  EXPECT_EQ(titles(*sectionPosts(kMaths).value),
            (std::vector<std::string>{"Question 4 of the fractions sheet", "Is there a test on Monday?",
                                      "Puzzle of the week"}));

  // Outside her sections, and as no moderator, alice is refused and nothing changes.
  EXPECT_EQ(post(kReadingClub, "Hello").code(), "FORUM/FORBIDDEN");
  // The single seeded post is still alone in the section. The count is read from the service after
  // the refusal, since an error code by itself would not show that nothing was stored.
  EXPECT_EQ(sectionPosts(kReadingClub).value->size(), 1u);
  EXPECT_EQ(reply("post-5", "Not a member").code(), "FORUM/FORBIDDEN");
  // Being the author does not help: topping is a moderator's right even on one's own post.
  EXPECT_EQ(mark(id, true, true).code(), "FORUM/FORBIDDEN");
  EXPECT_EQ(mark(kQuestion, false, true).code(), "FORUM/FORBIDDEN");
  // Index 1 is her new post, just under the pinned one. Its flag is still 0, so the refused
  // topping left no trace.
  EXPECT_EQ(sectionPosts(kMaths).value->at(1).flag, 0u);
  // A title of 200 characters is over what the service takes. It is refused for its content and
  // not for her rights, as the code shows, and the count stays at 3: two seeded posts and hers.
  EXPECT_EQ(post(kMaths, std::string(200, 'x')).code(), "FORUM/INVALID_ARGUMENT");
  EXPECT_EQ(sectionPosts(kMaths).value->size(), 3u);

  signInAs("bob");
  const auto bobs = reply(id, "Yes, on fractions.");
  ASSERT_TRUE(bobs.value) << bobs.code();
  EXPECT_EQ(bobs.value->floor, 1u);
  const auto gone =
      ask<ForumPostInfo>([&](auto ok, auto failed) { forum()->postService()->deletePost(id, ok, failed); });
  // Bob may reply in this section, but he neither wrote the post nor moderates, so deleting it is
  // closed to him.
  EXPECT_EQ(gone.code(), "FORUM/FORBIDDEN");

  // Erin moderates the maths corner: she tops and marks the post fine, and removes bob's reply.
  signInAs("erin");
  ASSERT_TRUE(mark(id, true, true).value);
  // Marking the post fine must not clear the top mark set just before: the two are separate and
  // can both hold at once.
  const auto both = mark(id, false, true);
  ASSERT_TRUE(both.value) << both.code();
  EXPECT_TRUE(both.value->isTop() && both.value->isFine());
  ASSERT_TRUE(mark(id, true, false).value);
  // Taking down a post that is no longer topped is an error with a code of its own, not a silent
  // success.
  EXPECT_EQ(mark(id, true, false).code(), "FORUM/TOPPOST_NOT_FOUND");
  const auto removed = ask<ForumThreadInfo>([&](auto ok, auto failed) {
    forum()->threadService()->deleteThread(bobs.value->uuid.value_or(""), ok, failed);
  });
  ASSERT_TRUE(removed.value) << removed.code();
  EXPECT_TRUE(replies(id).value->empty());

  // The author deletes her own post; its id is never given again.
  signInAs("alice");
  ASSERT_TRUE(ask<ForumPostInfo>([&](auto ok, auto failed) {
                forum()->postService()->deletePost(id, ok, failed);
              }).value);
  const auto detail = ask<ForumPostInfo>(
      [&](auto ok, auto failed) { forum()->postService()->getPostDetail(id, ok, failed); });
  // A deleted post is told apart from one that never existed: here the answer is POST_DEL, while
  // the unknown id at the end of this test gives POST_NOT_FOUND. The service therefore has to
  // remember deleted ids.
  EXPECT_EQ(detail.code(), "FORUM/POST_DEL");
  EXPECT_EQ(reply(id, "Too late").code(), "FORUM/POST_DEL");
  const auto again = post(kMaths, "Another one");
  ASSERT_TRUE(again.value);
  // The number must grow past that of the deleted post. Had it been handed out again, old links
  // and cached records would point at the new post.
  EXPECT_GT(again.value->pid, mine.value->pid);
  EXPECT_EQ(ask<ForumPostInfo>([](auto ok, auto failed) {
              forum()->postService()->getPostDetail("post-999", ok, failed);
            }).code(),
            "FORUM/POST_NOT_FOUND");
}

TEST_F(DevForumServiceTest, JoiningASectionThatAsksWaitsForAManager) {
  signInAs("alice");
  // Following a section that asks is a success whose role says waiting, so a caller has to read
  // the role and cannot take success as membership.
  const auto joined = ask<ForumSectionUserInfo>(
      [](auto ok, auto failed) { forum()->followService()->followSection(kReadingClub, ok, failed); });
  ASSERT_TRUE(joined.value) << joined.code();
  EXPECT_EQ(joined.value->role, static_cast<std::uint32_t>(ForumSectionRoleWaiting));
  EXPECT_EQ(post(kReadingClub, "Hello").code(), "FORUM/FORBIDDEN");
  // Waiting, she is no member yet: her sections do not list it.
  const auto followed = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->getMyFollowSectionList(false, 0, 20, ok, failed);
  });
  ASSERT_TRUE(followed.value) << followed.code();
  EXPECT_EQ(names(*followed.value), (std::vector<std::string>{"Maths corner", "Campus life"}));

  // Dave is an ordinary member: he cannot let her in.
  signInAs("dave");
  // The 3 is the role to set, the one a successful call reports back as member further down. Dave
  // sends the same request as carol does later, so the two outcomes differ by the caller's role
  // alone.
  const auto refused = ask<ForumSectionUserInfo>([](auto ok, auto failed) {
    forum()->followService()->editSectionMemberRole(kReadingClub, kAlice, 3, ok, failed);
  });
  EXPECT_EQ(refused.code(), "FORUM/FORBIDDEN");

  signInAs("carol");
  const auto members = ask<std::vector<ForumSectionUserInfo>>([](auto ok, auto failed) {
    forum()->followService()->getSectionMemberList(kReadingClub, false, 0, 20, ok, failed);
  });
  // Nor is she listed among the members, nor counted: the list and the count agree.
  ASSERT_TRUE(members.value);
  ASSERT_EQ(members.value->size(), 2u);
  EXPECT_EQ(members.value->front().uid, kCarol);
  EXPECT_NE(members.value->back().uid, kAlice);
  // The count in the section's own record is compared with the length of the list, so the two have
  // to leave out waiting people in the same way.
  EXPECT_EQ(section(kReadingClub).value->memberNum, 2u);
  const auto approved = ask<ForumSectionUserInfo>([](auto ok, auto failed) {
    forum()->followService()->editSectionMemberRole(kReadingClub, kAlice, 3, ok, failed);
  });
  ASSERT_TRUE(approved.value) << approved.code();
  EXPECT_EQ(approved.value->role, static_cast<std::uint32_t>(ForumSectionRoleMember));
  const auto withHer = ask<std::vector<ForumSectionUserInfo>>([](auto ok, auto failed) {
    forum()->followService()->getSectionMemberList(kReadingClub, false, 0, 20, ok, failed);
  });
  ASSERT_TRUE(withHer.value);
  ASSERT_EQ(withHer.value->size(), 3u);
  EXPECT_EQ(withHer.value->back().uid, kAlice);
  EXPECT_EQ(section(kReadingClub).value->memberNum, 3u);
  // The owner cannot leave her own section, which would otherwise be left without one.
  const auto ownerLeaves = ask<plat::Value>(
      [](auto ok, auto failed) { forum()->followService()->unFollowSection(kReadingClub, ok, failed); });
  EXPECT_EQ(ownerLeaves.code(), "FORUM/FORBIDDEN");

  signInAs("alice");
  // The same post was refused while she waited. It passes now, with nothing changed but the role
  // carol gave her.
  EXPECT_TRUE(post(kReadingClub, "Hello").value);
  EXPECT_TRUE(ask<plat::Value>([](auto ok, auto failed) {
                forum()->followService()->unFollowSection(kReadingClub, ok, failed);
              }).value);
  // Leaving puts her back to no member at all and not to waiting, so coming back would mean asking
  // again.
  EXPECT_EQ(section(kReadingClub).value->role, ForumSectionRoleNoMember);
}

TEST_F(DevForumServiceTest, AManagerTheOwnerAppointsModeratesAllButTheOwnersPosts) {
  signInAs("erin");
  const auto owners = post(kMaths, "Rules of the corner");
  ASSERT_TRUE(owners.value) << owners.code();
  // Role 2 is the manager's, as the check on the reply shows. Appointing one is the owner's right:
  // bob's own attempt further down, with the same role, is refused.
  const auto appointed = ask<ForumSectionUserInfo>([](auto ok, auto failed) {
    forum()->followService()->editSectionMemberRole(kMaths, kBob, 2, ok, failed);
  });
  ASSERT_TRUE(appointed.value) << appointed.code();
  EXPECT_EQ(appointed.value->role, static_cast<std::uint32_t>(ForumSectionRoleManager));

  signInAs("bob");
  EXPECT_EQ(section(kMaths).value->role, ForumSectionRoleManager);
  EXPECT_TRUE(mark(kQuestion, false, true).value);
  // Managers moderate everyone but the owner. Erin's post is refused to bob here, while carol's,
  // just below, he may delete.
  const auto erins = ask<ForumPostInfo>([&](auto ok, auto failed) {
    forum()->postService()->deletePost(owners.value->uuid.value_or(""), ok, failed);
  });
  EXPECT_EQ(erins.code(), "FORUM/FORBIDDEN");
  const auto carols = ask<ForumPostInfo>(
      [](auto ok, auto failed) { forum()->postService()->deletePost("post-2", ok, failed); });
  EXPECT_TRUE(carols.value) << carols.code();
  // User 1004 is proposed by bob, who is a manager by now, so the refusal shows that managers
  // cannot make other managers.
  const auto promoted = ask<ForumSectionUserInfo>([](auto ok, auto failed) {
    forum()->followService()->editSectionMemberRole(kMaths, 1004, 2, ok, failed);
  });
  EXPECT_EQ(promoted.code(), "FORUM/FORBIDDEN");
  const auto managed = ask<std::optional<std::vector<ForumSectionInfo>>>([](auto ok, auto failed) {
    forum()->sectionService()->getMyManageSectionList(false, 0, 20, ok, failed);
  });
  EXPECT_EQ(names(managed.value.value_or(std::nullopt)), std::vector<std::string>{"Maths corner"});
  // The puzzle, which was post-2, is gone, and erin's rules remain because deleting them was
  // refused.
  EXPECT_EQ(titles(*sectionPosts(kMaths).value),
            (std::vector<std::string>{"Question 4 of the fractions sheet", "Rules of the corner"}));
}

TEST_F(DevForumServiceTest, AnOwnerCreatesAndEditsASection) {
  signInAs("bob");
  ForumSectionInfo draft;
  draft.name = "Chess";
  draft.intro = "Moves and matches.";
  draft.imageID = "dentry-chess";
  draft.tagList = "games,chess";
  draft.category = "cat-life";
  const auto made = ask<ForumSectionInfo>(
      [&](auto ok, auto failed) { forum()->sectionService()->createSection(draft, ok, failed); });
  ASSERT_TRUE(made.value) << made.code();
  EXPECT_EQ(made.value->status, 0u);
  EXPECT_EQ(made.value->role, ForumSectionRoleOwner);
  EXPECT_EQ(made.value->imageID, "dentry-chess");
  // The tags go out as one comma-separated text and come back as separate entries, so
  // "games,chess" gives two.
  EXPECT_EQ(made.value->tagInfoList.size(), 2u);
  const std::string id = made.value->uuid.value_or("");
  // The very same draft is sent again. The name is taken now, and that is enough for a refusal,
  // even though the same user owns the first section.
  EXPECT_EQ(ask<ForumSectionInfo>([&](auto ok, auto failed) {
              forum()->sectionService()->createSection(draft, ok, failed);
            }).code(),
            "FORUM/FORUM_NAME_EXISTS");

  // Just the introduction is set. Fields left empty must be read as unchanged and not as cleared,
  // which the name check below relies on.
  ForumSectionInfo change;
  change.intro = "Moves, matches and a club on Fridays.";
  const auto edited = ask<ForumSectionInfo>(
      [&](auto ok, auto failed) { forum()->sectionService()->editSectionInfo(id, change, ok, failed); });
  ASSERT_TRUE(edited.value) << edited.code();
  EXPECT_EQ(edited.value->name, "Chess");  // what the edit left unset stays
  EXPECT_EQ(edited.value->intro, "Moves, matches and a club on Fridays.");

  signInAs("alice");
  // The draft still carries the introduction from bob's edit, so alice tries to change two fields.
  // The name is read back afterwards to see that the refusal came before any writing.
  change.name = "Mine now";
  EXPECT_EQ(ask<ForumSectionInfo>([&](auto ok, auto failed) {
              forum()->sectionService()->editSectionInfo(id, change, ok, failed);
            }).code(),
            "FORUM/FORBIDDEN");
  EXPECT_EQ(section(id).value->name, "Chess");

  // The picture upload session reaches the user's own forum folder of the content service.
  const auto upload = ask<std::shared_ptr<const ForumImageSession>>(
      [](auto ok, auto failed) { forum()->userService()->reGetSession(ok, failed); });
  ASSERT_TRUE(upload.value) << upload.code();
  EXPECT_EQ((*upload.value)->uid, kAlice);
  // The folder ends in the user's id, 1001 for alice, so one user's upload session does not point
  // into another's folder.
  EXPECT_EQ((*upload.value)->path, "/forum/1001");
  EXPECT_FALSE((*upload.value)->session.value_or("").empty());
}

TEST_F(DevForumServiceTest, TheMessageBoxCountsRepliesToMyPostsUntilIReadThem) {
  signInAs("alice");
  // Asks the service at each call, so the count is the current one each time and reading the
  // counter does not itself clear it.
  const auto counter = [] {
    return ask<ForumUnreadCounter>(
        [](auto ok, auto failed) { forum()->counterService()->getUnreadCounter(ok, failed); });
  };
  EXPECT_EQ(counter().value->threadNum, 0u);  // the seeded replies count as read
  ASSERT_TRUE(reply(kQuestion, "My own follow-up").value);
  // Her own reply to her own post is stored but does not count as unread.
  EXPECT_EQ(counter().value->threadNum, 0u);

  signInAs("bob");
  const auto bobs = reply(kQuestion, "Did that help?");
  ASSERT_TRUE(bobs.value);
  signInAs("carol");
  ASSERT_TRUE(reply(kQuestion, "It helped me.").value);

  signInAs("alice");
  EXPECT_EQ(counter().value->threadNum, 2u);
  // Fetching this list is what marks the replies as read: the counter stands at 2 before it and at
  // 0 after it, with no other call between.
  const auto toMe = ask<std::vector<ForumThreadInfo>>([](auto ok, auto failed) {
    forum()->threadService()->getPostReplyMeThreadList(0, false, 10, ok, failed);
  });
  ASSERT_TRUE(toMe.value) << toMe.code();
  ASSERT_EQ(toMe.value->size(), 4u);  // carol's, bob's and the two seeded ones: newest first
  EXPECT_EQ(toMe.value->at(0).uid, kCarol);
  EXPECT_EQ(toMe.value->at(1).uid, kBob);
  EXPECT_EQ(counter().value->threadNum, 0u);
  // The cursor is the id of the last reply already seen. Passing bob's, at index 1, leaves out
  // carol's and his own and gives the two seeded ones.
  const auto older = ask<std::vector<ForumThreadInfo>>([&](auto ok, auto failed) {
    forum()->threadService()->getPostReplyMeThreadList(toMe.value->at(1).threadId, false, 10, ok, failed);
  });
  EXPECT_EQ(older.value->size(), 2u);

  // The batch reads the message box joins its records with; what is gone is left out.
  const auto threads = ask<std::vector<ForumThreadInfo>>([&](auto ok, auto failed) {
    // One id exists and the other does not. The call must still succeed with the one it found, as
    // a single missing record would otherwise empty the whole message box.
    forum()->threadService()->getThreadList(
        std::vector<std::string>{bobs.value->uuid.value_or(""), "thread-999"}, ok, failed);
  });
  ASSERT_TRUE(threads.value);
  ASSERT_EQ(threads.value->size(), 1u);
  EXPECT_EQ(threads.value->front().postId, kQuestion);
  const auto posts = ask<std::vector<ForumPostInfo>>([](auto ok, auto failed) {
    forum()->postService()->getPostDetailList(std::vector<std::string>{kQuestion, "post-999"}, ok, failed);
  });
  ASSERT_TRUE(posts.value);
  ASSERT_EQ(posts.value->size(), 1u);
  // Five replies: the two seeded ones, alice's own follow-up, bob's and carol's. Her own counts
  // here although it did not count as unread.
  EXPECT_EQ(posts.value->front().commentNum, 5u);
  const auto joined = ask<std::vector<ForumPostInfo>>([](auto ok, auto failed) {
    forum()->postService()->getMyThreadJoinPostList(false, 0, 20, ok, failed);
  });
  // Both posts are ones alice replied to. She wrote in the first during this test; the second
  // comes from the seed.
  EXPECT_EQ(titles(joined.value.value_or(std::vector<ForumPostInfo>{})),
            (std::vector<std::string>{"Question 4 of the fractions sheet", "Football on Saturday"}));
}

TEST_F(DevForumServiceTest, RefusesUnsignedMalformedOversizedAndOthersRequests) {
  signInAs("alice");
  const auto port = backend.forum().port();
  // Looks up the server's session for the token the client signed in with, so the hand-made
  // requests below are signed as alice and get past the signature check to the rule under test.
  const auto token = *backend.sessions().byAccessToken(UCKeyChain::lastLoginMacToken()->accessToken());
  struct Case {
    const char* name;
    std::string method, target, body;
    int status;
    std::string code;
  };
  const Case cases[] = {
      {"malformed JSON", "POST", "/v0.2/posts", "{\"forum_id\": ", 400, "FORUM/INVALID_ARGUMENT"},
      {"a body that is no object", "POST", "/v0.2/threads", "[1, 2]", 400, "FORUM/INVALID_ARGUMENT"},
      {"a title that is no text", "POST", "/v0.2/posts",
       R"({"forum_id": "forum-1", "title": 7, "article": "x"})", 400, "FORUM/INVALID_ARGUMENT"},
      {"another user's list", "GET", "/v0.2/timelines/marked/1002?page=0&size=20", "", 403,
       "FORUM/FORBIDDEN"},
      {"a page that is no number", "GET", "/v0.2/forums/hot?page=x", "", 400, "FORUM/INVALID_ARGUMENT"},
      {"an address not served", "GET", "/v0.2/nothing", "", 404, "FORUM/NOT_FOUND"},
      {"an unknown section", "GET", "/v0.2/forums/forum-99", "", 404, "FORUM/FORUM_NOT_FOUND"},
  };
  // Each request is correctly signed and wrong in one respect. The code is searched for with its
  // quotes, so it has to be the whole value and not a part of a longer one.
  for (const auto& c : cases) {
    const auto result = signedRequestTo(backend.sessions(), token, port, c.method, c.target, c.body);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name << " " << result->body;
    EXPECT_NE(result->body.find("\"" + c.code + "\""), std::string::npos) << c.name << " " << result->body;
  }
  // A batch of more than 100 ids.
  std::string ids = R"({"object_ids": [)";
  // The loop runs from 0 to 100 inclusive and so writes 101 ids, one above the limit. They are all
  // the same id, so the limit has to count entries and not distinct posts.
  for (int i = 0; i <= 100; ++i)
    ids += std::string(i ? "," : "") + "\"post-1\"";
  EXPECT_EQ(signedRequestTo(backend.sessions(), token, port, "POST", "/v0.2/posts/list", ids + "]}")->status,
            400);
  // The article alone fills the whole allowed body, so with the JSON around it the request is
  // bound to be over the limit.
  const auto oversized = signedRequestTo(
      backend.sessions(), token, port, "POST", "/v0.2/posts",
      R"({"forum_id": "forum-1", "article": ")" + std::string(DevForumService::kMaxBody, 'x') + "\"}");
  // Two outcomes are right: the server answers 413, or it closes the connection while the body is
  // still being sent and the client gets no response at all.
  EXPECT_TRUE(!oversized || oversized->status == 413);
  httplib::Client unsigned_("127.0.0.1", port);
  const auto plain = unsigned_.Get("/v0.2/forums/hot");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 401);
  EXPECT_NE(plain->body.find("UC/AUTH_INVALID_TOKEN"), std::string::npos);
  // A copy of the session with another key, so the token itself is known and only the signature is
  // wrong. The error code differs from the one for an unsigned request, which shows that the
  // signature was really compared.
  auto wrong = token;
  wrong.macKey = "not-the-key";
  const auto forged = signedRequestTo(backend.sessions(), wrong, port, "DELETE", "/v0.2/posts/post-1");
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 401);
  EXPECT_NE(forged->body.find("UC/MAC_SIGN_INVALID"), std::string::npos);
  // None of it changed the forum.
  EXPECT_EQ(sectionPosts(kMaths).value->size(), 2u);
}

TEST(DevForumState, SurvivesARestartAndResetRestoresTheSeed) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevBackend::Options options;
  options.dataFolder = sandbox.path("data");
  // Serves for reads as well as writes. A session is issued at each call because the sessions
  // belong to the backend passed in, and this test runs three of them in turn.
  const auto write = [](DevBackend& backend, const std::string& method, const std::string& target,
                        const std::string& body = {}) {
    const auto token = backend.sessions().issue(kAlice);
    return signedRequestTo(backend.sessions(), token, backend.forum().port(), method, target, body);
  };
  std::string firstId;
  {
    // The backend lives in a block of its own, so it is gone before the next one opens the same
    // data folder. The id is kept outside the blocks to be asked for again later.
    DevBackend backend(seed, options);
    const auto made = write(backend, "POST", "/v0.2/posts",
                            R"({"forum_id": "forum-1", "title": "Kept", "article": "Still here?"})");
    ASSERT_TRUE(made && made->status == 200);
    firstId = nlohmann::json::parse(made->body).at("id").get<std::string>();
    ASSERT_EQ(write(backend, "DELETE", "/v0.2/posts/" + firstId)->status, 200);
  }
  {
    DevBackend backend(seed, options);
    // The second backend was built from the same seed, which knows nothing of this post, so
    // POST_DEL can come only from the state kept in the folder.
    EXPECT_NE(write(backend, "GET", "/v0.2/posts/" + firstId)->body.find("FORUM/POST_DEL"),
              std::string::npos);
    const auto made = write(backend, "POST", "/v0.2/posts",
                            R"({"forum_id": "forum-1", "title": "Kept", "article": "Yes."})");
    ASSERT_TRUE(made && made->status == 200);
    // The counter behind the ids has to survive as well. If it began again from the seed, this
    // post would get the id of the deleted one.
    EXPECT_NE(nlohmann::json::parse(made->body).at("id").get<std::string>(), firstId);
  }
  options.reset = true;
  DevBackend backend(seed, options);
  // After the reset the id is unknown, where before it was known as deleted. The timeline is back
  // to the two seeded posts, so the post "Kept" from the second run is gone too.
  EXPECT_NE(write(backend, "GET", "/v0.2/posts/" + firstId)->body.find("FORUM/POST_NOT_FOUND"),
            std::string::npos);
  const auto timeline = write(backend, "GET", "/v0.2/timelines/forum/forum-1");
  EXPECT_EQ(nlohmann::json::parse(timeline->body).at("items").size(), 2u);
}

TEST(DevForumState, AnUnreadableStateFileStopsTheStartAndIsLeftAsItWas) {
  TempSandbox sandbox;
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  DevSessions sessions([] { return std::chrono::system_clock::now(); });
  const std::string state = sandbox.path("forum-state.json");
  // Three ways to be unusable: text that is not JSON, a version 1 file without its contents, and a
  // file of version 2.
  for (const std::string broken : {"{not json", R"({"version": 1})", R"({"version": 2})"}) {
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before the service opens the file.
    std::ofstream(state, std::ios::binary | std::ios::trunc) << broken;
    EXPECT_THROW(DevForumService(seed, sessions, 0, state), std::runtime_error) << broken;
    std::ifstream in(state, std::ios::binary);
    // The file is compared byte for byte, so the failed start may neither repair it nor replace it
    // with a fresh state, and whoever runs the backend can still recover what it held.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
  }
  // A kept post by a user the seed does not know.
  { DevForumService service(seed, sessions, 0, sandbox.path("good.json")); }
  std::ifstream in(sandbox.path("good.json"), std::ios::binary);
  auto kept = nlohmann::json::parse(in);
  // The file is taken from a service that started properly and one field is changed, so the format
  // is right and the refusal has to come from checking the user against the seed.
  kept["posts"][0]["uid"] = 4242;
  std::ofstream(state, std::ios::binary | std::ios::trunc) << kept.dump();
  EXPECT_THROW(DevForumService(seed, sessions, 0, state), std::runtime_error);
}

TEST(DevForumSeed, RefusesAForumThatNamesUnknownPeopleOrSections) {
  // Wraps a forum in an otherwise complete seed with the two users a and b, so the cases differ in
  // the forum part alone.
  const auto base = [](const std::string& forum) {
    return R"({"organization": {"org_id": 100, "org_name": "x"},
               "users": [{"user_id": 1, "login_name": "a", "password": "p"},
                         {"user_id": 2, "login_name": "b", "password": "p"}],
               "forum": )" +
           forum + "}";
  };
  const std::string section = R"({"name": "S", "owner": "a", "members": ["b"]})";
  // A sound forum is parsed first. Without it, the refusals below could just as well come from a
  // mistake in the surrounding seed.
  EXPECT_TRUE(
      DevSeed::parse(base(R"({"sections": [)" + section + R"(], "posts": [{"section": "S", "from": "b",
              "article": "hi", "replies": [{"from": "a", "article": "yo"}]}]})")));
  // In order: an owner who is no user, an unknown category, a section name used twice, a post in
  // an unknown section, a post by b who is not a member, one id for both a post and its reply, and
  // an id of the form the service gives its own posts.
  const char* broken[] = {
      R"({"sections": [{"name": "S", "owner": "nobody"}]})",
      R"({"sections": [{"name": "S", "owner": "a", "category": "missing"}]})",
      R"({"sections": [{"name": "S", "owner": "a"}, {"name": "S", "owner": "b"}]})",
      R"({"sections": [{"name": "S", "owner": "a"}], "posts": [{"section": "T", "from": "a", "article": "x"}]})",
      R"({"sections": [{"name": "S", "owner": "a"}], "posts": [{"section": "S", "from": "b", "article": "x"}]})",
      R"({"sections": [{"name": "S", "owner": "a"}], "posts": [{"id": "p", "section": "S", "from": "a",
          "article": "x", "replies": [{"id": "p", "from": "a", "article": "y"}]}]})",
      R"({"sections": [{"name": "S", "owner": "a"}], "posts": [{"id": "post-9", "section": "S", "from": "a",
          "article": "x"}]})",
  };
  for (const char* forum : broken) {
    std::string error;
    EXPECT_FALSE(DevSeed::parse(base(forum), &error)) << forum;
    // A refusal has to say why, so that whoever edits the seed can find the wrong entry.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
