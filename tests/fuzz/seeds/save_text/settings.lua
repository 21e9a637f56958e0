Settings = {

["speed"] = 500, 
["grid"] = 1, 
["mutations"] = {4, 9, }, 

["hotkeys"] = {9, 122, 97, 115, }, 
["hotkeys2"] = {0, 0, 0, 0, }, 

["last_profile"] = "Alpha \" quote", }
