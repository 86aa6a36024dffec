/*
 * Hosts the microblog timelines as child pages under one navigation bar and switches between them
 * from a drop-down of menu entries and circles. The menu and the circles arrive separately, first
 * from their stores and then from the network, and both lead to refreshDropView, which picks the
 * timeline to show from the remembered choice or the first usable one. switchPageWithKey does the
 * change, taking its page from pageControllerDic_ and recording it in selectedKey_. A scoped page
 * skips the menu and shows the public timeline directly. Network answers and observers hold the
 * page weakly, so late ones are dropped once it is gone.
 */
#include "social/microblog/home/MicroBlogViewController.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "components/main/KQPBadgeStatus.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/Screen.h"
#include "rest/NSError+VXRHelper.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/common/MicroblogMenuListStoreManager.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "social/microblog/square/MicroblogHandpickViewController.h"
#include "social/microblog/square/MicroblogHotListViewController.h"
#include "social/microblog/square/MicroblogMyFollowViewController.h"
#include "social/microblog/square/MicroblogPublicViewController.h"
#include "social/microblog/timeline/MicroblogCircleViewController.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "uikit/QYVChildAppearance.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/VORGManager.h"

namespace {

// One value for the whole process. It is atomic because getMenuList stores it from a background
// queue while handleSelectOrgResult reads it on the main queue.
std::atomic<std::uint64_t> virtualOrgId{0};

using Menu = MicroblogMenuListStoreManager;

const MeMypageItemInfo* menuEntry(const MicroblogDropDownKey& key) {
  return std::get_if<MeMypageItemInfo>(&key);
}
const MicroblogServiceInfo* circleOf(const MicroblogDropDownKey& key) {
  return std::get_if<MicroblogServiceInfo>(&key);
}

// Gives the string under which a page is kept in pageControllerDic_: the address for a menu entry,
// the service id for a circle. The same strings are written as the remembered id. A key that is
// not a menu entry must be a circle, as the second lookup is used without a check.
std::string keyOf(const MicroblogDropDownKey& key) {
  if (const auto* entry = menuEntry(key)) return entry->adressString;
  return circleOf(key)->serviceUUid;
}

// Tells which menu entries can be shown inside this page. The list has to match the addresses
// pageControllerWithKey builds a page for; an address added only here would be chosen by
// selectCanSwitchPage and then yield no page.
bool embeddable(const MeMypageItemInfo& entry) {
  return entry.adressString == Menu::kPublicAddress || entry.adressString == Menu::kMyFollowAddress ||
         entry.adressString == Menu::kHandpickAddress;
}

double nowSeconds() {
  return plat::Date::now().secondsSince1970;
}

}  // namespace

std::uint64_t VIRTURLORGID() {
  return virtualOrgId.load();
}
void setVIRTURLORGID(std::uint64_t id) {
  virtualOrgId.store(id);
}

// A page whose view never loaded has registered nothing, so observing_ spares it the call.
MicroBlogViewController::~MicroBlogViewController() {
  if (observing_) plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Works only while a shared pointer owns the page, so it cannot be used in the constructor or the
// destructor.
std::weak_ptr<MicroBlogViewController> MicroBlogViewController::weakSelf() {
  return std::static_pointer_cast<MicroBlogViewController>(plat::Object::shared_from_this());
}

// Call it before the view loads. The ids decide whether circles are fetched, and they are copied
// into each child page when that page is built, so a later change would not reach existing
// children.
void MicroBlogViewController::initWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId, std::string orgName) {
  setOrgId(orgId);
  setVOrgId(vOrgId);
  orgName_ = std::move(orgName);
}

// Turns "not answered yet" into an empty list. Code that must tell the two apart, such as
// getSelectedPageFromCache, tests circleArray_ itself.
std::vector<MicroblogServiceInfo> MicroBlogViewController::circles() const {
  return circleArray_.value_or(std::vector<MicroblogServiceInfo>{});
}
std::vector<MeMypageItemInfo> MicroBlogViewController::menu() const {
  return menuArray_.value_or(std::vector<MeMypageItemInfo>{});
}

// ---- set-up

void MicroBlogViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  view()->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_23"));
  setEdgesForExtendedLayout(0);
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  getUserCircleData();
  addObservers();
}

