#include "platform/screen/ScreenRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/base/TypeMemo.h"
#include "platform/dispatch/Clock.h"
#include "platform/image/CairoCanvas.h"
#include "platform/image/CairoSurface.h"
#include "platform/screen/AlertLayout.h"
#include "platform/screen/CairoGraphicsContext.h"
#include "platform/screen/FramePng.h"
#include "platform/screen/FrameRecorder.h"
#include "platform/screen/KeyboardLayout.h"
#include "platform/screen/Painting.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/FrameMoment.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuLayout.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

using namespace paint;

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

const Color kSeparator = Color::rgb255(200, 199, 204);
const Color kBarBackground = Color::rgb255(247, 247, 247);
// A placeholder is a hint a person must read: a grey that keeps well over 3:1 on white and on the
// grouped grey, yet lighter than any text typed.
const Color kPlaceholder = Color::rgb255(117, 117, 122);
const Color kSwitchOn = Color::rgb255(76, 217, 100);
const Color kTrack = Color::rgb255(183, 183, 183);
// How much of a disabled button shows: enough that its title or icon keeps 2:1 on a light bar, so
// a person still tells what it would do.
constexpr double kDisabledOpacity = 0.6;

double seconds() {
  return std::chrono::duration<double>(FrameMoment::now()).count();
}

// The bounds of a view in its own coordinates (the origin is the scroll offset).
void enterView(cairo_t* cr, const View& v) {
  const Rect b = v.bounds();
  const Point c = v.center();
  cairo_translate(cr, c.x, c.y);
  const AffineTransform t = v.transform();
  if (!t.isIdentity() && std::abs(t.a * t.d - t.b * t.c) > 1e-12) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
  }
  cairo_translate(cr, -(b.x() + b.width() / 2), -(b.y() + b.height() / 2));
}

constexpr double kCaretWidth = 2;

void drawCaret(cairo_t* cr, const View& v, double x, double y, double height) {
  fillRect(cr, {{x, y}, {kCaretWidth, height}}, v.tintColor());
}

bool textsShown() {
  return recording().textsShown;
}

void drawLabel(cairo_t* cr, const Label& l) {
  if (!textsShown() || (l.text().empty() && !l.attributedText())) return;
  const DrawingWhole whole(l.attributedText() ? l.attributedText()->string() : l.text());
  const auto lines = l.displayedLines();
  const Rect where = l.textRect(lines);
  // The phone draws a label into a backing store of its bounds' size: what its lines reach past
  // them is cut, as a label laid out too low for its font shows half its letters.
  cairo_save(cr);
  cairo_new_path(cr);
  const Rect b = l.bounds();
  cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
  cairo_clip(cr);
  if (l.attributedText())
    drawAttributedLines(cr, *l.attributedText(), lines, where, l.font(), l.currentTextColor(),
                        l.textAlignment());
  else
    drawTextLines(cr, lines, where, l.displayedFont(), l.currentTextColor(), l.textAlignment(), &b);
  cairo_restore(cr);
}

// The field's text, placeholder and caret in the box `b` (its bounds, or where an alert puts it).
void drawFieldText(cairo_t* cr, const TextField& f, const Rect& b, bool bordered);

void drawTextField(cairo_t* cr, const TextField& f) {
  const Rect b = f.bounds();
  switch (f.borderStyle()) {
    case TextField::BorderStyle::RoundedRect:
      if (!f.backgroundColor()) fillRect(cr, b, Color::whiteColor(), 5);
      strokeRect(cr, b, Color::rgb255(204, 204, 204), 1, 5);
      break;
    case TextField::BorderStyle::Line:
      strokeRect(cr, b, Color::blackColor(), 1);
      break;
    case TextField::BorderStyle::Bezel:
      strokeRect(cr, b, Color::grayColor(), 1);
      break;
    case TextField::BorderStyle::None:
      break;
  }
  drawFieldText(cr, f, f.isEditing() ? f.editingRectForBounds(b) : f.textRectForBounds(b), false);
}

void drawFieldText(cairo_t* cr, const TextField& f, const Rect& b, bool bordered) {
  double left = b.x() + (bordered ? 7 : 0);
  double right = b.maxX() - (bordered ? 7 : 0);
  if (auto lv = f.leftView(); lv && !lv->isHidden()) left = std::max(left, lv->frame().maxX());
  if (auto rv = f.rightView(); rv && !rv->isHidden()) right = std::min(right, rv->frame().x());
  const Font& font = f.font();
  const double lh = TextMetrics::lineHeight(font);
  const Rect textRect{{left, b.midY() - lh / 2}, {std::max(0.0, right - left), lh}};
  std::string shown = f.text();
  if (f.isSecureTextEntry()) {
    std::string dots;
    for (std::size_t i = 0; i < text::utf16Length(shown); ++i)
      dots += "\u2022";
    shown = dots;
  }
  const TextAlignment align = f.textAlignment();
  if (!textsShown()) {
    // What is behind the text only.
  } else if (shown.empty()) {
    const DrawingAs hint(DrawnBy::Placeholder);
    // While the caret blinks at its start, a left-aligned placeholder stands just after it
    // instead of under it, when there is room for it there.
    Rect room = textRect;
    if (f.isEditing() && align != TextAlignment::Center && align != TextAlignment::Right &&
        TextMetrics::width(f.placeholder(), font) + kCaretWidth + 1 <= textRect.width()) {
      room.origin.x += kCaretWidth + 1;
      room.size.width = std::max(0.0, room.size.width - kCaretWidth - 1);
    }
    if (!f.placeholder().empty())
      drawText(cr, TextMetrics::truncate(f.placeholder(), font, room.width()), room, font,
               f.placeholderColor().value_or(kPlaceholder), align, 1, LineBreakMode::Clip);
  } else {
    drawText(cr, TextMetrics::truncate(shown, font, textRect.width(), LineBreakMode::TruncateHead), textRect,
             font, f.textColor(), align, 1, LineBreakMode::Clip);
  }
  if (f.isEditing()) {
    const std::string before = text::substring(shown, 0, f.selectedRange().location);
    double x = textRect.x() + std::min(textRect.width(), TextMetrics::width(before, font));
    if (align == TextAlignment::Center)
      x = textRect.midX() + std::min(textRect.width(), TextMetrics::width(shown, font)) / 2;
    if (align == TextAlignment::Right) x = textRect.maxX();
    drawCaret(cr, f, x, textRect.y(), lh);
  }
}

