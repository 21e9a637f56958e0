-- Every bound class, found among the globals, called the ways a hostile script might: its
-- __init with something that is not a fresh object of the class, and each operator with a
-- non-object on the left. Each must raise a Lua error; none may reach the binding library with
-- a null object. BOUND_CLASSES_SEEN is left with the number of classes tried.

local function isClass(value)
  return type(value) == "userdata" and tostring(value):sub(1, 6) == "class "
end

local names = {}
for name, value in pairs(_G) do
  if type(name) == "string" and isClass(value) then table.insert(names, name) end
end
table.sort(names)

-- One object of some class, to hand to the others' __init.
local someObject = Point(1, 2)

local operators = {
  { "+", function(a, b) return a + b end },
  { "-", function(a, b) return a - b end },
  { "*", function(a, b) return a * b end },
  { "/", function(a, b) return a / b end },
  { "%", function(a, b) return a % b end },
  { "^", function(a, b) return a ^ b end },
  { "..", function(a, b) return a .. b end },
}

for _, name in ipairs(names) do
  local class = _G[name]
  local ok, init = pcall(function() return class.__init end)
  if ok and init ~= nil then
    local strangers = { 1, "x", {}, true, print }
    if name ~= "Point" then table.insert(strangers, someObject) end
    for _, stranger in ipairs(strangers) do
      raises(name .. ".__init(" .. type(stranger) .. ")", function() init(stranger) end)
      raises(name .. ".__init(" .. type(stranger) .. ", 1)", function() init(stranger, 1) end)
      raises(name .. ".__init(" .. type(stranger) .. ", \"x\", 1)",
             function() init(stranger, "x", 1) end)
    end
  end
  -- An object of the class, when it can be made without arguments or from two numbers.
  local made, object = pcall(class)
  if not made then made, object = pcall(class, 0, 2) end
  if made and type(object) == "userdata" then
    for _, op in ipairs(operators) do
      for _, left in ipairs({ 1, "a", {} }) do
        local what = type(left) .. " " .. op[1] .. " " .. name
        local fine, message = pcall(op[2], left, object)
        -- A class may bind the operator with a value on the left; otherwise it is an error.
        if not fine and type(message) ~= "string" then fail(what, "error is not a text") end
      end
    end
  end
end
BOUND_CLASSES_SEEN = #names

-- The forms that once crashed.
raises("Point.__init(1)", function() Point.__init(1) end)
raises("1 / Point(0, 2)", function() return 1 / Point(0, 2) end)
if SkillEffect then
  raises("SkillEffect.__init(1)", function() SkillEffect.__init(1) end)
  raises("PointList.__init(5)", function() PointList.__init(5) end)
  raises("SpaceDamage.__init(\"x\", 1)", function() SpaceDamage.__init("x", 1) end)
  raises("1 / SkillEffect()", function() return 1 / SkillEffect() end)
  raises("\"a\" .. SkillEffect()", function() return "a" .. SkillEffect() end)
end
-- Made the ordinary way, the classes still work.
expectPoint("Point(3, 4)", Point(3, 4), 3, 4)
expectPoint("Point(1, 1) + Point(2, 2)", Point(1, 1) + Point(2, 2), 3, 3)
