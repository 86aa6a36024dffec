/*
 * Shows the signed-in user's items as a paged grid and leads a tapped item to its use page or to
 * the gift sheet. With type_ 1 it is a page with its own title and background, otherwise it is
 * embedded in a host and shows a detail pop-up first. Lists are fetched on a background queue and
 * land on the main queue, where generation_ tells a current answer from an outdated one. Sending
 * may pass through a people picker whose choice returns as a notification, so selectedItem_ and
 * selectPeopleController_ hold the state between the steps.
 */
#include "social/backpack/ui/BPMyBackpackViewController.h"

#include <algorithm>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BPPagedTable.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "web/kit/KQPWebTrust.h"

namespace {

// Gives 0 when nobody is signed in.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// Use addresses come from the service: the backpack's and other components' pages, and web pages
// of the trusted hosts. Anything else opens nothing.
bool mayOpen(const std::string& address) {
  const auto uri = std::make_shared<KQPPageUri>(address);
  const auto protocol = uri->getProtocol();
  if (protocol == "cmp") return true;
  return protocol == "html" && KQPWebTrust::isTrustedURL(address);
}

}  // namespace

BPMyBackpackViewController::BPMyBackpackViewController() = default;

BPMyBackpackViewController::~BPMyBackpackViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::shared_ptr<BPMyBackpackViewController> BPMyBackpackViewController::self() {
  return std::static_pointer_cast<BPMyBackpackViewController>(shared_from_this());
}

// The title is localized text, so it is URL-encoded before it goes into the query.
std::string BPMyBackpackViewController::pickerAddress() {
  return std::string("cmp://") + kPickerComponentId + "/select_list?segments=0,1&title=" +
         zxu_URLEncodedString(BackpackUtil::localizedString("BPMyBackpackViewController_Title_SelectPeople"));
}

std::string BPMyBackpackViewController::useAddress(const BPItem& item) {
  const std::string base = item.bpItemType ? item.bpItemType->useActionURL : std::string();
  const std::string join = base.find('?') == std::string::npos ? "?" : "&";
  if (zxu_stringIsEmpty(item.code))
    return base + join + "itemid=" + std::to_string(item.itemId) +
           "&itemtype=" + std::to_string(item.itemTypeId) + "&itemcount=" + std::to_string(item.itemNum);
  return base + join + "code=" + zxu_URLEncodedString(item.code);
}

void BPMyBackpackViewController::viewDidLoad() {
  initSubView();
}

void BPMyBackpackViewController::initSubView() {
  const auto page = view();
  // The observers and paging handlers below outlive this call, so they hold the page weakly and do
  // nothing once it is gone.
  std::weak_ptr<BPMyBackpackViewController> weak = self();
  double top = 0;
  if (type_ == 1) {
    auto background = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("backpack_bg.png"));
    background->setFrame(page->bounds());
    background->setAutoresizingMask(plat::kFlexibleSize);
    page->addSubview(background);
    page->sendSubviewToBack(background);
    auto title = std::make_shared<plat::Label>(plat::Rect{0, 0, 90, 30});
    title->setText(BackpackUtil::localizedString("BPMyBackpackViewController_Title"));
    title->setFont(plat::Font::systemFont(20));
    title->setTextAlignment(plat::TextAlignment::Center);
    title->setBackgroundColor(plat::Color::clearColor());
    if (const auto color = BackpackUtil::colorWithKey("mybackpack_title")) title->setTextColor(*color);
    navigationItem().setTitleView(title);
    qyv_setLeftBarButtonItemWithImage(*this, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                      plat::Image());
    // Runs under the same condition as the bar switches in viewWillAppear and viewDidDisappear;
    // change the three together.
    if (!isPushByBackpackComponent_) backupNavigationData();
    top = 64;
    // Opened for nobody in particular: the receiver is asked for with the people picker, and the
    // grid stays once the gift is sent, so it takes the sent count off as the embedded grid does.
    if (uid_ == 0) {
      const auto center = plat::NotificationCenter::defaultCenter();
      center->addObserver(self(), kSelectResultNotification, [weak](const plat::Notification& n) {
        if (const auto me = weak.lock()) me->handleNotify_selectPepoleResult(n.object);
      });
      center->addObserver(self(), BPSendGiftViewController::kSendSuccessNotification,
                          [weak](const plat::Notification& n) {
                            if (const auto me = weak.lock()) me->handleNotify_sendGiftSuccess(n.object);
                          });
    }
  } else {
    page->setBackgroundColor(plat::Color::clearColor());
    const auto center = plat::NotificationCenter::defaultCenter();
    const auto owner = self();
    center->addObserver(owner, BPSendGiftViewController::kSendSuccessNotification,
                        [weak](const plat::Notification& n) {
                          if (const auto me = weak.lock()) me->handleNotify_sendGiftSuccess(n.object);
                        });
    center->addObserver(owner, kSelectResultNotification, [weak](const plat::Notification& n) {
      if (const auto me = weak.lock()) me->handleNotify_selectPepoleResult(n.object);
    });
    // These notifications are not matched to a row here, so the whole list is fetched again,
    // whereas a sent gift is taken off its row in place.
    for (const char* name :
         {kClaimPrizeNotification, kOpenGiftBagSuccessNotification, kSendFlowerSuccessNotification})
      center->addObserver(owner, name, [weak](const plat::Notification&) {
        if (const auto me = weak.lock()) me->refresh();
      });
  }

  const plat::Rect bounds = page->bounds();
  // The table takes what is left below top; the height is held at 0 or more for a page shorter
  // than that.
  contentTableView_ = bp_paged_table::addTable(
      *page, plat::Rect{0, top, bounds.size.width, std::max(0.0, bounds.size.height - top)}, self(), self());
  page->layoutIfNeeded();
  bp_paged_table::addPaging(
      *contentTableView_,
      [weak] {
        if (const auto me = weak.lock()) me->loadData();
      },
      [weak] {
        if (const auto me = weak.lock()) me->loadMoreData();
      });
}

