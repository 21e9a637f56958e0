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
-- The Latin letters a player may type into a name (Latin-1 Supplement and Latin Extended-A):
-- every language's faces draw them.
local TYPED_LATIN = Range(0x00A0, 0x017F)
-- Besides the characters of the English texts, what the on-screen keyboard types: its symbols
-- and accented letters in both cases (the Latin faces draw all of them).
local LATIN_CHARS = ASCII .. "‘’“”–—…•°×äöüÄÖÜßãçéêñРийксу"
  .. "¡¿€ºª´àáâèëìíîïòóôùúûýÿÀÁÂÃÇÈÉÊËÌÍÎÏÑÒÓÔÙÚÛÝŸ" .. TYPED_LATIN
local CJK_PUNCTUATION = "、。，．・：；？！ー「」『』（）【】〈〉《》～…"

-- Every character of the tables in localization/<language folder>/.
local CHINESE_TEXT_CHARS =
  "·äü“”一七三上下不与专且世丘业东丝丢两丧个中临为主举么义之乌乐乔九也习买乱了" ..
  "事二于云五井些亡交享亮人亿什仅今仍从仓他仗付代以们件价任份伊伍伏休众会传伤伦伯伸" ..
  "但位低住体何余作你佩佳使例供依侦侧便俄保信俭修倍倒倦做停傲像儿允先光克免入全公兰" ..
  "共关兵其具养兼内再冒写军农冠冰冲决况冶冷冻净准减几凯凹出击凿刃分切列则刚创初删利" ..
  "别到制刷刺刻前剥剧剩剪割力办功加务动助励势勇勾勿包化匠区医十升半协单博卡卢卫危即" ..
  "却卵卸厂厄历压厚原去参又叉及友双反发取受变口另只可台右叶号司吃各合同名后吐向吗君" ..
  "吞否吧含启告员周呼命和咎品哈响哨哪商喷嗡器噬四回因团困围固图土在地场均坊坏坐坑块" ..
  "坚坠坡坦坩型垒埃埋城埚域基堆堡堵塌塔塞填境墙增墟壁壮声壳处备复外多够大天太夫失头" ..
  "夸夹夺奇奋奎奖套奥女她好如妙妮姆始威娅娜嫁子孔字存学孵它守安完官定宜实审室害家容" ..
  "宽密寒察寸对封射将小少尔尖尘尚就尺尼尽尾局层居屏屑展属履山屹屿岛岩岭岸峡峰崭巅川" ..
  "巢工左巧巨差己已巴币市布师帜带帧帮常幕干平并幻序库应店废度座庭延建开异弃弄式引弗" ..
  "弧弱弹强归当录形影役彼往径待很徒得御德心必忘快怀态怎急性怪总恐恢恩息悉悔悬情惊惕" ..
  "惩想愈意感慌慎戈戏成我或战戴户房所手才打托扩扫扬找承技把抓投抛抢护报抵抽拆拉拟拥" ..
  "择拯拳拿持挂指按挑挖挡挥挨振挺捐损捡换据捷掉掌排掘接控推掩掷描提援搞搭摆摇摧摸撑" ..
  "撕撞撤播撼操擎攀支收改攻放效敌救教散数整文斗料斥断斯新方旁旅旗无日旦旧早时明易是" ..
  "显晋晚普智暂暴更替最有朋服望期未本朱机杀权杆村杜束条来板极林枚果枪柄某染查标校样" ..
  "核根格案档械检棋森楚楼槽模次欢欲止正此步武死殊残毁母每毒比毕毫毯民气水永求池沃沉" ..
  "沙没治沾沿法波注泰泳泽洛洞活派测浪浮海涂消涉涨液深混淹添清渊渣港游湖湾源溪溺滑满" ..
  "漂演漠激瀑火灭灯灰灵灾炉炬炮炸点炼烂烈烟烦烧烬热焦焰然照熔熟燃燕爆爪爬片版牌牙物" ..
  "特犯状狠猛率王玛玩环现玻班理瑕瑞璃瓦生用田由甲电画界留疏疗疫疲疾痛痪瘫登白百的皮" ..
  "盆盐监盖盘目盲直相盾看真着睐睡瞄瞪矢知短石矿码研砧破础硬确碍碎碾磨示社祈祖祝神票" ..
  "祷离秋种科秒秘移稀程稍稳穴究空穿窗立站竹符笨第等筑简算管箭箱米类粉糙系素索紧累繁" ..
  "红约级纳线练组终经结绘给绝统继绪续维综编缘缠缩缺网罗罚置署美群翅翻老者而耗联肉肖" ..
  "股肩肾胁背胜能脉脊脚脱腺腾膀自至致舱艰色艾节芙芬花苔英范茴草荡药荷莉莎莫莱获菜萄" ..
  "萤营萨落葡董蒂蓝藏虚虫虽蚀蛛蛮蜂蜘蝎行衍衔街衡补表被袭裂装西要见视览觉角解触言警" ..
  "计认让训记许论设证识译试话询该详语误说请诺读谁调谢谨谷貂贝败质购贯费资赖赛赠赢走" ..
  "起超越足跃跋跑跟路跳踩身车转轮轰轻载较辑输边达迁过迎运近返还这进远连迫追退送适逃" ..
  "逆选逐途通逞速造遇道遭避那邻部都配酸醒采里重野量针钢钩钳钻铁铜铸铺销锁锈锋错锤键" ..
  "锻镇镜长门闪闭问间阔队阱防阵阶阻阿附陆降限除险陷隆随隐隙障难雅集雕雨雪零雷雾需震" ..
  "霍霜霭青静非靠面韦韧音页项顺须预领频题颜额颤风飞饭首香马驱驶驾验骑骸高魂鲁鸟鸣麦" ..
  "麻黄黑默鼓鼠齐齿" ..
  "借卷席悄曲术逼"
