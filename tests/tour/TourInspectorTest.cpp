// What the tour calls wrong on a screen, shown on small screens built for each rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <functional>
#include <numbers>

#include "devbackend/DevSeed.h"
#include "platform/app/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CustomAlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "tour/KnownTexts.h"
#include "tour/OutstandingList.h"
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

// A tap tried on a layer, as the tour tries one: whether it went.
TourInspector::ClosesOnTap tryTap(const std::shared_ptr<plat::Window>& window) {
  return [window](const plat::ViewPtr& layer, plat::Point at) {
    UIDriver finger(window);
    if (!finger.press(layer, layer->convertPointFrom(at, nullptr))) return false;
    finger.lift();
    return layer->window() != window.get();
  };
}

std::vector<std::string> findingsOf(const std::shared_ptr<plat::Window>& window) {
  window->layoutIfNeeded();
  std::vector<std::string> out;
  for (const auto& finding : TourInspector(window, known(), tryTap(window)).findings())
    out.push_back(finding.what);
  return out;
}

bool saysLowContrast(const std::vector<std::string>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const std::string& f) {
    // The status bar's clock is a rule of its own (the page's style).
    return f.find("contrast below 3:1") != std::string::npos &&
           f.find("the status bar's") == std::string::npos;
  });
}

std::shared_ptr<plat::Label> paleLabel(plat::Rect frame) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setText("完成");
  label->setTextColor(kPale);
  return label;
}

plat::Image filled(int size, std::uint8_t alpha, std::uint8_t grey = 0) {
  plat::Data rgba(static_cast<std::size_t>(size * size * 4), grey);
  for (std::size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = alpha;
  return plat::Image::fromPixels(size, size, std::move(rgba));
}

bool holds(const std::vector<std::string>& findings, const std::string& part) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& findings) {
  std::string all;
  for (const auto& f : findings)
    all += "\n  " + f;
  return all.empty() ? " none" : all;
}

std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& text,
                                   plat::Color colour = plat::Color::blackColor()) {
  auto shown = std::make_shared<plat::Label>(frame);
  shown->setText(text);
  shown->setTextColor(colour);
  return shown;
}

std::shared_ptr<plat::View> box(plat::Rect frame, plat::Color colour) {
  auto shown = std::make_shared<plat::View>(frame);
  shown->setBackgroundColor(colour);
  return shown;
}

std::shared_ptr<plat::NavigationBar> navigationBar(const plat::Window& window) {
  return std::make_shared<plat::NavigationBar>(plat::Rect{0, 20, window.bounds().width(), 44});
}

// A screen's own header: blue across the top with a title and a back button of its own.
std::shared_ptr<plat::View> ownBar(const plat::Window& window, plat::Image backIcon) {
  auto bar = std::make_shared<plat::View>(plat::Rect{0, 0, window.bounds().width(), 64});
  bar->setBackgroundColor(plat::Color::rgb255(30, 110, 220));
  bar->addSubview(label({{140, 30}, {95, 24}}, "课程", plat::Color::whiteColor()));
  auto back = std::make_shared<plat::Button>(plat::Rect{{8, 24}, {36, 36}});
  back->setImage(std::move(backIcon));
  back->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
  bar->addSubview(back);
  return bar;
}

// A menu's clear ground that closes on any touch, as a view of the app's own answers it.
class ClosingGround : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "MenuGround"; }
  void touchesEnded(const plat::TouchSet&, const plat::Event&) override { removeFromSuperview(); }
};

// A clear layer of the app's own class that answers touches and stays: only in the way.
class StayingLayer : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "HintLayer"; }
  void touchesEnded(const plat::TouchSet&, const plat::Event&) override {}
};

// Rows of colour and no text: only the list itself can be found under a bar.
class ColourRows : public plat::TableViewDataSource {
 public:
  long numberOfRows(plat::TableView&, long) override { return 3; }
  plat::TableViewCellPtr cellForRow(plat::TableView&, plat::IndexPath) override {
    auto cell = std::make_shared<plat::TableViewCell>();
    cell->setBackgroundColor(plat::Color::rgb255(200, 230, 255));
    return cell;
  }
};

std::shared_ptr<plat::Button> disabledButton(const std::string& title, plat::Color colour) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{40, 300}, {160, 44}});
  button->setTitle(title);
  button->setTitleColor(colour, plat::kStateDisabled);
  button->setEnabled(false);
  return button;
}

// A sheet presented over the page: a veil of `alpha` over its top and, with `panel`, the sheet's
// white panel with its button under it.
// A platform dialog laid on the window, as sheets are presented: here a clear one that lays out
// only what the test gives it.
class PresentedSheet : public plat::CustomAlertView {
 public:
  PresentedSheet() { setBackgroundColor(plat::Color::clearColor()); }
  void layoutSubviews() override {}
};

void veil(plat::Window& w, double alpha, bool panel) {
  const plat::Rect screen = w.bounds();
  auto sheet = std::make_shared<PresentedSheet>();
  sheet->setFrame(screen);
  auto shade = std::make_shared<plat::View>(plat::Rect{0, 0, screen.width(), screen.height() - 160});
  shade->setBackgroundColor(plat::Color::blackColor());
  shade->setAlpha(alpha);
  sheet->addSubview(shade);
  if (panel) {
    auto actions = std::make_shared<plat::View>(plat::Rect{0, screen.height() - 160, screen.width(), 160});
    actions->setBackgroundColor(plat::Color::whiteColor());
    auto cancel = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {335, 44}});
    cancel->setTitle("取消");
    cancel->setTitleColor(plat::Color::blackColor());
    cancel->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
    actions->addSubview(cancel);
    sheet->addSubview(actions);
  }
  w.addSubview(sheet);
}

// A dialog's band across the page at 0.8, carrying a white text at `x`.
plat::ViewPtr band(plat::Window& w, const std::string& text, double x) {
  auto band = std::make_shared<plat::View>(plat::Rect{{0, 90}, {w.bounds().width(), 44}});
  band->setBackgroundColor(plat::Color::rgb255(230, 60, 40, 0.8));
  auto own = std::make_shared<plat::Label>(plat::Rect{{x, 12}, {140, 24}});
  own->setText(text);
  own->setTextColor(plat::Color::whiteColor());
  band->addSubview(own);
  return band;
}

}  // namespace

// Greyed out or not, a title is what a person reads of the button now.
TEST(TourInspector, APaleTitleCountsWhetherItsButtonCanBeUsedOrNot) {
  for (const bool enabled : {true, false}) {
    auto window = whiteWindow();
    auto button = std::make_shared<plat::Button>(plat::Rect{{40, 200}, {120, 44}});
    button->setTitle("完成");
    button->setTitleColor(kPale);
    button->setEnabled(enabled);
    window->addSubview(button);
    EXPECT_TRUE(saysLowContrast(findingsOf(window))) << (enabled ? "enabled" : "disabled");
  }
}

