-- The checks the Lua test scripts share. A test runs this file before its script; every
-- failed check prints one line "FAIL <what>: <detail>" and nothing else is printed.

function fail(what, detail)
  print("FAIL " .. what .. ": " .. tostring(detail))
end

function expect(what, got, want)
  if got ~= want then fail(what, "got " .. tostring(got) .. ", want " .. tostring(want)) end
end

function expectPoint(what, got, x, y)
  if got == nil or got.x ~= x or got.y ~= y then
    fail(what, "got " .. (got and (got.x .. ", " .. got.y) or "nil") .. ", want " .. x .. ", " .. y)
  end
end

-- Runs a group of checks that may raise; a raised error is a failure.
function check(what, fn)
  local ok, message = pcall(fn)
  if not ok then fail(what, message) end
end

-- The call raises an error; with a pattern, one whose text holds it (plain text).
function raises(what, fn, pattern)
  local ok, message = pcall(fn)
  if ok then
    fail(what, "no error raised")
  elseif pattern and not tostring(message):find(pattern, 1, true) then
    fail(what, "unexpected error " .. tostring(message))
  end
end
