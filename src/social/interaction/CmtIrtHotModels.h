#pragma once
// The heat-ranked lists of the interaction service and the weights heat is computed from. A null
// score or weight reads as 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"

// One ranked object: its heat and its id within its business type.
struct CmtIrtHot {
  double score = 0;
  std::optional<std::string> objectID;

  static const ZXUFieldTable<CmtIrtHot>& fields();
  friend bool operator==(const CmtIrtHot&, const CmtIrtHot&) = default;
};

// One page of a ranking, in the service's order.
struct CmtIrtHotList {
  std::uint64_t count = 0;
  bool isFinished = false;
  std::vector<CmtIrtHot> hotList;

  static const ZXUFieldTable<CmtIrtHotList>& fields();
  friend bool operator==(const CmtIrtHotList&, const CmtIrtHotList&) = default;
};

// A ranked object as the weight requests answer it (the shape of CmtIrtHot).
struct CmtIrtFilterObject {
  double score = 0;
  std::optional<std::string> objectID;

  static const ZXUFieldTable<CmtIrtFilterObject>& fields();
  friend bool operator==(const CmtIrtFilterObject&, const CmtIrtFilterObject&) = default;
};

struct CmtIrtFilterWeight {
  double thread = 0;
  double comment = 0;
  double praise = 0;
  double favor = 0;
  double option1 = 0;
  double option2 = 0;
  double option3 = 0;
  double option4 = 0;
  double option5 = 0;
  double threadComment = 0;
  double threadFavor = 0;
  double threadPraise = 0;

  static const ZXUFieldTable<CmtIrtFilterWeight>& fields();
  friend bool operator==(const CmtIrtFilterWeight&, const CmtIrtFilterWeight&) = default;
};
