/*
 * Runs the message list of a chat page: it builds the title, the loading header, the new-messages
 * button and the unread banner, loads history a page at a time, and adds, replaces or removes rows
 * as messages come in. The rows live in the page's arrChatMsg, so methods that need them end early
 * once the page is gone. History loads run on background queues that hold the decorator weakly,
 * and their results are applied on the main queue. isLoading_, isAllLoaded_ and shouldLoad_ decide
 * when older messages are fetched, and the ConversationFamily values switch the behaviour per kind
 * of chat.
 */
#include "im/ui/chat/MessageContentDecorator.h"

#include <algorithm>
#include <cmath>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/cells/MessageCell.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/app/Application.h"
#include "platform/dispatch/MainRelease.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVTableViewUtil.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr double kTitleHeight = 44;
constexpr double kHeaderHeight = 40;
constexpr double kSpinnerSide = 20;
constexpr double kNoDisturbSide = 13;
constexpr double kNoDisturbGap = 5;

double screenWidth() {
  return kUIScreen_Width;
}

plat::Color skinOr(const std::string& key, const std::string& fallback) {
  const auto color = IMBundleManager::skinColor(key);
  return color ? *color : IMBundleManager::colorWithKey(fallback);
}

// Null for an index past the end, for a time row and for an empty message pointer, so callers may
// probe a neighbour such as i + 1 without a bounds check. The result points into the rows and is
// invalid once they change.
const IMSMessage::Ptr* messageAt(const IMChatRows& rows, std::size_t index) {
  if (index >= rows.size()) return nullptr;
  const auto* message = std::get_if<IMSMessage::Ptr>(&rows[index]);
  return message && *message ? message : nullptr;
}

// Compares with isEqual and not by pointer, so a message that arrives again as another object
// still finds its row.
bool sameMessage(const IMChatRow& row, const IMSMessage& message) {
  const auto* listed = std::get_if<IMSMessage::Ptr>(&row);
  return listed && *listed && (*listed)->isEqual(message);
}

// Takes the smallest path instead of the first element, so the order in which the table lists its
// visible rows does not matter. Callers turn the empty result into -1, which
// isFirstUnReadMsgPassWithFirstRow answers with false.
std::optional<long> firstVisibleRow(plat::TableView& table) {
  const auto visible = table.indexPathsForVisibleRows();
  if (visible.empty()) return std::nullopt;
  return std::min_element(visible.begin(), visible.end())->row;
}

std::optional<long> lastVisibleRow(plat::TableView& table) {
  const auto visible = table.indexPathsForVisibleRows();
  if (visible.empty()) return std::nullopt;
  return std::max_element(visible.begin(), visible.end())->row;
}

// A file already present is left alone, so the same rows can be checked again, for example when
// the network returns, without fetching everything twice.
void downloadMissing(const std::shared_ptr<IMSFile>& file) {
  if (file && !file->fileExist()) file->download();
}

// Fetches the thumbnail alone; the other picture of the couple is not touched here.
void downloadThumb(const std::shared_ptr<IMSPictureCoupleFile>& couple) {
  if (couple) downloadMissing(couple->thumbPicture);
}

// A view that lays its subviews out with a function of its own size.
class LaidOutView : public plat::View {
 public:
  std::function<void()> layout;
  void layoutSubviews() override {
    plat::View::layoutSubviews();
    if (layout) layout();
  }
};

}  // namespace

MessageContentDecorator::MessageContentDecorator(std::shared_ptr<IMSConversation> conversation,
                                                 ConversationFamily family)
    : conversation_(std::move(conversation)), family_(std::move(family)) {}

// The centre is given this raw address, so the registration must end before the object does.
MessageContentDecorator::~MessageContentDecorator() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Created on first use. The queue is serial, so a history load and a load of the unread span run
// one after the other.
const plat::DispatchQueuePtr& MessageContentDecorator::taskQueue() {
  if (!taskQueue_) taskQueue_ = plat::DispatchQueue::serial(kTaskQueueLabel);
  return taskQueue_;
}

// Without a conversation the result is empty, which firstLoadData takes as a short page and
// therefore as the end of the history.
std::vector<IMSMessage::Ptr> MessageContentDecorator::loadLastMessages() {
  return conversation_
             ? conversation_->getMessagesBefore(nullptr, static_cast<std::uint32_t>(pageMessageCount_))
             : std::vector<IMSMessage::Ptr>{};
}

// A null anchor must stop here: passed on to getMessagesBefore, it would ask for the last page, as
// loadLastMessages does, and not for older messages.
std::vector<IMSMessage::Ptr> MessageContentDecorator::loadMessagesEarlierThan(const IMSMessage::Ptr& anchor) {
  if (!conversation_ || !anchor) return {};
  return conversation_->getMessagesBefore(anchor, static_cast<std::uint32_t>(pageMessageCount_));
}

// The pointer leads into the page and is null when there is no page; use it at once and do not
// store it.
IMChatRows* MessageContentDecorator::rows() const {
  const auto page = controller();
  return page ? &page->arrChatMsg : nullptr;
}

std::shared_ptr<plat::TableView> MessageContentDecorator::table() const {
  const auto page = controller();
  return page ? page->tableView() : nullptr;
}

// Compares the number read from the sender's URI with the signed-in user's id, which is taken as 0
// when nobody is signed in. A message without a sender does not count as one's own.
bool MessageContentDecorator::isMine(const IMSMessage& message) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const std::uint64_t me = user ? user->uid() : 0;
  return message.sender && zxu_unsignedLongLongValue(message.sender->uriString()) == me;
}

// Also false for a message that is no system message, so callers test the message type first.
bool MessageContentDecorator::isShown(const IMSMessage& message) {
  const auto* system = dynamic_cast<const IMSSystemMessage*>(&message);
  return system && system->sysInfoDictionary()["isShow"].integerValue() != 0;
}

// ---- set-up

