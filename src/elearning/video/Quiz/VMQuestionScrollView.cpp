#include "elearning/video/Quiz/VMQuestionScrollView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

std::int32_t optionKind(std::int32_t questionType) {
  switch (questionType) {
    case 10:
      return VMQuestionCellView::kSingleChoiceOption;
    case 15:
      return VMQuestionCellView::kMultipleChoiceOption;
    case 18:
      return VMQuestionCellView::kIndefiniteChoiceOption;
    case 20:
      return VMQuestionCellView::kBlankFillingOption;
    case 25:
      return VMQuestionCellView::kShortAnswerOption;
    case 30:
      return VMQuestionCellView::kTrueFalseOption;
    default:
      return VMQuestionCellView::kSubQuestionStem;
  }
}

// [answer, explanation], ending at the first that is missing.
std::vector<std::string> explanationStrings(const plat::Value& data) {
  std::vector<std::string> strings;
  for (const char* key : {"disPlayAnswer", "explain"}) {
    if (!data.contains(key) || data[key].isNull()) break;
    strings.push_back(data[key].stringValue());
  }
  return strings;
}

}  // namespace

std::shared_ptr<VMQuestionScrollView> VMQuestionScrollView::initWithFrame(
    plat::Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller) {
  auto pages = std::make_shared<VMQuestionScrollView>(frame);
  pages->build(controller);
  return pages;
}

VMQuestionScrollView::VMQuestionScrollView(plat::Rect frame) : plat::ScrollView(frame) {
  setBackgroundColor(plat::Color::rgb255(0x11, 0x11, 0x11));
  setUserInteractionEnabled(true);
}

void VMQuestionScrollView::build(const std::shared_ptr<VMQuestionScrollViewDelegate>& controller) {
  host_ = controller;
  setDelegate(controller);
  const auto self = std::static_pointer_cast<VMQuestionScrollView>(shared_from_this());
  const std::weak_ptr<VMQuestionScrollView> weak = self;

  commitButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {frame().size.width - 88, 44}});
  commitButton_->setTitle("提 交");
  commitButton_->setTitleColor(plat::Color::rgb255(0xFF, 0x8D, 0x14));
  commitButton_->titleLabel()->setFont(plat::Font::systemFont(17));
  commitButton_->layer().setBorderWidth(1);
  commitButton_->layer().setBorderColor(plat::Color::rgb255(0x36, 0x36, 0x36));
  commitButton_->layer().setCornerRadius(3);
  commitButton_->setTag(kCommitButtonTag);
  commitButton_->setHidden(true);
  commitButton_->addTarget(
      [weak](plat::Control& sender) {
        auto pages = weak.lock();
        if (auto h = pages ? pages->host() : nullptr) h->receiveMsc(static_cast<plat::Button&>(sender));
      },
      plat::kTouchDown);
  addSubview(commitButton_);

  for (const unsigned direction : {plat::kSwipeLeft, plat::kSwipeRight}) {
    auto swipe = std::make_shared<plat::SwipeGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
      if (auto pages = weak.lock())
        pages->leftAndRightDragEvent(static_cast<plat::SwipeGestureRecognizer&>(recognizer));
    });
    swipe->setDirection(direction);
    swipe->setNumberOfTouchesRequired(1);
    swipe->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self));
    addGestureRecognizer(swipe);
  }
}

std::shared_ptr<VMQuestionCellView> VMQuestionScrollView::cellAt(std::size_t index) {
  return std::dynamic_pointer_cast<VMQuestionCellView>(viewWithTag(kFirstCellTag + static_cast<long>(index)));
}

// --- Building ---

void VMQuestionScrollView::clearLastTimeQuestionView() {
  for (long k = 0;; ++k) {
    const auto cell = viewWithTag(kFirstCellTag + k);
    if (!cell) break;
    cell->removeFromSuperview();
    if (const auto line = viewWithTag(kFirstLineTag + k)) line->removeFromSuperview();
  }
  const double buttonHeight = commitButton_->frame().size.height;
  commitButton_->setCenter({frame().size.width / 2, -buttonHeight});
  webViewState_.clear();
  isAgainDisplay_ = true;
}

