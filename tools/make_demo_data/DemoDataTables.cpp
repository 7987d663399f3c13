#include "DemoDataTables.h"

const std::vector<TDemoTypeFolders> &DemoFolders()
{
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
             {"Birthdays 生日", {}},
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
    return folders;
}

const std::vector<TDemoTypeCategories> &DemoCategories()
{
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
    return categories;
}
