/*
 * Shows message requests as modal boxes and opens URLs through the desktop. Show has CreateBox
 * find an owner window and build the box from the request's kind and flags, runs it, and turns the
 * clicked button into an mba answer. One listener, shared by all boxes, hears which window is
 * blocked before the box runs and gets null afterwards. Install makes these classes the ones that
 * TMsgBoxUtils and TShellUtils use.
 */
#include "ycQtMsgBox.h"

#include "util/ycException.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>

namespace {

std::function<void(QWidget *)> g_ownerListener;

// Informs the listener for the lifetime of a box, on every path out.
class ModalOwnerScope
{
public:
    explicit ModalOwnerScope(QWidget *owner) { Tell(owner); }
    ~ModalOwnerScope() { Tell(nullptr); }

private:
    static void Tell(QWidget *owner)
    {
        if (g_ownerListener)
            g_ownerListener(owner);
    }
};

// The order matters: CreateBox picks the default button by its position here, so a default of 2
// means No for both kinds of question.
QList<QMessageBox::StandardButton> ButtonsOf(TMsgBoxKind kind)
{
    switch (kind) {
    case TMsgBoxKind::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case TMsgBoxKind::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(TMsgBoxKind kind)
{
    switch (kind) {
    case TMsgBoxKind::Info:
        return QMessageBox::Information;
    case TMsgBoxKind::Warning:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

int AnswerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
        return mbaYes;
    case QMessageBox::No:
        return mbaNo;
    case QMessageBox::Cancel:
        return mbaCancel;
    default:
        return mbaNone;
    }
}

} // namespace

QWidget *TQtMsgBoxService::GetOwnerWindow(QWidget *window, TMsgBoxFlags flags)
{
    // A task-modal box ignores even a window that was passed in; CreateBox makes it block the
    // whole application instead.
    if (flags & mbfTaskModal)
        return nullptr;
    QWidget *owner = window ? window : QApplication::activeWindow();
    if (!owner)
        owner = TUIUtils::MainForm();
    YC_ASSERT(owner != nullptr);
    return owner;
}

void TQtMsgBoxService::SetModalOwnerListener(std::function<void(QWidget *)> listener)
{
    g_ownerListener = std::move(listener);
}

QMessageBox *TQtMsgBoxService::CreateBox(const TMsgBoxRequest &request)
{
    // An owner that is null or not a widget becomes null here, and GetOwnerWindow then looks for
    // another window.
    QWidget *owner = GetOwnerWindow(qobject_cast<QWidget *>(request.owner.data()), request.flags);
    auto *box = new QMessageBox(IconOf(request.kind), request.caption, QString(), QMessageBox::NoButton, owner);
    // The text often names a record: a title that looks like markup is
    // shown as typed, and Qt's guess at rich text would lay out whatever
    // nested tables an imported name holds.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    const QList<QMessageBox::StandardButton> buttons = ButtonsOf(request.kind);
    for (QMessageBox::StandardButton button : buttons)
        box->addButton(button);
    // Default buttons count from 1, and 0 also means the first. A 3 on a yes/no box gives index 2,
    // past its two buttons, so no default is set.
    const int index = request.defaultButton <= 1 ? 0 : request.defaultButton - 1;
    if (index < buttons.size())
        box->setDefaultButton(buttons[index]);
    if (request.flags & mbfTaskModal)
        box->setWindowModality(Qt::ApplicationModal);
    if (request.flags & mbfTopmost)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box;
}

int TQtMsgBoxService::Show(const TMsgBoxRequest &request)
{
    std::unique_ptr<QMessageBox> box(CreateBox(request));
    // Read before the box opens, since the open box would itself become the active window. The
    // scope is declared after the box, so the listener gets null before the box is destroyed.
    QWidget *blocked = box->parentWidget() ? box->parentWidget() : QApplication::activeWindow();
    ModalOwnerScope scope(blocked);
    box->exec();
    const auto clicked = box->standardButton(box->clickedButton());
    const int answer = AnswerOf(clicked);
    // A question closed without an answer (the window's close button) is
    // the escape answer: No for yes/no, Cancel for yes/no/cancel.
    if (request.kind == TMsgBoxKind::YesNo && answer == mbaNone)
        return mbaNo;
    if (request.kind == TMsgBoxKind::YesNoCancel && answer == mbaNone)
        return mbaCancel;
    return answer;
}

bool TDesktopShellOpener::Open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void TUIServices::Install()
{
    // Static objects, because the services keep being used through these pointers after Install
    // returns.
    static TQtMsgBoxService boxes;
    static TDesktopShellOpener opener;
    TMsgBoxUtils::SetService(&boxes);
    TShellUtils::SetOpener(&opener);
}