std::shared_ptr<VMQuestionCellView> VMQuestionScrollView::addCell(long index, std::int32_t kind,
                                                                  std::int32_t questionType,
                                                                  std::vector<std::string> strings) {
  auto cell = VMQuestionCellView::create({{0, 0}, {frame().size.width, 1}});
  cell->setTag(kFirstCellTag + index);
  cell->setDelegate(std::static_pointer_cast<VMQuestionScrollView>(shared_from_this()));
  cell->setCellType(kind);
  cell->setQuestionType(questionType);
  cell->setLoadStringArray(std::move(strings));
  addSubview(cell);
  addLine(index);
  return cell;
}

void VMQuestionScrollView::addLine(long index) {
  auto line = getCurColorLineView();
  if (!line) return;
  line->setTag(kFirstLineTag + index);
  addSubview(line);
}

void VMQuestionScrollView::loadDisplayData(plat::Value& data) {
  const std::int32_t type = data["questionType"].intValue();
  long next = 0;
  if (data.contains("subject")) {
    addCell(next++, VMQuestionCellView::kQuestionStem, type, {data["subject"].stringValue()});
  }
  const auto addOptions = [&](plat::Value& owner, std::int32_t questionType, const std::string& number) {
    const bool allowed = owner["optionIsSelect"].boolValue();
    plat::Value tags = plat::Value::array();
    const auto options = owner["option"].arrayItems();
    for (std::size_t j = 0; j < options.size(); ++j) {
      auto option = addCell(next, optionKind(questionType), questionType, {options[j].stringValue()});
      option->setChoiseMarkText(std::string(1, static_cast<char>('A' + j)));
      option->setOptionIndexArray({number, std::to_string(j + 1)});
      option->setIsMayClick(allowed);
      tags.push_back(kFirstCellTag + next);
      ++next;
    }
    owner["cellViewTag"] = std::move(tags);
  };
  if (type == 50) {
    auto& subQuestions = data["option"].mutableArray();
    for (std::size_t k = 0; k < subQuestions.size(); ++k) {
      plat::Value& sub = subQuestions[k];
      const std::int32_t subType = sub["questionType"].intValue();
      addCell(next++, VMQuestionCellView::kSubQuestionStem, subType, {sub["subject"].stringValue()});
      addOptions(sub, subType, std::to_string(k + 1));
      addCell(next++, VMQuestionCellView::kExplanation, subType, explanationStrings(sub));
    }
  } else {
    addOptions(data, type, "1");
    addCell(next++, VMQuestionCellView::kExplanation, type, explanationStrings(data));
  }
  commitButton_->setHidden(!data["commitBtnDisplay"].boolValue());
}

void VMQuestionScrollView::webViewReloadHtml(std::int32_t kind) {
  webViewState_.clear();
  std::vector<std::shared_ptr<VMQuestionCellView>> loading;
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->cellType() == kind) {
      webViewState_ += "1";
      cell->setIsNeedRead(false);
      for (const auto& parked :
           {std::static_pointer_cast<plat::View>(cell), viewWithTag(kFirstLineTag + static_cast<long>(i))}) {
        if (!parked) continue;
        parked->setOrigin({parked->frame().origin.x, kParkedY});
        sendSubviewToBack(parked);
      }
      continue;
    }
    webViewState_ += "0";
    cell->setIsNeedRead(true);
    loading.push_back(cell);
  }
  // Every state is in place before the first page can report.
  for (const auto& cell : loading)
    cell->loadHtmlContent();
}

void VMQuestionScrollView::explainViewReadData(const plat::Value& explanations) {
  std::size_t next = 0;
  for (std::size_t i = 0; next < explanations.size(); ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->cellType() != VMQuestionCellView::kExplanation) continue;
    std::vector<std::string> strings;
    for (const auto& text : explanations[next].arrayItems())
      strings.push_back(text.stringValue());
    cell->setLoadStringArray(std::move(strings));
    ++next;
  }
}

