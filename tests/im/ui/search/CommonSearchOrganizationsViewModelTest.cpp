// The organisation source: one keyword form on every page, has-more from the page size, the
// virtual-organisation road for further pages, superseded answers, and the organisation switch.

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchOrganizationsViewModel.h"
#include "im/ui/search/SearchTestSupport.h"

namespace {

// Searches organisation members page by page against a fake server that answers each page with a
// set number of rows. search sets the keyword and waits for page 0; requestPage asks for a further
// page and waits for its completion, and accepted pages are appended to the results that shown
// counts. Most tests call setOrg first, because a search without an organisation picks one and
// runs twice. Closing fake->pages holds the server's answers back, so a test can change the
// keyword or the organisation while a request is under way.
class OrganizationSourceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    fake->ownOrganization = FakeSearchSDK::organization(1);
    // Pages 0 and 1 are full at 20 rows and page 2 is short with 7, so all three together give 47.
    fake->pageSizes = {{0, 20}, {1, 20}, {2, 7}};
    source = CommonSearchOrganizationsViewModel::initWithDataRequestQueue(dataQueue, searchQueue);
    source->initSearchDataList();
  }
  void search(const std::string& keyword) {
    source->searchWithKeyword(keyword);
    finish(*source);
  }
  // Results and error may both be empty in a valid answer, so called is what tells that the
  // completion has run.
  struct Page {
    std::optional<CommonSearchOrganizationsViewModel::Results> results;
    std::optional<plat::Error> error;
    bool hasMore = false;
    bool called = false;
  };
  // Asks for a page and lets it answer.
  Page requestPage(std::uint64_t page) {
    // Shared with the completion, so an answer that comes after the wait has given up still writes
    // to live memory.
    auto answer = std::make_shared<Page>();
    source->requestPage(page, [answer](const auto& results, const auto& error, bool hasMore) {
      *answer = {results, error, hasMore, true};
    });
    EXPECT_TRUE(until([&] { return answer->called; }));
    ui->settle();
    return *answer;
  }
  // Gives 0 for a missing list as well as for an empty one.
  std::size_t shown() const { return source->searchResults() ? source->searchResults()->size() : 0; }
  std::shared_ptr<CommonSearchOrganizationsViewModel> source;
};

TEST_F(OrganizationSourceTest, EveryPageSearchesTheSameEscapedKeyword) {
  source->setOrg(fake->ownOrganization);
  // The percent sign and the underscore each get a backslash while the other characters stay, so
  // 5%_a is sent as 5\%\_a. The second page has to send the same form, or its rows would belong to
  // another search.
  search("5%_a");
  EXPECT_EQ(shown(), 20u);
  EXPECT_EQ(source->currentRequestPage(), 0u);
  const auto page = requestPage(1);
  EXPECT_EQ(page.results->size(), 20u);
  EXPECT_EQ(shown(), 40u);
  const auto searches = fake->searches();
  ASSERT_EQ(searches.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(searches[i].isVirtual);
    EXPECT_EQ(searches[i].orgId, 1u);
    EXPECT_EQ(searches[i].key, "5\\%\\_a");
    EXPECT_EQ(searches[i].size, 20);
    // Page numbers start at 0 and go to the server as they are, not as row offsets.
    EXPECT_EQ(searches[i].page, static_cast<std::int64_t>(i));
    EXPECT_FALSE(searches[i].increment);
    EXPECT_EQ(searches[i].sortKeys, (std::vector<std::string>{"uce_displayName.length", "uce_displayName",
                                                              "nickNameShort", "nickNameFull"}));
  }
  EXPECT_EQ(CommonSearchOrganizationsViewModel::escapedKeyword("%"), "\\%");
}

TEST_F(OrganizationSourceTest, TheIncrementSwitchComesFromTheComponentProperty) {
  // The property is set before the search, which reads it into the increment flag of the request.
  start(R"([{"name": "im_org_increment_enable", "value": true}])");
  source->setOrg(fake->ownOrganization);
  search("a");
  ASSERT_EQ(fake->searches().size(), 1u);
  EXPECT_TRUE(fake->searches()[0].increment);
}

