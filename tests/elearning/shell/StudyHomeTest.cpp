// The study home as a learner meets it: the account check at creation, the project taken from
// the organisation when none is configured, the my-study tab signed out, the bars following the
// embedded lists, the main page and the module screens put in front.

#include <gtest/gtest.h>

#include <future>

#include "container/KQPPageWrapper.h"
#include "elearning/shell/AllStudyViewController.h"
#include "elearning/shell/Elearning2Component.h"
#include "elearning/shell/StudyHomeFixture.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextMetrics.h"
#include "support/Gate.h"

namespace {

using plat::Value;

class StudyHome : public StudyHomeTest {
 protected:
  // The home as the e-learning tab holds it: in a navigation controller inside the tab bar.
  std::shared_ptr<ZUQStudyVC> openHome() {
    auto home = ZUQStudyVC::create();
    // The navigation controller and the tab bar are kept in the fixture so that tests can look at
    // the stack and the bars after openHome() returns.
    navigation = std::make_shared<plat::NavigationController>(home);
    tabs = std::make_shared<plat::TabBarController>();
    tabs->setViewControllers({navigation});
    ui.show(tabs);
    ui.settle();
    return home;
  }
  std::shared_ptr<plat::TabBarController> tabs;
};

TEST_F(StudyHome, CreationNotesWhetherAnotherAccountSignedInAndRemembersTheUid) {
  struct Case {
    std::optional<std::string> stored;
    bool changed;
  };
  // The learner is 1001. An absent or empty account counts as no change, like the equal "1001";
  // "alice" and "1002" differ and do count. Each round leaves "1001" stored, so the next has to
  // set or remove the key first.
  for (const auto& [stored, changed] : {Case{std::nullopt, false}, Case{"", false}, Case{"1001", false},
                                        Case{"alice", true}, Case{"1002", true}}) {
    const auto defaults = plat::UserDefaults::standard();
    if (stored)
      EXPECT_TRUE(defaults->setObject(Value(*stored), ZUQStudyVC::kLastLoginAccountKey));
    else
      EXPECT_TRUE(defaults->removeObject(ZUQStudyVC::kLastLoginAccountKey));
    // Signing in comes before create(), because the comparison is made at creation and not when
    // the home is shown.
    signInLearner();
    const auto home = ZUQStudyVC::create();
    EXPECT_EQ(home->lastLoginAccountHasChanged(), changed) << stored.value_or("(absent)");
    EXPECT_EQ(defaults->stringForKey(ZUQStudyVC::kLastLoginAccountKey), "1001");
  }
  // Nobody signed in: nothing is compared or stored.
  UCManager::resetForTesting();
  // For a signed-in learner "bob" would be a change. The false flag shows that no comparison was
  // made, and "bob" still being there shows that nothing was stored.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(Value("bob"), ZUQStudyVC::kLastLoginAccountKey));
  EXPECT_FALSE(ZUQStudyVC::create()->lastLoginAccountHasChanged());
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(ZUQStudyVC::kLastLoginAccountKey), "bob");
}

TEST_F(StudyHome, WithAConfiguredProjectTheAllStudyTabShowsTheLearningTypesAndTheLearnerIsCheckedInTwice) {
  signInLearner();
  serveTypes({{"recommend", "For you"}, {"other", "Open"}, {"train", "Trains"}, {"job", "Jobs"}});
  const auto home = openHome();
  // The second check-in (with the project) replaces the first before it is sent.
  ASSERT_TRUE(waitFor([&] {
    // One check-in is expected exactly, while the types may have been asked for more than once:
    // their count is used as a plain yes or no.
    return requestsTo("v6/P1/user/check") == 1 && requestsWithTarget("/job/v1/P1/types");
  })) <<
      [&] {
        // The text streamed to an assertion is built when that assertion has failed, so this list
        // of requests costs nothing in a passing run.
        std::string all;
        for (const auto& r : server.requests())
          all += r.method + " " + r.target + "\n";
        return all;
      }();
  const auto all = as<AllStudyViewController>(home->allStudyVC());
  ASSERT_TRUE(all);
  // A wait of its own: the server has seen the request for the types before the screen has
  // received the answer and made its buttons.
  ASSERT_TRUE(waitFor([&] { return all->segmentView()->btnArray().size() == 4; }));
  EXPECT_FALSE(all->view()->isHidden());
  std::vector<std::string> titles;
  for (const auto& button : all->segmentView()->btnArray())
    titles.push_back(button->titleForState(plat::kStateNormal));
  // The segments keep the server's order and titles; nothing is sorted or renamed by type.
  EXPECT_EQ(titles, (std::vector<std::string>{"For you", "Open", "Trains", "Jobs"}));
  // The navigation bar carries the two tab buttons and search; the all-study one is chosen.
  const auto bar = navigation->navigationBar();
  EXPECT_EQ(home->tabButtonsView()->superview(), bar);
  for (const auto& button : {home->leftBtn(), home->rightBtn(), home->searchBtn()}) {
    EXPECT_EQ(button->superview(), home->tabButtonsView());
    EXPECT_FALSE(button->isHidden());
  }
  const auto& colors = SkinManage::shareInstance()->colorScheme();
  EXPECT_EQ(home->leftBtn()->titleColorForState(plat::kStateNormal), colors.topTabSelectedColor);
  EXPECT_EQ(home->rightBtn()->titleColorForState(plat::kStateNormal), colors.topTabUnSelectColor);
  // Search reports and pushes the search screen at once.
  ASSERT_TRUE(ui.tap(home->searchBtn())) << ui.lastFailure();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_sear 学习搜索"}));
  // No animation is run between the tap and this check, so the search screen has to be on the
  // stack as soon as the tap is handled.
  EXPECT_TRUE(as<ModuleStandIn>(navigation->topViewController()));
}

