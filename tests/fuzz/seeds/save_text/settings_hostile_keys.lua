Settings = {

["a\"b"] = 1, 
["back\\slash"] = 2, 
["line\
break"] = 3, 
["]]"] = 4, 
["max_scale"] = 0, 
["speed"] = -5, 
["music_volume"] = 1e300, 
["mutations"] = {1, 1, 4, 99, },

["hotkeys"] = {},
["hotkeys2"] = {},

["last_profile"] = "a\"b", }
