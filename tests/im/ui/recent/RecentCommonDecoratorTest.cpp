/*
 * Tests what the recent page does with system notices: sweeping out groups and accounts the user
 * no longer has, bringing held-back conversations back, refreshing group avatars and passing group
 * details on. notice() builds a message and receive() delivers it to the SDK observers, then waits
 * for the serial queue and the main thread, so results can be read right after it. They are read
 * in three places: the stub's journal of SDK calls, the notifications collected by the observers
 * from SetUp, and the page's own list. Most resynchronisation checks need both 14 and 31 to have
 * come in once.
 */
#include "im/ui/recent/RecentCommonDecorator.h"

#include <atomic>

#include "im/ui/recent/RecentConversationDecorator.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "platform/image/Image.h"
#include "platform/net/URLCache.h"
#include "platform/notify/NotificationCenter.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"

namespace {

using Strings = std::vector<std::string>;

class RecentCommonDecoratorTest : public RecentTest {
 protected:
  void SetUp() override {
    RecentTest::SetUp();
    start();
    const auto center = plat::NotificationCenter::defaultCenter();
    // A payload of the wrong type is recorded as "?", so it shows up as a failed comparison
    // instead of a crash. The list has a lock because the tests read it through removals(), which
    // copies it under the same mutex.
    tokens.push_back(center->addObserver("2608", [this](const plat::Notification& n) {
      const auto ui = n.object.as<UiNotification>();
      std::lock_guard lock(mutex);
      removed.push_back(ui ? ui->exData()["conversationId"].stringValue() : "?");
    }));
    tokens.push_back(center->addObserver("2634", [this](const plat::Notification& n) {
      const auto ui = n.object.as<UiNotification>();
      details.push_back(ui ? ui->exData() : plat::Value("?"));
    }));
    tokens.push_back(center->addObserver(
        "4500", [this](const plat::Notification& n) { icons.push_back(n.object.unsignedLongLongValue()); }));
  }
  // The observers capture this fixture, so they are taken off before anything is torn down. A
  // later post would otherwise call into a destroyed object.
  void TearDown() override {
    for (const auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
    RecentTest::TearDown();
  }

  // A system notice as the SDK delivers it; a server address sends it unless told otherwise.
  static std::shared_ptr<IMSSystemMessage> notice(std::int64_t type,
                                                  const plat::Value& body = plat::Value::dictionary(),
                                                  std::int64_t senderType = 2) {
    // The body travels as JSON text in the content, while the notice's type sits in ext under
    // "notifyType". A sender type of 1 makes it come from person 42, which the tests use for
    // forged notices.
    auto m = std::make_shared<IMSSystemMessage>();
    m->conversationId = "s10000";
    m->sender = uri(senderType == 1 ? "42" : "10000", senderType);
    m->messageType = 7;
    m->content = body.toJSON();
    m->ext = plat::Value::dictionary({{"notifyType", type}});
    return m;
  }
  void receive(const std::shared_ptr<IMSMessage>& m) {
    recent->tell([&](IMSObserver& o) { o.onMessageReceived(m); });
    settle();
  }
  // The queue comes first because its work may hand results to the main thread; settling the main
  // thread first would miss those.
  void settle() {
    drainSerialQueue();
    ui->settle();
  }
  // Sorted by id, so a comparison does not depend on the order on screen. Where the order matters
  // the tests use rows().
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& c : page->recentMessages())
      out.push_back(c->conversationID());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Each reload of the page's table sends the tab badge.
  std::size_t badgeEvents() {
    ui->settle();
    return EventListener::received("handler_badget_change_event").size();
  }
  // Counts the requests for the group list made on the manager's queue and takes each for one
  // resynchronisation. A request from another thread has another label and is not counted.
  std::size_t resyncs() {
    std::size_t n = 0;
    for (const auto& call : recent->calls())
      n += call == std::string("groups on ") + IMExtentionManager::kQueueLabel;
    return n;
  }
  Strings removals() {
    std::lock_guard lock(mutex);
    return removed;
  }
  // Cuts the id out of journal lines that begin with "remove ". The id starts at index 7 and ends
  // at the next space, so for "remove g6 ..." the space is at 9 and 9 - 7 = 2 characters are
  // taken.
  std::vector<std::string> sdkRemovals() {
    std::vector<std::string> out;
    for (const auto& call : recent->calls())
      if (call.rfind("remove ", 0) == 0) out.push_back(call.substr(7, call.find(' ', 7) - 7));
    return out;
  }

