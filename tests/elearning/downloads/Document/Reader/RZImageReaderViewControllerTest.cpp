// The page-image reading screen: where it opens, its notices, an empty document, the display
// modes, coming back from the question editor, and the tracking it shares with the PDF reader.

#include "elearning/downloads/Document/Reader/RZImageReaderViewController.h"

#include <gtest/gtest.h>

#include "DocumentReaderFixture.h"
#include "appframework/Toast.h"
#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"
#include "elearning/qa/screens/MyQACreateCtrl.h"
#include "platform/app/Device.h"

namespace {

using namespace std::chrono_literals;

// Keeps the reader under test in the image member, which scrollTo and pageText read, so a test has
// to call open or assign image before using them. Document 55 is the one whose remembered page the
// tests set and read.
class RZImageReaderViewControllerTest : public DocumentReaderTest {
 protected:
  // Runs before any reader exists, so the state answer is ready when a screen asks for it: 0
  // seconds finished out of 600 rated. The reading-seconds test waits for that 600.
  RZImageReaderViewControllerTest() { answerState(0, 600); }

  // Only fills in the inputs and leaves the view unmade, so a test can choose when the view loads
  // and in which mode. With 0 pages the loop adds nothing and imgArray stays empty.
  std::shared_ptr<RZImageReaderViewController> make(int pages) {
    auto made = std::make_shared<RZImageReaderViewController>();
    made->documentTitle = "Slides";
    made->courseId = 8;
    made->catalogId = 9;
    made->documentId = 55;
    for (int page = 1; page <= pages; ++page)
      made->imgArray.push_back("file://" + sandbox.path("Pages") + "/P" + std::to_string(page) + ".PNG");
    return made;
  }
  std::shared_ptr<RZImageReaderViewController> open(int pages) {
    image = make(pages);
    showPushed(image);
    return image;
  }
  // The learner scrolls the viewer to the slot.
  void scrollTo(long slot) {
    // Slots count from 0 and lie side by side, so slot 2 of a 375-wide viewer starts at offset
    // 750. Settling afterwards lets the footer and notices catch up before a test reads them.
    const auto& scroll = image->readerCtrl()->mainScrollView();
    scroll->setContentOffset({static_cast<double>(slot) * scroll->bounds().size.width, 0});
    ui.settle();
  }
  std::string toast() const {
    // No notice reads as an empty string, so a missing one fails the comparison instead of
    // dereferencing null.
    const auto current = appfw::Toast::current();
    return current ? current->text() : "";
  }
  std::string pageText() const { return image->viewFooter()->labelPage()->text(); }

