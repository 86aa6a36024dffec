#pragma once
// The link of the microblog cell-handler chains that shows posts: rows of an array of post
// models (UIMicroblogInfo objects), or on the detail page (page type 3) the one post model of
// section 0, as "WeiboCell" post cells. Row heights come from a sizing cell of the same class and
// page type, so a height matches what is drawn. Empty data and the detail page's other sections
// get the base handler's cells and height 0.
//
//   auto handler = MicroblogWeiboBaseCellHandler::create(page, nullptr, 0);
//   handler->cellForRowAtIndexPath(table, {0, row}, plat::Value(posts));

#include <memory>

#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"

class MicroblogWeiboBaseCellHandler : public MicroBlogBaseCellHandler {
 public:
  static constexpr const char* kSizingCellIdentifier = "weiboCell";
  static constexpr const char* kCellIdentifier = "WeiboCell";

  // Made with its sizing cell, whose delegate it is.
  static std::shared_ptr<MicroblogWeiboBaseCellHandler> create(
      const std::shared_ptr<plat::ViewController>& controller,
      std::shared_ptr<MicroBlogBaseCellHandler> nextHandler, long pageType);
  using MicroBlogBaseCellHandler::MicroBlogBaseCellHandler;

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  // Taps on a post are the post cell's delegate calls.
  void didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath, const plat::Value&) override {}

  const std::shared_ptr<MicroblogBaseWeiboCell>& weiboCell() const { return weiboCell_; }
  void setWeiboCell(std::shared_ptr<MicroblogBaseWeiboCell> cell) { weiboCell_ = std::move(cell); }

 private:
  std::shared_ptr<MicroblogBaseWeiboCell> weiboCell_;
};
