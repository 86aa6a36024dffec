#pragma once
// The drawer's chain of one: table section 0 is the signed-in user's row, drawn with the role of
// the section given as data (no section: role 0). Taps on it, and every other section, go to the
// next link. The drawer page is not a forum base page, so the handler keeps it itself, weakly.

#include <memory>
#include <string>

#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/section/SectionRightSideUserInfoCell.h"

class SectionRightSideUserInfoCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr double kRowHeight = 189;

  SectionRightSideUserInfoCellHandler(const std::shared_ptr<SectionRightSideUserInfoCellDelegate>& page,
                                      std::shared_ptr<ForumBaseCellHandler> nextHandler)
      : ForumBaseCellHandler(nullptr, std::move(nextHandler)), page_(page) {}
  std::string className() const override { return "SectionRightSideUserInfoCellHandler"; }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;

 private:
  std::weak_ptr<SectionRightSideUserInfoCellDelegate> page_;
};
