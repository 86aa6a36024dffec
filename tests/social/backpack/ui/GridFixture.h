/*
 * Puts the grid controller between doubles that the test controls and drives it through its real
 * loading path. SetUp installs the item types, the signed-in user and the component manager. The
 * test then stores answers with setPage and opens the grid with openGrid or openGiftChoice, which
 * return once the first load has finished. The loopback handler notes each offset it is asked for
 * before it answers, and those notes are what waitForLoads counts. The handler and the test share
 * the answers and the offsets under one mutex. TearDown lets the screens go before it puts the
 * user and protocol manager back.
 */
#pragma once
// The item grid over a loopback backpack service whose item pages the test sets by offset, an
// item-type service double, a signed-in user (uid 10001) and a stand-in IM component whose
// "select_list" page is a plain screen titled by its "title" parameter. A type-0 grid sits in a
// backpack host page at the root of a navigation controller; a type-1 grid is pushed alone.

#include <atomic>
#include <map>
#include <mutex>

#include "BackpackScreenFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPWendel.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/backpack/ui/BPMyBackpackViewController.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

// Only the lookup by a single id has data. The list calls answer with empty lists and leave the
// error argument untouched.
class FakeItemTypes : public BPIItemTypeService {
 public:
  std::map<std::uint64_t, std::shared_ptr<BPItemType>> types;
  std::shared_ptr<BPItemType> getItemTypeWithTypeId(std::uint64_t typeId) override {
    // Uses find rather than the index operator, so an id that was not registered gives null and
    // does not add an empty entry to the map.
    const auto it = types.find(typeId);
    return it == types.end() ? nullptr : it->second;
  }
  std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t) override { return {}; }
  std::vector<BPItemType> getItemTypeListWithForcedRequest(bool, plat::Error*) override { return {}; }
  std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t, std::uint64_t, std::uint64_t, bool,
                                                     plat::Error*) override {
    return {};
  }
};

// Records how the code under test reaches other pages: getPage hands a page back to the caller,
// while goPage asks the component to open it.
class PickerStandIn : public KQPComponentBase {
 public:
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    // Recorded before the name is checked, so refused pages are listed too. A uri without a url is
    // listed as an empty string.
    pages.push_back(uri->url().value_or(""));
    if (uri->getPageName() != "select_list" && uri->getPageName() != "chat") return nullptr;
    // A chat the device does not know yet has no page at once.
    if (uri->getPageName() == "chat" && chatNotKnown) return nullptr;
    auto page = std::make_shared<plat::ViewController>();
    page->setTitle(uri->getParam()["title"].stringValue());
    return std::make_shared<KQPPageWrapper>(page);
  }
  using KQPComponentBase::goPage;
  // Opens nothing and only notes the url and the controller passed under KEY_CMP_SRC_CONTROLLER.
  // The using declaration above keeps the base class's other goPage overloads visible, which this
  // override would otherwise hide.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.emplace_back(uri->url().value_or(""), param["KEY_CMP_SRC_CONTROLLER"].as<plat::ViewController>());
  }
  std::vector<std::string> pages;
  // While set, getPage returns null for "chat", though the request still shows up in pages.
  bool chatNotKnown = false;
  // The pages asked to open themselves, with the page they were asked from.
  std::vector<std::pair<std::string, plat::ViewControllerPtr>> opened;
};

// A backpack screen that holds a page as its child, as the main page does.
class HostPage : public BPBaseViewController {
 public:
  explicit HostPage(plat::ViewControllerPtr child) : child_(std::move(child)) {}
  void viewDidLoad() override {
    // The parent link is made before the child's view enters the hierarchy, and
    // didMoveToParentViewController closes the sequence once the view is in place.
    addChildViewController(child_);
    child_->view()->setFrame(view()->bounds());
    view()->addSubview(child_->view());
    child_->didMoveToParentViewController(this);
    backupNavigationData();
  }

 private:
  plat::ViewControllerPtr child_;
};

