/*
 * Supplies the sample records as constant tables, one function for each kind of data, and hands
 * the rows out by reference. Rows carry plain names instead of ids: a filing entry names a folder
 * and categories from the first two tables, and events and tasks name contacts by title. Folders,
 * categories and contacts therefore have to be stored before the records that refer to them.
 * Calendar, task and diary days are mostly counted from the day of the build, so the sample looks
 * current and its parts tell one connected story.
 */
#include "DemoDataTables.h"

// Pairs the name of a record type with a tree of folders, each written as a name and a list of
// children. Later rows give just the folder and not its path: a programming bookmark says
// "Programming 编程" and leaves out "Technology 技术" above it. As the builder's folder map is keyed
// by record type and name, a name has to be unique within its type at whatever depth, while two
// types may use the same one.
const std::vector<TDemoTypeFolders> &DemoFolders()
{
    // Empty braces mark a folder without children. The birthday folder is named through a constant
    // instead of a literal, and no row of DemoEvents() is filed in it: it is there for the events
    // that saving the contacts creates, which are filed in a step of their own.
    static const std::vector<TDemoTypeFolders> folders = {
        {"TContact",
         {
             {"Family 家人", {}},
             {"Friends 朋友", {{"Classmates 同学", {}}, {"Hiking Club", {}}}},
             {"Colleagues 同事", {{"Shanghai Office 上海办公室", {}}, {"London Office", {}}}},
             {"Clients 客户", {}},
             {"Suppliers 供应商", {}},
         }},
        {"TEvent",
         {
             {"Work 工作", {{"Meetings 会议", {}}, {"Business Trips 出差", {}}}},
             {"Personal 个人", {}},
             {BirthdayEventFolder, {}},
         }},
        {"TTask",
         {
             {"Office 办公", {{"Project Apollo", {}}, {"Quarterly Report 季度报告", {}}}},
             {"Home 家务", {}},
             {"Shopping 购物", {}},
         }},
        {"TDiary", {{"Travel Journal 旅行日记", {}}, {"Reading Notes 读书笔记", {}}}},
        {"TStickyNote", {{"Reminders 提醒", {}}}},
        {"TNote",
         {
             {"Recipes 菜谱", {{"Chinese Cooking 中餐", {}}, {"Baking", {}}}},
             {"Ideas 想法", {}},
             {"Meeting Minutes 会议纪要", {}},
         }},
        {"TPassword", {{"Banking 银行", {}}, {"Web Sites 网站", {}}, {"Work Accounts", {}}}},
        {"TSoftRegCode", {{"Office Software 办公软件", {}}, {"Utilities 工具", {}}}},
        {"TEmailAccount", {{"Personal Mail", {}}, {"Work Mail 工作邮箱", {}}}},
        {"TFTPAccount", {{"Web Hosting 网站空间", {}}}},
        {"TFavoriteURL",
         {
             {"News 新闻", {}},
             {"Technology 技术", {{"Programming 编程", {}}}},
             {"Travel 旅游", {}},
         }},
    };
    // The table is a static local, so it is built on the first call and lives until the program
    // ends. The reference, and pointers to single rows, stay valid for that long, and a caller
    // needs no copy. Later calls skip the construction and return the same object. The other
    // functions work the same way.
    return folders;
}

// Categories are flat lists without nesting, one list for each record type. The same text in two
// lists makes two separate categories, because the builder's map has the record type in its key:
// "Business 商务" stands under contacts, events, tasks and e-mail accounts and yields four entries.
const std::vector<TDemoTypeCategories> &DemoCategories()
{
    // Filing rows must repeat these texts exactly, the Chinese half included. Some names differ in
    // that half alone: the event category is "Personal 私人" but the event folder "Personal 个人", and
    // the category "Travel 旅行" is not the bookmark folder "Travel 旅游". Copy a name from here
    // instead of retyping it.
    static const std::vector<TDemoTypeCategories> categories = {
        {"TContact", {"Business 商务", "Personal 私人", "VIP 重要客户", "Holiday Cards 贺卡", "Key Customer"}},
        {"TEvent", {"Business 商务", "Personal 私人", "Anniversary 纪念日", "Holiday 节假日", "Travel 旅行"}},
        {"TTask", {"Business 商务", "Personal 私人", "Urgent 紧急", "Waiting 等待"}},
        {"TDiary", {"Travel 旅行", "Family 家庭", "Work 工作"}},
        {"TStickyNote", {"Today 今天", "Later 稍后"}},
        {"TNote", {"Ideas 想法", "Reference 参考", "Recipes 菜谱"}},
        {"TPassword", {"Finance 财务", "Shopping 购物", "Social 社交"}},
        {"TSoftRegCode", {"Licensed 已授权", "Trial 试用"}},
        {"TEmailAccount", {"Personal 私人", "Business 商务"}},
        {"TFTPAccount", {"Production 生产", "Testing 测试"}},
        {"TFavoriteURL", {"Daily 每日", "Reference 参考", "Entertainment 娱乐"}},
    };
    // A filing entry has room for one folder but for a list of categories, so whatever can apply
    // to a record side by side belongs here and not in the folder tree. One client, for example,
    // sits in a single folder and carries three categories.
    return categories;
}

