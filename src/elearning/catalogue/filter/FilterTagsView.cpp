/*
 * Places filter buttons at computed frames and keeps the user's choice in a text map from group
 * index to button tag. create and reloadData run initFilterView, which lays out the options, then
 * the band and sort buttons, and last fits the view to its content. Highlights and
 * lastSelectetDic_ are separate states: a layout draws default highlights but leaves recorded
 * choices alone, while taps and the two update methods write both. The getters read the map, not
 * the buttons, and resolve option tags against the current groups. Layout and lookup both number
 * groups through shownGroups, so an index means the same group in both.
 */
#include "elearning/catalogue/filter/FilterTagsView.h"

#include <algorithm>
#include <charconv>

#include "container/KQPWendel.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kTagHeight = 28;
constexpr double kRowStep = 33;
constexpr double kGroupStep = 38;

plat::Color plainTitleColor() {
  return plat::Color::rgb255(0x33, 0x33, 0x33);
}
plat::Color chosenTitleColor() {
  return plat::Color::rgb255(0x00, 0x93, 0xFA);
}
plat::Color lineColor() {
  return plat::Color::rgb255(0xF5, 0xF5, 0xF5);
}

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}
// Three columns share what four 20-point gaps leave: on a screen 320 wide a tag is 80 wide and the
// columns start at 20, 120 and 220.
double tagWidth() {
  return (screenWidth() - 80) / 3;
}

// The whole text must be one number: "12a", an empty text or a value too large for long long gives
// nullopt, not a partial result.
std::optional<long long> tagNumber(const std::string& text) {
  long long number = 0;
  const auto* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || at != end) return std::nullopt;
  return number;
}

// Both indexes come in counted from 0 and are written counted from 1, so group 2, option 0 gives
// "31". Readers take the first character as the group and the rest as the option, so the group
// must stay a single digit.
std::string optionTag(std::size_t group, std::size_t option) {
  return std::to_string(group + 1) + std::to_string(option + 1);
}

// The all option is recognised by sharing its group's id, not by its position.
bool isAllOption(const CatalogsSubEntity& option, const CatalogEntity& group) {
  return option.id().stringValue() == group.id().stringValue();
}

struct SortKind {
  const char* title;
  const char* normalImage;
  const char* selectedImage;
};

// The order matters: entry i gets tag kFirstSortTag + i, and orderBtnClick passes i on to
// orderClick_, so moving an entry changes what the host receives.
constexpr SortKind kSorts[] = {
    {"ls_by_default", "elearning_sort_icon_recommend_normal", "elearning_sort_icon_recommend_pressed"},
    {"ls_by_lastest", "elearning_sort_icon_time_normal", "elearning_sort_icon_time_pressed"},
    {"ls_by_hotest", "elearning_sort_icon_hot_normal", "elearning_sort_icon_hot_pressed"},
};

}  // namespace

std::shared_ptr<FilterTagsView> FilterTagsView::create(plat::Rect frame, Groups groups,
                                                       TagClickBlock tagClick,
                                                       const std::vector<std::string>& lastSelected,
                                                       MoreClickBlock moreClick, OrderClickBlock orderClick) {
  // The constructor is private, so make_shared cannot reach it. A shared_ptr must own the view
  // before initFilterView runs, because that calls shared_from_this.
  std::shared_ptr<FilterTagsView> view(new FilterTagsView());
  view->setFrame(frame);
  view->tagArr_ = std::move(groups);
  view->tagClick_ = std::move(tagClick);
  view->moreClick_ = std::move(moreClick);
  view->orderClick_ = std::move(orderClick);
  view->initFilterView();
  // Comes after the layout, since updateFilterSelected matches tags against buttons that already
  // exist.
  if (lastSelected.size() >= 2) view->updateFilterSelected(lastSelected);
  return view;
}

// Null groups are dropped before counting, so with a null between two groups the second real one
// has index 1 and tags that start with 2. Without group data the result is empty.
EntityList<CatalogEntity> FilterTagsView::shownGroups() const {
  if (!tagArr_) return {};
  EntityList<CatalogEntity> shown;
  for (const auto& group : *tagArr_)
    if (group) shown.push_back(group);
  if (shown.size() > kMaxGroups) {
    // A tag holds one digit for its group: a tenth group would read back as the first.
    writeDebugTrace("filter bar: " + std::to_string(shown.size() - kMaxGroups) +
                    " groups beyond nine not shown");
    shown.resize(kMaxGroups);
  }
  return shown;
}

