/*
 * Checks how objects with declared property tables are filled from JSON, copied, archived and kept
 * in the user defaults, and how texts are digested. Three small classes supply the tables, one
 * inheriting from another, and the fixture registers two of them so that they can be created from
 * a class name. The mapping tests compare the JSON an object writes with the expected one, then
 * look at the nested instances, which JSON alone can't tell from plain maps. The store tests read
 * the raw defaults entry beside the store's own answer, so they pin the stored format and key as
 * well.
 */
#include "appframework/ActiveObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "platform/files/UserDefaults.h"
#include "support/TempSandbox.h"

namespace {

using appfw::ActiveClass;
using appfw::ActiveObject;
using appfw::PropertyKind;

// Serves as the nested class: the tables below refer to it by the text "Lesson", so that name has
// to match the registered one.
class Lesson : public ActiveObject {
 public:
  static const ActiveClass& activeClass() {
    // Built on the first call and kept, so every caller gets a reference to the same table.
    static const ActiveClass cls =
        ActiveClass::of<Lesson>("Lesson", &ActiveObject::activeClass(), {{"Title", PropertyKind::Text}});
    return cls;
  }
  // Lets code that holds only a base pointer reach the table of the actual class.
  const ActiveClass& objectClass() const override { return activeClass(); }
};

// The parent in the inheritance cases. The fixture does not register it by itself; its table is
// reached through the child's.
class Response : public ActiveObject {
 public:
  static const ActiveClass& activeClass() {
    static const ActiveClass cls =
        ActiveClass::of<Response>("Response", &ActiveObject::activeClass(),
                                  {{"Code", PropertyKind::Number}, {"Message", PropertyKind::Text}});
    return cls;
  }
  const ActiveClass& objectClass() const override { return activeClass(); }
};

// Declares properties of different kinds, with and without a nested class. Code and Message come
// from the parent table passed as the second argument. The third entry of a property names the
// class for a list's elements or for a nested object.
class CourseResponse : public Response {
 public:
  static const ActiveClass& activeClass() {
    static const ActiveClass cls = ActiveClass::of<CourseResponse>("CourseResponse", &Response::activeClass(),
                                                                   {{"Lessons", PropertyKind::List, "Lesson"},
                                                                    {"Tags", PropertyKind::List},
                                                                    {"First", PropertyKind::Object, "Lesson"},
                                                                    {"Extra", PropertyKind::Map},
                                                                    {"ByMap", PropertyKind::Map, "Lesson"},
                                                                    {"Start", PropertyKind::Date},
                                                                    {"Data", PropertyKind::Any}});
    return cls;
  }
  const ActiveClass& objectClass() const override { return activeClass(); }
};

// The lookups by text depend on these registrations, and a name nobody registered gives null. The
// sandbox is a member, so it exists before the constructor's body runs and lasts until the test is
// over.
class ActiveObjectTest : public ::testing::Test {
 protected:
  ActiveObjectTest() {
    appfw::ActiveClassRegistry::shared().add<Lesson>();
    appfw::ActiveClassRegistry::shared().add<CourseResponse>();
  }
  TempSandbox sandbox;
};

plat::Value json(const char* text) {
  return plat::Value::fromJSON(text);
}

TEST_F(ActiveObjectTest, MapsByTheDeclaredProperties) {
  struct Case {
    const char* what;
    const char* input;
    const char* expected;  // toJSON()
  };
  // An unset property is left out of the output, so {} means that nothing was taken over. The text
  // "7" becomes the number 7 and the number 3 becomes "3", while "x7" leaves Code unset. Of the
  // five list elements only the two dictionaries survive, and the undeclared key Other is dropped.
  const std::vector<Case> cases = {
      {"exact case only", R"({"code": 5, "Message": "hi"})", R"({"Message":"hi"})"},
      {"inherited and converted", R"({"Code": "7", "Message": 3})", R"({"Code":7,"Message":"3"})"},
      {"text that is no number leaves it empty", R"({"Code": "x7"})", R"({})"},
      {"element class drops non-objects",
       R"({"Lessons": [{"Title": "a"}, 3, "b", null, {"Title": "c", "Other": 1}]})",
       R"({"Lessons":[{"Title":"a"},{"Title":"c"}]})"},
      {"a list without element class is kept", R"({"Tags": [1, "x", {"k": 2}]})",
       R"({"Tags":[1,"x",{"k":2}]})"},
      {"a non-array list stays empty", R"({"Lessons": {"Title": "a"}, "Tags": "x"})", R"({})"},
      {"nested object", R"({"First": {"Title": "n", "Nope": 1}})", R"({"First":{"Title":"n"}})"},
      {"nested non-object stays empty", R"({"First": [{"Title": "n"}]})", R"({})"},
      {"maps", R"({"Extra": {"a": [1]}, "ByMap": {"Title": "m"}})",
       R"({"ByMap":{"Title":"m"},"Extra":{"a":[1]}})"},
      {"date from seconds", R"({"Start": 86400})", R"({"Start":86400.0})"},
      {"any keeps the value", R"({"Data": [1, {"x": null}]})", R"({"Data":[1,{"x":null}]})"},
  };
  for (const auto& c : cases) {
    const auto object = ActiveObject::fromDictionary("CourseResponse", json(c.input));
    ASSERT_TRUE(object) << c.what;
    // The expected text is parsed and written again, so both sides come from the same writer and
    // spacing in the table does not matter.
    EXPECT_EQ(object->toJSON(), json(c.expected).toJSON()) << c.what;
  }
  // Two ways to get null and no half-filled object: a class name that is not registered, and a
  // JSON root that is an array, not a dictionary.
  EXPECT_EQ(ActiveObject::fromDictionary("NoSuchResponse", json(R"({"Code": 0})")), nullptr);
  EXPECT_EQ(ActiveObject::fromDictionary("CourseResponse", json("[1]")), nullptr);
}

TEST_F(ActiveObjectTest, NestedInstancesHaveTheirClassAndCopyDeeply) {
  const auto object = ActiveObject::fromDictionaryAs<CourseResponse>(
      json(R"({"Code": 1, "First": {"Title": "n"}, "Lessons": [{"Title": "a"}], "Start": 10})"));
  ASSERT_TRUE(object);
  // The cast succeeds only for a real Lesson, so it shows that filling created an instance and did
  // not just keep the dictionary.
  const auto first = object->value("First").as<Lesson>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value("Title").stringValue(), "n");
  EXPECT_TRUE(object->value("Lessons")[0].as<Lesson>());