// A row is the filing, the title and the body. In the filing, a null folder name marks a record
// that belongs to none of the listed folders, as with the home network and lease notes, and an
// empty category list means no category. The later tables use both forms in the same way.
const std::vector<TDemoNote> &DemoNotes()
{
    // Neighbouring string literals are joined by the compiler into one body, and nothing is put
    // between them. Each line break is therefore written out as \n, and a literal holding just \n
    // gives a blank line. A line that loses its \n runs straight into the next one.
    static const std::vector<TDemoNote> notes = {
        {{"Chinese Cooking 中餐", {"Recipes 菜谱"}},
         "Hong Shao Rou 红烧肉",
         "Braised pork belly, Shanghai style. Serves 4.\n"
         "\n"
         "Ingredients\n"
         "- 600 g pork belly, skin on, cut into 3 cm cubes\n"
         "- 40 g rock sugar 冰糖\n"
         "- 3 tbsp Shaoxing wine 绍兴黄酒\n"
         "- 2 tbsp light soy sauce, 1 tbsp dark soy sauce\n"
         "- 4 slices ginger, 3 spring onions, 1 star anise\n"
         "\n"
         "Steps\n"
         "1. Blanch the pork for 3 minutes, rinse and drain well.\n"
         "2. Melt the rock sugar in a little oil over low heat until amber.\n"
         "3. Add the pork and turn until every piece is coated.\n"
         "4. Add wine, both soy sauces, ginger, onion, anise and hot water to cover.\n"
         "5. Simmer covered for 60 minutes, then reduce uncovered until the sauce is glossy.\n"
         "\n"
         "Mum says: never add cold water halfway, the meat turns tough."},
        {{"Chinese Cooking 中餐", {"Recipes 菜谱"}},
         "Mapo Tofu 麻婆豆腐",
         "Ingredients\n"
         "- 400 g soft tofu, cut into 2 cm cubes\n"
         "- 100 g minced beef\n"
         "- 2 tbsp Pixian chili bean paste 郫县豆瓣酱\n"
         "- 1 tsp ground Sichuan pepper 花椒粉\n"
         "- 1 tbsp fermented black beans, 2 cloves garlic\n"
         "- 1 tbsp corn starch in 3 tbsp water\n"
         "\n"
         "Steps\n"
         "1. Simmer the tofu in salted water for 2 minutes so it holds together.\n"
         "2. Fry the beef until crisp, add bean paste, black beans and garlic.\n"
         "3. Add 200 ml stock and the tofu; simmer 5 minutes without stirring.\n"
         "4. Thicken in three additions, push gently with the back of the ladle.\n"
         "5. Finish with Sichuan pepper and chopped spring onion."},
        {{"Chinese Cooking 中餐", {"Recipes 菜谱"}},
         "Grandma's Dumplings 外婆的饺子",
         "Makes about 60 dumplings.\n"
         "\n"
         "Filling: 500 g minced pork (30% fat), 300 g Chinese cabbage 白菜 salted and squeezed dry,\n"
         "2 tbsp soy sauce, 1 tbsp sesame oil, 1 tsp white pepper, ginger water added a spoon at a time.\n"
         "\n"
         "Dough: 500 g plain flour, 250 ml cold water, a pinch of salt. Rest 30 minutes.\n"
         "\n"
         "Grandma's tricks\n"
         "- Stir the filling in one direction only until it turns sticky.\n"
         "- Boil, add half a bowl of cold water, boil again - three times.\n"
         "- Dipping sauce: black vinegar 镇江香醋, garlic and a drop of chili oil."},
        {{"Baking", {"Recipes 菜谱"}},
         "Banana Bread",
         "Oven 175 C, loaf tin 23 x 13 cm, about 60 minutes.\n"
         "\n"
         "- 3 very ripe bananas, mashed\n"
         "- 80 g melted butter\n"
         "- 120 g brown sugar\n"
         "- 1 egg, 1 tsp vanilla\n"
         "- 1 tsp baking soda, a pinch of salt\n"
         "- 190 g flour\n"
         "- a handful of walnuts\n"
         "\n"
         "Mix wet, then dry, do not overmix. A skewer should come out clean.\n"
         "Freezes well in slices - good for Monday breakfasts."},
        {{"Baking", {"Recipes 菜谱"}},
         "Cantonese Mooncakes 广式月饼",
         "For the Mid-Autumn Festival 中秋节. Makes 12 mooncakes of 50 g.\n"
         "\n"
         "Dough: 100 g flour, 70 g golden syrup, 25 g peanut oil, 2 g lye water 枧水.\n"
         "Rest the dough for at least 4 hours, better overnight.\n"
         "Filling: 420 g lotus seed paste 莲蓉, 6 salted egg yolks cut in half.\n"
         "\n"
         "Bake 5 minutes at 200 C, brush with egg wash (yolk and a little white),\n"
         "bake another 10-12 minutes. Keep in a tin for two days before eating:\n"
         "the crust turns soft and shiny 回油."},
        {{"Ideas 想法", {"Ideas 想法"}},
         "Weekend trips from Shanghai 周末出游",
         "By high-speed train, under two hours:\n"
         "- Suzhou 苏州: Humble Administrator's Garden, Pingjiang Road in the evening\n"
         "- Hangzhou 杭州: West Lake by bike, Longjing tea village\n"
         "- Wuzhen 乌镇: stay one night, the water town is best after 8 pm\n"
         "- Nanjing 南京: Purple Mountain, Confucius Temple, salted duck\n"
         "\n"
         "Longer, for the October holiday: Huangshan 黄山 with the hiking club?\n"
         "Book trains 15 days ahead on 12306."},
        {{"Ideas 想法", {"Ideas 想法"}},
         "Gift ideas for Mum's 60th 妈妈六十大寿",
         "- Family photo album: scan the old photos from Grandma's box\n"
         "- A good massage chair (ask Wei about the one his parents have)\n"
         "- Dinner at Lu Bo Lang 绿波廊, book the private room for 12\n"
         "- Longevity peaches 寿桃 from the bakery on Nanjing Road\n"
         "- Jade bracelet? She said no more jewellery last year...\n"
         "\n"
         "Budget: about 6,000 RMB, split with my brother."},
        {{"Ideas 想法", {"Reference 参考"}},
         "Books to read",
         "Started\n"
         "- The Three-Body Problem 三体 (Liu Cixin) - second time, in Chinese\n"
         "- Thinking, Fast and Slow (Daniel Kahneman)\n"
         "\n"
         "Next\n"
         "- To Live 活着 (Yu Hua)\n"
         "- The Pragmatic Programmer - Tom from the London office recommends it\n"
         "- Fortress Besieged 围城 (Qian Zhongshu)\n"
         "- Atomic Habits (James Clear)"},
        {{"Meeting Minutes 会议纪要", {"Reference 参考"}},
         "Project Apollo kick-off 项目启动会",
         "Attendees: Zhang Wei, Tom Harris, Li Na, Emma Wilson, me\n"
         "\n"
         "Goal: one order system for the Shanghai and London offices, live before Chinese New Year.\n"
         "\n"
         "Decisions\n"
         "1. Phase 1 covers orders and stock; invoicing follows in phase 2.\n"
         "2. Weekly status call on Tuesdays, 4 pm Shanghai / 9 am London.\n"
         "3. Li Na owns the data migration; Tom owns the supplier interfaces.\n"
         "\n"
         "Action items\n"
         "- Me: project plan and budget to the board by Friday\n"
         "- Zhang Wei: list of the 20 largest customers for the pilot\n"
         "- Emma: check VAT rules for goods shipped from Ningbo"},
        {{"Meeting Minutes 会议纪要", {"Reference 参考"}},
         "Q3 sales review 第三季度销售回顾",
         "Sales up 12% against last year; tea exports strongest (+21%).\n"
         "Silk products flat; two large customers moved orders into Q4.\n"
         "\n"
         "Concerns\n"
         "- Shipping costs from Ningbo rose 8% in September\n"
         "- Payment terms: three customers past 90 days\n"
         "\n"
         "Follow-up\n"
         "- Finance to send reminders this week\n"
         "- Ask suppliers for a fixed freight rate until March"},
        {{"Meeting Minutes 会议纪要", {}},
         "London office weekly call",
         "- Tom: the new warehouse in Croydon opens on the 1st\n"
         "- Emma: two new hires start next month; desks are ordered\n"
         "- Samples for the Harrods tea buyer leave Shanghai on Monday\n"
         "- Next call: same time, Tom chairs"},
        {{nullptr, {"Reference 参考"}},
         "Home network 家里的网络",
         "Router: in the study, behind the bookshelf. Admin page http://192.168.1.1\n"
         "Broadband: China Telecom 中国电信, 500 Mbit/s, account number on the bill.\n"
         "Help line 10000, have the account number ready.\n"
         "\n"
         "Fixed addresses\n"
         "- 192.168.1.20  NAS (photo backup)\n"
         "- 192.168.1.30  printer in the living room\n"
         "\n"
         "If the TV box loses the network: restart the router first, then the box."},
        {{nullptr, {"Reference 参考"}},
         "Apartment lease 租房合同要点",
         "Landlord: Mr. Wang 王先生, pays for repairs above 500 RMB.\n"
         "Rent due on the 5th of each month, bank transfer.\n"
         "Deposit: two months' rent, returned within 30 days of moving out.\n"
         "Notice: one month in writing, either side.\n"
         "Lease ends in June; renewal talk in April."},
    };
    // Some facts in these notes are repeated in other tables and have to change together. The NAS
    // address in the home network note is the host of the photo backup row in DemoFTPAccounts(),
    // and the rent day in the lease note, the 5th, returns in the landlord's contact row and in
    // the monthly rent event.
    return notes;
}

