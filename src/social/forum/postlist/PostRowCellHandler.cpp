/*
 * Connects the taps of a post row to the pages they open and reads posts out of a page's data.
 * Wiring stores blocks in the row's sub views; at the tap a block finds the handler again, sets
 * the page's navigation bar flag and then jumps. The blocks set here hold the handler weakly, so a
 * tap that comes after the handler is gone does nothing. Opening the post detail is separate and
 * leaves that flag to the caller.
 */
#include "social/forum/postlist/PostRowCellHandler.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/postlist/SubscribeCell.h"

std::shared_ptr<UIForumPostInfo> PostRowCellHandler::postAt(const plat::Value& data, long row) {
  const auto& items = ForumMutableList::itemsOf(data);
  // The negative test comes first because the cast would turn -1 into a huge index. With 3 items,
  // rows 0 to 2 pass and row 3 gives null.
  if (row < 0 || static_cast<std::size_t>(row) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(row)].as<UIForumPostInfo>();
}

std::size_t PostRowCellHandler::rowCount(const plat::Value& data) {
  return ForumMutableList::itemsOf(data).size();
}

void PostRowCellHandler::changePageNextNavHidden(bool hidden) {
  // Pages that do not implement ForumNextNavPage have no such flag and are left alone.
  if (const auto page = std::dynamic_pointer_cast<ForumNextNavPage>(controller()))
    page->setIsNextNavHidden(hidden);
}

// Needs a row whose sub views are built. Nothing here depends on a particular post, so one call
// serves the row through every reuse.
void PostRowCellHandler::wireNewCell(PostListBaseCell& cell) {
  std::weak_ptr<PostRowCellHandler> weak = plat::shared(this);
  const auto avatar = [weak](std::uint64_t uid) {
    if (const auto self = weak.lock()) self->goAvatarPage(uid);
  };
  cell.userInfoSubCell()->setJumpToUserHome(avatar);
  cell.commentSubCell()->setJumpToUserHome(avatar);
  cell.contentSubCell()->setJumpToUserHome(avatar);
  const auto link = [weak](const std::string& url) {
    if (const auto self = weak.lock()) self->openLink(url);
  };
  cell.contentSubCell()->setUrlClickBlock(link);
  cell.commentSubCell()->setJumpToUrl(link);
  praiseButtonClickInCell(cell);
}

void PostRowCellHandler::wireSectionName(SubscribeCell& cell) {
  std::weak_ptr<PostRowCellHandler> weak = plat::shared(this);
  cell.setJumpToGroupBlock([weak](const ForumSectionSummary& section) {
    const auto self = weak.lock();
    if (!self) return;
    // The section page is the one jump here that asks for a hidden bar; the author, link and
    // picture taps pass false. The flag is set on each jump because it keeps the value of the last
    // one.
    self->changePageNextNavHidden(true);
    ForumPostProgress::JumpToSectionPageHomeWithSectionID(section.uuid.value_or(""),
                                                          section.name.value_or(""), self->controller());
  });
}

void PostRowCellHandler::wirePictures(PostListBaseCell& cell) {
  std::weak_ptr<PostRowCellHandler> weak = plat::shared(this);
  // Setting the block again replaces the earlier one, so repeated calls do not add up to several
  // jumps.
  cell.contentSubCell()->setJumpToLookPicBlock([weak](const std::vector<MultiPicture>& pictures, long index) {
    const auto self = weak.lock();
    if (!self) return;
    self->changePageNextNavHidden(false);
    self->jumpToLookBigImage(pictures, index);
  });
}

void PostRowCellHandler::goAvatarPage(std::uint64_t uid) {
  changePageNextNavHidden(false);
  forum_row::openUserHome(controller(), std::to_string(static_cast<long long>(uid)));
}

void PostRowCellHandler::openLink(const std::string& url) {
  changePageNextNavHidden(false);
  ForumPostProgress::JumpToWebPageWithUrl(url, controller());
}

void PostRowCellHandler::jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index) {
  // The handler passes itself along as the photo browser's delegate.
  openPhotoBrowser(controller(), pictures, index, plat::shared(this));
}

void PostRowCellHandler::openPostDetail(const std::shared_ptr<UIForumPostInfo>& post, bool isFromSection) {
  const auto page = controller();
  const auto navigation = page ? page->navigationController() : nullptr;
  // Without a navigation controller or a post there is nothing to push.
  if (!navigation || !post) return;
  // A post may come without a section summary; the page then gets an empty section id.
  const auto& summary = post->postInfo.forumSummary;
  auto detail = ForumScreenFactory::create(
      kDetailPageClass, plat::Value::dictionary({{"postInfo", plat::Value(post)},
                                                 {"postId", post->postInfo.uuid.value_or("")},
                                                 {"isFromeSection", isFromSection},
                                                 {"sectionId", summary ? summary->uuid.value_or("") : ""}}));
  if (!detail) return;
  detail->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(detail, true);
}
