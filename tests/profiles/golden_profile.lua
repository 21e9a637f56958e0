Profile = {
["version"] = 1, ["visible_name"] = "Tess", ["opening"] = false, ["hide_tutorials"] = false, 
["last_squad"] = 2, ["last_pilot"] = 1, 
["timer"] = 0.000000, 
["unlocked_island"] = 0, 

["tutorials"] = {"Tutorial_Move", },

["squads"] = {true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, },

["pilots"] = {"Pilot_Original", },


["achievements"] = {["Rust_A_1"] = 2, },

["trackers"] = {["Global_Meta_Block"] = 7, },


["stat_tracker"] = {["games"] = 0, ["travelers"] = 0, ["kills"] = 0, ["islands"] = 0, ["pods"] = 0, ["total"] = 0, ["victories"] = {0, 0, 0, },


["squad0"] = {["victories"] = {},
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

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
},

["enemies"] = {
},
},
}
