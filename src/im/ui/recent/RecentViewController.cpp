/*
 * Keeps the list of recent conversations in one vector and shows it in a table, with optional
 * banner views stacked in a section above it. RecentSDK supplies the history. A change normally
 * goes through the vector, then sortRecentMessages, then reloadTable, which recounts the unread
 * total for the title, tab badge and application icon before it redraws the rows. A chain of
 * decorators receives the view life cycle calls, title changes and unread counts. Row taps, swipe
 * buttons and avatar clicks are mapped back to a conversation and passed to the SDK or to another
 * page.
 */
#include "im/ui/recent/RecentViewController.h"

#include <algorithm>
#include <iterator>

#include "components/main/KQPBadgeStatus.h"
#include "components/main/KQPMainConstants.h"
#include "container/KQPComponentBase.h"
#include "container/KQPPageUri.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chatsettings/ChatRemindViewController.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/RecentCommonDecorator.h"
#include "im/ui/recent/RecentConversationDecorator.h"
#include "im/ui/recent/RecentHeaderViewDecorator.h"
#include "im/ui/recent/RecentNetWorkStatusDecorator.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/recent/SoundMgr.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kFontSizeNotification = "IM_FONT_SIZE_NOTIFICATION";
// Fixed bar heights used to lay out the table and the empty view. With a view 667 high the table
// gets 667 - 64 = 603, and the empty view 667 - 64 - 44 - 49 = 510.
constexpr double kTopBars = 64, kTabBar = 49, kSearchBar = 44;

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

// Page actions are logged under the same event name, so the param text is what tells them apart.
// Changing one of those strings changes what is recorded.
void track(const std::string& param) {
  IMTrackEventManager::trackingEventName("IM_home_news", param);
}

}  // namespace

// Construction takes two steps because init() calls self(), which works only once a shared_ptr
// owns the object. A page built without this function has no decorator_, and many methods use that
// pointer without a check.
std::shared_ptr<RecentViewController> RecentViewController::create() {
  auto page = std::make_shared<RecentViewController>();
  page->init();
  return page;
}

std::shared_ptr<RecentViewController> RecentViewController::self() {
  return std::static_pointer_cast<RecentViewController>(shared_from_this());
}

// The decorators must exist before the history loads: loadHistoryData reaches decorator_ through
// the unread count and again at its end. No table exists yet at this point, so reloadRows returns
// early and the rows are first drawn from viewDidLoad.
void RecentViewController::init() {
  RecentSDK::shared()->addObserver(std::static_pointer_cast<IMSObserver>(self()));
  setupRecentDecorator();
  loadHistoryData();
}

// Works on the raw this pointer, since shared_from_this throws once the last owner is gone. The
// table is detached first because something else may still hold it and would otherwise call back
// into a destroyed page.
RecentViewController::~RecentViewController() {
  if (tableView_) {
    tableView_->setDelegate({});
    tableView_->setDataSource({});
  }
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  ZXU_LOG_DEBUG("RecentViewController released");
}

// Builds the chain from the inside out: each decorator is given the one made before it, and
// decorator_ keeps the outermost. The page is passed as a weak pointer because the page owns the
// chain, and a strong one would form a cycle that keeps both alive.
void RecentViewController::setupRecentDecorator() {
  const std::weak_ptr<RecentViewController> page = self();
  auto common = RecentDecorator::make<RecentCommonDecorator>(page, nullptr);
  auto header = RecentDecorator::make<RecentHeaderViewDecorator>(page, common);
  auto network = RecentDecorator::make<RecentNetWorkStatusDecorator>(page, header);
  decorator_ = RecentDecorator::make<RecentConversationDecorator>(page, network);
}

void RecentViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto defaults = plat::UserDefaults::standard();
  defaults->registerDefaults(plat::Value::dictionary({{IMBundleManager::kFontSizeDefaultsKey, 1}}));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  ChatRemindViewController::configDefaultSoundVibrate();
  headerViewCaches_.clear();
  decorator_->setNavTitle(text("RecentListView_lb_Title_Normal"), false);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  // While this flag is set, reloadRows only notes that a reload was asked for. The setup steps and
  // decorators below can then each request one, and the table is filled a single time when the
  // flag is cleared.
  holdingReloads_ = true;
  setupTableView();
  setupEmptyView();
  reloadRows();
  setupSearchBar();
  configSkin();
  decorator_->viewDidLoad();
  holdingReloads_ = false;
  if (reloadHeld_) reloadRows();
  // The callback holds the page weakly. A strong capture would keep the page alive for as long as
  // the callback is registered, and the destructor that unregisters it would not run.
  std::weak_ptr<RecentViewController> weak = self();
  plat::NotificationCenter::defaultCenter()->addObserver(self(), kFontSizeNotification,
                                                         [weak](const plat::Notification&) {
                                                           if (const auto page = weak.lock())
                                                             page->fontSizeNotification();
                                                         });
}

void RecentViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // Paired with endLogPageView in viewWillDisappear, which must use the same page name.
  IMTrackEventManager::beginLogPageView("RecentViewController");
  decorator_->viewWillAppear(animated);
}

void RecentViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  decorator_->viewDidAppear(animated);
}

void RecentViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("RecentViewController");
  decorator_->viewWillDisappear(animated);
}

void RecentViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  decorator_->viewDidDisappear(animated);
}

void RecentViewController::setupTableView() {
  const plat::Rect bounds = view()->bounds();
  // The page starts below the status and navigation bars (its view extends under the bottom edge
  // only); the stand-in lays every page under the bar, so the table keeps clear of it itself.
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kTopBars, bounds.size.width, bounds.size.height - kTopBars});
  // The table runs to the bottom edge of the view, so this inset lets the last row scroll clear of
  // the lowest 49 points. The scroll indicator gets the same inset to match.
  tableView_->setContentInset({0, 0, kTabBar, 0});
  tableView_->setScrollIndicatorInsets({0, 0, kTabBar, 0});
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self()));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self()));
  // The data source and delegate methods also answer for a second table, tagged
  // kHeaderToolsTableTag, and tell the two apart by this tag.
  tableView_->setTag(kListTableTag);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  view()->addSubview(tableView_);
}

// Needs tableView_ to be in place, and does nothing once the view exists. reloadRows calls it
// again on each real reload, so a list that becomes empty later still gets its view. From then on
// numberOfRows shows or hides it.
void RecentViewController::setupEmptyView() {
  // Made the first time the list is empty: a list with rows never shows it.
  if (emptyView_ || !recentMessages_.empty() || !tableView_) return;
  const plat::Rect bounds = view()->bounds();
  const NoResultViewModel model("general_not_icon_chat", text("RecentViewController_Empty_List"), "", "");
  emptyView_ = NoResultView::create(
      {0, 86, bounds.size.width, bounds.size.height - kTopBars - kSearchBar - kTabBar}, &model);
  tableView_->insertSubview(emptyView_, 0);
}

// The cell height has to be refreshed before the reload, because heightForRow reads it from
// RecentCell while the table lays out its rows.
void RecentViewController::fontSizeNotification() {
  RecentCell::refreshCellHeight();
  reloadRows();
}

// Redraws the rows without touching the unread count; reloadTable does both. A call made while
// reloads are held leaves reloadHeld_ true for viewDidLoad to act on, and any later call clears
// it.
void RecentViewController::reloadRows() {
  reloadHeld_ = holdingReloads_;
  if (holdingReloads_ || !tableView_) return;
  setupEmptyView();
  // Comes before the reload because cellForRow builds the new cells through this same handler.
  recentMsgHandle_.forgetLook();
  tableView_->reloadData();
}

