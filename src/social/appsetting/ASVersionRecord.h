#pragma once
// One release of "ci/version_hist.json": its version and date labels and its notes, either the
// lines of "description" or, when that is absent or empty, the titles of "items".

#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/ui/Geometry.h"

struct ASVersionDetail {
  std::string title;
  std::string detail;    // kept, not shown
  plat::Size sizeTitle;  // the measured title, set with the row height

  static const ZXUFieldTable<ASVersionDetail>& fields();
};

struct ASVersionRecord {
  std::string version;
  std::string desc;
  std::string date;
  std::vector<ASVersionDetail> items;

  static const ZXUFieldTable<ASVersionRecord>& fields();
};
