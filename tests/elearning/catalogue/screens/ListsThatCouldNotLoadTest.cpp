#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/screens/CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/JobListViewController.h"
#include "elearning/catalogue/screens/MyLearningViewController.h"
#include "elearning/catalogue/screens/SearchViewController.h"
#include "elearning/catalogue/screens/SingleCourseViewController.h"
#include "platform/base/ClassFactory.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"

namespace {

// A catalogue list screen opened on its host: its empty view, whether that view is on show, and
// how many rows the list shows.
struct ListScreen {
  std::shared_ptr<plat::ViewController> screen;
  std::function<std::shared_ptr<EmptyView>()> emptyView;
  std::function<bool()> emptyShown;
  std::function<std::size_t()> rows;
};

// A page the all-study container hosts, its data asked for as the container asks.
template <class Screen>
std::shared_ptr<Screen> hosted(UIDriver& ui, const char* className) {
  auto host = std::make_shared<AllStudyHostDouble>();
  auto nav = ui.showInNavigation(host);
  nav->setNavigationBarHidden(true, false);
  auto screen = std::dynamic_pointer_cast<Screen>(plat::ClassFactory::shared().create(className));
  host->addChildViewController(screen);
  host->view()->addSubview(screen->view());
  screen->handleBoardSignal(appfw::BoardSignal::LOAD_DATAS);
  return screen;
}

struct ListCase {
  const char* name;
  const char* path;
  const char* body;  // one row
  std::function<ListScreen(UIDriver&)> open;
  const char* failedWords;
};

std::vector<ListCase> listCases() {
  return {
      {"learning index", "/job/v1/P1/index", R"({"items": [{"id": 7, "type": "job", "title": "Welder"}]})",
       [](UIDriver& ui) {
         auto page = std::make_shared<MyLearningViewController>();
         ui.showInNavigation(page)->setNavigationBarHidden(true, false);
         return ListScreen{
             page, [page] { return page->noDataView(); }, [page] { return !page->noDataView()->isHidden(); },
             [page] { return static_cast<std::size_t>(page->numberOfSections(*page->myTableView())); }};
       },
       "课程列表未能加载"},
      {"open courses", "/job/v1/P1/single_courses/search",
       R"({"count": 1, "items": [{"id": 4, "title": "Optics"}]})",
       [](UIDriver& ui) {
         auto list = hosted<SingleCourseViewController>(ui, SingleCourseViewController::kClassName);
         return ListScreen{
             list,
             [list] {
               // The empty row carries the view: drawing it gives the view its words.
               list->courseTableView()->reloadData();
               list->courseTableView()->layoutIfNeeded();
               return list->listEmptyView();
             },
             // The empty row, which holds the view, is drawn only while no course is.
             [list] { return !list->currentCourseArr() || list->currentCourseArr()->empty(); },
             [list] { return list->currentCourseArr() ? list->currentCourseArr()->size() : 0u; }};
       },
       "课程列表未能加载"},
      {"jobs", "/job/v1/P1/jobs", R"({"jobs": [{"id": 3, "title": "Welder"}]})",
       [](UIDriver& ui) {
         auto list = hosted<JobListViewController>(ui, JobListViewController::kClassName);
         return ListScreen{list, [list] { return list->listEmptyView(); },
                           [list] { return !list->listEmptyView()->isHidden(); },
                           [list] { return list->jobs().size(); }};
       },
       "职业列表未能加载"},
  };
}

class ListsThatCouldNotLoad : public CatalogueScreenTest {
 protected:
  ListsThatCouldNotLoad() {
    readShippedTexts();
    plat::Reachability::shared()->startMonitoring();
    plat::ClassFactory::shared().registerClass<plat::ViewController>("CourseMainViewController");
  }
  ~ListsThatCouldNotLoad() override {
    plat::NetworkPolicy::setNetworkOff(false);
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    plat::ClassFactory::shared().unregisterClass("CourseMainViewController");
  }
  void setOnline(bool online) {
    plat::NetworkPolicy::setNetworkOff(!online);
    plat::Reachability::shared()->setStatus(online ? plat::Reachability::Status::ReachableViaWiFi
                                                   : plat::Reachability::Status::NotReachable);
  }
  std::size_t requestsTo(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& request : server.requests())
      if (request.path == path) ++n;
    return n;
  }
};

// Each list opened offline for the first time says it could not load, in the words a person
// reads, never that there is nothing; once the network returns it is asked again by itself and
// shows its row.
TEST_F(ListsThatCouldNotLoad, OfflineTheyTellTheFailureAndLoadWhenTheNetworkReturns) {
  for (const auto& list : listCases()) {
    SCOPED_TRACE(list.name);
    setOnline(false);
    const auto shown = list.open(ui);
    ui.settle();
    ASSERT_TRUE(settle());
    ui.settle();
    auto empty = shown.emptyView();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(shown.emptyShown());
    EXPECT_EQ(empty->textLab()->text(), list.failedWords);
    EXPECT_EQ(empty->subTextLab()->text(), "");
    EXPECT_EQ(shown.rows(), 0u);

    server.respond("GET", list.path, 200, list.body);
    const std::size_t asked = requestsTo(list.path);
    setOnline(true);
    ASSERT_TRUE(settle(
        [&] { return requestsTo(list.path) == asked + 1 && appfw::Message::queuedMessages().empty(); }));
    ui.settle();
    EXPECT_EQ(shown.rows(), 1u);
    EXPECT_FALSE(shown.emptyShown());
  }
}

// A search sent offline says its results could not load, not that nothing matched; once the
// network returns it is sent again and its hits show.
TEST_F(ListsThatCouldNotLoad, ASearchSentOfflineTellsTheFailureAndRunsWhenTheNetworkReturns) {
  constexpr const char* kGlobal = "/job/v1/P1/global/search";
  auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  auto search = std::dynamic_pointer_cast<SearchViewController>(
      plat::ClassFactory::shared().create(SearchViewController::kClassName));
  ASSERT_TRUE(search);
  nav->pushViewController(search, false);
  ui.settle();
  setOnline(false);
  search->searchBar()->setText("safety");
  search->searchBarSearchButtonClicked(*search->searchBar());
  ASSERT_TRUE(settle());
  ui.settle();
  EXPECT_FALSE(search->listEmptyView()->isHidden());
  EXPECT_EQ(search->listEmptyView()->textLab()->text(), "搜索结果未能加载");
  EXPECT_EQ(search->listEmptyView()->subTextLab()->text(), "");

  server.respond("GET", kGlobal, 200, R"({"trains": {"count": 1, "items": [{"id": 9, "title": "Safety"}]}})");
  setOnline(true);
  ASSERT_TRUE(settle([&] { return requestsTo(kGlobal) == 1 && appfw::Message::queuedMessages().empty(); }));
  ui.settle();
  EXPECT_EQ(search->resultTableArr().size(), 1u);
  EXPECT_TRUE(search->listEmptyView()->isHidden());
  EXPECT_EQ(search->listEmptyView()->subTextLab()->text(), "去看看推荐的课程吧");
}

}  // namespace
