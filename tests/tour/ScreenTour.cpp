#include "tour/ScreenTour.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>

#include "appframework/FloatingPanel.h"
#include "appframework/TipCenter.h"
#include "appframework/Toast.h"
#include "devbackend/DevAvatars.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/app/Application.h"
#include "platform/base/RandomSource.h"
#include "platform/base/ResourceMisses.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/URL.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLSession.h"
#include "platform/notify/Reachability.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuLayout.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebView.h"
#include "platform/webimage/MissingPictures.h"
#include "platform/webimage/PictureFailures.h"
#include "platform/webimage/WebImageManager.h"
#include "support/FileText.h"
#include "tour/OutstandingList.h"
#include "tour/PictureLedger.h"
#include "tour/TourProof.h"
#include "uikit/qrcode/QRScanViewController.h"

using plat::ResourceMisses;

namespace {

// Once every run of the process is done, each picture a sheet shows is still the one its stop
// took: a run after the sheet's (a test of the rules) never stands in for a stop's screen.
class SheetPicturesStayTheirStops : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const auto& why : PictureLedger::shared().sheetPicturesNotOwn())
      ADD_FAILURE() << "a contact sheet shows a picture that is not its stop's own: " << why;
  }
};
[[maybe_unused]] ::testing::Environment* const sheetPictures =
    ::testing::AddGlobalTestEnvironment(std::make_unique<SheetPicturesStayTheirStops>().release());

// What a person waits after a screen has its answers before reading it.
constexpr auto kMoment = std::chrono::seconds(1);
// ... and how many moments at most, for a screen that asks for something every moment.
constexpr int kMoments = 5;
// How far apart the two looks at a strip that slides by itself are: a few of its steps, far below
// a moment, so the screen judged is the one the stop settled on.
constexpr auto kGlance = std::chrono::milliseconds(200);
// The longest a "gone:" or "shown:" step watches for what it names to go or come.
constexpr int kWatchSeconds = 60;
// How long what comes by a way no count sees may take (a loaded machine, a sanitizer build).
constexpr auto kUncountedBound = std::chrono::seconds(5);

bool onShow(const plat::View& view) {
  return !view.isHidden() && view.alpha() >= 0.05;
}

std::string shownText(const plat::View& view) {
  if (const auto* label = dynamic_cast<const plat::Label*>(&view))
    return label->attributedText() ? label->attributedText()->string() : label->text();
  if (const auto* button = dynamic_cast<const plat::Button*>(&view)) return button->currentTitle();
  std::string shown = view.displayText();  // a rich text's lines end in a line break
  while (!shown.empty() && shown.back() == '\n')
    shown.pop_back();
  return shown;
}

// A bundle picture is named as asked for; one read from a file by its path, whose folder changes
// from run to run: "pic:Camera Roll/IMG_0002.png" names it by its last parts.
bool namesPicture(const std::string& name, const std::string& picture) {
  return !picture.empty() &&
         (name == picture || (name.size() > picture.size() && name.ends_with("/" + picture)));
}

bool namesPicture(const plat::View& v, const std::string& picture) {
  if (const auto* image = dynamic_cast<const plat::ImageView*>(&v))
    return namesPicture(image->currentImage().name(), picture);
  if (const auto* button = dynamic_cast<const plat::Button*>(&v))
    return namesPicture(button->currentImage().name(), picture) ||
           namesPicture(button->currentBackgroundImage().name(), picture);
  return false;
}

// A photo: a picture that came from the backend or the phone's photos rather than from the app's
// own (which are named), as large as a photo is shown.
bool isPhoto(const plat::View& v) {
  const auto* image = dynamic_cast<const plat::ImageView*>(&v);
  if (!image || image->currentImage().isEmpty() || !image->currentImage().name().empty()) return false;
  return v.bounds().width() >= 30 && v.bounds().height() >= 30;
}

}  // namespace

KnownTexts& ScreenTour::known() {
  static KnownTexts texts(CAMPUS_TOUR_RESOURCES, DevSeed::defaultPath(), CAMPUS_TOUR_SOURCES);
  return texts;
}

std::set<std::string> ScreenTour::outstanding() {
  std::set<std::string> lines;
  std::ifstream in(CAMPUS_TOUR_OUTSTANDING);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.insert(line);
  return lines;
}

// A person's phone holds photos of its own, which the photo picker offers, and a camera that
// sees the room it is in.
void ScreenTour::putPhotosOnThePhone() {
  plat::ImagePickerController::setCamera([] {
    constexpr int kWidth = 320, kHeight = 240;
    plat::Data rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      const std::size_t y = i / 4 / kWidth;
      rgba[i] = static_cast<std::uint8_t>(90 + y / 4);
      rgba[i + 1] = 120;
      rgba[i + 2] = 90;
    }
    return plat::Image::fromPixels(kWidth, kHeight, rgba);
  });
  const std::filesystem::path roll = std::filesystem::path(plat::AssetsLibrary::rootPath()) / "Camera Roll";
  std::filesystem::create_directories(roll);
  const std::pair<const char*, std::array<std::uint8_t, 3>> photos[] = {{"IMG_0001.png", {70, 140, 200}},
                                                                        {"IMG_0002.png", {220, 150, 60}}};
  for (const auto& [name, colour] : photos) {
    constexpr int kWidth = 320, kHeight = 240;
    plat::Data rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      std::copy(colour.begin(), colour.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i));
    const plat::Data png = plat::Image::fromPixels(kWidth, kHeight, rgba).encodePNG();
    std::ofstream(roll / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

void ScreenTour::restartTheApp(bool quits, bool offline) {
  if (quits && application) application->terminate();
  endTheProcess();
  beginTheProcess();
  // Off before main runs: the new process's first look at the network finds none, and nothing
  // it asks on start goes out.
  networkOff = offline;
  plat::NetworkPolicy::setNetworkOff(offline);
  plat::Reachability::shared()->setStatus(offline ? plat::Reachability::Status::NotReachable
                                                  : plat::Reachability::Status::ReachableViaWiFi);
  delegate = std::make_shared<AppDelegate>();
  launchAsMainDoes();
  if (::testing::Test::HasFatalFailure()) return;
  putPhotosOnThePhone();
  ui = std::make_unique<UIDriver>(delegate->window());
  frontUi.reset();
  frontWindow.reset();
  // Signed in as it was (the session kept), IM comes up again before a person taps; what the
  // screens then show is judged as ever (a walk after its event, a stop once it settled).
  if (!offline && UCManager::isAuthenticated())
    support::runMainUntil(
        support::Pump::Settle,
        [] {
          const auto status = IMSManager::currentManager().imstatus();
          return UCManager::getCurrentUser() && (status == 1 || status == 4);
        },
        std::chrono::seconds(10));
  appStartedAgain();
}

void ScreenTour::SetUp() {
  // What only looks random (where a burst plays, a shuffle) is the same from run to run: a stop
  // shows one frame however often the tour is run, so a finding of it holds or does not.
  plat::RandomSource::install([state = std::uint32_t{2463534242u}]() mutable {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  });
  ResourceMisses::setScreenSource([this] {
    const auto window = plat::isMainThread() ? delegate->window() : nullptr;
    return window ? KQPApplication::frontScreen(*window) : std::string();
  });
  // What a successful answer held is data on the app's screens from then on; what a refusal
  // held is the server's words, never to be shown as they stand.
  // A call served and refused (403, 404, 500) leaves the screen without what it asked, whether or
  // not the refusal's words reach the screen: it is a finding of the stop that made it.
  plat::URLSession::setAnswerWitness(
      [this](const plat::URLRequest& request, int status, const std::string& body) {
        known().hear(status, body);
        if (status < 400) return;
        const auto url = plat::URL::parse(request.url);
        const std::string call =
            request.httpMethod + " " + (url ? url->path() : request.url) + " with " + std::to_string(status);
        const Refusal refusal{call, request.url};
        std::lock_guard lock(refusedMutex);
        if (std::find(refused.begin(), refused.end(), refusal) == refused.end()) refused.push_back(refusal);
      });
  // Every picture a loader answered a screen with a failure (an avatar, a cover, a tile's icon,
  // whichever view or cache asked): the screen shows a placeholder where the seed has a picture.
  plat::PictureFailures::setWitness([this](const std::string& url, const plat::Error&) {
    const auto parsed = plat::URL::parse(url);
    const std::string path = parsed ? parsed->path() : url;
    if (std::find(picturesFailed.begin(), picturesFailed.end(), path) == picturesFailed.end())
      picturesFailed.push_back(path);
  });
  // What one component hands a page of another it opens (a course's summary the microblog's share
  // page shows) is data to that page, as an answer's texts are.
  KQPWendel::setPageWitness(
      [](const plat::Value& addressParams, const plat::Value&) { known().hearGiven(addressParams); });
  launchAsMainDoes();
  // What the app is given as it starts (its endpoints file, as a deployment writes it: the about
  // page's name) is data, as an answer's texts are.
  known().hear(support::fileText(endpoints()));
  putPhotosOnThePhone();
  ASSERT_TRUE(shell()) << stack();
  signIn();
  if (HasFatalFailure()) return;
  // The sign-in page goes to the main page once signed in: the tabs are made for the person.
  KQPAppStartup::showMainPage();
  ui = std::make_unique<UIDriver>(delegate->window());
  ui->runAnimations();
  ui->settle();
  if (const char* dir = std::getenv("CAMPUS_TOUR_DIR"); dir && *dir) {
    folder = dir;
    std::filesystem::create_directories(folder);
  }
}

void ScreenTour::TearDown() {
  plat::RandomSource::reset();
  plat::URLSession::setAnswerWitness(nullptr);
  plat::PictureFailures::setWitness(nullptr);
  KQPWendel::setPageWitness(nullptr);
  MainShell::TearDown();
}

// The window a person sees and touches: one the app put in front of the main window (a floating
// panel) while it shows, else the main window.
std::shared_ptr<plat::Window> ScreenTour::shownWindow() const {
  const auto main = delegate->window();
  const auto key = plat::Window::keyWindow();
  if (main && key && key != main && !key->isHidden() && key->windowLevel() >= main->windowLevel()) return key;
  return main;
}

UIDriver& ScreenTour::driver() {
  const auto window = shownWindow();
  if (window == delegate->window()) return *ui;
  if (!frontUi || frontWindow.lock() != window) {
    frontUi = std::make_unique<UIDriver>(window);
    frontWindow = window;
  }
  return *frontUi;
}

void ScreenTour::noteReported() {
  // A tip proves its stop only as it was seen: the texts of the tips on show while it settled.
  if (const auto& tip = appfw::TipCenter::shared().currentTip(); tip && tip->visible)
    if (const auto over = tip->view.lock(); over && over->window() == shownWindow().get() && onShow(*over))
      if (std::find_if(tipsSeen.begin(), tipsSeen.end(), [&](const auto& seen) {
            return seen.first == tip->text && seen.second.lock() == over;
          }) == tipsSeen.end())
        tipsSeen.emplace_back(tip->text, over);
  // So is a HUD's or a toast's words, whatever showed it (QYVToastHud's HUD in a page's view): a
  // notice goes by itself, often before the stop looks.
  const auto seen = [&](const std::string& text, const plat::ViewPtr& over) {
    if (text.empty() || !over) return;
    if (std::find_if(tipsSeen.begin(), tipsSeen.end(), [&](const auto& s) {
          return s.first == text && s.second.lock() == over;
        }) == tipsSeen.end())
      tipsSeen.emplace_back(text, over);
  };
  std::function<void(const plat::ViewPtr&)> notices = [&](const plat::ViewPtr& view) {
    if (!onShow(*view)) return;
    if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view)) {
      if (hud->isShown()) {
        seen(hud->labelText(), hud->superview());
        seen(hud->detailsLabelText(), hud->superview());
      }
      return;
    }
    if (const auto toast = std::dynamic_pointer_cast<appfw::Toast>(view)) {
      seen(toast->text(), toast->superview());
      return;
    }
    for (const auto& child : view->subviews())
      notices(child);
  };
  notices(shownWindow());
  // An alert, a sheet or a toast that shows is judged as the stop's own frame is, once for what it
  // says, while it shows: it may go before the stop looks.
  if (breakInPassing) breakInPassing();
  if (const std::string key = TourInspector::passingOnShow(shownWindow());
      !key.empty() && passingJudged.insert(key).second)
    for (auto& finding : TourInspector::passingFindings(shownWindow(), known()))
      if (std::find(passing.begin(), passing.end(), finding) == passing.end()) passing.push_back(finding);
  auto now = TourInspector::failuresReported(shownWindow(), known());
  if (const auto alert = driver().currentAlert()) {
    for (const auto& text : {alert->title, alert->message})
      if (known().wrongInPassing(text)) now.push_back({"an alert says \"" + text + "\"", ""});
  }
  for (auto& finding : now)
    if (std::find(reported.begin(), reported.end(), finding) == reported.end()) reported.push_back(finding);
  for (auto& finding : TourInspector::saidTwice(shownWindow()))
    if (std::find(saidTwice.begin(), saidTwice.end(), finding) == saidTwice.end())
      saidTwice.push_back(finding);
}

