/*
 * Supplies the default table answers and the tap behaviour that concrete microblog cell handlers
 * build on. A tap is checked first, then ends in a page pushed on the controller's navigation, a
 * component opened through KQPWendel, a service call, or a hint in the controller's view. The
 * state shared by these paths is the weakly held controller, from which the organisation pair is
 * read afresh for each tap. Changes to a post (vote, praise, delete) are announced through the
 * notification center, so other lists can follow without knowing this handler. Voting and building
 * a detail model run on the global queue and return to the main queue before they touch the UI.
 */
#include "social/microblog/common/MicroBlogBaseCellHandler.h"

#include <chrono>
#include <filesystem>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroBlogFavoriteToggle.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/common/MicroblogPraiseBody.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/MicroblogSendQueue.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteCast.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/video/QYVVideoPlayViewController.h"

long MicroBlogBaseCellHandler::numberOfSectionsInTableView(plat::TableView&, const plat::Value&) {
  return 1;
}

// A table asks for cells only within the row count given here, so the cell code below comes into
// play once a derived handler answers with more than zero.
long MicroBlogBaseCellHandler::numberOfRowsInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}

double MicroBlogBaseCellHandler::heightForHeaderInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}

double MicroBlogBaseCellHandler::heightForFooterInSection(plat::TableView&, long, const plat::Value&) {
  return 0;
}

double MicroBlogBaseCellHandler::heightForRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                                         const plat::Value&) {
  return 0;
}

// Only an array with no elements gets the empty-state cell. A null value or a single post model
// (the detail page's header section) fails isArray() and takes the plain cell, so the type test
// has to come before empty().
plat::TableViewCellPtr MicroBlogBaseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                       plat::IndexPath,
                                                                       const plat::Value& data) {
  if (!(data.isArray() && data.empty())) {
    if (auto cell = tableView.dequeueReusableCell(kBaseCellIdentifier)) return cell;
    return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kBaseCellIdentifier);
  }
  // A dequeued empty cell already carries its label from the time it was created. Adding the label
  // after this return keeps labels from piling up on a reused cell.
  if (auto cell = tableView.dequeueReusableCell(kEmptyCellIdentifier)) return cell;
  auto cell =
      std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kEmptyCellIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  auto label = std::make_shared<plat::Label>();
  label->setText(MicroBlogComponentHelper::localizedString(kNoDataKey));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setTextColor(plat::Color::blackColor());
  if (const auto font = MicroBlogComponentHelper::fontWithKey("character_3")) label->setFont(*font);
  // The label grows with the font level: level 0 gives a height of 20, level 2 gives 22. The row
  // height has to leave room for that plus the offset of 10 above it.
  const double height = 20 + static_cast<double>(FONT_LEVEL_INDEX());
  label->setFrame(plat::Rect{0, 10, tableView.frame().size.width, height});
  cell->contentView()->addSubview(label);
  return cell;
}

// Selecting a row does nothing by default; taps on the parts of a post arrive through the methods
// below instead.
void MicroBlogBaseCellHandler::didSelectRowAtIndexPath(plat::TableView&, plat::IndexPath,
                                                       const plat::Value&) {}

// ---- taps