void drawTextView(cairo_t* cr, const TextView& t) {
  const EdgeInsets in = t.textContainerInset();
  const double width = t.bounds().width() - in.left - in.right - 2 * TextView::kPadding;
  const Rect rect{{in.left + TextView::kPadding, in.top}, {width, 1e6}};
  const Font& font = t.font();
  if (t.text().empty()) {
    const DrawingAs hint(DrawnBy::Placeholder);
    if (!t.placeholder().empty() && textsShown())
      drawText(cr, t.placeholder(), rect, font, kPlaceholder, t.textAlignment());
    // An empty view's caret stands in its padding, just before where the first character goes,
    // so a hint there (its own placeholder, or a label an editor lays over it) reads after it.
    if (t.isEditing())
      drawCaret(cr, t, std::max(0.0, rect.x() - kCaretWidth - 1), rect.y(), TextMetrics::lineHeight(font));
    return;
  }
  const auto lines = TextMetrics::layout(t.text(), font, width);
  if (textsShown()) {
    const DrawingWhole whole(t.text());
    drawTextLines(cr, lines, rect, font, t.textColor(), t.textAlignment());
  }
  if (t.isEditing()) {
    // The caret after the last unit of the selection's start.
    const auto caret = static_cast<long>(t.selectedRange().location);
    double y = rect.y(), x = rect.x();
    for (const auto& line : lines) {
      const double lh = line.height > 0 ? line.height : TextMetrics::lineHeight(font);
      if (caret <= static_cast<long>(line.range.location + line.range.length) || &line == &lines.back()) {
        const std::string before = text::substring(
            t.text(), line.range.location,
            static_cast<std::size_t>(std::max(0L, caret - static_cast<long>(line.range.location))));
        x = rect.x() + drawnPrefixWidth(cr, line.text, before, line.width, font);
        drawCaret(cr, t, x, y, lh);
        break;
      }
      y += lh;
    }
  }
}

void drawSwitch(cairo_t* cr, const Switch& s) {
  const Rect b = s.bounds();
  const Rect pill{{b.x(), b.midY() - Switch::kSize.height / 2},
                  {std::min(b.width(), Switch::kSize.width), Switch::kSize.height}};
  const double r = pill.height() / 2;
  if (s.isOn()) {
    fillRect(cr, pill, s.onTintColor().value_or(kSwitchOn), r);
  } else {
    fillRect(cr, pill, Color::whiteColor(), r);
    strokeRect(cr, pill, Color::rgb255(229, 229, 229), 1.5, r);
  }
  const double d = pill.height() - 4;
  const double x = s.isOn() ? pill.maxX() - 2 - d : pill.x() + 2;
  fillRect(cr, {{x, pill.y() + 2}, {d, d}}, s.thumbTintColor().value_or(Color::whiteColor()), d / 2);
  strokeRect(cr, {{x, pill.y() + 2}, {d, d}}, Color::rgb255(210, 210, 210), 0.5, d / 2);
}

void drawSlider(cairo_t* cr, const Slider& s) {
  const Rect b = s.bounds();
  const double span = s.maximumValue() - s.minimumValue();
  const double f = span > 0 ? std::clamp((s.value() - s.minimumValue()) / span, 0.0, 1.0) : 0;
  const double thumb = Slider::kDefaultThumbSide;
  // The thumb stands where the slider's layout placed it: a slider that holds its thumb (at a
  // quiz point) or places it its own way is drawn as it says, not from its value alone.
  const Rect placed = s.thumbRect();
  const double x = placed.width() > 0 ? std::clamp(placed.midX(), b.x(), b.maxX())
                                      : b.x() + thumb / 2 + (b.width() - thumb) * f;
  fillRect(cr, {{b.x(), b.midY() - 1}, {x - b.x(), 2}}, s.minimumTrackTintColor().value_or(s.tintColor()), 1);
  fillRect(cr, {{x, b.midY() - 1}, {b.maxX() - x, 2}}, s.maximumTrackTintColor().value_or(kTrack), 1);
  const Rect t{{x - thumb / 2, b.midY() - thumb / 2}, {thumb, thumb}};
  if (!s.thumbImage().isEmpty()) {
    drawImage(cr, s.thumbImage(), t, ContentMode::Center);
  } else {
    fillRect(cr, t, Color::whiteColor(), thumb / 2);
    strokeRect(cr, t, Color::rgb255(200, 200, 200), 0.5, thumb / 2);
  }
}