// The extra text goes in unchanged before the closing brace, so it has to bring its own leading
// comma: `, "k": 1` gives `"amount": 2, "k": 1}`.
inline std::string itemJSON(std::uint64_t id, std::uint64_t type, std::int64_t count,
                            const std::string& extra = "") {
  return "{\"item_id\": " + std::to_string(id) + ", \"item_type_id\": " + std::to_string(type) +
         ", \"amount\": " + std::to_string(count) + extra + "}";
}
// Joins ready-made objects with commas. An empty list gives {"items": []}, a valid page without
// rows.
inline std::string pageJSON(const std::vector<std::string>& items) {
  std::string body = "{\"items\": [";
  for (std::size_t i = 0; i < items.size(); ++i)
    body += (i ? ", " : "") + items[i];
  return body + "]}";
}
// Ids run upwards from firstId: pageOf(3, 21) holds items 21, 22 and 23, each of type 7 with
// amount 2. Type 7 is the one SetUp registers, so every row finds its item type.
inline std::string pageOf(std::size_t count, std::uint64_t firstId = 1, std::int64_t amount = 2) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < count; ++i)
    items.push_back(itemJSON(firstId + i, 7, amount));
  return pageJSON(items);
}

class GridTest : public BackpackScreenTest {
 protected:
  void SetUp() override {
    auto rose = std::make_shared<BPItemType>();
    rose->itemTypeId = 7;
    rose->title = "Rose";
    rose->useActionURL = "cmp://zad.av.uvariz.ed/use";
    rose->isShowForUseButton = rose->isShowForSendButton = true;
    types->types[7] = rose;
    BackpackManager::currentManager()->setItemTypeService(types);
    // Answers by the requested offset and reads the test's state at the time of the request, so a
    // page set between two loads shows in the second.
    server.get("/v0.3/c/items", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      std::lock_guard lock(mutex);
      // A request without "$offset" counts as offset 0. The offset is noted before the answer is
      // chosen, so a failed request counts as a load too.
      offsets.push_back(std::stoull(request.param("$offset").empty() ? "0" : request.param("$offset")));
      const auto it = pages.find(offsets.back());
      response.contentType = "application/json";
      if (failing) {
        response.status = 500;
        response.body = R"({"code": "PACK/OUT_OF_SERVICE", "message": "down"})";
      } else {
        // An offset without a stored page gets an empty page with a normal status, which stands
        // for the end of the list, not an error.
        response.body = it == pages.end() ? pageJSON({}) : it->second;
      }
    });
    auto user = std::make_shared<UCCurrentUser>();
    auto who = std::make_shared<UCUser>();
    who->setUid(10001);
    user->setUser(who);
    UCManager::setCurrentUser(user);
    // Read before the replacement below is set, because TearDown has to put this very manager
    // back.
    previousProtocols = KQPWendel::instance()->protocolManager();
    auto protocols = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    protocols->addProtocol(components, "cmp");
    KQPWendel::instance()->setProtocolManager(protocols);
    components->registerComponent(picker, BPMyBackpackViewController::kPickerComponentId);
  }
  // The first settle finishes pending work while the doubles are still installed. The second runs
  // what dropping the root controller leaves behind, before the user and the protocols change.
  void TearDown() override {
    ui.settle();
    window->setRootViewController(nullptr);
    ui.settle();
    UCManager::setCurrentUser(nullptr);
    KQPWendel::instance()->setProtocolManager(previousProtocols);
  }

  // Takes the lock because a request may be read at the same moment. A second call for the same
  // offset replaces the body.
  void setPage(std::uint64_t offset, std::string body) {
    std::lock_guard lock(mutex);
    pages[offset] = std::move(body);
  }
  // Returns a copy made under the lock, so the caller can inspect it while further requests
  // arrive.
  std::vector<std::uint64_t> askedOffsets() {
    std::lock_guard lock(mutex);
    return offsets;
  }

  // A type-0 grid inside a host page, its first page loaded.
  std::shared_ptr<BPMyBackpackViewController> openGrid() {
    // The member is set before waiting, since waitForLoads looks at the table of `grid`.
    grid = std::make_shared<BPMyBackpackViewController>();
    host = std::make_shared<HostPage>(grid);
    nav = ui.showInNavigation(host);
    waitForLoads(1);
    return grid;
  }
  std::shared_ptr<BPMyBackpackViewController> openGiftChoice(std::uint64_t uid) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    grid = std::make_shared<BPMyBackpackViewController>();
    // Type and uid are set before the push, so the controller has both by the time it goes on
    // screen and asks for its first page.
    grid->setType(1);
    grid->setUid(uid);
    nav->pushViewController(grid, false);
    waitForLoads(1);
    return grid;
  }

  // The count is the total since the test began, not the number of new requests. A failed ASSERT
  // here leaves only this helper, so the calling test goes on with the failure recorded.
  void waitForLoads(std::size_t count) {
    ASSERT_TRUE(settleUntil([&] {
      ui.runAnimations();  // a refresh runs its action once its area has opened
      return askedOffsets().size() >= count;
    }));
    // An arrived request does not mean that its answer has been applied, so this second wait lasts
    // until neither the refresh nor the load-more control is busy. A control that does not exist
    // counts as idle.
    ASSERT_TRUE(settleUntil([&] {
      ui.runAnimations();
      const auto table = grid->contentTableView();
      const auto top = PullToRefresh::refreshControl(*table);
      const auto bottom = PullToRefresh::loadMoreControl(*table);
      return !(top && top->isRefreshing()) && !(bottom && bottom->isRefreshing());
    }));
    // Finishes the closing animations and whatever they queue, so the test reads the table at
    // rest.
    ui.runAnimations();
    ui.settle();
  }
  void loadMore() {
    // Read before the load starts. Taken afterwards, it could already include the new request, and
    // the wait would then be for one that never comes. With one offset noted so far, this waits
    // for the second.
    const std::size_t before = askedOffsets().size();
    QYV_beginLoadMore(*grid->contentTableView());
    waitForLoads(before + 1);
  }
  // Needs an open grid that has a load-more control with a QYVLoadMoreContentView inside, as the
  // pointers are used without a check.
  long long loadMoreFlag() const {
    const auto control = PullToRefresh::loadMoreControl(*grid->contentTableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  // Looks in section 0 and gives null when the table has no cell for the row or the cell is of
  // another class.
  std::shared_ptr<BPMyBackpackCell> cell(long row) {
    return std::dynamic_pointer_cast<BPMyBackpackCell>(
        grid->contentTableView()->cellForRow(plat::IndexPath::forRow(row, 0)));
  }
  // A missing cell gives null, but an index outside the cell's item views throws from at(). A
  // negative index becomes a huge unsigned value and throws as well.
  std::shared_ptr<BPMyBackpackItemView> tile(long row, int index) {
    const auto c = cell(row);
    return c ? c->itemViews().at(static_cast<std::size_t>(index)) : nullptr;
  }

  std::shared_ptr<FakeItemTypes> types = std::make_shared<FakeItemTypes>();
  std::shared_ptr<PickerStandIn> picker = std::make_shared<PickerStandIn>();
  std::shared_ptr<KQPComponentManager> components = std::make_shared<KQPComponentManager>();
  std::shared_ptr<KQPProtocolManager> previousProtocols;
  // Guards pages and offsets. The failing flag is atomic instead, so a test can switch it without
  // the lock.
  std::mutex mutex;
  std::map<std::uint64_t, std::string> pages;
  // Kept in order of arrival, repeats included, and not cleared between loads.
  std::vector<std::uint64_t> offsets;
  std::atomic<bool> failing{false};
  std::shared_ptr<BPMyBackpackViewController> grid;
  std::shared_ptr<HostPage> host;
  std::shared_ptr<plat::NavigationController> nav;
};