// The strings after the filing are, in order, the title, the place where the password is used, the
// sign-in name, a second identifier such as an account or staff number, the password and a remark.
// The place is free text: some rows hold a web address, others just "WeChat app" or "Router in the
// study".
const std::vector<TDemoPassword> &DemoPasswords()
{
    // Keep an empty string for a column that has no value, because the columns are told apart by
    // position alone. A forgotten comma between two literals is easy to miss as well: the two
    // texts merge into one and the rest of the row moves up a column, and since trailing members
    // may be left out of a braced list, the compiler need not object.
    static const std::vector<TDemoPassword> passwords = {
        {{"Banking 银行", {"Finance 财务"}},
         "China Merchants Bank 招商银行", "https://www.cmbchina.com", "chenxiaoyu", "6225 88** **** 3107",
         "Rx7!pLm2#qT9", "U-key needed for transfers above 5,000 RMB.\nCustomer service 95555."},
        {{"Banking 银行", {"Finance 财务"}},
         "HSBC UK current account", "https://www.hsbc.co.uk", "XCHEN1984", "40-11-62 / ****5531",
         "Thames&Tea2019", "Secure key is the app on the old phone. Used for the London salary."},
        {{"Banking 银行", {"Finance 财务", "Shopping 购物"}},
         "Alipay 支付宝", "Alipay app", "138****6621", "", "7k2#Wm9pZx",
         "Payment PIN is different from the sign-in password."},
        {{"Web Sites 网站", {"Shopping 购物"}},
         "Taobao 淘宝", "https://www.taobao.com", "xiaoyu_sh", "", "Tb!2024spring", ""},
        {{"Web Sites 网站", {"Shopping 购物"}},
         "Amazon", "https://www.amazon.co.uk", "chen.xiaoyu84@163.com", "", "9Kd%ew2Lq!",
         "Prime renews every March."},
        {{"Web Sites 网站", {"Social 社交"}},
         "WeChat 微信", "WeChat app", "xiaoyu_chen84", "", "Wx#88moonlight", ""},
        {{"Web Sites 网站", {"Social 社交"}},
         "LinkedIn", "https://www.linkedin.com", "xiaoyu.chen.sh@gmail.com", "", "Lk7&hanfeng", ""},
        {{"Web Sites 网站", {"Social 社交"}},
         "Douban 豆瓣", "https://www.douban.com", "雨中读书", "", "db3!Reading", "Book and film ratings."},
        {{"Work Accounts", {}},
         "Hanfeng VPN", "vpn.hanfeng-trading.com.cn", "xiaoyu.chen", "HF-0382", "Apollo#Q4plan",
         "The token resets on the first day of each quarter.\nIT help desk: extension 8200."},
        {{"Work Accounts", {}},
         "ERP sign-in", "Hanfeng intranet", "CHENXY", "HF-0382", "Erp$2031ms", ""},
        {{nullptr, {}},
         "Home Wi-Fi 家里无线网", "Router in the study", "admin", "", "ChenFamily@502",
         "Guest network: ChenGuest / welcome502"},
    };
    // The sample file is created without a password, so whoever opens it can read whatever stands
    // in this table. The same goes for the passwords in the e-mail, FTP and bookmark tables.
    return passwords;
}

// The version is text and not a number. "4.8.1" has two points, and "9.0" or "6.01" would not keep
// their spelling as floating-point values.
const std::vector<TDemoSoftRegCode> &DemoSoftRegCodes()
{
    // The column after the web address says whom the licence was issued to and is free text: a
    // person in Latin or Chinese script, the company, or an e-mail address. It does not link to a
    // contact, and the owner of the sample data has no row in DemoContacts(). Trial rows have a
    // code too, so it is the category and not a missing code that tells them from licensed ones.
    static const std::vector<TDemoSoftRegCode> codes = {
        {{"Office Software 办公软件", {"Licensed 已授权"}},
         "InkPad PDF Editor", "11.2", "https://www.inkpad-pdf.com", "Chen Xiaoyu",
         "IPD-4F7K-92QX-M3LT-8WZR", "Bought in the spring sale; updates free until version 12."},
        {{"Office Software 办公软件", {"Licensed 已授权"}},
         "SheetWise Charts", "2024", "https://www.sheetwise.net", "Hanfeng Trading Co., Ltd.",
         "SW24-00817-HANF-73290", "Company licence for 5 seats; Li Na and Zhang Wei use the other two."},
        {{"Office Software 办公软件", {"Trial 试用"}},
         "Mandarin Writer 汉字写作助手", "3.5", "https://www.mandarinwriter.cn", "陈晓雨",
         "MW35-TRIAL-20D", "30-day trial - decide before the end of the month."},
        {{"Utilities 工具", {"Licensed 已授权"}},
         "ClearZip Archiver", "6.01", "https://www.clearzip.org", "Chen Xiaoyu",
         "CZ6-77231-48810-XYC", ""},
        {{"Utilities 工具", {"Licensed 已授权"}},
         "DiskSweeper Pro", "4.8.1", "https://www.disksweeper.com", "xiaoyu.chen.sh@gmail.com",
         "DSP4-9A2C-71EE-04BD-C6F3", "Licence for 3 home computers."},
        {{"Utilities 工具", {"Trial 试用"}},
         "PhotoFrame Studio", "9.0", "https://www.photoframestudio.com", "Chen Xiaoyu",
         "PFS9-EVAL-0042", "For Mum's birthday album."},
    };
    return codes;
}

// A row goes through the account in a fixed order: title, web mail address, then the incoming
// server with port, flag, user and password, then the outgoing server with its port and two flags,
// and the remark last. The title is the mail address itself, while the user name may be shorter,
// as in the work accounts, where it stops before the @.
const std::vector<TDemoEmailAccount> &DemoEmailAccounts()
{
    // The ports follow common practice and have to suit their server. 995 is the standard port for
    // POP3 over TLS, 465 the one for SMTP that is encrypted from the first byte, and 587 the
    // submission port, where a session usually starts in plain text and then switches to TLS.
    static const std::vector<TDemoEmailAccount> accounts = {
        {{"Personal Mail", {"Personal 私人"}},
         "chen.xiaoyu84@163.com", "https://mail.163.com", "pop.163.com", 995, true, "chen.xiaoyu84",
         "Ne7ease!mail", "smtp.163.com", 465, true, true,
         "The client needs the authorisation code 授权码, not the web password."},
        {{"Personal Mail", {"Personal 私人"}},
         "xiaoyu.chen.sh@gmail.com", "https://mail.google.com", "pop.gmail.com", 995, true,
         "xiaoyu.chen.sh@gmail.com", "g2Mail#London", "smtp.gmail.com", 465, true, true,
         "Used for the hiking club and friends abroad."},
        {{"Work Mail 工作邮箱", {"Business 商务"}},
         "xiaoyu.chen@hanfeng-trading.com.cn", "https://mail.hanfeng-trading.com.cn/owa",
         "pop.hanfeng-trading.com.cn", 995, true, "xiaoyu.chen", "Apollo#Q4plan",
         "smtp.hanfeng-trading.com.cn", 587, true, true, "Same password as the VPN."},
        {{"Work Mail 工作邮箱", {"Business 商务"}},
         "apollo@hanfeng-trading.com.cn", "https://mail.hanfeng-trading.com.cn/owa",
         "pop.hanfeng-trading.com.cn", 995, true, "apollo", "Ap0llo-team!", "smtp.hanfeng-trading.com.cn",
         587, true, true, "Shared mailbox of Project Apollo."},
        {{nullptr, {"Personal 私人"}},
         "xychen@outlook.com", "https://outlook.live.com", "outlook.office365.com", 995, true,
         "xychen@outlook.com", "Ol!ve2015", "smtp-mail.outlook.com", 587, true, true,
         "Old address from university, kept for newsletters."},
    };
    // Both flags after the outgoing port are true in every row, so the data does not show which is
    // which; look at the struct before adding a row where they differ. The remark of the first
    // work account says that it shares the VPN password, and the literal is indeed the one in the
    // VPN row of DemoPasswords(), so the two change together.
    return accounts;
}

