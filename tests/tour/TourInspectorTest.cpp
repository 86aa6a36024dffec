// What the tour calls wrong on a screen, shown on small screens built for each rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "devbackend/DevSeed.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tour/KnownTexts.h"
#include "tour/TourInspector.h"

namespace {

// Pale grey on white: well below 3:1.
const plat::Color kPale = plat::Color::rgb255(220, 220, 220);

std::shared_ptr<plat::Window> whiteWindow() {
  auto window = std::make_shared<plat::Window>();
  window->setBackgroundColor(plat::Color::whiteColor());
  window->makeKeyAndVisible();
  return window;
}

const KnownTexts& known() {
  static const KnownTexts texts(CAMPUS_TOUR_RESOURCES, DevSeed::defaultPath());
  return texts;
}

std::vector<std::string> findingsOf(const std::shared_ptr<plat::Window>& window) {
  window->layoutIfNeeded();
  std::vector<std::string> out;
  for (const auto& finding : TourInspector(window, known()).findings())
    out.push_back(finding.what);
  return out;
}

bool saysLowContrast(const std::vector<std::string>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const std::string& f) { return f.find("contrast below 3:1") != std::string::npos; });
}

std::shared_ptr<plat::Label> paleLabel(plat::Rect frame) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setText("完成");
  label->setTextColor(kPale);
  return label;
}

plat::Image filled(int size, std::uint8_t alpha) {
  plat::Data rgba(static_cast<std::size_t>(size * size * 4), 0);
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = alpha;
  return plat::Image::fromPixels(size, size, std::move(rgba));
}

}  // namespace

TEST(TourInspector, APaleTitleCountsOnlyWhileItsButtonCanBeUsed) {
  for (const bool enabled : {true, false}) {
    auto window = whiteWindow();
    auto button = std::make_shared<plat::Button>(plat::Rect{{40, 200}, {120, 44}});
    button->setTitle("完成");
    button->setTitleColor(kPale);
    button->setEnabled(enabled);
    window->addSubview(button);
    EXPECT_EQ(saysLowContrast(findingsOf(window)), enabled) << (enabled ? "enabled" : "disabled");
  }
}

TEST(TourInspector, AVeilingPictureHidesThePageUnderItAndAPictureWithClearPartsDoesNot) {
  struct Case {
    const char* what;
    std::uint8_t veilAlpha;  // 0: no veil at all
    bool pageRead;
  };
  for (const Case& c :
       {Case{"no veil", 0, true}, Case{"a 70 % veil", 178, false}, Case{"a clear picture", 20, true}}) {
    auto window = whiteWindow();
    window->addSubview(paleLabel({{40, 200}, {120, 30}}));
    if (c.veilAlpha) {
      auto veil = std::make_shared<plat::ImageView>(window->bounds());
      veil->setImage(filled(8, c.veilAlpha));
      window->addSubview(veil);
    }
    EXPECT_EQ(saysLowContrast(findingsOf(window)), c.pageRead) << c.what;
  }
}

TEST(TourInspector, AControlOffTheWindowIsAFindingUnlessItsWholePageWasSlidAside) {
  for (const bool slid : {false, true}) {
    auto window = whiteWindow();
    const plat::Rect screen = window->bounds();
    auto page = std::make_shared<plat::View>(
        slid ? screen.offsetBy(280, 0) : plat::Rect{screen.origin, {screen.width() + 400, screen.height()}});
    auto button =
        std::make_shared<plat::Button>(plat::Rect{{screen.width() - 40 + (slid ? 0 : 300), 30}, {30, 30}});
    button->setTitle("完成");
    page->addSubview(button);
    window->addSubview(page);
    const auto findings = findingsOf(window);
    const bool outside = std::any_of(findings.begin(), findings.end(), [](const std::string& f) {
      return f.find("lies wholly outside the window") != std::string::npos;
    });
    EXPECT_EQ(outside, !slid) << (slid ? "slid page" : "laid out off the window");
  }
}
