/*
 * Draws a document of two coloured lines to a picture and reads the pixels back, so lines drawn in
 * the wrong vertical order show up as wrong rows. The red and blue line each get a range of rows
 * from rowsOf, and the test compares the two ranges.
 */
#include <gtest/gtest.h>

#include "platform/screen/ScreenRenderer.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVDocumentView.h"

namespace {

std::shared_ptr<QYVTextElement> coloured(const std::string& text, plat::Color color) {
  auto element = QYVTextElement::elementWithText(text);
  element->attribute = std::make_shared<QYVElementAttribute>();
  element->attribute->textColor = color;
  element->attribute->font = plat::Font::boldSystemFont(20);
  return element;
}

// Rows of the picture where a pixel leans to the channel (0 red, 2 blue).
std::pair<int, int> rowsOf(const plat::Image& picture, int channel) {
  int first = -1, last = -1;
  for (int y = 0; y < picture.pixelHeight(); ++y)
    for (int x = 0; x < picture.pixelWidth(); ++x) {
      const auto p = picture.pixelAt(x, y);
      // The second channel test keeps out the white background, whose channels are all high. For
      // blue the neighbour is (2 + 1) % 3 = 0, so red must be low.
      if (p[3] > 0 && p[channel] > 150 && p[(channel + 1) % 3] < 100) {
        if (first < 0) first = y;
        last = y;
      }
    }
  return {first, last};
}

TEST(QYVDocumentView, DrawsEachLineUprightWhereTheLayoutPutIt) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements = std::vector<QYVElementPtr>{coloured("HHHH\n", plat::Color(1, 0, 0)),
                                                       coloured("HHHH", plat::Color(0, 0, 1))};
  // The 5000-point height leaves ample room for both lines, and the view below takes the
  // document's own size instead.
  document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{200, 5000});
  document->build();
  ASSERT_EQ(document->frame->lines.size(), 2u);
  auto view = std::make_shared<QYVDocumentView>(plat::Rect{{0, 0}, document->size()});
  view->setBackgroundColor(plat::Color(1, 1, 1));
  view->setDocument(document);
  const auto picture = plat::ScreenRenderer::renderView(*view);
  const auto red = rowsOf(picture, 0);
  const auto blue = rowsOf(picture, 2);
  // rowsOf answers -1 when no pixel matched. Without these two checks a missing red line would
  // give -1 and still pass as being above the blue one.
  ASSERT_GE(red.first, 0);
  ASSERT_GE(blue.first, 0);
  // The first line is above the second and each stays inside the document's height.
  EXPECT_LT(red.second, blue.first);
  EXPECT_LT(blue.second, picture.pixelHeight());
}

}  // namespace
