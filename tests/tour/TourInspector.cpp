#include "tour/TourInspector.h"

#include <cxxabi.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <sstream>

#include "appframework/Toast.h"
#include "platform/app/Application.h"
#include "platform/base/Text.h"
#include "platform/screen/AlertLayout.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/CustomAlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuLayout.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

// The picture is measured at the phone's scale: thin strokes then have pixels of their full ink.
constexpr double kScale = 2;
constexpr double kLeast = 3.0;  // the contrast a text, and a bar's icon, needs at the least
// A disabled bar button's icon shows it cannot be used now, yet a person must still tell what it
// is. A text is read at kLeast whatever holds it: a disabled control's title is what the screen
// says of it now, an action's name greyed or a state, and no word of it tells the two apart.
constexpr double kLeastDisabled = 2.0;
// A veil at least this dark, across the window, under a sheet's or a dialog's panel: the page
// under it waits while the sheet asks; its letters are not read for contrast then, the dimmer
// for the veil.
constexpr double kVeils = 0.15;
// Nothing shows through a cover this opaque, or through covers laid one over another that let
// as little through: only that hides what lies under it from the rules of what a person reads.
// Through anything lighter, a dialog's band, a toast's panel or a dark veil, the page is seen as
// drawn: two texts through it still touch, a failure under it still says so.
constexpr double kOpaque = 0.95;

using RGB = std::array<double, 3>;

double luminance(const RGB& rgb) {
  double l = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (std::size_t i = 0; i < 3; ++i) {
    const double c = rgb[i] / 255.0;
    l += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return l;
}

// The relative luminance of a drawn pixel, by a table of its channels: a text's ground is
// measured pixel by pixel.
double luminance(const std::array<std::uint8_t, 4>& p) {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      const double c = static_cast<double>(i) / 255.0;
      table[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
  }();
  return 0.2126 * linear[p[0]] + 0.7152 * linear[p[1]] + 0.0722 * linear[p[2]];
}

double contrast(const RGB& a, const RGB& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RGB rgb(const std::array<std::uint8_t, 4>& p) {
  return {double(p[0]), double(p[1]), double(p[2])};
}

int difference(const std::array<std::uint8_t, 4>& a, const std::array<std::uint8_t, 4>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::string ratioText(double ratio) {
  std::ostringstream out;
  out.precision(2);
  out << std::fixed << ratio << ":1";
  return out.str();
}

bool isLatin(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool visibleView(const plat::View& view) {
  return !view.isHidden() && view.alpha() >= 0.05;
}

bool isChinese(char16_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// A Chinese sentence closed by "." (not an ellipsis, not a number's point), whoever wrote it: a
// table's text is read as any other.
bool latinStopAfterChinese(const std::string& text) {
  const std::u16string units = plat::text::toUTF16(text);
  for (std::size_t i = 1; i < units.size(); ++i)
    if (units[i] == u'.' && isChinese(units[i - 1]) && (i + 1 == units.size() || units[i + 1] != u'.'))
      return true;
  return false;
}

const char* barName(const plat::View& bar) {
  if (dynamic_cast<const plat::NavigationBar*>(&bar)) return "navigation bar";
  if (dynamic_cast<const plat::TabBar*>(&bar)) return "tab bar";
  return "toolbar";
}

// Where an image view's picture is drawn, in the window.
plat::Rect pictureRect(const plat::ImageView& view, const plat::Rect& frame) {
  const plat::Image& picture = view.currentImage();
  const double w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0) return frame;
  switch (view.contentMode()) {
    case plat::ContentMode::ScaleAspectFit: {
      const double k = std::min(frame.width() / w, frame.height() / h);
      return {frame.midX() - w * k / 2, frame.midY() - h * k / 2, w * k, h * k};
    }
    case plat::ContentMode::Center:
      return {frame.midX() - w / 2, frame.midY() - h / 2, w, h};
    default:
      return frame;
  }
}

// Art stretched over its place, as drawn: caps that stretch, or an image filled into a frame of
// another shape. Filling is every image view's mode until a screen sets another, so the mode
// alone says nothing of a face drawn at its own shape.
// A picture drawn into a place whose shape is far from its own.
bool drawnOutOfShape(const plat::Image& picture, const plat::Rect& drawn) {
  if (picture.width() <= 0 || picture.height() <= 0 || drawn.width() <= 0 || drawn.height() <= 0)
    return false;
  const double drawnAspect = drawn.width() / drawn.height();
  const double ownAspect = picture.width() / picture.height();
  return std::max(drawnAspect, ownAspect) / std::min(drawnAspect, ownAspect) > 1.25;
}

bool drawnStretched(const plat::ImageView& image, const plat::Rect& drawn) {
  const plat::Image& picture = image.currentImage();
  if (picture.isResizable()) return true;
  return image.contentMode() == plat::ContentMode::ScaleToFill && drawnOutOfShape(picture, drawn);
}

// Whether the picture and the text meet in the rectangle of the window: the picture has ink
// there (pixels of some opacity) and, drawn over the text, none of the text's ink shows through it
// (the window drawn with and without its letters looks the same wherever the picture has ink);
// drawn under it, the text's ink lies on the picture's.
bool meetsText(const plat::ImageView& view, const plat::Rect& drawn, const plat::Rect& r, bool over,
               const plat::Image& with, const plat::Image& without) {
  const plat::Image& picture = view.currentImage();
  int inked = 0, inkOnInk = 0;
  for (int y = std::max(0, static_cast<int>(r.minY() * kScale));
       y < std::min(with.pixelHeight(), static_cast<int>(r.maxY() * kScale)); ++y)
    for (int x = std::max(0, static_cast<int>(r.minX() * kScale));
         x < std::min(with.pixelWidth(), static_cast<int>(r.maxX() * kScale)); ++x) {
      const double px = ((x + 0.5) / kScale - drawn.minX()) / drawn.width() * picture.pixelWidth();
      const double py = ((y + 0.5) / kScale - drawn.minY()) / drawn.height() * picture.pixelHeight();
      if (px < 0 || py < 0 || px >= picture.pixelWidth() || py >= picture.pixelHeight() ||
          picture.pixelAt(static_cast<int>(px), static_cast<int>(py))[3] < 128)
        continue;
      ++inked;
      if (difference(with.pixelAt(x, y), without.pixelAt(x, y)) > 24) {
        if (over) return false;
        ++inkOnInk;
      }
    }
  return inked >= 8 && (over || inkOnInk >= 4);
}

bool isPlatformClass(const std::string& name) {
  static const std::set<std::string> platform = {
      "View",      "Label",         "Button",         "ImageView",          "ScrollView",
      "TableView", "TableViewCell", "CollectionView", "CollectionViewCell", "TableViewHeaderFooterView",
      "Control",   "Window",        "TextField",      "TextView",           "NavigationBar",
      "Toolbar",   "TabBar"};
  return platform.contains(name);
}

// A picture: an image view's, or what a view of the app's own draws itself (a round avatar),
// with no colour of its own behind it.
bool showsPicture(plat::View& view) {
  if (const auto* image = dynamic_cast<const plat::ImageView*>(&view))
    return !image->currentImage().isEmpty();
  const auto& subviews = view.subviews();
  if (isPlatformClass(view.className()) ||
      std::any_of(subviews.begin(), subviews.end(), [](const plat::ViewPtr& v) { return visibleView(*v); }) ||
      dynamic_cast<plat::Control*>(&view) ||
      (view.backgroundColor() && view.backgroundColor()->alpha() > 0.05) || view.bounds().isEmpty())
    return false;
  const plat::Image drawn = plat::ScreenRenderer::renderView(view, 1);
  for (int y = 0; y < drawn.pixelHeight(); y += 2)
    for (int x = 0; x < drawn.pixelWidth(); x += 2)
      if (drawn.pixelAt(x, y)[3] >= 128) return true;
  return false;
}

bool isBar(const plat::View& view) {
  return dynamic_cast<const plat::NavigationBar*>(&view) || dynamic_cast<const plat::TabBar*>(&view) ||
         dynamic_cast<const plat::Toolbar*>(&view);
}

// The ink of a text and the contrast it has on its whole ground. The ink is what changed most
// between the window drawn with and without its texts in the text's box (in points), as thin
// strokes are mostly edges blended into the ground. The ground is what the box shows, drawn
// without the text, under the letters' pixels, and the contrast the one that the worst tenth of
// it falls to: a text a fifth on a pale ground cannot be read there, whatever the rest shows.
// None when hardly anything changed.
std::optional<double> contrastOnGround(const plat::Image& with, const plat::Image& without,
                                       const plat::Rect& points, const std::vector<plat::Rect>& skip) {
  struct Pixel {
    int diff;
    RGB ink;
  };
  std::vector<Pixel> changed;
  std::vector<double> ground;  // luminances
  const int x0 = std::max(0, static_cast<int>(points.minX() * kScale));
  const int y0 = std::max(0, static_cast<int>(points.minY() * kScale));
  const int x1 = std::min(with.pixelWidth(), static_cast<int>(points.maxX() * kScale));
  const int y1 = std::min(with.pixelHeight(), static_cast<int>(points.maxY() * kScale));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const plat::Point at{(x + 0.5) / kScale, (y + 0.5) / kScale};
      if (std::any_of(skip.begin(), skip.end(), [&](const plat::Rect& v) { return v.contains(at); }))
        continue;
      const auto a = with.pixelAt(x, y), b = without.pixelAt(x, y);
      // The ground is what lies under the letters: a ring drawn round a letter is no part of it.
      if (const int diff = difference(a, b); diff > 24) {
        changed.push_back({diff, rgb(a)});
        ground.push_back(luminance(b));
      }
    }
  if (changed.size() < 4) return std::nullopt;
  std::sort(changed.begin(), changed.end(), [](const Pixel& p, const Pixel& q) { return p.diff > q.diff; });
  const std::size_t n = std::max<std::size_t>(1, changed.size() / 20);
  RGB ink{};
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t c = 0; c < 3; ++c)
      ink[c] += changed[i].ink[c] / double(n);
  const double lit = luminance(ink);
  std::vector<double> ratios;
  ratios.reserve(ground.size());
  for (const double back : ground)
    ratios.push_back((std::max(lit, back) + 0.05) / (std::min(lit, back) + 0.05));
  const auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
  std::nth_element(ratios.begin(), tenth, ratios.end());
  return *tenth;
}

}  // namespace

TourInspector::TourInspector(const std::shared_ptr<plat::Window>& window, const KnownTexts& known,
                             ClosesOnTap closesOnTap, const LetTimePass& letTimePass)
    : TourInspector(window, known, true, letTimePass) {
  closesOnTap_ = std::move(closesOnTap);
}

std::set<const plat::View*> TourInspector::slidingStrips(const std::shared_ptr<plat::Window>& window,
                                                         const LetTimePass& letTimePass) {
  struct Look {
    std::shared_ptr<plat::ScrollView> strip;
    plat::Point offset;
    // Each entry held, so that none gone in the step is taken for one made in its place.
    std::vector<std::pair<plat::ViewPtr, plat::Rect>> entries;
  };
  std::vector<Look> looks;
  std::function<void(const plat::ViewPtr&, double)> find = [&](const plat::ViewPtr& view, double faded) {
    const double alpha = faded * view->alpha();
    if (view->isHidden() || alpha < 0.05) return;
    if (auto strip = std::dynamic_pointer_cast<plat::ScrollView>(view);
        strip && !strip->isScrollEnabled() && strip->className() == "MarqueeStrip") {
      Look look{strip, strip->contentOffset(), {}};
      for (const auto& entry : strip->subviews())
        look.entries.emplace_back(entry, entry->convertRectTo(entry->bounds(), nullptr));
      looks.push_back(std::move(look));
    }
    for (const auto& child : view->subviews())
      find(child, alpha);
  };
  find(window, 1.0);
  std::set<const plat::View*> sliding;
  // Only a strip on show costs a second look.
  if (looks.empty() || !letTimePass) return sliding;
  letTimePass();
  for (const auto& look : looks) {
    if (!look.strip->isDescendantOf(window.get())) continue;
    const bool moved = look.strip->contentOffset() != look.offset ||
                       std::any_of(look.entries.begin(), look.entries.end(), [&](const auto& entry) {
                         return entry.first->superviewPtr() == look.strip.get() &&
                                entry.first->convertRectTo(entry.first->bounds(), nullptr) != entry.second;
                       });
    if (moved) sliding.insert(look.strip.get());
  }
  return sliding;
}

std::vector<plat::ViewPtr> TourInspector::barsOf(const std::shared_ptr<plat::Window>& window,
                                                 const KnownTexts& known) {
  const TourInspector inspector(window, known, false);
  std::vector<plat::ViewPtr> out;
  for (std::size_t i = 0; i < inspector.painted_.size(); ++i)
    if (std::any_of(inspector.bars_.begin(), inspector.bars_.end(),
                    [&](const Bar& bar) { return bar.index == i || inspector.partOfBar(i, bar); }))
      out.push_back(inspector.painted_[i].view);
  return out;
}

TourInspector::TourInspector(const std::shared_ptr<plat::Window>& window, const KnownTexts& known, bool draw,
                             const LetTimePass& letTimePass)
    : window_(*window),
      known_(known),
      sliding_(slidingStrips(window, letTimePass)),
      record_(plat::ScreenRenderer::record(*window, kScale)) {
  if (draw) {
    with_ = record_.drawn;
    without_ = record_.withoutTexts;
  }
  // A view shows as faded as what holds it: a container at half lets the page read through all
  // it holds, whatever their own alphas.
  std::function<void(const plat::ViewPtr&, const plat::Rect&, double)> walk =
      [&](const plat::ViewPtr& view, const plat::Rect& clip, double faded) {
        const double alpha = faded * view->alpha();
        if (view->isHidden() || alpha < 0.05) return;
        const plat::Rect frame = view->convertRectTo(view->bounds(), nullptr);
        const plat::Rect visible = frame.intersection(clip);
        painted_.push_back({view, visible, frame, alpha});
        const plat::Rect inner = view->clipsToBounds() ? visible : clip;
        for (const auto& child : view->subviews())
          walk(child, inner, alpha);
      };
  // Nothing clips the window's own views but what holds them: "outside the window" is a finding.
  walk(window, plat::Rect(-1e6, -1e6, 2e6, 2e6), 1.0);
  // The texts are what the frame drew, whatever drew them; each is judged with the view that
  // drew it, and a text of the window's own layers (an alert, a sheet, a menu) with the window.
  auto& indexOf = indexOf_;
  for (std::size_t i = 0; i < painted_.size(); ++i)
    indexOf.emplace(painted_[i].view.get(), i);
  for (const auto& drawn : record_.texts) {
    if (plat::text::trimWhitespaceAndNewlines(drawn.text).empty()) continue;
    std::string kind;
    std::size_t index = 0;
    switch (drawn.by) {
      case plat::DrawnBy::Keyboard:
      case plat::DrawnBy::StatusBar:
        continue;
      case plat::DrawnBy::Alert:
        kind = "alert";
        break;
      case plat::DrawnBy::ActionSheet:
        kind = "action sheet";
        break;
      case plat::DrawnBy::Menu:
        kind = "menu";
        break;
      case plat::DrawnBy::View:
      case plat::DrawnBy::Placeholder: {
        const auto view = drawn.view.lock();
        const auto found = view ? indexOf.find(view.get()) : indexOf.end();
        // Drawn fainter than a person sees: no rule reads it.
        if (found == indexOf.end()) continue;
        index = found->second;
        kind = (drawn.by == plat::DrawnBy::Placeholder ? "placeholder of " : "") + drawn.viewClass;
        break;
      }
    }
    const auto field = std::dynamic_pointer_cast<plat::TextField>(painted_[index].view);
    const std::string text = field && field->isSecureTextEntry() && drawn.by == plat::DrawnBy::View
                                 ? std::string("••••")
                                 : drawn.text;
    texts_.push_back({index,
                      text,
                      kind,
                      drawn.rect,
                      drawn.by,
                      {},
                      static_cast<std::size_t>(&drawn - record_.texts.data())});
  }
  alertOver_ = std::any_of(record_.texts.begin(), record_.texts.end(), [](const plat::DrawnText& t) {
    return t.by == plat::DrawnBy::Alert || t.by == plat::DrawnBy::ActionSheet;
  });
  findBars();
}

// The platform's bars, and every view a screen draws as its bar: at the window's top (or just
// under the status bar), across its width, no taller than a bar, holding a title (a text about
// its middle) or a back control (a control at its left). What lies wholly inside it and is
// painted after it in the same parent (a title laid over a header picture) is the bar's too.
void TourInspector::findBars() {
  const plat::Rect screen = window_.bounds();
  if (!plat::Application::shared().isStatusBarHidden())
    bars_.push_back({painted_.size(),
                     {screen.x(), screen.y(), screen.width(), plat::Application::kStatusBarHeight},
                     "status bar"});
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto& p = painted_[i];
    if (p.visible.isEmpty() || covered(i, p.visible) || inAnyBar(i)) continue;
    if (isBar(*p.view)) {
      bars_.push_back({i, p.visible, barName(*p.view)});
      continue;
    }
    const plat::Rect f = p.frame;
    // Its page: the view of the screen that holds it (a drawer's page is narrower than the
    // window). A bar stays where it is: nothing in a list is one.
    plat::Rect page = screen;
    bool scrolls = false;
    for (auto up = p.view->superview(); up && !scrolls; up = up->superview())
      scrolls = std::dynamic_pointer_cast<plat::ScrollView>(up) != nullptr;
    for (auto up = p.view->superview(); up; up = up->superview())
      if (up->viewController()) {
        page = up->convertRectTo(up->bounds(), nullptr);
        break;
      }
    if (scrolls) continue;
    if (f.minY() < std::max(page.minY(), screen.minY()) - 1 ||
        f.minY() > std::max(page.minY(), screen.minY()) + plat::Application::kStatusBarHeight + 1 ||
        std::abs(f.width() - page.width()) > 1 || std::abs(f.minX() - page.minX()) > 1 || f.height() < 30 ||
        f.height() > 120 || std::dynamic_pointer_cast<plat::ScrollView>(p.view) ||
        std::dynamic_pointer_cast<plat::Control>(p.view))
      continue;
    const Bar candidate{i, p.visible, "bar " + p.view->className()};
    bool titled = false;
    for (std::size_t j = i + 1; j < painted_.size() && !titled; ++j) {
      if (!partOfBar(j, candidate) || painted_[j].visible.isEmpty()) continue;
      const plat::Rect r = painted_[j].visible;
      const auto text =
          std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) { return t.index == j; });
      const bool control = std::dynamic_pointer_cast<plat::Control>(painted_[j].view) != nullptr;
      titled = (text != texts_.end() && !control && std::abs(r.midX() - f.midX()) < 40) ||
               (control && r.midX() < f.minX() + 80);
    }
    if (titled) bars_.push_back(candidate);
  }
}

