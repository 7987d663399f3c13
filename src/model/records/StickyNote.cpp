/*
 * Turns sticky note rows into fonts, colours, settings and window bounds, and back. Settings are
 * parsed from their column on demand and written back before a save. Whether a note sizes itself
 * is not stored but inferred, by comparing its size with the one its text needs. Window bounds can
 * be saved on their own, so the mapper's Update takes the stored ones over before it writes a
 * note.
 */
#include "StickyNote.h"

#include "domain/HeDataMapperBase.h"
#include "util/ycColorText.h"
#include "util/ycFormat.h"
#include "ycOptions.h"
#include "util/ycUtils.h"

#include <QCoreApplication>

namespace {

// The stored font follows the Windows font record: a height in pixels at 96
// dots per inch (negative: the character height), pitch and style codes.
enum TFontStyleBit { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontPitch { fpDefault = 0, fpVariable = 1, fpFixed = 2 };
constexpr int DefaultCharset = 1;
constexpr int ScreenDPI = 96;

// Packs the four styles into one number: bold and underlined gives 1 | 4 = 5. AssignFontTo tests
// the same bits.
int StyleOf(const QFont &font)
{
    return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0)
        | (font.strikeOut() ? fsStrikeOut : 0);
}

int PointSizeOf(const QFont &font)
{
    // Qt reports a point size of -1 for a font set in pixels, so the size is then worked out from
    // the pixels.
    if (font.pointSize() > 0)
        return font.pointSize();
    // Adding half of 96 rounds to the nearest point: 16 pixels give (16 * 72 + 48) / 96 = 12. The
    // result is at least 1.
    return qMax(1, (font.pixelSize() * 72 + ScreenDPI / 2) / ScreenDPI);
}

} // namespace

// ==================================================================== TStickyNote

QString TStickyNote::GetName() const
{
    // A note has no title of its own; the first line of its text serves as the name.
    return TStrUtils::FirstLine(GetContent());
}

void TStickyNote::MakeCopyName()
{
    // The whole content is prefixed, not GetName, which would lose everything after the first
    // line.
    FieldByName(NameFieldName())
        .SetAsString(FormatArgs(QCoreApplication::translate("TInfoObject", "Copy of %s"), GetContent()));
}

bool TStickyNote::GetShowOnDesktop() const
{
    return FieldByName(QStringLiteral("C_ShowOnDesktop")).AsBoolean();
}

void TStickyNote::SetShowOnDesktop(bool value)
{
    FieldByName(QStringLiteral("C_ShowOnDesktop")).SetAsBoolean(value);
}

QColor TStickyNote::GetBackColor() const
{
    return TColorText::BGRToColor(quint32(GetInteger(QStringLiteral("C_BackColor"))));
}

void TStickyNote::SetBackColor(const QColor &color)
{
    SetInteger(QStringLiteral("C_BackColor"), int(TColorText::ColorToBGR(color)));
}

void TStickyNote::AssignFontTo(QFont &font, QColor *color) const
{
    // The colour is optional because QFont cannot carry it; GetFont leaves it out.
    if (color)
        *color = TColorText::BGRToColor(quint32(GetInteger(QStringLiteral("C_FontColor"))));
    font.setFamily(FieldByName(QStringLiteral("C_FontName")).AsString());
    // Only fpFixed gives a fixed pitch; the default and variable codes both read as not fixed.
    font.setFixedPitch(GetInteger(QStringLiteral("C_FontPitch")) == fpFixed);
    int size = GetInteger(QStringLiteral("C_FontSize"));
    // The sign of the height is dropped before converting: -16 gives 12 points.
    if (size <= 0 || size == NoneID) // an old row may hold the height only
        size = qMax(1, (qAbs(GetInteger(QStringLiteral("C_FontHeight"))) * 72 + ScreenDPI / 2) / ScreenDPI);
    font.setPointSize(size);
    const int style = GetInteger(QStringLiteral("C_FontStyle"));
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
}