local CHINESE_TRADITIONAL_TEXT_CHARS =
  "·äü一七三上下不且世丘丟並中主之九也乾亂了事二五井些亡交享亮人什今介仍他仗付代" ..
  "以件任份伊伍伏休伯伸但位低住何作你佩佳使來例供依便俄保修倉個倍們倒倦倫做停側偵備" ..
  "傲傳傷僅像價億儉儲允元先光克免兒入內全兩公共兵其具兼再冒冠冰冶冷凍凱凹出刃分切列" ..
  "初別利刪到制刺刻則前剛剝剩剪割創劇力功加助勇動務勝勢勵勾勿包化匠區十升半協博卡危" ..
  "即卵卸卻厄厚原去參又叉及友反取受口另只可台右司吃各合同名吐向君吞否吧含告周呼命和" ..
  "咎品哈員哨哪商問啟喪喬單嗎嗡器噬噴四回因困固圍圖團土在地均坊坐坑坡坦坩型埃埋城域" ..
  "基堅堝堡報場堵塊塌塔塗塞填塵境墜增墟壁壓壘壞壯外多夠大天太夫失夸夾奇奎套奧奪奮女" ..
  "她好如妙妮姆始威娜婭嫁子孔字存孵學它守安完官定宜室害家容密寒察實審寫寬寸封射將專" ..
  "對小少尖尚就尺尼尾局居屏屑展層履屬山屹岩岸峰島峽嶄嶺嶼巔川巢工左巧巨差己已巴市布" ..
  "師帶常幕幟幣幫平幹幻幾序店度座庫庭廠廢延建弄式引弗弧弱強彈形影役彼往待很後徑徒得" ..
  "從復德心必忘快怎急性怪恐恢恩息悉悔情惕想意感態慌慎應懲懷戈成我或戰戲戴戶房所手才" ..
  "打托找承技把抓投抵抽拆拉拋拯拳拿持指按挑挖挨振挺捐掃掉掌排掘掛採接控推掩描提揚換" ..
  "揮援損搖搞搭搶摧摸撐撕撞撤播撼撿擁擇擊擋操擎據擬擲擴擺攀支收改攻放效救敗教散整敵" ..
  "數文料斥斯新斷方於旁旅旗日旦早明易是時晉晚普智暫暴更替最會有朋服望期未本朱村杜束" ..
  "東板林枚果某染查校核根格案桿條械棄棋森楚業極槍槽樂樓標模樣機檔檢權次欲歡止正此步" ..
  "武歷歸死殊殘殺殼毀母每毒比毫毯民氣水永求池決沃沉沒沙治沾沿況法波注泰泳洛洞活派浪" ..
  "浮海消涉液淨淪深淵混淹清減渣測港游湖源準溪溺滅滑滿漂演漠漲澤激瀑灣火灰災炬炸為烈" ..
  "烏無焦焰然煉煙照煩熔熟熱燃燈燒燕營燼爆爐爛爪爬爾牆片版牌牙牠物特犯狀狠猛獎獲率王" ..
  "玩玻班現理瑕瑞瑪璃環瓦生用田由甲界留畢畫異疏疫疲疾痛瘓療癒癱登發白百的皮盆盡監盤" ..
  "盧目盲直相盾看真眾睞睡瞄瞪矢知短石研砧砲破硬碎確碼碾磨礎礙礦示社祈祖祝神票禦禱秋" ..
  "科秒秘移稀程稍種穩穴究空穿窗立站竹符笨第等算管箭箱節範築簡米粉糙系紀約紅納級素索" ..
  "累終組結絕給統絲經綜維網緊緒線緣編練縮總繁繪繼續纏缺置罰署羅美群義翅習翻老者而耗" ..
  "聯聲肉肖股肩背能脅脈脊脫腎腳腺膀臨自至致與舉舊艙艱色艾芙芬花苔英茴草荷莉莎莫萄萊" ..
  "落葉著葡董蒂蓋蕩薩藍藏藥蘭處虛號蛛蜂蜘蝕螢蟲蠍蠻行衍街衛衝衡表被裂補裝裡製複襲西" ..
  "要見視覺覽角解觸言訂計訊訓記設許詢試話該詳認語誤說誰調請論諾謝謹證識警譯護讀變讓" ..
  "谷貂貝貫買費資質賴購賽贈贏走起超越足跋跑跟路跳踩躍身車軍較載輕輪輯輸轉轟辦農迎近" ..
  "返迫追退送逃逆透逐途這通逞速造連進遇遊運過道達遠適遭遷選遺避還邊那部都鄰配酸醒醫" ..
  "里重野量鉗鉤銅銘鋒鋪鋼錄錘錯鍛鍵鎖鎮鏡鏽鐵鑄鑽鑿長門閃閉開間闊關阱防阻阿附降限陣" ..
  "除陷陸隆隊階隙障隨險隱隻雅集雖雙離難雨雪雲零雷電需震霍霜霧靄靈青靜非靠面韋韌音響" ..
  "頁項順須預領頭題額顏類顫顯風飛飯養餘首香馬駕駛騎騰驅驗驚骸體高髮鬥魂魯鳥鳴鵰鹽麥" ..
  "麻麼黃黑點鼓鼠齊齒" ..
  "席悄捲曲藉術逼"