bool TourInspector::partOfBar(std::size_t index, const Bar& bar) const {
  if (bar.index >= painted_.size() || index <= bar.index) return false;
  const auto& barView = painted_[bar.index].view;
  const auto& view = painted_[index].view;
  if (view->isDescendantOf(barView.get())) return true;
  if (isBar(*barView)) return false;
  // Laid over it in the same parent: the parent's later child that holds the view.
  const auto parent = barView->superview();
  if (!parent || !view->isDescendantOf(parent.get())) return false;
  return bar.rect.contains(painted_[index].visible) && !painted_[index].visible.isEmpty();
}

// Whether the text at `index` brings its own ground over the rectangle, laid after the bar at
// `bar`: it, or a view that holds it, has an opaque colour there (a badge, a toast's panel).
bool TourInspector::ownGround(std::size_t index, std::size_t bar, const plat::Rect& on) const {
  for (std::size_t k = bar + 1; k <= index; ++k) {
    const auto& v = painted_[k].view;
    const auto colour = v->backgroundColor();
    if (colour && colour->alpha() * painted_[k].alpha >= kOpaque && painted_[k].visible.contains(on) &&
        painted_[index].view->isDescendantOf(v.get()))
      return true;
  }
  return false;
}

// Whether texts or controls painted after the view lie on it: it is their backdrop.
bool TourInspector::carriesOwnParts(std::size_t index, const plat::Rect& on) const {
  // Its parts are laid out with it, in what holds it: a bar drawn over it carries nothing of it.
  const auto parent = painted_[index].view->superview();
  for (std::size_t k = index + 1; k < painted_.size(); ++k)
    if (!painted_[k].visible.isEmpty() && on.contains(painted_[k].visible) && parent &&
        painted_[k].view->isDescendantOf(parent.get()) &&
        (std::dynamic_pointer_cast<plat::Control>(painted_[k].view) ||
         std::any_of(texts_.begin(), texts_.end(), [&](const Text& t) { return t.index == k; })))
      return true;
  return false;
}

bool TourInspector::inAnyBar(std::size_t index) const {
  return std::any_of(bars_.begin(), bars_.end(), [&](const Bar& bar) { return partOfBar(index, bar); });
}

double TourInspector::opacity(std::size_t index) const {
  const auto& view = *painted_[index].view;
  const auto colour = view.backgroundColor();
  return std::max(colour ? colour->alpha() : 0.0, veilAlpha(view)) * painted_[index].alpha;
}

// The views painted after the one at `index` that nothing shows through, over the rectangle:
// what a person sees there is theirs.
std::vector<plat::Rect> TourInspector::coverAfter(std::size_t index, const plat::Rect& r) const {
  std::vector<plat::Rect> over;
  for (std::size_t j = index + 1; j < painted_.size(); ++j) {
    const auto& p = painted_[j];
    if (p.view->isDescendantOf(painted_[index].view.get())) continue;
    if (opacity(j) >= kOpaque && p.visible.intersects(r)) over.push_back(p.visible);
  }
  return over;
}

// A veil across the window that a sheet or a dialog lays under its panel: painted after it in
// what holds it (or inside it) lies a panel of the sheet's own, a view of its own opaque colour
// or frame picture that carries texts or controls.
bool TourInspector::sheetVeil(std::size_t index) const {
  const auto& veil = painted_[index];
  const plat::Rect screen = window_.bounds();
  if (!presented(*veil.view)) return false;
  if (veil.visible.width() < screen.width() * 0.9 || veil.visible.height() < screen.height() * 0.3)
    return false;
  const auto holder = veil.view->superview();
  for (std::size_t k = index + 1; k < painted_.size(); ++k) {
    const auto& panel = painted_[k];
    const bool sheets =
        panel.view->isDescendantOf(veil.view.get()) || (holder && panel.view->isDescendantOf(holder.get()));
    // Its ground: a colour of its own or a picture stretched under it (a dialog's frame), opaque.
    const auto colour = panel.view->backgroundColor();
    const double ground = std::max(colour ? colour->alpha() : 0.0,
                                   pictureAlphaAt(*panel.view, panel.frame, panel.visible.center())) *
                          panel.alpha;
    if (!sheets || panel.visible.isEmpty() || ground < kOpaque) continue;
    if (carriesOwnParts(k, panel.visible)) return true;
    for (std::size_t m = k; m < painted_.size(); ++m)
      if ((m == k || painted_[m].view->isDescendantOf(panel.view.get())) &&
          (std::dynamic_pointer_cast<plat::Control>(painted_[m].view) ||
           std::any_of(texts_.begin(), texts_.end(), [&](const Text& t) { return t.index == m; })))
        return true;
  }
  return false;
}

// Whether the view is part of what was presented over the page: a controller's view (or its
// child's) that a controller presented, a sheet, an alert or an action sheet, a platform dialog
// laid on the window, or a layer of the app's own presented over the page (plat::Overlays). A page's own
// views, however they look, present nothing.
bool TourInspector::presented(const plat::View& view) {
  for (const plat::View* v = &view; v; v = v->superview().get()) {
    // A HUD or a toast is presented over the page by what shows it, as a dialog is.
    if (dynamic_cast<const plat::CustomAlertView*>(v) || dynamic_cast<const plat::ProgressHUD*>(v) ||
        dynamic_cast<const appfw::Toast*>(v) || plat::Overlays::isPresented(*v))
      return true;
    if (const auto controller = v->viewController())
      for (const plat::ViewController* c = controller.get(); c; c = c->parentViewController())
        if (c->presentingViewController()) return true;
  }
  return false;
}

// The nearest presented thing that holds the view (a dialog, a HUD, a toast, a layer of the app's
// own presented over the page, the view of a presented controller), or none.
const plat::View* TourInspector::presentedBy(const plat::View& view) {
  for (const plat::View* v = &view; v; v = v->superview().get()) {
    if (dynamic_cast<const plat::CustomAlertView*>(v) || dynamic_cast<const plat::ProgressHUD*>(v) ||
        dynamic_cast<const appfw::Toast*>(v) || plat::Overlays::isPresented(*v))
      return v;
    if (const auto controller = v->viewController(); controller && controller->view().get() == v)
      for (const plat::ViewController* c = controller.get(); c; c = c->parentViewController())
        if (c->presentingViewController()) return v;
  }
  return nullptr;
}

// Whether a sheet's or a dialog's veil (kVeils or darker) painted after the view lies over all of
// the rectangle.
bool TourInspector::waitsUnderSheet(std::size_t index, const plat::Rect& r) const {
  // The window's alert or action sheet dims every view of the page while it asks.
  if (alertOver_ && index > 0) return true;
  const plat::View* page = presentedBy(*painted_[index].view);
  for (std::size_t j = index + 1; j < painted_.size(); ++j) {
    const auto& p = painted_[j];
    if (p.view->isDescendantOf(painted_[index].view.get()) || !p.visible.contains(r)) continue;
    // A veil a presented page lays over its own views is its own, not a sheet's over it.
    if (page && presentedBy(*p.view) == page) continue;
    const auto colour = p.view->backgroundColor();
    const double alpha = std::max(colour ? colour->alpha() : 0.0, veilAlpha(*p.view)) * p.alpha;
    if (alpha >= kVeils && sheetVeil(j)) return true;
  }
  return false;
}

// Whether a band of a sheet's or a dialog's own lies over part of the rectangle and lets it be
// seen: a panel of its own colour, lighter than what nothing shows through, narrower than a veil
// across the window, that carries texts or controls of its own (a prize band, a toast's panel).
bool TourInspector::underBand(std::size_t index, const plat::Rect& r) const {
  const plat::Rect screen = window_.bounds();
  for (std::size_t j = index + 1; j < painted_.size(); ++j) {
    const auto& p = painted_[j];
    if (p.view->isDescendantOf(painted_[index].view.get()) || inAnyBar(j)) continue;
    const auto colour = p.view->backgroundColor();
    const double alpha = (colour ? colour->alpha() : 0.0) * p.alpha;
    const plat::Rect both = p.visible.intersection(r);
    if (alpha < kVeils || alpha >= kOpaque || both.isNull() || both.width() < 2 || both.height() < 2 ||
        p.visible.width() * p.visible.height() >= 0.5 * screen.width() * screen.height())
      continue;
    if (carriesOwnParts(j, p.visible)) return true;
  }
  return false;
}

