// When a stop's proof proves nothing of its screen, shown on what the tour saw and on small
// screens built for each rule.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "tour/TourProof.h"

namespace {

ProofHolder inPage() {
  return {false, true};
}
ProofHolder onTitle() {
  return {true, true};
}
ProofHolder belowFront() {
  return {false, false};
}

// A stop of several taps that stayed on its screen, its proof now in `now` places and before its
// last tap in `before` (none: not on show).
ProofSight stayed(std::vector<ProofHolder> holders, std::size_t before, std::size_t now) {
  ProofSight sight;
  sight.holders = std::move(holders);
  sight.judgedBefore = true;
  sight.shownBefore = before > 0;
  sight.screenBefore = sight.screenNow = "Page";
  sight.timesBefore = before;
  sight.timesNow = now;
  return sight;
}

TEST(TourProof, AProofIsItsScreensOwnOnlyOnTheFrontScreenOffItsBarAndBroughtByTheLastTap) {
  ProofSight movedOn = stayed({inPage()}, 1, 1);
  movedOn.screenBefore = "List";
  ProofSight tipped = stayed({}, 0, 0);
  tipped.tipped = true;
  ProofSight pictureOnABar = stayed({onTitle()}, 0, 1);
  pictureOnABar.picture = true;
  ProofSight pictureUnder = stayed({belowFront()}, 0, 1);
  pictureUnder.picture = true;
  ProofHolder inAnotherTab = inPage();
  inAnotherTab.newPlace = true;
  ProofSight underAnAlert = stayed({inPage()}, 1, 1);
  underAnAlert.alertBefore = true;
  ProofSight firstTap = stayed({inPage()}, 1, 1);
  firstTap.judgedBefore = false;
  const struct {
    const char* what;
    ProofSight sight;
    const char* finding;  // a part of it; nullptr: quiet
  } cases[] = {
      // Under a presented editor: the page below still shows the text.
      {"only under the front screen", stayed({belowFront(), belowFront()}, 0, 2),
       "lies on the screen under its front screen"},
      {"on the front screen and under it", stayed({belowFront(), inPage()}, 0, 2), nullptr},
      {"a picture under the front screen", pictureUnder, "lies on the screen under its front screen"},
      // The bar's title alone.
      {"only on the front screen's bar", stayed({onTitle()}, 0, 1), "is proved only by its bar's"},
      {"on the bar under the front screen and its body", stayed({belowFront(), inPage()}, 0, 2), nullptr},
      {"on the bar and in the page", stayed({onTitle(), inPage()}, 0, 2), nullptr},
      {"a picture on a bar", pictureOnABar, nullptr},
      // Before the last tap: a tab chosen again, a state that brought nothing.
      {"on show before, as often", stayed({inPage()}, 1, 1), "on show before its last tap"},
      {"on show before, less often", stayed({inPage()}, 2, 1), "on show before its last tap"},
      {"on show before, in one more place (a tag chosen)", stayed({inPage(), inPage()}, 1, 2), nullptr},
      {"not on show before", stayed({inPage()}, 0, 1), nullptr},
      {"on show before on another screen", movedOn, nullptr},
      // The same text in the list of the tab the tap chose, or under the alert that went.
      {"on show before, now in a list the tap brought", stayed({inAnotherTab}, 1, 1), nullptr},
      {"on show before under an alert", underAnAlert, nullptr},
      {"a stop's only tap from the first screen", firstTap, nullptr},
      // A tip over the front screen is what the tap brought; one over the screen under it is not.
      {"a tip", tipped, nullptr},
      {"a tip over the screen under the front one", stayed({}, 0, 0),
       "lies on the screen under its front screen"},
  };
  for (const auto& c : cases) {
    const auto finding = proofFinding("Bob", "Page", c.sight);
    if (c.finding)
      EXPECT_TRUE(finding && finding->find(c.finding) != std::string::npos)
          << c.what << ": " << finding.value_or("quiet");
    else
      EXPECT_FALSE(finding) << c.what << ": " << *finding;
  }
}

std::shared_ptr<plat::Label> textAt(plat::Rect frame, const std::string& text) {
  auto shown = std::make_shared<plat::Label>(frame);
  shown->setText(text);
  return shown;
}

ProofSight seen(std::vector<ProofHolder> holders) {
  ProofSight sight;
  sight.holders = std::move(holders);
  return sight;
}

// A page with a bar titled "Bob" and Bob's name in its body, and an editor presented over it
// (a view of the window's above the page) that shows `editorText`.
struct PageAndEditor {
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  std::shared_ptr<plat::View> page = std::make_shared<plat::View>(window->bounds());
  std::shared_ptr<plat::View> editor = std::make_shared<plat::View>(window->bounds());