void FilterTagsView::addLine(double y) {
  auto line = std::make_shared<plat::View>(plat::Rect{{0, y}, {screenWidth(), 1}});
  line->setBackgroundColor(lineColor());
  addSubview(line);
}

void FilterTagsView::initFilterView() {
  const double width = screenWidth();
  const double w = tagWidth();
  const auto groups = shownGroups();
  // try_emplace fills in the first option just where a group has no record yet, so a choice made
  // before a re-layout survives it. A new bar with two groups records "11" and "21".
  for (std::size_t g = 0; g < groups.size(); ++g)
    lastSelectetDic_.try_emplace(std::to_string(g), optionTag(g, 0));

  // The view holds the buttons and the buttons hold these closures, so a shared_ptr captured here
  // would form a cycle that keeps the view alive.
  const std::weak_ptr<FilterTagsView> weak = std::static_pointer_cast<FilterTagsView>(shared_from_this());
  std::optional<plat::Rect> previous;
  // Where the next group starts once a group ended on its own row (a plain pair: the release
  // build's initialisation check cannot follow an optional through this loop).
  bool nextGroupPending = false;
  double nextGroupY = 0;
  std::optional<double> bandTop;
  for (std::size_t g = 0; g < groups.size() && !bandTop; ++g) {
    // A group without options draws nothing and leaves a pending start position for the group
    // after it.
    const auto options = groups[g]->catalogs().value_or(EntityList<CatalogsSubEntity>{});
    for (std::size_t o = 0; o < options.size(); ++o) {
      plat::Point origin{20, 5};
      if (nextGroupPending) {
        origin = {20, nextGroupY};
        nextGroupPending = false;
      } else if (previous) {
        // Tests whether another tag and its right margin still fit. With a width of 320 and w at
        // 80, a tag at x 120 gives 300, so the next one goes to 220; from 220 the sum is 400, so a
        // new row starts 33 points lower.
        origin = previous->origin.x + 2 * w + 20 > width
                     ? plat::Point{20, previous->origin.y + kRowStep}
                     : plat::Point{previous->origin.x + w + 20, previous->origin.y};
      }
      auto button = std::make_shared<plat::Button>(plat::Rect{origin, {w, kTagHeight}});
      button->setTag(std::stol(optionTag(g, o)));
      button->setClipsToBounds(true);
      button->setTitle(options[o] ? options[o]->title() : std::string());
      button->titleLabel()->setFont(plat::Font::systemFont(14));
      button->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
      button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
      button->setTitleColor(plainTitleColor());
      button->setTitleColor(chosenTitleColor(), plat::kStateSelected);
      button->setSelected(o == 0);
      button->addTarget(
          [weak](plat::Control& control) {
            if (const auto me = weak.lock()) me->tagBtnClick(static_cast<plat::Button&>(control));
          },
          plat::kTouchUpInside);
      addSubview(button);
      previous = button->frame();

      const bool lastOfGroup = o + 1 == options.size();
      // Counting by threes agrees with the columns because a group's first tag starts at x 20.
      const bool endsRow = o % 3 == 2;
      // The test runs at the end of a row, so a collapsed bar does not stop in mid-row. In a
      // single long group the row tops run 5, 38, 71 and on to 170 and 203, so the seventh row is
      // the last one drawn.
      if (!isShowMore_ && (endsRow || lastOfGroup) && origin.y > kCollapseTop) {
        if (lastOfGroup) {
          bandTop = origin.y + kTagHeight;
        } else {
          // After a row at 203 the show-more button starts at 236 and is 40 high, which puts the
          // band at 276.
          const double moreY = origin.y + kRowStep;
          auto more = std::make_shared<plat::Button>(plat::Rect{{20, moreY}, {width - 40, 40}});
          // Tag 0 cannot clash with an option, whose group and option numbers both start at 1.
          more->setTag(kMoreTag);
          more->setTitle(CatalogueServices::localStringByKey("ls_filter_show_more"));
          more->titleLabel()->setFont(plat::Font::systemFont(14));
          more->setTitleColor(plat::Color::rgb255(0x81, 0x81, 0x81));
          more->setImage(imageFrombundle("cousrse_arrow_down.png"));
          // Mirrored three times over, so the arrow stands to the right of the title.
          more->setTransform(plat::AffineTransform::scale(-1, 1));
          more->titleLabel()->setTransform(plat::AffineTransform::scale(-1, 1));
          more->imageView()->setTransform(plat::AffineTransform::scale(-1, 1));
          more->addTarget(
              [weak](plat::Control&) {
                if (const auto me = weak.lock()) me->moreBtnClick();
              },
              plat::kTouchUpInside);
          addSubview(more);
          addLine(moreY);
          bandTop = moreY + 40;
        }
        break;
      }
      // With the group's last row at 5, the tags end at 33, the line lies at 38 and the next group
      // starts at 43. The last group gets no line, as the band follows it.
      if (lastOfGroup && g + 1 < groups.size()) {
        addLine(origin.y + kTagHeight + 5);
        nextGroupY = origin.y + kGroupStep;
        nextGroupPending = true;
      }
    }
  }
  // Reached without a value when the layout was not cut short: the band then goes 5 points below
  // the last button, or to 5 when there are groups but no options.
  if (!bandTop) bandTop = previous ? previous->maxY() + 5 : 5;
  initOrderButtonWithRect(tagArr_ ? *bandTop : 0);
  resizeToFitSubviews();
}

