#pragma once
// A record type's filter pane at the bottom of its folder navigator: a few
// choices that narrow the record view. The choices live in a filter object
// that is kept as XML with the view's layout.

#include "ycEventManager.h"
#include "util/ycTypInfo.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class TInfoClass;

class TInfoViewFilter : public TPersistent
{
public:
    virtual QString GetCondition() const = 0;
};

class QRadioButton;

class TInfoViewFilterFrame : public QWidget
{
    Q_OBJECT

public:
    using TFactory = std::function<TInfoViewFilterFrame *(QWidget *parent)>;
    using TChangeCallback = std::function<void(const QString &condition)>;

    explicit TInfoViewFilterFrame(QWidget *parent = nullptr);
    ~TInfoViewFilterFrame() override;

    // A stored filter that did not read stays as it was stored until a
    // choice changes the filter.
    QString GetFilterXml() const;
    // Shows the stored filter without telling the callback. One that does
    // not read shows the pane's defaults, and the user is told.
    void SetFilterXml(const QString &xml);
    QString GetCondition() const;
    void SetChangeCallback(TChangeCallback callback) { m_onChanged = std::move(callback); }
    virtual void SetGradientColors(const QColor &start, const QColor &stop);
    virtual int GetPreferredHeight() const = 0;

    TInfoViewFilter &Filter() const { return *m_filter; }
    TOnChangedEventManager &EventManager() { return m_events; }

    static void RegisterFilterFrame(const TInfoClass &infoClass, TFactory factory);
    static void UnregisterFilterFrame(const TInfoClass &infoClass);
    // Empty when the class has no filter pane.
    static TFactory FilterFrameClassOf(const TInfoClass &infoClass);

signals:
    // The choices moved to one column or back to two: the height the pane
    // needs changed.
    void PreferredHeightChanged();

protected:
    // Descendants make their controls, then call Initialize once.
    void Initialize();
    virtual void RegisterChangeHandlers(TOnChangedEventManager &manager) { Q_UNUSED(manager); }
    virtual std::unique_ptr<TInfoViewFilter> CreateFilter() = 0;
    // Puts the filter object's values into the controls.
    virtual void ShowFilter() = 0;
    // Descendants call it after a choice changed the filter object.
    void FilterChanged();
    // A pane of one choice among filter kinds: one radio button per kind,
    // in kind order, placed in a grid; a click runs onClick.
    struct TKindButton
    {
        const char *name;
        QString caption;
        int row, column;
    };
    // Where the pane is narrower than the grid's widest texts need, the
    // buttons stand in one column, the grid's columns one after the other.
    QList<QRadioButton *> AddKindButtons(const QList<TKindButton> &buttons, const std::function<void()> &onClick);
    void resizeEvent(QResizeEvent *event) override;
    // The kind whose button is checked; -1 when none is.
    static int CheckedKind(const QList<QRadioButton *> &buttons);
    // While the stored filter is shown, the choices' handlers stay quiet.
    bool ChangesSuspended() const { return m_events.IsDisabled() || m_showing > 0; }

private:
    void ReadFilterXml(const QString &xml);
    int GridWidth() const;
    void PlaceKindButtons(bool oneColumn);

    TOnChangedEventManager m_events;
    QList<TKindButton> m_places;
    QList<QRadioButton *> m_kindButtons;
    bool m_oneColumn = false;
    std::unique_ptr<TInfoViewFilter> m_filter;
    QString m_spoiltXml; // the stored text that did not read, until a choice changes
    TChangeCallback m_onChanged;
    int m_showing = 0;
};
