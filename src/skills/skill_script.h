#pragma once
// The weapon's calls into its script object through "CallMethod". None lets a failure escape:
// the environment's last error names the object and the method, it is printed, and the call
// gives its default (an empty list or effect, the default Point, false, 0).

#include <string>
#include <vector>

#include "core/point.h"
#include "skills/skill_effect.h"

namespace skill_script {

std::vector<Point> Points(const std::string& object, const std::string& method, Point a);
std::vector<Point> Points(const std::string& object, const std::string& method, Point a, Point b);
// The list goes to the script as one PointList.
std::vector<Point> Points(const std::string& object, const std::string& method,
                          const std::vector<Point>& list);
SkillEffect Effect(const std::string& object, const std::string& method, Point a, Point b);
SkillEffect Effect(const std::string& object, const std::string& method,
                   const std::vector<Point>& list);
// The effect the method returns; an empty effect, quietly, when it returns nothing.
SkillEffect OptionalEffect(const std::string& object, const std::string& method, Point a);
Point PointResult(const std::string& object, const std::string& method, Point a, Point b);
bool Bool(const std::string& object, const std::string& method, Point a, Point b);
int Int(const std::string& object, const std::string& method, Point a, Point b);
int Int(const std::string& object, const std::string& method, int a);
// The strings of the returned table; an empty list when it fails.
std::vector<std::string> Strings(const std::string& object, const std::string& method);

}  // namespace skill_script