  std::shared_ptr<RZImageReaderViewController> image;
};

// The course home lives in another module: it opens the reader by class name and hands over its
// inputs by key and its mini mode by selector.
TEST_F(RZImageReaderViewControllerTest, AnOpenerInAnotherModuleSetsTheInputsByKey) {
  const auto reader = std::make_shared<RZImageReaderViewController>();
  reader->setValueForKey(plat::Value("Slides"), "documentTitle");
  reader->setValueForKey(plat::Value(8), "courseId");
  reader->setValueForKey(plat::Value(9), "catalogId");
  reader->setValueForKey(plat::Value(55), "documentId");
  reader->setValueForKey(plat::Value(501), "targetId");
  // The addresses arrive as an array value and must end up as a vector of strings; reading the key
  // back further down checks the opposite conversion.
  reader->setValueForKey(plat::Value::array({plat::Value("file:///a.png"), plat::Value("file:///b.png")}),
                         "imgArray");
  EXPECT_EQ(reader->documentTitle, "Slides");
  EXPECT_EQ(reader->courseId, 8);
  EXPECT_EQ(reader->catalogId, 9);
  EXPECT_EQ(reader->documentId, 55);
  EXPECT_EQ(reader->targetId, 501);
  EXPECT_EQ(reader->imgArray, (std::vector<std::string>{"file:///a.png", "file:///b.png"}));
  EXPECT_EQ(reader->valueForKey("imgArray").arrayItems().size(), 2u);
  // Shown as the course home shows it: its views made, then the mini mode.
  showPushed(reader);
  // A required check, because the next line calls the selector by name. The flag travels as the
  // second argument, with an empty value in the first.
  ASSERT_TRUE(reader->respondsToSelector("setMiniShowMode:"));
  reader->performSelector("setMiniShowMode:", plat::Value(), plat::Value(true));
  EXPECT_TRUE(reader->isMiniShowMode());
}

TEST_F(RZImageReaderViewControllerTest, ItOpensAtTheRememberedPageUnlessThatIsTheLastOneOrOutside) {
  // Each case is the remembered page, the page count and the page expected on opening. Page 7 of 9
  // is kept, while 9 of 9 (the last), 7 of 5 (past the end) and -3 all fall back to page 1.
  const std::vector<std::tuple<std::int64_t, int, std::int64_t>> cases = {
      {7, 9, 7}, {9, 9, 1}, {7, 5, 1}, {-3, 9, 1}};
  for (const auto& [memory, pages, opened] : cases) {
    // Set before opening, and set anew each round, so what the previous reader remembered does not
    // carry over.
    DocumentPageMemory::setLastPage(55, memory);
    open(pages);
    // The window start counts from 0 and the page within the window from 1, so their sum is the
    // page number in the document.
    EXPECT_EQ(image->readerCtrl()->currentIndex() + image->readerCtrl()->currentPage(), opened) << memory;
    EXPECT_EQ(pageText(), std::to_string(opened) + "/" + std::to_string(pages) + "页");
    // Takes this round's reader off the stack so that the next one is pushed from the same
    // starting point.
    navigation->popViewController(false);
    ui.settle();
  }

  // The small display opens at the same page.
  DocumentPageMemory::setLastPage(55, 7);
  // Uses make rather than open, since this reader is not pushed; the view is loaded by hand before
  // the mode is set.
  image = make(9);
  (void)image->view();
  image->setMiniShowMode(true);
  EXPECT_EQ(image->readerCtrl()->currentIndex() + image->readerCtrl()->currentPage(), 7);
  EXPECT_TRUE(image->viewHeader()->isHidden());
  EXPECT_FALSE(image->viewFooter()->btnSwitch()->isHidden());
}

TEST_F(RZImageReaderViewControllerTest, TheEndNoticesComeAtOnceAndPagesAreRemembered) {
  // Starting on page 2 of 3 makes the scroll to slot 0 a real move to the first page, and leaves
  // the last page still to be reached.
  DocumentPageMemory::setLastPage(55, 2);
  open(3);
  scrollTo(0);
  EXPECT_EQ(toast(), "已是第一页");
  EXPECT_EQ(image->currentPage(), 1);
  // Clears the first notice so that the next check cannot read it in place of the new one.
  appfw::Toast::current()->dismiss();
  scrollTo(2);
  EXPECT_EQ(toast(), "已是最后一页");
  EXPECT_EQ(pageText(), "3/3页");
  // The memory held 2 at the start, so 3 shows that scrolling itself updates it.
  EXPECT_EQ(DocumentPageMemory::lastPage(55), 3);

  const auto& slider = image->viewFooter()->progressSlider();
  // The value alone stands for the thumb's position; the event sent next is what makes the reader
  // act on it. Position 0 leads to page 1.
  slider->setValue(0);
  slider->sendActionsForControlEvents(plat::kValueChanged);
  EXPECT_EQ(pageText(), "1/3页");
}

TEST_F(RZImageReaderViewControllerTest, AnEmptyDocumentShowsPageOneOfNone) {
  open(0);
  // The page number stays at 1 even though the count is 0.
  EXPECT_EQ(pageText(), "1/0页");
  EXPECT_EQ(image->viewFooter()->progressSlider()->value(), 0);
  EXPECT_EQ(image->readerCtrl()->imageCount(), 0);
}

TEST_F(RZImageReaderViewControllerTest, TheFullDisplayTakesThePortraitSizeAndRotationMovesTheQuestionButton) {
  open(3);
  // Landscape is set before the mode changes, so the 375 by 667 expected below shows that the full
  // display does not follow the current orientation.
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::LandscapeLeft);
  image->setMiniShowMode(false);
  EXPECT_EQ(image->readerCtrl()->view()->frame().size, (plat::Size{375, 667}));
  image->willAnimateRotationToInterfaceOrientation(plat::StatusBarOrientation::LandscapeRight);
  // The button's left edge stays 50 from the right edge of the 667-wide side, which puts it at
  // 617.
  EXPECT_EQ(image->viewHeader()->btnQuestion()->frame().origin.x, 667 - 50);
  EXPECT_EQ(image->supportedInterfaceOrientations(), plat::kOrientationAll);
  // The application object is shared, so the orientation is put back for the tests that follow.
  plat::Application::shared().setStatusBarOrientation(plat::StatusBarOrientation::Portrait);
}

