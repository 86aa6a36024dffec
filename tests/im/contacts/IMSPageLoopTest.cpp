#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/IMSPageLoop.h"
#include "support/ManualClockFixture.h"

namespace {

constexpr std::uint64_t kWrapping = (std::uint64_t{1} << 32) + 5;

// One offset page as a server answers it: the keys of its items and its total.
struct OffsetPage {
  std::vector<std::string> keys;
  std::optional<std::uint64_t> total;
};

struct OffsetRun {
  std::vector<std::uint64_t> asked;  // the offsets asked, in order
  std::vector<std::int64_t> waits;   // the seconds waited before each page after the first
  std::size_t kept = 0;
  bool finished = false;
};

constexpr std::uint64_t kPageSize = 20;

// A reload of a list of its own each time.
IMSPageLoop freshReload(int maxPages = IMSPageLoop::kMaxPages) {
  static int lists = 0;
  return *IMSPageLoop::reload("list " + std::to_string(++lists), kPageSize, maxPages);
}

OffsetRun runOffsets(const std::function<OffsetPage(std::uint64_t offset)>& server, int maxPages) {
  auto loop = freshReload(maxPages);
  OffsetRun run;
  while (loop.more()) {
    run.asked.push_back(loop.offset());
    const OffsetPage page = server(loop.offset());
    std::size_t added = 0;
    for (const auto& key : page.keys) {
      if (loop.isNew(key)) ++added;
    }
    run.kept += added;
    if (loop.takeOffsetPage(page.keys.size(), added, run.kept, page.total)) run.kept = 0;
    if (loop.more())
      run.waits.push_back(std::chrono::duration_cast<std::chrono::seconds>(loop.waitBeforeNext()).count());
  }
  EXPECT_NE(loop.finished(), loop.unfinished());
  run.finished = loop.finished();
  return run;
}

// Items offset .. offset + n - 1 of a list of `count`, keyed by their position.
std::vector<std::string> slice(std::uint64_t offset, std::uint64_t n, std::uint64_t count) {
  std::vector<std::string> keys;
  for (std::uint64_t i = offset; i < count && i < offset + n; ++i)
    keys.push_back("k" + std::to_string(i));
  return keys;
}

// A page of the list k0 .. k60 without k5.
OffsetPage lessK5PlusK60(std::uint64_t offset) {
  auto keys = slice(0, 61, 61);
  keys.erase(keys.begin() + 5);
  keys.erase(keys.begin(), keys.begin() + static_cast<long>(std::min<std::uint64_t>(offset, keys.size())));
  if (keys.size() > 20) keys.resize(20);
  return OffsetPage{keys, 60};
}

}  // namespace

