/*
 * Describes to the object framework how the area answers are laid out, so that dictionaries can be
 * turned into typed records. Each description is built once, on first use, and links to its
 * parent's, from which it takes the shared properties. Nested records are named by string, so
 * renaming a class means changing these strings too. The models also use some of these names to
 * file stored data, and data filed under an old name would no longer be found.
 */
#include "elearning/training/model/AreaInfo.h"

using appfw::PropertyKind;

const appfw::ActiveClass& AreaInfoVersion1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AreaInfoVersion1>("AreaInfoVersion1", &ResponeActiveObject::activeClass(),
                                               {{"Data", PropertyKind::Record, "AreaInfoVersion2"}});
  return cls;
}

const appfw::ActiveClass& AreaInfoVersion2::activeClass() {
  // Version is held as text, and AreaInfoVersionModel compares it as text, for equality and not
  // for order.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<AreaInfoVersion2>(
      "AreaInfoVersion2", &ActiveObject::activeClass(), {{"Version", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& AreaInfoArrayList1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AreaInfoArrayList1>("AreaInfoArrayList1", &ResponeActiveObject::activeClass(),
                                                 {{"Data", PropertyKind::Record, "AreaInfoArrayLists"}});
  return cls;
}

const appfw::ActiveClass& AreaInfoArrayLists::activeClass() {
  // AreaInfoArrayListModel reads the same three keys directly from Data, so a changed key has to
  // be changed there as well.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AreaInfoArrayLists>("AreaInfoArrayLists", &ActiveObject::activeClass(),
                                                 {{"Prov", PropertyKind::List, "AreaInfoProvArrayList"},
                                                  {"City", PropertyKind::List, "AreaInfoCityArrayList"},
                                                  {"Dist", PropertyKind::List, "AreaInfoDistArrayList"}});
  return cls;
}

// The entry kinds share the declaration of Id and Text; the abstract base is never created.
const appfw::ActiveClass& AreaInfoEntry::entryClass() {
  // The factory returns a null pointer, so this description serves purely as a parent for the
  // three kinds below.
  static const appfw::ActiveClass cls("AreaInfoEntry", &ActiveObject::activeClass(),
                                      {{"Id", PropertyKind::NumberText}, {"Text", PropertyKind::Text}},
                                      [] { return appfw::ActiveObjectPtr(); });
  return cls;
}

const appfw::ActiveClass& AreaInfoProvArrayList::activeClass() {
  // The property list is empty because Id and Text come from entryClass. The kinds remain separate
  // classes since the store tells their lists apart by class name.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AreaInfoProvArrayList>("AreaInfoProvArrayList", &entryClass(), {});
  return cls;
}

const appfw::ActiveClass& AreaInfoCityArrayList::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AreaInfoCityArrayList>("AreaInfoCityArrayList", &entryClass(), {});
  return cls;
}

const appfw::ActiveClass& AreaInfoDistArrayList::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<AreaInfoDistArrayList>("AreaInfoDistArrayList", &entryClass(), {});
  return cls;
}