// Everything the screen asked for has come: the app's requests and every other load answered
// (pictures, pages, files), the work it queued off the main thread back (a decode, a file read),
// the picture downloads handed to their views and the web views' pages built.
bool ScreenTour::quiet() const {
  if (!nothingInFlight() || plat::WebImageManager::sharedManager()->downloadsRunning() != 0) return false;
  std::function<bool(const plat::View&)> loading = [&](const plat::View& view) {
    if (const auto* web = dynamic_cast<const plat::WebView*>(&view); web && web->isLoading()) return true;
    for (const auto& child : view.subviews())
      if (loading(*child)) return true;
    return false;
  };
  return !loading(*shownWindow());
}

// Waits on the clock as it stands (a wait that moved it would let as much time pass as the
// machine is slow) until nothing the screen asked for is on its way.
bool ScreenTour::waitUntilQuiet() {
  const bool settled = support::runMainUntil(
      support::Pump::Settle,
      [&] {
        driver().settle();
        noteReported();
        return quiet();
      },
      std::chrono::seconds(30));
  EXPECT_TRUE(settled) << "the backend never answered on " << stack();
  return settled;
}

void ScreenTour::letSettle() {
  if (!waitUntilQuiet()) return;
  // A moment passes, as a person looks at a screen a moment after it opened; what the moment
  // started (a timer's request, a picture asked for once an animation ended) is waited for, and
  // another moment passes while a moment started loads or left animations running.
  for (int moment = 0; moment < kMoments; ++moment) {
    const auto started = plat::URLSession::loadsStarted();
    time.advance(kMoment);
    if (!waitUntilQuiet()) return;
    if (plat::URLSession::loadsStarted() == started && plat::AnimationCenter::shared().pendingCount() == 0)
      break;
  }
}

// Back to the shell as signed in: nothing presented, every tab at its first screen, the first
// tab chosen.
void ScreenTour::closeAll() {
  if (networkOff) tap("network:on");
  // An alert goes as its first button sends it.
  for (auto alert = driver().currentAlert(); alert && !alert->buttons.empty() && driver().pressAlertButton(0);
       alert = driver().currentAlert())
    driver().settle();
  // A floating panel goes as its close button sends it.
  if (appfw::FloatingPanel::shared()->isShown()) appfw::FloatingPanel::shared()->dismiss(false);
  const auto window = delegate->window();
  const auto root = window->rootViewController();
  while (root && root->presentedViewController()) {
    root->dismissViewController(false);
    driver().settle();
  }
  // A menu laid over the window goes as a tap beside it sends it.
  const auto over = window->subviews();
  for (const auto& view : over)
    if (!root || view != root->view()) view->removeFromSuperview();
  const auto tabs = shell();
  if (!tabs) return;
  for (const auto& tab : tabs->viewControllers())
    if (const auto nav = std::dynamic_pointer_cast<plat::NavigationController>(tab))
      nav->popToRootViewController(false);
  tabs->userSelect(0);
  driver().runAnimations();
  driver().settle();
}

// Where a person puts a finger to tap what the tap names, when a tap there lands on it or on
// what holds it.
std::optional<plat::Point> ScreenTour::placeOf(const std::string& what) const {
  const auto window = shownWindow();
  const auto reachable = [&](const plat::ViewPtr& view) -> std::optional<plat::Point> {
    const plat::Rect r = view->convertRectTo(view->bounds(), nullptr).intersection(window->bounds());
    const auto hit = r.isNull() || r.isEmpty() ? nullptr : window->hitTest(r.center());
    // A control laid over the text (a row's button) takes the tap meant for it.
    const auto beside = hit ? hit->superview() : nullptr;
    if (hit &&
        (hit == view || view->isDescendantOf(hit.get()) || hit->isDescendantOf(view.get()) ||
         (std::dynamic_pointer_cast<plat::Control>(hit) && beside && view->isDescendantOf(beside.get()))))
      return r.center();
    return std::nullopt;
  };
  std::function<std::optional<plat::Point>(const plat::ViewPtr&,
                                           const std::function<bool(const plat::View&)>&)>
      find = [&](const plat::ViewPtr& view, const std::function<bool(const plat::View&)>& is) {
        std::optional<plat::Point> found;
        if (!onShow(*view)) return found;
        if (is(*view)) found = reachable(view);
        for (const auto& child : view->subviews())
          if (!found) found = find(child, is);
        return found;
      };
  if (what.starts_with("tab:")) {
    const auto tabs = shell();
    const auto button = tabs ? tabs->tabBar()->buttonAt(std::stoul(what.substr(4))) : nullptr;
    if (!button) return std::nullopt;
    if (const auto at = reachable(button)) return at;
    // A badge over the tab's middle takes a finger there: a person taps the tab's title below.
    const plat::Rect r = button->convertRectTo(button->bounds(), nullptr);
    const plat::Point title{r.midX(), r.minY() + r.height() * 0.85};
    const auto hit = window->hitTest(title);
    if (hit && (hit == button || hit->isDescendantOf(button.get()))) return title;
    return std::nullopt;
  }
  // The navigation bar on show in front: the last one drawn.
  std::shared_ptr<plat::NavigationBar> bar;
  std::function<void(const plat::ViewPtr&)> lastBar = [&](const plat::ViewPtr& view) {
    if (!onShow(*view)) return;
    if (const auto b = std::dynamic_pointer_cast<plat::NavigationBar>(view)) bar = b;
    for (const auto& child : view->subviews())
      lastBar(child);
  };
  if (what == "back" || what.starts_with("bar:")) lastBar(window);
  if (what == "back") {
    if (!bar) return std::nullopt;
    if (const auto back = bar->backButton(); back && onShow(*back)) return reachable(back);
    // A screen's own back button on the left of its bar.
    return find(bar, [&](const plat::View& v) {
      return dynamic_cast<const plat::Button*>(&v) && v.convertRectTo(v.bounds(), nullptr).midX() < 80;
    });
  }
  if (what.starts_with("bar:")) {
    if (!bar) return std::nullopt;
    std::vector<plat::ViewPtr> right;
    std::function<void(const plat::ViewPtr&)> collect = [&](const plat::ViewPtr& view) {
      if (!onShow(*view)) return;
      if (std::dynamic_pointer_cast<plat::Control>(view) &&
          view->convertRectTo(view->bounds(), nullptr).midX() > bar->bounds().width() / 2 + 60) {
        right.push_back(view);
        return;
      }
      for (const auto& child : view->subviews())
        collect(child);
    };
    collect(bar);
    std::sort(right.begin(), right.end(), [](const plat::ViewPtr& a, const plat::ViewPtr& b) {
      return a->convertRectTo(a->bounds(), nullptr).midX() > b->convertRectTo(b->bounds(), nullptr).midX();
    });
    const auto n = std::stoul(what.substr(4));
    return n < right.size() ? reachable(right[n]) : std::nullopt;
  }
  if (what.starts_with("item:")) {
    // A grid's items have no text to name them (a photo): the front grid's Nth item.
    std::shared_ptr<plat::CollectionView> grid;
    std::function<void(const plat::ViewPtr&)> lastGrid = [&](const plat::ViewPtr& view) {
      if (!onShow(*view)) return;
      if (const auto g = std::dynamic_pointer_cast<plat::CollectionView>(view)) grid = g;
      for (const auto& child : view->subviews())
        lastGrid(child);
    };
    lastGrid(window);
    const auto cell = grid ? grid->cellForItem({0, std::stol(what.substr(5))}) : nullptr;
    return cell && onShow(*cell) ? reachable(cell) : std::nullopt;
  }
  if (what.starts_with("pic:")) {
    const std::string picture = what.substr(4);
    return find(window, [&](const plat::View& v) { return namesPicture(v, picture); });
  }
  if (what.starts_with("pic@")) {
    // The picture of the row that shows the text (a course's cover): the row is the nearest cell
    // that holds the text, its picture the first one on show in it.
    const std::string text = what.substr(4);
    return find(window, [&](const plat::View& v) {
      const auto* image = dynamic_cast<const plat::ImageView*>(&v);
      if (!image || image->currentImage().isEmpty()) return false;
      const plat::View* row = v.superview().get();
      while (row && !dynamic_cast<const plat::TableViewCell*>(row) &&
             !dynamic_cast<const plat::CollectionViewCell*>(row))
        row = row->superview().get();
      if (!row) return false;
      std::function<bool(const plat::View&)> holds = [&](const plat::View& in) {
        if (onShow(in) && shownText(in) == text) return true;
        for (const auto& child : in.subviews())
          if (holds(*child)) return true;
        return false;
      };
      return holds(*row);
    });
  }
  if (what.starts_with("row:")) {
    // A list's row by the whole text of one of its labels: a title that the page's header or a
    // count elsewhere on the page could also show is tapped only where it names a row.
    const std::string text = what.substr(4);
    return find(window, [&](const plat::View& v) {
      if (shownText(v) != text) return false;
      for (const plat::View* row = v.superview().get(); row; row = row->superview().get())
        if (dynamic_cast<const plat::TableViewCell*>(row) ||
            dynamic_cast<const plat::CollectionViewCell*>(row))
          return true;
      return false;
    });
  }
  if (what.starts_with("pic^")) {
    // The picture beside the text (a page header's avatar by the name): the first picture on
    // show whose parent holds the text.
    const std::string text = what.substr(4);
    return find(window, [&](const plat::View& v) {
      const auto* image = dynamic_cast<const plat::ImageView*>(&v);
      const auto parent = v.superview();
      if (!image || image->currentImage().isEmpty() || !parent) return false;
      std::function<bool(const plat::View&)> holds = [&](const plat::View& in) {
        if (onShow(in) && shownText(in) == text) return true;
        for (const auto& child : in.subviews())
          if (holds(*child)) return true;
        return false;
      };
      return holds(*parent);
    });
  }
  if (what.starts_with("link@")) {
    // A link drawn inside a text (a topic, a mention) is covered by a button of its own: the
    // first one of the text that shows TEXT.
    const std::string text = what.substr(5);
    std::optional<plat::Point> found;
    std::function<void(const plat::ViewPtr&)> look = [&](const plat::ViewPtr& view) {
      if (found || !onShow(*view)) return;
      if (shownText(*view).find(text) != std::string::npos)
        for (const auto& child : view->subviews())
          if (!found && std::dynamic_pointer_cast<plat::Button>(child) && onShow(*child))
            found = reachable(child);
      for (const auto& child : view->subviews())
        look(child);
    };
    look(window);
    return found;
  }
  if (what.starts_with("seg:")) {
    // A segment is drawn by its control, not a view of its own: the middle of the segment whose
    // title it is, when a tap there lands on the control.
    const std::string title = what.substr(4);
    std::optional<plat::Point> found;
    std::function<void(const plat::ViewPtr&)> look = [&](const plat::ViewPtr& view) {
      if (found || !onShow(*view)) return;
      if (const auto control = std::dynamic_pointer_cast<plat::SegmentedControl>(view))
        for (std::size_t i = 0; i < control->numberOfSegments(); ++i)
          if (control->titleForSegment(i) == title) {
            const plat::Point at = control->convertRectTo(control->rectForSegment(i), nullptr).center();
            const auto hit = window->hitTest(at);
            if (hit && (hit == view || hit->isDescendantOf(view.get()))) found = at;
          }
      for (const auto& child : view->subviews())
        look(child);
    };
    look(window);
    return found;
  }
  if (what.starts_with("~")) {
    const std::string part = what.substr(1);
    return find(window, [&](const plat::View& v) { return shownText(v).find(part) != std::string::npos; });
  }
  return find(window, [&](const plat::View& v) { return shownText(v) == what; });
}