// A disabled button's title keeps a text's contrast whatever its words: a state ("不在报名时间内",
// "待审核") or an action's name greyed out ("完成"), the title it shows enabled or one of its own.
TEST(TourInspector, ADisabledButtonsTitleKeepsATextsContrastWhateverItsWords) {
  const plat::Color faint = plat::Color::rgb255(180, 180, 180);  // about 2.1:1 on white
  for (const char* title : {"不在报名时间内", "完成", "候补", "待审核"}) {
    for (const bool enabledTitle : {true, false}) {
      auto window = whiteWindow();
      auto button = std::make_shared<plat::Button>(plat::Rect{{40, 200}, {200, 44}});
      button->setTitle(enabledTitle ? title : "报名");
      if (!enabledTitle) button->setTitle(title, plat::kStateDisabled);
      button->setTitleColor(faint);
      button->setEnabled(false);
      window->addSubview(button);
      EXPECT_TRUE(saysLowContrast(findingsOf(window))) << title << " " << enabledTitle;
    }
  }
  // A label of its own inside the disabled button is no title of it.
  {
    auto window = whiteWindow();
    auto button = std::make_shared<plat::Button>(plat::Rect{{40, 200}, {200, 44}});
    button->setTitle("报名");
    button->setTitleColor(plat::Color::blackColor());
    auto word = std::make_shared<plat::Label>(plat::Rect{{4, 4}, {40, 30}});
    word->setText("候补");
    word->setTextColor(faint);
    button->addSubview(word);
    button->setEnabled(false);
    window->addSubview(button);
    EXPECT_TRUE(saysLowContrast(findingsOf(window)));
  }
  // A title the button keeps for its disabled state alone, and the action's own name greyed out.
  for (const bool ownTitle : {true, false}) {
    auto window = whiteWindow();
    auto button = std::make_shared<plat::Button>(plat::Rect{{40, 200}, {200, 44}});
    button->setTitle("报名");
    if (ownTitle) button->setTitle("下周开放", plat::kStateDisabled);
    button->setTitleColor(faint);
    button->setEnabled(false);
    window->addSubview(button);
    EXPECT_TRUE(saysLowContrast(findingsOf(window))) << (ownTitle ? "its own title" : "the action's");
  }
  // The activity detail's bottom button: bold 17, alone on a white page, about 2:1.
  for (const char* title : {"不在报名时间内", "活动已结束", "报名已截止"}) {
    auto window = whiteWindow();
    auto button = std::make_shared<plat::Button>(plat::Rect{{0, 600}, {375, 50}});
    button->setTitle("报名");
    button->setTitle(title, plat::kStateDisabled);
    button->titleLabel()->setFont(plat::Font::boldSystemFont(17));
    button->setTitleColor(plat::Color::rgb255(186, 186, 186), plat::kStateDisabled);
    button->setEnabled(false);
    window->addSubview(button);
    const auto findings = findingsOf(window);
    EXPECT_TRUE(saysLowContrast(findings)) << title << joined(findings);
  }
}

