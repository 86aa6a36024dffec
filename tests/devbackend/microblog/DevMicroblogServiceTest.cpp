// The microblog service through the client's own microblog services, over real sockets: the app's
// endpoints file points the microblog host of the current environment at the backend, users sign
// in through UCManager, and the client's timeline, post, follow and vote calls read and write it.
#include "devbackend/DevMicroblogService.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/KQPEndpoints.h"
#include "container/KQPComponentBase.h"
#include "contentservice/CSEnvironment.h"
#include "devbackend/DevBackendFixture.h"
#include "im/sdk/core/connection/IMEnvironment.h"
#include "rest/VXRSecurityChannel.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogFriendshipProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

// These are ids of accounts in the seed the backend loads, so they must match it. The same numbers
// are written out again in mention markup such as <M 1002> and in paths such as /microblog/1001,
// and those do not follow a change made here.
constexpr std::uint64_t kAlice = 1001, kBob = 1002, kCarol = 1003, kErin = 1005;

// What await hands back. The callback that ran fills its own member, so a success has only a
// result and a failure only an error. If neither ran in time both are empty, which is why the
// tests print error.value_or(plat::Error()) instead of reading the error directly.
template <class T>
struct Outcome {
  std::optional<T> result;
  std::optional<plat::Error> error;
};

// The client keeps its manager, hosts and environment in static state shared by the whole process,
// so this fixture sets that state up for each test and puts it back afterwards. Tests sign in
// first and then use the accessors and helpers below, which act for whoever is signed in at that
// moment.
class DevMicroblogServiceTest : public DevBackendTest {
 protected:
  DevMicroblogServiceTest() {
    // What the app does with the endpoints file, and the microblog component at its start.
    pointAt(backend.endpoints());
    // This runs after pointAt, because the environment is read from the component settings and the
    // endpoints file has to be applied before the microblog hosts are put to use.
    MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(KQPComponentBase::getEnvironmnent());
  }
  ~DevMicroblogServiceTest() override {
    // Settling comes first, while the backend, the sandbox and the client's manager still exist:
    // the members used here belong to the base class, which is destroyed only after this body. The
    // resets that follow keep the next test in the process from starting with hosts that point at
    // this test's backend.
    time.settle();
    MicroblogServiceManager::resetShared();
    IMEnvironment::resetSettings();
    CSEnvironment::resetForTesting();
  }

