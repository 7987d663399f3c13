#include "ycExportFileWriter.h"

#include "ycCommaText.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "ycViewSettings.h"

#include <QRegularExpression>
#include <QSaveFile>

void SaveFileAside(const QString &fileName, std::initializer_list<QByteArrayView> parts)
{
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    for (auto part = parts.begin(); written && part != parts.end(); ++part)
        written = file.write(part->data(), part->size()) == part->size();
    if (!written || !file.commit())
        throw Exception(FormatArgs(QStringLiteral("Cannot write file %s. %s"), fileName, file.errorString()));
}

void SaveFileAside(const QString &fileName, const QByteArray &bytes)
{
    SaveFileAside(fileName, {QByteArrayView(bytes)});
}

// --- CSV --------------------------------------------------------------------------------------

void TCSVFileWriter::WriteHeader(const TExportableFieldInfoDynArray &fields)
{
    QStringList captions;
    for (const TExportableFieldInfo &field : fields)
        captions.append(field.DisplayName);
    WriteRecord(captions);
}

// Encoded line by line: a large export is neither held as UTF-16 nor
// converted in one piece at the end.
void TCSVFileWriter::WriteRecord(const QStringList &texts)
{
    TCommaText::AppendJoinedUtf8(m_bytes, texts);
    m_bytes += "\r\n";
}

void TCSVFileWriter::Close()
{
    // The mark is written ahead of the text rather than joined to it: a
    // large export's bytes are not copied once more.
    SaveFileAside(m_fileName, {QByteArrayView("\xEF\xBB\xBF"), QByteArrayView(m_bytes)});
}

// --- HTML -------------------------------------------------------------------------------------

namespace {

constexpr auto NoCase = QRegularExpression::CaseInsensitiveOption;

bool IsUtf8Name(QStringView name)
{
    return name.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0;
}

// The tag naming UTF-8 where the pattern's group finds another encoding;
// whether it names one at all.
bool DeclareUtf8In(QString &tag, const QRegularExpression &name)
{
    const QRegularExpressionMatch match = name.match(tag);
    if (!match.hasMatch())
        return false;
    if (!IsUtf8Name(match.capturedView(1)))
        tag.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("utf-8"));
    return true;
}

bool DeclareUtf8InTags(QString &page, const QRegularExpression &tagPattern, const QRegularExpression &name)
{
    bool declared = false;
    QString result;
    qsizetype last = 0;
    for (auto it = tagPattern.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString tag = match.captured();
        declared = DeclareUtf8In(tag, name) || declared;
        result += QStringView(page).mid(last, match.capturedStart() - last);
        result += tag;
        last = match.capturedEnd();
    }
    result += QStringView(page).mid(last);
    page = result;
    return declared;
}

// Where a page without a declaration gets one: at the start of its head,
// else of its html element, else after its document type, else first.
qsizetype DeclarationPlace(const QString &page)
{
    static const QRegularExpression places[] = {
        QRegularExpression(QStringLiteral("<head\\b[^>]*>"), NoCase),
        QRegularExpression(QStringLiteral("<html\\b[^>]*>"), NoCase),
        QRegularExpression(QStringLiteral("<!doctype\\b[^>]*>|<\\?xml\\b[^>]*\\?>"), NoCase),
    };
    for (const QRegularExpression &place : places)
        if (const QRegularExpressionMatch match = place.match(page); match.hasMatch())
            return match.capturedEnd();
    return 0;
}

} // namespace

THtmlFileWriter::THtmlFileWriter(QString fileName, QString title, QString templateFileName)
    : m_fileName(std::move(fileName)), m_title(std::move(title)), m_templateFileName(std::move(templateFileName))
{
}

// Escaped first, so a value holding markup shows as the text it is; then
// every kind of line break is one <br>.
QString THtmlFileWriter::CellText(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    QString html = text.toHtmlEscaped();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    html.replace(lineBreak, QStringLiteral("<br>"));
    return html;
}

// A browser reads a page in the encoding the page declares, whatever its
// bytes are: a template saved in a code page declares that one, but the
// page is written in UTF-8, so every declaration says UTF-8 and a page
// declaring none gets one.
QString THtmlFileWriter::DeclaringUtf8(QString page)
{
    static const QRegularExpression xmlDeclaration(QStringLiteral("^\\s*<\\?xml\\b[^>]*>"), NoCase);
    static const QRegularExpression xmlEncoding(QStringLiteral("\\bencoding\\s*=\\s*[\"']?([^\"'\\s?>]*)"), NoCase);
    static const QRegularExpression metaTag(QStringLiteral("<meta\\b[^>]*>"), NoCase);
    static const QRegularExpression charset(QStringLiteral("\\bcharset\\s*=\\s*[\"']?([^\"'\\s;/>]*)"), NoCase);
    // A browser reading HTML goes by the meta tags alone.
    DeclareUtf8InTags(page, xmlDeclaration, xmlEncoding);
    if (!DeclareUtf8InTags(page, metaTag, charset))
        page.insert(DeclarationPlace(page), QStringLiteral("<meta charset=\"utf-8\">"));
    return page;
}

bool THtmlFileWriter::IsShown(const TExportableFieldInfo &field) const
{
    if (!m_setting)
        return true;
    const TGridColumnInfo *column = m_setting->FindColumn(field.ColumnName);
    return !column || column->Visible;
}

void THtmlFileWriter::WriteHeader(const TExportableFieldInfoDynArray &fields)
{
    m_fields = fields;
    m_headerRow = QStringLiteral("<tr>");
    for (const TExportableFieldInfo &field : fields)
        if (IsShown(field))
            m_headerRow += QStringLiteral("<th>%1</th>").arg(CellText(field.DisplayName));
    m_headerRow += QStringLiteral("</tr>");
}

void THtmlFileWriter::WriteRecord(const QStringList &texts)
{
    QString row = QStringLiteral("<tr>");
    for (int i = 0; i < m_fields.size() && i < texts.size(); ++i)
        if (IsShown(m_fields.at(i)))
            row += QStringLiteral("<td>%1</td>").arg(CellText(texts.at(i)));
    m_rows.append(row + QStringLiteral("</tr>"));
}

// The three placeholders are found in the template's own text in one pass:
// a caption or value that happens to hold "%gridcontent%" stays literal.
QString THtmlFileWriter::Page() const
{
    const QString templateText = DeclaringUtf8(TFileUtils::ReadTextFile(m_templateFileName));
    static const QRegularExpression placeholder(QStringLiteral("%(title|gridheader|gridcontent)%"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString page;
    qsizetype last = 0;
    for (auto it = placeholder.globalMatch(templateText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        page += QStringView(templateText).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1).toLower();
        if (name == QLatin1String("title"))
            page += m_title.toHtmlEscaped();
        else if (name == QLatin1String("gridheader"))
            page += m_headerRow;
        else
            for (const QString &row : m_rows)
                page += row + QStringLiteral("\r\n");
        last = match.capturedEnd();
    }
    page += QStringView(templateText).mid(last);
    return page;
}

void THtmlFileWriter::Close()
{
    QString page = Page();
    static const QRegularExpression bareLineBreak(QStringLiteral("\r\n|\r|\n"));
    page.replace(bareLineBreak, QStringLiteral("\r\n"));
    SaveFileAside(m_fileName, page.toUtf8());
}
