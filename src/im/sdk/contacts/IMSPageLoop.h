#pragma once
// The one loop of every paged sync of the IM contacts: where the next page starts, whether there
// is one, and how long to wait before asking it. A server that repeats a page, promises a total
// its pages never reach, or answers a change page whose revision does not move must not be asked
// for ever, nor as fast as it answers, and a total or offset past 32 bits must not wrap round to
// a small one.
//
// Offset pages (a full list: "total" and "items"), each run a reload of its list that the one
// gate of the process lets start (see IMSReloadGate):
//
//   auto started = IMSPageLoop::reload(uri + " friends", kPageSize);
//   if (!started) return;                 // one runs, or the last ended unfinished lately
//   auto loop = *started;
//   do {
//     answer = GET(offset = loop.offset(), limit = kPageSize);   // a failure asks the same offset
//     std::size_t added = 0;
//     for (item : answer["items"]) if (loop.isNew(keyOf(item))) { kept.push_back(item); ++added; }
//     if (loop.takeOffsetPage(items.size(), added, kept.size(), total)) kept.clear();
//     wait loop.waitBeforeNext();
//   } while (loop.more());
//   if (loop.finished()) replace the store with `kept`;
//
// A list is whole only once it holds its total: a page without a total, or one that adds nobody
// before the total is reached (empty, keyless, a repeat), ends the loop unfinished. So does the
// page cap, which follows the total (the pages it needs at the longest page seen, and a few
// more). A list whose one answer is all there is passes its own length as its total.
//
// A list that changes while it is read shifts its later pages one item early or late, so an item
// is skipped or repeated. Each page after the first of a pass starts one item early, on the last
// item read: another item there, or a total that differs from the one the pass's first page said,
// means the list changed (a removal and an addition leave its total as it was). The reload starts
// over from offset 0 with nothing kept; after `kMaxPasses` passes that each saw a change it ends
// unfinished. A page of one item gives the next nothing to start on, so that one is not checked.
// Every item of a page passes isNew in order: the first and last are the page's ends.
//
// Change pages (the changes since a revision: "items" of records with "rev", and "e"):
//
//   auto loop = IMSPageLoop::byRevision(stored);
//   do {
//     answer = GET(rev = loop.revision());
//     if (loop.takeChangePage(lastRecordRevision, answer["e"] != 0)) keep the page's records;
//   } while (loop.more());
//   store loop.revision();
//
// A change loop ends on a page that brings nothing new: one without records or whose last
// revision is not past the one asked with. One that reaches its page cap is unfinished.
//
// An unfinished loop's list never ended: nothing built from it may replace what is stored.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/dispatch/Clock.h"

class IMSPageLoop {
 public:
  static constexpr int kMaxPages = 10000;
  // Pages past those the total needs: rows added or moved while the list is read.
  static constexpr std::uint64_t kSparePages = 3;
  // Passes of one reload, each started again because the list's total changed.
  static constexpr int kMaxPasses = 4;
  // The wait before the page after one that brought less than half a page of new items, doubled
  // for each such page in a row.
  static constexpr plat::Duration kFirstThinWait = std::chrono::seconds(1);
  static constexpr plat::Duration kLongestThinWait = std::chrono::seconds(60);

  // The full reload of `list` (a name telling the list and whose it is apart from every other
  // list), each page asked for `pageSize` items; nothing when the reload gate holds it off. The
  // loop ends the reload at the gate itself once its last page is taken; one given up before
  // (its last copy gone with its owner, a failed call) lets the next start at once.
  static std::optional<IMSPageLoop> reload(std::string list, std::uint64_t pageSize,
                                           int maxPages = kMaxPages);
  static IMSPageLoop byRevision(std::uint64_t revision, int maxPages = kMaxPages) {
    return IMSPageLoop(revision, 0, maxPages);
  }

  // Where the next page starts: its offset, or the revision to ask the changes after (after the
  // last page, the revision the changes end at).
  std::uint64_t offset() const;
  std::uint64_t revision() const { return revision_; }
  int pages() const { return pages_; }
  // Passes started so far: 1, and one more for each start over.
  int passes() const { return passes_; }

