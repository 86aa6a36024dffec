/*
 * Gives the table the height and the cell of a row in the list section, working from the
 * three-part row data that rowData packs. Both entry points unpack type, list and failure flag
 * with the same small readers, test for an empty list first and then branch on the type, so they
 * must keep taking the same branches. Heights come from two spare rows that never enter the table,
 * while cells come from the table's reuse queue. Clicks on links in a row's text come back here
 * through a weak listener and are passed, unpacked, to the base handler.
 */
#include "social/microblog/detail/MicroBlogDetailActionCellHandler.h"

#include "platform/ui/TableView.h"
#include "uikit/richtext/QYVElement.h"

namespace {

// Data that is not a list, or is an empty one, reads as type 0, the same as forwards.
std::uint64_t typeOf(const plat::Value& data) {
  return data.isArray() && data.size() > 0 ? data[0].unsignedLongLongValue() : 0;
}

bool failedOf(const plat::Value& data) {
  return data.isArray() && data.size() > 2 && data[2].boolValue();
}

// A missing or malformed list reads as an empty one, so the callers fall into their empty-row
// branch.
plat::Value listOf(const plat::Value& data) {
  return data.isArray() && data.size() > 1 && data[1].isArray() ? data[1] : plat::Value::array();
}

// A row outside the list gives null. The forward and comment rows accept that and draw without a
// text, and the praise branch tests for it.
template <class T>
std::shared_ptr<T> elementAt(const plat::Value& list, long row) {
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(row)].as<T>();
}

}  // namespace

std::shared_ptr<MicroBlogDetailActionCellHandler> MicroBlogDetailActionCellHandler::initWithController(
    const std::shared_ptr<plat::ViewController>& controller,
    std::shared_ptr<MicroBlogBaseCellHandler> nextHandler) {
  // The spare rows need shared_from_this, which works once a shared_ptr owns the handler. That is
  // why they are made after construction and not in the constructor.
  auto handler = std::make_shared<MicroBlogDetailActionCellHandler>(controller, std::move(nextHandler));
  handler->makeSpareRows();
  return handler;
}

MicroBlogDetailActionCellHandler::MicroBlogDetailActionCellHandler(
    const std::shared_ptr<plat::ViewController>& controller,
    std::shared_ptr<MicroBlogBaseCellHandler> nextHandler)
    : MicroBlogBaseCellHandler(controller, std::move(nextHandler)) {}

void MicroBlogDetailActionCellHandler::makeSpareRows() {
  // The handler owns the spare rows and they hold it weakly, so the two do not keep each other
  // alive.
  const std::weak_ptr<MicroBlogDetailRowDelegate> self =
      std::dynamic_pointer_cast<MicroBlogDetailActionCellHandler>(shared_from_this());
  forwardAndCommentCell_ = std::make_shared<MicroBlogDetailForwardAndCommentTableViewCell>(
      plat::TableViewCell::Style::Default, "", self);
  praiseCell_ = std::make_shared<MicroBlogDetailPraiseTableViewCell>(plat::TableViewCell::Style::Default, "");
}

plat::Value MicroBlogDetailActionCellHandler::rowData(std::uint64_t type, plat::Value list, bool failed) {
  return plat::Value::array({plat::Value(type), std::move(list), plat::Value(failed)});
}

double MicroBlogDetailActionCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  microBlogActionType_ = typeOf(data);
  const auto list = listOf(data);
  // Tested before the type, so an empty list is 240 points high even for a type the switch below
  // does not know.
  if (list.size() == 0) return MicroblogDetailEmptyCell::kHeight;
  // Covers a handler built through its constructor and not through initWithController.
  if (!forwardAndCommentCell_) makeSpareRows();
  switch (microBlogActionType_) {
    case 2:
      return praiseCell_->heightOfCell();
    case 1:
      return forwardAndCommentCell_->calculateHeightWithCommentInfo(
          elementAt<UICommentInfo>(list, indexPath.row));
    case 0:
      return forwardAndCommentCell_->calculateHeightWithForwardInfo(
          elementAt<UIMicroblogInfo>(list, indexPath.row));
    default:
      return 0;
  }
}

