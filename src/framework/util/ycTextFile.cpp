#include "ycTextFile.h"

#include "ycException.h"
#include "ycFormat.h"
#include "ycTextEncoding.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// The bytes one code unit of the encoding takes: a line break is found at
// a unit's start only.
qsizetype UnitSize(const QString &encoding)
{
    if (encoding.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive))
        return 2;
    return encoding.startsWith(QLatin1String("UTF-32"), Qt::CaseInsensitive) ? 4 : 1;
}

QByteArray EncodedOrEmpty(const QString &text, const QString &encoding)
{
    return TTextEncoding::Encode(text, encoding, false).value_or(QByteArray());
}

// The first character of the text outside ASCII the test refuses; none
// when it refuses none.
template <class Refused> std::optional<char32_t> FirstRefused(const QString &text, Refused refused)
{
    for (const char32_t c : text.toUcs4())
        if (c >= 0x80 && refused(c))
            return c;
    return std::nullopt;
}

QString Quoted(char32_t c)
{
    return QLatin1Char('"') + QString::fromUcs4(&c, 1) + QLatin1Char('"');
}

} // namespace

TTextFile TTextFile::Read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(FormatArgs(QStringLiteral("Cannot open file %s. %s"), fileName, file.errorString()));
    return FromBytes(file.readAll());
}

TTextFile TTextFile::FromBytes(const QByteArray &bytes)
{
    TTextFile file;
    const QString bom = TTextEncoding::ByteOrderMarkEncoding(bytes);
    const TTextGuess guess = bom.isEmpty() ? TTextEncoding::GuessReading(bytes) : TTextGuess{bom};
    file.m_format = {guess.Encoding, !bom.isEmpty(), true, guess.Sure, guess.Rival};
    const qsizetype markSize = bom.isEmpty() ? 0 : TTextEncoding::Encode(QString(), bom, true).value_or(QByteArray()).size();
    const QByteArrayView body = QByteArrayView(bytes).sliced(markSize);
    // A file cut inside its last code unit keeps that part unit as its last
    // bytes, apart from the lines: a line written after it would be shifted
    // off the units and read back as other letters.
    const qsizetype tailSize = body.size() % UnitSize(guess.Encoding);
    file.m_tail = body.last(tailSize).toByteArray();
    file.Split(body.chopped(tailSize));
    return file;
}

QStringList TTextFile::SplitText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

// Lines end at LF, at CR LF as Windows writes them, or at a lone CR as old
// Mac programs do; one file may mix them. A file's last line may have no
// break.
std::vector<TTextFile::TLinePiece> TTextFile::LinePieces(QByteArrayView body) const
{
    const QByteArray lf = EncodedOrEmpty(QStringLiteral("\n"), m_format.Encoding);
    const QByteArray cr = EncodedOrEmpty(QStringLiteral("\r"), m_format.Encoding);
    const qsizetype unit = UnitSize(m_format.Encoding);
    std::vector<TLinePiece> pieces;
    qsizetype start = 0;
    for (qsizetype at = 0; !lf.isEmpty() && !cr.isEmpty() && at < body.size(); at += unit) {
        const QByteArrayView rest = body.sliced(at);
        const bool atCr = rest.startsWith(cr);
        if (!atCr && !rest.startsWith(lf))
            continue;
        const bool crLf = atCr && rest.sliced(cr.size()).startsWith(lf);
        const qsizetype endSize = crLf ? cr.size() + lf.size() : atCr ? cr.size() : lf.size();
        const QString endText = crLf ? QStringLiteral("\r\n") : atCr ? QStringLiteral("\r") : QStringLiteral("\n");
        pieces.push_back({body.sliced(start, at - start), rest.first(endSize), endText});
        start = at + endSize;
        at = start - unit;
    }
    if (start < body.size())
        pieces.push_back({body.sliced(start), {}, {}});
    return pieces;
}

// The lines' texts from one reading of the whole file, where it reads
// whole: CR and LF are one unit each in every encoding read here, so the
// text's lines are the pieces'. Read line by line otherwise.
std::optional<QStringList> TTextFile::WholeLineTexts(QByteArrayView body, size_t pieces) const
{
    QStringList texts;
    try {
        texts = SplitText(TTextEncoding::DecodeWhole(body.toByteArray(), m_format.Encoding));
    } catch (const ETextDecodeError &) {
        return std::nullopt;
    }
    if (!texts.isEmpty() && texts.back().isEmpty())
        texts.removeLast(); // after the last line's break
    return size_t(texts.size()) == pieces ? std::optional<QStringList>(texts) : std::nullopt;
}

