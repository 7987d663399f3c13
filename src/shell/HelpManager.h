#pragma once
// Which help page belongs to the page the user is on. The language folder's
// HelpInfo.ini names, in its [General] section, one topic per place; a
// missing file or key gives an empty topic, and help then opens at its
// start page.

#include "ycWorkPageKind.h"

#include <QString>

class TycIniFile;

class THelpManager
{
public:
    THelpManager() = delete;

    // The topic of the work page (the record type by its id in the open
    // data file).
    static void GetTopic(TWorkPageKind kind, int infoTypeID, QString &topic);
    // The key of the place: for wpkInfo the record class decides; an unknown
    // kind or class gives an empty key.
    static QString TopicKey(TWorkPageKind kind, const QString &infoClassName);
    static QString TopicForWorkPage(const TycIniFile &helpInfo, TWorkPageKind kind, const QString &infoClassName);

    // F1: the help at the work page's topic. A warning names what is
    // missing (the help folder, its start page) or, when the desktop has no
    // program for web pages, the help file to open by hand.
    static void ShowHelp(TWorkPageKind kind, int infoTypeID);
    static QString MissingHelpFolderText(const QString &folder);
    static QString MissingHelpFileText(const QString &helpFile);
    static QString NoWebViewerText(const QString &helpFile);
};
