#include "elearning/questions/views/JWQuestionScrollView.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"

namespace {

// Option cells by the type of their question; other types keep stem cells.
std::int32_t optionCellType(std::int32_t questionType) {
  switch (questionType) {
    case 10:
      return JWQuestionCellView::kSingleChoiceOption;
    case 15:
      return JWQuestionCellView::kMultipleChoiceOption;
    case 18:
      return JWQuestionCellView::kIndefiniteChoiceOption;
    case 20:
      return JWQuestionCellView::kBlankFillingOption;
    case 25:
      return JWQuestionCellView::kShortAnswerOption;
    case 30:
      return JWQuestionCellView::kTrueFalseOption;
    default:
      return JWQuestionCellView::kSubQuestionStem;
  }
}

// [answer, analysis], ending before the first missing one.
std::vector<std::string> explanationStrings(const plat::Value& data) {
  std::vector<std::string> strings;
  for (const char* key : {"disPlayAnswer", "explain"}) {
    if (!data.contains(key) || data[key].isNull()) break;
    strings.push_back(data[key].stringValue());
  }
  return strings;
}

}  // namespace

std::shared_ptr<JWQuestionScrollView> JWQuestionScrollView::initWithFrame(
    plat::Rect frame, const std::shared_ptr<JWQuestionScrollViewDelegate>& host) {
  auto page = std::make_shared<JWQuestionScrollView>(frame);
  page->build(host);
  return page;
}

JWQuestionScrollView::JWQuestionScrollView(plat::Rect frame) : plat::ScrollView(frame) {
  setUserInteractionEnabled(true);
  lineColorArray_ = {plat::Color::rgb255(0xD2, 0xD2, 0xD2)};
}

void JWQuestionScrollView::build(const std::shared_ptr<JWQuestionScrollViewDelegate>& host) {
  host_ = host;
  setDelegate(host);
  const auto self = std::static_pointer_cast<JWQuestionScrollView>(shared_from_this());
  const std::weak_ptr<JWQuestionScrollView> weak = self;

  // The submit button is kept for the hosts' tag-999 order but not shown: the hosts finish an
  // answer with their own buttons.
  commitButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {300, 44}});
  commitButton_->setBackgroundImage(JWImgServer::shareInstance()->getImageByName("btn_orange", "png"));
  commitButton_->setBackgroundImage(
      JWImgServer::shareInstance()->getImageByName("btn_orange_hover.png", "png"), plat::kStateHighlighted);
  commitButton_->setTitle(localStringByKey("ls_just_submit"));
  commitButton_->setTitleColor(plat::Color::whiteColor());
  commitButton_->titleLabel()->setFont(plat::Font::systemFont(20));
  commitButton_->setTag(kSubmitButtonTag);
  commitButton_->setAutoresizingMask(plat::kFlexibleLeftMargin);
  commitButton_->setHidden(true);
  commitButton_->addTarget(
      [weak](plat::Control& sender) {
        auto page = weak.lock();
        if (auto host = page ? page->host() : nullptr) host->receiveMsc(static_cast<plat::Button&>(sender));
      },
      plat::kTouchDown);

  for (const unsigned direction : {plat::kSwipeLeft, plat::kSwipeRight}) {
    auto swipe = std::make_shared<plat::SwipeGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
      if (auto page = weak.lock())
        page->leftAndRightDragEvent(static_cast<plat::SwipeGestureRecognizer&>(recognizer));
    });
    swipe->setDirection(direction);
    swipe->setNumberOfTouchesRequired(1);
    swipe->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self));
    addGestureRecognizer(swipe);
  }
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto page = weak.lock()) page->singleTouchEvent();
  });
  tap->setNumberOfTouchesRequired(1);
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self));
  addGestureRecognizer(tap);
}

std::shared_ptr<JWQuestionCellView> JWQuestionScrollView::cellAt(std::size_t index) {
  return std::dynamic_pointer_cast<JWQuestionCellView>(viewWithTag(kFirstCellTag + static_cast<long>(index)));
}

// --- Building ---

void JWQuestionScrollView::clearLastTimeQuestionView() {
  for (long i = 0;; ++i) {
    const auto cell = viewWithTag(kFirstCellTag + i);
    if (!cell) break;
    cell->removeFromSuperview();
    if (const auto line = viewWithTag(kFirstLineTag + i)) line->removeFromSuperview();
  }
  const double buttonHeight = commitButton_->frame().size.height;
  commitButton_->setCenter({frame().size.width / 2, -buttonHeight});
  webViewState_.clear();
  loadWait_.cancel();
  isAgainDisplay_ = true;
}