void BPMyBackpackViewController::viewWillAppear(bool) {
  if (type_ == 1 && !isPushByBackpackComponent_) switchNavigationBarForViewAppear();
}

// Once this page is back in view the picker is done with. Dropping it makes
// handleNotify_selectPepoleResult ignore later choices.
void BPMyBackpackViewController::viewDidAppear(bool) {
  selectPeopleController_.reset();
}

void BPMyBackpackViewController::viewDidDisappear(bool) {
  if (type_ == 1 && !isPushByBackpackComponent_) switchNavigationBarForViewDisappear();
}

// ---- loading

std::vector<BPItem> BPMyBackpackViewController::fillBPItemTypeForMyItemList(
    const std::vector<BPItem>& items) {
  std::vector<BPItem> kept;
  const auto types = BackpackManager::currentManager()->itemTypeService();
  for (const auto& item : items) {
    // Spent items are left out, so the grid may hold fewer items than the service sent;
    // receivedRows_ keeps the service's count.
    if (item.itemNum < 1) continue;
    BPItem shown = item;
    // The type may stay null; the tile and useAddress both allow for that.
    shown.bpItemType = types ? types->getItemTypeWithTypeId(item.itemTypeId) : nullptr;
    kept.push_back(std::move(shown));
  }
  return kept;
}

// Fetches the first page. Raising generation_ makes every answer still on its way outdated,
// including a further page asked for by loadMoreData.
void BPMyBackpackViewController::loadData() {
  const std::uint64_t generation = ++generation_;
  std::weak_ptr<BPMyBackpackViewController> weak = self();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, generation] {
    plat::Error error;
    const auto answer =
        BackpackManager::currentManager()->itemService()->getMyItemListWithTypeId(0, 0, kPageSize, &error);
    // Counted before spent items are dropped, because the next offset is in the service's rows: if
    // 10 rows arrive and 3 are spent, 7 are shown but the next page starts at 10.
    const std::size_t received = answer ? answer->size() : 0;
    auto kept = answer ? fillBPItemTypeForMyItemList(*answer) : std::vector<BPItem>();
    ZXUOperationManager::dispatchAsyncMainQueue([weak, generation, error, received, kept = std::move(kept)] {
      const auto me = weak.lock();
      if (!me) return;
      // The closure captures locals by reference, so it must run before land returns and must not
      // be stored.
      bp_paged_table::land(*me, *me->contentTableView_, generation == me->generation_, error, false, [&] {
        me->dataArray_ = kept;
        me->receivedRows_ = received;
        if (kept.empty()) {
          me->showEmptyLabel();
        } else {
          me->contentTableView_->setTableFooterView(std::make_shared<plat::View>());
        }
        // A full page means more may follow. When the total is an exact multiple of the page size,
        // one further load brings no rows and ends the paging.
        me->reloadTable(received >= kPageSize);
      });
    });
  });
}