void drawProgress(cairo_t* cr, const ProgressView& p) {
  const Rect b = p.bounds();
  const Rect done{b.origin, {b.width() * std::clamp(p.progress(), 0.0, 1.0), b.height()}};
  if (!p.trackImage().isEmpty())
    drawImage(cr, p.trackImage(), b);
  else
    fillRect(cr, b, p.trackTintColor().value_or(kTrack), b.height() / 2);
  if (!p.progressImage().isEmpty())
    drawImage(cr, p.progressImage(), done);
  else
    fillRect(cr, done, p.progressTintColor().value_or(p.tintColor()), b.height() / 2);
}

void drawPageControl(cairo_t* cr, const PageControl& p) {
  const Rect b = p.bounds();
  const Size s = p.sizeForNumberOfPages(p.numberOfPages());
  double x = b.midX() - s.width / 2;
  for (long i = 0; i < p.numberOfPages(); ++i, x += 16) {
    const Color c = i == p.currentPage() ? p.currentPageIndicatorTintColor().value_or(Color::whiteColor())
                                         : p.pageIndicatorTintColor().value_or(Color::white(1, 0.2));
    fillRect(cr, {{x, b.midY() - 3.5}, {7, 7}}, c, 3.5);
  }
}

void drawSegments(cairo_t* cr, const SegmentedControl& s) {
  const Rect b = s.bounds();
  const Color tint = s.tintColor();
  const Font font = Font::systemFont(13);
  // A control with a selection indicator is drawn flat: no frame, no filled selection.
  const bool styled = s.selectionIndicatorColor() && s.selectionIndicatorHeight() > 0;
  for (std::size_t i = 0; i < s.numberOfSegments(); ++i) {
    const Rect r = s.rectForSegment(i);
    const bool selected = static_cast<long>(i) == s.selectedSegmentIndex();
    if (selected && !styled) fillRect(cr, r, tint);
    if (i > 0 && !styled) fillRect(cr, {{r.x(), r.y()}, {1, r.height()}}, tint);
    const auto look = s.titleTextAttributesForSegment(i);
    const Font titleFont = look.font.value_or(font);
    const Color fg = look.color ? *look.color
                                : (selected && !styled ? Color::whiteColor()
                                                       : tint.withAlpha(s.isEnabledForSegment(i) ? 1 : 0.4));
    if (const Image img = s.imageForSegment(i); !img.isEmpty()) {
      drawImage(cr, img, r, ContentMode::Center);
    } else {
      const double lh = TextMetrics::lineHeight(titleFont);
      const std::string title = s.titleForSegment(i);
      const DrawingWhole whole(title);
      drawText(cr, TextMetrics::truncate(title, titleFont, r.width() - 8),
               {{r.x(), r.midY() - lh / 2}, {r.width(), lh}}, titleFont, fg, TextAlignment::Center, 1,
               LineBreakMode::Clip);
    }
  }
  if (styled) {
    fillRect(cr, s.selectionIndicatorRect(), *s.selectionIndicatorColor());
  } else {
    strokeRect(cr, b, tint, 1, 4);
  }
}

