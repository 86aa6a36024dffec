/*
 * Builds a question as a vertical run of blocks, loads them and stacks them by their measured
 * heights. Block i is tagged kFirstCellTag + i and the line beneath it kFirstLineTag + i; the
 * loops here stop at the first missing block, so the numbering must have no gaps. loadDisplayData
 * creates the blocks, webViewReloadHtml starts their loads, and layoutColumn places those that
 * have reported. webViewState_ connects these steps with one character per block: '0' while
 * loading, '1' once reported or skipped. Swipes, picture taps and the commit button are passed on
 * to the host.
 */
#include "elearning/questions/pages/QuestionColumnView.h"

namespace {

// Option blocks by the type of their question; other types keep stem blocks.
std::int32_t optionCellType(std::int32_t questionType) {
  switch (questionType) {
    case 10:
      return QuestionBlockView::kSingleChoiceOption;
    case 15:
      return QuestionBlockView::kMultipleChoiceOption;
    case 18:
      return QuestionBlockView::kIndefiniteChoiceOption;
    case 20:
      return QuestionBlockView::kBlankFillingOption;
    case 25:
      return QuestionBlockView::kShortAnswerOption;
    case 30:
      return QuestionBlockView::kTrueFalseOption;
    default:
      return QuestionBlockView::kSubQuestionStem;
  }
}

// [answer, analysis], ending before the first missing one.
std::vector<std::string> explanationStrings(const plat::Value& data) {
  std::vector<std::string> strings;
  for (const char* key : {"disPlayAnswer", "explain"}) {
    // Position tells the two texts apart, so a missing answer ends the list; going on would put
    // the analysis in the answer's place.
    if (!data.contains(key) || data[key].isNull()) break;
    strings.push_back(data[key].stringValue());
  }
  return strings;
}

}  // namespace

QuestionColumnView::QuestionColumnView(plat::Rect frame) : plat::ScrollView(frame) {}

void QuestionColumnView::attachHost(const std::shared_ptr<QuestionColumnHost>& host) {
  host_ = host;
  setDelegate(host);
}

void QuestionColumnView::addSwipes() {
  const auto self = std::static_pointer_cast<QuestionColumnView>(shared_from_this());
  const std::weak_ptr<QuestionColumnView> weak = self;
  // One recognizer per direction, because leftAndRightDragEvent reads the way of the swipe from
  // the recognizer's own direction setting.
  for (const unsigned direction : {plat::kSwipeLeft, plat::kSwipeRight}) {
    auto swipe = std::make_shared<plat::SwipeGestureRecognizer>([weak](plat::GestureRecognizer& recognizer) {
      if (auto column = weak.lock())
        column->leftAndRightDragEvent(static_cast<plat::SwipeGestureRecognizer&>(recognizer));
    });
    swipe->setDirection(direction);
    swipe->setNumberOfTouchesRequired(1);
    swipe->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self));
    addGestureRecognizer(swipe);
  }
}

// Must run before the column is cleared, filled or has its button shown or hidden, since those
// methods use commitButton_ without a null check. The button starts hidden until loadDisplayData
// decides.
void QuestionColumnView::installCommitButton(std::shared_ptr<plat::Button> button) {
  commitButton_ = std::move(button);
  commitButton_->setTag(kCommitTag);
  commitButton_->setHidden(true);
  const std::weak_ptr<QuestionColumnView> weak =
      std::static_pointer_cast<QuestionColumnView>(shared_from_this());
  commitButton_->addTarget(
      [weak](plat::Control& sender) {
        auto column = weak.lock();
        if (auto host = column ? column->columnHost() : nullptr)
          host->receiveMsc(static_cast<plat::Button&>(sender));
      },
      plat::kTouchDown);
}

std::shared_ptr<QuestionBlockView> QuestionColumnView::blockAt(std::size_t index) {
  // Null past the last block, which is how the loops over blocks end.
  return std::dynamic_pointer_cast<QuestionBlockView>(viewWithTag(kFirstCellTag + static_cast<long>(index)));
}

// --- Building ---

void QuestionColumnView::clearLastTimeQuestionView() {
  // Old blocks have to go before new ones are built, because both use the same tags and a lookup
  // could find the old one. A block may have no line, so that is tested separately.
  for (long i = 0;; ++i) {
    const auto block = viewWithTag(kFirstCellTag + i);
    if (!block) break;
    block->removeFromSuperview();
    if (const auto line = viewWithTag(kFirstLineTag + i)) line->removeFromSuperview();
  }
  const double buttonHeight = commitButton_->frame().size.height;
  // Moves the button above the content: one 40 high is centred at -40 and so spans -60 to -20.
  commitButton_->setCenter({frame().size.width / 2, -buttonHeight});
  // With no states left, blockReported turns away a late report from a removed block.
  webViewState_.clear();
  questionCleared();
  // While this is set, layoutColumn scrolls back to the top.
  isAgainDisplay_ = true;
}