// How opaque an image view's picture is wherever it is drawn: its least opaque point, so a
// picture with clear parts (an icon) hides nothing whole. Only a picture stretched over the
// whole view counts: one drawn at its own size leaves the rest of the view clear.
double TourInspector::veilAlpha(const plat::View& view) {
  // An image view's picture stretched over it, or a button's background picture, which a button
  // always stretches over itself.
  plat::Image picture;
  if (const auto* image = dynamic_cast<const plat::ImageView*>(&view);
      image && image->contentMode() == plat::ContentMode::ScaleToFill)
    picture = image->currentImage();
  else if (const auto* button = dynamic_cast<const plat::Button*>(&view))
    picture = button->currentBackgroundImage();
  if (picture.isEmpty()) return 0;
  constexpr int kSamples = 12;
  int least = 255;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx)
      least = std::min<int>(least, picture.pixelAt(sx * (picture.pixelWidth() - 1) / (kSamples - 1),
                                                   sy * (picture.pixelHeight() - 1) / (kSamples - 1))[3]);
  return least / 255.0;
}

// How opaque an image view's picture, stretched over the view, is at the point of the window.
double TourInspector::pictureAlphaAt(const plat::View& view, const plat::Rect& frame, plat::Point at) {
  const auto* image = dynamic_cast<const plat::ImageView*>(&view);
  if (!image || image->contentMode() != plat::ContentMode::ScaleToFill || frame.isEmpty()) return 0;
  const plat::Image& picture = image->currentImage();
  if (picture.isEmpty()) return 0;
  const int x = std::clamp(static_cast<int>((at.x - frame.minX()) / frame.width() * picture.pixelWidth()), 0,
                           picture.pixelWidth() - 1);
  const int y = std::clamp(static_cast<int>((at.y - frame.minY()) / frame.height() * picture.pixelHeight()),
                           0, picture.pixelHeight() - 1);
  return picture.pixelAt(x, y)[3] / 255.0;
}

// A disabled button, or what lies in a disabled control: it keeps less contrast, as it shows it
// cannot be used now.
bool TourInspector::inactive(std::size_t index) const {
  for (const plat::View* up = painted_[index].view.get(); up; up = up->superview().get())
    if (const auto* control = dynamic_cast<const plat::Control*>(up); control && !control->isEnabled())
      return true;
  return false;
}

// A page slid aside as a whole (a drawer's centre) shows part of itself by design: what of it
// lies off the window is not laid out there.
bool TourInspector::onSlidPage(std::size_t index) const {
  const plat::Rect screen = window_.bounds();
  for (auto up = painted_[index].view->superview(); up && up->superview(); up = up->superview()) {
    const plat::Rect page = up->convertRectTo(up->bounds(), nullptr);
    if (std::abs(page.width() - screen.width()) < 1 && page.minX() != screen.minX() &&
        page.intersects(screen))
      return true;
  }
  return false;
}

// Wholly hidden by what is painted after it, as far as it lies in the window: the covers over all
// of it let through no more than one that nothing shows through (a dialog's band at 0.8 over a
// veil at 0.3 lets the page be seen). A cover turned a quarter (a player in full screen) lands a
// rounding sliver off its edge, far less than a pixel: it still hides what lies under it.
bool TourInspector::covered(std::size_t index, const plat::Rect& whole, bool byBars) const {
  const plat::Rect r = whole.intersection(window_.bounds());
  if (r.isNull() || r.isEmpty()) return false;
  constexpr double kSliver = 0.25 / kScale;
  double through = 1;
  for (std::size_t j = index + 1; j < painted_.size() && through > 1 - kOpaque; ++j) {
    const auto& p = painted_[j];
    if (p.view->isDescendantOf(painted_[index].view.get()) ||
        !p.visible.insetBy(-kSliver, -kSliver).contains(r))
      continue;
    if (!byBars && (std::any_of(bars_.begin(), bars_.end(), [&](const Bar& bar) { return bar.index == j; }) ||
                    inAnyBar(j)))
      continue;
    through *= 1 - std::min(1.0, opacity(j));
  }
  return through <= 1 - kOpaque;
}

// The nearest view around `view` of the app's own classes, which stays the same while its data
// changes; "the window" when there is none.
std::string TourInspector::ownerOf(const plat::View& view) {
  for (auto up = view.superview(); up; up = up->superview())
    if (!isPlatformClass(up->className())) return up->className();
  return "the window";
}

// The text as a finding names it: a shipped text by itself; data (a name, a time, a count) by
// the view of the app's own that shows it, as data and times change from run to run and from
// day to day while the finding stays the same.
std::string TourInspector::name(const Text& text) const {
  std::string shown = text.text;
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  if (known_.isShippedAsIs(text.text)) {
    if (plat::text::utf16Length(shown) > 60) shown = plat::text::substring(shown, 0, 60) + "…";
    return "\"" + shown + "\" (" + text.kind + ")";
  }
  return "a text (" + text.kind + ") of " + ownerOf(*painted_[text.index].view);
}

std::vector<plat::ViewControllerPtr> TourInspector::frontScreens(const plat::Window& window) {
  std::vector<plat::ViewControllerPtr> chain;
  // The root and each page presented over it in turn, those that presented the next too: one of
  // them may have raised the sheet the page in front shows over.
  for (auto presenting = window.rootViewController(); presenting;
       presenting = presenting->presentedViewController())
    walkInto(presenting, window, chain);
  return chain;
}

void TourInspector::walkInto(plat::ViewControllerPtr front, const plat::Window& window,
                             std::vector<plat::ViewControllerPtr>& chain) {
  for (;;) {
    chain.push_back(front);
    plat::ViewControllerPtr next;
    if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(front)) {
      next = tabs->selectedViewController();
    } else if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(front)) {
      // The screens it was opened from too: one of them may have asked for a notice as the next
      // came over it.
      const auto screens = navigation->viewControllers();
      if (!screens.empty()) chain.insert(chain.end(), screens.begin(), screens.end() - 1);
      next = navigation->topViewController();
    } else {
      // Another container (a drawer, a pager): the children whose pages are on show, the last on
      // top.
      for (const auto& child : front->childViewControllers())
        if (child->isViewLoaded() && child->view()->window() == &window && !child->view()->isHidden()) {
          if (next) chain.push_back(next);
          next = child;
        }
    }
    if (!next) return;
    front = next;
  }
}

std::vector<TourFinding> TourInspector::findings() const {
  std::vector<TourFinding> out;
  missingPictures(out);
  wording(out);
  bars(out);
  overlaps(out);
  cutsAndBreaks(out);
  drawnOver(out);
  clipCuts(out);
  contrasts(out);
  barIcons(out);
  statusBarInk(out);
  statusBarHiddenOverABar(out);
  picturesOverTexts(out);
  deadButtons(out);
  emptyPictures(out);
  blankPage(out);
  emptyBesideRows(out);
  offCentre(out);
  // Last: trying whether a layer closes on a tap may close it.
  untappedFields(out);
  // One line a finding: a list's rows that repeat one fault say it once.
  std::vector<TourFinding> unique;
  for (auto& finding : out)
    if (std::find(unique.begin(), unique.end(), finding) == unique.end())
      unique.push_back(std::move(finding));
  return unique;
}

void TourInspector::missingPictures(std::vector<TourFinding>& out) const {
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto& view = painted_[i].view;
    const auto note = [&](const plat::Image& image) {
      if (!image.isEmpty() || image.name().empty() || painted_[i].visible.isEmpty()) return;
      out.push_back({"shows the picture " + image.name() + " it never got (" + view->className() + ")", ""});
    };
    if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(view)) note(image->currentImage());
    if (const auto button = std::dynamic_pointer_cast<plat::Button>(view)) {
      note(button->currentBackgroundImage());
      if (button->currentBackgroundImage().isEmpty() && button->currentTitle().empty() &&
          !button->backgroundColor())
        note(button->currentImage());
    }
  }
}

// A view that draws its own text (a rich text view) draws it in pieces, a run or a line at a
// time: its words are those of all its pieces, as a person reads them.
std::vector<TourInspector::Text> TourInspector::wholeTexts() const {
  std::vector<Text> whole;
  for (const auto& text : texts_) {
    const auto& view = painted_[text.index].view;
    const bool ownDrawing = text.by == plat::DrawnBy::View && !std::dynamic_pointer_cast<plat::Label>(view) &&
                            !std::dynamic_pointer_cast<plat::TextField>(view) &&
                            !std::dynamic_pointer_cast<plat::TextView>(view) &&
                            !std::dynamic_pointer_cast<plat::SegmentedControl>(view);
    if (ownDrawing && !whole.empty() && whole.back().index == text.index && whole.back().by == text.by) {
      whole.back().text += text.text;
      whole.back().rect = whole.back().rect.unionWith(text.rect);
      whole.back().pieces.push_back(text.text);
      continue;
    }
    whole.push_back(text);
    if (ownDrawing) whole.back().pieces = {text.text};
  }
  return whole;
}

// Whether a text drawn a piece at a time is data and the app's joints: each piece known as it
// stands or a part of some data's text (a post's runs, a name before them, a time after them).
bool TourInspector::piecesOfData(const Text& text) const {
  if (text.pieces.size() < 2) return false;
  return std::all_of(text.pieces.begin(), text.pieces.end(), [&](const std::string& piece) {
    std::string part = plat::text::trimWhitespaceAndNewlines(piece);
    // A piece cut short counts by what it kept.
    if (part.ends_with("…")) part = plat::text::trimWhitespaceAndNewlines(part.substr(0, part.size() - 3));
    return part.empty() || !known_.isDeveloperMessage(part) || known_.isInData(part);
  });
}

namespace {

// The classes whose code wrote a handler: the scopes a lambda's type is named in, out to the
// function it was written in ("UCCHandlerChangeAvatar::responseClickAvatar()::{lambda…}" names
// UCCHandlerChangeAvatar). A handler of no lambda, or none, names nothing.
std::vector<std::string> classesThatWrote(const std::function<void(const plat::AlertAction&)>& handler) {
  if (!handler) return {};
  int status = 0;
  char* demangled = abi::__cxa_demangle(handler.target_type().name(), nullptr, nullptr, &status);
  if (status != 0 || !demangled) return {};
  std::string name(demangled);
  std::free(demangled);
  for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;)
    name.erase(at, std::string_view("(anonymous namespace)::").size());
  name = name.substr(0, name.find('('));
  std::vector<std::string> scopes;
  for (std::size_t from = 0, to; (to = name.find("::", from)) != std::string::npos; from = to + 2)
    scopes.push_back(name.substr(from, name.find('<', from) < to ? name.find('<', from) - from : to - from));
  return scopes;
}

}  // namespace

// Whether something other than the code holds the text (see KnownTexts::isHeld); a text drawn a
// piece at a time is held when each piece is, or is part of some data's text.
bool TourInspector::held(const Text& text) const {
  if (const auto field = std::dynamic_pointer_cast<plat::TextField>(painted_[text.index].view);
      field && field->isSecureTextEntry() && text.by == plat::DrawnBy::View)
    return true;  // a password's dots
  // By the tables of the code that shows it: the classes of the view and of those around it, out
  // to the screen whose page holds it.
  std::vector<std::string> classes;
  bool onScreen = false;
  if (text.by == plat::DrawnBy::View || text.by == plat::DrawnBy::Placeholder)
    for (auto v = painted_[text.index].view; v; v = v->superview()) {
      classes.push_back(v->className());
      if (const auto screen = v->viewController()) {
        onScreen = true;
        classes.push_back(screen->className());
        // A navigation or tab bar shows what the screens it holds give it (a title, a back
        // button's, a tab's name).
        std::vector<plat::ViewControllerPtr> held;
        if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(screen))
          held = navigation->viewControllers();
        else if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(screen))
          held = tabs->viewControllers();
        for (const auto& c : held)
          classes.push_back(c->className());
        break;
      }
    }
  // What the window presents over the screens on show is raised by the code of a screen on show,
  // over which it tells: the screen in front, one it was opened from, or a page drawn in this frame.
  const auto presenters = [&] {
    for (const auto& c : frontScreens(window_))
      classes.push_back(c->className());
    for (const auto& p : painted_)
      if (const auto c = p.view->viewController(); c && c->view() == p.view && !p.visible.isEmpty())
        classes.push_back(c->className());
  };
  if (text.by == plat::DrawnBy::Alert || text.by == plat::DrawnBy::ActionSheet ||
      text.by == plat::DrawnBy::Menu) {
    // An alert or a sheet is raised by the code that answers it (its delegate); a presented alert
    // controller by the code that wrote its actions' handlers (a handler of the user centre's on a
    // sheet over the Me page); one raised with handlers, a controller whose handlers name no code of
    // the app, or a menu, by the code of the screens it is presented over.
    bool answered = false;
    for (auto c = window_.rootViewController(); c && text.by != plat::DrawnBy::Menu;
         c = c->presentedViewController()) {
      const auto controller = std::dynamic_pointer_cast<plat::AlertController>(c);
      if (!controller) continue;
      bool says = controller->title() == text.text || controller->message() == text.text;
      for (const auto& action : controller->actions())
        says = says || action.title == text.text;
      if (!says) continue;
      for (const auto& action : controller->actions())
        for (const auto& scope : classesThatWrote(action.handler))
          if (known_.tablesFor({scope}) != KnownTexts::kAnyTable) {
            classes.push_back(scope);
            answered = true;
          }
    }
    for (const auto& alert : window_.shownAlerts()) {
      bool says = alert->title() == text.text || alert->message() == text.text;
      for (long b = 0; b < static_cast<long>(alert->numberOfButtons()) && !says; ++b)
        says = alert->buttonTitleAtIndex(b) == text.text;
      if (const auto* answers = dynamic_cast<const plat::Object*>(alert->delegate().get()); says && answers) {
        classes.push_back(answers->className());
        answered = true;
      }
    }
    // Unanswered, it is the code of the screen it is presented over that raised it: the page in
    // front, not those its navigation holds under it.
    if (!answered) {
      std::set<const plat::ViewController*> under;
      const auto chain = frontScreens(window_);
      for (const auto& c : chain)
        if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(c)) {
          const auto screens = navigation->viewControllers();
          for (std::size_t i = 0; i + 1 < screens.size(); ++i)
            under.insert(screens[i].get());
        }
      for (const auto& c : chain)
        if (!under.contains(c.get())) classes.push_back(c->className());
    }
  } else if (!onScreen) {
    // A HUD or a toast the window holds.
    presenters();
  }
  const KnownTexts::Tables tables = known_.tablesFor(classes);
  if (known_.isHeld(text.text, tables)) return true;
  if (text.pieces.size() < 2) return false;
  return std::all_of(text.pieces.begin(), text.pieces.end(), [&](const std::string& piece) {
    std::string part = plat::text::trimWhitespaceAndNewlines(piece);
    if (part.ends_with("…")) part = plat::text::trimWhitespaceAndNewlines(part.substr(0, part.size() - 3));
    return part.empty() || known_.isHeld(part, tables) ||
           (known_.isInData(part) && !known_.isCodeLiteral(part));
  });
}

