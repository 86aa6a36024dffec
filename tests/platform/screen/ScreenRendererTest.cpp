#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

using RGB = std::array<int, 3>;

RGB at(const Image& image, Point p) {
  const auto px = image.pixelAt(static_cast<int>(p.x * image.scale()), static_cast<int>(p.y * image.scale()));
  return {px[0], px[1], px[2]};
}

int luminance(RGB c) {
  return (c[0] * 3 + c[1] * 6 + c[2]) / 10;
}

bool near(RGB a, RGB b, int tolerance = 6) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

std::string str(RGB c) {
  return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
}

// The rightmost pixel column with ink on a transparent drawing; -1 for none.
int inkRight(const Image& image) {
  int right = -1;
  for (int y = 0; y < image.pixelHeight(); ++y)
    for (int x = 0; x < image.pixelWidth(); ++x)
      if (image.pixelAt(x, y)[3] > 100) right = std::max(right, x);
  return right;
}

ViewPtr box(Rect frame, Color color) {
  auto v = std::make_shared<View>(frame);
  v->setBackgroundColor(color);
  return v;
}

Image solid(int w, int h, RGB c) {
  Data px(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<std::uint8_t>(c[0]);
    px[i + 1] = static_cast<std::uint8_t>(c[1]);
    px[i + 2] = static_cast<std::uint8_t>(c[2]);
    px[i + 3] = 255;
  }
  return Image::fromPixels(w, h, std::move(px));
}

// Twenty rows of 44 points, red and blue in turn.
class Stripes : public TableViewDataSource {
 public:
  long numberOfRows(TableView&, long) override { return 20; }
  TableViewCellPtr cellForRow(TableView& table, IndexPath p) override {
    auto cell = table.dequeueReusableCell("row");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "row");
    cell->setBackgroundColor(p.row % 2 ? Color::blueColor() : Color::redColor());
    return cell;
  }
};

// Draws a green disc through the graphics context.
class Disc : public View {
 public:
  using View::View;
  void drawRect(const Rect& rect) override {
    auto& g = GraphicsContext::current();
    g.setFillColor(Color::greenColor());
    g.fillEllipse(rect);
  }
};

const RGB kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class ScreenRendererTest : public ScreenTest {
 protected:
  ScreenRendererTest() {
    controller = std::make_shared<ViewController>();
    ui.show(controller);
    root = controller->view();
    root->setBackgroundColor(Color::whiteColor());
  }
  Image shot() { return ScreenRenderer::render(*window); }

  ViewControllerPtr controller;
  ViewPtr root;
};

struct Probe {
  const char* name;
  Point point;
  RGB expected;
};

struct Scene {
  const char* name;
  std::function<void(View& root)> build;
  std::vector<Probe> probes;
};

