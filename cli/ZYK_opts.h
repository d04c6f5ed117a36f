// Command-line options of zyk: judged one argument at a time into the
// compiler switches; the first argument that is not an option is the source
// name and ends the parsing.
#pragma once

#include <string>
#include <vector>

namespace zyk {

enum class OptionAction { Compile, ShowUsage, ShowCredits };

struct OptionResult {
  OptionAction action = OptionAction::Compile;
  std::string sourceName;  // empty when none was given
};

// Sets the switches in `Sw` and `CPU`; Error on a bad -O option.
OptionResult ParseOptions(const std::vector<std::string>& args);

extern const char* const UsageText[];
extern const char* const CreditsText[];

}  // namespace zyk
