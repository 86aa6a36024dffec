/*
 * Runs the square page: it loads posts and, for the global square, adverts, pinned hot items and
 * the strip's entries, each through its own request. Every answer stores its result in a member
 * first and then redraws the part of the table that reads it, so the parts may arrive in any
 * order. Cached data is shown by loadDefaultData and replaced by what loadData brings. The table
 * methods only read these members, apart from keeping measured row heights, and taps return
 * through the delegate methods, which open a web page, a component or the hot list.
 */
#include "social/microblog/square/MicroblogPublicViewController.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "container/KQPContentPages.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogSquareStorageManager.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"
#include "social/microblog/square/MicroblogHotListViewController.h"
#include "social/microblog/square/MicroblogSquareCategoryInfo.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::shared_ptr<MicroblogTimeLineProtocol> timeline() {
  return MicroblogServiceManager::currentManager()->timeLineService();
}

bool squareViewShow() {
  return MicroBlogComponentSettings::current().PROPERTY_SQUAREVIEW_SHOW;
}
bool hotWeiboHide() {
  return MicroBlogComponentSettings::current().PROPERTY_HOTLIST_HIDE;
}

// Writes six decimals, so 80.5 is kept as "80.500000"; wholePart reads the text back.
std::string heightText(double height) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", height);
  return text;
}

// Drops the fraction: "80.600000" gives 80. Text that std::stod rejects gives 0, which
// heightForRow takes as "no height kept".
long long wholePart(const std::string& text) {
  try {
    return static_cast<long long>(std::stod(text));
  } catch (...) {
    return 0;
  }
}

// Both flags must be set: a list with closeFlag 1 and isClose 0 can be closed but is still shown.
bool isClosed(const MicroblogADList& list) {
  return list.closeFlag != 0 && list.isClose != 0;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char above 127 may become.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Returns a copy, so the result outlives the local categories. No category, or a first one without
// an item array, gives an empty vector.
std::vector<MicroblogSquareCategoryItemInfo> firstCategoryItems(const MicroblogSquareCategoryList& list) {
  const auto categories = MicroblogSquareCategoryInfo::categoriesOf(list);
  if (categories.empty() || !categories.front().squareItemArray) return {};
  return *categories.front().squareItemArray;
}

}  // namespace

std::weak_ptr<MicroblogPublicViewController> MicroblogPublicViewController::weakSelf() {
  return std::static_pointer_cast<MicroblogPublicViewController>(plat::Object::shared_from_this());
}

plat::Value MicroblogPublicViewController::sourceParam() {
  return plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(plat::Object::shared_from_this())}});
}

// True as soon as the list holds one category, even if that category has no items. The strip is
// then drawn from the server's entries, possibly none, and not from the built-in ones.
bool MicroblogPublicViewController::categoryKnown() const {
  return categoyItemList_ && !categoyItemList_->categoryArray.arrayItems().empty();
}

// ---- loads

void MicroblogPublicViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  // The extras come before the service check, so cached adverts and entries still appear when
  // there is no timeline service.
  if (isGlobalSquare()) {
    const auto stored = MicroblogAdService::getAdListCacheWithName(kAdName);
    // A missing, empty or closed cached list leaves adList_ as it is; only getADInfo's answer
    // clears it.
    if (stored && stored->hasItems() && !isClosed(*stored)) adList_ = stored;
    if (squareViewShow()) loadMicroblogSquareCacheData();
  }
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getMicroBlogLatestListIsneedcount(false, kPageSize, false, orgId(), vOrgId(),
                                             pageAnswer(false, true, token), cachedPageFailure());
}

void MicroblogPublicViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  // Each extra sends its own request and redraws by itself, so a failure in one neither delays nor
  // stops the posts.
  if (isGlobalSquare()) {
    getADInfo();
    if (squareViewShow()) loadMicroblogSquareData();
    if (!hotWeiboHide()) reloadMicroBlogHotList();
  }
  const auto service = timeline();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  service->getMicroBlogLatestListIsneedcount(
      false, kPageSize, true, orgId(), vOrgId(),
      [answer = pageAnswer(false, false, token)](const MicroblogDetailList& page) {
        // The first post's id is saved before the page goes on to the base class's answer,
        // whatever that does with it. An empty page has no front element and leaves the saved id
        // alone.
        if (!page.items.empty())
          MicroBlogComponentHelper::saveMicroblogMaxId(page.items.front().microBlogMID);
        answer(page);
      },
      pageFailure(false, true, true));
}

void MicroblogPublicViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = timeline();
  const auto last = lastServerMicroBlogMID();
  // Without a post the server knows there is no older page to ask for.
  if (!service || !last) {
    // No request goes out on this path, so no callback could end the load that the base class's
    // step began.
    endLoadMore();
    return;
  }
  const std::uint64_t token = startLoad(true);
  service->getSquareMicroBlogList(*last, false, kPageSize, orgId(), vOrgId(), pageAnswer(true, false, token),
                                  pageFailure(true, true, true));
}

void MicroblogPublicViewController::viewDidAppear(bool animated) {
  MicroblogListBaseViewController::viewDidAppear(animated);
  // Goes out through the shared notification centre and not to one particular cell;
  // viewWillDisappear posts the matching stop.
  plat::NotificationCenter::defaultCenter()->post(MicroBlogAdCell::kStartNotification);
}

void MicroblogPublicViewController::viewWillDisappear(bool animated) {
  MicroblogListBaseViewController::viewWillDisappear(animated);
  plat::NotificationCenter::defaultCenter()->post(MicroBlogAdCell::kStopNotification);
}

// ---- advertisements

void MicroblogPublicViewController::getADInfo() {
  MicroblogAdService::getAdListWithName(
      kAdName,
      [weak = weakSelf()](const std::optional<MicroblogADList>& list) {
        const auto self = weak.lock();
        if (!self) return;
        // Cleared before the checks, so a missing, empty or closed answer also takes away an
        // advert shown from the cache. A failed request only logs and leaves the current advert in
        // place.
        self->adList_.reset();
        if (list && list->hasItems() && !isClosed(*list)) self->adList_ = list;
        // The kept height belongs to the previous adverts; without this heightForRow would go on
        // returning it for the new ones.
        self->extraHeights_.erase(kAdHeightKey);
        // The strip's height depends on whether adverts are shown, so it is redrawn whenever
        // adList_ changes, here and in deleteBtnClick.
        self->createTableViewHeaderView();
        self->reloadSectionFaded(0);
      },
      [](const plat::Error& error) { ZXU_LOG_ERROR(kAdFailedLog, error.localizedDescription()); });
}

void MicroblogPublicViewController::deleteBtnClick() {
  // Only a list with closeFlag 1 and a name can be closed by the user; otherwise the tap does
  // nothing.
  if (!adList_ || adList_->closeFlag != 1 || zxu_stringIsEmpty(adList_->name)) return;
  // Must run before the reset, which destroys the list it is given.
  MicroblogAdService::closeAdListWithAdList(*adList_, kAdName);
  adList_.reset();
  createTableViewHeaderView();
  reloadSectionFaded(0);
}

void MicroblogPublicViewController::clickForAdItemView(const MicroblogADItemInfo& info) {
  const bool noCmp = zxu_stringIsEmpty(info.cmpAddress);
  if (noCmp && zxu_stringIsEmpty(info.webAddress)) return;
  // A component address wins over a web address. If it can't be opened the user gets a toast, and
  // the web address is not tried instead.
  if (!noCmp) {
    // Each step yields null when the one before failed, so a refused address, no container, no
    // page and no controller all end in the same toast.
    const auto container = KQPContentPages::mayOpen(info.cmpAddress) ? KQPWendel::instance() : nullptr;
    const auto wrapper =
        container ? container->getPage(std::make_shared<KQPPageUri>(info.cmpAddress)) : nullptr;
    const auto controller = wrapper ? wrapper->getController() : nullptr;
    if (controller && navigationController()) {
      controller->setHidesBottomBarWhenPushed(true);
      navigationController()->pushViewController(controller, true);
    } else {
      QYVToastHud::instance()->show(true, MicroBlogComponentHelper::localizedString(kCmpFailKey), view());
    }
    return;
  }
  MicroBlogComponentHelper::gotoWebPage(info.webAddress, sourceParam(), true);
}

// ---- pinned hot items

