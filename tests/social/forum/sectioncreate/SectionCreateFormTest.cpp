// The creation form as a person fills it: the stacked blocks following the category tree, the
// keyboard moving an input into view, taps outside the inputs, the name and introduction judged
// while typed (also on Chinese keyboards) and the avatar tile.
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/image/ImageFilter.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/sectioncreate/SectionCategoryCell.h"
#include "social/forum/sectioncreate/SectionCreateScrollView.h"
#include "social/forum/sectioninfo/SectionInfoFixture.h"

namespace {

using Form = SectionCreateScrollView;

class SectionCreateFormTest : public SectionInfoTest {
 protected:
  static constexpr const char* kCategories = "GET forums/category_list";

  void SetUp() override {
    SectionInfoTest::SetUp();
    ForumTimeCostRecord::resetShared();
    answer(kTags, tagsJSON(4));
  }
  void TearDown() override {
    plat::Keyboard::reset();
    SectionInfoTest::TearDown();
  }
  std::shared_ptr<Form> open(double height = 440) {
    const auto asked = requestsOf(kCategories).size();
    host = std::make_shared<OpenedPage>("Host", plat::Value());
    ui.show(host);
    auto form = Form::create({0, 64, kWidth, height});
    host->view()->addSubview(form);
    ui.settle();
    // The answer must be in before the next form opens: a second form asking while the first
    // one's request is still on its way joins that request, and the server never sees it.
    EXPECT_TRUE(until([&] {
      return requestsOf(kCategories).size() > asked && form->tagsView()->waitTagsImageView() &&
             ForumTimeCostRecord::shareInstance()->runningKeys() == 0;
    }));
    ui.settle();
    return form;
  }
  static std::string category(const std::string& uuid, const std::string& children = "") {
    return R"({"uuid": ")" + uuid + R"(", "name": ")" + uuid + R"(")" +
           (children.empty() ? std::string() : R"(, "children": [)" + children + "]") + "}";
  }
  static std::vector<double> stack(const std::shared_ptr<Form>& form) {
    return {form->typeView()->frame().height(), form->tagLineView()->frame().y(),
            form->tagsView()->frame().y(), form->introView()->frame().y(),
            form->scrollBaseView()->contentSize().height};
  }
  static void keyboardMoves(double fromY, double toY) {
    plat::NotificationCenter::defaultCenter()->post(
        plat::kKeyboardWillChangeFrameNotification, {},
        plat::Value::dictionary(
            {{plat::kKeyboardFrameBeginUserInfoKey, plat::toValue(plat::Rect{0, fromY, kWidth, 216})},
             {plat::kKeyboardFrameEndUserInfoKey, plat::toValue(plat::Rect{0, toY, kWidth, 216})}}));
  }
  static void setSystemVersion(const std::string& version) {
    auto facts = plat::Device::current();
    facts.systemVersion = version;
    plat::Device::set(facts);
  }

