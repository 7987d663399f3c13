/*
 * Exports the sample contacts to CSV, imports that file into a new data file and requires the same
 * contents back. The comparison is made on the formatted text of each exported field, on the
 * stored title orders, and finally on the bytes of a second export. The helpers read whichever
 * data file is open at the time, so the values of the first one must be collected before the copy
 * is created. Rows are paired by position, which is why each query sorts by C_ID.
 */
#include "ContactFileTestSupport.h"
#include "DemoDataBuilder.h"
#include "ycCSVFileReader.h"
#include "ycExportFieldFormatter.h"
#include "ycExportFileWriter.h"
#include "ycExportInfoHelper.h"
#include "ycExportableFieldInfoProvider.h"
#include "ycExporter.h"
#include "ycImportFieldMatchRules.h"
#include "ycImportOriginalDataParser.h"
#include "ycImporter.h"
#include "ycInfoMapper.h"

#include <map>
#include <QFile>

namespace {

class RoundTripTest : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        TViewsModule::Register();
        TImportExportModule::Register();
    }

    // Both the query and the view data set get the same sort order, so the lines of the file
    // follow C_ID and two exports can be compared byte by byte. A failed ASSERT here leaves only
    // this helper, not the test that called it.
    static void Export(const TInfoClass &contacts, const TExportableFieldInfoDynArray &fields, const TGridViewSetting *setting,
                       const QString &fileName)
    {
        std::unique_ptr<TInfoViewDataSet> rows = TInfoViewDataSet::CreateFromQuery(
            TInfoObjectGateway::FindNotDeleted(contacts.TableName(), ckDetached, QStringLiteral(" ORDER BY C_ID")),
            QStringLiteral(" ORDER BY C_ID"), contacts);
        TCSVFileWriter writer(fileName);
        const TExportFieldFormatter formatter(contacts.TableName());
        ASSERT_TRUE(TExporter::Execute(contacts.GetInfoTypeID(), rows->DataSet(), {}, formatter, writer, fields, setting));
    }

    // Reads the stored number directly, because the test compares it apart from the exported
    // texts.
    static QList<int> TitleOrders()
    {
        IDataSetSourcePtr rows = TInfoObjectGateway::FindNotDeleted(QStringLiteral("T_Contact"), ckDetached,
                                                                    QStringLiteral(" ORDER BY C_ID"));
        TDataSet &dataSet = rows->GetDataSet();
        QList<int> orders;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            orders << dataSet.FieldByName(QStringLiteral("C_TitleOrder")).Value().toInt();
        return orders;
    }

    static QByteArray ReadAll(const QString &fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }

    // Every row's texts as the export formats them, by field name.
    static QList<std::map<QString, QString>> Texts(const TExportableFieldInfoDynArray &fields)
    {
        IDataSetSourcePtr rows = TInfoObjectGateway::FindNotDeleted(QStringLiteral("T_Contact"), ckDetached,
                                                                    QStringLiteral(" ORDER BY C_ID"));
        TDataSet &dataSet = rows->GetDataSet();
        const TExportFieldFormatter formatter(QStringLiteral("T_Contact"));
        TExportInfoHelper helper(false);
        QList<std::map<QString, QString>> texts;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            std::map<QString, QString> row;
            for (const TExportableFieldInfo &field : fields) {
                // The value is read together with its type, and the formatter needs both to
                // produce the text. Comparing these texts leaves out CSV quoting, which the byte
                // comparison of the two files covers.
                const TExportValue value = helper.ReadValue(dataSet, dataSet.FieldByName(field.FieldName), field.FieldName);
                row[field.FieldName] = formatter.FormatValue(field.FieldName, value.Value, value.Type);
            }
            texts << row;
        }
        return texts;
    }
};

TEST_F(RoundTripTest, SampleContactsComeBackFieldByField)
{
    const QString demo = dir.filePath(QStringLiteral("Demo.hef"));
    TDemoDataBuilder::Build(demo);
    THeDBFileBase::Instance()->OpenFile(demo, QString());
    const TInfoClass &contacts = *TInfoClass::FindByClassName(QStringLiteral("TContact"));
    const int typeID = contacts.GetInfoTypeID();
    const TExportableFieldInfoProvider provider(typeID);
    const std::unique_ptr<TViewSetting> view = TViewSettingSources::Open(typeID, NoneID, vstAllRecords);
    const std::unique_ptr<TGridViewSetting> setting = provider.Arranged(view->GetGridViewSetting());
    const TExportableFieldInfoDynArray fields = provider.GetExportableFields(*setting);
    // A short field list would let the comparison pass while checking little; the row count below
    // is guarded for the same reason.
    ASSERT_GT(fields.size(), 40);

    const QString csv = dir.filePath(QStringLiteral("contacts.csv"));
    Export(contacts, fields, setting.get(), csv);
    // Must be read while the sample file is open. After CreateAndOpen the same calls would return
    // the rows of the copy.
    const QList<std::map<QString, QString>> exported = Texts(fields);
    const QList<int> titleOrders = TitleOrders();
    ASSERT_GT(exported.size(), 5);

    THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("copy.hef")), QString());
    TCSVFileReader reader(csv);
    TImportFieldBaseMatchRule none;
    // With no field list to propose from, the mapping starts out empty. Column i was written from
    // fields[i], so each target is set by position and header matching plays no part in the
    // result.
    TImportTableDataFieldMapping mapping(reader.FieldNames(), none, {});
    ASSERT_EQ(reader.GetFieldCount(), int(fields.size()));
    for (int i = 0; i < int(fields.size()); ++i)
        mapping.SetTargetFieldAt(i, fields.at(i).FieldName);
    const TImportOriginalDataParser converter(contacts.TableName());
    const TImportResult result = TImporter::Execute(mapping, reader, {}, typeID,
                                                    TInfoTypeMgr::Instance().GetRootFolderID(typeID), converter);
    EXPECT_TRUE(result.Failures.isEmpty());
    // Rows are matched by index below, so a missing row has to end the test before the loop.
    ASSERT_EQ(result.Imported, exported.size());

    const QList<std::map<QString, QString>> imported = Texts(fields);
    ASSERT_EQ(imported.size(), exported.size());
    // No difference is allowed: every exported column, hidden ones too,
    // imports back to the text it was exported as.
    QStringList differences;
    // Differences are collected and not reported one by one, so a single failure shows every field
    // and row that changed, with the text before and after.
    for (int row = 0; row < exported.size(); ++row)
        for (const TExportableFieldInfo &field : fields) {
            const QString before = exported.at(row).at(field.FieldName);
            const QString after = imported.at(row).at(field.FieldName);
            if (before != after)
                differences << QStringLiteral("%1 row %2: '%3' -> '%4'").arg(field.FieldName).arg(row).arg(before, after);
        }
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    // The title order decides whether a changed name changes the title: the
    // export lists the title first, and read first it matched no order.
    EXPECT_EQ(TitleOrders(), titleOrders);

    const QString again = dir.filePath(QStringLiteral("again.csv"));
    // Uses the same fields and setting as the first export, so any difference comes from the
    // imported data. Header line, column order and quoting are covered here as well.
    Export(contacts, fields, setting.get(), again);
    EXPECT_EQ(ReadAll(again), ReadAll(csv));
}

} // namespace