void TourInspector::wording(std::vector<TourFinding>& out) const {
  for (const auto& text : wholeTexts()) {
    if (painted_[text.index].visible.isEmpty() || covered(text.index, painted_[text.index].visible)) continue;
    if (known_.reportsFailure(text.text))
      out.push_back({name(text) + " reports a failure", "\"" + text.text + "\""});
    if (known_.showsRefusal(text.text))
      out.push_back({name(text) + " shows the server's refusal", "\"" + text.text + "\""});
    // The app's own words stay the same from run to run: the finding names them.
    std::string shown = text.text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    if (plat::text::utf16Length(shown) > 60) shown = plat::text::substring(shown, 0, 60) + "…";
    if (latinStopAfterChinese(text.text) && !known_.isData(text.text))
      out.push_back({"\"" + shown + "\" (" + text.kind + ") ends Chinese words with a Latin full stop", ""});
    if (const std::string part = KnownTexts::unfilledPart(text.text); !part.empty())
      out.push_back(
          {name(text) + " shows \"" + part + "\", which the code never filled in", "\"" + text.text + "\""});
    if (const std::string chinese = known_.chineseForEnglish(text.text); !chinese.empty())
      out.push_back({"\"" + shown + "\" (" + text.kind +
                         ") is the English table's, where the Chinese reads \"" + chinese + "\"",
                     ""});
    else if (known_.isDeveloperMessage(text.text) && !piecesOfData(text))
      out.push_back({"\"" + shown + "\" (" + text.kind + ") is from no strings file and is not data", ""});
    else if (!held(text) && known_.isHeld(text.text))
      // Another module's table holds it: no code of the screen's own reads that table.
      out.push_back({"\"" + shown + "\" (" + text.kind + ") is held only by another module's strings table",
                     "\"" + text.text + "\" of " + ownerOf(*painted_[text.index].view)});
    else if (!held(text))
      out.push_back(
          {"\"" + shown + "\" (" + text.kind + ") is held by no strings table, no seed and no answer",
           "\"" + text.text + "\" of " + ownerOf(*painted_[text.index].view)});
  }
}

std::vector<TourFinding> TourInspector::failuresReported(const std::shared_ptr<plat::Window>& window,
                                                         const KnownTexts& known) {
  std::vector<TourFinding> out;
  std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& view) {
    if (!visibleView(*view)) return;
    if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view)) {
      for (const auto& text : {hud->labelText(), hud->detailsLabelText()})
        if (known.wrongInPassing(text)) out.push_back({"a HUD says \"" + text + "\"", ""});
      return;
    }
    if (const auto toast = std::dynamic_pointer_cast<appfw::Toast>(view)) {
      if (known.wrongInPassing(toast->text())) out.push_back({"a toast says \"" + toast->text() + "\"", ""});
      return;
    }
    for (const auto& child : view->subviews())
      walk(child);
  };
  walk(window);
  return out;
}

std::vector<TourFinding> TourInspector::saidTwice(const std::shared_ptr<plat::Window>& window) {
  std::vector<TourFinding> out;
  // What the lists on show say of a failed load, and what the HUDs on show say: one thing is said
  // once, not by a list and a toast over it, nor by two HUDs one over the other.
  std::set<std::string> listsSay, hudsSay;
  std::function<void(const plat::ViewPtr&)> lists = [&](const plat::ViewPtr& view) {
    if (!visibleView(*view)) return;
    if (const auto failure = std::dynamic_pointer_cast<QYVLoadFailureView>(view))
      if (failure->messageLabel() && !failure->messageLabel()->text().empty())
        listsSay.insert(failure->messageLabel()->text());
    for (const auto& child : view->subviews())
      lists(child);
  };
  lists(window);
  std::function<void(const plat::ViewPtr&)> huds = [&](const plat::ViewPtr& view) {
    if (!visibleView(*view)) return;
    if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view)) {
      if (!hud->isShown()) return;
      for (const auto& text : {hud->labelText(), hud->detailsLabelText()}) {
        if (text.empty()) continue;
        if (listsSay.contains(text))
          out.push_back({"said twice: a HUD says \"" + text + "\" over the list that says it", ""});
        else if (!hudsSay.insert(text).second)
          out.push_back({"said twice: two HUDs say \"" + text + "\" one over the other", ""});
      }
      return;
    }
    for (const auto& child : view->subviews())
      huds(child);
  };
  huds(window);
  return out;
}

namespace {

// The layer that passes over the page and holds the view: a dialog, a HUD, a toast, or a layer of
// the app's own presented over the page; none for a page's own view or a presented screen.
const plat::View* passingLayerOf(const plat::View& view) {
  for (const plat::View* v = &view; v; v = v->superview().get())
    if (dynamic_cast<const plat::CustomAlertView*>(v) || dynamic_cast<const plat::ProgressHUD*>(v) ||
        dynamic_cast<const appfw::Toast*>(v) || plat::Overlays::isPresented(*v))
      return v;
  return nullptr;
}

}  // namespace

std::string TourInspector::passingOnShow(const std::shared_ptr<plat::Window>& window) {
  std::ostringstream key;
  if (const auto alert = plat::AlertLayout::forWindow(*window)) {
    key << (alert->sheet ? "sheet:" : "alert:") << alert->title << '\x1f' << alert->message;
    for (const auto& button : alert->buttons)
      key << '\x1f' << button.title;
    key << '\n';
  }
  if (const auto menu = plat::MenuLayout::forWindow(*window)) {
    key << "menu:";
    for (const auto& item : menu->items)
      key << '\x1f' << item.title;
    key << '\n';
  }
  // Each layer by what it says as it shows now: a HUD that changes its words is judged again.
  std::function<void(const plat::ViewPtr&, const plat::View*)> walk = [&](const plat::ViewPtr& view,
                                                                          const plat::View* layer) {
    if (!visibleView(*view)) return;
    if (!layer) layer = passingLayerOf(*view);
    if (layer) {
      std::string text;
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view))
        text = label->text();
      else if (const auto button = std::dynamic_pointer_cast<plat::Button>(view))
        text = button->currentTitle();
      if (!plat::text::trimWhitespaceAndNewlines(text).empty())
        key << static_cast<const void*>(layer) << ':' << text << '\n';
    }
    for (const auto& child : view->subviews())
      walk(child, layer);
  };
  walk(window, nullptr);
  return key.str();
}

std::vector<TourFinding> TourInspector::passingFindings(const std::shared_ptr<plat::Window>& window,
                                                        const KnownTexts& known) {
  TourInspector inspector(window, known, true);
  // Only what passes is judged: the page under it is the stop's, judged when the stop looks.
  std::erase_if(inspector.texts_, [&](const Text& text) {
    return text.by != plat::DrawnBy::Alert && text.by != plat::DrawnBy::ActionSheet &&
           text.by != plat::DrawnBy::Menu && !passingLayerOf(*inspector.painted_[text.index].view);
  });
  std::erase_if(inspector.record_.pictures, [](const plat::DrawnPicture& picture) {
    const auto view = picture.view.lock();
    return !view || (picture.by == plat::DrawnBy::View && !passingLayerOf(*view));
  });
  std::vector<TourFinding> out;
  if (inspector.texts_.empty() && inspector.record_.pictures.empty()) return out;
  inspector.wording(out);
  inspector.overlaps(out);
  inspector.cutsAndBreaks(out);
  inspector.contrasts(out);
  inspector.picturesOverTexts(out);
  // A layer that passes is as drawn as one that stays: what lies over it, or cuts it, is seen.
  inspector.drawnOver(out);
  inspector.clipCuts(out);
  std::vector<TourFinding> unique;
  for (auto& finding : out)
    if (std::find(unique.begin(), unique.end(), finding) == unique.end())
      unique.push_back(std::move(finding));
  return unique;
}

void TourInspector::bars(std::vector<TourFinding>& out) const {
  const plat::Rect screen = window_.bounds();
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto& p = painted_[i];
    // A button shows its title and picture as one; a control of the app's own shows what it
    // holds, or its colour.
    const auto button = std::dynamic_pointer_cast<plat::Button>(p.view);
    const auto image = std::dynamic_pointer_cast<plat::ImageView>(p.view);
    const auto table = std::dynamic_pointer_cast<plat::TableView>(p.view);
    const bool picture = showsPicture(*p.view);
    const bool drawn = button ? !button->currentTitle().empty() || !button->currentImage().isEmpty() ||
                                    !button->currentBackgroundImage().isEmpty()
                              : std::dynamic_pointer_cast<plat::Control>(p.view) &&
                                    p.view->backgroundColor() && p.view->backgroundColor()->alpha() > 0.05;
    // An alert's, a sheet's or a menu's words stand above every bar, as the window draws them.
    const auto text = std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) {
      return t.index == i && t.by == plat::DrawnBy::View;
    });
    if (!drawn && !picture && !table && text == texts_.end()) continue;
    bool inButton = false;
    for (auto up = p.view->superview(); up && !inButton; up = up->superview())
      inButton = std::dynamic_pointer_cast<plat::Button>(up) != nullptr;
    if (inButton || p.visible.isEmpty()) continue;
    // A picture that is a bar's own surface is judged with its bar; one across the whole window
    // is a backdrop, drawn behind the bars on purpose.
    if ((picture || table) && std::any_of(bars_.begin(), bars_.end(), [&](const Bar& bar) {
          return bar.index == i || partOfBar(i, bar);
        }))
      continue;
    // A picture as large as the page is its backdrop, drawn behind the bars on purpose. One
    // across the window's width (a banner) or one that carries texts of its own (a card) is
    // something to see: a bar over it covers part of it.
    const plat::Rect onScreen = p.frame.intersection(screen);
    const bool backdrop = picture && !onScreen.isNull() &&
                          onScreen.width() * onScreen.height() >= 0.75 * screen.width() * screen.height();
    // The status bar has no ground of its own: a header's backdrop reaches up under it on purpose.
    const bool headerBackdrop =
        picture && ((p.frame.minX() <= screen.minX() + 1 && p.frame.maxX() >= screen.maxX() - 1) ||
                    carriesOwnParts(i, p.visible));
    const std::string what =
        text != texts_.end() ? name(*text)
        : button && !button->currentImage().isEmpty()
            ? "the button " + button->currentImage().name() + " (" + p.view->className() + ")"
        : picture ? "the picture " +
                        (!image                                 ? std::string("drawn")
                         : image->currentImage().name().empty() ? std::string("of a download")
                                                                : image->currentImage().name()) +
                        " (" + p.view->className() + ")"
        : table ? "a list (" + p.view->className() + ")"
                : "a " + p.view->className() + " control";
    if (!p.visible.intersects(screen)) {
      if (onSlidPage(i)) continue;
      out.push_back({what + " lies wholly outside the window", ""});
      continue;
    }
    // What hides it is not a bar: a bar over it is the finding.
    if (covered(i, p.visible, false)) continue;
    if ((picture || table) && !onSlidPage(i) &&
        (p.visible.minX() < screen.minX() - 2 || p.visible.maxX() > screen.maxX() + 2))
      out.push_back({what + " reaches past the side of the window",
                     "from " + std::to_string(static_cast<int>(p.visible.minX())) + " to " +
                         std::to_string(static_cast<int>(p.visible.maxX())) + " points"});
    // A list is judged by its rows: what it lays under a bar on purpose is its inset, and a list
    // whose rows end above a bar has nothing under it. A picture is judged by all of it: one cut
    // where it starts under a bar is hidden there all the same.
    plat::Rect shown = p.visible;
    if (picture) {
      // Cut by the lists that hold it, as a list's rows are, and by nothing else.
      shown = p.frame.intersection(screen);
      for (auto up = p.view->superview(); up && !shown.isNull(); up = up->superview())
        if (std::dynamic_pointer_cast<plat::ScrollView>(up))
          shown = shown.intersection(up->convertRectTo(up->bounds(), nullptr));
    }
    if (shown.isNull() || shown.isEmpty()) continue;
    if (table) {
      const auto in = table->contentInset();
      const plat::Size size = table->contentSize();
      shown = shown
                  .intersection({p.frame.minX(), p.frame.minY() + in.top, p.frame.width(),
                                 p.frame.height() - in.top - in.bottom})
                  .intersection(table->convertRectTo({{0, 0}, size}, nullptr));
      if (shown.isNull() || shown.isEmpty()) continue;
    }
    for (const auto& bar : bars_) {
      if (backdrop) break;
      // A list's top under the status bar shows its backdrop there: its rows' texts and pictures
      // answer for themselves.
      if ((table || headerBackdrop) && bar.index == painted_.size()) continue;
      if (bar.index < painted_.size() &&
          (p.view->isDescendantOf(painted_[bar.index].view.get()) || partOfBar(i, bar)))
        continue;
      const plat::Rect under = shown.intersection(bar.rect);
      if (under.isNull() || under.width() < 4 || under.height() < 4) continue;
      if (bar.index < painted_.size() && bar.index < i) {
        // Laid after the bar: a text of the page on a bar not its own reads as cut by the bar's
        // edge or mixed into it, unless it brings a ground of its own (a badge, a toast's panel).
        if (text == texts_.end() || !std::dynamic_pointer_cast<plat::Label>(p.view)) continue;
        const plat::Rect on = text->rect.intersection(p.visible).intersection(bar.rect);
        if (on.isNull() || on.width() < 4 || on.height() < 4 || ownGround(i, bar.index, on)) continue;
        out.push_back({what + " is laid on the " + bar.name + ", which is not its own", ""});
        continue;
      }
      out.push_back({what + " lies under the " + bar.name, ""});
    }
  }
}