  // ASSERT_TRUE compiles only in a function that returns void, so this check cannot be moved as it
  // stands into the constructor.
  void pointAt(const std::string& endpoints) {
    const std::string file = sandbox.path("endpoints.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // apply opens the file. Giving it a name would leave the text unflushed at that point.
    std::ofstream(file, std::ios::trunc) << endpoints;
    std::string error;
    ASSERT_TRUE(KQPEndpoints::apply(file, &error)) << error;
  }

  // This accessor and the three after it ask the current manager again on each call, so a test
  // keeps no service pointer from one call to the next.
  static std::shared_ptr<MicroblogTimeLineProtocol> timelines() {
    return MicroblogServiceManager::currentManager()->timeLineService();
  }
  static std::shared_ptr<MicroblogConventionProtocol> posts() {
    return MicroblogServiceManager::currentManager()->microblogService();
  }
  static std::shared_ptr<MicroblogFriendshipProtocol> follows() {
    return MicroblogServiceManager::currentManager()->friendshipService();
  }
  static std::shared_ptr<MicroblogVoteProtocol> votes() {
    return MicroblogServiceManager::currentManager()->voteService();
  }

  // Runs an asynchronous call, `call(success, failure)`, until one of its callbacks has run.
  template <class T, class Call>
  Outcome<T> await(Call call) {
    // Both callbacks write to these locals through references, so this function must stay on the
    // stack while the call is under way.
    Outcome<T> outcome;
    bool done = false;
    // The comma puts both assignments in one expression, with the value stored before done turns
    // true. The wait below can therefore not end with an outcome that is still empty.
    call([&](const T& result) { outcome.result = result, done = true; },
         [&](const plat::Error& error) { outcome.error = error, done = true; });
    // The call answers through the main loop, so the loop is driven here instead of blocking the
    // thread. It is EXPECT and not ASSERT because this function returns a value: when the wait
    // fails the test is marked as failed and the caller receives an outcome with neither member
    // set.
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return outcome;
  }

  // Runs a synchronous call off the main thread, as the screens do.
  template <class Call>
  static auto offMain(Call call) {
    // The result is created before the thread starts, so the call's return type must be default
    // constructible and assignable; the tests use optionals and pointer-like types, which begin
    // empty.
    decltype(call()) result{};
    // The join blocks the main thread until the call is over, so a call that itself waited for the
    // main loop would never finish. It also makes it sound to read, right afterwards, locals the
    // call filled by reference, such as the error in the vote test.
    std::thread([&] { result = call(); }).join();
    return result;
  }

  // A maxMid of 0 starts at the newest post; any other value gives the posts below that one,
  // without the post itself. The page size of 20 is larger than the seven seeded posts, so the
  // default call returns the whole square.
  Outcome<MicroblogDetailList> square(std::uint64_t maxMid = 0) {
    return await<MicroblogDetailList>(
        [&](auto ok, auto failed) { timelines()->getSquareMicroBlogList(maxMid, true, 20, ok, failed); });
  }

  // The order of the page is kept, so comparing two of these lists checks the order of the posts
  // as well as their texts.
  static std::vector<std::string> contents(const MicroblogDetailList& page) {
    std::vector<std::string> texts;
    for (const auto& post : page.items)
      texts.push_back(post.content);
    return texts;
  }

  // A request to the microblog service signed with the current session's key (or a wrong one).
  httplib::Result send(const std::string& method, const std::string& target, const std::string& body = "",
                       bool wrongMac = false) {
    // This goes past the client's services, so a test can see the bare status and error code and
    // can send what the client's calls give no way to express, such as another user's id in the
    // path. A user must be signed in, since the signature is made from the session.
    return signedCall(backend.microblog().port(), method, target, body, signingOf(wrongMac, true));
  }
};

// Everything here is read from the seed and nothing is written, so a change to the seeded posts,
// follows or votes has to be carried over to these numbers and positions.
TEST_F(DevMicroblogServiceTest, TheSeededSquareAndHomeShowThroughTheClient) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto page = square();
  ASSERT_TRUE(page.result) << page.error.value_or(plat::Error());
  // The positions used below, newest first, are: 0 bob's football post, 1 carol's trip vote, 2
  // bob's thanks, 3 bob's forward, 4 alice's library post, 5 erin's rehearsal, 6 erin's welcome. A
  // post added to the seed shifts those older than it.
  ASSERT_EQ(page.result->items.size(), 7u);
  EXPECT_EQ(page.result->count, 7u);
  EXPECT_TRUE(page.result->isFinished);
  // Newest first: the seed's last post is on top, with the id the seeded comments name.
  EXPECT_EQ(page.result->items.front().userID, kBob);
  EXPECT_EQ(page.result->items.front().microBlogID, "seed-mb-2");
  EXPECT_EQ(page.result->items[4].microBlogID, "seed-mb-1");
  // Alice's library post carries a picture the content service keeps.
  const auto picture = backend.content().contents(page.result->items[4].imageList);
  ASSERT_TRUE(picture);
  // A PNG file starts with byte 0x89 followed by the letters PNG. The hex escape ends at the P,
  // which is not a hex digit, so the literal is exactly those four bytes.
  EXPECT_EQ(picture->substr(0, 4), "\x89PNG");
  // Erin's rehearsal, the second oldest, carries a movie and its preview picture.
  const auto& rehearsal = page.result->items[5];
  EXPECT_EQ(rehearsal.userID, kErin);
  EXPECT_EQ(rehearsal.category, "text,video");
  const auto movie = backend.content().contents(rehearsal.videoId);
  ASSERT_TRUE(movie);
  // An MP4 file opens with a box whose first four bytes are its length and whose next four are its
  // type, so the type is looked for at offset 4.
  EXPECT_EQ(movie->substr(4, 4), "ftyp");
  // The addition field is JSON carried as text, so it is parsed before its video part can be read.
  // The size in it must equal the length of the stored movie, and its image id must lead to a
  // picture the content service really holds.
  const auto video = plat::Value::fromJSON(rehearsal.addition)["video"];
  EXPECT_EQ(video["duration"].integerValue(), 12);
  EXPECT_EQ(video["size"].unsignedLongLongValue(), movie->size());
  const auto preview = backend.content().contents(video["image"]["imageid"].stringValue());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->substr(0, 4), "\x89PNG");
  const auto& forward = page.result->items[3];
  EXPECT_EQ(page.result->items[2].userID, kBob);  // his thanks to alice, between the vote and the forward
  EXPECT_EQ(forward.userID, kBob);
  EXPECT_EQ(forward.rootMicroBlogStatus, 1u);
  // The original travels inside the forward, and this stops the test before the lines below
  // dereference it if it is absent.
  ASSERT_TRUE(forward.rootMicroBlog);
  EXPECT_EQ(forward.rootMicroBlog->userID, kErin);
  EXPECT_EQ(forward.rootMicroBlog->retweetNumber, 1u);
  const auto& trip = page.result->items[1];
  ASSERT_FALSE(trip.voteId.empty());
  EXPECT_EQ(trip.category, "text,vote");

  // The next page below the third post holds the four older ones.
  const auto older = square(page.result->items[2].microBlogMID);
  // The bound is the id of position 2, which is itself left out: of positions 0 to 6 that leaves
  // 3, 4, 5 and 6, so the page has four posts and opens with bob's forward.
  ASSERT_TRUE(older.result);
  EXPECT_EQ(older.result->items.size(), 4u);
  EXPECT_EQ(older.result->items.front().microBlogID, forward.microBlogID);

  // Alice's home: her own posts and those of bob and erin, whom she follows; not carol's.
  const auto home = await<MicroblogDetailList>(
      [](auto ok, auto failed) { timelines()->getFollowUserMicroBlogList(0, false, 20, ok, failed); });
  ASSERT_TRUE(home.result) << home.error.value_or(plat::Error());
  std::vector<std::uint64_t> authors;
  for (const auto& post : home.result->items)
    authors.push_back(post.userID);
  // The square's seven posts without carol's at position 1 give these six, still newest first.
  EXPECT_EQ(authors, (std::vector<std::uint64_t>{kBob, kBob, kBob, kAlice, kErin, kErin}));

  // The cached square reads the same page from the server the first time.
  const auto cached = await<MicroblogDetailList>([](auto ok, auto failed) {
    timelines()->getMicroBlogLatestListIsneedcount(false, 20, true, ok, failed);
  });
  ASSERT_TRUE(cached.result) << cached.error.value_or(plat::Error());
  EXPECT_EQ(contents(*cached.result), contents(*page.result));

  // The hand-picked list, the year's hot posts (the forwarded one first) and no pinned items.
  const auto picked = await<MicroblogDetailList>([](auto ok, auto failed) {
    timelines()->getHandpickMicroBlogListWithIsNeedCount(true, 0, 20, ok, failed);
  });
  ASSERT_TRUE(picked.result) << picked.error.value_or(plat::Error());
  ASSERT_EQ(picked.result->items.size(), 1u);
  EXPECT_EQ(picked.result->items[0].userID, kErin);
  const auto hot = await<MicroblogHotWeiboList>([](auto ok, auto failed) {
    timelines()->getHotMicroblogListWithlistType(5, 0, 0, 20, true, ok, failed);
  });
  ASSERT_TRUE(hot.result) << hot.error.value_or(plat::Error());
  // The year's list reaches back far enough for all seven seeded posts, the four-month-old welcome
  // among them. The order here is by score and not by age, so erin comes first although bob wrote
  // the newest post.
  ASSERT_EQ(hot.result->items.size(), 7u);
  ASSERT_TRUE(hot.result->items[0].microblogInfo);
  EXPECT_EQ(hot.result->items[0].microblogInfo->userID, kErin);
  EXPECT_GT(hot.result->items[0].score, 0);
  const auto pinned = await<std::vector<MicroblogHotInfo>>(
      [](auto ok, auto failed) { timelines()->getMicroBlogHotList(ok, failed); });
  ASSERT_TRUE(pinned.result) << pinned.error.value_or(plat::Error());
  EXPECT_TRUE(pinned.result->empty());

  // The seeded vote with alice's own choice, and the topic both seeded posts name.
  const auto infos = offMain([&] { return votes()->postVotesInfo({trip.voteId}); });
  ASSERT_TRUE(infos && infos->size() == 1u);
  ASSERT_TRUE((*infos)[0].voteInfo);
  // Each voter has one choice here, so the number of voters equals the sum of the option counts: 1
  // + 2 = 3. The voted flag belongs to the reader, and only the option alice chose carries it.
  EXPECT_EQ((*infos)[0].voteInfo->join_num, 3);
  ASSERT_EQ((*infos)[0].voteResults.size(), 2u);
  EXPECT_EQ((*infos)[0].voteResults[0].num, 1);
  EXPECT_TRUE((*infos)[0].voteResults[0].voted);
  EXPECT_EQ((*infos)[0].voteResults[1].num, 2);
  EXPECT_FALSE((*infos)[0].voteResults[1].voted);
  const auto topics = await<MicroblogTopicList>(
      [](auto ok, auto failed) { posts()->getHotTopicList(true, 0, 10, ok, failed); });
  ASSERT_TRUE(topics.result && topics.result->topicList.size() == 1u);
  // The posts write the topic as #Campus life#, and it is listed without the marks. Its heat of 2
  // agrees with the two posts that the search by topic finds below.
  EXPECT_EQ(topics.result->topicList[0].topicName, "Campus life");
  EXPECT_EQ(topics.result->topicList[0].heat, 2);
  const auto tagged = await<MicroblogDetailList>([](auto ok, auto failed) {
    timelines()->getTopicMicroBlogListWithKeyword("Campus life", std::nullopt, std::nullopt, true, 0, 20, ok,
                                                  failed);
  });
  ASSERT_TRUE(tagged.result) << tagged.error.value_or(plat::Error());
  EXPECT_EQ(tagged.result->items.size(), 2u);
}

