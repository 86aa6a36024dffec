/*
 * Turns the row array a list hands over into heights, cells and taps, taking each row's comment
 * info by index path through msgbox::rowAt. One cell is kept for measuring and never given to the
 * table, while shown cells come from the table's reuse pool. Empty data takes a separate path in
 * both the height and the cell method, and the two must agree on it.
 */
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonCellHandler.h"

#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/messageboxui/MicroblogMsgBoxOpenPost.h"

// The sizing cell gets an empty handler pointer: it is used for measuring alone, and
// weak_from_this() yields nothing usable while the constructor is still running.
MicroblogMessageBoxCommonCellHandler::MicroblogMessageBoxCommonCellHandler(
    const std::shared_ptr<plat::ViewController>& controller,
    std::shared_ptr<MicroBlogBaseCellHandler> nextHandler)
    : MicroBlogBaseCellHandler(controller, std::move(nextHandler)),
      msgCommonCell_(std::make_shared<MicroblogMessageBoxCommonTableViewCell>(
          plat::TableViewCell::Style::Default, kReuseIdentifier, std::weak_ptr<MicroBlogBaseCellHandler>())) {
}

double MicroblogMessageBoxCommonCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                     plat::IndexPath indexPath,
                                                                     const plat::Value& data) {
  if (data.empty()) return tableView.frame().size.height;
  const auto row = msgbox::rowAt<MicroblogMsgBoxCommentInfo>(data, indexPath);
  // Height 0 where rowAt gives no comment info.
  return row ? msgCommonCell_->calculateHeightWithMsgBoxCommentInfo(*row) : 0;
}

plat::TableViewCellPtr MicroblogMessageBoxCommonCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                   plat::IndexPath indexPath,
                                                                                   const plat::Value& data) {
  if (data.empty()) return MicroBlogBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // The cast gives null both when the pool has no cell and when the cell is of another type;
  // either way a new one is made below.
  auto cell = std::dynamic_pointer_cast<MicroblogMessageBoxCommonTableViewCell>(
      tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) {
    // The handler is passed weakly, so cells held by the table do not keep it alive. It and the
    // selection style are set at creation, and a reused cell needs just its content drawn again.
    cell = std::make_shared<MicroblogMessageBoxCommonTableViewCell>(plat::TableViewCell::Style::Default,
                                                                    kReuseIdentifier, weak_from_this());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  if (const auto row = msgbox::rowAt<MicroblogMsgBoxCommentInfo>(data, indexPath))
    cell->drawViewsWithMsgBoxCommentInfo(*row);
  return cell;
}

void MicroblogMessageBoxCommonCellHandler::didSelectRowAtIndexPath(plat::TableView&,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  // The detail page is made from the row's own post model, so neither the table nor the tapped
  // cell is consulted.
  const auto row = msgbox::rowAt<MicroblogMsgBoxCommentInfo>(data, indexPath);
  if (row) push(msgbox::detailPageOf(row->uiMicroblog()));
}