// Fetches the page after the rows received so far. It takes generation_ without raising it, since
// it extends the current list, and reads the offset here, before leaving for the background queue,
// so both belong to the same state.
void BPMyBackpackViewController::loadMoreData() {
  const std::uint64_t generation = generation_;
  const std::uint64_t offset = receivedRows_;
  std::weak_ptr<BPMyBackpackViewController> weak = self();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, generation, offset] {
    plat::Error error;
    const auto answer = BackpackManager::currentManager()->itemService()->getMyItemListWithTypeId(
        0, offset, kPageSize, &error);
    const std::size_t received = answer ? answer->size() : 0;
    auto kept = answer ? fillBPItemTypeForMyItemList(*answer) : std::vector<BPItem>();
    ZXUOperationManager::dispatchAsyncMainQueue([weak, generation, error, received, kept = std::move(kept)] {
      const auto me = weak.lock();
      if (!me) return;
      // A refresh began since: this page belongs to the list it replaced.
      bp_paged_table::land(*me, *me->contentTableView_, generation == me->generation_, error, true, [&] {
        me->dataArray_.insert(me->dataArray_.end(), kept.begin(), kept.end());
        me->receivedRows_ += received;
        me->reloadTable(received >= kPageSize);
      });
    });
  });
}

void BPMyBackpackViewController::reloadTable(bool more) {
  bp_paged_table::reloadTable(*contentTableView_, more);
}

void BPMyBackpackViewController::showEmptyLabel() {
  bp_paged_table::showEmptyLabel(*contentTableView_, emptyLabel_, view()->bounds().size.width,
                                 "BPMyBackpackViewController_Label_Title_NoData");
}

// Goes through the table's refresh control on the main queue instead of calling loadData itself,
// and does nothing while the table is not yet built.
void BPMyBackpackViewController::refresh() {
  std::weak_ptr<BPMyBackpackViewController> weak = self();
  ZXUOperationManager::dispatchAsyncMainQueue([weak] {
    const auto me = weak.lock();
    if (me && me->contentTableView_) QYV_beginRefreshing(*me->contentTableView_);
  });
}

// ---- rows

long BPMyBackpackViewController::numberOfRows(plat::TableView&, long) {
  // Rounds up to whole rows of three: 7 items give 3 rows, 6 give 2 and none gives 0.
  return static_cast<long>((dataArray_.size() + 2) / 3);
}

std::optional<double> BPMyBackpackViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return BPMyBackpackCell::kRowHeight;
}

plat::TableViewCellPtr BPMyBackpackViewController::cellForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<BPMyBackpackCell>(table.dequeueReusableCell(BPMyBackpackCell::kIdentifier));
  if (!cell) {
    cell = BPMyBackpackCell::create();
    cell->setDelegate(std::static_pointer_cast<BPMyBackpackCellDelegate>(self()));
  }
  // A reused cell still holds the items of its former row.
  cell->items().clear();
  // With 7 items, row 2 starts at index 6 and takes one item; the cell hides its other two tiles.
  for (std::size_t i = static_cast<std::size_t>(indexPath.row) * 3;
       i < dataArray_.size() && i < static_cast<std::size_t>(indexPath.row) * 3 + 3; ++i)
    cell->items().push_back(dataArray_[i]);
  // The cell passes its items to the tiles only during layout, so without this a reused cell could
  // go on showing its old row.
  cell->setNeedsLayout();
  return cell;
}

// ---- taps and the pages they open

void BPMyBackpackViewController::setHostFlag(bool keepsLook) {
  // Does nothing when the grid has no parent of this type.
  if (const auto host = std::dynamic_pointer_cast<BPBaseViewController>(parent()))
    host->setIsBackpackNavForNext(keepsLook);
}

// Presents from the window's root controller, so the page covers the whole window and not just the
// grid's area. A source that is not in a window presents the page itself.
void BPMyBackpackViewController::presentViewController(const plat::ViewControllerPtr& page,
                                                       const plat::ViewControllerPtr& source) {
  if (!page || !source) return;
  page->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
  auto* window = source->view()->window();
  const auto root = window ? window->rootViewController() : nullptr;
  (root ? root : source)->presentViewController(page, false);
}

void BPMyBackpackViewController::onClickItem(const BPItem& item) {
  // The flag drops further taps while a pop-up or sheet is open. closeDetail and
  // onCloseSendGiftViewController release it, so each way out has to pass through one of them or
  // the grid stops answering taps.
  if (isSelectedItem_) return;
  isSelectedItem_ = true;
  // Kept for the picker's answer, which brings only the chosen person and not the item.
  selectedItem_ = item;
  if (type_ == 1 && uid_ == 0) {
    // No receiver yet: the person chooses one first, then the sheet opens for them.
    onSendItem(item);
    return;
  }
  // The receiver is already known, so the gift sheet opens at once without pop-up or picker.
  if (type_ == 1) {
    auto page = std::make_shared<BPSendGiftViewController>();
    page->setDelegate(std::static_pointer_cast<BPSendGiftViewControllerDelegate>(self()));
    page->setGift(item);
    page->setSendToId(uid_);
    presentViewController(page, self());
    return;
  }
  setHostFlag(true);
  // One pop-up is made on the first tap and reused, so its delegate is set once and setItem
  // replaces the item each time.
  if (!modelViewController_) {
    modelViewController_ = std::make_shared<BPItemDetailViewController>();
    modelViewController_->setDelegate(std::static_pointer_cast<BPItemDetailViewControllerDelegate>(self()));
  }
  presentViewController(modelViewController_, self());
  modelViewController_->setItem(item);
}

