// Building the data layer's requests: methods, bodies, headers, binding and the cache identifier.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "datalayer/http/JWMimeMap.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "datalayer/http/VXRLogRedaction.h"
#include "platform/app/Device.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

std::string bodyText(const plat::URLRequest& request) {
  return std::string(request.body.begin(), request.body.end());
}

// Expects success. On failure it reports the error and returns an empty request, so the caller's
// checks still run.
plat::URLRequest build(VXRHttpWrapper& wrapper) {
  plat::Error error;
  auto request = wrapper.getHttpRequest(&error);
  EXPECT_TRUE(request) << error;
  return request.value_or(plat::URLRequest());
}

// The counterpart of build(): expects a refusal and hands back the error, so that the caller can
// check its code.
plat::Error buildError(VXRHttpWrapper& wrapper) {
  plat::Error error;
  EXPECT_FALSE(wrapper.getHttpRequest(&error));
  return error;
}

// A body turns the default GET, and even an explicit GET, into POST. PUT, DELETE and PATCH stay as
// they were set.
TEST(VXRHttpWrapperBuild, MethodFollowsTheBody) {
  const struct {
    const char* what;
    std::function<void(VXRHttpWrapper&)> setup;
    const char* method;
  } cases[] = {
      {"nothing", [](VXRHttpWrapper&) {}, "GET"},
      {"delete without body", [](VXRHttpWrapper& w) { w.setDeleteMethod(); }, "DELETE"},
      {"field", [](VXRHttpWrapper& w) { w.addPost("1", "a"); }, "POST"},
      {"get with a field",
       [](VXRHttpWrapper& w) {
         // The explicit GET is set before the field is added; the field wins and the request goes
         // out as POST.
         w.setGetMethod();
         w.addPost("1", "a");
       },
       "POST"},
      {"put with a field",
       [](VXRHttpWrapper& w) {
         w.setPutMethod();
         w.addPost("1", "a");
       },
       "PUT"},
      {"delete with a field",
       [](VXRHttpWrapper& w) {
         w.setDeleteMethod();
         w.addPost("1", "a");
       },
       "DELETE"},
      {"patch with a raw body",
       [](VXRHttpWrapper& w) {
         w.setPatchMethod();
         w.setPostBodyString("{}");
       },
       "PATCH"},
      {"raw bytes",
       [](VXRHttpWrapper& w) {
         // Raw bytes count as a body just as fields do, with no method set by the caller.
         w.addPostBody({1, 2});
       },
       "POST"},
      {"put with a file",
       [](VXRHttpWrapper& w) {
         w.setPutMethod();
         w.addUploadData({1}, "a.png", "f");
       },
       "PUT"},
  };
  for (const auto& c : cases) {
    // A new wrapper per case, so that no method or body is left from the one before.
    VXRHttpWrapper wrapper("http://127.0.0.1/x");
    c.setup(wrapper);
    EXPECT_EQ(build(wrapper).httpMethod, c.method) << c.what;
  }
  VXRHttpWrapper plain("http://127.0.0.1/x");
  build(plain);
  EXPECT_EQ(plain.httpMethod(), "GET");
}

TEST(VXRHttpWrapperBuild, AddressBindsPlaceholdersAndJoinsFragmentsAndSortedQuery) {
  VXRHttpWrapper wrapper("http://127.0.0.1/users/${uid}/items?x=1");
  // Bound as a number and written into the address as the text 7. One binding serves both the path
  // and the fragment added below.
  wrapper.bindArgument("uid", 7);
  wrapper.addPostString("raw=${uid}");
  // The value comes first and the name second. The fields are added as z, a and come out sorted as
  // a, z.
  wrapper.addGet("b c&d", "z");
  wrapper.addGet(std::nullopt, "a");
  // The address already has a question mark, so everything is joined with "&": first the fragment,
  // then the query. A missing value leaves "a=", and in z the space and the "&" are escaped.
  EXPECT_EQ(build(wrapper).url, "http://127.0.0.1/users/7/items?x=1&raw=7&a=&z=b%20c%26d");

  VXRHttpWrapper unbound("http://127.0.0.1/users/${uid}");
  unbound.bindArgument("uid", Value());  // ignored: the placeholder stays
  EXPECT_EQ(build(unbound).url, "http://127.0.0.1/users/${uid}");
  // No question mark in this address, so the fragment brings one and the query field follows with
  // "&".
  unbound.addPostString("p=1");
  unbound.addGet("2", "q");
  EXPECT_EQ(build(unbound).url, "http://127.0.0.1/users/${uid}?p=1&q=2");
}

