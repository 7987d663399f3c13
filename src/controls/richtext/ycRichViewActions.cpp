/*
 * Holds the fixed table of the rich-text frame's actions and hands it out as one shared, read-only
 * list. The table is plain constant data; the first call of the accessor copies it into a list
 * that later calls return again. The object name ties a row to the rest of the program: the icon
 * drawers in ycRichViewIcons.cpp are keyed by the same strings. The rows stand group by group, in
 * the order in which the group enumeration declares its values.
 */
#include "ycRichViewActions.h"

namespace {

using G = TycRichActionGroup;
// Stands in the fifth column so that a hidden row catches the eye among the false entries. H and C
// are both plain true, so the compiler does not notice when they are swapped: the column alone
// decides what the value means.
constexpr bool H = true;  // hidden
// Stands in the last column, for actions that carry an on/off state, such as bold or the four
// paragraph alignments. No row sets both this and H.
constexpr bool C = true;  // checkable

// Each row fills TycRichActionDef by position, so the columns must keep the order of the struct's
// fields; the two neighbouring bools would change places without an error. For example, actFmtBold
// reads as caption "Bold", shortcut Ctrl+B, group Font, shown and checkable. Names must stay
// unique, as captions are not: "More Colors..." stands for both the font and the back colour. A
// shortcut is given to one row only, and a row without one holds "" rather than a null pointer.
// Renaming an action here means renaming its key in the icon table too, or it loses its icon.
const TycRichActionDef kActions[] = {
    // name                        caption                          shortcut        group         hidden checkable
    {"actEditUndo",               "Undo",                          "Ctrl+Z",       G::Edit,      false, false},
    {"actEditRedo",               "Redo",                          "Ctrl+Y",       G::Edit,      false, false},
    {"actEditCut",                "Cut",                           "Ctrl+X",       G::Edit,      false, false},
    {"actEditCopy",               "Copy",                          "Ctrl+C",       G::Edit,      false, false},
    {"actEditPaste",              "Paste",                         "Ctrl+V",       G::Edit,      false, false},
    {"actEditDelete",             "Delete",                        "Del",          G::Edit,      false, false},
    {"actEditSelectAll",          "Select All",                    "Ctrl+A",       G::Edit,      false, false},
    {"actEditProperties",         "Properties...",                 "",             G::Edit,      H,     false},
    {"actInsTextFromFile",        "Text from File...",             "",             G::Insert,    false, false},
    {"actInsPicture",             "Picture...",                    "Ctrl+Shift+I", G::Insert,    false, false},
    {"actInsDateTime",            "Date and Time",                 "Ctrl+Shift+J", G::Insert,    false, false},
    {"actInsDate",                "Date",                          "Ctrl+Shift+D", G::Insert,    false, false},
    {"actInsTime",                "Time",                          "Ctrl+Shift+T", G::Insert,    false, false},
    {"actInsSeparator",           "Separator",                     "Ctrl+Shift+S", G::Insert,    false, false},
    {"actInsFace",                "Emotion",                       "",             G::Insert,    false, false},
    {"actInsImageViaScanner",     "Image via Scanner...",          "",             G::Insert,    H,     false},
    {"actInsLink",                "Link to...",                    "Ctrl+Shift+H", G::Insert,    H,     false},
    {"actInsSymbol",              "Symbol...",                     "",             G::Insert,    H,     false},
    {"actFmtParaAlignLeft",       "Align Left",                    "",             G::Paragraph, false, C},
    {"actFmtParaAlignCenter",     "Center",                        "",             G::Paragraph, false, C},
    {"actFmtParaAlignRight",      "Align Right",                   "",             G::Paragraph, false, C},
    {"actFmtParaAlignJustify",    "Justify",                       "",             G::Paragraph, false, C},
    {"actFmtParaIncIndent",       "Increase Indent",               "",             G::Paragraph, false, false},
    {"actFmtParaDecIndent",       "Decrease Indent",               "",             G::Paragraph, false, false},
    {"actFmtParaBullets",         "Bullets",                       "",             G::Paragraph, false, false},
    {"actFmtParaNumbering",       "Numbered",                      "",             G::Paragraph, false, false},
    {"actFmtRemoveList",          "Normal",                        "",             G::Paragraph, false, false},
    {"actFmtParagraph",           "Paragraph...",                  "",             G::Paragraph, H,     false},
    {"actFmtFont",                "Font...",                       "",             G::Font,      false, false},
    {"actFmtBold",                "Bold",                          "Ctrl+B",       G::Font,      false, C},
    {"actFmtItalic",              "Italic",                        "Ctrl+I",       G::Font,      false, C},
    {"actFmtUnderline",           "Underline",                     "Ctrl+U",       G::Font,      false, C},
    {"actFmtStrikeout",           "Strikeout",                     "",             G::Font,      false, C},
    {"actFmtSuperscript",         "Super Script",                  "",             G::Font,      false, C},
    {"actFmtSubscript",           "Sub Script",                    "",             G::Font,      false, C},
    {"actFmtGrowFontByOnePt",     "Grow Font by One Point",        "",             G::Font,      false, false},
    {"actFmtShrinkFontByOnePt",   "Shrink Font by One Point",      "",             G::Font,      false, false},
    {"actFmtFontColor",           "Font Color",                    "",             G::Font,      false, false},
    {"actFmtBackColor",           "Back Color",                    "",             G::Font,      false, false},
    {"actFmtMoreFontColor",       "More Colors...",                "",             G::Font,      false, false},
    {"actFmtMoreBackColor",       "More Colors...",                "",             G::Font,      false, false},
    {"actFmtUppercase",           "To Uppercase",                  "",             G::Font,      H,     false},
    {"actFmtLowercase",           "To Lowercase",                  "",             G::Font,      H,     false},
    {"actFmtInvertCase",          "Invert Case",                   "",             G::Font,      H,     false},
    {"actTabInsertTable",         "Table...",                      "",             G::Table,     false, false},
    {"actTabAddRow",              "Add Row",                       "",             G::Table,     false, false},
    {"actTabAddColumn",           "Add Column",                    "",             G::Table,     false, false},
    {"actTabDeleteRows",          "Delete Rows",                   "",             G::Table,     false, false},
    {"actTabDeleteColumns",       "Delete Columns",                "",             G::Table,     false, false},
    {"actTabMergeCells",          "Merge Cells",                   "",             G::Table,     false, false},
    {"actTabUnmerge",             "Unmerge",                       "",             G::Table,     false, false},
    {"actTabSplitCells",          "Split Cells",                   "",             G::Table,     false, false},
    {"actTabCBLeft",              "Left Border",                   "",             G::Table,     false, false},
    {"actTabCBRight",             "Right Border",                  "",             G::Table,     false, false},
    {"actTabCBTop",               "Top Border",                    "",             G::Table,     false, false},
    {"actTabCBBottom",            "Bottom Border",                 "",             G::Table,     false, false},
    {"actTabCBAll",               "All Borders",                   "",             G::Table,     false, false},
    {"actTabCBNo",                "No Borders",                    "",             G::Table,     false, false},
    {"actTabAlignCellTop",        "Align Cell to the Top",         "",             G::Table,     false, false},
    {"actTabAlignCellMiddle",     "Align Cell to the Middle",      "",             G::Table,     false, false},
    {"actTabAlignCellBottom",     "Align Cell to the Bottom",      "",             G::Table,     false, false},
    {"actTabProperties",          "Table Properties...",           "",             G::Table,     H,     false},
    {"actTabJustifyColumns",      "Justify Columns",               "",             G::Table,     H,     false},
    {"rvActionPageSetup",         "Page Setup...",                 "",             G::Print,     false, false},
    {"rvActionPrintPreview",      "Print Preview...",              "",             G::Print,     false, false},
    {"rvActionPrint",             "Print...",                      "Ctrl+P",       G::Print,     false, false},
};

} // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep the
// reference or pointers to its elements. Name, Caption and Shortcut point to string literals, so a
// copied definition stays valid as well and nobody has to free them.
const QList<TycRichActionDef> &RichViewActionDefs()
{
    // Built on the first call, which C++ makes thread-safe for a local static. The array behind it
    // holds only constants and needs no code run at startup, so the function can be called even
    // while other static objects are being set up. The size comes from the array itself: a new row
    // needs no count changed.
    static const QList<TycRichActionDef> defs(std::begin(kActions), std::end(kActions));
    return defs;
}
