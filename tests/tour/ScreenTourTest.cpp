// The tour of every screen a person reaches: the app as main starts it, on the development
// backend, signed in as alice; each tab, each app of the app box and each page the components
// open by address is opened from the tab a person opens it from, let settle, and drawn. A screen
// fails the tour when the app asked for a picture, skin colour, pattern colour or text it did not
// find while opening it, or when a label's text is drawn too close to what is behind it (a
// contrast ratio below 2:1, measured on the drawn frame under the label with and without the
// texts). Screens the tour cannot open are listed with the reason.
//
// With CAMPUS_TOUR_DIR set (scripts/tour), every screen's picture is written there with an
// index.html that shows them side by side with their names and findings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/MainShellFixture.h"
#include "appframework/Routine.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "platform/base/ResourceMisses.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/microblog/common/MicroblogScreenFactory.h"

namespace {

using plat::ResourceMisses;

// One stop of the tour: the tab it starts from and the address it opens there (none: the tab
// itself). A page that its component serves but does not open by itself (a tab page of its own
// shell, a page of the settings component) is pushed on the tab; a screen of a screen table is
// made by its table and pushed. A screen a person reaches only from another one is opened by
// tapping, in turn, the texts `taps` names (a row, a tab, a button) once each has come; the stop
// holds when the screen (or the view a screen opens in itself) `reaches` names is then on show.
struct Stop {
  std::string name;
  std::size_t tab = 0;
  std::string address;
  enum How { Open, Push, Table } how = Open;
  std::function<plat::ViewControllerPtr()> make = nullptr;
  std::vector<std::string> taps = {};
  std::string reaches = {};
};

const std::vector<Stop>& stops() {
  static const std::vector<Stop> all = {
      {"Chats tab", 0, ""},
      {"Contacts tab", 1, ""},
      {"Square tab", 2, ""},
      {"Apps tab", 3, ""},
      {"Me tab", 4, ""},
      // The square and the microblog.
      {"Microblog square list", 2, "cmp://rar.od.irodov.weibo/weiboSquareList"},
      {"Microblog post detail", 2, "", Stop::Open, nullptr, {"浏览0次"}, "MicroBlogDetailViewController"},
      {"Microblog home", 2, "cmp://rar.od.irodov.weibo/weiboHomePage"},
      {"Microblog hot", 2, "cmp://rar.od.irodov.weibo/weiboHotPage"},
      {"Microblog compose", 2, "cmp://rar.od.irodov.weibo/weiboCompose"},
      // The forum.
      // Page 2 opens the hot page on its hot posts, any other page on its hot sections.
      {"Forum hot sections", 3, "cmp://rar.od.irodov.forum/forumHotSectionList?page=1"},
      {"Forum hot posts", 3, "cmp://rar.od.irodov.forum/forumHotSectionList?page=2"},
      {"Forum hot post page", 3, "cmp://rar.od.irodov.forum/forumHotPostPage"},
      {"Forum section home", 3, "cmp://rar.od.irodov.forum/forumSectionHomePage?sectionId=forum-1"},
      {"Forum section detail", 3, "cmp://rar.od.irodov.forum/forumSectionDetail?sectionId=forum-1"},
      {"Forum post detail",
       3,
       "cmp://rar.od.irodov.forum/forumSectionHomePage?sectionId=forum-1",
       Stop::Open,
       nullptr,
       {"How do you add 2/3 and 3/4 without a calculator?"},
       "PostDetailViewController"},
      // A reply's thread, as the message box's links open it.
      {"Forum thread replies",
       3,
       "cmp://rar.od.irodov.forum/forumThreadDetailPage?threadId=thread-1",
       Stop::Open,
       nullptr,
       {},
       "PostReplyViewController"},
      {"Forum my sections and posts", 3, "cmp://rar.od.irodov.forum/forumMySectionAndPostPage"},
      {"Forum message box", 3, "cmp://rar.od.irodov.forum/forumMessageBoxPage"},
      {"Forum new section", 3, "cmp://rar.od.irodov.forum/forumCreateSection"},
      {"Forum new post", 3, "cmp://rar.od.irodov.forum/forumPostSendPage?sectionId=forum-1"},
      // Activities.
      {"Activities", 3, "cmp://rar.od.irodov.activity/actList"},
      {"Activity detail", 3, "cmp://rar.od.irodov.activity/actDetail?actId=1"},
      {"My activities", 3, "cmp://rar.od.irodov.activity/actMyList?uid=1001"},
      // Gifts, flowers, lucky draw, album, settings.
      {"Backpack", 3, "cmp://rar.od.irodov.backpack/backpackMain"},
      {"My pack", 3, "cmp://rar.od.irodov.backpack/myPack"},
      {"Flowers", 3, "cmp://rar.od.irodov.flower/flowerManager"},
      {"Send a flower", 3, "cmp://rar.od.irodov.flower/sendFlower?uid=1002"},
      {"Flower tasks", 3, "cmp://rar.od.irodov.flower/sendFlowerTask"},
      {"Lucky draw", 3, "cmp://rar.od.irodov.lottery/main"},
      {"My lucky draws", 3, "cmp://rar.od.irodov.lottery/myLotteryRecord"},
      {"Lucky draw record", 3, "cmp://rar.od.irodov.lottery/lotteryRecord"},
      {"People album", 3, "cmp://rar.od.irodov.album/default?uid=1001"},
      {"App box", 3, "cmp://rar.od.irodov.appbox/appboxList"},
      {"App settings", 3, "cmp://rar.od.irodov.appsetting/appsetting"},
      // E-learning.
      {"E-learning study home", 3, "cmp://com.jw.zuq.elearning/main"},
      {"E-learning my study", 3, "cmp://com.jw.zuq.elearning/studyTabs"},
      {"E-learning public courses", 3, "cmp://com.jw.zuq.elearning/publicCourse", Stop::Push},
      {"E-learning course", 3,
       "cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=601&targetName=Algebra"},
      {"E-learning exercise preview",
       3,
       "cmp://com.jw.zuq.elearning/courseInfo?targetType=1&targetId=603&targetName=Safety",
       Stop::Open,
       nullptr,
       {"报名课程", "Safety check"},
       "CoursePracticeMiniView"},
      {"E-learning mine",
       3,
       "cmp://com.jw.zuq.elearning/studyTabs",
       Stop::Open,
       nullptr,
       {"我的"},
       "MoreSetCtrl"},
      {"E-learning train", 3, "cmp://com.jw.zuq.elearning/trainInfo?targetId=1"},
      // People and chats.
      {"Bob's page", 0, "cmp://rar.od.irodov.me/me_HomePage?uid=1002"},
      {"My page", 4, "cmp://rar.od.irodov.me/me_HomePage?uid=1001"},
      {"Chat with bob", 0, "cmp://zad.av.uvariz.ed/chat?id=1002"},
      {"Class chat", 0, "cmp://zad.av.uvariz.ed/chat?id=5001&type=2"},
      {"Chat list", 0, "cmp://zad.av.uvariz.ed/chat_list"},
      {"Contacts", 0, "cmp://zad.av.uvariz.ed/contact"},
      {"Pick a contact", 0, "cmp://zad.av.uvariz.ed/select_list"},
      {"Chat settings", 0, "cmp://zad.av.uvariz.ed/setting"},
      {"Chat font size", 0, "cmp://zad.av.uvariz.ed/fontsize_setting"},
      {"Organisation picker", 0, "cmp://zad.av.uvariz.ed/virtual_org_select"},
      {"Change password", 4, "cmp://com.jw.vqj.uc_component/change_password"},
      {"Settings", 4, "cmp://com.jw.varrok.wendel.setting_component/setting", Stop::Push},
  };
  return all;
}

// Every screen of the screen tables, made as their tables make them with no arguments; those
// that show one chosen item are reached by tapping it (above) instead.
std::vector<Stop> tableStops() {
  std::set<std::string> reached;
  for (const auto& stop : stops())
    reached.insert(stop.reaches);
  std::vector<Stop> all;
  for (const auto& name : MicroblogScreenFactory::registeredScreens())
    if (!reached.contains(name))
      all.push_back({"Microblog table: " + name, 2, "", Stop::Table,
                     [name] { return MicroblogScreenFactory::create(name, plat::Value::dictionary()); }});
  for (const auto& name : ForumScreenFactory::registeredScreens())
    if (!reached.contains(name))
      all.push_back({"Forum table: " + name, 3, "", Stop::Table,
                     [name] { return ForumScreenFactory::create(name, plat::Value::dictionary()); }});
  return all;
}

// The screens whose texts are known to be still too faint (outstanding.txt, one stop a line):
// the tour lists what it finds on them instead of failing, until each is mended and taken off.
std::set<std::string> stillFaintScreens() {
  std::set<std::string> names;
  std::ifstream in(CAMPUS_TOUR_OUTSTANDING);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.insert(line);
  return names;
}

// The WCAG relative luminance of an sRGB pixel.
double luminance(const std::array<double, 3>& rgb) {
  double l = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[static_cast<std::size_t>(i)] / 255.0;
    l += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return l;
}

double contrast(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Shot {
  std::string name;    // the stop
  std::string screen;  // the front screen's class
  std::string file;    // the picture's file name in the tour folder
  std::vector<ResourceMisses::Miss> misses;
  std::vector<std::string> unreadable;
  std::vector<std::string> drawnMissing;  // pictures on show that were never found
  std::string notOpened;                  // why not, when the stop opened nothing
  bool fromTable = false;
};

class ScreenTour : public MainShell {
 protected:
  // Who the tour is for: alice, who has chats, posts, items and courses.
  virtual void signIn() { signInAsAlice(); }

  // Visits every stop, writes the sheet and fails on what the stops found.
  void tourAll(std::vector<Stop> all);

  void SetUp() override {
    ResourceMisses::setScreenSource([this] {
      const auto window = plat::isMainThread() ? delegate->window() : nullptr;
      return window ? KQPApplication::frontScreen(*window) : std::string();
    });
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
    signIn();
    if (HasFatalFailure()) return;
    ui = std::make_unique<UIDriver>(delegate->window());
    if (const char* dir = std::getenv("CAMPUS_TOUR_DIR"); dir && *dir) {
      folder = dir;
      std::filesystem::create_directories(folder);
    }
  }

  // Lets what the screen asked for arrive: queued work, answers from the backend on loopback and
  // the timers they start, until what the window shows stays the same a few rounds running.
  void letSettle() {
    std::string last;
    int still = 0;
    for (int round = 0; round < 80 && still < 6; ++round) {
      ui->runAnimations();
      ui->settle();
      // A short real wait for the loopback answers; the clock moves only while no call is out.
      support::runMainUntil(
          support::Pump::Settle, [] { return false; }, std::chrono::milliseconds(20));
      if (appfw::Routine::transfersInFlight() == 0) time.advance(std::chrono::milliseconds(100));
      const std::string now = ui->describe() + picturesOnShow();
      still = now == last ? still + 1 : 0;
      last = now;
    }
    ui->runAnimations();
    ui->settle();
  }

  // What the image views show, so a picture still loading keeps the settling going.
  std::string picturesOnShow() const {
    std::string out;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden()) return;
      if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(view))
        out += image->currentImage().name() + (image->currentImage().isEmpty() ? "-\n" : "+\n");
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(delegate->window());
    return out;
  }

