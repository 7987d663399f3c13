#include "ycScramble.h"

#include "util/ycException.h"
#include "util/ycUtils.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

// ============================================================== TycEncryption

namespace {

constexpr int FirstPrintable = 32;
constexpr int PrintableCount = 95;

// Odd positions (counted from 1) shift by twice the key, even ones by the key.
int ShiftAt(qsizetype index, int key)
{
    const int k = ((key % PrintableCount) + PrintableCount) % PrintableCount;
    return index % 2 == 0 ? (2 * k) % PrintableCount : k;
}

void RotateTriples(QString &text, bool forward)
{
    for (qsizetype i = 0; i + 2 < text.size(); i += 3) {
        const QChar a = text[i], b = text[i + 1], c = text[i + 2];
        if (forward) {
            text[i] = b, text[i + 1] = c, text[i + 2] = a;
        } else {
            text[i] = c, text[i + 1] = a, text[i + 2] = b;
        }
    }
}

} // namespace

QString TycEncryption::Encrypt(const QString &text, int key)
{
    if (text.isEmpty())
        return {};
    QString result = TStrUtils::StrToHex(text);
    for (qsizetype i = 0; i < result.size(); i++) {
        const int c = result[i].unicode();
        result[i] = QChar((c + ShiftAt(i, key) - FirstPrintable) % PrintableCount + FirstPrintable);
    }
    std::reverse(result.begin(), result.end());
    RotateTriples(result, true);
    return result;
}

QString TycEncryption::Decrypt(const QString &text, int key)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return {};
    QString hex = text;
    RotateTriples(hex, false);
    std::reverse(hex.begin(), hex.end());
    for (qsizetype i = 0; i < hex.size(); i++) {
        const int c = hex[i].unicode();
        if (c >= FirstPrintable && c < FirstPrintable + PrintableCount)
            hex[i] = QChar((c - ShiftAt(i, key) + 63) % PrintableCount + FirstPrintable);
    }
    QByteArray bytes;
    try {
        bytes = TStrUtils::HexToBytes(hex);
    } catch (const EConvertError &) {
        return {}; // a damaged stored value reads as an empty text
    }
    // Bytes that are no UTF-8 were never written by Encrypt.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(bytes);
    return decoder.hasError() ? QString() : result;
}

// ============================================================ row form register

namespace {

struct TRowState
{
    TSecretForm form = TSecretForm::Unknown;
    QHash<QString, QString> unreadable; // column -> stored text that did not unscramble
};

using TRowStates = QHash<TBookmark, TRowState>;

// The marks of a data set live as long as the data set: they are dropped by
// the destructor of a guard that the data set's own listener list owns.
QHash<const TDataSet *, TRowStates> &Register()
{
    static QHash<const TDataSet *, TRowStates> states;
    return states;
}

struct TRegisterGuard
{
    const TDataSet *dataSet;
    ~TRegisterGuard() { Register().remove(dataSet); }
};

TRowState *FindRowState(const TDataSet &dataSet)
{
    auto it = Register().find(&dataSet);
    if (it == Register().end())
        return nullptr;
    auto row = it->find(dataSet.GetBookmark());
    return row == it->end() ? nullptr : &*row;
}

TRowState &RowState(TDataSet &dataSet)
{
    auto &states = Register();
    if (!states.contains(&dataSet)) {
        auto guard = std::make_shared<TRegisterGuard>(TRegisterGuard{&dataSet});
        dataSet.AddChangeListener([guard](const TDataChange &) {});
        states.insert(&dataSet, {});
    }
    const TBookmark bookmark = dataSet.GetBookmark();
    YC_ASSERT(!bookmark.isEmpty());
    return states[&dataSet][bookmark];
}

// A conversion is no change of the user's: field rules (an e-mail account
// copying its incoming password to the outgoing one) must not see it, or
// they would copy a half-converted row.
void AssignQuietly(TField &field, const QString &value)
{
    const TField::TFieldNotifyEvent handler = field.OnChange();
    field.SetOnChange({});
    try {
        field.SetAsString(value);
    } catch (...) {
        field.SetOnChange(handler);
        throw;
    }
    field.SetOnChange(handler);
}

bool IsEditing(const TDataSet &dataSet)
{
    return dataSet.State() == TDataSetState::Edit || dataSet.State() == TDataSetState::Insert;
}

} // namespace

