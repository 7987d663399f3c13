#pragma once
// The Tip of the Day window: one line of the language's tips file at a time,
// stepping forwards and backwards through them. One exists at most; it has
// its own taskbar button and frees itself when closed. The next showing
// starts with a tip not seen yet.

#include "ycBaseForm.h"

#include <QStringList>
#include <memory>

class ITipsOptions;
class QAction;

namespace Ui {
class TipOfTheDayForm;
}

class TTipOfTheDayForm : public TycAppWindowBaseForm
{
    Q_OBJECT

public:
    // Brings an existing window forward; else makes one (owner: the given
    // one, else the main window) and shows it modelessly. The options must
    // outlive the window.
    static void ShowTips(const QString &tipsFileName, ITipsOptions *options, QObject *owner);
    // The window while it exists.
    static TTipOfTheDayForm *Instance();

    ~TTipOfTheDayForm() override;

    // -1 without tips; else the index within 0 .. count - 1.
    static int ClampTipIndex(int index, int count);
    static int NextTipIndex(int index, int count);
    static int PriorTipIndex(int index, int count);

    const QStringList &Tips() const { return m_tips; }
    QAction *actNextTip() const { return m_actNextTip; }
    QAction *actPreviousTip() const { return m_actPreviousTip; }
    QAction *actClose() const { return m_actClose; }

private:
    TTipOfTheDayForm(const QString &tipsFileName, ITipsOptions *options, QObject *owner);
    void CreateActions();
    void LoadTips(const QString &tipsFileName);
    void ShowCurrentTip();
    void UpdateButtons();
    void GotoTip(int index);

    std::unique_ptr<Ui::TipOfTheDayForm> m_ui;
    ITipsOptions *m_options;
    QStringList m_tips;
    QAction *m_actNextTip = nullptr;
    QAction *m_actPreviousTip = nullptr;
    QAction *m_actClose = nullptr;
};