  // A value that already has the class is kept as it is.
  auto holder = std::make_shared<CourseResponse>();
  holder->fill(plat::Value::dictionary({{"First", plat::Value(first)}}));
  // Compares pointers: the holder has the very same Lesson, not an equal one.
  EXPECT_EQ(holder->value("First").as<Lesson>(), first);

  // The copy comes back as a base pointer, and the cast checks that it kept the derived class.
  const auto copy = std::dynamic_pointer_cast<CourseResponse>(object->copy());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->equals(*object));
  EXPECT_NE(copy->value("First").as<Lesson>(), first);
  // The change goes through the copy's nested object. Had both shared one Lesson, the original
  // would change too and the two would still be equal.
  copy->value("First").as<Lesson>()->setValue("Title", "changed");
  EXPECT_FALSE(copy->equals(*object));

  // No class is passed in, so the archive itself has to carry the class name.
  const auto back = ActiveObject::unarchive(object->archive());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->className(), "CourseResponse");
  EXPECT_TRUE(back->equals(*object));
  // Start was filled from the number 10, and the archive has to bring it back as a date, not as a
  // bare number.
  EXPECT_TRUE(back->value("Start").isDate());
  EXPECT_EQ(ActiveObject::unarchive(plat::Data{'x'}), nullptr);
}