TEST(TourInspector, OnlyAVeilingPictureNothingShowsThroughHidesThePageUnderIt) {
  struct Case {
    const char* what;
    std::uint8_t veilAlpha;  // 0: no veil at all
    bool pageRead;
  };
  for (const Case& c :
       {Case{"no veil", 0, true}, Case{"a 70 % veil, the page seen through it", 178, true},
        Case{"a veil nothing shows through", 250, false}, Case{"a clear picture", 20, true}}) {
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

// Each rule shown firing on the smallest screen that has its fault, and keeping quiet on the
// same screen without it.
TEST(TourInspector, EachRuleFindsItsFault) {
  struct Case {
    const char* what;
    std::function<void(plat::Window&)> build;
    const char* finding;  // what the findings hold; nullptr: no finding at all
  };
  const plat::Color grey = plat::Color::rgb255(136, 136, 136);  // 3.5:1 on white
  // A bar shows the items of a navigation item it does not own.
  const auto barItems = std::make_shared<plat::NavigationItem>("课程");
  const std::vector<Case> cases = {
      {"a text under a navigation bar",
       [](plat::Window& w) {
         w.addSubview(label({{20, 30}, {100, 24}}, "完成"));
         w.addSubview(navigationBar(w));
       },
       "lies under the navigation bar"},
      {"a text under the status bar",
       [](plat::Window& w) {
         w.addSubview(label({{20, 4}, {100, 24}}, "完成"));
       },
       "lies under the status bar"},
      {"a text clear of the bars",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(navigationBar(w));
       },
       nullptr},
      {"a text outside the window",
       [](plat::Window& w) {
         w.addSubview(label({{500, 100}, {100, 24}}, "完成"));
       },
       "lies wholly outside the window"},
      // What the frame draws, whatever draws it: a literal of the code fires; a seeded name, a
      // formatted value and a server's text beside it do not.
      {"a literal of the code in a label",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {240, 24}}, "转码失败"));
       },
       "\"转码失败\" (Label) is held by no strings table, no seed and no answer"},
      {"a literal of the code in a button",
       [](plat::Window& w) {
         auto button = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {120, 30}});
         button->setTitle("立即开通");
         button->setTitleColor(plat::Color::blackColor());
         button->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         w.addSubview(button);
       },
       "\"立即开通\" (Label) is held by no strings table, no seed and no answer"},
      {"a seeded name, a formatted value and a dated title",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {240, 24}}, "Alice"));
         w.addSubview(label({{10, 140}, {350, 24}}, "累计学习1天，0分钟，完成0门课程"));
         w.addSubview(label({{10, 180}, {350, 24}}, "2026-01-02 Library opening hours"));
       },
       nullptr},
      {"texts drawn over each other",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(label({{30, 100}, {100, 24}}, "取消"));
       },
       "are drawn over each other"},
      {"a picture drawn over a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "添加好友"));
         auto chevron = std::make_shared<plat::ImageView>(plat::Rect{{30, 100}, {24, 24}});
         chevron->setImage(filled(8, 255).withName("chevron.png"));
         w.addSubview(chevron);
       },
       "the picture chevron.png (ImageView) is drawn over \"添加好友\" (Label)"},
      {"a burst playing its frames over a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "二等奖"));
         auto burst = std::make_shared<plat::ImageView>(plat::Rect{{30, 100}, {24, 24}});
         burst->setAnimationImages(
             {filled(8, 255).withName("burst1.png"), filled(8, 255, 40).withName("burst2.png")});
         burst->setAnimationDuration(0.5);
         burst->startAnimating();
         w.addSubview(burst);
       },
       "(ImageView) is drawn over \"二等奖\" (Label)"},
      {"a button's picture drawn over its title",
       [](plat::Window& w) {
         auto button = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {80, 30}});
         button->setTitle("展开");
         button->setTitleColor(plat::Color::blackColor());
         button->setImage(filled(16, 255, 60).withName("chevron.png"));
         button->setImageEdgeInsets({0, 40, 0, -40});
         w.addSubview(button);
       },
       "the picture chevron.png (ImageView) is drawn over \"展开\" (Label)"},
      {"an opaque box laid over part of a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "添加好友"));
         auto box = std::make_shared<plat::View>(plat::Rect{{60, 96}, {30, 30}});
         box->setBackgroundColor(plat::Color::rgb255(0x20, 0x80, 0xE0));
         w.addSubview(box);
       },
       "a view of View is laid opaque over \"添加好友\" (Label)"},
      {"an opaque box beside a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "添加好友"));
         auto box = std::make_shared<plat::View>(plat::Rect{{130, 96}, {30, 30}});
         box->setBackgroundColor(plat::Color::rgb255(0x20, 0x80, 0xE0));
         w.addSubview(box);
       },
       nullptr},
      {"a picture beside a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "添加好友"));
         auto chevron = std::make_shared<plat::ImageView>(plat::Rect{{130, 100}, {24, 24}});
         chevron->setImage(filled(8, 255).withName("chevron.png"));
         w.addSubview(chevron);
       },
       nullptr},
      {"a text cut with room to spare",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {40, 24}}, "不在报名时间内"));
       },
       "with room for it whole"},
      {"a word broken inside",
       [](plat::Window& w) {
         auto text = label({{20, 100}, {60, 120}}, "Internationalization");
         text->setNumberOfLines(0);
         w.addSubview(text);
       },
       "breaks a word inside"},
      {"a pale text",
       [](plat::Window& w) {
         w.addSubview(paleLabel({{20, 100}, {100, 24}}));
       },
       "contrast below 3:1"},
      {"a pale text field",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setText("13800000001");
         field->setTextColor(kPale);
         w.addSubview(field);
       },
       "a text (TextField) of the window has a contrast below 3:1"},
      {"a pale placeholder",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("手机号");
         field->setPlaceholderColor(kPale);
         w.addSubview(field);
       },
       "(placeholder of TextField) of the window has a contrast below 3:1"},
      {"a pale icon on a navigation bar",
       [](plat::Window& w) {
         auto bar = navigationBar(w);
         auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {36, 36}});
         button->setImage(filled(16, 255, 235).withName("more.png"));
         static plat::NavigationItem item("课程");
         item.setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(button));
         bar->show(&item, nullptr, {});
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(bar);
       },
       "the icon more.png (Button) has a contrast below 3:1 against its navigation bar"},
      {"a pale icon on a screen's own bar",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(ownBar(w, filled(16, 255, 90).withName("back.png")));
       },
       "the icon back.png (Button) has a contrast below 3:1 against its bar View"},
      {"a text under a screen's own bar",
       [](plat::Window& w) {
         w.addSubview(label({{20, 40}, {100, 24}}, "完成"));
         w.addSubview(ownBar(w, filled(16, 255, 255).withName("back.png")));
       },
       "\"完成\" (Label) lies under the bar View"},
      {"a screen's own bar with a white back icon",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(ownBar(w, filled(16, 255, 255).withName("back.png")));
       },
       nullptr},
      {"a developer message",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {300, 24}}, "missing or invalid argument \"forum_id\""));
       },
       "is from no strings file and is not data"},
      {"English on a Chinese screen",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {300, 24}}, "Development build"));
       },
       "is from no strings file and is not data"},
      {"a name from the seed",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {300, 24}}, "Campus News"));
       },
       nullptr},
      {"a failure message",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {300, 24}}, "加载失败"));
       },
       "reports a failure"},
      {"a missing picture",
       [](plat::Window& w) {
         w.addSubview(label({{20, 200}, {100, 24}}, "完成"));
         auto picture = std::make_shared<plat::ImageView>(plat::Rect{{20, 100}, {40, 40}});
         picture->setImage(plat::Image::named("no_such_picture.png"));
         w.addSubview(picture);
       },
       "shows the picture no_such_picture.png it never got"},
      {"a blank page", [](plat::Window& w) { w.addSubview(navigationBar(w)); }, "a blank page"},
      {"a picture under a navigation bar",
       [](plat::Window& w) {
         auto avatar = std::make_shared<plat::ImageView>(plat::Rect{{150, 40}, {80, 80}});
         avatar->setImage(filled(8, 255).withName("avatar.png"));
         w.addSubview(avatar);
         w.addSubview(navigationBar(w));
       },
       "the picture avatar.png (ImageView) lies under the navigation bar"},
      {"a list under a navigation bar",
       [](plat::Window& w) {
         static const auto rows = std::make_shared<ColourRows>();
         auto list = std::make_shared<plat::TableView>(plat::Rect{{0, 20}, {w.bounds().width(), 300}});
         list->setDataSource(rows);
         w.addSubview(list);
         w.addSubview(navigationBar(w));
         w.layoutIfNeeded();
       },
       "a list (TableView) lies under the navigation bar"},
      {"a list past the window's side",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(
             std::make_shared<plat::TableView>(plat::Rect{{w.bounds().width() - 108, 70}, {120, 315}}));
       },
       "a list (TableView) reaches past the side of the window"},
      {"a disabled action below 2:1", [](plat::Window& w) { w.addSubview(disabledButton("完成", kPale)); },
       "\"完成\" (Label) has a contrast below 3:1 against what is behind it"},
      {"a disabled action at 2.3:1 as drawn",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "取消"));
         w.addSubview(disabledButton("完成", plat::Color::rgb255(171, 171, 171)));
       },
       "\"完成\" (Label) has a contrast below 3:1 against what is behind it"},
      {"a disabled action at 3.5:1 as drawn",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "取消"));
         w.addSubview(disabledButton("完成", plat::Color::rgb255(128, 128, 128)));
       },
       nullptr},
      {"a disabled message at 2.3:1 as drawn",
       [](plat::Window& w) {
         auto button = disabledButton("重新发送", plat::Color::rgb255(171, 171, 171));
         button->setTitle("59秒后重发", plat::kStateDisabled);
         w.addSubview(button);
       },
       "has a contrast below 3:1"},
      {"a grey text through a light veil",
       [grey](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成", grey));
         auto veil = std::make_shared<plat::View>(w.bounds());
         veil->setBackgroundColor(plat::Color::rgb255(0, 0, 0, 0.4));
         w.addSubview(veil);
       },
       "contrast below 3:1"},
      {"a field under a clear view of the page",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         w.addSubview(std::make_shared<plat::View>(plat::Rect{{10, 90}, {220, 50}}));
       },
       "is not reached by a tap in its middle"},
      // Only a ground that closes on a tap (a menu's, a popover's) may take a field's tap; a
      // clear view however large is in the way.
      {"a field under a large clear view that closes on nothing",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         w.addSubview(std::make_shared<plat::View>(w.bounds()));
       },
       "is not reached by a tap in its middle"},
      {"a field under a clear ground whose tap recogniser does nothing",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         auto ground = std::make_shared<plat::View>(w.bounds());
         ground->addGestureRecognizer(
             std::make_shared<plat::TapGestureRecognizer>([](plat::GestureRecognizer&) {}));
         w.addSubview(ground);
       },
       "is not reached by a tap in its middle"},
      {"a field under a menu's clear ground that a tap closes",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         auto ground = std::make_shared<plat::View>(w.bounds());
         std::weak_ptr<plat::View> weak = ground;
         ground->addGestureRecognizer(
             std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
               if (const auto g = weak.lock()) g->removeFromSuperview();
             }));
         w.addSubview(ground);
       },
       nullptr},
      {"a field under a clear layer of the app's own that closes on nothing",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         w.addSubview(std::make_shared<StayingLayer>(w.bounds()));
       },
       "is not reached by a tap in its middle"},
      {"a field under a menu's ground that closes on a touch",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         w.addSubview(std::make_shared<ClosingGround>(w.bounds()));
       },
       nullptr},
      // A text of the page laid on a bar it is not part of reads as cut by the bar's edge; a
      // badge on its own ground over the bar is the bar's news.
      {"a text of the page laid across a navigation bar's edge",
       [](plat::Window& w) {
         w.addSubview(navigationBar(w));
         w.addSubview(label({{20, 52}, {100, 24}}, "完成"));
       },
       "\"完成\" (Label) is laid on the navigation bar, which is not its own"},
      {"a badge on its own ground laid on a navigation bar",
       [](plat::Window& w) {
         w.addSubview(navigationBar(w));
         w.addSubview(label({{20, 100}, {100, 24}}, "课程"));
         auto badge = label({{330, 30}, {24, 18}}, "3", plat::Color::whiteColor());
         badge->setBackgroundColor(plat::Color::rgb255(230, 40, 40));
         w.addSubview(badge);
       },
       nullptr},
      // A picture across the window's width, or one carrying its own text, partly under a bar
      // is cut by it; a backdrop the page's size is drawn behind the bars on purpose.
      {"a banner across the window partly under a navigation bar",
       [](plat::Window& w) {
         auto banner = std::make_shared<plat::ImageView>(plat::Rect{{0, 40}, {w.bounds().width(), 160}});
         banner->setImage(filled(8, 255, 120).withName("banner.png"));
         w.addSubview(banner);
         w.addSubview(label({{20, 220}, {100, 24}}, "完成"));
         w.addSubview(navigationBar(w));
       },
       "the picture banner.png (ImageView) lies under the navigation bar"},
      {"a card picture carrying its own text under a navigation bar",
       [](plat::Window& w) {
         auto card = std::make_shared<plat::ImageView>(plat::Rect{{40, 40}, {200, 120}});
         card->setImage(filled(8, 255, 40).withName("card.png"));
         w.addSubview(card);
         w.addSubview(label({{60, 120}, {100, 24}}, "完成", plat::Color::whiteColor()));
         w.addSubview(navigationBar(w));
       },
       "the picture card.png (ImageView) lies under the navigation bar"},
      {"a backdrop the page's size under a navigation bar",
       [](plat::Window& w) {
         auto backdrop = std::make_shared<plat::ImageView>(w.bounds());
         backdrop->setImage(filled(8, 255, 255).withName("backdrop.png"));
         w.addSubview(backdrop);
         w.addSubview(label({{20, 120}, {100, 24}}, "完成"));
         w.addSubview(navigationBar(w));
       },
       nullptr},
      // Contrast on the text's whole ground: white letters half on a dark box and half on a
      // pale one read half.
      {"white text half on #DCDCDC",
       [](plat::Window& w) {
         auto dark = std::make_shared<plat::View>(plat::Rect{{20, 100}, {40, 24}});
         dark->setBackgroundColor(plat::Color::rgb255(40, 40, 40));
         auto pale = std::make_shared<plat::View>(plat::Rect{{60, 100}, {80, 24}});
         pale->setBackgroundColor(kPale);
         w.addSubview(dark);
         w.addSubview(pale);
         w.addSubview(label({{20, 100}, {80, 24}}, "添加好友", plat::Color::whiteColor()));
       },
       "contrast below 3:1"},
      {"white text wholly on a dark box",
       [](plat::Window& w) {
         auto dark = std::make_shared<plat::View>(plat::Rect{{20, 100}, {120, 24}});
         dark->setBackgroundColor(plat::Color::rgb255(40, 40, 40));
         w.addSubview(dark);
         w.addSubview(label({{20, 100}, {80, 24}}, "添加好友", plat::Color::whiteColor()));
       },
       nullptr},
      // The clock is drawn in the ink of the style the page asks for: dark ink on a dark top
      // cannot be read.
      {"the default dark clock over a dark top",
       [](plat::Window& w) {
         auto top = std::make_shared<plat::View>(plat::Rect{{0, 0}, {w.bounds().width(), 64}});
         top->setBackgroundColor(plat::Color::rgb255(30, 30, 30));
         w.addSubview(top);
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
       },
       "the status bar's dark clock, in the style the page asks for, has a contrast below 3:1"},
      {"a field whose middle a page's tap recogniser takes",
       [](plat::Window& w) {
         auto page = std::make_shared<plat::View>(w.bounds());
         page->addGestureRecognizer(
             std::make_shared<plat::TapGestureRecognizer>([](plat::GestureRecognizer&) {}));
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         field->addSubview(std::make_shared<plat::View>(plat::Rect{{0, 0}, {200, 30}}));
         page->addSubview(field);
         w.addSubview(page);
       },
       "loses a tap in its middle to a tap recogniser of View"},
      {"a text view on a page with a tap recogniser",
       [](plat::Window& w) {
         auto page = std::make_shared<plat::View>(w.bounds());
         page->addGestureRecognizer(
             std::make_shared<plat::TapGestureRecognizer>([](plat::GestureRecognizer&) {}));
         page->addSubview(label({{20, 60}, {100, 24}}, "笔记"));
         page->addSubview(std::make_shared<plat::TextView>(plat::Rect{{20, 100}, {200, 80}}));
         w.addSubview(page);
       },
       nullptr},
      {"a button with no action",
       [](plat::Window& w) {
         auto button = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {120, 30}});
         button->setTitle("完成");
         button->setTitleColor(plat::Color::blackColor());
         w.addSubview(button);
       },
       "does nothing on a tap"},
      {"a bar's item with no action",
       [barItems](plat::Window& w) {
         barItems->setRightBarButtonItem(
             std::make_shared<plat::BarButtonItem>("完成", plat::BarButtonItem::Style::Plain));
         barItems->setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(
             "取消", plat::BarButtonItem::Style::Plain, [](plat::BarButtonItem&) {}));
         auto bar = navigationBar(w);
         bar->show(barItems.get(), nullptr, nullptr);
         w.addSubview(bar);
         w.addSubview(label({{20, 100}, {100, 24}}, "课程"));
       },
       "a button \"完成\" of the window does nothing on a tap"},
      {"a button that only shows a figure in a row",
       [](plat::Window& w) {
         auto row = std::make_shared<plat::TableViewCell>();
         row->setFrame({{0, 100}, {375, 44}});
         auto figure = std::make_shared<plat::Button>(plat::Rect{{20, 10}, {120, 24}});
         figure->setTitle("03:00");
         figure->setTitleColor(plat::Color::blackColor());
         figure->setUserInteractionEnabled(false);
         row->contentView()->addSubview(figure);
         w.addSubview(row);
       },
       nullptr},
      {"a backdrop button over the status bar",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(std::make_shared<plat::Button>(plat::Rect{{0, 0}, {375, 20}}));
       },
       nullptr},
      // A picture that never came: an avatar's place left empty, a button with nothing on it.
      {"an image view laid out for a picture that shows none",
       [](plat::Window& w) {
         w.addSubview(label({{80, 100}, {100, 24}}, "完成"));
         w.addSubview(std::make_shared<plat::ImageView>(plat::Rect{{20, 100}, {40, 40}}));
       },
       "is laid out for a picture and shows none"},
      {"a blue button with no title",
       [](plat::Window& w) {
         w.addSubview(label({{20, 60}, {100, 24}}, "完成"));
         auto button = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {80, 30}});
         button->setBackgroundColor(plat::Color::systemBlueColor());
         button->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         w.addSubview(button);
       },
       "(a blank button)"},
      {"a clear button laid over the text it stands for",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         auto button = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {100, 24}});
         button->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         w.addSubview(button);
       },
       nullptr},
      {"a page of one button",
       [](plat::Window& w) {
         auto locate = std::make_shared<plat::Button>(plat::Rect{{140, 300}, {80, 40}});
         locate->setTitle("完成");
         locate->setTitleColor(plat::Color::blackColor());
         locate->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         w.addSubview(locate);
       },
       "one button (a blank page)"},
      // Any failure text the app shows, shipped or not, and a developer's key inside a sentence.
      {"a failure text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {300, 24}}, "网络不给力，请稍后再试"));
       },
       "reports a failure"},
      {"a developer's key inside a sentence",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {340, 24}}, "确定GroupChatManageViewController_alert_Btn_Quit该群"));
       },
       "is from no strings file and is not data"},
      {"a seeded name",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {300, 24}}, "Campus News"));
       },
       nullptr},
      // A page under a presented sheet waits: its letters are not read for contrast.
      {"a pale text under a sheet's half veil",
       [](plat::Window& w) {
         w.addSubview(paleLabel({{20, 100}, {100, 24}}));
         veil(w, 0.5, true);
       },
       nullptr},
      // ... yet a veil hides nothing of it to the other rules: the dialog's text laid on a light
      // veil over the page's reads as one jumble with it.
      {"a dialog's text on its light veil over a text of the page",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {140, 24}}, "我的中奖记录"));
         veil(w, 0.3, true);
         w.addSubview(label({{60, 104}, {160, 24}}, "Canteen voucher", plat::Color::whiteColor()));
       },
       "are drawn over each other"},
      // ... and a dialog's band of its own colour hides no more: through the prize band at 0.8
      // over a veil at 0.3, the page's text touches the band's.
      {"a text of the page through a dialog's band that carries a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {140, 24}}, "我的中奖记录"));
         veil(w, 0.3, false);
         w.addSubview(band(w, "Canteen voucher", 60));
       },
       "are drawn over each other"},
      // Running under the band, clear of its text, the page's text is seen and cannot be read.
      {"a text of the page running under a dialog's band",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {140, 24}}, "我的中奖记录"));
         veil(w, 0.3, true);
         w.addSubview(band(w, "Canteen voucher", 220));
       },
       "\"我的中奖记录\" (Label) has a contrast below 3:1"},
      // A veil that no sheet lays leaves the page to be read through it, as drawn.
      {"a pale text under a half veil of no sheet",
       [](plat::Window& w) {
         w.addSubview(paleLabel({{20, 100}, {100, 24}}));
         veil(w, 0.5, false);
       },
       "contrast below 3:1"},
      {"texts over each other under a dark veil",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成"));
         w.addSubview(label({{30, 100}, {100, 24}}, "取消"));
         veil(w, 0.9, true);
       },
       "are drawn over each other"},
      {"the same grey text without a veil",
       [grey](plat::Window& w) {
         w.addSubview(label({{20, 100}, {100, 24}}, "完成", grey));
       },
       nullptr},
      // A badge laid wholly over a text hides it as much as one over part of it.
      {"a badge wholly over a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {40, 20}}, "鲜花"));
         auto badge = std::make_shared<plat::View>(plat::Rect{{16, 99}, {48, 22}});
         badge->setBackgroundColor(plat::Color::redColor());
         w.addSubview(badge);
       },
       "a view of View is laid opaque over"},
      {"a page laid over a page's text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {40, 20}}, "鲜花"));
         // Kept alive by the window's views: a page's view holds its controller.
         static std::shared_ptr<plat::ViewController> other;
         other = std::make_shared<plat::ViewController>();
         other->view()->setFrame(w.bounds());
         other->view()->setBackgroundColor(plat::Color::whiteColor());
         w.addSubview(other->view());
         other->view()->addSubview(label({{20, 300}, {100, 24}}, "完成"));
       },
       nullptr},
      // A view the window's size is no page by its size: it hides what it lies over.
      {"a box the window's size over a text",
       [](plat::Window& w) {
         w.addSubview(label({{20, 100}, {40, 20}}, "鲜花"));
         w.addSubview(box(w.bounds(), plat::Color::whiteColor()));
         w.addSubview(label({{20, 300}, {100, 24}}, "完成"));
       },
       "a view of View is laid opaque over"},
      // Only a control about the field's size takes its tap on purpose.
      {"a clear button across the page over a field",
       [](plat::Window& w) {
         w.addSubview(std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}}));
         auto across = std::make_shared<plat::Button>(w.bounds());
         across->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         w.addSubview(across);
       },
       "is not reached by a tap in its middle"},
      {"a search button over its field",
       [](plat::Window& w) {
         auto field = std::make_shared<plat::TextField>(plat::Rect{{20, 100}, {200, 30}});
         field->setPlaceholder("搜索");
         w.addSubview(field);
         auto opens = std::make_shared<plat::Button>(plat::Rect{{20, 100}, {200, 30}});
         opens->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         w.addSubview(opens);
       },
       nullptr},
      // A presented page's own dark view over its own text is no sheet's veil over the page.
      {"a presented page's own veil over its pale text",
       [](plat::Window& w) {
         auto root = std::make_shared<plat::ViewController>();
         w.setRootViewController(root);
         auto page = std::make_shared<plat::ViewController>();
         page->view()->setBackgroundColor(plat::Color::whiteColor());
         page->view()->addSubview(label({{20, 200}, {100, 24}}, "完成", plat::Color::rgb255(150, 150, 150)));
         auto shade = box(page->view()->bounds(), plat::Color::blackColor());
         shade->setAlpha(0.5);
         page->view()->addSubview(shade);
         auto panel = box({{0, 500}, {page->view()->bounds().width(), 160}}, plat::Color::whiteColor());
         auto ok = std::make_shared<plat::Button>(plat::Rect{{20, 20}, {200, 44}});
         ok->setTitle("确定");
         ok->setTitleColor(plat::Color::blackColor());
         ok->addTarget([](plat::Control&) {}, plat::kTouchUpInside);
         panel->addSubview(ok);
         page->view()->addSubview(panel);
         root->presentViewController(page, false);
       },
       "\"完成\" (Label) has a contrast below 3:1"},
  };
  for (const Case& c : cases) {
    auto window = whiteWindow();
    c.build(*window);
    const auto findings = findingsOf(window);
    if (c.finding)
      EXPECT_TRUE(holds(findings, c.finding))
          << c.what << ": no \"" << c.finding << "\" in" << joined(findings);
    else
      EXPECT_TRUE(findings.empty()) << c.what << ":" << joined(findings);
  }
}

