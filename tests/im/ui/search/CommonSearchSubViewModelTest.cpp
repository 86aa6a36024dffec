// The protocol between loading and searching, through the friend source (the simplest that
// loads): the gate, superseded keywords, the empty keyword, the order of publishing, failures.

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchFriendsViewModel.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

// Drives a source with two friends through loading and searching, with the fake's `loads` gate
// able to hold the read at a known point. "ali" matches Alice alone, "alb" Albert alone and "al"
// both, so the URIs found tell which keyword was answered. SetUp makes the source but does not
// load it; each test chooses when that happens.
class SearchSourceProtocolTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    fake->friends = {FakeSearchSDK::friendOf("11"), FakeSearchSDK::friendOf("12")};
    fake->users[11] = FakeSearchSDK::user(11, "Alice");
    fake->users[12] = FakeSearchSDK::user(12, "Albert");
    source = CommonSearchFriendsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
  }
  // Nil and an empty list look the same here, so tests that must tell them apart ask
  // searchResults() directly. The order is kept as published.
  std::vector<std::string> found() const {
    std::vector<std::string> uris;
    for (const auto& f : source->searchResults().value_or(std::vector<IMSFriend>{}))
      uris.push_back(f.uri);
    return uris;
  }
  std::shared_ptr<CommonSearchFriendsViewModel> source;
};

TEST_F(SearchSourceProtocolTest, ASearchBeforeTheLoadIsAskedForChangesNothing) {
  SourceJournal journal(source);
  source->searchWithKeyword("al");
  // Lets stray work run, first on the search queue and then on the main thread, before checking
  // that nothing happened. A search does not start the load by itself.
  drain(searchQueue);
  ui->settle();
  EXPECT_FALSE(source->isLoading());
  EXPECT_FALSE(source->searchResults());
  EXPECT_TRUE(journal.entries.empty());
  EXPECT_EQ(fake->friendReads, 0);
}

TEST_F(SearchSourceProtocolTest, ASearchDuringTheLoadCompletesAfterItWithTheLoadedData) {
  fake->loads.close();
  source->initSearchDataList();
  source->searchWithKeyword("ali");
  EXPECT_TRUE(source->isLoading());
  // Waits until the read is really held at the gate. Checking earlier could pass just because the
  // load had not begun.
  ASSERT_TRUE(until([&] { return fake->loads.waiting() == 1; }));
  ui->settle();
  EXPECT_TRUE(source->isLoading()) << "the search waits at the gate";
  EXPECT_FALSE(source->searchResults());
  EXPECT_EQ(source->loadCondition(), CommonSearchSubViewModel::kDataNotLoaded);

  fake->loads.open();
  finish(*source);
  EXPECT_EQ(found(), (std::vector<std::string>{"11"}));
  EXPECT_EQ(source->loadCondition(), CommonSearchSubViewModel::kDataLoaded);
  // Loaded once per source.
  source->initSearchDataList();
  source->searchWithKeyword("al");
  finish(*source);
  // The second initSearchDataList finds the data loaded and reads nothing, so "al" is answered
  // with the friends kept from the first read.
  EXPECT_EQ(fake->friendReads, 1);
  EXPECT_EQ(found(), (std::vector<std::string>{"11", "12"}));
}

// The load is held while both keywords go in, so the first can't finish before the second replaces
// it. Had "alb" been published, the journal would hold another searchResults entry; had it ended
// the loading, another "isLoading 0".
TEST_F(SearchSourceProtocolTest, ASupersededKeywordIsDroppedAndLoadingLastsUntilTheNewerResults) {
  fake->loads.close();
  source->initSearchDataList();
  SourceJournal journal(source);
  source->searchWithKeyword("alb");
  source->searchWithKeyword("alice");
  fake->loads.open();
  finish(*source);
  EXPECT_EQ(found(), (std::vector<std::string>{"11"}));
  // Both searches raised the flag; only the newer results came, before the flag fell.
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"isLoading 1", "isLoading 1", "searchResults 1", "isLoading 0"}));
}

TEST_F(SearchSourceProtocolTest, AnEmptyKeywordGivesNothingWithoutWaitingForTheLoad) {
  fake->loads.close();
  source->initSearchDataList();
  SourceJournal journal(source);
  source->searchWithKeyword("");
  // The gate stays closed during this wait, so it can succeed only if the empty keyword skips the
  // load. Results become nil, not an empty list.
  ASSERT_TRUE(until([&] { return !source->isLoading(); }));
  EXPECT_FALSE(source->searchResults());
  EXPECT_EQ(source->loadCondition(), CommonSearchSubViewModel::kDataNotLoaded) << "the load is still held";
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"isLoading 1", "searchResults nil", "isLoading 0"}));
}

TEST_F(SearchSourceProtocolTest, PrepareSearchEmptiesTheShownResults) {
  source->initSearchDataList();
  source->searchWithKeyword("al");
  finish(*source);
  ASSERT_EQ(found().size(), 2u);
  // Made after the first search has finished, so it records prepareSearch alone. The change is
  // there without any draining, and isLoading isn't touched.
  SourceJournal journal(source);
  source->prepareSearch();
  EXPECT_FALSE(source->searchResults());
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"searchResults nil"}));
}

// Whether the read throws or reports failure, the source ends up loaded with no data. Otherwise a
// waiting search would never finish. The results are an empty list and not nil, because the search
// did run.
TEST_F(SearchSourceProtocolTest, AFailedLoadStillOpensTheGate) {
  for (const bool throws : {true, false}) {
    SCOPED_TRACE(throws ? "the read throws" : "the read fails");
    fake->friendsThrow = throws;
    fake->friendsFail = !throws;
    // A source loads once, so each kind of failure needs a new one.
    source = CommonSearchFriendsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    source->initSearchDataList();
    source->searchWithKeyword("al");
    finish(*source);
    EXPECT_EQ(source->loadCondition(), CommonSearchSubViewModel::kDataLoaded);
    ASSERT_TRUE(source->searchResults());
    EXPECT_TRUE(source->searchResults()->empty());
  }
}

TEST_F(SearchSourceProtocolTest, WorkQueuedForASourceThatWentAwayDoesNothing) {
  fake->loads.close();
  source->initSearchDataList();
  source->searchWithKeyword("al");
  std::weak_ptr<CommonSearchFriendsViewModel> weak = source;
  // Gives up the test's reference while the load is still held and a search is queued behind it.
  // The work that then runs must cope with a missing source and must not keep it alive, which the
  // weak pointer checks.
  source.reset();
  fake->loads.open();
  // The data queue comes first, because the queued search waits for the load.
  drain(dataQueue);
  drain(searchQueue);
  ui->settle();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(fake->liveObservers(), 0u);
}

}  // namespace
