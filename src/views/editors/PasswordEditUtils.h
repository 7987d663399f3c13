#pragma once
// The editors' side of secret columns: boxes that mask their text, the
// authentication-type choices, and port boxes. The model stays free of widgets.

class QComboBox;
class QLineEdit;

class TPasswordEditUtils
{
public:
    TPasswordEditUtils() = delete;

    // Hidden: every character shows as "*".
    static void SetPasswordHidden(QLineEdit *edit, bool hidden);
    static void FillAuthenticationTypeItems(QComboBox *combo);
    // Up to nine digits.
    static void SetupPortBox(QLineEdit *edit);
};
