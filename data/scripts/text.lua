-- Texts: lookup of text keys in the CSV tables (through the program's GetLocalizedText and
-- IsLocalizedText) and the character sets the text engine rasterises.

local function Localized(key)
  if GetLocalizedText then
    return GetLocalizedText(key)
  end
  return key
end

-- GetText(key, a, b, c): the text of key, with $1, $2 and $3 replaced by a, b and c. A key
-- without a text gives the key itself.
function GetText(key, a, b, c)
  local args = { a or "", b or "", c or "" }
  local text = Localized(tostring(key))
  return (string.gsub(text, "%$([123])", function(i)
    return tostring(args[tonumber(i)])
  end))
end

function GetDialogText(key)
  return GetText(key)
end

function IsText(key)
  return IsLocalizedText ~= nil and IsLocalizedText(tostring(key)) == true
end

-- Character sets, UTF-8. The Latin set is printable ASCII plus the typographic punctuation
-- our English texts may use; the other languages have no texts yet.
local function PrintableAscii()
  local chars = {}
  for code = 32, 126 do
    chars[#chars + 1] = string.char(code)
  end
  return table.concat(chars)
end

local LATIN_CHARS = PrintableAscii() .. "‘’“”–—…•°×"

function GetCharSet()
  return LATIN_CHARS
end

for _, name in ipairs({
  "GetChineseCharSet", "GetChineseForbStartChars", "GetChineseForbEndChars",
  "GetChineseTraditionalCharSet", "GetChineseTraditionalForbStartChars",
  "GetChineseTraditionalForbEndChars",
  "GetJapaneseCharSet", "GetJapaneseForbStartChars", "GetJapaneseForbEndChars",
  "GetKoreanCharSet", "GetKoreanForbStartChars", "GetKoreanForbEndChars",
  "GetThaiCharSet", "GetArabicCharSet",
  "GetOpenParenthesisChars", "GetCloseParenthesisChars", "GetArabicPunctuationChars",
}) do
  _G[name] = function() return "" end
end