void TTextFile::Split(QByteArrayView body)
{
    const std::vector<TLinePiece> pieces = LinePieces(body);
    const std::optional<QStringList> texts = WholeLineTexts(body, pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        AddLine(pieces[i], texts ? texts->at(qsizetype(i)) : LineText(pieces[i].bytes));
    ChooseLineBreak(pieces);
}

// The break most lines were read with; LF, then CR LF, on a tie.
void TTextFile::ChooseLineBreak(const std::vector<TLinePiece> &pieces)
{
    const QString kinds[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")};
    qsizetype most = 0;
    for (const QString &kind : kinds) {
        const auto count = std::count_if(pieces.begin(), pieces.end(), [&](const TLinePiece &p) { return p.endText == kind; });
        if (count > most) {
            most = count;
            m_lineBreak = kind;
        }
    }
}

QString TTextFile::LineText(QByteArrayView bytes)
{
    try {
        return TTextEncoding::DecodeWhole(bytes.toByteArray(), m_format.Encoding);
    } catch (const ETextDecodeError &) {
        m_format.Whole = false;
        return TTextEncoding::Decode(bytes.toByteArray(), m_format.Encoding);
    }
}

void TTextFile::AddLine(const TLinePiece &piece, QString text)
{
    TTextLine line(std::move(text));
    line.m_fromFile = true;
    line.m_readText = line.Text;
    line.m_bytes = piece.bytes.toByteArray();
    line.m_endBytes = piece.end.toByteArray();
    line.m_end = piece.endText;
    const QString &held = line.Text;
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (held.at(i).unicode() < 0x80)
            continue;
        const bool pair = held.at(i).isHighSurrogate() && i + 1 < held.size() && held.at(i + 1).isLowSurrogate();
        m_held.insert(pair ? QChar::surrogateToUcs4(held.at(i), held.at(i + 1)) : held.at(i).unicode());
        i += pair;
    }
    m_lines.push_back(std::move(line));
}

// A line keeps the break it was read with; one that had none, or is new,
// gets the file's, except a last line read without one.
QString TTextFile::EndOf(size_t index) const
{
    const TTextLine &line = m_lines[index];
    const QString end = line.FromFile() ? line.m_end : m_lineBreak;
    return end.isEmpty() && index + 1 < m_lines.size() ? m_lineBreak : end;
}

QString TTextFile::Text() const
{
    QString text;
    for (size_t i = 0; i < m_lines.size(); ++i)
        text += m_lines[i].Text + EndOf(i);
    return text;
}

QString TTextFile::WhyNotWritable(const QString &text) const
{
    // Written, the break would split the line: a value would become a key
    // of its own when the file is read again.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("the text holds a line break, which would make it two lines of the file");
    const QString caption = TTextEncoding::CaptionOf(m_format.Encoding);
    if (!m_format.Whole && text.contains(QChar(QChar::ReplacementCharacter)))
        return FormatArgs(QStringLiteral("the line holds bytes that are no text in %s, the file's encoding, and "
                                         "rewriting it would lose them"), caption);
    const QString &encoding = m_format.Encoding;
    if (const auto c = FirstRefused(text, [&encoding](char32_t c) {
            return !TTextEncoding::Encode(QString::fromUcs4(&c, 1), encoding, false);
        }))
        return FormatArgs(QStringLiteral("%s, the file's encoding, has no %s"), caption, Quoted(*c));
    if (m_format.Sure)
        return {};
    const auto c = FirstRefused(text, [this](char32_t c) { return !m_held.contains(c); });
    if (!c)
        return {};
    return m_format.Rival.isEmpty()
        ? FormatArgs(QStringLiteral("no encoding reads the file as text, so %s cannot be written into it"), Quoted(*c))
        : FormatArgs(QStringLiteral("the file may be written in %s or in %s, which hold %s as different bytes"), caption,
                     TTextEncoding::CaptionOf(m_format.Rival), Quoted(*c));
}

QByteArray TTextFile::Encoded(const QString &text) const
{
    const std::optional<QByteArray> bytes = TTextEncoding::Encode(text, m_format.Encoding, false);
    if (!bytes)
        throw Exception(FormatArgs(QStringLiteral("%s cannot hold the text"), TTextEncoding::CaptionOf(m_format.Encoding)));
    return *bytes;
}

QByteArray TTextFile::ToBytes() const
{
    QByteArray bytes;
    if (m_format.ByteOrderMark)
        bytes = TTextEncoding::Encode(QString(), m_format.Encoding, true).value_or(QByteArray());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const TTextLine &line = m_lines[i];
        if (!line.Unchanged())
            if (const QString why = WhyNotWritable(line.Text); !why.isEmpty())
                throw Exception(why);
        bytes += line.Unchanged() ? line.m_bytes : Encoded(line.Text);
        const QString end = EndOf(i);
        bytes += line.FromFile() && end == line.m_end ? line.m_endBytes : Encoded(end);
    }
    return bytes + m_tail;
}

void TTextFile::Write(const QString &fileName) const
{
    QByteArray bytes;
    try {
        bytes = ToBytes();
    } catch (const Exception &error) {
        throw Exception(TFileUtils::CannotWriteText(fileName, error.Message()));
    }
    // The next read guesses again from the new bytes: it must read what
    // was meant, or the change would turn the file into other text.
    if (FromBytes(bytes).Text() != Text())
        throw Exception(TFileUtils::CannotWriteText(
            fileName, FormatArgs(QStringLiteral("its new text would no longer read as %s"), TTextEncoding::CaptionOf(m_format.Encoding))));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(FormatArgs(QStringLiteral("Cannot write file %s. %s"), fileName, file.errorString()));
}
