// Writes the scripting reference: the guide, then one Markdown page per bound class and one for
// the free functions and constants, from the names that a Lua state with every binding installed
// gives scripts, each with its documentation line from the binding files.
//
//   luadoc <output folder> <guide.md>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lua_api/lua_api.h"
#include "lua_api/lua_reference.h"

namespace {

using Kind = LuaBoundName::Kind;

struct Found {
  const LuaDoc* doc = nullptr;
  const LuaBoundName* bound = nullptr;
};

// Copies the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How the script writes the name: Board:GetPawn, Point.x, Point(...), a global alone.
std::string Heading(const LuaBoundName& name, const LuaDoc* doc) {
  // Without documentation the form is empty, so the heading falls back to the bare name.
  const std::string form = doc ? doc->form : "";
  switch (name.kind) {
    case Kind::kConstructor:
      return name.owner + form;
    case Kind::kMethod:
    case Kind::kOperator:
      return name.owner + ":" + name.name + form;
    case Kind::kProperty:
      // Here the form is the property's type: owner Point, name x and form "int" would give
      // "Point.x : int". An empty form drops the colon too.
      return name.owner + "." + name.name + (form.empty() ? "" : " : " + form);
    default:
      return name.name + form;
  }
}

// A bound C++ form with the binding library's spelling of the plain types shortened.
std::string Plain(std::string form) {
  // The order matters: "std::string const&" must come before "std::string", or the shorter match
  // would leave "string const&" behind.
  const std::pair<const char*, const char*> spellings[] = {
      {"custom [float]", "float"}, {"std::string const&", "string"}, {"std::string", "string"}};
  // Each search resumes where the last replacement was put in. This ends because no replacement
  // contains the spelling it replaces. "(std::string const&, std::string)" becomes "(string,
  // string)".
  for (const auto& [from, to] : spellings)
    for (size_t at = form.find(from); at != std::string::npos; at = form.find(from, at))
      form.replace(at, std::string(from).size(), to);
  return form;
}

void WriteEntry(std::ostream& out, const LuaBoundName& name, const LuaDoc* doc) {
  out << "- **`" << Heading(name, doc) << "`** — " << (doc ? doc->text : "*Not documented.*")
      << "\n";
  // A name can carry several bound forms. The indent and the line break keep each of them inside
  // the same list item.
  for (const std::string& form : name.forms) out << "  <br>bound as `" << Plain(form) << "`\n";
}

const char* SectionTitle(Kind kind) {
  switch (kind) {
    case Kind::kConstructor:
      return "Constructors";
    case Kind::kProperty:
      return "Properties";
    case Kind::kOperator:
      return "Operators";
    default:
      return "Methods";
  }
}

}  // namespace