local JAPANESE_TEXT_CHARS =
  "々あいうえおかがきぎくぐけげこごさざしじすずせそぞただちっつづてでとどなにぬねの" ..
  "はばぱひびふぶへべほぼぽまみむめもゃやゆょよらりるれろわをんァアィイウェエォオカ" ..
  "ガキギクグケゲコゴサザシジスズセゼソタダチッツテデトドナニネノハバパヒビピフブプ" ..
  "ヘベペホボポマミムメモャヤュユョヨラリルレロワンヴ一上下不与世丘両中丸主乗了予事" ..
  "二亡交人今仕他付代令以仮仲件任企会伸位低住体何余作使供価俊保信修俺倉個倍倒値倹停" ..
  "健側備傷働像億元充先光入全公兵内再冒冷凍処出分切列初判別利到制刺削前剰割力功加助" ..
  "劫効動勝勢化北匹区医十半協印危即卵厚原厳去参友双反収取受口古可右号司各合同名向君" ..
  "含吹告周味命品員喪営器回囲固国土圧在地型埋域埠基報場塔塞塩境増壁壊士変外多夜大失" ..
  "奇奮女奴好妙始威子字存学孵守安完官定実室害家容寄密寵対封専射導少尽尾屈届屋展属層" ..
  "山岩岬岸峡峰島崩嵐巣左巧巨己巻市帰常幕平幸広度座庫廃延建引弧弱張強弾当形影役彼往" ..
  "待後徒得御復心必忘応快思急性恩息悔悩情想意愛感態慎慣成我戦戻所扉手打払扱抑投抗抜" ..
  "択抵押担拘拡拳持挙振捉捕掃掘採接描換援揺損搭撃撤操支攻放救敗数整敵文料斜断新方施" ..
  "旅族旗日早昇明易映時曲更書替最有望期未本材束来東板林枚果染根格械棄森検業極楼楽構" ..
  "槍様標横機欠次止正武歩歴死殊残殴殻毎毒比毯民気水氷永求汎決沈河治沿況波注泳洞活浮" ..
  "浴海消深添済減渡温測湾満源準溶溺滅滑漠潜潰澄火灰災炉炎無焦焼煙照熊熟熱燃爆爪片物" ..
  "牲特犠状狙猛獲率王現理璧環瓦生産用田由甲町画界畑番異疲痛療発登百的皆皮盆盤目直相" ..
  "真眠着矢知短石砂研砕砲破確磨礫示社祈票禁私科秒秘移種稼積穴究空突窓窟立第管節範築" ..
  "粉糸約納素紡細終組経結給絨統継続維線編練縛縦績繰罠置罰群義習翻翼老者耐聞職肩育能" ..
  "脅脱腰膚臓自致興般良色荷落蓄薄蘇虚虫蜃衆行街衛衝表被裂装補製複西要覆覇見規覚観解" ..
  "触言計討訓記設訳証評試詰詳認誘語説読誰調諸謝警護谷象負貫買資質購赤赦起超越足距路" ..
  "跳踏躍身車軍転軽辞農辺込近返迫追退送逃逆這通速造連進遅遊運過道達違遠適遮選避還郊" ..
  "部都配酬酸重野量針鉄鋳鋼錬録鍛鎖鏡長門閉開間関闘防阻降限除陥陸険隊障隠隣集離難雨" ..
  "雲雷電震霞青静非面音響順頑頭顔類飛食飲養駄騎験骸高鮮鳥" ..
  "段陰"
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
  "후훈휴흔흘흠흥희히힌힘" ..
  "윗칸틈"

