#pragma once
// The pictures of the navigation bar, menus and toolbar, drawn in code so
// they stay sharp at any size and need no image files.

#include <QIcon>

enum class TShellGlyph {
    Calendar, Today, Contact, Event, Task, Diary, StickyNote, Note, Password, SoftRegCode,
    EmailAccount, FTPAccount, FavoriteURL, PasswordManager, Search, RecycleBin,
    Cut, Copy, Paste, Exit, About, Application, Print, PrintPreview, Help,
};

class TShellIcons
{
public:
    TShellIcons() = delete;

    static QIcon Icon(TShellGlyph glyph);
    static QPixmap Pixmap(TShellGlyph glyph, int size, qreal devicePixelRatio = 1.0);
    // The glyph of a record class name ("TContact"); Note for an unknown one.
    static TShellGlyph GlyphOfInfoClass(const QString &className);
};