// The seed's posts: erin's welcome four months old (forwarded once), her rehearsal two days (viewed
// forty times), the rest of today; the hottest first, the newest first among equals.
TEST_F(DevMicroblogServiceTest, EachHotListHoldsThePostsOfItsOwnPeriod) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const std::string rehearsal = "The choir's last rehearsal before the New Year concert.";
  const std::string welcome =
      "Welcome to the Demo School square: share what happens in class here. #Campus life#";
  // These five have equal scores, so they stand newest first, in the same order as on the square.
  // The comparison below is exact, so the texts must match the seed letter for letter, mention
  // markup included.
  const std::vector<std::string> today = {
      "Football after school on Thursday, who is in? #Campus life#",
      "Where should Class 1B go on the spring trip?",
      "<M 1001>@Alice</M> thanks for the tip, the new reading room is the quietest place to study.",
      "Glad to be here!", "The new reading room in the library is open until nine tonight."};
  auto thisWeek = today;
  // The rehearsal goes to the front because its forty views outrank the newer posts, which have
  // none.
  thisWeek.insert(thisWeek.begin(), rehearsal);
  auto thisYear = thisWeek;
  // The welcome goes to index 1: its single forward counts for less than the rehearsal's forty
  // views but for more than today's posts.
  thisYear.insert(thisYear.begin() + 1, welcome);
  // The time is taken from the backend's sessions, so the start times in the table are measured on
  // the backend's clock, in seconds since the epoch.
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(backend.sessions().now().time_since_epoch()).count();
  // A start time of 0 means the period that reaches up to now. Types 1, 2 and 3 then hold the same
  // six posts, as the rehearsal is two days old and the welcome four months. For the explicit
  // month, 130 * 86400 = 11232000 seconds back puts its start before the welcome, about 120 days
  // old, and its end about 100 days ago, well before the rehearsal.
  const struct {
    std::int64_t type, startTime;
    std::vector<std::string> posts;
  } cases[] = {{0, 0, today},
               {1, 0, thisWeek},
               {2, 0, thisWeek},
               {3, 0, thisWeek},
               {5, 0, thisYear},
               // A month that began 130 days ago holds the welcome only; one that begins now, nothing.
               {2, now - 130 * 86400, {welcome}},
               {2, now + 1, {}}};
  for (const auto& c : cases) {
    const auto hot = await<MicroblogHotWeiboList>([&](auto ok, auto failed) {
      timelines()->getHotMicroblogListWithlistType(c.type, c.startTime, 0, 20, true, ok, failed);
    });
    ASSERT_TRUE(hot.result) << c.type << " " << c.startTime;
    std::vector<std::string> texts;
    for (const auto& item : hot.result->items)
      if (item.microblogInfo) texts.push_back(item.microblogInfo->content);
    // An entry without its post adds no text above, so it shows here as a list that is too short.
    EXPECT_EQ(texts, c.posts) << c.type << " " << c.startTime;
  }

  // A type the service does not know is refused, not answered as some other period.
  const auto unknown = send("GET", "/v0.1/hotlists/4?page=0&size=20");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 400);
  EXPECT_NE(unknown->body.find("MB/INVALID_ARGUMENT"), std::string::npos);
}

