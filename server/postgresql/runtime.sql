-- Zebonne's runtime library for a PostgreSQL store: the hospital server's built-in functions with
-- the embedded store's rules, for the SQL the client's commands are turned into. Installs into the
-- schema zeb; every statement can run again on a database that has it.
--
-- How the client's types are kept on PostgreSQL:
--   varchar(n), nvarchar(n)   varchar(n)
--   char(n), nchar(n)         char(n)
--   text, ntext               text
--   int                       integer
--   bigint                    bigint
--   smallint, tinyint         smallint
--   bit                       smallint (0 or 1)
--   money                     numeric(19,4)
--   smallmoney                numeric(10,4)
--   decimal(p,s), numeric     numeric(p,s)
--   float                     double precision
--   real                      real
--   datetime                  timestamp(3) without time zone
--   smalldatetime             timestamp(0) without time zone
--
-- A function raises the client's errors as 'ZEB:<number>:<text>' (SQLSTATE P0001), read back by
-- the session as that number and text.
--
-- Functions whose body is one expression that cannot fail are LANGUAGE sql and left without STRICT,
-- so that the planner inlines them (and an index on zeb.tsql_key(col) matches the query's
-- zeb.tsql_key(col)). A function that can raise an error is plpgsql: the planner never folds a
-- raising branch of it into an error for a row that would not have met it.
--
-- Texts are compared, grouped and indexed by zeb.tsql_key(text) under COLLATE "C":
--   CREATE INDEX ... ON t ((zeb.tsql_key(col) COLLATE "C"));
--   ... WHERE zeb.tsql_key(col) COLLATE "C" = zeb.tsql_key($1)
--   ... WHERE zeb.tsql_key(col) COLLATE "C" >= zeb.tsql_like_lo($1)
--         AND zeb.tsql_key(col) COLLATE "C" < zeb.tsql_like_hi($1) AND zeb.tsql_like(col, $1)
--
-- Not here, because PostgreSQL has them or they mean nothing on it:
--   NEWID()                                     upper(gen_random_uuid()::text)
--   @@ROWCOUNT, SCOPE_IDENTITY(), @@TRANCOUNT   the caller's own (GET DIAGNOSTICS, RETURNING, its
--                                               transaction depth)
--   ABS, FLOOR, CEILING, SIGN                   PostgreSQL's abs, floor, ceil, sign
--   string concatenation                        ||
--
-- Where PostgreSQL cannot give the embedded store's result:
--   - A character beyond U+FFFF is one character here and two in the embedded store (which counts
--     UTF-16 units): LEN, LEFT, RIGHT, SUBSTRING, CHARINDEX, REVERSE and LIKE's _ count it once.
--     ASCII gives its first unit, as the embedded store does.
--   - CHAR(0) is a text holding one NUL character in the embedded store; PostgreSQL's texts cannot
--     hold NUL, so zeb.tsql_char(0) is the empty text.
--   - smallmoney: the embedded store keeps any money value in a smallmoney; numeric(10,4) refuses
--     one of a million or more, here with the money overflow error (8115).
--   - CAST to real of a value beyond real's range is infinity in the embedded store and an error
--     (8115) here.

CREATE SCHEMA IF NOT EXISTS zeb;

-- ---- errors

CREATE OR REPLACE FUNCTION zeb.tsql_raise(number integer, message text) RETURNS void
LANGUAGE plpgsql VOLATILE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION USING MESSAGE = 'ZEB:' || number || ':' || message;
END $$;

-- ---- letter case
-- The store's case folding (Unicode simple case folding, as Qt 6 gives it), character for
-- character; texts of plain ASCII take the quick road. The tables of this section (folding,
-- upper and lower case, with the few characters whose capital is two) are the client's Qt's:
-- tests/db/test_pg_runtime.cpp compares them with Qt's for every character up to U+1FFFF.

