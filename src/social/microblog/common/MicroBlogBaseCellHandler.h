#pragma once
// The base of the microblog cell-handler chains. A list page keeps the head of its chain and
// hands it every table callback with the section's data (an array of post models, or for the
// detail page's header section the one post model). The base answers one section, no rows,
// height 0 and no header or footer; for an empty data array its cell is the empty-state cell
// ("MicroblogListBaseEmptyCell" with the no-data text), otherwise a plain "BaseCell". It is the
// delegate of the post cells; the taps on their parts are answered by the list pages' handlers.

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

// What a post cell tells its handler; the list pages answer the taps.
class MicroblogBaseWeiboCellDelegate {
 public:
  virtual ~MicroblogBaseWeiboCellDelegate() = default;
};

class MicroBlogBaseCellHandler : public MicroblogBaseWeiboCellDelegate,
                                 public std::enable_shared_from_this<MicroBlogBaseCellHandler> {
 public:
  static constexpr const char* kBaseCellIdentifier = "BaseCell";
  static constexpr const char* kEmptyCellIdentifier = "MicroblogListBaseEmptyCell";
  static constexpr const char* kNoDataKey = "Microblog_Common_No_Data_Now";
  // The page types: 3 is the post detail page, whose section 0 holds one post.
  static constexpr long kDetailPageType = 3;

  MicroBlogBaseCellHandler(const std::shared_ptr<plat::ViewController>& controller,
                           std::shared_ptr<MicroBlogBaseCellHandler> nextHandler, long pageType)
      : controller_(controller), next_(std::move(nextHandler)), pageType_(pageType) {}
  virtual ~MicroBlogBaseCellHandler() = default;

  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<MicroBlogBaseCellHandler>& nextHandler() const { return next_; }
  long pageType() const { return pageType_; }

  virtual long numberOfSectionsInTableView(plat::TableView& tableView, const plat::Value& data);
  virtual long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForHeaderInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForFooterInSection(plat::TableView& tableView, long section, const plat::Value& data);
  virtual double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                         const plat::Value& data);
  virtual plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data);
  virtual void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                       const plat::Value& data);

 private:
  std::weak_ptr<plat::ViewController> controller_;
  std::shared_ptr<MicroBlogBaseCellHandler> next_;
  long pageType_ = 0;
};