TEST_F(OrganizationSourceTest, HasMoreFollowsThePageSize) {
  source->setOrg(fake->ownOrganization);
  for (const auto& [count, more] :
       std::vector<std::pair<std::size_t, bool>>{{20, true}, {19, false}, {0, false}}) {
    SCOPED_TRACE(count);
    // Only a full page promises more: 20 rows do, while 19 and 0 do not.
    fake->pageSizes[0] = count;
    source->prepareSearch();
    search("k" + std::to_string(count));
    EXPECT_EQ(source->hasMoreData(), more);
  }
  // A further page of 7 ends it; one of 20 keeps it.
  fake->pageSizes[0] = 20;
  // A new keyword starts over at page 0 with 20 rows, so the total below is 20 + 20 + 7 = 47.
  search("again");
  EXPECT_TRUE(requestPage(1).hasMore);
  EXPECT_TRUE(source->hasMoreData());
  EXPECT_FALSE(requestPage(2).hasMore);
  EXPECT_FALSE(source->hasMoreData());
  EXPECT_EQ(shown(), 47u);
}

TEST_F(OrganizationSourceTest, AnotherOrganisationsFurtherPagesGoThroughTheVirtualOrganisation) {
  // 9 differs from the user's own organisation, 1. The first page still takes the ordinary search,
  // and only the page after it goes to the virtual one.
  source->setOrg(FakeSearchSDK::organization(9));
  search("x");
  requestPage(1);
  const auto searches = fake->searches();
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_FALSE(searches[0].isVirtual);
  EXPECT_EQ(searches[0].orgId, 9u);
  EXPECT_TRUE(searches[1].isVirtual);
  EXPECT_EQ(searches[1].orgId, 9u);
  EXPECT_EQ(searches[1].page, 1);
  EXPECT_EQ(shown(), 40u);
}

TEST_F(OrganizationSourceTest, AFailingFurtherPageKeepsHasMoreAndTheResults) {
  source->setOrg(fake->ownOrganization);
  search("x");
  // Page 0 has already been answered, so just the further page fails.
  fake->failPages = {1};
  const auto page = requestPage(1);
  EXPECT_FALSE(page.results);
  ASSERT_TRUE(page.error);
  EXPECT_TRUE(page.hasMore);
  EXPECT_TRUE(source->hasMoreData());
  EXPECT_EQ(shown(), 20u);
  // Asked again, it comes.
  fake->failPages.clear();
  // The failed page was not counted as loaded: the same number can be asked again, and its 20 rows
  // join the first 20.
  requestPage(1);
  EXPECT_EQ(shown(), 40u);
}

TEST_F(OrganizationSourceTest, WithoutAKeywordThereIsNoFurtherPage) {
  source->setOrg(fake->ownOrganization);
  search("x");
  ASSERT_TRUE(source->hasMoreData());
  // An empty keyword ends has-more too. The page request is then answered with neither results nor
  // error, and the server's count stays at 1.
  search("");
  const auto page = requestPage(1);
  EXPECT_FALSE(page.results);
  EXPECT_FALSE(page.error);
  EXPECT_FALSE(page.hasMore);
  EXPECT_FALSE(source->hasMoreData());
  EXPECT_EQ(fake->searches().size(), 1u);
  // A blank keyword is asked of no one either.
  search("   ");
  EXPECT_FALSE(source->searchResults());
  EXPECT_EQ(fake->searches().size(), 1u);
}

TEST_F(OrganizationSourceTest, APageForASupersededKeywordIsDropped) {
  source->setOrg(fake->ownOrganization);
  search("old");
  // Closed after the first page of "old" has arrived, so it is the further page that is held.
  fake->pages.close();
  auto answered = std::make_shared<std::atomic<bool>>(false);
  source->requestPage(
      1, [answered](const auto& results, const auto&, bool) { *answered = results.has_value(); });
  source->searchWithKeyword("new");
  // A size of 3 tells the outcomes apart: had the old page been appended as well, 23 rows would
  // show.
  fake->pageSizes[0] = 3;
  fake->pages.open();
  finish(*source);
  EXPECT_TRUE(answered->load()) << "the caller still hears its page";
  EXPECT_EQ(shown(), 3u) << "only the new keyword's first page";
}