std::shared_ptr<JWQuestionCellView> JWQuestionScrollView::addCell(long index, std::int32_t cellType,
                                                                  std::int32_t questionType,
                                                                  std::vector<std::string> strings) {
  auto cell = JWQuestionCellView::create({{0, 0}, {frame().size.width, 1}});
  cell->setTag(kFirstCellTag + index);
  cell->setDelegate(std::static_pointer_cast<JWQuestionScrollView>(shared_from_this()));
  cell->setCellType(cellType);
  cell->setQuestionType(questionType);
  cell->setLoadStringArray(std::move(strings));
  addSubview(cell);
  return cell;
}

void JWQuestionScrollView::addLine(long index, bool coloured) {
  auto line = coloured ? getCurColorLineView() : getClearColorLineView();
  if (!line) return;
  line->setTag(kFirstLineTag + index);
  addSubview(line);
}

void JWQuestionScrollView::loadDisplayData(plat::Value& data) {
  const std::int32_t type = data["questionType"].intValue();
  long a = 0;
  if (data.contains("subject")) {
    auto stem = addCell(a, JWQuestionCellView::kQuestionStem, type, {data["subject"].stringValue()});
    stem->setCurAnswer(data["currentAnswer"].stringValue());
    if (data.contains("typeTitle")) {
      stem->setQuestionTypeTitle(data["typeTitle"].stringValue());
      stem->setQuestionTypeTitleFontSize(data["questionTypeFontSize"].intValue());
    }
    addLine(a, false);
    a = 1;
  }
  // The options of one dictionary, with their tags written back into it.
  const auto addOptions = [&](plat::Value& owner, std::int32_t questionType, const std::string& number) {
    const bool allowed = owner["optionIsSelect"].boolValue();
    plat::Value tags = plat::Value::array();
    const auto options = owner["option"].arrayItems();
    for (std::size_t j = 0; j < options.size(); ++j) {
      auto option = addCell(a, optionCellType(questionType), questionType, {options[j].stringValue()});
      option->setChoiseMarkText(std::string(1, static_cast<char>('A' + j)));
      option->setOptionIndexArray({number, std::to_string(j + 1)});
      option->setIsMayClick(allowed);
      tags.push_back(kFirstCellTag + a);
      addLine(a, false);
      ++a;
    }
    owner["cellViewTag"] = std::move(tags);
  };
  if (type == 50) {
    auto& subQuestions = data["option"].mutableArray();
    for (std::size_t k = 0; k < subQuestions.size(); ++k) {
      plat::Value& sub = subQuestions[k];
      const std::int32_t subType = sub["questionType"].intValue();
      addCell(a, JWQuestionCellView::kSubQuestionStem, subType, {sub["subject"].stringValue()});
      addLine(a, true);
      ++a;
      addOptions(sub, subType, std::to_string(k + 1));
      addCell(a, JWQuestionCellView::kExplanation, subType, explanationStrings(sub));
      addLine(a, true);
      ++a;
    }
  } else {
    addOptions(data, type, "1");
    addCell(a, JWQuestionCellView::kExplanation, type, explanationStrings(data));
  }
  commitButton_->setHidden(!data["commitBtnDisplay"].boolValue());
}

void JWQuestionScrollView::webViewReloadHtml(std::int32_t skippedCellType) {
  webViewState_.clear();
  std::vector<std::shared_ptr<JWQuestionCellView>> loading;
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->cellType() == skippedCellType) {
      webViewState_ += "1";
      cell->setIsNeedRead(false);
      for (const auto& parked :
           {std::static_pointer_cast<plat::View>(cell), viewWithTag(kFirstLineTag + static_cast<long>(i))}) {
        if (!parked) continue;
        parked->setOrigin({0, -500});
        sendSubviewToBack(parked);
      }
      continue;
    }
    webViewState_ += "0";
    cell->setIsNeedRead(true);
    loading.push_back(cell);
  }
  // The states are all in place before any cell can report.
  for (const auto& cell : loading)
    cell->loadHtmlContent();
  waitForLoads();
}

void JWQuestionScrollView::waitForLoads() {
  loadWait_.cancel();
  if (getWebViewState()) return;
  const std::weak_ptr<JWQuestionScrollView> weak =
      std::static_pointer_cast<JWQuestionScrollView>(shared_from_this());
  loadWait_ = plat::DispatchQueue::main()->schedule(kLoadWaitSeconds, [weak] {
    if (auto page = weak.lock(); page && !page->getWebViewState()) page->layoutColumn();
  });
}

void JWQuestionScrollView::explainViewReadData(const plat::Value& explanations) {
  std::size_t next = 0;
  for (std::size_t i = 0; next < explanations.size(); ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->cellType() != JWQuestionCellView::kExplanation) continue;
    std::vector<std::string> strings;
    for (const auto& text : explanations[next].arrayItems())
      strings.push_back(text.stringValue());
    cell->setLoadStringArray(std::move(strings));
    ++next;
  }
}

// --- Marks ---