TEST_F(RZImageReaderViewControllerTest, TurnedWithTheDeviceThePagesTakeTheNewSize) {
  open(3);
  // Kept for two uses: each turn starts from these facts, so turning back does not depend on the
  // previous swap, and the end of the test restores them.
  const plat::DeviceFacts before = plat::Device::current();
  // As the phone turns: the screen's sides swap, the status bar turns, the window takes its size.
  const auto turn = [&](bool landscape) {
    plat::DeviceFacts facts = before;
    if (landscape) std::swap(facts.screenWidth, facts.screenHeight);
    plat::Device::set(facts);
    plat::Application::shared().setStatusBarOrientation(landscape ? plat::StatusBarOrientation::LandscapeLeft
                                                                  : plat::StatusBarOrientation::Portrait);
    ui.window().setFrame({{0, 0}, {facts.screenWidth, facts.screenHeight}});
    ui.settle();
  };
  // Landscape comes first and portrait second, so the return to the original size is checked as
  // well.
  for (const bool landscape : {true, false}) {
    turn(landscape);
    const plat::Size size = landscape ? plat::Size{667, 375} : plat::Size{375, 667};
    const auto& scroll = image->readerCtrl()->mainScrollView();
    EXPECT_EQ(scroll->bounds().size, size) << landscape;
    // Three pages lie side by side: 2001 wide in landscape and 1125 in portrait.
    EXPECT_EQ(scroll->contentSize().width, 3 * size.width) << landscape;
    EXPECT_EQ(image->viewHeader()->btnQuestion()->frame().origin.x, size.width - 50) << landscape;
  }
  // The expectations above do not stop the test when they fail, so this restore of the shared
  // device facts is still reached.
  plat::Device::set(before);
}

TEST_F(RZImageReaderViewControllerTest, BackFromTheQuestionEditorShowsTheStartPageAgain) {
  DocumentPageMemory::setLastPage(55, 2);
  open(5);
  // Slot 3 is page 4, so the reader is away from page 2, where it opened, when the editor comes
  // up.
  scrollTo(3);
  EXPECT_EQ(image->currentPage(), 4);
  ASSERT_TRUE(ui.tap(image->viewHeader()->btnQuestion())) << ui.lastFailure();
  ASSERT_TRUE(image->myQACreateCtrlView());
  // The editor takes the course id as text, while the reader holds it as a number.
  EXPECT_EQ(image->myQACreateCtrlView()->courseId, "8");
  // Called on the reader itself, because its own handling of the dismissal brings the start page
  // back.
  image->dismissViewController(false);
  ui.settle();
  // Page 2 is where this reader opened, not page 4, where it was left.
  EXPECT_EQ(image->readerCtrl()->currentIndex() + image->readerCtrl()->currentPage(), 2);
}

TEST_F(RZImageReaderViewControllerTest, ReadingSecondsAreCountedAndReportedAsInThePdfReader) {
  // Prepared before the reader opens, so the report sent after five seconds gets an answer.
  answerReports(true);
  open(3);
  // The rated time arrives asynchronously; waiting for it keeps the seconds counted next from
  // running ahead of the loaded state.
  ASSERT_TRUE(waitFor([&] { return image->tracker()->ratedSeconds() == 600; }));
  seconds(5);
  ASSERT_TRUE(waitFor([&] { return image->tracker()->finishSeconds() == 5; }));
  // One report carries all five seconds. Once it is accepted they move to the finished total, and
  // the running count is back at 0.
  EXPECT_EQ(reportSeconds(), (std::vector<std::string>{"5"}));
  EXPECT_EQ(image->studySecond(), 0);
  EXPECT_TRUE(image->tracker()->controlsHidden());
}

}  // namespace
