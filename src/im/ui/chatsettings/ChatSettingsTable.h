#pragma once
// What the person and group chat settings pages share about their table: the grouped table under
// the bars, and the tag table that says which row (by its tag) stands where, section by section.

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class ChatSettingsTable {
 public:
  // Section -> the row tags of that section, in order.
  using TagTable = std::map<long, std::vector<long>>;

  // The grouped table below the bars of `pageView` (the stand-in lays every page under them),
  // sized with it, without separators, on "color_10", with a hairline header, added to the page.
  static std::shared_ptr<plat::TableView> make(plat::View& pageView,
                                               std::weak_ptr<plat::TableViewDataSource> dataSource,
                                               std::weak_ptr<plat::TableViewDelegate> delegate);

  static long sectionCount(const TagTable& tags) { return static_cast<long>(tags.size()); }
  static long rowCount(const TagTable& tags, long section);
  // The tag at the row; 0 for a row the table does not have.
  static long tagAt(const TagTable& tags, plat::IndexPath indexPath);
  static bool isLastInSection(const TagTable& tags, plat::IndexPath indexPath);
};
