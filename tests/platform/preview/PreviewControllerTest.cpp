// The previewer shows what a phone's previewer shows for each kind of file: the text, the picture,
// or a page saying the file cannot be previewed, never a blank page; and its done button closes it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/pdf/PDFViewController.h"
#include "platform/preview/PreviewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SystemStrings.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

// One object plays both roles, and the fixture keeps it in `item`, so a test can still read
// `dismissals` after the previewer has gone from the screen. It offers a single path and answers
// with it for whatever index is asked.
class OneItem : public PreviewControllerDataSource, public PreviewControllerDelegate {
 public:
  explicit OneItem(std::string path) : path(std::move(path)) {}
  long numberOfPreviewItems(PreviewController&) override { return 1; }
  std::string previewItemAtIndex(PreviewController&, long) override { return path; }
  void previewControllerDidDismiss(PreviewController&) override { ++dismissals; }
  std::string path;
  int dismissals = 0;
};

class PreviewControllerTest : public ScreenTest {
 protected:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the path is handed to a previewer. Binary mode keeps the bytes exactly as given.
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = sandbox.path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Returns a previewer whose content has settled, so tests can check its views at once. A timeout
  // is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value; the
  // test then goes on with whatever is shown.
  std::shared_ptr<PreviewController> present(const std::string& path) {
    item = std::make_shared<OneItem>(path);
    auto previewer = std::make_shared<PreviewController>();
    previewer->dataSource = item;
    previewer->delegate = item;
    root->presentViewController(previewer, true);
    ui.runAnimations();
    // A picture or a PDF is read off the main thread.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      // Both conditions are needed: the kind can already be PDF while its page is still being
      // drawn.
      return previewer->shownKind() != PreviewController::Kind::Loading && !pdfRendering(*previewer);
    }));
    ui.runAnimations();
    return previewer;
  }

  // Without a PDF child this is false, so for texts and pictures the wait ends as soon as the kind
  // is no longer Loading.
  static bool pdfRendering(PreviewController& previewer) {
    for (const auto& child : previewer.childViewControllers())
      if (const auto pdf = std::dynamic_pointer_cast<PDFViewController>(child); pdf && pdf->isRendering())
        return true;
    return false;
  }

  TempSandbox sandbox;
  std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
  std::shared_ptr<OneItem> item;

  void SetUp() override { ui.show(root); }
};

TEST_F(PreviewControllerTest, ATextFileShowsItsTextUnderTheBarTitledWithItsName) {
  // The file begins with a UTF-8 byte order mark, which must not show. The byte FF can never occur
  // in UTF-8, so it must come out as the replacement character U+FFFD, the bytes EF BF BD, with
  // the text around it kept.
  const auto previewer = present(write("trip.txt", "\xEF\xBB\xBFSpring trip\nbring a \xFF hat\n"));
  ASSERT_EQ(previewer->shownKind(), PreviewController::Kind::Text);
  ASSERT_TRUE(previewer->textView());
  EXPECT_EQ(previewer->textView()->text(), "Spring trip\nbring a \xEF\xBF\xBD hat\n");
  EXPECT_FALSE(previewer->textView()->isEditable());
  EXPECT_EQ(previewer->navigationBar()->titleLabel()->text(), "trip.txt");
  EXPECT_GE(previewer->textView()->frame().y(), previewer->navigationBar()->frame().maxY());
  EXPECT_GT(previewer->textView()->frame().height(), 0);
  EXPECT_TRUE(ui.canTap(previewer->textView()));
}