// Also called when no pop-up was made or shown, as on the way straight to the picker; then it only
// releases the tap flag.
void BPMyBackpackViewController::closeDetail() {
  if (modelViewController_ && modelViewController_->presentingViewController())
    modelViewController_->dismissViewController(false);
  isSelectedItem_ = false;
}

void BPMyBackpackViewController::onCloseItemDetailViewController() {
  closeDetail();
}

void BPMyBackpackViewController::onUseItem(const BPItem& item) {
  closeDetail();
  setHostFlag(false);
  const std::string address = useAddress(item);
  // The finished address is checked before a page is looked up for it, so a refused one never
  // reaches getPage.
  if (!mayOpen(address)) {
    ZXU_LOG_INFO("组件名: 背包, 物品使用地址不可打开");
    return;
  }
  const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(address));
  if (const auto controller = wrapper ? wrapper->getController() : nullptr) pushViewController(controller);
}

// The argument is not used: the gift sheet later takes selectedItem_, which onClickItem has set.
// closeDetail releases the tap flag here, so tiles answer again when the person comes back without
// choosing.
void BPMyBackpackViewController::onSendItem(const BPItem&) {
  closeDetail();
  setHostFlag(false);
  const auto wrapper = KQPWendel::instance()->getPage(std::make_shared<KQPPageUri>(pickerAddress()));
  // Held so that the result handler can tell that this grid opened the picker, and can present the
  // sheet over it.
  selectPeopleController_ = wrapper ? wrapper->getController() : nullptr;
  if (selectPeopleController_) {
    pushViewController(selectPeopleController_);
  } else {
    QYVToastHud::instance()->show(
        true, BackpackUtil::localizedString("BPMyBackpackViewController_Msg_NoFoundSelectPepole"), view());
  }
}

void BPMyBackpackViewController::handleNotify_selectPepoleResult(const plat::Value& object) {
  const auto picker = selectPeopleController_;
  // The notification reaches every grid that observes it. Only one with its own picker still
  // inside a parent controller goes on; the others have no picker or one that was already closed.
  if (!picker || !picker->parentViewController()) return;
  if (auto* window = picker->view()->window()) window->endEditing(true);
  const std::uint64_t chosen = object["uid"].unsignedLongLongValue();
  // Nobody can send a gift to themselves. The picker stays open after the message, so another
  // person can be chosen.
  if (chosen == signedInUid()) {
    QYVMessageHud::instance()->showDetailMsg(
        BackpackUtil::localizedString("BPMyBackpackViewController_Msg_ChooseSelf_Send"), 2);
    return;
  }
  auto page = std::make_shared<BPSendGiftViewController>();
  page->setDelegate(std::static_pointer_cast<BPSendGiftViewControllerDelegate>(self()));
  page->setGift(selectedItem_);
  page->setSendToId(chosen);
  presentViewController(page, picker);
}

// Only code 1 leaves the current page. With type_ 1 the top page is popped: the picker if one was
// opened, else this grid. The embedded grid pops through the picker's own navigation controller.
// With another code the picker stays, so a different receiver can still be picked.
void BPMyBackpackViewController::onCloseSendGiftViewController(long code) {
  if (code == 1) {
    if (type_ == 1) {
      if (const auto navigation = navigationController()) navigation->popViewController(true);
    } else if (selectPeopleController_) {
      if (const auto navigation = selectPeopleController_->navigationController())
        navigation->popViewController(true);
      selectPeopleController_.reset();
    }
  }
  isSelectedItem_ = false;
}

// Updates the list without a new fetch: of 5 pieces, sending 2 leaves the row with 3, while
// sending 5 removes it. An item that is not in the loaded rows is ignored.
void BPMyBackpackViewController::handleNotify_sendGiftSuccess(const plat::Value& object) {
  const std::uint64_t itemId = object["itemId"].unsignedLongLongValue();
  const auto used = static_cast<std::int64_t>(object["useNum"].unsignedLongLongValue());
  const auto it =
      std::find_if(dataArray_.begin(), dataArray_.end(), [&](const BPItem& i) { return i.itemId == itemId; });
  if (it == dataArray_.end()) return;
  it->itemNum -= used;
  if (it->itemNum <= 0) {
    dataArray_.erase(it);
    // The service no longer lists the spent item, so the rows after it move up by one.
    if (receivedRows_ > 0) --receivedRows_;
    if (dataArray_.empty()) showEmptyLabel();
  }
  // The cells hold copies of the items, so even a mere change of count shows only after a reload.
  contentTableView_->reloadData();
}
