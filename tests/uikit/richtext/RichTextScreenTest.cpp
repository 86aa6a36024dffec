/*
 * Runs one chat message through the whole path: raw text is split into elements, a picture is
 * added, the document is built and laid out, and a view in a window shows it. The cell acts as
 * delegate twice, supplying the covering views and recording what was tapped. Taps go through the
 * UI driver, so the view has to be in the window and settled before they are sent.
 */
#include <gtest/gtest.h>

#include "support/ui/UIDriver.h"
#include "uikit/richtext/QYVChatImageView.h"
#include "uikit/richtext/QYVDocumentView.h"
#include "uikit/richtext/QYVLinkButton.h"
#include "uikit/richtext/QYVRichTextCodec.h"

namespace {

// What a chat cell does: covers links with buttons and images with image views, and hears taps.
class ChatCell : public QYVDocumentViewDelegate,
                 public QYVChatImageViewDelegate,
                 public std::enable_shared_from_this<ChatCell> {
 public:
  // Returning null leaves an element without a covering view. Since shared_from_this() is used for
  // images, the cell must already be owned by a shared_ptr.
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override {
    if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
      auto button = QYVLinkButton::create();
      button->element = link;
      button->addTarget(
          [this](plat::Control& sender) { opened.push_back(static_cast<QYVLinkButton&>(sender).element); },
          plat::kTouchUpInside);
      return button;
    }
    if (auto image = std::dynamic_pointer_cast<QYVImageElement>(element)) {
      auto view = QYVChatImageView::create();
      view->delegate = shared_from_this();
      view->showImageElement(image);
      return view;
    }
    return nullptr;
  }
  void imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) override { tappedImage = element; }

  std::vector<std::shared_ptr<QYVLinkElement>> opened;
  std::shared_ptr<QYVImageElement> tappedImage;
};

class RichTextScreen : public ScreenTest {};

TEST_F(RichTextScreen, AMessageShowsItsTextAndItsLinksAndPicturesAnswerTaps) {
  auto elements = *QYVRichTextCodec::separateRichText("call 110 or see www.campus.cn [sys:0]");
  auto picture = std::make_shared<QYVImageElement>();
  picture->setText(kQYVObjectReplacement);
  // Four bytes per pixel: 40 * 30 * 4 = 4800. The picture fits within the 100 by 100 maximum set
  // next.
  picture->image = plat::Image::fromPixels(40, 30, plat::Data(40 * 30 * 4, 0x30));
  picture->maxSize = {100, 100};
  picture->setDownloadStatus(2);
  elements.push_back(picture);

  auto document = std::make_shared<QYVDocument>();
  document->childElements = elements;
  document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{200, 5000});
  document->attribute = std::make_shared<QYVElementAttribute>();
  document->attribute->font = plat::Font::systemFont(14);
  document->build();

  auto view = std::make_shared<QYVDocumentView>(plat::Rect{{10, 100}, document->size()});
  auto cell = std::make_shared<ChatCell>();
  view->setDocument(document);
  view->setDelegate(cell);
  window->addSubview(view);
  view->setNeedsDisplay();
  ui.settle();

  // At a width of 200 the address moves to a second line, hence the line break before it.
  EXPECT_EQ(view->displayText(), "call 110 or see \nwww.campus.cn ") << ui.describe();
  // Two links and the picture are covered; the still smiley is drawn, not covered.
  ASSERT_EQ(view->subviews().size(), 3u) << ui.describe();
  // The later link is tapped first, so opened[0] is the address and back() is then the number.
  ASSERT_TRUE(ui.tap(view->subviews()[1])) << ui.lastFailure();
  ASSERT_EQ(cell->opened.size(), 1u);
  EXPECT_EQ(cell->opened[0]->linkText, "http://www.campus.cn");
  ASSERT_TRUE(ui.tap(view->subviews()[0])) << ui.lastFailure();
  EXPECT_EQ(cell->opened.back()->linkString, "110");

  const auto image = std::dynamic_pointer_cast<QYVChatImageView>(view->subviews()[2]);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->indicator()->isHidden());
  ASSERT_TRUE(ui.tap(image)) << ui.lastFailure();
  EXPECT_EQ(cell->tappedImage, picture);
}

}  // namespace