// A post that mentions someone the way the composer writes it tells the interaction service, which
// lists it among that person's mentions; the writer's own name is no mention.
TEST_F(DevMicroblogServiceTest, APostsMentionsReachTheInteractionService) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // The count is compared with its value at the start, so whatever the seed already put into the
  // interaction service does not matter.
  const auto before = backend.interaction().interactionCount();
  const auto post = [&](const std::string& text) {
    MicroblogPublishInfo info;
    info.content = text;
    const auto made =
        await<MicroblogInfo>([&](auto ok, auto failed) { posts()->createSquareMicroBlog(info, ok, failed); });
    EXPECT_TRUE(made.result) << made.error.value_or(plat::Error());
  };
  post("<M 1002>@Bob</M> and <M 1003>@Carol</M>, the match starts at four.");
  // The count is read as soon as the post has been answered, with no further wait, so the mentions
  // must have reached the interaction service by then. Two people are named, hence two more; the
  // post after it names only its writer and adds none.
  EXPECT_EQ(backend.interaction().interactionCount(), before + 2);
  post("<M 1001>@Alice</M> is me.");
  EXPECT_EQ(backend.interaction().interactionCount(), before + 2);
}

TEST_F(DevMicroblogServiceTest, UsersPostForwardAndDeleteTheirOwnPostsOnly) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  MicroblogPublishInfo info;
  info.content = "Lost: a blue umbrella near the gym.";
  // These ids belong to no stored file. The test needs only that the text comes back unchanged.
  info.imageList = "dentry-1,dentry-2";
  const auto made =
      await<MicroblogInfo>([&](auto ok, auto failed) { posts()->createSquareMicroBlog(info, ok, failed); });
  ASSERT_TRUE(made.result) << made.error.value_or(plat::Error());
  EXPECT_EQ(made.result->userID, kAlice);
  EXPECT_EQ(made.result->imageList, "dentry-1,dentry-2");  // the attachments as the client sent them
  // The test sets no source on the post, so this value is filled in on the way and not copied from
  // the input.
  EXPECT_EQ(made.result->source, "iOS");
  const std::string mine = made.result->microBlogID;

  // A forward of bob's forward forwards the original and counts on both.
  const auto seeded = square();
  ASSERT_TRUE(seeded.result);
  // Bob has three posts on the square and only one of them carries an original, so both conditions
  // are needed to find his forward. The iterator points into the seeded page, which must live as
  // long as bobs is used, down to the reads after the refused delete.
  const auto bobs = std::find_if(seeded.result->items.begin(), seeded.result->items.end(),
                                 [](const MicroblogInfo& p) { return p.userID == kBob && p.rootMicroBlog; });
  ASSERT_NE(bobs, seeded.result->items.end());
  MicroblogRepostsInfo repost;
  repost.microBlogID = bobs->microBlogID;
  repost.content = "So true";
  const auto forwarded = await<MicroblogInfo>(
      [&](auto ok, auto failed) { posts()->repostsMicroblogWithRepostsInfo(repost, ok, failed); });
  ASSERT_TRUE(forwarded.result) << forwarded.error.value_or(plat::Error());
  ASSERT_TRUE(forwarded.result->rootMicroBlog);
  // The request named bob's forward, yet the original in the answer is erin's, so a chain of
  // forwards stays one level deep. Its count goes from the seeded 1 to 2.
  EXPECT_EQ(forwarded.result->rootMicroBlog->userID, kErin);
  EXPECT_EQ(forwarded.result->rootMicroBlog->retweetNumber, 2u);
  const auto forwards = await<MicroblogDetailList>([&](auto ok, auto failed) {
    posts()->getMicroblogRepostList(bobs->microBlogID, true, 0, 20, ok, failed);
  });
  ASSERT_TRUE(forwards.result);
  // The new forward is also listed under bob's post, the one the request named, although its
  // original is erin's.
  ASSERT_EQ(forwards.result->items.size(), 1u);
  EXPECT_EQ(forwards.result->items[0].microBlogID, forwarded.result->microBlogID);

  // Bob's post is not alice's to delete: refused, and still there.
  const auto refused = await<std::optional<MicroblogInfo>>(
      [&](auto ok, auto failed) { posts()->deleteMicroBlog(bobs->microBlogID, ok, failed); });
  // The error alone would not show that the post was spared, so it is read again below.
  EXPECT_TRUE(refused.error);
  const auto still = await<MicroblogInfo>(
      [&](auto ok, auto failed) { posts()->getMicroBlogDetail(bobs->microBlogID, ok, failed); });
  EXPECT_TRUE(still.result);

  // Her own goes; its id is never given again.
  const auto deleted = await<std::optional<MicroblogInfo>>(
      [&](auto ok, auto failed) { posts()->deleteMicroBlog(mine, ok, failed); });
  // The success type is itself an optional, so result is an optional within an optional. This
  // checks the outer one, that is, that the success callback ran, and says nothing about whether a
  // post came with it.
  ASSERT_TRUE(deleted.result) << deleted.error.value_or(plat::Error());
  const auto gone =
      await<MicroblogInfo>([&](auto ok, auto failed) { posts()->getMicroBlogDetail(mine, ok, failed); });
  EXPECT_TRUE(gone.error);
  MicroblogPublishInfo next;
  next.content = "Found it, thanks!";
  const auto again =
      await<MicroblogInfo>([&](auto ok, auto failed) { posts()->createSquareMicroBlog(next, ok, failed); });
  ASSERT_TRUE(again.result);
  EXPECT_NE(again.result->microBlogID, mine);
  // The numeric id must go on growing after a deletion, because the pages of the square are cut by
  // it.
  EXPECT_GT(again.result->microBlogMID, forwarded.result->microBlogMID);

  // Bob sees alice's new post and forward on the square, not the deleted one.
  ASSERT_TRUE(signIn("bob", "bob-pass"));
  const auto bobSees = square();
  ASSERT_TRUE(bobSees.result);
  const auto texts = contents(*bobSees.result);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Found it, thanks!");
  EXPECT_EQ(texts[1], "So true");
  // The two checks above look only at the top of the list; counting over the whole page shows that
  // the deleted post has not slipped further down.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Lost: a blue umbrella near the gym."), 0);
}

