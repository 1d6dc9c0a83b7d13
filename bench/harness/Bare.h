#pragma once

#include <string>

// Each hands a text to the parser library and does nothing with the result. False for a fault.
namespace bench {

bool parse_json(const std::string& text);
bool parse_yaml(const std::string& text);
bool parse_markdown(const std::string& text);
bool parse_html(const std::string& text);
/// Evaluates the script in each of kScriptRuns fresh globals.
bool parse_script(const std::string& text);
/// The same in kLargeScriptRuns.
bool parse_large_script(const std::string& text);

inline constexpr int kScriptRuns = 10'000;
inline constexpr int kLargeScriptRuns = 100;

}  // namespace bench