void MicroBlogViewController::addObservers() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = std::static_pointer_cast<MicroBlogViewController>(plat::Object::shared_from_this());
  observing_ = true;
  // This handler runs on the posting thread; it moves to the main queue by itself for the part
  // that touches the badge.
  center->addObserver(self, kUnreadNotification, [weak = weakSelf()](const plat::Notification& n) {
    if (const auto page = weak.lock()) page->handleNotification_messagebox_number_change(n.object);
  });
  // Wraps a member function so that it runs on the main queue whatever thread posted. The
  // notification's object is copied into the queued closure, which runs after the notification is
  // over, and the page is locked only there, so a page released in between is skipped.
  const auto onMain = [weak = weakSelf()](void (MicroBlogViewController::*handler)(const plat::Value&)) {
    return [weak, handler](const plat::Notification& n) {
      plat::DispatchQueue::main()->async([weak, handler, object = n.object] {
        if (const auto page = weak.lock()) ((*page).*handler)(object);
      });
    };
  };
  center->addObserver(self, kSelectOrgNotification, onMain(&MicroBlogViewController::handleSelectOrgResult));
  center->addObserver(self, kEditStyleNotification, onMain(&MicroBlogViewController::handleEditTypeChange));
  // Signing in can change both lists, and circles are fetched only for a signed-in user, so both
  // are loaded again.
  center->addObserver(self, kLoginNotification, [weak = weakSelf()](const plat::Notification&) {
    plat::DispatchQueue::main()->async([weak] {
      const auto page = weak.lock();
      if (!page) return;
      page->getMenuList();
      page->getUserCircleData();
    });
  });
}

void MicroBlogViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  // Without a navigation controller none of these buttons or title views are made. That is why the
  // rest of the class checks titleButton_, selectTipView_, editButton_ and messageBoxBadge_ before
  // using them.
  if (navigationController()) {
    if (isScoped()) {
      setTitle(orgName_);
    } else {
      titleView_ = std::make_shared<plat::View>(plat::Rect{0, 0, 120, 44});
      titleButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 95, 44});
      if (const auto label = titleButton_->titleLabel()) {
        label->setFont(plat::Font::systemFont(17));
        label->setLineBreakMode(plat::LineBreakMode::TruncateTail);
      }
      if (const auto colour = MicroBlogComponentHelper::colorWithKey("color_1"))
        titleButton_->setTitleColor(*colour);
      titleButton_->setTitle(MicroBlogComponentHelper::localizedString(kTitleKey));
      const auto self = std::static_pointer_cast<MicroBlogViewController>(plat::Object::shared_from_this());
      titleButton_->addTarget(self, &MicroBlogViewController::onDropDown, plat::kTouchUpInside);
      selectTipView_ = std::make_shared<plat::ImageView>(plat::Rect{91, 7, 30, 30});
      selectTipView_->setImage(MicroBlogComponentHelper::imageNamed(kArrowDown));
      // The chevron beside the title opens the same menu: a person taps the arrow as often as
      // the word.
      selectTipView_->setUserInteractionEnabled(true);
      selectTipView_->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(
          [weak = std::weak_ptr<MicroBlogViewController>(self)](plat::GestureRecognizer&) {
            if (const auto page = weak.lock()) page->onDropDown();
          }));
      titleView_->addSubview(titleButton_);
      titleView_->addSubview(selectTipView_);
      navigationItem().setTitleView(titleView_);
    }
    const auto self = std::static_pointer_cast<MicroBlogViewController>(plat::Object::shared_from_this());
    editButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 30, 30});
    editButton_->setImage(MicroBlogComponentHelper::imageNamed("general_top_icon_Publish_normal"));
    editButton_->setImage(MicroBlogComponentHelper::imageNamed("general_top_icon_Publish_press"),
                          plat::kStateHighlighted);
    editButton_->addTarget(self, &MicroBlogViewController::editWeibo, plat::kTouchUpInside);
    messageBoxButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 30, 30});
    messageBoxButton_->setImage(MicroBlogComponentHelper::imageNamed("general_top_icon_Message_normal"));
    messageBoxButton_->setImage(MicroBlogComponentHelper::imageNamed("general_top_icon_Message_press"),
                                plat::kStateHighlighted);
    messageBoxButton_->addTarget(self, &MicroBlogViewController::gotoMessageBox, plat::kTouchUpInside);
    messageBoxBadge_ = std::make_shared<MicroblogBadgeView>(messageBoxButton_->bounds());
    // Two points further into the corner than (2, -2): there the count's digits lay on the
    // speech bubble's rounded corner; here the bubble still sits on the icon's corner and its
    // digits on the clear part of the picture.
    messageBoxBadge_->setBadgePositionAdjustment({kMessageBadgeShift, -kMessageBadgeShift});
    // The badge has the button's full bounds, so it must let touches through or it would swallow
    // the taps meant for the message box.
    messageBoxBadge_->setUserInteractionEnabled(false);
    messageBoxBadge_->setNotifyNum(
        static_cast<long>(MicroblogMessageBoxService::instance()->getUnreadTotalNum()));
    messageBoxButton_->addSubview(messageBoxBadge_);

    // The settings only decide what goes into the bar. Both buttons exist either way, so
    // setEditButtonEnable and the badge update work on a hidden button too.
    const auto settings = MicroBlogComponentSettings::current();
    std::vector<plat::BarButtonItemPtr> items;
    if (!settings.PROPERTY_EDITBUTTON_HIDE)
      items.push_back(std::make_shared<plat::BarButtonItem>(editButton_));
    if (!settings.PROPERTY_WEIBO_MESSAGEBOX_HIDE)
      items.push_back(std::make_shared<plat::BarButtonItem>(messageBoxButton_));
    navigationItem().setRightBarButtonItems(items);
  }
  // Applies the last known right to the new button, since handleEditTypeChange may have stored one
  // before the button existed.
  setEditButtonEnable(optionRight_);
  // A scoped page has a single timeline. It bypasses switchPageWithKey, so the choice remembered
  // for the main page is not overwritten, and therefore has to set selectedKey_ itself for
  // itemOnClick and editWeibo.
  if (isScoped()) {
    const MicroblogDropDownKey square = Menu::publicMicroblogMenu();
    if (const auto page = pageControllerWithKey(square, true)) view()->addSubview(page->view());
    selectedKey_ = square;
  } else {
    getMenuList();
  }
}