// The port has a column of its own and is not part of the host name. Three rows use 21, the
// standard FTP control port, and the staging server uses 2121, so the sample also has an account
// whose port differs from the usual one.
const std::vector<TDemoFTPAccount> &DemoFTPAccounts()
{
    // The live and the staging site are two rows with the same folder but different categories,
    // Production and Testing. The home NAS has neither folder nor category, which gives this
    // record type an unfiled example.
    static const std::vector<TDemoFTPAccount> accounts = {
        {{"Web Hosting 网站空间", {"Production 生产"}},
         "Company web site", "ftp.hanfeng-trading.com.cn", 21, "hfweb", "Web!2pub#hf",
         "Upload to /public_html only. Tell Zhang Wei before changing the price list pages."},
        {{"Web Hosting 网站空间", {"Testing 测试"}},
         "Company web site (staging)", "staging.hanfeng-trading.com.cn", 2121, "hfstage", "stage-it-88",
         "Test changes here first."},
        {{"Web Hosting 网站空间", {"Production 生产"}},
         "Hiking club blog", "ftp.shanghai-hikers.org", 21, "xiaoyu", "Peak$2020", ""},
        {{nullptr, {}},
         "Home NAS photo backup", "192.168.1.20", 21, "photos", "nas4Family", "Reachable at home only."},
    };
    return accounts;
}

// After the title and the address come the user name, password and remark for sites that need a
// sign-in. Unlike the place column in DemoPasswords(), the address here is a full URL with its
// scheme in every row, as befits a bookmark that is meant to be opened.
const std::vector<TDemoFavoriteURL> &DemoFavoriteURLs()
{
    // Bookmarks without a sign-in still spell out their three empty strings. If trailing values
    // were left out, members that are plain character pointers would be null instead of pointing
    // to an empty text, and code that reads the rows would meet a second kind of "nothing".
    static const std::vector<TDemoFavoriteURL> urls = {
        {{"News 新闻", {"Daily 每日"}}, "BBC News", "https://www.bbc.com/news", "", "", ""},
        {{"News 新闻", {"Daily 每日"}}, "Xinhua 新华网", "http://www.xinhuanet.com", "", "", ""},
        {{"News 新闻", {"Daily 每日"}}, "Reuters Business", "https://www.reuters.com/business", "", "", ""},
        {{"News 新闻", {"Daily 每日"}},
         "Caixin 财新网", "https://www.caixin.com", "chen.xiaoyu84@163.com", "Cx!news88",
         "Subscription paid by the company until December."},
        {{"Technology 技术", {"Reference 参考"}}, "Qt Documentation", "https://doc.qt.io", "", "", ""},
        {{"Programming 编程", {"Reference 参考"}}, "cppreference", "https://en.cppreference.com", "", "", ""},
        {{"Programming 编程", {"Reference 参考"}},
         "Stack Overflow", "https://stackoverflow.com", "xiaoyu.chen.sh@gmail.com", "So#answers9", ""},
        {{"Travel 旅游", {"Reference 参考"}},
         "Ctrip 携程旅行", "https://www.ctrip.com", "138****6621", "Trip2Huangshan!",
         "Hotel points: about 12,000."},
        {{"Travel 旅游", {}}, "China Railway 12306", "https://www.12306.cn", "xiaoyu_sh", "Rail#12306go",
         "Tickets open 15 days ahead."},
        {{"Travel 旅游", {"Entertainment 娱乐"}}, "Lonely Planet China", "https://www.lonelyplanet.com/china", "",
         "", ""},
        {{nullptr, {"Daily 每日"}}, "Shanghai weather 上海天气", "http://www.weather.com.cn", "", "", ""},
        {{nullptr, {"Entertainment 娱乐"}}, "Bilibili 哔哩哔哩", "https://www.bilibili.com", "xiaoyu_sh",
         "Bili!2233", "Cooking channels and documentaries."},
    };
    return urls;
}

// Icon kinds: 1 cloudy, 2 partly cloudy, 3 fine, 4 rain, 5 snow, 6 happy,
// 7 sad, 8 doubt, 9 sigh, 10 idea, 11 love.
const std::vector<TDemoDiary> &DemoDiaries()
{
    // The first number counts days back from the build and the second is the icon kind. Rows run
    // from the oldest, 27, to 0, the build day itself: built on the 30th of a month, the first
    // entry is dated the 3rd. No day occurs twice, and each of the eleven icons appears at least
    // once, so look for another use of an icon before removing a row.
    static const std::vector<TDemoDiary> entries = {
        {{nullptr, {"Work 工作"}}, 27, 3, "First day of Project Apollo",
         "Kick-off meeting went well. Tom dialled in from London at 8 in the morning his time "
         "and still had more questions than anyone in the room.\n"
         "Zhang Wei will bring the customer list on Friday. Long day, but a good start."},
        {{nullptr, {"Family 家庭"}}, 26, 6, "Dinner at Mum's",
         "Mum made hong shao rou and I finally wrote down how she does it. "
         "Dad wants to learn to use the new phone for video calls with Auntie in Vancouver."},
        {{"Reading Notes 读书笔记", {}}, 24, 10, "The Three-Body Problem 三体",
         "Second reading, this time in Chinese. The scenes in the game world read very differently "
         "when you already know where the story goes.\n"
         "\"Weakness and ignorance are not barriers to survival, but arrogance is.\""},
        {{nullptr, {"Work 工作"}}, 22, 4, "Rain all day 下了一整天雨",
         "Metro line 2 was packed. Spent the afternoon on the budget for Apollo; "
         "the server costs are higher than we thought."},
        {{"Travel Journal 旅行日记", {"Travel 旅行"}}, 20, 3, "Suzhou day trip 苏州一日游",
         "Took the 8:05 train with Li Na and her sister. The Humble Administrator's Garden was "
         "crowded by ten, but the Lion Grove was quiet. Noodles with shrimp 虾仁面 for lunch on "
         "Pingjiang Road. Back in Shanghai by seven."},
        {{"Travel Journal 旅行日记", {"Travel 旅行"}}, 19, 2, "Suzhou, second day",
         "Tiger Hill in the morning. Bought tea for Mum and silk scarves for Emma and Sarah in London."},
        {{nullptr, {"Work 工作"}}, 17, 8, "Supplier trouble",
         "The Ningbo supplier wants to raise freight by 8%. Not sure whether to accept or look for another "
         "forwarder. Asked Tom what the London side pays."},
        {{nullptr, {}}, 15, 9, "Tired",
         "Three calls with London this week after 10 pm. Need to keep the evenings free."},
        {{"Reading Notes 读书笔记", {}}, 13, 10, "Thinking, Fast and Slow",
         "System 1 and System 2. The chapter on planning fallacy is exactly what happened "
         "with our server budget."},
        {{nullptr, {"Family 家庭"}}, 12, 11, "Xiaoming's birthday 小明生日",
         "My nephew turned seven. He wanted a Lego rocket and a chocolate cake - both were a success. "
         "My brother says he talks about becoming an astronaut every day now."},
        {{nullptr, {"Work 工作"}}, 10, 1, "Pilot customers chosen",
         "Twenty customers for the Apollo pilot; six of them in the UK. Li Na starts moving the test data "
         "next week."},
        {{"Travel Journal 旅行日记", {"Travel 旅行"}}, 7, 3, "Hiking on Mount Tianmu 天目山",
         "The club's autumn hike: 14 km, 900 m up. The old ginkgo trees were turning yellow. "
         "Bamboo shoot soup at the farmhouse at the end of the trail."},
        {{nullptr, {"Family 家庭"}}, 5, 6, "Planning Mum's 60th",
         "Booked the private room at Lu Bo Lang for twelve people. My brother will bring the photo album."},
        {{nullptr, {"Work 工作"}}, 3, 7, "Delay",
         "The supplier interface is two weeks late. Had to tell the board. Tom is as unhappy as I am."},
        {{nullptr, {}}, 2, 5, "First snow 初雪",
         "A few flakes in the morning, gone by lunchtime - still, the first snow of the year in Shanghai!"},
        {{nullptr, {"Work 工作"}}, 0, 2, "Good news",
         "The interface works end to end in the test system. Sent the team milk tea 奶茶 to celebrate."},
    };
    // The day counts agree with DemoTasks(). The nephew's birthday is 12 days back, and the task
    // for his present was due 13 and finished 14 days back; the pilot customers are chosen 10 days
    // back in both tables. Moving an entry means moving its counterpart. The two Suzhou entries,
    // 20 and 19, have to stay neighbours because the second one is titled as the second day.
    return entries;
}

