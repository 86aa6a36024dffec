#pragma once
// The handlers of the four message lists, each after the empty handler in its list's chain.
// Each makes, reuses and fills its list's cell, measures rows with one measuring cell of its own
// (never shown), wires a new cell's taps once and handles row taps:
//   praises   PraiseMessageCell       "PraiseMessageCell"  row: the praised post's detail
//   mentions  AtMessageCell           "AtMessageCell"      row: by the mentioning item's type
//   replies   ReplyPostMessageCell    "ReplyMessageCell"   row: nothing (the card and the quote
//                                                          open the reply and the post)
//   comments  ReplyThreadMessageCell  "ReplyMessageCell"   row: the commented reply
// An avatar or a mentioned name opens that user's home through the container's "onClickAvatar"
// event, with the list page's parent page as the caller; a link opens the web page from the list
// page (only http and https addresses, signed only for the service hosts).

#include <cstdint>
#include <memory>
#include <string>

#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/messagebox/AtMessageCell.h"
#include "social/forum/messagebox/PraiseMessageCell.h"
#include "social/forum/messagebox/ReplyPostMessageCell.h"
#include "social/forum/messagebox/ReplyThreadMessageCell.h"

class UIForumPostInfo;
class UIForumThreadInfo;

class MyMessageBoxListCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kAvatarEvent = "onClickAvatar";
  static constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

  using ForumBaseCellHandler::ForumBaseCellHandler;

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;

  // Sets the info row's avatar tap.
  void pushToUserHome(MessageBoxMessageCell& cell);
  // Sections are not opened from the message box.
  void pushToScopeHome(MessageBoxMessageCell& /*cell*/) {}

 protected:
  template <class Record>
  static std::shared_ptr<Record> recordAt(const plat::Value& data, plat::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= data.size()) return nullptr;
    return data[row].as<Record>();
  }
  // Wires the avatar, mention and link taps of a new cell.
  void wireCell(MessageBoxMessageCell& cell);
  void goUserHome(std::int64_t uid);
  void openLink(const std::string& link);
  void openPostDetail(const std::shared_ptr<UIForumPostInfo>& post);
  void openReply(const std::shared_ptr<UIForumThreadInfo>& reply);
};

class MyMessageBoxPraiseCellHandler : public MyMessageBoxListCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "PraiseMessageCell";

  MyMessageBoxPraiseCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "MyMessageBoxPraiseCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  const std::shared_ptr<PraiseMessageCell>& calculateHeightCell() const { return calculateHeightCell_; }

 private:
  std::shared_ptr<PraiseMessageCell> calculateHeightCell_;
};

class MyMessageBoxAtCellHandler : public MyMessageBoxListCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "AtMessageCell";

  MyMessageBoxAtCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                            std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "MyMessageBoxAtCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  // Sets the cell's link tap.
  void pushToUrl(AtMessageCell& cell);
  const std::shared_ptr<AtMessageCell>& calculateHeightCell() const { return calculateHeightCell_; }

 private:
  std::shared_ptr<AtMessageCell> calculateHeightCell_;
};

class MyMessageBoxReplyPostCellHandler : public MyMessageBoxListCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "ReplyMessageCell";

  MyMessageBoxReplyPostCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                   std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "MyMessageBoxReplyPostCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  const std::shared_ptr<ReplyPostMessageCell>& calculateHeightCell() const { return calculateHeightCell_; }

 private:
  std::shared_ptr<ReplyPostMessageCell> calculateHeightCell_;
};

class MyMessageBoxReplyThreadCellHandler : public MyMessageBoxListCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "ReplyMessageCell";

  MyMessageBoxReplyThreadCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                     std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "MyMessageBoxReplyThreadCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  const std::shared_ptr<ReplyThreadMessageCell>& calculateHeightCell() const { return calculateHeightCell_; }

 private:
  std::shared_ptr<ReplyThreadMessageCell> calculateHeightCell_;
};
