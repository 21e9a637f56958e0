GameData = {name = {}}
