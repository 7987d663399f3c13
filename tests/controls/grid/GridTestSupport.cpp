/*
 * Builds what the grid tests run on: a grid over four people held in memory, or a grid over
 * contacts in a fresh data file. The first needs no database, since MakePeople loads the rows and
 * AddPeopleColumns supplies matching columns. The second registers the record classes, creates the
 * file and puts a title rule in front of the validator already installed; tests then add contacts
 * and call OpenView to see them. The open file and the installed validator are shared by the whole
 * process, so TearDown has to give both back. Both fixtures let go of a grid before the data it
 * shows.
 */
#include "GridTestSupport.h"

#include "Contact.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "util/ycDateTime.h"
#include "ycInfoTypes.h"
#include "ycRecordModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

// Supplies the calendar kinds that a newly created data file starts with. It is registered in
// SetUp before the file is made.
class TGridTestRowsProvider : public TRecordInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override
    {
        return {{QStringLiteral("{6A1F3B9E-2D5C-4E8A-9B7F-0C1D2E3F4A5B}"), QStringLiteral("Gregorian"), true}};
    }
};

// Sets a name and a type and leaves the other properties of the definition at their defaults.
TFieldDef Def(const char *name, TFieldType type)
{
    TFieldDef def;
    def.name = QString::fromLatin1(name);
    def.dataType = type;
    return def;
}

} // namespace

std::unique_ptr<TDataSet> MakePeople(const std::vector<TPerson> &people)
{
    auto dataSet = std::make_unique<TDataSet>();
    // The order counts twice: the rows below are filled by position, and tests read values by
    // field number, such as 1 for the name and 2 for the company.
    dataSet->SetFieldDefs({Def("C_ID", TFieldType::Integer), Def("C_Name", TFieldType::String),
                           Def("C_Company", TFieldType::String), Def("C_Birthday", TFieldType::DateTime),
                           Def("C_Private", TFieldType::Boolean), Def("C_Gender", TFieldType::Integer)});
    for (const TPerson &p : people)
        dataSet->AppendLoadedRow({p.id, p.name, p.company, p.birthday, p.isPrivate, p.gender});
    // Closes the load after the last row. The people count as loaded rows and not as edits waiting
    // to be posted.
    dataSet->EndLoad();
    return dataSet;
}

std::vector<TPerson> SamplePeople()
{
    // Names rise with the ids while companies do not, so sorting by company changes the order. Two
    // rows share Acme, which a filter can pick out, and two have no birthday.
    return {{1, QStringLiteral("Anna"), QStringLiteral("Borealis"), EncodeDate(1980, 3, 14), false, 1},
            {2, QStringLiteral("Bert"), QStringLiteral("Acme"), NullDate, true, 0},
            {3, QStringLiteral("Carla"), QStringLiteral("Acme"), EncodeDate(1975, 12, 1), false, 2},
            {4, QStringLiteral("Dirk"), QStringLiteral("Cobalt"), NullDate, false, 0}};
}

void AddPeopleColumns(TycGridView &grid)
{
    // The component name is built from the field, giving grdPeopleC_Name for C_Name. Stored
    // layouts refer to columns by this name.
    auto column = [](const char *name, const char *caption, const char *field, TycGridColumnKind kind) {
        TycGridColumn c;
        c.name = QStringLiteral("grdPeople") + QString::fromLatin1(field);
        c.caption = QString::fromLatin1(caption);
        c.fieldName = QString::fromLatin1(field);
        c.kind = kind;
        Q_UNUSED(name);
        return c;
    };
    // The calls must keep the order of TPeopleColumn, because tests use its values as column
    // indexes.
    grid.AddColumn(column("Name", "Name", "C_Name", TycGridColumnKind::Text));
    grid.AddColumn(column("Company", "Company", "C_Company", TycGridColumnKind::Text));
    grid.AddColumn(column("Birthday", "Birthday", "C_Birthday", TycGridColumnKind::Date));
    grid.AddColumn(column("Private", "Private", "C_Private", TycGridColumnKind::Check));
    TycGridColumn gender = column("Gender", "Gender", "C_Gender", TycGridColumnKind::ImageCombo);
    // Value 2 has an item with no text, so Carla's gender shows as an empty cell although the
    // field holds a number.
    gender.items = {{0, QStringLiteral("Male"), {}}, {1, QStringLiteral("Female"), {}}, {2, QString(), {}}};
    grid.AddColumn(gender);
    TycGridColumn note;
    note.name = QStringLiteral("grdPeopleNote");
    note.caption = QStringLiteral("Note");
    note.sortable = false;
    grid.AddColumn(note);
}

void PeopleGridTest::SetUp()
{
    dataSet = MakePeople(SamplePeople());
    grid = std::make_unique<TycGridView>();
    AddPeopleColumns(*grid);
    grid->SetDataSet(dataSet.get());
    grid->resize(700, 300);
    grid->show();
    // Clicks and cell rectangles need a window that is really laid out. A fatal failure here keeps
    // googletest from running the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
}

