/*
 * Supplies heights and cells for table rows that show posts. On the detail page section 0 takes
 * its data as one single post, while on other pages the data is an array with a post per row.
 * Heights come from a cell kept only for measuring, and the cells shown are reused from the table
 * or newly made. Rows without a post get height 0 and the base handler's cell.
 */
#include "social/microblog/common/MicroblogWeiboBaseCellHandler.h"

#include "social/microblog/common/UIMicroblogInfo.h"

namespace {

// A row past the end gives null, and so does a negative one, because the cast to an unsigned size
// makes it huge.
std::shared_ptr<UIMicroblogInfo> postAt(const plat::Value& posts, std::size_t row) {
  return row < posts.size() ? posts[row].as<UIMicroblogInfo>() : nullptr;
}

}  // namespace

std::shared_ptr<MicroblogWeiboBaseCellHandler> MicroblogWeiboBaseCellHandler::create(
    const std::shared_ptr<plat::ViewController>& controller,
    std::shared_ptr<MicroBlogBaseCellHandler> nextHandler, long pageType) {
  // The handler is finished first because the measuring cell needs a pointer to it, which does not
  // exist yet inside the constructor. A handler built without this function has no such cell and
  // reports height 0.
  auto handler =
      std::make_shared<MicroblogWeiboBaseCellHandler>(controller, std::move(nextHandler), pageType);
  // The measuring cell gets the same page type as the cells shown, so that both are set up alike,
  // but an identifier of its own.
  handler->weiboCell_ = std::make_shared<MicroblogBaseWeiboCell>(plat::TableViewCell::Style::Default,
                                                                 kSizingCellIdentifier, pageType, handler);
  return handler;
}

long MicroblogWeiboBaseCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value& data) {
  return static_cast<long>(data.isArray() ? data.size() : 0);
}

double MicroblogWeiboBaseCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  if (pageType() == kDetailPageType && indexPath.section == 0) {
    const auto post = data.as<UIMicroblogInfo>();
    return post && weiboCell_ ? weiboCell_->calculateCellHeightWithUIMicroblog(*post) : 0;
  }
  // The detail page's sections after the first are not posts and take no height here.
  if (pageType() == kDetailPageType || !data.isArray() || data.empty()) return 0;
  const auto post = postAt(data, static_cast<std::size_t>(indexPath.row));
  return post && weiboCell_ ? weiboCell_->calculateCellHeightWithUIMicroblog(*post) : 0;
}

plat::TableViewCellPtr MicroblogWeiboBaseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  plat::Value rows;
  if (pageType() == kDetailPageType && indexPath.section == 0) {
    // Wrapping the single post in an array lets both page kinds share the look-up below; row 0
    // finds the post and row 1 finds nothing.
    if (!data.isNull()) rows = plat::Value::array({data});
  } else if (pageType() != kDetailPageType && data.isArray() && !data.empty()) {
    rows = data;
  }
  const auto post = postAt(rows, static_cast<std::size_t>(indexPath.row));
  if (!post) return MicroBlogBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell =
      std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(tableView.dequeueReusableCell(kCellIdentifier));
  // The cast also gives null when the table returns a cell of another class, and a new one is made
  // then too.
  if (!cell) {
    cell = std::make_shared<MicroblogBaseWeiboCell>(plat::TableViewCell::Style::Default, kCellIdentifier,
                                                    pageType(), weak_from_this());
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  }
  // The controller and the post are set on new and reused cells alike, since a reused cell still
  // carries those of its former row.
  cell->setController(controller());
  cell->drawCellWithUIMicroblog(post);
  return cell;
}