// ---- the menu

void MicroBlogViewController::getMenuList() {
  // Shows the stored menu at once and then asks the network in either case. The organisation id is
  // fetched on a background queue, so VIRTURLORGID() can still return its earlier value, 0 at
  // first, for a while after this call.
  if (MicroBlogComponentSettings::currentVirtualOrgName()) {
    plat::DispatchQueue::global()->async([] {
      if (const auto manager = VORGManager::currentManager()) setVIRTURLORGID(manager->vorganizationId());
    });
  }
  const auto stored = Menu::menuList();
  if (stored && !stored->empty()) {
    resetMenuArray(Menu::filterMenuList(*stored));
  } else {
    // With no stored menu the remembered timeline is dropped too, so the first menu to arrive
    // starts from its first usable entry. The error_code form keeps a failed removal from
    // throwing. The waiting indicator is taken down by whichever answer getMenuListFromNet gets.
    std::error_code ignored;
    std::filesystem::remove(MicroblogCircleListStoreManager::getLastTimeLineFilePath(), ignored);
    QYVToastHud::instance()->showWithLable(true, "", "", view());
  }
  getMenuListFromNet();
}

void MicroBlogViewController::getMenuListFromNet() {
  const auto service = MeServiceManager::currentManager()->myPageItemsService();
  if (!service) return;
  service->getMeMyPageItemsListWithPageName(
      kMenuPage, true,
      [weak = weakSelf()](const MeCategoryItemList& page, bool) {
        const auto self = weak.lock();
        if (!self) return;
        QYVToastHud::instance()->hide(true, self->view());
        // Set on success only. viewDidAppear measures the age of the menu from here, so a failed
        // request does not make an old menu look new.
        self->getMenuListFromNetDate_ = nowSeconds();
        // Only the first category is used. An answer without categories, or whose first one has no
        // items, is replaced by the default menu so the page is not left without timelines.
        if (!page.categoryArray.empty() && !page.categoryArray.front().items.empty())
          self->resetMenuArray(Menu::filterMenuList(page.categoryArray.front().items));
        else
          self->resetMenuArray(Menu::defaultMenuList());
      },
      [weak = weakSelf()](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        QYVToastHud::instance()->hide(true, self->view());
        // Most failures keep the menu already on screen. The default replaces it when the server
        // reports the item as not found, or when there is no menu at all: a failed connection with
        // a stored menu changes nothing, the same failure on a first start gives the default.
        if (vxr_errorCode(error) == std::optional<std::string>(kItemNotFound) || !self->menuArray_)
          self->resetMenuArray(Menu::defaultMenuList());
      });
}