// A cell that writes its own words, as a rich text view or a custom cell draws them.
class WritingCell : public plat::TableViewCell {
 public:
  WritingCell(std::string words, plat::Color ink)
      : plat::TableViewCell(plat::TableViewCell::Style::Default, "writing"),
        words_(std::move(words)),
        ink_(ink) {}
  std::string className() const override { return "WritingCell"; }
  void drawRect(const plat::Rect&) override {
    plat::GraphicsContext::current().drawText(words_, {{15, 12}, {300, 20}}, plat::Font::systemFont(15), ink_,
                                              plat::TextAlignment::Left, 1, plat::LineBreakMode::Clip);
  }

 private:
  std::string words_;
  plat::Color ink_;
};

class OneRow : public plat::TableViewDataSource {
 public:
  explicit OneRow(plat::TableViewCellPtr cell) : cell_(std::move(cell)) {}
  long numberOfRows(plat::TableView&, long) override { return 1; }
  plat::TableViewCellPtr cellForRow(plat::TableView&, plat::IndexPath) override { return cell_; }

 private:
  plat::TableViewCellPtr cell_;
};

// Each text rule reads what the frame drew, whatever drew it: an edit menu's item, a segment's
// title, an alert's or an action sheet's button, a custom cell's own drawing, a presented page.
TEST(TourInspector, TextsAreJudgedWhateverDrewThem) {
  struct Drawer {
    const char* name;
    // Shows the words in the window, in the ink; keeps what must live while it shows.
    std::function<std::shared_ptr<void>(const std::shared_ptr<plat::Window>&, const std::string&,
                                        plat::Color)>
        show;
  };
  const std::vector<Drawer> drawers = {
      {"a menu",
       [](const std::shared_ptr<plat::Window>& w, const std::string& words, plat::Color) {
         auto target = label({{100, 300}, {100, 24}}, "评论");
         w->addSubview(target);
         auto& menu = plat::MenuController::sharedMenuController();
         menu.setMenuItems({{words, "copy:", nullptr}});
         menu.setTargetRect(target->bounds(), target);
         menu.setMenuVisible(true);
         return std::shared_ptr<void>(nullptr, [](void*) { plat::MenuController::reset(); });
       }},
      {"a segment",
       [](const std::shared_ptr<plat::Window>& w, const std::string& words, plat::Color ink) {
         auto segments = std::make_shared<plat::SegmentedControl>(std::vector<std::string>{words, "已完成"},
                                                                  plat::Rect{{20, 100}, {300, 30}});
         segments->setSelectedSegmentIndex(1);
         segments->setTintColor(ink);
         w->addSubview(segments);
         return std::shared_ptr<void>();
       }},
      {"an alert",
       [](const std::shared_ptr<plat::Window>&, const std::string& words, plat::Color) {
         auto alert = std::make_shared<plat::AlertView>("提示", "", words, std::vector<std::string>{});
         alert->show();
         return std::shared_ptr<void>(alert.get(),
                                      [alert](void*) { alert->dismissWithClickedButtonIndex(0, false); });
       }},
      {"an action sheet",
       [](const std::shared_ptr<plat::Window>& w, const std::string& words, plat::Color) {
         auto sheet = std::make_shared<plat::ActionSheet>("", "取消", "", std::vector<std::string>{words});
         sheet->showInView(w);
         return std::shared_ptr<void>(sheet.get(),
                                      [sheet](void*) { sheet->dismissWithClickedButtonIndex(0, false); });
       }},
      {"a custom cell",
       [](const std::shared_ptr<plat::Window>& w, const std::string& words, plat::Color ink) {
         auto table = std::make_shared<plat::TableView>(plat::Rect{{0, 100}, {375, 200}});
         auto rows = std::make_shared<OneRow>(std::make_shared<WritingCell>(words, ink));
         table->setDataSource(rows);
         w->addSubview(table);
         table->reloadData();
         return std::shared_ptr<void>(rows);
       }},
      {"a presented page",
       [](const std::shared_ptr<plat::Window>& w, const std::string& words, plat::Color ink) {
         auto root = std::make_shared<plat::ViewController>();
         w->setRootViewController(root);
         root->view()->setBackgroundColor(plat::Color::whiteColor());
         auto page = std::make_shared<plat::ViewController>();
         page->view()->setBackgroundColor(plat::Color::whiteColor());
         page->view()->addSubview(label({{20, 200}, {300, 24}}, words, ink));
         root->presentViewController(page, false);
         return std::shared_ptr<void>(root);
       }},
  };
  struct Words {
    std::string text;
    plat::Color ink;
    const char* finding;  // nullptr: quiet
  };
  const std::vector<Words> words = {
      {"Copy", plat::Color::blackColor(), "is the English table's, where the Chinese reads \"复制\""},
      {"学习中(%d)", plat::Color::blackColor(), "which the code never filled in"},
      {"加载失败", plat::Color::blackColor(), "reports a failure"},
      {"复制", plat::Color::blackColor(), nullptr},
  };
  for (const auto& drawer : drawers)
    for (const auto& w : words) {
      auto window = whiteWindow();
      const auto kept = drawer.show(window, w.text, w.ink);
      const auto findings = findingsOf(window);
      if (w.finding)
        EXPECT_TRUE(holds(findings, w.finding))
            << drawer.name << " showing " << w.text << ":" << joined(findings);
      else
        EXPECT_TRUE(findings.empty()) << drawer.name << " showing " << w.text << ":" << joined(findings);
    }
  // A pale segment title and a pale custom cell's words are read for contrast as a label's are.
  for (std::size_t d : {std::size_t{1}, std::size_t{4}, std::size_t{5}}) {
    auto window = whiteWindow();
    const auto kept = drawers[d].show(window, "学习中", kPale);
    EXPECT_TRUE(saysLowContrast(findingsOf(window))) << drawers[d].name;
  }
}