TEST_F(ScreenRendererTest, ScenesShowWhatTheirViewsHold) {
  auto disc = std::make_shared<Disc>(Rect{{100, 100}, {40, 40}});
  const std::vector<Scene> scenes = {
      {"red square on white",
       [](View& r) {
         r.addSubview(box({{5, 5}, {10, 10}}, Color::redColor()));
       },
       {{"inside", {10, 10}, kRed}, {"left of it", {3, 10}, kWhite}, {"below it", {10, 16}, kWhite}}},
      {"hidden and half-transparent views",
       [](View& r) {
         auto hidden = box({{0, 0}, {20, 20}}, Color::blueColor());
         hidden->setHidden(true);
         r.addSubview(hidden);
         auto half = box({{30, 0}, {20, 20}}, Color::blackColor());
         half->setAlpha(0.5);
         r.addSubview(half);
       },
       {{"hidden shows nothing", {10, 10}, kWhite}, {"half black is grey", {40, 10}, {128, 128, 128}}}},
      {"rounded corner",
       [](View& r) {
         auto v = box({{10, 10}, {40, 40}}, Color::redColor());
         v->layer().setCornerRadius(10);
         r.addSubview(v);
       },
       {{"outside the corner", {11, 11}, kWhite},
        {"middle", {30, 30}, kRed},
        {"edge middle", {11, 30}, kRed}}},
      {"clipped child",
       [](View& r) {
         auto parent = box({{10, 10}, {20, 20}}, Color::whiteColor());
         parent->setClipsToBounds(true);
         parent->addSubview(box({{10, 10}, {40, 40}}, Color::greenColor()));
         r.addSubview(parent);
         auto loose = box({{100, 10}, {20, 20}}, Color::whiteColor());
         loose->addSubview(box({{10, 10}, {40, 40}}, Color::greenColor()));
         r.addSubview(loose);
       },
       {{"child inside parent", {25, 25}, kGreen},
        {"child outside clipping parent", {35, 35}, kWhite},
        {"child outside plain parent", {135, 35}, kGreen}}},
      {"border over a child",
       [](View& r) {
         auto v = box({{10, 10}, {40, 40}}, Color::whiteColor());
         v->layer().setBorderWidth(4);
         v->layer().setBorderColor(Color::blueColor());
         v->addSubview(box({{0, 0}, {40, 40}}, Color::redColor()));
         r.addSubview(v);
       },
       {{"border", {11, 30}, kBlue}, {"inside", {30, 30}, kRed}}},
      {"transform",
       [](View& r) {
         auto v = box({{100, 100}, {20, 20}}, Color::redColor());
         v->setTransform(AffineTransform::scale(2, 2));
         r.addSubview(v);
       },
       {{"grown past the frame", {92, 110}, kRed}, {"beyond the grown size", {88, 110}, kWhite}}},
      {"image view aspect fit",
       [](View& r) {
         auto iv = std::make_shared<ImageView>(solid(20, 10, kRed));
         iv->setFrame({{0, 0}, {40, 40}});
         iv->setContentMode(ContentMode::ScaleAspectFit);
         r.addSubview(iv);
       },
       {{"letterbox above", {20, 5}, kWhite},
        {"picture", {20, 20}, kRed},
        {"letterbox below", {20, 35}, kWhite}}},
      {"image view aspect fill",
       [](View& r) {
         auto iv = std::make_shared<ImageView>(solid(20, 10, kRed));
         iv->setFrame({{0, 0}, {40, 40}});
         iv->setContentMode(ContentMode::ScaleAspectFill);
         iv->setClipsToBounds(true);
         r.addSubview(iv);
       },
       {{"top", {20, 2}, kRed}, {"corner", {1, 38}, kRed}, {"cut off at the side", {45, 20}, kWhite}}},
      {"table rows",
       [](View& r) {
         static auto rows = std::make_shared<Stripes>();
         auto table = std::make_shared<TableView>(Rect{{0, 0}, {200, 300}});
         table->setRowHeight(44);
         table->setDataSource(rows);
         r.addSubview(table);
       },
       {{"first row", {100, 42}, kRed}, {"second row starts at the row height", {100, 46}, kBlue}}},
      {"pictures asked by name and not found",
       [](View& r) {
         auto bubble =
             std::make_shared<ImageView>(Image::named("no_such_bubble.png").resizableImage({10, 10, 10, 10}));
         bubble->setFrame({{10, 200}, {100, 40}});
         bubble->setTintColor(Color::redColor());
         r.addSubview(bubble);
         auto button = std::make_shared<Button>(Rect{{150, 200}, {44, 44}});
         button->setImage(Image::named("no_such_icon.png"));
         button->setTintColor(Color::blueColor());
         r.addSubview(button);
         auto unset = std::make_shared<ImageView>();
         unset->setFrame({{10, 260}, {40, 40}});
         unset->setTintColor(Color::redColor());
         r.addSubview(unset);
       },
       {{"bubble body in its tint", {60, 220}, kRed},
        {"bubble's rounded corner", {10.5, 200.5}, kWhite},
        {"button's mark", {172, 222}, kBlue},
        {"button's edge stays clear", {152, 202}, kWhite},
        {"an image view without a picture", {30, 280}, kWhite}}},
      {"drawRect gets a context",
       [&](View& r) {
         disc->setBackgroundColor(Color::whiteColor());
         r.addSubview(disc);
       },
       {{"disc centre", {120, 120}, kGreen}, {"outside the disc", {101, 101}, kWhite}}},
  };
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene.name);
    for (const auto& v : std::vector<ViewPtr>(root->subviews()))
      v->removeFromSuperview();
    scene.build(*root);
    const Image image = shot();
    ASSERT_EQ(image.pixelWidth(), static_cast<int>(window->bounds().width()));
    for (const auto& probe : scene.probes) {
      const RGB got = at(image, probe.point);
      EXPECT_TRUE(near(got, probe.expected))
          << probe.name << ": " << str(got) << " not " << str(probe.expected);
    }
  }
}

// Content scrolled up under a navigation bar below the status bar stays hidden behind the clock.
TEST_F(ScreenRendererTest, ANavigationBarReachesUpBehindTheStatusBar) {
  root->addSubview(box({{0, 0}, {200, 200}}, Color::redColor()));
  auto bar = std::make_shared<NavigationBar>(Rect{{0, Application::kStatusBarHeight}, {375, 44}});
  bar->setBarTintColor(Color::blueColor());
  root->addSubview(bar);
  const Image image = shot();
  EXPECT_TRUE(near(at(image, {100, 5}), kBlue)) << str(at(image, {100, 5}));
  EXPECT_TRUE(near(at(image, {100, 40}), kBlue));
  EXPECT_TRUE(near(at(image, {100, 100}), kRed)) << "below the bar the content shows";
}