TEST_F(DevMicroblogServiceTest, AnUploadSessionReachesTheUsersOwnFolderAndThePostKeepsThePictureId) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto session = await<MicroblogImageSession>([](auto ok, auto failed) {
    MicroblogServiceManager::currentManager()->userService()->getImageSession(ok, failed);
  });
  ASSERT_TRUE(session.result) << session.error.value_or(plat::Error());
  EXPECT_EQ(session.result->uid, kAlice);
  EXPECT_EQ(session.result->path, "/microblog/1001");
  // The last colon is the one before the port, as the earlier one belongs to the scheme. The
  // conversion stops at the first character that is not a digit, so a slash after the port would
  // do no harm.
  const std::string base = backend.content().baseUrl();  // "http://127.0.0.1:<port>"
  httplib::Client content("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  const auto upload = [&](const std::string& folder) {
    // Only the first item has a file name and a content type and so is sent as a file; name and
    // path are ordinary form fields.
    const httplib::MultipartFormDataItems items = {{"file", "picture bytes", "p.jpg", "image/jpeg"},
                                                   {"name", "p.jpg", "", ""},
                                                   {"path", folder, "", ""}};
    // The session is in the query while the folder is in the form, so the folder a caller asks for
    // has to be checked against the one the session was opened for. That is what tells the two
    // uploads below apart, as they share the session and the bytes.
    return content.Post(("/v0.1/upload?session=" + session.result->session).c_str(), items);
  };
  EXPECT_EQ(upload("/microblog/1002")->status, 403);  // another user's folder
  const auto stored = upload(session.result->path);
  // The message looks at stored before reading its body, because a request that got no answer has
  // none to show.
  ASSERT_TRUE(stored && stored->status == 200) << (stored ? stored->body : "no answer");
  const auto dentry = nlohmann::json::parse(stored->body).at("dentry_id").get<std::string>();
  MicroblogPublishInfo info;
  info.content = "The view from the roof";
  info.imageList = dentry;
  const auto made =
      await<MicroblogInfo>([&](auto ok, auto failed) { posts()->createSquareMicroBlog(info, ok, failed); });
  ASSERT_TRUE(made.result) << made.error.value_or(plat::Error());
  EXPECT_EQ(made.result->imageList, dentry);
  // The id kept in the post must still lead to the uploaded bytes, so this closes the path from
  // session to upload to post.
  EXPECT_EQ(backend.content().contents(dentry), "picture bytes");
}

TEST_F(DevMicroblogServiceTest, ACirclesPostsAreReadByItsMembersOnly) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // The circle list at the address a deployment names for it.
  const std::string address =
      backend.microblog().baseUrl() +
      "v0.1/circles?$count=${$count}&$offset=${$offset}&$limit=${$limit}&direction=${direction}";
  const auto circles = await<MicroblogServiceInfoList>([&](auto ok, auto failed) {
    MicroblogServiceManager::currentManager()->userService()->getUserCircleListWithHostNew(
        address, true, 0, 20, std::nullopt, ok, failed);
  });
  ASSERT_TRUE(circles.result) << circles.error.value_or(plat::Error());
  ASSERT_EQ(circles.result->items.size(), 1u);
  const auto circle = circles.result->items[0];
  EXPECT_EQ(circle.serviceName, "Class 1A");
  MicroblogPublishInfo info;
  info.content = "Class 1A only: bring your sports kit tomorrow.";
  // The scope is copied from the circle the service listed, so the test does not depend on how the
  // service numbers its circles.
  info.scopeType = circle.serviceType;
  info.scopeID = circle.serviceUUid;
  const auto made =
      await<MicroblogInfo>([&](auto ok, auto failed) { posts()->createSquareMicroBlog(info, ok, failed); });
  ASSERT_TRUE(made.result) << made.error.value_or(plat::Error());
  // The same read is repeated for alice, bob and carol. It names the circle but no user, so the
  // different answers come from the session alone.
  const auto read = [&] {
    return await<MicroblogDetailList>([&](auto ok, auto failed) {
      timelines()->getCircleMicroBlogList(0, circle.serviceUUid, false, 20, ok, failed);
    });
  };
  const auto mine = read();
  ASSERT_TRUE(mine.result) << mine.error.value_or(plat::Error());
  EXPECT_EQ(contents(*mine.result),
            std::vector<std::string>{"Class 1A only: bring your sports kit tomorrow."});
  const auto onSquare = square();
  ASSERT_TRUE(onSquare.result);
  EXPECT_EQ(onSquare.result->items.size(), 7u);  // the circle's post stays off the square

  ASSERT_TRUE(signIn("bob", "bob-pass"));  // in Class 1A too
  const auto classmate = read();
  ASSERT_TRUE(classmate.result);
  EXPECT_EQ(classmate.result->items.size(), 1u);
  // Bob asks for the circle's post, an id that does not exist and a post on the square. As a
  // member he gets the first, the second is dropped without failing the call, and the third is
  // public: two in all.
  const auto byIds = await<std::vector<MicroblogInfo>>([&](auto ok, auto failed) {
    posts()->getMicroblogDetailList({made.result->microBlogID, "999", onSquare.result->items[0].microBlogID},
                                    ok, failed);
  });
  ASSERT_TRUE(byIds.result) << byIds.error.value_or(plat::Error());
  EXPECT_EQ(byIds.result->size(), 2u);  // an unknown id is left out

  ASSERT_TRUE(signIn("carol", "carol-pass"));  // in Class 1B
  EXPECT_TRUE(read().error);
  // The post's id is known here, but reading one post by id is held to the same membership rule as
  // reading the circle's list.
  const auto outsider = await<MicroblogInfo>(
      [&](auto ok, auto failed) { posts()->getMicroBlogDetail(made.result->microBlogID, ok, failed); });
  EXPECT_TRUE(outsider.error);
}

