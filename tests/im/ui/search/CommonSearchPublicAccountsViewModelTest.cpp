// The public-account sources: matching and order of the subscribed accounts, the subscription
// notices, the server pages (late, failed and empty ones) and the snapshot shared by the queues.

#include <thread>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchNetworkPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchPublicAccountsViewModel.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

using Accounts = std::vector<IMSOfficialAccount>;

// Lists the names in result order. A missing list gives no names, so a test that cares about the
// difference checks the optional itself.
std::vector<std::string> namesOf(const std::optional<Accounts>& accounts) {
  std::vector<std::string> names;
  if (accounts)
    for (const auto& a : *accounts)
      names.push_back(a.name);
  return names;
}

// Holds a source over five subscribed accounts, which it loads once and then matches on the
// client. A search reads the loaded snapshot, and a notice edits the shown rows and refreshes that
// snapshot on searchQueue.
class SubscribedSourceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Stored out of order on purpose for the sort: the names containing "ab" come with lengths 4,
    // 3 and 2.
    fake->subscribed = {FakeSearchSDK::account(1, "xaby"), FakeSearchSDK::account(2, "Abc"),
                        FakeSearchSDK::account(3, "ab"), FakeSearchSDK::account(4, "新闻", "xinwen", "xw"),
                        FakeSearchSDK::account(5, "天气", "tianqi", "tq")};
    source = CommonSearchPublicAccountsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    source->initSearchDataList();
  }
  void search(const std::string& keyword) {
    source->searchWithKeyword(keyword);
    finish(*source);
  }
  std::shared_ptr<CommonSearchPublicAccountsViewModel> source;
};

TEST_F(SubscribedSourceTest, MatchesNamePinyinAndInitialsShortestNameFirst) {
  // Case is ignored, so "Abc" matches as well, and the lengths 2, 3 and 4 give the order.
  search("ab");
  EXPECT_EQ(namesOf(source->searchResults()), (std::vector<std::string>{"ab", "Abc", "xaby"}));
  // Found through the full pinyin "xinwen"; the next search finds its account through the initials
  // alone.
  search("XinW");
  EXPECT_EQ(namesOf(source->searchResults()), (std::vector<std::string>{"新闻"}));
  search("tq");
  EXPECT_EQ(namesOf(source->searchResults()), (std::vector<std::string>{"天气"}));
  search("nothing");
  // A search without a match publishes an empty list, whereas an empty keyword leaves no list at
  // all.
  EXPECT_TRUE(source->searchResults()->empty());
  EXPECT_EQ(source->groupTitle(),
            IMBundleManager::localizedText("PublicAccountListViewController_the_public"));
}

TEST_F(SubscribedSourceTest, AnEmptyKeywordNeverMatches) {
  for (const auto& account : fake->subscribed)
    EXPECT_FALSE(CommonSearchPublicAccountsViewModel::matchOfficialAccount(account, ""));
  search("");
  EXPECT_FALSE(source->searchResults());
  // Nor does a subscription while no keyword is set.
  fake->subscribed.push_back(FakeSearchSDK::account(9, "abz"));
  // The account "abz" is subscribed, but with no keyword there is nothing to match it against, and
  // no result list may come into being.
  fake->tell(notice(33, R"({"psp_id": 9})"));
  EXPECT_FALSE(source->searchResults());
}

