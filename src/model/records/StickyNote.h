#pragma once
// A desktop note: a short plain text shown in a small window of its own on
// the desktop, with its own font, colour, window bounds and display
// settings. A note whose window was sized to its text keeps following its
// text; once the user resized the window, the size stays the user's.

#include "ycInfoBase.h"
#include "ycInfoMapper.h"
#include "ycStickyNoteSettings.h"
#include "ycStoredSetting.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <memory>

class TStickyNote : public TInfoObject
{
    YC_INFO_CLASS(TStickyNote)
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }
    static constexpr int DefaultFormLeft = 10;
    static constexpr int DefaultFormTop = 10;

    QString GetContent() const { return FieldByName(NameFieldName()).AsString(); }
    // The first line of the text.
    QString GetName() const override;
    void MakeCopyName() override;

    bool GetShowOnDesktop() const;
    void SetShowOnDesktop(bool value);
    QColor GetBackColor() const;
    void SetBackColor(const QColor &color);
    // Charset, colour, height, name, pitch, size and style between the
    // columns and a font (the colour travels beside it).
    void AssignFontTo(QFont &font, QColor *color = nullptr) const;
    void AssignFontFrom(const QFont &font, const QColor &color);
    QFont GetFont() const;

    int GetFormLeft() const { return GetInteger(QStringLiteral("C_FormLeft")); }
    void SetFormLeft(int value) { SetInteger(QStringLiteral("C_FormLeft"), value); }
    int GetFormTop() const { return GetInteger(QStringLiteral("C_FormTop")); }
    void SetFormTop(int value) { SetInteger(QStringLiteral("C_FormTop"), value); }
    int GetFormWidth() const { return GetInteger(QStringLiteral("C_FormWidth")); }
    void SetFormWidth(int value) { SetInteger(QStringLiteral("C_FormWidth"), value); }
    int GetFormHeight() const { return GetInteger(QStringLiteral("C_FormHeight")); }
    void SetFormHeight(int value) { SetInteger(QStringLiteral("C_FormHeight"), value); }
    QRect GetFormBounds() const { return {GetFormLeft(), GetFormTop(), GetFormWidth(), GetFormHeight()}; }

    // Made on first request from the stored XML; written back when saving.
    // A stored text that does not read gives those of an empty text, and is
    // written back as it was until they are changed.
    TStickyNoteSettings &GetSettings();
    QSize CalcAutoSize() const;
    // On: the window size becomes the auto size. Off does nothing.
    void SetAutoSize(bool on);
    // Whether the stored size is the auto size of the current text and font.
    bool IsAutoSized() const;
    // IsAutoSized as it was when the row was loaded or last saved.
    bool WasAutoSizedWhenLoaded() const { return m_autoSizedWhenLoaded; }

    void InitNew() override;
    void BeforeSave() override;
    void CurrentRowChanged() override;
    bool GetModified() const override;
    void SetModified(bool modified) override;

private:
    bool SettingsChanged() const;
    void RememberAutoSized();
    static std::unique_ptr<TStickyNoteSettings> MakeSettings(const QString &text);

    TStoredSetting<TStickyNoteSettings> m_settings{TSpoiltSettings::DesktopNoteName(), &MakeSettings};
    bool m_autoSizedWhenLoaded = false;
};

// The desktop window saves its own position: a save from an editor never
// moves the window, and resizes it only for a note sized to its text.
class TStickyNoteMapper : public TInfoObjectMapper
{
public:
    void Update(TDomainObject *object) override;
    // Writes the note's bounds at once; observers are not told.
    void SaveWindowBounds(TStickyNote *note);
};

class TStickyNoteGateway
{
public:
    TStickyNoteGateway() = delete;

    // The live notes that have a window on the desktop.
    static IDataSetSourcePtr FindDesktopNotes(int cursorKind);
    // False (and an empty rectangle) when there is no such note.
    static bool GetWindowBounds(int id, QRect &bounds);
};
