/*
 * These tests check that parseJson reports malformed text as a returned error with line, column
 * and message, and leaves the target discarded. A table of bad inputs drives the error test, while
 * a plain test covers successful parsing, where the returned optional is empty.
 */
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include "core/LabelledCases.h"

namespace spruce::test {
namespace {

// The label member is what lets the PrintTo template in LabelledCases.h print a failing case by
// name.
struct BadJson {
  const char* label;
  std::string text;
  std::size_t line, column;
  std::string message;
};

class JsonTextErrorTest : public testing::TestWithParam<BadJson> {};

TEST_P(JsonTextErrorTest, ComesBackWithItsPlaceInsteadOfThrowing) {
  const BadJson& c = GetParam();
  // Starting from a real value shows that a failed parse overwrites the target rather than leaving
  // it alone.
  nlohmann::json value = 1;
  const std::optional<JsonError> error = parseJson(c.text, value);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, c.line);
  EXPECT_EQ(error->column, c.column);
  EXPECT_EQ(error->message, c.message);
  EXPECT_TRUE(value.is_discarded());
}

// Columns count bytes from 1 and name the last byte read: in "[-1e400]" the number fills columns 2
// to 7, so 7 is reported. Input that ends early is reported one past its end, so the five bytes of
// "[1, 2" give 6.
INSTANTIATE_TEST_SUITE_P(
    Errors, JsonTextErrorTest,
    testing::Values(
        BadJson{"number beyond a double", "{\n  \"a\": 1,\n  \"b\": 1e999\n}", 3, 12, "number overflow parsing '1e999'"},
        BadJson{"negative number beyond a double", "[-1e400]", 1, 7, "number overflow parsing '-1e400'"},
        BadJson{"unfinished", "[1, 2", 1, 6,
                "syntax error while parsing array - unexpected end of input; expected ']'"},
        BadJson{"text after the value", "{}\nx", 2, 1,
                "syntax error while parsing value - invalid literal; last read: '{}<U+000A>x'; expected end of input"},
        BadJson{"empty", "", 1, 1,
                "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadJson{"bad UTF-8", "\"\xc3(\"", 1, 3,
                "syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xc3('"}));

TEST(JsonTextTest, ParsesIntoAnyOfTheLibrarysValueTypes) {
  nlohmann::ordered_json ordered;
  // False means no error here. The ordered type must keep z before a, where the plain type would
  // sort the keys.
  ASSERT_FALSE(parseJson(" {\"z\": [1, 2.5, null], \"a\": \"b\"}\n", ordered));
  EXPECT_EQ(ordered.dump(), R"({"z":[1,2.5,null],"a":"b"})");
  // Tiny numbers round to zero rather than fail, as the library reads them.
  nlohmann::json tiny;
  ASSERT_FALSE(parseJson("1e-999", tiny));
  EXPECT_EQ(tiny.get<double>(), 0.0);
}

}  // namespace
}  // namespace spruce::test