TEST_F(ScreenRendererTest, DrawsTwiceTheSizeAtScaleTwo) {
  root->addSubview(box({{5, 5}, {10, 10}}, Color::redColor()));
  const Image image = ScreenRenderer::render(*window, 2);
  EXPECT_EQ(image.pixelWidth(), 2 * static_cast<int>(window->bounds().width()));
  EXPECT_TRUE(near(at(image, {14.6, 14.6}), kRed));
  EXPECT_TRUE(near(at(image, {15.2, 15.2}), kWhite));
}

// The window keeps the buffer of its last frame for the next one: a frame still held keeps what
// it showed, one let go is drawn over whole, and a new size takes a new buffer.
TEST_F(ScreenRendererTest, AFrameKeepsWhatItShowedWhileHeldAndTheNextIsDrawnWhole) {
  const auto square = box({{5, 5}, {10, 10}}, Color::redColor());
  root->addSubview(square);
  const Image held = shot();
  square->setBackgroundColor(Color::blueColor());
  Image next = shot();
  EXPECT_TRUE(near(at(held, {10, 10}), kRed)) << "a held frame is not drawn over";
  EXPECT_TRUE(near(at(next, {10, 10}), kBlue));

  // Let go, its buffer takes the next frame, drawn whole: nothing stays where the square left.
  const std::uint8_t* const buffer = next.pixels().data();
  next = Image();
  square->setFrame({{40, 40}, {10, 10}});
  const Image drawn = shot();
  EXPECT_EQ(drawn.pixels().data(), buffer);
  EXPECT_TRUE(near(at(drawn, {10, 10}), kWhite)) << str(at(drawn, {10, 10}));
  EXPECT_TRUE(near(at(drawn, {45, 45}), kBlue));
  EXPECT_FALSE(ScreenRenderer::renderPNG(*window).empty());
  EXPECT_TRUE(near(at(held, {10, 10}), kRed)) << "nor by a picture made for the screen page";
  EXPECT_TRUE(near(at(drawn, {45, 45}), kBlue));

  const Image twice = ScreenRenderer::render(*window, 2);
  EXPECT_EQ(twice.pixelWidth(), 2 * static_cast<int>(window->bounds().width()));
  EXPECT_TRUE(near(at(twice, {45, 45}), kBlue));
}

// What no view paints shows black, whatever the frame drawn before held there; a page that paints
// the whole window in an opaque colour first hides it.
TEST_F(ScreenRendererTest, WhatThePageLeavesUnpaintedShowsBlackNotTheFrameBefore) {
  const Rect whole = root->frame();
  const struct {
    const char* name;
    std::function<void(View&)> change;
    Point probe;
    RGB expected;
  } cases[] = {
      {"opaque", [](View& v) { v.setBackgroundColor(Color::blueColor()); }, {1, 300}, kBlue},
      {"translucent colour",
       [](View& v) { v.setBackgroundColor(Color::white(1, 0.5)); },
       {1, 300},
       {128, 128, 128}},
      {"faded view", [](View& v) { v.setAlpha(0.5); }, {1, 300}, {128, 0, 0}},
      {"rounded corner", [](View& v) { v.layer().setCornerRadius(30); }, {1, 1}, {0, 0, 0}},
      {"short of the edge",
       [&](View& v) {
         v.setFrame({{10, 0}, {whole.width() - 10, whole.height()}});
       },
       {2, 300},
       {0, 0, 0}},
  };
  for (const auto& c : cases) {
    root->setBackgroundColor(Color::redColor());
    root->setAlpha(1);
    root->layer().setCornerRadius(0);
    root->setFrame(whole);
    (void)shot();  // let go at once: the next frame is drawn into its pixels
    c.change(*root);
    const Image frame = shot();
    EXPECT_TRUE(near(at(frame, c.probe), c.expected, 8)) << c.name << ": " << str(at(frame, c.probe));
  }
}

TEST_F(ScreenRendererTest, OnlyAPaintedLayerCastsItsShadow) {
  auto clear = box({{5, 5}, {20, 20}}, Color::clearColor());
  auto filled = box({{40, 5}, {20, 20}}, Color::redColor());
  for (const auto& v : {clear, filled}) {
    v->layer().setShadowColor(Color::blackColor());
    v->layer().setShadowOpacity(0.9);
    v->layer().setShadowRadius(2);
    root->addSubview(v);
  }
  const Image image = ScreenRenderer::render(*window, 1);
  EXPECT_TRUE(near(at(image, {15, 15}), kWhite)) << str(at(image, {15, 15}));
  EXPECT_TRUE(near(at(image, {4, 15}), kWhite)) << str(at(image, {4, 15}));
  EXPECT_LT(luminance(at(image, {39, 15})), luminance(kWhite) - 20);
}