void MessageContentDecorator::viewDidLoad() {
  MessageDecorator::viewDidLoad();
  const auto page = controller();
  if (!page) return;
  const auto root = page->view();
  const auto tableView = page->tableView();
  const double width = root->bounds().width();
  const double height = root->bounds().height();

  configNavItemTitleView();
  std::weak_ptr<MessageContentDecorator> weakSelf = weak_from_this();
  // When the network returns, files still missing for the listed messages are fetched. The rows
  // are read on the main queue, where the loads also change them, and the weak pointer lets the
  // decorator go while the watch is armed.
  networkReturn_ = std::make_unique<plat::NetworkReturnWatch>([weakSelf] {
    plat::DispatchQueue::main()->async([weakSelf] {
      const auto self = weakSelf.lock();
      if (const auto* list = self ? self->rows() : nullptr) self->checkAudioAndPicture(*list);
    });
  });
  networkReturn_->arm();
  // A skin's chat background shows through a clear page and table.
  if (!page->needConfigSkin) root->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  if (tableView) {
    if (!page->needConfigSkin) tableView->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
    tableView->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
    auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {screenWidth(), kHeaderHeight}});
    header->setBackgroundColor(plat::Color::clearColor());
    refreshSpinner_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
    // The floor keeps the spinner on a whole point: a width of 375 gives (375 - 20) / 2 = 177.5,
    // placed at 177.
    refreshSpinner_->setFrame(
        {{std::floor((screenWidth() - kSpinnerSide) / 2), 10}, {kSpinnerSide, kSpinnerSide}});
    refreshSpinner_->setHidesWhenStopped(true);
    header->addSubview(refreshSpinner_);
    tableView->setTableHeaderView(header);
  }

  // The new-messages button, above the input bar at the bottom right.
  unreadContainerView_ = std::make_shared<plat::View>(plat::Rect{
      {width - kUnreadAreaSide, height - 2 * kUnreadAreaSide}, {kUnreadAreaSide, kUnreadAreaSide}});
  // Flexible left and top margins hold the area in the bottom right corner when the page's view
  // changes size.
  unreadContainerView_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleTopMargin);
  unreadView_ = std::make_shared<plat::BadgeView>();
  unreadContainerView_->addSubview(unreadView_);
  unreadButton_ = std::make_shared<plat::Button>();
  unreadButton_->setFrame({{0, 0}, {kUnreadAreaSide, kUnreadAreaSide}});
  unreadButton_->setBackgroundColor(plat::Color::clearColor());
  // shared_from_this needs a shared_ptr that already owns the decorator, so this set-up cannot
  // move into the constructor.
  unreadButton_->addTarget(shared_from_this(), &MessageContentDecorator::unreadButtonClick,
                           plat::kTouchUpInside);
  // Added after the badge, so the clear button lies over it and takes taps on the whole square.
  unreadContainerView_->addSubview(unreadButton_);
  // Hidden from the start, because setUnreadCount touches the view just when the count changes.
  unreadContainerView_->setHidden(true);
  if (tableView)
    root->insertSubviewAbove(unreadContainerView_, tableView);
  else
    root->addSubview(unreadContainerView_);

  // The unread-above banner, below the navigation bar.
  banner_ = IMToastBarView::init();
  banner_->delegate = std::static_pointer_cast<IMToastBarViewDelegate>(shared_from_this());
  banner_->setFrame({{0, kUIScreen_TopBarHeight}, {width, kBannerHiddenHeight}});
  banner_->setAutoresizingMask(plat::kFlexibleWidth);
  // Stays hidden until the first load hands its unread count to setLastUnReadCount.
  banner_->setHidden(true);
  if (tableView)
    root->insertSubviewAbove(banner_, tableView);
  else
    root->addSubview(banner_);
  page->lastUnReadContainerView = banner_;

  isAllLoaded_ = false;
  registerNotification();
  observe(plat::kApplicationWillEnterForegroundNotification, &MessageContentDecorator::appEnterForeground);
  observe(ConversationCoreMessageHandle::kMessageTooLongNotification,
          &MessageContentDecorator::onMessageTooLong);
  // Takes the unread count at once, before the page appears and marks its messages read; the
  // messages themselves are fetched in the background.
  firstLoadData();
  if (conversation_) conversation_->addConversationObserver(shared_from_this());
  observe(MessageViewController::kFontSizeNotification, &MessageContentDecorator::fontSizeNotification);
  observe(kMuteChangedName, &MessageContentDecorator::onConversationMuteStatusChange);
}

// Nests the name, the second line and the mute icon in an inner view, which layoutTitleView
// centres in the container. That way the three move as one group whatever their widths.
void MessageContentDecorator::configNavItemTitleView() {
  const auto page = controller();
  if (!page) return;
  auto container = std::make_shared<LaidOutView>();
  container->setFrame({{0, 0}, {screenWidth(), kTitleHeight}});
  container->setBackgroundColor(plat::Color::clearColor());
  titleInner_ = std::make_shared<plat::View>();
  titleInner_->setBackgroundColor(plat::Color::clearColor());
  container->addSubview(titleInner_);
  titleLable_ = std::make_shared<plat::Label>();
  titleLable_->setTextAlignment(plat::TextAlignment::Center);
  titleLable_->setTextColor(skinOr("chat_title_name_color", "color_1"));
  titleInner_->addSubview(titleLable_);
  onlineStateLable_ = std::make_shared<plat::Label>();
  onlineStateLable_->setTextAlignment(plat::TextAlignment::Center);
  onlineStateLable_->setFont(IMBundleManager::fontWithKey("character_8"));
  onlineStateLable_->setTextColor(skinOr("chat_title_online_color", "color_5"));
  // Zero height stands for no second line: layoutTitleView then gives the name the full 44 points.
  onlineStateLable_->setFrame({{0, kTitleHeight}, {0, 0}});
  titleInner_->addSubview(onlineStateLable_);
  noDisturbImageView_ =
      std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("chat_list_icon_not.png"));
  titleInner_->addSubview(noDisturbImageView_);
  titleContainer_ = container;
  // The decorator keeps the container, so a strong pointer inside the container's layout function
  // would form a cycle and neither would be freed.
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  container->layout = [weakSelf] {
    if (auto self = weakSelf.lock()) self->layoutTitleView();
  };
  // Whoever names the chat (a rename, a nickname that arrives, the typing notice), the title's
  // frame follows the words it holds.
  titleTextObservation_.observe(titleLable_, "text", 0, [weakSelf](const plat::KeyValueChange&) {
    if (const auto self = weakSelf.lock(); self && self->titleContainer_)
      self->titleContainer_->setNeedsLayout();
  });
  // Sets the icon's size from the current mute state; titleContainer_ is already set, so the
  // layout request reaches it.
  updateNoDisturbImageViewConstraint();
  page->navigationItem().setTitleView(container);
}

