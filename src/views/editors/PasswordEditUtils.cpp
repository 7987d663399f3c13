/*
 * Sets up line edits and combo boxes for secret, authentication-type and port values.
 */
#include "PasswordEditUtils.h"

#include "ycPasswordUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

void TPasswordEditUtils::SetPasswordHidden(QLineEdit *edit, bool hidden)
{
    // The style's own mask character would not be the "*" the grid shows.
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // Only the display changes; text() still returns the real characters.
    edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

void TPasswordEditUtils::FillAuthenticationTypeItems(QComboBox *combo)
{
    // Cleared first, so filling again does not double the items.
    combo->clear();
    for (const TChoiceItem &item : TPasswordUtils::AuthenticationTypeItems())
        combo->addItem(item.caption, item.value);
}

void TPasswordEditUtils::SetupPortBox(QLineEdit *edit)
{
    // Nine digits, at most 999999999, fit a 32-bit int.
    edit->setMaxLength(9);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    // An empty box is accepted too; the edit owns the validator and frees it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
}
