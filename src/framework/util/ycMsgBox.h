#pragma once
// Telling and asking the user. Model code calls TMsgBoxUtils; the boxes are
// shown by the installed service: the shell installs the Qt one, tests a
// TMsgBoxRecorder that logs each box and answers questions as told.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

// Box flags (a bit set): no owner window (the whole program is blocked) and
// kept above other windows. Callers mostly pass both.
using TMsgBoxFlags = std::uint8_t;
inline constexpr TMsgBoxFlags mbfTaskModal = 0x01;
inline constexpr TMsgBoxFlags mbfTopmost = 0x02;
inline constexpr TMsgBoxFlags mbfDefault = mbfTaskModal | mbfTopmost;

enum class TMsgBoxKind { Info, Warning, YesNo, YesNoCancel };

// Answers of a question.
enum TMsgBoxAnswer : int { mbaNone = 0, mbaYes = 1, mbaNo = 2, mbaCancel = 3 };

struct TMsgBoxRequest
{
    TMsgBoxKind kind = TMsgBoxKind::Info;
    QString caption; // the product name
    QString text;
    // 0 or 1: the first button; 2 the second; 3 the third.
    int defaultButton = 0;
    QPointer<QObject> owner; // a window, or none
    TMsgBoxFlags flags = mbfDefault;
};

class IMsgBoxService
{
public:
    virtual ~IMsgBoxService() = default;
    // Shows the box and returns mbaNone for information and warning boxes,
    // else the chosen answer.
    virtual int Show(const TMsgBoxRequest &request) = 0;
};

class TMsgBoxUtils
{
public:
    TMsgBoxUtils() = delete;

    static void ShowInfo(const QString &text, QObject *owner = nullptr, TMsgBoxFlags flags = mbfDefault);
    static void ShowWarning(const QString &text, QObject *owner = nullptr, TMsgBoxFlags flags = mbfDefault);
    // True when Yes was chosen.
    static bool AskYesNo(const QString &text, int defaultButton = 1, QObject *owner = nullptr,
                         TMsgBoxFlags flags = mbfDefault);
    // mbaYes, mbaNo or mbaCancel.
    static int AskYesNoCancel(const QString &text, int defaultButton = 1, QObject *owner = nullptr,
                              TMsgBoxFlags flags = mbfDefault);

    // Installs the service (not owned) and returns the one before it.
    static IMsgBoxService *SetService(IMsgBoxService *service);
    static IMsgBoxService *Service();

private:
    static int Show(TMsgBoxKind kind, const QString &text, int defaultButton, QObject *owner,
                    TMsgBoxFlags flags);
};
