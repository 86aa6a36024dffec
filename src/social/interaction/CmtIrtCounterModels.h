#pragma once
// The counter records of the interaction service: per object, per user, unread per user, and the
// list of users lately mentioned. A null number or flag reads as 0 or false.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"

struct CmtIrtObjectCounter {
  std::optional<std::string> objectUuid;
  std::uint32_t commentNum = 0;
  std::uint32_t praiseNum = 0;
  std::uint32_t favorNum = 0;
  bool isPraised = false;
  bool isFavorited = false;

  static const ZXUFieldTable<CmtIrtObjectCounter>& fields();
  friend bool operator==(const CmtIrtObjectCounter&, const CmtIrtObjectCounter&) = default;
};

struct CmtIrtObjectCounterList {
  std::uint64_t count = 0;
  std::vector<CmtIrtObjectCounter> objectCounterList;

  static const ZXUFieldTable<CmtIrtObjectCounterList>& fields();
  friend bool operator==(const CmtIrtObjectCounterList&, const CmtIrtObjectCounterList&) = default;
};

struct CmtIrtUserCounter {
  std::uint64_t userID = 0;
  std::uint32_t atNum = 0;
  std::uint32_t praiseNum = 0;
  std::uint32_t favorNum = 0;
  std::uint32_t commentNum = 0;

  static const ZXUFieldTable<CmtIrtUserCounter>& fields();
  friend bool operator==(const CmtIrtUserCounter&, const CmtIrtUserCounter&) = default;
};

struct CmtIrtUnreadCounter {
  std::uint64_t userID = 0;
  std::uint32_t atObjectNum = 0;
  std::uint32_t atCommentNum = 0;
  std::uint32_t atThreatNum = 0;
  std::uint32_t commentNum = 0;
  std::uint32_t praiseNum = 0;

  static const ZXUFieldTable<CmtIrtUnreadCounter>& fields();
  friend bool operator==(const CmtIrtUnreadCounter&, const CmtIrtUnreadCounter&) = default;
};

// The users the signed-in user mentioned lately.
struct CmtIrtUidList {
  std::uint64_t count = 0;
  std::vector<std::uint64_t> atList;

  static const ZXUFieldTable<CmtIrtUidList>& fields();
  friend bool operator==(const CmtIrtUidList&, const CmtIrtUidList&) = default;
};