// Common end of the stored, network and default paths. What is saved here is what getMenuList
// finds at the next start, the default menu included.
void MicroBlogViewController::resetMenuArray(const std::vector<MeMypageItemInfo>& items) {
  menuArray_ = items;
  refreshDropView();
  Menu::saveMenuList(items);
}

void MicroBlogViewController::refreshDropView() {
  // Circles that answer before the menu would count as the only timeline and be chosen (and
  // remembered) over the square: they wait for the menu, whose answer refreshes again.
  if (!menuArray_) return;
  const auto entries = menu();
  const auto rings = circles();
  // One timeline in total needs no drop-down, so its name becomes a plain title. The sum being 1
  // means either one entry and no circle or the reverse, so front() on the other list is valid
  // when entries does not hold exactly one.
  if (entries.size() + rings.size() == 1) {
    selectCanSwitchPage();
    const std::string name = entries.size() == 1 ? entries.front().itemName : rings.front().serviceName;
    navigationItem().setTitleView(nullptr);
    setTitle(name);
    return;
  }
  // An earlier pass with a single timeline may have taken the title view off; with several choices
  // it has to return.
  if (titleView_) navigationItem().setTitleView(titleView_);
  setTitle("");
  // The drop-down is built on its first opening, and onDropDown fills it then. Before that there
  // is nothing to update.
  if (selectView_)
    selectView_->setContentOriginPoint({view()->bounds().size.width / 2 - 60, 0}, entries, rings);
  getSelectedPageFromCache();
}

// Finds the remembered timeline in the current lists. Type "0" is looked up in the menu by address
// and type "2" among the circles by service id; a missing or unreadable file counts as id "0" and
// type "0", which matches nothing. If there is no match, the page on show is removed and the first
// usable timeline is taken.
void MicroBlogViewController::getSelectedPageFromCache() {
  const auto bytes = plat::AtomicFile::read(MicroblogCircleListStoreManager::getLastTimeLineFilePath());
  const plat::Value title = bytes ? plat::Value::fromPropertyList(*bytes)["title"] : plat::Value();
  const std::string id = title["id"].isString() ? title["id"].stringValue() : "0";
  const std::string type = title["type"].isString() ? title["type"].stringValue() : "0";
  if (type == "0" && id != "0") {
    for (const auto& entry : menu())
      if (entry.adressString == id) {
        switchPageWithKey(entry);
        return;
      }
  }
  if (type == "2") {
    for (const auto& circle : circles())
      if (circle.serviceUUid == id) {
        switchPageWithKey(circle);
        return;
      }
    // A remembered circle cannot be judged missing until the circles have answered. Falling back
    // now would switch to another timeline and overwrite the remembered one. A failed request sets
    // an empty list, so this wait ends there as well.
    if (isNeedToGetCircleData() && !circleArray_) return;  // the circles' answer refreshes again
  }
  removeCurrentSelectedPage();
  selectCanSwitchPage();
}

// Prefers the menu over the circles and skips entries that open elsewhere: a menu of the hot page
// followed by my-follow gives my-follow. With no usable entry the first circle is taken, and with
// no circle either the title is cleared and the page removed.
void MicroBlogViewController::selectCanSwitchPage() {
  for (const auto& entry : menu())
    if (embeddable(entry)) {
      switchPageWithKey(entry);
      return;
    }
  if (!circles().empty()) {
    switchPageWithKey(circles().front());
    return;
  }
  if (titleButton_) titleButton_->setTitle("");
  removeCurrentSelectedPage();
}