TEST_F(PreviewControllerTest, OnlyTheStartOfALargeTextIsReadAndNoCharacterIsCutInTwo) {
  // One byte of "a" puts every two-byte "é" across the bound.
  std::string big = "a";
  // The length stays odd: 1, 3, 5 and so on. With an even bound of 8, say, the first 8 bytes would
  // be "a", three whole "é" and the first half of a fourth, leaving 7 bytes to show.
  while (big.size() <= PreviewController::kMaxReadBytes + 10)
    big += "\xC3\xA9";
  const auto previewer = present(write("big.log", big));
  ASSERT_EQ(previewer->shownKind(), PreviewController::Kind::Text);
  // The content keeps the raw bytes up to the bound, half character included; only the text made
  // from them is one byte shorter.
  EXPECT_EQ(previewer->shownContent()->size(), PreviewController::kMaxReadBytes);
  const std::string shown = previewer->textView()->text();
  EXPECT_EQ(shown.size(), PreviewController::kMaxReadBytes - 1);
  EXPECT_TRUE(text::isValidUTF8(shown));
  // The cut half is dropped, not replaced: unlike a bad byte inside a text, it is no fault of the
  // file.
  EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(PreviewControllerTest, APictureIsShownFittedToThePage) {
  Data rgba;
  for (int i = 0; i < 40 * 20; ++i)
    rgba.insert(rgba.end(), {200, 10, 10, 255});
  // The bytes are PNG although the name ends in .jpg, so the picture has to be recognised without
  // relying on the extension being right.
  const Data png = Image::fromPixels(40, 20, std::move(rgba)).encodePNG();
  const auto previewer = present(write("photo.jpg", std::string(png.begin(), png.end())));
  ASSERT_EQ(previewer->shownKind(), PreviewController::Kind::Picture);
  const auto image = std::dynamic_pointer_cast<ImageView>(previewer->contentView());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->image().pixelWidth(), 40);
  EXPECT_EQ(image->image().pixelHeight(), 20);
  EXPECT_EQ(image->contentMode(), ContentMode::ScaleAspectFit);
  EXPECT_GE(image->frame().y(), previewer->navigationBar()->frame().maxY());
  EXPECT_EQ(previewer->navigationBar()->titleLabel()->text(), "photo.jpg");
}

// A PDF of the objects given, numbered from 1 (the first is the catalogue).
std::string pdfOf(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.4\n";
  // The table has one entry more than there are objects, because entry 0 is the head of the free
  // list.
  std::string xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    char line[32];
    // The offset must be taken before the object is appended. The first is 9, the length of the
    // header line, written as 0000000009. Each entry has to be exactly 20 bytes, which is why a
    // space precedes the newline.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", out.size());
    xref += line;
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // The table is appended right after the objects, so their total length is the offset that
  // startxref must give.
  const std::size_t start = out.size();
  return out + xref + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// One blank page of 200 × 100 points.
std::string onePagePDF() {
  return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
                "<< /Length 0 >>\nstream\n\nendstream"});
}

// A page of a few hundred bytes that draws a picture of side × side pixels over itself: the
// drawing decodes every pixel the picture declares.
std::string pictureBombPDF(int side) {
  // The matrix stretches the unit square of the image to 200 × 100, the whole page.
  const std::string drawing = "q 200 0 0 100 0 0 cm /Im Do Q";
  // Object 5 declares side × side grey samples but carries one byte of data. For a side of 4000
  // that is 16,000,000 samples from a file that stays tiny.
  return pdfOf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject << /Im 5 0 R >> >> "
       "/Contents 4 0 R >>",
       "<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream",
       "<< /Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
           std::to_string(side) +
           " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length 1 >>\nstream\n"
           "\x80\nendstream"});
}

TEST_F(PreviewControllerTest, APDFShowsItsPageUnderTheBar) {
  const auto previewer = present(write("plan.pdf", onePagePDF()));
  ASSERT_EQ(previewer->shownKind(), PreviewController::Kind::PDF);
  ASSERT_TRUE(previewer->contentView());
  EXPECT_GE(previewer->contentView()->frame().y(), previewer->navigationBar()->frame().maxY());
  bool pageDrawn = false;
  // An image view may exist before its picture does, so the image itself is checked.
  for (const auto& sub : previewer->contentView()->subviews())
    if (const auto page = std::dynamic_pointer_cast<ImageView>(sub)) pageDrawn = !page->image().isEmpty();
  EXPECT_TRUE(pageDrawn);
}