TEST_F(ScreenRendererTest, LabelTextStaysInsideItsFrameAndIsDarkerThanItsBackground) {
  const Rect frame{{20, 40}, {120, 30}};
  for (const std::string text : {"校园通知", "Campus news"}) {
    SCOPED_TRACE(text);
    for (const auto& v : std::vector<ViewPtr>(root->subviews()))
      v->removeFromSuperview();
    auto label = std::make_shared<Label>(frame, text);
    label->setBackgroundColor(Color::white(0.9));
    root->addSubview(label);
    const Image image = shot();
    int darkInside = 0, darkOutside = 0;
    for (int y = 30; y < 80; ++y)
      for (int x = 10; x < 160; ++x) {
        const bool dark = luminance(at(image, {x + 0.5, y + 0.5})) < 150;
        if (frame.contains(Point{x + 0.5, y + 0.5}))
          darkInside += dark;
        else
          darkOutside += dark;
      }
    EXPECT_GT(darkInside, 20);
    EXPECT_EQ(darkOutside, 0);
    // The text sits in the first line of the measure (centred vertically in the frame), not at the top.
    const double top = label->textRect().y();
    for (int x = 20; x < 140; ++x)
      EXPECT_GE(luminance(at(image, {x + 0.5, top - 1.5})), 200);
  }
}

// Capitals are wider than the measure's half em: a label with room draws them at their own width
// (its ink reaches past the measured width), one sized to its text fits them into it; a centred
// line stays about the middle.
// Frames are sized to the text measure: the letters fill what was measured, with room or
// without it, so none is squeezed into a label sized to fit and none leaves a gap.
TEST_F(ScreenRendererTest, ALabelDrawsItsLettersAsWideAsTheyAreMeasured) {
  for (const Font& font : {Font::systemFont(17), Font::boldSystemFont(17)})
    for (const char* text : {"DAVE BOB", "Bob", "illicit", "WWMM", "课程 Maths"}) {
      const double measured = TextMetrics::width(text, font);
      auto wide = std::make_shared<Label>(Rect{{0, 0}, {200, 30}});
      wide->setFont(font);
      wide->setText(text);
      const int wideRight = inkRight(ScreenRenderer::renderView(*wide, 1));
      EXPECT_NEAR(wideRight, measured, 0.25 * font.pointSize()) << text << (font.isBold() ? " in bold" : "");
      auto fitted = std::make_shared<Label>(Rect{{0, 0}, {0, 30}});
      fitted->setFont(font);
      fitted->setText(text);
      fitted->sizeToFit();
      // A glyph's ink may overhang its advance by a point: the fitted frame clips that, no more.
      const int lastColumn = static_cast<int>(fitted->frame().width()) - 1;
      EXPECT_GE(inkRight(ScreenRenderer::renderView(*fitted, 1)), std::min(wideRight, lastColumn) - 1)
          << text << ": squeezed into its fitted frame";
    }
  auto wide = std::make_shared<Label>(Rect{{0, 0}, {200, 30}});
  wide->setFont(Font::boldSystemFont(17));
  wide->setText("DAVE BOB");
  wide->setTextAlignment(TextAlignment::Center);
  const Image centred = ScreenRenderer::renderView(*wide, 1);
  int left = 200;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      if (centred.pixelAt(x, y)[3] > 100) left = std::min(left, x);
  EXPECT_NEAR((left + inkRight(centred)) / 2.0, 100, 4);
}

// Draws one text through the graphics context in a rectangle as wide as the text measures with
// its blanks, on one clipped line: what a typeset run of rich text does.
class RunText : public View {
 public:
  RunText(std::string text, Font font) : View(Rect{{0, 0}, {300, 30}}), text_(std::move(text)), font_(font) {}
  void drawRect(const Rect&) override {
    GraphicsContext::current().drawText(text_, Rect{{0, 0}, {TextMetrics::width(text_, font_), 20}}, font_,
                                        Color::blackColor(), TextAlignment::Left, 1, LineBreakMode::Clip);
  }

 private:
  std::string text_;
  Font font_;
};

// Blanks at a line's end hang past its measured width and draw nothing: the letters before them
// keep their advances, where fitting the blanks in too squeezed them and left a gap before what
// the line went on with (a topic after "here. " in a post).
TEST_F(ScreenRendererTest, BlanksAtALinesEndDoNotSqueezeItsLetters) {
  const Font font = Font::systemFont(15);
  auto alone = std::make_shared<Label>(Rect{{0, 0}, {300, 30}});
  alone->setFont(font);
  alone->setText("happens here.");
  const int expected = inkRight(ScreenRenderer::renderView(*alone, 2));
  ASSERT_GT(expected, 0);

  const auto lines = TextMetrics::layout("happens here. ", font, TextMetrics::width("happens here. ", font),
                                         1, LineBreakMode::Clip);
  ASSERT_EQ(lines.at(0).text, "happens here. ");
  auto run = std::make_shared<RunText>("happens here. ", font);
  EXPECT_NEAR(inkRight(ScreenRenderer::renderView(*run, 2)), expected, 1);
}

