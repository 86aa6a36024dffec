/*
 * Declares a page that is data source, delegate and parent controller at once. The category list
 * drives the table callbacks, while the contacts controller and the search component are owned as
 * separate parts. The view fields are filled by viewDidLoad(), so the accessors give null pointers
 * and an empty category list before the view has loaded.
 */
#pragma once
// The cloud-office address book (the IM component's page "cloud_contact"): three category rows
// (organisation, groups, friends) above the organisation's contacts. The organisation row and
// "+" open pages of the cloud-office components by address through the container; an address no
// component answers opens nothing. Built once when the view loads; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/addressbook/AddrBookBaseCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// Forward declarations are enough here, since the header merely holds shared pointers to these
// types; the implementation includes the full ones.
class CommonSearchComponent;
class ContactsViewController;

class AddressBookForCloudViewController : public plat::ViewController,
                                          public plat::TableViewDataSource,
                                          public plat::TableViewDelegate {
 public:
  // Used for the row height and for the header height alike. With three rows it adds 168 points to
  // the header, so a change moves the caption and the contacts too.
  static constexpr double kCategoryCellHeight = 56;
  // Height of the caption strip between the category rows and the contacts.
  static constexpr double kAttentionHeaderHeight = 29;
  static constexpr const char* kOrganizationAddress = "cmp://com.jw.cloudoffice.org/entrance";
  static constexpr const char* kInviteAddress = "cmp://com.jw.cloudoffice.invite/inviteMain";

  static std::shared_ptr<AddressBookForCloudViewController> create();
  AddressBookForCloudViewController() = default;
  std::string className() const override { return "AddressBookForCloudViewController"; }
  static const plat::SelectorTable& classSelectors();
  // Hands the class-wide table to code that knows just the base type, which is how an action given
  // as a string reaches rightHeaderButtonClick().
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  void rightHeaderButtonClick();

  const std::shared_ptr<plat::View>& addrBookPanel() const { return addrBookPanel_; }
  const std::vector<AddrBookBaseCategoryInfo>& categories() const { return categories_; }
  const std::shared_ptr<plat::TableView>& categoryTableView() const { return categoryTable_; }
  const std::shared_ptr<plat::View>& myAttentionHeader() const { return myAttentionHeader_; }
  const std::shared_ptr<plat::View>& tableHeaderView() const { return tableHeaderView_; }
  const std::shared_ptr<ContactsViewController>& contactsViewController() const { return contacts_; }
  const std::shared_ptr<CommonSearchComponent>& searchComponent() const { return searchComponent_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<AddressBookForCloudViewController> self();

  std::shared_ptr<plat::View> addrBookPanel_;
  // Indexed by table row. A change after loading would also need a table reload and a new header
  // height.
  std::vector<AddrBookBaseCategoryInfo> categories_;
  std::shared_ptr<plat::TableView> categoryTable_;
  std::shared_ptr<plat::View> myAttentionHeader_;
  // Holds the category table and the caption strip, and is itself the header of the contacts
  // table.
  std::shared_ptr<plat::View> tableHeaderView_;
  std::shared_ptr<ContactsViewController> contacts_;
  // Members are destroyed in reverse order, so this goes before contacts_, the controller it was
  // created with.
  std::shared_ptr<CommonSearchComponent> searchComponent_;
};