void MessageContentDecorator::layoutTitleView() {
  if (!titleContainer_ || !titleInner_) return;
  const double containerWidth = titleContainer_->bounds().width();
  const double onlineHeight = onlineStateLable_->frame().height();
  // The width is 0 while the chat is not muted, so the same sums serve both states; the gap of 5
  // stays reserved in either case.
  const double icon = noDisturbImageView_->frame().width();
  const double titleFits = std::min(titleLable_->sizeThatFits({containerWidth, kTitleHeight}).width,
                                    std::max(0.0, containerWidth - icon - kNoDisturbGap));
  // The inner view is as wide as its wider line: a second line longer than a short name ("Mobile"
  // under "Bob") widens it, the name staying centred above, rather than being cut.
  const double onlineFits =
      onlineHeight > 0 ? std::ceil(onlineStateLable_->sizeThatFits({containerWidth, onlineHeight}).width) : 0;
  const double innerWidth = std::min(containerWidth, std::max(titleFits + kNoDisturbGap + icon, onlineFits));
  const double titleWidth = std::max(0.0, innerWidth - kNoDisturbGap - icon);
  titleInner_->setFrame({{(containerWidth - innerWidth) / 2, 0}, {innerWidth, kTitleHeight}});
  titleLable_->setFrame({{0, 0}, {titleWidth, kTitleHeight - onlineHeight}});
  onlineStateLable_->setFrame({{0, kTitleHeight - onlineHeight}, {innerWidth, onlineHeight}});
  const double iconSide = noDisturbImageView_->frame().height();
  noDisturbImageView_->setFrame(
      {{titleWidth + kNoDisturbGap, (kTitleHeight - onlineHeight - iconSide) / 2}, {icon, iconSide}});
}

// Muting is shown by size alone: 13 points a side when muted, 0 when not. The origin is kept
// because layoutTitleView sets it.
void MessageContentDecorator::updateNoDisturbImageViewConstraint() {
  if (!noDisturbImageView_) return;
  const double side = conversation_ && conversation_->isMuteNotification() ? kNoDisturbSide : 0;
  noDisturbImageView_->setFrame({noDisturbImageView_->frame().origin, {side, side}});
  if (titleContainer_) titleContainer_->setNeedsLayout();
}

// Notices with another type code or about another conversation are ignored. The mute state is read
// again from the conversation, not from the notice.
void MessageContentDecorator::onConversationMuteStatusChange(const plat::Notification& notification) {
  const auto ui = uiNotificationOf(notification);
  if (!ui || ui->dwTypeCode != 2654) return;
  const auto changed = ui->exConversation();
  if (changed && conversation_ && changed->conversationID() == conversation_->conversationID())
    updateNoDisturbImageViewConstraint();
}

// ---- life cycle

void MessageContentDecorator::viewWillAppear(bool animated) {
  MessageDecorator::viewWillAppear(animated);
  resumeMessagesState();
  // An empty page name leaves this kind of chat out of the page log. viewWillDisappear makes the
  // same test, so that beginnings and ends stay paired.
  if (!family_.pageName.empty()) IMTrackEventManager::beginLogPageView(family_.pageName);
}

void MessageContentDecorator::viewWillDisappear(bool animated) {
  MessageDecorator::viewWillDisappear(animated);
  // The recent list is told when the page is leaving for good, by dismissal or pop. A page pushed
  // on top also makes this one disappear, but sends no notice.
  const auto page = controller();
  if (page && (page->isBeingDismissed() || page->isMovingFromParentViewController()))
    controllerWillPopToParent();
  if (!family_.pageName.empty()) IMTrackEventManager::endLogPageView(family_.pageName);
}

void MessageContentDecorator::viewDidAppear(bool animated) {
  MessageDecorator::viewDidAppear(animated);
  // The first load takes the unread state (banner and first unread message) before anything is
  // marked read; until it is done the marking waits for it.
  if (firstLoadDone_)
    markAllReadInBackground();
  else
    markReadAfterLoad_ = true;
}

// The task owns its own reference to the conversation, so the write is carried out even if the
// page closes meanwhile.
void MessageContentDecorator::markAllReadInBackground() {
  if (!conversation_) return;
  plat::DispatchQueue::global()->async([conversation = conversation_] {
    ZXU_LOG_IF_NOT_WRITTEN(conversation->setAllMessagesRead(),
                           "the stored messages read as unread until the next read mark");
  });
}

void MessageContentDecorator::removeFromParentViewController() {
  MessageDecorator::removeFromParentViewController();
  controllerWillPopToParent();
}

// Hands the last listed message to the recent list; rows without a message send nothing.
void MessageContentDecorator::controllerWillPopToParent() {
  if (const auto last = lastMessageRow()) notifyRecentChange(last);
}

// The notice goes to every open chat page, so the conversation id decides which page shows the
// toast.
void MessageContentDecorator::onMessageTooLong(const plat::Notification& notification) {
  const auto page = controller();
  if (!page || !conversation_ ||
      notification.userInfo["conversationId"].stringValue() != conversation_->conversationID())
    return;
  QYVToastHud::instance()->show(true,
                                IMBundleManager::localizedText("MessageContentDecorator_message_too_long"),
                                page->view(), QYVToastHud::kInViewDelay);
}

void MessageContentDecorator::appEnterForeground(const plat::Notification& /*notification*/) {
  resumeMessagesState();
}

// Runs when the page appears and when the app returns to the foreground. Rows that are not message
// cells, such as time tips, fail the cast and are skipped.
void MessageContentDecorator::resumeMessagesState() {
  const auto tableView = table();
  if (!tableView) return;
  for (const auto& cell : tableView->visibleCells())
    if (const auto messageCell = std::dynamic_pointer_cast<MessageCell>(cell))
      messageCell->resumeMessageState();
}

// The history button takes its font size when it is built, so it is built again. Before everything
// is loaded the header holds a spinner, which has no text to resize.
void MessageContentDecorator::fontSizeNotification(const plat::Notification& /*notification*/) {
  if (isAllLoaded_) changeToLoadMoreHeaderView();
}

void MessageContentDecorator::leftHeaderButtonClick() {
  if (family_.backEvent.empty()) return MessageDecorator::leftHeaderButtonClick();
  IMTrackEventManager::trackingEventName(family_.backEvent, "返回");
}

void MessageContentDecorator::avatarDidClickOnMessage(const IMSMessage::Ptr& message) {
  const auto page = controller();
  if (!page || !message) return;
  page->view()->endEditing(true);
  IMSComponent::triggerAvatarClick(zxu_unsignedLongLongValue(message->sender->uriString()), page);
}

// False tells the cell that no avatar was drawn at this level.
bool MessageContentDecorator::setAvatarImageViewCustomized(CircleAvatarView& /*avatar*/,
                                                           const IMSMessage::Ptr& /*message*/) {
  return false;
}

