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
  "々あいうえおかがきぎくぐけげこごさざしじすずせそただちっつづてでとどなにねのはば" ..
  "ぱひびふぶへべぼまみむめもやゆょよらりるれろわをんァアィイウェエォオカガキギクグ" ..
  "ケゲコサザシジスズセソタダチッツテデトドナニヌネノハバパヒビピフブプヘベペホボポ" ..
  "マミムメモャヤュユョラリルレロワンヴ一上下不丘中乗了予事亡交人今仕他付令以仮件任" ..
  "企会伸低体何作使俊保修倉倒値倹健備傷働像億元充先光入全公兵内再冒冷凍出分切列初判" ..
  "別利制削前割力加助効動勝化北匹区十半協印危原去参友反収取受口古可右号司各合同名向" ..
  "君含告味品員喪営器回国土在地型埋域埠基報場塩境増壁壊士変外多夜大失奇奴好妙始威子" ..
  "字存学守安完官定実室害家容寄密対封専射導少尽尾屈届展属山岩岬岸峡峰島崩嵐巣左巧己" ..
  "市常平幸広度座庫廃建引弱強弾当形役往待後徒得御復心必忘快思性恩悩情想意感態慎成我" ..
  "戦戻所手打抜択押担拡持挙振捕掘採接描換援揺損搭撃撤操支攻放救敗数整敵文料斜断新方" ..
  "旅族日早昇明易映時曲更書替最望期未本材束来枚果根格械棄検業極楼楽構槍標横機次止武" ..
  "歩死殊残殻毎比民気水氷永求汎決河治沿況注洞活海消深添済減渡測湾満準溶滅漠潜潰火灰" ..
  "炉炎無焦焼煙照熊熟熱燃爆片物牲特犠状猛獲率現理璧環生用田由甲町画界畑番異痛発登的" ..
  "皆皮盆目直眠着知石砂研砕砲破確示社祈禁私科秒秘移種稼穴究空突窟立第管節築約納素細" ..
  "終組経結統継続線編練縛縦績繰罠置罰群義習翻老者耐能脅脱膚自般良色荷落蓄薄蜃行街衛" ..
  "衝表裂装製複要見規覚観解触言計訓記設訳証評試詳認語説読誰調諸謝警護谷象買資質購赤" ..
  "赦起超越足距路身車軍転軽辞農辺込近返迫追退送通速造連進遅遊運過道達遠適選避郊部都" ..
  "配酬酸重量鉄鋳鋼錬録鍛鎖長閉開間関闘防阻降限除陥険隊障隠集離難雷電震霞非面音順頑" ..
  "頭類飛食飲養駄騎験高"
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