std::shared_ptr<QuestionBlockView> QuestionColumnView::addBlock(long index, std::int32_t cellType,
                                                                std::int32_t questionType,
                                                                std::vector<std::string> strings,
                                                                LineSpot spot) {
  auto block = makeBlock(cellType);
  block->setTag(kFirstCellTag + index);
  block->setQuestionType(questionType);
  block->setLoadStringArray(std::move(strings));
  addSubview(block);
  // Some spots have no line. Its index is then left unused, so lines keep the number of their
  // block.
  if (auto line = lineUnder(spot)) {
    line->setTag(kFirstLineTag + index);
    addSubview(line);
  }
  return block;
}

void QuestionColumnView::loadDisplayData(plat::Value& data) {
  const std::int32_t type = data["questionType"].intValue();
  // Counts across all blocks of the question, whatever their kind. A stem with three options and
  // an explanation takes 0, 1 to 3, and 4.
  long next = 0;
  if (data.contains("subject")) {
    auto stem = addBlock(next++, QuestionBlockView::kQuestionStem, type, {data["subject"].stringValue()},
                         LineSpot::kUnderStem);
    stemAdded(*stem, data);
  }
  // The options of one dictionary, with their tags written back into it.
  const auto addOptions = [&](plat::Value& owner, std::int32_t questionType, const std::string& number) {
    const bool allowed = owner["optionIsSelect"].boolValue();
    plat::Value tags = plat::Value::array();
    const auto options = owner["option"].arrayItems();
    for (std::size_t j = 0; j < options.size(); ++j) {
      auto option = addBlock(next, optionCellType(questionType), questionType, {options[j].stringValue()},
                             LineSpot::kUnderOption);
      // Letters count from A and the stored index from 1: the second option of the third
      // sub-question gets the letter B and the pair "3", "2".
      option->setChoiseMarkText(std::string(1, static_cast<char>('A' + j)));
      option->setOptionIndexArray({number, std::to_string(j + 1)});
      option->setIsMayClick(allowed);
      // markBlocks and updateSelectAnswerImageView find blocks by lists of tags like this one.
      tags.push_back(kFirstCellTag + next);
      ++next;
    }
    owner["cellViewTag"] = std::move(tags);
  };
  // Here the entries of "option" are whole sub-questions, each giving a stem, its options and an
  // explanation in that order. In the other branch the entries are the answer options themselves.
  if (type == 50) {
    // Taken by reference, so the tags that addOptions writes end up in the caller's data.
    auto& subQuestions = data["option"].mutableArray();
    for (std::size_t k = 0; k < subQuestions.size(); ++k) {
      plat::Value& sub = subQuestions[k];
      const std::int32_t subType = sub["questionType"].intValue();
      addBlock(next++, QuestionBlockView::kSubQuestionStem, subType, {sub["subject"].stringValue()},
               LineSpot::kUnderSubQuestionStem);
      addOptions(sub, subType, std::to_string(k + 1));
      addBlock(next++, QuestionBlockView::kExplanation, subType, explanationStrings(sub),
               LineSpot::kUnderSubQuestionExplanation);
    }
  } else {
    addOptions(data, type, "1");
    addBlock(next++, QuestionBlockView::kExplanation, type, explanationStrings(data),
             LineSpot::kUnderExplanation);
  }
  commitButton_->setHidden(!data["commitBtnDisplay"].boolValue());
}

// Loads every block except those of the given kind. For a stem, two options and an explanation,
// skipping explanations gives the states "0001" and three loads.
void QuestionColumnView::webViewReloadHtml(std::int32_t skippedCellType) {
  webViewState_.clear();
  std::vector<std::shared_ptr<QuestionBlockView>> loading;
  for (std::size_t i = 0;; ++i) {
    const auto block = blockAt(i);
    if (!block) break;
    if (block->cellType() == skippedCellType) {
      webViewState_ += "1";
      block->setIsNeedRead(false);
      // The line may be null, hence the test in the loop. Parked views keep their x; layoutColumn
      // passes over them because isNeedRead is false.
      for (const auto& parked :
           {std::static_pointer_cast<plat::View>(block), viewWithTag(kFirstLineTag + static_cast<long>(i))}) {
        if (!parked) continue;
        parked->setOrigin({parked->frame().origin.x, kParkedY});
        sendSubviewToBack(parked);
      }
      continue;
    }
    webViewState_ += "0";
    block->setIsNeedRead(true);
    loading.push_back(block);
  }
  // The states are all in place before any block can report.
  for (const auto& block : loading)
    block->loadHtmlContent();
  // Runs after the last load has been started, not after the loads have finished.
  loadsStarted();
}

