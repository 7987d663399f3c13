#pragma once
// Fixtures of the record-grid tests: a small in-memory data set of people
// with a grid over it, and a data file of contacts in a temporary folder
// with a live data set over them.

#include "domain/ycDataMapper.h"
#include "db/ycDataSet.h"
#include "domain/ycDomainDataSet.h"
#include "grid/ycGridView.h"
#include "util/ycMsgBoxRecorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

struct TPerson
{
    int id;
    QString name;
    QString company;
    double birthday; // day count; NullDate for none
    bool isPrivate;
    int gender;      // 0 male, 1 female, 2 empty
};

// Columns C_ID, C_Name, C_Company, C_Birthday, C_Private, C_Gender.
std::unique_ptr<TDataSet> MakePeople(const std::vector<TPerson> &people);
std::vector<TPerson> SamplePeople();

// Column indexes of AddPeopleColumns.
enum TPeopleColumn { pcName, pcCompany, pcBirthday, pcPrivate, pcGender, pcNote };
// The note column is unbound and not sortable.
void AddPeopleColumns(TycGridView &grid);

class PeopleGridTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QRect CellRect(int row, int column) const;
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {});
    void ClickHeader(int column, Qt::KeyboardModifiers modifiers = {});
    QStringList NamesInViewOrder() const;

    std::unique_ptr<TDataSet> dataSet;
    std::unique_ptr<TycGridView> grid;
    TMsgBoxRecorder messages;
};

// Contacts need a title here, so that a row can hold an edit that may not be saved.
class TTitleRule : public IDomainValidator
{
public:
    explicit TTitleRule(IDomainValidator *next) : m_next(next) {}
    void Validate(IDomainObject &object, IRecordFinder &finder) override;

private:
    IDomainValidator *m_next;
};

class ContactGridTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    int AddContact(const QString &title, const QString &company);
    void OpenView();
    QVariant Scalar(const QString &sql) const;

    QTemporaryDir dir;
    std::unique_ptr<TTitleRule> titleRule;
    IDomainValidator *schemaValidator = nullptr;
    std::unique_ptr<TLiveDomainDataSet> view;
    std::unique_ptr<TycGridView> grid;
    TMsgBoxRecorder messages;
};