void TStickyNote::AssignFontFrom(const QFont &font, const QColor &color)
{
    const int size = PointSizeOf(font);
    SetInteger(QStringLiteral("C_FontCharset"), DefaultCharset);
    SetInteger(QStringLiteral("C_FontColor"), int(TColorText::ColorToBGR(color)));
    // The negative sign marks a character height. Adding half of 72 rounds: 12 points give (12 *
    // 96 + 36) / 72 = 16, stored as -16. Height and size are written together so they describe the
    // same font.
    SetInteger(QStringLiteral("C_FontHeight"), -((size * ScreenDPI + 36) / 72));
    FieldByName(QStringLiteral("C_FontName")).SetAsString(font.family());
    SetInteger(QStringLiteral("C_FontPitch"), font.fixedPitch() ? fpFixed : fpDefault);
    SetInteger(QStringLiteral("C_FontSize"), size);
    SetInteger(QStringLiteral("C_FontStyle"), StyleOf(font));
}

QFont TStickyNote::GetFont() const
{
    QFont font;
    AssignFontTo(font);
    return font;
}

// --- settings and size -------------------------------------------------------------

std::unique_ptr<TStickyNoteSettings> TStickyNote::MakeSettings(const QString &text)
{
    auto settings = std::make_unique<TStickyNoteSettings>();
    settings->LoadFromXML(text);
    return settings;
}

TStickyNoteSettings &TStickyNote::GetSettings()
{
    // Parsed settings are kept in m_settings, so changes made through this reference reach the
    // column only when the text is written back.
    return m_settings.Get(FieldByName(QStringLiteral("C_Settings")).AsString());
}

bool TStickyNote::SettingsChanged() const
{
    // Settings that were not opened cannot have changed, so no text is built for them. A
    // difference in case alone does not count.
    return m_settings.IsBuilt()
        && m_settings.TextToStore().compare(FieldByName(QStringLiteral("C_Settings")).AsString(), Qt::CaseInsensitive)
        != 0;
}

QSize TStickyNote::CalcAutoSize() const
{
    const QString text = GetContent();
    if (text.isEmpty()) // no font needed, so records load without a GUI application
        return {TStickyNoteUtils::MinAutoSize, TStickyNoteUtils::MinAutoSize};
    return TStickyNoteUtils::CalcAutoSize(text, GetFont());
}

void TStickyNote::SetAutoSize(bool on)
{
    // Switching off changes nothing: the note keeps its present size, as there is no stored flag
    // to clear.
    if (!on)
        return;
    const QSize size = CalcAutoSize();
    SetFormWidth(size.width());
    SetFormHeight(size.height());
}

bool TStickyNote::IsAutoSized() const
{
    // A note sized by hand to exactly the computed size also counts as auto-sized.
    return CalcAutoSize() == QSize(GetFormWidth(), GetFormHeight());
}

void TStickyNote::RememberAutoSized()
{
    // Taken at load or after a save because an edit to the text changes the computed size, and the
    // comparison would then no longer tell how the note was sized before.
    m_autoSizedWhenLoaded = HasCurrentRecord() && IsAutoSized();
}

// --- domain-object steps ------------------------------------------------------------

void TStickyNote::InitNew()
{
    TInfoObject::InitNew();
    TOptions &options = TOptions::Instance();
    SetShowOnDesktop(true);
    SetBackColor(options.GetDefaultStickyNoteBackColor());
    QColor fontColor(Qt::black);
    const QFont font = options.GetDefaultStickyNoteFont(&fontColor);
    AssignFontFrom(font, fontColor);
    SetFormLeft(DefaultFormLeft);
    SetFormTop(DefaultFormTop);
    // The font must be set first, since the size needed depends on it.
    SetAutoSize(true);
    GetSettings().SetDefaults();
    // Storing the default text at once keeps the column and the parsed settings equal, so
    // SettingsChanged does not report a difference on a fresh note.
    FieldByName(QStringLiteral("C_Settings")).SetAsString(m_settings.WriteText());
}