// A placeholder is a hint a person reads: its darkest ink keeps 3:1 against white, and it stays
// lighter than the text typed in its place.
TEST_F(ScreenRendererTest, APlaceholderIsReadableAndLighterThanTypedText) {
  const Rect frame{{20, 40}, {200, 36}};
  const auto inkiest = [&](const std::function<ViewPtr()>& make) {
    for (const auto& v : std::vector<ViewPtr>(root->subviews()))
      v->removeFromSuperview();
    root->addSubview(make());
    const Image image = shot();
    RGB darkest = kWhite;
    for (int y = 40; y < 76; ++y)
      for (int x = 20; x < 220; ++x)
        if (const RGB c = at(image, {x + 0.5, y + 0.5}); luminance(c) < luminance(darkest)) darkest = c;
    return darkest;
  };
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const auto contrastWithWhite = [&](RGB c) {
    return 1.05 / (0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]) + 0.05);
  };
  const auto field = [&](const std::string& text, const std::string& placeholder) {
    return [=] {
      auto f = std::make_shared<TextField>(frame);
      f->setBackgroundColor(Color::whiteColor());
      f->setPlaceholder(placeholder);
      f->setText(text);
      return ViewPtr(f);
    };
  };
  const RGB typed = inkiest(field("搜索", ""));
  for (const auto& [name, make] : std::vector<std::pair<const char*, std::function<ViewPtr()>>>{
           {"field", field("", "搜索")}, {"text view", [&] {
                                            auto t = std::make_shared<TextView>(frame);
                                            t->setBackgroundColor(Color::whiteColor());
                                            t->setPlaceholder("分享新鲜事");
                                            return ViewPtr(t);
                                          }}}) {
    SCOPED_TRACE(name);
    const RGB hint = inkiest(make);
    EXPECT_GE(contrastWithWhite(hint), 3.0) << str(hint);
    EXPECT_GT(luminance(hint), luminance(typed) + 40) << str(hint) << " typed " << str(typed);
  }
}

TEST_F(ScreenRendererTest, ATextDrawnAgainFromItsKeptLineShowsTheSamePixels) {
  // A line of mixed scripts, and one with a character no font has, which pango draws as a box.
  for (const std::string& text :
       {std::string("明天 at 3pm，图书馆 010-6275"), std::string("box \U0010FFFD here")}) {
    auto label = std::make_shared<Label>(Rect{{0, 0}, {240, 30}});
    label->setFont(Font::systemFont(17));
    label->setText(text);
    const Image first = ScreenRenderer::renderView(*label, 2);
    const Image again = ScreenRenderer::renderView(*label, 2);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.pixels(), again.pixels()) << text;
    // Something was drawn: not every byte of the picture is clear.
    EXPECT_NE(std::count(first.pixels().begin(), first.pixels().end(), 0),
              static_cast<long>(first.pixels().size()))
        << text;
  }
}

// The colour emoji font draws emoji in colour, not as boxes or grey outlines.
TEST_F(ScreenRendererTest, EmojiDrawInColour) {
  for (const std::string emoji : {"😀", "🎉", "👍"}) {
    SCOPED_TRACE(emoji);
    for (const auto& v : std::vector<ViewPtr>(root->subviews()))
      v->removeFromSuperview();
    auto label = std::make_shared<Label>(Rect{{20, 40}, {80, 60}}, emoji);
    label->setFont(Font::systemFont(40));
    root->addSubview(label);
    const Image image = shot();
    int coloured = 0;
    for (int y = 40; y < 100; ++y)
      for (int x = 20; x < 100; ++x) {
        const RGB c = at(image, {x + 0.5, y + 0.5});
        coloured += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 100;
      }
    EXPECT_GT(coloured, 100) << "no colour in the emoji's place";
  }
}

TEST_F(ScreenRendererTest, AttributedRunsShowInTheirOwnColours) {
  AttributedString text("红红红红蓝蓝蓝蓝");
  text.addColor({0, 4}, Color::redColor());
  text.addColor({4, 4}, Color::blueColor());
  auto label = std::make_shared<Label>(Rect{{0, 30}, {200, 30}});
  label->setAttributedText(text);
  root->addSubview(label);
  const Image image = shot();
  // The runs split at 4 wide units of 17 points: reds left of x = 68, blues right of it.
  int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
  for (int y = 30; y < 60; ++y)
    for (int x = 0; x < 136; ++x) {
      const RGB c = at(image, {x + 0.5, y + 0.5});
      const bool red = c[0] > 150 && c[2]<100, blue = c[2]> 150 && c[0] < 100;
      (x < 68 ? redLeft : redRight) += red;
      (x < 68 ? blueLeft : blueRight) += blue;
    }
  EXPECT_GT(redLeft, 20);
  EXPECT_GT(blueRight, 20);
  EXPECT_EQ(blueLeft, 0);
  EXPECT_EQ(redRight, 0);
}

