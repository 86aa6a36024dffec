#pragma once
// The head of every message list's handler chain: while the list holds no records it answers one
// row as high as the table, showing the list's tip, which does nothing when tapped; otherwise it
// hands every question to the list's handler.

#include <memory>
#include <string>

#include "social/forum/common/ForumBaseCellHandler.h"

class MyMessageBoxEmptyCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kEmptyCellIdentifier = "EmptyCell";
  static constexpr const char* kNoPraiseTipKey = "MyMessageBoxEmptyCellHandler.NoPraiseTip";
  static constexpr const char* kNoATMeTipKey = "MyMessageBoxEmptyCellHandler.NoATMeTip";
  static constexpr const char* kNoReplyTipKey = "MyMessageBoxEmptyCellHandler.NoReplyTip";

  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "MyMessageBoxEmptyCellHandler"; }

  const std::string& tipString() const { return tipString_; }
  void setTipString(std::string tip) { tipString_ = std::move(tip); }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  std::string tipString_;
};