namespace {

// Tells the listeners of the named notification which post changed. Only the id travels, so the
// post model need not be alive or shared with them.
void postChange(const char* name, const std::string& microblogId) {
  plat::NotificationCenter::defaultCenter()->post(
      name, plat::Value(MicroblogNotificationObject::initWithMID(microblogId)));
}

// Gives the uid written in the text, or 0 when the text is not purely a decimal number that fits.
// "42" gives 42, while "", "-1", " 42" and "42ab" give 0.
std::uint64_t parseUid(const std::string& text) {
  // stoull would take a sign and wrap a negative number round.
  if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  try {
    // stoull stops quietly at the first non-digit, so the consumed length is compared with the
    // whole text: "42ab" consumes 2 of 4 characters and is refused. A number too large for the
    // type throws and ends in the catch as 0.
    std::size_t used = 0;
    const unsigned long long value = std::stoull(text, &used);
    return used == text.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

bool blank(const std::string& text) {
  return zxu_isEmptyShouldTrimBlankCharacter(text, true);
}

}  // namespace

// Null both when the controller is gone and when it is some other kind of page. The two
// organisation getters below turn that null into 0.
std::shared_ptr<MicroblogBaseViewController> MicroBlogBaseCellHandler::microblogController() const {
  return std::dynamic_pointer_cast<MicroblogBaseViewController>(controller());
}

std::uint64_t MicroBlogBaseCellHandler::orgId() const {
  const auto page = microblogController();
  return page ? page->orgId() : 0;
}

std::uint64_t MicroBlogBaseCellHandler::vOrgId() const {
  const auto page = microblogController();
  return page ? page->vOrgId() : 0;
}

// Does nothing without a page or a living controller, so callers can hand over a factory result
// unchecked. Pages that are not microblog pages are pushed too, just without the organisation
// pair.
void MicroBlogBaseCellHandler::push(const plat::ViewControllerPtr& page) const {
  const auto owner = controller();
  if (!page || !owner) return;
  // The pair and the bottom-bar flag are set before the push, because the navigation may start
  // loading the page as soon as it receives it.
  if (const auto microblogPage = std::dynamic_pointer_cast<MicroblogBaseViewController>(page)) {
    microblogPage->setOrgId(orgId());
    microblogPage->setVOrgId(vOrgId());
  }
  page->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = owner->navigationController()) navigation->pushViewController(page, true);
}

// Takes text that is ready to show: callers localize a key or parse an error first. Without a
// controller there is no view to show it in, and the hint is dropped.
void MicroBlogBaseCellHandler::showHint(const std::string& text) const {
  const auto owner = controller();
  if (!owner) return;
  QYVToastHud::instance()->show(true, text, owner->view(), QYVToastHud::kInViewDelay);
}

// Names the page a component call comes from. The value under the key is null once the controller
// is gone.
plat::Value MicroBlogBaseCellHandler::sourceContext() const {
  return plat::Value::dictionary({{kSourceControllerKey, plat::Value(controller())}});
}

// Opens a profile only outside an organisation (organisation id 0) and only where the settings
// allow avatar taps.
void MicroBlogBaseCellHandler::userAvatarDidClick(std::uint64_t uid) {
  if (orgId() != 0) return;
  const auto settings = MicroBlogComponentSettings::current();
  if (!settings.PROPERTY_MICROBLOG_ABELCLICKAVATAR) return;
  // The default address stands for the built-in profile page. Any other configured address is
  // opened as a component page with the uid appended, for example "?uid=42"; it must therefore not
  // carry a query of its own.
  if (settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR == MICROBLOG_PAGE_DEFAULT_URL) {
    push(MicroblogScreenFactory::create(kPersonHomeScreen,
                                        plat::Value::dictionary({{"userId", plat::Value(uid)}})));
    return;
  }
  KQPWendel::instance()->goPage(
      sourceContext(), settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR + "?uid=" + std::to_string(uid));
}

void MicroBlogBaseCellHandler::atFriendDidClick(const std::string& friendId) {
  // A mention is blocked only when both ids are set. With ids 5 and 0 the tap goes through,
  // whereas the avatar tap above stops at the first id alone.
  if (orgId() != 0 && vOrgId() != 0) return;
  const auto settings = MicroBlogComponentSettings::current();
  if (!settings.PROPERTY_MICROBLOG_ABELCLICKAVATAR) return;
  const std::uint64_t uid = parseUid(friendId);
  if (settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR == MICROBLOG_PAGE_DEFAULT_URL) {
    push(MicroblogScreenFactory::create(kPersonHomeScreen,
                                        plat::Value::dictionary({{"userId", plat::Value(uid)}})));
    return;
  }
  KQPWendel::instance()->goPage(
      sourceContext(), settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR + "?uid=" + std::to_string(uid));
}

// The theme page expects a bare name, and "0" for a scope id or type that the post does not have.
void MicroBlogBaseCellHandler::topicDidClick(const std::string& topic, const std::string& guid,
                                             const std::string& linkString) {
  std::string name;
  // Each '#' goes, not just the outer pair: "#a#b#" becomes "ab". Working byte by byte is sound
  // for UTF-8, where '#' never occurs inside a multi-byte character.
  for (const char c : topic)
    if (c != '#') name += c;
  push(MicroblogScreenFactory::create(
      kThemeScreen,
      plat::Value::dictionary({{"themeName", plat::Value(name)},
                               {"circleId", plat::Value(guid.empty() ? "0" : guid)},
                               {"circleType", plat::Value(linkString.empty() ? "0" : linkString)}})));
}

void MicroBlogBaseCellHandler::urlLinkDidClick(const std::string& linkText) {
  MicroBlogComponentHelper::gotoWebPage(linkText, sourceContext(), true);
}

void MicroBlogBaseCellHandler::onClickShareButtonView(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post) return;
  // shareURL wins and shareWebURL is the fallback. Blank means empty after trimming, so an address
  // of spaces alone does not hide the fallback.
  const std::string address = !blank(post->shareURL) ? post->shareURL : post->shareWebURL;
  if (blank(address)) return;
  if (address.rfind("cmp://", 0) == 0) {
    const auto uri = KQPPageUri::pageURIWithURL(address);
    // The component page is looked up before navigating, so an address with no page or no
    // controller behind it ends in a hint instead of an attempt to open it.
    const auto page = uri ? KQPWendel::instance()->getPage(uri) : nullptr;
    if (page && page->getController()) {
      KQPWendel::instance()->goPage(sourceContext(), address);
    } else {
      showHint(MicroBlogComponentHelper::localizedString(kCmpFailedKey));
    }
    return;
  }
  // The web page component opens http(s) only; a post's other schemes open nothing.
  MicroBlogComponentHelper::gotoWebPage(address, sourceContext(), true);
}