-- Texts beyond ASCII, through the table below: a function the planner does not inline (plpgsql),
-- so that a query's plan carries a call, not the table, and is made quickly.
CREATE OR REPLACE FUNCTION zeb.tsql_fold_table(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    RETURN translate(t, 'ABCDEFGHIJKLMNOPQRSTUVWXYZµÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŸŹŻŽſƁƂƄƆƇƉƊƋƎƏƐƑƓƔƖƗƘƜƝƟƠƢƤƦƧƩƬƮƯƱƲƳƵƷƸƼǄǅǇǈǊǋǍǏǑǓǕǗǙǛǞǠǢǤǦǨǪǬǮǱǲǴǶǷǸǺǼǾȀȂȄȆȈȊȌȎȐȒȔȖȘȚȜȞȠȢȤȦȨȪȬȮȰȲȺȻȽȾɁɃɄɅɆɈɊɌɎͅͰͲͶͿΆΈΉΊΌΎΏΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫςϏϐϑϕϖϘϚϜϞϠϢϤϦϨϪϬϮϰϱϴϵϷϹϺϽϾϿЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯѠѢѤѦѨѪѬѮѰѲѴѶѸѺѼѾҀҊҌҎҐҒҔҖҘҚҜҞҠҢҤҦҨҪҬҮҰҲҴҶҸҺҼҾӀӁӃӅӇӉӋӍӐӒӔӖӘӚӜӞӠӢӤӦӨӪӬӮӰӲӴӶӸӺӼӾԀԂԄԆԈԊԌԎԐԒԔԖԘԚԜԞԠԢԤԦԨԪԬԮԱԲԳԴԵԶԷԸԹԺԻԼԽԾԿՀՁՂՃՄՅՆՇՈՉՊՋՌՍՎՏՐՑՒՓՔՕՖႠႡႢႣႤႥႦႧႨႩႪႫႬႭႮႯႰႱႲႳႴႵႶႷႸႹႺႻႼႽႾႿჀჁჂჃჄჅჇჍᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈᲐᲑᲒᲓᲔᲕᲖᲗᲘᲙᲚᲛᲜᲝᲞᲟᲠᲡᲢᲣᲤᲥᲦᲧᲨᲩᲪᲫᲬᲭᲮᲯᲰᲱᲲᲳᲴᲵᲶᲷᲸᲹᲺᲽᲾᲿḀḂḄḆḈḊḌḎḐḒḔḖḘḚḜḞḠḢḤḦḨḪḬḮḰḲḴḶḸḺḼḾṀṂṄṆṈṊṌṎṐṒṔṖṘṚṜṞṠṢṤṦṨṪṬṮṰṲṴṶṸṺṼṾẀẂẄẆẈẊẌẎẐẒẔẛẞẠẢẤẦẨẪẬẮẰẲẴẶẸẺẼẾỀỂỄỆỈỊỌỎỐỒỔỖỘỚỜỞỠỢỤỦỨỪỬỮỰỲỴỶỸỺỼỾἈἉἊἋἌἍἎἏἘἙἚἛἜἝἨἩἪἫἬἭἮἯἸἹἺἻἼἽἾἿὈὉὊὋὌὍὙὛὝὟὨὩὪὫὬὭὮὯᾈᾉᾊᾋᾌᾍᾎᾏᾘᾙᾚᾛᾜᾝᾞᾟᾨᾩᾪᾫᾬᾭᾮᾯᾸᾹᾺΆᾼιῈΈῊΉῌῘῙῚΊῨῩῪΎῬῸΌῺΏῼΩKÅℲⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫⅬⅭⅮⅯↃⒶⒷⒸⒹⒺⒻⒼⒽⒾⒿⓀⓁⓂⓃⓄⓅⓆⓇⓈⓉⓊⓋⓌⓍⓎⓏⰀⰁⰂⰃⰄⰅⰆⰇⰈⰉⰊⰋⰌⰍⰎⰏⰐⰑⰒⰓⰔⰕⰖⰗⰘⰙⰚⰛⰜⰝⰞⰟⰠⰡⰢⰣⰤⰥⰦⰧⰨⰩⰪⰫⰬⰭⰮⰯⱠⱢⱣⱤⱧⱩⱫⱭⱮⱯⱰⱲⱵⱾⱿⲀⲂⲄⲆⲈⲊⲌⲎⲐⲒⲔⲖⲘⲚⲜⲞⲠⲢⲤⲦⲨⲪⲬⲮⲰⲲⲴⲶⲸⲺⲼⲾⳀⳂⳄⳆⳈⳊⳌⳎⳐⳒⳔⳖⳘⳚⳜⳞⳠⳢⳫⳭⳲꙀꙂꙄꙆꙈꙊꙌꙎꙐꙒꙔꙖꙘꙚꙜꙞꙠꙢꙤꙦꙨꙪꙬꚀꚂꚄꚆꚈꚊꚌꚎꚐꚒꚔꚖꚘꚚꜢꜤꜦꜨꜪꜬꜮꜲꜴꜶꜸꜺꜼꜾꝀꝂꝄꝆꝈꝊꝌꝎꝐꝒꝔꝖꝘꝚꝜꝞꝠꝢꝤꝦꝨꝪꝬꝮꝹꝻꝽꝾꞀꞂꞄꞆꞋꞍꞐꞒꞖꞘꞚꞜꞞꞠꞢꞤꞦꞨꞪꞫꞬꞭꞮꞰꞱꞲꞳꞴꞶꞸꞺꞼꞾꟀꟂꟄꟅꟆꟇꟉꟐꟖꟘꟵꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ𐐀𐐁𐐂𐐃𐐄𐐅𐐆𐐇𐐈𐐉𐐊𐐋𐐌𐐍𐐎𐐏𐐐𐐑𐐒𐐓𐐔𐐕𐐖𐐗𐐘𐐙𐐚𐐛𐐜𐐝𐐞𐐟𐐠𐐡𐐢𐐣𐐤𐐥𐐦𐐧𐒰𐒱𐒲𐒳𐒴𐒵𐒶𐒷𐒸𐒹𐒺𐒻𐒼𐒽𐒾𐒿𐓀𐓁𐓂𐓃𐓄𐓅𐓆𐓇𐓈𐓉𐓊𐓋𐓌𐓍𐓎𐓏𐓐𐓑𐓒𐓓𐕰𐕱𐕲𐕳𐕴𐕵𐕶𐕷𐕸𐕹𐕺𐕼𐕽𐕾𐕿𐖀𐖁𐖂𐖃𐖄𐖅𐖆𐖇𐖈𐖉𐖊𐖌𐖍𐖎𐖏𐖐𐖑𐖒𐖔𐖕𐲀𐲁𐲂𐲃𐲄𐲅𐲆𐲇𐲈𐲉𐲊𐲋𐲌𐲍𐲎𐲏𐲐𐲑𐲒𐲓𐲔𐲕𐲖𐲗𐲘𐲙𐲚𐲛𐲜𐲝𐲞𐲟𐲠𐲡𐲢𐲣𐲤𐲥𐲦𐲧𐲨𐲩𐲪𐲫𐲬𐲭𐲮𐲯𐲰𐲱𐲲𑢠𑢡𑢢𑢣𑢤𑢥𑢦𑢧𑢨𑢩𑢪𑢫𑢬𑢭𑢮𑢯𑢰𑢱𑢲𑢳𑢴𑢵𑢶𑢷𑢸𑢹𑢺𑢻𑢼𑢽𑢾𑢿𖹀𖹁𖹂𖹃𖹄𖹅𖹆𖹇𖹈𖹉𖹊𖹋𖹌𖹍𖹎𖹏𖹐𖹑𖹒𖹓𖹔𖹕𖹖𖹗𖹘𖹙𖹚𖹛𖹜𖹝𖹞𖹟𞤀𞤁𞤂𞤃𞤄𞤅𞤆𞤇𞤈𞤉𞤊𞤋𞤌𞤍𞤎𞤏𞤐𞤑𞤒𞤓𞤔𞤕𞤖𞤗𞤘𞤙𞤚𞤛𞤜𞤝𞤞𞤟𞤠𞤡', 'abcdefghijklmnopqrstuvwxyzμàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷÿźżžsɓƃƅɔƈɖɗƌǝəɛƒɠɣɩɨƙɯɲɵơƣƥʀƨʃƭʈưʊʋƴƶʒƹƽǆǆǉǉǌǌǎǐǒǔǖǘǚǜǟǡǣǥǧǩǫǭǯǳǳǵƕƿǹǻǽǿȁȃȅȇȉȋȍȏȑȓȕȗșțȝȟƞȣȥȧȩȫȭȯȱȳⱥȼƚⱦɂƀʉʌɇɉɋɍɏιͱͳͷϳάέήίόύώαβγδεζηθικλμνξοπρστυφχψωϊϋσϗβθφπϙϛϝϟϡϣϥϧϩϫϭϯκρθεϸϲϻͻͼͽѐёђѓєѕіїјљњћќѝўџабвгдежзийклмнопрстуфхцчшщъыьэюяѡѣѥѧѩѫѭѯѱѳѵѷѹѻѽѿҁҋҍҏґғҕҗҙқҝҟҡңҥҧҩҫҭүұҳҵҷҹһҽҿӏӂӄӆӈӊӌӎӑӓӕӗәӛӝӟӡӣӥӧөӫӭӯӱӳӵӷӹӻӽӿԁԃԅԇԉԋԍԏԑԓԕԗԙԛԝԟԡԣԥԧԩԫԭԯաբգդեզէըթժիլխծկհձղճմյնշոչպջռսվտրցւփքօֆⴀⴁⴂⴃⴄⴅⴆⴇⴈⴉⴊⴋⴌⴍⴎⴏⴐⴑⴒⴓⴔⴕⴖⴗⴘⴙⴚⴛⴜⴝⴞⴟⴠⴡⴢⴣⴤⴥⴧⴭᏰᏱᏲᏳᏴᏵвдосттъѣꙋაბგდევზთიკლმნოპჟრსტუფქღყშჩცძწჭხჯჰჱჲჳჴჵჶჷჸჹჺჽჾჿḁḃḅḇḉḋḍḏḑḓḕḗḙḛḝḟḡḣḥḧḩḫḭḯḱḳḵḷḹḻḽḿṁṃṅṇṉṋṍṏṑṓṕṗṙṛṝṟṡṣṥṧṩṫṭṯṱṳṵṷṹṻṽṿẁẃẅẇẉẋẍẏẑẓẕṡßạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹỻỽỿἀἁἂἃἄἅἆἇἐἑἒἓἔἕἠἡἢἣἤἥἦἧἰἱἲἳἴἵἶἷὀὁὂὃὄὅὑὓὕὗὠὡὢὣὤὥὦὧᾀᾁᾂᾃᾄᾅᾆᾇᾐᾑᾒᾓᾔᾕᾖᾗᾠᾡᾢᾣᾤᾥᾦᾧᾰᾱὰάᾳιὲέὴήῃῐῑὶίῠῡὺύῥὸόὼώῳωkåⅎⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹⅺⅻⅼⅽⅾⅿↄⓐⓑⓒⓓⓔⓕⓖⓗⓘⓙⓚⓛⓜⓝⓞⓟⓠⓡⓢⓣⓤⓥⓦⓧⓨⓩⰰⰱⰲⰳⰴⰵⰶⰷⰸⰹⰺⰻⰼⰽⰾⰿⱀⱁⱂⱃⱄⱅⱆⱇⱈⱉⱊⱋⱌⱍⱎⱏⱐⱑⱒⱓⱔⱕⱖⱗⱘⱙⱚⱛⱜⱝⱞⱟⱡɫᵽɽⱨⱪⱬɑɱɐɒⱳⱶȿɀⲁⲃⲅⲇⲉⲋⲍⲏⲑⲓⲕⲗⲙⲛⲝⲟⲡⲣⲥⲧⲩⲫⲭⲯⲱⲳⲵⲷⲹⲻⲽⲿⳁⳃⳅⳇⳉⳋⳍⳏⳑⳓⳕⳗⳙⳛⳝⳟⳡⳣⳬⳮⳳꙁꙃꙅꙇꙉꙋꙍꙏꙑꙓꙕꙗꙙꙛꙝꙟꙡꙣꙥꙧꙩꙫꙭꚁꚃꚅꚇꚉꚋꚍꚏꚑꚓꚕꚗꚙꚛꜣꜥꜧꜩꜫꜭꜯꜳꜵꜷꜹꜻꜽꜿꝁꝃꝅꝇꝉꝋꝍꝏꝑꝓꝕꝗꝙꝛꝝꝟꝡꝣꝥꝧꝩꝫꝭꝯꝺꝼᵹꝿꞁꞃꞅꞇꞌɥꞑꞓꞗꞙꞛꞝꞟꞡꞣꞥꞧꞩɦɜɡɬɪʞʇʝꭓꞵꞷꞹꞻꞽꞿꟁꟃꞔʂᶎꟈꟊꟑꟗꟙꟶᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ𐐨𐐩𐐪𐐫𐐬𐐭𐐮𐐯𐐰𐐱𐐲𐐳𐐴𐐵𐐶𐐷𐐸𐐹𐐺𐐻𐐼𐐽𐐾𐐿𐑀𐑁𐑂𐑃𐑄𐑅𐑆𐑇𐑈𐑉𐑊𐑋𐑌𐑍𐑎𐑏𐓘𐓙𐓚𐓛𐓜𐓝𐓞𐓟𐓠𐓡𐓢𐓣𐓤𐓥𐓦𐓧𐓨𐓩𐓪𐓫𐓬𐓭𐓮𐓯𐓰𐓱𐓲𐓳𐓴𐓵𐓶𐓷𐓸𐓹𐓺𐓻𐖗𐖘𐖙𐖚𐖛𐖜𐖝𐖞𐖟𐖠𐖡𐖣𐖤𐖥𐖦𐖧𐖨𐖩𐖪𐖫𐖬𐖭𐖮𐖯𐖰𐖱𐖳𐖴𐖵𐖶𐖷𐖸𐖹𐖻𐖼𐳀𐳁𐳂𐳃𐳄𐳅𐳆𐳇𐳈𐳉𐳊𐳋𐳌𐳍𐳎𐳏𐳐𐳑𐳒𐳓𐳔𐳕𐳖𐳗𐳘𐳙𐳚𐳛𐳜𐳝𐳞𐳟𐳠𐳡𐳢𐳣𐳤𐳥𐳦𐳧𐳨𐳩𐳪𐳫𐳬𐳭𐳮𐳯𐳰𐳱𐳲𑣀𑣁𑣂𑣃𑣄𑣅𑣆𑣇𑣈𑣉𑣊𑣋𑣌𑣍𑣎𑣏𑣐𑣑𑣒𑣓𑣔𑣕𑣖𑣗𑣘𑣙𑣚𑣛𑣜𑣝𑣞𑣟𖹠𖹡𖹢𖹣𖹤𖹥𖹦𖹧𖹨𖹩𖹪𖹫𖹬𖹭𖹮𖹯𖹰𖹱𖹲𖹳𖹴𖹵𖹶𖹷𖹸𖹹𖹺𖹻𖹼𖹽𖹾𖹿𞤢𞤣𞤤𞤥𞤦𞤧𞤨𞤩𞤪𞤫𞤬𞤭𞤮𞤯𞤰𞤱𞤲𞤳𞤴𞤵𞤶𞤷𞤸𞤹𞤺𞤻𞤼𞤽𞤾𞤿𞥀𞥁𞥂𞥃');
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_fold(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN octet_length(t) = char_length(t) THEN lower(t COLLATE "C") ELSE zeb.tsql_fold_table(t) END
$$;

-- The form under which two texts are equal exactly when the store's text order calls them equal
-- (letter case folded, trailing blanks ignored). Compared under COLLATE "C" (code point order),
-- keys sort exactly as the store's order sorts the texts: it compares the folded code points one
-- by one, and a text that is the start of another comes first.
CREATE OR REPLACE FUNCTION zeb.tsql_key(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_fold(rtrim(t, ' ')) $$;

-- The text functions written in plpgsql are declared as cheap as they are (COST 1): an inlined
-- function such as tsql_key or tsql_like that reads its argument more than once is inlined
-- around them only then. A function left as a call costs a fresh start of its SQL at every run
-- of the statement that holds it, tens of microseconds.
CREATE OR REPLACE FUNCTION zeb.tsql_upper(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE COST 1 AS $$
BEGIN
    -- Called as a function (plpgsql), never inlined: its table stays out of the plans of the
    -- queries and procedures that use it, which are then made and run quickly.
    IF octet_length(t) = char_length(t) THEN
        RETURN upper(t COLLATE "C");
    END IF;
    RETURN replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(translate(t, 'abcdefghijklmnopqrstuvwxyzµàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįıĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷźżžſƀƃƅƈƌƒƕƙƚƞơƣƥƨƭưƴƶƹƽƿǅǆǈǉǋǌǎǐǒǔǖǘǚǜǝǟǡǣǥǧǩǫǭǯǲǳǵǹǻǽǿȁȃȅȇȉȋȍȏȑȓȕȗșțȝȟȣȥȧȩȫȭȯȱȳȼȿɀɂɇɉɋɍɏɐɑɒɓɔɖɗəɛɜɠɡɣɥɦɨɩɪɫɬɯɱɲɵɽʀʂʃʇʈʉʊʋʌʒʝʞͅͱͳͷͻͼͽάέήίαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώϐϑϕϖϗϙϛϝϟϡϣϥϧϩϫϭϯϰϱϲϳϵϸϻабвгдежзийклмнопрстуфхцчшщъыьэюяѐёђѓєѕіїјљњћќѝўџѡѣѥѧѩѫѭѯѱѳѵѷѹѻѽѿҁҋҍҏґғҕҗҙқҝҟҡңҥҧҩҫҭүұҳҵҷҹһҽҿӂӄӆӈӊӌӎӏӑӓӕӗәӛӝӟӡӣӥӧөӫӭӯӱӳӵӷӹӻӽӿԁԃԅԇԉԋԍԏԑԓԕԗԙԛԝԟԡԣԥԧԩԫԭԯաբգդեզէըթժիլխծկհձղճմյնշոչպջռսվտրցւփքօֆაბგდევზთიკლმნოპჟრსტუფქღყშჩცძწჭხჯჰჱჲჳჴჵჶჷჸჹჺჽჾჿᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈᵹᵽᶎḁḃḅḇḉḋḍḏḑḓḕḗḙḛḝḟḡḣḥḧḩḫḭḯḱḳḵḷḹḻḽḿṁṃṅṇṉṋṍṏṑṓṕṗṙṛṝṟṡṣṥṧṩṫṭṯṱṳṵṷṹṻṽṿẁẃẅẇẉẋẍẏẑẓẕẛạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹỻỽỿἀἁἂἃἄἅἆἇἐἑἒἓἔἕἠἡἢἣἤἥἦἧἰἱἲἳἴἵἶἷὀὁὂὃὄὅὑὓὕὗὠὡὢὣὤὥὦὧὰάὲέὴήὶίὸόὺύὼώᾰᾱιῐῑῠῡῥⅎⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹⅺⅻⅼⅽⅾⅿↄⓐⓑⓒⓓⓔⓕⓖⓗⓘⓙⓚⓛⓜⓝⓞⓟⓠⓡⓢⓣⓤⓥⓦⓧⓨⓩⰰⰱⰲⰳⰴⰵⰶⰷⰸⰹⰺⰻⰼⰽⰾⰿⱀⱁⱂⱃⱄⱅⱆⱇⱈⱉⱊⱋⱌⱍⱎⱏⱐⱑⱒⱓⱔⱕⱖⱗⱘⱙⱚⱛⱜⱝⱞⱟⱡⱥⱦⱨⱪⱬⱳⱶⲁⲃⲅⲇⲉⲋⲍⲏⲑⲓⲕⲗⲙⲛⲝⲟⲡⲣⲥⲧⲩⲫⲭⲯⲱⲳⲵⲷⲹⲻⲽⲿⳁⳃⳅⳇⳉⳋⳍⳏⳑⳓⳕⳗⳙⳛⳝⳟⳡⳣⳬⳮⳳⴀⴁⴂⴃⴄⴅⴆⴇⴈⴉⴊⴋⴌⴍⴎⴏⴐⴑⴒⴓⴔⴕⴖⴗⴘⴙⴚⴛⴜⴝⴞⴟⴠⴡⴢⴣⴤⴥⴧⴭꙁꙃꙅꙇꙉꙋꙍꙏꙑꙓꙕꙗꙙꙛꙝꙟꙡꙣꙥꙧꙩꙫꙭꚁꚃꚅꚇꚉꚋꚍꚏꚑꚓꚕꚗꚙꚛꜣꜥꜧꜩꜫꜭꜯꜳꜵꜷꜹꜻꜽꜿꝁꝃꝅꝇꝉꝋꝍꝏꝑꝓꝕꝗꝙꝛꝝꝟꝡꝣꝥꝧꝩꝫꝭꝯꝺꝼꝿꞁꞃꞅꞇꞌꞑꞓꞔꞗꞙꞛꞝꞟꞡꞣꞥꞧꞩꞵꞷꞹꞻꞽꞿꟁꟃꟈꟊꟑꟗꟙꟶꭓꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ𐐨𐐩𐐪𐐫𐐬𐐭𐐮𐐯𐐰𐐱𐐲𐐳𐐴𐐵𐐶𐐷𐐸𐐹𐐺𐐻𐐼𐐽𐐾𐐿𐑀𐑁𐑂𐑃𐑄𐑅𐑆𐑇𐑈𐑉𐑊𐑋𐑌𐑍𐑎𐑏𐓘𐓙𐓚𐓛𐓜𐓝𐓞𐓟𐓠𐓡𐓢𐓣𐓤𐓥𐓦𐓧𐓨𐓩𐓪𐓫𐓬𐓭𐓮𐓯𐓰𐓱𐓲𐓳𐓴𐓵𐓶𐓷𐓸𐓹𐓺𐓻𐖗𐖘𐖙𐖚𐖛𐖜𐖝𐖞𐖟𐖠𐖡𐖣𐖤𐖥𐖦𐖧𐖨𐖩𐖪𐖫𐖬𐖭𐖮𐖯𐖰𐖱𐖳𐖴𐖵𐖶𐖷𐖸𐖹𐖻𐖼𐳀𐳁𐳂𐳃𐳄𐳅𐳆𐳇𐳈𐳉𐳊𐳋𐳌𐳍𐳎𐳏𐳐𐳑𐳒𐳓𐳔𐳕𐳖𐳗𐳘𐳙𐳚𐳛𐳜𐳝𐳞𐳟𐳠𐳡𐳢𐳣𐳤𐳥𐳦𐳧𐳨𐳩𐳪𐳫𐳬𐳭𐳮𐳯𐳰𐳱𐳲𑣀𑣁𑣂𑣃𑣄𑣅𑣆𑣇𑣈𑣉𑣊𑣋𑣌𑣍𑣎𑣏𑣐𑣑𑣒𑣓𑣔𑣕𑣖𑣗𑣘𑣙𑣚𑣛𑣜𑣝𑣞𑣟𖹠𖹡𖹢𖹣𖹤𖹥𖹦𖹧𖹨𖹩𖹪𖹫𖹬𖹭𖹮𖹯𖹰𖹱𖹲𖹳𖹴𖹵𖹶𖹷𖹸𖹹𖹺𖹻𖹼𖹽𖹾𖹿𞤢𞤣𞤤𞤥𞤦𞤧𞤨𞤩𞤪𞤫𞤬𞤭𞤮𞤯𞤰𞤱𞤲𞤳𞤴𞤵𞤶𞤷𞤸𞤹𞤺𞤻𞤼𞤽𞤾𞤿𞥀𞥁𞥂𞥃', 'ABCDEFGHIJKLMNOPQRSTUVWXYZΜÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮIĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŹŻŽSɃƂƄƇƋƑǶƘȽȠƠƢƤƧƬƯƳƵƸƼǷǄǄǇǇǊǊǍǏǑǓǕǗǙǛƎǞǠǢǤǦǨǪǬǮǱǱǴǸǺǼǾȀȂȄȆȈȊȌȎȐȒȔȖȘȚȜȞȢȤȦȨȪȬȮȰȲȻⱾⱿɁɆɈɊɌɎⱯⱭⱰƁƆƉƊƏƐꞫƓꞬƔꞍꞪƗƖꞮⱢꞭƜⱮƝƟⱤƦꟅƩꞱƮɄƱƲɅƷꞲꞰΙͰͲͶϽϾϿΆΈΉΊΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΪΫΌΎΏΒΘΦΠϏϘϚϜϞϠϢϤϦϨϪϬϮΚΡϹͿΕϷϺАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏѠѢѤѦѨѪѬѮѰѲѴѶѸѺѼѾҀҊҌҎҐҒҔҖҘҚҜҞҠҢҤҦҨҪҬҮҰҲҴҶҸҺҼҾӁӃӅӇӉӋӍӀӐӒӔӖӘӚӜӞӠӢӤӦӨӪӬӮӰӲӴӶӸӺӼӾԀԂԄԆԈԊԌԎԐԒԔԖԘԚԜԞԠԢԤԦԨԪԬԮԱԲԳԴԵԶԷԸԹԺԻԼԽԾԿՀՁՂՃՄՅՆՇՈՉՊՋՌՍՎՏՐՑՒՓՔՕՖᲐᲑᲒᲓᲔᲕᲖᲗᲘᲙᲚᲛᲜᲝᲞᲟᲠᲡᲢᲣᲤᲥᲦᲧᲨᲩᲪᲫᲬᲭᲮᲯᲰᲱᲲᲳᲴᲵᲶᲷᲸᲹᲺᲽᲾᲿᏰᏱᏲᏳᏴᏵВДОСТТЪѢꙊꝽⱣꟆḀḂḄḆḈḊḌḎḐḒḔḖḘḚḜḞḠḢḤḦḨḪḬḮḰḲḴḶḸḺḼḾṀṂṄṆṈṊṌṎṐṒṔṖṘṚṜṞṠṢṤṦṨṪṬṮṰṲṴṶṸṺṼṾẀẂẄẆẈẊẌẎẐẒẔṠẠẢẤẦẨẪẬẮẰẲẴẶẸẺẼẾỀỂỄỆỈỊỌỎỐỒỔỖỘỚỜỞỠỢỤỦỨỪỬỮỰỲỴỶỸỺỼỾἈἉἊἋἌἍἎἏἘἙἚἛἜἝἨἩἪἫἬἭἮἯἸἹἺἻἼἽἾἿὈὉὊὋὌὍὙὛὝὟὨὩὪὫὬὭὮὯᾺΆῈΈῊΉῚΊῸΌῪΎῺΏᾸᾹΙῘῙῨῩῬℲⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫⅬⅭⅮⅯↃⒶⒷⒸⒹⒺⒻⒼⒽⒾⒿⓀⓁⓂⓃⓄⓅⓆⓇⓈⓉⓊⓋⓌⓍⓎⓏⰀⰁⰂⰃⰄⰅⰆⰇⰈⰉⰊⰋⰌⰍⰎⰏⰐⰑⰒⰓⰔⰕⰖⰗⰘⰙⰚⰛⰜⰝⰞⰟⰠⰡⰢⰣⰤⰥⰦⰧⰨⰩⰪⰫⰬⰭⰮⰯⱠȺȾⱧⱩⱫⱲⱵⲀⲂⲄⲆⲈⲊⲌⲎⲐⲒⲔⲖⲘⲚⲜⲞⲠⲢⲤⲦⲨⲪⲬⲮⲰⲲⲴⲶⲸⲺⲼⲾⳀⳂⳄⳆⳈⳊⳌⳎⳐⳒⳔⳖⳘⳚⳜⳞⳠⳢⳫⳭⳲႠႡႢႣႤႥႦႧႨႩႪႫႬႭႮႯႰႱႲႳႴႵႶႷႸႹႺႻႼႽႾႿჀჁჂჃჄჅჇჍꙀꙂꙄꙆꙈꙊꙌꙎꙐꙒꙔꙖꙘꙚꙜꙞꙠꙢꙤꙦꙨꙪꙬꚀꚂꚄꚆꚈꚊꚌꚎꚐꚒꚔꚖꚘꚚꜢꜤꜦꜨꜪꜬꜮꜲꜴꜶꜸꜺꜼꜾꝀꝂꝄꝆꝈꝊꝌꝎꝐꝒꝔꝖꝘꝚꝜꝞꝠꝢꝤꝦꝨꝪꝬꝮꝹꝻꝾꞀꞂꞄꞆꞋꞐꞒꟄꞖꞘꞚꞜꞞꞠꞢꞤꞦꞨꞴꞶꞸꞺꞼꞾꟀꟂꟇꟉꟐꟖꟘꟵꞳᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ𐐀𐐁𐐂𐐃𐐄𐐅𐐆𐐇𐐈𐐉𐐊𐐋𐐌𐐍𐐎𐐏𐐐𐐑𐐒𐐓𐐔𐐕𐐖𐐗𐐘𐐙𐐚𐐛𐐜𐐝𐐞𐐟𐐠𐐡𐐢𐐣𐐤𐐥𐐦𐐧𐒰𐒱𐒲𐒳𐒴𐒵𐒶𐒷𐒸𐒹𐒺𐒻𐒼𐒽𐒾𐒿𐓀𐓁𐓂𐓃𐓄𐓅𐓆𐓇𐓈𐓉𐓊𐓋𐓌𐓍𐓎𐓏𐓐𐓑𐓒𐓓𐕰𐕱𐕲𐕳𐕴𐕵𐕶𐕷𐕸𐕹𐕺𐕼𐕽𐕾𐕿𐖀𐖁𐖂𐖃𐖄𐖅𐖆𐖇𐖈𐖉𐖊𐖌𐖍𐖎𐖏𐖐𐖑𐖒𐖔𐖕𐲀𐲁𐲂𐲃𐲄𐲅𐲆𐲇𐲈𐲉𐲊𐲋𐲌𐲍𐲎𐲏𐲐𐲑𐲒𐲓𐲔𐲕𐲖𐲗𐲘𐲙𐲚𐲛𐲜𐲝𐲞𐲟𐲠𐲡𐲢𐲣𐲤𐲥𐲦𐲧𐲨𐲩𐲪𐲫𐲬𐲭𐲮𐲯𐲰𐲱𐲲𑢠𑢡𑢢𑢣𑢤𑢥𑢦𑢧𑢨𑢩𑢪𑢫𑢬𑢭𑢮𑢯𑢰𑢱𑢲𑢳𑢴𑢵𑢶𑢷𑢸𑢹𑢺𑢻𑢼𑢽𑢾𑢿𖹀𖹁𖹂𖹃𖹄𖹅𖹆𖹇𖹈𖹉𖹊𖹋𖹌𖹍𖹎𖹏𖹐𖹑𖹒𖹓𖹔𖹕𖹖𖹗𖹘𖹙𖹚𖹛𖹜𖹝𖹞𖹟𞤀𞤁𞤂𞤃𞤄𞤅𞤆𞤇𞤈𞤉𞤊𞤋𞤌𞤍𞤎𞤏𞤐𞤑𞤒𞤓𞤔𞤕𞤖𞤗𞤘𞤙𞤚𞤛𞤜𞤝𞤞𞤟𞤠𞤡'), 'ß', 'SS'), 'ŉ', 'ʼN'), 'ǰ', 'J̌'), 'ΐ', 'Ϊ́'), 'ΰ', 'Ϋ́'), 'և', 'ԵՒ'), 'ẖ', 'H̱'), 'ẗ', 'T̈'), 'ẘ', 'W̊'), 'ẙ', 'Y̊'), 'ẚ', 'Aʾ'), 'ὐ', 'Υ̓'), 'ὒ', 'Υ̓̀'), 'ὔ', 'Υ̓́'), 'ὖ', 'Υ̓͂'), 'ᾀ', 'ἈΙ'), 'ᾁ', 'ἉΙ'), 'ᾂ', 'ἊΙ'), 'ᾃ', 'ἋΙ'), 'ᾄ', 'ἌΙ'), 'ᾅ', 'ἍΙ'), 'ᾆ', 'ἎΙ'), 'ᾇ', 'ἏΙ'), 'ᾈ', 'ἈΙ'), 'ᾉ', 'ἉΙ'), 'ᾊ', 'ἊΙ'), 'ᾋ', 'ἋΙ'), 'ᾌ', 'ἌΙ'), 'ᾍ', 'ἍΙ'), 'ᾎ', 'ἎΙ'), 'ᾏ', 'ἏΙ'), 'ᾐ', 'ἨΙ'), 'ᾑ', 'ἩΙ'), 'ᾒ', 'ἪΙ'), 'ᾓ', 'ἫΙ'), 'ᾔ', 'ἬΙ'), 'ᾕ', 'ἭΙ'), 'ᾖ', 'ἮΙ'), 'ᾗ', 'ἯΙ'), 'ᾘ', 'ἨΙ'), 'ᾙ', 'ἩΙ'), 'ᾚ', 'ἪΙ'), 'ᾛ', 'ἫΙ'), 'ᾜ', 'ἬΙ'), 'ᾝ', 'ἭΙ'), 'ᾞ', 'ἮΙ'), 'ᾟ', 'ἯΙ'), 'ᾠ', 'ὨΙ'), 'ᾡ', 'ὩΙ'), 'ᾢ', 'ὪΙ'), 'ᾣ', 'ὫΙ'), 'ᾤ', 'ὬΙ'), 'ᾥ', 'ὭΙ'), 'ᾦ', 'ὮΙ'), 'ᾧ', 'ὯΙ'), 'ᾨ', 'ὨΙ'), 'ᾩ', 'ὩΙ'), 'ᾪ', 'ὪΙ'), 'ᾫ', 'ὫΙ'), 'ᾬ', 'ὬΙ'), 'ᾭ', 'ὭΙ'), 'ᾮ', 'ὮΙ'), 'ᾯ', 'ὯΙ'), 'ᾲ', 'ᾺΙ'), 'ᾳ', 'ΑΙ'), 'ᾴ', 'ΆΙ'), 'ᾶ', 'Α͂'), 'ᾷ', 'Α͂Ι'), 'ᾼ', 'ΑΙ'), 'ῂ', 'ῊΙ'), 'ῃ', 'ΗΙ'), 'ῄ', 'ΉΙ'), 'ῆ', 'Η͂'), 'ῇ', 'Η͂Ι'), 'ῌ', 'ΗΙ'), 'ῒ', 'Ϊ̀'), 'ΐ', 'Ϊ́'), 'ῖ', 'Ι͂'), 'ῗ', 'Ϊ͂'), 'ῢ', 'Ϋ̀'), 'ΰ', 'Ϋ́'), 'ῤ', 'Ρ̓'), 'ῦ', 'Υ͂'), 'ῧ', 'Ϋ͂'), 'ῲ', 'ῺΙ'), 'ῳ', 'ΩΙ'), 'ῴ', 'ΏΙ'), 'ῶ', 'Ω͂'), 'ῷ', 'Ω͂Ι'), 'ῼ', 'ΩΙ'), 'ﬀ', 'FF'), 'ﬁ', 'FI'), 'ﬂ', 'FL'), 'ﬃ', 'FFI'), 'ﬄ', 'FFL'), 'ﬅ', 'ST'), 'ﬆ', 'ST'), 'ﬓ', 'ՄՆ'), 'ﬔ', 'ՄԵ'), 'ﬕ', 'ՄԻ'), 'ﬖ', 'ՎՆ'), 'ﬗ', 'ՄԽ');
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_lower(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE COST 1 AS $$
BEGIN
    -- Called as a function (plpgsql), never inlined: its table stays out of the plans of the
    -- queries and procedures that use it, which are then made and run quickly.
    IF octet_length(t) = char_length(t) THEN
        RETURN lower(t COLLATE "C");
    END IF;
    RETURN replace(translate(t, 'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŸŹŻŽƁƂƄƆƇƉƊƋƎƏƐƑƓƔƖƗƘƜƝƟƠƢƤƦƧƩƬƮƯƱƲƳƵƷƸƼǄǅǇǈǊǋǍǏǑǓǕǗǙǛǞǠǢǤǦǨǪǬǮǱǲǴǶǷǸǺǼǾȀȂȄȆȈȊȌȎȐȒȔȖȘȚȜȞȠȢȤȦȨȪȬȮȰȲȺȻȽȾɁɃɄɅɆɈɊɌɎͰͲͶͿΆΈΉΊΌΎΏΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫϏϘϚϜϞϠϢϤϦϨϪϬϮϴϷϹϺϽϾϿЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯѠѢѤѦѨѪѬѮѰѲѴѶѸѺѼѾҀҊҌҎҐҒҔҖҘҚҜҞҠҢҤҦҨҪҬҮҰҲҴҶҸҺҼҾӀӁӃӅӇӉӋӍӐӒӔӖӘӚӜӞӠӢӤӦӨӪӬӮӰӲӴӶӸӺӼӾԀԂԄԆԈԊԌԎԐԒԔԖԘԚԜԞԠԢԤԦԨԪԬԮԱԲԳԴԵԶԷԸԹԺԻԼԽԾԿՀՁՂՃՄՅՆՇՈՉՊՋՌՍՎՏՐՑՒՓՔՕՖႠႡႢႣႤႥႦႧႨႩႪႫႬႭႮႯႰႱႲႳႴႵႶႷႸႹႺႻႼႽႾႿჀჁჂჃჄჅჇჍᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯᏰᏱᏲᏳᏴᏵᲐᲑᲒᲓᲔᲕᲖᲗᲘᲙᲚᲛᲜᲝᲞᲟᲠᲡᲢᲣᲤᲥᲦᲧᲨᲩᲪᲫᲬᲭᲮᲯᲰᲱᲲᲳᲴᲵᲶᲷᲸᲹᲺᲽᲾᲿḀḂḄḆḈḊḌḎḐḒḔḖḘḚḜḞḠḢḤḦḨḪḬḮḰḲḴḶḸḺḼḾṀṂṄṆṈṊṌṎṐṒṔṖṘṚṜṞṠṢṤṦṨṪṬṮṰṲṴṶṸṺṼṾẀẂẄẆẈẊẌẎẐẒẔẞẠẢẤẦẨẪẬẮẰẲẴẶẸẺẼẾỀỂỄỆỈỊỌỎỐỒỔỖỘỚỜỞỠỢỤỦỨỪỬỮỰỲỴỶỸỺỼỾἈἉἊἋἌἍἎἏἘἙἚἛἜἝἨἩἪἫἬἭἮἯἸἹἺἻἼἽἾἿὈὉὊὋὌὍὙὛὝὟὨὩὪὫὬὭὮὯᾈᾉᾊᾋᾌᾍᾎᾏᾘᾙᾚᾛᾜᾝᾞᾟᾨᾩᾪᾫᾬᾭᾮᾯᾸᾹᾺΆᾼῈΈῊΉῌῘῙῚΊῨῩῪΎῬῸΌῺΏῼΩKÅℲⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫⅬⅭⅮⅯↃⒶⒷⒸⒹⒺⒻⒼⒽⒾⒿⓀⓁⓂⓃⓄⓅⓆⓇⓈⓉⓊⓋⓌⓍⓎⓏⰀⰁⰂⰃⰄⰅⰆⰇⰈⰉⰊⰋⰌⰍⰎⰏⰐⰑⰒⰓⰔⰕⰖⰗⰘⰙⰚⰛⰜⰝⰞⰟⰠⰡⰢⰣⰤⰥⰦⰧⰨⰩⰪⰫⰬⰭⰮⰯⱠⱢⱣⱤⱧⱩⱫⱭⱮⱯⱰⱲⱵⱾⱿⲀⲂⲄⲆⲈⲊⲌⲎⲐⲒⲔⲖⲘⲚⲜⲞⲠⲢⲤⲦⲨⲪⲬⲮⲰⲲⲴⲶⲸⲺⲼⲾⳀⳂⳄⳆⳈⳊⳌⳎⳐⳒⳔⳖⳘⳚⳜⳞⳠⳢⳫⳭⳲꙀꙂꙄꙆꙈꙊꙌꙎꙐꙒꙔꙖꙘꙚꙜꙞꙠꙢꙤꙦꙨꙪꙬꚀꚂꚄꚆꚈꚊꚌꚎꚐꚒꚔꚖꚘꚚꜢꜤꜦꜨꜪꜬꜮꜲꜴꜶꜸꜺꜼꜾꝀꝂꝄꝆꝈꝊꝌꝎꝐꝒꝔꝖꝘꝚꝜꝞꝠꝢꝤꝦꝨꝪꝬꝮꝹꝻꝽꝾꞀꞂꞄꞆꞋꞍꞐꞒꞖꞘꞚꞜꞞꞠꞢꞤꞦꞨꞪꞫꞬꞭꞮꞰꞱꞲꞳꞴꞶꞸꞺꞼꞾꟀꟂꟄꟅꟆꟇꟉꟐꟖꟘꟵＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ𐐀𐐁𐐂𐐃𐐄𐐅𐐆𐐇𐐈𐐉𐐊𐐋𐐌𐐍𐐎𐐏𐐐𐐑𐐒𐐓𐐔𐐕𐐖𐐗𐐘𐐙𐐚𐐛𐐜𐐝𐐞𐐟𐐠𐐡𐐢𐐣𐐤𐐥𐐦𐐧𐒰𐒱𐒲𐒳𐒴𐒵𐒶𐒷𐒸𐒹𐒺𐒻𐒼𐒽𐒾𐒿𐓀𐓁𐓂𐓃𐓄𐓅𐓆𐓇𐓈𐓉𐓊𐓋𐓌𐓍𐓎𐓏𐓐𐓑𐓒𐓓𐕰𐕱𐕲𐕳𐕴𐕵𐕶𐕷𐕸𐕹𐕺𐕼𐕽𐕾𐕿𐖀𐖁𐖂𐖃𐖄𐖅𐖆𐖇𐖈𐖉𐖊𐖌𐖍𐖎𐖏𐖐𐖑𐖒𐖔𐖕𐲀𐲁𐲂𐲃𐲄𐲅𐲆𐲇𐲈𐲉𐲊𐲋𐲌𐲍𐲎𐲏𐲐𐲑𐲒𐲓𐲔𐲕𐲖𐲗𐲘𐲙𐲚𐲛𐲜𐲝𐲞𐲟𐲠𐲡𐲢𐲣𐲤𐲥𐲦𐲧𐲨𐲩𐲪𐲫𐲬𐲭𐲮𐲯𐲰𐲱𐲲𑢠𑢡𑢢𑢣𑢤𑢥𑢦𑢧𑢨𑢩𑢪𑢫𑢬𑢭𑢮𑢯𑢰𑢱𑢲𑢳𑢴𑢵𑢶𑢷𑢸𑢹𑢺𑢻𑢼𑢽𑢾𑢿𖹀𖹁𖹂𖹃𖹄𖹅𖹆𖹇𖹈𖹉𖹊𖹋𖹌𖹍𖹎𖹏𖹐𖹑𖹒𖹓𖹔𖹕𖹖𖹗𖹘𖹙𖹚𖹛𖹜𖹝𖹞𖹟𞤀𞤁𞤂𞤃𞤄𞤅𞤆𞤇𞤈𞤉𞤊𞤋𞤌𞤍𞤎𞤏𞤐𞤑𞤒𞤓𞤔𞤕𞤖𞤗𞤘𞤙𞤚𞤛𞤜𞤝𞤞𞤟𞤠𞤡', 'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþāăąćĉċčďđēĕėęěĝğġģĥħĩīĭįĳĵķĺļľŀłńņňŋōŏőœŕŗřśŝşšţťŧũūŭůűųŵŷÿźżžɓƃƅɔƈɖɗƌǝəɛƒɠɣɩɨƙɯɲɵơƣƥʀƨʃƭʈưʊʋƴƶʒƹƽǆǆǉǉǌǌǎǐǒǔǖǘǚǜǟǡǣǥǧǩǫǭǯǳǳǵƕƿǹǻǽǿȁȃȅȇȉȋȍȏȑȓȕȗșțȝȟƞȣȥȧȩȫȭȯȱȳⱥȼƚⱦɂƀʉʌɇɉɋɍɏͱͳͷϳάέήίόύώαβγδεζηθικλμνξοπρστυφχψωϊϋϗϙϛϝϟϡϣϥϧϩϫϭϯθϸϲϻͻͼͽѐёђѓєѕіїјљњћќѝўџабвгдежзийклмнопрстуфхцчшщъыьэюяѡѣѥѧѩѫѭѯѱѳѵѷѹѻѽѿҁҋҍҏґғҕҗҙқҝҟҡңҥҧҩҫҭүұҳҵҷҹһҽҿӏӂӄӆӈӊӌӎӑӓӕӗәӛӝӟӡӣӥӧөӫӭӯӱӳӵӷӹӻӽӿԁԃԅԇԉԋԍԏԑԓԕԗԙԛԝԟԡԣԥԧԩԫԭԯաբգդեզէըթժիլխծկհձղճմյնշոչպջռսվտրցւփքօֆⴀⴁⴂⴃⴄⴅⴆⴇⴈⴉⴊⴋⴌⴍⴎⴏⴐⴑⴒⴓⴔⴕⴖⴗⴘⴙⴚⴛⴜⴝⴞⴟⴠⴡⴢⴣⴤⴥⴧⴭꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿᏸᏹᏺᏻᏼᏽაბგდევზთიკლმნოპჟრსტუფქღყშჩცძწჭხჯჰჱჲჳჴჵჶჷჸჹჺჽჾჿḁḃḅḇḉḋḍḏḑḓḕḗḙḛḝḟḡḣḥḧḩḫḭḯḱḳḵḷḹḻḽḿṁṃṅṇṉṋṍṏṑṓṕṗṙṛṝṟṡṣṥṧṩṫṭṯṱṳṵṷṹṻṽṿẁẃẅẇẉẋẍẏẑẓẕßạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹỻỽỿἀἁἂἃἄἅἆἇἐἑἒἓἔἕἠἡἢἣἤἥἦἧἰἱἲἳἴἵἶἷὀὁὂὃὄὅὑὓὕὗὠὡὢὣὤὥὦὧᾀᾁᾂᾃᾄᾅᾆᾇᾐᾑᾒᾓᾔᾕᾖᾗᾠᾡᾢᾣᾤᾥᾦᾧᾰᾱὰάᾳὲέὴήῃῐῑὶίῠῡὺύῥὸόὼώῳωkåⅎⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹⅺⅻⅼⅽⅾⅿↄⓐⓑⓒⓓⓔⓕⓖⓗⓘⓙⓚⓛⓜⓝⓞⓟⓠⓡⓢⓣⓤⓥⓦⓧⓨⓩⰰⰱⰲⰳⰴⰵⰶⰷⰸⰹⰺⰻⰼⰽⰾⰿⱀⱁⱂⱃⱄⱅⱆⱇⱈⱉⱊⱋⱌⱍⱎⱏⱐⱑⱒⱓⱔⱕⱖⱗⱘⱙⱚⱛⱜⱝⱞⱟⱡɫᵽɽⱨⱪⱬɑɱɐɒⱳⱶȿɀⲁⲃⲅⲇⲉⲋⲍⲏⲑⲓⲕⲗⲙⲛⲝⲟⲡⲣⲥⲧⲩⲫⲭⲯⲱⲳⲵⲷⲹⲻⲽⲿⳁⳃⳅⳇⳉⳋⳍⳏⳑⳓⳕⳗⳙⳛⳝⳟⳡⳣⳬⳮⳳꙁꙃꙅꙇꙉꙋꙍꙏꙑꙓꙕꙗꙙꙛꙝꙟꙡꙣꙥꙧꙩꙫꙭꚁꚃꚅꚇꚉꚋꚍꚏꚑꚓꚕꚗꚙꚛꜣꜥꜧꜩꜫꜭꜯꜳꜵꜷꜹꜻꜽꜿꝁꝃꝅꝇꝉꝋꝍꝏꝑꝓꝕꝗꝙꝛꝝꝟꝡꝣꝥꝧꝩꝫꝭꝯꝺꝼᵹꝿꞁꞃꞅꞇꞌɥꞑꞓꞗꞙꞛꞝꞟꞡꞣꞥꞧꞩɦɜɡɬɪʞʇʝꭓꞵꞷꞹꞻꞽꞿꟁꟃꞔʂᶎꟈꟊꟑꟗꟙꟶａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ𐐨𐐩𐐪𐐫𐐬𐐭𐐮𐐯𐐰𐐱𐐲𐐳𐐴𐐵𐐶𐐷𐐸𐐹𐐺𐐻𐐼𐐽𐐾𐐿𐑀𐑁𐑂𐑃𐑄𐑅𐑆𐑇𐑈𐑉𐑊𐑋𐑌𐑍𐑎𐑏𐓘𐓙𐓚𐓛𐓜𐓝𐓞𐓟𐓠𐓡𐓢𐓣𐓤𐓥𐓦𐓧𐓨𐓩𐓪𐓫𐓬𐓭𐓮𐓯𐓰𐓱𐓲𐓳𐓴𐓵𐓶𐓷𐓸𐓹𐓺𐓻𐖗𐖘𐖙𐖚𐖛𐖜𐖝𐖞𐖟𐖠𐖡𐖣𐖤𐖥𐖦𐖧𐖨𐖩𐖪𐖫𐖬𐖭𐖮𐖯𐖰𐖱𐖳𐖴𐖵𐖶𐖷𐖸𐖹𐖻𐖼𐳀𐳁𐳂𐳃𐳄𐳅𐳆𐳇𐳈𐳉𐳊𐳋𐳌𐳍𐳎𐳏𐳐𐳑𐳒𐳓𐳔𐳕𐳖𐳗𐳘𐳙𐳚𐳛𐳜𐳝𐳞𐳟𐳠𐳡𐳢𐳣𐳤𐳥𐳦𐳧𐳨𐳩𐳪𐳫𐳬𐳭𐳮𐳯𐳰𐳱𐳲𑣀𑣁𑣂𑣃𑣄𑣅𑣆𑣇𑣈𑣉𑣊𑣋𑣌𑣍𑣎𑣏𑣐𑣑𑣒𑣓𑣔𑣕𑣖𑣗𑣘𑣙𑣚𑣛𑣜𑣝𑣞𑣟𖹠𖹡𖹢𖹣𖹤𖹥𖹦𖹧𖹨𖹩𖹪𖹫𖹬𖹭𖹮𖹯𖹰𖹱𖹲𖹳𖹴𖹵𖹶𖹷𖹸𖹹𖹺𖹻𖹼𖹽𖹾𖹿𞤢𞤣𞤤𞤥𞤦𞤧𞤨𞤩𞤪𞤫𞤬𞤭𞤮𞤯𞤰𞤱𞤲𞤳𞤴𞤵𞤶𞤷𞤸𞤹𞤺𞤻𞤼𞤽𞤾𞤿𞥀𞥁𞥂𞥃'), 'İ', 'i̇');
END $$;

-- ---- texts

CREATE OR REPLACE FUNCTION zeb.tsql_len(t text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT char_length(rtrim(t, ' ')) $$;

-- A text made to fit n characters: cut, as CAST does, or refused (8152), as storing it into a
-- column is.
CREATE OR REPLACE FUNCTION zeb.tsql_fit_text(t text, n integer, refuse boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE COST 1 AS $$
BEGIN
    IF n <= 0 OR t IS NULL OR char_length(t) <= n THEN
        RETURN t;
    END IF;
    IF refuse THEN
        PERFORM zeb.tsql_raise(8152, 'String or binary data would be truncated.');
    END IF;
    RETURN left(t, n);
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_ltrim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ltrim(t, ' ') $$;

CREATE OR REPLACE FUNCTION zeb.tsql_rtrim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT rtrim(t, ' ') $$;

CREATE OR REPLACE FUNCTION zeb.tsql_trim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT btrim(t, ' ') $$;

CREATE OR REPLACE FUNCTION zeb.tsql_reverse(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT reverse(t) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_left(t text, n bigint) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE COST 1 AS $$
BEGIN
    IF n < 0 THEN
        PERFORM zeb.tsql_raise(536, 'Invalid length parameter passed to the left function.');
    END IF;
    RETURN left(t, least(n, 2147483647)::integer);
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_right(t text, n bigint) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE COST 1 AS $$
BEGIN
    IF n < 0 THEN
        PERFORM zeb.tsql_raise(536, 'Invalid length parameter passed to the right function.');
    END IF;
    RETURN right(t, least(n, 2147483647)::integer);
END $$;

-- Characters before position 1 count against the length.
CREATE OR REPLACE FUNCTION zeb.tsql_substring(t text, start bigint, len bigint) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE COST 1 AS $$
DECLARE
    f bigint := start - 1;
    k bigint := len;
BEGIN
    IF len < 0 THEN
        PERFORM zeb.tsql_raise(537, 'Invalid length parameter passed to the substring function.');
    END IF;
    IF f < 0 THEN
        k := k + f;
        f := 0;
    END IF;
    IF k <= 0 OR f >= char_length(t) THEN
        RETURN '';
    END IF;
    RETURN substr(t, (f + 1)::integer, least(k, 2147483647)::integer);
END $$;

-- Letter case aside; the text between the matches is kept as it was.
CREATE OR REPLACE FUNCTION zeb.tsql_replace(t text, a text, b text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE COST 1 AS $$
DECLARE
    ft text;
    fa text;
    la integer := char_length(a);
    p integer;
    done text := '';
BEGIN
    IF la = 0 THEN
        RETURN t;
    END IF;
    ft := zeb.tsql_fold(t);
    fa := zeb.tsql_fold(a);
    LOOP
        p := strpos(ft, fa);
        IF p = 0 THEN
            RETURN done || t;
        END IF;
        done := done || left(t, p - 1) || b;
        t := substr(t, p + la);
        ft := substr(ft, p + la);
    END LOOP;
END $$;

-- Letter case aside; a start below 1 (or NULL) is 1.
CREATE OR REPLACE FUNCTION zeb.tsql_charindex(a text, s text, start bigint DEFAULT 1) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN a IS NULL OR s IS NULL THEN NULL
            WHEN a = '' THEN 0
            ELSE coalesce(nullif(strpos(substr(zeb.tsql_fold(s), least(greatest(coalesce(start, 1), 1), 2147483647)::integer),
                                        zeb.tsql_fold(a)), 0)
                          + least(greatest(coalesce(start, 1), 1), 2147483647)::integer - 1, 0) END
$$;

-- At most 8000 characters: a longer result is cut to whole repetitions. A negative count gives NULL.
CREATE OR REPLACE FUNCTION zeb.tsql_replicate(t text, n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n < 0 THEN NULL
            WHEN char_length(t)::numeric * n > 8000 THEN repeat(t, 8000 / greatest(char_length(t), 1))
            ELSE repeat(t, least(n, 8000)::integer) END
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_space(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_replicate(' ', n) $$;

-- CHAR: 0..255, NCHAR: 0..65535, otherwise NULL. A lone surrogate reads as '?'.
CREATE OR REPLACE FUNCTION zeb.tsql_char(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n < 0 OR n > 255 THEN NULL WHEN n = 0 THEN '' ELSE chr(n::integer) END
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_nchar(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n < 0 OR n > 65535 THEN NULL WHEN n = 0 THEN '' WHEN n BETWEEN 55296 AND 57343 THEN '?'
            ELSE chr(n::integer) END
$$;

-- The first UTF-16 unit, as the client's texts are made of.
CREATE OR REPLACE FUNCTION zeb.tsql_ascii(t text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN t = '' THEN NULL
            WHEN ascii(t) > 65535 THEN 55296 + ((ascii(t) - 65536) >> 10)
            ELSE ascii(t) END
$$;

-- ---- numbers written out

-- A double to 15 significant digits (the figure a person reads), rounded half away from zero to
-- `scale` decimals and written with exactly that many.
CREATE OR REPLACE FUNCTION zeb.tsql_fixed(v double precision, scale integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN v IS NULL OR scale IS NULL THEN NULL
            WHEN v IN ('Infinity', '-Infinity', 'NaN') THEN '0'
            ELSE round(v::numeric, greatest(scale, 0))::text END
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_str(v double precision, len integer DEFAULT 10, decimals integer DEFAULT 0) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    s text;
    l integer := coalesce(len, 0);
BEGIN
    IF v IS NULL THEN
        RETURN NULL;
    END IF;
    s := zeb.tsql_fixed(v, least(greatest(coalesce(decimals, 0), 0), 16));
    IF char_length(s) > l THEN
        RETURN repeat('*', greatest(l, 0));
    END IF;
    RETURN repeat(' ', l - char_length(s)) || s;
END $$;

-- printf's %.<precision>g.
CREATE OR REPLACE FUNCTION zeb.tsql_general(v double precision, prec integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    e text;
    neg boolean;
    digits text;
    x integer;
    whole text;
    frac text;
BEGIN
    IF v = 'NaN' THEN
        RETURN 'nan';
    ELSIF v = 'Infinity' THEN
        RETURN 'inf';
    ELSIF v = '-Infinity' THEN
        RETURN '-inf';
    ELSIF v = 0 THEN
        RETURN CASE WHEN v::text = '-0' THEN '-0' ELSE '0' END;
    END IF;
    e := btrim(to_char(v, '9.' || repeat('9', prec - 1) || 'EEEE'));
    neg := left(e, 1) = '-';
    IF neg THEN
        e := substr(e, 2);
    END IF;
    digits := replace(split_part(e, 'e', 1), '.', '');
    x := split_part(e, 'e', 2)::integer;
    IF x < -4 OR x >= prec THEN
        frac := rtrim(substr(digits, 2), '0');
        RETURN CASE WHEN neg THEN '-' ELSE '' END || left(digits, 1) || CASE WHEN frac = '' THEN '' ELSE '.' || frac END
               || 'e' || CASE WHEN x < 0 THEN '-' ELSE '+' END || lpad(abs(x)::text, 2, '0');
    END IF;
    IF x >= 0 THEN
        whole := left(digits, x + 1);
        frac := rtrim(substr(digits, x + 2), '0');
    ELSE
        whole := '0';
        frac := rtrim(repeat('0', -x - 1) || digits, '0');
    END IF;
    RETURN CASE WHEN neg THEN '-' ELSE '' END || whole || CASE WHEN frac = '' THEN '' ELSE '.' || frac END;
END $$;

-- CONVERT(varchar, <number>): integers as they are, bit as 1 or 0, float and real to 6 significant
-- digits, decimal with its scale, money with 2 decimals (style 1: and commas; style 2: 4 decimals).
CREATE OR REPLACE FUNCTION zeb.tsql_int_text(v bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT v::text $$;

CREATE OR REPLACE FUNCTION zeb.tsql_bit_text(v smallint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN v <> 0 THEN '1' WHEN v = 0 THEN '0' END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_float_text(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_general(v, 6) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_decimal_text(v numeric, scale integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_fixed(v::double precision, scale) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_money_text(v numeric, style integer DEFAULT 0) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN style = 1
            THEN regexp_replace(zeb.tsql_fixed(v::double precision, 2), '(\d)(?=(\d{3})+\.)', '\1,', 'g')
            WHEN style = 2 THEN zeb.tsql_fixed(v::double precision, 4)
            ELSE zeb.tsql_fixed(v::double precision, 2) END
$$;

-- ---- texts read as numbers

-- A number's text as the store's conversions read it (sign, '$' and commas only under money's
-- rules, an exponent only where allowed), as the double strtod gives; NULL when not a number,
-- or when it is too large for a double.
CREATE OR REPLACE FUNCTION zeb.tsql_number_value(t text, money boolean, exponent boolean) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    m text[];
    digits text;
    lead integer;
    magnitude bigint;
    v numeric;
BEGIN
    -- The usual case, a few plain digits: read at once (PostgreSQL's regular expressions with
    -- groups to capture cost a hundred times more). The double is the nearest to the text, as
    -- strtod gives it.
    IF t ~ '^[+-]?[0-9]{1,15}(\.[0-9]{0,15})?$' THEN
        RETURN t::double precision;
    END IF;
    m := regexp_match(t, CASE WHEN money THEN '^([+-]?)\$?([0-9,]*)(?:\.([0-9]*))?()$'
                              WHEN exponent THEN '^([+-]?)([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$'
                              ELSE '^([+-]?)([0-9]*)(?:\.([0-9]*))?()$' END);
    IF m IS NULL THEN
        RETURN NULL;
    END IF;
    digits := replace(m[2], ',', '') || coalesce(m[3], '');
    IF digits = '' THEN
        RETURN NULL;
    END IF;
    lead := char_length(digits) - char_length(ltrim(digits, '0'));
    digits := ltrim(digits, '0');
    IF digits = '' THEN
        RETURN 0;
    END IF;
    magnitude := char_length(replace(m[2], ',', '')) - lead + coalesce(nullif(m[4], '')::numeric, 0);
    IF magnitude > 310 THEN
        RETURN NULL;
    ELSIF magnitude < -330 THEN
        RETURN 0;
    END IF;
    v := (m[1] || '0.' || left(digits, 800) || 'e' || magnitude)::numeric;
    -- strtod: infinity at or beyond half an ulp past the largest double; zero at or below half the
    -- smallest one.
    IF abs(v) >= 2::numeric ^ 1024 - 2::numeric ^ 970 THEN
        RETURN NULL;
    ELSIF abs(v) * 2::numeric ^ 1075 <= 1 THEN
        RETURN 0;
    END IF;
    RETURN v::double precision;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_blank_trim(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT btrim(t, E' \t\n\r\f\x0B') $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_integer(t text, lo bigint, hi bigint, type_name text) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    s text := zeb.tsql_blank_trim(t);
    v numeric := 0;
BEGIN
    IF s <> '' THEN
        IF s !~ '^[+-]?[0-9]+$' OR abs(s::numeric) > 9223372036854775807 THEN
            PERFORM zeb.tsql_raise(245, 'Conversion failed when converting the varchar value ''' || t || ''' to data type ' || type_name || '.');
        END IF;
        v := s::numeric;
    END IF;
    IF v < lo OR v > hi THEN
        PERFORM zeb.tsql_raise(8115, 'Arithmetic overflow error converting expression to data type ' || type_name || '.');
    END IF;
    RETURN v;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_int(t text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_to_integer(t, -2147483648, 2147483647, 'int')::integer $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_bigint(t text) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_to_integer(t, -9223372036854775808, 9223372036854775807, 'bigint') $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_smallint(t text) RETURNS smallint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_to_integer(t, -32768, 32767, 'smallint')::smallint $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_tinyint(t text) RETURNS smallint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_to_integer(t, 0, 255, 'tinyint')::smallint $$;

-- 'true' and 'false' in any case, blank as 0, any other number as 1 unless it is zero.
CREATE OR REPLACE FUNCTION zeb.tsql_to_bit(t text) RETURNS smallint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    s text := lower(zeb.tsql_blank_trim(t) COLLATE "C");
    v double precision;
BEGIN
    IF s = 'true' THEN
        RETURN 1;
    ELSIF s = 'false' OR s = '' THEN
        RETURN 0;
    END IF;
    v := zeb.tsql_number_value(s, false, true);
    IF v IS NULL THEN
        PERFORM zeb.tsql_raise(245, 'Conversion failed when converting the varchar value ''' || t || ''' to data type bit.');
    END IF;
    RETURN CASE WHEN v <> 0 THEN 1 ELSE 0 END;
END $$;

-- Money: '$' and commas allowed, blank as 0, rounded half away from zero at the 4th decimal.
CREATE OR REPLACE FUNCTION zeb.tsql_to_money(t text) RETURNS numeric(19,4)
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    s text := zeb.tsql_blank_trim(t);
    v double precision := 0;
BEGIN
    IF s <> '' THEN
        v := zeb.tsql_number_value(s, true, false);
        IF v IS NULL THEN
            PERFORM zeb.tsql_raise(235, 'Cannot convert a char value to money. The char value has incorrect syntax.');
        END IF;
    END IF;
    IF abs(v) > 922337203685477.0 THEN
        PERFORM zeb.tsql_raise(8115, 'Arithmetic overflow error converting expression to data type money.');
    END IF;
    RETURN round(v::numeric, 4);
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_smallmoney(t text) RETURNS numeric(10,4)
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    v numeric := zeb.tsql_to_money(t);
BEGIN
    IF abs(v) >= 1000000 THEN
        PERFORM zeb.tsql_raise(8115, 'Arithmetic overflow error converting expression to data type money.');
    END IF;
    RETURN v;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_decimal(t text, prec integer, scale integer, source text DEFAULT 'varchar') RETURNS numeric
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v double precision;
    r numeric;
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    v := zeb.tsql_number_value(zeb.tsql_blank_trim(t), false, false);
    IF v IS NULL THEN
        PERFORM zeb.tsql_raise(8114, 'Error converting data type ' || source || ' to numeric.');
    END IF;
    r := round(v::numeric, scale);
    IF abs(r) >= 10::numeric ^ (prec - scale) THEN
        PERFORM zeb.tsql_raise(8115, 'Arithmetic overflow error converting ' || source || ' to data type numeric.');
    END IF;
    RETURN r;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_float(t text, source text DEFAULT 'varchar') RETURNS double precision
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    s text := zeb.tsql_blank_trim(t);
    v double precision := 0;
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    IF s <> '' THEN
        v := zeb.tsql_number_value(s, false, true);
        IF v IS NULL THEN
            PERFORM zeb.tsql_raise(8114, 'Error converting data type ' || source || ' to float.');
        END IF;
    END IF;
    RETURN v;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_to_real(t text, source text DEFAULT 'varchar') RETURNS real
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    v double precision := zeb.tsql_to_float(t, source);
BEGIN
    IF abs(v) > 3.4028234663852886e38 THEN
        PERFORM zeb.tsql_raise(8115, 'Arithmetic overflow error converting expression to data type real.');
    END IF;
    RETURN v::real;
END $$;

-- ISNUMERIC: blanks around, a sign, digits with commas between thousands, one point, an exponent;
-- at least one digit, and not too large for a double.
CREATE OR REPLACE FUNCTION zeb.tsql_isnumeric(t text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    m text[];
    whole text;
    digits text;
    magnitude numeric;
    v numeric;
BEGIN
    IF t IS NULL THEN
        RETURN 0;
    END IF;
    -- The usual case, a few plain digits between blanks: no regular expression with groups.
    IF t ~ '^ *[+-]?[0-9]{1,15}(\.[0-9]{0,15})? *$' THEN
        RETURN 1;
    END IF;
    m := regexp_match(t, '^[\t\n\v\f\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]*([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?[\t\n\v\f\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]*$');
    IF m IS NULL THEN
        RETURN 0;
    END IF;
    whole := replace(m[2], ',', '');
    digits := whole || coalesce(m[3], '');
    IF digits = '' THEN
        RETURN 0;
    END IF;
    IF ltrim(digits, '0') = '' THEN
        RETURN 1;
    END IF;
    -- Digits before the point once leading zeros are gone (negative: zeros after the point).
    magnitude := char_length(whole) - (char_length(digits) - char_length(ltrim(digits, '0'))) + coalesce(m[4]::numeric, 0);
    IF magnitude > 310 THEN
        RETURN 0;
    ELSIF magnitude < -330 THEN
        RETURN 1;
    END IF;
    v := ('0.' || left(ltrim(digits, '0'), 800) || 'e' || magnitude)::numeric;
    RETURN CASE WHEN v >= 2::numeric ^ 1024 - 2::numeric ^ 970 THEN 0 ELSE 1 END;
END $$;

-- ---- rounding and arithmetic

-- A double's exact value.
CREATE OR REPLACE FUNCTION zeb.tsql_exact(v double precision) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    bits bigint := ('x' || encode(float8send(v), 'hex'))::bit(64)::bigint;
    e integer := ((bits >> 52) & 2047)::integer;
    m numeric := bits & 4503599627370495;
    r numeric;
BEGIN
    IF e = 0 THEN
        e := -1074;
    ELSE
        m := m + 4503599627370496;
        e := e - 1075;
    END IF;
    IF e >= 0 THEN
        r := m * 2::numeric ^ e;
    ELSE
        r := (m * 5::numeric ^ (-e)) / 10::numeric ^ (-e);
        r := round(r, -e);
    END IF;
    RETURN CASE WHEN bits < 0 THEN -r ELSE r END;
END $$;

-- ROUND(v, n [, truncate]): half away from zero, the value read to 15 significant digits; with
-- truncate, cut as the store cuts (in doubles).
CREATE OR REPLACE FUNCTION zeb.tsql_round(v double precision, n integer, truncate integer DEFAULT 0) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    f double precision;
BEGIN
    IF v IS NULL OR n IS NULL THEN
        RETURN NULL;
    END IF;
    IF coalesce(truncate, 0) <> 0 THEN
        f := 10::double precision ^ n;
        RETURN trunc(v * f) / f;
    ELSIF n >= 0 THEN
        RETURN round(v::numeric, least(n, 15))::double precision;
    END IF;
    f := 10::double precision ^ (-n);
    RETURN round((v / f)::numeric)::double precision * f;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_round(v numeric, n integer, truncate integer DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_round(v::double precision, n, truncate)::numeric $$;

CREATE OR REPLACE FUNCTION zeb.tsql_round(v bigint, n integer, truncate integer DEFAULT 0) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN n >= 0 THEN v ELSE trunc(zeb.tsql_round(v::double precision, n, truncate))::bigint END
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_round(v integer, n integer, truncate integer DEFAULT 0) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_round(v::bigint, n, truncate) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_round(v smallint, n integer, truncate integer DEFAULT 0) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_round(v::bigint, n, truncate) $$;

-- a / b and a % b: integers divide as integers (toward zero); other numbers as doubles.
CREATE OR REPLACE FUNCTION zeb.tsql_div(a bigint, b bigint) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF b = 0 THEN
        PERFORM zeb.tsql_raise(8134, 'Divide by zero error encountered.');
    ELSIF b = -1 AND a = -9223372036854775808 THEN
        PERFORM zeb.tsql_raise(8115, 'Arithmetic overflow error converting expression to data type bigint.');
    END IF;
    RETURN a / b;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_div(a integer, b integer) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_div(a::bigint, b::bigint) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_div(a smallint, b smallint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_div(a::bigint, b::bigint) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_div(a double precision, b double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF b = 0 THEN
        PERFORM zeb.tsql_raise(8134, 'Divide by zero error encountered.');
    END IF;
    RETURN a / b;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_div(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_div(a::double precision, b::double precision)::numeric $$;

CREATE OR REPLACE FUNCTION zeb.tsql_mod(a bigint, b bigint) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
    IF b = 0 THEN
        PERFORM zeb.tsql_raise(8134, 'Divide by zero error encountered.');
    END IF;
    RETURN CASE WHEN b = -1 THEN 0 ELSE a % b END;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_mod(a integer, b integer) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_mod(a::bigint, b::bigint) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_mod(a smallint, b smallint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_mod(a::bigint, b::bigint) $$;

-- fmod: exact, with the dividend's sign.
CREATE OR REPLACE FUNCTION zeb.tsql_mod(a double precision, b double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    x numeric;
    y numeric;
BEGIN
    IF b = 0 THEN
        PERFORM zeb.tsql_raise(8134, 'Divide by zero error encountered.');
    END IF;
    IF a IN ('Infinity', '-Infinity', 'NaN') OR b = 'NaN' THEN
        RETURN 'NaN';
    ELSIF b IN ('Infinity', '-Infinity') THEN
        RETURN a;
    END IF;
    x := zeb.tsql_exact(a);
    y := zeb.tsql_exact(b);
    RETURN (x - div(x, y) * y)::double precision;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_mod(a::double precision, b::double precision)::numeric $$;

-- ---- dates
-- Computed, as in the embedded store, in milliseconds since 0001-01-01 00:00:00.

CREATE OR REPLACE FUNCTION zeb.tsql_msecs(d timestamp) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT round(extract(epoch FROM d) * 1000)::bigint + 62135596800000 $$;

CREATE OR REPLACE FUNCTION zeb.tsql_timestamp(ms bigint) RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT (timestamp '0001-01-01' + make_interval(days => (ms / 86400000)::integer, secs => (ms % 86400000) / 1000.0))::timestamp(3)
$$;

-- GETDATE(): the server's clock, or the moment a session has fixed for itself (zeb.clock, a
-- test's fixed clock).
CREATE OR REPLACE FUNCTION zeb.tsql_getdate() RETURNS timestamp(3)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT coalesce(nullif(current_setting('zeb.clock', true), '')::timestamp(3), localtimestamp(3))
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_in_date_range(ms bigint) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ms BETWEEN 55287792000000 AND 315537897599999 $$;

-- Days from 1970-01-01 of a civil date, by the store's formula, its unsigned arithmetic included:
-- the stored form 'yyyy-mm-dd hh:mm:ss.mmm' is read without checking the fields.
CREATE OR REPLACE FUNCTION zeb.tsql_days_from_civil(y bigint, m bigint, d bigint) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    era bigint;
    yoe bigint;
    doy bigint;
    doe bigint;
BEGIN
    IF m <= 2 THEN
        y := y - 1;
    END IF;
    era := CASE WHEN y >= 0 THEN y ELSE y - 399 END;
    era := CASE WHEN era >= 0 THEN era / 400 ELSE -((-era) / 400) END;
    yoe := (y - era * 400) % 4294967296;
    doy := (((153 * (m + CASE WHEN m > 2 THEN -3 ELSE 9 END) + 2) / 5 + d - 1) % 4294967296 + 4294967296) % 4294967296;
    doe := ((yoe * 365 + yoe / 4 - yoe / 100 + doy) % 4294967296 + 4294967296) % 4294967296;
    RETURN era * 146097 + doe - 719468;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_msecs_from_civil(y bigint, m bigint, d bigint, hh bigint DEFAULT 0, mi bigint DEFAULT 0, ss bigint DEFAULT 0, ms bigint DEFAULT 0)
RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT (zeb.tsql_days_from_civil(y, m, d) + 719162) * 86400000 + ((hh * 60 + mi) * 60 + ss) * 1000 + ms
$$;

-- Up to `most` ASCII digits at p: {value, how many}.
CREATE OR REPLACE FUNCTION zeb.tsql_scan_digits(t text, p integer, most integer) RETURNS bigint[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT ARRAY[coalesce(s::bigint, 0), coalesce(char_length(s), 0)]
FROM (SELECT substring(substr(t, p) FROM '^[0-9]{1,' || most || '}') AS s) x
$$;

-- A month's name at p (its first three letters, any letters after them): {month or 0, next p}.
CREATE OR REPLACE FUNCTION zeb.tsql_scan_month(t text, p integer) RETURNS integer[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN k IS NULL THEN ARRAY[0, p]
            ELSE ARRAY[k, p + 3 + coalesce(char_length(substring(substr(t, p + 3) FROM '^[A-Za-z]+')), 0)] END
FROM (SELECT array_position(ARRAY['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'],
                            lower(substr(t, p, 3) COLLATE "C")) AS k) x
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_skip_blanks(t text, p integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT p + coalesce(char_length(substring(substr(t, p) FROM E'^[ \t\n\r\f\x0B]+')), 0)
$$;

-- The time of day from p to the end: hh[:mi[:ss[.fff]]] [AM|PM]; milliseconds, or NULL.
CREATE OR REPLACE FUNCTION zeb.tsql_scan_time(t text, p integer) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    hh bigint := 0;
    mi bigint := 0;
    ss bigint := 0;
    ms bigint := 0;
    r bigint[];
    minutes boolean := false;
    a text;
    x double precision;
    n integer := char_length(t);
BEGIN
    p := zeb.tsql_skip_blanks(t, p);
    IF p > n THEN
        RETURN 0;
    END IF;
    r := zeb.tsql_scan_digits(t, p, 2);
    IF r[2] = 0 THEN
        RETURN NULL;
    END IF;
    hh := r[1];
    p := p + r[2];
    IF substr(t, p, 1) = ':' THEN
        p := p + 1;
        r := zeb.tsql_scan_digits(t, p, 2);
        IF r[2] = 0 THEN
            RETURN NULL;
        END IF;
        mi := r[1];
        p := p + r[2];
        minutes := true;
        IF substr(t, p, 1) = ':' THEN
            p := p + 1;
            r := zeb.tsql_scan_digits(t, p, 2);
            IF r[2] = 0 THEN
                RETURN NULL;
            END IF;
            ss := r[1];
            p := p + r[2];
            IF substr(t, p, 1) IN ('.', ':') THEN
                p := p + 1;
                r := zeb.tsql_scan_digits(t, p, 9);
                IF r[2] = 0 THEN
                    RETURN NULL;
                END IF;
                p := p + r[2];
                x := r[1]::double precision / 10::double precision ^ r[2] * 1000;
                ms := trunc(x) + CASE WHEN x - trunc(x) >= 0.5 THEN 1 ELSE 0 END;
                IF ms = 1000 THEN
                    ms := 999;
                END IF;
            END IF;
        END IF;
    END IF;
    p := zeb.tsql_skip_blanks(t, p);
    IF p <= n THEN
        a := upper(substr(t, p, 1) COLLATE "C");
        IF a IN ('A', 'P') AND p + 1 <= n AND upper(substr(t, p + 1, 1) COLLATE "C") = 'M' THEN
            IF hh < 1 OR hh > 12 THEN
                RETURN NULL;
            END IF;
            IF a = 'A' AND hh = 12 THEN
                hh := 0;
            ELSIF a = 'P' AND hh <> 12 THEN
                hh := hh + 12;
            END IF;
            p := p + 2;
        ELSIF NOT minutes THEN
            RETURN NULL;
        END IF;
    ELSIF NOT minutes THEN
        RETURN NULL;
    END IF;
    p := zeb.tsql_skip_blanks(t, p);
    IF p <= n OR hh >= 24 OR mi >= 60 OR ss >= 60 THEN
        RETURN NULL;
    END IF;
    RETURN ((hh * 60 + mi) * 60 + ss) * 1000 + ms;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_valid_date(y bigint, m bigint, d bigint) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT y BETWEEN 1 AND 9999 AND m BETWEEN 1 AND 12 AND d >= 1
       AND d <= CASE WHEN m = 2 THEN CASE WHEN y % 4 = 0 AND (y % 100 <> 0 OR y % 400 = 0) THEN 29 ELSE 28 END
                     WHEN m IN (4, 6, 9, 11) THEN 30 ELSE 31 END
$$;

-- The date texts the store reads: its stored form; mm/dd/yyyy (dd/mm/yyyy when day_first),
-- with '-' or '.' as well; yyyy-mm-dd[Thh:mm:ss]; yyyymmdd; 'Jan 2 2020'; '2 Jan 2020';
-- '02-Jan-2020'; a time alone (on 1900-01-01); blank (1900-01-01). Milliseconds since
-- 0001-01-01, or NULL when the text is not a date.
CREATE OR REPLACE FUNCTION zeb.tsql_parse_date(t text, day_first boolean DEFAULT false) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    y bigint := 0;
    m bigint := 0;
    d bigint := 0;
    a bigint;
    na bigint;
    b bigint;
    r bigint[];
    mr integer[];
    sep text;
    p integer := 1;
    tm bigint;
BEGIN
    IF t ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}$' THEN
        RETURN zeb.tsql_msecs_from_civil(substr(t, 1, 4)::bigint, substr(t, 6, 2)::bigint, substr(t, 9, 2)::bigint, substr(t, 12, 2)::bigint,
                                         substr(t, 15, 2)::bigint, substr(t, 18, 2)::bigint, substr(t, 21, 3)::bigint);
    END IF;
    -- The screens' own form, mm/dd/yyyy, taken at once when it is a valid date.
    IF NOT day_first AND t ~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN
        m := split_part(t, '/', 1)::bigint;
        d := split_part(t, '/', 2)::bigint;
        y := split_part(t, '/', 3)::bigint;
        IF zeb.tsql_valid_date(y, m, d) THEN
            RETURN zeb.tsql_msecs_from_civil(y, m, d);
        END IF;
        m := 0;
        d := 0;
        y := 0;
    END IF;
    t := zeb.tsql_blank_trim(t);
    IF t = '' THEN
        RETURN 59926608000000; -- 1900-01-01
    END IF;
    IF t ~ '^[A-Za-z]' THEN
        mr := zeb.tsql_scan_month(t, p);
        IF mr[1] = 0 THEN
            RETURN NULL;
        END IF;
        m := mr[1];
        p := zeb.tsql_skip_blanks(t, mr[2]);
        r := zeb.tsql_scan_digits(t, p, 2);
        IF r[2] = 0 THEN
            RETURN NULL;
        END IF;
        d := r[1];
        p := p + r[2];
        IF substr(t, p, 1) = ',' THEN
            p := p + 1;
        END IF;
        p := zeb.tsql_skip_blanks(t, p);
        r := zeb.tsql_scan_digits(t, p, 4);
        IF r[2] NOT IN (2, 4) THEN
            RETURN NULL;
        END IF;
        y := CASE WHEN r[2] = 2 THEN CASE WHEN r[1] < 50 THEN 2000 ELSE 1900 END + r[1] ELSE r[1] END;
        p := p + r[2];
    ELSE
        r := zeb.tsql_scan_digits(t, p, 8);
        a := r[1];
        na := r[2];
        IF na = 0 THEN
            RETURN NULL;
        END IF;
        p := p + na;
        sep := substr(t, p, 1);
        IF na = 8 AND sep IN ('', ' ', 'T') THEN
            y := a / 10000;
            m := a / 100 % 100;
            d := a % 100;
            IF sep = 'T' THEN
                p := p + 1;
            END IF;
        ELSIF sep = ':' THEN
            tm := zeb.tsql_scan_time(t, 1);
            RETURN 59926608000000 + tm;
        ELSIF sep IN ('-', '/', '.') THEN
            p := p + 1;
            IF na = 4 THEN
                y := a;
                r := zeb.tsql_scan_digits(t, p, 2);
                IF r[2] = 0 THEN
                    RETURN NULL;
                END IF;
                m := r[1];
                p := p + r[2];
                IF substr(t, p, 1) <> sep THEN
                    RETURN NULL;
                END IF;
                p := p + 1;
                r := zeb.tsql_scan_digits(t, p, 2);
                IF r[2] = 0 THEN
                    RETURN NULL;
                END IF;
                d := r[1];
                p := p + r[2];
                IF substr(t, p, 1) = 'T' THEN
                    p := p + 1;
                END IF;
            ELSIF na <= 2 THEN
                IF substr(t, p, 1) ~ '^[A-Za-z]$' THEN
                    d := a;
                    mr := zeb.tsql_scan_month(t, p);
                    IF mr[1] = 0 THEN
                        RETURN NULL;
                    END IF;
                    m := mr[1];
                    p := mr[2];
                ELSE
                    r := zeb.tsql_scan_digits(t, p, 2);
                    IF r[2] = 0 THEN
                        RETURN NULL;
                    END IF;
                    b := r[1];
                    p := p + r[2];
                    IF day_first THEN
                        d := a;
                        m := b;
                    ELSE
                        m := a;
                        d := b;
                    END IF;
                END IF;
                IF substr(t, p, 1) <> sep THEN
                    RETURN NULL;
                END IF;
                p := p + 1;
                r := zeb.tsql_scan_digits(t, p, 4);
                IF r[2] NOT IN (2, 4) THEN
                    RETURN NULL;
                END IF;
                y := CASE WHEN r[2] = 2 THEN CASE WHEN r[1] < 50 THEN 2000 ELSE 1900 END + r[1] ELSE r[1] END;
                p := p + r[2];
            ELSE
                RETURN NULL;
            END IF;
        ELSIF sep = ' ' AND na <= 2 THEN
            d := a;
            p := zeb.tsql_skip_blanks(t, p);
            mr := zeb.tsql_scan_month(t, p);
            IF mr[1] = 0 THEN
                RETURN NULL;
            END IF;
            m := mr[1];
            p := zeb.tsql_skip_blanks(t, mr[2]);
            r := zeb.tsql_scan_digits(t, p, 4);
            IF r[2] NOT IN (2, 4) THEN
                RETURN NULL;
            END IF;
            y := CASE WHEN r[2] = 2 THEN CASE WHEN r[1] < 50 THEN 2000 ELSE 1900 END + r[1] ELSE r[1] END;
            p := p + r[2];
        ELSE
            RETURN NULL;
        END IF;
    END IF;
    IF NOT zeb.tsql_valid_date(y, m, d) THEN
        RETURN NULL;
    END IF;
    tm := zeb.tsql_scan_time(t, p);
    RETURN zeb.tsql_msecs_from_civil(y, m, d) + tm;
END $$;

-- CONVERT(datetime, text [, style]): styles 3, 4, 5 and 103, 104, 105 read the day first.
CREATE OR REPLACE FUNCTION zeb.tsql_to_datetime(t text, style integer DEFAULT 0, source text DEFAULT 'varchar') RETURNS timestamp(3)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    ms bigint;
    y integer;
    m integer;
    d integer;
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    -- The screens' own form, mm/dd/yyyy, read here at once: every statement of a function
    -- called is made ready again in each transaction, so the fewer, the better.
    IF (style IS NULL OR style NOT IN (3, 103, 4, 104, 5, 105)) AND t ~ '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN
        m := split_part(t, '/', 1)::integer;
        d := split_part(t, '/', 2)::integer;
        y := split_part(t, '/', 3)::integer;
        IF y >= 1753 AND zeb.tsql_valid_date(y, m, d) THEN
            RETURN make_timestamp(y, m, d, 0, 0, 0);
        END IF;
    END IF;
    ms := zeb.tsql_parse_date(t, coalesce(style IN (3, 103, 4, 104, 5, 105), false));
    IF ms IS NULL THEN
        PERFORM zeb.tsql_raise(241, 'Conversion failed when converting date and/or time from character string.');
    END IF;
    IF NOT zeb.tsql_in_date_range(ms) THEN
        PERFORM zeb.tsql_raise(242, 'The conversion of a ' || source || ' data type to a datetime data type resulted in an out-of-range value.');
    END IF;
    RETURN zeb.tsql_timestamp(ms);
END $$;

-- A datetime as a smalldatetime: to the nearest minute, half a minute up.
CREATE OR REPLACE FUNCTION zeb.tsql_smalldatetime(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT zeb.tsql_timestamp((zeb.tsql_msecs(d) + 30000) / 60000 * 60000)::timestamp(0)
$$;

-- To the nearest minute, after the datetime's range is checked.
CREATE OR REPLACE FUNCTION zeb.tsql_to_smalldatetime(t text, style integer DEFAULT 0, source text DEFAULT 'varchar') RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT zeb.tsql_smalldatetime(zeb.tsql_to_datetime(t, style, source))
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_isdate(t text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN t IS NULL OR t = '' THEN 0
            ELSE coalesce(zeb.tsql_in_date_range(zeb.tsql_parse_date(t, false))::integer, 0) END
$$;

-- CONVERT(varchar, datetime, style), every style the store writes.
CREATE OR REPLACE FUNCTION zeb.tsql_datetime_text(v timestamp, style integer DEFAULT 0) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    t bigint;
    day date;
    rest bigint;
    y integer;
    m integer;
    d integer;
    hh integer;
    mi integer;
    ss integer;
    ms integer;
    mon text;
    yy text;
    kind integer;
    h12 text;
    ampm text;
    s integer := coalesce(style, 0);
BEGIN
    IF v IS NULL THEN
        RETURN NULL;
    END IF;
    -- The styles the screens and reports use most, at once.
    IF s = 101 THEN
        RETURN to_char(v, 'MM/DD/YYYY');
    ELSIF s = 112 THEN
        RETURN to_char(v, 'YYYYMMDD');
    ELSIF s = 120 THEN
        RETURN to_char(v, 'YYYY-MM-DD HH24:MI:SS');
    ELSIF s = 121 THEN
        RETURN to_char(v, 'YYYY-MM-DD HH24:MI:SS.MS');
    END IF;
    t := zeb.tsql_msecs(v);
    day := date '0001-01-01' + (t / 86400000)::integer;
    rest := t % 86400000;
    y := extract(year FROM day);
    m := extract(month FROM day);
    d := extract(day FROM day);
    ms := rest % 1000;
    ss := rest / 1000 % 60;
    mi := rest / 60000 % 60;
    hh := rest / 3600000;
    mon := (ARRAY['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'])[m];
    yy := CASE WHEN s >= 100 OR s <= 0 THEN y::text ELSE lpad((y % 100)::text, 2, '0') END;
    kind := CASE WHEN s < 0 OR s = 100 THEN 0 WHEN s >= 100 THEN s - 100 ELSE s END;
    h12 := lpad((CASE WHEN hh % 12 = 0 THEN 12 ELSE hh % 12 END)::text, 2, ' ');
    ampm := CASE WHEN hh < 12 THEN 'AM' ELSE 'PM' END;
    RETURN CASE kind
        WHEN 1 THEN lpad(m::text, 2, '0') || '/' || lpad(d::text, 2, '0') || '/' || yy
        WHEN 2 THEN yy || '.' || lpad(m::text, 2, '0') || '.' || lpad(d::text, 2, '0')
        WHEN 3 THEN lpad(d::text, 2, '0') || '/' || lpad(m::text, 2, '0') || '/' || yy
        WHEN 4 THEN lpad(d::text, 2, '0') || '.' || lpad(m::text, 2, '0') || '.' || yy
        WHEN 5 THEN lpad(d::text, 2, '0') || '-' || lpad(m::text, 2, '0') || '-' || yy
        WHEN 6 THEN lpad(d::text, 2, '0') || ' ' || mon || ' ' || yy
        WHEN 7 THEN mon || ' ' || lpad(d::text, 2, '0') || ', ' || yy
        WHEN 8 THEN lpad(hh::text, 2, '0') || ':' || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0')
        WHEN 24 THEN lpad(hh::text, 2, '0') || ':' || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0')
        WHEN 9 THEN mon || ' ' || lpad(d::text, 2, ' ') || ' ' || y || ' ' || h12 || ':' || lpad(mi::text, 2, '0') || ':'
                    || lpad(ss::text, 2, '0') || ':' || lpad(ms::text, 3, '0') || ampm
        WHEN 10 THEN lpad(m::text, 2, '0') || '-' || lpad(d::text, 2, '0') || '-' || yy
        WHEN 11 THEN yy || '/' || lpad(m::text, 2, '0') || '/' || lpad(d::text, 2, '0')
        WHEN 12 THEN yy || lpad(m::text, 2, '0') || lpad(d::text, 2, '0')
        WHEN 13 THEN lpad(d::text, 2, '0') || ' ' || mon || ' ' || lpad(y::text, 4, '0') || ' ' || lpad(hh::text, 2, '0') || ':'
                     || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0') || ':' || lpad(ms::text, 3, '0')
        WHEN 14 THEN lpad(hh::text, 2, '0') || ':' || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0') || ':' || lpad(ms::text, 3, '0')
        WHEN 20 THEN lpad(y::text, 4, '0') || '-' || lpad(m::text, 2, '0') || '-' || lpad(d::text, 2, '0') || ' ' || lpad(hh::text, 2, '0')
                     || ':' || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0')
        WHEN 21 THEN lpad(y::text, 4, '0') || '-' || lpad(m::text, 2, '0') || '-' || lpad(d::text, 2, '0') || ' ' || lpad(hh::text, 2, '0')
                     || ':' || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0') || '.' || lpad(ms::text, 3, '0')
        WHEN 26 THEN lpad(y::text, 4, '0') || '-' || lpad(m::text, 2, '0') || '-' || lpad(d::text, 2, '0') || 'T' || lpad(hh::text, 2, '0')
                     || ':' || lpad(mi::text, 2, '0') || ':' || lpad(ss::text, 2, '0') || '.' || lpad(ms::text, 3, '0')
        ELSE mon || ' ' || lpad(d::text, 2, ' ') || ' ' || y || ' ' || h12 || ':' || lpad(mi::text, 2, '0') || ampm
    END;
END $$;

-- The date parts by their names (lower case, as the client's commands are compiled).
CREATE OR REPLACE FUNCTION zeb.tsql_datepart_name(part text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    p text := CASE part
        WHEN 'year' THEN 'year' WHEN 'yy' THEN 'year' WHEN 'yyyy' THEN 'year'
        WHEN 'quarter' THEN 'quarter' WHEN 'qq' THEN 'quarter' WHEN 'q' THEN 'quarter'
        WHEN 'month' THEN 'month' WHEN 'mm' THEN 'month' WHEN 'm' THEN 'month'
        WHEN 'dayofyear' THEN 'dayofyear' WHEN 'dy' THEN 'dayofyear' WHEN 'y' THEN 'dayofyear'
        WHEN 'day' THEN 'day' WHEN 'dd' THEN 'day' WHEN 'd' THEN 'day'
        WHEN 'week' THEN 'week' WHEN 'wk' THEN 'week' WHEN 'ww' THEN 'week'
        WHEN 'weekday' THEN 'weekday' WHEN 'dw' THEN 'weekday' WHEN 'w' THEN 'weekday'
        WHEN 'hour' THEN 'hour' WHEN 'hh' THEN 'hour'
        WHEN 'minute' THEN 'minute' WHEN 'mi' THEN 'minute' WHEN 'n' THEN 'minute'
        WHEN 'second' THEN 'second' WHEN 'ss' THEN 'second' WHEN 's' THEN 'second'
        WHEN 'millisecond' THEN 'millisecond' WHEN 'ms' THEN 'millisecond' END;
BEGIN
    IF p IS NULL THEN
        PERFORM zeb.tsql_raise(155, '''' || coalesce(part, '') || ''' is not a recognized datepart option.');
    END IF;
    RETURN p;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_dateadd(part text, n double precision, d timestamp) RETURNS timestamp(3)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    p text := zeb.tsql_datepart_name(part);
    k numeric;
    ms numeric;
    y integer;
    m integer;
    total numeric;
    ny numeric;
BEGIN
    IF n IS NULL OR d IS NULL THEN
        RETURN NULL;
    END IF;
    k := trunc(n)::numeric;
    IF p IN ('year', 'quarter', 'month') THEN
        y := extract(year FROM d);
        m := extract(month FROM d);
        k := k * CASE p WHEN 'year' THEN 12 WHEN 'quarter' THEN 3 ELSE 1 END;
        total := y * 12 + (m - 1) + k;
        ny := floor(total / 12);
        IF ny < 1753 OR ny > 9999 THEN
            PERFORM zeb.tsql_raise(517, 'Adding a value to a ''datetime'' column caused an overflow.');
        END IF;
        -- PostgreSQL, like the store, takes the month's last day for a day the month lacks.
        RETURN (d + make_interval(months => k::integer))::timestamp(3);
    END IF;
    ms := zeb.tsql_msecs(d) + k * CASE p WHEN 'week' THEN 604800000 WHEN 'hour' THEN 3600000 WHEN 'minute' THEN 60000
                                        WHEN 'second' THEN 1000 WHEN 'millisecond' THEN 1 ELSE 86400000 END;
    IF ms NOT BETWEEN 55287792000000 AND 315537897599999 THEN
        PERFORM zeb.tsql_raise(517, 'Adding a value to a ''datetime'' column caused an overflow.');
    END IF;
    RETURN zeb.tsql_timestamp(ms::bigint);
END $$;

-- datetime + number (days, fractions too) and datetime - datetime (a datetime after 1900-01-01).
CREATE OR REPLACE FUNCTION zeb.tsql_addays(d timestamp, n double precision) RETURNS timestamp(3)
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
    x double precision := n * 86400000;
    ms numeric;
BEGIN
    ms := zeb.tsql_msecs(d) + sign(x)::numeric * (trunc(abs(x)) + CASE WHEN abs(x) - trunc(abs(x)) >= 0.5 THEN 1 ELSE 0 END)::numeric;
    IF ms NOT BETWEEN 55287792000000 AND 315537897599999 THEN
        PERFORM zeb.tsql_raise(517, 'Adding a value to a ''datetime'' column caused an overflow.');
    END IF;
    RETURN zeb.tsql_timestamp(ms::bigint);
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_datesub(a timestamp, b timestamp) RETURNS timestamp(3)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_timestamp(59926608000000 + zeb.tsql_msecs(a) - zeb.tsql_msecs(b)) $$;

-- Boundaries crossed, not whole periods elapsed; weeks start on Sunday.
CREATE OR REPLACE FUNCTION zeb.tsql_datediff(part text, a timestamp, b timestamp) RETURNS integer
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    p text := zeb.tsql_datepart_name(part);
    x bigint;
    y bigint;
    r bigint;
BEGIN
    IF a IS NULL OR b IS NULL THEN
        RETURN NULL;
    END IF;
    x := zeb.tsql_msecs(a);
    y := zeb.tsql_msecs(b);
    r := CASE p
        WHEN 'year' THEN extract(year FROM b) - extract(year FROM a)
        WHEN 'quarter' THEN (extract(year FROM b) * 4 + (extract(month FROM b)::integer - 1) / 3)
                            - (extract(year FROM a) * 4 + (extract(month FROM a)::integer - 1) / 3)
        WHEN 'month' THEN (extract(year FROM b) * 12 + extract(month FROM b)) - (extract(year FROM a) * 12 + extract(month FROM a))
        WHEN 'week' THEN (y / 86400000 + 1) / 7 - (x / 86400000 + 1) / 7
        WHEN 'hour' THEN y / 3600000 - x / 3600000
        WHEN 'minute' THEN y / 60000 - x / 60000
        WHEN 'second' THEN y / 1000 - x / 1000
        WHEN 'millisecond' THEN y - x
        ELSE y / 86400000 - x / 86400000 END;
    IF r NOT BETWEEN -2147483648 AND 2147483647 THEN
        PERFORM zeb.tsql_raise(535, 'The datediff function resulted in an overflow. The number of dateparts separating two date/time instances is too large.');
    END IF;
    RETURN r;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_datepart(part text, d timestamp) RETURNS integer
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    p text := zeb.tsql_datepart_name(part);
    t bigint;
    jan1 bigint;
BEGIN
    IF d IS NULL THEN
        RETURN NULL;
    END IF;
    t := zeb.tsql_msecs(d);
    IF p = 'week' THEN
        jan1 := zeb.tsql_msecs(date_trunc('year', d)) / 86400000;
        RETURN (t / 86400000 - jan1 + (jan1 + 1) % 7) / 7 + 1;
    END IF;
    RETURN CASE p
        WHEN 'year' THEN extract(year FROM d)
        WHEN 'quarter' THEN extract(quarter FROM d)
        WHEN 'month' THEN extract(month FROM d)
        WHEN 'dayofyear' THEN extract(doy FROM d)
        WHEN 'day' THEN extract(day FROM d)
        WHEN 'weekday' THEN (t / 86400000 + 1) % 7 + 1
        WHEN 'hour' THEN t % 86400000 / 3600000
        WHEN 'minute' THEN t % 3600000 / 60000
        WHEN 'second' THEN t % 60000 / 1000
        ELSE t % 1000 END;
END $$;

CREATE OR REPLACE FUNCTION zeb.tsql_datename(part text, d timestamp) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    p text := zeb.tsql_datepart_name(part);
BEGIN
    IF d IS NULL THEN
        RETURN NULL;
    ELSIF p = 'month' THEN
        RETURN (ARRAY['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November',
                      'December'])[extract(month FROM d)];
    ELSIF p = 'weekday' THEN
        RETURN (ARRAY['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'])[zeb.tsql_datepart('weekday', d)];
    END IF;
    RETURN zeb.tsql_datepart(p, d)::text;
END $$;

-- Whole years from birth to `on`, a year being complete on the birthday itself.
CREATE OR REPLACE FUNCTION zeb.tsql_compute_age(birth timestamp, on_date timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT (extract(year FROM on_date) - extract(year FROM birth)
        - CASE WHEN (extract(month FROM on_date), extract(day FROM on_date)) < (extract(month FROM birth), extract(day FROM birth))
               THEN 1 ELSE 0 END)::integer
$$;

-- ---- LIKE
-- Letter case folded on both sides; % any run, _ any one character, [abc], [a-c], [^a], and an
-- escape character when one is given. Trailing blanks count, as in the store.

-- The pattern (already folded) as an anchored regular expression; NULL when a set can match
-- nothing, so that the pattern matches nothing.
CREATE OR REPLACE FUNCTION zeb.tsql_like_regex(pattern text, esc text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    pat text[] := regexp_split_to_array(pattern, '');
    n integer := coalesce(array_length(regexp_split_to_array(pattern, ''), 1), 0);
    e text := CASE WHEN esc IS NULL OR esc = '' THEN NULL ELSE left(esc, 1) END;
    r text := '^';
    i integer := 1;
    k integer;
    close integer;
    negate boolean;
    items text;
    c text;
BEGIN
    IF pattern IS NULL THEN
        RETURN NULL;
    END IF;
    IF pattern = '' THEN
        RETURN '^$';
    END IF;
    WHILE i <= n LOOP
        c := pat[i];
        IF e IS NOT NULL AND c = e AND i < n THEN
            r := r || zeb.tsql_regex_char(pat[i + 1]);
            i := i + 2;
            CONTINUE;
        END IF;
        IF c = '%' THEN
            WHILE i <= n AND pat[i] = '%' LOOP
                i := i + 1;
            END LOOP;
            r := r || '.*';
            CONTINUE;
        END IF;
        IF c = '_' THEN
            r := r || '.';
            i := i + 1;
            CONTINUE;
        END IF;
        IF c = '[' THEN
            close := array_position(pat, ']', i + 1);
            IF close > i + 1 THEN
                k := i + 1;
                negate := pat[k] = '^';
                IF negate THEN
                    k := k + 1;
                END IF;
                items := '';
                WHILE k < close LOOP
                    IF k + 2 < close AND pat[k + 1] = '-' THEN
                        IF ascii(pat[k]) <= ascii(pat[k + 2]) THEN
                            items := items || zeb.tsql_regex_char(pat[k]) || '-' || zeb.tsql_regex_char(pat[k + 2]);
                        END IF;
                        k := k + 3;
                    ELSE
                        items := items || zeb.tsql_regex_char(pat[k]);
                        k := k + 1;
                    END IF;
                END LOOP;
                IF items = '' THEN
                    IF NOT negate THEN
                        RETURN NULL;
                    END IF;
                    r := r || '.';
                ELSE
                    r := r || '[' || CASE WHEN negate THEN '^' ELSE '' END || items || ']';
                END IF;
                i := close + 1;
                CONTINUE;
            END IF;
        END IF;
        r := r || zeb.tsql_regex_char(c);
        i := i + 1;
    END LOOP;
    RETURN r || '$';
END $$;

-- One character as itself in a regular expression, inside a bracket or out.
CREATE OR REPLACE FUNCTION zeb.tsql_regex_char(c text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN ascii(c) < 128 AND c !~ '^[A-Za-z0-9]$' THEN '\' || c ELSE c END
$$;

CREATE OR REPLACE FUNCTION zeb.tsql_like(s text, pattern text, esc text DEFAULT NULL) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN s IS NULL OR pattern IS NULL THEN NULL
            ELSE coalesce(zeb.tsql_fold(s) COLLATE "C" ~ zeb.tsql_like_regex(zeb.tsql_fold(pattern), zeb.tsql_fold(esc)), false) END
$$;

-- The keys of the texts a pattern can match lie in [tsql_like_lo, tsql_like_hi): its fixed start
-- (up to the first %, _ or [), as the store's range on its text order.
CREATE OR REPLACE FUNCTION zeb.tsql_like_lo(pattern text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_key(substring(pattern FROM '^[^%_\[]*')) $$;

CREATE OR REPLACE FUNCTION zeb.tsql_like_hi(pattern text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zeb.tsql_fold(substring(pattern FROM '^[^%_\[]*')) || chr(1114111) $$;