// The sort buttons start 10 points below bandTop, the height of the band. Without group data the
// band is not drawn, but those 10 points stay free.
void FilterTagsView::initOrderButtonWithRect(double bandTop) {
  const double width = screenWidth();
  if (tagArr_) {
    auto band = std::make_shared<plat::View>(plat::Rect{{0, bandTop}, {width, 10}});
    band->setBackgroundColor(lineColor());
    addSubview(band);
  }
  const std::weak_ptr<FilterTagsView> weak = std::static_pointer_cast<FilterTagsView>(shared_from_this());
  const plat::Font font = plat::Font::systemFont(14);
  double x = 20;
  for (std::size_t i = 0; i < std::size(kSorts); ++i) {
    const std::string title = CatalogueServices::localStringByKey(kSorts[i].title);
    const double titleWidth = plat::TextMetrics::boundingSize(title, font, width).width;
    // On a screen 360 wide the title's share is capped at 80: a title measuring 50 gives a button
    // of 80, and one measuring 100 gives 110 and is cut at its end.
    const double buttonWidth = std::min(titleWidth, width / 3 - 40) + 30;
    auto button = std::make_shared<plat::Button>(plat::Rect{{x, bandTop + 10}, {buttonWidth, 40}});
    button->setTag(kFirstSortTag + static_cast<long>(i));
    button->setTitle(title);
    button->titleLabel()->setFont(font);
    button->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
    button->setTitleColor(plainTitleColor());
    button->setTitleColor(chosenTitleColor(), plat::kStateSelected);
    button->setImage(imageFrombundle(kSorts[i].normalImage));
    button->setImage(imageFrombundle(kSorts[i].selectedImage), plat::kStateSelected);
    button->setImageEdgeInsets({0, 0, 0, 6});
    button->setTitleEdgeInsets({0, 6, 0, 0});
    button->setSelected(i == 0);
    button->addTarget(
        [weak](plat::Control& control) {
          if (const auto me = weak.lock()) me->orderBtnClick(static_cast<plat::Button&>(control));
        },
        plat::kTouchUpInside);
    addSubview(button);
    x = button->frame().maxX() + 20;
  }
  // An earlier sort choice stays in place; a new bar records the first sort, which matches the
  // highlight just drawn.
  lastSelectetDic_.try_emplace(kOrderKey, std::to_string(kFirstSortTag));
  // The closing line takes the last point of the 40-point button row. It is left out when the bar
  // sits directly in a scroll view.
  if (!std::dynamic_pointer_cast<plat::ScrollView>(superview())) addLine(bandTop + 10 + 39);
}

// Must run after the last subview is placed, because the lowest edge found becomes the height. It
// also moves the origin to 0,0 and takes the screen's width, replacing the frame set before.
void FilterTagsView::resizeToFitSubviews() {
  double bottom = 0;
  for (const auto& subview : subviews())
    bottom = std::max(bottom, subview->frame().maxY());
  setFrame({{0, 0}, {screenWidth(), bottom}});
}