// Opens the vote's detail page unless the vote is over and there is no result to look at.
void MicroBlogBaseCellHandler::onClickVoteView(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post) return;
  const auto now =
      std::chrono::duration_cast<std::chrono::milliseconds>(plat::Clock::current().now().time_since_epoch())
          .count();
  const auto& vote = post->voteInfoAndResult;
  // The deadline is compared in milliseconds since the epoch. A post without vote details counts
  // as deadline 0, long past, so it gets the closed hint as well.
  const std::uint64_t deadline = vote && vote->voteInfo ? vote->voteInfo->dead_line : 0;
  const bool hasResults = vote && !vote->voteResults.empty();
  // Both conditions are needed for the hint. A vote past its deadline with at least one result
  // still opens so that the result can be read, and a running vote opens even with no result yet.
  if (deadline < static_cast<std::uint64_t>(now) && !hasResults) {
    showHint(MicroBlogComponentHelper::localizedString(kVoteClosedKey));
    return;
  }
  plat::Value selected = plat::Value::array();
  for (const auto& id : post->voteSelectedIdArray)
    selected.push_back(plat::Value(id));
  push(MicroblogScreenFactory::create(kVoteDetailScreen,
                                      plat::Value::dictionary({{"uiMicroblog", plat::Value(post)},
                                                               {"selectedOptionIdArray", selected},
                                                               {"orgId", plat::Value(orgId())},
                                                               {"vOrgId", plat::Value(vOrgId())}})));
}

// Casts the chosen options: checks and progress display on the calling thread, the service call on
// the global queue, and the outcome back on the main queue.
void MicroBlogBaseCellHandler::onClickBottomBtn(const std::shared_ptr<UIMicroblogInfo>& post,
                                                const std::vector<std::string>& selectedOptionIdArray) {
  if (!post || !post->voteInfoAndResult || !post->voteInfoAndResult->voteInfo) return;
  if (selectedOptionIdArray.empty()) {
    showHint(MicroBlogComponentHelper::localizedString(kVoteNothingChosenKey));
    return;
  }
  const auto owner = controller();
  if (owner) QYVToastHud::instance()->showWithLable(true, "", "", owner->view());
  // Everything the background block needs is read here and captured by value, so it never reaches
  // into the handler or its controller from the global queue. The handler itself is captured
  // weakly, so a pending vote does not keep it alive.
  const std::string voteId = post->voteInfoAndResult->voteInfo->vote_id.value_or("");
  // Any vote type other than 0 is cast as multiple choice.
  const bool multiple = post->voteInfoAndResult->voteInfo->vote_type != 0;
  const std::uint64_t org = orgId(), vorg = vOrgId();
  std::weak_ptr<MicroBlogBaseCellHandler> weak = weak_from_this();
  // The cast stays empty both when there is no vote service and when casting fails; the main-queue
  // part treats the two alike and shows the parsed error.
  plat::DispatchQueue::global()->async([weak, post, voteId, multiple, selectedOptionIdArray, org, vorg] {
    plat::Error error;
    std::optional<MicroblogVoteCast> cast;
    if (const auto service = MicroblogServiceManager::currentManager()->voteService())
      cast = castMicroblogVote(*service, voteId, selectedOptionIdArray, multiple, org, vorg, &error);
    plat::DispatchQueue::main()->async([weak, post, voteId, cast, error] {
      const auto self = weak.lock();
      if (!self) return;
      // The progress display is hidden before any hint is shown. Both use the same hud instance
      // and the same view, so hiding later could take the hint away too.
      if (const auto owner = self->controller()) QYVToastHud::instance()->hide(true, owner->view());
      if (!cast) {
        self->showHint(MicroBlogComponentHelper::parseError(error));
        return;
      }
      // The lists that hold the post take the cast (its votes and voters as the service has them).
      auto change = MicroblogNotificationObject::initWithVoteID(voteId, cast->results);
      change->voterCount = cast->voters;
      plat::NotificationCenter::defaultCenter()->post(mb_notification::kPostVoteSuccess, plat::Value(change));
      // The pointers are checked again because the post is shared and time has passed since the
      // tap. The count is the total computed from the returned results, not the old count plus
      // one, so votes cast by others in the meantime are included.
      if (post->voteInfoAndResult && post->voteInfoAndResult->voteInfo)
        post->voteInfoAndResult->voteInfo->vote_count = microblogVoteTotal(cast->results);
      self->showHint(MicroBlogComponentHelper::localizedString(kVoteSuccessKey));
    });
  });
}

