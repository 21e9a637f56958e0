// The line of the pilots' names among the victory texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/ending_sequence.h"
#include "menus/run_end_fixture.h"

namespace {

using NamesLineTest = RunEndTest;

// Robots merge into one closing entry, singular or plural, and the list's size is counted after
// that: A with two robots prints as a list of two. The "First" phrases stand alone, the "Second"
// ones follow human names.
TEST_F(NamesLineTest, ArtificialPilotsBecomeTheRoboticPhrases) {
  // The scripts answer a key with itself, followed by its arguments.
  const std::string robot = "Pilot_Artificial_Name";
  // The comma before the closing bracket in the two-name lines is an empty third argument. No
  // names, or four, give the plural robotic phrase.
  struct Case {
    std::vector<std::string> names;
    std::string line;
  } cases[] = {
      {{"A"}, "A"},
      {{"A", "B"}, "Victory_Namelist_Two(A,B,)"},
      {{"A", "B", "C"}, "Victory_Namelist_Three(A,B,C)"},
      {{robot}, "Victory_Robotic_First"},
      {{"A", robot}, "Victory_Namelist_Two(A,Victory_Robotic_Second,)"},
      {{"A", "B", robot}, "Victory_Namelist_Three(A,B,Victory_Robotic_Second)"},
      {{robot, robot}, "Victory_Robotic_Plural_First"},
      {{"A", robot, robot}, "Victory_Namelist_Two(A,Victory_Robotic_Plural_Second,)"},
      {{robot, robot, robot}, "Victory_Robotic_Plural_First"},
      {{}, "Victory_Robotic_Plural_First"},
      {{"A", "B", "C", "D"}, "Victory_Robotic_Plural_First"},
  };
  // EXPECT_EQ lets the remaining cases run after a mismatch.
  for (const Case& c : cases) EXPECT_EQ(EndingSequence::NamesLine(c.names), c.line);
}

}  // namespace