// Takes the page off the screen and out of the cache, so choosing that timeline again builds a new
// one. The entry is erased last because the steps before it still reach the page through the
// iterator.
void MicroBlogViewController::removeCurrentSelectedPage() {
  if (!selectedKey_) return;
  const auto it = pageControllerDic_.find(keyOf(*selectedKey_));
  if (it == pageControllerDic_.end()) return;
  it->second->view()->removeFromSuperview();
  qyv_child::disappeared(*this, *it->second);
  it->second->removeFromParentViewController();
  pageControllerDic_.erase(it);
}

// Must keep the shape getSelectedPageFromCache reads, a "title" dictionary with "id" and "type".
// The name is stored but not read back there. A failed write is only logged, as it costs no more
// than the memory of the choice.
void MicroBlogViewController::rememberTimeline(const std::string& id, const std::string& name,
                                               const std::string& type) {
  const plat::Value stored = plat::Value::dictionary(
      {{"title", plat::Value::dictionary({{"id", id}, {"name", name}, {"type", type}})}});
  ZXU_LOG_IF_NOT_WRITTEN(plat::AtomicFile::write(MicroblogCircleListStoreManager::getLastTimeLineFilePath(),
                                                 stored.toPropertyList()),
                         "the last choice is not remembered at the next start");
}

void MicroBlogViewController::showTitle(const std::string& name) {
  if (titleButton_) titleButton_->setTitle(name);
}

// ---- switching

void MicroBlogViewController::switchPageWithKey(const MicroblogDropDownKey& key) {
  // Special entries leave first, then a choice that is already on show, and only then does the
  // page change. selectedKey_ keeps the old choice until the end, because the comparisons on the
  // way need it.
  if (const auto* entry = menuEntry(key)) {
    // The organisation picker and the hot list open as screens of their own. Both return before
    // the title, the remembered choice or selectedKey_ is touched, so the current timeline is
    // still there when the user comes back.
    if (entry->adressString == Menu::kVirtualOrgSelectAddress) {
      if (const auto container = KQPWendel::instance())
        container->goPage(plat::Value::dictionary(
                              {{"KEY_CMP_SRC_CONTROLLER", plat::Value(plat::Object::shared_from_this())}}),
                          entry->adressString);
      return;
    }
    if (entry->adressString == Menu::kHotPageAddress) {
      goWeiboHotList();
      return;
    }
    // Refreshes of the menu or the circles come through here again with the same choice. Stopping
    // keeps the page and its state; only a changed name is taken over into the title.
    if (selectedKey_ && menuEntry(*selectedKey_) &&
        menuEntry(*selectedKey_)->adressString == entry->adressString) {
      if (!titleButton_ || titleButton_->titleForState(plat::kStateNormal) != entry->itemName)
        showTitle(entry->itemName);
      return;
    }
    showTitle(entry->itemName);
    rememberTimeline(entry->adressString, entry->itemName, "0");
    if (entry->adressString == Menu::kPublicAddress)
      MicroBlogComponentHelper::weiboBuriedpointWithOperateName("microblog_view_public_microblog");
    else if (entry->adressString == Menu::kMyFollowAddress)
      MicroBlogComponentHelper::weiboBuriedpointWithOperateName("microblog_view_my_follow");
  } else if (const auto* circle = circleOf(key)) {
    if (selectedKey_ && circleOf(*selectedKey_) &&
        circleOf(*selectedKey_)->serviceUUid == circle->serviceUUid) {
      showTitle(circle->serviceName);
      return;
    }
    showTitle(circle->serviceName);
    rememberTimeline(circle->serviceUUid, circle->serviceName, circle->serviceType);
  }
  // An entry without an embedded page gives null, and the timeline on show then stays where it is.
  const auto page = pageControllerWithKey(key, true);
  if (!page) return;
  view()->addSubview(page->view());
  // Pages that leave the screen stay in the cache, so going from the square to my-follow and back
  // shows the same square page again. Testing the superview means that only a page actually on
  // show is told it disappeared, and it is told before the new one hears that it appeared.
  for (const auto& [cachedKey, cached] : pageControllerDic_) {
    if (cached == page || !cached->view()->superview()) continue;
    cached->view()->removeFromSuperview();
    qyv_child::disappeared(*this, *cached);
  }
  qyv_child::appeared(*this, *page);
  selectedKey_ = key;
}