void TourInspector::overlaps(std::vector<TourFinding>& out) const {
  // Every text drawn once it is laid out, whatever drew it (a label, a segment, a view's own
  // drawing, an alert's panel); not what a field or a text view shows, which a hint laid over it
  // stands for while it is empty.
  const auto ownLayer = [](const Text& t) {
    return t.by != plat::DrawnBy::View && t.by != plat::DrawnBy::Placeholder;
  };
  std::vector<const Text*> labels;
  for (const auto& text : texts_)
    if (text.by != plat::DrawnBy::Placeholder && !painted_[text.index].visible.isEmpty() &&
        (ownLayer(text) || (!std::dynamic_pointer_cast<plat::TextField>(painted_[text.index].view) &&
                            !std::dynamic_pointer_cast<plat::TextView>(painted_[text.index].view))))
      labels.push_back(&text);
  for (std::size_t a = 0; a < labels.size(); ++a) {
    const auto& first = *labels[a];
    const plat::Rect ra = first.rect.intersection(painted_[first.index].visible);
    if (ra.isNull() || ra.isEmpty()) continue;
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      const auto& second = *labels[b];
      // An alert's or a menu's panel lies over the page: its words meet only each other.
      if (ownLayer(first) != ownLayer(second)) continue;
      const plat::Rect rb = second.rect.intersection(painted_[second.index].visible);
      if (rb.isNull() || rb.isEmpty()) continue;
      const plat::Rect both = ra.intersection(rb);
      if (both.isNull() || both.width() < 2 || both.height() < 2) continue;
      // Only what nothing shows through hides the first where they meet: through a veil, a
      // dialog's band or a toast's panel that carries the second, the two read as one jumble.
      const auto hides = [&](std::size_t under) {
        double through = 1;
        for (std::size_t k = under + 1; k < painted_.size() && through > 1 - kOpaque; ++k) {
          const auto& p = painted_[k];
          if (p.view->isDescendantOf(painted_[under].view.get()) || !p.visible.contains(both)) continue;
          const auto colour = p.view->backgroundColor();
          const double alpha =
              std::max(colour ? colour->alpha() : 0.0, pictureAlphaAt(*p.view, p.frame, both.center())) *
              p.alpha;
          through *= 1 - std::min(1.0, alpha);
        }
        return through <= 1 - kOpaque;
      };
      if (hides(first.index) || hides(second.index)) continue;
      // The same text drawn twice in one place reads as one.
      const double smaller = std::min(ra.width() * ra.height(), rb.width() * rb.height());
      if (first.text == second.text && both.width() * both.height() >= 0.8 * smaller) continue;
      out.push_back({name(first) + " and " + name(second) + " are drawn over each other", ""});
    }
  }
}

void TourInspector::cutsAndBreaks(std::vector<TourFinding>& out) const {
  for (const auto& text : texts_) {
    const auto& p = painted_[text.index];
    if (p.visible.isEmpty() || covered(text.index, p.visible)) continue;
    std::vector<plat::TextLine> lines;
    plat::Font font = plat::Font::systemFont(17);
    const auto label = std::dynamic_pointer_cast<plat::Label>(p.view);
    if (label) {
      lines = label->displayedLines();
      font = label->displayedFont();
    } else if (const auto textView = std::dynamic_pointer_cast<plat::TextView>(p.view);
               textView && !textView->text().empty()) {
      const auto in = textView->textContainerInset();
      lines = plat::TextMetrics::layout(
          textView->text(), textView->font(),
          textView->bounds().width() - in.left - in.right - 2 * plat::TextView::kPadding);
    }
    const std::u16string units = plat::text::toUTF16(text.text);
    for (std::size_t l = 0; l + 1 < lines.size(); ++l) {
      const std::size_t at = lines[l].range.location + lines[l].range.length;
      if (at > 0 && at < units.size() && isLatin(units[at - 1]) && isLatin(units[at]) &&
          lines[l + 1].range.location == at)
        out.push_back(
            {name(text) + " breaks a word inside (\"" + lines[l].text + "\" / \"" + lines[l + 1].text + "\")",
             ""});
    }
    if (!label || label->numberOfLines() != 1 || lines.size() != 1 || !lines[0].truncated ||
        text.text.find('\n') != std::string::npos)
      continue;
    const double whole = label->attributedText() ? plat::TextMetrics::width(*label->attributedText(), font)
                                                 : plat::TextMetrics::width(text.text, font);
    // The room up to the parent's edge, or to the next view beside it on its line.
    const auto parent = label->superview();
    if (!parent) continue;
    const plat::Rect own = label->frame();
    double end = parent->bounds().maxX();
    for (const auto& sibling : parent->subviews()) {
      if (sibling.get() == label.get() || !visibleView(*sibling)) continue;
      const plat::Rect f = sibling->frame();
      if (f.minX() >= own.maxX() - 1 && f.minY() < own.maxY() && f.maxY() > own.minY())
        end = std::min(end, f.minX());
    }
    if (whole <= end - own.minX())
      out.push_back({name(text) + " is cut to \"" + lines[0].text + "\" with room for it whole",
                     "\"" + text.text + "\" " + std::to_string(static_cast<int>(whole)) + " of " +
                         std::to_string(static_cast<int>(end - own.minX())) + " points"});
  }
}

namespace {

// The page that holds the view: the view of the nearest controller around it that is no child
// laid within another page's own view (none: the window's own views). A child made over part of
// its host's view (a tip, a panel) is the host's own; a child that fills the window (a player gone
// full screen) and a page a container shows (a pushed page, a tab's) stand for themselves.
const plat::View* pageHolding(const plat::View& view) {
  const plat::View* page = nullptr;
  plat::ViewController* controller = nullptr;
  for (const plat::View* v = &view; v && !page; v = v->superviewPtr())
    if (const auto c = v->viewController(); c && c->view().get() == v) {
      page = v;
      controller = c.get();
    }
  const auto fillsWindow = [](const plat::View& v) {
    const plat::Window* window = v.window();
    return window && v.convertRectTo(v.bounds(), nullptr).insetBy(-1, -1).contains(window->bounds());
  };
  for (plat::ViewController* host = controller ? controller->parentViewController() : nullptr;
       host && host->isViewLoaded() && !dynamic_cast<const plat::NavigationController*>(host) &&
       !dynamic_cast<const plat::TabBarController*>(host) && page->isDescendantOf(host->view().get()) &&
       !fillsWindow(*page);
       host = host->parentViewController())
    page = host->view().get();
  return page;
}

// How many pixels of the rectangle (in points) the frame's texts changed.
int inkedPixels(const plat::Image& with, const plat::Image& without, const plat::Rect& r) {
  int inked = 0;
  for (int y = std::max(0, static_cast<int>(r.minY() * kScale));
       y < std::min(with.pixelHeight(), static_cast<int>(std::ceil(r.maxY() * kScale))); ++y)
    for (int x = std::max(0, static_cast<int>(r.minX() * kScale));
         x < std::min(with.pixelWidth(), static_cast<int>(std::ceil(r.maxX() * kScale))); ++x)
      if (difference(with.pixelAt(x, y), without.pixelAt(x, y)) > 24) ++inked;
  return inked;
}

std::string pictureName(const plat::DrawnPicture& picture) {
  return "the picture " + (picture.name.empty() ? std::string("of a download") : picture.name) + " (" +
         picture.viewClass + ")";
}

}  // namespace

bool TourInspector::coverMeant(const plat::View* cover, plat::DrawnBy by, const plat::View& under,
                               bool backdrop) const {
  // The window's own layers lie over every page while they ask: an alert's or a sheet's panel, the
  // keyboard, the edit menu.
  if (by != plat::DrawnBy::View && by != plat::DrawnBy::Placeholder) return true;
  if (!cover || cover == &under) return false;
  // Art drawn as a ground (`backdrop`: a control's, art stretched over its place) lies under what
  // its view holds, as a button's ground under its title; what merely lies inside its rectangle is
  // laid over it.
  if (backdrop && cover->isDescendantOf(&under)) return true;
  // A sheet, a dialog, a HUD, a toast or a page presented over the page (one that is not, or one
  // presented before it).
  if (const plat::View* over = presentedBy(*cover);
      over && over != presentedBy(under) && !under.isDescendantOf(over))
    return true;
  // A bar over what scrolls under it is the bars' rule's to judge.
  if (const auto found = indexOf_.find(cover); found != indexOf_.end() && inAnyBar(found->second))
    return true;
  // Another page over the page (one pushed or shown over it, a page of a container laid over
  // another): the page under it is not on show.
  const plat::View* page = pageHolding(*cover);
  if (page && !under.isDescendantOf(page)) return true;
  // A search's results laid over the page it searches: the page under them is not on show there.
  if (inSearchResults(*cover) && !inSearchResults(under)) return true;
  // A web page over what its web view lays behind the page (the line naming who serves it), seen
  // only where the page is pulled away from its edge.
  for (const plat::View* v = &under; v; v = v->superviewPtr())
    if (const auto* web = dynamic_cast<const plat::WebView*>(v))
      return web->scrollView() && cover->isDescendantOf(web->scrollView().get()) &&
             !under.isDescendantOf(web->scrollView().get());
  // Nothing else of a page's own (its tip, its empty view, a panel), whatever its size, is meant to
  // lie over what it shows.
  return false;
}

bool TourInspector::drawnAsGround(const plat::DrawnPicture& picture, const plat::View& pictured,
                                  const plat::Rect& pictureRect) {
  // Background art, stretched over its place (a bar's ground, a field's frame, a control's), lies
  // under what is laid within it or held by its view by design; a picture kept at its own shape (a
  // face, a photo, a cover) is something to see, and what is laid within it or held over it by its
  // own view hides it.
  if (const auto* image = dynamic_cast<const plat::ImageView*>(&pictured))
    return drawnStretched(*image, pictureRect);
  if (dynamic_cast<const plat::Control*>(&pictured)) return true;
  // A view that draws its picture itself (a round face): ground only where the picture it asked by
  // name is art that stretches or is drawn far from its own shape. A download is a face or a photo.
  if (picture.name.empty()) return false;
  const plat::Image named = plat::Image::named(picture.name);
  if (named.isEmpty() || named.isResizable()) return !named.isEmpty();
  return drawnOutOfShape(named, picture.laidOut.isEmpty() ? pictureRect : picture.laidOut);
}

bool TourInspector::inSearchResults(const plat::View& view) {
  for (const plat::View* v = &view; v; v = v->superviewPtr())
    if (dynamic_cast<const plat::SearchResultsTableView*>(v)) return true;
  return false;
}

std::string TourInspector::coverName(const plat::DrawnFill& fill) const {
  return (fill.layer ? "a layer of " : "a view of ") + fill.viewClass;
}

