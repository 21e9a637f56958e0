-- The game's scripts in load order, as paths relative to the resources folder. The font
-- control runs fonts.lua and the map loader runs maps/maphelper.lua on their own.
function GetScripts()
  return {
    "scripts/base.lua",
    "scripts/text.lua",
    "scripts/images.lua",
    -- mech colour schemes
    "scripts/colors.lua",
    "scripts/anims.lua",
    "scripts/emitters.lua",
    "scripts/voice.lua",
    "scripts/board_helpers.lua",
    "scripts/weapons.lua",
    "scripts/items.lua",
    -- tile tooltips
    "scripts/tooltips.lua",
    "scripts/pawns.lua",
    -- Missions: the objects the mission controller drives.
    "scripts/missions.lua",
    "scripts/pilots.lua",
    -- The hangar's starting squads.
    "scripts/squads.lua",
    -- Rewards: CreateEffect and the random drops.
    "scripts/rewards.lua",
    -- The islands, their corporations, and the missions and pods of a run.
    "scripts/islands.lua",
    -- Where each island's region pictures lie (made by the build from the island pictures).
    "scripts/region_data.lua",
    "scripts/campaign.lua",
    -- Story events told in the event dialog.
    "scripts/events.lua",
    -- The global achievements the profile counts towards its coins.
    "scripts/achievements.lua",
  }
end