// The menu would stay in place while the rows move away under it, so it is closed, and the bubbles
// on screen lose their highlight with it.
void MessageContentDecorator::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  MessageDecorator::scrollViewWillBeginDragging(scrollView);
  plat::MenuController::sharedMenuController().setMenuVisible(false, true);
  if (const auto tableView = table())
    for (const auto& cell : tableView->visibleCells())
      if (const auto messageCell = std::dynamic_pointer_cast<MessageCell>(cell))
        messageCell->chatContentView()->setContentBackgroundHighlighted(false);
}

// ---- loading

void MessageContentDecorator::firstLoadData() {
  // Set before the background task starts, so that scrolling during the first load cannot start a
  // second one.
  isLoading_ = true;
  if (const auto page = controller())
    if (const auto head = page->imDecoratorController()) head->didBeginLoadData();
  const unsigned long unread = conversation_ ? conversation_->unreadMessageAmount() : 0;
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  plat::DispatchQueue::global()->async([weakSelf, unread] {
    IMSMessage::Ptr firstUnread;
    std::vector<IMSMessage::Ptr> messages;
    long pageCount = kPageMessageCount;
    {
      auto self = weakSelf.lock();
      if (!self) return;
      pageCount = self->pageMessageCount_;
      // The earliest unread message must be fetched before the messages are marked read, which is
      // why the mark waits for firstLoadDone_.
      if (unread != 0 && self->conversation_) firstUnread = self->conversation_->getEarliestUnreadMessage();
      messages = self->loadLastMessages();
      // A page closed during the load leaves its last reference here, off the main thread.
      plat::releaseOnMain(std::move(self));
    }
    // A short page means that nothing older is left. With a page size of 20, 19 messages end the
    // history; exactly 20 leave it open, and if no more exist the next load returns none and
    // closes it.
    const bool allLoaded = static_cast<long>(messages.size()) < pageCount;
    IMChatRows newRows;
    if (!messages.empty()) {
      // The time rows depend on neighbouring messages, so the messages are put in order before
      // they are split.
      sortMessages(messages);
      newRows = splitChatArrayWithNewTimeline(messages);
    }
    plat::DispatchQueue::main()->async(
        [weakSelf, firstUnread, allLoaded, unread, newRows = std::move(newRows)] {
          const auto self = weakSelf.lock();
          const auto page = self ? self->controller() : nullptr;
          if (!page) return;
          self->firstLoadDone_ = true;
          // The unread count and the first unread message are in hand by now, so the read mark
          // held back by viewDidAppear can no longer spoil them.
          if (self->markReadAfterLoad_) {
            self->markReadAfterLoad_ = false;
            self->markAllReadInBackground();
          }
          self->firstUnReadMsg_ = firstUnread;
          self->isAllLoaded_ = self->isAllLoaded_ || allLoaded;
          self->isLoading_ = false;
          const auto head = page->imDecoratorController();
          // An empty chat still gets the history button and its unread count, and the loading
          // state is ended on this path too.
          if (newRows.empty()) {
            self->changeToLoadMoreHeaderView();
            if (head) head->didEndLoadData();
            self->setLastUnReadCount(unread);
            return;
          }
          page->arrChatMsg = newRows;
          if (self->isAllLoaded_) self->changeToLoadMoreHeaderView();
          const auto tableView = page->tableView();
          tableView->reloadData();
          // The content size is read just below, so the new rows must be laid out first.
          tableView->layoutIfNeeded();
          const auto inset = tableView->contentInset();
          const double content = tableView->contentSize().height;
          const double frame = tableView->frame().height();
          // Jumps to the newest row when the rows overflow the table; a short chat stays at the
          // top. Content 1000, frame 600 and insets of 64 and 50 give 1114 > 600, so the offset
          // becomes 1000 - 600 + 50 = 450.
          if (content + inset.top + inset.bottom > frame)
            tableView->setContentOffset({tableView->contentOffset().x, content - frame + inset.bottom});
          self->checkAudioAndPicture(newRows);
          self->checkEffect(newRows);
          if (head) head->didEndLoadData();
          // Comes after the reload and the jump, because the banner decision looks at the rows on
          // screen.
          self->setLastUnReadCount(unread);
          self->notifyRecentChangeLastMsg();
        });
  });
}

void MessageContentDecorator::scrollViewDidScroll(plat::ScrollView& scrollView) {
  MessageDecorator::scrollViewDidScroll(scrollView);
  // The unread part: the count only shrinks as new messages come into view.
  const auto tableView = table();
  const auto* list = rows();
  if (tableView && list) {
    const long count = static_cast<long>(list->size());
    // With 30 rows and row 27 the last one visible, 2 rows lie below, so a count of 5 drops to 2.
    // Time rows are counted as well, which makes this an upper limit.
    if (const auto last = lastVisibleRow(*tableView)) {
      const long below = std::max(0L, count - *last - 1);
      if (unreadCount_ >= static_cast<unsigned long>(below))
        setUnreadCount(static_cast<unsigned long>(below));
    }
    const long first = firstVisibleRow(*tableView).value_or(-1);
    std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
    // The check runs on a later turn of the main queue. The row count goes along so that it can
    // tell whether the list has changed since the first row was measured.
    plat::DispatchQueue::main()->async([weakSelf, first, count] {
      const auto self = weakSelf.lock();
      if (!self || !self->banner_ || self->banner_->isHidden()) return;
      if (self->isFirstUnReadMsgPassWithFirstRow(first, count)) self->lastUnReadContainerViewShow(false);
    });
  }
  // The loading part.
  if (!isLoading_ && !isAllLoaded_ && scrollView.contentOffset().y < 1) {
    if (refreshSpinner_) refreshSpinner_->startAnimating();
    // This arms the load. It starts when the drag or the deceleration ends, so that rows are not
    // inserted while the finger still moves the table.
    shouldLoad_ = true;
  }
}

void MessageContentDecorator::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  MessageDecorator::scrollViewDidEndDecelerating(scrollView);
  // If a finger is down again the flag stays set, and the end of that drag starts the load.
  // Clearing it first makes one arming start one load.
  if (shouldLoad_ && !scrollView.isTracking()) {
    shouldLoad_ = false;
    startLoading();
  }
}

