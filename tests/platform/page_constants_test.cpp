// The numbers the web page shares with the engine come from the engine's headers: the generator
// the web build runs (scripts/page-constants) is run here on the same headers and what it writes
// is held against the values the C++ code compiles to.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "input/input.h"
#include "platform/dialog_model.h"
#include "platform/platform.h"
#include "platform/shell_state.h"

namespace zephrin::platform {
namespace {

using Json = nlohmann::json;

// The generated module's constants by name ("export const NAME = Object.freeze(VALUE);").
std::map<std::string, Json> GeneratedConstants() {
  const std::string source = ZEPHRIN_SOURCE_DIR;
  // The single quotes keep a source path containing spaces as one shell argument.
  const std::string command = "python3 '" + source + "/scripts/page-constants' '" + source + "' -";
  std::FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::map<std::string, Json> out;
  // EXPECT_NE records the failure but does not stop the function, so this return keeps fread off a
  // null pipe; the empty map then fails the size check in the test.
  if (pipe == nullptr) return out;
  std::string text;
  char buffer[4096];
  // The buffer has no terminating zero, so exactly the n bytes read are appended; reading until 0
  // drains the pipe before pclose waits for the script.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << text;
  const std::string prefix = "export const ", open = " = Object.freeze(";
  // For "export const Dialog = Object.freeze({...});" the name starts 13 characters after the
  // match, "Dialog" becomes the key and the text up to ");" and its newline is parsed, so it must
  // be strict JSON.
  for (size_t at = 0; (at = text.find(prefix, at)) != std::string::npos;) {
    const size_t name = at + prefix.size();
    const size_t value = text.find(open, name);
    const size_t end = text.find(");\n", value);
    out[text.substr(name, value - name)] =
        Json::parse(text.substr(value + open.size(), end - value - open.size()));
    at = end;
  }
  return out;
}

TEST(PageConstants, AreTheValuesTheEngineIsBuiltWith) {
  const std::map<std::string, Json> c = GeneratedConstants();
  // Exactly the five constants looked up below; adding one to the generator fails here until this
  // test covers it.
  ASSERT_EQ(c.size(), 5u);
  const Json& events = c.at("EventKind");
  EXPECT_EQ(events.at("MenuCommand"), static_cast<int>(EventKind::kMenuCommand));
  EXPECT_EQ(events.at("DialogCommand"), static_cast<int>(EventKind::kDialogCommand));
  EXPECT_EQ(events.at("Key"), static_cast<int>(EventKind::kKey));
  EXPECT_EQ(events.at("Quit"), static_cast<int>(EventKind::kQuit));

  const Json& commands = c.at("Command");
  for (const MenuLine& line : kMenuBar) {
    if (line.command == 0) continue;
    bool found = false;
    // Matched by value alone, so a menu command passes under whatever name the page gives it; the
    // checks after the loop pin two names.
    for (const auto& [name, value] : commands.items()) found = found || value == line.command;
    EXPECT_TRUE(found) << line.text;
  }
  EXPECT_EQ(commands.at("About"), kCommandAbout);
  EXPECT_EQ(commands.at("ControlSetup"), kCommandControlSetup);

  const Json& dialog = c.at("Dialog");
  EXPECT_EQ(dialog.at("Close"), kDialogClose);
  EXPECT_EQ(dialog.at("AboutOk"), kAboutOk);
  EXPECT_EQ(dialog.at("ControlsOk"), kControlsOk);
  EXPECT_EQ(dialog.at("ControlsCancel"), kControlsCancel);

  const Json& buttons = c.at("ControlButtons");
  // Must be an ASSERT: indexing a const JSON array past its end is undefined.
  ASSERT_EQ(buttons.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(buttons[i][0], kControlButtons[i].id) << i;
    EXPECT_EQ(buttons[i][1], kControlButtons[i].caption) << i;
  }

  const Json& bits = c.at("ControlBit");
  // The engine's constants are bit positions and the page's are masks: position 3 must appear as
  // 8.
  EXPECT_EQ(bits.at("Up"), 1 << input::kUp);
  EXPECT_EQ(bits.at("Right"), 1 << input::kRight);
  EXPECT_EQ(bits.at("ButtonA"), 1 << input::kButtonA);
  EXPECT_EQ(bits.at("Start"), 1 << input::kStart);
}

}  // namespace
}  // namespace zephrin::platform