// A slider that keeps its thumb at a quarter of its track whatever its value.
class HeldSlider : public Slider {
 public:
  using Slider::Slider;
  Rect thumbRectForBounds(const Rect& bounds, const Rect&, double) override {
    return {{bounds.width() / 4 - 14, bounds.midY() - 14}, {28, 28}};
  }
};

TEST_F(ScreenRendererTest, ASliderIsDrawnWhereItsLayoutPutsTheThumb) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held at a quarter" : "placed by its value");
    auto slider = held ? std::make_shared<HeldSlider>(Rect{{20, 100}, {200, 40}})
                       : std::make_shared<Slider>(Rect{{20, 100}, {200, 40}});
    slider->setMinimumTrackTintColor(Color::redColor());
    slider->setMaximumTrackTintColor(Color::blueColor());
    slider->setValue(0.9);
    root->addSubview(slider);
    const Image image = shot();
    // Past the held thumb the track is the maximum's; a slider placed by its value is still in
    // its minimum there.
    EXPECT_TRUE(near(at(image, {20 + 200 * 0.6, 120}), held ? kBlue : kRed, 40));
    EXPECT_TRUE(near(at(image, {22, 120}), kRed, 40));
    slider->removeFromSuperview();
  }
}

TEST_F(ScreenRendererTest, ButtonLooksDifferentWhileHighlighted) {
  auto button = Button::withType(Button::Type::Custom);
  button->setFrame({{20, 20}, {100, 40}});
  button->setBackgroundColor(Color::systemBlueColor());
  button->setTitle("发送");
  root->addSubview(button);
  const RGB normal = at(shot(), {25, 25});
  button->setHighlighted(true);
  const RGB highlighted = at(shot(), {25, 25});
  EXPECT_FALSE(near(normal, highlighted, 10)) << str(normal) << " vs " << str(highlighted);
  EXPECT_LT(luminance(highlighted), luminance(normal));
}

TEST_F(ScreenRendererTest, ADisabledButtonFadesIntoItsGroundWithoutAPaleBox) {
  auto bar = std::make_shared<View>(Rect{{0, 0}, {200, 80}});
  bar->setBackgroundColor(Color::rgb255(200, 200, 200));
  root->addSubview(bar);
  auto button = Button::withType(Button::Type::Custom);
  button->setFrame({{20, 20}, {100, 40}});
  button->setTitle("完成");
  button->setTitleColor(Color::rgb255(0, 0, 200));
  bar->addSubview(button);
  const auto darkest = [](const Image& image) {
    int least = 255;
    for (double y = 22; y < 58; y += 1)
      for (double x = 22; x < 118; x += 1)
        least = std::min(least, luminance(at(image, {x, y})));
    return least;
  };
  const int enabledInk = darkest(shot());
  button->setEnabled(false);
  const Image disabled = shot();
  EXPECT_TRUE(near(at(disabled, {23, 23}), {200, 200, 200}, 2)) << str(at(disabled, {23, 23}));
  EXPECT_GT(darkest(disabled), enabledInk + 30);
  // Given a title colour of its own for the disabled state, it shows that colour as it stands:
  // fading it again left a grey title unreadable.
  button->setTitleColor(Color::rgb255(60, 60, 60), kStateDisabled);
  EXPECT_LE(std::abs(darkest(shot()) - luminance(RGB{60, 60, 60})), 12);
}

TEST_F(ScreenRendererTest, AlertDrawsAboveTheWindowAndDimsIt) {
  auto alert = std::make_shared<AlertView>("提示", "确定退出吗？", "取消", std::vector<std::string>{"确定"});
  alert->show();
  ui.settle();
  const Image image = shot();
  const RGB corner = at(image, {2, 2});
  EXPECT_LT(luminance(corner), 200);
  EXPECT_GT(luminance(corner), 60);
  const Rect b = window->bounds();
  EXPECT_GT(luminance(at(image, {b.midX(), b.midY()})), 230) << "the panel is light";
}

// The status bar's clock is written in the device's zone, as every time the app shows.
TEST(ScreenRenderer, TheStatusBarClockFollowsTheDevicesTimeZone) {
  const DeviceFacts before = Device::current();
  const Date instant{1798562520};  // 2026-12-29 16:42 UTC
  const std::pair<const char*, const char*> cases[] = {
      {"UTC", "16:42"}, {"Asia/Shanghai", "00:42"}, {"America/New_York", "11:42"}};
  for (const auto& [zone, shown] : cases) {
    DeviceFacts facts = before;
    facts.timeZone = zone;
    Device::set(facts);
    EXPECT_EQ(ScreenRenderer::statusBarClock(instant), shown) << zone;
  }
  Device::set(before);
}

// The clock is written in the ink of the style the page asks for, as the phone draws it, not
// in one guessed from the page under it: a page that asks for the wrong style shows it wrong.
class LightStatusBarController : public ViewController {
 public:
  StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }
};