void MessageContentDecorator::scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) {
  MessageDecorator::scrollViewDidEndDragging(scrollView, decelerate);
  // When the table will go on moving, scrollViewDidEndDecelerating takes over.
  if (shouldLoad_ && !decelerate && !scrollView.isDecelerating()) {
    shouldLoad_ = false;
    startLoading();
  }
}

// A jump to the top comes without a drag, so neither of the two end callbacks can be relied on and
// the load starts here.
void MessageContentDecorator::scrollViewDidScrollToTop(plat::ScrollView& scrollView) {
  MessageDecorator::scrollViewDidScrollToTop(scrollView);
  if (!isLoading_ && !isAllLoaded_) startLoading();
}

void MessageContentDecorator::startLoading() {
  isLoading_ = true;
  if (refreshSpinner_) refreshSpinner_->startAnimating();
  downHistoryMsg();
}

// Swaps the spinner header for the history button once everything is loaded, so isAllLoaded_ must
// be up to date before this is called.
void MessageContentDecorator::stopLoading() {
  isLoading_ = false;
  if (refreshSpinner_) refreshSpinner_->stopAnimating();
  if (isAllLoaded_) changeToLoadMoreHeaderView();
}

void MessageContentDecorator::downHistoryMsg() {
  const auto* list = rows();
  // The anchor is the earliest loaded message: a time-line row may stand at row 1.
  IMSMessage::Ptr anchor;
  if (list && list->size() >= 2)
    for (std::size_t i = 1; i < list->size() && !anchor; ++i)
      if (const auto* message = messageAt(*list, i)) anchor = *message;
  // Ending the load matters here: isLoading_ would otherwise stay true and block later loads.
  if (!anchor) return stopLoading();
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  taskQueue()->async([weakSelf, anchor] {
    std::vector<IMSMessage::Ptr> messages;
    long pageCount = kPageMessageCount;
    {
      // The strong reference lives for this block alone, so the page can close during the rest of
      // the task; releaseOnMain keeps a last release off this queue.
      auto self = weakSelf.lock();
      if (!self) return;
      pageCount = self->pageMessageCount_;
      messages = self->loadMessagesEarlierThan(anchor);
      plat::releaseOnMain(std::move(self));
    }
    const bool allLoaded = static_cast<long>(messages.size()) < pageCount;
    IMChatRows earlier;
    if (!messages.empty()) earlier = splitChatArrayWithNewTimeline(messages);
    plat::DispatchQueue::main()->async([weakSelf, allLoaded, earlier = std::move(earlier)] {
      const auto self = weakSelf.lock();
      const auto page = self ? self->controller() : nullptr;
      if (!page) return;
      // Raised before stopLoading, which reads it to choose the header. A full page leaves it as
      // it is.
      if (allLoaded) self->isAllLoaded_ = true;
      self->stopLoading();
      if (earlier.empty()) return;
      reduceRepeatTimeLine(page->arrChatMsg, earlier);
      // The new rows stand above those being read; after a plain reload with the same offset, the
      // visible messages would jump.
      qyv_reloadDataWithoutScroll(*page->tableView());
      // Just the added rows are checked, as the others were handled when they were loaded or
      // received.
      self->checkAudioAndPicture(earlier);
      self->checkEffect(earlier);
    });
  });
}

// Builds a new header and button on each call, so it also serves to apply a changed font size. At
// a width of 375 the button starts at (375 - 200) / 2 = 87.5.
void MessageContentDecorator::changeToLoadMoreHeaderView() {
  const auto tableView = table();
  if (!tableView) return;
  // Centred in the table, which may be wider than the screen's nominal width.
  const double width = tableView->bounds().width() > 0 ? tableView->bounds().width() : screenWidth();
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kHeaderHeight}});
  header->setBackgroundColor(plat::Color::clearColor());
  header->setAutoresizingMask(plat::kFlexibleWidth);
  loadMoreButton_ = std::make_shared<plat::Button>();
  loadMoreButton_->setFrame({{(width - 200) / 2, 5}, {200, 30}});
  loadMoreButton_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin);
  plat::TextAttributes attributes;
  attributes.font = plat::Font::systemFont(13 + IMBundleManager::getSettingFontIndex());
  attributes.foregroundColor = skinOr("chat_more_history_color", "color_3");
  attributes.underlineStyle = 1;
  const std::string title = IMBundleManager::localizedText("MessageContent_LoadMoreHistory");
  loadMoreButton_->setTitle(title);
  loadMoreButton_->setAttributedTitle(plat::AttributedString(title, attributes));
  loadMoreButton_->addTarget(shared_from_this(), &MessageContentDecorator::onClickLoadMoreHistoryBtn,
                             plat::kTouchUpInside);
  header->addSubview(loadMoreButton_);
  tableView->setTableHeaderView(header);
}

void MessageContentDecorator::onClickLoadMoreHistoryBtn() {
  const auto page = controller();
  if (!page || !conversation_) return;
  const auto roam = IMRoamMessagePage::imui_roamControllerWithConvId(conversation_->conversationID());
  if (!roam) return;
  if (const auto navigation = page->navigationController()) navigation->pushViewController(roam, true);
}

// Copies the message pointers before leaving the calling thread, because the list may belong to
// the page and change while the downloads are started.
void MessageContentDecorator::checkAudioAndPicture(const IMChatRows& list) {
  std::vector<IMSMessage::Ptr> messages;
  for (const auto& row : list)
    if (const auto* message = std::get_if<IMSMessage::Ptr>(&row); message && *message)
      messages.push_back(*message);
  if (messages.empty()) return;
  plat::DispatchQueue::global()->async([messages = std::move(messages)] {
    for (const auto& message : messages)
      checkMessage(message);
  });
}

// Audio is fetched whole, while pictures, videos, articles, rich texts and links fetch thumbnails.
// Messages of other types fall through with nothing to do. It uses no decorator state, so
// background queues may call it.
void MessageContentDecorator::checkMessage(const IMSMessage::Ptr& message) {
  if (!message) return;
  if (const auto* audio = dynamic_cast<const IMSAudioMessage*>(message.get())) {
    downloadMissing(audio->audioFile);
  } else if (const auto* picture = dynamic_cast<const IMSPictureMessage*>(message.get())) {
    downloadThumb(picture->pictureCoupleFile);
  } else if (const auto* video = dynamic_cast<const IMSVideoMessage*>(message.get())) {
    downloadThumb(video->pictureCoupleFile);
  } else if (const auto* article = dynamic_cast<const IMSArticleMessage*>(message.get())) {
    for (const auto& item : article->items)
      downloadThumb(item.pictureCouple);
  } else if (const auto* rich = dynamic_cast<const IMSRichMessage*>(message.get())) {
    for (const auto& item : rich->items)
      if (const auto* couple = std::get_if<std::shared_ptr<IMSPictureCoupleFile>>(&item))
        downloadThumb(*couple);
  } else if (const auto* link = dynamic_cast<const IMSLinkMessage*>(message.get())) {
    downloadThumb(link->pictureCoupleFile);
  }
}