// Returns the cached page for the key or, if autoInstance is set, builds one. Null means not built
// yet when autoInstance is false, and otherwise a menu entry with no embedded page. The new page
// gets its ids before its view is first asked for.
plat::ViewControllerPtr MicroBlogViewController::pageControllerWithKey(const MicroblogDropDownKey& key,
                                                                       bool autoInstance) {
  const std::string name = keyOf(key);
  if (const auto it = pageControllerDic_.find(name); it != pageControllerDic_.end()) return it->second;
  if (!autoInstance) return nullptr;
  std::shared_ptr<MicroblogListBaseViewController> page;
  if (const auto* entry = menuEntry(key)) {
    if (entry->adressString == Menu::kPublicAddress)
      page = std::make_shared<MicroblogPublicViewController>();
    else if (entry->adressString == Menu::kMyFollowAddress)
      page = std::make_shared<MicroblogMyFollowViewController>();
    else if (entry->adressString == Menu::kHandpickAddress)
      page = std::make_shared<MicroblogHandpickViewController>();
    if (page) page->initWithOrgId(orgId(), vOrgId());
  } else if (const auto* circle = circleOf(key)) {
    auto circlePage = std::make_shared<MicroblogCircleViewController>();
    circlePage->initWithCircleName(circle->serviceName, circle->serviceUUid, orgId(), vOrgId());
    page = circlePage;
  }
  if (!page) return nullptr;
  // The page joins the cache and becomes a child before its view is used here. The frame is set
  // once, from the bounds at this moment, and a cached page returned later is not resized by this
  // method.
  pageControllerDic_[name] = page;
  addChildViewController(page);
  page->view()->setFrame(view()->bounds());
  return page;
}

void MicroBlogViewController::onRemoveFromeSuperView() {
  if (selectTipView_) selectTipView_->setImage(MicroBlogComponentHelper::imageNamed(kArrowDown));
}

void MicroBlogViewController::onDropDown() {
  if (!selectView_) {
    const double screenHeight = plat::Screen::main().bounds().size.height;
    // The height is what remains below the top 64 points, less 49 when the bottom bar shows: on a
    // 667 point screen that is 554, or 603 with the bar hidden. It is worked out once, when the
    // drop-down is first opened.
    const double bottom = hidesBottomBarWhenPushed() ? 0 : 49;
    selectView_ = MicroblogDropDownSelectView::initWithFrame(
        plat::Rect{0, 64, view()->bounds().size.width, screenHeight - 64 - bottom});
    selectView_->setDelegate(weakSelf());
    selectView_->setContentOriginPoint({view()->bounds().size.width / 2 - 60, 0}, menu(), circles());
  }
  // Whether the drop-down has a superview is the open or closed state; no separate flag is kept.
  // The arrow image is changed along with it.
  if (selectView_->superview()) {
    if (selectTipView_) selectTipView_->setImage(MicroBlogComponentHelper::imageNamed(kArrowDown));
    selectView_->removeFromSuperview();
  } else {
    if (selectTipView_) selectTipView_->setImage(MicroBlogComponentHelper::imageNamed(kArrowUp));
    // A menu over the page, not a part of it.
    plat::Overlays::present(*view(), selectView_);
  }
}

// Refreshes the timeline on show. Passing false keeps this from building a page just to refresh
// it, and a null result falls through the cast harmlessly.
void MicroBlogViewController::itemOnClick(bool) {
  if (!selectedKey_) return;
  if (const auto page = std::dynamic_pointer_cast<MicroblogListBaseViewController>(
          pageControllerWithKey(*selectedKey_, false)))
    page->refreshView();
}

// ---- buttons and rights