  std::shared_ptr<OpenedPage> host;
};

TEST_F(SectionCreateFormTest, TheBlocksStackAndFollowTheCategoryTree) {
  answer(kCategories, R"({"items": []})");
  auto form = open();
  EXPECT_EQ(form->avatarView()->frame(), (plat::Rect{0, 5, kWidth, 145}));
  EXPECT_EQ(form->nameView()->frame(), (plat::Rect{0, 150, kWidth, 70}));
  EXPECT_EQ(stack(form), (std::vector<double>{162, 382, 414, 590, 762}));
  form->resetScrollViewFrame(0);  // a count of 0 changes nothing
  EXPECT_EQ(stack(form), (std::vector<double>{162, 382, 414, 590, 762}));

  const std::string k1 = category("k1", category("g1") + ", " + category("g2") + ", " + category("g3"));
  answer(kCategories, itemsJSON({category("c1"), category("p", k1 + ", " + category("k2")), category("c3")}));
  form = open();
  const auto table = form->typeView()->treeView()->tableView();
  // The request went out when the form opened; its answer may come a little later.
  ASSERT_TRUE(until([&] {
    ui.settle();
    return table->numberOfRows(0) == 3;
  }));
  EXPECT_EQ(stack(form), (std::vector<double>{164, 384, 416, 592, 764}));
  ASSERT_TRUE(ui.selectRow(table, 0, 1));  // p
  ASSERT_TRUE(ui.selectRow(table, 0, 2));  // k1
  ASSERT_TRUE(ui.selectRow(table, 0, 1));  // p closes
  EXPECT_EQ(stack(form).back(), 764);
  ASSERT_TRUE(ui.selectRow(table, 0, 1));  // p opens with k1 open: 5 rows more
  EXPECT_EQ(stack(form), (std::vector<double>{384, 604, 636, 812, 984}));
  ASSERT_TRUE(ui.selectRow(table, 0, 1));
  EXPECT_EQ(stack(form).back(), 764);
}

TEST_F(SectionCreateFormTest, ARisingKeyboardMovesOnlyAnInputWithoutRoomAndOnlyOnce) {
  answer(kCategories, R"({"items": []})");
  auto form = open(440);
  const auto name = form->nameView()->nameTextField();
  ASSERT_TRUE(name->becomeFirstResponder());
  keyboardMoves(568, 352);  // the name block ends at 220: room 220 for 216
  EXPECT_FALSE(form->isScroll());
  name->resignFirstResponder();

  for (const auto& [version, offset] :
       std::vector<std::pair<std::string, double>>{{"10.3.1", 536}, {"7.1", 516}}) {
    setSystemVersion(version);
    form = open(440);
    ASSERT_TRUE(form->introView()->introTextView()->becomeFirstResponder());
    keyboardMoves(568, 352);
    ui.runAnimations();
    EXPECT_TRUE(form->isScroll());
    EXPECT_EQ(form->scrollBaseView()->contentInset().bottom, 216) << version;
    EXPECT_EQ(form->scrollBaseView()->contentOffset().y, offset) << version;
    keyboardMoves(352, 300);  // ignored while shifted
    ui.runAnimations();
    EXPECT_EQ(form->scrollBaseView()->contentOffset().y, offset) << version;
    form->hideKeyboard();
    ui.runAnimations();
    EXPECT_FALSE(form->isScroll());
    EXPECT_EQ(form->scrollBaseView()->contentInset().bottom, 0);
  }
}

TEST_F(SectionCreateFormTest, ReturnOnTheNameShowsTheCategoriesAndATapOnARowFirstHidesTheKeyboard) {
  answer(kCategories, itemsJSON({category("c1"), category("c2")}));
  const auto form = open(440);
  const auto name = form->nameView()->nameTextField();
  ASSERT_TRUE(ui.tap(name));
  ASSERT_TRUE(name->isFirstResponder());
  ASSERT_TRUE(ui.pressReturn(name));
  ui.runAnimations();
  EXPECT_FALSE(name->isFirstResponder());
  EXPECT_EQ(form->scrollBaseView()->contentOffset().y, form->typeView()->frame().y());

  // The rows lie under the keyboard: the person scrolls them up first.
  form->scrollBaseView()->setContentOffset({0, 150});
  ui.settle();
  ASSERT_TRUE(ui.tap(name));
  ASSERT_TRUE(name->isFirstResponder());
  const auto row = form->typeView()->treeView()->tableView()->cellForRow({0, 1});
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui.tap(row->contentView()));
  EXPECT_FALSE(name->isFirstResponder());
}

TEST_F(SectionCreateFormTest, TheNameAndTheIntroductionAreJudgedWhileTyped) {
  answer(kCategories, R"({"items": []})");
  const auto form = open();
  const auto name = form->nameView();
  const auto field = name->nameTextField();
  // An empty field shows where the name goes and asks for it.
  EXPECT_NE(field->borderStyle(), plat::TextField::BorderStyle::None);
  EXPECT_EQ(field->placeholder(), text(SectionCreateViewController::kNameEmptyKey));
  field->setText(std::string(30, 'a'));
  ASSERT_TRUE(ui.type(field, "b"));
  EXPECT_FALSE(name->nameFaileImageView()->isHidden());
  EXPECT_EQ(windowHudText(), plat::formatText(text(SectionCreateNameView::kLengthKey), {"30"}));
  EXPECT_EQ(plat::text::utf16Length(field->text()), 31u);
  field->setText("a");
  ASSERT_TRUE(ui.type(field, " b"));
  EXPECT_EQ(windowHudText(), text(SectionCreateNameView::kIllegalKey));
  field->setText("");
  ASSERT_TRUE(ui.type(field, "ab"));
  EXPECT_TRUE(name->nameFaileImageView()->isHidden());

  // Pinyin being composed after two committed letters: only the letters are judged.
  plat::Keyboard::shared().setPrimaryLanguage("zh-Hans");
  field->setMarkedText("ni hao");
  EXPECT_EQ(name->stringBefore(), "ab");
  EXPECT_TRUE(name->nameFaileImageView()->isHidden());
  // With zhuyin the name leaves the composing text out too, the introduction does not.
  plat::Keyboard::shared().setPrimaryLanguage("zh-Hant");
  field->setMarkedText("a b");
  EXPECT_TRUE(name->nameFaileImageView()->isHidden());
  const auto intro = form->introView();
  ASSERT_TRUE(intro->introTextView()->becomeFirstResponder());
  intro->introTextView()->setText(std::string(140, 'x'));
  intro->introTextView()->setMarkedText("y");
  EXPECT_FALSE(intro->introFaileImageView()->isHidden());
  EXPECT_EQ(windowHudText(), text(SectionCreateIntroView::kTipKey));
  plat::Keyboard::shared().setPrimaryLanguage("zh-Hans");
  intro->introTextView()->setText(std::string(140, 'x'));
  intro->introTextView()->setMarkedText("y");
  EXPECT_TRUE(intro->introFaileImageView()->isHidden());

  plat::Keyboard::shared().setPrimaryLanguage("en-US");
  intro->introTextView()->setText(std::string(140, 'x'));
  ASSERT_TRUE(ui.type(intro->introTextView(), "y"));
  EXPECT_FALSE(intro->introFaileImageView()->isHidden());
  intro->introTextView()->setText(std::string(139, 'x'));
  ASSERT_TRUE(ui.type(intro->introTextView(), "y"));
  EXPECT_TRUE(intro->introFaileImageView()->isHidden());
}

