// A page's form as a person meets it in the web view: its fields hold the page's values and take
// what is typed, and its buttons click the page's elements (their handlers, a link's address, a
// form's submission), each control a block between the texts around it.
#include "platform/web/WebFormControls.h"

#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"

namespace {

using plat::WebView;

class AskedDelegate : public plat::WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(WebView&, const plat::URLRequest& request,
                                  plat::WebViewNavigationType) override {
    if (documents-- > 0) return true;  // the page itself
    asked.push_back(request.url);
    requests.push_back(request);
    return false;
  }
  int documents = 1;
  std::vector<std::string> asked;
  std::vector<plat::URLRequest> requests;
};

struct ShownPage {
  std::shared_ptr<WebView> view = std::make_shared<WebView>(plat::Rect{{0, 0}, {320, 480}});
  std::shared_ptr<AskedDelegate> delegate = std::make_shared<AskedDelegate>();
  explicit ShownPage(const std::string& html) {
    view->setDelegate(delegate);
    view->loadHTMLString(html, "");
    plat::RunLoop::runUntilIdle();
  }
  template <class T>
  std::vector<std::shared_ptr<T>> all() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& v : view->scrollView()->subviews().front()->subviews())
      if (const auto t = std::dynamic_pointer_cast<T>(v)) found.push_back(t);
    return found;
  }
  std::shared_ptr<plat::Button> button(const std::string& title) const {
    for (const auto& b : all<plat::Button>())
      if (b->currentTitle() == title) return b;
    return nullptr;
  }
  // The top of the label whose text holds `text`.
  double topOf(const std::string& text) const {
    for (const auto& l : all<plat::Label>())
      if (l->text().find(text) != std::string::npos) return l->frame().minY();
    return -1;
  }
};

// What typing leaves: the field's new text and its editing-changed event.
void type(plat::TextField& field, const std::string& text) {
  field.setText(text);
  field.sendActionsForControlEvents(plat::kEditingChanged);
}

}  // namespace

// The activity sign-up form of the development backend: the class field holds its value, takes
// what is typed, and "Sign up" hands the page's script the typed class.
TEST(WebFormControlsTest, ATypedFieldReachesThePageWhoseLinkSendsIt) {
  ShownPage page(
      "<html><body><p>Chess club sign-up</p><p>Your class: <input id=\"class\" value=\"1A\"></p>"
      "<p><a href=\"#\" onclick=\"location.href = 'ios:'.concat(encodeURIComponent(JSON.stringify("
      "{class: document.getElementById('class').value}))); return false;\">Sign up</a></p></body></html>");
  const auto fields = page.all<plat::TextField>();
  ASSERT_EQ(fields.size(), 1u);
  const auto field = fields[0];
  EXPECT_EQ(field->text(), "1A");
  const auto signUp = page.button("Sign up");
  ASSERT_TRUE(signUp);
  EXPECT_EQ(page.topOf("Sign up"), -1) << "the link's text is its button's title, not a paragraph";
  // Each control stands below the text before it, whole in the page's width.
  EXPECT_GT(field->frame().minY(), page.topOf("Your class:"));
  EXPECT_GT(signUp->frame().minY(), field->frame().maxY() - 1);
  for (const auto& control :
       {std::static_pointer_cast<plat::View>(field), std::static_pointer_cast<plat::View>(signUp)}) {
    EXPECT_GT(control->frame().height(), 20);
    EXPECT_LE(control->frame().maxX(), 320);
  }

  type(*field, "1A B");
  signUp->sendActionsForControlEvents(plat::kTouchUpInside);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(page.delegate->asked, std::vector<std::string>{"ios:%7B%22class%22%3A%221A%20B%22%7D"});
}

// A form's submit button sends its named fields to its action, unless its onsubmit refuses; a
// plain button runs its handler only, and a link without a script stays text.
TEST(WebFormControlsTest, ASubmitButtonSendsItsFormUnlessTheFormRefuses) {
  struct Case {
    const char* onsubmit;
    std::vector<std::string> asked;
  };
  for (const Case& c : {Case{"", {"https://form.example/send?who=Bob%20K&note=hi"}},
                        Case{" onsubmit=\"return false\"", {}}}) {
    SCOPED_TRACE(c.onsubmit);
    ShownPage page(std::string("<html><body><form action=\"https://form.example/send\"") + c.onsubmit +
                   "><input name=\"who\" placeholder=\"Name\"><textarea name=\"note\">hi</textarea>"
                   "<button type=\"button\" onclick=\"document.title = 'pressed'\">Check</button>"
                   "<input type=\"submit\" value=\"Send\"></form><a href=\"/more\">More</a></body></html>");
    const auto fields = page.all<plat::TextField>();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1]->text(), "hi");
    ASSERT_TRUE(page.button("Check") && page.button("Send"));
    EXPECT_FALSE(page.button("More"));
    type(*fields[0], "Bob K");
    page.button("Check")->sendActionsForControlEvents(plat::kTouchUpInside);
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(page.view->stringByEvaluatingJavaScriptFromString("document.title"), "pressed");
    EXPECT_TRUE(page.delegate->asked.empty());
    page.button("Send")->sendActionsForControlEvents(plat::kTouchUpInside);
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(page.delegate->asked, c.asked);
  }
}

// A form is sent by its method: a POST's fields, the password among them, in its body and never
// in the address; a GET form leaves its password out of the address it makes.
TEST(WebFormControlsTest, AFormIsSentByItsMethodAndItsPasswordNeverInAnAddress) {
  struct Case {
    const char* method;
    const char* url;
    const char* httpMethod;
    const char* body;
  };
  for (const Case& c : {Case{"post", "https://form.example/login", "POST", "user=bob&pass=s3cr%C3%A9t%26x"},
                        Case{"POST", "https://form.example/login", "POST", "user=bob&pass=s3cr%C3%A9t%26x"},
                        Case{"get", "https://form.example/login?user=bob", "GET", ""}}) {
    SCOPED_TRACE(c.method);
    ShownPage page(std::string("<html><body><form action=\"https://form.example/login\" method=\"") +
                   c.method +
                   "\"><input name=\"user\" value=\"bob\"><input type=\"password\" name=\"pass\">"
                   "<input type=\"submit\" value=\"Sign in\"></form></body></html>");
    const auto fields = page.all<plat::TextField>();
    ASSERT_EQ(fields.size(), 2u);
    type(*fields[1], "s3cr\xC3\xA9t&x");
    ASSERT_TRUE(page.button("Sign in"));
    page.button("Sign in")->sendActionsForControlEvents(plat::kTouchUpInside);
    plat::RunLoop::runUntilIdle();
    ASSERT_EQ(page.delegate->requests.size(), 1u);
    const auto& sent = page.delegate->requests[0];
    EXPECT_EQ(sent.url, c.url);
    EXPECT_EQ(sent.url.find("s3cr"), std::string::npos);
    EXPECT_EQ(sent.httpMethod, c.httpMethod);
    EXPECT_EQ(std::string(sent.body.begin(), sent.body.end()), c.body);
    EXPECT_EQ(sent.valueForHTTPHeaderField("Content-Type"),
              sent.httpMethod == "POST" ? "application/x-www-form-urlencoded" : "");
  }
}
