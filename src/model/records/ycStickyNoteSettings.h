#pragma once
// The display settings of a desktop note, kept as XML in its row, and the
// note's automatic window size.

#include "util/ycTypInfo.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

class TStickyNoteSettings : public TPersistent
{
public:
    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

    bool GetFormUseGradientBackground() const { return m_formUseGradientBackground; }
    void SetFormUseGradientBackground(bool value) { m_formUseGradientBackground = value; }
    // Percent in steps of ten, 0 .. 90: a window more transparent than that
    // could no longer be found on the desktop.
    int GetFormTransparency() const { return ClampTransparency(m_formTransparency); }
    void SetFormTransparency(int value) { m_formTransparency = ClampTransparency(value); }
    static int ClampTransparency(int value);

    bool IsTransparent() const { return GetFormTransparency() > 0; }
    // The window opacity on a 0 .. 255 scale (30 % gives 179).
    int GetAlphaBlendValue() const;
    void SetDefaults();

    QString SaveToXML() const;
    // An empty text gives no gradient and no transparency.
    void LoadFromXML(const QString &text);

private:
    bool m_formUseGradientBackground = false;
    int m_formTransparency = 0;
};

class TStickyNoteUtils
{
public:
    TStickyNoteUtils() = delete;

    static QString GetTransparencyText(int value);
    // 0, 10, ... 90 with their texts, for the transparency pickers.
    static QList<QPair<QString, int>> TransparencyItems();

    static constexpr int MinAutoSize = 20;
    static constexpr int AutoSizeMargin = 8;
    // The window that just holds the text in the font: the widest line and
    // the height of all lines (breaks only at the text's own line ends),
    // each plus the margin and at least the minimum; 20 x 20 for no text.
    static QSize CalcAutoSize(const QString &text, const QFont &font);
};