bool ScreenTour::tapAt(plat::Point at) {
  const auto window = shownWindow();
  const auto target = window->hitTest(at);
  auto& finger = driver();
  if (!target || !finger.press(target, target->convertPointFrom(at, nullptr))) return false;
  finger.lift();
  return true;
}

// Taps once what it names has come (its list loaded and laid out), swiping the lists on show up
// a screen at a time to find it as a person does; false when it never comes.
bool ScreenTour::tap(const std::string& named, const std::string& next) {
  const bool atOnce = named.starts_with("!");
  const std::string what = atOnce ? named.substr(1) : named;
  const std::string before = KQPApplication::frontScreen(*shownWindow());
  // What the tap opened is on show: another front screen, or what the next tap names (the bars
  // a touch on a reader's page brings back, whose button is tapped before they fade again).
  const auto opened = [&] {
    return KQPApplication::frontScreen(*shownWindow()) != before || (!next.empty() && placeOf(next));
  };
  const auto afterTap = [&] {
    if (!atOnce) return letSettle();
    // Moments pass only until what the tap opens is on show (a panel's least showing time, a
    // push), then nothing more than its animations and what it asked for.
    for (int moment = 0; moment < kMoments && !opened(); ++moment) {
      time.advance(kMoment);
      if (!waitUntilQuiet()) return;
    }
    driver().runAnimations();
    waitUntilQuiet();
  };
  if (what.starts_with("hold:")) {
    // A finger held on the text or the picture a while, as a person long-presses a message for
    // its menu, or held as long as the hold names, as a person holds a record button.
    std::string held = what.substr(5);
    std::optional<double> seconds;
    if (std::smatch m; std::regex_match(held, m, std::regex(R"((\d+)s:(.+))"))) {
      seconds = std::stod(m[1].str());
      held = m[2].str();
    }
    const auto view = held.starts_with("pic:") ? viewShowingPicture(held.substr(4)) : viewShowing(held);
    if (!view || !(seconds ? driver().longPress(view, *seconds) : driver().longPress(view))) return false;
    afterTap();
    return true;
  }
  if (what.starts_with("type:")) {
    // Into the field a tap gave the focus; a filled one is emptied first by its clear button,
    // when it has one, as a person clears a remembered value before typing another.
    const auto focus = shownWindow()->firstResponder();
    const auto input = std::dynamic_pointer_cast<plat::TextInput>(focus);
    if (!input) return false;
    if (const auto field = std::dynamic_pointer_cast<plat::TextField>(focus);
        field && !field->text().empty() && field->clearButtonMode() != plat::TextField::ViewMode::Never)
      field->clear();
    known().hearTyped(what.substr(5));
    if (!driver().type(input, what.substr(5))) return false;
    afterTap();
    return true;
  }
  if (what.starts_with("alert:")) {
    const std::string title = what.substr(6);
    const bool came = waitForUncounted([&] { return driver().currentAlert().has_value(); });
    // Read as it shows, before it is tapped away.
    if (came) noteReported();
    if (!came || !driver().pressAlertButton(title)) return false;
    afterTap();
    return true;
  }
  if (what == "restart" || what == "restart:offline") {
    // Ended and started again as a person quits the app and opens it, on the first screen the
    // stored session brings: what it asks on start is waited for as after a tap.
    restartTheApp(true, what == "restart:offline");
    if (::testing::Test::HasFatalFailure() || !shell()) return false;
    driver().runAnimations();
    afterTap();
    return true;
  }
  if (what == "network:off" || what == "network:on") {
    // The phone's network switched, as a person turns on flight mode (as the screen page's switch
    // does: no connection opens, and the reachability says so); every stop starts with it on.
    networkOff = what == "network:off";
    plat::NetworkPolicy::setNetworkOff(networkOff);
    plat::Reachability::shared()->setStatus(networkOff ? plat::Reachability::Status::NotReachable
                                                       : plat::Reachability::Status::ReachableViaWiFi);
    afterTap();
    return true;
  }
  if (what.starts_with("wait:")) {
    // A person watching a screen that moves on by itself (the draw's lights running round)
    // for so many seconds; what the seconds start is waited for as after a tap.
    int seconds = 0;
    if (std::sscanf(what.c_str() + 5, "%d", &seconds) != 1 || seconds <= 0) return false;
    for (int second = 0; second < seconds; ++second) {
      time.advance(kMoment);
      if (!waitUntilQuiet()) return false;
    }
    driver().runAnimations();
    afterTap();
    return true;
  }
  if (what.starts_with("shown:")) {
    // A person watching a screen until something comes on it by itself (a video's quiz point,
    // reached only once playback, which starts after the player's loads, gets there): however
    // long the loads took, the step ends when it is drawn and done coming, its animation
    // finished. Never drawn, the step fails.
    const std::string awaited = what.substr(6);
    const auto drawn = [&] {
      return (awaited.starts_with("pic:") ? viewShowingPicture(awaited.substr(4)) : viewShowing(awaited)) !=
             nullptr;
    };
    for (int second = 0;
         second < kWatchSeconds && (!drawn() || plat::AnimationCenter::shared().pendingCount() > 0);
         ++second) {
      time.advance(kMoment);
      if (!waitUntilQuiet()) return false;
      driver().runAnimations();
    }
    if (!drawn() || plat::AnimationCenter::shared().pendingCount() > 0) return false;
    afterTap();
    return true;
  }
  if (what.starts_with("gone:")) {
    // A person watching a screen until something on it goes by itself (the reader's bars fade
    // after idle seconds that start only once its loads are in): what a touch then does depends
    // on it being gone, however long the loads took. Not on show to begin with, or never gone,
    // the step fails. Gone is drawn no more and done going: hidden or faded out, its fade
    // finished; covered a moment (a notice over it) or out of a finger's reach it is still there.
    const std::string shown = what.substr(5);
    const auto drawn = [&] {
      return (shown.starts_with("pic:") ? viewShowingPicture(shown.substr(4)) : viewShowing(shown)) !=
             nullptr;
    };
    if (!drawn()) return false;
    for (int second = 0;
         second < kWatchSeconds && (drawn() || plat::AnimationCenter::shared().pendingCount() > 0);
         ++second) {
      time.advance(kMoment);
      if (!waitUntilQuiet()) return false;
      driver().runAnimations();
    }
    if (drawn() || plat::AnimationCenter::shared().pendingCount() > 0) return false;
    afterTap();
    return true;
  }
  if (what.starts_with("pan:")) {
    // A finger drawn across the screen from its middle by DX,DY points, as a person pulls a side
    // drawer open.
    double dx = 0, dy = 0;
    if (std::sscanf(what.c_str() + 4, "%lf,%lf", &dx, &dy) != 2) return false;
    const auto window = shownWindow();
    const plat::Point middle = window->bounds().center();
    const auto target = window->hitTest(middle);
    if (!target || !driver().pan(target, {dx, dy}, 10, target->convertPointFrom(middle, nullptr)))
      return false;
    driver().runAnimations();
    afterTap();
    return true;
  }
  if (what.starts_with("scan:")) {
    // A code held before the camera of the scan page on show.
    const auto scan = std::dynamic_pointer_cast<QRScanViewController>(screenOnShow("QRScanViewController"));
    const auto output = scan ? scan->captureOutput() : nullptr;
    known().hearTyped(what.substr(5));
    if (!output || !output->deliverMetadataObjects(
                       {plat::MetadataObject::code(plat::kMetadataObjectTypeQRCode, what.substr(5))}))
      return false;
    afterTap();
    return true;
  }
  std::optional<plat::Point> at;
  const auto look = [&] {
    at = placeOf(what);
    return at.has_value();
  };
  bool came = waitForUncounted(look);
  // A tap on the status bar brings the lists back to their tops.
  if (!came && scrollToTop()) {
    letSettle();
    came = look();
  }
  for (int swipe = 0; !came && swipe < 12 && swipeUp(); ++swipe) {
    letSettle();
    came = look();
  }
  if (!came || !tapAt(*at)) return false;
  afterTap();
  return true;
}

