#pragma once
// The topic picker of the composer: the user's favourite topics (newest first, kept per user in
// "favoriteTheme.plist", deletable by swipe) and the server's hot topics, under an input bar for
// a new topic. A chosen topic goes to the delegate as "#name#" and the page closes. Favourites
// change in memory and are written when the page disappears.
//
// A typed topic must be one the post text parser shows as a topic: not empty, none of
// \ $ / [ ] { } ( ) @ ; < > - # | . 【 】 （ ） ｛ ｝ ；, at most 40 by the weighted length
// (a non-ASCII unit 1, an ASCII one half) and at most 42 UTF-16 units, and not already a favourite.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/composeinput/MicroblogThemeSelectViewControllerDelegate.h"
#include "social/microblog/service/MicroblogTopic.h"

// The composer reaches the picker through MicroblogScreenFactory (kScreen) without linking this
// module; the delegate it passes is an object (plat::Object) that also implements the composer's
// MicroblogThemeSelectViewControllerDelegate.

class MicroblogThemeSelectViewController : public MicroblogBaseViewController,
                                           public plat::TableViewDataSource,
                                           public plat::TableViewDelegate,
                                           public plat::TextFieldDelegate {
 public:
  // The screen's class name and the arguments its maker reads.
  static constexpr const char* kScreen =
      "MicroblogThemeSelectViewController";  // {"delegate", "orgId", "vOrgId"}
  static constexpr const char* kTitleKey = "MicroblogThemeSelectViewController.navigationItemText";
  static constexpr const char* kAddKey = "MicroblogThemeSelectViewController.addThemeBtnText";
  static constexpr const char* kPlaceholderKey = "MicroblogThemeSelectViewController.placeholderText";
  static constexpr const char* kFavouritesHeaderKey = "MicroblogThemeSelectViewController.tableViewText1";
  static constexpr const char* kHotHeaderKey = "MicroblogThemeSelectViewController.tableViewText2";
  static constexpr const char* kDeleteKey = "MicroblogThemeSelectViewController.deleteText";
  static constexpr const char* kEmptyKey = "MicroblogThemeSelectViewController.addThemeText1";
  static constexpr const char* kForbiddenKey = "MicroblogThemeSelectViewController.addThemeText2";
  static constexpr const char* kTooLongKey = "MicroblogThemeSelectViewController.addThemeText3";
  static constexpr const char* kDuplicateKey = "MicroblogThemeSelectViewController.addThemeText4";
  static constexpr const char* kCellIdentifier = "themeCell";
  static constexpr const char* kLegacyFolderFormat = "%@/Microblog";
  static constexpr const char* kLegacyFileSuffix = "favoriteTheme";
  static constexpr std::int64_t kMaxWeightedLength = 40;
  // The longest topic the post text parser takes, in UTF-16 units.
  static constexpr std::size_t kMaxTopicUnits = 42;
  static constexpr std::uint64_t kHotPageSize = 20;
  static constexpr double kRowHeight = 44;

  ~MicroblogThemeSelectViewController() override;
  std::string className() const override { return "MicroblogThemeSelectViewController"; }

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  void initNavgationHeader() override;

  // The favourites file, taken over once from the legacy place when that folder still exists.
  std::vector<std::string> getFavoriteTheme();
  void saveTheme();
  void loadHotTheme();
  void addTheme();
  static std::int64_t lengthOfContentAsSinaWeibo(const std::string& text);
  void goBack() override;

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<std::string> titleForHeader(plat::TableView& table, long section) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  std::string titleForDeleteConfirmation(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  void setDelegate(std::weak_ptr<MicroblogThemeSelectViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<plat::TextField>& textField() const { return textField_; }
  const std::shared_ptr<plat::Button>& addButton() const { return addButton_; }
  const std::vector<std::string>& dataArray() const { return dataArray_; }
  const std::string& microBlogDir() const { return microBlogDir_; }
  const std::optional<std::vector<MicroblogTopic>>& hotThemeArray() const { return hotThemeArray_; }

  // Registers the screen with MicroblogScreenFactory.
  static void registerScreen();

 private:
  std::shared_ptr<MicroblogThemeSelectViewController> me();
  void buildInputBar();
  void hint(const std::string& key);

  std::weak_ptr<MicroblogThemeSelectViewControllerDelegate> delegate_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<plat::TextField> textField_;
  std::shared_ptr<plat::Button> addButton_;
  std::vector<std::string> dataArray_;
  std::string microBlogDir_;
  std::optional<std::vector<MicroblogTopic>> hotThemeArray_;
};
