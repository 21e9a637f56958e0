#pragma once
// What a script can reach, read from a Lua state with every binding installed, and the
// documentation line written beside each name in the binding files. The reference generator
// (tools/luadoc) joins the two; a test checks that neither has a name the other lacks.

#include <span>
#include <string>
#include <vector>

// One documented name: a method, property, constructor or operator of a class (key "__init"
// for the constructors, "__add" and so on for the operators), or a free function or constant.
// `form` is how a script writes it: "(Point p) -> bool" for a call, the type for a property or
// a constant; `text` says what it does, and what a wrong argument gets.
struct LuaDoc {
  const char* name;
  const char* form;
  const char* text;
};

// A bound class: what it is, and one line per name it gives scripts.
struct LuaClassDoc {
  const char* name;
  const char* about;
  std::span<const LuaDoc> members;
};

// Every class's documentation, and the free functions' and constants', as the binding files
// declare them.
std::vector<LuaClassDoc> LuaClassDocs();
std::vector<LuaDoc> LuaGlobalDocs();

// One name that scripts reach.
struct LuaBoundName {
  enum class Kind { kClass, kConstructor, kOperator, kMethod, kProperty, kFunction, kConstant };
  Kind kind;
  std::string owner;  // the class, "" for a global
  std::string name;
  // The bound C++ forms of a call ("bool IsValid(Board const&, Point)"), one per overload; a
  // property's getter; empty for a constant.
  std::vector<std::string> forms;
  // A constant's value as a script reads it: "3", "true", "Point(0, -1)".
  std::string value;
};

// Opens a state as the game's environment does (basic and game registrations, no scripts) and
// lists every global, class member and constant that it has beyond Lua's and the binding
// library's own, sorted by owner and name. Needs InstallLuaBindings(); empty on a failure.
std::vector<LuaBoundName> ListBoundLuaNames();