// The clock's ink is the style's the page asks for, not one chosen from what lies under it: the
// light style reads on a dark top and not on a white page.
TEST(TourInspector, TheStatusBarsClockIsJudgedInTheInkOfTheStyleThePageAsksFor) {
  struct Case {
    const char* what;
    plat::Color top;
    bool fires;
  };
  plat::Application::shared().setStatusBarStyle(1);
  for (const Case& c : {Case{"light on a dark top", plat::Color::rgb255(30, 30, 30), false},
                        Case{"light on a white page", plat::Color::whiteColor(), true}}) {
    auto window = whiteWindow();
    auto top = std::make_shared<plat::View>(plat::Rect{{0, 0}, {window->bounds().width(), 64}});
    top->setBackgroundColor(c.top);
    window->addSubview(top);
    window->addSubview(label({{20, 100}, {100, 24}}, "完成"));
    const auto findings = findingsOf(window);
    EXPECT_EQ(holds(findings, "the status bar's light clock"), c.fires) << c.what << ":" << joined(findings);
  }
  plat::Application::shared().setStatusBarStyle(0);
}

// A status bar left hidden over a page with the platform's bar: the bar stands at the window's
// top and the clock is away. A full-screen page (no bar shown) hides it on purpose.
TEST(TourInspector, AStatusBarHiddenOverAPageWithItsNavigationBarIsAFinding) {
  struct Case {
    const char* what;
    bool bar;
    bool fires;
  };
  plat::Application::shared().setStatusBarHidden(true);
  for (const Case& c : {Case{"a bar at the top", true, true}, Case{"a full-screen page", false, false}}) {
    auto window = whiteWindow();
    window->addSubview(label({{20, 100}, {100, 24}}, "完成"));
    if (c.bar)
      window->addSubview(
          std::make_shared<plat::NavigationBar>(plat::Rect{0, 0, window->bounds().width(), 44}));
    const auto findings = findingsOf(window);
    EXPECT_EQ(holds(findings, "the status bar is hidden over a page"), c.fires)
        << c.what << ":" << joined(findings);
  }
  plat::Application::shared().setStatusBarHidden(false);
}