void FilterTagsView::clearAllSubViews() {
  // A copy of the list, so that removing subviews does not change the sequence being walked.
  const auto all = subviews();
  for (const auto& subview : all)
    subview->removeFromSuperview();
}

// Returns option, sort and show-more buttons together, and callers tell them apart by tag. The
// cast leaves out the lines and the band.
std::vector<std::shared_ptr<plat::Button>> FilterTagsView::buttons() const {
  std::vector<std::shared_ptr<plat::Button>> found;
  for (const auto& subview : subviews())
    if (auto button = std::dynamic_pointer_cast<plat::Button>(subview)) found.push_back(button);
  return found;
}

// Here the group counts from 1, as in the tags, unlike the record's keys, which count from 0.
void FilterTagsView::updateThisSectionBtnState(long group) {
  const std::string prefix = std::to_string(group);
  for (const auto& button : buttons()) {
    // Sort tags begin with 1 as well, so without this test clearing group 1 would also clear the
    // chosen sort.
    if (button->tag() >= kFirstSortTag || button->tag() == kMoreTag) continue;
    if (std::to_string(button->tag()).starts_with(prefix)) button->setSelected(false);
  }
}

void FilterTagsView::report(const char* sortOrOption) const {
  const bool sort = std::string_view(sortOrOption) == "sort";
  const char* name = nullptr;
  const char* text = nullptr;
  if (parentType_ == 1) {
    name = sort ? "ele_public_sort" : "ele_public_fliter";
    text = sort ? "公开课排序" : "公开课筛选";
  } else if (parentType_ == 2) {
    name = sort ? "ele_train_sort" : "ele_train_fliter";
    text = sort ? "培训排序" : "培训筛选";
  }
  // Parent types other than 1 and 2, including the initial 0, send no event.
  if (!name) return;
  KQPWendel::instance()->triggerEvent(
      plat::Value(), "wendel_data_analytics_event",
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(text)}}));
}

void FilterTagsView::tagBtnClick(plat::Button& button) {
  report("option");
  const std::string tag = std::to_string(button.tag());
  // For tag 31 the group is 3: the highlights of group 3 are cleared and the choice is recorded
  // under key "2".
  const long group = tag.front() - '0';
  updateThisSectionBtnState(group);
  button.setSelected(true);
  lastSelectetDic_[std::to_string(group - 1)] = tag;
  // Called after the record is written, so a host that reads getFilterCondition from the callback
  // sees the new choice.
  if (tagClick_) tagClick_();
}

void FilterTagsView::orderBtnClick(plat::Button& button) {
  report("sort");
  for (const auto& other : buttons())
    if (other->tag() >= kFirstSortTag) other->setSelected(false);
  button.setSelected(true);
  lastSelectetDic_[kOrderKey] = std::to_string(button.tag());
  if (orderClick_) orderClick_(button.tag() - kFirstSortTag);
}

void FilterTagsView::moreBtnClick() {
  // Must be set before the layout, which reads it to decide whether to stop early.
  isShowMore_ = true;
  clearAllSubViews();
  initFilterView();
  if (moreClick_) moreClick_();
}

// The record is not cleared, so old tags are read against the new groups: "23" then means the
// third option of whatever group is now second.
void FilterTagsView::reloadData(Groups groups, bool showAll, const std::vector<std::string>& lastSelected) {
  tagArr_ = std::move(groups);
  isShowMore_ = showAll;
  clearAllSubViews();
  initFilterView();
  if (lastSelected.size() >= 2) updateFilterSelected(lastSelected);
}

// Resolves "23" to the third option of the second shown group. The result holds both group and
// option or neither, so callers need to test just the option.
FilterTagsView::TagOption FilterTagsView::optionOfTag(const std::string& tag) const {
  const auto number = tagNumber(tag);
  if (!number || *number <= 0 || *number >= kFirstSortTag || tag.size() < 2) return {};
  const auto groups = shownGroups();
  // A leading 0 wraps to a huge index here, which the range test below rejects.
  const auto g = static_cast<std::size_t>(tag.front() - '1');
  const auto o = tagNumber(tag.substr(1));
  if (g >= groups.size() || !o || *o < 1) return {};
  const auto options = groups[g]->catalogs();
  if (!options || static_cast<std::size_t>(*o) > options->size()) return {};
  const auto& option = (*options)[static_cast<std::size_t>(*o - 1)];
  if (!option) return {};
  return {groups[g], option};
}

