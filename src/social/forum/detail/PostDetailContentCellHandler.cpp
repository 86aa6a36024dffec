/*
 * Serves the post row of the detail page's table and carries out what its taps ask for. Calls for
 * another section go on to the base class. For its own section the height call lays the text out,
 * and cellForRowAtIndexPath then fills a new or reused row from that layout and gives it callbacks
 * that hold this handler weakly. Work on the page goes through detailPage(), which may be gone by
 * then.
 */
#include "social/forum/detail/PostDetailContentCellHandler.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/detail/PostDetailViewController.h"

namespace {
constexpr long kSection = PostDetailViewController::kContentSection;
}

long PostDetailContentCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                         const plat::Value& data) {
  if (section != kSection) return PostBaseCellHandler::numberOfRowsInSection(tableView, section, data);
  return 1;
}

double PostDetailContentCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto post = data.as<UIForumPostInfo>();
  // Data without a post gives a row of height 0.
  return post ? PostDetailContentCell::cellHeightForPostCell(*post) : 0;
}

plat::TableViewCellPtr PostDetailContentCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                           plat::IndexPath indexPath,
                                                                           const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell = std::dynamic_pointer_cast<PostDetailContentCell>(tableView.dequeueReusableCell(kIdentifier));
  if (!cell)
    cell = PostBaseCell::create<PostDetailContentCell>(plat::TableViewCell::Style::Default, kIdentifier);
  const auto self = std::static_pointer_cast<PostDetailContentCellHandler>(plat::shared(this));
  // Set on each pass, for a new row or a reused one, so a row's taps reach the handler that drew
  // it last.
  cell->setDelegate(std::static_pointer_cast<PostDetailContentCellDelegate>(self));
  // The table keeps rows for reuse; strong captures would let them keep this handler alive.
  std::weak_ptr<PostDetailContentCellHandler> weak = self;
  cell->setJumpToUserHome([weak](std::uint64_t uid) {
    if (const auto handler = weak.lock()) {
      handler->prepareToLeave();
      handler->goAvatarPage(uid);
    }
  });
  cell->setJumpToLookPicBlock([weak](const std::vector<MultiPicture>& pictures, long index) {
    if (const auto handler = weak.lock()) {
      handler->prepareToLeave();
      handler->jumpToLookBigImage(pictures, index);
    }
  });
  cell->setUrlClickBlock([weak](const std::string& link) {
    if (const auto handler = weak.lock()) {
      handler->prepareToLeave();
      ForumPostProgress::JumpToWebPageWithUrl(link, handler->detailPage());
    }
  });
  cell->drawCellWithData(data);
  return cell;
}

void PostDetailContentCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                           plat::IndexPath indexPath,
                                                           const plat::Value& data) {
  // A tap on the post row itself ends here and is not passed to the base class.
  if (indexPath.section != kSection) PostBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}

void PostDetailContentCellHandler::prepareToLeave() {
  if (const auto page = detailPage()) {
    // viewDidAppear sets this flag back to true when the reader returns to the page.
    page->setIsNextNavHidden(false);
    page->hideFirstInputComponent();
  }
}

void PostDetailContentCellHandler::goAvatarPage(std::uint64_t uid) {
  forum_row::openUserHome(detailPage(), std::to_string(static_cast<long long>(uid)));
}

void PostDetailContentCellHandler::jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index) {
  openPhotoBrowser(detailPage(), pictures, index, plat::shared(this));
}

void PostDetailContentCellHandler::commentForThePost(PostDetailContentCell& cell) {
  const auto page = detailPage();
  if (!page) return;
  if (ForumComponentHelper::isThreadAddForbid(page->sectionInfo().forbidOperArray)) {
    forum_row::alertForbidden(kForbiddenKey, ForumComponentHelper::localizedString(kAlertButtonKey));
    return;
  }
  // The row's own post is taken first, then the page's; the page's id serves only when neither is
  // there. A post without a uuid gives an empty id.
  const auto& post = cell.uiPostInfo() ? cell.uiPostInfo() : page->uiForumPostInfo();
  page->setIsFirstComment(true);
  page->showFirstInputComponetWith(post ? post->postInfo.uuid.value_or("") : page->postID());
}