// A player turned a quarter for full screen covers the page under it, the page's bar too,
// though the turn lands its frame a rounding sliver off the window's edge: the player's own
// dark icon up there is not measured against that bar. A turned cover that leaves the bar's
// pale back icon showing still has it measured.
TEST(TourInspector, ABarUnderAQuarterTurnedCoverIsHiddenAndOneLeftShowingIsStillMeasured) {
  struct Case {
    const char* what;
    double shift;  // how far the player's centre lies right of the window's
    const char* finding;
  };
  for (const Case& c : {Case{"wholly covered", 0, nullptr},
                        Case{"its left part showing", 200,
                             "the icon back.png (Button) has a contrast below 3:1 against its bar View"}}) {
    auto window = whiteWindow();
    const plat::Rect screen = window->bounds();
    auto page = std::make_shared<plat::View>(screen);
    window->addSubview(page);
    page->addSubview(label({{20, 100}, {100, 24}}, "完成"));
    page->addSubview(ownBar(*window, filled(16, 255, 90).withName("back.png")));
    auto player = std::make_shared<plat::View>(plat::Rect{{0, 0}, {screen.height(), screen.width()}});
    player->setBackgroundColor(plat::Color::blackColor());
    auto back = std::make_shared<plat::Button>(plat::Rect{{0, 4}, {61, 44}});
    back->setImage(filled(16, 255, 40).withName("player_back.png"));
    player->addSubview(back);
    player->addSubview(label({{200, 160}, {100, 24}}, "完成", plat::Color::whiteColor()));
    player->setCenter({screen.midX() + c.shift, screen.midY()});
    player->setTransform(plat::AffineTransform::rotation(std::numbers::pi / 2));
    page->addSubview(player);
    const auto findings = findingsOf(window);
    if (c.finding)
      EXPECT_TRUE(holds(findings, c.finding)) << c.what << ":" << joined(findings);
    else
      EXPECT_FALSE(saysLowContrast(findings)) << c.what << ":" << joined(findings);
  }
}

// Data holds a text only as a whole value; what the code builds of its literals is the code's,
// whatever the data holds; a lone capital is a letter of an index only as a whole text.
TEST(KnownTexts, DataHoldsAWholeValueAndTheCodesLiteralsAreTheCodesInAnyFormItBuildsThem) {
  TempSandbox sandbox;
  const std::string src = sandbox.path("src");
  std::filesystem::create_directories(src + "/learning");
  std::ofstream(src + "/learning/More.cpp")
      << "std::string a = std::string(\"周报\") + \"摘要\";\nstd::string b = \"Study · \" + "
         "std::to_string(2);\nstd::string c = \"Stud\", d = \"ying\", e = \"校\", f = \"园\";\n";
  const std::string seed = sandbox.path("seed.json");
  std::ofstream(seed) << R"({"items": ["周报摘要", "Study", "Studying", "校园", "入口", "N"]})";
  const KnownTexts texts(CAMPUS_TOUR_RESOURCES, seed, src);
  for (const char* held :
       {"Study", "Studying", "校园", "入口", "B", "N", "校园 · 设置", "2 · 3", "#校园#", "校园\n入口"})
    EXPECT_TRUE(texts.isHeld(held)) << held;
  for (const char* code :
       {"周报摘要", "Study · 2", "Study · 12", "周报摘要 · 2", "校园 · 入口", "N/A", "A · B · C", "A/B"})
    EXPECT_FALSE(texts.isHeld(code)) << code;
}

// What counts as the app's own English: a format vouches only for what its placeholders can be,
// and data is what the seed holds or what the app was answered.
TEST(KnownTexts, EnglishIsKnownOnlyFromAStringsFileTheSeedOrAnAnswer) {
  KnownTexts texts(CAMPUS_TOUR_RESOURCES, DevSeed::defaultPath());
  const auto developer = [&](const std::string& text) { return texts.isDeveloperMessage(text); };
  // "%d年" is a shipped format: it holds a number, never a sentence.
  EXPECT_TRUE(texts.isShipped("2027年"));
  // The app runs in Chinese: the English table's texts are not what it shows.
  EXPECT_FALSE(texts.isShipped("Members"));
  EXPECT_TRUE(texts.isShipped("成员"));
  EXPECT_TRUE(developer("App settings"));
  EXPECT_TRUE(developer("More"));
  EXPECT_FALSE(developer("PDF"));  // a name in capitals
  // A key or what code prints for a value it lacks, inside a sentence.
  for (const char* text : {"应用设置UserZone", "ChangePassword", "确定null", "共NaN人", "TODO: 简介",
                           "GroupChatManageViewController_hub_Msg_BeingQuitGroup"})
    EXPECT_TRUE(developer(text)) << text;
  EXPECT_FALSE(developer("Tovo科技"));  // a name run into Chinese
  EXPECT_FALSE(developer("今天 15:00 来自 web"));
  EXPECT_FALSE(texts.isShipped("Lorem ipsum dolor sit amet"));
  EXPECT_TRUE(developer("Lorem ipsum dolor sit amet"));
  EXPECT_TRUE(developer("Camera Roll"));
  EXPECT_FALSE(developer("Campus News"));  // the seed's
  EXPECT_FALSE(developer("Bob"));          // one word: a name
  EXPECT_FALSE(developer("Class 1A"));
  // Heard in an answer, as JSON or as a page: data from then on, also as part of a joined text.
  EXPECT_TRUE(developer("Carol: the quietest corner of the library"));
  EXPECT_TRUE(developer("Opening hours of the pool"));
  texts.hear(200, R"({"items": [{"content": "the quietest corner of the library"}]})");
  texts.hear(200, "<html><body><p>Opening <b>hours</b> of&nbsp;the pool</p></body></html>");
  EXPECT_FALSE(developer("Carol: the quietest corner of the library"));
  EXPECT_FALSE(developer("Opening hours of the pool"));
  EXPECT_FALSE(developer("2026-01-02 the quietest corner of the library"));
  EXPECT_FALSE(developer("the quietest corner of…"));  // cut short to fit
  EXPECT_TRUE(developer("Carol: missing or invalid argument"));
  EXPECT_TRUE(developer("2026-01-02 missing or invalid argument"));
}

