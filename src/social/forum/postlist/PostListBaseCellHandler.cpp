/*
 * Gives a post row's bar its praise and comment actions and keeps the praise requests in order. A
 * praise tap arrives with the post already flipped, so the code only has to bring the server to
 * the same state. The ids in postIDArray_ let one request per post run at a time; each answer
 * either releases the id, or keeps it and sends a follow-up. A comment tap ends in a push of the
 * detail page.
 */
#include "social/forum/postlist/PostListBaseCellHandler.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/PostListBaseCell.h"
#include "social/interaction/CmtIrtInterActionModels.h"

PostListBaseCellHandler::PostListBaseCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                                 std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : ForumBaseCellHandler(controller, std::move(nextHandler)) {}

void PostListBaseCellHandler::praiseButtonClickInCell(PostListBaseCell& cell) {
  auto self = plat::shared(this);
  cell.bottomSubCell()->setPraiseBlock(
      [self](const std::shared_ptr<UIForumPostInfo>& post, bool praised) { self->praise(post, praised); });
}

void PostListBaseCellHandler::firstCommentButtonClickInCell(PostListBaseCell& cell,
                                                            const std::string& sectionID,
                                                            bool isFromeSection) {
  // The section id and the flag are copied here, while the post id comes at the tap. A row that
  // moves to another section has to be wired again.
  auto self = plat::shared(this);
  cell.bottomSubCell()->setCommentBlock([self, sectionID, isFromeSection](const std::string& postID) {
    self->openDetail(postID, sectionID, isFromeSection);
  });
}

bool PostListBaseCellHandler::isThisPostInPraiseSendingArray(const std::string& postID) {
  if (std::find(postIDArray_.begin(), postIDArray_.end(), postID) != postIDArray_.end()) return true;
  postIDArray_.push_back(postID);
  return false;
}

void PostListBaseCellHandler::finishPraise(const std::string& postID) {
  // Erasing an id that is not in the list changes nothing.
  std::erase(postIDArray_, postID);
}

void PostListBaseCellHandler::praise(const std::shared_ptr<UIForumPostInfo>& post, bool praised) {
  if (!post) return;
  const std::string postID = post->postInfo.uuid.value_or("");
  // A request in flight: its answer sends the follow-up for the row's state then.
  if (isThisPostInPraiseSendingArray(postID)) return;
  sendPraise(post, praised);
}

// Works on the shared post, so the answer can compare the state it asked for with the row's state
// by then. Example: a tap takes the count from 4 to 5 and asks for true; a second tap takes it
// back to 4 and sends nothing. The answer to true finds false and asks for false. After a third
// tap the states agree again and no follow-up is needed.
void PostListBaseCellHandler::sendPraise(const std::shared_ptr<UIForumPostInfo>& post, bool praised) {
  const std::string postID = post->postInfo.uuid.value_or("");
  auto self = plat::shared(this);
  auto success = [self, post, postID, praised](const CmtIrtInterAction&) {
    self->sendEvent(post, praised);
    // The id stays marked through the follow-up, so a tap in between still cannot start a second
    // request.
    if (post->isPraised != praised) {
      // The row was flipped again while the request ran: ask for its state now.
      self->sendPraise(post, post->isPraised);
      return;
    }
    self->finishPraise(postID);
  };
  auto failure = [self, post, postID, praised](const plat::Error&) {
    self->finishPraise(postID);
    // The server keeps the earlier state: show it again.
    if (post->isPraised == praised) {
      post->isPraised = !praised;
      if (post->isPraised) {
        ++post->praiseNum;
      } else if (post->praiseNum > 0) {
        --post->praiseNum;
      }
    }
    self->reloadTable();
  };
  forum_praise::send(*post, praised, std::move(success), std::move(failure));
}

void PostListBaseCellHandler::triggerPraiseActionToStar(const std::shared_ptr<UIForumPostInfo>& post) {
  if (post) sendEvent(post, post->isPraised);
}

void PostListBaseCellHandler::sendEvent(const std::shared_ptr<UIForumPostInfo>& post, bool praised) {
  forum_praise::triggerEvent(controller(), *post, praised);
}

void PostListBaseCellHandler::reloadTable() {
  // Does nothing when the page is gone or is not a table page.
  if (const auto page = std::dynamic_pointer_cast<ForumBaseTableViewController>(controller()))
    if (page->contentTableView()) page->contentTableView()->reloadData();
}

void PostListBaseCellHandler::openDetail(const std::string& postID, const std::string& sectionID,
                                         bool isFromeSection) {
  const auto page = controller();
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  auto detail = ForumScreenFactory::create(kDetailPageClass,
                                           plat::Value::dictionary({{"postId", postID},
                                                                    {"isFromeSection", isFromeSection},
                                                                    {"sectionId", sectionID},
                                                                    {"isComment", true}}));
  if (!detail) return;
  // Has to be set before the push to take effect.
  detail->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(detail, true);
}