void PeopleGridTest::TearDown()
{
    grid.reset();
    dataSet.reset();
}

// The indexes are those of the model and the result is in viewport coordinates, so a cell is still
// found after its column has been moved.
QRect PeopleGridTest::CellRect(int row, int column) const
{
    return grid->visualRect(grid->model()->index(row, column));
}

void PeopleGridTest::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers)
{
    // Sent to the viewport, the child widget in which an item view receives its mouse events.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, CellRect(row, column).center());
}

void PeopleGridTest::ClickHeader(int column, Qt::KeyboardModifiers modifiers)
{
    QHeaderView *header = grid->horizontalHeader();
    // The middle of the section: one that starts at 100 and is 80 wide is clicked at 140. Five
    // pixels above the lower edge the click stays clear of the section borders and of a band row
    // above the titles.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(x, header->height() - 5));
}

QStringList PeopleGridTest::NamesInViewOrder() const
{
    QStringList names;
    for (int row = 0; row < grid->model()->rowCount(); row++)
        names << grid->model()->index(row, pcName).data().toString();
    return names;
}

void TTitleRule::Validate(IDomainObject &object, IRecordFinder &finder)
{
    // The title is checked before the next rule is asked, so a contact without one throws and goes
    // no further. Objects of other classes pass straight on.
    if (object.GetObject()->ClassName() == QLatin1String("TContact")
        && object.GetFieldValue(QStringLiteral("C_Title")).toString().isEmpty())
        throw Exception(QStringLiteral("Title cannot be empty!"));
    // A null next rule ends the chain, and the object then counts as valid.
    if (m_next)
        m_next->Validate(object, finder);
}

void ContactGridTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // Record model, initial rows and file class are all registered before CreateAndOpen makes the
    // file.
    TRecordModel::Register();
    THeInitialRowsProvider::Register(std::make_unique<TGridTestRowsProvider>());
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("grid.hef")), QString());
    // Kept for two uses: the title rule passes on to it, and TearDown puts it back.
    schemaValidator = TDataMapper::Validator();
    titleRule = std::make_unique<TTitleRule>(schemaValidator);
    TDataMapper::SetValidator(titleRule.get());
}

void ContactGridTest::TearDown()
{
    // Grid and view go while the file is still open. The old validator returns before titleRule is
    // destroyed with the fixture, so no pointer to a dead rule stays installed. The file is closed
    // before the temporary folder is removed.
    grid.reset();
    view.reset();
    TDataMapper::SetValidator(schemaValidator);
    THeDBFileBase::FreeInstance();
}

int ContactGridTest::AddContact(const QString &title, const QString &company)
{
    auto contact = TContact::Create();
    // Gives each required field that is still empty a value, so that a contact can be saved with a
    // title and a company alone. Fields ending in CalendarID get 1 and the others 0; the primary
    // key is left alone.
    for (const auto &field : contact->DataSet().Fields())
        if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
            field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID")) ? QVariant(1) : QVariant(0));
    contact->SetTitle(title);
    contact->SetCompany(company);
    // Files the contact in the root folder of its own info type before it is saved.
    contact->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(contact->InfoClass().GetInfoTypeID()),
                              QStringLiteral("root"));
    contact->Save();
    return contact->GetID();
}

void ContactGridTest::OpenView()
{
    // Sorted by id, so the rows come in the order in which the tests added the contacts, and a row
    // number can stand for a person.
    IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
        QStringLiteral("SELECT * FROM T_Contact WHERE C_DeletedFlag = 0 ORDER BY C_ID"), ckDetached);
    view = std::make_unique<TLiveDomainDataSet>(rows, nullptr, QStringLiteral("TContact"));
    grid = std::make_unique<TycGridView>();
    for (const auto &[field, caption] : {std::pair{"C_Title", "Title"}, std::pair{"C_Company", "Company"}}) {
        TycGridColumn column;
        column.name = QStringLiteral("grdListMainView") + QString::fromLatin1(field);
        column.caption = QString::fromLatin1(caption);
        column.fieldName = QString::fromLatin1(field);
        grid->AddColumn(column);
    }
    // The grid shows the data set inside the view and does not own it, which is why TearDown frees
    // the grid first.
    grid->SetDataSet(&view->DataSet());
    grid->resize(500, 300);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
}

// Asks the data file by SQL, so a test sees what was really saved and not what the view holds. It
// gives the first field of the first row, or an invalid QVariant if there is none.
QVariant ContactGridTest::Scalar(const QString &sql) const
{
    IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(sql, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    dataSet.First();
    return dataSet.Eof() ? QVariant() : dataSet.Fields().front()->Value();
}