TEST_F(StudyHome, WithoutAProjectTheOrganisationsProjectArrivesThenTheAllStudyTabAndASecondCheckIn) {
  // Replaces the "P1" container from the fixture's constructor. It has to happen before the home
  // is made, as the home looks for the project then.
  useContainer(R"({"appid": "", "clientid": "", "appclient": ""})");
  signInLearner();
  // The answer is held until the test has looked at the home without it.
  const support::Gate gate;
  server.get("/job/v1/project/uc_organizations/77",
             [gate](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
               gate.wait();
               res.contentType = "application/json";
               res.body = R"({"items": [{"project_id": "P9", "client_id": "C9", "client_secret": "S9"}]})";
             });
  const auto home = openHome();
  // The result is kept and asserted only after the gate is open. An ASSERT here would leave the
  // test at once on failure, with the handler still waiting at the gate.
  const bool asked = waitFor([&] { return requestsWithTarget("/job/v1/project/uc_organizations/77") == 1; });
  EXPECT_FALSE(home->allStudyVC());
  gate.open();
  ASSERT_TRUE(asked);
  ASSERT_TRUE(waitFor([&] { return home->allStudyVC() != nullptr; }));
  const auto config = AppConfig::shareInstance();
  // The lookup's first item is written into the shared configuration, and the check-in awaited
  // below already carries P9 in its path.
  EXPECT_EQ(config->projectId, "P9");
  EXPECT_EQ(config->clientID, "C9");
  EXPECT_EQ(config->clientSecret, "S9");
  ASSERT_TRUE(waitFor([&] { return requestsTo("v6/P9/user/check") == 1; }));
}

TEST_F(StudyHome, AFailedOrganisationLookupLeavesNoTabChosen) {
  useContainer(R"({"appid": ""})");
  signInLearner();
  server.respond("GET", "/job/v1/project/uc_organizations/77", 500, "{}");
  const auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return requestsWithTarget("/job/v1/project/uc_organizations/77") == 1; }));
  // The wait above ends when the server has seen the request. Settling lets the 500 be handled as
  // well; without it the checks below could pass merely because no answer had arrived yet.
  ASSERT_TRUE(settle());
  EXPECT_FALSE(home->allStudyVC());
  EXPECT_TRUE(AppConfig::shareInstance()->projectId.empty());
}