void MicroblogPublicViewController::reloadMicroBlogHotList() {
  const auto service = timeline();
  if (!service) return;
  service->getMicroBlogHotListWithOrgId(
      orgId(), vOrgId(),
      [weak = weakSelf()](const std::vector<MicroblogHotInfo>& items) {
        const auto self = weak.lock();
        if (!self) return;
        self->hotWeiboList_.clear();
        // The hide setting is read again when the answer arrives, so hiding the list while the
        // request runs leaves it empty.
        if (!hotWeiboHide()) self->hotWeiboList_ = items;
        double height = 0;
        if (!self->hotWeiboList_.empty()) {
          height = MicroblogHotTopCell::calculateTopCellHeightWithArray(self->hotWeiboList_);
          // Kept for heightForRow, which then need not measure the same items again.
          self->extraHeights_[kHotHeightKey] = heightText(height);
        }
        const auto& table = self->tableView();
        if (!table) return;
        const plat::Point offset = table->contentOffset();
        // Only a table scrolled down from its top is shifted, without animation: offset 120 and a
        // row of 80 give 200. At offset 0, or with no items, it stays where it is.
        if (offset.y > 0 && height > 0) table->setContentOffset({offset.x, offset.y + height}, false);
        table->reloadData();
      },
      [](const plat::Error&) {});
}

void MicroblogPublicViewController::clickListWithHotInfo(const MicroblogHotInfo& info) {
  if (info.isClickOff) {
    const auto it = std::find_if(hotWeiboList_.begin(), hotWeiboList_.end(),
                                 [&](const MicroblogHotInfo& item) { return item.top_id == info.top_id; });
    if (it != hotWeiboList_.end()) hotWeiboList_.erase(it);
    // The kept height was measured with the removed item; dropping it makes heightForRow measure
    // those that remain.
    extraHeights_.erase(kHotHeightKey);
    reloadSectionFaded(1);
  }
  // The lower-case copy serves only to test the scheme, so capitals in it still match; the address
  // opened is the original one. The rfind calls with position 0 are prefix tests.
  const std::string url = lower(info.url);
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
    MicroBlogComponentHelper::gotoWebPage(info.url, sourceParam(), true);
  } else if (url.rfind("cmp://", 0) == 0) {
    if (!KQPContentPages::mayOpen(info.url)) return;
    if (const auto container = KQPWendel::instance()) container->goPage(sourceParam(), info.url);
  } else if (info.top_type == 1) {
    // Reached only when the address has none of the three schemes, an empty one included.
    auto hot = std::make_shared<MicroblogHotListViewController>();
    hot->initWithHotType(info.sec_type);
    // The hot list gets this page's organisation pair before it is pushed, so it is scoped from
    // the moment it appears.
    hot->setOrgId(orgId());
    hot->setVOrgId(vOrgId());
    hot->setHidesBottomBarWhenPushed(true);
    if (const auto navigation = navigationController()) navigation->pushViewController(hot, true);
  }
}

// ---- entries

void MicroblogPublicViewController::loadMicroblogSquareCacheData() {
  categoyItemList_ = MicroblogSquareStorageManager::getMicroblogSquareList();
  if (!categoyItemList_) return;
  auto items = firstCategoryItems(*categoyItemList_);
  // A stored list whose first category has no items is remembered, but it neither replaces the
  // current entries nor redraws the strip.
  if (items.empty()) return;
  microblogSquareItemArray_ = std::move(items);
  createTableViewHeaderView();
}

void MicroblogPublicViewController::loadMicroblogSquareData() {
  const auto service = MeServiceManager::currentManager()->myPageItemsService();
  if (!service) return;
  service->getMeMyPageItemsListWithPageName(
      kSquarePage, true,
      [weak = weakSelf()](const MeCategoryItemList& page, bool) {
        // Building the entries raises the message addresses' events; it runs off the main queue
        // into locals that only the main queue assigns.
        plat::DispatchQueue::global()->async([weak, page] {
          auto list = MicroblogSquareCategoryInfo::listWithMeCategoryItemList(page);
          auto first = firstCategoryItems(list);
          // The page is locked only here, so the background step touches no member and cannot be
          // the one that releases the page last. The closure is mutable so that the entries can be
          // moved out of it.
          plat::DispatchQueue::main()->async(
              [weak, list = std::move(list), first = std::move(first)]() mutable {
                if (const auto self = weak.lock()) self->applySquareAnswer(list, std::move(first));
              });
        });
      },
      [weak = weakSelf()](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        // With no category known this draws the built-in entries; otherwise the strip already on
        // screen stays as it was.
        if (!self->categoryKnown()) self->createTableViewHeaderView();
        ZXU_LOG_ERROR(kSquareFailedLog, error.localizedDescription());
      });
}