void MicroBlogViewController::editWeibo() {
  plat::Value arguments = plat::Value::dictionary({{"orgId", orgId()}, {"vOrgId", vOrgId()}});
  if (selectedKey_)
    if (const auto* circle = circleOf(*selectedKey_))
      // Under the key and in the form the composer reads its preset circle.
      arguments.set("circleInfo", circle->JSONDictionary());
  auto composer = MicroblogScreenFactory::create("MicroBlogEditViewController", arguments);
  if (!composer || !navigationController()) return;
  // The ids are in the arguments and are also set on the page itself, which covers a composer that
  // takes them from its base class instead of the arguments.
  if (const auto page = std::dynamic_pointer_cast<MicroblogBaseViewController>(composer)) {
    page->setOrgId(orgId());
    page->setVOrgId(vOrgId());
  }
  composer->setHidesBottomBarWhenPushed(true);
  navigationController()->pushViewController(composer, true);
}

void MicroBlogViewController::gotoMessageBox() {
  auto box =
      MicroblogScreenFactory::create("MicroblogMessageBoxViewController",
                                     plat::Value::dictionary({{"orgId", orgId()}, {"vOrgId", vOrgId()}}));
  if (!box || !navigationController()) return;
  if (const auto page = std::dynamic_pointer_cast<MicroblogBaseViewController>(box)) {
    page->setOrgId(orgId());
    page->setVOrgId(vOrgId());
  }
  box->setHidesBottomBarWhenPushed(true);
  navigationController()->pushViewController(box, true);
}

// The hot list is pushed over the page instead of embedded, so it does not enter
// pageControllerDic_ and the selected timeline does not change.
void MicroBlogViewController::goWeiboHotList() {
  MicroBlogComponentHelper::saveHotListGuideStatu(true);
  auto hot = std::make_shared<MicroblogHotListViewController>();
  hot->initWithHotType(0);
  hot->setOrgId(orgId());
  hot->setVOrgId(vOrgId());
  hot->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(hot, true);
}

// 1 and 3 enable the button, 0 and 2 disable and dim it, and other values leave it as it was.
void MicroBlogViewController::setEditButtonEnable(std::int64_t right) {
  if (!editButton_) return;
  if (right == 1 || right == 3) {
    editButton_->setEnabled(true);
    editButton_->setAlpha(1.0);
  } else if (right == 0 || right == 2) {
    editButton_->setEnabled(false);
    editButton_->setAlpha(0.8);
  }
}

void MicroBlogViewController::handleEditTypeChange(const plat::Value& object) {
  if (MicroBlogComponentSettings::current().PROPERTY_EDITBUTTON_HIDE) return;
  // The notification reaches every page that observes it, so both ids must match before the right
  // is taken. optionRight_ keeps the value for a button built later and for viewDidAppear, which
  // publishes it through setOPTIONRIGH.
  if (object["vorgId"].unsignedLongLongValue() != vOrgId() ||
      object["orgId"].unsignedLongLongValue() != orgId())
    return;
  optionRight_ = object["option_right"].integerValue();
  setEditButtonEnable(optionRight_);
}

void MicroBlogViewController::handleNotification_messagebox_number_change(const plat::Value& object) {
  if (object["org_id"].unsignedLongLongValue() != orgId() &&
      object["v_org_id"].unsignedLongLongValue() != vOrgId())
    return;
  const std::uint64_t total = MicroblogMessageBoxService::instance()->getUnreadTotalNum();
  // The badge is a view: it changes on the main queue whatever thread posted.
  plat::DispatchQueue::main()->async([weak = weakSelf(), total] {
    const auto page = weak.lock();
    if (page && page->messageBoxBadge_) page->messageBoxBadge_->setNotifyNum(static_cast<long>(total));
  });
  // Only a page with both ids 0 reports the total to the container, so pages opened for an
  // organisation do not send the event as well. A total of 0 is sent too, with the badge set
  // invisible, so that an old count is cleared.
  if (orgId() != 0 || vOrgId() != 0) return;
  auto status = std::make_shared<KQPBadgeStatus>();
  status->setMessage(std::to_string(total));
  status->setVisible(total != 0);
  status->setType(1);
  if (const auto container = KQPWendel::instance())
    container->triggerEvent(
        plat::Value(), kBadgeEvent,
        plat::Value::dictionary({{"key_handler_badget_change_event_param", plat::Value(status)},
                                 {"key_handler_badget_change_event_param_page_name", kBadgePageName}}));
}

