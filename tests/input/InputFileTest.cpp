/*
 * Checks the text format for input events in both directions: parsing lines into events,
 * formatting events into lines, and loading a script from disk. A parse or load returns one
 * variant holding either the whole list of events or a single error, which errorOf tells apart.
 * Bad input is covered by a table in which each entry gives a line and its exact message. The
 * other tests compare complete event lists, so a wrong order, a lost digit or a stray field makes
 * them fail.
 */
#include "platform/input/InputFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace spruce {
namespace {

// Gives null when the result holds events. The pointer reaches into the result, so the result must
// be a named variable that outlives it.
const InputFileError* errorOf(const InputFileResult& r) { return std::get_if<InputFileError>(&r); }

// One faulty input with the exact reason expected. The short description also becomes the test's
// name, so it must be unique and, apart from spaces, hold only letters, digits or underscores.
struct BadLine {
  const char* what;
  std::string text;  // follows a comment, a blank line and one good event
  std::string message;
  int line = 4;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. It makes a failure print the description instead of the raw contents.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.what; }

class InputFileBadLineTest : public testing::TestWithParam<BadLine> {};

// Good events stand before and after the faulty line, yet the whole result must be an error: the
// events already read are not handed back. The file name is only a label for the message, as
// nothing is read from disk here.
TEST_P(InputFileBadLineTest, StopsWithFileLineAndReason) {
  const BadLine& c = GetParam();
  const std::string text =
      "# warm-up\n\n{\"t\": 0, \"type\": \"pause\"}\n" + c.text + "\n{\"t\": 9, \"type\": \"quit\"}\n";
  const InputFileResult result = parseInputText(text, "level3.jsonl");
  const InputFileError* error = errorOf(result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->text(), "level3.jsonl:" + std::to_string(c.line) + ": " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputFileBadLineTest,
    testing::Values(
        BadLine{"not JSON", R"({"t": 1, "type": })",
                "not valid JSON (at byte 18: syntax error while parsing value - unexpected '}'; expected '[', '{', "
                "or a literal)"},
        BadLine{"time beyond a double", R"({"t": 1e999, "type": "quit"})",
                "not valid JSON (at byte 11: number overflow parsing '1e999')"},
        BadLine{"bad UTF8", "{\"t\": 1, \"type\": \"qu\xffit\"}",
                "not valid JSON (at byte 21: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                "last read: '\"qu\xff')"},
        BadLine{"not an object", "[1, 2]", "expected a JSON object"},
        BadLine{"no time", R"({"type": "down", "x": 1, "y": 2})", R"(missing field "t")"},
        BadLine{"time as text", R"({"t": "1", "type": "quit"})", R"(field "t" must be a number)"},
        BadLine{"negative time", R"({"t": -0.5, "type": "quit"})", R"("t" is negative (-0.5))"},
        BadLine{"time going back", "{\"t\": 2, \"type\": \"quit\"}\n{\"t\": 1.5, \"type\": \"quit\"}",
                R"("t" goes back in time (1.5 after 2))", 5},
        BadLine{"no type", R"({"t": 1})", R"(missing field "type")"},
        BadLine{"type as number", R"({"t": 1, "type": 3})", R"(field "type" must be a string)"},
        BadLine{"unknown type", R"({"t": 1, "type": "jump"})", R"(unknown type "jump")"},
        BadLine{"unknown field", R"({"t": 1, "type": "quit", "force": true})", R"(unknown field "force")"},
        BadLine{"field of another type", R"({"t": 1, "type": "down", "x": 1, "y": 2, "dx": 3})",
                R"(field "dx" does not belong to a "down" event)"},
        BadLine{"position and target", R"({"t": 1, "type": "up", "x": 1, "y": 2, "at": "Button"})",
                R"(give either "x" and "y" or "at", not both)"},
        BadLine{"no position", R"({"t": 1, "type": "move"})", R"(missing position: give "x" and "y", or "at")"},
        BadLine{"x without y", R"({"t": 1, "type": "down", "x": 1})", R"(missing field "y")"},
        BadLine{"x as text", R"({"t": 1, "type": "down", "x": "10", "y": 2})", R"(field "x" must be a number)"},
        BadLine{"empty target", R"({"t": 1, "type": "down", "at": ""})", R"(field "at" is empty)"},
        BadLine{"target as number", R"({"t": 1, "type": "down", "at": 7})", R"(field "at" must be a string)"},
        BadLine{"touch without id", R"({"t": 1, "type": "touch", "phase": "began", "x": 1, "y": 2})",
                R"(missing field "id")"},
        BadLine{"fractional id", R"({"t": 1, "type": "touch", "id": 1.5, "phase": "began", "x": 1, "y": 2})",
                R"(field "id" must be a whole number from 0 to 2147483647)"},
        BadLine{"negative id", R"({"t": 1, "type": "touch", "id": -1, "phase": "began", "x": 1, "y": 2})",
                R"(field "id" must be a whole number from 0 to 2147483647)"},
        BadLine{"touch without phase", R"({"t": 1, "type": "touch", "id": 0, "x": 1, "y": 2})",
                R"(missing field "phase")"},
        BadLine{"unknown phase", R"({"t": 1, "type": "touch", "id": 0, "phase": "lifted", "x": 1, "y": 2})",
                R"(unknown phase "lifted" (began, moved, stationary, ended or cancelled))"},
        BadLine{"unknown key", R"({"t": 1, "type": "key", "key": "Esc", "state": "down"})", R"(unknown key "Esc")"},
        BadLine{"key without state", R"({"t": 1, "type": "key", "key": "F12"})", R"(missing field "state")"},
        BadLine{"unknown state", R"({"t": 1, "type": "key", "key": "A", "state": "pressed"})",
                R"(unknown state "pressed" (down or up))"},
        BadLine{"motion without dy", R"({"t": 1, "type": "motion", "dx": 3})", R"(missing field "dy")"}),
    [](const auto& info) {
      // Test names may not contain spaces, so "x without y" becomes "x_without_y".
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(InputFileTest, ReadsEveryKindOfEventInOrder) {
  // Besides each type of event this mixes in what the reader must tolerate: a line of spaces, an
  // indented comment, a carriage return before the newline, two events at the same time and a last
  // line without a newline.
  const std::string text =
      "# one of each\n"
      "{\"t\": 0, \"type\": \"down\", \"x\": 640, \"y\": 360}\n"
      "  \n"
      "{\"t\": 0.25, \"type\": \"move\", \"at\": \"Level/Sponge\"}\r\n"
      "{\"t\": 0.25, \"type\": \"up\", \"x\": 10.5, \"y\": -3}\n"
      "   # indented comment\n"
      "{\"t\": 1, \"type\": \"touch\", \"id\": 2, \"phase\": \"cancelled\", \"x\": 1, \"y\": 2}\n"
      "{\"t\": 1.5, \"type\": \"key\", \"key\": \"Escape\", \"state\": \"up\"}\n"
      "{\"t\": 2, \"type\": \"motion\", \"dx\": -4.25, \"dy\": 8}\n"
      "{\"t\": 3, \"type\": \"pause\"}\n"
      "{\"t\": 4, \"type\": \"resume\"}\n"
      "{\"t\": 5, \"type\": \"quit\"}";
  const InputFileResult result = parseInputText(text, "all.jsonl");
  // The message after the assertion is evaluated only on failure, when the error pointer is not
  // null.
  ASSERT_EQ(errorOf(result), nullptr) << errorOf(result)->text();
  using T = InputEventType;
  const std::vector<InputEvent> expected = {
      {.t = 0, .type = T::Down, .x = 640, .y = 360},
      {.t = 0.25, .type = T::Move, .at = "Level/Sponge"},
      {.t = 0.25, .type = T::Up, .x = 10.5, .y = -3},
      {.t = 1, .type = T::Touch, .x = 1, .y = 2, .id = 2, .phase = TouchPhase::Cancelled},
      {.t = 1.5, .type = T::Key, .key = Key::Escape, .state = KeyState::Up},
      {.t = 2, .type = T::Motion, .dx = -4.25, .dy = 8},
      {.t = 3, .type = T::Pause},
      {.t = 4, .type = T::Resume},
      {.t = 5, .type = T::Quit},
  };
  EXPECT_EQ(std::get<std::vector<InputEvent>>(result), expected);
}

TEST(InputFileTest, KeyNamesReadBack) {
  // Relies on the keys being numbered from 0 to keyCount - 1 without gaps. A key added without a
  // name that reads back fails here.
  for (int i = 0; i < keyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(parseKey(keyName(key)), key) << keyName(key);
  }
  // Pins some spellings as well, since the loop would still pass if a name changed in both
  // directions at once. Names are case-sensitive: "Q" is a key and "q" is not.
  EXPECT_EQ(parseKey("F12"), Key::F12);
  EXPECT_EQ(parseKey("7"), Key::Digit7);
  EXPECT_EQ(parseKey("Q"), Key::Q);
  EXPECT_EQ(parseKey("q"), std::nullopt);
}

TEST(InputFileTest, FormattedEventsReadBackExactly) {
  using T = InputEventType;
  // Values chosen to break careless formatting: 0.1 + 0.2 needs 17 significant digits to return as
  // the same double, the id is the largest a 32-bit int holds, and the target name contains a
  // quote and a backslash that must be escaped. Times never decrease, because the parser would
  // refuse the list otherwise.
  const std::vector<InputEvent> events = {
      {.t = 1e-7, .type = T::Touch, .x = -0.0001, .y = 1e21, .id = 2147483647, .phase = TouchPhase::Stationary},
      {.t = 0.1 + 0.2, .type = T::Down, .x = 1.0 / 3.0, .y = 719.99999999999},
      {.t = 1.0 / 3.0, .type = T::Move, .at = "Odd \"name\"/with\\slash"},
      {.t = 2, .type = T::Key, .key = Key::F7, .state = KeyState::Down},
      {.t = 2, .type = T::Motion, .dx = 0.30000000000000004, .dy = -123456.789},
      {.t = 1e300, .type = T::Quit},
  };
  std::string text;
  for (const InputEvent& e : events) text += formatInputEvent(e) + "\n";
  const InputFileResult result = parseInputText(text, "formatted");
  ASSERT_EQ(errorOf(result), nullptr) << errorOf(result)->text();
  EXPECT_EQ(std::get<std::vector<InputEvent>>(result), events) << text;
}

// Fixes the exact text: field order, spacing, whole numbers without a decimal point, and no fields
// that belong to other types.
TEST(InputFileTest, WritesTheDocumentedLayout) {
  EXPECT_EQ(formatInputEvent({.t = 1.25, .type = InputEventType::Down, .x = 640, .y = 360}),
            "{\"t\": 1.25, \"type\": \"down\", \"x\": 640, \"y\": 360}");
  EXPECT_EQ(formatInputEvent({.t = 3, .type = InputEventType::Key, .key = Key::Escape, .state = KeyState::Up}),
            "{\"t\": 3, \"type\": \"key\", \"key\": \"Escape\", \"state\": \"up\"}");
}

TEST(InputFileTest, LoadsFromDiskAndNamesAMissingFile) {
  std::string dir = (std::filesystem::path(testing::TempDir()) / "spruce-input-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place with a unique ending, so it needs the string's own
  // writable buffer, and dir holds the real name afterwards.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/script.jsonl";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is loaded. Both events share one time, which is allowed, so the unknown type is
  // the only fault.
  std::ofstream(path) << "{\"t\": 0.5, \"type\": \"quit\"}\n{\"t\": 0.5, \"type\": \"nap\"}\n";

  const InputFileResult bad = loadInputFile(path);
  ASSERT_NE(errorOf(bad), nullptr);
  EXPECT_EQ(errorOf(bad)->text(), path + ":2: unknown type \"nap\"");

  // Opening the file again truncates it, so the bad second line is gone.
  std::ofstream(path) << "{\"t\": 0.5, \"type\": \"quit\"}\n";
  const InputFileResult good = loadInputFile(path);
  ASSERT_EQ(errorOf(good), nullptr);
  EXPECT_EQ(std::get<std::vector<InputEvent>>(good),
            (std::vector<InputEvent>{{.t = 0.5, .type = InputEventType::Quit}}));

  // Removing the directory makes the same path a missing file. Its error has no line number, as no
  // line was reached.
  std::filesystem::remove_all(dir);
  const InputFileResult missing = loadInputFile(path);
  ASSERT_NE(errorOf(missing), nullptr);
  EXPECT_EQ(errorOf(missing)->text(), path + ": cannot open: No such file or directory");
}

TEST(InputFileTest, RefusesWhatIsNotARegularFile) {
  std::string dir = (std::filesystem::path(testing::TempDir()) / "spruce-input-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // A directory exists, so the failure must be told apart from a missing file: the message says
  // "cannot read" instead of "cannot open".
  const InputFileResult result = loadInputFile(dir);
  ASSERT_NE(errorOf(result), nullptr);
  EXPECT_EQ(errorOf(result)->text(), dir + ": cannot read: is a directory");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace spruce