// A chosen option with id 42 adds the entry "42" -> 42. With all groups at their all option the
// dictionary is empty, which means no restriction.
plat::Value FilterTagsView::getFilterCondition() const {
  plat::Value condition = plat::Value::dictionary();
  for (const auto& [key, tag] : lastSelectetDic_) {
    if (key == kOrderKey) continue;
    const auto [group, option] = optionOfTag(tag);
    // A record the groups no longer hold counts as the all option.
    if (!option || isAllOption(*option, *group)) continue;
    const auto id = option->id().integerValue();
    condition.set(std::to_string(id), plat::Value(id));
  }
  return condition;
}

// Follows the same skipping rule as getFilterCondition, so the titles name the options that
// condition holds.
std::vector<std::string> FilterTagsView::getFilterConditionTitle() const {
  std::vector<std::string> titles;
  for (const auto& [key, tag] : lastSelectetDic_) {
    if (key == kOrderKey) continue;
    const auto [group, option] = optionOfTag(tag);
    if (option && !isAllOption(*option, *group)) titles.push_back(option->title());
  }
  return titles;
}

// Includes the sort's tag. Group keys are single digits, which sort before "orderKey" in the map,
// so the sort comes last.
std::vector<std::string> FilterTagsView::getFilterSelectedBtnTag() const {
  std::vector<std::string> tags;
  for (const auto& entry : lastSelectetDic_)
    tags.push_back(entry.second);
  return tags;
}

// Texts that are not numbers are ignored. The record changes just for tags that have a button in
// the current layout; other entries keep their value.
void FilterTagsView::updateFilterSelected(const std::vector<std::string>& tags) {
  std::vector<long long> numbers;
  for (const auto& tag : tags)
    if (const auto number = tagNumber(tag)) numbers.push_back(*number);
  for (const auto& button : buttons()) {
    button->setSelected(false);
    if (button->tag() == kMoreTag) continue;
    if (std::find(numbers.begin(), numbers.end(), button->tag()) == numbers.end()) continue;
    button->setSelected(true);
    const std::string tag = std::to_string(button->tag());
    if (button->tag() >= kFirstSortTag)
      lastSelectetDic_[kOrderKey] = tag;
    else
      lastSelectetDic_[std::to_string(tag.front() - '1')] = tag;
  }
}

// Resets the record and highlights to the defaults first, then moves at most one group to the
// wanted option.
void FilterTagsView::updateFilterSelecteWith(const plat::Value& optionId, long long sort) {
  lastSelectetDic_.clear();
  const auto groups = shownGroups();
  // Highlights a button if the layout has one. The record is written separately, so an option
  // hidden by the collapsed bar can still be chosen.
  const auto select = [this](long tag) {
    if (const auto button = std::dynamic_pointer_cast<plat::Button>(viewWithTag(tag)))
      button->setSelected(true);
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    updateThisSectionBtnState(static_cast<long>(g + 1));
    const std::string first = optionTag(g, 0);
    select(std::stol(first));
    lastSelectetDic_[std::to_string(g)] = first;
  }
  for (const auto& button : buttons())
    if (button->tag() >= kFirstSortTag) button->setSelected(false);
  // sort counts from 0, so 1 records "100001".
  lastSelectetDic_[kOrderKey] = std::to_string(kFirstSortTag + sort);
  select(static_cast<long>(kFirstSortTag + sort));

  const auto wanted = optionId.isNull() ? 0 : optionId.integerValue();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto options = groups[g]->catalogs().value_or(EntityList<CatalogsSubEntity>{});
    for (std::size_t o = 0; o < options.size(); ++o) {
      if (!options[o] || options[o]->id().integerValue() != wanted) continue;
      // Takes back the first option's highlight set above, so the group does not end up with two.
      updateThisSectionBtnState(static_cast<long>(g + 1));
      const std::string tag = optionTag(g, o);
      select(std::stol(tag));
      lastSelectetDic_[std::to_string(g)] = tag;
      // Stops at the first match in group order; a later group with the same option id stays at
      // its first option.
      return;
    }
  }
}