TEST_F(StudyHome, MyStudySignedOutOpensTheLoginPageAndSignedInShowsTheMyStudyScreen) {
  // Nobody is signed in, but the fixture's project P1 is configured, so the home opens with the
  // all-study tab in front.
  const auto home = openHome();
  ASSERT_TRUE(ui.tap(home->rightBtn())) << ui.lastFailure() << ui.describe();
  EXPECT_EQ(loginPages->pages, (std::vector<std::string>{ZUQStudyVC::kLoginUrl}));
  // The home passes itself along as the source controller, so the login component knows which
  // screen asked.
  EXPECT_EQ(loginPages->sources.at(0).as<ZUQStudyVC>(), home);
  EXPECT_FALSE(home->myStudyVC());
  // The tap while signed out changes no tab: the all-study page stays in front and no my-study
  // screen is made.
  EXPECT_FALSE(home->allStudyVC()->view()->isHidden());

  // The test taps the tab again after signing in. The count of login pages staying at 1 shows that
  // the second tap went to the screen and not to the login page.
  signInLearner();
  ASSERT_TRUE(ui.tap(home->rightBtn())) << ui.lastFailure();
  const auto myStudy = as<ModuleStandIn>(home->myStudyVC());
  ASSERT_TRUE(myStudy);
  EXPECT_EQ(loginPages->pages.size(), 1u);
  EXPECT_TRUE(home->allStudyVC()->view()->isHidden());
  EXPECT_FALSE(myStudy->view()->isHidden());
  EXPECT_EQ(myStudy->table->frame().size.height, home->view()->frame().size.height - 64 - 48);
  // A second tap on the e-learning tab reloads the list that shows.
  home->performSelector("itemOnClick:", Value(), Value());
  // The counter is the table's refresh delegate, so this counts a reload begun through the table's
  // header and not a call to the module.
  EXPECT_EQ(myStudy->counter->headerReloads, 1);
  ASSERT_TRUE(ui.tap(home->leftBtn()));
  EXPECT_TRUE(myStudy->view()->isHidden());
}

TEST_F(StudyHome, TheAllStudyPageAndItsListsFillTheRoomBetweenTheBars) {
  signInLearner();
  serveTypes({{"recommend", "For you"}, {"job", "Jobs"}});
  // As the e-learning tab's root, and pushed from another tab's list, which hides the tab bar.
  for (const bool pushed : {false, true}) {
    // Each round makes its own home, navigation and tab bar, so nothing from the unpushed layout
    // carries over to the pushed one.
    auto home = ZUQStudyVC::create();
    tabs = std::make_shared<plat::TabBarController>();
    if (pushed) {
      navigation = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
      tabs->setViewControllers({navigation});
      ui.show(tabs);
      ui.settle();
      // Set before the push, because the navigation controller looks at it while pushing. The root
      // below is shown and settled first, so the tab bar really is there to be hidden.
      home->setHidesBottomBarWhenPushed(true);
      navigation->pushViewController(home, false);
    } else {
      navigation = std::make_shared<plat::NavigationController>(home);
      tabs->setViewControllers({navigation});
      ui.show(tabs);
    }
    ui.settle();
    // The premise of the round: had the push not hidden the bar, the sizes below would be measured
    // against the wrong bottom.
    ASSERT_EQ(tabs->tabBar()->isHidden(), pushed);
    const auto all = as<AllStudyViewController>(home->allStudyVC());
    ASSERT_TRUE(all);
    ASSERT_TRUE(waitFor([&] { return all->pageOfType("job") != nullptr; }));
    // The page ends at the tab bar's top edge when the bar shows and at the view's own bottom when
    // it does not. With a view 568 high and a bar starting at 519, the page from 64 down is 455
    // high, and 504 when pushed.
    const double bottom = pushed ? home->view()->bounds().height() : tabs->tabBar()->frame().origin.y;
    EXPECT_EQ(all->view()->frame().origin.y, 64) << pushed;
    EXPECT_EQ(all->view()->frame().maxY(), bottom) << pushed;
    // The pager's frame is in the page's coordinates, so its lower edge is compared with the
    // page's height and not with `bottom`.
    const auto pager = all->contentScrollView()->frame();
    EXPECT_EQ(pager.maxY(), all->view()->frame().size.height) << pushed;
    for (const char* type : {"recommend", "job"})
      EXPECT_EQ(all->pageOfType(type)->view()->frame().size.height, pager.size.height) << type << pushed;
    // The my-study tab brings back only a tab bar the push did not hide.
    ASSERT_TRUE(ui.tap(home->rightBtn())) << ui.lastFailure();
    ui.settle();
    ASSERT_TRUE(home->myStudyVC());
    // Checked after the switch, since showing the my-study tab touches the tab bar: it must come
    // back as the root and stay hidden when pushed.
    EXPECT_EQ(tabs->tabBar()->isHidden(), pushed);
  }
}