TEST(VXRHttpWrapperBuild, BoundAddressValuesStayOneSegment) {
  VXRHttpWrapper wrapper("http://127.0.0.1/files/${name}?v=${v}");
  // Slash, question mark, equals sign and hash are escaped, so the value can neither open a new
  // path segment nor start a query. The two dots may stay, as the segment holds more than them.
  wrapper.bindArgument("name", "../admin?x=1#");
  wrapper.bindArgument("v", "a&b=c");
  EXPECT_EQ(build(wrapper).url, "http://127.0.0.1/files/..%2Fadmin%3Fx%3D1%23?v=a%26b%3Dc");
  // A value of one or two dots has nothing to escape, but as a whole segment it would be read as a
  // step within the path. The build is refused instead.
  for (const char* climbing : {".", ".."}) {
    wrapper.bindArgument("name", climbing);
    EXPECT_EQ(buildError(wrapper).code, VXRHttpWrapper::kErrorUnsafeAddress) << climbing;
  }
}

TEST(VXRHttpWrapperBuild, JSONBodyBindsValuesInsideTheirStrings) {
  VXRHttpWrapper wrapper("http://127.0.0.1/x");
  wrapper.addPost("${name}", "name");
  wrapper.addPost("hello ${name}", "greeting");
  // The string is nothing but the placeholder, so the bound array takes its place as an array and
  // not as text.
  wrapper.addPost("${ids}", "ids");
  // Binding also reaches into nested values. The number 3 arrives as the string "3" there.
  wrapper.addPostObject(Value::dictionary({{"n", "${count}"}}), "nested");
  // Pasted into finished JSON text, this value would close its string and add an "admin" key.
  // Bound before the text is written, it stays inside the string.
  wrapper.bindArgument("name", R"(x", "admin": true, "y": ")");
  wrapper.bindArgument("ids", Value::array({1, 2}));
  wrapper.bindArgument("count", 3);
  const auto request = build(wrapper);
  EXPECT_EQ(request.headers.at("Content-Type"), "application/json; charset=utf-8");
  // Both sides are parsed before comparing, so key order and spacing do not matter.
  EXPECT_EQ(
      Value::fromJSON(bodyText(request)),
      Value::fromJSON(
          R"({"name": "x\", \"admin\": true, \"y\": \"", "greeting": "hello x\", \"admin\": true, \"y\": \"",
                                "ids": [1, 2], "nested": {"n": "3"}})"));
}

TEST(VXRHttpWrapperBuild, RawJSONBodyIsBoundAsValuesOrRefused) {
  VXRHttpWrapper wrapper("http://127.0.0.1/x");
  // A body given as text is parsed first and bound value by value, so the quote in a"b comes out
  // escaped and "${l}" becomes a real list.
  wrapper.setPostBodyString(R"({"q": "${q}", "list": "${l}"})");
  wrapper.bindArgument("q", R"(a"b)");
  wrapper.bindArgument("l", Value::array({"x"}));
  EXPECT_EQ(Value::fromJSON(bodyText(build(wrapper))), Value::fromJSON(R"({"q": "a\"b", "list": ["x"]})"));

  // With arguments bound but no JSON to place them in, the build fails rather than pasting the
  // value into the text.
  wrapper.setPostBodyString(R"(not json ${q})");
  EXPECT_EQ(buildError(wrapper).code, VXRHttpWrapper::kErrorInvalidJSONBody);
  wrapper.delBindArgument("q");
  wrapper.delBindArgument("l");
  EXPECT_EQ(bodyText(build(wrapper)), "not json ${q}");  // nothing bound: sent as it stands
}