TEST_F(SubscribedSourceTest, NoticesEditTheShownResultsInPlace) {
  search("ab");
  // Unsubscribed: the row goes without a new search; the snapshot is refreshed behind it.
  {
    // The sources read this list from their queues, so the change is made under the fake's mutex.
    // The braces release it before the notice is told and the refresh needs the list.
    std::lock_guard lock(fake->mutex);
    std::erase_if(fake->subscribed, [](const auto& a) { return a.pspId == 2; });
  }
  // The id comes as text here and as a number in the notices below; both forms are understood.
  fake->tell(notice(34, R"({"psp_id": "2"})"));
  EXPECT_EQ(namesOf(source->searchResults()), (std::vector<std::string>{"ab", "xaby"}));
  // The row is gone before this point, but the snapshot follows on searchQueue: 5 accounts less
  // one leaves 4.
  drain(searchQueue);
  EXPECT_EQ(source->officialAccounts().size(), 4u);
  // Subscribed and matching: added at its place; told twice, shown once.
  {
    std::lock_guard lock(fake->mutex);
    fake->subscribed.push_back(FakeSearchSDK::account(7, "abcd"));
    fake->subscribed.push_back(FakeSearchSDK::account(8, "zz"));
  }
  // "abcd" and "xaby" are equally long, and the new row goes in front of the old one instead of to
  // the end. The second notice must find the id already shown.
  fake->tell(notice(33, R"({"psp_id": 7})"));
  fake->tell(notice(33, R"({"psp_id": 7})"));
  EXPECT_EQ(namesOf(source->searchResults()), (std::vector<std::string>{"ab", "abcd", "xaby"}));
  // Not matching, other notices, a notice without an id, or one from a person: nothing changes.
  fake->tell(notice(33, R"({"psp_id": 8})"));
  fake->tell(notice(35, R"({"psp_id": 1})"));
  fake->tell(notice(34, R"({"other": 1})"));
  // The content alone would remove account 1, which is shown; the person as sender is what makes
  // the notice void.
  fake->tell(notice(34, R"({"psp_id": 1})", uri("4242", IMSURITypePerson)));
  EXPECT_EQ(namesOf(source->searchResults()), (std::vector<std::string>{"ab", "abcd", "xaby"}));
}

TEST_F(SubscribedSourceTest, ANoticeFromAnotherThreadIsHandledOnTheMainThread) {
  search("ab");
  // The join makes sure the notice has been told before the results are read.
  std::thread([&] { fake->tell(notice(34, R"({"psp_id": 3})")); }).join();
  // Still three rows, because the main queue has not run yet; the removal comes once until lets it
  // run.
  EXPECT_EQ(namesOf(source->searchResults()).size(), 3u);
  ASSERT_TRUE(until([&] { return namesOf(source->searchResults()).size() == 2; }));
}

TEST_F(SubscribedSourceTest, AListNotYetLoadedFindsNothingAndTheGateStillOpens) {
  // A second source is needed, since the one from SetUp has been told to load before the flag is
  // set.
  auto late = CommonSearchPublicAccountsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
  fake->subscribeListFails = true;
  late->initSearchDataList();
  late->searchWithKeyword("ab");
  // finish would not end if a failed load kept the search waiting, so the load condition has to
  // reach its loaded state on failure too.
  finish(*late);
  EXPECT_TRUE(late->searchResults()->empty());
  EXPECT_EQ(late->loadCondition(), CommonSearchSubViewModel::kDataLoaded);
}

// Loads, refreshes and searches run on the two queues at once while the list changes; each search
// sees one whole snapshot (run under a thread sanitizer to see the absence of races).
TEST_F(SubscribedSourceTest, RefreshesAndSearchesShareTheSnapshotSafely) {
  search("ab");
  std::vector<std::shared_ptr<CommonSearchPublicAccountsViewModel>> sources;
  // All four sources share the same two queues, so their loads, refreshes and searches mix.
  for (int i = 0; i < 4; ++i) {
    auto other = CommonSearchPublicAccountsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    other->initSearchDataList();
    sources.push_back(other);
  }
  std::atomic<bool> stop{false};
  // Grows the list under the mutex while the sources read it. The limit of 500 keeps the list
  // bounded should the rounds take long.
  std::thread writer([&] {
    for (int i = 0; !stop && i < 500; ++i) {
      std::lock_guard lock(fake->mutex);
      fake->subscribed.push_back(FakeSearchSDK::account(100 + i, "ab" + std::to_string(i)));
    }
  });
  for (int round = 0; round < 10; ++round) {
    for (const auto& other : sources) {
      // The blocks hold the source by value, which keeps it alive until they have run. Both queues
      // get a refresh, so two of them can overlap.
      dataQueue->async([other] { other->refreshOfficialAccounts(); });
      searchQueue->async([other] { other->refreshOfficialAccounts(); });
      // Each round replaces the keyword of the round before, so the last one to stand is "ab9".
      other->searchWithKeyword("ab" + std::to_string(round));
    }
  }
  // All searches end before the writer is stopped, so they run against a list that may still be
  // changing.
  for (const auto& other : sources)
    finish(*other);
  stop = true;
  // A thread that is still joinable when it is destroyed ends the program, so the join is required
  // even after stop is set.
  writer.join();
  // Names such as "ab9" or "ab90" are right, while "ab8" would be left over from an earlier round.
  // The number of rows is not checked, as it depends on how far the writer got.
  for (const auto& other : sources)
    for (const auto& name : namesOf(other->searchResults()))
      EXPECT_NE(name.find("ab9"), std::string::npos);
}

