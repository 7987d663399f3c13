#pragma once
// Where exported records go. Both writers keep everything in memory and
// write the file in Close only, aside and renamed over the target, so an
// export that fails or is cancelled leaves the target as it was.

#include "ycImportExportFields.h"

#include <QByteArrayView>
#include <QStringList>
#include <initializer_list>

class TGridViewSetting;

class IExportFileWriter
{
public:
    virtual ~IExportFileWriter() = default;
    // Values shaped for reading ("All Day") rather than for importing again.
    virtual bool IsForDisplay() const = 0;
    virtual void SetGridViewSetting(const TGridViewSetting *setting) = 0;
    virtual void WriteHeader(const TExportableFieldInfoDynArray &fields) = 0;
    virtual void WriteRecord(const QStringList &texts) = 0;
    // Raises Exception when the file cannot be written.
    virtual void Close() = 0;
};

// UTF-8 with a byte-order mark (spreadsheets then read every script), CR LF
// between lines, every column of the layout, hidden ones too.
class TCSVFileWriter : public IExportFileWriter
{
public:
    explicit TCSVFileWriter(QString fileName) : m_fileName(std::move(fileName)) {}

    bool IsForDisplay() const override { return false; }
    void SetGridViewSetting(const TGridViewSetting *) override {}
    void WriteHeader(const TExportableFieldInfoDynArray &fields) override;
    void WriteRecord(const QStringList &texts) override;
    void Close() override;

private:
    QString m_fileName;
    QByteArray m_bytes; // UTF-8, every line ended by CR LF
};

// The report template with its three placeholders filled: the title, the
// header row and the rows of the shown columns. Every text is escaped.
class THtmlFileWriter : public IExportFileWriter
{
public:
    THtmlFileWriter(QString fileName, QString title, QString templateFileName);

    bool IsForDisplay() const override { return true; }
    void SetGridViewSetting(const TGridViewSetting *setting) override { m_setting = setting; }
    void WriteHeader(const TExportableFieldInfoDynArray &fields) override;
    void WriteRecord(const QStringList &texts) override;
    void Close() override;

    // The page itself, as Close writes it.
    QString Page() const;
    static QString CellText(const QString &text);
    // The page declaring UTF-8, the encoding it is written in, in place of
    // any other its meta tags or XML declaration name.
    static QString DeclaringUtf8(QString page);

private:
    bool IsShown(const TExportableFieldInfo &field) const;

    QString m_fileName;
    QString m_title;
    QString m_templateFileName;
    const TGridViewSetting *m_setting = nullptr;
    TExportableFieldInfoDynArray m_fields;
    QString m_headerRow;
    QStringList m_rows;
};

// Writes `bytes` aside and renames them over the file; raises Exception.
void SaveFileAside(const QString &fileName, const QByteArray &bytes);
// The same with the bytes given in parts, written one after the other.
void SaveFileAside(const QString &fileName, std::initializer_list<QByteArrayView> parts);
