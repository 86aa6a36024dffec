#pragma once
// The cell handler of the detail page's list section. Every call gets the row data as a list of
// three: the action type (0 forwards, 1 comments, 2 praises), the list of that type
// (UIMicroblogInfo, UICommentInfo or MicroBlogDetailPraiseItem objects) and whether that list
// failed to load. An empty list is one 240-point row with the picture and text of its type: that
// there is none, or, for a list that failed, that it could not be loaded. Heights are measured on one spare
// row of each kind laid out with the same model, so height and drawing agree.
//
// Taps inside a forward or comment row reach the handler as the listener of the author row and
// the text, and the base handler answers them.

#include <cstdint>
#include <memory>

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/detail/MicroBlogDetailRows.h"

class MicroBlogDetailActionCellHandler : public MicroBlogBaseCellHandler, public MicroBlogDetailRowDelegate {
 public:
  static constexpr const char* kEmptyIdentifier = "emptyCell";
  static constexpr const char* kPraiseIdentifier = "praiseCell";
  static constexpr const char* kCommentIdentifier = "commentCell";
  static constexpr const char* kForwardIdentifier = "forwardCell";

  static std::shared_ptr<MicroBlogDetailActionCellHandler> initWithController(
      const std::shared_ptr<plat::ViewController>& controller,
      std::shared_ptr<MicroBlogBaseCellHandler> nextHandler);
  MicroBlogDetailActionCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                                   std::shared_ptr<MicroBlogBaseCellHandler> nextHandler);

  // The row data the page hands over.
  static plat::Value rowData(std::uint64_t type, plat::Value list, bool failed = false);

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;

  std::uint64_t microBlogActionType() const { return microBlogActionType_; }

  // ---- what the rows report, answered as the base handler does
  void onClickAvatarView(std::uint64_t uid) override { userAvatarDidClick(uid); }
  void resendMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override {
    MicroBlogBaseCellHandler::resendMicroblog(post);
  }
  using MicroBlogBaseCellHandler::deleteMicroblog;
  void deleteMicroblog(const MicroblogPersonContent& content) override;
  void onClickTopicLink(const std::shared_ptr<QYVTopicElement>& element) override;
  void onClickAtFriendLink(const std::shared_ptr<QYVAtFriendElement>& element) override;
  void onClickUrlLink(const std::shared_ptr<QYVLinkElement>& element) override;

 private:
  void makeSpareRows();

  std::uint64_t microBlogActionType_ = 0;
  std::shared_ptr<MicroBlogDetailForwardAndCommentTableViewCell> forwardAndCommentCell_;
  std::shared_ptr<MicroBlogDetailPraiseTableViewCell> praiseCell_;
};