// Holds a source that pages through 23 accounts on the fake server. search waits for the first
// page, ask sends a page request and returns at once, and requestPage waits for the answer, so a
// test can use ask to act while a page is held.
class NetworkSourceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // Ids 100 to 122 named n0 to n22, which makes two pages of 10 and a last one of 3.
    for (std::uint64_t i = 0; i < 23; ++i)
      fake->serverAccounts.push_back(FakeSearchSDK::account(100 + i, "n" + std::to_string(i)));
    // The same id as the server's "n1" under another name, so that it shows which of the two
    // records a row holds.
    fake->subscribed = {FakeSearchSDK::account(101, "n1 subscribed")};
    source = CommonSearchNetworkPublicAccountsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    source->initSearchDataList();
  }
  void search(const std::string& keyword) {
    source->searchWithKeyword(keyword);
    finish(*source);
  }
  struct Page {
    std::optional<Accounts> results;
    std::optional<plat::Error> error;
    bool hasMore = false;
    bool called = false;
  };
  // The caller and the completion share the answer, so it can be watched while pending and stays
  // valid if it comes late.
  std::shared_ptr<Page> ask(std::uint32_t page) {
    auto answer = std::make_shared<Page>();
    source->requestPage(page, [answer](const auto& results, const auto& error, bool hasMore) {
      *answer = {results, error, hasMore, true};
    });
    return answer;
  }
  Page requestPage(std::uint32_t page) {
    const auto answer = ask(page);
    EXPECT_TRUE(until([&] { return answer->called; }));
    return *answer;
  }
  std::size_t shown() const { return source->searchResults() ? source->searchResults()->size() : 0; }
  std::shared_ptr<CommonSearchNetworkPublicAccountsViewModel> source;
};

TEST_F(NetworkSourceTest, PagesOfTenUntilAShortPage) {
  search("n");
  EXPECT_EQ(shown(), 10u);
  EXPECT_TRUE(source->hasMoreData());
  EXPECT_EQ(source->currentRequestPage(), 0u);
  auto page = requestPage(1);
  EXPECT_EQ(page.results->size(), 10u);
  EXPECT_TRUE(page.hasMore);
  EXPECT_FALSE(page.error);
  EXPECT_EQ(shown(), 20u);
  page = requestPage(2);
  EXPECT_EQ(page.results->size(), 3u);
  EXPECT_FALSE(page.hasMore);
  EXPECT_FALSE(source->hasMoreData());
  EXPECT_EQ(shown(), 23u);
  const auto searches = fake->serverSearches;
  // The server is asked by row offset, not by page number: pages 0, 1 and 2 start at 0, 10 and 20.
  EXPECT_EQ(searches, (std::vector<std::pair<std::string, std::uint32_t>>{{"n", 0}, {"n", 10}, {"n", 20}}));
  EXPECT_EQ(source->groupTitle(), IMBundleManager::localizedText("CommonSearch_More_PublicAccounts_Title"));
}

TEST_F(NetworkSourceTest, AFullLastPageIsFollowedByAnEmptyOne) {
  // With 20 accounts the second page is full, so has-more stays true although nothing is left.
  // Only the empty page starting at 20 ends it.
  fake->serverAccounts.resize(20);
  search("n");
  requestPage(1);
  EXPECT_TRUE(source->hasMoreData());
  const auto page = requestPage(2);
  EXPECT_TRUE(page.results->empty());
  EXPECT_FALSE(source->hasMoreData());
  EXPECT_EQ(shown(), 20u);
}

TEST_F(NetworkSourceTest, AFailedPageReportsItsErrorAndKeepsHasMore) {
  search("n");
  // Failures are set by offset: 10 is page 1, and 0 further down is the first page of a new
  // keyword.
  fake->failServerStarts = {10};
  const auto page = requestPage(1);
  ASSERT_TRUE(page.error);
  EXPECT_FALSE(page.results);
  EXPECT_TRUE(page.hasMore);
  EXPECT_TRUE(source->hasMoreData());
  EXPECT_EQ(shown(), 10u);
  // The first page failing finds nothing and leaves loading more possible.
  fake->failServerStarts = {0};
  // A new keyword clears the rows of "n", and with its first page failing there is no list, not
  // even an empty one.
  search("m");
  EXPECT_FALSE(source->searchResults());
  EXPECT_TRUE(source->hasMoreData());
}

