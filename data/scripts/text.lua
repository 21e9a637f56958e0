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

-- GetTimeString(language, hours, minutes, seconds): a play time as the menus show it, from
-- the text "Time_Format" of the current language ($1 hours, $2 minutes, $3 two-digit seconds).
function GetTimeString(language, hours, minutes, seconds)
  return GetText("Time_Format", hours, minutes, seconds)
end

function GetDialogText(key)
  return GetText(key)
end

function IsText(key)
  return IsLocalizedText ~= nil and IsLocalizedText(tostring(key)) == true
end

-- Character sets, UTF-8. The Latin set is printable ASCII plus the typographic punctuation
-- our English texts may use, the letters of a pilot who speaks German, and those of the
-- languages' own names on the language buttons that are written in Latin or Cyrillic letters. The sets of the
-- other languages are what their bitmap faces hold (tools/fontgen draws the same characters):
-- printable ASCII, every character of the language's own tables, and for Thai and Arabic their
-- whole blocks.
local function PrintableAscii()
  local chars = {}
  for code = 32, 126 do
    chars[#chars + 1] = string.char(code)
  end
  return table.concat(chars)
end

-- The UTF-8 text of the code points first to last.
local function Range(first, last)
  local chars = {}
  for code = first, last do
    if code < 0x800 then
      chars[#chars + 1] = string.char(0xC0 + math.floor(code / 64), 0x80 + code % 64)
    else
      chars[#chars + 1] = string.char(0xE0 + math.floor(code / 4096),
                                      0x80 + math.floor(code / 64) % 64, 0x80 + code % 64)
    end
  end
  return table.concat(chars)
end

local ASCII = PrintableAscii()
-- Besides the characters of the English texts, what the on-screen keyboard types: its symbols
-- and accented letters in both cases (the Latin faces draw all of them).
local LATIN_CHARS = ASCII .. "‘’“”–—…•°×äöüÄÖÜßãçéêñРийксу"
  .. "¡¿€ºª´àáâèëìíîïòóôùúûýÿÀÁÂÃÇÈÉÊËÌÍÎÏÑÒÓÔÙÚÛÝŸ"
local CJK_PUNCTUATION = "、。，．・：；？！ー「」『』（）【】〈〉《》～…"

-- Every character of the tables in localization/<language folder>/.
local CHINESE_TEXT_CHARS =
  "中人体作关出制加单吗告员困完定就戏成择文新无普极案档游确简统继续要言警计语载退选" ..
  "通闭难项"
local CHINESE_TRADITIONAL_TEXT_CHARS =
  "中人作入告員單嗎困完定就成戲擇文新普案極檔無確簡統繁繼續製要言計語警載通遊選閉開" ..
  "關離難項體"
local JAPANESE_TEXT_CHARS =
  "あいうえかがきくぐけこさしじすせそただちっつづてでとなにのはばぱびべまみもよらりるれ" ..
  "ろをんァアィイウェエォオカキギクグケゲコサシジスズセソタダチッツテデトドナニヌノハバ" ..
  "パヒビピフブプヘベペホボマミムメモャヤュユョラリルレロンヴ上下不中了人以伸体作使俊修" ..
  "値倹先入全初制削前力効動受号名告器回基増変外多大始字守安完定実屈己度座建引強後復戦択" ..
  "拡持振揺撃操数整文日早明時更最本果楽標機武殻毎気決減炎熟物率用甲画痛皮破確示移約終経" ..
  "結統続練績者膚自行表装要言計記認語読調警護買足距込追速連選部酸重量鉄閉開間闘防限除隊" ..
  "離電面音頑飲験"
local KOREAN_TEXT_CHARS =
  "게겠경계고공국기까는니닫러려로료보불새선션속쉬습시실어언업없오옵완움음임작적제종" ..
  "중진택통평프필하한합확"

-- Lines may not start with closing punctuation nor end with opening punctuation.
local CJK_FORBIDDEN_START = "!%),.:;?]}、。，．・：；？！ー」』）】〉》～…ぁぃぅぇぉっゃゅょァィゥェォッャュョ"
local CJK_FORBIDDEN_END = "([{「『（【〈《"

function GetCharSet()
  return LATIN_CHARS
end

function GetChineseCharSet() return ASCII .. CJK_PUNCTUATION .. CHINESE_TEXT_CHARS end
function GetChineseTraditionalCharSet()
  return ASCII .. CJK_PUNCTUATION .. CHINESE_TRADITIONAL_TEXT_CHARS
end
function GetJapaneseCharSet() return ASCII .. CJK_PUNCTUATION .. JAPANESE_TEXT_CHARS end
function GetKoreanCharSet() return ASCII .. CJK_PUNCTUATION .. KOREAN_TEXT_CHARS end
function GetThaiCharSet() return ASCII .. Range(0x0E01, 0x0E3A) .. Range(0x0E3F, 0x0E5B) end
-- The letters and their presentation forms, which the shaping of Arabic text produces.
function GetArabicCharSet()
  return ASCII .. "،؛؟" .. Range(0x0621, 0x0652) .. Range(0x0660, 0x0669) ..
         Range(0xFE70, 0xFE74) .. Range(0xFE76, 0xFEFC)
end

for _, language in ipairs({ "Chinese", "ChineseTraditional", "Japanese", "Korean" }) do
  _G["Get" .. language .. "ForbStartChars"] = function() return CJK_FORBIDDEN_START end
  _G["Get" .. language .. "ForbEndChars"] = function() return CJK_FORBIDDEN_END end
end

-- Bracket pairs: the n-th opening bracket goes with the n-th closing one.
function GetOpenParenthesisChars() return "([{（「『【〈《" end
function GetCloseParenthesisChars() return ")]}）」』】〉》" end
-- Punctuation that takes the direction of the Arabic text around it.
function GetArabicPunctuationChars() return ".,:;!?\"'()[]{}«»-،؛؟" end

-- What the people of a building call out when it is smoked, frozen, shielded, threatened or
-- hit: the texts "Population_<key>_1", "Population_<key>_2"... of the population table. With
-- a count, up to that many of them as a list; without one, one of them. A key without texts
-- answers with the key itself.
function GetPopulationTexts(key, count)
  local texts = {}
  local i = 1
  while IsText("Population_" .. key .. "_" .. i) do
    texts[#texts + 1] = GetText("Population_" .. key .. "_" .. i)
    i = i + 1
  end
  if #texts == 0 then
    texts[1] = tostring(key)
  end
  if count then
    local list = {}
    for n = 1, math.min(count, #texts) do
      list[n] = texts[n]
    end
    return list
  end
  return texts[random_int(#texts) + 1]
end
