#pragma once
// One link of a forum page's cell-handler chain: each handler answers the table questions for the
// sections or rows it owns (decided from the section, the index path or the kind of the page's
// data) and hands every other question to `nextHandler`. The base owns nothing: it passes each
// question on, and with no next link gives the empty answer (1 section, 0 rows, no views,
// height 0, a plain "BaseCell" cell, nothing on selection). The page is held weakly, the next
// link strongly, so a chain never keeps its page alive.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class ForumBaseViewController;

class ForumBaseCellHandler : public plat::Object {
 public:
  static constexpr const char* kBaseCellIdentifier = "BaseCell";

  // initWithController:nextHandler:
  ForumBaseCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                       std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "ForumBaseCellHandler"; }

  std::shared_ptr<ForumBaseViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<ForumBaseCellHandler>& nextHandler() const { return nextHandler_; }

  virtual long numberOfSectionsInTableView(plat::TableView& tableView, const plat::Value& data);
  virtual long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual plat::ViewPtr viewForHeaderInSection(plat::TableView& tableView, long section,
                                               const plat::Value& data);
  virtual double heightForHeaderInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual plat::ViewPtr viewForFooterInSection(plat::TableView& tableView, long section,
                                               const plat::Value& data);
  virtual double heightForFooterInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                         const plat::Value& data);
  virtual plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data);
  virtual void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                       const plat::Value& data);

 private:
  std::weak_ptr<ForumBaseViewController> controller_;
  std::shared_ptr<ForumBaseCellHandler> nextHandler_;
};
