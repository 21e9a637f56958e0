Profile = {
["version"] = 1, ["visible_name"] = "Alpha", ["opening"] = false, ["hide_tutorials"] = false, 
["last_squad"] = 0, ["last_pilot"] = 1, 
["timer"] = 39343.750000, 
["unlocked_island"] = 0, 

["tutorials"] = {},

["squads"] = {true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, },

["pilots"] = {"Pilot_Original", },


["achievements"] = {},

["trackers"] = {["Global_Island_Building"] = 2, ["Global_Island_Rep"] = 1, ["Global_Meta_Rescue"] = 796, ["Global_Challenge_Power"] = 1, ["Global_Island_Power"] = 1, },


["stat_tracker"] = {["games"] = 0, ["travelers"] = 0, ["kills"] = 1, ["islands"] = 0, ["pods"] = 0, ["total"] = 796, ["victories"] = {0, 0, 0, },


["current"] = {["score"] = 796, ["time"] = 39343.000000, ["kills"] = 1, ["damage"] = 0, ["failures"] = 0, ["difficulty"] = 1, ["victory"] = false, ["squad"] = 0, 
["mechs"] = {"PunchMech", "BulwarkMech", "LobberMech", },
["colors"] = {0, 0, 0, },
["weapons"] = {"Prime_Punchmech", "", "Brute_Shieldbash", "", "Ranged_Lobber", "", },
["pilot0"] = {["id"] = "Pilot_Original", ["name"] = "Kestrel Vane", ["name_id"] = "Pilot_Original_Name", ["renamed"] = false, ["skill1"] = 3, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["pilot1"] = {["id"] = "Pilot_Soldier", ["name"] = "Wim Vale", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 0, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["pilot2"] = {["id"] = "Pilot_Soldier", ["name"] = "Isla Webb", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 1, ["skill2"] = 0, ["exp"] = 2, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
},


["squad0"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 1, },

["squad1"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad2"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad3"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad4"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad5"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad6"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad7"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad8"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad9"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad10"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad11"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad12"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad13"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad14"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad15"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["pilots"] = {

["Pilot_Soldier"] = {["battles"] = 2, ["kills"] = 1, },

["Pilot_Original"] = {["battles"] = 1, ["kills"] = 0, },
},

["enemies"] = {

["Beetle1"] = {["battles"] = 0, ["kills"] = 0, ["damage"] = 1, },

["Scorpion1"] = {["battles"] = 0, ["kills"] = 0, ["damage"] = 1, },

["Hornet1"] = {["battles"] = 0, ["kills"] = 0, ["deaths"] = 1, },
},
},
}