  std::mutex mutex;
  Strings removed;
  std::vector<plat::Value> details;
  std::vector<std::uint64_t> icons;
  std::vector<plat::NotificationCenter::Token> tokens;
};

TEST_F(RecentCommonDecoratorTest, ResynchronisesOnlyOnceBothListsAreLoadedInEitherOrderAndOnEachLaterNotice) {
  for (const auto& order : {std::vector<std::int64_t>{14, 31}, std::vector<std::int64_t>{31, 14}}) {
    SCOPED_TRACE(order.front());
    // A fresh journal and a new page for each order, so the count starts at 0 and neither list
    // counts as loaded yet.
    recent->journal.clear();
    page.reset();
    open();
    receive(notice(order[0]));
    // One list alone must not start a sweep, since entries of the other kind could not be judged
    // yet. The second notice gives the first run, and the two after it one more each: 3.
    EXPECT_EQ(resyncs(), 0u);
    receive(notice(order[1]));
    EXPECT_EQ(resyncs(), 1u);
    receive(notice(order[0]));
    receive(notice(order[1]));
    EXPECT_EQ(resyncs(), 3u);
    navigation.reset();
  }
}

TEST_F(RecentCommonDecoratorTest, StaleGroupAndAccountEntriesGoPersonsStayAndAFailedListDecidesNothing) {
  person(1, 100);
  groupChat(5, 100);
  groupChat(6, 100);
  account(7);
  account(8);
  // g6 and a8 are missing from these sets, which is what makes them stale. Persons have no such
  // list, so p1 is never a candidate.
  recent->groupIds = std::set<std::string>{"g5"};
  recent->accountIds = std::set<std::string>{"a7"};
  open();
  receive(notice(14));
  receive(notice(31));
  EXPECT_EQ(sdkRemovals(), (Strings{"g6", "a8"}));
  // The interface is told about the same ids, in the same order, as the SDK was asked to remove.
  EXPECT_EQ(removals(), (Strings{"g6", "a8"}));
  EXPECT_EQ(ids(), (Strings{"a7", "g5", "p1"}));

  // A group list that cannot be read is not an empty one: only the accounts are swept.
  recent->journal.clear();
  {
    // An optional without a value means that the list could not be read; an empty set means that
    // the user has none. Hence a7 goes and g5 stays. One notice is enough now, as both lists have
    // been loaded before.
    std::lock_guard lock(recent->mutex);
    recent->groupIds.reset();
    recent->accountIds = std::set<std::string>{};
  }
  receive(notice(14));
  EXPECT_EQ(sdkRemovals(), Strings{"a7"});
  EXPECT_EQ(ids(), (Strings{"g5", "p1"}));
}

TEST_F(RecentCommonDecoratorTest, HeldBackEntriesComeBackWhenTheirListHasThemAndTheKeyGoes) {
  person(1, 100);
  open();
  // The SDK knows the held-back conversations; the page does not list them.
  groupChat(5, 300);  // now in the group list, with a stored message
  groupChat(6);       // in the list, no stored message
  groupChat(9, 200);  // still unknown: cleared and removed
  account(7)->setLatestMessage(text("a7", 7, 400));
  recent->groupIds = std::set<std::string>{"g5", "g6"};
  recent->accountIds = std::set<std::string>{"a7"};
  // The key is asked from the decorator that owns it, so the test writes to the same place the
  // page reads.
  const std::string key = RecentConversationDecorator::heldBackKey();
  const auto defaults = plat::UserDefaults::standard();
  EXPECT_TRUE(defaults->setObject(plat::Value::array({"g5", "g6", "g9", "a7"}), key));

  receive(notice(31));
  receive(notice(14));
  // g5 and a7 return because their lists contain them and they have a message. g6 is in its list
  // but has no message, so it is neither shown nor removed.
  EXPECT_EQ(ids(), (Strings{"a7", "g5", "p1"}));
  // The times 400, 300 and 100 put a7 first and p1 last.
  EXPECT_EQ(rows(), (Strings{"a7", "g5", "p1"}));  // sorted by their newest messages
  EXPECT_EQ(removals(), Strings{"g9"});
  EXPECT_TRUE(defaults->objectForKey(key).isNull());

  // An id of a kind whose list failed is kept for the next run.
  EXPECT_TRUE(defaults->setObject(plat::Value::array({"g9"}), key));
  {
    std::lock_guard lock(recent->mutex);
    recent->groupIds.reset();
  }
  // Without a readable group list nothing can be said about g9: it stays under the key, and no
  // second removal is announced.
  receive(notice(14));
  EXPECT_EQ(defaults->arrayForKey(key).size(), 1u);
  EXPECT_EQ(removals(), Strings{"g9"});
}

TEST_F(RecentCommonDecoratorTest, ARemovalHappensOnlyWhenReadDeleteAndSaveAllWentThrough) {
  // Lets one step fail per round. Whichever it is, nothing may be left half done: no removal in
  // the journal, no notification, the row still listed and the draft unchanged.
  for (const char* step : {"read", "delete", "save"}) {
    SCOPED_TRACE(step);
    recent->all.clear();
    recent->journal.clear();
    auto group = groupChat(6, 100);
    group->setExt(plat::Value::dictionary({{"draft_text", "half"}, {"stickTime", 5.0}}));
    recent->fail(step, "g6");
    page.reset();
    open();
    receive(notice(14));
    receive(notice(31));
    EXPECT_TRUE(sdkRemovals().empty());
    EXPECT_TRUE(removals().empty());
    EXPECT_EQ(ids(), Strings{"g6"});
    EXPECT_EQ((*group->ext())["draft_text"].stringValue(), "half");
    // Failures are lifted at the end of the round, so after the last one the page is still open
    // with g6 in it and ready for a sweep that succeeds.
    recent->failures.clear();
  }
  // Once every step goes through the next resynchronisation removes it, settings emptied.
  receive(notice(14));
  EXPECT_EQ(sdkRemovals(), Strings{"g6"});
  EXPECT_EQ(removals(), Strings{"g6"});
  // Both settings, the draft and the pin time, are gone, so a conversation that comes back later
  // does not bring them along.
  EXPECT_EQ(recent->getConversation("g6")->ext()->size(), 0u);
  EXPECT_TRUE(ids().empty());
}

TEST_F(RecentCommonDecoratorTest, NoticesActOnlyFromAServerOnTheirOwnKindOfConversation) {
  person(1, 100);
  groupChat(5, 100);
  groupChat(6, 100);
  account(7);
  // Everything is in the user's lists at first, so any removal in the first half could come only
  // from a notice being obeyed wrongly.
  recent->groupIds = std::set<std::string>{"g5", "g6"};
  recent->accountIds = std::set<std::string>{"a7"};
  open();
  auto convid = [](const char* id) { return plat::Value::dictionary({{"convid", id}}); };

  // Forged notices from a person, and notices naming a conversation of another kind, do nothing.
  receive(notice(16, convid("g5"), 1));
  receive(notice(34, convid("a7"), 1));
  receive(notice(16, convid("p1")));
  receive(notice(29, convid("a7")));
  receive(notice(34, convid("g5")));
  // A dismissal of a group still in the user's list does nothing either.
  receive(notice(30, convid("g5")));
  EXPECT_TRUE(removals().empty());
  EXPECT_EQ(ids(), (Strings{"a7", "g5", "g6", "p1"}));

  {
    std::lock_guard lock(recent->mutex);
    // g5 leaves the list before the notice names it. The account a7 goes although accountIds still
    // contains it, so 34 is taken at its word.
    recent->groupIds = std::set<std::string>{"g6"};
  }
  receive(notice(29, convid("g5")));
  receive(notice(34, convid("a7")));
  EXPECT_EQ(removals(), (Strings{"g5", "a7"}));
  EXPECT_EQ(ids(), (Strings{"g6", "p1"}));

  // 45: the icon notice with the group id, and a reload; 40 only reloads.
  const auto reloadsBefore = badgeEvents();
  receive(notice(45, plat::Value::dictionary(
                         {{"convid", "g6"}, {"gid", 6}, {"groupAvatarUrl", "http://127.0.0.1/a.png"}})));
  EXPECT_EQ(icons, std::vector<std::uint64_t>{6});
  receive(notice(40));
  // One reload for 45 and one for 40.
  EXPECT_EQ(badgeEvents(), reloadsBefore + 2);
  // The group facade posts 40 itself once the no-disturb list is in, with no sender.
  auto local = notice(40);
  // A check of the sender must cope with a null one here and still let the reload through, while
  // the forged notices above stay blocked.
  local->sender = nullptr;
  receive(local);
  EXPECT_EQ(badgeEvents(), reloadsBefore + 3);
  EXPECT_EQ(ids(), (Strings{"g6", "p1"}));

  // 23: the detail as the group pages read it; one that does not map goes out empty; none
  // without "extraInfo".
  receive(notice(
      23, plat::Value::dictionary({{"extraInfo", plat::Value::dictionary({{"gid", 6}, {"gname", "Six"}})}})));
  // "gname" is a number here where a text is expected, so the detail does not map and goes out as
  // null.
  receive(notice(23, plat::Value::dictionary({{"extraInfo", plat::Value::dictionary({{"gname", 12}})}})));
  receive(notice(23));
  // Three notices but two details: the last one had no "extraInfo" and sent nothing.
  ASSERT_EQ(details.size(), 2u);
  EXPECT_EQ(details[0]["gid"].unsignedLongLongValue(), 6u);
  EXPECT_EQ(details[0]["gname"].stringValue(), "Six");
  EXPECT_TRUE(details[1].isNull());
}

TEST_F(RecentCommonDecoratorTest, AGroupAvatarRefreshMakesTheCachedAnswerStaleOrDropsItOnOldSystems) {
  open();
  const std::string address = "http://127.0.0.1/avatar/6.png";
  const plat::URLRequest request(address);
  const auto cache = plat::URLCache::sharedURLCache();
  plat::CachedURLResponse cached;
  cached.response.url = address;
  // Status 203 and HTTP/1.0 are uncommon on purpose of the comparison below: the status has to be
  // carried over, while the version becomes HTTP/1.1.
  cached.response.statusCode = 203;
  cached.response.headers = {{"Date", "Sun, 20 Dec 2026 02:00:00 GMT"},
                             {"Cache-Control", "max-age=86400"},
                             {"Content-Type", "image/png"},
                             {"ETag", "\"v1\""}};
  cached.httpVersion = "HTTP/1.0";
  cached.data = plat::Data{1, 2, 3};
  cache->storeCachedResponse(cached, request);

  const auto body = plat::Value::dictionary({{"gid", 6}, {"groupAvatarUrl", address}});
  receive(notice(45, body));
  const auto rewritten = cache->cachedResponseForRequest(request);
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(rewritten->response.url, address);
  EXPECT_EQ(rewritten->response.statusCode, 203);
  EXPECT_EQ(rewritten->httpVersion, "HTTP/1.1");
  EXPECT_EQ(rewritten->data, cached.data);
  // The lifetime drops from 86400 seconds to 1 and "Expires" is set to the answer's own date, so
  // it counts as out of date. The data and the ETag stay, so a later request can still ask the
  // server whether the picture has changed.
  EXPECT_EQ(rewritten->response.headers, (plat::HTTPHeaderFields{{"Date", "Sun, 20 Dec 2026 02:00:00 GMT"},
                                                                 {"Cache-Control", "max-age=1"},
                                                                 {"Expires", "Sun, 20 Dec 2026 02:00:00 GMT"},
                                                                 {"Content-Type", "image/png"},
                                                                 {"ETag", "\"v1\""}}));

  // No "Date": "Expires" is empty.
  cached.response.headers.erase("Date");
  // The stored answer was rewritten by the first notice, so the original headers, now without the
  // date, are put back before the next one.
  cache->storeCachedResponse(cached, request);
  receive(notice(45, body));
  EXPECT_EQ(cache->cachedResponseForRequest(request)->response.headers.at("Expires"), "");

  // Below 8.0 the cached answer goes.
  auto facts = plat::Device::current();
  facts.systemVersion = "7.1.2";
  plat::Device::set(facts);
  // A notice of type 16 refreshes the avatar too when its body carries the address; it names no
  // conversation here.
  receive(notice(16, body));
  EXPECT_FALSE(cache->cachedResponseForRequest(request));
}

// The avatar notice of a group brings its new picture to a view showing the group's avatar at
// once, though the address stays the same and the kept picture was checked a moment ago.
TEST_F(RecentCommonDecoratorTest, AGroupAvatarNoticeBringsTheNewPictureToTheViewsShowingIt) {
  open();
  LoopbackHttpServer server;
  // Atomic because the server's handler reads it while the test changes it. It is declared before
  // the server and so outlives it.
  std::atomic<int> red = 200;
  server.get("/group/6.jpg", [&red](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    // A single pixel in a lossless format: its red value arrives exactly as set, so the tests can
    // tell the two pictures apart by 200 and 90.
    const plat::Data png =
        plat::Image::fromPixels(1, 1, plat::Data{static_cast<std::uint8_t>(red.load()), 0, 0, 255})
            .encodePNG();
    response.headers.emplace("Cache-Control", "no-cache");
    response.body.assign(png.begin(), png.end());
    response.contentType = "image/png";
  });
  const support::StopOnExit stopFirst(server);
  const std::string address = server.baseUrl() + "/group/6.jpg";
  int shown = -1;
  // The handle is kept for the whole test, standing in for a view that goes on showing the
  // picture. The callback writes -1 when there is no image.
  const auto view = UCEWebImageManager::sharedManager()->loadImageWithURL(
      address, UCEWebImageRetryFailed | UCEWebImageRefreshCached,
      [&shown](const std::optional<plat::Image>& image, const plat::Error&, UCEImageCacheType,
               const std::string&) { shown = image ? image->pixelAt(0, 0)[0] : -1; });
  // The first picture must have arrived before the colour changes, or the second could be taken
  // for the first load.
  ASSERT_TRUE(support::runMainUntil([&] { return shown == 200; }));
  red = 90;
  receive(notice(45, plat::Value::dictionary({{"gid", 6}, {"groupAvatarUrl", address}})));
  EXPECT_TRUE(support::runMainUntil([&] { return shown == 90; }));
  // The callback writes to the local `shown`, so the load has to be over before the test ends and
  // that variable goes.
  ASSERT_TRUE(
      support::runMainUntil([&] { return !UCEWebImageManager::sharedManager()->isLoading(address); }));
}

TEST_F(RecentCommonDecoratorTest, ABatchHandsOnTheNewestNoticeOfEachConversationOnce) {
  groupChat(5, 100);
  groupChat(6, 100);
  recent->groupIds = std::set<std::string>{"g5", "g6"};
  open();
  // Puts the seconds in the upper 32 bits of the time, changes the given notice in place and hands
  // it back for use in a list.
  auto at = [](std::shared_ptr<IMSSystemMessage> m, std::uint32_t seconds, const char* conversation) {
    m->time = static_cast<std::uint64_t>(seconds) << 32;
    m->conversationId = conversation;
    return m;
  };
  {
    std::lock_guard lock(recent->mutex);
    // g5 leaves the list after the page opened, so obeying notice 16 would remove it, while 40
    // would not. That makes visible which notice was handed on.
    recent->groupIds = std::set<std::string>{"g6"};
  }
  const auto convid = plat::Value::dictionary({{"convid", "g5"}});
  // Of the system conversation's notices only the newest (or the first of equal times) counts.
  recent->tell([&](IMSObserver& o) {
    // Times 10, 20 and 20: the first 20 wins, which is the 16. Sent with 1 as the second argument,
    // the batch has no effect yet.
    o.onBatchMessageReceived(
        {at(notice(40), 10, "s1"), at(notice(16, convid), 20, "s1"), at(notice(40), 20, "s1")}, 1);
  });
  settle();
  EXPECT_TRUE(removals().empty());
  // The batch sent with 0 sets things going. Its own notice, at 5, is older than the 16 kept from
  // before at 20, so the 16 is the one handed on and g5 goes exactly once.
  recent->tell([&](IMSObserver& o) { o.onBatchMessageReceived({at(notice(40), 5, "s1")}, 0); });
  settle();
  EXPECT_EQ(removals(), Strings{"g5"});
}

}  // namespace
