// A bundle picture whose folder records its slicing is stretched between those caps wherever it
// is drawn larger, as an asset catalogue's sliced picture is; caps set by code replace them, and
// a picture with none recorded is stretched whole as before.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/image/Image.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "support/ui/UIDriver.h"

namespace fs = std::filesystem;
using namespace plat;

namespace recorded_slicing {

using RGB = std::array<int, 3>;
const RGB kRed{255, 0, 0}, kBlue{0, 0, 255};

// A picture of side × side points at the scale: red squares of `corner` points in its corners,
// blue elsewhere.
Image cornered(int side, int corner, int scale) {
  const int n = side * scale, c = corner * scale;
  Data rgba;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool inCorner = (x < c || x >= n - c) && (y < c || y >= n - c);
      rgba.insert(rgba.end(), {std::uint8_t(inCorner ? 255 : 0), 0, std::uint8_t(inCorner ? 0 : 255), 255});
    }
  return Image::fromPixels(n, n, std::move(rgba), scale);
}

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void write(const fs::path& path, const Data& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class RecordedSlicingTest : public ScreenTest {
 protected:
  RecordedSlicingTest() : folder(fs::temp_directory_path() / ("slicing-" + std::to_string(::getpid()))) {
    fs::create_directories(folder);
    // Every picture is 10 points with 3-point corners; the folder records caps for two of them.
    write(folder / "boxed@2x.png", cornered(10, 3, 2).encodePNG());
    write(folder / "plain.png", cornered(10, 3, 1).encodePNG());
    write(folder / "odd.png", cornered(10, 3, 1).encodePNG());
    write(folder / "slicing.txt",
          "# caps\n"
          "3 3 3 3 boxed.png\n"
          "three 3 3 3 odd.png\n");
    controller = std::make_shared<ViewController>();
    ui.show(controller);
    controller->view()->setBackgroundColor(Color::whiteColor());
  }
  ~RecordedSlicingTest() override { fs::remove_all(folder); }

  fs::path folder;
  ViewControllerPtr controller;
};

TEST_F(RecordedSlicingTest, AStretchedPictureKeepsTheCapsRecordedForItUnlessCodeSetsItsOwn) {
  const struct {
    const char* name;
    std::function<Image(const std::string& folder)> picture;
    bool resizable;
    Image::EdgeInsets caps;
    // What shows at points of the picture stretched to 100 × 40.
    RGB corner, insideCorner, leftEdge, farCorner;
  } cases[] = {
      {"recorded caps",
       [](const std::string& f) { return Image::named("boxed", f); },
       true,
       {3, 3, 3, 3},
       kRed,
       kBlue,
       kBlue,
       kRed},
      {"caps set by code replace the recorded ones",
       [](const std::string& f) {
         return Image::named("boxed.png", f).resizableImage({0, 3, 0, 3}, Image::ResizingMode::Stretch);
       },
       true,
       {0, 3, 0, 3},
       kRed,
       kBlue,
       kRed,
       kRed},
      {"no caps recorded: stretched whole",
       [](const std::string& f) { return Image::named("plain", f); },
       false,
       {},
       kRed,
       kRed,
       kRed,
       kRed},
      {"a line not in the form records nothing",
       [](const std::string& f) { return Image::named("odd", f); },
       false,
       {},
       kRed,
       kRed,
       kRed,
       kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Image picture = c.picture(folder.string());
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture.isResizable(), c.resizable);
    EXPECT_EQ(picture.capInsets(), c.caps);
    auto view = std::make_shared<ImageView>(picture);
    view->setFrame({{0, 100}, {100, 40}});
    controller->view()->addSubview(view);
    const Image shot = ScreenRenderer::render(*window, 1);
    view->removeFromSuperview();
    const auto at = [&](double x, double y) {
      const auto px = shot.pixelAt(static_cast<int>(x), static_cast<int>(100 + y));
      return RGB{px[0], px[1], px[2]};
    };
    // A stretched whole picture's corner squares grow to 30 × 12 points; kept caps stay 3 × 3.
    // (The probes keep off the edges the smooth filter blends.)
    const auto expect = [&](double x, double y, RGB expected) {
      const RGB got = at(x, y);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], expected[i], 40) << "at " << x << ", " << y;
    };
    expect(1, 1, c.corner);
    expect(20, 6, c.insideCorner);
    expect(1, 6, c.leftEdge);
    expect(98, 38, c.farCorner);
  }
}

}  // namespace recorded_slicing
