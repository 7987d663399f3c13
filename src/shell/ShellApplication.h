#pragma once
// The program's application object. An error that leaves an event's handler
// would leave the event loop too and end the program; damage of the data
// file met by a command is such an error, and the open file has already been
// told of it: the command ends there, and the repair is offered as soon as
// nothing runs in the windows the file's closing would free.

#include <QApplication>
#include <exception>

class TShellApplication : public QApplication
{
    Q_OBJECT

public:
    TShellApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
    // Whether the error that ended an event's handler is damage the open
    // data file was told of; any other error is raised again.
    static bool EndsWithDamage(const std::exception_ptr &error);
};
