#pragma once
// What the suites of the question columns share: the dictionary of one question as the question
// models hand it over, and a screen showing one column whose host the suite gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "elearning/questions/pages/QuestionBlockView.h"
#include "platform/base/Value.h"
#include "support/ui/UIDriver.h"

namespace question_pages {

// A text as the models put it on a page: their pages set the body's margin to 0 (a page that sets
// none has a browser's 8 points).
inline std::string modelPage(const std::string& text) {
  return text.empty() ? text
                      : "<html><head><style>body {margin:0}</style></head><body>" + text + "</body></html>";
}

// A question (or a sub-question of a set) of the type with its stem, options, answer and analysis;
// its options may be tapped.
inline plat::Value questionData(int type, const std::string& subject, std::vector<std::string> options) {
  plat::Value data = plat::Value::dictionary({{"questionType", type},
                                              {"subject", modelPage(subject)},
                                              {"optionIsSelect", true},
                                              {"disPlayAnswer", modelPage("answer")},
                                              {"explain", modelPage("why")}});
  plat::Value list = plat::Value::array();
  for (auto& option : options)
    list.push_back(modelPage(option));
  data["option"] = std::move(list);
  return data;
}

template <class Column, class Host>
class ColumnScreenTest : public ScreenTest {
 protected:
  explicit ColumnScreenTest(plat::Rect frame) : frame_(frame) {}

  void SetUp() override {
    screen = ui.show(std::make_shared<plat::ViewController>());
    column = Column::initWithFrame(frame_, host);
    screen->view()->addSubview(column);
  }
  // A new question, loaded (leaving out the blocks of the kind given) and given time to finish.
  void show(plat::Value data, std::int32_t skipped = QuestionBlockView::kExplanation) {
    displayData = std::move(data);
    column->clearLastTimeQuestionView();
    column->loadDisplayData(displayData);
    column->webViewReloadHtml(skipped);
    ui.settle();
  }
  auto cell(std::size_t i) { return column->cellAt(i); }

  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<plat::ViewController> screen;
  std::shared_ptr<Column> column;
  plat::Value displayData;

 private:
  plat::Rect frame_;
};

}  // namespace question_pages
