GameData = {name = "raises", sector = 1}
RegionData = {missing()}