  bool more() const { return state_ == State::More; }
  // Ended with its list whole.
  bool finished() const { return state_ == State::Done; }
  // Ended before its list did: capped, short of its total, or without one.
  bool unfinished() const { return state_ == State::Unfinished; }
  // How long to wait before the next page: nothing after a page that brought enough.
  plat::Duration waitBeforeNext() const;

  // Whether an item of the offset page being read is one no page brought before (and remembers
  // it). An item without a key (unreadable) is never new. Asked of every item, in order.
  bool isNew(const std::string& key);
  // Ends an offset page that held `received` items, `added` of them new, the list now holding
  // `kept` items, and whose "total" is `total` (none: the list's length is unknown). The next
  // page starts after the items received, so a server whose pages are shorter than asked skips
  // none. Answers true when the reload starts over (the server's total changed): the caller drops
  // every item it kept, this page's with them. A total the caller worked out itself
  // (`serverTotal` false) is taken as it is.
  [[nodiscard]] bool takeOffsetPage(std::size_t received, std::size_t added, std::uint64_t kept,
                                    std::optional<std::uint64_t> total, bool serverTotal = true);
  // Ends a change page whose records end at `lastRevision` (none: it has no records) and which
  // says whether it is the last. Answers whether its records are new: false for a page that does
  // not move the revision on (a repeat), which ends the loop.
  bool takeChangePage(std::optional<std::uint64_t> lastRevision, bool lastPage);
  // Ends a finished reload at the gate once what it brought was stored (or not): a list that
  // could not be written is as unfinished as one short of its total, asked again only after the
  // hold. A finished reload nobody says this of is let go as given up.
  void stored(bool written);

 private:
  enum class State { More, Done, Unfinished };
  IMSPageLoop(std::uint64_t revision, std::uint64_t pageSize, int maxPages)
      : revision_(revision), pageSize_(pageSize), maxPages_(maxPages) {}
  // Counts a page that asked for another: past `cap` pages the loop ends unfinished.
  void next(std::uint64_t cap);
  // `advanced`: the items of the page past those read before.
  void takePage(std::size_t advanced, std::size_t received, std::size_t added, std::uint64_t kept,
                std::optional<std::uint64_t> total);
  // Tells the gate of a reload that ended unfinished; a finished one waits for stored().
  void settle();

  // The reload this loop runs at the gate, shared by its copies.
  struct Reload {
    std::string list;
    bool ended = false;
    ~Reload();
  };
  std::shared_ptr<Reload> reload_;

  std::uint64_t offset_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t pageSize_ = 0;
  std::uint64_t longestPage_ = 0;
  int maxPages_ = kMaxPages;
  int pages_ = 0;
  int passPages_ = 0;  // pages of the current pass: the cap counts these
  int passes_ = 1;
  std::optional<std::uint64_t> passTotal_;  // the total the pass's first page said
  int thinPages_ = 0;
  State state_ = State::More;
  std::set<std::string> seen_;
  // The last item read, on which the next page starts; none for a pass's first page.
  std::optional<std::string> overlapKey_;
  std::optional<std::string> pageFirstKey_, pageLastKey_;  // of the page being read
};

// Which full reloads may start, one gate for the process (every offset loop passes it): not a
// second of a list while one runs, nor one of a list whose last reload ended unfinished until
// `kHoldAfterUnfinished` has passed (on the platform's monotonic clock). A server whose list
// never ends is then asked again only now and then, not at every sync start.
class IMSReloadGate {
 public:
  static constexpr plat::Duration kHoldAfterUnfinished = std::chrono::minutes(10);

  static IMSReloadGate& shared();
  static void resetShared();

  // Whether the reload of `list` may start now; if so it counts as running until `end`.
  bool tryStart(const std::string& list);
  // The reload ended with its list whole or not: an unfinished one holds the next off.
  void end(const std::string& list, bool finished);
  // The reload was given up before its list ended: the next may start at once.
  void abandon(const std::string& list);

 private:
  struct Entry {
    bool running = false;
    std::optional<plat::Duration> heldUntil;
  };
  std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> lists_;
};
