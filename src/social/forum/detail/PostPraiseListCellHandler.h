#pragma once
// The praise list page's one handler: a 70-high row per praise of the page's rows (the data is
// a PostPraiseRows), no action on a tap.

#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/interaction/CmtIrtInterActionModels.h"

// The praise list page's rows, shared with its handler.
class PostPraiseRows : public plat::Object {
 public:
  std::string className() const override { return "PostPraiseRows"; }
  std::vector<CmtIrtInterAction> rows;
};

class PostPraiseListCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kIdentifier = "PostPraiseListCell";

  using ForumBaseCellHandler::ForumBaseCellHandler;
  std::string className() const override { return "PostPraiseListCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath, const plat::Value&) override {}
};