// Starts at most one effect, for the newest unread text that has one. The rows are captured by
// value, so the list may change during the walk.
void MessageContentDecorator::checkEffect(const IMChatRows& list) {
  const auto page = controller();
  if (!page || list.empty()) return;
  std::weak_ptr<MessageViewController> weakPage = page;
  plat::DispatchQueue::global()->async([weakPage, list] {
    for (auto row = list.rbegin(); row != list.rend(); ++row) {
      const auto* message = std::get_if<IMSMessage::Ptr>(&*row);
      if (!message || !*message) continue;
      // Going from new to old, the first read message ends the search; the messages above it are
      // taken as read too.
      if ((*message)->isRead) return;
      const auto* text = dynamic_cast<const IMSTextMessage*>(message->get());
      if (!text) continue;
      auto target = weakPage.lock();
      if (!target) return;
      const bool started = target->checkMsgEffect(text->text);
      // The page may have been closed during the check, and this could then be its last reference.
      plat::releaseOnMain(std::move(target));
      if (started) return;
    }
  });
}

// Searches from the end and steps over time rows and empty pointers; null when no message is
// listed.
IMSMessage::Ptr MessageContentDecorator::lastMessageRow() const {
  const auto* list = rows();
  if (!list) return nullptr;
  for (auto row = list->rbegin(); row != list->rend(); ++row)
    if (const auto* message = std::get_if<IMSMessage::Ptr>(&*row); message && *message) return *message;
  return nullptr;
}

void MessageContentDecorator::notifyRecentChangeLastMsg() {
  if (const auto last = lastMessageRow()) notifyRecentChange(last);
}

// ---- new messages

void MessageContentDecorator::addNewMessage(const IMSMessage::Ptr& message) {
  const auto page = controller();
  if (!page || !message) return;
  // The replaced row must go before the new message is added: deleteReplaceMessage searches from
  // the end by replaceId and would otherwise find the new message itself.
  if (!message->replaceId().empty()) deleteReplaceMessage(message);
  auto& list = page->arrChatMsg;
  list.push_back(message);
  bool tip = false;
  if (list.size() == 1) {
    tip = true;
  } else {
    const auto& above = list[list.size() - 2];
    // A time-line marker does not stand in for a time text, so a message right after one gets its
    // own tip.
    if (std::holds_alternative<std::shared_ptr<IMTimeLine>>(above)) {
      tip = true;
    } else if (const auto* previous = messageAt(list, list.size() - 2)) {
      // Unsigned on purpose: a message older than the one above always gets a tip.
      tip = messageSeconds(*message) - messageSeconds(**previous) > kTimeTipGapSeconds;
    }
  }
  // The tip goes in ahead of the message just pushed: [a, b, new] becomes [a, b, tip, new].
  if (tip)
    list.insert(list.end() - 1, chatTimeStamp(plat::Date{static_cast<double>(messageSeconds(*message))}));
  const auto tableView = page->tableView();
  tableView->reloadData();
  tableView->layoutIfNeeded();
  const long count = static_cast<long>(list.size());
  // This is the row that was last before the message came. After 10 rows, a message with a tip
  // makes 12 and 12 - 3 = 9; without a tip it makes 11 and 11 - 2 = 9. For the very first message
  // the result is negative.
  const long probe = tip ? count - 3 : count - 2;
  // The reader counts as being at the bottom when the former last row starts above the table's
  // lower edge. With a frame 600 high and that row at 1500, an offset of 950 gives 550 and
  // scrolls; an offset of 800 gives 700 and leaves the reader in place.
  const bool atBottom = probe < 0 || tableView->rectForRow(plat::IndexPath::forRow(probe, 0)).origin.y -
                                             tableView->contentOffset().y <
                                         tableView->frame().height();
  if (atBottom) {
    tableView->scrollToRow(plat::IndexPath::forRow(count - 1, 0), plat::TableView::ScrollPosition::Bottom,
                           true);
    setUnreadCount(0);
  } else if (!isMine(*message)) {
    // While the reader is further up, messages from others raise the count; one's own do not.
    setUnreadCount(unreadCount_ + 1);
  }
  plat::DispatchQueue::global()->async([message] { checkMessage(message); });
}

// Removes the newest row with the same replaceId, and its time tip when no other message needs it.
// Older rows with that id stay.
void MessageContentDecorator::deleteReplaceMessage(const IMSMessage::Ptr& message) {
  const auto page = controller();
  if (!page) return;
  auto& list = page->arrChatMsg;
  // The test comes before the decrement, so the unsigned index covers row 0 and does not wrap.
  for (std::size_t i = list.size(); i-- > 0;) {
    const auto* listed = messageAt(list, i);
    if (!listed || (*listed)->replaceId() != message->replaceId()) continue;
    const bool followedByMessage = messageAt(list, i + 1) != nullptr;
    // In [tip, A, B], replacing A keeps the tip for B, and replacing B keeps it because A stands
    // above. In [C, tip, A], replacing A removes the tip as well. Row 0 is taken to be a time row,
    // so i == 1 needs no look at it.
    const bool dropTip = i >= 1 && !followedByMessage && (i == 1 || !messageAt(list, i - 1));
    std::vector<plat::IndexPath> gone;
    if (dropTip) gone.push_back(plat::IndexPath::forRow(static_cast<long>(i - 1), 0));
    gone.push_back(plat::IndexPath::forRow(static_cast<long>(i), 0));
    // The paths above use the old row numbers, so they are collected first. The list is shortened
    // before the table is told, so that it already has its new length when the table asks for it.
    list.erase(list.begin() + static_cast<long>(dropTip ? i - 1 : i),
               list.begin() + static_cast<long>(i + 1));
    page->tableView()->deleteRows(
        gone, isMine(*message) ? plat::TableView::RowAnimation::Right : plat::TableView::RowAnimation::Left);
    return;
  }
}

