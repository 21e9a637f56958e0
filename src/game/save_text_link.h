#pragma once
// The constructors a run save may call besides the script layer's own (a reward record, an
// objective line): they are bound above the root object, so it asks for them through
// EngineLink<SaveTextLink>. The default offers the script layer's list only.

#include <span>

#include "core/engine_link.h"
#include "script/save_text.h"

class SaveTextLink {
 public:
  virtual ~SaveTextLink() = default;
  virtual std::span<const SaveTextConstructor> RunSaveConstructors() {
    return SaveTextConstructors();
  }
};