void drawSpinner(cairo_t* cr, const ActivityIndicatorView& a) {
  if (!a.isAnimating() && a.hidesWhenStopped()) return;
  const Rect b = a.bounds();
  const double r = std::min(b.width(), b.height()) / 2;
  const Color c = a.color().value_or(a.style() == ActivityIndicatorView::Style::Gray ? Color::grayColor()
                                                                                     : Color::whiteColor());
  // Twelve spokes; the bright one turns once a second while animating.
  const int lead = a.isAnimating() ? static_cast<int>(std::fmod(seconds(), 1.0) * 12) : 0;
  cairo_save(cr);
  cairo_translate(cr, b.midX(), b.midY());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.5, r / 5));
  for (int i = 0; i < 12; ++i) {
    const double ang = (i - 3) * M_PI / 6;
    const int age = (lead - i + 12) % 12;
    setColor(cr, c, 1.0 - age * 0.07);
    cairo_new_path(cr);
    cairo_move_to(cr, std::cos(ang) * r * 0.5, std::sin(ang) * r * 0.5);
    cairo_line_to(cr, std::cos(ang) * r * 0.95, std::sin(ang) * r * 0.95);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A picture that was asked for by name and not found still shows where its control is: a
// plain rounded rectangle in the control's tint, so text laid over it (a chat bubble's) and
// the tap target stay visible. An image view never given a picture shows nothing.
bool drawMissingPicture(cairo_t* cr, const Image& image, const View& v, const Rect& b) {
  if (!image.isEmpty() || image.name().empty() || b.width() <= 0 || b.height() <= 0) return false;
  fillRect(cr, b, v.tintColor(), std::min(8.0, std::min(b.width(), b.height()) / 4));
  notePicture(cr, image, b, true);
  return true;
}

void drawImageView(cairo_t* cr, const ImageView& iv) {
  // The frame its cycle has reached at the frame's moment: what the view says it shows.
  const Image& image = iv.currentImage();
  if (drawMissingPicture(cr, image, iv, iv.bounds())) return;
  drawImage(cr, image, iv.bounds(), iv.contentMode());
}

void drawBarBackground(cairo_t* cr, const View& v, const Image& background, const std::optional<Color>& tint,
                       bool translucent, bool lineAtBottom) {
  Rect b = v.bounds();
  // A navigation bar right below the status bar reaches up behind it, as on the phone, so what
  // scrolls under the bars never shows beneath the clock.
  if (lineAtBottom && !Application::shared().isStatusBarHidden()) {
    const double top = v.convertRectTo(v.bounds(), nullptr).y();
    if (std::abs(top - Application::kStatusBarHeight) < 0.5)
      b = {{b.x(), b.y() - top}, {b.width(), b.height() + top}};
  }
  if (!background.isEmpty()) {
    drawImage(cr, background, b);
    return;
  }
  if (!v.backgroundColor()) {
    Color c = tint.value_or(kBarBackground);
    if (translucent && !tint) c = c.withAlpha(0.97);
    fillRect(cr, b, c);
  }
  hairline(cr, b.x(), b.maxX(), lineAtBottom ? b.maxY() + 0.5 : b.y() + 0.5, kSeparator);
}

void drawCellAccessory(cairo_t* cr, const TableViewCell& cell) {
  if (cell.accessoryView()) return;
  const Rect b = cell.bounds();
  const double x = b.maxX() - 15, y = b.midY();
  cairo_new_path(cr);
  switch (cell.accessoryType()) {
    case TableViewCell::AccessoryType::DisclosureIndicator:
    case TableViewCell::AccessoryType::DetailDisclosureButton:
      cairo_move_to(cr, x - 8, y - 6.5);
      cairo_line_to(cr, x - 1.5, y);
      cairo_line_to(cr, x - 8, y + 6.5);
      setColor(cr, Color::rgb255(199, 199, 204));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    case TableViewCell::AccessoryType::Checkmark:
      cairo_move_to(cr, x - 13, y);
      cairo_line_to(cr, x - 8, y + 5);
      cairo_line_to(cr, x, y - 6);
      setColor(cr, cell.tintColor());
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    default:
      break;
  }
}

// The kinds of view the renderer draws in a way of their own, in the order they are tried.
enum class ViewKind {
  Plain,
  Label,
  ImageView,
  Button,
  TextField,
  TextView,
  Switch,
  Slider,
  Progress,
  PageControl,
  Segments,
  Spinner,
  NavigationBar,
  TabBar,
  TableViewCell,
  TableView,
};

ViewKind kindOf(const View& v) {
  if (dynamic_cast<const Label*>(&v)) return ViewKind::Label;
  if (dynamic_cast<const ImageView*>(&v)) return ViewKind::ImageView;
  if (dynamic_cast<const Button*>(&v)) return ViewKind::Button;
  if (dynamic_cast<const TextField*>(&v)) return ViewKind::TextField;
  if (dynamic_cast<const TextView*>(&v)) return ViewKind::TextView;
  if (dynamic_cast<const Switch*>(&v)) return ViewKind::Switch;
  if (dynamic_cast<const Slider*>(&v)) return ViewKind::Slider;
  if (dynamic_cast<const ProgressView*>(&v)) return ViewKind::Progress;
  if (dynamic_cast<const PageControl*>(&v)) return ViewKind::PageControl;
  if (dynamic_cast<const SegmentedControl*>(&v)) return ViewKind::Segments;
  if (dynamic_cast<const ActivityIndicatorView*>(&v)) return ViewKind::Spinner;
  if (dynamic_cast<const NavigationBar*>(&v)) return ViewKind::NavigationBar;
  if (dynamic_cast<const TabBar*>(&v)) return ViewKind::TabBar;
  if (dynamic_cast<const TableViewCell*>(&v)) return ViewKind::TableViewCell;
  if (dynamic_cast<const TableView*>(&v)) return ViewKind::TableView;
  return ViewKind::Plain;
}

// Every view of every frame is asked its kind: each type is worked out once.
ViewKind viewKind(const View& v) {
  thread_local TypeMemo<ViewKind> kinds;
  return kinds.of(v, kindOf);
}

// What the view kind shows below its subviews.
void drawContent(cairo_t* cr, View& v, ViewKind kind) {
  switch (kind) {
    case ViewKind::Label:
      return drawLabel(cr, static_cast<Label&>(v));
    case ViewKind::ImageView:
      return drawImageView(cr, static_cast<ImageView&>(v));
    case ViewKind::Button: {
      const auto* b = static_cast<Button*>(&v);
      const Image bg = b->currentBackgroundImage();
      if (drawMissingPicture(cr, bg, *b, b->bounds())) return;
      drawImage(cr, bg, b->bounds());
      // A button of one missing picture keeps a mark of at most 28 points in its middle.
      if (bg.isEmpty() && b->currentTitle().empty() && !b->backgroundColor()) {
        const Rect r = b->bounds();
        const double w = std::min(28.0, r.width()), h = std::min(28.0, r.height());
        drawMissingPicture(cr, b->currentImage(), *b, {{r.midX() - w / 2, r.midY() - h / 2}, {w, h}});
      }
      return;
    }
    case ViewKind::TextField:
      return drawTextField(cr, static_cast<TextField&>(v));
    case ViewKind::TextView:
      return drawTextView(cr, static_cast<TextView&>(v));
    case ViewKind::Switch:
      return drawSwitch(cr, static_cast<Switch&>(v));
    case ViewKind::Slider:
      return drawSlider(cr, static_cast<Slider&>(v));
    case ViewKind::Progress:
      return drawProgress(cr, static_cast<ProgressView&>(v));
    case ViewKind::PageControl:
      return drawPageControl(cr, static_cast<PageControl&>(v));
    case ViewKind::Segments:
      return drawSegments(cr, static_cast<SegmentedControl&>(v));
    case ViewKind::Spinner:
      return drawSpinner(cr, static_cast<ActivityIndicatorView&>(v));
    case ViewKind::NavigationBar: {
      const auto& n = static_cast<NavigationBar&>(v);
      return drawBarBackground(cr, v, n.backgroundImage(), n.barTintColor(), n.isTranslucent(), true);
    }
    case ViewKind::TabBar: {
      const auto& t = static_cast<TabBar&>(v);
      return drawBarBackground(cr, v, t.backgroundImage(), t.barTintColor(), t.isTranslucent(), false);
    }
    case ViewKind::TableViewCell: {
      const auto& c = static_cast<TableViewCell&>(v);
      if ((c.isSelected() || c.isHighlighted()) &&
          c.selectionStyle() != TableViewCell::SelectionStyle::None && !c.selectedBackgroundView())
        fillRect(cr, c.bounds(), Color::rgb255(217, 217, 217));
      return;
    }
    case ViewKind::TableView:
    case ViewKind::Plain:
      return;
  }
}

// What the view kind shows above its subviews.
void drawOverlay(cairo_t* cr, View& v, ViewKind kind) {
  if (kind == ViewKind::Button) {
    const auto& b = static_cast<Button&>(v);
    // A pressed button darkens, as the platform's do, whatever its own highlighted look.
    if (b.isHighlighted() && (b.adjustsImageWhenHighlighted() || b.buttonType() != Button::Type::Custom))
      fillRect(cr, b.bounds(), Color::white(0, 0.25), b.layer().cornerRadius());
    return;
  }
  if (kind == ViewKind::TableView) {
    auto& t = static_cast<TableView&>(v);
    if (t.separatorStyle() != TableView::SeparatorStyle::SingleLine) return;
    const Color c = t.separatorColor().value_or(kSeparator);
    for (const auto& cell : t.visibleCells()) {
      const Rect f = cell->frame();
      hairline(cr, f.x() + t.separatorInset().left, f.maxX() - t.separatorInset().right, f.maxY(), c);
    }
    return;
  }
  if (kind == ViewKind::TableViewCell) return drawCellAccessory(cr, static_cast<TableViewCell&>(v));
}

void drawLayerTree(cairo_t* cr, const Layer& layer);

void drawLayerLook(cairo_t* cr, const Layer& layer, const Rect& b, const std::optional<Color>& background) {
  const double radius = layer.cornerRadius();
  // A clear background casts no shadow: only what is painted does.
  const Image contents = layer.presentedContents();
  const bool painted = (background && background->alpha() > 0) || !contents.isEmpty();
  if (layer.shadowOpacity() > 0 && layer.shadowColor() && painted) {
    const Color sc = *layer.shadowColor();
    const Rect shadow = b.offsetBy(layer.shadowOffset().width, layer.shadowOffset().height);
    // A soft edge: a few widening rings of falling opacity.
    const int rings = std::max(1, static_cast<int>(std::ceil(layer.shadowRadius())));
    for (int i = rings; i >= 1; --i)
      fillRect(cr, shadow.insetBy(-i, -i), sc.withAlpha(sc.alpha() * layer.shadowOpacity() / (rings + 1)),
               radius + i);
  }
  if (background) fillRect(cr, b, *background, radius);
  if (!contents.isEmpty()) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, b, radius);
    cairo_clip(cr);
    drawImage(cr, contents, layer.presentedContentsRect(b));
    cairo_restore(cr);
  }
}