// Pairs the n-th entry with the n-th explanation block, passing over other kinds, and stops when
// either runs out. The texts are only stored; they show after the next webViewReloadHtml that does
// not skip explanations.
void QuestionColumnView::explainViewReadData(const plat::Value& explanations) {
  std::size_t next = 0;
  for (std::size_t i = 0; next < explanations.size(); ++i) {
    const auto block = blockAt(i);
    if (!block) break;
    if (block->cellType() != QuestionBlockView::kExplanation) continue;
    std::vector<std::string> strings;
    for (const auto& text : explanations[next].arrayItems())
      strings.push_back(text.stringValue());
    block->setLoadStringArray(std::move(strings));
    ++next;
  }
}

// --- Marks ---

void QuestionColumnView::setAllOptionViewClick(bool may) {
  for (std::size_t i = 0;; ++i) {
    const auto block = blockAt(i);
    if (!block) break;
    if (block->isOptionPage()) block->setIsMayClick(may);
  }
}

void QuestionColumnView::setCommitBtnHidden(bool hidden) {
  commitButton_->setHidden(hidden);
}

void QuestionColumnView::updateSelectAnswerImageView(const plat::Value& tags, bool isDisplay) {
  // Tags that belong to no block are passed over.
  for (const auto& tag : tags.arrayItems())
    if (auto block =
            std::dynamic_pointer_cast<QuestionBlockView>(viewWithTag(static_cast<long>(tag.integerValue()))))
      block->setShowSelectAnswerHidden(!isDisplay);
}

std::vector<std::shared_ptr<QuestionBlockView>> QuestionColumnView::markBlocks(const plat::Value& tags,
                                                                               bool isSelect) {
  // Collects the blocks that were found, in the order of the tags, so the result can be shorter
  // than the list.
  std::vector<std::shared_ptr<QuestionBlockView>> blocks;
  for (const auto& tag : tags.arrayItems()) {
    if (auto block = std::dynamic_pointer_cast<QuestionBlockView>(
            viewWithTag(static_cast<long>(tag.integerValue())))) {
      block->setMarkImageState(isSelect);
      blocks.push_back(std::move(block));
    }
  }
  return blocks;
}

// --- Layout ---

bool QuestionColumnView::blockReported(const QuestionBlockView& block) {
  // The block's tag gives its place in the state string: with "0001", a report from index 1 makes
  // it "0101". Reporting twice changes nothing more. False means the index is outside the current
  // load.
  const long index = block.tag() - kFirstCellTag;
  if (index < 0 || static_cast<std::size_t>(index) >= webViewState_.size()) return false;
  webViewState_[static_cast<std::size_t>(index)] = '1';
  return true;
}

bool QuestionColumnView::allBlocksReported() const {
  // Also true for an empty state string, as after clearing.
  return webViewState_.find('0') == std::string::npos;
}

void QuestionColumnView::layoutColumn() {
  // y is the bottom of what has been placed so far. Blocks of 80 and 40 with a line of 1 between
  // them land at 0 and 81, with the line at 80. Blocks passed over add no height, so the column
  // closes up and can be laid out again as more of them report.
  double y = 0;
  for (std::size_t i = 0;; ++i) {
    const auto block = blockAt(i);
    if (!block) break;
    // A block still loading stays out of the column until it reports.
    if (!block->isNeedRead() || (i < webViewState_.size() && webViewState_[i] == '0')) continue;
    block->setHidden(false);
    block->setOrigin({block->frame().origin.x, y});
    y += block->frame().size.height;
    if (const auto line = viewWithTag(kFirstLineTag + static_cast<long>(i))) {
      line->setOrigin({line->frame().origin.x, y});
      y += line->frame().size.height;
    }
  }
  setContentSize({frame().size.width, contentHeight(y)});
  if (isAgainDisplay_) setContentOffset({0, 0});
  // Sent on each layout, after the content size is set, so the host can already read the new size.
  if (auto host = columnHost()) host->allCellViewsDidFinishLoad();
}

std::shared_ptr<plat::View> QuestionColumnView::getCurColorLineView() const {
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

// --- Swipes ---

bool QuestionColumnView::shouldRecognizeSimultaneously(plat::GestureRecognizer&, plat::GestureRecognizer&) {
  // Lets the swipes be recognized alongside the scroll view's own dragging, which could otherwise
  // keep them from firing.
  return true;
}

void QuestionColumnView::leftAndRightDragEvent(plat::SwipeGestureRecognizer& swipe) {
  // The host receives 2 for a swipe to the left and 1 for the right.
  if (auto host = columnHost())
    host->scrollViewLeftAndRightDarg(swipe.direction() == plat::kSwipeLeft ? 2 : 1);
}

// Reached from a block's imageTapped, which has already set the animation flag and stored the
// picture's frame.
void QuestionColumnView::showPicture(const std::string& imageAddress) {
  if (auto host = columnHost()) host->showBagScrollView(imageAddress);
}
