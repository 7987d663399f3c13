/*
 * Lets the user pick a font and colour from lists that depend on one another: the family decides
 * the styles, family and style decide the sizes, and every change ends in a redrawn sample. The
 * selected rows, m_size and the check boxes hold the choice, from which currentFont() builds the
 * font. m_face remembers the last chosen face so that a new family can start from the nearest one.
 * Code that refills a list blocks its signals, because the handlers would otherwise run on
 * half-filled lists.
 */
#include "ycFontDialog.h"

#include "ycBaseForm.h"
#include "ycDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <cstdlib>

namespace {

// Returned by reference, so that SetExecHook can replace the hook in place.
TycFontDialog::TExecHook &FontDialogHook()
{
    static TycFontDialog::TExecHook hook;
    return hook;
}

QIcon ColorSwatch(const QColor &color, const QSize &size)
{
    QPixmap swatch(size);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // An outline is drawn one pixel beyond the rectangle's width and height. For a 16 by 16 swatch
    // the shrunken rectangle puts the right and bottom edges at pixel 15, where they are still
    // visible.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

// Narrow and wide faces are taken last: a font asked for by weight and slant
// has none of that.
bool IsStretchedStyle(const QString &style)
{
    static const QRegularExpression stretched(QStringLiteral("condensed|expanded|narrow|wide"),
                                              QRegularExpression::CaseInsensitiveOption);
    return stretched.match(style).hasMatch();
}

// The family's face nearest to the font: its own style by name, else the
// same slant and the nearest weight. A family may call its plain face "Book"
// and list "Oblique" first; a font that names no style must still get the
// plain one.
QString NearestStyle(const QString &family, const QFont &face)
{
    const QStringList styles = QFontDatabase::styles(family);
    // A style named by the font wins outright if the family has it, without comparing weight or
    // slant.
    if (!face.styleName().isEmpty() && styles.contains(face.styleName()))
        return face.styleName();
    QString nearest;
    int nearestDistance = INT_MAX;
    for (const QString &style : styles) {
        // The 10 merely fills the size argument; slant and weight are what gets compared.
        const QFont candidate = QFontDatabase::font(family, style, 10);
        // The factors rank the criteria: slant before weight before stretch. For an upright font
        // of weight 400, a condensed upright 400 scores 1, an upright 700 scores 3000 and an
        // italic 400 scores 100000.
        const int distance = (candidate.italic() != face.italic() ? 100000 : 0)
                             + 10 * std::abs(candidate.weight() - face.weight()) + (IsStretchedStyle(style) ? 1 : 0);
        // On a tie the style listed first stays. A family without styles gives an empty name.
        if (distance < nearestDistance) {
            nearest = style;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QListWidget *NewList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLineEdit *NewEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Selects the row showing the text, or none, without telling anybody.
void SelectQuietly(QListWidget *list, const QString &text)
{
    // Without the blocker, selecting a row would run the list's change handler, which refills
    // other lists and edits.
    const QSignalBlocker quiet(list);
    // MatchFixedString compares the whole text and ignores case. With no match, value(0) is
    // nullptr, which clears the current item.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchFixedString);
    list->setCurrentItem(found.value(0));
    if (found.isEmpty())
        list->clearSelection();
    else
        list->scrollToItem(found.first());
}

} // namespace

TycFontSample::TycFontSample(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlFontSample"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A large font is clipped rather than growing the dialog.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TycFontSample::SetSample(const QFont &font, const QColor &color)
{
    m_font = font;
    m_color = color;
    update();
}

QSize TycFontSample::sizeHint() const
{
    // Measured in the widget's own font, not the sample's, so the chosen size does not alter the
    // layout: about 24 characters wide and 4 lines high.
    return {fontMetrics().averageCharWidth() * 24, fontMetrics().height() * 4};
}

void TycFontSample::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The frame is painted first and the text is clipped to the area inside it, so a large sample
    // cannot cover the border.
    painter.setClipRect(contentsRect());
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(contentsRect(), Qt::AlignCenter, tr("AaBbYyZz"));
}

TycFontDialog::TycFontDialog(QObject *owner)
    : QDialog(GetDialogOwnerForm(owner))
    , m_owner(owner)
    , m_familyEdit(NewEdit("edtFontFamily", this))
    , m_familyList(NewList("lbFontFamily", this))
    , m_styleEdit(NewEdit("edtFontStyle", this))
    , m_styleList(NewList("lbFontStyle", this))
    , m_sizeEdit(NewEdit("edtFontSize", this))
    , m_sizeList(NewList("lbFontSize", this))
    , m_strikeOut(new QCheckBox(tr("Stri&keout"), this))
    , m_underline(new QCheckBox(tr("&Underline"), this))
    , m_colorButton(new QToolButton(this))
    , m_sample(new TycFontSample(this))
{
    setObjectName(QStringLiteral("TycFontDialog"));
    setWindowTitle(tr("Font"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    auto *sampleBox = new QGroupBox(tr("Sample"), this);
    (new QVBoxLayout(sampleBox))->addWidget(m_sample);
    auto *lower = new QHBoxLayout;
    lower->addWidget(CreateEffects());
    lower->addWidget(sampleBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(CreateFontColumns());
    layout->addLayout(lower);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button box is looked up with findChild, so it must exist by now.
    SetTabOrder();
    // The dialog starts from its own font, so the lists are filled even if the caller sets none.
    setCurrentFont(font());
    ShowColor();
    m_familyList->setFocus();
}

QLayout *TycFontDialog::CreateFontColumns()
{
    for (const QString &family : QFontDatabase::families()) {
        // Private families are reserved for the system's own use and are not offered.
        if (!QFontDatabase::isPrivateFamily(family))
            m_familyList->addItem(family);
    }
    // This edit just mirrors the selected style. It takes no focus, which is why the style label's
    // shortcut leads to the list instead.
    m_styleEdit->setReadOnly(true);
    m_styleEdit->setFocusPolicy(Qt::NoFocus);
    // The validator still lets unfinished input such as an empty text through; SizeTyped deals
    // with that.
    m_sizeEdit->setValidator(new QIntValidator(1, 999, m_sizeEdit));
    const int sizeWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000")) * 2;
    m_sizeEdit->setFixedWidth(sizeWidth);
    m_sizeList->setFixedWidth(sizeWidth);
    auto *grid = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> labels{
        {tr("&Font:"), m_familyEdit}, {tr("Font st&yle:"), m_styleList}, {tr("&Size:"), m_sizeEdit}};
    for (int column = 0; column < labels.size(); ++column) {
        auto *label = new QLabel(labels[column].first, this);
        label->setBuddy(labels[column].second);
        grid->addWidget(label, 0, column);
    }
    grid->addWidget(m_familyEdit, 1, 0);
    grid->addWidget(m_familyList, 2, 0);
    grid->addWidget(m_styleEdit, 1, 1);
    grid->addWidget(m_styleList, 2, 1);
    grid->addWidget(m_sizeEdit, 1, 2);
    grid->addWidget(m_sizeList, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // textEdited reports typing alone, so the setText calls in the handlers do not come back here
    // as a new search.
    connect(m_familyEdit, &QLineEdit::textEdited, this, &TycFontDialog::FindFamily);
    connect(m_familyList, &QListWidget::currentRowChanged, this, &TycFontDialog::FamilyChanged);
    connect(m_styleList, &QListWidget::currentRowChanged, this, &TycFontDialog::StyleChanged);
    connect(m_sizeEdit, &QLineEdit::textEdited, this, &TycFontDialog::SizeTyped);
    connect(m_sizeList, &QListWidget::currentRowChanged, this, &TycFontDialog::SizeChosen);
    return grid;
}

QWidget *TycFontDialog::CreateEffects()
{
    auto *effects = new QGroupBox(tr("Effects"), this);
    m_strikeOut->setObjectName(QStringLiteral("cbStrikeOut"));
    m_underline->setObjectName(QStringLiteral("cbUnderline"));
    m_colorButton->setObjectName(QStringLiteral("btnFontColor"));
    m_colorButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *colorLabel = new QLabel(tr("&Color:"), effects);
    colorLabel->setBuddy(m_colorButton);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    auto *layout = new QVBoxLayout(effects);
    layout->addWidget(m_strikeOut);
    layout->addWidget(m_underline);
    layout->addLayout(colorRow);
    layout->addStretch();
    connect(m_strikeOut, &QCheckBox::toggled, this, &TycFontDialog::ShowSample);
    connect(m_underline, &QCheckBox::toggled, this, &TycFontDialog::ShowSample);
    connect(m_colorButton, &QToolButton::clicked, this, &TycFontDialog::ChooseColor);
    return effects;
}

void TycFontDialog::SetTabOrder()
{
    const auto *buttons = findChild<QDialogButtonBox *>();
    const QList<QWidget *> order{m_familyEdit, m_familyList, m_styleList, m_sizeEdit, m_sizeList, m_strikeOut,
                                 m_underline,  m_colorButton, buttons->button(QDialogButtonBox::Ok),
                                 buttons->button(QDialogButtonBox::Cancel)};
    // setTabOrder links two widgets at a time, so the pairs are chained from first to last.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString TycFontDialog::CurrentFamily() const
{
    const QListWidgetItem *item = m_familyList->currentItem();
    return item ? item->text() : QString();
}

QString TycFontDialog::CurrentStyle() const
{
    const QListWidgetItem *item = m_styleList->currentItem();
    return item ? item->text() : QString();
}

// The font's own family, else the one the font would be drawn in.
void TycFontDialog::SelectFamily(const QFont &font)
{
    QList<QListWidgetItem *> found = m_familyList->findItems(font.family(), Qt::MatchFixedString);
    // A font may name an alias or a family that is not installed; QFontInfo tells which family is
    // really used for it.
    if (found.isEmpty())
        found = m_familyList->findItems(QFontInfo(font).family(), Qt::MatchFixedString);
    const QSignalBlocker quiet(m_familyList);
    // With neither name listed the first family is taken; in an empty list item(0) is nullptr and
    // nothing is selected.
    m_familyList->setCurrentItem(found.isEmpty() ? m_familyList->item(0) : found.first());
    m_familyEdit->setText(CurrentFamily());
}

void TycFontDialog::setCurrentFont(const QFont &font)
{
    // A font sized in pixels reports -1 as its point size, so QFontInfo supplies the matching one.
    m_size = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    {
        // A toggled signal here would draw a sample from the new effects and the old family.
        const QSignalBlocker quietStrikeOut(m_strikeOut);
        const QSignalBlocker quietUnderline(m_underline);
        m_strikeOut->setChecked(font.strikeOut());
        m_underline->setChecked(font.underline());
    }
    // The order matters: FillStyles reads the selected family, FillSizes the family and style, and
    // ShowSample all of them.
    SelectFamily(font);
    FillStyles(font);
    FillSizes();
    ShowSample();
}

QFont TycFontDialog::currentFont() const
{
    const QString family = CurrentFamily();
    // No selected family means no face to build, so a default QFont is returned.
    if (family.isEmpty())
        return {};
    QFont font = QFontDatabase::font(family, CurrentStyle(), m_size);
    // The database falls back to the application's default font when nothing matches, so the size
    // is set explicitly as well.
    font.setPointSize(m_size);
    font.setStrikeOut(m_strikeOut->isChecked());
    font.setUnderline(m_underline->isChecked());
    return font;
}

// Typing a family's first letters finds it in the list.
void TycFontDialog::FindFamily(const QString &typed)
{
    // An empty text finds nothing, as every family would start with it. Otherwise the first match
    // in list order is taken; without a match the selection stays.
    for (int row = 0; !typed.isEmpty() && row < m_familyList->count(); ++row) {
        if (m_familyList->item(row)->text().startsWith(typed, Qt::CaseInsensitive)) {
            // setCurrentRow runs FamilyChanged at once. The flag keeps it from replacing the typed
            // letters with the full family name in the middle of typing.
            m_findingFamily = true;
            m_familyList->setCurrentRow(row);
            m_familyList->scrollToItem(m_familyList->item(row), QAbstractItemView::PositionAtTop);
            m_findingFamily = false;
            return;
        }
    }
}

void TycFontDialog::FamilyChanged()
{
    if (!m_findingFamily)
        m_familyEdit->setText(CurrentFamily());
    // m_face still holds the face of the previous family, so a bold choice carries over to a bold
    // style if the new family has one. FillStyles then stores the face it found for the next
    // change.
    FillStyles(m_face);
    FillSizes();
    ShowSample();
}

void TycFontDialog::StyleChanged()
{
    m_styleEdit->setText(CurrentStyle());
    // A style the user picks becomes the reference for later family changes.
    m_face = QFontDatabase::font(CurrentFamily(), CurrentStyle(), m_size);
    FillSizes();
    ShowSample();
}

// The family's faces, the one nearest to the face given chosen.
void TycFontDialog::FillStyles(const QFont &face)
{
    const QString family = CurrentFamily();
    {
        // The face parameter can be m_face itself. Clearing the list unblocked could run
        // StyleChanged and overwrite it before NearestStyle has read it.
        const QSignalBlocker quiet(m_styleList);
        m_styleList->clear();
        m_styleList->addItems(QFontDatabase::styles(family));
    }
    SelectQuietly(m_styleList, NearestStyle(family, face));
    m_styleEdit->setText(CurrentStyle());
    // Assigned last for the same reason: from here on the passed face may be the new one.
    m_face = QFontDatabase::font(family, CurrentStyle(), m_size);
}

// The sizes the face comes in; a size typed that is not among them stays.
void TycFontDialog::FillSizes()
{
    // A face that reports no sizes of its own gets the standard list.
    QList<int> sizes = QFontDatabase::pointSizes(CurrentFamily(), CurrentStyle());
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    {
        // Unblocked, a row change during the refill could reach SizeChosen and replace m_size.
        const QSignalBlocker quiet(m_sizeList);
        m_sizeList->clear();
        for (const int size : sizes)
            m_sizeList->addItem(QString::number(size));
    }
    // With m_size 13 and a list holding 12 and 14, no row is selected and the edit shows 13.
    SelectQuietly(m_sizeList, QString::number(m_size));
    m_sizeEdit->setText(QString::number(m_size));
}

void TycFontDialog::SizeTyped(const QString &typed)
{
    bool number = false;
    const int size = typed.toInt(&number);
    // Unfinished input, such as an empty text or "0", leaves the last valid size in force.
    if (!number || size <= 0)
        return;
    m_size = size;
    // Only the list follows; the edit is left alone, since the user is still typing in it.
    SelectQuietly(m_sizeList, typed);
    ShowSample();
}

void TycFontDialog::SizeChosen()
{
    const QListWidgetItem *item = m_sizeList->currentItem();
    // The current row can also change to none, which must not set the size to 0.
    if (!item)
        return;
    m_size = item->text().toInt();
    m_sizeEdit->setText(item->text());
    ShowSample();
}

void TycFontDialog::SetFontColor(const QColor &color)
{
    // An invalid colour leaves the current one in place.
    if (!color.isValid())
        return;
    m_color = color;
    ShowColor();
}

void TycFontDialog::ChooseColor()
{
    // This dialog is the owner, so the colour dialog stays above it and is registered on top of it
    // in the monitor.
    TycColorDialog dialog(this);
    dialog.setCurrentColor(m_color);
    if (dialog.exec() == QDialog::Accepted)
        SetFontColor(dialog.selectedColor());
}

void TycFontDialog::ShowColor()
{
    m_colorButton->setIcon(ColorSwatch(m_color, m_colorButton->iconSize()));
    // HexRgb leaves out the alpha part: opaque red reads "#FF0000".
    m_colorButton->setText(m_color.name(QColor::HexRgb).toUpper());
    ShowSample();
}

void TycFontDialog::ShowSample()
{
    m_sample->SetSample(currentFont(), m_color);
}

// The lists know their height only now: the chosen rows are brought into view.
void TycFontDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (QListWidget *list : {m_familyList, m_styleList, m_sizeList}) {
        if (list->currentItem())
            list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
    }
}

int TycFontDialog::exec()
{
    return RunCommonDialog(this, m_owner, [this]() {
        // The hook stands in for the modal loop alone; owner and monitor registration are handled
        // as in a real run. It receives the dialog and its result becomes exec()'s.
        if (const TExecHook &hook = FontDialogHook())
            return hook(*this);
        return QDialog::exec();
    });
}

bool TycFontDialog::Choose(QObject *owner, QFont &font, QColor &color)
{
    TycFontDialog dialog(owner);
    dialog.setCurrentFont(font);
    dialog.SetFontColor(color);
    // On any result but Accepted, font and color keep the caller's values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    color = dialog.FontColor();
    return true;
}

TycFontDialog::TExecHook TycFontDialog::SetExecHook(TExecHook hook)
{
    // The previous hook is returned so that the caller can put it back; an empty hook restores the
    // real loop.
    return std::exchange(FontDialogHook(), std::move(hook));
}