void drawLayerTree(cairo_t* cr, const Layer& layer) {
  for (const auto& sub : layer.sublayers()) {
    if (!sub || sub->owningView() || sub->isHidden() || sub->opacity() < 0.01) continue;
    const DrawingLayer drawingLayer(sub->opacity());
    const Rect f = sub->frame();
    cairo_save(cr);
    cairo_translate(cr, f.x(), f.y());
    const bool group = sub->opacity() < 1;
    if (group) cairo_push_group(cr);
    const Rect b{{0, 0}, f.size};
    drawLayerLook(cr, *sub, b, sub->backgroundColor());
    if (sub->masksToBounds()) {
      cairo_new_path(cr);
      roundedRect(cr, b, sub->cornerRadius());
      cairo_clip(cr);
    }
    drawLayerTree(cr, *sub);
    if (sub->borderColor()) strokeRect(cr, b, *sub->borderColor(), sub->borderWidth(), sub->cornerRadius());
    if (group) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, sub->opacity());
    }
    cairo_restore(cr);
  }
}

bool isAlertControllerView(const View& v) {
  return std::dynamic_pointer_cast<AlertController>(v.viewController()) != nullptr;
}

void drawView(cairo_t* cr, View& v, bool isRoot) {
  const Layer& layer = v.layer();
  if (v.isHidden() || v.alpha() < 0.01 || layer.isHidden()) return;
  // Alerts are drawn above everything, by their own layout.
  if (isAlertControllerView(v)) return;
  cairo_save(cr);
  if (!isRoot) enterView(cr, v);
  // A disabled button fades into what lies behind it, as the platform's do, rather than being
  // washed with white: on a grey bar a white wash showed as a pale box. One given a look of its
  // own for the disabled state is drawn as that look: faded again, its title went unreadable.
  const ViewKind kind = viewKind(v);
  const auto* button = kind == ViewKind::Button ? static_cast<const Button*>(&v) : nullptr;
  const bool fades = button && !button->isEnabled() && !button->hasLookForState(kStateDisabled);
  const double alpha = v.alpha() * layer.opacity() * (fades ? kDisabledOpacity : 1);
  const DrawingView drawing(v, alpha);
  const bool group = alpha < 1;
  if (group) cairo_push_group(cr);
  const Rect b = v.bounds();
  drawLayerLook(cr, layer, b, v.backgroundColor() ? v.backgroundColor() : layer.backgroundColor());
  const bool clips = v.clipsToBounds() || layer.masksToBounds();
  cairo_save(cr);
  if (clips) {
    cairo_new_path(cr);
    roundedRect(cr, b, layer.cornerRadius());
    cairo_clip(cr);
  }
  drawContent(cr, v, kind);
  {
    cairo_save(cr);
    CairoGraphicsContext context(cr);
    GraphicsContext::Scope scope(context);
    v.drawRect(b);
    cairo_restore(cr);
  }
  drawLayerTree(cr, layer);
  for (const auto& sub : v.subviews())
    drawView(cr, *sub, false);
  drawOverlay(cr, v, kind);
  cairo_restore(cr);
  if (layer.borderColor() && layer.borderWidth() > 0)
    strokeRect(cr, b, *layer.borderColor(), layer.borderWidth(), layer.cornerRadius());
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

void drawAlert(cairo_t* cr, const Window& window) {
  const auto alert = AlertLayout::forWindow(window);
  if (!alert) return;
  const DrawingAs layer(alert->sheet ? DrawnBy::ActionSheet : DrawnBy::Alert);
  fillRect(cr, window.bounds(), Color::white(0, 0.4));
  const Color panel = Color::white(0.97);
  const double radius = alert->sheet ? 13 : 13;
  fillRect(cr, alert->panel, panel, radius);
  if (!alert->cancelPanel.isNull()) fillRect(cr, alert->cancelPanel, Color::whiteColor(), radius);
  const Font titleFont = alert->sheet ? Font::boldSystemFont(13) : Font::boldSystemFont(17);
  const Font messageFont = Font::systemFont(13);
  const Color textColor = alert->sheet ? Color::grayColor() : Color::blackColor();
  drawText(cr, alert->title, alert->titleRect, titleFont, textColor, TextAlignment::Center);
  drawText(cr, alert->message, alert->messageRect, messageFont, textColor, TextAlignment::Center);
  for (std::size_t i = 0; i < alert->fields.size(); ++i) {
    const Rect r = alert->fieldRects[i];
    fillRect(cr, r, Color::whiteColor(), 4);
    strokeRect(cr, r, Color::rgb255(204, 204, 204), 1, 4);
    drawFieldText(cr, *alert->fields[i], r, true);
  }
  const Font buttonFont = Font::systemFont(alert->sheet ? 20 : 17);
  const Font cancelFont = Font::boldSystemFont(alert->sheet ? 20 : 17);
  for (const auto& button : alert->buttons) {
    const Rect r = button.rect;
    if (r.y() > alert->panel.y() + 1 || alert->title.size() + alert->message.size() > 0)
      if (alert->panel.contains(r.center())) hairline(cr, r.x(), r.maxX(), r.y() + 0.5, kSeparator);
    if (r.x() > alert->panel.x() + 1) fillRect(cr, {{r.x(), r.y()}, {0.5, r.height()}}, kSeparator);
    Color c = button.destructive ? Color::redColor() : Color::systemBlueColor();
    if (!button.enabled) c = Color::grayColor();
    const Font& f = button.cancel ? cancelFont : buttonFont;
    const double lh = TextMetrics::lineHeight(f);
    const DrawingWhole whole(button.title);
    drawText(cr, TextMetrics::truncate(button.title, f, r.width() - 16),
             {{r.x(), r.midY() - lh / 2}, {r.width(), lh}}, f, c, TextAlignment::Center, 1,
             LineBreakMode::Clip);
  }
}

void drawMenu(cairo_t* cr, const Window& window) {
  const auto menu = MenuLayout::forWindow(window);
  if (!menu) return;
  const DrawingAs layer(DrawnBy::Menu);
  const Color panel = Color::rgb255(38, 38, 38);
  fillRect(cr, menu->panel, panel, 8);
  // The arrow at the target, in the panel's colour.
  const double half = MenuLayout::kArrowHeight;
  const double base = menu->arrowDown ? menu->panel.maxY() : menu->panel.y();
  cairo_new_path(cr);
  cairo_move_to(cr, menu->arrowTip.x - half, base);
  cairo_line_to(cr, menu->arrowTip.x, menu->arrowTip.y);
  cairo_line_to(cr, menu->arrowTip.x + half, base);
  cairo_close_path(cr);
  setColor(cr, panel);
  cairo_fill(cr);
  const Font font = Font::systemFont(MenuLayout::kFontSize);
  const double lh = TextMetrics::lineHeight(font);
  const Color divider = Color::white(1, 0.3);
  for (const auto& item : menu->items) {
    const Rect r = item.rect;
    if (r.x() > menu->panel.x() + 1) fillRect(cr, {{r.x(), r.y() + 8}, {0.5, r.height() - 16}}, divider);
    if (r.y() > menu->panel.y() + 1) hairline(cr, r.x(), r.maxX(), r.y() + 0.5, divider);
    const DrawingWhole whole(item.title);
    drawText(cr, TextMetrics::truncate(item.title, font, r.width() - 2 * MenuLayout::kItemPadding),
             {{r.x(), r.midY() - lh / 2}, {r.width(), lh}}, font, Color::whiteColor(), TextAlignment::Center,
             1, LineBreakMode::Clip);
  }
}

void drawKeyboard(cairo_t* cr, const Window& window) {
  const auto keyboard = KeyboardLayout::forWindow(window);
  if (!keyboard) return;
  const DrawingAs layer(DrawnBy::Keyboard);
  fillRect(cr, keyboard->frame, Color::rgb255(209, 212, 217));
  for (const auto& key : keyboard->keys) {
    const bool special = !key.key.empty();
    fillRect(cr, key.rect, special ? Color::rgb255(172, 179, 188) : Color::whiteColor(), 5);
    const Font font = Font::systemFont(std::min(special ? 15.0 : 22.0, key.rect.height() * 0.55));
    const double lh = TextMetrics::lineHeight(font);
    drawText(cr, key.label, {{key.rect.x(), key.rect.midY() - lh / 2}, {key.rect.width(), lh}}, font,
             Color::blackColor(), TextAlignment::Center, 1);
  }
}

// The clock's text for the time. Formatting makes a calendar and a number format each time, and
// the text shows hours and minutes only (every zone is whole minutes off): a frame drawn in the
// same minute and zone as the last one shows the text that one made.
const std::string& statusBarText(Date now) {
  struct Shown {
    double minute = -1;
    std::string zone;
    std::string text;
  };
  thread_local Shown shown;
  const double minute = std::floor(now.secondsSince1970 / 60);
  std::string zone = Device::current(&plat::DeviceFacts::timeZone);
  if (minute != shown.minute || zone != shown.zone) {
    shown.text = ScreenRenderer::statusBarClock(now);
    shown.minute = minute;
    shown.zone = std::move(zone);
  }
  return shown.text;
}

// The time in the middle of the status bar, as the phone shows it above the app: in the ink of
// the style the page asks for, whatever is drawn under it.
void drawStatusBar(cairo_t* cr, const Window& window) {
  const auto& app = Application::shared();
  if (app.isStatusBarHidden()) return;
  const DrawingAs layer(DrawnBy::StatusBar);
  const std::string& text = statusBarText(Date::now());
  const Font font = Font::boldSystemFont(12);
  const double h = Application::kStatusBarHeight;
  const Rect b = window.bounds();
  const double lh = TextMetrics::lineHeight(font);
  const Color ink = ScreenRenderer::statusBarInk(window);
  drawText(cr, text, {{b.x(), b.y() + (h - lh) / 2}, {b.width(), lh}}, font, ink, TextAlignment::Center, 1);
}

}  // namespace

