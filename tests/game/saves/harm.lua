GameData = {name = "harm", pos = Point(1, 2), run = function() return 1 end, nested = {{{7}}}}
GameData.self = GameData
print = {}
SquadData = function() end
