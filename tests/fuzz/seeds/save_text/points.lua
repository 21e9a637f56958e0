Data = {["pos"] = Point(3,-4), ["list"] = {Point(0,0), Point(-2147483647,-2147483647), }, ["c"] = Color(1.5, 2, 3, 1), }
Data.self = Data
last_profile = "x" .. 'y'
