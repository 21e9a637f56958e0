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
  "·“”一三上下不与专丘业东丢两个中临为主举么义之乐九也习买乱了事二于五井些亡交享" ..
  "亮人亿什仅今仍从仓他付代以们件价任份伊伏休众会传伤伸但位低住体何余作你佳使例供依" ..
  "侦俄保信修倒做停像允先光克入全公兰关兵其具养内再冒写军农冰决冶冷冻净准减几凹出击" ..
  "分切列则创初删利别到制刷刻前剧剩剪割力功加务动助励势勾勿包化区十升半协单博卡卫危" ..
  "即卸厂原去叉及友双反发取受口另只可台右叶号司吃各合同名后向吗吞否吧含启告员命和咎" ..
  "品哈哪商器噬四回团困围图土在地场均坊坏坐块坚坠坡坦坩型埋城埚域基堆堡塔填境墙增声" ..
  "处备复外多够大天太失头夹奇奖套奥好妙始威子字存学它守安完官定实审室害家容宽密寒察" ..
  "寸对封射将小少尔尘尚就尺尽层屏屑展属山屹屿岛岩岭岸峡峰巅川巢工左巧巨己已巴币市布" ..
  "师带帧帮常幕干平并幻序库应店废度座延建开异弃式引弱弹强归当录形影役彼往待很徒得御" ..
  "德心必忘快怀态急性怪总恐恢恩息悉情惩意感慌慎戏成我或战所手打托扩扫扬找承把抓投抛" ..
  "护报抵抽拆拉拟拥择拯拿持指按挑挖挡挥捐损换据捷掉掌排掘接推掩描提援摇摧撑撞撤播操" ..
  "擎攀支收攻放效敌救教散数整文斗料断斯新方旁旅无日旧早时明易是显晋晚普暂暴更最有朋" ..
  "望期未本机杀权杆村束条来板极枚果枪柄某查标校样核格案档械检棋楼模次欢止正此步武死" ..
  "殊毁母每比毫民水求沉沙没治沿法波注泰洞活派测浪海涂消涨液深混添清渊渣港游湖湾溪满" ..
  "演漠激瀑火灯灰灵炉炮炸点炼烈烟烦烧烬焦焰然照熔熟燃燕爆版牙物特状猛率玩环现玻班理" ..
  "璃瓦生用田由甲电画界留疗痪瘫登白的盆盐监盘目盲直盾看真着睡石矿码研砧破础硬确碎碾" ..
  "磨示社祈祝祷离种科秒秘移稀程稍稳穴究空穿窗立站符第等筑简算管箱类红级线练组终经结" ..
  "绘给统继绪续维综编缘缩缺网罗罚置署美群翻老者而耗肖胁胜能脊脚自至致舱艰色艾节花苔" ..
  "茴草莎获菜萄营落葡藏虫虽蚀蛮行衔街衡补表被袭裂装西要视觉角解触言警计认让训记许论" ..
  "设证译试话询详语误说请诺读调谢谨谷败质购费资赖赛赠走起超越足跃路跳身车转轮轻载辑" ..
  "输边达过迎运近返还这进远连追退送适选逐途通速造遇避那部都配酸醒采里重野量钢钻铁铜" ..
  "铸铺销锁锈锋错锤键锻镇长门闭问间阔队阱防阵阶阻附降限除险陷随隐隙难集雪零雷雾需震" ..
  "霍霜霭静面音页项顺预领频题颜额颤风飞饭首香马驶驾验骑高鸣麦麻黄默鼠"
