x = Point(2147483647, 0) + Point(1, 0)
y = 1 / Point(0, 2)
Point.__init(1)
local s = "x" for i = 1, 40 do s = s .. s end
while true do end
