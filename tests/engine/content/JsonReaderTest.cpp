#include "engine/content/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"

namespace {

using Json = nlohmann::json;

// The same tree down to each value's kind: a whole number read as a double, or a signed one as
// unsigned, compares equal as a value but reads differently through a field.
::testing::AssertionResult SameTree(const Json& a, const Json& b, const std::string& where = "") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << where << ": " << a.type_name() << " against " << b.type_name();
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": member counts differ";
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << where << ": no " << it.key();
      if (auto r = SameTree(it.value(), b[it.key()], where + "/" + it.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": lengths differ";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = SameTree(a[i], b[i], where + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
  return ::testing::AssertionSuccess();
}

// Whatever way a document is read, it is the tree the general parser makes of it: numbers at
// the edges of each kind, escapes, text beyond ASCII, repeated keys, nesting past the
// shallow reading's depth.
TEST(JsonReaderTest, EveryDocumentReadsAsTheGeneralParserReadsIt) {
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "[";
  deep += "1";
  for (int i = 0; i < 100; ++i) deep += "]";
  const std::string cases[] = {
      R"({ "a": 1, "b": [true, false, null], "c": { "d": "e" }, "empty": {}, "none": [] })",
      R"([0, -0, 1, -1, 18446744073709551615, 18446744073709551616, 9223372036854775807, -9223372036854775808,
          -9223372036854775809, 1.5, -2.25e-3, 1E+2, 1e-400, 4.9406564584124654e-324, 2.2250738585072011e-308,
          1.7976931348623157e308, 9007199254740993, 9007199254740993.0, 0.1, 0.30000000000000004, 1e23,
          123456789012345678901234567890, 8.589973e9, -1.5e-7])",
      R"(["plain", "a\"b\\c\/d\b\f\n\r\t", "\u00e9\u2603\ud83d\ude00", "é ★ 😀", ""])",
      R"({ "k": 1, "k": 2, "k": { "last": true } })",
      " \t\r\n { \"spaced\" : [ 1 , 2 ] } \n ",
      R"("just a string")",
      "42",
      deep,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    EXPECT_TRUE(SameTree(engine::JsonReader::Parse(text, "doc"), Json::parse(text)));
  }
}

// What the general parser refuses is refused, with the file named, however little is wrong.
TEST(JsonReaderTest, WhatTheGeneralParserRefusesIsAContentError) {
  const char* cases[] = {
      "",          "{",          "[1,]",        R"({"a":1,})", "01",          "1.",        ".5",
      "+1",        "-",          "1e",          "[1 2]",       "tru",         "truex",     "nul",
      R"({"a" 1})", R"({1: 2})", "\"tab\there\"", "\"\\x\"",  "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
      "\"\xE2\x98\"", "\"open",  "[1] [2]",     "1e400",       "// no\n1",    "[NaN]",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(Json::parse(text)) << "the general parser accepts it";
    try {
      engine::JsonReader::Parse(text, "bad");
      ADD_FAILURE() << "read";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
