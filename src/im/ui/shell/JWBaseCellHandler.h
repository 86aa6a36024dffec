#pragma once
// The base of the cell-handler chains of the IM list screens. A screen keeps the head of its
// chain and hands it every table callback with the row's (or section's) model as `data`. A
// concrete handler answers the calls whose data is its own model kind and passes the others to
// its successor; the base answers neutral defaults (one section, no rows, height 0, plain
// "BaseCell" cells) and never consults its successor.

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

class JWBaseCellHandler {
 public:
  static constexpr const char* kBaseCellIdentifier = "BaseCell";

  JWBaseCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                    std::unique_ptr<JWBaseCellHandler> nextHandler)
      : controller_(controller), next_(std::move(nextHandler)) {}
  virtual ~JWBaseCellHandler() = default;

  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  JWBaseCellHandler* nextHandler() const { return next_.get(); }

  virtual long numberOfSectionsInTableView(plat::TableView& tableView, const plat::Value& data);
  virtual long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual std::shared_ptr<plat::View> viewForHeaderInSection(plat::TableView& tableView, long section,
                                                             const plat::Value& data);
  virtual double heightForHeaderInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual std::shared_ptr<plat::View> viewForFooterInSection(plat::TableView& tableView, long section,
                                                             const plat::Value& data);
  virtual double heightForFooterInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                         const plat::Value& data);
  virtual plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data);
  virtual void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                       const plat::Value& data);

 private:
  std::weak_ptr<plat::ViewController> controller_;
  std::unique_ptr<JWBaseCellHandler> next_;
};
