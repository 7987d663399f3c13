// The whole options dialog with every real page, at the default font and at a
// font a quarter larger: it opens large enough for its largest page, may be
// resized, and no caption, box or list on any page is cut.
#include "AdapterTestSupport.h"
#include "CalendarUIModule.h"
#include "OptionsBaseFrame.h"
#include "OptionsForm.h"
#include "ShellServices.h"
#include "ViewsModule.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A font scale for the whole application, restored when the scope ends.
class TAppFontScale
{
public:
    explicit TAppFontScale(double scale)
        : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSizeF(m_saved.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~TAppFontScale() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

bool IsInnerPart(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent);
}

// The controls of the page that are shown with less room than they need:
// captions (labels, buttons, boxes, group titles) less than their size hint,
// input boxes less than their minimum.
QStringList CutControls(QWidget *page)
{
    QStringList cut;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(page) || IsInnerPart(widget))
            continue;
        const bool caption = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget);
        const bool input = qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QGroupBox *>(widget);
        if (!caption && !input)
            continue;
        QSize needed = caption ? widget->sizeHint() : widget->minimumSizeHint();
        // A wrapping label is whole when it gets the height its width needs.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap())
            needed = QSize(0, label->heightForWidth(label->width()));
        if (widget->width() < needed.width() || widget->height() < needed.height())
            cut << QStringLiteral("%1 %2x%3 < %4x%5")
                       .arg(widget->objectName())
                       .arg(widget->width())
                       .arg(widget->height())
                       .arg(needed.width())
                       .arg(needed.height());
    }
    return cut;
}

class OptionsDialogLayout : public AdapterFixture, public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        AdapterFixture::SetUp();
        TViewsModule::Register();
        TCalendarUIModule::Register();
    }
    void TearDown() override
    {
        TShellServices::Clear();
        AdapterFixture::TearDown();
    }
};

TEST_P(OptionsDialogLayout, EveryPageFitsWithoutCuttingItsTexts)
{
    const TAppFontScale scale(GetParam());
    TOptionsForm form(opiGeneral);
    EXPECT_GT(form.maximumWidth(), form.minimumWidth()) << "the dialog can be made wider";
    EXPECT_GT(form.maximumHeight(), form.minimumHeight()) << "the dialog can be made higher";
    form.show();
    for (int index = 0; index < TOptionsPageRegistry::PageCount; ++index) {
        TOptionsBaseFrame *page = form.Page(index);
        ASSERT_NE(page, nullptr) << index;
        form.ShowPage(page);
        QApplication::processEvents();
        // Opened as it is, before the user resized anything.
        EXPECT_GE(page->width(), page->sizeHint().width()) << page->GetTitle().toStdString();
        EXPECT_GE(page->height(), page->sizeHint().height()) << page->GetTitle().toStdString();
        EXPECT_EQ(CutControls(page), QStringList()) << page->GetTitle().toStdString();
    }
    // Made as small as it goes, every page still shows its texts whole.
    form.resize(1, 1);
    for (int index = 0; index < TOptionsPageRegistry::PageCount; ++index) {
        TOptionsBaseFrame *page = form.Page(index);
        form.ShowPage(page);
        QApplication::processEvents();
        EXPECT_EQ(CutControls(page), QStringList()) << "smallest, " << page->GetTitle().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, OptionsDialogLayout, ::testing::Values(1.0, 1.25));

} // namespace
