#pragma once
// The main window's commands as data: name, category, caption, key, hint.
// The category decides on which work pages a command is shown.

#include <QList>

// The property of each action that keeps its category.
inline constexpr const char *kActionCategoryProperty = "category";

struct TMainActionDef
{
    const char *name;
    const char *category;
    const char *caption;
    const char *shortcut; // portable key text, "" for none
    const char *hint; // "" for the caption
    bool checkable;
};

// Every command of the main window's action list, in menu order.
const QList<TMainActionDef> &MainActionDefs();

// The task-pad view commands, in the order of their view kinds (tags 0-5).
const QList<const char *> &TaskPaneViewActionNames();