TEST_F(DevMicroblogServiceTest, AVoteIsCreatedCarriedByAPostAndChosenOncePerUser) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  MicroblogVoteInfo vote;
  vote.title = "Lunch";
  // With no deadline the vote cannot run out during the test, so time plays no part in the
  // refusals below.
  vote.dead_line = MicroblogVoteInfo::kNoDeadLine;
  // The order matters: the options come back in the order sent, so index 1 is Rice in the created
  // items and in each result list below.
  for (const char* option : {"Noodles", "Rice", "Salad"}) {
    MicroblogVoteItem item;
    item.item_text = option;
    vote.items.push_back(item);
  }
  plat::Error error;
  // The error is written on the other thread and read here only after offMain has joined it.
  const auto created = offMain([&] { return votes()->postVotes(vote, &error); });
  ASSERT_TRUE(created) << error;
  ASSERT_TRUE(created->vote_id);
  ASSERT_EQ(created->items.size(), 3u);
  MicroblogPublishInfo info;
  info.content = "What shall we eat?";
  // The vote's id exists only once the service has created the vote, so the vote must come before
  // the post that carries it.
  info.voteId = created->vote_id;
  info.category = "text,vote";
  const auto post = offMain([&] { return posts()->createMicroblogSync(info, &error); });
  ASSERT_TRUE(post) << error;
  // The vote is carried once: a second post with it is refused.
  EXPECT_FALSE(offMain([&] { return posts()->createMicroblogSync(info); }));

  ASSERT_TRUE(signIn("bob", "bob-pass"));
  // Before he votes bob reads the vote without results (so he is offered its options), after it with his.
  const auto unvoted = offMain([&] { return votes()->postVotesInfo({*created->vote_id}); });
  ASSERT_TRUE(unvoted && unvoted->size() == 1u);
  EXPECT_TRUE((*unvoted)[0].voteResults.empty());
  // The service gives the options their ids when the vote is created, and choices are sent as
  // text. These come from alice's call and stay valid after bob signs in.
  const std::string rice = std::to_string(created->items[1].item_Id);
  const auto chosen = offMain([&] { return votes()->postVotesId(*created->vote_id, {rice}, &error); });
  ASSERT_TRUE(chosen) << error;
  ASSERT_EQ(chosen->size(), 3u);
  EXPECT_EQ((*chosen)[1].num, 1);
  EXPECT_TRUE((*chosen)[1].voted);
  struct Case {
    const char* name;
    std::vector<std::string> options;
  };
  const std::string noodles = std::to_string(created->items[0].item_Id);
  const Case refusals[] = {{"a second vote", {noodles}},
                           {"two choices in a one-choice vote", {noodles, rice}}};
  for (const auto& c : refusals)
    EXPECT_FALSE(offMain([&] { return votes()->postVotesId(*created->vote_id, c.options); })) << c.name;
  const auto latest = offMain([&] { return votes()->postVotesLatestResult(*created->vote_id); });
  ASSERT_TRUE(latest);
  // The refused calls must have changed nothing: Noodles is still at 0 and Rice at bob's single
  // choice.
  EXPECT_EQ((*latest)[0].num, 0);
  EXPECT_EQ((*latest)[1].num, 1);
  const auto voted = offMain([&] { return votes()->postVotesInfo({*created->vote_id}); });
  ASSERT_TRUE(voted && voted->size() == 1u);
  ASSERT_EQ((*voted)[0].voteResults.size(), 3u);
  EXPECT_TRUE((*voted)[0].voteResults[1].voted);
}

