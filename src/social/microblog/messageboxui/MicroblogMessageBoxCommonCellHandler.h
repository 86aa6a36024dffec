#pragma once
// The cell handler of the message box's comment rows (MicroblogMsgBoxCommentInfo): heights
// from a sizing cell, the common cells, and a tap that opens the post's detail page. An empty
// row array gets the base's empty-state row, as tall as the table; a row whose post has no id
// (the placeholder of a post that is gone) opens nothing.

#include <memory>

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonTableViewCell.h"

class MicroblogMessageBoxCommonCellHandler : public MicroBlogBaseCellHandler {
 public:
  static constexpr const char* kReuseIdentifier = "MessageBoxAtMyReplyCell";

  MicroblogMessageBoxCommonCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                                       std::shared_ptr<MicroBlogBaseCellHandler> nextHandler);

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  const std::shared_ptr<MicroblogMessageBoxCommonTableViewCell>& msgCommonCell() const {
    return msgCommonCell_;
  }

 private:
  std::shared_ptr<MicroblogMessageBoxCommonTableViewCell> msgCommonCell_;
};