bool ScreenTour::scrollToTop() {
  bool moved = false;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (!onShow(*view)) return;
    if (const auto scroll = std::dynamic_pointer_cast<plat::ScrollView>(view);
        scroll && scroll->contentOffset().y > -scroll->contentInset().top + 1) {
      scroll->setContentOffset({scroll->contentOffset().x, -scroll->contentInset().top});
      moved = true;
    }
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(shownWindow());
  return moved;
}

// Moves the front-most list on show that can go further up by most of its height.
bool ScreenTour::swipeUp() {
  std::shared_ptr<plat::ScrollView> front;
  const auto window = shownWindow();
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (!onShow(*view)) return;
    if (const auto scroll = std::dynamic_pointer_cast<plat::ScrollView>(view);
        scroll && !std::dynamic_pointer_cast<plat::TextView>(view) && scroll->isScrollEnabled()) {
      const plat::Rect r = scroll->convertRectTo(scroll->bounds(), nullptr).intersection(window->bounds());
      const double bottom = scroll->contentSize().height + scroll->contentInset().bottom;
      if (!r.isNull() && r.height() > 100 &&
          scroll->contentOffset().y + scroll->bounds().height() < bottom - 1)
        front = scroll;
    }
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(window);
  if (!front) return false;
  const double bottom = front->contentSize().height + front->contentInset().bottom - front->bounds().height();
  front->setContentOffset({front->contentOffset().x,
                           std::min(bottom, front->contentOffset().y + front->bounds().height() * 0.7)});
  return true;
}

// The screen of the class on show: the front of every presented, tab and navigation controller,
// and the children the screens on show hold.
plat::ViewControllerPtr ScreenTour::screenOnShow(const std::string& className) const {
  std::function<plat::ViewControllerPtr(const plat::ViewControllerPtr&)> look =
      [&](const plat::ViewControllerPtr& c) -> plat::ViewControllerPtr {
    if (!c) return nullptr;
    if (const auto presented = c->presentedViewController()) return look(presented);
    if (c->className() == className) return c;
    if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(c))
      return look(tabs->selectedViewController());
    if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(c))
      return look(navigation->topViewController());
    for (const auto& child : c->childViewControllers())
      if (child->isViewLoaded() && child->view()->window() && !child->view()->isHidden())
        if (auto found = look(child)) return found;
    return nullptr;
  };
  return look(shownWindow()->rootViewController());
}

// ... or a view of the class (a screen that opens a page in itself), or the view of a screen of
// the class that another screen shows as its own part.
bool ScreenTour::showsScreen(const std::string& className) const {
  if (screenOnShow(className)) return true;
  std::function<bool(const plat::ViewPtr&)> view = [&](const plat::ViewPtr& v) {
    if (!onShow(*v)) return false;
    if (v->className() == className) return true;
    if (const auto owner = v->viewController(); owner && owner->className() == className) return true;
    for (const auto& child : v->subviews())
      if (view(child)) return true;
    return false;
  };
  return view(shownWindow());
}

// The texts the window's views draw now, one a view (the pieces of a view that draws its own
// joined in order), as faded as they show: a text drawn fainter than a person sees is not on show.
std::vector<std::string> ScreenTour::drawnTexts() const {
  const plat::FrameRecord frame = plat::ScreenRenderer::record(*shownWindow(), 1);
  std::vector<std::pair<const plat::View*, std::string>> texts;
  for (const auto& drawn : frame.texts) {
    if ((drawn.by != plat::DrawnBy::View && drawn.by != plat::DrawnBy::Placeholder) || drawn.alpha < 0.05 ||
        drawn.ink.alpha() < 0.05 || drawn.rect.isEmpty())
      continue;
    // An empty field shows its placeholder, which a stop names in brackets.
    const std::string shown = drawn.by == plat::DrawnBy::Placeholder ? "[" + drawn.text + "]" : drawn.text;
    const auto view = drawn.view.lock();
    if (!texts.empty() && view && texts.back().first == view.get())
      texts.back().second += shown;
    else
      texts.emplace_back(view.get(), shown);
  }
  std::vector<std::string> out;
  for (auto& [view, text] : texts)
    out.push_back(std::move(text));
  return out;
}