TEST_F(SectionCreateFormTest, TheAvatarTileShowsTheChosenPictureOverItsBlurredCopy) {
  answer(kCategories, R"({"items": []})");
  const auto form = open();
  const auto tile = form->avatarView();
  EXPECT_EQ(tile->avatarView()->frame(), (plat::Rect{(kWidth - 97) / 2, 17, 97, 97}));
  EXPECT_EQ(tile->avatarView()->image().name(), SectionCreateAvatarView::kDefaultImage);
  plat::Data pixels;
  for (int i = 0; i < 36; ++i)
    for (std::uint8_t c :
         {std::uint8_t(i * 7), std::uint8_t(200), std::uint8_t(255 - i * 7), std::uint8_t(255)})
      pixels.push_back(c);
  const auto picture = plat::Image::fromPixels(6, 6, pixels);
  tile->setAvatarImage(picture);
  EXPECT_TRUE(tile->avatarView()->image().samePixels(picture));
  EXPECT_TRUE(tile->backImageView()->image().samePixels(plat::ImageFilter::clampedGaussianBlur(picture, 8)));
}

}  // namespace

// The name has room above the keyboard, so the form stays where it is and the introduction
// below lies under the keys, where a click types. Scrolled by the wheel (no touch, so the keyboard
// stays), the form's end comes up to the keyboard's top and the introduction can be tapped.
TEST_F(SectionCreateFormTest, WithTheNameActiveTheIntroductionScrollsUpAboveTheKeyboard) {
  answer(kCategories, R"({"items": []})");
  const auto form = open(440);
  const auto name = form->nameView()->nameTextField();
  ASSERT_TRUE(ui.tap(name));
  ui.runAnimations();
  ASSERT_TRUE(plat::Keyboard::shared().isVisible());
  EXPECT_FALSE(form->isScroll());
  const auto scroll = form->scrollBaseView();
  EXPECT_EQ(scroll->contentOffset().y, 0);
  scroll->scrollByWheel(scroll->maximumContentOffset());
  ui.runAnimations();
  ASSERT_TRUE(plat::Keyboard::shared().isVisible());
  const auto intro = form->introView()->introTextView();
  EXPECT_LE(intro->convertRectTo(intro->bounds(), nullptr).maxY(), plat::Keyboard::shared().frame().y());
  ASSERT_TRUE(ui.tap(intro)) << ui.lastFailure();
  EXPECT_TRUE(intro->isFirstResponder());
  form->hideKeyboard();
  ui.runAnimations();
  EXPECT_EQ(scroll->contentInset().bottom, 0);
}

// A block title's line stops on each side of its text instead of crossing it.
TEST_F(SectionCreateFormTest, ABlockTitlesLineLeavesItsTextClear) {
  const auto form = open();
  const auto line = form->tagLineView();
  ASSERT_TRUE(line);
  const auto label = line->titleLabel();
  const double text = plat::TextMetrics::width(label->text(), label->font());
  ASSERT_GT(text, 0);
  const double textLeft = (kWidth - text) / 2, textRight = (kWidth + text) / 2;
  EXPECT_EQ(line->lineView()->frame().x(), 0);
  EXPECT_LE(line->lineView()->frame().maxX(), textLeft - 4);
  EXPECT_GE(line->lineAfterTitle()->frame().x(), textRight + 4);
  EXPECT_EQ(line->lineAfterTitle()->frame().maxX(), kWidth);
  EXPECT_EQ(line->lineView()->frame().y(), line->lineAfterTitle()->frame().y());
  // A new title makes a new gap.
  line->setTitleLabelText("");
  line->layoutSubviews();
  EXPECT_EQ(line->lineView()->frame().maxX(), line->lineAfterTitle()->frame().x());
}
