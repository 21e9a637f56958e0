GameData = {["name"] = "raises", ["sector"] = 1, ["pos"] = Point(3,4), }

RegionData = {missing()}