TSecretForm TPasswordDataSetConverter::RowForm(const TDataSet &dataSet)
{
    const TRowState *state = FindRowState(dataSet);
    return state ? state->form : TSecretForm::Unknown;
}

void TPasswordDataSetConverter::SetRowForm(TDataSet &dataSet, TSecretForm form)
{
    TRowState &state = RowState(dataSet);
    state.form = form;
    if (form != TSecretForm::Clear)
        state.unreadable.clear();
}

// ================================================== TPasswordDataSetConverter

std::vector<TField *> TPasswordDataSetConverter::FieldsOf(TDataSet &dataSet, const QStringList &columns)
{
    std::vector<TField *> fields;
    for (const QString &column : columns)
        fields.push_back(&dataSet.FieldByName(column));
    return fields;
}

void TPasswordDataSetConverter::Encrypt(TDataSet &dataSet, const QStringList &columns, int key)
{
    Convert(dataSet, FieldsOf(dataSet, columns), true, key);
}

void TPasswordDataSetConverter::Decrypt(TDataSet &dataSet, const QStringList &columns, int key)
{
    Convert(dataSet, FieldsOf(dataSet, columns), false, key);
}

void TPasswordDataSetConverter::Convert(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt,
                                        int key)
{
    if (IsEditing(dataSet))
        ConvertRow(dataSet, fields, encrypt, key);
    else
        ConvertAll(dataSet, fields, encrypt, key);
}

void TPasswordDataSetConverter::ConvertAll(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt,
                                           int key)
{
    if (dataSet.IsEmpty())
        return;
    TDataSetControlsOff controlsOff(dataSet);
    TDataSetEventOff eventsOff(dataSet, {TDataSetEvent::BeforePost, TDataSetEvent::AfterPost,
                                         TDataSetEvent::BeforeScroll, TDataSetEvent::AfterScroll});
    const TBookmark bookmark = dataSet.GetBookmark();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ConvertRow(dataSet, fields, encrypt, key);
    if (dataSet.BookmarkValid(bookmark))
        dataSet.GotoBookmark(bookmark);
}

void TPasswordDataSetConverter::ConvertRow(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt,
                                           int key)
{
    const TSecretForm target = encrypt ? TSecretForm::Scrambled : TSecretForm::Clear;
    if (RowForm(dataSet) == target)
        return; // converting twice would destroy the text
    if (IsEditing(dataSet)) {
        ConvertValues(dataSet, fields, encrypt, key);
        return;
    }
    // Posting a row of a data set that writes to the file would store the
    // converted text there: clear text, or a text scrambled twice.
    if (dataSet.IsConnected())
        throw EAssertionFailed(QStringLiteral("Assertion failure (ycScramble): the secret columns of a data set "
                                              "that writes to the data file cannot be converted in place"));
    // A grid saves its record when its row is posted; this post is no edit.
    TDataSetEventOff eventsOff(dataSet, {TDataSetEvent::BeforePost, TDataSetEvent::AfterPost});
    dataSet.Edit();
    ConvertValues(dataSet, fields, encrypt, key);
    dataSet.Post();
}

void TPasswordDataSetConverter::ConvertValues(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt,
                                              int key)
{
    const QHash<QString, QString> stored = RowState(dataSet).unreadable;
    QHash<QString, QString> unreadable;
    for (TField *field : fields) {
        YC_ASSERT(field != nullptr && &field->DataSet() == &dataSet);
        if (field->IsNull())
            continue;
        const QString text = field->AsString();
        QString converted;
        if (encrypt) {
            converted = text.isEmpty() ? stored.value(field->FieldName()) : TycEncryption::Encrypt(text, key);
        } else {
            converted = TycEncryption::Decrypt(text, key);
            if (converted.isEmpty() && !text.isEmpty())
                unreadable.insert(field->FieldName(), text);
        }
        if (converted != text)
            AssignQuietly(*field, converted);
    }
    TRowState &state = RowState(dataSet);
    state.form = encrypt ? TSecretForm::Scrambled : TSecretForm::Clear;
    state.unreadable = unreadable;
}