  // Back to the shell as signed in: nothing presented, every tab at its first screen.
  void closeAll() {
    const auto root = delegate->window()->rootViewController();
    while (root && root->presentedViewController()) {
      root->dismissViewController(false);
      ui->settle();
    }
    const auto tabs = shell();
    if (!tabs) return;
    for (const auto& tab : tabs->viewControllers())
      if (const auto nav = std::dynamic_pointer_cast<plat::NavigationController>(tab))
        nav->popToRootViewController(false);
    ui->runAnimations();
    ui->settle();
  }

  // The pictures on show that have a name and no pixels: drawn as a block in the tint, whether
  // a lookup missed them or a load never gave them.
  std::vector<std::string> missingOnShow() const {
    std::vector<std::string> found;
    const auto note = [&](const plat::Image& image, const plat::View& view) {
      if (!image.isEmpty() || image.name().empty()) return;
      const std::string line = image.name() + " (" + view.className() + ")";
      if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(line);
    };
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden() || view->alpha() < 0.05) return;
      if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(view))
        note(image->currentImage(), *image);
      if (const auto button = std::dynamic_pointer_cast<plat::Button>(view)) {
        note(button->currentBackgroundImage(), *button);
        if (button->currentBackgroundImage().isEmpty() && button->currentTitle().empty() &&
            !button->backgroundColor())
          note(button->currentImage(), *button);
      }
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(delegate->window());
    return found;
  }

  // Where a person would put a finger to tap the text: the middle of a label, button or rich
  // text that shows it, when a tap there lands on it or on what holds it.
  std::optional<plat::Point> placeOf(const std::string& text) const {
    std::optional<plat::Point> found;
    const auto window = delegate->window();
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (found || view->isHidden() || view->alpha() < 0.05) return;
      const auto label = std::dynamic_pointer_cast<plat::Label>(view);
      const auto button = std::dynamic_pointer_cast<plat::Button>(view);
      std::string shown = view->displayText();  // a rich text's lines end in a line break
      while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
      const bool shows =
          (label && (label->attributedText() ? label->attributedText()->string() : label->text()) == text) ||
          (button && button->currentTitle() == text) || (!label && !button && shown == text);
      if (shows) {
        const plat::Rect r = view->convertRectTo(view->bounds(), nullptr).intersection(window->bounds());
        const auto hit = r.isEmpty() ? nullptr : window->hitTest(r.center());
        if (hit && (hit == view || view->isDescendantOf(hit.get()) || hit->isDescendantOf(view.get()))) {
          found = r.center();
          return;
        }
      }
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(window);
    return found;
  }

  // Taps the text once it has come (its list loaded and laid out); false when it never does.
  bool tapText(const std::string& text) {
    std::optional<plat::Point> at;
    const bool came = support::runMainUntil(support::Pump::Settle, [&] {
      ui->runAnimations();
      ui->settle();
      at = placeOf(text);
      return at.has_value();
    });
    if (!came) return false;
    const auto window = delegate->window();
    const auto target = window->hitTest(*at);
    if (!target || !ui->press(target, target->convertPointFrom(*at, nullptr))) return false;
    ui->lift();
    letSettle();
    return true;
  }

  // Whether a screen of the class is on show (the front of every presented, tab and navigation
  // controller, and the children the screens on show hold), or a view of it.
  bool showsScreen(const std::string& className) const {
    std::function<bool(const plat::ViewPtr&)> view = [&](const plat::ViewPtr& v) {
      if (v->isHidden() || v->alpha() < 0.05) return false;
      if (v->className() == className) return true;
      for (const auto& child : v->subviews())
        if (view(child)) return true;
      return false;
    };
    if (view(delegate->window())) return true;
    std::function<bool(const plat::ViewControllerPtr&)> look = [&](const plat::ViewControllerPtr& c) {
      if (!c) return false;
      if (c->className() == className) return true;
      if (const auto presented = c->presentedViewController()) return look(presented);
      if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(c))
        return look(tabs->selectedViewController());
      if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(c))
        return look(navigation->topViewController());
      for (const auto& child : c->childViewControllers())
        if (child->isViewLoaded() && child->view()->window() && !child->view()->isHidden() && look(child))
          return true;
      return false;
    };
    return look(delegate->window()->rootViewController());
  }

  // Every label's text on show, with the contrast against what is drawn behind it. A label that
  // a later view covers with a colour of its own (the veil behind a sheet, a page over the
  // screen) is not read from where it is: what a person reads there is the view in front.
  std::vector<std::string> unreadableTexts(const plat::Image& with, const plat::Image& without) {
    std::vector<std::string> found;
    const auto window = delegate->window();
    const plat::Rect screen = window->bounds();
    std::vector<plat::ViewPtr> painted;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
      if (view->isHidden() || view->alpha() < 0.05) return;
      painted.push_back(view);
      for (const auto& child : view->subviews())
        walk(child);
    };
    walk(window);
    const auto onScreen = [&](const plat::View& view) { return view.convertRectTo(view.bounds(), nullptr); };
    for (std::size_t i = 0; i < painted.size(); ++i) {
      const auto label = std::dynamic_pointer_cast<plat::Label>(painted[i]);
      if (!label || (label->text().empty() && !label->attributedText())) continue;
      plat::Rect r = onScreen(*label).intersection(screen);
      // Only what the views that clip it let show of it.
      for (auto up = label->superview(); up; up = up->superview())
        if (up->clipsToBounds()) r = r.intersection(onScreen(*up));
      if (r.isEmpty()) continue;
      std::vector<plat::Rect> over;
      for (std::size_t j = i + 1; j < painted.size(); ++j) {
        const auto colour = painted[j]->backgroundColor();
        if (!colour || colour->alpha() * painted[j]->alpha() < 0.3) continue;
        if (const plat::Rect v = onScreen(*painted[j]); v.intersects(r)) over.push_back(v);
      }
      if (std::any_of(over.begin(), over.end(), [&](const plat::Rect& v) { return v.contains(r); })) continue;
      const std::string text = label->attributedText() ? label->attributedText()->string() : label->text();
      if (const auto ratio = contrastOf(*label, with, without, r, over); ratio && *ratio < 2.0) {
        std::ostringstream line;
        line.precision(2);
        line << "\"" << text << "\" (" << label->className() << ") contrast " << std::fixed << *ratio;
        found.push_back(line.str());
      }
    }
    return found;
  }

  // A plain label's text that changes no pixel: drawn in the colour of what is behind it, or
  // covered. Its own colour against the middle of what is behind it tells which.
  static std::optional<double> inkLikeBackground(const plat::Label& label, const plat::Image& without,
                                                 const plat::Rect& r) {
    if (label.attributedText()) return std::nullopt;
    const plat::Color ink = label.currentTextColor();
    if (ink.alpha() < 0.5) return std::nullopt;
    const auto behind = without.pixelAt(static_cast<int>(r.midX()), static_cast<int>(r.midY()));
    const std::array<double, 3> back{double(behind[0]), double(behind[1]), double(behind[2])};
    const std::array<double, 3> text{ink.red() * 255, ink.green() * 255, ink.blue() * 255};
    const double ratio = contrast(text, back);
    return ratio < 1.2 ? std::optional<double>(ratio) : std::nullopt;
  }

  // The ratio between the ink of the label's text and what is behind it in the part of the
  // label that shows; none where the text shows no pixel (covered, clipped or blank). What the
  // views over the label show is theirs.
  static std::optional<double> contrastOf(const plat::Label& label, const plat::Image& with,
                                          const plat::Image& without, const plat::Rect& r,
                                          const std::vector<plat::Rect>& over) {
    struct Pixel {
      int diff;
      std::array<double, 3> ink, back;
    };
    std::vector<Pixel> changed;
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
      for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
        const plat::Point at{x + 0.5, y + 0.5};
        if (std::any_of(over.begin(), over.end(), [&](const plat::Rect& v) { return v.contains(at); }))
          continue;
        const auto a = with.pixelAt(x, y), b = without.pixelAt(x, y);
        const int diff = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        if (diff > 24)
          changed.push_back(
              {diff, {double(a[0]), double(a[1]), double(a[2])}, {double(b[0]), double(b[1]), double(b[2])}});
      }
    }
    if (changed.size() < 4) return inkLikeBackground(label, without, r);
    // The text's ink is its most covered pixels: thin strokes are mostly edges blended into
    // what is behind.
    std::sort(changed.begin(), changed.end(), [](const Pixel& p, const Pixel& q) { return p.diff > q.diff; });
    const std::size_t n = std::max<std::size_t>(1, changed.size() / 20);
    std::array<double, 3> ink{}, back{};
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t c = 0; c < 3; ++c) {
        ink[c] += changed[i].ink[c] / double(n);
        back[c] += changed[i].back[c] / double(n);
      }
    return contrast(ink, back);
  }

  // Writes what the window shows as the stop's picture, in the tour folder when there is one.
  void snap(Shot& shot, std::size_t index) const {
    if (folder.empty()) return;
    char file[16];
    std::snprintf(file, sizeof file, "%03zu.png", index);
    shot.file = filePrefix + file;
    const auto png = plat::ScreenRenderer::renderPNG(*delegate->window(), 2);
    std::ofstream(std::filesystem::path(folder) / shot.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  Shot visit(const Stop& stop, std::size_t index) {
    Shot shot;
    shot.name = stop.name;
    shot.fromTable = stop.how == Stop::Table;
    // From before the tab is chosen: a tab's first screen asks for its pictures as it shows.
    const std::size_t mark = ResourceMisses::count();
    closeAll();
    shell()->userSelect(stop.tab);
    letSettle();
    const auto tab = std::dynamic_pointer_cast<plat::NavigationController>(shell()->selectedViewController());
    const std::string before = KQPApplication::frontScreen(*delegate->window());
    if (stop.how != Stop::Open) {
      plat::ViewControllerPtr page;
      if (stop.how == Stop::Table) {
        page = stop.make();
      } else if (const auto wrapper =
                     KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(stop.address))) {
        page = wrapper->getController();
      }
      if (!page || !tab) {
        shot.notOpened = stop.how == Stop::Table
                             ? "its table makes it only for a chosen post (opened by address above)"
                             : stop.address + " gives no page";
        return shot;
      }
      page->setHidesBottomBarWhenPushed(true);
      tab->pushViewController(page, false);
      letSettle();
    } else if (!stop.address.empty()) {
      if (!tab || !tab->topViewController()) {
        shot.notOpened = "tab " + std::to_string(stop.tab) + " has no screen to open it from";
        return shot;
      }
      const auto depth = tab->viewControllers().size();
      const auto presented = delegate->window()->rootViewController()->presentedViewController();
      const auto opened = [&] {
        return tab->viewControllers().size() != depth ||
               delegate->window()->rootViewController()->presentedViewController() != presented;
      };
      KQPWendel::instance()->goPage(
          plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(tab->topViewController())}}),
          stop.address);
      letSettle();
      // A screen that opens only once its data has arrived may come after the window looked
      // settled, on a busy machine: wait for it (bounded), then let it settle.
      if (!opened() && support::runMainUntil(support::Pump::Settle, opened)) letSettle();
      if (!opened()) {
        shot.notOpened = stop.address + " opened no screen (front: " + before + ")";
        return shot;
      }
    }
    for (const auto& text : stop.taps) {
      if (!tapText(text)) {
        shot.notOpened = "no \"" + text + "\" to tap on " + KQPApplication::frontScreen(*delegate->window());
        snap(shot, index);
        return shot;
      }
    }
    if (!stop.reaches.empty() && !showsScreen(stop.reaches)) {
      shot.notOpened =
          stop.reaches + " did not show (front: " + KQPApplication::frontScreen(*delegate->window()) + ")";
      snap(shot, index);
      return shot;
    }
    shot.screen = KQPApplication::frontScreen(*delegate->window());
    if (!stop.reaches.empty()) shot.screen = stop.reaches;
    const auto with = plat::ScreenRenderer::render(*delegate->window(), 1);
    const auto without =
        plat::ScreenRenderer::render(*delegate->window(), 1, plat::ScreenRenderer::LabelTexts::LeftOut);
    shot.misses = ResourceMisses::since(mark);
    shot.unreadable = unreadableTexts(with, without);
    shot.drawnMissing = missingOnShow();
    snap(shot, index);
    return shot;
  }

  void writeSheet(const std::vector<Shot>& shots) const {
    if (folder.empty()) return;
    const auto escape = [](const std::string& text) {
      std::string out;
      for (const char c : text) {
        if (c == '<')
          out += "&lt;";
        else if (c == '>')
          out += "&gt;";
        else if (c == '&')
          out += "&amp;";
        else if (c == '"')
          out += "&quot;";
        else
          out += c;
      }
      return out;
    };
    const auto path = std::filesystem::path(folder) / "index.html";
    // A further tour of the same run (another person's) adds its part to the sheet.
    const bool adding = !part.empty() && std::filesystem::exists(path);
    std::ofstream html(path, adding ? std::ios::app : std::ios::trunc);
    if (!adding)
      html << "<!doctype html><meta charset=utf-8><title>Screen tour</title><style>"
              "body{font:13px "
              "sans-serif;margin:16px}figure{display:inline-block;vertical-align:top;width:200px;"
              "margin:8px}img{width:188px;border:1px solid #ccc}figcaption b{display:block}.bad{color:#b00}"
              "</style><h1>Screen tour</h1>\n";
    if (!part.empty()) html << "<h2>" << escape(part) << "</h2>\n";
    std::size_t opened = 0;
    for (const auto& shot : shots)
      opened += shot.notOpened.empty() ? 1 : 0;
    html << "<p>" << opened << " screens opened, " << shots.size() - opened << " not.</p>\n";
    for (const auto& shot : shots) {
      html << "<figure>";
      if (!shot.file.empty()) html << "<img src=\"" << shot.file << "\">";
      html << "<figcaption><b>" << escape(shot.name) << "</b>" << escape(shot.screen);
      if (!shot.notOpened.empty())
        html << "<div class=bad>not opened: " << escape(shot.notOpened) << "</div>";
      for (const auto& miss : shot.misses)
        html << "<div class=bad>missing " << ResourceMisses::kindName(miss.kind) << " " << escape(miss.name)
             << "</div>";
      for (const auto& text : shot.unreadable)
        html << "<div class=bad>unreadable " << escape(text) << "</div>";
      html << "</figcaption></figure>\n";
    }
  }

  std::unique_ptr<UIDriver> ui;
  std::string folder;
  std::string part;        // the sheet's heading for a further tour, none for the first
  std::string filePrefix;  // before the pictures' numbers, so a further tour keeps the first's
};