void RecentViewController::loadHistoryData() {
  if (isHistoryLoaded_) return;
  // Set before the work starts, so a call that arrives during the load, for instance from a
  // decorator, returns at once instead of adding the history again.
  isHistoryLoaded_ = true;
  auto all = RecentSDK::shared()->getAllConversations();
  // Entries in recentMessages_ must not be null: the duplicate search and the unread scan
  // dereference them without a check.
  std::erase_if(all, [](const auto& c) { return !c; });
  // The list is empty until its history loads: it takes the loaded one as it is.
  if (recentMessages_.empty()) {
    recentMessages_ = std::move(all);
  } else {
    // Conversations that arrived before the history are kept and the loaded ones go behind them.
    // The sort below then sets the final order.
    recentMessages_.reserve(recentMessages_.size() + all.size());
    std::move(all.begin(), all.end(), std::back_inserter(recentMessages_));
  }
  sortRecentMessages();
  reloadTable();
  decorator_->historyDataDidLoad();
}

void RecentViewController::sortRecentMessages() {
  sortConversations(recentMessages_);
}

// To be called after any change to the entries or their unread amounts. The total is summed afresh
// from the whole list, so no running counter has to be kept in step.
void RecentViewController::reloadTable() {
  setUnreadMsgCount(static_cast<std::int64_t>(totalNotifyCount(recentMessages_)));
  reloadRows();
}

// A conversation is identified by its ID together with its group type. The incoming object
// replaces the listed one unless its latest message is older; a missing message counts as time 0.
// With a listed time of 200, an incoming 150 is dropped, while 200 or 250 takes over. If
// isNeedRefresh is false, the entry just sits at the front, and the caller must sort and call
// reloadTable afterwards, or the table and the unread count stay behind the vector.
void RecentViewController::addNewRecentConversation(const std::shared_ptr<IMSConversation>& conversation,
                                                    bool isNeedRefresh) {
  if (!conversation) return;
  const auto found = std::find_if(recentMessages_.begin(), recentMessages_.end(), [&](const auto& entry) {
    return entry->conversationID() == conversation->conversationID() &&
           entry->entityGroupType() == conversation->entityGroupType();
  });
  if (found != recentMessages_.end()) {
    const auto mine = conversation->latestMessage(), listed = (*found)->latestMessage();
    const std::uint64_t newTime = mine ? mine->time : 0, oldTime = listed ? listed->time : 0;
    if (newTime < oldTime) return;
    recentMessages_.erase(found);
  }
  recentMessages_.insert(recentMessages_.begin(), conversation);
  if (isNeedRefresh) {
    sortRecentMessages();
    reloadTable();
  }
}

// Turns the unread total into title, badge and icon number. A count of 0 or less gives the normal
// title, a hidden badge and icon number 0; 5 puts "5" into the title and shows 5; 100 switches to
// the "more" title, yet badge and icon still receive 100. The title is set only while imstatus()
// is 1, but badge, icon and decorators are updated in any state.
void RecentViewController::setUnreadMsgCount(std::int64_t count) {
  const bool showTitle = RecentSDK::shared()->imstatus() == 1;
  bool visible = false;
  std::int64_t number = 0;
  std::string title;
  if (count < 1) {
    title = text("RecentListView_lb_Title_Normal");
  } else if (count < 100) {
    title = plat::formatText(text("RecentViewController_chat"), {std::to_string(count)});
    visible = true;
    number = count;
  } else {
    title = text("RecentListView_lb_Title_More");
    visible = true;
    number = count;
  }
  if (showTitle) decorator_->setNavTitle(title, false);
  changeBadge(visible, number);
  plat::Application::shared().setApplicationIconBadgeNumber(visible ? number : 0);
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] 设置应用角标:{}", visible ? number : 0);
  decorator_->unreadMessageChange(count);
}

void RecentViewController::changeBadge(bool visible, std::int64_t number) {
  auto status = std::make_shared<KQPBadgeStatus>();
  // The unsigned cast cannot wrap for the values setUnreadMsgCount passes, as it sends 0 for any
  // count below 1.
  status->setMessage(std::to_string(static_cast<std::uint64_t>(number)));
  status->setVisible(visible);
  status->setType(0);
  const auto pageName = KQPPageUri(kPageAddress).getPageName().value_or("");
  const plat::Value param = plat::Value::dictionary(
      {{KQPHandlerBadgeChangeEventParamPageNameKey, pageName}, {KQPHandlerBadgeChangeEventParamKey, status}});
  KQPWendel::instance()->triggerEventAsync(plat::Value(), KQPEventHandlerBadgeChange, param);
}