// The members are set before the strip is drawn, because drawing reads them. The list is saved
// even when empty, which brings the built-in entries back. The message requests come last, as they
// work from the stored list and refresh the strip just drawn.
void MicroblogPublicViewController::applySquareAnswer(const MicroblogSquareCategoryList& list,
                                                      std::vector<MicroblogSquareCategoryItemInfo> first) {
  categoyItemList_ = list;
  microblogSquareItemArray_ = std::move(first);
  createTableViewHeaderView();
  MicroblogSquareStorageManager::saveMicroblogSquareList(list);
  if (categoryKnown()) getAdditionData();
}

void MicroblogPublicViewController::getAdditionData() {
  // Nothing is asked for when the first category is empty, even if later ones have items.
  if (microblogSquareItemArray_.empty() || !categoyItemList_) return;
  const auto service = MeServiceManager::currentManager()->myPageItemsService();
  if (!service) return;
  const auto categories = MicroblogSquareCategoryInfo::categoriesOf(*categoyItemList_);
  for (std::size_t i = 0; i < categories.size(); ++i) {
    if (!categories[i].squareItemArray) continue;
    const auto& items = *categories[i].squareItemArray;
    for (std::size_t j = 0; j < items.size(); ++j) {
      if (!items[j].requestUrlString || items[j].requestUrlString->empty()) continue;
      // Copied out of the local categories, which are gone by the time an answer arrives. The
      // uuid, unlike a position, still finds the right entry after the list has been replaced.
      const std::string url = *items[j].requestUrlString;
      const std::string uuid = items[j].uuid;
      service->getAddittonMessageWithURL(
          url,
          [weak = weakSelf(), uuid, first = i == 0](const plat::Value& answer) {
            const auto self = weak.lock();
            if (!self || !answer.isDictionary()) return;
            // Carries only the uuid and the two counters; its other fields keep their defaults.
            MicroblogSquareCategoryItemInfo updated;
            updated.uuid = uuid;
            updated.hasTip = answer["has_tip"].integerValue();
            updated.count = answer["msg_count"].integerValue();
            // Only the first category's items are held in microblogSquareItemArray_, so answers
            // for later categories change no stored entry.
            if (first)
              for (auto& item : self->microblogSquareItemArray_)
                if (item.uuid == uuid) {
                  item.hasTip = updated.hasTip;
                  item.count = updated.count;
                }
            // An answer without news updates the stored counters but does not refresh the strip;
            // they are used at its next redraw.
            if (updated.showsNews() && self->squareHeaderView_)
              self->squareHeaderView_->refreshViewWithItemInfo(updated);
          },
          [i, j, url](const plat::Error&) { ZXU_LOG_ERROR(kMessageFailedLog, i, j, url); });
    }
  }
}

// Runs once per page: the list is set before the loop, so even an empty result is kept and the
// components are not looked up again.
void MicroblogPublicViewController::getDefaultData() {
  if (defaultSquareArray_) return;
  defaultSquareArray_.emplace();
  struct BuiltIn {
    const char* id;
    const char* nameKey;
    const char* icon;
    const char* address;
    const char* component;
  };
  static const BuiltIn kBuiltIns[] = {
      {"1", "Square_default_content_title_two", "social_system_icon_bbs",
       "cmp://rar.od.irodov.forum/forumHotSectionList?page=2", "rar.od.irodov.forum"},
      {"2", "Square_default_content_title_three", "social_system_icon_news",
       "cmp://rar.od.irodov.news/newsHomePage", "rar.od.irodov.news"},
      {"3", "Square_default_content_title_four", "social_system_icon_action",
       "cmp://rar.od.irodov.activity/actList?areaCode=0&actTitleBackBtnFlag=VIEW_SHOW",
       "rar.od.irodov.activity"}};
  const auto container = KQPWendel::instance();
  for (const auto& builtIn : kBuiltIns) {
    // An entry is offered only if its component is present: with the news component alone, the
    // list holds just the entry with uuid "2".
    if (!container || !container->getComponent(builtIn.component)) continue;
    MicroblogSquareCategoryItemInfo entry;
    entry.uuid = builtIn.id;
    entry.squareItemName = MicroBlogComponentHelper::localizedString(builtIn.nameKey);
    entry.squareIconPath = builtIn.icon;
    entry.squareAdressString = builtIn.address;
    // Type 2 makes onClickItemViewToJump open the address as a component page, and the login flag
    // sends a signed-out user to the login page instead.
    entry.type = 2;
    entry.isNeedLogin = true;
    defaultSquareArray_->push_back(std::move(entry));
  }
}