// --- Marks ---

void VMQuestionScrollView::setAllOptionViewClick(bool may) {
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->isOptionPage()) cell->setIsMayClick(may);
  }
}

void VMQuestionScrollView::setCommitBtnHidden(bool hidden) {
  commitButton_->setHidden(hidden);
}

void VMQuestionScrollView::updateSelectAnswerImageView(const plat::Value& tags, bool isDisplay) {
  for (const auto& tag : tags.arrayItems())
    if (auto cell =
            std::dynamic_pointer_cast<VMQuestionCellView>(viewWithTag(static_cast<long>(tag.integerValue()))))
      cell->setShowSelectAnswerHidden(!isDisplay);
}

std::vector<std::shared_ptr<VMQuestionCellView>> VMQuestionScrollView::updateCurrentAnswerYetSelectImageView(
    const plat::Value& tags, bool isSelect) {
  std::vector<std::shared_ptr<VMQuestionCellView>> cells;
  for (const auto& tag : tags.arrayItems()) {
    if (auto cell = std::dynamic_pointer_cast<VMQuestionCellView>(
            viewWithTag(static_cast<long>(tag.integerValue())))) {
      cell->setMarkImageState(isSelect);
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

void VMQuestionScrollView::updateAllExplainViewTrueOrFlaseImage(const plat::Value& flags) {
  trueOrFlaseFlags_ = flags;
}

// --- Layout ---

void VMQuestionScrollView::updateQuestionControllerViewFrame(VMQuestionCellView& cell) {
  const long k = cell.tag() - kFirstCellTag;
  if (k < 0 || static_cast<std::size_t>(k) >= webViewState_.size()) return;
  webViewState_[static_cast<std::size_t>(k)] = '1';
  if (webViewState_.find('0') != std::string::npos) return;
  layoutColumn();
}

void VMQuestionScrollView::layoutColumn() {
  double y = 0;
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (!cell->isNeedRead()) continue;
    cell->setHidden(false);
    cell->setOrigin({cell->frame().origin.x, y});
    y += cell->frame().size.height;
    if (const auto line = viewWithTag(kFirstLineTag + static_cast<long>(i))) {
      line->setOrigin({line->frame().origin.x, y});
      y += line->frame().size.height;
    }
  }
  double contentHeight = y;
  if (!commitButton_->isHidden()) {
    const double buttonHeight = commitButton_->frame().size.height;
    commitButton_->setCenter({frame().size.width / 2, y + buttonHeight});
    contentHeight = commitButton_->frame().origin.y + buttonHeight + 30;
  }
  setContentSize({frame().size.width, contentHeight});
  if (isAgainDisplay_) setContentOffset({0, 0});
  if (auto h = host()) h->allCellViewsDidFinishLoad();
}

std::shared_ptr<plat::View> VMQuestionScrollView::getCurColorLineView() const {
  if (lineColorArray_.empty()) return nullptr;
  const double width = frame().size.width;
  auto line =
      std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, static_cast<double>(lineColorArray_.size())}});
  for (std::size_t k = 0; k < lineColorArray_.size(); ++k) {
    auto stripe = std::make_shared<plat::View>(plat::Rect{{0, static_cast<double>(k)}, {width, 1}});
    stripe->setBackgroundColor(lineColorArray_[k]);
    line->addSubview(stripe);
  }
  return line;
}

// --- Taps and swipes ---

void VMQuestionScrollView::cellViewSingleClick(VMQuestionCellView& cell) {
  if (auto h = host()) h->cellViewSingleClick(cell);
}

bool VMQuestionScrollView::shouldRecognizeSimultaneously(plat::GestureRecognizer&, plat::GestureRecognizer&) {
  return true;
}

void VMQuestionScrollView::leftAndRightDragEvent(plat::SwipeGestureRecognizer& swipe) {
  if (auto h = host()) h->scrollViewLeftAndRightDarg(swipe.direction() == plat::kSwipeLeft ? 2 : 1);
}