// Banners are stacked in the order they were added. One that is already listed is taken out first,
// so adding it again moves it to the bottom of the stack and never lists it twice.
void RecentViewController::addTableHeaderView(const plat::ViewPtr& view) {
  if (!view) return;
  std::erase(headerViewCaches_, view);
  headerViewCaches_.push_back(view);
  reloadTableHeaderView();
}

void RecentViewController::removeTableHeaderView(const plat::ViewPtr& view) {
  // A banner that is not shown leaves the header as it is.
  if (!view || std::erase(headerViewCaches_, view) == 0) return;
  reloadTableHeaderView();
}

// Places the banners one below the other in a fresh cell by rewriting only their y position.
// Heights of 40 and 60 give y values 0 and 40 and a cell height of 100, the same sum heightForRow
// returns. A banner that changes its height later needs another call here. With no banners
// headerCell_ becomes null and the section disappears.
void RecentViewController::reloadTableHeaderView() {
  auto cell = std::make_shared<plat::TableViewCell>();
  double top = 0;
  for (const auto& v : headerViewCaches_) {
    plat::Rect frame = v->frame();
    frame.origin.y = top;
    v->setFrame(frame);
    cell->contentView()->addSubview(v);
    top += frame.size.height;
  }
  cell->setFrame({0, 0, view()->bounds().size.width, top});
  headerCell_ = headerViewCaches_.empty() ? nullptr : cell;
  reloadRows();
}

// The banner section exists only while there are banners, so the section holding the conversations
// shifts. Code that needs it asks entrySection(), which has to agree with this count.
long RecentViewController::numberOfSections(plat::TableView& table) {
  if (table.tag() == kHeaderToolsTableTag) return 1;
  return headerViewCaches_.empty() ? 1 : 2;
}

long RecentViewController::numberOfRows(plat::TableView& table, long section) {
  if (table.tag() == kHeaderToolsTableTag) return 1;
  if (section != entrySection()) return 1;
  // Done here because the table asks for the row count when it reloads, so the empty view follows
  // the list without a separate call.
  if (emptyView_) emptyView_->setAlpha(recentMessages_.empty() ? 1 : 0);
  return static_cast<long>(recentMessages_.size());
}

// Turns a table position into a conversation, or null for another section or a row out of range,
// such as row 5 of a list of 5. The negative check must precede the cast, which would turn -1 into
// a huge index. Callers rely on the null result when a path has gone stale.
std::shared_ptr<IMSConversation> RecentViewController::entryAt(plat::IndexPath indexPath) const {
  if (indexPath.section != entrySection() || indexPath.row < 0 ||
      indexPath.row >= static_cast<long>(recentMessages_.size()))
    return nullptr;
  return recentMessages_[static_cast<std::size_t>(indexPath.row)];
}

plat::TableViewCellPtr RecentViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (table.tag() == kHeaderToolsTableTag) {
    if (!headToolsCell_) {
      headToolsCell_ = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "HeadCell");
      headToolsCell_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
      headToolsCell_->contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
      headToolsCell_->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
      const plat::Image background = IMBundleManager::imageNamed("config_4in1_bg.png");
      if (!background.isEmpty()) {
        headToolsCell_->setBackgroundColor(plat::Color::clearColor());
        headToolsCell_->contentView()->setBackgroundColor(plat::Color::clearColor());
        auto image = std::make_shared<plat::ImageView>(plat::Rect{0, -18, view()->bounds().size.width, 103});
        image->setContentMode(plat::ContentMode::ScaleToFill);
        image->setImage(background);
        headToolsCell_->contentView()->addSubview(image);
      }
      // Runs after the background image is added, so whatever it adds to the content view lies
      // above the image.
      constructHeadCell(headToolsCell_);
    }
    return headToolsCell_;
  }
  // If headerCell_ is null, the code falls through: entryAt gives null for this section and a
  // plain default cell is returned, so the table still receives a cell.
  if (indexPath.section != entrySection() && headerCell_) return headerCell_;
  if (const auto entry = entryAt(indexPath))
    return recentMsgHandle_.cellRowForMessage(table, entry,
                                              std::static_pointer_cast<RecentCellDelegate>(self()));
  auto cell = table.dequeueReusableCell("DefaultCell");
  return cell ? cell
              : std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "DefaultCell");
}