// A PDF page is drawn off the main thread, however long it takes: the main queue answers while a
// picture bomb's page is drawn, and the page shows once it is. A page asked for at any size is
// drawn within the pixel bound.
TEST_F(PreviewControllerTest, APDFPageIsDrawnOffTheMainThreadAndWithinItsPixels) {
  const auto bomb = PDFDocument::open(write("bomb.pdf", pictureBombPDF(4000)));
  ASSERT_TRUE(bomb);
  const auto viewer = std::make_shared<PDFViewController>(bomb);
  // This viewer is never presented, so the test sets its size and asks for the update itself.
  viewer->view()->setFrame({0, 0, 320, 400});
  viewer->updateContentViews();
  // Were the page drawn inside updateContentViews, rendering would already be over here.
  EXPECT_TRUE(viewer->isRendering());
  EXPECT_TRUE(viewer->pageView()->image().isEmpty());
  bool answered = false;
  DispatchQueue::main()->async([&] { answered = true; });
  RunLoop::runUntilIdle();
  EXPECT_TRUE(answered);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !viewer->isRendering(); }, 60s));
  EXPECT_FALSE(viewer->pageView()->image().isEmpty());

  const auto document = PDFDocument::open(write("plan.pdf", onePagePDF()));
  ASSERT_TRUE(document);
  const Image huge = document->renderPage(1, 1e6, 1e6, 3);
  ASSERT_FALSE(huge.isEmpty());
  // Widened before multiplying, so the product cannot overflow an int. Rounding both sides up by a
  // pixel adds width + height + 1 pixels, which the slack covers for sides of up to 4096 each.
  EXPECT_LE(static_cast<std::uint64_t>(huge.pixelWidth()) * static_cast<std::uint64_t>(huge.pixelHeight()),
            PDFDocument::kMaxRenderPixels + 2 * 4096 + 1);
  // A lower limit as well, so that a tiny picture does not pass for a bounded one.
  EXPECT_GT(huge.pixelWidth(), 4000);
}

TEST_F(PreviewControllerTest, AnyOtherFileShowsItsNameAndThatItCannotBePreviewed) {
  const struct {
    const char* name;
    std::optional<std::string> bytes;  // none: the file is not there
  } cases[] = {
      {"archive.rar", std::string("Rar!\x1a\x07\x00\x01\x02", 9)},
      {"broken.png", std::string("\x89PNG\r\n\x1a\n not a picture after all")},
      {"gone.txt", std::nullopt},
      {"empty.pdf", std::string("%PDF-1.4 nothing more")},
      {"notes.txt", std::nullopt},    // a link to a file outside the app's folders
      {"outside.png", std::nullopt},  // the same, a picture
      {"outside.pdf", std::nullopt},  // the same, a PDF
      {"pipe.txt", std::nullopt},     // a FIFO
  };
  // Beside the sandbox's root, not under it, so the test removes this folder itself at the end.
  const std::string outside = sandbox.root() + "-outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/secret.txt") << "secret";
  Data rgba(4 * 4, 200);
  const Data png = Image::fromPixels(2, 2, rgba).encodePNG();
  std::ofstream(outside + "/secret.png", std::ios::binary) << std::string(png.begin(), png.end());
  // The three link targets are a proper text, picture and PDF, so a refusal comes from where they
  // lie and not from damaged content.
  std::ofstream(outside + "/secret.pdf", std::ios::binary) << onePagePDF();
  std::filesystem::create_symlink(outside + "/secret.txt", sandbox.path("notes.txt"));
  std::filesystem::create_symlink(outside + "/secret.png", sandbox.path("outside.png"));
  std::filesystem::create_symlink(outside + "/secret.pdf", sandbox.path("outside.pdf"));
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang instead of
  // failing.
  ASSERT_EQ(::mkfifo(sandbox.path("pipe.txt").c_str(), 0600), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases without bytes are not written here: the links and the FIFO were made above, and
    // gone.txt must stay absent.
    const std::string path = c.bytes ? write(c.name, *c.bytes) : sandbox.path(c.name);
    const auto previewer = present(path);
    EXPECT_EQ(previewer->shownKind(), PreviewController::Kind::Unsupported);
    EXPECT_FALSE(previewer->textView());
    ASSERT_TRUE(previewer->unsupportedNameLabel());
    EXPECT_EQ(previewer->unsupportedNameLabel()->text(), c.name);
    EXPECT_EQ(previewer->unsupportedMessageLabel()->text(),
              SystemStrings::text("This file cannot be previewed."));
    EXPECT_NE(ui.describe().find(c.name), std::string::npos) << ui.describe();
    // The word is in the text file's content and in every target's name, so showing either fails.
    EXPECT_EQ(ui.describe().find("secret"), std::string::npos) << ui.describe();
    EXPECT_EQ(previewer->navigationBar()->titleLabel()->text(), c.name);
    // The previewer must leave before the next case, as each one is presented on the same root.
    root->dismissViewController(false);
    ui.runAnimations();
  }
  std::filesystem::remove_all(outside);
}

TEST_F(PreviewControllerTest, DoneClosesThePreviewAndTellsTheDelegate) {
  const auto previewer = present(write("notes.md", "# Notes"));
  ASSERT_TRUE(ui.tap(previewer->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_FALSE(root->presentedViewController());
  // Exactly one: a second call for the same dismissal would fail too.
  EXPECT_EQ(item->dismissals, 1);
}

}  // namespace
