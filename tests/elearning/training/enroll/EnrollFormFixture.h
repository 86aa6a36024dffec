/*
 * Hands the tests a form that is already on screen with its first requests finished. Since open()
 * pushes the form and waits for those requests, a test has to script the server's answers before
 * calling it. nav and form hold the pair from the latest open(), and the row and submit helpers
 * work on that form.
 */
#pragma once
// The enrolment form for train 42 pushed over a plain screen, with the loopback main service
// answering the previous enrolment; helpers to read its rows.

#include <memory>
#include <string>
#include <vector>

#include "appframework/TipCenter.h"
#include "elearning/training/enroll/EnrollInfoViewController.h"
#include "elearning/training/screens/TrainScreenFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class EnrollFormTest : public TrainScreenTest {
 protected:
  static constexpr const char* kLast = "/main/v5/P1/42/target/getuserlastenrollinfo";
  static constexpr const char* kSave = "/main/v5/P1/42/target/saveuserenrollinfo";
  static constexpr const char* kFields = "/main/v5/P1/42/target/getRegField";

  // Without a name the field is called F plus its code, so field(5, true) is named F5. The
  // required flag is stored as the string "1" or "0".
  static std::shared_ptr<ProjectOptionalFieldInfo> field(int code, bool required,
                                                         const std::string& name = "") {
    auto out = std::make_shared<ProjectOptionalFieldInfo>();
    out->setValue("ProjectFiledType", code);
    out->setValue("IsRequire", required ? "1" : "0");
    out->setValue("FieldName", name.empty() ? "F" + std::to_string(code) : name);
    return out;
  }

  std::shared_ptr<EnrollInfoViewController> open(EnrollInfoViewController::Fields required,
                                                 EnrollInfoViewController::Fields optional = {},
                                                 long long pushType = 2) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    form = std::make_shared<EnrollInfoViewController>();
    // The inputs go in before the push, so the form has its train and groups by the time it is
    // shown. With both groups empty it asks the server for the definitions instead.
    form->TargetId = plat::Value(42);
    form->pushType = pushType;
    form->optionFieldArray = std::move(required);
    form->costomFieldArray = std::move(optional);
    nav->pushViewController(form, false);
    ui.settle();
    // An ASSERT cannot be used in a function that returns a value, so a failed wait is recorded
    // and the form is returned all the same.
    EXPECT_TRUE(settleScreens());
    return form;
  }

  // The texts of the labels of a row, in order.
  std::vector<std::string> rowTexts(long section, long row) const {
    std::vector<std::string> texts;
    const auto cell = form->tableView()->cellForRow({section, row});
    // A row without a cell gives an empty list, so the comparison in the test fails instead of a
    // null cell being read. Text typed into a row sits in a text view and is not part of the
    // result.
    if (!cell) return texts;
    for (const auto& view : cell->contentView()->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view);
          label && label != cell->textLabel())
        texts.push_back(label->text());
    return texts;
  }

  std::string tip() const {
    const auto& current = appfw::TipCenter::shared().currentTip();
    return current ? current->text : std::string();
  }

  bool tapSubmit() { return ui.tap(form->navigationItem().rightBarButtonItem()); }

  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<EnrollInfoViewController> form;
};