// A text on show is held by a strings table (a format by what fills it), the seed, an answer or
// what was typed, or is a value or pieces of such; what none holds is a literal of the code.
TEST(KnownTexts, ATextIsHeldByATableTheSeedAnAnswerOrAValueAndALiteralIsNot) {
  KnownTexts texts(CAMPUS_TOUR_RESOURCES, DevSeed::defaultPath());
  texts.hear(200, R"({"title": "Spring concert tickets", "time": "今天 15:00"})");
  texts.hear("Seat 12, row B");  // typed
  const std::pair<const char*, bool> cases[] = {
      {"取消", true},
      {"Alice", true},                   // the seed's name
      {"Spring concert tickets", true},  // an answer's
      {"Seat 12, row B", true},
      {"60.0B", true},
      {"0 M", true},
      {"80%", true},
      {"99+", true},
      {"2026-01-02 08:00 - 2026-01-03 21:30", true},
      {"2025年9月7日", true},
      {"15″", true},
      {"v1.0.0", true},
      {"T", true},  // a list's index letter
      {"7\u2060分\u2060钟\u2060前", true},
      {"累计学习1天，0分钟，完成0门课程", true},  // formats side by side
      {"评论了Alice的微博：Spring concert tickets", true},
      {"Frank、Alice觉得很赞", true},           // a name run onto a shipped text
      {"第一章 Spring concert tickets", true},  // "第%@章 %@", a numeral and an answer's text
      {"@Alice：Spring concert tickets", true},
      {"转码失败", false},          // the code's own words
      {"累计学习很多天，", false},  // a format filled with words nothing holds
      {"评论了某人的微博：Spring concert tickets", false},
      {"Alice 的花园", false},
      {"请稍候片刻", false},
  };
  for (const auto& [text, held] : cases)
    EXPECT_EQ(texts.isHeld(text), held) << text;
}

// A piece of a text drawn a run at a time is data only as whole words of the data that holds it:
// a literal drawn as two runs, each inside some answer's word, is held by none.
TEST(KnownTexts, APieceIsDataOnlyAsWholeWordsOfWhatHoldsIt) {
  KnownTexts texts(CAMPUS_TOUR_RESOURCES, DevSeed::defaultPath());
  texts.hear(
      200,
      R"({"a": "立即购买会员", "b": "马上开通", "c": "A puzzle every week.", "d": "我在#春游#拍的", "e": "Tovo科技"})");
  const std::pair<const char*, bool> cases[] = {
      {"立即", false},  // starts a longer run of characters
      {"开通", false},  // ends one
      {"立即购买会员", true}, {"puzzle every", true}, {"zzle", false}, {"A puzzle ever", false},
      {"week.", true},        {"#春游#", true},       {"春游", true},  // between its marks
      {"我在", true},         {"Tovo", true},                          // a name run into Chinese
      {"科技", true},
  };
  for (const auto& [piece, held] : cases)
    EXPECT_EQ(texts.isInData(piece), held) << piece;
}

// A failure is what the Chinese strings ship under a failure's or an error's key, or what says a
// failure in its words, wherever it comes from; a learner's result and an action on what failed
// are no failure.
TEST(KnownTexts, FailureWordingIsWhatTheStringsFilesShipUnderFailureKeysOrWhatSaysAFailure) {
  const KnownTexts& texts = known();
  for (const char* text : {"点击此处重新加载", "轻触屏幕重新加载", "暂无章节，轻触重新加载",
                           "消息过长，未能发送", "请求签名不正确", "请求时间不正确", "请求随机数不合法",
                           "查看问答需要连接网络", "网络不佳，是否继续播放？", "鲜花数量不足", "出错了（42）",
                           // The app's own literals, in no strings table, by their words.
                           "转码失败", "存储空间不足，草稿未能保存"})
    EXPECT_TRUE(texts.reportsFailure(text)) << text;
  for (const char* text : {"未合格", "删除", "暂无数据", "Campus News"})
    EXPECT_FALSE(texts.reportsFailure(text)) << text;
  // Classed by their words in either table, whatever their keys: missing, expired, to be done again.
  for (const char* text :
       {"找不到麦克风", "未找到摄像头", "您的登录已过期，请重新登录。", "练习数据不完整，请重新下载"})
    EXPECT_TRUE(texts.failureTexts().contains(text)) << text;
  // An action offered again, and a learner's result, are no failure.
  for (const char* text : {"重新发送", "重新考试", "重新练习", "培训未通过，请重新学习"})
    EXPECT_FALSE(texts.failureTexts().contains(text)) << text;
}

// Work under way is what the strings ship saying so, in either table's words, not a state.
TEST(KnownTexts, WorkUnderWayIsWhatTheStringsShipSayingSo) {
  const KnownTexts& texts = known();
  for (const char* text :
       {"正在获取鲜花数量…", "发送中…", "日志正在上传中", "视频加载中…", "考试时间到，正在交卷",
        "正在计算缓存大小，请稍候", "正在加载…", "下载中", "视频准备中", "照片正在上传", "等待下载"})
    EXPECT_TRUE(texts.saysWorkUnderWay(text)) << text;
  // A state, and a hint that ends in a pause ("Say something…" is its English), say no work.
  for (const char* text : {"您还没有正在学习的内容", "重新上传这条留言吗？", "暂无数据", "Campus News",
                           "审核中", "学习中", "说点什么吧…"})
    EXPECT_FALSE(texts.saysWorkUnderWay(text)) << text;
}

// A format's directive or a number C++ prints for no number, anywhere in a text.
TEST(KnownTexts, AnUnfilledFormatOrANumberThatIsNoneIsFoundInsideAText) {
  const std::pair<const char*, const char*> cases[] = {
      {"共%d人", "%d"},       {"%@已删除", "%@"},     {"已缓存%ldMB", "%ld"}, {"评分 %.1f", "%.1f"},
      {"{0}条新消息", "{0}"}, {"进度 nan%", "nan"},   {"-nan", "-nan"},       {"共inf页", "inf"},
      {"完成 50%", ""},       {"100% 已完成", ""},    {"Info", ""},           {"Nancy", ""},
      {"{name}", ""},         {"infinite scroll", ""}};
  for (const auto& [text, part] : cases)
    EXPECT_EQ(KnownTexts::unfilledPart(text), part) << text;
}

// The English table's words show a Chinese entry missing, however short they are.
TEST(KnownTexts, TheEnglishTablesWordsAreFoundWhateverTheirLength) {
  const KnownTexts& texts = known();
  for (const char* text : {"OK", "Me", "Done", "Members", "7.50 hours obtained", "3 learners"})
    EXPECT_FALSE(texts.chineseForEnglish(text).empty()) << text;
  // A format's placeholder takes a filled-in value, not any words before the format's own.
  for (const char* text : {"确定", "Bob", "PDF", "Campus News", "Library opening hours obtained"})
    EXPECT_TRUE(texts.chineseForEnglish(text).empty()) << text;
}

// Data is what a successful answer held, as a whole text: a refusal's words are no data, and a
// sentence that merely holds some data is not data either.
TEST(KnownTexts, OnlyASuccessfulAnswerGivesDataAndAsWholeTexts) {
  KnownTexts texts(CAMPUS_TOUR_RESOURCES, DevSeed::defaultPath());
  texts.hear(400, R"({"code": "FORUM/INVALID_ARGUMENT", "message": "missing or invalid argument \"forum_id\"",
                      "server_time": "2026-01-02T08:00:00Z"})");
  texts.hear(404, R"({"code": "IMP/NOT_FOUND", "message": "no such official account"})");
  texts.hear(200, R"({"title": "Reading week", "file": "report_2026.pdf"})");
  struct Case {
    std::string text;
    bool data, developer, failure, refusal;
  };
  const Case cases[] = {
      {"missing or invalid argument \"forum_id\"", false, true, true, true},
      {"no such official account", false, true, true, true},
      {"加载失败：no such official account", false, true, true, true},
      {"Reading week", true, false, false, false},
      {"Reading week starts tomorrow morning", false, true, false, false},  // holds data, is none
      {"请稍后再试", false, false, true, false},
      {"无法加载", false, false, true, false},
      {"网络不给力，请检查网络设置", false, false, true, false},
      {"Bob", true, false, false, false},
      // A developer's key inside a sentence, a class name, a server's error code.
      {"确定GroupChatManageViewController_alert_Btn_Quit该群", false, true, false, false},
      {"PersonChatManageViewController_AddFriend", false, true, false, false},
      {"出错了（UC/PHONE_NUMBER_EXIST）", false, true, true, false},
      {"report_2026.pdf", true, false, false, false},  // a file's name, no key
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts.isData(c.text), c.data) << c.text;
    EXPECT_EQ(texts.isDeveloperMessage(c.text), c.developer) << c.text;
    EXPECT_EQ(texts.reportsFailure(c.text), c.failure) << c.text;
    EXPECT_EQ(texts.showsRefusal(c.text), c.refusal) << c.text;
  }
}