std::optional<double> RecentViewController::heightForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (table.tag() == kHeaderToolsTableTag) return 85.0;
  if (indexPath.section != entrySection()) {
    double total = 0;
    for (const auto& v : headerViewCaches_)
      total += v->frame().size.height;
    return total;
  }
  return RecentCell::getCellHeight();
}

void RecentViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The tag check has to come first, since entryAt looks only at the index path and could match a
  // row of the tools table to a conversation.
  if (table.tag() == kHeaderToolsTableTag) return;
  const auto entry = entryAt(indexPath);
  if (!entry) return;
  track("历史消息");
  table.deselectRow(indexPath, true);
  // The callback captures nothing and works with the page and conversation handed to it. If no
  // chat page can be made, nothing is pushed.
  IMChatOpener::whenReady(
      self(), entry,
      [](const std::shared_ptr<plat::ViewController>& page,
         const std::shared_ptr<IMSConversation>& conversation) {
        if (const auto chat = IMScreens::shared().messageViewController(conversation, plat::Value()))
          qyv_pushViewController(*page, chat, true, nullptr);
      });
}

// Builds the swipe actions from the buttons of the cell at that path, and returns none if there is
// no such cell or no conversation behind it. Each handler remembers only the button's position,
// which didTriggerRightUtilityButton uses as an index into leftSlideTags. The cell must therefore
// keep visibleButtons and leftSlideTags in the same order.
std::vector<plat::TableViewRowAction> RecentViewController::editActionsForRow(plat::TableView& table,
                                                                              plat::IndexPath indexPath) {
  std::vector<plat::TableViewRowAction> actions;
  const auto cell = std::dynamic_pointer_cast<RecentCell>(table.cellForRow(indexPath));
  if (table.tag() != kListTableTag || !cell || !entryAt(indexPath)) return actions;
  std::weak_ptr<RecentViewController> weak = self();
  for (std::size_t i = 0; i < cell->visibleButtons().size(); ++i) {
    plat::TableViewRowAction action;
    action.title = cell->visibleButtons()[i]->titleForState(plat::kStateNormal);
    action.backgroundColor = cell->visibleButtons()[i]->backgroundColor();
    action.handler = [weak, i](const plat::TableViewRowAction&, plat::IndexPath path) {
      if (const auto page = weak.lock()) page->didTriggerRightUtilityButton(i, path);
    };
    actions.push_back(std::move(action));
  }
  return actions;
}