// Creates the strip on first use and afterwards resizes and refills the same view. Callers set
// adList_ and the entries first, since both are read here.
void MicroblogPublicViewController::createTableViewHeaderView() {
  if (!squareViewShow() || !isGlobalSquare() || !tableView()) return;
  const double width = view()->bounds().size.width;
  const double step = static_cast<double>(FONT_LEVEL_INDEX());
  if (!squareHeaderView_) {
    squareHeaderView_ = std::make_shared<MicroblogFourInOneView>(plat::Rect{0, 0, width, 2 * step + 100});
    squareHeaderView_->setItemDelegate(weakSelf());
    tableView()->setTableHeaderView(squareHeaderView_);
  }
  const bool adsShown = adList_ && adList_->hasItems();
  // With a step of 2 the strip is 104 high above adverts and 94 without; this replaces the height
  // given at creation.
  squareHeaderView_->setFrame({0, 0, width, 2 * step + (adsShown ? 100 : 90)});
  std::vector<MicroblogSquareCategoryItemInfo> entries;
  if (categoryKnown()) {
    entries = microblogSquareItemArray_;
  } else {
    getDefaultData();
    // Safe to dereference, as getDefaultData leaves the list set, if perhaps empty.
    entries = *defaultSquareArray_;
  }
  squareHeaderView_->redrawViewWithArray(entries, adsShown);
  // Taking the header off and setting it again makes the table lay it out at its new height, which
  // a changed frame alone need not do.
  tableView()->setTableHeaderView(nullptr);
  tableView()->setTableHeaderView(squareHeaderView_);
}

namespace {

// Entries shared with the personal page name the user by placeholder ("#uid#" for the people
// album): the signed-in user's id goes in before the address is checked and opened.
std::string withSignedInUser(std::string address) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Without a user object the id is 0, so "#uid#" becomes "0"; for user 42 it becomes "42".
  const std::string uid = std::to_string(user ? user->uid() : 0);
  for (const char* key : {"#user_id#", "#uid#", "${uid}"})
    plat::text::replaceAll(address, key, uid);
  return address;
}

}  // namespace

void MicroblogPublicViewController::onClickItemViewToJump(const MicroblogSquareCategoryItemInfo& info) {
  if (UCManager::isAuthenticated()) {
    // The news mark is cleared before the address is looked at, so an entry without an address
    // loses it too. The stored item and the strip are both changed, or the next redraw would bring
    // the mark back.
    if (info.hasTip != 0 || info.count > 0) {
      for (auto& item : microblogSquareItemArray_)
        if (item.uuid == info.uuid) item.hasTip = item.count = 0;
      MicroblogSquareCategoryItemInfo cleared = info;
      cleared.hasTip = cleared.count = 0;
      if (squareHeaderView_) squareHeaderView_->refreshViewWithItemInfo(cleared);
    }
    if (info.squareAdressString.empty()) return;
    const std::string address = withSignedInUser(info.squareAdressString);
    // Type 1 opens as a web page and type 2 as a component page; another type, or a component
    // address that mayOpen refuses, does nothing.
    if (info.type == 1)
      MicroBlogComponentHelper::gotoWebPage(address, sourceParam(), true);
    else if (info.type == 2 && KQPContentPages::mayOpen(address))
      gotoOtherComponentWithAddress(address);
    return;
  }
  // Signed out, an entry that needs login leads to the login page and its own address is not
  // opened afterwards. Other entries open with their address as it stands, placeholders included.
  if (info.isNeedLogin) {
    gotoOtherComponentWithAddress(kLoginAddress);
    return;
  }
  if (info.type == 1)
    MicroBlogComponentHelper::gotoWebPage(info.squareAdressString, sourceParam(), false);
  else if (info.type == 2 && KQPContentPages::mayOpen(info.squareAdressString))
    gotoOtherComponentWithAddress(info.squareAdressString);
}