// A list is whole only once it holds its total; every other end leaves it unfinished.
TEST(IMSPageLoopTest, OffsetLoopsFinishOnlyOnTheirTotal) {
  const struct {
    const char* name;
    std::function<OffsetPage(std::uint64_t)> server;
    std::vector<std::uint64_t> asked;
    std::size_t kept;
    bool finished;
    int maxPages = IMSPageLoop::kMaxPages;
  } cases[] = {
      {"three pages up to the total",
       [](std::uint64_t o) {
         return OffsetPage{slice(o, 20, 45), 45};
       },
       {0, 19, 38},
       45,
       true},
      {"an empty list",
       [](std::uint64_t) {
         return OffsetPage{{}, 0};
       },
       {0},
       0,
       true},
      {"pages shorter than asked skip nobody",
       [](std::uint64_t o) {
         return OffsetPage{slice(o, 2, 5), 5};
       },
       {0, 1, 2, 3},
       5,
       true},
      {"no total: the list's length is unknown",
       [](std::uint64_t o) {
         return OffsetPage{slice(o, 20, 45), {}};
       },
       {0},
       20,
       false},
      {"an empty page below the total",
       [](std::uint64_t) {
         return OffsetPage{{}, 5};
       },
       {0},
       0,
       false},
      {"a keyless page",
       [](std::uint64_t) {
         return OffsetPage{{""}, 1};
       },
       {0},
       0,
       false},
      {"a keyless item beside a keyed one",
       [](std::uint64_t o) {
         return OffsetPage{o == 0 ? std::vector<std::string>{"k0", ""} : std::vector<std::string>{}, 2};
       },
       {0, 2},
       1,
       false},
      {"pages that end before the total",
       [](std::uint64_t o) {
         return OffsetPage{slice(o, 20, 25), 100};
       },
       {0, 19, 24},
       25,
       false},
      {"one page repeated for every offset",
       [](std::uint64_t) {
         return OffsetPage{slice(0, 20, 20), 100000};
       },
       {0, 19},
       20,
       false},
      {"a total past 32 bits is not read as 5",
       [](std::uint64_t o) {
         return OffsetPage{slice(o, 20, 30), kWrapping};
       },
       {0, 19, 29},
       30,
       false},
      {"the cap follows the total: its pages and a few more",
       [](std::uint64_t o) {
         return OffsetPage{o == 0 ? slice(0, 20, 20) : slice(o, 2, UINT64_MAX), 45};
       },
       {0, 19, 20, 21, 22, 23},
       25,
       false},
      {"a list one shorter after its first page starts over and ends whole",
       [calls = std::make_shared<int>(0)](std::uint64_t o) {
         return ++*calls == 1 ? OffsetPage{slice(o, 20, 45), 45} : OffsetPage{slice(o, 20, 44), 44};
       },
       {0, 19, 0, 19, 38},
       44,
       true},
      // The total stays, but the items before the next page moved: reading on from its offset
      // would skip one (after a removal) or read one twice (after an addition).
      {"a removal and an addition between pages start over and end whole",
       [calls = std::make_shared<int>(0)](std::uint64_t o) {
         return ++*calls == 1 ? OffsetPage{slice(o, 20, 60), 60} : lessK5PlusK60(o);
       },
       {0, 19, 0, 19, 38, 57},
       60,
       true},
      {"an addition before the next page and a removal after it start over",
       [calls = std::make_shared<int>(0)](std::uint64_t o) {
         auto keys = slice(0, 60, 60);
         if (++*calls > 1) {
           keys.insert(keys.begin(), "new");
           keys.pop_back();
         }
         keys.erase(keys.begin(), keys.begin() + static_cast<long>(std::min<std::uint64_t>(o, keys.size())));
         if (keys.size() > 20) keys.resize(20);
         return OffsetPage{keys, 60};
       },
       {0, 19, 0, 19, 38, 57},
       60,
       true},
      {"a list that changes at every page ends unfinished after its passes",
       [calls = std::make_shared<std::uint64_t>(0)](std::uint64_t o) {
         return OffsetPage{slice(o, 20, 100), 100 + ++*calls};
       },
       {0, 19, 0, 19, 0, 19, 0, 19},
       0,
       false},
      {"a list that never ends stops at the cap",
       [](std::uint64_t o) {
         return OffsetPage{slice(o, 20, UINT64_MAX), UINT64_MAX};
       },
       {0, 19, 38, 57, 76},
       96,
       false,
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OffsetRun run = runOffsets(c.server, c.maxPages);
    EXPECT_EQ(run.asked, c.asked);
    EXPECT_EQ(run.kept, c.kept);
    EXPECT_EQ(run.finished, c.finished);
  }
}

// A page that brings under half a page of new items is followed only after a wait, doubled for
// each such page in a row up to a minute; a page that brings enough asks the next at once.
TEST(IMSPageLoopTest, PagesWithLittleNewWaitBeforeTheNext) {
  const OffsetRun trickle = runOffsets(
      [](std::uint64_t o) {
        return OffsetPage{slice(o, 1, UINT64_MAX), 100000};
      },
      12);
  EXPECT_EQ(trickle.waits, (std::vector<std::int64_t>{1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60}));
  EXPECT_FALSE(trickle.finished);
  const OffsetRun mixed = runOffsets(
      [](std::uint64_t o) {
        return OffsetPage{o < 38 || o >= 40 ? slice(o, 20, 200) : slice(o, 2, 200), 200};
      },
      IMSPageLoop::kMaxPages);
  EXPECT_EQ(mixed.asked,
            (std::vector<std::uint64_t>{0, 19, 38, 39, 40, 59, 78, 97, 116, 135, 154, 173, 192}));
  EXPECT_EQ(mixed.waits, (std::vector<std::int64_t>{0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(mixed.finished);
}

TEST(IMSPageLoopTest, AnOffsetPastSixtyFourBitsEndsTheLoopUnfinished) {
  auto loop = freshReload();
  for (int i = 0; i < 3 && loop.more(); ++i) {
    if (i > 0) loop.isNew("k" + std::to_string(i - 1));  // each page starts on the last item read
    loop.isNew("k" + std::to_string(i));
    EXPECT_FALSE(loop.takeOffsetPage(UINT64_MAX / 2 + 1, 1, i + 1, UINT64_MAX));
  }
  EXPECT_TRUE(loop.unfinished());
}

// Every reload passes the one gate: not a second of a list while one runs, none of a list whose
// last ended unfinished for ten minutes, one at once after a whole list or a loop given up.
TEST(IMSPageLoopTest, AReloadStartsOnlyWhenTheGateLetsIt) {
  using namespace std::chrono_literals;
  ManualClockScope time;
  const auto endWith = [](IMSPageLoop& loop, bool whole) {
    loop.isNew("k");
    EXPECT_FALSE(loop.takeOffsetPage(1, 1, 1, whole ? 1 : 5));  // short of a total of 5, nobody added next
    if (loop.more()) {
      EXPECT_FALSE(loop.takeOffsetPage(1, 0, 1, 5));
    }
    ASSERT_FALSE(loop.more());
  };
  auto first = IMSPageLoop::reload("1001 groups", kPageSize);
  ASSERT_TRUE(first);
  EXPECT_FALSE(IMSPageLoop::reload("1001 groups", kPageSize)) << "one runs";
  EXPECT_TRUE(IMSPageLoop::reload("1002 groups", kPageSize)) << "another's list";
  {
    auto copy = *first;  // copies run the one reload
    endWith(copy, false);
  }
  EXPECT_FALSE(IMSPageLoop::reload("1001 groups", kPageSize)) << "ended unfinished";
  time.advance(IMSReloadGate::kHoldAfterUnfinished - 1s);
  EXPECT_FALSE(IMSPageLoop::reload("1001 groups", kPageSize));
  time.advance(1s);
  auto again = IMSPageLoop::reload("1001 groups", kPageSize);
  ASSERT_TRUE(again);
  endWith(*again, true);
  again.reset();
  auto afterWhole = IMSPageLoop::reload("1001 groups", kPageSize);
  ASSERT_TRUE(afterWhole) << "the last one ended whole";
  afterWhole.reset();  // given up before its list ended
  EXPECT_TRUE(IMSPageLoop::reload("1001 groups", kPageSize)) << "the one given up holds nothing";
}

TEST(IMSPageLoopTest, ChangeLoopsEndOnTheLastPageOrARevisionThatDoesNotMove) {
  // One change page as a server answers the revision asked: its records' last revision (none
  // without records) and its "e".
  struct ChangePage {
    std::optional<std::uint64_t> last;
    bool lastPage;
  };
  const struct {
    const char* name;
    std::function<ChangePage(std::uint64_t rev)> server;
    std::vector<std::uint64_t> asked;
    std::uint64_t revision;  // where the changes end
    int keptPages;
    bool unfinished;
  } cases[] = {
      {"pages up to e",
       [](std::uint64_t r) {
         return ChangePage{r + 100, r + 100 >= 300};
       },
       {0, 100, 200},
       300,
       3,
       false},
      {"a page without records",
       [](std::uint64_t r) {
         return ChangePage{r < 100 ? std::optional(r + 100) : std::nullopt, false};
       },
       {0, 100},
       100,
       1,
       false},
      {"one page repeated with e 0",
       [](std::uint64_t) {
         return ChangePage{50, false};
       },
       {0, 50},
       50,
       1,
       false},
      {"a revision that goes back",
       [](std::uint64_t r) {
         return ChangePage{r == 0 ? 80 : 10, false};
       },
       {0, 80},
       80,
       1,
       false},
      {"revisions past 32 bits move on",
       [](std::uint64_t r) {
         return ChangePage{r + kWrapping, r > 0};
       },
       {0, kWrapping},
       2 * kWrapping,
       2,
       false},
      {"changes that never end stop at the cap",
       [](std::uint64_t r) {
         return ChangePage{r + 1, false};
       },
       {0, 1, 2, 3, 4},
       5,
       5,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loop = IMSPageLoop::byRevision(0, 5);
    std::vector<std::uint64_t> asked;
    int kept = 0;
    while (loop.more()) {
      asked.push_back(loop.revision());
      const ChangePage page = c.server(loop.revision());
      if (loop.takeChangePage(page.last, page.lastPage)) ++kept;
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(loop.revision(), c.revision);
    EXPECT_EQ(kept, c.keptPages);
    EXPECT_EQ(loop.unfinished(), c.unfinished);
  }
}
