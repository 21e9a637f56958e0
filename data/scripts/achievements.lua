-- The global achievements, five per group (victories, lasting records, pilots, islands and
-- one-run challenges). Squad achievements are named by the squad's key and need no list. The
-- profile counts the unlocked ones of this list towards the coins that buy squads.
Achievement_Generals = {
  "Global_Victory_Any", "Global_Victory_Hard", "Global_Victory_Complete",
  "Global_Victory_Four", "Global_Victory_Islands",
  "Global_Meta_Reputation", "Global_Meta_Block", "Global_Meta_Rescue",
  "Global_Meta_Perfect", "Global_Meta_Unlock",
  "Global_Pilot_Three", "Global_Pilot_Unlocked", "Global_Pilot_Final",
  "Global_Pilot_Face", "Global_Pilot_Max",
  "Global_Island_Building", "Global_Island_Mechs", "Global_Island_Power",
  "Global_Island_Rep", "Global_Island_Perfect",
  "Global_Challenge_Power", "Global_Challenge_Mods", "Global_Challenge_Pods",
  "Global_Challenge_Perfect", "Global_Challenge_New",
}
