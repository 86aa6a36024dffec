/*
 * Lays out documents at known text metrics and checks the lines, sizes and glyph runs that result,
 * then draws them through a view into a recording context. Covering views come from the view's
 * delegate in a later turn of the run loop, so the drawing tests first display, then run the loop
 * until idle, then look at the subviews. The remaining tests drive the link button and the image
 * view alone; these follow their elements through notifications and an observed download status.
 * Most expected numbers are worked out from 5-point narrow units and 12-point lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RichTextTestSupport.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "support/TempSandbox.h"
#include "uikit/richtext/QYVChatImageView.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVDocumentView.h"
#include "uikit/richtext/QYVGlyphRun.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

using richtext_test::RecordingContext;

// 10-point text: narrow units advance 5, lines are 12 high (ascent 9.5, descent 2.5).
std::shared_ptr<QYVDocument> document(std::vector<QYVElementPtr> elements, double width,
                                      std::size_t lines = 0, double height = 5000) {
  // The elements, the font and the line limit are all set before build(), which lays the text out
  // with what it finds. A limit of 0 means no limit, and the height bounds the layout separately.
  auto doc = std::make_shared<QYVDocument>();
  doc->childElements = std::move(elements);
  doc->builder = std::make_shared<QYVAttributedStringBuilder>(doc, plat::Size{width, height});
  doc->attribute = std::make_shared<QYVElementAttribute>();
  doc->attribute->font = plat::Font::systemFont(10);
  doc->numberOfLines = lines;
  doc->build();
  return doc;
}

// A line is split into runs where its attributes change, and the ellipsis is a run of its own, so
// the whole text has to be joined from the pieces.
std::string lineText(const QYVLine& line) {
  std::string out;
  for (const auto& run : line.ctLine.runs)
    out += run.text();
  return out;
}

// Ten words of nine letters: two words a line at 100 points, five lines.
const char* kFiveLines =
    "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh iiiiiiiii jjjjjjjjj";

TEST(QYVDocument, KeepsTheAskedLinesAndEndsTheLastWithAnEllipsis) {
  const auto limited = document({QYVTextElement::elementWithText(kFiveLines)}, 100, 2);
  const auto& lines = limited->frame->lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lineText(*lines[0]), "aaaaaaaaa bbbbbbbbb ");
  // Cut so that it and the token fit the width less one token: 100 - 5 = 95.
  EXPECT_EQ(lineText(*lines[1]), "ccccccccc dddddddd…");
  // Origins grow upwards from the bottom of the document: the last line sits at 0 and the first
  // one line height above it, at 12.
  EXPECT_EQ(lines[1]->origin.y, 0);
  EXPECT_EQ(lines[0]->origin.y, 12);
  // The first line has 19 units before its trailing blank, and 19 * 5 = 95, so that blank adds
  // nothing to the width.
  EXPECT_EQ(limited->size(), (plat::Size{95, 12 + 12}));
  // The ellipsis belongs to the text element: it has a glyph run and draws.
  ASSERT_FALSE(lines[1]->glyphRuns.empty());
  // The cut text and the token are separate runs, with the token last.
  EXPECT_EQ(lines[1]->glyphRuns.back()->run.text(), "…");

  const auto all = document({QYVTextElement::elementWithText(kFiveLines)}, 100, 0);
  ASSERT_EQ(all->frame->lines.size(), 5u);
  for (const auto& line : all->frame->lines)
    EXPECT_EQ(lineText(*line).find("…"), std::string::npos);
  // Four steps of 12 between the five lines plus the height of the last one give 60.
  EXPECT_EQ(all->size().height, 4 * 12 + 12);

  // Lines that do not fit the height are dropped without an ellipsis.
  const auto clipped = document({QYVTextElement::elementWithText(kFiveLines)}, 100, 0, 30);
  // Two lines take 24 of the 30 points; a third would need 36. The text of the second line is
  // whole here, unlike under a line limit.
  ASSERT_EQ(clipped->frame->lines.size(), 2u);
  EXPECT_EQ(lineText(*clipped->frame->lines[1]), "ccccccccc ddddddddd ");
}

TEST(QYVDocument, SizesToItsTextNotToTheLayoutWidth) {
  const auto empty = document({}, 100);
  EXPECT_EQ(empty->size(), (plat::Size{0, 0}));
  const auto one = document({QYVTextElement::elementWithText("abc")}, 300);
  ASSERT_EQ(one->frame->lines.size(), 1u);
  const auto& line = *one->frame->lines[0];
  EXPECT_EQ(line.size.height, line.ascent + line.descent + line.leading);
  // Three narrow units of 5 points make 15, although the layout was offered 300.
  EXPECT_EQ(one->size(), (plat::Size{15, 12}));

  // Faces rise to their own height; the document's later base attributes reach only new elements.
  auto face = std::make_shared<QYVFaceElement>();
  face->setText(kQYVObjectReplacement);
  face->entitySize = {23, 23};
  const auto mixed = document({QYVTextElement::elementWithText("ab"), face}, 300);
  // The face stands on the baseline, so its 23 points replace the text's smaller ascent of 9.5,
  // while the descent of 2.5 still comes from the text: 25.5 in all.
  EXPECT_EQ(mixed->size(), (plat::Size{10 + 23, 23 + 2.5}));
  face->entitySize = {40, 30};  // read again at the next layout
  mixed->build();
  EXPECT_EQ(mixed->size(), (plat::Size{10 + 40, 30 + 2.5}));

  // A document starts without any list, which is not the same as an empty one, and adding an
  // element does not create it.
  QYVDocument bare;
  bare.addElement(QYVTextElement::elementWithText("x"));  // no element list: nothing happens
  EXPECT_FALSE(bare.childElements);
}

// An element of another module, drawn by a glyph-run class of its own.
class CardElement : public QYVElement {
 public:
  // The run class is a constructor argument so that one element type can name both a registered
  // class and an unknown one.
  explicit CardElement(std::string runClass) : runClass_(std::move(runClass)) { setText("card"); }
  std::string glyphRunClass() const override { return runClass_; }
  std::string runClass_;
};
// Adds no drawing of its own; it exists so that the cast in the test can tell which factory made
// the run.
class CardGlyphRun : public QYVGlyphRun {
 public:
  using QYVGlyphRun::QYVGlyphRun;
};

TEST(QYVLine, MakesTheGlyphRunsItsElementsNameAndSkipsUnknownClasses) {
  // The factory is registered before the document is built, because the lines make their glyph
  // runs from the class names their elements give.
  QYVGlyphRun::registerClass("CardGlyphRun",
                             [](const std::shared_ptr<QYVLine>& line, const plat::TypesetRun& run,
                                const std::shared_ptr<QYVElementAttachment>& attachment) {
                               return std::make_shared<CardGlyphRun>(line, run, attachment);
                             });
  const auto doc = document({std::make_shared<CardElement>("CardGlyphRun"),
                             std::make_shared<CardElement>("Nobody"), QYVTextElement::elementWithText("x")},
                            300);
  const auto& runs = doc->frame->lines.at(0)->glyphRuns;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<CardGlyphRun>(runs[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<QYVTextGlyphRun>(runs[1]));
  // The second card has no glyph run, yet its text still takes up room in the line: two cards of
  // four letters at 5 points put the text at 40.
  EXPECT_EQ(runs[1]->origin.x, 2 * 4 * 5);  // after both cards
}

// ---- drawing

class CoveringDelegate : public QYVDocumentViewDelegate {
 public:
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override {
    asked.push_back(element);
    // Mentions pass this cast as well, so a mention is covered by a link button just as a plain
    // link is.
    if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
      auto button = QYVLinkButton::create();
      button->element = link;
      return button;
    }
    if (auto image = std::dynamic_pointer_cast<QYVImageElement>(element)) {
      auto view = QYVChatImageView::create();
      view->showImageElement(image);
      return view;
    }
    return nullptr;
  }
  std::vector<QYVElementPtr> asked;
};

TEST(QYVDocumentView, AsksForCoveringViewsAfterDrawingAndReplacesThoseOfTheLastPass) {
  TempSandbox sandbox;
  // The address has 26 units, 130 points at 5 each, so it can't fit one 100-point line wherever it
  // starts.
  auto text = QYVTextElement::elementWithText("go http://abcdefghijklmnop.cn ok");  // the link wraps
  auto image = std::make_shared<QYVImageElement>();
  image->setText(kQYVObjectReplacement);
  image->maxSize = {100, 100};
  // Four bytes for each of the 20 by 20 pixels. The picture is below the 100 by 100 maximum and so
  // keeps its own size.
  image->image = plat::Image::fromPixels(20, 20, plat::Data(20 * 20 * 4, 0x40));  // sized at each layout
  auto mention = QYVAtFriendElement::elementWithFriendId("7", "@Li");
  const auto doc = document({text, image, mention}, 100);

  auto view = std::make_shared<QYVDocumentView>(plat::Rect{{0, 0}, doc->size()});
  auto delegate = std::make_shared<CoveringDelegate>();
  view->setDocument(doc);
  view->setDelegate(delegate);

  RecordingContext context;
  {
    // The scope makes the recording context the current one while the view draws. It ends before
    // the run loop turns, so only the drawing itself is recorded.
    plat::GraphicsContext::Scope scope(context);
    view->setNeedsDisplay();
    view->displayIfNeeded();
  }
  EXPECT_TRUE(view->subviews().empty());  // nothing is added while drawing
  EXPECT_NE(std::find(context.texts.begin(), context.texts.end(), "go "), context.texts.end());
  EXPECT_NE(std::find(context.texts.begin(), context.texts.end(), "@Li"), context.texts.end());
  // The requests for covering views wait in the run loop; until it runs, the delegate has not been
  // asked and there is nothing to check.
  plat::RunLoop::runUntilIdle();

  // The wrapped link gives two buttons for one element, then the image, then the mention.
  ASSERT_EQ(delegate->asked.size(), 4u);
  // The line break divides the drawn text but not the link: both pieces lead back to one element,
  // which is what ties their buttons together.
  ASSERT_EQ(text->linkElementArray.size(), 1u);
  EXPECT_EQ(delegate->asked[0], text->linkElementArray[0]);
  EXPECT_EQ(delegate->asked[1], text->linkElementArray[0]);
  EXPECT_EQ(delegate->asked[2], image);
  EXPECT_EQ(delegate->asked[3], mention);
  ASSERT_EQ(view->subviews().size(), 4u);
  const auto first = std::dynamic_pointer_cast<QYVLinkButton>(view->subviews()[0]);
  const auto second = std::dynamic_pointer_cast<QYVLinkButton>(view->subviews()[1]);
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->frame().y(), second->frame().y());             // one per line
  // A text line may start at a fraction of a point, so the button's frame is brought to whole
  // points.
  EXPECT_EQ(first->frame().y(), std::floor(first->frame().y()));  // integral
  const auto imageView = view->subviews()[2];
  EXPECT_EQ(imageView->frame().size, (plat::Size{20, 20}));

  // Touching one button of the wrapped link lights both; another link's button stays dark.
  auto other = QYVLinkButton::create();
  other->element = QYVLinkElement::elementWithLinkString("110");
  first->setHighlighted(true);
  EXPECT_TRUE(second->isHighlighted());
  EXPECT_FALSE(other->isHighlighted());
  first->setHighlighted(false);
  EXPECT_FALSE(second->isHighlighted());

  // A second pass removes the first pass's views before adding fresh ones.
  {
    plat::GraphicsContext::Scope scope(context);
    view->setNeedsDisplay();
    view->displayIfNeeded();
  }
  plat::RunLoop::runUntilIdle();
  // Four requests from each of the two passes; the views of the first pass are not used again.
  EXPECT_EQ(delegate->asked.size(), 8u);
  EXPECT_EQ(view->subviews().size(), 4u);
  // The test still holds the old button, so it outlives its removal and can be asked for its
  // superview.
  EXPECT_FALSE(first->superview());
}

TEST(QYVDocumentView, WithoutViewsTextStillDraws) {
  auto face = std::make_shared<QYVFaceElement>();
  face->setText(kQYVObjectReplacement);
  face->entitySize = {23, 23};
  // The face's key and its picture's name are the same, and the recording context reports drawn
  // images by name.
  face->key = "still";
  face->image = plat::Image::fromPixels(1, 1, plat::Data(4, 0xff)).withName("still");
  // This element gets no picture, so it must leave nothing in the list of drawn images.
  auto image = std::make_shared<QYVImageElement>();
  image->setText(kQYVObjectReplacement);
  const auto doc =
      document({QYVTextElement::elementWithText("see www.a.cn"), face, image,
                QYVAtFriendElement::elementWithFriendId("7", "@Li"),
                QYVTopicElement::elementWithTopic("#exam#"), QYVLinkElement::elementWithLinkText("x.cn")},
               300);
  auto view = std::make_shared<QYVDocumentView>(plat::Rect{{0, 0}, doc->size()});
  view->setDocument(doc);
  const auto silent = std::make_shared<QYVDocumentViewDelegate>();  // answers no views
  view->setDelegate(silent);
  RecordingContext context;
  {
    plat::GraphicsContext::Scope scope(context);
    view->setNeedsDisplay();
    view->displayIfNeeded();
  }
  plat::RunLoop::runUntilIdle();
  // A link element's own run draws nothing: its covering view shows it.
  EXPECT_EQ(context.texts, (std::vector<std::string>{"see ", "www.a.cn", "@Li", "#exam#"}));
  EXPECT_EQ(context.images, std::vector<std::string>{"still"});  // a still face draws itself
  EXPECT_TRUE(view->subviews().empty());
}

// ---- covering views

TEST(QYVLinkButton, WithoutAnElementHighlightsAlone) {
  // Counts the notifications that a button sends to the others when its highlight changes.
  int posts = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      kQYVLinkButtonDidHighlightNotification, [&](const plat::Notification&) { ++posts; });
  auto lone = QYVLinkButton::create();
  lone->setHighlighted(true);
  EXPECT_TRUE(lone->isHighlighted());
  EXPECT_EQ(posts, 0);
  lone->element = QYVLinkElement::elementWithLinkString("x");
  // Turning the highlight off is announced as well as turning it on, once the button has an
  // element to announce it for.
  lone->setHighlighted(false);
  EXPECT_EQ(posts, 1);
  // The observer refers to a local counter, so it has to be gone before the test returns or a
  // later highlight would write to a dead variable.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Keeps the clicked element so the test can check that it is the one shown last.
class TapDelegate : public QYVChatImageViewDelegate {
 public:
  void imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) override { tapped = element; }
  std::shared_ptr<QYVImageElement> tapped;
};

TEST(QYVChatImageView, ShowsTheSpinnerWhileLoadingAndFollowsItsElement) {
  auto element = std::make_shared<QYVImageElement>();
  element->image = plat::Image::fromPixels(2, 2, plat::Data(16, 0x10)).withName("loaded");
  auto view = QYVChatImageView::create();

  // The view takes over the state at once on being given an element: the spinner and the picture
  // need no turn of the run loop, unlike later status changes.
  view->showImageElement(element);  // status 0
  EXPECT_FALSE(view->indicator()->isHidden());
  EXPECT_TRUE(view->indicator()->isAnimating());
  EXPECT_EQ(view->imageView()->image().name(), "loaded");

  element->setDownloadStatus(2);
  EXPECT_FALSE(view->indicator()->isHidden());  // the change waits for the main queue
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(view->indicator()->isHidden());
  EXPECT_FALSE(view->indicator()->isAnimating());

  // 2 to 2 changes nothing, even when the spinner was put back by hand.
  view->indicator()->setHidden(false);
  element->setDownloadStatus(2);
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(view->indicator()->isHidden());

  // An image the host set stays; a new element is followed, the old one no longer.
  view->imageView()->setImage(plat::Image::fromPixels(1, 1, plat::Data(4, 0)).withName("host"));
  auto next = std::make_shared<QYVImageElement>();
  // Status 3 hides the spinner just as 2 does. It is set before the view sees the element, so the
  // view has to read the present value and not wait for a change.
  next->setDownloadStatus(3);
  view->showImageElement(next);
  EXPECT_TRUE(view->indicator()->isHidden());
  // Both elements move to 1, so the spinner alone can't tell which one was followed. The observer
  // check below settles that the old element was let go.
  element->setDownloadStatus(1);
  next->setDownloadStatus(1);
  plat::RunLoop::runUntilIdle();
  EXPECT_FALSE(view->indicator()->isHidden());
  EXPECT_EQ(view->imageView()->image().name(), "host");
  EXPECT_FALSE(element->hasObservers("downloadStatus"));

  auto tap = std::make_shared<TapDelegate>();
  view->delegate = tap;
  view->tapButton()->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(tap->tapped, next);
}

TEST(QYVChatImageView, PlaysTheFramesOfAGifImage) {
  TempSandbox sandbox;  // the shipped bundle: the cat smileys are two-frame GIFs
  // The picture is 60 by 60, within the maximum of 100 by 100, so it is not scaled.
  auto element = QYVImageElement::elementWithKey("QYVSmileyBundle.bundle/qyv_cat_00.gif", true, {100, 100});
  ASSERT_TRUE(element->animatedImage);
  EXPECT_EQ(element->entitySize, (plat::Size{60, 60}));
  auto view = QYVChatImageView::create();
  element->setDownloadStatus(2);
  view->showImageElement(element);
  EXPECT_TRUE(view->imageView()->isAnimating());
  EXPECT_EQ(view->imageView()->animationImages().size(), 2u);
}

TEST(QYVChatImageView, PutsTheGifBadgeInTheBottomRightCorner) {
  TempSandbox sandbox;
  richtext_test::writePicture(sandbox.path("res"), "card_giftip.png", 20, 10);
  // The bundle points at the folder before the view is created, so the badge picture can be found
  // whenever the view loads it.
  plat::Bundle::main().setResourcePath(sandbox.path("res"));
  auto view = QYVChatImageView::create();
  auto element = std::make_shared<QYVImageElement>();
  element->isShowGifTag = true;
  view->showImageElement(element);
  view->setFrame({{0, 0}, {100, 80}});
  // Layout is called by hand because the test shows no window that would do it.
  view->layoutSubviews();
  EXPECT_FALSE(view->gifTagView()->isHidden());
  // The badge keeps its own size, and its corner comes from the view's: 100 - 20 = 80 and 80 - 10
  // = 70.
  EXPECT_EQ(view->gifTagView()->frame(), (plat::Rect{{80, 70}, {20, 10}}));
  // The flag is read again at each layout, so changing it takes effect at the next one without
  // showing the element anew.
  element->isShowGifTag = false;
  view->layoutSubviews();
  EXPECT_TRUE(view->gifTagView()->isHidden());
}

}  // namespace
