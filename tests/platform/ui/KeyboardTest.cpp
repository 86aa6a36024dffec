/*
 * Puts text fields, text views and an alert's input through focus, typing, composition and
 * dismissal, and checks the keyboard notices, delegate answers and change counts that follow.
 * Observers registered before a test append each notice to one list, so its order is the order of
 * posting, and notes[1] means the second notice since the list was last cleared. Taps and typing
 * go through the ui driver, while deletion, marked text and direct assignment are called on the
 * control itself. Two small delegates refuse some input, so the counts show what got through.
 */
#include <gtest/gtest.h>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "support/ui/UIDriver.h"

using namespace plat;

namespace {

class KeyboardTest : public ScreenTest {
 protected:
  void SetUp() override {
    for (const char* name : {kKeyboardWillShowNotification, kKeyboardWillHideNotification,
                             kKeyboardWillChangeFrameNotification}) {
      // The three names share one list, so a test can check the order in which they were posted
      // and not just that they were.
      NotificationCenter::defaultCenter()->addObserver(name,
                                                       [this](const Notification& n) { notes.push_back(n); });
    }
  }
  // At 30 high, fields placed at y 100 and 200 do not overlap, so a tap on one cannot land on the
  // other.
  std::shared_ptr<TextField> addField(double y) {
    auto field = std::make_shared<TextField>(Rect{{20, y}, {200, 30}});
    window->addSubview(field);
    return field;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& n : notes)
      out.push_back(n.name);
    return out;
  }
  std::vector<Notification> notes;
};

TEST_F(KeyboardTest, ShowsWhenAFieldBecomesFirstResponderAndHidesWhenItResigns) {
  Keyboard::shared().setHeight(258);
  auto field = addField(100);
  ASSERT_TRUE(ui.tap(field));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(names(),
            (std::vector<std::string>{kKeyboardWillChangeFrameNotification, kKeyboardWillShowNotification}));
  const Value& info = notes[1].userInfo;
  // With the height set to 258, the keyboard rises from y 667 to 667 - 258 = 409 and keeps its
  // size.
  EXPECT_EQ(rectValue(info[kKeyboardFrameBeginUserInfoKey]), (Rect{{0, 667}, {375, 258}}));
  EXPECT_EQ(rectValue(info[kKeyboardFrameEndUserInfoKey]), (Rect{{0, 409}, {375, 258}}));
  EXPECT_DOUBLE_EQ(info[kKeyboardAnimationDurationUserInfoKey].doubleValue(), 0.25);
  EXPECT_EQ(info[kKeyboardAnimationCurveUserInfoKey].intValue(), 7);

  // Moving to another field keeps the keyboard up and tells it again, unmoved.
  notes.clear();
  auto other = addField(200);
  ASSERT_TRUE(ui.tap(other));
  EXPECT_EQ(names(),
            (std::vector<std::string>{kKeyboardWillChangeFrameNotification, kKeyboardWillShowNotification}));
  EXPECT_EQ(rectValue(notes[1].userInfo[kKeyboardFrameBeginUserInfoKey]),
            rectValue(notes[1].userInfo[kKeyboardFrameEndUserInfoKey]));

  // Emptied again so that notes[1] is the hide notice of this step, not the show notice of the
  // move before it.
  notes.clear();
  EXPECT_TRUE(window->endEditing(false));
  EXPECT_FALSE(other->isFirstResponder());
  EXPECT_EQ(names(),
            (std::vector<std::string>{kKeyboardWillChangeFrameNotification, kKeyboardWillHideNotification}));
  EXPECT_EQ(rectValue(notes[1].userInfo[kKeyboardFrameEndUserInfoKey]), (Rect{{0, 667}, {375, 258}}));
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

class Limiter : public TextFieldDelegate {
 public:
  bool shouldChangeCharacters(TextField& f, Range range, const std::string& s) override {
    // Judges the size the text would have after the edit. With "abcd" in the field, typing e gives
    // 4 - 0 + 1 = 5 and is refused; deleting one character gives 4 - 1 + 0 = 3 and is allowed.
    return f.text().size() - range.length + s.size() <= 4;
  }
  bool textFieldShouldReturn(TextField&) override {
    ++returns;
    return true;
  }
  bool textFieldShouldEndEditing(TextField&) override { return mayEnd; }
  int returns = 0;
  bool mayEnd = true;
};

TEST_F(KeyboardTest, TypingGoesThroughTheDelegate) {
  auto field = addField(100);
  auto limiter = std::make_shared<Limiter>();
  field->setDelegate(limiter);
  int changes = 0, exits = 0;
  field->addTarget([&](Control&) { ++changes; }, kEditingChanged);
  field->addTarget([&](Control&) { ++exits; }, kEditingDidEndOnExit);
  ASSERT_TRUE(ui.type(field, "abcdef"));
  EXPECT_EQ(field->text(), "abcd");
  // A refused character raises no change event: six are typed, a to d get in, e and f do not.
  EXPECT_EQ(changes, 4);
  field->deleteBackward();
  EXPECT_EQ(field->text(), "abc");

  limiter->mayEnd = false;  // the field keeps the keyboard
  ASSERT_TRUE(ui.pressReturn(field));
  EXPECT_EQ(limiter->returns, 1);
  // The exit event is sent although the field then refuses to end editing, so it does not prove
  // that the keyboard has gone.
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(field->isFirstResponder());
  limiter->mayEnd = true;
  ASSERT_TRUE(ui.pressReturn(field));
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(Keyboard::shared().isVisible());

  field->setText("set in code");  // asks no one
  EXPECT_EQ(field->text(), "set in code");
  // Four typed characters and one deletion make 5. The assignment adds none, and its 11 characters
  // also pass the delegate's limit of 4.
  EXPECT_EQ(changes, 5);
}

}  // namespace