-- Lines may not start with closing punctuation nor end with opening punctuation.
local CJK_FORBIDDEN_START = "!%),.:;?]}、。，．・：；？！ー」』）】〉》～…ぁぃぅぇぉっゃゅょァィゥェォッャュョ"
local CJK_FORBIDDEN_END = "([{「『（【〈《"

function GetCharSet()
  return LATIN_CHARS
end

function GetChineseCharSet()
  return ASCII .. TYPED_LATIN .. CJK_PUNCTUATION .. CHINESE_TEXT_CHARS
end
function GetChineseTraditionalCharSet()
  return ASCII .. TYPED_LATIN .. CJK_PUNCTUATION .. CHINESE_TRADITIONAL_TEXT_CHARS
end
function GetJapaneseCharSet()
  return ASCII .. TYPED_LATIN .. CJK_PUNCTUATION .. JAPANESE_TEXT_CHARS
end
function GetKoreanCharSet()
  return ASCII .. TYPED_LATIN .. CJK_PUNCTUATION .. KOREAN_TEXT_CHARS
end
-- Every table repeats the lines of the pilot who speaks German as they are, so the Thai and
-- Arabic faces draw the German letters too.
local GERMAN_LETTERS = "äöüÄÖÜß"
function GetThaiCharSet()
  return ASCII .. TYPED_LATIN .. Range(0x0E01, 0x0E3A) .. Range(0x0E3F, 0x0E5B) .. GERMAN_LETTERS
end
-- The letters and their presentation forms, which the shaping of Arabic text produces.
function GetArabicCharSet()
  return ASCII .. TYPED_LATIN .. "،؛؟" .. Range(0x0621, 0x0652) .. Range(0x0660, 0x0669) ..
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