void ScreenTour::tourAll(std::vector<Stop> all) {
  std::vector<Shot> shots;
  // What the start-up and the sign-in asked for before the first stop (the first screens of
  // the tabs among it).
  Shot startUp;
  startUp.name = "Start-up and sign-in";
  startUp.screen = KQPApplication::frontScreen(*delegate->window());
  startUp.misses = ResourceMisses::all();
  shots.push_back(startUp);
  std::size_t index = 0;
  for (const auto& stop : all) {
    shots.push_back(visit(stop, index++));
    if (HasFatalFailure()) break;
  }
  closeAll();
  writeSheet(shots);
  if (!folder.empty())
    std::ofstream(std::filesystem::path(folder) / (filePrefix + "missing.txt")) << ResourceMisses::text();

  const std::set<std::string> faint = stillFaintScreens();
  std::ostringstream stillFaint;
  std::size_t opened = 0;
  std::ostringstream notOpened;
  for (const auto& shot : shots) {
    if (!shot.notOpened.empty()) {
      notOpened << "  " << shot.name << ": " << shot.notOpened << "\n";
      // An address or page of the tour's own list that opens nothing is a screen no one
      // reaches; a table's screen that needs what only its opener knows is listed.
      if (!shot.fromTable) ADD_FAILURE() << shot.name << " did not open: " << shot.notOpened;
      continue;
    }
    ++opened;
    for (const auto& miss : shot.misses)
      ADD_FAILURE() << shot.name << " (" << shot.screen << ") misses the "
                    << ResourceMisses::kindName(miss.kind) << " " << miss.name << " in " << miss.where
                    << " (asked by " << miss.screen << ")";
    for (const auto& name : shot.drawnMissing)
      ADD_FAILURE() << shot.name << " (" << shot.screen << ") shows a picture it never got: " << name;
    for (const auto& text : shot.unreadable) {
      if (faint.contains(shot.name)) {
        stillFaint << "  " << shot.name << ": " << text << "\n";
        continue;
      }
      ADD_FAILURE() << shot.name << " (" << shot.screen << ") draws an unreadable text: " << text;
    }
  }
  std::printf("tour: %zu screens opened, %zu not\n%s", opened, shots.size() - opened,
              notOpened.str().c_str());
  if (!stillFaint.str().empty())
    std::printf("tour: texts still too faint (outstanding.txt):\n%s", stillFaint.str().c_str());
}