TEST_F(ActiveObjectTest, TheObjectStoreKeepsJsonUnderTheClassKey) {
  // Class and key are joined by an underscore and upper-cased, and the signs -, . and / each
  // become an underscore: 0b9e-a.b/c turns into 0B9E_A_B_C.
  EXPECT_EQ(appfw::ObjectStore::storeKey("ProjectVO", "0b9e-a.b/c"), "PROJECTVO_0B9E_A_B_C");

  const auto lesson = ActiveObject::fromDictionaryAs<Lesson>(json(R"({"Title": "课程"})"));
  EXPECT_TRUE(appfw::ObjectStore::saveObject(lesson, "k-1"));
  const auto defaults = plat::UserDefaults::standard();
  EXPECT_EQ(defaults->stringForKey("LESSON_K_1"), R"({"Title":"课程"})");
  // Written at once: a fresh store over the same file sees it.
  EXPECT_EQ(plat::UserDefaults(defaults->path()).stringForKey("LESSON_K_1"), R"({"Title":"课程"})");

  const auto read = appfw::ObjectStore::readObject<Lesson>("k-1");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->equals(*lesson));

  // Saving null reports success but leaves the earlier entry in place, as the next read shows. It
  // is the empty text that removes an entry.
  EXPECT_TRUE(appfw::ObjectStore::saveObject(nullptr, "k-1"));
  EXPECT_TRUE(appfw::ObjectStore::readObject<Lesson>("k-1"));
  EXPECT_TRUE(appfw::ObjectStore::saveText("Lesson", "k-1", ""));
  EXPECT_FALSE(appfw::ObjectStore::readObject<Lesson>("k-1"));
  EXPECT_TRUE(defaults->objectForKey("LESSON_K_1").isNull());

  // Text is stored without being parsed, so the save succeeds and only the read as an object comes
  // back empty.
  EXPECT_TRUE(appfw::ObjectStore::saveText("Lesson", "bad", "not json"));
  EXPECT_FALSE(appfw::ObjectStore::readObject<Lesson>("bad"));
  EXPECT_TRUE(appfw::ObjectStore::saveObject(lesson, "x"));
  EXPECT_TRUE(appfw::ObjectStore::removeObject("Lesson", "x"));
  EXPECT_FALSE(appfw::ObjectStore::readObject<Lesson>("x"));
}

TEST_F(ActiveObjectTest, TheObjectStoreKeepsListsAndTextsUnderTheElementClassKey) {
  using appfw::ObjectStore;
  EXPECT_FALSE(ObjectStore::readList<Lesson>("l"));
  // The null in the middle is skipped when saving: three go in, two come out, and the second title
  // is then at index 1.
  const std::vector<std::shared_ptr<Lesson>> lessons = {
      ActiveObject::fromDictionaryAs<Lesson>(json(R"({"Title": "一"})")), nullptr,
      ActiveObject::fromDictionaryAs<Lesson>(json(R"({"Title": "二"})"))};
  EXPECT_TRUE(ObjectStore::saveList("l", lessons));
  // The key is made from the element class, just as for a single object, so a list and an object
  // under the same class and key share one entry.
  EXPECT_EQ(plat::UserDefaults::standard()->stringForKey("LESSON_L"), R"([{"Title":"一"},{"Title":"二"}])");
  const auto read = ObjectStore::readList<Lesson>("l");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1]->value("Title").stringValue(), "二");

  // An empty list is a stored value; text that is no array reads as nothing.
  EXPECT_TRUE(ObjectStore::saveList("l", std::vector<std::shared_ptr<Lesson>>{}));
  // The list is present but has no elements, unlike the key that was never saved, which reads as
  // nothing.
  ASSERT_TRUE(ObjectStore::readList<Lesson>("l"));
  EXPECT_TRUE(ObjectStore::readList<Lesson>("l")->empty());
  EXPECT_TRUE(ObjectStore::saveText("Lesson", "l", R"({"Title": "x"})"));
  EXPECT_FALSE(ObjectStore::readList<Lesson>("l"));
  // The same entry that can't be read as a list is still returned as text, with its spacing
  // untouched.
  EXPECT_EQ(ObjectStore::readText("Lesson", "l"), R"({"Title": "x"})");
  // A missing text is told apart from a stored one by having no value at all.
  EXPECT_FALSE(ObjectStore::readText("Lesson", "none"));
}

TEST(TextDigestTest, UpperCaseHexOverEveryUtf8Byte) {
  EXPECT_EQ(appfw::md5Upper(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(appfw::md5Upper("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Texts that share a UTF-16-length prefix of bytes must not share a digest.
  EXPECT_NE(appfw::md5Upper("张三&p1"), appfw::md5Upper("张四&p1"));
  // The digest is 16 bytes written as two hex digits each, so its length is 32 whatever the input;
  // here that is two characters of three UTF-8 bytes each.
  EXPECT_EQ(appfw::md5Upper("张三").size(), 32u);
}

}  // namespace