bool ScreenTour::showsText(const std::string& text) const {
  const auto drawn = drawnTexts();
  return std::any_of(drawn.begin(), drawn.end(),
                     [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

// In how many places a text is on show: the texts drawn that hold it.
std::size_t ScreenTour::timesShown(const std::string& text) const {
  if (text.starts_with("pic:")) return placeOf(text) ? 1 : 0;
  if (text.starts_with("photos:")) return photosOnShow();
  const auto drawn = drawnTexts();
  return static_cast<std::size_t>(std::count_if(drawn.begin(), drawn.end(), [&](const std::string& shown) {
    return shown.find(text) != std::string::npos;
  }));
}

// The photos on the front screen (or drawn over it), off its bars.
std::size_t ScreenTour::photosOnShow() const {
  const auto front = frontController();
  const plat::View* frontView = front && front->isViewLoaded() ? front->view().get() : nullptr;
  const auto photos = proofHolders(shownWindow(), frontView, isPhoto);
  return static_cast<std::size_t>(std::count_if(photos.begin(), photos.end(),
                                                [](const ProofHolder& h) { return h.onFront && !h.onABar; }));
}

// The front screen: the top of the presented, tab and navigation controllers, as a person sees it.
plat::ViewControllerPtr ScreenTour::frontController() const {
  auto front = shownWindow()->rootViewController();
  while (front && front->presentedViewController())
    front = front->presentedViewController();
  for (;;) {
    if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(front);
        tabs && tabs->selectedViewController())
      front = tabs->selectedViewController();
    else if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(front);
             navigation && navigation->topViewController())
      front = navigation->topViewController();
    else
      return front;
  }
}

ProofSight ScreenTour::sightOf(const std::string& shows, bool judgedBefore, bool shownBefore,
                               const std::string& screenBefore, std::size_t timesBefore,
                               const ViewsOnShow& before, bool alertBefore) {
  ProofSight sight;
  const auto front = frontController();
  const plat::View* frontView = front && front->isViewLoaded() ? front->view().get() : nullptr;
  sight.picture = shows.starts_with("pic:") || shows.starts_with("photos:");
  sight.holders = proofHolders(
      shownWindow(), frontView,
      [&](const plat::View& v) {
        if (shows.starts_with("photos:")) return isPhoto(v);
        if (shows.starts_with("pic:")) return namesPicture(v, shows.substr(4));
        return shownText(v).find(shows) != std::string::npos;
      },
      [&](const plat::ViewPtr& v) { return before.holds(v); }, TourInspector::barsOf(shownWindow(), known()));
  const auto over = tippedOnShow(shows);
  sight.tipped = menuShows(shows) || alertShows(shows) || (over && onFrontScreen(*over, frontView));
  sight.judgedBefore = judgedBefore;
  sight.shownBefore = shownBefore;
  sight.alertBefore = alertBefore;
  sight.screenBefore = screenBefore;
  sight.screenNow = KQPApplication::frontScreen(*shownWindow());
  sight.timesBefore = timesBefore;
  sight.timesNow = timesShown(shows);
  return sight;
}

plat::ViewPtr ScreenTour::viewShowing(const std::string& text) const {
  return deepestOnShow([&](const plat::View& v) { return shownText(v).find(text) != std::string::npos; });
}

plat::ViewPtr ScreenTour::viewShowingPicture(const std::string& picture) const {
  return deepestOnShow([&](const plat::View& v) { return namesPicture(v, picture); });
}

// The innermost view on show in the window that `says` holds for, looked for as a finger finds
// it: children before their holder.
plat::ViewPtr ScreenTour::deepestOnShow(const std::function<bool(const plat::View&)>& says) const {
  const auto window = shownWindow();
  std::function<plat::ViewPtr(const plat::ViewPtr&)> look = [&](const plat::ViewPtr& v) -> plat::ViewPtr {
    if (!onShow(*v)) return nullptr;
    for (const auto& child : v->subviews())
      if (auto found = look(child)) return found;
    const plat::Rect r = v->convertRectTo(v->bounds(), nullptr);
    return r.intersects(window->bounds()) && says(*v) ? v : nullptr;
  };
  return look(window);
}

// The edit menu is drawn by the window, not a view: its items are read where it lays them out.
std::vector<TourFinding> ScreenTour::leftOpen(const std::string& proof) {
  // A menu, a sheet or an alert stands in a person's way until it is answered: on show at a stop,
  // it is meant only where it is what the stop came to see, its own words (or picture) the stop's
  // proof. One left open over the page the stop proves, or raised again after its action, is not.
  std::vector<TourFinding> out;
  const auto window = shownWindow();
  const bool picture = proof.starts_with("pic:");
  if (const auto alert = driver().currentAlert();
      alert && !alertShows(proof) &&
      std::find(alert->buttons.begin(), alert->buttons.end(), proof) == alert->buttons.end())
    out.push_back({"an alert or sheet (\"" + (alert->title.empty() ? alert->message : alert->title) +
                       "\") is left open over what the stop came to see",
                   ""});
  if (const auto menu = plat::MenuLayout::forWindow(*window); menu && !menuShows(proof))
    out.push_back({"the edit menu is left open over what the stop came to see", ""});
  const auto shown = proof.empty() ? nullptr
                     : picture     ? viewShowingPicture(proof.substr(4))
                                   : viewShowing(proof);
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (!onShow(*view)) return;
    if (plat::Overlays::isPresented(*view)) {
      // The veil of a panel laid right over it, in the same holder, is the panel's: it asks while
      // the panel does.
      const auto veilOf = [&](const plat::ViewPtr& veil) {
        const auto holder = veil->superview();
        if (!holder || !shown) return false;
        const auto& siblings = holder->subviews();
        const auto at = std::find(siblings.begin(), siblings.end(), veil);
        return at != siblings.end() &&
               std::any_of(std::next(at), siblings.end(), [&](const plat::ViewPtr& over) {
                 return onShow(*over) && (shown == over || shown->isDescendantOf(over.get()));
               });
      };
      if (!shown || (shown != view && !shown->isDescendantOf(view.get()) && !veilOf(view)))
        out.push_back({"a layer presented over the page (" + view->className() +
                           ") is left open over what the stop came to see",
                       ""});
      return;
    }
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(window);
  return out;
}

bool ScreenTour::menuShows(const std::string& text) const {
  const auto menu = plat::MenuLayout::forWindow(*shownWindow());
  return menu && std::any_of(menu->items.begin(), menu->items.end(),
                             [&](const plat::MenuLayout::Item& item) { return item.title == text; });
}

bool ScreenTour::alertShows(const std::string& text) {
  const auto alert = driver().currentAlert();
  return alert &&
         (alert->title.find(text) != std::string::npos || alert->message.find(text) != std::string::npos);
}

plat::ViewPtr ScreenTour::tippedOnShow(const std::string& text) const {
  for (const auto& [said, view] : tipsSeen) {
    const auto over = view.lock();
    if (said.find(text) != std::string::npos && over && over->window() == shownWindow().get() &&
        onShow(*over))
      return over;
  }
  return nullptr;
}

// What comes by a way no count sees (the IM connection's pushes) is given real time, not the
// clock's: the screen's time stays the same however long the machine takes.
bool ScreenTour::waitForUncounted(const std::function<bool()>& came) {
  // What shows meanwhile (a notice that goes by itself) is noted as while a stop settles.
  return came() || support::runMainUntil(
                       support::Pump::Settle,
                       [&] {
                         driver().settle();
                         noteReported();
                         return came();
                       },
                       kUncountedBound);
}

// A chat a person cannot type in is no chat: its input bar must take a tap.
void ScreenTour::checkChatInput(Shot& shot) const {
  const auto chat = screenOnShow("MessageViewController");
  if (!chat) return;
  const auto window = shownWindow();
  std::function<bool(const plat::ViewPtr&)> typable = [&](const plat::ViewPtr& v) {
    if (!onShow(*v)) return false;
    if (std::dynamic_pointer_cast<plat::TextView>(v) || std::dynamic_pointer_cast<plat::TextField>(v)) {
      const plat::Rect r = v->convertRectTo(v->bounds(), nullptr).intersection(window->bounds());
      const auto hit = r.isNull() || r.isEmpty() ? nullptr : window->hitTest(r.center());
      if (hit && (hit == v || hit->isDescendantOf(v.get()))) return true;
    }
    for (const auto& child : v->subviews())
      if (typable(child)) return true;
    return false;
  };
  if (!typable(chat->view())) shot.findings.push_back({"the chat has no input bar a person can tap", ""});
}

std::vector<TourFinding> ScreenTour::loadingAtRest() const {
  std::vector<TourFinding> out;
  const auto says = [](const std::string& text) { return !text.empty() && known().saysWorkUnderWay(text); };
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& v) {
    if (!onShow(*v)) return;
    const plat::Rect r = v->convertRectTo(v->bounds(), nullptr);
    if (!r.intersects(shownWindow()->bounds())) return;
    if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(v)) {
      const std::string text = hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText();
      if (hud->mode() == plat::ProgressHUD::Mode::Indeterminate || says(text))
        out.push_back({"a HUD still shows " +
                           (text.empty() ? std::string("its spinner") : "\"" + text + "\"") +
                           " once every answer came",
                       ""});
      return;
    }
    if (const auto spinner = std::dynamic_pointer_cast<plat::ActivityIndicatorView>(v);
        spinner && spinner->isAnimating())
      out.push_back({"a spinner of " +
                         (v->superview() ? v->superview()->className() : std::string("the window")) +
                         " still turns once every answer came",
                     ""});
    for (const auto& child : v->subviews())
      walk(child);
  };
  walk(shownWindow());
  // Whatever drew it: a label, a segment, a cell's own drawing, an alert.
  const plat::FrameRecord frame = plat::ScreenRenderer::record(*shownWindow(), 1);
  for (const auto& text : frame.texts)
    if ((text.by == plat::DrawnBy::View || text.by == plat::DrawnBy::Alert ||
         text.by == plat::DrawnBy::ActionSheet) &&
        text.alpha >= 0.05 && !text.rect.isEmpty() && says(text.text))
      out.push_back({"\"" + text.text + "\" still shows once every answer came", ""});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.what < b.what; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void ScreenTour::snap(Shot& shot, std::size_t index) {
  snap(shot, index, plat::ScreenRenderer::render(*shownWindow(), 2));
}

void ScreenTour::snap(Shot& shot, std::size_t index, const plat::Image& drawn) {
  std::function<void(const plat::View&)> controllers = [&](const plat::View& view) {
    if (!onShow(view)) return;
    if (const auto controller = view.viewController()) shot.screens.insert(controller->className());
    for (const auto& child : view.subviews())
      controllers(*child);
  };
  controllers(*shownWindow());
  // What the stop shows, as drawn: two stops of two states that draw the same are one screen seen
  // twice, whether or not the pictures are written.
  // Below the status bar: its clock tells the minute the stop was seen, not what the screen shows.
  const plat::Data& pixels = drawn.pixels();
  const std::size_t skipped =
      std::min(pixels.size(), static_cast<std::size_t>(plat::Application::kStatusBarHeight * 2) *
                                  static_cast<std::size_t>(drawn.pixelWidth()) * 4);
  shot.picture = std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(pixels.data()) + skipped, pixels.size() - skipped));
  if (folder.empty()) return;
  // A part of the tour numbers its pictures by its stops, for its sheet; any other run (a test of
  // the tour's rules, visiting its stops as it likes) writes its own folder beside the sheet's,
  // so that no sheet shows what another run drew.
  char file[16];
  std::snprintf(file, sizeof file, "%03zu.png", touring ? index : picturesTaken);
  ++picturesTaken;
  shot.file = touring ? filePrefix + file : "fixtures/" + runFolderName() + "/" + file;
  if (const auto refused = PictureLedger::shared().write(std::filesystem::path(folder) / shot.file, runName(),
                                                         shot.name, drawn.encodePNG(), drawn)) {
    ADD_FAILURE() << shot.name << ": " << *refused;
    shot.file.clear();
  }
}

std::string ScreenTour::runName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("no test");
}

std::string ScreenTour::runFolderName() {
  std::string name = runName();
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return name;
}