// Puts the recalled message in the place of the listed one; the number of rows stays the same. An
// audio message also has its playback stopped, because it can no longer be listened to from its
// row.
void MessageContentDecorator::onRecallMessage(const Message& message) {
  const auto page = controller();
  if (!page || !message || !conversation_ || message->conversationId != conversation_->conversationID())
    return;
  auto& list = page->arrChatMsg;
  for (auto row = list.rbegin(); row != list.rend(); ++row) {
    if (!sameMessage(*row, *message)) continue;
    *row = message;
    if (dynamic_cast<const IMSAudioMessage*>(message.get()))
      if (const auto audio = audioControlDelegate.lock()) audio->stopPlayAudio();
    page->tableView()->reloadData();
    return;
  }
}

void MessageContentDecorator::setUnreadCount(unsigned long count) {
  if (count == unreadCount_) return;
  // Stored before the views are tested, so the count is right even when the button has not been
  // built yet.
  unreadCount_ = count;
  if (!unreadView_ || !unreadContainerView_) return;
  if (count == 0) {
    unreadView_->setBadgeText("");
    unreadContainerView_->setHidden(true);
    return;
  }
  // 99 is shown as it is, 100 and above as 99+.
  unreadView_->setBadgeText(count < 100 ? std::to_string(count) : "99+");
  unreadContainerView_->setHidden(false);
}

// Clears the count at once and does not wait for the scroll to bring the rows into view.
void MessageContentDecorator::unreadButtonClick() {
  setUnreadCount(0);
  if (const auto tableView = table()) qyv_scrollsToBottom(*tableView, true);
}

void MessageContentDecorator::setLastUnReadCount(unsigned long count) {
  if (count == lastUnReadCount_) return;
  lastUnReadCount_ = count;
  const auto tableView = table();
  const auto* list = rows();
  if (!tableView || !list || !banner_) return;
  const long first = firstVisibleRow(*tableView).value_or(-1);
  const auto visible = tableView->indexPathsForVisibleRows().size();
  // No banner is needed when the unread messages fit on the screen and the first one is not above
  // it: 3 unread with 12 visible rows, for example. Visible rows include time rows, so the number
  // alone would not prove it.
  if (visible >= count && isFirstUnReadMsgPassWithFirstRow(first, static_cast<long>(list->size()))) return;
  banner_->setUnReadMsgCount(count);
  lastUnReadContainerViewShow(true);
}

void MessageContentDecorator::lastUnReadContainerViewShow(bool show) {
  if (!banner_) return;
  banner_->setHidden(!show);
  const auto frame = banner_->frame();
  banner_->setFrame({frame.origin, {frame.width(), show ? kBannerShownHeight : kBannerHiddenHeight}});
}

// More unread messages than one page means that the first of them was not in the first load. With
// a page size of 20, 35 unread are fetched first, while 12 are already listed and just need a
// scroll.
void MessageContentDecorator::onToastBarViewClick() {
  lastUnReadContainerViewShow(false);
  if (static_cast<long>(lastUnReadCount_) > pageMessageCount_)
    downUnReadMsg();
  else
    scrollToFirstUnReadMsg();
}

// True when the first unread message stands at firstRow or further down, after rows hidden by the
// navigation bar are skipped. allCount is the list length the caller measured firstRow with.
bool MessageContentDecorator::isFirstUnReadMsgPassWithFirstRow(long firstRow, long allCount) {
  const auto page = controller();
  if (!page || firstRow < 0 || allCount <= 0 || !firstUnReadMsg_) return false;
  const auto& list = page->arrChatMsg;
  const auto tableView = page->tableView();
  long i = firstRow;
  // Rows under the navigation bar do not count as seen.
  for (; i < static_cast<long>(list.size()); ++i) {
    // Another length means that rows were added or removed since then, so the index may point at a
    // different row and no answer can be given.
    if (static_cast<long>(list.size()) != allCount) return false;
    // The bar's bottom edge is measured in the page's view, so the row is converted to it. With an
    // edge at 64, a row starting at 40 is skipped even though part of it can be seen.
    const auto rect =
        tableView->convertRectTo(tableView->rectForRow(plat::IndexPath::forRow(i, 0)), page->view().get());
    if (rect.origin.y >= kNavigationBarBottom) break;
  }
  for (; i < static_cast<long>(list.size()); ++i) {
    if (static_cast<long>(list.size()) != allCount) return false;
    if (sameMessage(list[static_cast<std::size_t>(i)], *firstUnReadMsg_)) return true;
  }
  return false;
}

void MessageContentDecorator::scrollToFirstUnReadMsg() {
  const auto page = controller();
  if (!page || page->arrChatMsg.empty()) return;
  const auto& list = page->arrChatMsg;
  const long count = static_cast<long>(list.size());
  // The list length stands for not found, and is turned into row 0 below.
  long index = count;
  if (firstUnReadMsg_)
    for (long i = 0; i < count; ++i)
      if (sameMessage(list[static_cast<std::size_t>(i)], *firstUnReadMsg_)) {
        index = i;
        break;
      }
  // Includes the time row above the message: in [tip, A, tip, B] with B the first unread, row 2
  // goes to the top instead of row 3.
  long target = (index >= 1 && index < count && !messageAt(list, static_cast<std::size_t>(index - 1)))
                    ? index - 1
                    : index;
  if (target >= count) target = 0;
  page->tableView()->scrollToRow(plat::IndexPath::forRow(target, 0), plat::TableView::ScrollPosition::Top,
                                 true);
}

// Fetches the whole span between the earliest listed message and the first unread one, whatever
// its length, where downHistoryMsg takes one page.
void MessageContentDecorator::downUnReadMsg() {
  const auto page = controller();
  if (!page || page->arrChatMsg.size() < 2 || !firstUnReadMsg_ || !conversation_) return;
  IMSMessage::Ptr earliest;
  for (std::size_t i = 0; i < page->arrChatMsg.size() && !earliest; ++i)
    if (const auto* message = messageAt(page->arrChatMsg, i)) earliest = *message;
  if (!earliest) return;
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  // Everything the fetch needs is captured by value, so the decorator can go away meanwhile and is
  // looked up again for the result.
  taskQueue()->async([weakSelf, earliest, firstUnread = firstUnReadMsg_, conversation = conversation_] {
    auto messages = conversation->getMessagesFrom(earliest, firstUnread);
    IMChatRows earlier;
    if (!messages.empty()) earlier = splitChatArrayWithNewTimeline(messages);
    plat::DispatchQueue::main()->async([weakSelf, earlier = std::move(earlier)] {
      const auto self = weakSelf.lock();
      const auto page = self ? self->controller() : nullptr;
      if (!page) return;
      self->stopLoading();
      if (earlier.empty()) return;
      reduceRepeatTimeLine(page->arrChatMsg, earlier);
      qyv_reloadDataWithoutScroll(*page->tableView());
      self->checkAudioAndPicture(earlier);
      self->checkEffect(earlier);
      // Comes after the merge and the reload, because the first unread message has a row just from
      // then on.
      self->scrollToFirstUnReadMsg();
    });
  });
}