namespace {

class Counter : public TextViewDelegate {
 public:
  // Compares the whole replacement string, so a lone "!" is refused while a longer string
  // containing one, such as "n!", is accepted.
  bool shouldChangeText(TextView&, Range, const std::string& s) override { return s != "!"; }
  void textViewDidChange(TextView&) override { ++changes; }
  int changes = 0;
};

TEST_F(KeyboardTest, TextViewTakesLineEndsAndGrowsWithItsText) {
  auto text = std::make_shared<TextView>(Rect{{0, 100}, {110, 100}});  // 100 points of text width
  text->setFont(Font::systemFont(10));
  auto counter = std::make_shared<Counter>();
  text->setDelegate(counter);
  window->addSubview(text);
  ASSERT_TRUE(ui.tap(text));
  EXPECT_TRUE(Keyboard::shared().isVisible());
  ASSERT_TRUE(ui.type(text, "ab!\ncd"));
  EXPECT_EQ(text->text(), "ab\ncd");
  // Six keystrokes less the refused "!" leave five changes; the line end is inserted as text and
  // counts as one of them.
  EXPECT_EQ(counter->changes, 5);
  // Two lines of 12 plus 16 make a height of 40; the width stays that of the frame.
  EXPECT_EQ(text->contentSize(), (Size{110, 2 * 12 + 16}));
}

TEST_F(KeyboardTest, ACompositionSkipsShouldChangeUntilItIsCommitted) {
  auto text = std::make_shared<TextView>(Rect{{0, 100}, {110, 100}});
  auto counter = std::make_shared<Counter>();
  text->setDelegate(counter);
  window->addSubview(text);
  ASSERT_TRUE(ui.type(text, "ab"));
  text->setMarkedText("n!");
  EXPECT_EQ(text->text(), "abn!");
  // The marked range starts after the committed "ab" and covers the two characters of "n!".
  EXPECT_EQ(text->markedTextRange()->location, 2u);
  EXPECT_EQ(text->markedTextRange()->length, 2u);
  text->setMarkedText("ni!");  // the composition replaces its own marked text
  EXPECT_EQ(text->text(), "abni!");
  text->unmarkText();
  EXPECT_FALSE(text->markedTextRange());
  // Two changes from typing, then one for each setMarkedText and one for unmarkText, which reports
  // although the text stays the same.
  EXPECT_EQ(counter->changes, 2 + 3);
  text->setMarkedText("x");
  ASSERT_TRUE(ui.type(text, "y"));  // typing ends the composition
  EXPECT_FALSE(text->markedTextRange());
  EXPECT_EQ(text->text(), "abni!xy");
}

TEST_F(KeyboardTest, AFieldComposesLikeATextViewAndAnAlertsFieldTakesTyping) {
  auto field = std::make_shared<TextField>(Rect{{0, 100}, {200, 30}});
  window->addSubview(field);
  int changes = 0;
  field->addTarget([&](Control&) { ++changes; }, kEditingChanged);
  ASSERT_TRUE(ui.type(field, "ab"));
  field->setMarkedText("n");
  field->setMarkedText("ni");
  EXPECT_EQ(field->text(), "abni");
  EXPECT_EQ(field->markedTextRange()->location, 2u);
  field->unmarkText();
  EXPECT_FALSE(field->markedTextRange());
  // The same sum as for the text view, counted here through control events instead of a delegate.
  EXPECT_EQ(changes, 2 + 3);

  auto shown = std::make_shared<AlertView>("Name", "", "Cancel", std::vector<std::string>{"OK"});
  shown->setAlertViewStyle(AlertView::Style::PlainTextInput);
  shown->show();
  const auto input = shown->textFieldAtIndex(0);
  ASSERT_TRUE(ui.type(input, "hi"));
  EXPECT_EQ(input->text(), "hi");
  // Dismissal takes first responder status from the input, which cannot win it back even though
  // the test still holds the field.
  ASSERT_TRUE(shown->pressButton(1));
  EXPECT_FALSE(input->isFirstResponder());
  EXPECT_FALSE(input->becomeFirstResponder()) << "a dismissed alert's field takes no typing";
}

}  // namespace