plat::TableViewCellPtr MicroBlogDetailActionCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                               plat::IndexPath indexPath,
                                                                               const plat::Value& data) {
  microBlogActionType_ = typeOf(data);
  const auto list = listOf(data);
  // Marks the row whose separator is hidden. With 3 rows, row 2 gives 2 + 1 == 3 and loses its
  // line, while rows 0 and 1 keep theirs.
  const bool last = static_cast<std::size_t>(indexPath.row) + 1 == list.size();
  if (list.size() == 0) {
    auto row =
        std::dynamic_pointer_cast<MicroblogDetailEmptyCell>(tableView.dequeueReusableCell(kEmptyIdentifier));
    if (!row) {
      row = std::make_shared<MicroblogDetailEmptyCell>(plat::TableViewCell::Style::Default, kEmptyIdentifier);
      row->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
      row->setBackgroundColor(plat::Color::clearColor());
    }
    row->drawCellWithActionType(microBlogActionType_, failedOf(data));
    return row;
  }
  if (microBlogActionType_ == 2) {
    auto row = std::dynamic_pointer_cast<MicroBlogDetailPraiseTableViewCell>(
        tableView.dequeueReusableCell(kPraiseIdentifier));
    if (!row)
      row = std::make_shared<MicroBlogDetailPraiseTableViewCell>(plat::TableViewCell::Style::Default,
                                                                 kPraiseIdentifier);
    if (const auto praise = elementAt<MicroBlogDetailPraiseItem>(list, indexPath.row))
      row->drawViewsWithInteractionInfo(praise->record);
    row->setSeparatorLineHide(last);
    return row;
  }
  // Type 2 has returned above, so this catches 3 and up: no cell, matching the height of 0 for
  // such types.
  if (microBlogActionType_ > 1) return nullptr;
  // Both kinds use the same cell class but keep separate reuse queues.
  const char* identifier = microBlogActionType_ == 1 ? kCommentIdentifier : kForwardIdentifier;
  auto row = std::dynamic_pointer_cast<MicroBlogDetailForwardAndCommentTableViewCell>(
      tableView.dequeueReusableCell(identifier));
  if (!row) {
    const std::weak_ptr<MicroBlogDetailRowDelegate> self =
        std::dynamic_pointer_cast<MicroBlogDetailActionCellHandler>(shared_from_this());
    row = std::make_shared<MicroBlogDetailForwardAndCommentTableViewCell>(plat::TableViewCell::Style::Default,
                                                                          identifier, self);
  }
  if (microBlogActionType_ == 1)
    row->drawViewsWithCommentInfo(elementAt<UICommentInfo>(list, indexPath.row));
  else
    row->drawViewsWithForwardInfo(elementAt<UIMicroblogInfo>(list, indexPath.row));
  row->lineImageView()->setHidden(last);
  return row;
}

void MicroBlogDetailActionCellHandler::deleteMicroblog(const MicroblogPersonContent& content) {
  // The content is a variant. A non-null post goes on to the base handler; a comment or a null
  // post is ignored.
  if (const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&content); post && *post)
    MicroBlogBaseCellHandler::deleteMicroblog(*post);
}

void MicroBlogDetailActionCellHandler::onClickTopicLink(const std::shared_ptr<QYVTopicElement>& element) {
  if (element) topicDidClick(element->topic, element->GUID, element->linkString);
}

void MicroBlogDetailActionCellHandler::onClickAtFriendLink(
    const std::shared_ptr<QYVAtFriendElement>& element) {
  if (element) atFriendDidClick(element->friendId);
}

void MicroBlogDetailActionCellHandler::onClickUrlLink(const std::shared_ptr<QYVLinkElement>& element) {
  if (element) urlLinkDidClick(element->linkText);
}