// ---- the shared message handling of the four kinds

void MessageContentDecorator::onMessageSend(const Message& message) {
  // Some kinds of chat do not follow sent messages here, and custom messages are passed on just by
  // the kinds that list them.
  if (!family_.observesSent || !message) return;
  if (message->messageType == IMSMessageTypeCustom && !family_.listsCustomMessages) return;
  notify_ReceiveMessage(message);
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] {} onMessageSend:{}", className(), message->messageKey);
}

void MessageContentDecorator::onMessageReceived(const Message& message) {
  if (!message) return;
  if (message->messageType == IMSMessageTypeCustom && !family_.listsCustomMessages) return;
  // System messages are listed when their isShow value is not 0; the others are dropped here
  // without a row or a read mark.
  if (message->messageType == IMSMessageTypeSystem && !isShown(*message)) return;
  notify_ReceiveMessage(message);
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] {} onMessageReceived:{}", className(), message->messageKey);
}

void MessageContentDecorator::onMessageFileTransmitStatusChanged(const Message& message,
                                                                 const std::shared_ptr<IMSFile>& file) {
  // Progress touches a cell on screen and no row, so kinds that do not track transfers lose
  // nothing from the list.
  if (!family_.tracksTransfers || !message || !controller()) return;
  updateVisibleCell(message, false, file);
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] {} onMessageFileTransmitStatusChanged:{}", className(),
                message->messageKey);
}

// Starts from the last visible cell, since recent messages are the likeliest to change, and stops
// at the first match. With status set the cell updates its sending state, otherwise the progress
// of the file. A message off screen changes nothing.
void MessageContentDecorator::updateVisibleCell(const IMSMessage::Ptr& message, bool status,
                                                const std::shared_ptr<IMSFile>& file) {
  const auto tableView = table();
  if (!tableView) return;
  const auto cells = tableView->visibleCells();
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
    const auto messageCell = std::dynamic_pointer_cast<MessageCell>(*cell);
    if (!messageCell || !messageCell->message() || !messageCell->message()->isEqual(*message)) continue;
    if (status)
      messageCell->updateMessageStatus(message);
    else
      messageCell->showFileTransmiting(message, file);
    return;
  }
}

// Refreshes the row of a message already listed, or adds a new one. A refreshed message returns
// early, so a status change neither starts an effect again nor writes another read mark.
void MessageContentDecorator::notify_ReceiveMessage(const IMSMessage::Ptr& message) {
  const auto page = controller();
  if (!page || !message || !conversation_ || message->conversationId != conversation_->conversationID())
    return;
  auto& list = page->arrChatMsg;
  // These kinds replace each equal row and then update one visible cell. The others replace the
  // newest equal row, and just for a message without a replaceId; one with it goes to
  // addNewMessage, which removes the earlier row.
  if (family_.replacesEveryEqualRow) {
    bool replaced = false;
    for (auto row = list.rbegin(); row != list.rend(); ++row)
      if (sameMessage(*row, *message)) {
        *row = message;
        replaced = true;
      }
    if (replaced) return updateVisibleCell(message, true, nullptr);
  } else if (message->replaceId().empty()) {
    for (auto row = list.rbegin(); row != list.rend(); ++row)
      if (sameMessage(*row, *message)) {
        *row = message;
        return updateVisibleCell(message, true, nullptr);
      }
  }
  addNewMessage(message);
  if (family_.checksEffects)
    if (const auto* text = dynamic_cast<const IMSTextMessage*>(message.get()))
      page->checkMsgEffect(text->text);
  // One's own messages are marked read just in the kinds that ask for it. The task keeps the
  // conversation and the message alive until the mark is written.
  if (family_.marksOwnRead || !isMine(*message))
    plat::DispatchQueue::global()->async([conversation = conversation_, message] {
      ZXU_LOG_IF_NOT_WRITTEN(conversation->setMessageRead(message),
                             "the stored message reads as unread until the next read mark");
    });
}

std::shared_ptr<UiNotification> MessageContentDecorator::uiNotificationOf(
    const plat::Notification& notification) {
  return notification.object.as<UiNotification>();
}

// An id that is missing or not a string does not match, nor does anything while there is no
// conversation.
bool MessageContentDecorator::isForThisConversation(const UiNotification& notification) const {
  const plat::Value id = notification.exData()["conversationId"];
  return conversation_ && id.isString() && id.stringValue() == conversation_->conversationID();
}

void MessageContentDecorator::postOnMain(std::shared_ptr<UiNotification> notification) {
  // The recent list reloads its table on every notice, so notices reach it on the main queue.
  if (plat::isMainThread()) return notification->postNotification();
  plat::DispatchQueue::main()->async([notification] { notification->postNotification(); });
}

void MessageContentDecorator::notifyRecentChange(const IMSMessage::Ptr& message) {
  MessageDecorator::notifyRecentChange(message);
  // A recentCode of 0 means that this kind sends no notice; the base class has been told in any
  // case.
  if (!message || family_.recentCode == 0) return;
  auto notice = UiNotification::initWithCode(family_.recentCode, 200);
  notice->setExMessage(message);
  postOnMain(std::move(notice));
}

// Brings the recent entry back in line with what is stored. If messages remain, the front one of
// the last page is sent as the newest; if none do, a notice with the second code is sent instead.
// Kinds without emptyHistoryCode leave it to the base class.
void MessageContentDecorator::checkRecentLastMessage(const IMSMessage::Ptr& message) {
  MessageDecorator::checkRecentLastMessage(message);
  if (!family_.emptyHistoryCode) return;
  const auto newest = loadLastMessages();
  std::shared_ptr<UiNotification> notice;
  if (!newest.empty()) {
    notice = UiNotification::initWithCode(family_.recentCode, 200);
    notice->setExMessage(newest.front());
  } else {
    notice = UiNotification::initWithCode(*family_.emptyHistoryCode, 200);
    // There is no message left to tell which chat is meant, so the conversation id goes along.
    notice->setExData(
        plat::Value::dictionary({{"conversationId", conversation_ ? conversation_->conversationID() : ""}}));
  }
  postOnMain(std::move(notice));
}