// Presents the photo browser over the controller; showIndex must be a position in images. The
// image views are not used here.
void MicroBlogBaseCellHandler::jumpToLookBigImage(const std::vector<MicroBlogImage>& images, long showIndex,
                                                  const std::vector<plat::ViewPtr>&) {
  const auto owner = controller();
  if (!owner || images.empty()) return;
  // The two lists are filled in step, so one index means the same picture in both, and showIndex
  // fits either.
  std::vector<plat::Value> big, small;
  for (const auto& image : images) {
    big.push_back(plat::URLObject::value(image.image_big));
    small.push_back(plat::URLObject::value(image.image_small));
  }
  multiPhotoController_ = QYVMultiPhotoController::initWithImage(big, small);
  // shared_from_this() requires that a shared_ptr already owns the handler; it throws for a
  // handler on the stack or one still under construction.
  multiPhotoController_->setActionDelegate(
      std::static_pointer_cast<QYVMultiPhotoControllerActionDelegate>(shared_from_this()));
  multiPhotoController_->setPhotoIndex(showIndex);
  multiPhotoController_->setNavigationBarHidden(true, false);
  owner->presentViewController(multiPhotoController_, false);
}

void MicroBlogBaseCellHandler::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  browser.dismissViewController(false);
}

// A tap on the picture closes the browser by the same route as its close action, so a derived
// handler that overrides closing changes both. The index does not matter.
void MicroBlogBaseCellHandler::singleClickForQYVMultiPhotoController(long) {
  if (multiPhotoController_) closeQYVMultiPhotoController(*multiPhotoController_);
}

void MicroBlogBaseCellHandler::longPressForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->defaultLongPressHandle();
}

// Plays a local copy if there is one, otherwise the address the content service gives for the
// video id.
void MicroBlogBaseCellHandler::clickVideo(const std::shared_ptr<MicroblogVideo>& video) {
  if (!video) return;
  std::string localPath;
  if (!video->videoId.empty()) {
    // A name from a post that is no single file-name component gets no local copy.
    localPath = MicroBlogComponentHelper::videoPathByName(video->videoId).value_or("");
  } else {
    localPath = video->video.filePath;
  }
  // This overload of is_regular_file reports trouble through the error code instead of throwing,
  // so an unreadable path simply counts as no local copy.
  std::error_code ignored;
  std::string address;
  // The local file is tried first. With an id but no file on disk, the player gets the remote
  // address and also the local path as its download path. With neither file nor id the address
  // stays empty.
  if (!localPath.empty() && std::filesystem::is_regular_file(localPath, ignored)) {
    address = "file://" + localPath;
  } else if (!video->videoId.empty()) {
    address = CSDentry::getDownURLWithSession("", video->videoId, "", 0).value_or("");
  }
  auto player = std::make_shared<QYVVideoPlayViewController>(address);
  player->setDownloadPath(localPath);
  push(player);
}

