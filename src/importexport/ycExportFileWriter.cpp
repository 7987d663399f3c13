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
    const QString templateText = TFileUtils::ReadTextFile(m_templateFileName);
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