TEST(VXRHttpWrapperBuild, FormBodyEncodesEachValueAndRepeatsCollectedNames) {
  // The second argument, false, selects the form body; left out, fields are sent as JSON.
  VXRHttpWrapper wrapper("http://127.0.0.1/x", false);
  wrapper.addPost("a b&c=${v}", "text");
  // A name ending in "[]" collects its values, while a second value for a plain name replaces the
  // first.
  wrapper.addPost("1", "tag[]");
  wrapper.addPost("2", "tag[]");
  wrapper.addPost("old", "plain");
  wrapper.addPost("new", "plain");
  wrapper.bindArgument("v", "9");
  const auto request = build(wrapper);
  EXPECT_EQ(request.headers.at("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  // The names are sorted, and binding comes before escaping: "a b&c=${v}" becomes "a b&c=9" and
  // then a%20b%26c%3D9.
  EXPECT_EQ(bodyText(request), "plain=new&tag%5B%5D=1&tag%5B%5D=2&text=a%20b%26c%3D9");
  EXPECT_EQ(wrapper.getPostValueForField("tag[]"), Value::array({"1", "2"}));
}

TEST(VXRHttpWrapperBuild, AddPostValueDispatchesOnTheKindOfValue) {
  VXRHttpWrapper wrapper("http://127.0.0.1/x");
  // A map, a date and a null are not taken as fields through this call, as the loop below checks.
  wrapper.addPostValue(Value::dictionary({{"k", 1}}), "map");
  wrapper.addPostValue(plat::Date{5}, "date");
  wrapper.addPostValue(Value(), "null");
  wrapper.addPostBool(true, "flag");
  wrapper.addPostInteger(-12, "n");
  // Unlike a null passed to addPostValue(), a missing text here still makes a field, with an empty
  // value.
  wrapper.addPost(std::nullopt, "empty");
  for (const char* absent : {"map", "date", "null"})
    EXPECT_TRUE(wrapper.getPostValueForField(absent).isNull()) << absent;
  EXPECT_EQ(wrapper.getPostValueForField("flag"), Value("1"));
  EXPECT_EQ(wrapper.getPostValueForField("n"), Value("-12"));
  EXPECT_EQ(wrapper.getPostValueForField("empty"), Value(""));

  // Bytes become an upload part, which turns the whole body into multipart. Without a file name of
  // its own the part is called UPLOAD_Data.
  wrapper.addPostValue(plat::Data{'x'}, "blob");
  const auto request = build(wrapper);
  EXPECT_NE(bodyText(request).find(
                "name=\"blob\";filename=\"UPLOAD_Data\"\r\nContent-Type: application/octet-stream"),
            std::string::npos);
}

TEST(VXRHttpWrapperBuild, DatesAreWrittenInTheDevicesTimeZone) {
  // The current facts are copied and just the zone is changed, so the other facts keep their
  // values.
  plat::DeviceFacts facts = plat::Device::current();
  facts.timeZone = "Asia/Shanghai";
  plat::Device::set(facts);
  VXRHttpWrapper wrapper("http://127.0.0.1/x");
  wrapper.addPostDate(plat::Date{0}, "d");
  wrapper.addPostDateTime(plat::Date{0}, "dt");
  wrapper.addPostTime(plat::Date{0}, "t");
  wrapper.addPostTime(std::nullopt, "none");
  // Reset before the check: the texts are fixed when a field is added, so the zone no longer
  // matters. Second 0 is 08:00:00 in Shanghai, eight hours ahead of UTC, and the missing time adds
  // no field.
  plat::Device::reset();
  EXPECT_EQ(wrapper.getPostFields(),
            Value::dictionary({{"d", "1970-01-01"}, {"dt", "1970-01-01 08:00:00"}, {"t", "08:00:00"}}));
}

// Adds the sandbox folder that the upload tests take their file paths from.
class MultipartTest : public TempSandboxTest {};

TEST_F(MultipartTest, PartsAreDelimitedOnceAndTheBodyIsClosed) {
  // The braces on the next line close the stream, so the four bytes are in the file before the
  // wrapper reads it.
  const std::string path = sandbox.path("photo.jpg");
  { std::ofstream(path, std::ios::binary) << "JPEG"; }
  VXRHttpWrapper wrapper("http://127.0.0.1/upload");
  wrapper.addPost("hi ${who}", "note");
  wrapper.bindArgument("who", "you");
  wrapper.addFile(path, "file");
  const auto request = build(wrapper);
  const std::string type = request.headers.at("Content-Type");
  // An ASSERT, because the boundary is cut out below by the length of this prefix.
  ASSERT_EQ(type.rfind("multipart/form-data;boundary=--wendel.jw--", 0), 0u) << type;
  // The last 32 characters are not known beforehand, so the boundary is read from the header and
  // used to build the expected body.
  const std::string boundary = type.substr(std::string("multipart/form-data;boundary=").size());
  EXPECT_EQ(boundary.size(), std::string("--wendel.jw--").size() + 32);
  // Each part starts with two dashes and the boundary, which itself begins with two. The last
  // delimiter has two more at its end, which closes the body.
  const std::string expected = "--" + boundary +
                               "\r\n"
                               "Content-Disposition: form-data; name=\"note\"\r\n\r\nhi you\r\n"
                               "--" +
                               boundary +
                               "\r\n"
                               "Content-Disposition: form-data; name=\"file\";filename=\"photo.jpg\"\r\n"
                               "Content-Type: image/jpeg\r\n\r\nJPEG\r\n"
                               "--" +
                               boundary + "--\r\n";
  EXPECT_EQ(bodyText(request), expected);
  // The length covers the whole body, with delimiters and part headers, not just the file's bytes.
  EXPECT_EQ(request.headers.at("Content-Length"), std::to_string(expected.size()));
  EXPECT_EQ(request.httpMethod, "POST");
}

TEST_F(MultipartTest, FixedListsGoWholeAndCollectedListsPartByPart) {
  VXRHttpWrapper wrapper("http://127.0.0.1/upload");
  // A list added in one call is one field and is sent as JSON text in a single part. Names with
  // "[]" get a part for each value.
  wrapper.addPostArray(Value::array({"a", "b"}), "fixed");
  wrapper.addPost("1", "each[]");
  wrapper.addPost("2", "each[]");
  wrapper.addUploadData({'x'}, "a.txt", "files[]");
  wrapper.addUploadData({'y'}, "b.txt", "files[]");
  const std::string body = bodyText(build(wrapper));
  // Counts occurrences by searching again from one character past the last hit.
  const auto count = [&](const std::string& needle) {
    std::size_t n = 0;
    for (auto pos = body.find(needle); pos != std::string::npos; pos = body.find(needle, pos + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("name=\"fixed\""), 1u);
  EXPECT_NE(body.find(Value::array({"a", "b"}).toJSON(true)), std::string::npos);
  // The line break belongs to the search text: it follows the name in a field part, while a file
  // part goes on with its filename.
  EXPECT_EQ(count("name=\"each[]\"\r\n"), 2u);
  EXPECT_EQ(count("name=\"files[]\";filename="), 2u);
  EXPECT_EQ(count("Content-Type: text/plain"), 2u);
}

TEST_F(MultipartTest, UnreadableFilesAndUnsafeNamesFailTheBuild) {
  VXRHttpWrapper missing("http://127.0.0.1/upload");
  // Adding the path raises no error; the file is found to be unreadable when the request is built.
  missing.addFile(sandbox.path("nope.png"), "file");
  EXPECT_EQ(buildError(missing).code, VXRHttpWrapper::kErrorUnreadableFile);

  VXRHttpWrapper broken("http://127.0.0.1/upload");
  // A line break in the file name would end the part's header line and start another one, so the
  // build is refused.
  broken.addUploadData({'x'}, "a\r\nContent-Type: text/html", "file");
  EXPECT_EQ(buildError(broken).code, VXRHttpWrapper::kErrorUnsafeHeader);

  VXRHttpWrapper quoted("http://127.0.0.1/upload");
  // A quote would only end the quoted name early. It is written as %22 and the build goes on.
  quoted.addUploadData({'x'}, "a\".png", "f\"x");
  EXPECT_NE(bodyText(build(quoted)).find("name=\"f%22x\";filename=\"a%22.png\""), std::string::npos);
}

TEST(VXRHttpWrapperBuild, CallerHeadersComeLastBoundAndChecked) {
  VXRHttpWrapper wrapper("http://127.0.0.1/x");
  wrapper.addPost("1", "a");
  // The field alone would give the JSON content type. The caller's header is applied last and
  // replaces it.
  wrapper.addHeader("text/plain", "Content-Type");
  // This method takes the name first, while addHeader() takes the value first.
  wrapper.addHeaderField("X-Uid", "u${uid}");
  wrapper.addHeader(std::nullopt, "X-Empty");
  wrapper.bindArgument("uid", 5);
  const auto request = build(wrapper);
  EXPECT_EQ(request.headers.at("Content-Type"), "text/plain");
  EXPECT_EQ(request.headers.at("X-Uid"), "u5");
  EXPECT_EQ(request.headers.at("X-Empty"), "");

  // The template "u${uid}" has no line break; it comes in with the bound value. The check
  // therefore has to run after binding.
  wrapper.bindArgument("uid", "1\r\nAuthorization: forged");
  EXPECT_EQ(buildError(wrapper).code, VXRHttpWrapper::kErrorUnsafeHeader);
  VXRHttpWrapper badName("http://127.0.0.1/x");
  // Here the name is at fault: a space and a colon cannot be part of a header name.
  badName.addHeader("v", "X Bad:");
  EXPECT_EQ(buildError(badName).code, VXRHttpWrapper::kErrorUnsafeHeader);
}

TEST(JWMimeMap, AnswersByExtensionCaseSensitively) {
  // The last extension decides, so r.tar.pdf is a PDF. Upper case matches nothing and, like a name
  // without extension, gives the general binary type.
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"a.docx", "application/msword"},
      {"x.cur", "image/ico"},
      {"p.jpeg", "image/jpeg"},
      {"r.tar.pdf", "application/pdf"},
      {"A.PNG", "application/octet-stream"},
      {"README", "application/octet-stream"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JWMimeMap::sharedInstance().mimeTypeForFileName(c.name), c.type) << c.name;
}

TEST(VXRHttpWrapperIdentifier, IgnoresFieldOrderAndExceptedFieldsAndIsLowerHex) {
  // The excepted names sit in different places, $offset in the address and $limit among the
  // fields, and both must be left out. The other fields are added in a different order.
  VXRHttpWrapper first("http://127.0.0.1/list?$offset=0");
  first.addPost("1", "a");
  first.addPost("2", "b");
  first.addPost("10", "$limit");
  VXRHttpWrapper second("http://127.0.0.1/list?$offset=40");
  second.addPost("2", "b");
  second.addPost("20", "$limit");
  second.addPost("1", "a");
  const std::vector<std::string> paging = {"$offset", "$limit"};
  const std::string id = first.uniqueIdentifierExcept(paging);
  EXPECT_EQ(id, second.uniqueIdentifierExcept(paging));
  // With nothing excepted, the different paging values count again and the identifiers part.
  EXPECT_NE(id, second.uniqueIdentifierExcept());
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);

  // Query fields are written escaped; an excepted name is left out all the same.
  VXRHttpWrapper firstGet("http://127.0.0.1/list");
  firstGet.addGet("10", "$limit");
  VXRHttpWrapper secondGet("http://127.0.0.1/list");
  secondGet.addGet("20", "$limit");
  EXPECT_EQ(firstGet.uniqueIdentifierExcept({"$limit"}), secondGet.uniqueIdentifierExcept({"$limit"}));
  EXPECT_NE(firstGet.uniqueIdentifierExcept(), secondGet.uniqueIdentifierExcept());

  // A name is matched whole: excepting "a" leaves "ba" alone.
  VXRHttpWrapper withBa("http://127.0.0.1/list?ba=1");
  VXRHttpWrapper withBa2("http://127.0.0.1/list?ba=2");
  // Matching on a part of the name would drop ba from both addresses and make the two identifiers
  // equal.
  EXPECT_NE(withBa.uniqueIdentifierExcept({"a"}), withBa2.uniqueIdentifierExcept({"a"}));
}

TEST(VXRHttpWrapperIdentifier, DescriptionsMaskSecretFields) {
  VXRHttpWrapper wrapper("http://127.0.0.1/login");
  wrapper.addPost("alice", "login_name");
  wrapper.addPost("s3cret", "password");
  // The description is meant for reading, so the password is masked in both places where it
  // appears, while login_name stays legible.
  EXPECT_EQ(wrapper.description(),
            "[JWHttpWrapper:(url=http://127.0.0.1/login,post:login_name=alice&password=***,"
            "fullGetUrl=http://127.0.0.1/login&login_name=alice&password=***)]");
  // urlOfGet() returns the real value, so its result should not go into a log as it stands.
  EXPECT_EQ(wrapper.urlOfGet(), "http://127.0.0.1/login&login_name=alice&password=s3cret");
  EXPECT_FALSE(VXRHttpWrapper().urlOfGet());
}

TEST(VXRLogRedaction, MasksSecretFieldsInValuesAndAddresses) {
  // Names are matched without regard to case and at any depth, in maps as well as lists. The
  // masked value may be a number: sms_code turns from 1 into the text "***".
  EXPECT_EQ(vxr_log::redacted(Value::fromJSON(R"({"user": {"Password": "p", "name": "n"}, "sms_code": 1,
                                                 "list": [{"access_token": "t"}]})")),
            Value::fromJSON(R"({"user": {"Password": "***", "name": "n"}, "sms_code": "***",
                               "list": [{"access_token": "***"}]})"));
  // Only the values change. Names, order and harmless fields such as page stay, so the address can
  // still be recognised.
  EXPECT_EQ(vxr_log::redactedURL("http://h/p?mac_key=k&page=2&token=t"),
            "http://h/p?mac_key=***&page=2&token=***");
  // Text that does not parse has no fields to mask, so nothing of it is shown but its size: "not
  // json" has 8 bytes.
  EXPECT_EQ(vxr_log::redactedJSONText("not json"), "<8 bytes>");
}

}  // namespace
