/*
 * Turns the list of found sections into table rows, cells and taps. The list is looked up again in
 * the data passed to each call, so the handlers keep no results of their own and the answers
 * follow that data. One test tells a filled list from an empty or foreign one, and a
 * bounds-checked lookup picks the section for a row; whatever has no section falls back to the
 * base handler or to the empty cell. The handler for the tag pages reuses this through overrides
 * that change the source page, the drawing mode and the empty case.
 */
#include "social/forum/sectionsearch/SearchSectionResultCellHandler.h"

#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sectionsearch/SearchSectionResultCell.h"

plat::Value SearchSectionList::with(std::vector<ForumSectionInfo> sections,
                                    std::vector<std::string> hotWords) {
  auto list = std::make_shared<SearchSectionList>();
  list->sections = std::move(sections);
  list->hotWords = std::move(hotWords);
  return plat::Value(list);
}

// Gives null when the data holds no object or one of another type, as dynamic_cast of a null
// pointer is null too. The pointer does not own the list, so it may be used only while the data
// still holds it.
const SearchSectionList* SearchSectionList::from(const plat::Value& data) {
  const auto object = data.asObject();
  return dynamic_cast<const SearchSectionList*>(object.get());
}

namespace {

const ForumSectionInfo* sectionAt(const plat::Value& data, plat::IndexPath indexPath) {
  const auto* list = SearchSectionList::from(data);
  // The sign is tested before the cast, since row -1 as a size_t would become a huge number. With
  // 3 sections, rows 0 to 2 give a section and row 3 gives null.
  if (!list || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list->sections.size())
    return nullptr;
  return &list->sections[static_cast<std::size_t>(indexPath.row)];
}

bool hasResults(const plat::Value& data) {
  const auto* list = SearchSectionList::from(data);
  return list && !list->sections.empty();
}

}  // namespace

long SearchSectionResultCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                           const plat::Value& data) {
  if (hasResults(data)) return static_cast<long>(SearchSectionList::from(data)->sections.size());
  return ForumBaseCellHandler::numberOfRowsInSection(tableView, section, data);
}

double SearchSectionResultCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                               plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  if (hasResults(data)) return kRowHeight;
  return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
}

plat::TableViewCellPtr SearchSectionResultCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                             plat::IndexPath indexPath,
                                                                             const plat::Value& data) {
  // A null section means an empty list, foreign data or a row out of range; in all these cases the
  // code goes on to the empty cell.
  if (const auto* section = sectionAt(data, indexPath)) {
    auto cell =
        std::dynamic_pointer_cast<SearchSectionResultCell>(tableView.dequeueReusableCell(kResultIdentifier));
    if (!cell) cell = SearchSectionResultCell::create(kResultIdentifier);
    // The list cannot be null here, because the section was just found in it.
    if (nameMode())
      cell->drawCellWithCommunityInfo(*section, SearchSectionList::from(data)->hotWords);
    else
      cell->drawCellWithCommunityInfo(*section);
    return cell;
  }
  if (auto cell = tableView.dequeueReusableCell(kEmptyIdentifier)) return cell;
  return SearchEmplyCell::create(kEmptyIdentifier);
}

void SearchSectionResultCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                             plat::IndexPath indexPath,
                                                             const plat::Value& data) {
  if (const auto* section = sectionAt(data, indexPath)) {
    ForumPostProgress::JumpToSectionPageHomeWithSectionID(section->uuid.value_or(""),
                                                          section->name.value_or(""), sourcePage());
    return;
  }
  ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}

plat::ViewControllerPtr SearchSectionResultCellHandler::sourcePage() const {
  return controller();
}

// The base gets no controller because the page is a plain view controller. Jumps use sourcePage
// instead, which gives null once the page is gone.
SearchTagSectionCellHandler::SearchTagSectionCellHandler(const std::shared_ptr<plat::ViewController>& page)
    : SearchSectionResultCellHandler(nullptr, nullptr), page_(page) {}

long SearchTagSectionCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                        const plat::Value& data) {
  // Without results one row is still reported, so that cellForRowAtIndexPath is asked for the
  // empty cell.
  if (hasResults(data))
    return SearchSectionResultCellHandler::numberOfRowsInSection(tableView, section, data);
  return 1;
}

double SearchTagSectionCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath /*indexPath*/,
                                                            const plat::Value& data) {
  if (hasResults(data)) return kRowHeight;
  return tableView.frame().height();
}
