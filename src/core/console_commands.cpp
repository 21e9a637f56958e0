/*
 * Picks the handlers for a console line by its longest matching command name and runs them in the
 * order they were added. Each handler gets a ConsoleCall that refers to the line, name and replies
 * held by Answer, so it must not keep the call after returning. Descriptions are stored apart from
 * the handlers and may exist for a name without any.
 */
#include "core/console_commands.h"

#include <algorithm>
#include <utility>

std::string ConsoleCall::Args() const {
  // Ensures that the position after the separator is at most the line's length; substr throws
  // beyond that.
  if (line_.size() <= name_.size()) return {};
  const std::string rest = line_.substr(name_.size() + 1);
  const size_t begin = rest.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const size_t end = rest.find_last_not_of(" \t");
  return rest.substr(begin, end - begin + 1);
}

std::vector<std::string> ConsoleCall::ArgList() const {
  if (line_.size() <= name_.size()) return {};
  // Every single space splits: two in a row leave an empty argument between them.
  std::vector<std::string> words;
  // Args has trimmed the ends, so only inner spaces can produce empty arguments; tabs do not
  // split.
  const std::string rest = Args();
  size_t begin = 0;
  for (size_t space = rest.find(' '); space != std::string::npos; space = rest.find(' ', begin)) {
    words.push_back(rest.substr(begin, space - begin));
    begin = space + 1;
  }
  words.push_back(rest.substr(begin));
  return words;
}

void ConsoleCommands::Add(const std::string& name, ConsoleHandler handler) {
  commands_.push_back({name, std::move(handler)});
}

bool ConsoleCommands::Answer(const std::string& line, ConsoleReplies& replies) const {
  // Points into commands_, which a handler's Add may reallocate, hence the copy of the name below.
  const std::string* longest = nullptr;
  for (const Command& command : commands_) {
    if (line.compare(0, command.name.size(), command.name) != 0) continue;
    // For "debug unlock 3", both "debug" (5 characters) and "debug unlock" (12) match, and the
    // latter wins.
    if (!longest || command.name.size() > longest->size()) longest = &command.name;
  }
  if (!longest) return false;
  // A handler may add commands: run from a copy of the matching ones.
  const std::string name = *longest;
  std::vector<ConsoleHandler> handlers;
  for (const Command& command : commands_)
    if (command.name == name) handlers.push_back(command.handler);
  bool taken = false;
  for (const ConsoleHandler& handler : handlers) {
    // A fresh call for each handler keeps one handler's Pass from counting for the next; a taken
    // line still reaches the remaining handlers.
    const ConsoleCall call(line, name, replies);
    handler(call);
    if (!call.Passed()) taken = true;
  }
  return taken;
}

bool ConsoleCommands::Has(const std::string& name) const {
  for (const Command& command : commands_)
    if (command.name == name) return true;
  return false;
}

std::vector<std::string> ConsoleCommands::Names() const {
  std::vector<std::string> names;
  for (const Command& command : commands_) names.push_back(command.name);
  // unique drops only neighbouring duplicates, so sorting must come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void ConsoleCommands::Describe(const std::string& name, const std::string& line) {
  descriptions_[name] = line;
}

std::string ConsoleCommands::Description(const std::string& name) const {
  const auto found = descriptions_.find(name);
  return found == descriptions_.end() ? std::string() : found->second;
}

std::string ConsoleCommands::HelpLine(const std::string& name) const {
  const std::string line = Description(name);
  if (line.empty()) return name;
  // Arguments bring their own colon: "<n>: gives" becomes "name <n>: gives", while "shows" becomes
  // "name: shows".
  const bool arguments = line[0] == '<' || line[0] == '[';
  return name + (arguments ? " " : ": ") + line;
}

ConsoleCommands& GetConsoleCommands() {
  // Constructed on the first call, so it is ready whenever a command is registered.
  static ConsoleCommands commands;
  return commands;
}