void TourInspector::drawnOver(std::vector<TourFinding>& out) const {
  const plat::Rect screen = window_.bounds();
  for (const auto& text : texts_) {
    if (text.by != plat::DrawnBy::View && text.by != plat::DrawnBy::Placeholder) continue;
    const auto& drawn = record_.texts[text.drawn];
    const plat::View& view = *painted_[text.index].view;
    const plat::Rect r = text.rect.intersection(screen);
    if (r.isNull() || r.width() < 2 || r.height() < 2) continue;
    // Under a sheet's veil it is judged as any text of the page: the veil, the sheet's own, is meant
    // to lie over it, and anything else laid over it is not.
    const auto later = [&](const plat::DrawnFill& fill) { return fill.order > drawn.order; };
    // A layer of no view over any part of its words: no view of the page stands for it.
    bool found = false;
    for (const auto& fill : record_.fills) {
      const plat::Rect both = fill.rect.intersection(r);
      if (!later(fill) || !fill.layer || both.isNull() || both.width() < 2 || both.height() < 2 ||
          coverMeant(fill.view.lock().get(), fill.by, view, false))
        continue;
      out.push_back({name(text) + " is drawn over by " + coverName(fill), ""});
      found = true;
      break;
    }
    if (found) continue;
    // None of its letters shows though its ink, as faded as it is drawn, stands out from the
    // ground: something drawn after it lies over all of it.
    const double a = drawn.alpha * drawn.ink.alpha();
    const RGB ground{drawn.ground.red() * 255, drawn.ground.green() * 255, drawn.ground.blue() * 255};
    const RGB ink{drawn.ink.red() * 255, drawn.ink.green() * 255, drawn.ink.blue() * 255};
    double apart = 0;
    for (std::size_t c = 0; c < 3; ++c)
      apart += std::abs(ink[c] - ground[c]) * a;
    // A sliver a clip leaves of its lines (a row scrolled nearly out of its list) may hold no ink.
    const double line =
        drawn.lines.empty() ? drawn.laidOut.height() : drawn.laidOut.height() / drawn.lines.size();
    if (r.height() < 0.5 * line || r.width() < 0.5 * std::min(line, drawn.laidOut.width())) continue;
    if (apart < 60 || inkedPixels(with_, without_, r) >= 4) continue;
    // What lies over it, the last first.
    std::string over;
    bool meant = false;
    for (auto fill = record_.fills.rbegin(); fill != record_.fills.rend() && !meant; ++fill) {
      const plat::Rect both = fill->rect.intersection(r);
      if (!later(*fill) || both.isNull() || both.width() * both.height() < 0.5 * r.width() * r.height())
        continue;
      if (coverMeant(fill->view.lock().get(), fill->by, view, false))
        meant = true;
      else if (over.empty())
        over = coverName(*fill);
    }
    for (const auto& picture : record_.pictures) {
      const plat::Rect both = picture.rect.intersection(r);
      if (picture.order <= drawn.order || both.isNull() ||
          both.width() * both.height() < 0.5 * r.width() * r.height())
        continue;
      if (coverMeant(picture.view.lock().get(), picture.by, view, false))
        meant = true;
      else if (over.empty())
        over = pictureName(picture);
    }
    // Views that nothing shows through, whatever they drew.
    for (std::size_t j = text.index + 1; j < painted_.size() && !meant; ++j)
      if (painted_[j].visible.contains(r) && opacity(j) >= kOpaque &&
          !painted_[j].view->isDescendantOf(painted_[text.index].view.get()) &&
          coverMeant(painted_[j].view.get(), plat::DrawnBy::View, view, false))
        meant = true;
    if (meant) continue;
    out.push_back({name(text) + " is drawn over by " + (over.empty() ? "what is drawn after it" : over) +
                       ": none of its letters show",
                   ""});
  }
  for (const auto& picture : record_.pictures) {
    if (picture.by != plat::DrawnBy::View || picture.alpha < 0.5) continue;
    const auto view = picture.view.lock();
    if (!view || !indexOf_.contains(view.get())) continue;
    const plat::Rect r = picture.rect.intersection(screen);
    if (r.isNull() || r.width() < 3 || r.height() < 3) continue;
    // A backdrop the page's size lies under the page's content by design.
    if (r.width() * r.height() >= 0.25 * screen.width() * screen.height()) continue;
    // A picture laid over it in its place stands for it: a placeholder under the picture that
    // came, a picture changed for another.
    if (std::any_of(record_.pictures.begin(), record_.pictures.end(), [&](const plat::DrawnPicture& other) {
          const plat::Rect both = other.rect.intersection(r);
          return other.order > picture.order && !both.isNull() &&
                 both.width() * both.height() >= 0.8 * r.width() * r.height();
        }))
      continue;
    // Of points across it, how many a cover drawn after it hides where no cover is meant: a
    // point a meant cover holds (a sheet's panel over a corner) excuses that point, not the rest.
    const bool ground = drawnAsGround(picture, *view, r);
    constexpr int kSteps = 10;
    int hidden = 0;
    const plat::DrawnFill* top = nullptr;
    for (int sy = 0; sy < kSteps; ++sy)
      for (int sx = 0; sx < kSteps; ++sx) {
        const plat::Point at{r.minX() + (sx + 0.5) * r.width() / kSteps,
                             r.minY() + (sy + 0.5) * r.height() / kSteps};
        // What lies on top there, drawn last, is what a person sees (a page presented over a bar
        // laid over the picture).
        for (const auto& fill : std::ranges::reverse_view(record_.fills)) {
          if (fill.order <= picture.order || !fill.rect.contains(at)) continue;
          if (coverMeant(fill.view.lock().get(), fill.by, *view, ground) ||
              (ground && r.insetBy(-1, -1).contains(fill.rect)))
            break;
          if (!top) top = &fill;
          ++hidden;
          break;
        }
      }
    if (top && hidden * 2 >= kSteps * kSteps)
      out.push_back({pictureName(picture) + " is drawn over by " + coverName(*top), ""});
  }
}

bool TourInspector::scrollsTo(const plat::ScrollView& scroll, bool axisY, bool past,
                              const plat::Rect& laidOut) const {
  const plat::Size size = scroll.contentSize();
  // A list that does not scroll brings nothing it hides into its clip, whatever it holds. The
  // lottery's marquee, a strip the app slides its entries through by itself, brings them into its
  // window and out of it by design, as a switch's knob slides through its track: that strip, by
  // what it is and only while it slides; one whose entries stand still cuts them as any view does.
  if (!scroll.isScrollEnabled()) return sliding_.contains(&scroll);
  // Where the hidden part lies in what the list holds: within the content it scrolls over (its
  // size and insets), it comes into the clip as the list scrolls that way.
  constexpr double kEdge = 0.5;
  const plat::Rect in = scroll.convertRectFrom(laidOut, nullptr);
  const plat::EdgeInsets inset = scroll.contentInset();
  if (axisY) return past ? in.maxY() <= size.height + inset.bottom + kEdge : in.minY() >= -inset.top - kEdge;
  return past ? in.maxX() <= size.width + inset.right + kEdge : in.minX() >= -inset.left - kEdge;
}

std::string TourInspector::unexplainedCut(const plat::View& view, bool picture, const plat::Rect& shown,
                                          const plat::Rect& laidOut, double slackX, double slackY) const {
  struct Side {
    double cut;
    std::function<bool(const plat::Rect&)> at;  // whether the frame's edge on this side is the cut's
    bool axisY;                                 // a top or a bottom
    bool past;                                  // the far side: the right or the bottom
  };
  constexpr double kEdge = 0.5;
  const Side sides[] = {
      {shown.minX() - laidOut.minX() - slackX,
       [&](const plat::Rect& f) { return std::abs(f.minX() - shown.minX()) < kEdge; }, false, false},
      {laidOut.maxX() - shown.maxX() - slackX,
       [&](const plat::Rect& f) { return std::abs(f.maxX() - shown.maxX()) < kEdge; }, false, true},
      {shown.minY() - laidOut.minY() - slackY,
       [&](const plat::Rect& f) { return std::abs(f.minY() - shown.minY()) < kEdge; }, true, false},
      {laidOut.maxY() - shown.maxY() - slackY,
       [&](const plat::Rect& f) { return std::abs(f.maxY() - shown.maxY()) < kEdge; }, true, true},
  };
  const plat::Rect own = view.convertRectTo(view.bounds(), nullptr);
  for (const auto& side : sides) {
    if (side.cut <= 0) continue;
    // A picture cropped at its own view's frame, whatever clips there, is cropped to the view
    // that shows it (a picture filling its frame at its own aspect).
    if (picture && side.at(own)) continue;
    // The nearest view around it that clips at that edge: a label clips its own letters, a field
    // its own text.
    const plat::View* clipper = nullptr;
    bool moved = false;  // by a transform on the way: slid through the clip (a switch's knob)
    for (const plat::View* v = &view; v && !clipper; v = v->superviewPtr()) {
      const bool clips =
          v->clipsToBounds() ||
          (v == &view && (dynamic_cast<const plat::Label*>(v) || dynamic_cast<const plat::TextField*>(v)));
      if (clips && side.at(v->convertRectTo(v->bounds(), nullptr)))
        clipper = v;
      else if (!v->transform().isIdentity())
        moved = true;
    }
    if (moved) continue;
    if (!clipper) {
      // The window's edge: what lies past it is the bars' and the window's rules' to judge. A
      // clip inside the view's own frame is its drawing's own (a ring drawn as far as its value).
      if (side.at(window_.bounds()) || own.insetBy(-kEdge, -kEdge).contains(shown)) continue;
      return "a clip";
    }
    // A list scrolls what it holds out of its own clip, where it scrolls to what it hides; a
    // field scrolls its own text; a picture is cropped to the view that shows it.
    if (const auto* scroll = dynamic_cast<const plat::ScrollView*>(clipper);
        scroll && scrollsTo(*scroll, side.axisY, side.past, laidOut))
      continue;
    if (clipper == &view && (picture || dynamic_cast<const plat::TextField*>(clipper))) continue;
    return clipper == &view ? "its own bounds" : "the clip of " + clipper->className();
  }
  return "";
}

void TourInspector::clipCuts(std::vector<TourFinding>& out) const {
  for (const auto& text : texts_) {
    if (text.by != plat::DrawnBy::View && text.by != plat::DrawnBy::Placeholder) continue;
    const auto& drawn = record_.texts[text.drawn];
    if (drawn.rect.isEmpty() || onSlidPage(text.index)) continue;
    // A line's box holds room over its capitals and under its baseline that no letter fills
    // all of: a quarter of the font each way.
    const double lineHeight =
        drawn.lines.empty() ? drawn.laidOut.height() : drawn.laidOut.height() / drawn.lines.size();
    const double slack = lineHeight / 1.2 * 0.25;
    const std::string cut =
        unexplainedCut(*painted_[text.index].view, false, drawn.rect, drawn.laidOut, 1.0, slack);
    if (!cut.empty()) out.push_back({name(text) + " is cut by " + cut, ""});
  }
  for (const auto& picture : record_.pictures) {
    if (picture.by != plat::DrawnBy::View || picture.rect.isEmpty()) continue;
    const auto view = picture.view.lock();
    if (!view || !indexOf_.contains(view.get()) || onSlidPage(indexOf_.at(view.get()))) continue;
    const std::string cut = unexplainedCut(*view, true, picture.rect, picture.laidOut,
                                           std::max(1.0, picture.laidOut.width() * 0.1),
                                           std::max(1.0, picture.laidOut.height() * 0.1));
    if (!cut.empty()) out.push_back({pictureName(picture) + " is cut by " + cut, ""});
  }
}

void TourInspector::contrasts(std::vector<TourFinding>& out) const {
  for (const auto& text : texts_) {
    const auto& p = painted_[text.index];
    const plat::Rect r = p.visible.intersection(window_.bounds());
    if (r.isNull() || r.isEmpty()) continue;
    // A page waiting under a sheet's or a dialog's veil is not read while the sheet asks: the veil
    // dims it on purpose, and its letters are judged where the page shows alone. What is seen
    // through the sheet's own band, and the sheet's own texts, are judged as drawn.
    if (covered(text.index, r) || (waitsUnderSheet(text.index, r) && !underBand(text.index, r))) continue;
    // A page slid aside shows the edge of what it holds by design: a text cut there is not read.
    if (onSlidPage(text.index) && !window_.bounds().contains(p.frame)) continue;
    const auto over = coverAfter(text.index, r);
    std::optional<double> ratio;
    // Its box first; a text drawn outside the box its view gives is measured on the whole view.
    const plat::Rect box = text.rect.intersection(r);
    auto measured = box.isNull() ? std::nullopt : contrastOnGround(with_, without_, box, over);
    if (!measured) measured = contrastOnGround(with_, without_, r, over);
    if (measured) {
      ratio = measured;
    } else if (const auto label = std::dynamic_pointer_cast<plat::Label>(p.view);
               label && !label->attributedText()) {
      // No pixel changed: the text is drawn in the colour of what is behind it.
      const plat::Color ink = label->currentTextColor();
      if (ink.alpha() < 0.5) continue;
      const auto behind =
          without_.pixelAt(static_cast<int>(r.midX() * kScale), static_cast<int>(r.midY() * kScale));
      const double measured = contrast({ink.red() * 255, ink.green() * 255, ink.blue() * 255}, rgb(behind));
      if (measured < 1.2) ratio = measured;
    }
    if (ratio && *ratio < kLeast)
      out.push_back({name(text) + " has a contrast below " + ratioText(kLeast).substr(0, 1) +
                         ":1 against what is behind it",
                     "\"" + text.text + "\" " + ratioText(*ratio)});
  }
}

// The status bar's clock is drawn in the ink of the style the page asks for, as on the phone:
// a page that asks for dark ink over a dark top, or light ink over a light one, shows a clock
// that cannot be read. Its ground is the strip beside the clock, the worst quarter of it.
void TourInspector::statusBarInk(std::vector<TourFinding>& out) const {
  if (plat::Application::shared().isStatusBarHidden()) return;
  const plat::Color colour = plat::ScreenRenderer::statusBarInk(window_);
  const RGB ink{colour.red() * 255, colour.green() * 255, colour.blue() * 255};
  const plat::Rect screen = window_.bounds();
  const double clockHalf = 30;  // the clock's half width, with room
  std::vector<double> ratios;
  for (int y = 0; y < static_cast<int>(plat::Application::kStatusBarHeight * kScale); ++y)
    for (int x = 0; x < with_.pixelWidth(); ++x) {
      if (std::abs((x + 0.5) / kScale - screen.width() / 2) < clockHalf) continue;
      const double back = luminance(with_.pixelAt(x, y)), lit = luminance(ink);
      ratios.push_back((std::max(lit, back) + 0.05) / (std::min(lit, back) + 0.05));
    }
  if (ratios.empty()) return;
  const auto quarter = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 4);
  std::nth_element(ratios.begin(), quarter, ratios.end());
  if (*quarter < kLeast)
    out.push_back({std::string("the status bar's ") + (colour.red() > 0.5 ? "light" : "dark") +
                       " clock, in the style the page asks for, has a contrast below 3:1 against the page "
                       "under it",
                   ratioText(*quarter)});
}

// A page that shows the platform's navigation bar is no full-screen page: the phone shows its
// status bar above it. A status bar left hidden (by a full-screen page gone before it) puts the
// bar at the window's top, the page 20 points up and the clock away.
void TourInspector::statusBarHiddenOverABar(std::vector<TourFinding>& out) const {
  if (!plat::Application::shared().isStatusBarHidden()) return;
  for (const auto& bar : bars_)
    if (bar.index < painted_.size() && bar.name == "navigation bar" && bar.rect.minY() < 1) {
      out.push_back(
          {"the status bar is hidden over a page that shows its navigation bar, at the window's top", ""});
      return;
    }
}

