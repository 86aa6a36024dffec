/*
 * Creates a settings page's table and answers questions about its rows from a map of section to
 * tags. No lookup inserts into the map, and an unknown section reads as empty. With section 0
 * holding the tags 5 and 8, row 1 yields 8 and is the last, while row 2 yields 0.
 */
#include "im/ui/chatsettings/ChatSettingsTable.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "uikit/QYVCommon.h"

std::shared_ptr<plat::TableView> ChatSettingsTable::make(plat::View& pageView,
                                                         std::weak_ptr<plat::TableViewDataSource> dataSource,
                                                         std::weak_ptr<plat::TableViewDelegate> delegate) {
  plat::Rect frame = pageView.bounds();
  frame.origin.y = kUIScreen_TopBarHeight;
  // A page shorter than the top bar gets a table of height 0, not a negative one.
  frame.size.height = std::max(0.0, frame.size.height - kUIScreen_TopBarHeight);
  auto table = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Grouped);
  table->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  table->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  table->setBackgroundView(nullptr);
  table->setTableHeaderView(std::make_shared<plat::View>(plat::Rect{0, 0, frame.size.width, 0.1}));
  table->setDataSource(std::move(dataSource));
  table->setDelegate(std::move(delegate));
  pageView.addSubview(table);
  return table;
}

long ChatSettingsTable::rowCount(const TagTable& tags, long section) {
  const auto found = tags.find(section);
  return found == tags.end() ? 0 : static_cast<long>(found->second.size());
}

long ChatSettingsTable::tagAt(const TagTable& tags, plat::IndexPath indexPath) {
  // A missing section counts 0 rows, so it returns here and the at() below can't throw. As 0 also
  // means no row, a real row needs a tag other than 0.
  if (indexPath.row < 0 || indexPath.row >= rowCount(tags, indexPath.section)) return 0;
  return tags.at(indexPath.section)[static_cast<std::size_t>(indexPath.row)];
}

bool ChatSettingsTable::isLastInSection(const TagTable& tags, plat::IndexPath indexPath) {
  const auto found = tags.find(indexPath.section);
  return found != tags.end() && indexPath.row + 1 == static_cast<long>(found->second.size());
}
