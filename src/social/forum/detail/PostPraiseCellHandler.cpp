/*
 * Serves the praise strip's row in its own section and passes other sections on to
 * PostBaseCellHandler. A tap on the strip's button reaches postPraise, which changes the shared
 * post and the page's list through show before sendPraise asks the server. postIDArray_ holds the
 * ids of posts with a request under way: an id goes in before the first request and comes out when
 * an answer needs no follow-up. Taps and answers meet in post->isPraised, which holds the state
 * shown now, while each request remembers the state it asked for.
 */
#include "social/forum/detail/PostPraiseCellHandler.h"

#include <algorithm>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/detail/PostPraiseListViewController.h"
#include "social/interaction/CmtIrtInterActionModels.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr long kSection = PostDetailViewController::kPraiseSection;

// Gives 0 when there is no current user or the user has no account object, so callers need no null
// checks.
std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  return current && current->user() ? current->user()->uid() : 0;
}

}  // namespace

long PostPraiseCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                  const plat::Value& data) {
  if (section != kSection) return PostBaseCellHandler::numberOfRowsInSection(tableView, section, data);
  return 1;
}

double PostPraiseCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                      const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  return PostPraiseCell::kHeight;
}

plat::TableViewCellPtr PostPraiseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                    plat::IndexPath indexPath,
                                                                    const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // The cast gives null both for an empty queue and for a cell of another class, and either way a
  // new cell is made. What is set inside the branch stays with the cell through reuse; what
  // follows it is set on every pass.
  auto cell = std::dynamic_pointer_cast<PostPraiseCell>(tableView.dequeueReusableCell(kIdentifier));
  if (!cell) {
    cell = std::make_shared<PostPraiseCell>(plat::TableViewCell::Style::Default, kIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    auto selected = std::make_shared<plat::View>(cell->bounds());
    if (const auto color = ForumComponentHelper::colorWithKey(kSelectedColorKey))
      selected->setBackgroundColor(*color);
    cell->setSelectedBackgroundView(selected);
  }
  // The delegate is a second base of this class, so the pointer goes to PostPraiseCellHandler
  // first and from there to the delegate type.
  cell->setDelegate(std::static_pointer_cast<PostPraiseCellDelegate>(
      std::static_pointer_cast<PostPraiseCellHandler>(plat::shared(this))));
  const auto page = detailPage();
  cell->setPostInfo(page ? page->uiForumPostInfo() : nullptr);
  cell->drawCellWithData(data.as<PostPraiseListData>());
  return cell;
}

void PostPraiseCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                    const plat::Value& data) {
  if (indexPath.section != kSection) {
    PostBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
    return;
  }
  const auto list = data.as<PostPraiseListData>();
  const auto page = detailPage();
  const auto navigation = page ? page->navigationController() : nullptr;
  // Praisers that could not be loaded are not offered as a list to open.
  if (!list || !list->loaded() || list->list.interactionList.empty() || !navigation) return;
  auto praises = std::make_shared<PostPraiseListViewController>();
  // Has to come before the push: the list page asks for its first 20 praises in viewDidLoad, with
  // the id it holds by then.
  praises->setPostID(page->postID());
  praises->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(praises, true);
}

bool PostPraiseCellHandler::isThisPostInPraiseSendingArray(const std::string& postID) {
  if (std::find(postIDArray_.begin(), postIDArray_.end(), postID) != postIDArray_.end()) return true;
  postIDArray_.push_back(postID);
  return false;
}

// A call for the state already shown changes nothing, so a repeated call can't count a praise
// twice. The post itself is changed even when the page is gone; the list and the table need the
// page.
void PostPraiseCellHandler::show(const std::shared_ptr<UIForumPostInfo>& post, bool praised) {
  if (post->isPraised == praised) return;
  post->isPraised = praised;
  if (praised) {
    ++post->praiseNum;
  } else if (post->praiseNum > 0) {
    --post->praiseNum;
  }
  const auto page = detailPage();
  if (!page) return;
  const auto& data = page->postPraiseList();
  if (data) {
    CmtIrtInterActionList& list = data->list;
    auto copy = list.interactionList;
    const std::uint64_t uid = currentUid();
    if (praised) {
      CmtIrtInterAction mine;
      mine.userID = uid;
      // The reader goes to the front, as the newest praiser. Only userID is filled in, which is
      // also all the withdrawal below searches by.
      copy.insert(copy.begin(), mine);
      ++list.count;
    } else {
      const auto found = std::find_if(copy.begin(), copy.end(),
                                      [uid](const CmtIrtInterAction& entry) { return entry.userID == uid; });
      // The list may not contain the reader; then its counter stays as it is, although the post's
      // praiseNum has already gone down.
      if (found != copy.end()) {
        copy.erase(found);
        if (list.count > 0) --list.count;
      }
    }
    list.interactionList = std::move(copy);
  }
  page->reloadTable();
}

void PostPraiseCellHandler::postPraise(PostPraiseCell& /*cell*/) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  const auto page = detailPage();
  const auto post = page ? page->uiForumPostInfo() : nullptr;
  if (!post) return;
  const bool praised = !post->isPraised;
  show(post, praised);
  // Posted after show, so observers receive the post with its new state, before the server has
  // answered.
  plat::NotificationCenter::defaultCenter()->post(kPraiseOrCancel, plat::Value(post));
  // A request in flight: its answer sends the follow-up for the state shown then.
  if (isThisPostInPraiseSendingArray(post->postInfo.uuid.value_or(""))) return;
  sendPraise(post, praised);
}

void PostPraiseCellHandler::sendPraise(const std::shared_ptr<UIForumPostInfo>& post, bool praised) {
  const std::string postID = post->postInfo.uuid.value_or("");
  const auto self = std::static_pointer_cast<PostPraiseCellHandler>(plat::shared(this));
  auto success = [self, post, postID, praised](const CmtIrtInterAction&) {
    self->sendEvent(post, praised);
    // Example: the first tap asks for praise, a second during the request turns isPraised to
    // false. The success for true then finds false and asks for the withdrawal. The id stays in
    // postIDArray_ meanwhile, so a third tap changes only the screen and leaves the rest to the
    // next answer.
    if (post->isPraised != praised) {
      self->sendPraise(post, post->isPraised);
      return;
    }
    std::erase(self->postIDArray_, postID);
  };
  auto failure = [self, post, postID, praised](const plat::Error&) {
    // Freed before the strip is put back, so the next tap sends a new request. If a second tap has
    // already restored the earlier state, show finds nothing to change.
    std::erase(self->postIDArray_, postID);
    // The server keeps the earlier state: show it again.
    self->show(post, !praised);
  };
  forum_praise::send(*post, praised, std::move(success), std::move(failure));
}

void PostPraiseCellHandler::triggerPraiseActionToStar(const std::shared_ptr<UIForumPostInfo>& post) {
  if (post) sendEvent(post, post->isPraised);
}

// Dereferences the post, so callers must pass one. The page is looked up when the event goes out,
// not when the request was sent.
void PostPraiseCellHandler::sendEvent(const std::shared_ptr<UIForumPostInfo>& post, bool praised) {
  forum_praise::triggerEvent(detailPage(), *post, praised);
}