ScreenTour::Shot ScreenTour::visit(const Stop& stop, std::size_t index) {
  Shot shot;
  shot.name = stop.name;
  // The state a stop names is where its taps lead, from the first screen or from where the stop
  // before it ended.
  if (!stop.onward) {
    tapsSoFar.clear();
    known().beginStop();
  }
  for (const auto& what : stop.taps)
    tapsSoFar += what + "\n";
  shot.state = tapsSoFar;
  shot.proof = stop.shows;
  reported.clear();
  saidTwice.clear();
  tipsSeen.clear();
  passing.clear();
  {
    // What the stop before judged as it passed, still on show as this one begins (a notice it
    // raised lingering its while), is that stop's, judged by the code that raised it there.
    const std::string carried = TourInspector::passingOnShow(shownWindow());
    const bool judged = !carried.empty() && passingJudged.contains(carried);
    passingJudged.clear();
    if (judged) passingJudged.insert(carried);
  }
  picturesFailed.clear();
  {
    std::lock_guard lock(refusedMutex);
    refused.clear();
  }
  // From before the first tap: a tab's first screen asks for its pictures as it shows.
  const std::size_t mark = ResourceMisses::count();
  if (!stop.onward) {
    closeAll();
    letSettle();
  }
  // A stop that stays on its screen proves what its last tap brought, not what was there before:
  // its text on show where it was not, in more places (a tag chosen beside the tags to choose), in
  // a list that was not on show (another tab's), or first readable as an alert went.
  bool judgedBefore = false, shownBeforeLastTap = false;
  std::size_t timesBeforeLastTap = 0;
  std::string screenBeforeLastTap;
  ViewsOnShow onShowBeforeLastTap;
  bool alertBeforeLastTap = false;
  for (std::size_t t = 0; t < stop.taps.size(); ++t) {
    const auto& what = stop.taps[t];
    // (A stop of one tap from the first screen proves that screen, whatever it showed before.)
    if (t + 1 == stop.taps.size() && !stop.shows.empty() && (stop.onward || stop.taps.size() > 1)) {
      judgedBefore = true;
      shownBeforeLastTap = stop.shows.starts_with("pic:")      ? placeOf(stop.shows).has_value()
                           : stop.shows.starts_with("photos:") ? photosOnShow() > 0
                                                               : showsText(stop.shows);
      screenBeforeLastTap = KQPApplication::frontScreen(*shownWindow());
      timesBeforeLastTap = timesShown(stop.shows);
      onShowBeforeLastTap = ViewsOnShow(shownWindow());
      alertBeforeLastTap = driver().currentAlert().has_value();
    }
    if (!tap(what, t + 1 < stop.taps.size() ? stop.taps[t + 1] : std::string())) {
      shot.notReached = "no \"" + what + "\" to tap on " + KQPApplication::frontScreen(*shownWindow());
      snap(shot, index);
      return shot;
    }
  }
  shot.screen = stop.reaches.empty() ? KQPApplication::frontScreen(*shownWindow()) : stop.reaches;
  // What comes over the chat connection rather than as a request (the chat list's rows) is
  // waited for as a person waits for it: until the seed's text shows, within a bound.
  // A tip (a HUD that goes by itself) proves its screen by having been seen on show over it while
  // the stop settled.
  const auto seedText = [&] {
    // A state a picture shows (a voice playing) is proved by that picture, where a finger reaches it.
    if (stop.shows.starts_with("pic:")) return placeOf(stop.shows).has_value();
    // Photos the seed puts there (downloaded, so unnamed) are proved by how many show.
    if (stop.shows.starts_with("photos:")) return std::to_string(photosOnShow()) == stop.shows.substr(7);
    return showsText(stop.shows) || tippedOnShow(stop.shows) != nullptr || menuShows(stop.shows) ||
           alertShows(stop.shows);
  };
  if (breakBeforeProving && showsScreen(shot.screen)) {
    letSettle();
    breakBeforeProving();
  }
  if (!stop.shows.empty() && showsScreen(shot.screen) && !seedText() && waitForUncounted(seedText))
    letSettle();
  if (!showsScreen(shot.screen))
    shot.notReached =
        stop.reaches + " is not on show (front: " + KQPApplication::frontScreen(*shownWindow()) + ")";
  else if (!stop.shows.empty() && !seedText())
    shot.findings.push_back({"does not show \"" + stop.shows + "\", which the seed puts there", ""});
  else if (const auto weak =
               proofFinding(stop.shows, KQPApplication::frontScreen(*shownWindow()),
                            sightOf(stop.shows, judgedBefore, shownBeforeLastTap, screenBeforeLastTap,
                                    timesBeforeLastTap, onShowBeforeLastTap, alertBeforeLastTap)))
    shot.findings.push_back({*weak, ""});
  if (shot.notReached.empty())
    for (auto& finding : leftOpen(stop.shows))
      shot.findings.push_back(std::move(finding));
  for (const auto& miss : ResourceMisses::since(mark))
    shot.findings.push_back(
        {"misses the " + std::string(ResourceMisses::kindName(miss.kind)) + " " + miss.name,
         "in " + miss.where + ", asked by " + miss.screen});
  // Every call the app makes is served: one the backend has no route for, or only acknowledges,
  // leaves the screen without what it asked.
  // What signing in asked goes to the first stop, the first screen after it.
  for (const auto& request : backend.unservedRequests())
    if (unservedSeen.insert(request).second)
      shot.findings.push_back({"asks the backend for " + request + ", which it does not serve", ""});
  if (breakBeforeLooking) breakBeforeLooking();
  {
    std::lock_guard lock(refusedMutex);
    // A picture the server says is not there is an answer the image loaders take as such (the
    // view keeps its default face), and a right one only where the seed keeps a person's picture
    // and gives that person none: anywhere else the app asked at an address it built wrong, or for
    // a picture the seed has that never came.
    for (const auto& [call, url] : refused)
      if (!plat::MissingPictures::has(url) || !seedHasNoPictureAt(url))
        shot.findings.push_back({"asks the backend " + call + ", which it refused", url});
  }
  for (const auto& path : picturesFailed)
    shot.findings.push_back({"asked for the picture " + path +
                                 ", which never came: its placeholder shows where its picture was due",
                             ""});
  // A placeholder where the seed has a picture, whether or not a load was asked.
  for (auto& finding : placeholdersOverSeededPictures())
    shot.findings.push_back(std::move(finding));
  // What says it is still loading once every answer came (a "正在加载…" HUD, a spinner) is a
  // screen that never took its answer.
  for (auto& finding : loadingAtRest())
    shot.findings.push_back(std::move(finding));
  // A stop that shows a failure on purpose (no network) proves its screen by it; one that tells a
  // failure beside what it shows holds that failure's words, and only them.
  const bool showsFailure = known().reportsFailure(stop.shows);
  const auto toldOnPurpose = [&](const TourFinding& finding) {
    if (stop.tells.empty()) return false;
    const std::string quoted = "\"" + stop.tells + "\"";
    return finding.what == "a HUD says " + quoted || finding.what == "a toast says " + quoted ||
           (finding.what.ends_with(" reports a failure") &&
            (finding.detail == quoted || finding.what.starts_with(quoted + " (")));
  };
  if (shot.notReached.empty() && !stop.tells.empty() && !tippedOnShow(stop.tells) && !showsText(stop.tells) &&
      std::none_of(reported.begin(), reported.end(), toldOnPurpose) &&
      std::none_of(passing.begin(), passing.end(), toldOnPurpose))
    shot.findings.push_back({"does not tell \"" + stop.tells + "\", the failure it meets", ""});
  for (const auto& finding : reported)
    if ((!showsFailure || !known().reportsFailure(finding.what)) && !toldOnPurpose(finding))
      shot.findings.push_back(finding);
  for (const auto& finding : saidTwice)
    shot.findings.push_back(finding);
  checkChatInput(shot);
  const auto window = shownWindow();
  const auto tryTap = [&](const plat::ViewPtr& layer, plat::Point at) {
    if (!tapAt(at)) return false;
    letSettle();
    shot.changedByTrial = true;
    // Closed, or moved out of the way.
    return layer->window() != window.get() || !layer->isDescendantOf(window.get()) || !onShow(*layer) ||
           !layer->convertRectTo(layer->bounds(), nullptr).contains(at);
  };
  known().showScreen(KQPApplication::frontScreen(*window));
  // What slides by itself (the winners' strip) is seen moving by a second look a glance later.
  const auto glance = [&] {
    time.advance(kGlance);
    waitUntilQuiet();
  };
  const TourInspector inspector(window, known(), tryTap, glance);
  // The picture first, and the frame the findings judge: a tap tried on a layer over a field may
  // close it.
  PictureLedger::shared().judged(runName(), shot.name, inspector.frame());
  snap(shot, index, pictureInstead ? pictureInstead() : inspector.frame());
  const auto framed = inspector.findings();
  for (const auto& finding : framed)
    if ((!showsFailure || !finding.what.ends_with(" reports a failure")) && !toldOnPurpose(finding))
      shot.findings.push_back(finding);
  // What passed through the stop, named as passing, unless the frame still shows it.
  for (const auto& finding : passing)
    if (std::find(framed.begin(), framed.end(), finding) == framed.end() &&
        (!showsFailure || !finding.what.ends_with(" reports a failure")) && !toldOnPurpose(finding))
      shot.findings.push_back({"in passing: " + finding.what, finding.detail});
  return shot;
}

void ScreenTour::writeSheet(const std::vector<Shot>& shots) const {
  if (folder.empty()) return;
  using plat::text::escapeHTML;
  const auto path = std::filesystem::path(folder) / "index.html";
  // A further tour of the same run (another person's) adds its part to the sheet.
  const bool adding = !part.empty() && std::filesystem::exists(path);
  std::ofstream html(path, adding ? std::ios::app : std::ios::trunc);
  if (!adding)
    html << "<!doctype html><meta charset=utf-8><title>Screen tour</title><style>"
            "body{font:13px sans-serif;margin:16px}figure{display:inline-block;vertical-align:top;"
            "width:200px;margin:8px}img{width:188px;border:1px solid #ccc}figcaption b{display:block}"
            ".bad{color:#b00}.known{color:#a60}</style><h1>Screen tour</h1>\n";
  if (!part.empty()) html << "<h2>" << escapeHTML(part) << "</h2>\n";
  std::size_t reached = 0;
  for (const auto& shot : shots)
    reached += shot.notReached.empty() ? 1 : 0;
  html << "<p>" << reached << " screens reached, " << shots.size() - reached << " not.</p>\n";
  const auto known = outstanding();
  auto& ledger = PictureLedger::shared();
  for (const auto& shot : shots) {
    html << "<figure>";
    // Each picture as its own stop took it, and none another run wrote.
    if (!shot.file.empty()) {
      const auto file = std::filesystem::path(folder) / shot.file;
      if (const auto refused = ledger.notOwn(file, runName(), shot.name)) {
        ADD_FAILURE() << shot.name << ": the sheet refuses its picture: " << *refused;
        html << "<div class=bad>picture refused: " << escapeHTML(*refused) << "</div>";
      } else {
        ledger.shownOnSheet(file);
        html << "<img src=\"" << escapeHTML(shot.file) << "\" data-stop=\"" << escapeHTML(shot.name) << "\">";
      }
    }
    html << "<figcaption><b>" << escapeHTML(shot.name) << "</b>" << escapeHTML(shot.screen);
    if (!shot.notReached.empty())
      html << "<div class=bad>not reached: " << escapeHTML(shot.notReached) << "</div>";
    for (const auto& finding : shot.findings)
      html << "<div class=" << (known.contains(shot.name + ": " + finding.what) ? "known" : "bad") << ">"
           << escapeHTML(finding.what)
           << (finding.detail.empty() ? "" : " (" + escapeHTML(finding.detail) + ")") << "</div>";
    html << "</figcaption></figure>\n";
  }
}