void MicroblogPublicViewController::gotoOtherComponentWithAddress(const std::string& address) {
  if (const auto container = KQPWendel::instance()) container->goPage(sourceParam(), address);
}

// ---- table

void MicroblogPublicViewController::reloadSectionFaded(long section) {
  const auto& table = tableView();
  if (!table) return;
  table->beginUpdates();
  table->reloadSections({section}, plat::TableView::RowAnimation::Fade);
  table->endUpdates();
}

long MicroblogPublicViewController::numberOfSections(plat::TableView&) {
  // Fixed even for a scoped square, where sections 0 and 1 simply have no rows; the posts thus
  // keep index 2, as sectionIndexForMicroblogCell promises.
  return 3;
}

long MicroblogPublicViewController::numberOfRows(plat::TableView&, long section) {
  // All adverts share one carousel row, and all hot items share one row in section 1, so the count
  // is 0 or 1.
  if (section == 0) return adList_ && adList_->hasItems() ? 1 : 0;
  if (section == 1) return hotWeiboList_.empty() ? 0 : 1;
  if (section == 2) return microBlogs() ? static_cast<long>(microBlogs()->size()) : 0;
  return 0;
}

plat::TableViewCellPtr MicroblogPublicViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<MicroBlogAdCell>(
        table.dequeueReusableCell(MicroBlogAdCell::kReuseIdentifier));
    if (!cell) {
      cell = MicroBlogAdCell::initWithStyle();
      cell->setBackgroundColor(plat::Color::clearColor());
    }
    // Set on reused cells as well as new ones, so taps reach this page.
    cell->setDelegate(weakSelf());
    if (adList_ && adList_->hasItems()) {
      cell->reloadData(adList_);
      cell->startTimerScroll();
    }
    return cell;
  }
  if (indexPath.section == 1) {
    auto cell = std::dynamic_pointer_cast<MicroblogHotTopCell>(
        table.dequeueReusableCell(MicroblogHotTopCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<MicroblogHotTopCell>();
    cell->setTopCellDelegate(weakSelf());
    if (!hotWeiboList_.empty()) {
      // The cell gets its final size and is laid out before the items are drawn into it. Asking
      // heightForRow also gives it the same height as the row.
      if (const auto height = heightForRow(table, indexPath))
        cell->setFrame({0, 0, table.frame().size.width, *height});
      cell->layoutIfNeeded();
      cell->drawMicroblogHotTopCellWithArray(hotWeiboList_);
    }
    return cell;
  }
  return MicroblogListBaseViewController::cellForRow(table, indexPath);
}

std::optional<double> MicroblogPublicViewController::heightForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  // A missing key gives 0. Both extra rows use a kept height from 1 upwards: "120.000000" returns
  // 120 at once, while 0 means measure and keep the result.
  const auto kept = [&](const char* key) -> double {
    const auto it = extraHeights_.find(key);
    return it == extraHeights_.end() ? 0 : static_cast<double>(wholePart(it->second));
  };
  if (indexPath.section == 0 && adList_ && adList_->hasItems()) {
    if (const double height = kept(kAdHeightKey); height >= 1) return height;
    const double height = MicroBlogAdCell::getCellHeight(static_cast<double>(adList_->width),
                                                         static_cast<double>(adList_->height));
    extraHeights_[kAdHeightKey] = heightText(height);
    return height;
  }
  if (indexPath.section == 1 && !hotWeiboList_.empty()) {
    if (const double height = kept(kHotHeightKey); height >= 1) return height;
    const double height = MicroblogHotTopCell::calculateTopCellHeightWithArray(hotWeiboList_);
    extraHeights_[kHotHeightKey] = heightText(height);
    return height;
  }
  if (indexPath.section == 2) return MicroblogListBaseViewController::heightForRow(table, indexPath);
  return 0.0;
}

void MicroblogPublicViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // The row as a whole has no action: single adverts and hot items report their taps through
  // clickForAdItemView and clickListWithHotInfo.
  if (indexPath.section == 0 || indexPath.section == 1) {
    table.deselectRow(indexPath, true);
    return;
  }
  MicroblogListBaseViewController::didSelectRow(table, indexPath);
}