// These notes have no title: the text follows the filing directly, then a flag, the position, the
// colour, the font with its size and a last flag. There is no width or height, because the builder
// sizes the notes to their text, which is why it needs a GUI application.
const std::vector<TDemoStickyNote> &DemoStickyNotes()
{
    // Positions leave room for notes of the present length. The first two share the column at 900
    // and start at 60 and 200, so the upper one has 140 units before it reaches the lower, and the
    // third stands 200 further left. A longer text or a larger font makes a note grow and can make
    // it cover its neighbour.
    static const std::vector<TDemoStickyNote> notes = {
        {{"Reminders 提醒", {"Today 今天"}},
         "Call the plumber before 10 am\n水管工 Mr. Liu: 138 1762 0934", true, 900, 60, 0xFFF8B0,
         "DejaVu Sans", 10, false},
        {{"Reminders 提醒", {"Today 今天"}},
         "Dentist Thursday 3:30 pm\nbring the insurance card", true, 900, 200, 0xD8F5C8, "DejaVu Sans", 10, true},
        {{nullptr, {"Later 稍后"}},
         "Shopping 购物:\nmilk, eggs\n青菜, tofu\ncoffee beans", true, 700, 60, 0xFFD8E0, "DejaVu Sans", 10,
         false},
        {{"Reminders 提醒", {"Later 稍后"}},
         "Return library books 图书馆还书\nby the 20th", false, 120, 400, 0xFFF8B0, "DejaVu Sans", 10, false},
        {{nullptr, {}},
         "Apollo demo idea: live map of stock in Shanghai and London", false, 300, 400, 0xCCE4FF,
         "DejaVu Sans", 10, false},
    };
    // Two notes repeat facts from elsewhere. The plumber's number is the one in his contact row,
    // and the dentist's time, Thursday at 3:30 pm, is that of the event in DemoEvents(), which is
    // placed on the Thursday of the build week at 15:30.
    return notes;
}

