#pragma once
// The program's help: HTML pages shipped in its Help folder. The help file
// is the start page; a topic is a page beside it ("contacts.html", or with
// an anchor "contacts.html#phones").

#include <QString>

class THelpUtils
{
public:
    THelpUtils() = delete;

    // Nothing when the help file does not exist; the topic's page when it
    // exists, else the start page. Opened through the shell opener. False
    // when nothing was opened.
    static bool ShowHelp(const QString &helpFile, const QString &topic = QString());
};