  explicit PageAndEditor(const std::string& editorText) {
    window->makeKeyAndVisible();
    auto bar = std::make_shared<plat::NavigationBar>(plat::Rect{0, 20, window->bounds().width(), 44});
    bar->addSubview(textAt({{140, 10}, {95, 24}}, "Bob"));
    page->addSubview(textAt({{20, 100}, {200, 24}}, "Bob wrote"));
    page->addSubview(bar);
    window->addSubview(page);
    editor->addSubview(textAt({{20, 300}, {200, 24}}, editorText));
    window->addSubview(editor);
  }
  std::vector<ProofHolder> holdersOf(const std::string& text, const plat::View* front) const {
    return proofHolders(window, front, [&](const plat::View& v) {
      const auto* shown = dynamic_cast<const plat::Label*>(&v);
      return shown && shown->text().find(text) != std::string::npos;
    });
  }
};

TEST(TourProof, AViewIsOnTheFrontScreenInItOrDrawnOverItAndUnderItWhenAScreenCoversIt) {
  const PageAndEditor screens("Reply to Bob");
  // The editor in front: the page's body and bar lie under it, the editor's own text on it.
  const auto overEditor = screens.holdersOf("Bob", screens.editor.get());
  ASSERT_EQ(overEditor.size(), 3u);
  EXPECT_FALSE(overEditor[0].onFront) << "the page's body";
  EXPECT_FALSE(overEditor[1].onFront) << "the page's bar";
  EXPECT_TRUE(overEditor[1].onABar);
  EXPECT_TRUE(overEditor[2].onFront) << "the editor's text";
  EXPECT_TRUE(
      proofFinding("Bob wrote", "Editor", seen(screens.holdersOf("Bob wrote", screens.editor.get()))));
  EXPECT_FALSE(proofFinding("Reply", "Editor", seen(screens.holdersOf("Reply", screens.editor.get()))));

  // The page in front: what is drawn over it (the editor, now a sheet of the page's) is on it too.
  const auto overPage = screens.holdersOf("Bob", screens.page.get());
  ASSERT_EQ(overPage.size(), 3u);
  EXPECT_TRUE(overPage[0].onFront && overPage[1].onFront && overPage[2].onFront);
  EXPECT_TRUE(onFrontScreen(*screens.window, screens.page.get())) << "what holds the front screen";
}

// A screen's own header, named among the bars, holds its title on a bar as a navigation bar does.
TEST(TourProof, ATitleOnAScreensOwnHeaderIsOnABar) {
  const auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  auto page = std::make_shared<plat::View>(window->bounds());
  auto header = std::make_shared<plat::View>(plat::Rect{0, 0, window->bounds().width(), 64});
  header->addSubview(textAt({{140, 30}, {95, 24}}, "Emergency contacts"));
  page->addSubview(header);
  page->addSubview(textAt({{20, 600}, {100, 24}}, "1/1页"));
  window->addSubview(page);
  const auto holders = [&](const std::string& text, std::vector<plat::ViewPtr> bars) {
    return proofHolders(
        window, page.get(),
        [&](const plat::View& v) {
          const auto* shown = dynamic_cast<const plat::Label*>(&v);
          return shown && shown->text() == text;
        },
        nullptr, bars);
  };
  EXPECT_FALSE(proofFinding("Emergency contacts", "Reader", seen(holders("Emergency contacts", {}))))
      << "not known as a bar";
  EXPECT_TRUE(proofFinding("Emergency contacts", "Reader", seen(holders("Emergency contacts", {header}))));
  EXPECT_FALSE(proofFinding("1/1页", "Reader", seen(holders("1/1页", {header}))));
}

// A proof faded as a whole (a button at 0.2 inside a bar at 0.2 shows at 4 %) is not on show,
// whatever each view's own alpha.
TEST(TourProof, AProofFadedByWhatHoldsItIsNotOnShow) {
  for (const double outer : {1.0, 0.2}) {
    const auto window = std::make_shared<plat::Window>();
    window->makeKeyAndVisible();
    auto page = std::make_shared<plat::View>(window->bounds());
    auto bar = std::make_shared<plat::View>(plat::Rect{0, 500, window->bounds().width(), 64});
    bar->setAlpha(outer);
    auto out = textAt({{20, 10}, {100, 24}}, "退出登录");
    out->setAlpha(0.2);
    bar->addSubview(out);
    page->addSubview(bar);
    window->addSubview(page);
    const auto holders = proofHolders(window, page.get(), [](const plat::View& v) {
      const auto* shown = dynamic_cast<const plat::Label*>(&v);
      return shown && shown->text() == "退出登录";
    });
    EXPECT_EQ(holders.size(), outer == 1.0 ? 1u : 0u) << outer;
  }
}

}  // namespace
