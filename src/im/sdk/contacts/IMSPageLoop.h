#pragma once
// The one loop of every paged sync of the IM contacts: where the next page starts and whether
// there is one. A server that repeats a page, promises a total its pages never reach, or answers
// a change page whose revision does not move must not be asked for ever, and a total or offset
// past 32 bits must not wrap round to a small one.
//
// Offset pages (a full list: "total" and "items"):
//
//   auto loop = IMSPageLoop::byOffset();
//   do {
//     answer = GET(offset = loop.offset(), limit = kPageSize);   // a failure asks the same offset
//     std::size_t added = 0;
//     for (item : answer["items"]) if (loop.isNew(keyOf(item))) { kept.push_back(item); ++added; }
//     loop.takeOffsetPage(items.size(), added, kept.size(), total);  // none: this page is all
//   } while (loop.more());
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
// Either ends on a page that brings nothing new: an offset page that adds nobody not seen
// before, a change page without records or whose last revision is not past the one asked with.
// A loop that reaches its page cap (or an offset past 64 bits) is `capped()`: its list never
// ended, and a reload built from it must not replace what is stored.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

class IMSPageLoop {
 public:
  static constexpr int kMaxPages = 10000;

  static IMSPageLoop byOffset(int maxPages = kMaxPages) { return IMSPageLoop(0, maxPages); }
  static IMSPageLoop byRevision(std::uint64_t revision, int maxPages = kMaxPages) {
    return IMSPageLoop(revision, maxPages);
  }

  // Where the next page starts: its offset, or the revision to ask the changes after (after the
  // last page, the revision the changes end at).
  std::uint64_t offset() const { return offset_; }
  std::uint64_t revision() const { return revision_; }
  int pages() const { return pages_; }

  bool more() const { return state_ == State::More; }
  bool capped() const { return state_ == State::Capped; }

  // Whether an item of the offset page being read is one no page brought before (and remembers
  // it). An item without a key (unreadable) is never new.
  bool isNew(const std::string& key);
  // Ends an offset page that held `received` items, `added` of them new, the list now holding
  // `kept` items, and whose "total" is `total` (none: this page is all there is). The next page
  // starts after the items received, so a server whose pages are shorter than asked skips none.
  void takeOffsetPage(std::size_t received, std::size_t added, std::uint64_t kept,
                      std::optional<std::uint64_t> total);
  // Ends a change page whose records end at `lastRevision` (none: it has no records) and which
  // says whether it is the last. Answers whether its records are new: false for a page that does
  // not move the revision on (a repeat), which ends the loop.
  bool takeChangePage(std::optional<std::uint64_t> lastRevision, bool lastPage);

 private:
  enum class State { More, Done, Capped };
  IMSPageLoop(std::uint64_t revision, int maxPages) : revision_(revision), maxPages_(maxPages) {}
  // Counts a page that asked for another: past the cap the loop ends unfinished.
  void next();

  std::uint64_t offset_ = 0;
  std::uint64_t revision_ = 0;
  int maxPages_ = kMaxPages;
  int pages_ = 0;
  State state_ = State::More;
  std::set<std::string> seen_;
};