void RecentViewController::didTriggerRightUtilityButton(std::size_t index, plat::IndexPath indexPath) {
  if (!tableView_) return;
  tableView_->setEditing(false, false);
  // Cell and conversation are looked up again at the time of the tap, because the list may have
  // changed since the actions were built. If either is gone, or the index has no tag, the tap is
  // ignored.
  const auto cell = std::dynamic_pointer_cast<RecentCell>(tableView_->cellForRow(indexPath));
  const auto entry = entryAt(indexPath);
  if (!cell || !entry || index >= cell->leftSlideTags().size()) return;
  const int tag = cell->leftSlideTags()[index];
  const auto sdk = RecentSDK::shared();
  switch (tag) {
    case kRecentTagPutTop:
    case kRecentTagUnPutTop: {
      // Both tags share this branch because the stored stickTime decides the direction, not the
      // tag. Without a numeric stickTime the current time in seconds is written; with one it is
      // removed, so a second tap undoes the first. An ext that is absent or not a dictionary is
      // replaced by an empty dictionary first.
      plat::Value ext = entry->ext().value_or(plat::Value::dictionary());
      if (!ext.isDictionary()) ext = plat::Value::dictionary();
      if (ext["stickTime"].isNumber()) {
        track("取消置顶");
        ext.erase("stickTime");
      } else {
        track("置顶");
        ext.set("stickTime", plat::Date::now().secondsSince1970);
      }
      IMPersonChange::writeExt(
          entry, ext, [sdk, entry] { return sdk->updateConversationConfig(entry); }, view());
      sortRecentMessages();
      reloadTable();
      break;
    }
    case kRecentTagDelete: {
      track("删除");
      // The row goes once the conversation is gone from the store; a refused removal leaves it.
      const std::string id = entry->conversationID();
      const std::weak_ptr<RecentViewController> weak = self();
      IMPersonChange::write([sdk, id] { return sdk->removeConversation(id); },
                            [weak, entry] {
                              const auto page = weak.lock();
                              if (!page) return;
                              // Removes the entry by pointer rather than by the tapped row, as
                              // rows may have moved while the removal was running.
                              std::erase(page->recentMessages_, entry);
                              page->reloadTable();
                            },
                            nullptr, view());
      break;
    }
    case kRecentTagUnConcern:
    case kRecentTagCollect:
    case kRecentTagCancelCollect:
      officialAccountAction(tag, entry);
      break;
    default:
      break;
  }
}

// Handles the three account tags; any tag other than collect or cancel-collect is treated as
// unsubscribe, so a new tag needs its own branch here. Without an account for the conversation
// nothing happens.
void RecentViewController::officialAccountAction(int tag, const std::shared_ptr<IMSConversation>& entry) {
  const auto sdk = RecentSDK::shared();
  const auto account = sdk->officialAccount(*entry);
  if (!account) return;
  auto operation = RecentSDK::AccountOperation::Unsubscribe;
  if (tag == kRecentTagCollect) {
    track("收藏");
    operation = RecentSDK::AccountOperation::Collect;
  } else if (tag == kRecentTagCancelCollect) {
    track("取消收藏");
    operation = RecentSDK::AccountOperation::UnCollect;
  }
  QYVToastHud::instance()->show(true);
  std::weak_ptr<RecentViewController> weak = self();
  sdk->officialAccountOperation(
      operation, account->pspId,
      [weak, tag, entry] {
        // The progress display is hidden before the page is checked, here and in the error
        // callback, so it goes away even if the page was closed during the request.
        QYVToastHud::instance()->hide(true);
        const auto page = weak.lock();
        if (!page) return;
        // Only unsubscribing drops the row; the collect operations leave the conversation in the
        // list.
        if (tag == kRecentTagUnConcern) std::erase(page->recentMessages_, entry);
        page->reloadTable();
      },
      [weak](const plat::Error& error) {
        QYVToastHud::instance()->hide(true);
        if (const auto page = weak.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
      });
}

// Scrolls to the next unread conversation after the current position and wraps round at the end,
// so repeated calls step through them. With 10 rows, row 3 first in view and an offset of 200, the
// search covers rows 4 to 9 and then 0 to 3. If nothing is unread it scrolls to the first row.
void RecentViewController::scrollUnreadCellToVisible() {
  if (recentMessages_.empty() || !tableView_) return;
  const long section = entrySection();
  plat::IndexPath target{section, 0};
  std::vector<plat::IndexPath> visible;
  for (const auto& path : tableView_->indexPathsForVisibleRows())
    if (path.section == section) visible.push_back(path);
  const long count = static_cast<long>(recentMessages_.size());
  long start = 0;
  if (!visible.empty()) {
    const auto offset = tableView_->contentOffset();
    // At the very bottom the search restarts from row 0, because the table can scroll no further.
    // With a content height of 1000, an inset of 49 and bounds of 603, that holds from an offset
    // of 446, provided the last row is visible.
    const bool atEnd = visible.back().row + 1 == count &&
                       offset.y + tableView_->bounds().size.height >=
                           tableView_->contentSize().height + tableView_->contentInset().bottom;
    start = atEnd ? 0 : visible.front().row + (offset.y >= 44 ? 1 : 0);
  }
  auto unread = [&](long i) {
    return recentMessages_[static_cast<std::size_t>(i)]->unreadMessageAmount() != 0;
  };
  long found = -1;
  for (long i = start; i < count && found < 0; ++i)
    if (unread(i)) found = i;
  // Covers the rows skipped by the first pass. The bound is capped at count in case the table
  // still shows more rows than the list now holds.
  for (long i = 0; i < std::min(start, count) && found < 0; ++i)
    if (unread(i)) found = i;
  if (found >= 0) target.row = found;
  tableView_->scrollToRow(target, plat::TableView::ScrollPosition::Top, true);
}

// Stops listening to the SDK first, then presents the alert on the main queue, where interface
// work belongs. The weak pointer lets the page close before the block runs, in which case no alert
// appears.
void RecentViewController::onForceOffLine() {
  RecentSDK::shared()->removeObserver(this);
  std::weak_ptr<RecentViewController> weak = self();
  plat::DispatchQueue::main()->async([weak] {
    const auto page = weak.lock();
    if (!page) return;
    auto alert =
        std::make_shared<plat::AlertController>(text("RecentViewController_outline_notification"),
                                                text("RecentViewController_ID_other_platform_log_in_again"));
    plat::AlertAction confirm;
    confirm.title = text("Common_msg_Confirm");
    confirm.handler = [](const plat::AlertAction&) {
      // The logout address is read when the user confirms, not when the alert is built. A missing
      // component, a property that is not a string and an empty string all lead to the default
      // address.
      std::string address;
      if (const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId)) {
        const plat::Value property = component->getProperty("im_click_logout");
        if (property.isString()) address = property.stringValue();
      }
      if (address.empty()) address = kDefaultLogoutAddress;
      KQPWendel::instance()->goPage(plat::Value(), address);
    };
    alert->addAction(std::move(confirm));
    page->presentViewController(alert, true);
  });
}

