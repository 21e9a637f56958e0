#pragma once
// The developer console's commands: a registry of names and handlers. Each subsystem adds its own
// commands at start-up; the console hands every line it runs to Answer. A line answers to the
// commands whose name begins it, and of those only to the longest name (so "debug unlock" is not
// also "debug"); several commands of the same name all run, in the order they were added. A
// command whose owner is not on screen passes, and a line that no command takes is unrecognized.

#include <functional>
#include <map>
#include <string>
#include <vector>

// Where a command's answers go: the console's log.
class ConsoleReplies {
 public:
  virtual ~ConsoleReplies() = default;
  virtual void Reply(const std::string& /*text*/) {}  // an answer, in yellow
  virtual void Log(const std::string& /*text*/) {}    // a complaint, in the log colour
};

// One console line as a command sees it.
class ConsoleCall {
 public:
  ConsoleCall(const std::string& line, const std::string& name, ConsoleReplies& replies)
      : line_(line), name_(name), replies_(replies) {}
  const std::string& Line() const { return line_; }
  // The rest of the line after the name and one separator, trimmed.
  std::string Args() const;
  // That rest split at every single space, empty arguments kept ("a  b" is "a", "", "b"); one
  // empty argument when the rest is blank, none when the line is only the name.
  std::vector<std::string> ArgList() const;
  void Reply(const std::string& text) const { replies_.Reply(text); }
  void Log(const std::string& text) const { replies_.Log(text); }
  // The command's owner is not on screen (no run, no mission, another screen): the command does
  // not take the line. A line that none of its commands takes is unrecognized.
  void Pass() const { passed_ = true; }
  bool Passed() const { return passed_; }

 private:
  const std::string& line_;
  const std::string& name_;
  ConsoleReplies& replies_;
  mutable bool passed_ = false;
};

using ConsoleHandler = std::function<void(const ConsoleCall&)>;

class ConsoleCommands {
 public:
  void Add(const std::string& name, ConsoleHandler handler);
  // Runs the commands that answer to the line; false when none does, or when every one of them
  // passed (ConsoleCall::Pass).
  bool Answer(const std::string& line, ConsoleReplies& replies) const;
  bool Has(const std::string& name) const;
  // The names of the commands, each once, in alphabetical order.
  std::vector<std::string> Names() const;
  // The command's one line for "help <command>" and the guide: what it does, its arguments and
  // where it acts. One line for every handler of the name; "" when none was given.
  // A line that takes arguments begins with them ("<n>: gives ...", "[id]: ...").
  void Describe(const std::string& name, const std::string& line);
  std::string Description(const std::string& name) const;
  // What "help <command>" prints: "<name> <arguments>: <what it does>", or the bare name when
  // the command has no line.
  std::string HelpLine(const std::string& name) const;
  void Clear() {
    commands_.clear();
    descriptions_.clear();
  }

 private:
  struct Command {
    std::string name;
    ConsoleHandler handler;
  };
  std::vector<Command> commands_;
  std::map<std::string, std::string> descriptions_;
};

// The program's registry, filled by the start-up step that registers the commands.
ConsoleCommands& GetConsoleCommands();