// Returns 2 for wrong arguments and 1 when no names were listed. Names without documentation are
// reported but still end in 0.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: luadoc <output folder> <guide.md>\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::filesystem::create_directories(outDir);
  InstallLuaBindings();
  // The listing has to fall between installing and removing the bindings. The vector must then
  // stay unchanged, because the lists below hold pointers to its elements.
  const std::vector<LuaBoundName> bound = ListBoundLuaNames();
  RemoveLuaBindings();
  if (bound.empty()) {
    std::fprintf(stderr, "luadoc: the Lua state could not be opened\n");
    return 1;
  }

  // The documentation by owner and name ("" owns the globals).
  std::map<std::pair<std::string, std::string>, const LuaDoc*> docs;
  std::map<std::string, const char*> about;
  // Both lists are kept in locals because the map stores pointers into them; they must outlive it
  // and not be resized.
  const std::vector<LuaClassDoc> classDocs = LuaClassDocs();
  const std::vector<LuaDoc> globalDocs = LuaGlobalDocs();
  for (const LuaClassDoc& c : classDocs) {
    about[c.name] = c.about;
    for (const LuaDoc& d : c.members) docs[{c.name, d.name}] = &d;
  }
  for (const LuaDoc& d : globalDocs) docs[{"", d.name}] = &d;
  // Gives null for an undocumented name, which the writers turn into "Not documented."
  const auto docOf = [&](const LuaBoundName& n) -> const LuaDoc* {
    auto it = docs.find({n.owner, n.name});
    return it == docs.end() ? nullptr : it->second;
  };

  int documented = 0;
  int missing = 0;
  std::vector<std::string> classes;
  std::map<std::string, std::vector<const LuaBoundName*>> members;
  std::vector<const LuaBoundName*> functions;
  std::vector<const LuaBoundName*> constants;
  for (const LuaBoundName& n : bound) {
    // A class is documented by its own description, so it is looked up in a different map from the
    // other names.
    const bool hasDoc = n.kind == Kind::kClass ? about.contains(n.name) : docOf(n) != nullptr;
    (hasDoc ? documented : missing)++;
    if (!hasDoc)
      std::fprintf(stderr, "luadoc: no documentation for %s %s\n", n.owner.c_str(), n.name.c_str());
    if (n.kind == Kind::kClass)
      classes.push_back(n.name);
    else if (n.kind == Kind::kFunction)
      functions.push_back(&n);
    else if (n.kind == Kind::kConstant)
      constants.push_back(&n);
    else
      members[n.owner].push_back(&n);
  }

  for (const std::string& c : classes) {
    // The index builds its links from this same pattern, so the two must change together.
    std::ofstream out(outDir / ("class_" + c + ".md"));
    out << "# " << c << "\n\n" << (about.contains(c) ? about[c] : "*Not documented.*") << "\n\n";
    out << "[Back to the index](index.md)\n";
    // The outer loop fixes the order of the sections; within one, members keep the order of the
    // bound list.
    for (Kind kind : {Kind::kConstructor, Kind::kProperty, Kind::kMethod, Kind::kOperator}) {
      bool first = true;
      for (const LuaBoundName* n : members[c]) {
        if (n->kind != kind) continue;
        // The title waits for the first member of its kind, so a kind without members leaves no
        // empty section.
        if (first) out << "\n## " << SectionTitle(kind) << "\n\n";
        first = false;
        WriteEntry(out, *n, docOf(*n));
      }
    }
  }

  {
    std::ofstream out(outDir / "globals.md");
    out << "# Free functions and constants\n\n[Back to the index](index.md)\n\n"
           "## Free functions\n\n";
    for (const LuaBoundName* n : functions) WriteEntry(out, *n, docOf(*n));
    out << "\n## Constants\n\nEvery constant is a plain global: a script can read it, and "
           "nothing stops a script from overwriting it, which changes it for every script "
           "after.\n\n| Name | Value | Meaning |\n| --- | --- | --- |\n";
    for (const LuaBoundName* n : constants) {
      const LuaDoc* d = docOf(*n);
      out << "| `" << n->name << "` | `" << n->value << "` | "
          << (d ? d->text : "*Not documented.*") << " |\n";
    }
  }

  {
    std::ofstream out(outDir / "index.md");
    out << ReadFile(argv[2]);
    // The total includes the classes themselves, and equals documented plus missing, since each
    // bound name raises exactly one of the two counters.
    out << "\n## The reference\n\nMade from the bindings of this build: " << bound.size()
        << " names that scripts reach, " << documented << " of them documented.\n\n"
        << "- [Free functions and constants](globals.md) (" << functions.size() << " functions, "
        << constants.size() << " constants)\n";
    for (const std::string& c : classes)
      out << "- [" << c << "](class_" << c << ".md)"
          << (about.contains(c) ? std::string(" — ") + about[c] : "") << "\n";
  }
  std::printf("luadoc: %zu names, %d documented, %d without documentation, in %s\n", bound.size(),
              documented, missing, outDir.c_str());
  return 0;
}
