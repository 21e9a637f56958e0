#include "skills/tip_preview.h"

#include <algorithm>

bool IsPreviewTechnoXenoOnly() {
  const std::vector<std::string> classes = EngineLink<TipPreviewHost>::Get().GetPreviewClasses();
  return !classes.empty() && std::all_of(classes.begin(), classes.end(),
                                         [](const auto& c) { return c == "TechnoXeno"; });
}

bool IsPreviewClass(const std::string& mechClass) {
  const std::vector<std::string> classes = EngineLink<TipPreviewHost>::Get().GetPreviewClasses();
  if (std::find(classes.begin(), classes.end(), mechClass) != classes.end()) return true;
  return mechClass == "Any" && !classes.empty() && !IsPreviewTechnoXenoOnly();
}