void TourInspector::barIcons(std::vector<TourFinding>& out) const {
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto button = std::dynamic_pointer_cast<plat::Button>(painted_[i].view);
    if (!button || button->currentImage().isEmpty() || !button->currentTitle().empty()) continue;
    // The platform's navigation bar or toolbar, or a screen's own bar, that holds the button.
    const Bar* holder = nullptr;
    for (const auto& b : bars_)
      if (b.index < painted_.size() && partOfBar(i, b) &&
          !dynamic_cast<const plat::TabBar*>(painted_[b.index].view.get()))
        holder = &b;
    const plat::Rect r = painted_[i].visible.intersection(window_.bounds());
    if (!holder || r.isNull() || r.isEmpty() || covered(i, r) || waitsUnderSheet(i, r)) continue;
    const double least = inactive(i) ? kLeastDisabled : kLeast;
    const plat::ViewPtr bar = painted_[holder->index].view;
    // The bar's colour: what most of its pixels show.
    const plat::Rect barRect = bar->convertRectTo(bar->bounds(), nullptr);
    std::map<std::array<std::uint8_t, 3>, int> counts;
    for (int y = static_cast<int>(barRect.minY() * kScale); y < static_cast<int>(barRect.maxY() * kScale);
         y += 3)
      for (int x = static_cast<int>(barRect.minX() * kScale); x < static_cast<int>(barRect.maxX() * kScale);
           x += 3)
        if (x >= 0 && y >= 0 && x < with_.pixelWidth() && y < with_.pixelHeight()) {
          const auto px = with_.pixelAt(x, y);
          ++counts[{px[0], px[1], px[2]}];
        }
    if (counts.empty()) continue;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::array<std::uint8_t, 4> back{most->first[0], most->first[1], most->first[2], 255};
    // The icon's ink: its pixels furthest from the bar's colour.
    std::vector<std::pair<int, RGB>> ink;
    for (int y = static_cast<int>(r.minY() * kScale); y < static_cast<int>(r.maxY() * kScale); ++y)
      for (int x = static_cast<int>(r.minX() * kScale); x < static_cast<int>(r.maxX() * kScale); ++x)
        if (x >= 0 && y >= 0 && x < with_.pixelWidth() && y < with_.pixelHeight()) {
          const auto px = with_.pixelAt(x, y);
          if (const int d = difference(px, back); d > 0) ink.push_back({d, rgb(px)});
        }
    double ratio = 1;
    if (!ink.empty()) {
      std::sort(ink.begin(), ink.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      const std::size_t n = std::max<std::size_t>(1, ink.size() / 20);
      RGB mean{};
      for (std::size_t k = 0; k < n; ++k)
        for (std::size_t c = 0; c < 3; ++c)
          mean[c] += ink[k].second[c] / double(n);
      ratio = contrast(mean, rgb(back));
    }
    if (ratio < least)
      out.push_back({"the icon " + button->currentImage().name() + " (Button) has a contrast below " +
                         ratioText(least).substr(0, 1) + ":1 against its " + holder->name +
                         (least < kLeast ? " though disabled" : ""),
                     ratioText(ratio)});
  }
}

// Whether painted_[j], a view with an opaque colour of its own (a box, a badge, a label on its own
// ground), lies over part of the text at r (not the text's own parts, nor one that holds the whole
// text, nor a panel laid over the page).
bool TourInspector::opaqueOver(std::size_t j, std::size_t textIndex, const plat::Rect& r) const {
  const auto& v = painted_[j].view;
  // Its own colour or a button's picture stretched over it (a badge's ground), whatever view it
  // is; an image view's picture is judged by its pixels (picturesOverTexts).
  if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(v);
      image && !image->currentImage().isEmpty())
    return false;
  if (opacity(j) < kOpaque || v->isDescendantOf(painted_[textIndex].view.get())) return false;
  const plat::Rect both = painted_[j].visible.intersection(r);
  if (both.isNull() || both.width() < 2 || both.height() < 2 || painted_[j].visible.contains(r)) return false;
  // Only a sheet's, an alert's or a dialog's panel presented over the page hides part of its
  // texts on purpose. Anything else over part of a text (a badge with its own "3" over "我的鲜花",
  // a box, a panel of the page's own) hides part of its words.
  return !(presented(*v) && !presented(*painted_[textIndex].view));
}

// An opaque view painted after the text that alone covers all of it and is not meant to lie over
// the page (see coverMeant), whatever its size: what a person sees there is that view in place of
// the words.
std::optional<std::size_t> TourInspector::coverLaidOver(std::size_t textIndex, const plat::Rect& r) const {
  if (textIndex == 0) return std::nullopt;
  const plat::View& under = *painted_[textIndex].view;
  for (std::size_t j = textIndex + 1; j < painted_.size(); ++j) {
    const auto& p = painted_[j];
    if (p.view->isDescendantOf(&under) || !p.visible.contains(r) || opacity(j) < kOpaque ||
        coverMeant(p.view.get(), plat::DrawnBy::View, under, false))
      continue;
    return j;
  }
  return std::nullopt;
}

// A picture painted after a text with ink over it hides part of it (a chevron over "展开"). A
// button's own picture and title are drawn in an order of the button's: its picture counts
// wherever it comes, and the pixels tell which lies on top.
void TourInspector::picturesOverTexts(std::vector<TourFinding>& out) const {
  for (const auto& text : texts_) {
    // An alert, a sheet or a menu the window draws lies over every view: no picture is over it.
    if (text.by == plat::DrawnBy::Alert || text.by == plat::DrawnBy::ActionSheet ||
        text.by == plat::DrawnBy::Menu)
      continue;
    const plat::Rect r = text.rect.intersection(painted_[text.index].visible);
    if (r.isNull() || r.isEmpty()) continue;
    if (covered(text.index, r)) {
      // Hidden whole by a view laid on the text (a badge over "鲜花", a page's tip over its list),
      // not a page over a page.
      if (const auto over = coverLaidOver(text.index, r))
        out.push_back(
            {"a view of " + painted_[*over].view->className() + " is laid opaque over " + name(text), ""});
      continue;
    }
    // Whatever drew an opaque fill after the text over part of it (a view's own drawing, its
    // ground, a picture stretched over it) hides that part, as opaqueOver judges a view's ground; a
    // layer over any part of it is drawnOver's.
    const plat::View& textView = *painted_[text.index].view;
    const auto partly =
        std::find_if(record_.fills.begin(), record_.fills.end(), [&](const plat::DrawnFill& fill) {
          const plat::Rect both = fill.rect.intersection(r);
          const auto v = fill.view.lock();
          return fill.order > record_.texts[text.drawn].order && fill.by == plat::DrawnBy::View &&
                 !fill.layer && !both.isNull() && both.width() >= 2 && both.height() >= 2 &&
                 !fill.rect.contains(r) && v && !v->isDescendantOf(&textView) &&
                 !(presented(*v) && !presented(textView));
        });
    if (partly != record_.fills.end()) {
      out.push_back({coverName(*partly) + " is laid opaque over " + name(text), ""});
      continue;
    }
    plat::ViewPtr button;
    for (auto up = painted_[text.index].view; up && !button; up = up->superview())
      if (std::dynamic_pointer_cast<plat::Button>(up)) button = up;
    for (std::size_t j = 0; j < painted_.size(); ++j) {
      // Any opaque view laid after the text over part of it hides that part as a picture does
      // (a badge, a box of colour); one over all of it is a cover, judged as such.
      if (j > text.index && opaqueOver(j, text.index, r)) {
        out.push_back(
            {"a view of " + painted_[j].view->className() + " is laid opaque over " + name(text), ""});
        break;
      }
      const auto image = std::dynamic_pointer_cast<plat::ImageView>(painted_[j].view);
      if (!image || image->currentImage().isEmpty() ||
          (j <= text.index && !(button && image->isDescendantOf(button.get()))))
        continue;
      const plat::Rect drawn = pictureRect(*image, painted_[j].frame);
      const plat::Rect both = drawn.intersection(painted_[j].visible).intersection(r);
      if (both.isNull() || both.width() < 2 || both.height() < 2) continue;
      // A presented panel's backdrop (a sheet's frame) carries texts or controls of its own: the
      // page under it is meant to be hidden there, by it and by what it carries.
      if (presented(*image) && !presented(*painted_[text.index].view) &&
          carriesOwnParts(j, drawn.intersection(painted_[j].visible)))
        break;
      // Under the text, a picture that holds all of it is its backdrop (a button's background).
      const bool over = j > text.index;
      if (!over && drawn.contains(r)) continue;
      if (!meetsText(*image, drawn, both, over, with_, without_)) continue;
      // A picture that wholly covers the text on purpose (a page over the page) hides it as a cover.
      if (covered(text.index, r)) break;
      out.push_back({"the picture " +
                         (image->currentImage().name().empty() ? std::string("of a download")
                                                               : image->currentImage().name()) +
                         " (" + image->className() + ") is drawn over " + name(text),
                     ""});
      break;
    }
  }
}

// Nothing on show but the bars: no text, picture, control or page outside them.
// A tap in the middle of a field on show, as the window would deliver it: it must reach the
// field (or what lies inside it), and no tap recogniser of the page may take it from the field
// first. A control laid over the field takes such a tap on purpose (a search field that opens
// the search page).
void TourInspector::untappedFields(std::vector<TourFinding>& out) const {
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto& view = painted_[i].view;
    const auto field = std::dynamic_pointer_cast<plat::TextField>(view);
    const auto textView = std::dynamic_pointer_cast<plat::TextView>(view);
    if (!(field && field->isEnabled()) && !(textView && textView->isEditable())) continue;
    const plat::Rect r = painted_[i].visible.intersection(window_.bounds());
    // A page waiting under a sheet is not tapped while the sheet asks.
    if (r.isNull() || r.width() < 4 || r.height() < 4 || covered(i, r) || waitsUnderSheet(i, r) ||
        inAnyBar(i))
      continue;
    const auto named =
        std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) { return t.index == i; });
    const std::string what =
        named != texts_.end() ? name(*named) : "an empty " + std::string(view->className());
    plat::Touch touch(0, {r.midX(), r.midY()}, plat::Duration::zero());
    plat::Event event;
    const plat::ViewPtr hit = window_.hitTest(touch.windowLocation(), &event);
    touch.setView(hit, &window_);
    const auto inField = [&](const plat::View* v) {
      for (; v; v = v->superviewPtr())
        if (v == view.get()) return true;
      return false;
    };
    if (!inField(hit.get())) {
      // A layer over the field (a menu's or a popover's ground) may take the tap to close:
      // only a tap tried on it tells, whatever recognisers it has (one may do nothing). A layer
      // the tap neither closes nor moves out of the way, whatever its class, is only in the way.
      // A control about the field's size laid over it takes its tap on purpose (a search field
      // that opens the search page); a wider one (a clear button across the page) is tried like
      // any layer.
      const auto* control = dynamic_cast<const plat::Control*>(hit.get());
      if (control && control->isEnabled()) {
        const plat::Rect over =
            control->convertRectTo(control->bounds(), nullptr).intersection(window_.bounds());
        if (!over.isNull() && over.width() * over.height() <= 3 * r.width() * r.height()) continue;
      }
      const bool layer = hit && closesOnTap_ && closesOnTap_(hit, {r.midX(), r.midY()});
      if (!layer)
        out.push_back({what + " is not reached by a tap in its middle",
                       "the tap goes to " + (hit ? hit->className() : std::string("nothing"))});
      continue;
    }
    for (const auto& g : window_.recognizersFor(hit.get(), touch)) {
      const auto* tap = dynamic_cast<const plat::TapGestureRecognizer*>(g.get());
      if (!tap || !tap->cancelsTouchesInView() || tap->numberOfTapsRequired() != 1 ||
          inField(g->view().get()))
        continue;
      out.push_back({what + " loses a tap in its middle to a tap recogniser of " +
                         (g->view() ? g->view()->className() : std::string("the page")),
                     ""});
      break;
    }
  }
}

// A button on show that a tap reaches and that has no action for it: the tap does nothing. A
// button that only shows something (a kind, a size) takes no touches, so the tap is its row's.
void TourInspector::deadButtons(std::vector<TourFinding>& out) const {
  // A bar's item button always forwards to its item: it is dead when the item has no action.
  std::set<const plat::View*> idleItems;
  const auto collect = [&](const std::vector<plat::BarButtonItemPtr>& items) {
    for (const auto& item : items)
      if (item && !item->customView() && !item->hasAction() &&
          item->systemItem() != plat::BarButtonItem::SystemItem::FlexibleSpace &&
          item->systemItem() != plat::BarButtonItem::SystemItem::FixedSpace)
        idleItems.insert(item->barView().get());
  };
  for (const auto& p : painted_) {
    if (const auto bar = std::dynamic_pointer_cast<plat::NavigationBar>(p.view); bar && bar->topItem()) {
      collect(bar->topItem()->leftBarButtonItems());
      collect(bar->topItem()->rightBarButtonItems());
    } else if (const auto toolbar = std::dynamic_pointer_cast<plat::Toolbar>(p.view)) {
      collect(toolbar->items());
    }
  }
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto button = std::dynamic_pointer_cast<plat::Button>(painted_[i].view);
    if (!button || !button->isEnabled()) continue;
    const plat::Rect r = painted_[i].visible.intersection(window_.bounds());
    if (r.isNull() || r.width() < 4 || r.height() < 4 || covered(i, r)) continue;
    // A backdrop over the status bar only keeps taps there from the page under it.
    if (!bars_.empty() && bars_.front().index == painted_.size() && bars_.front().rect.contains(r)) continue;
    plat::Event event;
    if (window_.hitTest({r.midX(), r.midY()}, &event) != button) continue;
    if ((button->actionCount(plat::kAllTouchEvents) > 0 && !idleItems.contains(button.get())) ||
        !button->gestureRecognizers().empty())
      continue;
    std::string what = "a button";
    if (const std::string picture = button->currentImage().name(); !picture.empty())
      what += " showing " + picture;
    if (const std::string title = button->currentTitle(); !title.empty() && known_.isShippedAsIs(title))
      what += " \"" + title + "\"";
    out.push_back({what + " of " + ownerOf(*button) + " does nothing on a tap", ""});
  }
}

