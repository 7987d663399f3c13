/*
 * Holds a desktop note's gradient and transparency settings, moves them to and from XML through a
 * property table, and works out picker texts and the automatic window size. Transparency is
 * clamped both when set and when read, so the text, the opacity and the saved value work from the
 * same steps of ten.
 */
#include "ycStickyNoteSettings.h"

#include "util/ycFormat.h"
#include "util/ycTextFile.h"
#include "util/ycXmlSerializer.h"

#include <QCoreApplication>
#include <QFontMetrics>

// ============================================================ TStickyNoteSettings

const TPropertyTable &TStickyNoteSettings::ClassProperties()
{
    // Built once, on the first call, and shared by all settings objects. It goes through the
    // getters and setters, so a loaded transparency is clamped like any other.
    static const TPropertyTable table =
        TPropertyTable::Of<TStickyNoteSettings>(QStringLiteral("TStickyNoteSettings"))
            .Boolean("FormUseGradientBackground", &TStickyNoteSettings::GetFormUseGradientBackground,
                     &TStickyNoteSettings::SetFormUseGradientBackground)
            .Integer("FormTransparency", &TStickyNoteSettings::GetFormTransparency,
                     &TStickyNoteSettings::SetFormTransparency);
    return table;
}

int TStickyNoteSettings::ClampTransparency(int value)
{
    if (value < 0)
        return 0;
    if (value > 90)
        return 90;
    // Integer division rounds down to the step: 47 gives 40, and 95 was already cut to 90 above.
    return value / 10 * 10;
}

int TStickyNoteSettings::GetAlphaBlendValue() const
{
    // Multiplying first keeps the precision in whole numbers: 90 gives 22950 / 100 = 229, so 26 is
    // left. Dividing 90 by 100 first would give 0 and a fully opaque window.
    return 255 - GetFormTransparency() * 255 / 100;
}

void TStickyNoteSettings::SetDefaults()
{
    // These values differ from those of a newly constructed object, which has no gradient and is
    // opaque.
    m_formUseGradientBackground = true;
    m_formTransparency = 30;
}

QString TStickyNoteSettings::SaveToXML() const
{
    return TXmlSerializer::ToXML(*this);
}

void TStickyNoteSettings::LoadFromXML(const QString &text)
{
    // Cleared before reading, so a property the text lacks does not keep its value from an earlier
    // load.
    m_formUseGradientBackground = false;
    m_formTransparency = 0;
    TXmlSerializer::FromXML(*this, text);
}

// =============================================================== TStickyNoteUtils

QString TStickyNoteUtils::GetTransparencyText(int value)
{
    if (value <= 0)
        return QCoreApplication::translate("ycStickyNote", "Opaque");
    // The doubled percent sign comes out as one: 30 gives "30% Transparency" in the untranslated
    // text.
    return FormatArgs(QCoreApplication::translate("ycStickyNote", "%d%% Transparency"), value);
}

QList<QPair<QString, int>> TStickyNoteUtils::TransparencyItems()
{
    QList<QPair<QString, int>> items;
    for (int value = 0; value <= 90; value += 10)
        items.append({GetTransparencyText(value), value});
    return items;
}

QSize TStickyNoteUtils::CalcAutoSize(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return {MinAutoSize, MinAutoSize};
    const QFontMetrics metrics(font);
    const QStringList lines = TTextFile::SplitText(text);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.lineSpacing() * int(lines.size());
    return {std::max(MinAutoSize, width + AutoSizeMargin), std::max(MinAutoSize, height + AutoSizeMargin)};
}
