GameData = {["name"] = "undo", ["sector"] = 1, ["pos"] = Point(3,4), }

