#pragma once
// Where the program's files are. The program folder beside the executable
// holds what ships with it (Language/, Image/, Report/, Sound/, Demo.hef,
// Help/). Writable files go beside it too when that folder is writable,
// otherwise to the user's XDG config folder (settings) and data folder (word
// lists, learned import rules, generated reports). QUORVANE_HOME, when set,
// points every writable file at that folder instead.
// Folder results end with "/". Writable folders are created when asked for.

#include <QString>
#include <functional>

class TAppInfo
{
public:
    TAppInfo() = delete;

    static QString GetAppPath();
    // Where settings and data files are written.
    static QString GetConfigPath();
    static QString GetDataPath();

    static QString GetOptionsFileName(); // <config>/<executable name>.ini
    static QString GetHelpFileName(); // Help/index.html
    static QString GetDemoFileName();
    static QString GetLanguagesPath();
    static QString GetLanguageIniFileName();
    static QString GetLogoFileName();
    static QString GetMRUItemsPath();
    static QString GetCustomImportRulePath();
    static QString GetDefaultImportRulePath();
    static QString GetReportPath();
    static QString GetReportTemplateFileName();
    static QString GetReportFilesPath();
    static QString GetSoundPath();

    static QString GetDefaultDataFileTitle();
    static QString GetProductName();
    static QString GetCompanyName();
    // "Copyright © 2025 Quorvane. All rights reserved.", the year becoming a
    // span "2025 - <this year>" from the year after the first.
    static QString GetLegalNotice();

    // Test seams: the program folder (empty: beside the executable) and the
    // check whether a folder is writable (null: a real probe).
    static void SetAppPath(const QString &path);
    static void SetFolderWritableProbe(std::function<bool(const QString &)> probe);

private:
    static QString WritablePath(const QString &subFolder, bool config);
};
