-- What every other script leans on: the current unit, board and game, the per-frame hook, the
-- method dispatcher, and a log that names each missing thing once.

local reported = {}

-- Prints "<kind> not defined: <name>" the first time only, so a name asked for every frame
-- shows once in the log.
function LogOnce(kind, name)
  local key = kind .. "\0" .. tostring(name)
  if not reported[key] then
    reported[key] = true
    print(kind .. " not defined: " .. tostring(name))
  end
end

-- The program hands over the objects it is working on; step scripts reach them as the
-- globals Pawn, Board and Game. Each may be nil.
function SetPawn(pawn) Pawn = pawn end
function SetBoard(board) Board = board end
function SetGame(game) Game = game end
function GetPawn() return Pawn end
function GetBoard() return Board end
function GetGame() return Game end

-- Called every frame.
function drawCall() end

-- CallMethod(id, method, ...): calls method of the global object named id. The program also
-- passes ids nobody defined, so a missing object or method gives nil instead of an error.
function CallMethod(id, method, ...)
  local object = _G[id]
  local fn = type(object) == "table" and object[method]
  if type(fn) == "function" then
    return fn(object, ...)
  end
  LogOnce("Method", tostring(id) .. ":" .. tostring(method))
  return nil
end

-- A method answering the object's value under key (its own, else its class's, through the
-- metatable). Tables are copied, so a caller that changes the answer does not change the object.
function ValueGetter(key)
  return function(self)
    local value = self[key]
    if type(value) == "table" then
      local copy = {}
      for i, v in ipairs(value) do
        copy[i] = v
      end
      return copy
    end
    return value
  end
end