// Whether the window shows one colour all over the rectangle (as drawn, its texts and all).
bool TourInspector::uniform(const plat::Rect& r) const {
  const int x0 = std::max(0, static_cast<int>(r.minX() * kScale)),
            y0 = std::max(0, static_cast<int>(r.minY() * kScale));
  const int x1 = std::min(with_.pixelWidth(), static_cast<int>(r.maxX() * kScale));
  const int y1 = std::min(with_.pixelHeight(), static_cast<int>(r.maxY() * kScale));
  if (x1 <= x0 || y1 <= y0) return false;
  const auto first = with_.pixelAt((x0 + x1) / 2, (y0 + y1) / 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (difference(with_.pixelAt(x, y), first) > 24) return false;
  return true;
}

// A picture laid out that never came: an image view of a picture's size on show with no
// picture and no colour of its own (a row's avatar emptied on a redraw), and a button with no
// title and no picture that is not laid over what it stands for (an action whose icon never
// came, a blue box where a title belongs).
void TourInspector::emptyPictures(std::vector<TourFinding>& out) const {
  const plat::Rect screen = window_.bounds();

  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto& p = painted_[i];
    const plat::Rect r = p.visible.intersection(screen);
    if (r.isNull() || r.width() < 16 || r.height() < 16 ||
        r.width() * r.height() > screen.width() * screen.height() / 4 || covered(i, r))
      continue;
    if (const auto image = std::dynamic_pointer_cast<plat::ImageView>(p.view)) {
      // A picture's place is about square (an avatar, an icon, a cover); a strip is a ground.
      if (r.width() > 2 * r.height() || r.height() > 2 * r.width()) continue;
      const auto colour = p.view->backgroundColor();
      if (!image->currentImage().isEmpty() || (colour && colour->alpha() > 0.05) ||
          std::any_of(p.view->subviews().begin(), p.view->subviews().end(),
                      [](const plat::ViewPtr& v) { return visibleView(*v); }) ||
          image->isAnimating())
        continue;
      out.push_back({"an image view of " + ownerOf(*p.view) + " is laid out for a picture and shows none",
                     std::to_string(static_cast<int>(r.minX())) + "," +
                         std::to_string(static_cast<int>(r.minY())) + " " +
                         std::to_string(static_cast<int>(r.width())) + "x" +
                         std::to_string(static_cast<int>(r.height()))});
    } else if (const auto button = std::dynamic_pointer_cast<plat::Button>(p.view)) {
      // What its place shows, as drawn: a figure, a title or a drawing under it is something
      // to tap; one colour all over is nothing. Under a sheet's veil, dimmed on purpose, the page
      // is not tapped while the sheet asks: its buttons are judged where it shows alone.
      if (!button->currentTitle().empty() || waitsUnderSheet(i, r) ||
          !uniform(r.insetBy(std::min(4.0, r.width() / 4), std::min(4.0, r.height() / 4))))
        continue;
      const std::string where = button->className() + " at " + std::to_string(static_cast<int>(r.minX())) +
                                "," + std::to_string(static_cast<int>(r.minY())) + " " +
                                std::to_string(static_cast<int>(r.width())) + "x" +
                                std::to_string(static_cast<int>(r.height()));
      const bool grounded = !button->currentImage().isEmpty() ||
                            !button->currentBackgroundImage().isEmpty() ||
                            (button->backgroundColor() && button->backgroundColor()->alpha() > 0.05);
      if (grounded) {
        // A box too small for a title is a mark of its own (an empty check box).
        if (r.width() >= 30 && r.height() >= 24)
          out.push_back({"a button of " + ownerOf(*button) +
                             " shows a plain box and no title or figure (a blank button)",
                         where});
      } else if (button->actionCount(plat::kAllTouchEvents) > 0) {
        out.push_back(
            {"a button of " + ownerOf(*button) + " shows nothing to tap (no title, no picture)", where});
      }
    }
  }
}

// Nothing on show but the bars, or but one button (a page of one locate button on white): a
// button alone is something to do, not something to read.
void TourInspector::blankPage(std::vector<TourFinding>& out) const {
  const plat::Rect screen = window_.bounds();
  std::set<const plat::View*> buttons;
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const auto& p = painted_[i];
    const plat::Rect r = p.visible.intersection(screen);
    if (r.isNull() || r.width() < 2 || r.height() < 2 || isBar(*p.view) || inAnyBar(i) ||
        std::any_of(bars_.begin(), bars_.end(), [&](const Bar& bar) { return bar.index == i; }))
      continue;
    // A button that takes no touches only shows something (a figure): it is content.
    const plat::View* button = nullptr;
    for (const plat::View* up = p.view.get(); up && !button; up = up->superview().get())
      if (dynamic_cast<const plat::Button*>(up) && up->isUserInteractionEnabled()) button = up;
    const bool shows =
        std::any_of(texts_.begin(), texts_.end(), [&](const Text& t) { return t.index == i; }) ||
        !p.view->displayText().empty() ||
        [&] {
          const auto image = std::dynamic_pointer_cast<plat::ImageView>(p.view);
          return image && !image->currentImage().isEmpty();
        }() ||
        [&] {
          const auto b = std::dynamic_pointer_cast<plat::Button>(p.view);
          return b && (!b->currentTitle().empty() || !b->currentImage().isEmpty() ||
                       !b->currentBackgroundImage().isEmpty());
        }() ||
        (std::dynamic_pointer_cast<plat::Control>(p.view) &&
         !std::dynamic_pointer_cast<plat::Button>(p.view));
    if (!shows) continue;
    if (!button) return;
    buttons.insert(button);
    if (buttons.size() > 1) return;
  }
  out.push_back({buttons.empty() ? "shows nothing but its bars (a blank page)"
                                 : "shows nothing but its bars and one button (a blank page)",
                 ""});
}

bool TourInspector::inControl(const plat::View& view) {
  // A control lays its title out with its picture and insets: the control's own layout.
  for (const plat::View* up = view.superviewPtr(); up; up = up->superviewPtr())
    if (dynamic_cast<const plat::Control*>(up)) return true;
  return false;
}

bool TourInspector::inBar(std::size_t index) const {
  if (inAnyBar(index)) return true;
  for (const plat::View* up = painted_[index].view.get(); up; up = up->superviewPtr())
    if (isBar(*up)) return true;
  return false;
}

namespace {

bool saysNothingHere(const std::string& text) {
  return (text.starts_with("暂无") && plat::text::utf16Length(text) > 2) ||
         text.find("还没有") != std::string::npos || (text.starts_with("无") && text.ends_with("结果"));
}

}  // namespace

void TourInspector::emptyBesideRows(std::vector<TourFinding>& out) const {
  const plat::Rect screen = window_.bounds();
  const auto onShow = [&](std::size_t i) {
    const plat::Rect r = painted_[i].visible.intersection(screen);
    return !r.isNull() && r.width() >= 2 && r.height() >= 2 && painted_[i].alpha >= 0.05;
  };
  const auto textOnShowIn = [&](const plat::View& holder) -> const Text* {
    for (const auto& t : texts_)
      if (t.by == plat::DrawnBy::View && onShow(t.index) && painted_[t.index].view->isDescendantOf(&holder) &&
          !covered(t.index, painted_[t.index].visible))
        return &t;
    return nullptr;
  };
  const auto isEmptyKind = [](const plat::View& v) {
    return v.className().find("Empty") != std::string::npos;
  };
  const auto inCell = [](const plat::View& v) -> const plat::View* {
    for (const plat::View* up = &v; up; up = up->superviewPtr())
      if (dynamic_cast<const plat::TableViewCell*>(up) || dynamic_cast<const plat::CollectionViewCell*>(up))
        return up;
    return nullptr;
  };
  // The rows on show, each with its list: a cell of a list holding a text, not the list's own
  // empty row.
  struct Row {
    const plat::View* cell;
    const plat::View* list;
    plat::Rect listRect;
  };
  std::vector<Row> rows;
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const plat::View& v = *painted_[i].view;
    if ((!dynamic_cast<const plat::TableViewCell*>(&v) &&
         !dynamic_cast<const plat::CollectionViewCell*>(&v)) ||
        isEmptyKind(v) || !onShow(i) || !textOnShowIn(v))
      continue;
    const plat::View* list = v.superviewPtr();
    while (list && !dynamic_cast<const plat::ScrollView*>(list))
      list = list->superviewPtr();
    if (!list) continue;
    const auto found = indexOf_.find(list);
    if (found == indexOf_.end()) continue;
    rows.push_back({&v, list, painted_[found->second].visible});
  }
  if (rows.empty()) return;
  // An empty state: a view the page shows for a list with nothing in it (its class says so), or
  // the words a page writes outside any row to say its list holds nothing: "暂无…", "…还没有…"
  // (暂时还没有问题, 还没有人点赞, 你还没有发过帖子), "无结果". A tip or a dialog passing over the
  // page says what it says of the moment, not of the list.
  for (std::size_t i = 0; i < painted_.size(); ++i) {
    const plat::View& v = *painted_[i].view;
    if (!onShow(i)) continue;
    std::string words;
    if (isEmptyKind(v) && !(v.superviewPtr() && isEmptyKind(*v.superviewPtr()))) {
      const Text* t = textOnShowIn(v);
      if (!t) continue;
      words = t->text;
    } else if (const auto* t = [&]() -> const Text* {
                 for (const auto& text : texts_)
                   if (text.index == i && text.by == plat::DrawnBy::View) return &text;
                 return nullptr;
               }();
               t && saysNothingHere(t->text) && !inCell(v) && !passingLayerOf(v) &&
               !covered(i, painted_[i].visible)) {
      words = t->text;
    } else {
      continue;
    }
    const plat::Rect r = painted_[i].visible;
    // An empty row stands for its section: the rows of another section are not its list's.
    const auto section = [](const plat::View& cell) -> std::optional<long> {
      const auto* row = dynamic_cast<const plat::TableViewCell*>(&cell);
      if (!row) return std::nullopt;
      for (plat::View* up = cell.superviewPtr(); up; up = up->superviewPtr())
        if (auto* table = dynamic_cast<plat::TableView*>(up)) {
          const auto at = table->indexPathForCell(*row);
          return at ? std::optional<long>(static_cast<long>(at->section)) : std::nullopt;
        }
      return std::nullopt;
    };
    const auto ownSection = section(v);
    for (const auto& row : rows) {
      if (v.isDescendantOf(row.cell) || row.cell->isDescendantOf(&v) || !row.listRect.intersects(r) ||
          pageHolding(v) != pageHolding(*row.cell) || (ownSection && section(*row.cell) != ownSection))
        continue;
      out.push_back(
          {"an empty state (" + v.className() + ": \"" + words + "\") is on show beside the rows of its list",
           ""});
      break;
    }
  }
}

void TourInspector::offCentre(std::vector<TourFinding>& out) const {
  for (const auto& t : texts_) {
    if (t.by != plat::DrawnBy::View) continue;
    const auto& p = painted_[t.index];
    const auto label = std::dynamic_pointer_cast<plat::Label>(p.view);
    if (!label || label->textAlignment() != plat::TextAlignment::Center || p.visible.isEmpty() ||
        covered(t.index, p.visible) || inBar(t.index) || inControl(*label))
      continue;
    // The room it is centred in: the nearest view around it wider than it (a frame of its width
    // that holds it only carries it there), and the nearest such whose edges show: a frame drawn
    // as what lies behind it, with no edge of its own, is no room a person sees, up to the page.
    const auto edgesShow = [](const plat::View& v) {
      if (v.layer().borderWidth() > 0) return true;
      const auto& ground = v.backgroundColor();
      if (!ground || ground->alpha() < 0.05) return false;
      for (const plat::View* up = v.superviewPtr(); up; up = up->superviewPtr())
        if (const auto& behind = up->backgroundColor(); behind && behind->alpha() >= 0.05)
          return !(*behind == *ground);
      return true;
    };
    const plat::View* nearest = label->superviewPtr();
    while (nearest && nearest->bounds().width() <= p.frame.width() + 1)
      nearest = nearest->superviewPtr();
    const plat::View* seen = nearest;
    while (seen && !edgesShow(*seen) && !seen->viewController() && seen->superviewPtr())
      seen = seen->superviewPtr();
    // Off the middle of the room, where it is meant for the middle: it spans most of the room's
    // width, and nothing else on show shares its line there.
    const auto offIn = [&](const plat::View* room) -> std::optional<TourFinding> {
      if (!room) return std::nullopt;
      const auto found = indexOf_.find(room);
      if (found == indexOf_.end()) return std::nullopt;
      const plat::Rect roomRect = painted_[found->second].frame;
      if (p.frame.width() < roomRect.width() / 2) return std::nullopt;
      for (std::size_t j = 0; j < painted_.size(); ++j) {
        const auto& other = painted_[j];
        if (j == t.index || other.visible.isEmpty() || !other.view->isDescendantOf(room) ||
            label->isDescendantOf(other.view.get()))
          continue;
        // Anything on its line beside it (a divider, a picture, a button) makes it a column's.
        const plat::Rect f = other.visible;
        if (f.minY() < t.rect.maxY() && f.maxY() > t.rect.minY() &&
            (f.maxX() <= t.rect.minX() + 1 || f.minX() >= t.rect.maxX() - 1))
          return std::nullopt;
      }
      const double off = std::abs(p.frame.midX() - roomRect.midX());
      if (off <= 8) return std::nullopt;
      return TourFinding{name(t) + " is centred " + std::to_string(static_cast<int>(std::lround(off))) +
                             " points off the middle of what holds it",
                         "centred in " + std::to_string(static_cast<int>(p.frame.width())) + " of " +
                             std::to_string(static_cast<int>(roomRect.width())) + " points"};
    };
    if (auto finding = offIn(nearest)) {
      out.push_back(std::move(*finding));
    } else if (seen != nearest) {
      if (auto inSeen = offIn(seen)) out.push_back(std::move(*inSeen));
    }
  }
}