TEST_F(ScreenRendererTest, TheClocksInkFollowsTheStyleThePageAsksForNotThePageUnderIt) {
  struct Case {
    const char* what;
    Color page;
    int applicationStyle;
    bool controllerLight;
    bool whiteClock;
  };
  for (const Case& c : {Case{"default on a white page", Color::whiteColor(), 0, false, false},
                        Case{"default on a black page", Color::blackColor(), 0, false, false},
                        Case{"light on a black page", Color::blackColor(), 1, false, true},
                        Case{"light on a white page", Color::whiteColor(), 1, false, true},
                        Case{"a front page that prefers light", Color::rgb255(39, 39, 39), 0, true, true}}) {
    Application::shared().setStatusBarStyle(c.applicationStyle);
    if (c.controllerLight) {
      auto light = std::make_shared<LightStatusBarController>();
      light->view()->setBackgroundColor(c.page);
      controller->presentViewController(light, false, nullptr);
      ui.settle();
    } else {
      root->setBackgroundColor(c.page);
    }
    const Image frame = shot();
    int white = 0, black = 0, all = 0;
    for (int y = 0; y < static_cast<int>(Application::kStatusBarHeight * frame.scale()); ++y)
      for (int x = 0; x < frame.pixelWidth(); ++x, ++all) {
        const auto p = frame.pixelAt(x, y);
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        if (p[0] < 30 && p[1] < 30 && p[2] < 30) ++black;
      }
    // The clock's ink is what differs from the page: a small part of the bar.
    const bool lightPage = c.page.red() > 0.5;
    const int ink = c.whiteClock ? (lightPage ? all - white : white) : (lightPage ? black : all - black);
    EXPECT_EQ(ScreenRenderer::statusBarInk(*window).red() > 0.5, c.whiteClock) << c.what;
    if (lightPage == c.whiteClock) {
      EXPECT_LT(ink, 5) << c.what << ": the clock is drawn in the page's own colour";
    } else {
      EXPECT_GT(ink, 20) << c.what;
      EXPECT_LT(ink, all / 10) << c.what;
    }
    Application::shared().setStatusBarStyle(0);
  }
}

// A child laid over the whole window (a tips overlay on its host) shows there: its style is the
// page's; one over part of its host leaves the host's.
TEST_F(ScreenRendererTest, AChildOverTheWholeWindowGivesTheClocksInk) {
  for (const bool whole : {true, false}) {
    auto tips = std::make_shared<LightStatusBarController>();
    controller->addChildViewController(tips);
    tips->view()->setFrame(whole ? window->bounds() : Rect{{0, 300}, {375, 200}});
    root->addSubview(tips->view());
    tips->didMoveToParentViewController(controller.get());
    EXPECT_EQ(ScreenRenderer::statusBarInk(*window).red() > 0.5, whole) << (whole ? "whole" : "part");
    tips->view()->removeFromSuperview();
    tips->removeFromParentViewController();
  }
}

// A frame shows the clock of its own time and zone, drawn in the same second as the last frame
// or not.
TEST_F(ScreenRendererTest, EachFrameShowsTheClockOfItsTimeAndZone) {
  const DeviceFacts before = Device::current();
  const auto zone = [&](const char* name) {
    DeviceFacts facts = before;
    facts.timeZone = name;
    Device::set(facts);
  };
  const auto sameBar = [](const Image& a, const Image& b) {
    for (int y = 0; y < static_cast<int>(Application::kStatusBarHeight * a.scale()); ++y)
      for (int x = 0; x < a.pixelWidth(); ++x)
        if (a.pixelAt(x, y) != b.pixelAt(x, y)) return false;
    return true;
  };
  zone("UTC");
  const Image first = shot();
  zone("Asia/Shanghai");
  const Image elsewhere = shot();
  EXPECT_FALSE(sameBar(first, elsewhere)) << "another zone, same second";
  zone("UTC");
  const Image back = shot();
  EXPECT_TRUE(sameBar(first, back));
  time.advance(std::chrono::minutes(1));
  EXPECT_FALSE(sameBar(back, shot())) << "a minute later";
  Device::set(before);
}

}  // namespace