void MicroBlogViewController::handleSelectOrgResult(const plat::Value& object) {
  // The new page is pushed on the navigation controller of the page named in the notification, not
  // necessarily this one. Nothing happens if that page is gone or is not in a navigation stack.
  const auto source = std::dynamic_pointer_cast<MicroBlogViewController>(object["src_vc"].asObject());
  if (!source || !source->navigationController()) return;
  std::uint64_t vOrg = object["v_org_id"].unsignedLongLongValue();
  // An id of 0 means the answer named no virtual organisation, and the current one is used: 0 with
  // 42 stored opens the page for 42.
  if (vOrg == 0) vOrg = VIRTURLORGID();
  auto scoped = std::make_shared<MicroBlogViewController>();
  scoped->initWithOrgId(object["org_id"].unsignedLongLongValue(), vOrg, object["org_name"].stringValue());
  scoped->setHidesBottomBarWhenPushed(true);
  source->navigationController()->pushViewController(scoped, true);
}

// ---- circles

bool MicroBlogViewController::isNeedToGetCircleData() const {
  // Circles belong to the main page of a signed-in user, so either id being non-zero rules them
  // out. True also guarantees a host that is set and not empty, which getUserCircleDataFromNet
  // relies on.
  const auto host = MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST;
  return host && !host->empty() && orgId() == 0 && vOrgId() == 0 && UCManager::isAuthenticated();
}

void MicroBlogViewController::getUserCircleData() {
  if (!isNeedToGetCircleData()) return;
  // Stored circles are shown while the request runs. An empty store is not taken over, because
  // that would mark the circles as answered and end the wait for a remembered circle.
  if (const auto stored = MicroblogCircleListStoreManager::readCirCleListCode();
      stored && !stored->items.empty()) {
    circleArray_ = stored->items;
    refreshDropView();
  }
  getUserCircleDataFromNet();
}

void MicroBlogViewController::getUserCircleDataFromNet() {
  if (!isNeedToGetCircleData()) return;
  const auto service = MicroblogServiceManager::currentManager()->userService();
  if (!service) return;
  // The host is dereferenced without a test of its own; the check at the top of the method covers
  // it.
  service->getUserCircleListWithHostNew(
      *MicroBlogComponentSettings::current().PROPERTY_USER_CIRCLE_HOST, true, 0, 100, std::string("DESC"),
      [weak = weakSelf()](const MicroblogServiceInfoList& list) {
        const auto self = weak.lock();
        if (!self) return;
        self->circleArray_ = list.items;
        MicroblogCircleListStoreManager::writeCicleListCodeWithCircleList(list);
        self->refreshDropView();
      },
      [weak = weakSelf()](const plat::Error&) {
        const auto self = weak.lock();
        if (!self) return;
        // An empty list, not an unset one, marks the request as answered, so
        // getSelectedPageFromCache can fall back to another timeline. The store is not written, so
        // the circles saved earlier are there at the next start.
        self->circleArray_ = std::vector<MicroblogServiceInfo>{};
        self->refreshDropView();
      });
}

// ---- appearing

void MicroBlogViewController::viewDidAppear(bool animated) {
  MicroblogBaseViewController::viewDidAppear(animated);
  MicroblogMessageBoxService::instance()->changeValueWithOrgId(orgId(), vOrgId());
  setOPTIONRIGH(optionRight_);
  // Reloads once the last successful menu answer is old enough. Before the first success there is
  // no date and nothing is repeated here. The network calls are made directly, so the stored lists
  // are not shown again and no waiting indicator appears.
  if (getMenuListFromNetDate_ && nowSeconds() - *getMenuListFromNetDate_ >= kMenuReloadSeconds) {
    getMenuListFromNet();
    getUserCircleDataFromNet();
  }
}

void MicroBlogViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(kScreen,
                                         [](const plat::Value& arguments) -> plat::ViewControllerPtr {
                                           auto page = std::make_shared<MicroBlogViewController>();
                                           // The ids are set before the page is handed out, so
                                           // they are in place when its view loads. Without a
                                           // dictionary the page keeps its default ids.
                                           if (arguments.isDictionary())
                                             page->initWithOrgId(arguments["orgId"].unsignedLongLongValue(),
                                                                 arguments["vOrgId"].unsignedLongLongValue(),
                                                                 arguments["orgName"].stringValue());
                                           return page;
                                         });
}
