#pragma once
// The cell handler of the message box's praise rows (MicroblogMsgBoxInteractionInfo), as the
// comment rows' handler: sizing heights, the praise cells, a tap that opens the praised post.

#include <memory>

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxPraiseWeiboCellTableViewCell.h"

class MicroblogMessageBoxPraiseWeiboCellHandler : public MicroBlogBaseCellHandler {
 public:
  static constexpr const char* kReuseIdentifier = "MessageBoxPraiseCell";

  MicroblogMessageBoxPraiseWeiboCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                                            std::shared_ptr<MicroBlogBaseCellHandler> nextHandler);

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  const std::shared_ptr<MicroblogMessageBoxPraiseWeiboCellTableViewCell>& msgPraiseWeiboCell() const {
    return msgPraiseWeiboCell_;
  }

 private:
  std::shared_ptr<MicroblogMessageBoxPraiseWeiboCellTableViewCell> msgPraiseWeiboCell_;
};