local CHINESE_TRADITIONAL_TEXT_CHARS =
  "·一三上下不丘丟並中主之九也乾亂了事二五井些亡交享亮人什今介仍他付代以件任份伊伏" ..
  "休伸但位低住何作你佳使來例供依俄保修倉個們倒做停偵備傳傷僅像價億儲允元先光克入內" ..
  "全兩公兵其具再冒冰冶冷凍凹出分切列初別利刪到制刻則前剩剪割創劇力功加助動務勝勢勵" ..
  "勾勿包化區十升半協博卡危即卸原去叉及友反取受口另只可台右司吃各合同名向吞否吧含告" ..
  "命和咎品哈員哪商問啟單嗎器噬四回困圍圖團土在地均坊坡坦坩型埋城域基堅堝堡報場塊塔" ..
  "塗填塵境墜增壞外多夠大天太失夾奇套奧好妙始威子字存學它守安完官定室害家容密寒察實" ..
  "審寫寬寸封射將專對小少尚就尺屑展層屬山屹岩岸峰島峽嶺嶼巔川巢工左巧巨己已巴市師帶" ..
  "常幕幣幫平幹幻幾序店度座庫廠廢延建式引弱強彈形影役彼往待很後徒得從復德心必忘快急" ..
  "性怪恐恢恩息悉情意感態慌慎應懲懷成我或戰戲所手打托找承把抓投抵抽拆拉拋拯拿持指按" ..
  "挑挖捐掃掉掌排掘採接控推掩描提揚換揮援損搖摧撐撞撤播擁擇擊擋操擎據擬擴攀支收攻放" ..
  "效救敗教散整敵數文料斯新斷方於旁旅日早明易是時晉晚普暫暴更替最會有朋望期未本村束" ..
  "東板枚果某查校核格案桿條械棄棋業極槍樂樓標模樣機檔檢權次歡止正此步武歸死殊殺毀母" ..
  "每比毫民水求決沉沒沙治沿法波注泰洞活派浪海消液淨淪深淵混清減渣測港游湖準溪滑滿演" ..
  "漠漲激瀑灣火灰炸為烈無焦焰然煉煙照煩熔熟燃燈燒燕營燼爆爐爾牆版牙牠物特狀猛獎獲率" ..
  "玩玻班現理璃環瓦生用田由甲留畫異瘓療癱登發白的盆盡監盤目盲直盾看真眾睡石研砧砲破" ..
  "硬碎確碼碾磨礎礦示社祈祝禦禱科秒秘移稀程稍種穩穴究空穿窗立站第等算管箱節築簡紀紅" ..
  "級終組結給統經綜維網緒線緣編練縮總繁繪繼續缺置罰署羅美群義習翻老者而耗聲肖能脅脊" ..
  "腳臨自至致與舉舊艙艱色艾花苔茴草莎萄落葉著葡藏蘭處號蝕螢蟲蠻行街衛衡表被裂補裝裡" ..
  "製複襲西要視覺角解觸言訂計訊訓記設許詢試話詳認語誤說調請論諾謝謹證警譯護讀讓谷買" ..
  "費資質賴購賽贈走起超越足路跳躍身車軍載輕輪輯輸轉農迎近返追退送逐途這通速造連進遇" ..
  "遊運過達遠適選遺避還邊那部都配酸醒里重野量銅銘鋒鋪鋼錄錘錯鍛鍵鎖鎮鏽鐵鑄鑽長門閉" ..
  "開間闊關阱防阻附降限陣除陷隊階隙隨險隱集雖雙離難雪零雷電需震霍霜霧靄靈靜面音頁項" ..
  "順預領頭題額顏類顫顯風飛飯養餘首香馬駕駛騎驗體高髮鬥鹽麥麻麼黃點鼠"
local JAPANESE_TEXT_CHARS =
  "々あいうえおかがきぎくぐけげこごさざしじすずせそぞただちっつづてでとどなにぬねの" ..
  "はばぱひびふぶへべほぼぽまみむめもゃやゆょよらりるれろわをんァアィイウェエォオカ" ..
  "ガキギクグケゲコサザシジスズセゼソタダチッツテデトドナニヌネノハバパヒビピフブプ" ..
  "ヘベペホボポマミムメモャヤュユョラリルレロワンヴ一上下不与世丘両中丸主乗了予事二" ..
  "亡交人今仕他付代令以仮仲件任企会伸位低住体何余作使供価俊保信修俺倉個倍倒値倹停健" ..
  "側備傷働像億元充先光入全公兵内再冒冷凍処出分切列初判別利到制刺削前剰割力功加助劫" ..
  "効動勝勢化北匹区医十半協印危即卵厚原厳去参友双反収取受口古可右号司各合同名向君含" ..
  "吹告周味命品員喪営器回囲固国土圧在地型埋域埠基報場塔塞塩境増壁壊士変外多夜大失奇" ..
  "奮女奴好妙始威子字存学孵守安完官定実室害家容寄密寵対封専射導少尽尾屈届屋展属層山" ..
  "岩岬岸峡峰島崩嵐巣左巧巨己巻市帰常幕平幸広度座庫廃延建引弧弱張強弾当形影役彼往待" ..
  "後徒得御復心必忘応快思急性恩息悔悩情想意愛感態慎慣成我戦戻所扉手打払扱抑投抗抜択" ..
  "抵押担拘拡拳持挙振捉捕掃掘採接描換援揺損搭撃撤操支攻放救敗数整敵文料斜断新方施旅" ..
  "族旗日早昇明易映時曲更書替最有望期未本材束来東板林枚果染根格械棄森検業極楼楽構槍" ..
  "様標横機欠次止正武歩歴死殊残殴殻毎毒比毯民気水氷永求汎決沈河治沿況波注泳洞活浮浴" ..
  "海消深添済減渡温測湾満源準溶溺滅滑漠潜潰澄火灰災炉炎無焦焼煙照熊熟熱燃爆爪片物牲" ..
  "特犠状狙猛獲率王現理璧環瓦生産用田由甲町画界畑番異疲痛療発登百的皆皮盆盤目直相真" ..
  "眠着矢知短石砂研砕砲破確磨礫示社祈票禁私科秒秘移種稼積穴究空突窓窟立第管節範築粉" ..
  "糸約納素紡細終組経結給絨統継続維線編練縛縦績繰罠置罰群義習翻翼老者耐聞職肩育能脅" ..
  "脱腰膚臓自致興般良色荷落蓄薄蘇虚虫蜃衆行街衛衝表被裂装補製複西要覆覇見規覚観解触" ..
  "言計討訓記設訳証評試詰詳認誘語説読誰調諸謝警護谷象負貫買資質購赤赦起超越足距路跳" ..
  "踏躍身車軍転軽辞農辺込近返迫追退送逃逆這通速造連進遅遊運過道達違遠適遮選避還郊部" ..
  "都配酬酸重野量針鉄鋳鋼錬録鍛鎖鏡長門閉開間関闘防阻降限除陥陸険隊障隠隣集離難雨雲" ..
  "雷電震霞青静非面音響順頑頭顔類飛食飲養駄騎験骸高鮮鳥"