// UK numbers are in the range set aside for fiction (020 7946 0xxx).
const std::vector<TDemoContact> &DemoContacts()
{
    // The family name comes before the given name in every row. The flag in front is true for
    // Chinese names and goes with the title that events and tasks use to link the contact: family
    // and given name without a space for these, but given name, space, family name for the others.
    // Titles must be unique, since the builder keeps contact ids in a map by title. The number
    // after the names is 0 for men and 1 for women.
    static const std::vector<TDemoContact> contacts = {
        // --- family ---
        {{"Family 家人", {"Personal 私人", "Holiday Cards 贺卡"}}, true, "陈", "建国", 0, "", "",
         "139 1623 4478", "021 6437 2291", "chenjianguo56@163.com", "上海", "中国", {1956, 8, 14}, false, true,
         "爸爸. Learning video calls on the new phone."},
        {{"Family 家人", {"Personal 私人", "Holiday Cards 贺卡"}}, true, "李", "秀兰", 1, "", "",
         "139 1623 4479", "021 6437 2291", "", "上海", "中国", {1966, 5, 18}, true, true,
         "妈妈. Her birthday is kept by the lunar calendar."},
        {{"Family 家人", {"Personal 私人"}}, true, "陈", "晓东", 0, "上海申通地铁集团", "工程师",
         "137 6125 9031", "021 6318 7700", "chen.xiaodong@163.com", "上海", "中国", {1981, 11, 23}, false, true,
         "哥哥"},
        {{"Family 家人", {"Personal 私人"}}, true, "王", "丽", 1, "", "", "137 6125 9032", "", "wangli83@qq.com",
         "上海", "中国", {1983, 5, 8}, false, true, "嫂子"},
        {{"Family 家人", {"Personal 私人", "Holiday Cards 贺卡"}}, true, "李", "桂英", 1, "", "", "",
         "0571 8702 5516", "", "杭州", "中国", {1938, 2, 9}, true, true, "外婆. Lives with Uncle in Hangzhou."},
        {{"Family 家人", {"Holiday Cards 贺卡"}}, true, "李", "文华", 0, "", "", "+1 604 555 0142", "",
         "wenhua.li@gmail.com", "Vancouver", "Canada", {1962, 12, 1}, false, false, "舅舅 in Vancouver."},
        // --- friends ---
        {{"Friends 朋友", {"Personal 私人"}}, true, "刘", "洋", 0, "", "", "186 2177 4530", "",
         "liuyang.sh@gmail.com", "上海", "中国", {1985, 3, 12}, false, true, ""},
        {{"Classmates 同学", {"Personal 私人"}}, true, "赵", "敏", 1, "复旦大学", "副教授", "135 0198 6672",
         "021 6564 3318", "zhaomin@fudan-alumni.cn", "上海", "中国", {1984, 9, 30}, false, true,
         "University roommate."},
        {{"Classmates 同学", {"Personal 私人"}}, true, "孙", "磊", 0, "深圳云帆科技有限公司", "软件工程师",
         "138 2654 7710", "0755 8633 2190", "sunlei@yunfan-tech.cn", "深圳", "中国", {1984, 1, 17}, false, false,
         ""},
        {{"Hiking Club", {"Personal 私人"}}, true, "周", "婷", 1, "", "", "158 0211 3364", "",
         "zhouting.hike@163.com", "上海", "中国", {1988, 6, 3}, false, false, "Organises the club's trips."},
        {{"Hiking Club", {"Personal 私人"}}, false, "Thompson", "Mark", 0, "", "", "136 1190 2248", "",
         "mark.thompson.sh@gmail.com", "Shanghai", "China", {1976, 4, 27}, false, false,
         "From Manchester, in Shanghai since 2012. Leads the autumn hikes."},
        {{"Friends 朋友", {"Personal 私人", "Holiday Cards 贺卡"}}, false, "Collins", "Sarah", 1, "", "",
         "+44 7700 900431", "020 7946 0217", "sarah.collins@gmail.com", "London", "United Kingdom",
         {1986, 7, 19}, false, true, "Met at the language exchange in London."},
        // --- colleagues ---
        {{"Shanghai Office 上海办公室", {"Business 商务"}}, true, "张", "伟", 0, "瀚丰贸易有限公司", "销售总监",
         "139 0176 5521", "021 5888 2301", "zhang.wei@hanfeng-trading.com.cn", "上海", "中国", {1979, 2, 18},
         false, true, ""},
        {{"Shanghai Office 上海办公室", {"Business 商务"}}, true, "李", "娜", 1, "瀚丰贸易有限公司", "数据分析师",
         "138 1772 0946", "021 5888 2317", "li.na@hanfeng-trading.com.cn", "上海", "中国", {1990, 7, 21}, false,
         false, "Owns the Apollo data migration."},
        {{"Shanghai Office 上海办公室", {"Business 商务"}}, true, "黄", "志强", 0, "瀚丰贸易有限公司", "IT 经理",
         "135 6489 2203", "021 5888 8200", "huang.zhiqiang@hanfeng-trading.com.cn", "上海", "中国", {0, 0, 0},
         false, false, "IT help desk: extension 8200."},
        {{"Shanghai Office 上海办公室", {"Business 商务"}}, true, "吴", "静", 1, "瀚丰贸易有限公司", "财务经理",
         "137 0162 3385", "021 5888 2350", "wu.jing@hanfeng-trading.com.cn", "上海", "中国", {1982, 10, 9},
         false, false, ""},
        {{"London Office", {"Business 商务"}}, false, "Harris", "Tom", 0, "Hanfeng Trading (UK) Ltd",
         "Operations Manager", "+44 7700 900118", "020 7946 0321", "tom.harris@hanfeng-trading.co.uk", "London",
         "United Kingdom", {1978, 10, 5}, false, true, "Owns the Apollo supplier interfaces."},
        {{"London Office", {"Business 商务"}}, false, "Wilson", "Emma", 1, "Hanfeng Trading (UK) Ltd",
         "Accountant", "+44 7700 900254", "020 7946 0388", "emma.wilson@hanfeng-trading.co.uk", "London",
         "United Kingdom", {1991, 3, 2}, false, false, "VAT and customs questions."},
        {{"London Office", {"Business 商务"}}, false, "Patel", "James", 0, "Hanfeng Trading (UK) Ltd",
         "Logistics Coordinator", "+44 7700 900372", "020 7946 0395", "james.patel@hanfeng-trading.co.uk",
         "London", "United Kingdom", {0, 0, 0}, false, false, ""},
        // --- clients ---
        {{"Clients 客户", {"Business 商务", "VIP 重要客户", "Key Customer"}}, false, "Bennett", "Oliver", 0,
         "Bennett & Rowe Fine Teas", "Head Tea Buyer", "+44 7700 900561", "020 7946 0642",
         "o.bennett@bennettrowe-teas.co.uk", "London", "United Kingdom", {1970, 11, 30}, false, true,
         "Prefers Longjing and white teas. Samples twice a year."},
        {{"Clients 客户", {"Business 商务", "VIP 重要客户"}}, true, "郑", "海涛", 0, "上海东方茶业有限公司", "总经理",
         "139 1800 6627", "021 6255 1088", "zheng.haitao@dongfang-tea.cn", "上海", "中国", {1968, 9, 16}, false,
         true, "Largest customer in China; likes to talk business over lunch."},
        {{"Clients 客户", {"Business 商务"}}, true, "马", "丽华", 1, "北京华联商贸有限公司", "采购经理",
         "136 9134 5508", "010 8526 7731", "ma.lihua@hualian-trade.cn", "北京", "中国", {0, 0, 0}, false, false,
         ""},
        {{"Clients 客户", {"Business 商务", "Key Customer"}}, false, "Martin", "Sophie", 1,
         "Maison Martin Textiles", "Directrice des achats", "+33 6 12 34 56 78", "+33 4 72 00 18 45",
         "s.martin@maisonmartin-textiles.fr", "Lyon", "France", {1980, 6, 12}, false, false,
         "Silk scarves; writes in French or English."},
        {{"Clients 客户", {"Business 商务"}}, false, "Kim", "Daniel", 0, "Pacific Home Goods Inc.",
         "Purchasing Director", "+1 213 555 0187", "+1 213 555 0100", "dkim@pacifichomegoods.com", "Los Angeles",
         "United States", {0, 0, 0}, false, false, ""},
        {{"Clients 客户", {"Business 商务"}}, true, "林", "志远", 0, "远东丝绸股份有限公司", "业务副总",
         "+886 912 345 078", "+886 2 2718 6630", "lin.zhiyuan@fareast-silk.com.tw", "台北", "中国台湾",
         {1975, 1, 25}, false, false, ""},
        // --- suppliers ---
        {{"Suppliers 供应商", {"Business 商务"}}, true, "钱", "国平", 0, "宁波港通国际货运代理有限公司", "业务经理",
         "138 5741 2290", "0574 8765 3301", "qian.guoping@gangtong-logistics.cn", "宁波", "中国", {0, 0, 0},
         false, false, "Freight forwarder. Asked for +8% from next quarter."},
        {{"Suppliers 供应商", {"Business 商务"}}, true, "何", "春燕", 1, "杭州西湖龙井茶园", "销售主管",
         "137 5802 6614", "0571 8796 1123", "he.chunyan@xihu-longjing.cn", "杭州", "中国", {0, 0, 0}, false,
         false, "Spring tea is ready in early April."},
        {{"Suppliers 供应商", {"Business 商务"}}, true, "高", "明", 0, "苏州锦绣丝绸厂", "厂长", "139 1305 8847",
         "0512 6523 4410", "gaoming@jinxiu-silk.cn", "苏州", "中国", {1965, 12, 24}, false, false, ""},
        {{"Suppliers 供应商", {"Business 商务"}}, false, "Evans", "Richard", 0, "Evans Packaging Ltd",
         "Account Manager", "+44 7700 900733", "0121 496 0458", "r.evans@evanspackaging.co.uk", "Birmingham",
         "United Kingdom", {0, 0, 0}, false, false, "Gift boxes for the tea range."},
        // --- everyday ---
        {{nullptr, {}}, true, "王", "建华", 0, "", "", "133 2108 5569", "", "", "上海", "中国", {0, 0, 0}, false,
         false, "房东 Landlord. Rent due on the 5th."},
        {{nullptr, {}}, true, "吴", "立新", 0, "上海瑞齐口腔诊所", "牙医", "", "021 6279 8830",
         "", "上海", "中国", {0, 0, 0}, false, false, "Dentist 牙医. Appointments by phone only."},
        {{nullptr, {}}, true, "刘", "海", 0, "", "", "138 1762 0934", "", "", "上海", "中国", {0, 0, 0}, false,
         false, "水管工 Plumber, very reliable."},
    };
    // Birth dates are year, month, day, and {0, 0, 0} stands for an unknown one, which leaves
    // nothing to make a birthday event from. The first flag after the date marks a birthday kept
    // by the lunar calendar, whose solar date moves from year to year; it is set for the mother
    // and the grandmother. Renaming a contact changes the title, so the links in DemoEvents() and
    // DemoTasks() have to follow.
    return contacts;
}