namespace {

// The window's size in pixels at the scale.
std::pair<int, int> pixelSize(const Rect& b, double scale) {
  return {std::max(1, static_cast<int>(std::lround(b.width() * scale))),
          std::max(1, static_cast<int>(std::lround(b.height() * scale)))};
}

// Whether the window's first drawn subviews come down to one that paints the whole window in an
// opaque colour of its own before anything else shows: nothing drawn under it can be seen.
bool firstPaintCoversWindow(Window& window, double scale) {
  const Rect b = window.bounds();
  // On whole pixels only: a rectangle ending inside a pixel lets what is under it blend in.
  for (const double edge : {b.x() * scale, b.y() * scale, b.width() * scale, b.height() * scale})
    if (edge != std::floor(edge)) return false;
  for (View* v = &window;;) {
    const Layer& layer = v->layer();
    // A view drawn in a group of its own (faded, or a disabled button) lets the black through.
    if (v->isHidden() || layer.isHidden() || v->alpha() != 1 || layer.opacity() != 1 ||
        viewKind(*v) == ViewKind::Button || isAlertControllerView(*v) || !v->transform().isIdentity())
      return false;
    if (v != &window) {
      const bool reachesEveryEdge = v->convertRectTo(v->bounds(), nullptr).contains(b);
      const auto fill = v->backgroundColor() ? v->backgroundColor() : layer.backgroundColor();
      if (fill && fill->alpha() == 1 && layer.cornerRadius() == 0) return reachesEveryEdge;
      // A view that clips holds what is drawn inside it to its own shape.
      if ((v->clipsToBounds() || layer.masksToBounds()) && (!reachesEveryEdge || layer.cornerRadius() != 0))
        return false;
    }
    const auto& subviews = v->subviews();
    if (subviews.empty()) return false;
    v = subviews.front().get();
  }
}

// The window, laid out first, drawn on the target surface of its pixel size.
void drawWindow(Window& window, double scale, cairo_surface_t* target) {
  const Rect b = window.bounds();
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(target));
  cairo_scale(cr.get(), scale, scale);
  // What no view covers shows black, as an empty screen does.
  if (!firstPaintCoversWindow(window, scale)) {
    setColor(cr.get(), Color::blackColor());
    cairo_paint(cr.get());
  }
  cairo_translate(cr.get(), -b.x(), -b.y());
  drawView(cr.get(), window, true);
  drawStatusBar(cr.get(), window);
  drawMenu(cr.get(), window);
  // The keyboard stands above an alert whose fields it types into, and under any other: a field
  // of the page that took the focus under a sheet must not lie over the sheet's buttons.
  const auto alert = AlertLayout::forWindow(window);
  if (alert && !alert->typedInto) drawKeyboard(cr.get(), window);
  drawAlert(cr.get(), window);
  if (!alert || alert->typedInto) drawKeyboard(cr.get(), window);
}

}  // namespace