TEST_F(StudyHome, ScrollingTheEmbeddedListsDownHidesTheBarsAndUpRestoresThem) {
  signInLearner();
  serveTypes({{"recommend", "For you"}, {"job", "Jobs"}});
  const auto home = openHome();
  const auto all = as<AllStudyViewController>(home->allStudyVC());
  ASSERT_TRUE(all);
  ASSERT_TRUE(waitFor([&] { return all->pageOfType("job") != nullptr; }));
  // Taken before the first notification. The frames after scrolling up are compared with these
  // saved ones as a whole, so a layout that comes back a few points off is caught.
  const auto height = home->view()->frame().size.height;
  const auto allFrame = all->view()->frame();
  const auto pagerFrame = all->contentScrollView()->frame();
  const auto center = plat::NotificationCenter::defaultCenter();
  // The segment bar starts below the shown navigation bar, not behind it.
  EXPECT_EQ(allFrame.origin.y, 64);

  // The lists speak to the home through notifications, so posting the name stands in for a real
  // scroll.
  center->post("scrollDown");
  ui.settle();
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  EXPECT_FALSE(home->navigationBarShown());
  // With both bars gone the page takes the home's full height from 0, and its segment bar moves
  // down to 20 inside it. Layout mode 1 goes with hidden bars, mode 2 with restored ones.
  EXPECT_EQ(all->view()->frame().size.height, height);
  EXPECT_EQ(all->view()->frame().origin.y, 0);
  EXPECT_EQ(all->layoutMode(), 1);
  EXPECT_EQ(all->segmentView()->frame().origin.y, 20);

  center->post("scrollUp");
  ui.settle();
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  EXPECT_TRUE(home->navigationBarShown());
  EXPECT_EQ(all->view()->frame(), allFrame);
  EXPECT_EQ(all->contentScrollView()->frame(), pagerFrame);
  EXPECT_EQ(all->layoutMode(), 2);

  // The certification screen's back button hides the navigation bar.
  center->post("hideNav");
  // The bar was shown again just above, so it is this notification that hides it and not the
  // earlier scroll.
  EXPECT_FALSE(home->navigationBarShown());
}

TEST_F(StudyHome, PushedBesideABackButtonTheTabButtonsKeepTheirPlacesOnTheBar) {
  signInLearner();
  const auto home = ZUQStudyVC::create();
  showPushed(home);
  const double width = plat::Screen::main().bounds().size.width;
  const auto bar = navigation->navigationBar();
  // The buttons sit in the title view, which the back button pushes to the right, so their own
  // frames say nothing about the bar. Converting the bounds gives the place as seen on the bar.
  const auto onBar = [&](const std::shared_ptr<plat::Button>& button) {
    return button->convertRectTo(button->bounds(), bar.get()).origin;
  };
  // The back button takes the bar's left end: the title view begins after it.
  EXPECT_GT(home->tabButtonsView()->frame().origin.x, 0);
  // The place is reckoned from the whole screen width and not from the title view: at a width of
  // 320 the left button starts at (320 - 204) / 2 = 58.
  EXPECT_EQ(onBar(home->leftBtn()), (plat::Point{(width - 204) / 2, 9}));
  // The search button keeps to the bar: nothing of it under the status bar or below the bar.
  EXPECT_EQ(onBar(home->searchBtn()), (plat::Point{width - 50, 0}));
  EXPECT_LE(home->searchBtn()->convertRectTo(home->searchBtn()->bounds(), bar.get()).maxY(),
            bar->bounds().height());
  // A tap shows that the button also takes touches where it now lies, which the coordinates alone
  // do not prove.
  ASSERT_TRUE(ui.tap(home->searchBtn())) << ui.lastFailure();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"ele_sear 学习搜索"}));
}

TEST_F(StudyHome, TheMainPageIsTheStudyHome) {
  const std::shared_ptr<KQPComponentBase> component = std::make_shared<Elearning2Component>();
  for (const char* address : {Elearning2Component::kMainUrl, Elearning2Component::kMainUrl2}) {
    // Called through the base class, and for both main addresses: either one gives a page whose
    // controller is the study home.
    const auto page = component->getPage(KQPPageUri::pageURIWithURL(address));
    ASSERT_TRUE(page);
    EXPECT_TRUE(as<ZUQStudyVC>(page->getController())) << address;
  }
}

// ---- Module screens ---------------------------------------------------------------------------