// Leaves the queue alone unless the network check passes. The queue is picked by the organisation
// pair, so the handler has to sit on a page of the same organisation as the post.
void MicroBlogBaseCellHandler::resendMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post || !MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  if (const auto queue = MicroblogSendQueue::sendMangerWithOrgId(orgId(), vOrgId()))
    queue->resendWeiboWithUIMicroblog(post);
}

void MicroBlogBaseCellHandler::deleteMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post) return;
  // A post of type 2 is taken out of the send queue and announced as deleted at once, without
  // asking the server. Other posts go to the service, and their announcement waits for the reply.
  if (post->type == 2) {
    if (const auto queue = MicroblogSendQueue::sendMangerWithOrgId(orgId(), vOrgId()))
      queue->removeMicroblog(post);
    postChange(mb_notification::kDeleteMicroBlog, post->microblog.microBlogID);
    return;
  }
  const auto owner = controller();
  deleteSuccessMicroblog(post, owner ? owner->view() : nullptr);
}

// Deletes the post on the server. The callbacks capture the id and a weak view but not the
// handler, so the lists are told even if the page has been closed, and a pending request does not
// keep the view alive.
void MicroBlogBaseCellHandler::deleteSuccessMicroblog(const std::shared_ptr<UIMicroblogInfo>& post,
                                                      const plat::ViewPtr& view) {
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!post || !service) return;
  const std::string id = post->microblog.microBlogID;
  std::weak_ptr<plat::View> weakView = view;
  service->deleteMicroBlog(
      id, orgId(), vOrgId(),
      [id, weakView](const std::optional<MicroblogInfo>&) {
        if (const auto shown = weakView.lock())
          QYVToastHud::instance()->show(true, MicroBlogComponentHelper::localizedString(kDeletedKey), shown,
                                        QYVToastHud::kInViewDelay);
        postChange(mb_notification::kDeleteMicroBlog, id);
      },
      [id, weakView](const plat::Error& error) {
        // If the error shows that the post no longer exists, the lists drop it just as after a
        // success. Other errors leave it in place. The message is shown in both cases.
        if (!MicroBlogCommonMethods::microblogExistsWithError(error))
          postChange(mb_notification::kDeleteMicroBlog, id);
        MicroBlogCommonMethods::showMicroblogError(error, weakView.lock());
      });
}

void MicroBlogBaseCellHandler::forwardMicroblog(const std::shared_ptr<UIMicroblogInfo>& post,
                                                const std::string& userName) {
  if (!post) return;
  // The user id is that of the post's author, while the name comes from the cell, since it is
  // passed in separately.
  push(MicroblogScreenFactory::create(
      kEditScreen, plat::Value::dictionary({{"forwardMicroblog", plat::Value(post)},
                                            {"userId", plat::Value(post->microblog.userID)},
                                            {"userName", plat::Value(userName)}})));
}

// A post that already has comments opens its detail page so they can be read first; one with 0
// comments goes straight to the comment editor.
void MicroBlogBaseCellHandler::commentMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post) return;
  if (post->microblog.commentNumber != 0) {
    push(MicroblogScreenFactory::create(
        kDetailScreen, plat::Value::dictionary({{"microblogId", plat::Value(post->microblog.microBlogID)},
                                                {"uiMicroblog", plat::Value(post)}})));
    return;
  }
  push(MicroblogScreenFactory::create(kEditScreen,
                                      plat::Value::dictionary({{"commentMicroblog", plat::Value(post)}})));
}

void MicroBlogBaseCellHandler::favoriteMicroBlog(const std::shared_ptr<UIMicroblogInfo>& post,
                                                 const std::string& userName, std::int64_t countChange) {
  if (post) mb_favoriteMicroblogWithCount(post, userName, countChange);
}