TEST_F(NetworkSourceTest, ALatePageOfAnOldKeywordReachesItsCompletionButIsNotAppended) {
  search("n");
  fake->pages.close();
  const auto late = ask(1);
  // The page has to be inside the server before the keyword changes, or the test would not cover
  // an answer that comes late.
  ASSERT_TRUE(until([&] { return fake->pages.waiting() == 1; }));
  source->searchWithKeyword("n2");
  fake->pages.open();
  ASSERT_TRUE(until([&] { return late->called; }));
  EXPECT_EQ(late->results->size(), 10u);
  finish(*source);
  EXPECT_EQ(source->currentSearchString(), "n2");
  // The fake does not filter by keyword: just four names contain "n2", yet a full page of 10 comes
  // back. Had the late page been appended, 20 rows would show.
  EXPECT_EQ(shown(), 10u);
}

// A field searches at every key: the keywords typed while a search runs are not searched, only
// the last of them once it ends.
TEST_F(NetworkSourceTest, KeywordsReplacedBeforeTheirSearchRanAreNotSearched) {
  fake->pages.close();
  source->searchWithKeyword("n");
  // "n" must be running before it is replaced; a keyword still waiting would be skipped like "n1"
  // and "n12".
  ASSERT_TRUE(until([&] { return fake->pages.waiting() == 1; }));
  for (const char* keyword : {"n1", "n12", "n123"})
    source->searchWithKeyword(keyword);
  fake->pages.open();
  finish(*source);
  EXPECT_EQ(fake->serverSearches,
            (std::vector<std::pair<std::string, std::uint32_t>>{{"n", 0}, {"n123", 0}}));
  EXPECT_EQ(shown(), 10u);
  EXPECT_FALSE(source->isLoading());
}

TEST_F(NetworkSourceTest, WithoutAKeywordThereIsNoFurtherPage) {
  // No search has run, so the keyword is empty. The completion is still called, but the server is
  // not asked.
  const auto page = requestPage(1);
  EXPECT_FALSE(page.results);
  EXPECT_FALSE(page.error);
  EXPECT_FALSE(page.hasMore);
  EXPECT_FALSE(source->hasMoreData());
  EXPECT_TRUE(fake->serverSearches.empty());
}

TEST_F(NetworkSourceTest, SubscriptionNoticesRepublishWithTheSubscribedRecord) {
  search("n");
  int published = 0;
  const auto owner = std::make_shared<int>(0);
  // Counts how often the result list is published. Registering does not count by itself, so the
  // first notice brings the number to 1.
  source->addObserver(owner, CommonSearchSubViewModel::kSearchResultsKey, plat::kObserveNew,
                      [&](const plat::KeyValueChange&) { ++published; });
  fake->tell(notice(33, R"({"psp_id": 101})"));
  EXPECT_EQ(published, 1);
  // Row 1 is account 101. The notice swapped the server's record for the subscribed one, so the
  // name changes while the row keeps its place.
  EXPECT_EQ((*source->searchResults())[1].name, "n1 subscribed");
  EXPECT_TRUE(source->isSubscribedForPspId(101));
  // Unsubscribed: nothing to swap in, but the list is published again for the rows to re-read.
  fake->subscribed.clear();
  fake->tell(notice(34, R"({"psp_id": 101})"));
  EXPECT_EQ(published, 2);
  // The answer follows the current subscriptions, although the row itself is still in the results.
  EXPECT_FALSE(source->isSubscribedForPspId(101));
  // An account not shown publishes nothing.
  fake->tell(notice(33, R"({"psp_id": 999})"));
  EXPECT_EQ(published, 2);
}

TEST_F(NetworkSourceTest, FollowSubscribesTheAccountById) {
  bool answered = false;
  // The answer is checked straight after the call without any wait, and the last argument may be
  // null.
  source->followOfficialAccountWithOfficialAccount(
      FakeSearchSDK::account(105, "n5"), [&](const auto&) { answered = true; }, nullptr);
  EXPECT_TRUE(answered);
  // Only the id goes into the request; the name of the account passed in plays no part.
  EXPECT_EQ(fake->subscribeRequests, (std::vector<std::uint64_t>{105}));
}

}  // namespace
