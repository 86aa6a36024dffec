/*
 * Serves the praise rows of a table: it gives heights, supplies reused or new cells, and pushes
 * the post's detail page on a tap. Each of the three looks its row up again with msgbox::rowAt, so
 * no row state is held between calls. Empty data is a case of its own, in which one cell as high
 * as the table comes from the base class.
 */
#include "social/microblog/messageboxui/MicroblogMessageBoxPraiseWeiboCellHandler.h"

#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"
#include "social/microblog/messageboxui/MicroblogMsgBoxOpenPost.h"

// The cell made here gets an empty delegate because weak_from_this() yields nothing usable until
// construction has finished.
MicroblogMessageBoxPraiseWeiboCellHandler::MicroblogMessageBoxPraiseWeiboCellHandler(
    const std::shared_ptr<plat::ViewController>& controller,
    std::shared_ptr<MicroBlogBaseCellHandler> nextHandler)
    : MicroBlogBaseCellHandler(controller, std::move(nextHandler)),
      msgPraiseWeiboCell_(std::make_shared<MicroblogMessageBoxPraiseWeiboCellTableViewCell>(
          plat::TableViewCell::Style::Default, kReuseIdentifier, std::weak_ptr<MicroBlogBaseCellHandler>())) {
}

double MicroblogMessageBoxPraiseWeiboCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                          plat::IndexPath indexPath,
                                                                          const plat::Value& data) {
  // Must test the same condition as cellForRowAtIndexPath, or the base class's cell for empty data
  // would get a praise row's height.
  if (data.empty()) return tableView.frame().size.height;
  const auto row = msgbox::rowAt<MicroblogMsgBoxInteractionInfo>(data, indexPath);
  return row ? MicroblogMessageBoxPraiseWeiboCellTableViewCell::calculateHeightWithMsgBoxInteractionInfo(*row)
             : 0;
}

plat::TableViewCellPtr MicroblogMessageBoxPraiseWeiboCellHandler::cellForRowAtIndexPath(
    plat::TableView& tableView, plat::IndexPath indexPath, const plat::Value& data) {
  if (data.empty()) return MicroBlogBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<MicroblogMessageBoxPraiseWeiboCellTableViewCell>(
      tableView.dequeueReusableCell(kReuseIdentifier));
  // Reached both when nothing was dequeued and when the dequeued cell has another type, since the
  // cast gives null for either.
  if (!cell) {
    cell = std::make_shared<MicroblogMessageBoxPraiseWeiboCellTableViewCell>(
        plat::TableViewCell::Style::Default, kReuseIdentifier, weak_from_this());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // A missing row leaves the cell undrawn; heightForRowAtIndexPath answers 0 for that same index.
  if (const auto row = msgbox::rowAt<MicroblogMsgBoxInteractionInfo>(data, indexPath))
    cell->drawViewsWithMsgBoxInteractionInfo(*row);
  return cell;
}

void MicroblogMessageBoxPraiseWeiboCellHandler::didSelectRowAtIndexPath(plat::TableView&,
                                                                        plat::IndexPath indexPath,
                                                                        const plat::Value& data) {
  const auto row = msgbox::rowAt<MicroblogMsgBoxInteractionInfo>(data, indexPath);
  if (row) push(msgbox::detailPageOf(row->uiMicroblog));
}