void TStickyNote::BeforeSave()
{
    TInfoObject::BeforeSave();
    // New notes, and notes that fitted their text when loaded, are fitted again to the edited
    // text. A size chosen by hand is kept.
    if (GetModified() && (IsNew() || m_autoSizedWhenLoaded))
        SetAutoSize(true);
    if (SettingsChanged())
        FieldByName(QStringLiteral("C_Settings")).SetAsString(m_settings.WriteText());
}

void TStickyNote::CurrentRowChanged()
{
    TInfoObject::CurrentRowChanged();
    // The parsed settings belong to the previous row and must not be compared with or written to
    // this one.
    m_settings.Reset();
    RememberAutoSized();
}

bool TStickyNote::GetModified() const
{
    // Edited settings are not in the field yet, so the base class alone would miss them.
    return TInfoObject::GetModified() || SettingsChanged();
}

void TStickyNote::SetModified(bool modified)
{
    TInfoObject::SetModified(modified);
    if (!modified)
        RememberAutoSized();
}

// ============================================================== TStickyNoteMapper

void TStickyNoteMapper::Update(TDomainObject *object)
{
    auto *note = dynamic_cast<TStickyNote *>(object);
    YC_ASSERT(note != nullptr);
    QRect stored;
    // The stored position wins over the object's, which may be older than a call to
    // SaveWindowBounds. If no row is found, the note keeps its own bounds.
    if (TStickyNoteGateway::GetWindowBounds(note->GetID(), stored)) {
        note->SetFormLeft(stored.left());
        note->SetFormTop(stored.top());
        // A note that fits its text keeps that size; taking the stored one would undo the fitting
        // done in BeforeSave.
        if (!note->IsAutoSized()) {
            note->SetFormWidth(stored.width());
            note->SetFormHeight(stored.height());
        }
    }
    TInfoObjectMapper::Update(object);
}

void TStickyNoteMapper::SaveWindowBounds(TStickyNote *note)
{
    YC_ASSERT(note != nullptr);
    // Writes the four bounds columns directly, so moving a window does not save other edits still
    // pending in the object.
    ExecSQL(Format(QStringLiteral("UPDATE %s SET C_FormLeft = %d,C_FormTop = %d,C_FormWidth = %d,"
                                  "C_FormHeight = %d WHERE C_ID = %d"),
                   {note->GetTableName(), note->GetFormLeft(), note->GetFormTop(), note->GetFormWidth(),
                    note->GetFormHeight(), note->GetID()}));
}

// ============================================================= TStickyNoteGateway

namespace {
const QString StickyNoteTable = QStringLiteral("T_StickyNote");
}

IDataSetSourcePtr TStickyNoteGateway::FindDesktopNotes(int cursorKind)
{
    TycConnectionBase &connection = THeDataGateway::Connection();
    // The placeholders are numbered: %0:s takes the first value, false, and %1:s the second, true.
    const QString condition = Format(QStringLiteral("C_DeletedFlag = %0:s AND C_ShowOnDesktop = %1:s"),
                                     {connection.BoolToSQL(false), connection.BoolToSQL(true)});
    return THeDataGateway::FindWhere(StickyNoteTable, condition, cursorKind);
}

bool TStickyNoteGateway::GetWindowBounds(int id, QRect &bounds)
{
    IDataSetSourcePtr row = THeDataGateway::FindByKey(StickyNoteTable, QStringLiteral("C_ID"), id, ckReadOnly,
                                                      QStringLiteral("C_FormLeft,C_FormTop,C_FormWidth,C_FormHeight"));
    TDataSet &dataSet = row->GetDataSet();
    if (dataSet.IsEmpty()) {
        bounds = QRect();
        return false;
    }
    // The fields are read by position, so their order must match the column list above: left, top,
    // width, height.
    bounds = QRect(dataSet.Field(0).AsInteger(), dataSet.Field(1).AsInteger(), dataSet.Field(2).AsInteger(),
                   dataSet.Field(3).AsInteger());
    return true;
}