local KOREAN_TEXT_CHARS =
  "가각간갇갈감갑값갔강갖같갚개거건걸검겁것게겠겨격견결겼경계고곡곧골곳공곶과곽관광" ..
  "괴교구국군굳굴균그극근글금급기긴길김깁깃깊까깐깔깥깨깹꺼껍껏께껴꽁꽂꽉꾸꾼꿉끄끈" ..
  "끊끌끔끕끝끼낌나낙난날남납낫났낭낮낯내낸낼냅냈냉냐너넌널넓넘넣네넨넬녀노녹논놀놈" ..
  "농높놓누눈눌뉴느는늘능니닌닐님닛닝다닥단닫달당닿대더덕던덤덩덮데델도독돈돌동돼됐" ..
  "되된될됨됩두둔둘둡둥뒤듄드득든들듭듯등디딛딜딧딪따딱땅때땜떠떨떻떼또뚫뛰뜨뜰라락" ..
  "란람랍랑래랜램랫량러럭런럼럿레렉렌렐려력련렬렸령로록론롤롭롯뢰료루룩룬뤄류륙률르" ..
  "른를름릅릉리릭린릴림립마막만많말맑맙망맞맡매맨맹머먹먼멀멈멍메멜며면명몇모목몰몸" ..
  "못묘무묵문묻물뭐뭔뭘뮤뮬므미민밀밍밑바박밖반받발밝밟밤방밭배백버번벌범벗베벡벨벼" ..
  "벽변별볍병볕보복본볼봇봉봤부분불붉붙브븐블비빈빌빔빕빗빙빚빛빠빨빼뺀뽑뿐사삭산살" ..
  "삼상새색생샬서석선설섬섯성세센셀셔션셨소속손솔솜송쇄쇠쇼수순술숨숫숲쉬스슨슬습승" ..
  "시식신실심십싸쌉쌍쌓써썼쏩쏴쓰쓸씌씨씩아악안앉않알암압았앞애액앱앴야약양어억언얻" ..
  "얼엄업없엇었에엔엘엠여역연열염엽였영옆예오온올옮옴옵와완왔왕외왼요욕용우운울움웁" ..
  "웃웅워웍원웰웹위윅윈유율융으은을음응의이익인일읽잃임입있잉자작잔잘잠잡장재잿저적" ..
  "전절점접정제젝져졌조족존좀종좋좌죠주죽준줄줍중줘즈즉증지직진질짐집짓짜짝짧째쪽쫓" ..
  "찌찔차착찬참찼창찾채챔처철첨첫청체쳐초촉총최추축춘출춤춥충춰취츠측층치친칠침칩칫" ..
  "카칼캐캠커컨컸케켓켜켰코콘콜쿼퀸퀼크큰클큼키킨킬킵타탁탄탈탑탓탕태택탤탭탱터턴텅" ..
  "테텐템텨텼토톤톨톱통퇴투툰튜트특튼틀티틱팀팁파판패퍼펀펄페펜펠펴편펼평폐포폭폴표" ..
  "풀품풍프플피필핑하학한할함합항해핵했행향허험헤혀현협혔형호혼홀화확환활황회획횟효" ..
  "후훈휴흔흘흠흥희히힌힘"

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
-- Every table repeats the lines of the pilot who speaks German as they are, so the Thai and
-- Arabic faces draw the German letters too.
local GERMAN_LETTERS = "äöüÄÖÜß"
function GetThaiCharSet()
  return ASCII .. Range(0x0E01, 0x0E3A) .. Range(0x0E3F, 0x0E5B) .. GERMAN_LETTERS
end
-- The letters and their presentation forms, which the shaping of Arabic text produces.
function GetArabicCharSet()
  return ASCII .. "،؛؟" .. Range(0x0621, 0x0652) .. Range(0x0660, 0x0669) ..
         Range(0xFE70, 0xFE74) .. Range(0xFE76, 0xFEFC) .. GERMAN_LETTERS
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