class StudyHomeModules : public StudyHome {
 protected:
  StudyHomeModules() {
    // The texts are written before the home is opened, so that the titles it looks up by these
    // keys are the ones the tests compare with.
    writeTexts(R"("lk_my_study" = "My study"; "lk_my_FAQ" = "My Q&A"; "lk_all_courses" = "All courses";)"
               R"("lk_train" = "Training"; "lk_open_course" = "Open courses";)");
    signInLearner();
    home = openHome();
    // The test builds the chooser and the arrow itself and hands them to the home. Making the home
    // the chooser's delegate is what leads a picked row back to it.
    chooser = ModuleChooseTableView::make({{0, 64}, {320, 300}});
    arrow = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {10, 10}});
    home->view()->addSubview(chooser);
    home->setChooseView(chooser);
    home->setChooseDownView(arrow);
    chooser->setDelegte(home);
    Value items = Value::array();
    // The order gives the row numbers the tests pick by: 0 other, 1 train, 2 myFAQ, 3 myCourse, 4
    // myDownload, 5 job, which is disabled, and 6 a type the home does not know.
    for (const auto& [type, enabled] : std::vector<std::pair<std::string, bool>>{{"other", true},
                                                                                 {"train", true},
                                                                                 {"myFAQ", true},
                                                                                 {"myCourse", true},
                                                                                 {"myDownload", true},
                                                                                 {"job", false},
                                                                                 {"unknown", true}}) {
      // The title is the type with " title" added, so an analytics event such as "EL_switch_switch
      // job title" tells which entry was picked.
      auto entry = appfw::ActiveObject::fromDictionaryAs<TypeEntity>(
          Value::dictionary({{"type", Value(type)}, {"title", Value(type + " title")}}));
      items.push_back(Value::dictionary({{"ItemName", Value(entry)}, {"ItemEnable", Value(enabled)}}));
    }
    chooser->setItemArray(items);
    chooser->refreshView();
    ui.settle();
  }
  bool pick(long row) {
    // A pick closes the chooser, so it has to be shown again before its table can take the next
    // tap.
    chooser->setHidden(false);
    return ui.selectRow(chooser->tableView(), 0, row);
  }
  std::shared_ptr<ZUQStudyVC> home;
  std::shared_ptr<ModuleChooseTableView> chooser;
  std::shared_ptr<plat::ImageView> arrow;
};

TEST_F(StudyHomeModules, ThePickedModuleComesToTheFrontWithItsTitleAndTheChooserCloses) {
  // Seven entries at 30 each make 210, less than the chooser's own height of 300: the table is
  // fitted to its rows.
  EXPECT_EQ(chooser->tableView()->frame().size.height, 7 * 30);
  ASSERT_TRUE(pick(3)) << ui.lastFailure() << ui.describe();
  const auto learning = as<ModuleStandIn>(home->myLearningVC());
  ASSERT_TRUE(learning);
  // A pick of row 3 reports twice, first the entry with its own title and then the module that
  // opens.
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"EL_switch_switch myCourse title", "ele_my 我的学习"}));
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey(ZUQStudyVC::kNowOpenKey), "我的学习");
  EXPECT_EQ(home->leftBtn()->titleForState(plat::kStateNormal), "My study");
  EXPECT_TRUE(chooser->isHidden());
  // The module's view was added after the chooser, so the chooser must have been brought to the
  // front again, or the next pick would land under the module.
  EXPECT_EQ(home->view()->subviews().back(), chooser);
  EXPECT_FALSE(learning->view()->isHidden());

  ASSERT_TRUE(pick(1)) << ui.lastFailure();
  const auto train = as<ModuleStandIn>(home->trainListVC());
  ASSERT_TRUE(train);
  // The module shown before is hidden and not thrown away, and the button's title follows the new
  // one.
  EXPECT_TRUE(learning->view()->isHidden());
  EXPECT_FALSE(train->view()->isHidden());
  EXPECT_EQ(home->leftBtn()->titleForState(plat::kStateNormal), "Training");
  // The arrow sits 30 to the right of the title's end, with the title centred on the screen: a
  // text 60 wide on a screen 320 wide gives 30 + 160 + 30 = 220.
  const double titleWidth = plat::TextMetrics::width("Training", home->leftBtn()->titleLabel()->font());
  EXPECT_DOUBLE_EQ(arrow->frame().origin.x,
                   titleWidth / 2 + plat::Screen::main().bounds().size.width / 2 + 30);

  // The downloads open over the home and leave the module and the title as they were.
  ASSERT_TRUE(pick(4));
  // The downloads are pushed with an animation, which has to finish before the stack is counted
  // and popped. The pop brings the home back, so that its chooser can be tapped again.
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(home->leftBtn()->titleForState(plat::kStateNormal), "Training");
  EXPECT_FALSE(train->view()->isHidden());
  navigation->popViewController(false);
  ui.settle();

  // A disabled entry reports the pick and goes no further (the tap on the dimmed view still
  // closes the chooser); an unknown type does nothing.
  listener->events.clear();
  ASSERT_TRUE(pick(5));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"EL_switch_switch job title"}));
  EXPECT_FALSE(home->jobListVC());
  EXPECT_TRUE(chooser->isHidden());
  // This entry is enabled, so it is not stopped as row 5 was; its type matches no module, and the
  // training screen keeps its title.
  ASSERT_TRUE(pick(6));
  EXPECT_FALSE(home->jobListVC());
  EXPECT_EQ(home->leftBtn()->titleForState(plat::kStateNormal), "Training");
}