namespace {

// What a drawing records and whether it draws its texts, for as long as it lasts (a view's
// drawRect may draw a view of its own: that drawing is no part of the frame's record).
class Drawing {
 public:
  Drawing(FrameRecord* record, bool texts, Point origin) : before_(recording()) {
    auto& now = recording();
    now = {};
    now.record = record;
    now.textsShown = texts;
    now.origin = origin;
  }
  ~Drawing() { recording() = before_; }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

 private:
  Recording before_;
};

// The median colour of what the frame drawn without texts shows under the text's letters: the
// pixels its drawing changed (all of its rectangle when it changed none).
Color groundOf(const DrawnText& text, const Image& with, const Image& without, double scale) {
  const int x0 = std::max(0, static_cast<int>(text.rect.minX() * scale));
  const int y0 = std::max(0, static_cast<int>(text.rect.minY() * scale));
  const int x1 = std::min(with.pixelWidth(), static_cast<int>(std::ceil(text.rect.maxX() * scale)));
  const int y1 = std::min(with.pixelHeight(), static_cast<int>(std::ceil(text.rect.maxY() * scale)));
  std::array<std::vector<int>, 3> under, all;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto a = with.pixelAt(x, y), b = without.pixelAt(x, y);
      const bool inked = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
      for (std::size_t c = 0; c < 3; ++c) {
        all[c].push_back(b[c]);
        if (inked) under[c].push_back(b[c]);
      }
    }
  auto& from = under[0].empty() ? all : under;
  if (from[0].empty()) return Color::clearColor();
  int channel[3];
  for (std::size_t c = 0; c < 3; ++c) {
    auto mid = from[c].begin() + static_cast<std::ptrdiff_t>(from[c].size() / 2);
    std::nth_element(from[c].begin(), mid, from[c].end());
    channel[c] = *mid;
  }
  return Color::rgb255(channel[0], channel[1], channel[2]);
}

}  // namespace

