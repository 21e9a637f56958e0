GameData = {["sector"] = 0, ["power"] = 5, ["power_max"] = 7, ["network"] = 5, ["networkMax"] = 7, }
RegionData = {}
math = {}
string = 1
_G = {}
TEAM_PLAYER = 9
INT_MAX = 0
Emitter_Fire = {max_particles = 2000000000}
ANIMS = {}
MissionBase = {}
