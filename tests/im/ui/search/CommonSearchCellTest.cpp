// The search result cells as a person sees them in a window: the result cell's lines, icon,
// right button and check box, its taps and reuse; the loading row on narrow and wide screens; the
// organisation-switch row and its name.

#include <cmath>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchLoadingCell.h"
#include "im/ui/search/CommonSearch/View/CommonSearchOrgSwitchCell.h"
#include "im/ui/search/SearchTestSupport.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Device.h"
#include "platform/ui/Screen.h"

namespace {

// The fixture places real cells in the test window and reads their frames, texts and images back
// after a forced layout. Most tests go through bind(), which makes one result cell on first use
// and gives that same cell each later model, so a second bind in a test also checks that nothing
// of the earlier model stays behind. The loading and organisation rows are made with place() and
// do not touch the shared cell.
class SearchCellTest : public SearchTest {
 protected:
  // A cell of the screen's width in the window, laid out.
  template <class Cell>
  std::shared_ptr<Cell> place(double height) {
    // The width is read from the screen at this moment, so a test that changes the device's screen
    // width has to do so before calling place().
    auto cell = JWBaseTableViewCell::create<Cell>();
    cell->setFrame({{0, 100}, {plat::Screen::main().bounds().width(), height}});
    window->addSubview(cell);
    lay(*cell);
    return cell;
  }
  // layoutIfNeeded() acts on a view marked as needing layout, so the mark is set first. Frames
  // read straight after this call then belong to the current model rather than to an earlier pass.
  static void lay(plat::View& cell) {
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
  }
  // The cell is rebound without prepareForReuse(), so whatever the new model leaves empty must be
  // cleared by setViewModel() and the layout themselves.
  std::shared_ptr<CommonSearchCell> bind(std::shared_ptr<CommonSearchCellViewModel> model) {
    if (!cell) cell = place<CommonSearchCell>(CommonSearchCell::defaultHeight());
    cell->setViewModel(std::move(model));
    lay(*cell);
    return cell;
  }
  // Both button areas keep the model's default width here; a test that wants the right button or
  // the check box sets its area width on the returned model before binding it.
  static std::shared_ptr<CommonSearchCellViewModel> row(const std::string& title,
                                                        const std::string& content = "",
                                                        const std::string& subhead = "") {
    auto model = std::make_shared<CommonSearchUserCellViewModel>();
    model->searchTitle = title;
    model->content = content;
    model->subhead = subhead;
    return model;
  }
  static std::string normal(const plat::Button& button) {
    return button.imageForState(plat::kStateNormal).name();
  }
  static std::string pressed(const plat::Button& button) {
    return button.imageForState(plat::kStateHighlighted).name();
  }
  // Null until the first bind(), so tests that use it directly must bind a row first.
  std::shared_ptr<CommonSearchCell> cell;
};

TEST_F(SearchCellTest, OneLineIsCentredBesideTheAvatarAndTwoLinesStandSixApart) {
  EXPECT_EQ(CommonSearchCell::identifier(), "CommonSearchCell");
  bind(row("Alice"));
  // Line heights of fonts are often fractional. The expected height is the line height rounded up,
  // so 19.1 would give a container 20 high.
  const double line = std::ceil(IMBundleManager::fontWithKey("character_4").lineHeight());
  const auto container = cell->labelContainerView()->frame();
  EXPECT_DOUBLE_EQ(cell->avatar()->frame().x(), 10);
  EXPECT_DOUBLE_EQ(cell->avatar()->frame().width(), 50);
  // The avatar ends at 10 + 50 = 60, which leaves a gap of 10 before the labels.
  EXPECT_DOUBLE_EQ(container.x(), 70);
  EXPECT_DOUBLE_EQ(container.midY(), cell->avatar()->frame().midY());
  EXPECT_DOUBLE_EQ(container.height(), line);
  EXPECT_EQ(cell->searchTitleLabel()->text(), "Alice");
  EXPECT_DOUBLE_EQ(cell->searchTitleLabel()->frame().x(), 0);

  // The second line is added to the cell that just showed one line. The container has to grow
  // around the avatar's centre, which is why the middle is compared again instead of the top edge.
  bind(row("Alice", "Physics"));
  const auto title = cell->searchTitleLabel()->frame();
  const auto content = cell->searchContentLabel()->frame();
  EXPECT_DOUBLE_EQ(content.y(), title.maxY() + 6);
  EXPECT_DOUBLE_EQ(cell->labelContainerView()->frame().midY(), cell->avatar()->frame().midY());
  EXPECT_EQ(cell->searchContentLabel()->text(), "Physics");
}

// The gap of 3 belongs to the subhead: with an empty subhead it collapses too, and the label
// starts exactly where the title ends.
TEST_F(SearchCellTest, TheSubheadFollowsTheTitleAtThreeAndIsCutFirst) {
  bind(row("Alice", "", "(A12)"));
  EXPECT_DOUBLE_EQ(cell->searchSubheadLabel()->frame().x(), cell->searchTitleLabel()->frame().maxX() + 3);
  bind(row("Alice"));
  EXPECT_DOUBLE_EQ(cell->searchSubheadLabel()->frame().x(), cell->searchTitleLabel()->frame().maxX());
  // A title as long as the line keeps its width; the subhead gets what is left, nothing.
  bind(row(std::string(200, 'W'), "", "(A12)"));
  const auto container = cell->labelContainerView()->frame();
  EXPECT_DOUBLE_EQ(cell->searchTitleLabel()->frame().width(), container.width());
  EXPECT_DOUBLE_EQ(cell->searchSubheadLabel()->frame().width(), 0);
}

// The icon is 17 wide and the line height depends on the font, so the taller of the two sets the
// position of the other. With a line of 20 the icon moves down by (20 - 17) / 2 = 1.5 and the
// title stays at 0; with a line of 15 the icon stays at 0 and the title is centred on it.
TEST_F(SearchCellTest, TheTitleIconByTheLineHeightRule) {
  auto group = std::make_shared<CommonSearchGroupCellViewModel>();
  group->searchTitle = "Physics department";
  group->titlePrefixImageName = "chat_list_icon_organization.png";
  bind(group);
  const double line = std::ceil(IMBundleManager::fontWithKey("character_4").lineHeight());
  const auto icon = cell->searchTitlePrefixImageView()->frame();
  const auto title = cell->searchTitleLabel()->frame();
  EXPECT_FALSE(cell->searchTitlePrefixImageView()->isHidden());
  EXPECT_EQ(cell->searchTitlePrefixImageView()->image().name(), "chat_list_icon_organization.png");
  EXPECT_DOUBLE_EQ(icon.width(), 17);
  EXPECT_DOUBLE_EQ(title.x(), icon.maxX() + 6);
  if (line >= 17) {
    EXPECT_DOUBLE_EQ(icon.y(), (line - 17) / 2);
    EXPECT_DOUBLE_EQ(title.y(), 0);
  } else {
    EXPECT_DOUBLE_EQ(icon.y(), 0);
    EXPECT_DOUBLE_EQ(title.midY(), icon.midY());
  }
  // Without an icon the title takes its place.
  bind(row("Alice"));
  EXPECT_TRUE(cell->searchTitlePrefixImageView()->isHidden());
  EXPECT_DOUBLE_EQ(cell->searchTitlePrefixImageView()->frame().width(), 0);
  EXPECT_DOUBLE_EQ(cell->searchTitleLabel()->frame().x(), 0);
}

// An area width counts the space in front of the control as well. In a content view 320 wide, the
// button area of 68 starts at 320 - 10 - 68 = 242, where the labels end, and the button of 58 runs
// from 252 to 310. The check box asked for by the same model is ignored.
TEST_F(SearchCellTest, TheRightButtonBeatsTheCheckBox) {
  auto both = row("News");
  both->rightButtonAreaWidth = 68;
  both->rightButtonTitle = "Follow";
  both->rightCheckBoxAreaWidth = 33;
  bind(both);
  const double width = cell->contentView()->bounds().width();
  EXPECT_FALSE(cell->rightButton()->isHidden());
  EXPECT_TRUE(cell->rightButton()->isUserInteractionEnabled());
  EXPECT_EQ(cell->rightButton()->titleForState(plat::kStateNormal), "Follow");
  EXPECT_TRUE(cell->rightCheckBoxButton()->isHidden());
  EXPECT_DOUBLE_EQ(cell->rightButton()->frame().maxX(), width - 10);
  EXPECT_DOUBLE_EQ(cell->rightButton()->frame().width(), 58);
  EXPECT_DOUBLE_EQ(cell->labelContainerView()->frame().maxX(), width - 10 - 68);

  // With the button's area gone, the check box takes its turn: the labels now end at width - 10 -
  // 33, or 277 of 320. The old button must lose its title and its touches as well as its
  // visibility.
  auto box = row("Bob");
  box->rightCheckBoxAreaWidth = 33;
  bind(box);
  EXPECT_TRUE(cell->rightButton()->isHidden());
  EXPECT_FALSE(cell->rightButton()->isUserInteractionEnabled());
  EXPECT_EQ(cell->rightButton()->titleForState(plat::kStateNormal), "");
  EXPECT_FALSE(cell->rightCheckBoxButton()->isHidden());
  EXPECT_DOUBLE_EQ(cell->labelContainerView()->frame().maxX(), width - 10 - 33);

  // With neither area set, the labels reach up to the right margin of 10.
  bind(row("Carol"));
  EXPECT_TRUE(cell->rightButton()->isHidden());
  EXPECT_TRUE(cell->rightCheckBoxButton()->isHidden());
  EXPECT_DOUBLE_EQ(cell->labelContainerView()->frame().maxX(), width - 10);
}

TEST_F(SearchCellTest, TheCheckBoxShowsTheSelectionStateAndFollowsIt) {
  auto model = row("Bob");
  model->rightCheckBoxAreaWidth = 33;
  bind(model);
  // This refers to the button inside the shared cell, so the later checks see its current images
  // even after another model has been bound.
  const auto& box = *cell->rightCheckBoxButton();
  EXPECT_EQ(normal(box), "checkbox_off.png");
  EXPECT_EQ(pressed(box), "checkbox_off_selected.png");
  // Chosen: the chosen image; pressing shows what the earlier state set.
  model->setSelectedStatus(CommonSearchCellViewModel::kSelected);
  EXPECT_EQ(normal(box), "chat_chatlist_addfriend_icon_chose.png");
  EXPECT_EQ(pressed(box), "checkbox_off_selected.png");
  // The fixed state sets the normal and the pressed image alike, so pressing the box shows no
  // change, unlike the plain selected state above.
  model->setSelectedStatus(CommonSearchCellViewModel::kSelectedFixed);
  EXPECT_EQ(normal(box), "checkbox_on_gray.png");
  EXPECT_EQ(pressed(box), "checkbox_on_gray.png");
  // A value outside the known states leaves the images as they were, here those of the fixed
  // state, instead of falling back to unchecked.
  model->setSelectedStatus(7);
  EXPECT_EQ(normal(box), "checkbox_on_gray.png");
  // A model bound elsewhere no longer reaches this cell.
  auto other = row("Dan");
  other->rightCheckBoxAreaWidth = 33;
  bind(other);
  EXPECT_EQ(normal(box), "checkbox_off.png");
  // Changing the first model after the rebind shows that the cell has stopped following it. If the
  // old subscription stayed, Dan's row would show Bob's choice.
  model->setSelectedStatus(CommonSearchCellViewModel::kSelected);
  EXPECT_EQ(normal(box), "checkbox_off.png");
  // While the box is hidden the state is not shown.
  bind(row("Eve"));
  other->setSelectedStatus(CommonSearchCellViewModel::kSelected);
  EXPECT_TRUE(box.isHidden());
  EXPECT_EQ(normal(box), "checkbox_off.png");
}

TEST_F(SearchCellTest, TapsReachTheCallbacks) {
  auto model = row("Bob");
  model->rightCheckBoxAreaWidth = 33;
  bind(model);
  int avatarTaps = 0, boxTaps = 0, buttonTaps = 0;
  // The callback receives the cell itself, so one handler can serve many rows and still find out
  // which was tapped.
  cell->setOnAvatarClick([&](CommonSearchCell& tapped) {
    EXPECT_EQ(&tapped, cell.get());
    ++avatarTaps;
  });
  cell->setOnRightCheckBoxButtonClick([&](CommonSearchCell&) { ++boxTaps; });
  cell->setOnRightButtonClick([&](CommonSearchCell&) { ++buttonTaps; });
  ASSERT_TRUE(ui->tap(cell->avatar()));
  ASSERT_TRUE(ui->tap(cell->rightCheckBoxButton()));
  EXPECT_EQ(avatarTaps, 1);
  EXPECT_EQ(boxTaps, 1);
  // The hidden, untouchable button takes no tap.
  ui->tap(cell->rightButton());
  EXPECT_EQ(buttonTaps, 0);
}

TEST_F(SearchCellTest, AReusedCellShowsNothingOfItsLastRow) {
  auto account = std::make_shared<CommonSearchPublicAccountCellViewModel>();
  account->searchTitle = "News";
  account->content = "Daily";
  account->rightButtonAreaWidth = 68;
  account->rightButtonTitle = "Follow";
  bind(account);
  cell->avatar()->setImage(plat::Image());
  // Both callbacks raise the same counter, so a single zero at the end proves that neither
  // outlived the reuse.
  int taps = 0;
  cell->setOnRightButtonClick([&](CommonSearchCell&) { ++taps; });
  cell->setOnAvatarClick([&](CommonSearchCell&) { ++taps; });
  // Called by hand in place of the table view, which does this before it hands a cell out again.
  // Texts, image, callbacks and button must be cleared here, before any new model is bound.
  cell->prepareForReuse();
  EXPECT_EQ(cell->searchTitleLabel()->text(), "");
  EXPECT_EQ(cell->searchContentLabel()->text(), "");
  EXPECT_FALSE(cell->avatar()->image());
  EXPECT_FALSE(cell->onRightButtonClick());
  EXPECT_FALSE(cell->onAvatarClick());
  EXPECT_TRUE(cell->rightButton()->isHidden());
  auto user = row("Bob");
  user->isLineViewHidden = true;
  bind(user);
  EXPECT_TRUE(cell->rightButton()->isHidden());
  EXPECT_TRUE(cell->rightCheckBoxButton()->isHidden());
  EXPECT_TRUE(cell->lineView()->isHidden());
  ui->tap(cell->rightButton());
  EXPECT_EQ(taps, 0);
}

TEST_F(SearchCellTest, TheLoadingRowIsCentredOnNarrowAndWideScreens) {
  for (const double width : {320.0, 414.0}) {
    SCOPED_TRACE(width);
    auto facts = plat::Device::current();
    // The width is changed before place() because the cell takes its width from the screen when it
    // is made.
    facts.screenWidth = width;
    plat::Device::set(facts);
    auto loading = place<CommonSearchLoadingCell>(CommonSearchLoadingCell::defaultHeight());
    loading->setLoadingState(true);
    lay(*loading);
    const auto spinner = loading->loadingView()->frame();
    const auto label = loading->loadingLabel()->frame();
    EXPECT_EQ(loading->loadingLabel()->text(),
              IMBundleManager::localizedText("CommonSearchComponent_Loading"));
    EXPECT_FALSE(loading->loadingLabel()->isHidden());
    EXPECT_TRUE(loading->loadingView()->isAnimating());
    EXPECT_DOUBLE_EQ(label.x() - spinner.maxX(), 5);
    EXPECT_DOUBLE_EQ(spinner.width(), 20);
    // Equal space on the left and on the right means that spinner, gap and label are centred as
    // one group. With a label 75 wide on a screen of 320, the group is 20 + 5 + 75 = 100 and
    // starts at 110. The halving can leave a rounding error, hence the tolerance.
    EXPECT_NEAR(spinner.x(), width - label.maxX(), 1e-9);
    EXPECT_DOUBLE_EQ(label.midY(), 22);
    loading->setLoadingState(false);
    EXPECT_TRUE(loading->loadingLabel()->isHidden());
    EXPECT_TRUE(loading->loadingView()->isHidden());
    EXPECT_FALSE(loading->loadingView()->isAnimating());
    EXPECT_EQ(loading->contentView()->backgroundColor(), IMBundleManager::colorWithKey("color_10"));
    // The row is taken out so that the next width starts without it in the window.
    loading->removeFromSuperview();
  }
}

TEST_F(SearchCellTest, TheOrganisationNameByItsPreference) {
  const auto org = [](const std::string& exName, const std::string& full, const std::string& name) {
    auto o = FakeSearchSDK::organization(3);
    // The extra info is set only for a non-empty name, so the later cases have no org_full_name
    // from this helper and the lookup has to move on to orgFullName, then to orgName.
    if (!exName.empty()) o->orgExinfo = plat::Value::dictionary({{"org_full_name", exName}});
    o->orgFullName = full;
    o->orgName = name;
    return o;
  };
  auto model = std::make_shared<CommonSearchOrgSwitchCellViewMdoel>();
  auto row = place<CommonSearchOrgSwitchCell>(50);
  row->setViewModel(model);
  EXPECT_EQ(row->hintLabel()->text(),
            IMBundleManager::localizedText("IMCommonSearch_Current_Organization_Title"));
  // The row stays bound to one model throughout; each refreshOrg() has to reach the label without
  // another setViewModel().
  model->refreshOrg(org("Campus University of Science", "Campus University", "CU"));
  EXPECT_EQ(row->orgLabel()->text(), "Campus University of Science");
  model->refreshOrg(org("", "Campus University", "CU"));
  EXPECT_EQ(row->orgLabel()->text(), "Campus University");
  model->refreshOrg(org("", "", "CU"));
  EXPECT_EQ(row->orgLabel()->text(), "CU");
  // The texts changed after the layout made in place(), so the row is laid out again before
  // positions that depend on text widths are read.
  lay(*row);
  EXPECT_DOUBLE_EQ(row->orgLabel()->frame().x(), row->hintLabel()->frame().maxX() + 10);
  EXPECT_DOUBLE_EQ(row->rightIcon()->frame().maxX(), row->contentView()->bounds().width() - 10);
  EXPECT_DOUBLE_EQ(row->footerView()->frame().height(), 6);
}

TEST_F(SearchCellTest, WithoutAnOrganisationTheUsersOwnIsShownUnlessTheUserSwitched) {
  auto own = FakeSearchSDK::organization(1);
  own->orgName = "Own school";
  fake->ownOrganization = own;
  auto model = std::make_shared<CommonSearchOrgSwitchCellViewMdoel>();
  auto row = place<CommonSearchOrgSwitchCell>(50);
  row->setViewModel(model);
  // Without an organisation the user's own is looked up asynchronously, so the label is empty at
  // first and is filled in when the answer comes.
  model->refreshOrg(nullptr);
  EXPECT_EQ(row->orgLabel()->text(), "");
  ASSERT_TRUE(until([&] { return model->orgName().has_value(); }));
  EXPECT_EQ(row->orgLabel()->text(), "Own school");

  // The user picks another organisation before the look-up answers.
  auto switched = std::make_shared<CommonSearchOrgSwitchCellViewMdoel>();
  // Holding the look-ups back fixes the order: the request starts, the user chooses, and only then
  // can the answer arrive. Without this the answer might come first and the test would prove
  // nothing.
  fake->organizationLookups.close();
  const int before = fake->organizationReads;
  switched->refreshOrg(nullptr);
  switched->setOrgName("Chosen");
  fake->organizationLookups.open();
  ASSERT_TRUE(until([&] { return fake->organizationReads == before + 1; }));
  auto done = std::make_shared<bool>(false);
  // The read count can rise before the answer has been handled on the main queue. That queue runs
  // its blocks in order, so once this marker has run, an answer queued before it has been handled
  // too. The flag is shared so that the block can still write to it if the wait gives up early.
  plat::DispatchQueue::main()->async([done] { *done = true; });
  ASSERT_TRUE(until([done] { return *done; }));
  EXPECT_EQ(switched->orgName(), "Chosen");
}

}  // namespace
