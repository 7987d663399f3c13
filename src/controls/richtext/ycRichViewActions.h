#pragma once
// The actions of the rich-text frame: object name, caption, shortcut and how
// each shows.

#include <QList>

enum class TycRichActionGroup { Edit, Insert, Paragraph, Font, Table, Print };

struct TycRichActionDef
{
    const char *Name;
    const char *Caption;
    const char *Shortcut; // portable text, "" for none
    TycRichActionGroup Group;
    bool Hidden;
    bool Checkable;
};

const QList<TycRichActionDef> &RichViewActionDefs();
