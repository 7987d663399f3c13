#pragma once
// Answers the next file dialog with a file, once the dialog runs.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// Looked for among the windows: in a full run Qt did not always report the
// running dialog as the active modal widget. A dialog that never comes stops
// the polling after five seconds. The file is chosen without typing: typing
// into the name box starts its completer over the folder, which in a full run
// never settled.
inline void AnswerNextFileDialog(const QString &file)
{
    auto *poll = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file, ticks]() {
        QFileDialog *dialog = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<QFileDialog *>(window); candidate && candidate->isVisible())
                dialog = candidate;
        if (!dialog && ++*ticks < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (!dialog)
            return;
        // The name box keeps its text while it has the focus, as it keeps
        // what a person types there. Whether the focus has reached it when
        // this runs is a matter of timing (under load it mostly has), and
        // the choice would then be dropped.
        if (QWidget *focus = dialog->focusWidget())
            focus->clearFocus();
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
        // A dialog left open would hold the test in its event loop for ever.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the file dialog did not take " << file.toStdString();
            dialog->reject();
        }
    });
    poll->start(10);
}