namespace {

// The built-in event labels by id.
constexpr int NoLabel = 1;
// A label is independent of the categories: the rent event is in the category "Personal 私人" but
// carries this label, and so does the freight meeting from the category "Business 商务". The label
// is a single id, the categories are a list of names.
constexpr int Important = 2;
constexpr int Business = 3;
constexpr int Personal = 4;
constexpr int Festival = 5;
// The value is 7 and not the next in the row, because 6 has no constant here. These are ids of
// labels that exist already, so they must not be renumbered to close the gap; an event would then
// show another label.
constexpr int Anniversary = 7;

// Days are numbered from Monday as 1 to Sunday as 7, as in ISO 8601 and in QDate::dayOfWeek().
// With that order Saturday and Sunday close a week instead of opening it, so InWeek(2, Sunday)
// comes one day after InWeek(2, Saturday), as the visit after the birthday dinner needs.
constexpr int Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7;

// The values are the pattern, the interval and a flag that selects the lunar calendar. The weekday
// is not part of the pattern, so it has to come from the start day: the team meeting starts on
// InWeek(-12, Monday) and repeats on Mondays, and this week's is the thirteenth.
constexpr TDemoRecurrence Weekly{TRecurrencePatternType::Weekly, 1, false};
// Every two weeks is the weekly pattern with an interval of 2, so the start decides which weeks
// are hit. The London review starts ten weeks back and falls in weeks -10, -8 and so on to 0,
// which puts one into the build week. A start at -9 would give -1 and 1 and leave this week
// without one.
constexpr TDemoRecurrence Fortnightly{TRecurrencePatternType::Weekly, 2, false};
// The day of the month comes from the start as well. InMonth(-6, 5) is the 5th of the month six
// months back, and each later month has a 5th, so no occurrence needs adjusting; a start on the
// 31st would raise that question.
constexpr TDemoRecurrence Monthly{TRecurrencePatternType::Monthly, 1, false};
// Repeats on the same solar date. The wedding anniversary uses it with a fixed start on 2 October
// 1980, the real first day, so the number of years can be told from the series.
constexpr TDemoRecurrence Yearly{TRecurrencePatternType::Yearly, 1, false};
// Repeats by the lunar calendar, so the start is read as a lunar date too. The Mid-Autumn dinner
// starts on OnDate(2015, 8, 15), the fifteenth day of the eighth lunar month, which is the
// festival; taken as 15 August the series would miss it. On the solar calendar the day wanders
// between September and early October.
constexpr TDemoRecurrence LunarYearly{TRecurrencePatternType::Yearly, 1, true};

// Short names for the enum values, so that a task row stays readable. They live in the unnamed
// namespace with the labels and weekdays, which keeps such common words from clashing with the
// same names in other source files.
constexpr TEventTaskPriority Low = TEventTaskPriority::Low;
constexpr TEventTaskPriority Normal = TEventTaskPriority::Normal;
constexpr TEventTaskPriority High = TEventTaskPriority::High;

// The values are the state, the percentage done and the days since completion. The last one is
// given a value by CompletedDaysAgo() alone; the 0 here goes with a task that is not finished and
// does not mean that it was completed today.
constexpr TDemoTaskProgress NotStarted{TTaskState::NotStarted, 0, 0};
// Each task that uses this constant shows the same 40 percent. A row that needs another figure has
// to write its own braces, as a change here moves all of them.
constexpr TDemoTaskProgress InProgress{TTaskState::InProgress, 40, 0};
// For tasks that wait for someone else. The state is separate from the category "Waiting 等待",
// which a row has to name itself, as the VAT task does; neither sets the other.
constexpr TDemoTaskProgress Awaiting{TTaskState::Awaiting, 20, 0};
// Takes a positive count backwards, while FromToday() takes a signed one, so the signs differ
// within a row. The project plan has FromToday(-24) as its due day and CompletedDaysAgo(25), which
// means finished one day early. In each finished row the completion is on or before the due day.
constexpr TDemoTaskProgress CompletedDaysAgo(int days)
{
    // State and percentage are set together, so a completed task cannot be written with less than
    // 100 percent. The count is taken as given and not checked; it has to be zero or more, as a
    // negative one would put the completion in the future.
    return {TTaskState::Completed, 100, days};
}

} // namespace

// Series start weeks or months back, so they fill the past and the coming
// weeks alike; one-off meetings fall in this week and the next two.
const std::vector<TDemoEvent> &DemoEvents()
{
    // After the day come hour, minute, length in minutes and the all-day flag, then the label and
    // the reminder, also in minutes. All-day events start at 0:00 and last whole multiples of
    // 1440: the Hangzhou trip is 3 * 1440 = 4320 minutes, Wednesday to Friday, which fits its two
    // hotel nights. As a reminder the same product means three days ahead. The second list of
    // braces holds changes to single occurrences; only the Apollo call has any, one with just its
    // flag set and one with a shift of 60 and another room.
    static const std::vector<TDemoEvent> events = {
        // --- series ---
        {{"Meetings 会议", {"Business 商务"}},
         "Team meeting 部门例会", "Meeting room 3 第三会议室", InWeek(-12, Monday), 9, 30, 60, false, Business, 15,
         Weekly, {"张伟", "李娜", "黄志强", "吴静"}, {},
         "Each of us: last week, this week, anything blocking. Ten minutes on Apollo at the end."},
        {{"Meetings 会议", {"Business 商务"}},
         "Apollo status call", "Video call (Teams)", InWeek(-6, Tuesday), 16, 0, 60, false, Business, NoReminder,
         Weekly, {"Tom Harris", "李娜"},
         {{0, true, 0, ""}, {1, false, 60, "Meeting room 2 第二会议室"}},
         "4 pm Shanghai / 9 am London."},
        {{"Meetings 会议", {"Business 商务"}},
         "London office review 伦敦办公室双周会", "Video call (Teams)", InWeek(-10, Thursday), 16, 30, 60, false,
         Business, NoReminder, Fortnightly, {"Tom Harris", "Emma Wilson", "James Patel"}, {},
         "Warehouse, hiring, shipments in transit. Tom and I chair in turns."},
        {{"Personal 个人", {"Personal 私人"}},
         "Pay the rent 交房租", "", InMonth(-6, 5), 0, 0, 1440, true, Important, 1440, Monthly, {"王建华"}, {},
         "Bank transfer to Mr. Wang, reference: rent + month."},
        {{"Personal 个人", {"Anniversary 纪念日"}},
         "Mum and Dad's wedding anniversary 爸妈结婚纪念日", "", OnDate(1980, 10, 2), 0, 0, 1440, true, Anniversary,
         3 * 1440, Yearly, {"陈建国", "李秀兰"}, {}, "Flowers for Mum, Shaoxing wine for Dad."},
        {{"Personal 个人", {"Holiday 节假日"}},
         "Mid-Autumn family dinner 中秋家宴", "Mum and Dad's 爸妈家", OnDate(2015, 8, 15), 18, 0, 180, false, Festival,
         3 * 1440, LunarYearly, {"陈建国", "李秀兰", "陈晓东", "王丽"}, {},
         "Bring the mooncakes 月饼 - bake them two days ahead."},
        // --- this week ---
        {{"Meetings 会议", {"Business 商务"}},
         "Quarterly review 季度回顾", "Board room, 18th floor", InWeek(-1, Thursday), 14, 0, 120, false, Business,
         NoReminder, Once, {"张伟", "吴静"}, {}, "Sales, margins, overdue payments."},
        {{"Meetings 会议", {"Business 商务"}},
         "Lunch with Mr. Zheng 郑总午餐", "Lu Bo Lang 绿波廊, 115 Yuyuan Road", InWeek(0, Tuesday), 12, 0, 90, false,
         Business, NoReminder, Once, {"郑海涛"}, {}, "Spring tea prices and the autumn order."},
        {{"Meetings 会议", {"Business 商务"}},
         "Freight rates with Ningbo 货运费率", "Meeting room 2 第二会议室", InWeek(0, Wednesday), 14, 0, 90, false,
         Important, NoReminder, Once, {"钱国平", "张伟"}, {}, "They ask for +8%. Bring Tom's numbers from London."},
        {{"Personal 个人", {"Personal 私人"}},
         "Dentist 牙医", "Ruiqi Dental Clinic 瑞齐口腔诊所", InWeek(0, Thursday), 15, 30, 45, false, Personal,
         NoReminder, Once, {"吴立新"}, {}, "Bring the insurance card."},
        {{"Meetings 会议", {"Business 商务"}},
         "Apollo demo for the board 董事会演示", "Board room, 18th floor", InWeek(0, Friday), 10, 0, 90, false,
         Important, NoReminder, Once, {"张伟", "李娜", "黄志强"}, {}, "Live order entry, then the stock map."},
        {{"Personal 个人", {}},
         "Plumber 水管工上门", "Home 家", InWeek(0, Saturday), 9, 0, 60, false, Personal, NoReminder, Once, {"刘海"},
         {}, "The kitchen tap."},
        // --- next weeks ---
        {{"Meetings 会议", {"Business 商务"}},
         "Interview: data analyst candidate", "Meeting room 3 第三会议室", InWeek(1, Tuesday), 10, 0, 60, false,
         Business, NoReminder, Once, {"李娜"}, {}, "Li Na joins for the SQL questions."},
        {{"Meetings 会议", {"Business 商务"}},
         "Tea tasting with Bennett & Rowe", "Video call (Teams)", InWeek(1, Tuesday), 17, 0, 60, false, Business,
         NoReminder, Once, {"Oliver Bennett", "Tom Harris"}, {}, "Samples arrived in London on Monday."},
        {{"Business Trips 出差", {"Business 商务", "Travel 旅行"}},
         "Hangzhou: spring tea at the Longjing garden 杭州出差", "Hangzhou 杭州", InWeek(1, Wednesday), 0, 0,
         3 * 1440, true, Business, NoReminder, Once, {"何春燕"}, {},
         "G7355 from Shanghai Hongqiao at 8:00. Hotel by the West Lake, two nights.\n"
         "Visit Grandma on Thursday evening."},
        {{"Personal 个人", {"Personal 私人"}},
         "Dinner with Sarah", "Lost Heaven 花马天堂, 17 Yan'an East Road", InWeek(1, Friday), 19, 0, 150, false,
         Personal, NoReminder, Once, {"Sarah Collins"}, {}, "She is in Shanghai for a week."},
        {{"Personal 个人", {"Personal 私人"}},
         "Hiking club: Sheshan 佘山", "Sheshan metro station, exit 1", InWeek(1, Saturday), 8, 30, 480, false,
         Personal, NoReminder, Once, {"周婷", "Mark Thompson"}, {}, "Water, lunch, rain jacket."},
        {{"Personal 个人", {"Personal 私人"}},
         "Concert: Shanghai Symphony 音乐会", "Shanghai Symphony Hall, 1380 Middle Fuxing Road", InWeek(2, Wednesday),
         19, 30, 120, false, Personal, NoReminder, Once, {"赵敏"}, {}, "Zhao Min has the tickets."},
        {{"Personal 个人", {"Personal 私人"}},
         "Mum's 60th birthday dinner 妈妈六十大寿", "Lu Bo Lang 绿波廊, private room", InWeek(2, Saturday), 18, 0, 180,
         false, Important, NoReminder, Once, {"李秀兰", "陈建国", "陈晓东", "王丽", "李桂英"}, {},
         "Twelve people. My brother brings the photo album, I bring the longevity peaches 寿桃."},
        {{"Personal 个人", {}},
         "Visit Grandma 看外婆", "Hangzhou 杭州", InWeek(2, Sunday), 10, 0, 420, false, NoLabel, NoReminder, Once,
         {"李桂英"}, {}, ""},
    };
    // The names in a row are contact titles and have to match DemoContacts() to the letter,
    // because LinkContacts() gets nothing but these texts. An empty first list leaves the event
    // without links. InWeek() ties an event to a weekday whatever the day of the build, so a
    // one-off from this week may already be over when the file is made.
    return events;
}