// Group type 1 opens the group's management page. Group type 0 triggers the avatar click, but only
// for a contact URI of type 1, whose string is read as an unsigned number. Other combinations are
// ignored.
void RecentViewController::userfaceDidClickWithIndexPath(
    const std::shared_ptr<IMSConversation>& conversation) {
  if (!conversation) return;
  if (conversation->entityGroupType() == 1) {
    const auto group = RecentSDK::shared()->groupObject(*conversation);
    if (!group) return;
    if (const auto page = IMScreens::shared().groupChatManageViewController(group, false))
      qyv_pushViewController(*this, page, true, nullptr);
    return;
  }
  const auto uri = conversation->contactURI();
  if (conversation->entityGroupType() == 0 && uri && uri->getURIType() == 1)
    IMSComponent::triggerAvatarClick(plat::Value(uri->uriString()).unsignedLongLongValue(), self());
}

void RecentViewController::onDraggableBadgeViewSetAllMessageReadForConversation(
    const std::shared_ptr<IMSConversation>& conversation) {
  // The acknowledgement comes first because reloadTable recounts the unread total from the list.
  recentMsgHandle_.ackRecentMessage(conversation);
  reloadTable();
}

std::optional<bool> RecentViewController::isLastConversation(
    const std::shared_ptr<IMSConversation>& conversation) {
  return !recentMessages_.empty() && conversation &&
         recentMessages_.back()->conversationID() == conversation->conversationID();
}

std::optional<bool> RecentViewController::isOddLine(const std::shared_ptr<IMSConversation>& conversation) {
  const auto found = std::find(recentMessages_.begin(), recentMessages_.end(), conversation);
  return found != recentMessages_.end() && (found - recentMessages_.begin()) % 2 == 0;
}
