/*
 * Builds the evaluation summary row in code and registers it as a factory under the resource name.
 * The factory creates the subviews, connects the weak outlets, wires the button and then runs
 * awakeFromNib for the styling. A tap goes through writeCommentBtnClick to the callback the owner
 * has set.
 */
#include "elearning/course/views/EvaluationTopTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<plat::Label> summaryLabel(plat::Rect frame, double size) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(plat::Font::systemFont(size));
  label->setTextColor(plat::Color::rgb255(102, 102, 102));
  label->setBackgroundColor(plat::Color::clearColor());
  return label;
}

}  // namespace

std::shared_ptr<EvaluationTopTableViewCell> EvaluationTopTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<EvaluationTopTableViewCell>(kNibName);
}

void EvaluationTopTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<EvaluationTopTableViewCell>();
    cell->setFrame({{0, 0}, {320, 88}});
    const auto content = cell->contentView();
    auto stars = std::make_shared<plat::View>(plat::Rect{{15, 13}, {107, 18}});
    auto score = summaryLabel({{130, 12}, {50, 20}}, 16);
    auto total = summaryLabel({{185, 12}, {120, 20}}, 13);
    auto button = std::make_shared<plat::Button>(plat::Rect{{10, 52}, {300, 30}});
    button->setTitleColor(plat::Color::rgb255(129, 129, 129));
    // The left-aligned title keeps clear of the rounded border.
    button->setContentEdgeInsets({0, 10, 0, 10});
    // The content view takes ownership here; the outlets below are weak and would be empty once
    // the factory returned.
    for (const plat::ViewPtr& view :
         {plat::ViewPtr(stars), plat::ViewPtr(score), plat::ViewPtr(total), plat::ViewPtr(button)})
      content->addSubview(view);
    cell->evaluationView_ = stars;
    cell->scoreLB_ = score;
    cell->totalNumLB_ = total;
    cell->mineEvalutaionBtn_ = button;
    // The cell owns the button through its view tree, so the handler holds the cell weakly to
    // avoid a cycle.
    const std::weak_ptr<EvaluationTopTableViewCell> weak = cell;
    button->addTarget(
        [weak](plat::Control&) {
          if (auto self = weak.lock()) self->writeCommentBtnClick();
        },
        plat::kTouchUpInside);
    // Needs the button outlet connected, or the title and border would be skipped.
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

// Runs once per row, from the factory: each call adds another separator layer.
void EvaluationTopTableViewCell::awakeFromNib() {
  if (auto button = mineEvalutaionBtn()) {
    button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
    button->setTitle(localStringByKey("ls_comment_write_review"), plat::kStateNormal);
    auto& layer = button->layer();
    layer.setBorderWidth(1);
    layer.setCornerRadius(8);
    layer.setBorderColor(plat::Color::white(245.0 / 255, 1));
  }
  separator_ = std::make_shared<plat::Layer>();
  separator_->setBorderColor(plat::Color::white(225.0 / 255, 1));
  separator_->setBorderWidth(1);
  // The line lies between the labels, which end at 32, and the button, which starts at 52. It runs
  // from 10 to the screen's right edge, so a 320 point screen gives a width of 310.
  separator_->setFrame({{10, 44}, {plat::Screen::main().bounds().size.width - 10, 0.5}});
  contentView()->layer().addSublayer(separator_);
}

void EvaluationTopTableViewCell::writeCommentBtnClick() {
  if (writeCommentClick_) writeCommentClick_();
}