// A listed line that no longer holds fails the tour: its stop was reached and found nothing of
// it, or it names a stop the tour no longer has.
TEST(OutstandingList, ALineNoStopReachesOrThatNoLongerHoldsIsStale) {
  const std::vector<std::string> stops = {"Chat", "Chat: photos", "Me tab"};
  const std::set<std::string> listed = {
      "Chat: photos: a button does nothing on a tap",  // found again: holds
      "Chat: a text (Label) of X reports a failure",   // Chat reached, not found: mended
      "Me tab: shows nothing but its bars",            // Me tab not reached this run: kept
      "Old chat page: shows nothing but its bars",     // its stop was renamed
  };
  const auto stale =
      staleLines(listed, stops, {"Chat", "Chat: photos"}, {"Chat: photos: a button does nothing on a tap"});
  std::vector<std::string> lines;
  for (const auto& s : stale)
    lines.push_back(s.line);
  EXPECT_EQ(lines, (std::vector<std::string>{"Chat: a text (Label) of X reports a failure",
                                             "Old chat page: shows nothing but its bars"}));
}

// A view that fills a box of its own drawing (no view, no layer stands for the box).
class FillingView : public plat::View {
 public:
  FillingView(plat::Rect frame, plat::Rect box) : plat::View(frame), box_(box) {}
  std::string className() const override { return "FillingView"; }
  void drawRect(const plat::Rect&) override {
    auto& context = plat::GraphicsContext::current();
    context.setFillColor(plat::Color::whiteColor());
    context.fillRect(box_);
  }

 private:
  plat::Rect box_;
};

// What lies over a text or a picture, and what cuts one, is read from what the frame drew: a
// layer, a view's own drawing, a clip of a view that is no list. What hides or cuts one by design
// keeps quiet: a list's own clip, a picture's own frame, an alert over the page, a badge on an
// icon's corner, the content a picture is the backdrop of, a placeholder under its picture.
TEST(TourInspector, WhatIsDrawnOverOrCutIsReadFromTheFrame) {
  const plat::Image face = filled(40, 255, 120);
  const auto picture = [&](plat::Rect frame) {
    auto shown = std::make_shared<plat::ImageView>(frame);
    shown->setImage(face);
    return shown;
  };
  struct Case {
    const char* what;
    std::function<std::shared_ptr<void>(const std::shared_ptr<plat::Window>&)> build;
    const char* finding;  // "" for none of "is drawn over by" and "is cut by"
  };
  const std::vector<Case> cases = {
      {"a layer over part of a text",
       [](const std::shared_ptr<plat::Window>& w) {
         auto words = label({{20, 100}, {200, 24}}, "退出登录");
         auto red = std::make_shared<plat::Layer>();
         red->setFrame({{0, 0}, {30, 24}});
         red->setBackgroundColor(plat::Color::rgb255(230, 40, 40));
         words->layer().addSublayer(red);
         w->addSubview(words);
         return nullptr;
       },
       "\"退出登录\" (Label) is drawn over by a layer of Label"},
      {"a view's own drawing over all of a text",
       [](const std::shared_ptr<plat::Window>& w) {
         w->addSubview(label({{20, 100}, {200, 24}}, "退出登录"));
         w->addSubview(
             std::make_shared<FillingView>(plat::Rect{{0, 90}, {375, 44}}, plat::Rect{{10, 5}, {300, 34}}));
         return nullptr;
       },
       "\"退出登录\" (Label) is drawn over by what is drawn after it: none of its letters show"},
      {"a face out of its row, under the row drawn after it",
       [&](const std::shared_ptr<plat::Window>& w) {
         auto row = box({{0, 150}, {375, 60}}, plat::Color::whiteColor());
         row->addSubview(picture({{20, -36}, {40, 40}}));
         w->addSubview(row);
         w->addSubview(box({{0, 90}, {375, 60}}, plat::Color::whiteColor()));
         return nullptr;
       },
       "the picture of a download (ImageView) is drawn over by a view of View"},
      {"a label too low for its letters",
       [](const std::shared_ptr<plat::Window>& w) {
         w->addSubview(label({{20, 100}, {200, 8}}, "退出登录"));
         return nullptr;
       },
       "\"退出登录\" (Label) is cut by its own bounds"},
      {"a face slid out of a box that clips",
       [&](const std::shared_ptr<plat::Window>& w) {
         auto holder = box({{0, 100}, {375, 60}}, plat::Color::whiteColor());
         holder->setClipsToBounds(true);
         holder->addSubview(picture({{20, -36}, {40, 40}}));
         w->addSubview(holder);
         return nullptr;
       },
       "the picture of a download (ImageView) is cut by the clip of View"},
      {"a row scrolled partly out of its list",
       [&](const std::shared_ptr<plat::Window>& w) {
         auto list = std::make_shared<plat::ScrollView>(plat::Rect{{0, 100}, {375, 300}});
         list->setContentSize({375, 900});
         list->addSubview(label({{20, 0}, {200, 24}}, "退出登录"));
         list->addSubview(picture({{250, 0}, {40, 40}}));
         list->setContentOffset({0, 14});
         w->addSubview(list);
         return nullptr;
       },
       ""},
      {"a picture cropped to its own frame",
       [&](const std::shared_ptr<plat::Window>& w) {
         // Cropped by its own clip, and by its holder's at its frame.
         auto cropped = picture({{20, 100}, {40, 20}});
         cropped->setContentMode(plat::ContentMode::ScaleAspectFill);
         cropped->setClipsToBounds(true);
         w->addSubview(cropped);
         auto holder = box({{100, 100}, {40, 20}}, plat::Color::whiteColor());
         holder->setClipsToBounds(true);
         auto held = picture(holder->bounds());
         held->setContentMode(plat::ContentMode::ScaleAspectFill);
         holder->addSubview(held);
         w->addSubview(holder);
         return nullptr;
       },
       ""},
      {"an alert over the page",
       [&](const std::shared_ptr<plat::Window>& w) {
         w->addSubview(label({{120, 320}, {200, 24}}, "退出登录"));
         w->addSubview(picture({{160, 360}, {40, 40}}));
         auto alert = std::make_shared<plat::AlertView>("提示", "", "确定", std::vector<std::string>{});
         alert->show();
         return std::shared_ptr<void>(alert.get(),
                                      [alert](void*) { alert->dismissWithClickedButtonIndex(0, false); });
       },
       ""},
      {"a badge on an icon's corner, a picture under its own name, a placeholder under its picture",
       [&](const std::shared_ptr<plat::Window>& w) {
         w->addSubview(picture({{20, 100}, {40, 40}}));
         w->addSubview(box({{48, 96}, {16, 16}}, plat::Color::rgb255(230, 40, 40)));
         auto header = picture({{100, 100}, {120, 60}});
         header->addSubview(box({{0, 20}, {120, 40}}, plat::Color::whiteColor()));
         w->addSubview(header);
         w->addSubview(picture({{250, 100}, {40, 40}}));
         auto loaded = picture({{250, 100}, {40, 40}});
         loaded->setBackgroundColor(plat::Color::whiteColor());
         w->addSubview(loaded);
         return nullptr;
       },
       ""},
  };
  for (const auto& c : cases) {
    const auto window = whiteWindow();
    const auto kept = c.build(window);
    const auto findings = findingsOf(window);
    if (*c.finding)
      EXPECT_TRUE(holds(findings, c.finding)) << c.what << ":" << joined(findings);
    else
      EXPECT_FALSE(holds(findings, "is drawn over by") || holds(findings, "is cut by"))
          << c.what << ":" << joined(findings);
  }
}
