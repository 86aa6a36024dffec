/*
 * Opens a section page on a navigation stack and feeds it through two ways: the server's answer,
 * set before the page is pushed, and notices posted to the default centre. Tests then read the
 * page's record, its cell or the top of the stack.
 */
#pragma once
// The information page of section "s1" pushed over a root page, with readers of its cell.

#include "social/forum/sectioninfo/SectionDetailInfoCell.h"
#include "social/forum/sectioninfo/SectionDetailInfoCellHandler.h"
#include "social/forum/sectioninfo/SectionInfoFixture.h"
#include "social/forum/sectioninfo/SectionInfoViewController.h"

class SectionInfoPageTest : public SectionInfoTest {
 protected:
  // Pushes the page; its load starts as its view loads.
  void open(const std::string& name = "Chess home") {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    page = std::make_shared<SectionInfoViewController>("s1", name);
    navigation->pushViewController(page, false);
    ui.settle();
  }
  // Returns once the record is there, so tests can read it without a null check.
  void openLoaded(const std::string& section) {
    answer(kSection, section);
    open();
    ASSERT_TRUE(until([&] { return page->sectionInfo() != nullptr; }));
    ui.settle();
  }
  // Gives null when the first row is not there or is of another type.
  std::shared_ptr<SectionDetailInfoCell> infoCell() const {
    return std::dynamic_pointer_cast<SectionDetailInfoCell>(page->contentTableView()->cellForRow({0, 0}));
  }
  static void notify(const char* name, const std::string& sectionJSON) {
    plat::NotificationCenter::defaultCenter()->post(name, plat::Value::fromJSON(sectionJSON));
  }
  std::string topClass() const { return navigation->topViewController()->className(); }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<SectionInfoViewController> page;
};