void ScreenTour::tourAll(const std::vector<Stop>& all, const std::vector<Stop>& otherParts) {
  // CAMPUS_TOUR_ONLY=TEXT visits only the stops whose name holds TEXT (and the stops an onward
  // one starts from): a quick look at the screens one is mending.
  std::vector<bool> visits(all.size(), true);
  if (const char* only = std::getenv("CAMPUS_TOUR_ONLY"); only && *only) {
    for (std::size_t i = all.size(); i-- > 0;) {
      const bool startsAnOnward = i + 1 < all.size() && visits[i + 1] && all[i + 1].onward;
      visits[i] = all[i].name.find(only) != std::string::npos || startsAnOnward;
    }
  }
  // What signing in asked is the first stop's: a look that leaves it out leaves that out too.
  if (!visits.empty() && !visits[0])
    for (const auto& request : backend.unservedRequests())
      unservedSeen.insert(request);
  std::vector<Shot> shots;
  std::size_t index = 0;
  touring = true;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!visits[i]) continue;
    shots.push_back(visit(all[i], index++));
    if (HasFatalFailure()) break;
    // A tap tried on the screen changed it: the onward stop after it starts where its stops had
    // left it, reached again by their taps.
    if (shots.back().changedByTrial && i + 1 < all.size() && all[i + 1].onward) {
      std::size_t first = i;
      while (first > 0 && all[first].onward)
        --first;
      closeAll();
      letSettle();
      for (std::size_t k = first; k <= i; ++k)
        for (std::size_t t = 0; t < all[k].taps.size(); ++t)
          if (!tap(all[k].taps[t], t + 1 < all[k].taps.size() ? all[k].taps[t + 1] : std::string())) break;
    }
  }
  touring = false;
  samePictures(shots, visits == std::vector<bool>(all.size(), true));
  closeAll();
  writeSheet(shots);
  if (!folder.empty())
    std::ofstream(std::filesystem::path(folder) / (filePrefix + "missing.txt")) << ResourceMisses::text();

  const auto listed = outstanding();
  // Every finding, one a line as outstanding.txt lists them.
  std::ofstream found;
  if (!folder.empty()) found.open(std::filesystem::path(folder) / (filePrefix + "findings.txt"));
  std::set<std::string> seen;
  std::ostringstream stillOutstanding;
  std::size_t reached = 0;
  for (const auto& shot : shots) {
    if (!shot.notReached.empty()) {
      ADD_FAILURE() << shot.name << " did not reach its screen: " << shot.notReached;
      continue;
    }
    ++reached;
    for (const auto& finding : shot.findings) {
      const std::string line = shot.name + ": " + finding.what;
      seen.insert(line);
      if (found) found << line << "\n";
      const std::string detail = finding.detail.empty() ? "" : " (" + finding.detail + ")";
      if (listed.contains(line))
        stillOutstanding << "  " << line << detail << "\n";
      else
        ADD_FAILURE() << shot.name << " (" << shot.screen << "): " << finding.what << detail;
    }
  }
  std::printf("tour: %zu screens reached, %zu not\n", reached, shots.size() - reached);
  if (!stillOutstanding.str().empty())
    std::printf("tour: outstanding (tests/tour/outstanding.txt):\n%s", stillOutstanding.str().c_str());
  // Lines that no longer hold: of a stop this part reached that no longer finds them (mended),
  // or of no stop of the tour at all.
  std::vector<std::string> names{kTwoCopyWalks};
  for (const auto* stops : {&all, &otherParts})
    for (const auto& stop : *stops)
      names.push_back(stop.name);
  std::set<std::string> reachedStops;
  for (const auto& shot : shots)
    if (shot.notReached.empty()) reachedStops.insert(shot.name);
  for (const auto& stale : staleLines(listed, names, reachedStops, seen))
    ADD_FAILURE() << "take it off tests/tour/outstanding.txt, it " << stale.why << ": " << stale.line;
}

// Two stops that name two states and draw the same picture show one of them wrongly (a tap that
// did nothing, a screen that never changed): a finding of the later stop. Two stops name the same
// state when the same taps lead to it, or when they show the same proof on screens one of which
// holds the other (two ways to one page, a container and the page it opens on).
void ScreenTour::PictureBook::add(std::vector<Shot>& shots) {
  for (auto& shot : shots) {
    if (!shot.notReached.empty()) continue;
    const auto [from, to] = pictures.equal_range(shot.picture);
    for (auto it = from; it != to; ++it) {
      const Shot& other = it->second;
      const bool same = other.state == shot.state ||
                        (other.proof == shot.proof &&
                         (other.screens.contains(shot.screen) || shot.screens.contains(other.screen)));
      if (!same) {
        shot.findings.push_back({"draws the same picture as the stop \"" + other.name + "\"", ""});
        break;
      }
    }
    pictures.insert({shot.picture, shot});
  }
}

// Each picture proves one class: the most classes that can each be given a picture of their own
// that they drew (a matching of classes to pictures, grown by augmenting paths).
std::set<std::string> ScreenTour::PictureBook::classesByOwnPictures() const {
  std::map<std::string, std::set<std::size_t>> drew;
  for (const auto& [picture, shot] : pictures)
    drew[shot.screen].insert(picture);
  std::map<std::size_t, std::string> owner;  // picture -> the class it proves
  std::function<bool(const std::string&, std::set<std::size_t>&)> give = [&](const std::string& screen,
                                                                             std::set<std::size_t>& tried) {
    for (const std::size_t picture : drew[screen]) {
      if (!tried.insert(picture).second) continue;
      const auto held = owner.find(picture);
      if (held == owner.end() || give(held->second, tried)) {
        owner[picture] = screen;
        return true;
      }
    }
    return false;
  };
  for (const auto& [screen, drawn] : drew) {
    std::set<std::size_t> tried;
    give(screen, tried);
  }
  std::set<std::string> classes;
  for (const auto& [picture, screen] : owner)
    classes.insert(screen);
  return classes;
}

// The screens toured are counted by pictures of their own, over every part of the tour that ran
// whole.
void ScreenTour::samePictures(std::vector<Shot>& shots, bool whole) {
  static PictureBook book;  // of every part of the tour this run
  static std::size_t partsWhole = 0;
  book.add(shots);
  if (!whole || ++partsWhole < kTourParts) return;
  const auto classes = book.classesByOwnPictures();
  std::printf("tour: %zu screen classes by pictures of their own\n", classes.size());
  std::set<std::string> all;
  for (const auto& [picture, shot] : book.pictures)
    if (!classes.contains(shot.screen) && all.insert(shot.screen).second)
      std::printf("tour: %s has no picture of its own\n", shot.screen.c_str());
  EXPECT_GE(classes.size(), kLeastClasses) << "the tour reaches fewer screens than it did";
}

bool ScreenTour::seedHasNoPictureAt(const std::string& url) {
  const auto parsed = plat::URL::parse(url);
  if (!parsed) return false;
  // The content service reads a file by its place, or answers where it is.
  std::string place;
  if (parsed->path().starts_with("/v0.1/static/")) {
    place = parsed->path().substr(std::string_view("/v0.1/static").size());
  } else if (parsed->path() == "/v0.1/realUrl") {
    const std::string& query = parsed->query();
    for (std::size_t from = 0; from <= query.size();) {
      const std::size_t end = std::min(query.find('&', from), query.size());
      const std::string_view item(query.data() + from, end - from);
      if (item.starts_with("path=")) place = plat::percentDecode(item.substr(5)).value_or("");
      from = end + 1;
    }
  }
  // A learner's picture, as the e-learning service leads to it ("/userlogo/<uid>.jpg").
  static const std::regex learner(R"(/userlogo/([1-9][0-9]{0,18})\.jpg(!f\d+x\d+\.(jpg|png))?)");
  // A size asked of the content service ("<uid>.jpg!f180x180.jpg") names the same file.
  static const std::regex sized(R"(!f\d+x\d+\.(jpg|png)$)");
  std::optional<std::uint64_t> uid;
  if (std::smatch found; std::regex_match(parsed->path(), found, learner)) {
    uid = std::stoull(found[1].str());
  } else {
    place = std::regex_replace(place, sized, "");
    const auto slash = place.rfind('/');
    if (place.empty() || slash == std::string::npos) return false;
    uid = DevAvatars::ownerOf(place.substr(0, slash), place.substr(slash + 1));
    // A group made since the seed (the backend numbers it after the seed's last) has no picture
    // until its owner gives it one: its default face is the answer. A seeded group has one.
    if (const auto gid = DevAvatars::groupOf(place.substr(0, slash), place.substr(slash + 1))) {
      static const std::uint64_t lastSeeded = [] {
        std::uint64_t last = 0;
        const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
        for (const auto& group : seed.groups)
          last = std::max(last, group.gid);
        return last;
      }();
      return *gid > lastSeeded;
    }
  }
  if (!uid) return false;
  static const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
  return std::none_of(seed.avatars.begin(), seed.avatars.end(),
                      [&](const DevSeedAvatar& a) { return a.uid == *uid; });
}

// The place the view shows a picture in, where every picture of that place comes from the seed
// ("" for any other): the square's banners, each of the seed's advertisements drawn.
std::string ScreenTour::seededPlaceOf(const plat::View& view) {
  static const bool adsSeeded = [] {
    const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
    const plat::Value personal = plat::Value::fromJSON(seed.personal);
    const plat::Value& slots = personal["ads"];
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (!slots[i]["items"].empty()) return true;
    return false;
  }();
  for (const plat::View* up = &view; up; up = up->superviewPtr())
    if (up->className() == "MicroBlogAdItemView" && adsSeeded) return "a banner of the square";
  return "";
}

std::string ScreenTour::pictureStem(const std::string& path) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  for (const std::string_view scale : {"@2x", "@3x"})
    if (name.ends_with(scale)) name.erase(name.size() - scale.size());
  return name;
}