TEST_F(DevMicroblogServiceTest, FollowsAreOnesOwnAndShapeTheHome) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto followed = await<std::optional<MicroblogIdol>>(
      [](auto ok, auto failed) { follows()->followUser(kCarol, ok, failed); });
  // Two levels are checked because the success type is itself an optional: that the success
  // callback ran, and that it brought a relation.
  ASSERT_TRUE(followed.result && *followed.result) << followed.error.value_or(plat::Error());
  // The fan is the one who follows and the idol the one followed, so alice is the fan here.
  EXPECT_EQ((*followed.result)->fansUID, kAlice);
  EXPECT_EQ((*followed.result)->idolUID, kCarol);
  const auto relation = await<MicroblogRelation>(
      [](auto ok, auto failed) { follows()->getRelationShipWithOther(kCarol, ok, failed); });
  ASSERT_TRUE(relation.result);
  EXPECT_EQ(relation.result->microblogRelationType, 3u);  // carol follows alice as well
  const auto idols = await<std::vector<MicroblogFriendshipUserInfo>>(
      [](auto ok, auto failed) { follows()->getFollowingList(kAlice, true, 0, 20, ok, failed); });
  ASSERT_TRUE(idols.result);
  // Alice follows bob and erin in the seed, and carol makes three.
  ASSERT_EQ(idols.result->size(), 3u);
  EXPECT_EQ(idols.result->front().userID, kCarol);  // the newest relation first
  const auto home = await<MicroblogDetailList>(
      [](auto ok, auto failed) { timelines()->getFollowUserMicroBlogList(0, false, 20, ok, failed); });
  ASSERT_TRUE(home.result);
  ASSERT_GE(home.result->items.size(), 2u);
  // Before the follow this place in alice's home held bob's second post, as the first test shows.
  // Carol's vote now falls in between by age.
  EXPECT_EQ(home.result->items[1].userID, kCarol);  // her vote, below bob's newest post
  const auto counters = await<MicroblogUserCounterInfo>([](auto ok, auto failed) {
    MicroblogServiceManager::currentManager()->userService()->getUserPageInfo(kCarol, ok, failed);
  });
  ASSERT_TRUE(counters.result);
  EXPECT_TRUE(counters.result->isFollowed);
  EXPECT_TRUE(counters.result->isFolloweMe);
  EXPECT_EQ(counters.result->fansNum, 2u);  // alice and dave
  EXPECT_EQ(counters.result->publishedNum, 1u);

  // Nobody follows, or reads a home, on another's behalf.
  ASSERT_TRUE(signIn("bob", "bob-pass"));
  // The client's follow call takes no follower, so the request is built by hand: bob's session is
  // used with alice's id in the path. The length of alice's list, read below, shows that nothing
  // was added to it.
  const auto forAlice = send("POST", "/v0.1/friendships/1001", R"({"idol_uids": [1006]})");
  ASSERT_TRUE(forAlice);
  EXPECT_EQ(forAlice->status, 403);
  const auto herHome = send("GET", "/v0.1/timelines/rss/1001");
  ASSERT_TRUE(herHome);
  EXPECT_EQ(herHome->status, 403);
  const auto bobFollows = await<std::vector<MicroblogFriendshipUserInfo>>(
      [](auto ok, auto failed) { follows()->getFollowingList(kAlice, true, 0, 20, ok, failed); });
  ASSERT_TRUE(bobFollows.result);
  EXPECT_EQ(bobFollows.result->size(), 3u);  // alice's list, unchanged

  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto undone = await<std::vector<MicroblogIdol>>(
      [](auto ok, auto failed) { follows()->unFollowUser(kCarol, ok, failed); });
  ASSERT_TRUE(undone.result);
  EXPECT_EQ(undone.result->size(), 1u);
  const auto after = await<MicroblogRelation>(
      [](auto ok, auto failed) { follows()->getRelationShipWithOther(kCarol, ok, failed); });
  ASSERT_TRUE(after.result);
  // The type went from 3 to 2 when alice's half was taken away, which shows that the two
  // directions are kept apart and that unfollowing leaves the other person's follow alone.
  EXPECT_EQ(after.result->microblogRelationType, 2u);  // carol follows alice, not the other way
}

TEST_F(DevMicroblogServiceTest, RefusesUnsignedMalformedAndOversizedRequestsAndKeepsTheState) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  // The number of posts is taken before the first request and compared after the last, so a
  // refused request that stored something all the same would show.
  const auto before = backend.microblog().postCount();
  struct Case {
    const char* name;
    std::string method, target, body;
    bool wrongMac;
    int status;
    std::string code;
  };
  // Only the first case has a wrong MAC. The others are signed properly, so their answers come
  // from the microblog service's own checks. A content of blanks alone counts as empty, and the
  // line break within the circle's JSON is mere white space between its members.
  const Case cases[] = {
      {"a wrong MAC", "POST", "/v0.1/microblogs", R"({"content": "x"})", true, 401, "UC/MAC_SIGN_INVALID"},
      {"malformed JSON", "POST", "/v0.1/microblogs", R"({"content": )", false, 400, "MB/INVALID_ARGUMENT"},
      {"a content that is no text", "POST", "/v0.1/microblogs", R"({"content": 5})", false, 400,
       "MB/INVALID_ARGUMENT"},
      {"an empty post", "POST", "/v0.1/microblogs", R"({"content": "  "})", false, 400,
       "MB/INVALID_ARGUMENT"},
      {"a circle one is not in", "POST", "/v0.1/microblogs", R"({"content": "x", "scope_type": "2",
       "scope_id": "4"})",
       false, 403, "MB/FORBIDDEN"},
      {"a forward of nothing", "POST", "/v0.1/reposts", R"({"id": "999"})", false, 404,
       "MBLOG/MICROBLOG_NOT_FOUND"},
      {"a post that is not there", "GET", "/v0.1/microblogs/999", "", false, 404,
       "MBLOG/MICROBLOG_NOT_FOUND"},
      {"a page size that is no number", "GET", "/v0.1/timelines/square/0?$limit=x", "", false, 400,
       "MB/INVALID_ARGUMENT"},
      {"an address not served", "GET", "/v0.1/nothing", "", false, 404, "MB/NOT_FOUND"},
  };
  for (const auto& c : cases) {
    const auto result = send(c.method, c.target, c.body, c.wrongMac);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    // The code is searched for with its quotes, so a longer code that merely contains it does not
    // pass.
    EXPECT_NE(result->body.find("\"" + c.code + "\""), std::string::npos) << c.name << " " << result->body;
  }
  // The letters alone fill the limit and the JSON around them adds 13 bytes before and 2 after, so
  // the body is 15 bytes over kMaxBody.
  const auto oversized = send("POST", "/v0.1/microblogs",
                              R"({"content": ")" + std::string(DevUserCenter::kMaxBody, 'a') + R"("})");
  ASSERT_TRUE(oversized);
  EXPECT_EQ(oversized->status, 413);
  // This client adds no signature at all, which is answered with a code of its own, different from
  // that of a wrong MAC.
  httplib::Client unsigned_("127.0.0.1", backend.microblog().port());
  const auto anonymous = unsigned_.Get("/v0.1/timelines/square/0");
  ASSERT_TRUE(anonymous);
  EXPECT_EQ(anonymous->status, 401);
  EXPECT_NE(anonymous->body.find("UC/AUTH_INVALID_TOKEN"), std::string::npos);
  EXPECT_EQ(backend.microblog().postCount(), before);
}