// Due dates count from the build day: some today, some overdue, some done.
const std::vector<TDemoTask> &DemoTasks()
{
    // The two days are start and due day, and NoDay() stands for a task without a start. Where
    // both are given, the start comes first. An overdue task is one with a negative due day that
    // is not completed: FromToday(-3) with InProgress is late, FromToday(-10) with
    // CompletedDaysAgo(10) is not. The reminder uses minutes as in the events, so the 1440 of the
    // peaches task is one day.
    static const std::vector<TDemoTask> tasks = {
        // --- due now ---
        {{"Project Apollo", {"Business 商务", "Urgent 紧急"}},
         "Approve the Apollo test plan", NoDay(), FromToday(0), High, NotStarted, NoReminder, NotRecurring, {"李娜"},
         "Li Na sent it on Friday; check the UK test customers."},
        {{"Project Apollo", {"Business 商务"}},
         "Slides for the board demo", FromToday(-2), FromToday(1), High, InProgress, NoReminder, NotRecurring,
         {"张伟"}, "Ten slides at most. Zhang Wei does the sales part."},
        {{"Office 办公", {"Business 商务"}},
         "Reply to Sophie Martin about the scarf samples", NoDay(), FromToday(2), Normal, NotStarted, NoReminder,
         NotRecurring, {"Sophie Martin"}, "She asked for three colours in the 90 cm size."},
        {{"Home 家务", {"Personal 私人"}},
         "Pay the electricity bill 交电费", NoDay(), FromToday(3), Low, NotStarted, NoReminder, NotRecurring, {}, ""},
        {{"Shopping 购物", {"Personal 私人"}},
         "Order longevity peaches 寿桃 for Mum", NoDay(), FromToday(5), Normal, NotStarted, 1440, NotRecurring,
         {"李秀兰"}, "The bakery on Nanjing Road, 12 peaches."},
        // --- overdue ---
        {{"Quarterly Report 季度报告", {"Business 商务", "Urgent 紧急"}},
         "Chase payments past 90 days", FromToday(-7), FromToday(-3), High, InProgress, NoReminder, NotRecurring,
         {"吴静"}, "Three customers. Finance sent the first reminders."},
        {{"Office 办公", {"Business 商务"}},
         "Freight quotes to Zhang Wei", NoDay(), FromToday(-2), Normal, NotStarted, NoReminder, NotRecurring,
         {"张伟", "钱国平"}, "Compare Ningbo with the two other forwarders."},
        {{"Home 家务", {}},
         "Return the library books 图书馆还书", NoDay(), FromToday(-1), Low, NotStarted, NoReminder, NotRecurring, {},
         ""},
        // --- under way ---
        {{"Quarterly Report 季度报告", {"Business 商务"}},
         "Q1 sales report 第一季度销售报告", FromToday(-5), FromToday(6), High, InProgress, NoReminder, NotRecurring,
         {"吴静", "Emma Wilson"}, "UK figures from Emma by Wednesday."},
        {{"Home 家务", {"Personal 私人"}},
         "Scan the old photos for Mum's album 扫描老照片", FromToday(-14), FromToday(10), Normal, InProgress,
         NoReminder, NotRecurring, {"陈晓东"}, "Grandma's box: done up to 1990."},
        {{"Project Apollo", {"Business 商务", "Waiting 等待"}},
         "VAT rules for goods shipped from Ningbo", FromToday(-10), FromToday(4), Normal, Awaiting, NoReminder,
         NotRecurring, {"Emma Wilson"}, "Waiting for Emma's answer from the accountants."},
        // --- done ---
        {{"Project Apollo", {"Business 商务"}},
         "Write the Apollo project plan", FromToday(-28), FromToday(-24), High, CompletedDaysAgo(25), NoReminder,
         NotRecurring, {}, "Sent to the board with the budget."},
        {{"Project Apollo", {"Business 商务"}},
         "Choose 20 pilot customers", NoDay(), FromToday(-10), Normal, CompletedDaysAgo(10), NoReminder,
         NotRecurring, {"张伟"}, ""},
        {{"Shopping 购物", {"Personal 私人"}},
         "Lego rocket for Xiaoming 小明的生日礼物", NoDay(), FromToday(-13), Normal, CompletedDaysAgo(14), NoReminder,
         NotRecurring, {"陈晓东"}, ""},
        {{"Office 办公", {"Business 商务"}},
         "Book the train to Hangzhou", NoDay(), FromToday(-1), Normal, CompletedDaysAgo(2), NoReminder,
         NotRecurring, {}, "G7355, 8:00 from Hongqiao."},
        // --- repeating ---
        {{"Office 办公", {"Business 商务"}},
         "Weekly report to London 周报", NoDay(), Coming(Friday), Normal, NotStarted, NoReminder,
         {TRecurrencePatternType::Weekly, 1, false}, {"Tom Harris"}, "Orders, stock, anything late."},
        {{"Home 家务", {"Personal 私人"}},
         "Call Grandma 给外婆打电话", NoDay(), FromToday(1), Normal, NotStarted, NoReminder,
         {TRecurrencePatternType::Weekly, 1, true}, {"李桂英"}, "A week after the last call."},
    };
    // In the two repeating tasks the third recurrence value does not mean the lunar calendar, as
    // it does for events. It is true for the call to the grandmother, whose remark says "A week
    // after the last call", and false for the report, which is tied to Fridays. FromToday() counts
    // days while the events count weeks, so the gap between a task and its event changes with the
    // weekday of the build.
    return tasks;
}