TEST_F(OrganizationSourceTest, KeywordsReplacedBeforeTheirSearchRanAreNotAskedOfTheServer) {
  source->setOrg(fake->ownOrganization);
  fake->pages.close();
  source->searchWithKeyword("a");
  // "a" must have reached the server before it is replaced; otherwise it could be skipped like
  // "ab" and "abc", and the list of asked keywords would differ.
  ASSERT_TRUE(until([&] { return fake->pages.waiting() == 1; }));
  for (const char* keyword : {"ab", "abc", "abcd"})
    source->searchWithKeyword(keyword);
  fake->pages.open();
  finish(*source);
  std::vector<std::string> asked;
  for (const auto& search : fake->searches())
    asked.push_back(search.key);
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "abcd"}));
  EXPECT_EQ(shown(), 20u);
  EXPECT_FALSE(source->isLoading());
}

TEST_F(OrganizationSourceTest, APageOvertakenByALaterPageIsDropped) {
  source->setOrg(fake->ownOrganization);
  search("x");
  // The completions capture this by reference, which holds because the test waits for both of them
  // before it goes on.
  int completions = 0;
  source->requestPage(1, [&](const auto&, const auto&, bool) { ++completions; });
  source->requestPage(2, [&](const auto&, const auto&, bool) { ++completions; });
  // Both answer before the main queue hears the first.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return fake->searches().size() == 3; }));
  ASSERT_TRUE(until([&] { return completions == 2; }));
  // The latest request decides: 20 rows of page 0 and 7 of page 2. The overtaken page still calls
  // its completion.
  EXPECT_EQ(shown(), 27u) << "page 2 appended, page 1 dropped";
  EXPECT_FALSE(source->hasMoreData());
}

TEST_F(OrganizationSourceTest, ASwitchOfOrganisationSearchesAgainAndDropsTheOldAnswers) {
  source->setOrg(fake->ownOrganization);
  search("x");
  ASSERT_EQ(fake->searches().size(), 1u);
  // Another object with an equal id is no switch, so nothing is searched again.
  source->setOrg(FakeSearchSDK::organization(1));  // the same id
  finish(*source);
  EXPECT_EQ(fake->searches().size(), 1u);

  fake->pages.close();
  int pageAnswers = 0;
  source->requestPage(1, [&](const auto&, const auto&, bool) { ++pageAnswers; });
  // The new organisation's first page gets 5 rows, so an old page appended by mistake would show
  // as 25.
  fake->pageSizes[0] = 5;
  source->setOrg(FakeSearchSDK::organization(9));
  // The new search counts as loading as soon as setOrg returns, while the server is still held.
  EXPECT_TRUE(source->isLoading());
  fake->pages.open();
  finish(*source);
  EXPECT_EQ(pageAnswers, 1);
  EXPECT_EQ(shown(), 5u) << "the page of the old organisation is not appended";
  const auto searches = fake->searches();
  // Page 0 of the first organisation, its dropped page 1, and page 0 of the new one.
  ASSERT_EQ(searches.size(), 3u);
  EXPECT_EQ(searches[2].orgId, 9u);
  EXPECT_EQ(searches[2].page, 0);
}

TEST_F(OrganizationSourceTest, TheFirstSearchWithoutAnOrganisationTakesTheUsersOwnAndSearchesAgain) {
  // The journal has to watch before the search starts, or it would miss the first rise of the
  // flag.
  SourceJournal journal(source);
  source->searchWithKeyword("x");
  finish(*source);
  ASSERT_NE(source->org(), nullptr);
  EXPECT_EQ(source->org()->orgId, 1u);
  // Taking over the user's organisation counts as a switch, so the keyword goes to the server a
  // second time.
  EXPECT_EQ(fake->searches().size(), 2u);
  EXPECT_EQ(shown(), 20u);
  // The first answer was dropped: the flag rose twice and fell once, after the results.
  EXPECT_EQ(journal.entries,
            (std::vector<std::string>{"isLoading 1", "isLoading 1", "searchResults 20", "isLoading 0"}));
}

}  // namespace