TEST_F(DevMicroblogServiceTest, ARestartKeepsThePostsAResetBringsBackTheSeed) {
  const std::string folder = sandbox.path("backend-data");
  // Each start loads the seed afresh and uses the same data folder, so only the files in that
  // folder can carry anything from one backend to the next. The reset flag decides whether they
  // count.
  const auto start = [&](bool reset) {
    DevBackend::Options o;
    o.dataFolder = folder;
    o.reset = reset;
    return std::make_unique<DevBackend>(*DevSeed::load(DevSeed::defaultPath()), o);
  };
  auto kept = start(false);
  const auto seeded = kept->microblog().postCount();
  // The users sign in at the fixture's backend; this one shares nothing with it but the seed, so
  // its service is reached through the fixture's sessions here.
  kept.reset();
  {
    // The service opens the state file that the backend just closed had used, and is given the
    // fixture's sessions, since those know the users who sign in. Port 0 asks for any free port,
    // so the address is read back from baseUrl(). The block ends the service before another
    // backend opens the same file.
    DevMicroblogService service(backend.seed(), backend.sessions(), 0,
                                std::filesystem::path(folder) / DevBackend::kMicroblogStateFile);
    EXPECT_EQ(service.postCount(), seeded);
    MicroblogServiceHosts hosts = MicroblogServiceManager::serviceHosts();
    // All these environments get the same address, so it does not matter which of them is current.
    // Hosts not named here keep the values they were copied with.
    hosts.development = hosts.debug = hosts.beta = hosts.qa = hosts.overseas = hosts.customer =
        hosts.production = service.baseUrl();
    MicroblogServiceManager::setServiceHosts(hosts);
    ASSERT_TRUE(signIn("carol", "carol-pass"));
    MicroblogPublishInfo info;
    info.content = "Kept across a restart";
    const auto made =
        await<MicroblogInfo>([&](auto ok, auto failed) { posts()->createSquareMicroBlog(info, ok, failed); });
    ASSERT_TRUE(made.result) << made.error.value_or(plat::Error());
  }
  kept = start(false);
  // The one post written through the separate service is found by the new backend, so the count
  // can only have come through the file.
  EXPECT_EQ(kept->microblog().postCount(), seeded + 1);
  kept.reset();
  kept = start(true);
  EXPECT_EQ(kept->microblog().postCount(), seeded);
  // The backend is closed before the file is overwritten, so it cannot write its own state over
  // the damaged one.
  kept.reset();

  // A state file that cannot be read stops the start and stays as it was.
  const auto state = std::filesystem::path(folder) / DevBackend::kMicroblogStateFile;
  // The text is valid JSON and only the type of posts is wrong, so the loader has to check the
  // shape of the state as well as its syntax.
  std::ofstream(state, std::ios::trunc) << R"({"version": 1, "posts": "no list"})";
  EXPECT_THROW(start(false), std::runtime_error);
  std::ifstream in(state);
  // The comparison covers the whole file, so a failed start that wrote the seed or an empty state
  // over it would be noticed.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"version": 1, "posts": "no list"})");
}

// The seed is only parsed here, so neither a backend nor the client's state is needed.
TEST(DevMicroblogSeedTest, RefusesAMicroblogPartThatDoesNotHoldTogether) {
  // This is an unfinished document that stops where the value of microblog belongs; each case adds
  // its part and the closing brace. Login a has id 1 and b has id 2, the only names a part may
  // use.
  const std::string head = R"({"organization": {"org_id": 1, "org_name": "s"},
      "users": [{"user_id": 1, "login_name": "a", "password": "p"},
                {"user_id": 2, "login_name": "b", "password": "q"}], "microblog": )";
  struct Case {
    const char* name;
    std::string part;
  };
  // Options are numbered from 0, so with two of them the choice 2 is already outside. A forward
  // must name a key that stands earlier in the list, which is why the same two posts would pass in
  // the opposite order.
  const Case cases[] = {
      {"a post by a stranger", R"({"posts": [{"from": "zed", "content": "x"}]})"},
      {"a repeated key", R"({"posts": [{"key": "k", "from": "a", "content": "x"},
                                       {"key": "k", "from": "b", "content": "y"}]})"},
      {"a forward of a later post", R"({"posts": [{"key": "f", "from": "a", "forward": "k"},
                                                  {"key": "k", "from": "b", "content": "y"}]})"},
      {"a vote with one option", R"({"posts": [{"from": "a", "content": "x",
                                     "vote": {"title": "t", "options": ["one"]}}]})"},
      {"a choice outside the options", R"({"posts": [{"from": "a", "content": "x",
          "vote": {"title": "t", "options": ["one", "two"], "choices": {"b": [2]}}}]})"},
      {"two choices in a one-choice vote", R"({"posts": [{"from": "a", "content": "x",
          "vote": {"title": "t", "options": ["one", "two"], "choices": {"b": [0, 1]}}}]})"},
      {"a follow of oneself", R"({"follows": [["a", "a"]]})"},
      {"a post id of digits only", R"({"posts": [{"id": "7", "from": "a", "content": "x"}]})"},
      {"a picture without a colour", R"({"posts": [{"from": "a", "content": "x", "picture": "blue"}]})"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DevSeed::parse(head + c.part + "}", &error)) << c.name;
    // A refusal must also give its reason.
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The valid part is built on the same head, which shows that the refusals above come from the
  // parts and not from the text around them.
  const auto good = DevSeed::parse(head + R"({"posts": [{"key": "k", "from": "a", "content": "x"},
      {"from": "b", "forward": "k"}], "follows": [["b", "a"]]})" +
                                   "}");
  ASSERT_TRUE(good);
  ASSERT_EQ(good->microblog.posts.size(), 2u);
  EXPECT_EQ(good->microblog.posts[1].forwardOf, "k");
  // Follows are written with login names and kept as ids, the follower first: b follows a becomes
  // {2, 1}. The forward, in contrast, keeps the key as text.
  EXPECT_EQ(good->microblog.follows, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{2, 1}}));
}

}  // namespace