TEST_F(ScreenTour, EveryScreenIsDrawnWithWhatItAsksForAndReadableTexts) {
  auto all = stops();
  for (auto& stop : tableStops())
    all.push_back(std::move(stop));
  tourAll(std::move(all));
}

// The screens that can be empty, for frank, whom the seed gives no messages, posts of his own
// page, items, flowers, pictures or courses: each draws its empty state as readably as its
// filled one.
class EmptyScreenTour : public ScreenTour {
 protected:
  EmptyScreenTour() {
    part = "Empty states (frank, who has nothing yet)";
    filePrefix = "empty-";
  }
  void signIn() override { signInAs("frank", "frank-pass", kFrankUid); }
  static constexpr std::uint64_t kFrankUid = 1006;
};

const std::vector<Stop>& emptyStops() {
  static const std::vector<Stop> all = {
      {"Empty: chats tab", 0, ""},
      {"Empty: chat with erin", 0, "cmp://zad.av.uvariz.ed/chat?id=1005"},
      {"Empty: my page", 4, "cmp://rar.od.irodov.me/me_HomePage?uid=1006"},
      {"Empty: backpack", 3, "cmp://rar.od.irodov.backpack/backpackMain"},
      {"Empty: my pack", 3, "cmp://rar.od.irodov.backpack/myPack"},
      {"Empty: flowers", 3, "cmp://rar.od.irodov.flower/flowerManager"},
      {"Empty: microblog home", 2, "cmp://rar.od.irodov.weibo/weiboHomePage"},
      {"Empty: album", 3, "cmp://rar.od.irodov.album/default?uid=1006"},
      {"Empty: my lucky draws", 3, "cmp://rar.od.irodov.lottery/myLotteryRecord"},
      {"Empty: my activities", 3, "cmp://rar.od.irodov.activity/actMyList?uid=1006"},
      {"Empty: forum message box", 3, "cmp://rar.od.irodov.forum/forumMessageBoxPage"},
      {"Empty: e-learning my study", 3, "cmp://com.jw.zuq.elearning/studyTabs"},
  };
  return all;
}

TEST_F(EmptyScreenTour, EveryEmptyScreenIsDrawnWithWhatItAsksForAndReadableTexts) {
  tourAll(emptyStops());
}

}  // namespace