TEST_F(StudyHomeModules, QuestionsAndAnswersShownAgainStartFromAllCoursesAndTheFilterPushesTheCourseChoice) {
  home->showFAQViewController();
  const auto qa = as<ModuleStandIn>(home->FAQViewController());
  ASSERT_TRUE(qa);
  EXPECT_EQ(qa->delegate.lock(), home);
  EXPECT_EQ(qa->view()->frame().origin.y, -64);
  // The first showing asks nothing of the screen. The reset below belongs to showing it again.
  EXPECT_TRUE(qa->actions.empty());
  // The Q&A screen reports a chosen course by selector.
  home->performSelector("selectCurrentTheme:withCourseId:", Value(),
                        Value::dictionary({{"title", Value("Chemistry")}, {"courseId", Value(12)}}));
  EXPECT_EQ(home->courseTitle(), "Chemistry");
  // Another module has to come to the front first: showing the Q&A screen while it is already
  // there does nothing, as the end of this block checks.
  home->showMyLearningViewController();
  home->showFAQViewController();
  // The choice is reset before the data is updated, and the home's own title and id go back with
  // it, to the "lk_all_courses" text and 0.
  EXPECT_EQ(qa->actions, (std::vector<std::string>{"resetCourseChoose", "updateData"}));
  EXPECT_EQ(home->courseTitle(), "All courses");
  EXPECT_EQ(home->courseId(), Value(0));
  // Shown while in front: nothing more.
  home->showFAQViewController();
  EXPECT_EQ(qa->actions.size(), 2u);

  // The filter is a bar button item wrapping a custom view, so the tap goes to that view.
  const auto filter = home->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(filter && filter->customView());
  ASSERT_TRUE(ui.tap(filter->customView())) << ui.lastFailure();
  ui.runAnimations();
  const auto choice = as<ModuleStandIn>(navigation->topViewController());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->values["myType"], Value("QA"));
  EXPECT_EQ(choice->values["course_Title"], Value("All courses"));
  // The choice screen answers to the Q&A screen and not to the home that pushed it. The Q&A screen
  // then passes the chosen course on by the selector used above.
  EXPECT_EQ(choice->delegate.lock(), qa);
  EXPECT_EQ(choice->actions, (std::vector<std::string>{"loadData"}));
  EXPECT_EQ(listener->events.back(), "EL_my_QA1_filter 筛选");
}

TEST_F(StudyHomeModules, TheCodeVariantsMakeTheScreenAnewWithTheCodeAndTitlesChooseModules) {
  home->showSingleViewController();
  // Holding the first screen keeps it alive, so the comparison with the second is between two
  // living objects and cannot be fooled by a reused address.
  const auto first = home->singleCourseVC();
  home->performSelector("updataCurrentViewControllerAccordTitle:withCode:", Value(),
                        Value::dictionary({{"title", Value("公开课")}, {"code", Value("C7")}}));
  const auto second = as<ModuleStandIn>(home->singleCourseVC());
  ASSERT_TRUE(second);
  // A code makes a new screen even though one of this kind is already in front, and the old view
  // leaves the home instead of being hidden as on a change of module.
  EXPECT_NE(second, first);
  EXPECT_FALSE(first->view()->superview());
  EXPECT_EQ(second->values["chooseCode"], Value("C7"));
  // The same method called directly, with an empty code: the title alone picks the module, here
  // the job list.
  home->updataCurrentViewControllerAccordTitle("职业规划", Value());
  EXPECT_TRUE(home->jobListVC());
  EXPECT_TRUE(second->view()->isHidden());
  // A title that matches no module changes nothing, so the job list stays in front.
  home->updataCurrentViewControllerAccordTitle("nothing", Value());
  EXPECT_FALSE(home->jobListVC()->view()->isHidden());
}

}  // namespace
