#pragma once
// Helpers shared by the control tests.

#include "widgets/ycOffice2003Colors.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

// A visual-style library that reports a fixed theme.
class TFakeVisualStyle : public IVisualStyleQuery
{
public:
    TFakeVisualStyle(bool active, bool callSucceeds, QString colorName)
        : m_active(active)
        , m_callSucceeds(callSucceeds)
        , m_colorName(std::move(colorName))
    {
    }

    bool IsThemeActive() const override { return m_active; }
    bool GetCurrentThemeColorName(QString &colorName) const override
    {
        colorName = m_colorName;
        return m_callSucceeds;
    }

private:
    bool m_active;
    bool m_callSucceeds;
    QString m_colorName;
};

// Installs a theme for one test and restores "no library" afterwards.
class TThemeScope
{
public:
    explicit TThemeScope(const QString &colorName)
    {
        TycOffice2003Colors::SetVisualStyleQuery(std::make_unique<TFakeVisualStyle>(true, true, colorName));
    }
    ~TThemeScope() { TycOffice2003Colors::SetVisualStyleQuery(nullptr); }
};

// A palette whose etch, window and text colours are easy to tell apart.
inline QPalette TestPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xF0));
    palette.setColor(QPalette::Dark, QColor(0x80, 0x00, 0x00));
    palette.setColor(QPalette::Light, QColor(0x00, 0xC0, 0x00));
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

inline QImage Grab(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

inline bool NearColor(const QColor &a, const QColor &b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}