// The pictures the resources ship to stand where a picture is due: the faces and covers the
// pictures' list draws as a default ("icon_myself_press.png avatar", "Elearning_default_course
// cover"), whatever their names say.
const std::set<std::string>& ScreenTour::shippedPlaceholders() {
  static const std::set<std::string> stems = [] {
    std::set<std::string> found;
    std::istringstream lines(
        support::fileText(std::string(CAMPUS_TOUR_SOURCES) + "/tools/pictures/pictures.txt"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string bundle, name, kind;
      if (words >> bundle >> name >> kind && (kind == "avatar" || kind == "cover"))
        found.insert(pictureStem(name));
    }
    return found;
  }();
  return stems;
}

// A default face or group picture on show in a row that names a person or a group the seed gives
// a picture (any picture the code gave as a placeholder, or one the resources ship as one): the
// picture was never asked (an empty address), or asked and never came.
std::vector<TourFinding> ScreenTour::placeholdersOverSeededPictures() const {
  static const std::set<std::string> pictured = [] {
    std::set<std::string> names;
    const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
    for (const auto& user : seed.users)
      if (std::any_of(seed.avatars.begin(), seed.avatars.end(),
                      [&](const DevSeedAvatar& a) { return a.uid == user.uid; }))
        names.insert(user.nickName);
    // Every group and every official account has a picture.
    for (const auto& group : seed.groups)
      names.insert(group.name);
    for (const auto& account : seed.officialAccounts)
      names.insert(account.name);
    return names;
  }();
  // Everyone the seed names, pictured or not: the name nearest a face is whose face it is.
  static const std::set<std::string> named = [] {
    std::set<std::string> names = pictured;
    const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
    for (const auto& user : seed.users)
      names.insert(user.nickName);
    return names;
  }();
  // Every course and every train the seed holds has a cover the backend draws.
  static const std::set<std::string> covered = [] {
    std::set<std::string> titles;
    const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
    const plat::Value elearning = plat::Value::fromJSON(seed.elearning);
    for (std::size_t i = 0; i < elearning["courses"].size(); ++i)
      titles.insert(elearning["courses"][i]["title"].stringValue());
    for (std::size_t i = 0; i < elearning["trains"].size(); ++i)
      titles.insert(elearning["trains"][i]["name"].stringValue());
    titles.erase("");
    return titles;
  }();
  // Every post the seed gives pictures (a picture drawn at the start, or files of its own).
  static const std::vector<std::string> postsPictured = [] {
    std::vector<std::string> contents;
    const DevSeed seed = *DevSeed::load(DevSeed::defaultPath());
    for (const auto& post : seed.microblog.posts)
      if ((post.picture || !post.imageList.empty()) && !post.content.empty())
        contents.push_back(plat::text::trimWhitespaceAndNewlines(post.content));
    return contents;
  }();
  // The pictured post whose words the text is (the whole of them, or a run or a line of them).
  const auto picturedPost = [](const std::string& shown) -> std::string {
    const std::string words = plat::text::trimWhitespaceAndNewlines(shown);
    if (plat::text::utf16Length(words) < 6) return "";
    for (const auto& content : postsPictured)
      if (content.find(words) != std::string::npos) return content;
    return "";
  };
  const auto isPlaceholder = [](const std::string& path) {
    const std::string name =
        plat::text::lowercase(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
    return shippedPlaceholders().contains(pictureStem(path)) ||
           (name.find("default") != std::string::npos &&
            (name.find("avatar") != std::string::npos || name.find("head") != std::string::npos ||
             name.find("user") != std::string::npos)) ||
           name.find("face_group") != std::string::npos;
  };
  // The shipped pictures of pictures.txt's lines that `kept` keeps (by kind and subject), at each
  // scale, as they are drawn.
  const auto shippedPixels = [](const std::function<bool(const std::string&, const std::string&)>& kept) {
    std::vector<plat::Image> images;
    std::istringstream lines(
        support::fileText(std::string(CAMPUS_TOUR_SOURCES) + "/tools/pictures/pictures.txt"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string bundle, name, kind, subject;
      if (!(words >> bundle >> name >> kind)) continue;
      words >> subject;
      if (!kept(kind, subject)) continue;
      const std::string folder =
          std::string(CAMPUS_TOUR_RESOURCES) + (bundle == "." ? "" : "/" + bundle) + "/";
      const std::string stem =
          name.substr(0, name.rfind('.') == std::string::npos ? name.size() : name.rfind('.'));
      const std::string ext = name.rfind('.') == std::string::npos ? ".png" : name.substr(name.rfind('.'));
      for (const std::string& file : {stem + ext, stem + "@2x" + ext})
        if (const auto image = plat::Image::fromFile(folder + file); !image.isEmpty())
          images.push_back(image);
    }
    return images;
  };
  const auto isPersonMark = [](const std::string& kind, const std::string& subject) {
    return kind == "mark" && (subject == "person" || subject == "people");
  };
  // The defaults as they are drawn: a copy of one under any name is a default all the same.
  static const std::vector<plat::Image> defaultPixels = shippedPixels(
      [](const std::string& kind, const std::string&) { return kind == "avatar" || kind == "cover"; });
  // A person drawn as a mark (a contact's or a group's icon): no face of anyone's, by its name or,
  // copied under any other, by its pixels.
  static const std::set<std::string> personMarks = [&] {
    std::set<std::string> stems;
    std::istringstream lines(
        support::fileText(std::string(CAMPUS_TOUR_SOURCES) + "/tools/pictures/pictures.txt"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string bundle, name, kind, subject;
      if (words >> bundle >> name >> kind >> subject && isPersonMark(kind, subject))
        stems.insert(pictureStem(name));
    }
    return stems;
  }();
  static const std::vector<plat::Image> personMarkPixels = shippedPixels(isPersonMark);
  const auto drawnAs = [](const std::vector<plat::Image>& pixels, const plat::DrawnPicture& picture,
                          const plat::View& view) {
    plat::Image image;
    if (const auto* imageView = dynamic_cast<const plat::ImageView*>(&view))
      image = imageView->currentImage();
    if (image.isEmpty() && !picture.name.empty()) image = plat::Image::named(picture.name);
    return !image.isEmpty() && std::any_of(pixels.begin(), pixels.end(),
                                           [&](const plat::Image& d) { return d.samePixels(image); });
  };
  std::vector<TourFinding> out;
  // Whatever draws it (an image view, a round avatar's own drawing, a button): a picture the code
  // gave as a placeholder, one named as a default face, one whose pixels are a default's, or a
  // person's mark.
  const plat::FrameRecord frame = plat::ScreenRenderer::record(*shownWindow(), 1);
  for (const auto& picture : frame.pictures) {
    if (picture.rect.isEmpty() || picture.alpha < 0.05) continue;
    const auto view = picture.view.lock();
    if (!view) continue;
    // A mark on a button or a bar stands for what it does (the chat's info), not for a face.
    const auto onControlOrBar = [&] {
      for (const plat::View* up = view.get(); up; up = up->superviewPtr())
        if (dynamic_cast<const plat::Button*>(up) || dynamic_cast<const plat::NavigationBar*>(up))
          return true;
      return false;
    };
    const bool personMark =
        personMarks.contains(pictureStem(picture.name)) || drawnAs(personMarkPixels, picture, *view);
    if (!picture.placeholder && !isPlaceholder(picture.name) && !drawnAs(defaultPixels, picture, *view) &&
        !(personMark && !onControlOrBar()))
      continue;
    const std::string face = picture.name.empty() ? std::string("a placeholder") : picture.name;
    // Its row: the cell that holds it, or what holds it.
    plat::ViewPtr row = view->superview();
    for (auto up = view->superview(); up; up = up->superview())
      if (std::dynamic_pointer_cast<plat::TableViewCell>(up) ||
          std::dynamic_pointer_cast<plat::CollectionViewCell>(up)) {
        row = up;
        break;
      }
    // The post whose pictures it is among: the pictured post's words in the nearest view around
    // its attachments that holds them.
    std::string post;
    for (const plat::View* attached = view->superviewPtr(); attached && post.empty();
         attached = attached->superviewPtr()) {
      if (attached->className() != "MicroblogMultiAttachView") continue;
      for (const plat::View* up = attached->superviewPtr(); up && post.empty(); up = up->superviewPtr()) {
        for (const auto& text : frame.texts) {
          const auto by = text.view.lock();
          if (by && text.alpha >= 0.05 && !text.rect.isEmpty() && by->isDescendantOf(up) &&
              !(post = picturedPost(text.text)).empty())
            break;
        }
        if (const auto controller = up->viewController(); controller && controller->view().get() == up) break;
      }
    }
    std::string who;
    double nearest = 1e18;
    for (const auto& text : frame.texts) {
      if (!post.empty()) break;  // a picture of a post, not a face beside its author's name
      const auto by = text.view.lock();
      std::string name = plat::text::trimWhitespaceAndNewlines(text.text);
      if (name.ends_with(":") || name.ends_with("："))
        name = name.substr(0, name.rfind(name.back() == ':' ? ":" : "："));
      if (!row || !by || text.alpha < 0.05 || text.rect.isEmpty() || !by->isDescendantOf(row.get()) ||
          !named.contains(name))
        continue;
      const double dx = text.rect.midX() - picture.rect.midX(), dy = text.rect.midY() - picture.rect.midY();
      if (dx * dx + dy * dy < nearest) {
        nearest = dx * dx + dy * dy;
        who = pictured.contains(name) ? name : "";
      }
    }
    // The course or train it stands for: the title nearest it in the nearest view around it (short
    // of its page) that holds one.
    std::string course;
    for (const plat::View* up = view->superviewPtr(); up && course.empty(); up = up->superviewPtr()) {
      double closest = 1e18;
      for (const auto& text : frame.texts) {
        const auto by = text.view.lock();
        const std::string title = plat::text::trimWhitespaceAndNewlines(text.text);
        if (!by || text.alpha < 0.05 || text.rect.isEmpty() || !covered.contains(title) ||
            !by->isDescendantOf(up))
          continue;
        const double dx = text.rect.midX() - picture.rect.midX(), dy = text.rect.midY() - picture.rect.midY();
        if (dx * dx + dy * dy < closest) {
          closest = dx * dx + dy * dy;
          course = title;
        }
      }
      if (const auto controller = up->viewController(); controller && controller->view().get() == up) break;
    }
    if (!who.empty())
      out.push_back(
          {"shows its placeholder " + face + " beside \"" + who + "\", whose picture the seed has", ""});
    // A default with nothing asked, in a place the seed gives a picture of its own: a banner, a
    // course's or a train's cover in its row, a picture of a post.
    else if (const std::string place = !course.empty() ? "the cover of \"" + course + "\""
                                       : !post.empty() ? "a picture of the post \"" + post + "\""
                                                       : seededPlaceOf(*view);
             !place.empty() && picture.address.empty())
      out.push_back({"shows its placeholder " + face + " as " + place + ", whose picture the seed has", ""});
    // Given in wait for a picture the seed has, it is still there once every answer came. Without
    // a network a load the image cache holds until it is back has not answered yet: the stop
    // after the network's return judges it.
    else if (picture.placeholder && !picture.address.empty() && !seedHasNoPictureAt(picture.address) &&
             !plat::MissingPictures::has(picture.address) &&
             !(networkOff && plat::WebImageManager::sharedManager()->waitsForNetwork(picture.address)))
      out.push_back(
          {"shows its placeholder " + face + " where the picture it waits for never came", picture.address});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.what < b.what; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
