/*
 * Builds the two FAQ rows in code under a nib name and hands out one of them by tag. registerNib
 * has to run first: it stores the builder that customCellsWithTag sets off through the registry,
 * and the row whose tag fits is returned. The rows keep weak pointers to their parts, which the
 * content views own, so an accessor gives null once its part has been removed and released.
 */
#include "elearning/qa/views/RZFAQCustomCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/qa/views/QALabel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace {

const plat::Color kGrey = plat::Color::rgb255(0x81, 0x81, 0x81);

}  // namespace

std::shared_ptr<plat::TableViewCell> RZFAQCustomCell::customCellsWithTag(long tag) {
  // An object that is no table cell fails the cast and is passed over; the row not asked for is
  // released with the list.
  for (const auto& object : appfw::NibRegistry::shared().loadNibNamed(kNibName))
    if (auto cell = std::dynamic_pointer_cast<plat::TableViewCell>(object); cell && cell->tag() == tag)
      return cell;
  return nullptr;
}

void RZFAQCustomCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    // Read when the rows are built rather than at registration, so they take the screen's width at
    // that moment.
    const double width = plat::Screen::main().bounds().size.width;

    auto question = std::make_shared<RZQuestionTableViewCell>();
    question->setTag(RZQuestionTableViewCell::kTag);
    question->setFrame({{0, 0}, {width, RZQuestionTableViewCell::kHeight}});
    auto ask = std::make_shared<plat::ImageView>(plat::Rect{{15, 12}, {16, 16}});
    ask->setImage(imageFrombundle("faq_ask"));
    question->contentView()->addSubview(ask);
    question->askImageView_ = ask;
    // The 53 points are the 38 on the left and a margin of 15 on the right, so a 320-point row
    // gives the question 267.
    auto content = addQALabel(question->contentView(), {{38, 10}, {width - 53, 20}},
                              plat::Font::systemFont(15), plat::Color::blackColor());
    content->setLineBreakMode(plat::LineBreakMode::TruncateTail);
    question->contentLabel_ = content;
    // The content view already holds the new label when addQALabel returns, so the weak member
    // does not lose it when the returned pointer goes.
    question->timeLabel_ =
        addQALabel(question->contentView(), {{38, 42}, {150, 14}}, plat::Font::systemFont(12), kGrey);
    // Starts 135 from the right and is 120 wide, which leaves a margin of 15.
    auto total = addQALabel(question->contentView(), {{width - 135, 42}, {120, 14}},
                            plat::Font::systemFont(12), kGrey);
    total->setTextAlignment(plat::TextAlignment::Right);
    // Laid out at the screen's width, the rows live in narrower lists: what sits at the right
    // keeps its distance from the row's right edge.
    total->setAutoresizingMask(plat::kFlexibleLeftMargin);
    question->answerTotalLabel_ = total;

    auto reply = std::make_shared<RZAskReturnAnsTableViewCell>();
    reply->setTag(RZAskReturnAnsTableViewCell::kTag);
    reply->setFrame({{0, 0}, {width, RZAskReturnAnsTableViewCell::kHeight}});
    // On a 320-point row the text runs from 15 to 285 and the indicator starts at 290, so the two
    // stay 5 points apart.
    auto text = addQALabel(reply->contentView(), {{15, 8}, {width - 50, 37}}, plat::Font::systemFont(14),
                           plat::Color::rgb255(0x33, 0x33, 0x33));
    text->setNumberOfLines(2);
    text->setLineBreakMode(plat::LineBreakMode::WordWrap);
    reply->contentLabel_ = text;
    auto indicator = std::make_shared<plat::Button>(plat::Rect{{width - 30, 18}, {16, 16}});
    indicator->setImage(imageFrombundle("faq_arrow_down"));
    indicator->setAutoresizingMask(plat::kFlexibleLeftMargin);
    reply->contentView()->addSubview(indicator);
    reply->indicatorButton_ = indicator;

    return appfw::NibRegistry::Objects{question, reply};
  });
}