namespace {

// Typed into a text view, a Latin text (which the text measure takes wider than it draws) keeps
// its caret against its last glyph, in the view's text colour.
TEST_F(ScreenRendererTest, TheCaretOfATextViewSitsAgainstTheLastTypedGlyph) {
  const Rect frame{{10, 100}, {300, 120}};
  auto editor = std::make_shared<TextView>(frame);
  editor->setFont(Font::systemFont(17));
  editor->setTextColor(Color::redColor());
  root->addSubview(editor);
  ASSERT_TRUE(ui.type(editor, "Why does the water in the lab sink drain so slowly after a spill"))
      << ui.lastFailure();
  const Image image = shot();
  const auto isText = [](RGB c) { return c[0] > 180 && c[1] < 120 && c[2] < 120; };
  const auto isCaret = [](RGB c) { return c[2] > 180 && c[0] < 120; };
  int caretX = -1, caretTop = -1, caretBottom = -1;
  for (int y = 100; y < 220; ++y)
    for (int x = 10; x < 310; ++x)
      if (isCaret(at(image, {x + 0.5, y + 0.5}))) {
        caretX = std::max(caretX, x);
        if (caretTop < 0) caretTop = y;
        caretBottom = y;
      }
  ASSERT_GE(caretX, 0) << "no caret drawn";
  int lastGlyph = -1;
  for (int y = caretTop; y <= caretBottom; ++y)
    for (int x = 10; x < caretX; ++x)
      if (isText(at(image, {x + 0.5, y + 0.5}))) lastGlyph = std::max(lastGlyph, x);
  ASSERT_GE(lastGlyph, 0) << "the caret's line shows no text in the text colour";
  EXPECT_LE(caretX - lastGlyph, 6) << "caret at " << caretX << ", last glyph at " << lastGlyph;
}

// In an empty text view being edited the caret stands before the hint, whether the view draws
// its own placeholder or an editor lays a label over its first line, as the note and feedback
// editors do.
TEST_F(ScreenRendererTest, AnEditedEmptyTextViewsCaretStandsBeforeItsHint) {
  for (const bool ownPlaceholder : {true, false}) {
    SCOPED_TRACE(ownPlaceholder ? "its own placeholder" : "a label over it");
    for (const auto& sub : root->subviews())
      sub->removeFromSuperview();
    const Rect frame{{10, 100}, {300, 120}};
    auto editor = std::make_shared<TextView>(frame);
    editor->setBackgroundColor(Color::whiteColor());
    editor->setFont(Font::systemFont(17));
    root->addSubview(editor);
    if (ownPlaceholder) {
      editor->setPlaceholder("好记性不如烂笔头~");
    } else {
      auto hint = std::make_shared<Label>(Rect{{15, 110}, {290, 17}});
      hint->setText("好记性不如烂笔头~");
      hint->setTextColor(Color::rgb255(0x81, 0x81, 0x81));
      hint->setFont(Font::systemFont(17));
      root->addSubview(hint);
    }
    ASSERT_TRUE(ui.tap(editor)) << ui.lastFailure();
    ASSERT_TRUE(editor->isEditing());
    const Image image = shot();
    const auto isCaret = [](RGB c) { return c[2] > 180 && c[0] < 120; };
    // The hint is grey; the caret's partly covered edges are bluish.
    const auto isHint = [&](RGB c) { return std::abs(c[0] - c[2]) < 30 && luminance(c) < 200; };
    int caretLeft = 1000, caretRight = -1, hintLeft = 1000;
    for (int y = 100; y < 140; ++y)
      for (int x = 0; x < 310; ++x) {
        const RGB c = at(image, {x + 0.5, y + 0.5});
        if (isCaret(c)) {
          caretLeft = std::min(caretLeft, x);
          caretRight = std::max(caretRight, x);
        }
        if (isHint(c)) hintLeft = std::min(hintLeft, x);
      }
    ASSERT_GE(caretRight, 0) << "no caret drawn";
    ASSERT_LT(hintLeft, 1000) << "no hint drawn";
    EXPECT_GT(hintLeft, caretRight) << "caret up to " << caretRight << ", hint from " << hintLeft;
    EXPECT_GE(caretLeft, 10) << "the caret stays inside the view";
  }
}

// In an empty field being edited the caret stands before the placeholder, not on its first
// glyph.
TEST_F(ScreenRendererTest, AnEditedEmptyFieldsCaretStandsBeforeItsPlaceholder) {
  const Rect frame{{10, 100}, {300, 36}};
  auto field = std::make_shared<TextField>(frame);
  field->setBackgroundColor(Color::whiteColor());
  field->setFont(Font::systemFont(17));
  field->setPlaceholder("搜索版块");
  root->addSubview(field);
  ASSERT_TRUE(ui.tap(field)) << ui.lastFailure();
  ASSERT_TRUE(field->isEditing());
  const Image image = shot();
  const auto isCaret = [](RGB c) { return c[2] > 180 && c[0] < 120; };
  const auto isHint = [&](RGB c) { return !isCaret(c) && luminance(c) < 200; };
  int caretRight = -1, hintLeft = 1000;
  for (int y = 100; y < 136; ++y)
    for (int x = 10; x < 310; ++x) {
      const RGB c = at(image, {x + 0.5, y + 0.5});
      if (isCaret(c)) caretRight = std::max(caretRight, x);
      if (isHint(c)) hintLeft = std::min(hintLeft, x);
    }
  ASSERT_GE(caretRight, 0) << "no caret drawn";
  ASSERT_LT(hintLeft, 1000) << "no placeholder drawn";
  EXPECT_GT(hintLeft, caretRight) << "caret up to " << caretRight << ", placeholder from " << hintLeft;
}

}  // namespace