void JWQuestionScrollView::setAllOptionViewClick(bool may) {
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    const auto type = cell->cellType();
    if (type != 0 && type != JWQuestionCellView::kSubQuestionStem &&
        type != JWQuestionCellView::kQuestionStem && type != JWQuestionCellView::kExplanation)
      cell->setIsMayClick(may);
  }
}

void JWQuestionScrollView::setCommitBtnHidden(bool hidden) {
  commitButton_->setHidden(hidden);
}

void JWQuestionScrollView::updateSelectAnswerImageView(const plat::Value& tags, bool isDisplay) {
  for (const auto& tag : tags.arrayItems())
    if (auto cell =
            std::dynamic_pointer_cast<JWQuestionCellView>(viewWithTag(static_cast<long>(tag.integerValue()))))
      cell->setShowSelectAnswerHidden(!isDisplay);
}

std::vector<std::shared_ptr<JWQuestionCellView>> JWQuestionScrollView::updateCurrentAnswerYetSelectImageView(
    const plat::Value& tags, bool isSelect) {
  std::vector<std::shared_ptr<JWQuestionCellView>> cells;
  for (const auto& tag : tags.arrayItems()) {
    if (auto cell = std::dynamic_pointer_cast<JWQuestionCellView>(
            viewWithTag(static_cast<long>(tag.integerValue())))) {
      cell->setMarkImageState(isSelect);
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

void JWQuestionScrollView::updateAllExplainViewTrueOrFlaseImage(const plat::Value& verdicts) {
  std::size_t next = 0;
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->cellType() != JWQuestionCellView::kQuestionStem) continue;
    cell->setShowTrueAndFlaseImage(next < verdicts.size() ? verdicts[next].boolValue() : true);
    ++next;
  }
}

// --- Layout ---

void JWQuestionScrollView::setWebViewState(std::size_t index, const std::string& value) {
  if (index < webViewState_.size() && !value.empty()) webViewState_[index] = value[0];
}

bool JWQuestionScrollView::getWebViewState() const {
  return webViewState_.find('0') == std::string::npos;
}

void JWQuestionScrollView::updateQuestionControllerViewFrame(JWQuestionCellView& cell) {
  const long index = cell.tag() - kFirstCellTag;
  if (index < 0 || static_cast<std::size_t>(index) >= webViewState_.size()) return;
  setWebViewState(static_cast<std::size_t>(index), "1");
  // Once the wait is over, every report lays out what has come.
  if (!getWebViewState() && loadWait_.active()) return;
  if (getWebViewState()) loadWait_.cancel();
  layoutColumn();
}

void JWQuestionScrollView::layoutColumn() {
  double y = 0;
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    // A cell still loading after the wait stays out of the column until it reports.
    if (!cell->isNeedRead() || (i < webViewState_.size() && webViewState_[i] == '0')) continue;
    cell->setHidden(false);
    cell->setOrigin({cell->frame().origin.x, y});
    double lineHeight = 0;
    if (const auto line = viewWithTag(kFirstLineTag + static_cast<long>(i))) {
      line->setOrigin({line->frame().origin.x, y + cell->frame().size.height});
      lineHeight = line->frame().size.height;
    }
    y += cell->frame().size.height + lineHeight;
  }
  setContentSize({frame().size.width, y + kBottomRoom});
  if (isAgainDisplay_) setContentOffset({0, 0});
  if (auto h = host()) h->allCellViewsDidFinishLoad();
}

std::shared_ptr<plat::View> JWQuestionScrollView::getCurColorLineView() const {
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

std::shared_ptr<plat::View> JWQuestionScrollView::getClearColorLineView() const {
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frame().size.width, 0}});
  line->setBackgroundColor(plat::Color::clearColor());
  return line;
}

// --- Taps, scrolling and gestures ---

void JWQuestionScrollView::keyBordChange(double y) {
  // A box near the top asks for a place above the page's top: the page stays at its top.
  setContentOffset({0, std::max(0.0, y)}, false);
}

void JWQuestionScrollView::cellViewSingleClick(JWQuestionCellView& cell) {
  if (auto h = host()) h->cellViewSingleClick(cell);
}

void JWQuestionScrollView::answerBtnSingleClick(JWQuestionCellView&) {
  if (auto h = host()) h->answerBtnSingleClick(*this);
}

bool JWQuestionScrollView::shouldRecognizeSimultaneously(plat::GestureRecognizer&, plat::GestureRecognizer&) {
  return true;
}

void JWQuestionScrollView::leftAndRightDragEvent(plat::SwipeGestureRecognizer& swipe) {
  if (auto h = host()) h->scrollViewLeftAndRightDarg(swipe.direction() == plat::kSwipeLeft ? 2 : 1);
}

void JWQuestionScrollView::singleTouchEvent() {
  const auto stem = cellAt(0);
  if (!stem || (stem->questionType() != 20 && stem->questionType() != 25) || !stem->textview()) return;
  stem->textview()->textView()->resignFirstResponder();
}