Image ScreenRenderer::render(Window& window, double scale, LabelTexts texts) {
  const FrameMoment moment;
  window.layoutPass();
  const Drawing drawing(nullptr, texts == LabelTexts::Shown, window.bounds().origin);
  const auto [w, h] = pixelSize(window.bounds(), scale);
  // Every frame paints each pixel, so the window's last one is drawn over where nobody holds it.
  CairoCanvas canvas(w, h, true, window.backingStore());
  if (!canvas) return {};
  drawWindow(window, scale, canvas.surface());
  return canvas.finish(scale);
}

FrameRecord ScreenRenderer::record(Window& window, double scale) {
  // Both drawings show each animation at one moment.
  const FrameMoment moment;
  window.layoutPass();
  FrameRecord record;
  record.scale = scale;
  const auto [w, h] = pixelSize(window.bounds(), scale);
  for (const bool texts : {true, false}) {
    const Drawing drawing(texts ? &record : nullptr, texts, window.bounds().origin);
    // Each frame in a buffer of its own: both are kept.
    CairoCanvas canvas(w, h, true);
    if (!canvas) return {};
    drawWindow(window, scale, canvas.surface());
    (texts ? record.drawn : record.withoutTexts) = canvas.finish(scale);
  }
  for (auto& text : record.texts)
    text.ground = groundOf(text, record.drawn, record.withoutTexts, scale);
  return record;
}

Data ScreenRenderer::renderPNG(Window& window, double scale) {
  const FrameMoment moment;
  window.layoutPass();
  const Drawing drawing(nullptr, true, window.bounds().origin);
  const auto [w, h] = pixelSize(window.bounds(), scale);
  CairoCanvas canvas(w, h, true, window.backingStore());
  if (!canvas) return {};
  drawWindow(window, scale, canvas.surface());
  return encodeFramePNG(canvas.surface());
}

Image ScreenRenderer::renderView(View& view, double scale) {
  const FrameMoment moment;
  view.layoutIfNeeded();
  const Rect b = view.bounds();
  const Drawing drawing(nullptr, true, b.origin);
  const auto [w, h] = pixelSize(b, scale);
  CairoCanvas canvas(w, h, false);
  if (!canvas) return {};
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(canvas.surface()));
  cairo_scale(cr.get(), scale, scale);
  cairo_translate(cr.get(), -b.x(), -b.y());
  drawView(cr.get(), view, true);
  cr.reset();
  return canvas.finish(scale);
}

Color ScreenRenderer::statusBarInk(const Window& window) {
  std::shared_ptr<ViewController> front = window.rootViewController();
  while (front && front->presentedViewController())
    front = front->presentedViewController();
  // A child laid over the whole window (a tips overlay on its host) is what shows up there: its
  // style is the page's, as a container that hands the status bar to that child.
  for (bool deeper = true; front && deeper;) {
    deeper = false;
    const auto& children = front->childViewControllers();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (!*child || !(*child)->isViewLoaded()) continue;
      const auto view = (*child)->view();
      if (!view->superview() || view->isHidden() || view->alpha() < 0.05) continue;
      if (view->convertRectTo(view->bounds(), nullptr).contains(window.bounds())) {
        front = *child;
        deeper = true;
      }
      break;
    }
  }
  const bool light = Application::shared().statusBarStyle() == 1 ||
                     (front && front->preferredStatusBarStyle() == StatusBarStyle::LightContent);
  return light ? Color::whiteColor() : Color::blackColor();
}

std::string ScreenRenderer::statusBarClock(Date date) {
  DateFormatter format("HH:mm");
  format.setLocaleIdentifier("en_US_POSIX");
  return format.stringFromDate(date);
}

}  // namespace plat
