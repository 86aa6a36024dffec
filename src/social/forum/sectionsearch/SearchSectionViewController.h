/*
 * Puts a search field above a table whose two rows come from one SearchSectionCatalogue. The
 * controller owns the catalogue and passes it, wrapped in a plat::Value, to a chain of cell
 * handlers that count, size and build the rows: one handler for the hot words, one for the
 * categories. openTag and openCategory are the way back from those rows to the result pages. The
 * filling order matters, because the catalogue does not count the categories until the hot words
 * are there.
 */
#pragma once
// Where a user looks for forum sections: a search field in the page's own header (the Search
// key opens the name results), the hot words (the sections of a tag) and the categories (the
// sections of a category). The hot words are asked first, the categories after them; the table
// shows both rows once both have arrived, and neither is asked again while the page exists.
// Coming back to the page empties and focuses the field. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sectionsearch/ForumSearchTextField.h"
#include "social/forum/sectionsearch/SearchSectionCells.h"

// The page's table data: element 0 (the hot words) once they arrived, element 1 (the
// categories) once those arrived too.
class SearchSectionCatalogue : public plat::Object {
 public:
  std::string className() const override { return "SearchSectionCatalogue"; }
  // The result is a plain pointer that owns nothing, so use it only while the value or the page
  // keeps the catalogue alive.
  static const SearchSectionCatalogue* from(const plat::Value& data);
  // Counts from the front: categories without hot words still give 0, hot words alone give 1, both
  // give 2. An index below the result therefore always points at a filled optional.
  std::size_t elements() const { return hotwords ? (categories ? 2 : 1) : 0; }

  // An empty optional means the answer has not arrived. An empty vector means it arrived with no
  // entries, and it still counts as an element.
  std::optional<std::vector<ForumTagInfo>> hotwords;
  std::optional<std::vector<ForumCategoryInfo>> categories;
};

// The constructor takes the handler that follows this one in the chain, so the last link has to be
// made first.
class SearchSectionByHotWordCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kIdentifier = "SearchCommunityByHotWordCell";
  SearchSectionByHotWordCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                    std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "SearchSectionByHotWordCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  const std::shared_ptr<SearchSectionByHotWordCell>& heightCell() const { return heightCell_; }

 private:
  std::shared_ptr<SearchSectionByHotWordCell> heightCell_;
};

// Keeps a height cell of its own because the two rows use different cell classes, and one cannot
// be measured with the other's cell.
class SearchSectionByCategoryCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kIdentifier = "SearchByCategorycell";
  SearchSectionByCategoryCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                                     std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "SearchSectionByCategoryCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  const std::shared_ptr<SearchSectionByCategoryCell>& heightCell() const { return heightCell_; }

 private:
  std::shared_ptr<SearchSectionByCategoryCell> heightCell_;
};

// One object is the table controller, the text field's delegate and the gesture recognizer's
// delegate, so typing, taps and table calls all meet in the same state.
class SearchSectionViewController : public ForumBaseTableViewController,
                                    public plat::TextFieldDelegate,
                                    public plat::GestureRecognizerDelegate {
 public:
  static constexpr const char* kEmptyKey = "ForumCommon.SearchContent.Empty";
  static constexpr const char* kTableColorKey = "forum_contenttableview_background_color";
  static constexpr const char* kTagTiming = "论坛UI-标签列表";
  static constexpr const char* kCategoryTiming = "论坛UI-获取版块的类别列表";
  static constexpr const char* kRefusedText = "search";
  static constexpr std::uint32_t kTagPageSize = 10;
  static constexpr std::uint32_t kCategoryPageSize = 20;

  std::string className() const override { return "SearchSectionViewController"; }

  bool isNextNavHidden() const { return isNextNavHidden_; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  const std::shared_ptr<ForumSearchTextField>& searchTextFiled() const { return searchTextFiled_; }
  // Refers to the live catalogue, not a snapshot: its optionals fill in as answers arrive, and the
  // reference must not outlive the page.
  const SearchSectionCatalogue& dataArray() const { return *dataArray_; }
  const std::shared_ptr<ForumBaseCellHandler>& baseCellHandler() const { return cellHandler(); }

  void initContentView() override;
  void initCellHandler();
  void initNavigationHeader() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void leftHeaderButtonClick(plat::Control& sender) override;

  void loadData();
  void loadCategoryData();
  void tapOnContentView();

  // Openers of the result pages (the handlers' callbacks).
  void openTag(const std::string& tagName);
  // Takes the whole category because the list page needs two parts of it: categoryName for its
  // title and uuid for its request. Without a uuid that page sends nothing and shows an empty
  // list.
  void openCategory(const ForumCategoryInfo& category);

  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  bool textFieldShouldReturn(plat::TextField& field) override;
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  // Wraps the shared pointer rather than the lists, so handlers read the same catalogue the page
  // fills. The cast to plat::Object hides the type, and SearchSectionCatalogue::from gets it back.
  plat::Value data() const { return plat::Value(std::static_pointer_cast<plat::Object>(dataArray_)); }
  void push(const plat::ViewControllerPtr& page);

  bool isNextNavHidden_ = true;
  bool isBeforeNavHidden_ = false;
  std::shared_ptr<ForumSearchTextField> searchTextFiled_;
  // Created together with the page, so dataArray() can dereference it before anything has loaded.
  std::shared_ptr<SearchSectionCatalogue> dataArray_ = std::make_shared<SearchSectionCatalogue>();
};
