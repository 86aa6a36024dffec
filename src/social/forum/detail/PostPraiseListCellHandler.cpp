/*
 * Turns the page's PostPraiseRows into table rows, reading them afresh from the data on each call
 * and keeping no copy.
 */
#include "social/forum/detail/PostPraiseListCellHandler.h"

#include "social/forum/detail/PostPraiseListCell.h"

namespace {
// Returns a reference, hence the static empty vector for data without rows. Otherwise the
// reference points into the shared rows object and is meant for use within the call only.
const std::vector<CmtIrtInterAction>& rowsOf(const plat::Value& data) {
  static const std::vector<CmtIrtInterAction> none;
  const auto rows = data.as<PostPraiseRows>();
  return rows ? rows->rows : none;
}
}  // namespace

long PostPraiseListCellHandler::numberOfRowsInSection(plat::TableView& /*tableView*/, long /*section*/,
                                                      const plat::Value& data) {
  // The section plays no part: every section would show the same rows.
  return static_cast<long>(rowsOf(data).size());
}

double PostPraiseListCellHandler::heightForRowAtIndexPath(plat::TableView& /*tableView*/,
                                                          plat::IndexPath /*indexPath*/,
                                                          const plat::Value& /*data*/) {
  return PostPraiseListCell::kHeight;
}

plat::TableViewCellPtr PostPraiseListCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                        plat::IndexPath indexPath,
                                                                        const plat::Value& data) {
  const auto& rows = rowsOf(data);
  // With 20 rows, indexes 0 to 19 pass; 20 or a negative one goes to the base class instead of
  // reading outside the vector.
  if (indexPath.row < 0 || std::size_t(indexPath.row) >= rows.size())
    return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<PostPraiseListCell>(tableView.dequeueReusableCell(kIdentifier));
  if (!cell) {
    cell = std::make_shared<PostPraiseListCell>(plat::TableViewCell::Style::Default, kIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  cell->drawCellWithData(rows[std::size_t(indexPath.row)], indexPath);
  return cell;
}