// Flips the praise state at once and asks the server afterwards, which lets the cell respond
// without waiting. The failure callback undoes the flip.
void MicroBlogBaseCellHandler::praiseMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  // This check must stay ahead of the flip: without a service no request goes out, and no callback
  // would ever put the state back.
  if (!post || !service) return;
  auto& record = post->microblog;
  record.isPraised = !record.isPraised;
  // Keeps the state this tap asked for. The record is shared and may change again before the
  // reply, so the callbacks compare against this copy.
  const bool praised = record.isPraised;
  const std::string id = record.microBlogID;
  const std::uint64_t author = record.userID;
  const std::uint64_t uid = MicroBlogComponentHelper::currentUid();
  // Success changes nothing in the post, which already shows the new state; it only raises the
  // component event with the acting user, the post and its author.
  const auto succeeded = [praised, id, author, uid](const CmtIrtInterAction&) {
    KQPWendel::instance()->triggerEvent(
        plat::Value(), praised ? kPraiseEvent : kCancelPraiseEvent,
        plat::Value::dictionary(
            {{"uid", plat::Value(uid)}, {"id", plat::Value(id)}, {"puid", plat::Value(author)}}));
  };
  // A refused praise is not left showing as done: the state and the count go back and the other
  // lists hear the opposite change.
  const auto failed = [post, praised](const plat::Error&) {
    auto& shown = post->microblog;
    // If a later tap has already changed the state, this refusal is out of date and must not undo
    // it. For example, a praise is sent, the user cancels, then the praise fails: false differs
    // from true, so nothing is touched.
    if (shown.isPraised != praised) return;
    shown.isPraised = !praised;
    if (praised) {
      // Reverses the step the cell made on the count: 4 shown as 5 goes back to 4, and a refused
      // cancel goes from 4 shown as 3 back to 4. The test keeps the count from dropping below 0.
      if (shown.praiseNumber > 0) --shown.praiseNumber;
    } else {
      ++shown.praiseNumber;
    }
    postChange(praised ? mb_notification::kDeletePraise : mb_notification::kAddPraise, shown.microBlogID);
  };
  if (praised) {
    MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kPraiseEvent);
    auto body = microblog_praise::body(record, id);
    service->praiseObject(body, orgId(), vOrgId(), succeeded, failed);
    // Posted right after the request is issued rather than from the success callback, so other
    // lists show the change early. The failure callback's opposite notification takes it back.
    postChange(mb_notification::kAddPraise, id);
  } else {
    MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kCancelPraiseOperation);
    service->cancelPraiseObject("MICROBLOG", "OBJECT", id, orgId(), vOrgId(), succeeded, failed);
    postChange(mb_notification::kDeletePraise, id);
  }
}

// Opens the detail page of the original post inside a forward, building its detail model off the
// main thread.
void MicroBlogBaseCellHandler::origionalInfoClick(const std::shared_ptr<UIMicroblogInfo>& root) {
  if (!root) return;
  // Copied by value so the background work reads its own record while the shared post may still
  // change on the main thread.
  const MicroblogInfo record = root->microblog;
  const std::uint64_t org = orgId(), vorg = vOrgId();
  std::weak_ptr<MicroBlogBaseCellHandler> weak = weak_from_this();
  plat::DispatchQueue::global()->async([weak, record, org, vorg] {
    auto detail = UIMicroblogInfo::initWithMicroBlogInfoInDetailPage(record, org, vorg);
    plat::DispatchQueue::main()->async([weak, detail] {
      const auto self = weak.lock();
      // A handler that has gone away, or a model that could not be built, ends the tap silently.
      if (!self || !detail) return;
      self->push(MicroblogScreenFactory::create(
          kDetailScreen, plat::Value::dictionary({{"microblogId", plat::Value(detail->microblog.microBlogID)},
                                                  {"uiMicroblog", plat::Value(detail)}})));
    });
  });
}

void MicroBlogBaseCellHandler::onClickLBSAddressBtn(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post) return;
  // Opens the location component with the post's place. The parameters go onto the uri before the
  // page lookup, which is given that same uri.
  const auto uri = KQPPageUri::pageURIWithURL(kLocationPage);
  if (!uri) return;
  // A post without location data still opens the page, with four empty strings as parameters.
  const auto& geo = post->microblog.geoInfo;
  uri->setParam(plat::Value::dictionary({{"latitude", plat::Value(geo ? geo->latitude : "")},
                                         {"longitude", plat::Value(geo ? geo->longtitude : "")},
                                         {"city", plat::Value(geo ? geo->city : "")},
                                         {"address", plat::Value(geo ? geo->address : "")}}));
  const auto page = KQPWendel::instance()->getPage(uri);
  if (!page || !page->getController()) return;
  // The component's controller goes through push() rather than goPage(), so it appears on the same
  // navigation, animated and with the bottom bar hidden, like the microblog pages.
  push(page->getController());
}
