/*
 * Checks an object's values against the rules of its table and raises on the first one broken.
 * RegisterClass stores a factory and hooks g_schemaValidator into TDataMapper; the hook reaches
 * the schema through Instance, which builds it on demand. Validate then finds the table, runs the
 * field checks and, given a finder, the unique checks. Fields must be defined before the unique
 * rules that refer to them.
 */
#include "ycDataSchema.h"

#include "domain/ycDomainBase.h"
#include "util/ycFormat.h"

namespace {

// Argument 0 is the display name and argument 1 the size; a custom message is filled with the same
// arguments.
const QString CannotBeEmpty = QStringLiteral("%0:s cannot be empty!");
const QString TooLong = QStringLiteral("%0:s cannot have more than %1:d characters!");
const QString CannotBeDuplicate = QStringLiteral("%0:s cannot be duplicate!");

QString OrDefault(const QString &message, const QString &standard)
{
    return message.isEmpty() ? standard : message;
}

struct TSchemaState
{
    TycDataSchema::TFactory factory;
    std::unique_ptr<TycDataSchema> instance;
};

TSchemaState &SchemaState()
{
    // A local static is built on the first call, so a schema can be registered while other globals
    // are still being initialized.
    static TSchemaState state;
    return state;
}

// The mappers' hook, forwarding to whichever schema is registered now.
class TSchemaValidator : public IDomainValidator
{
public:
    void Validate(IDomainObject &object, IRecordFinder &finder) override
    {
        if (TycDataSchema *schema = TycDataSchema::Instance(true))
            schema->Validate(object, &finder);
    }
};

TSchemaValidator g_schemaValidator;

} // namespace

// ============================================================== TycFieldDef

TycFieldDef::TycFieldDef(QString columnName, QString displayName, TycSchemaDataType dataType, bool required, int size,
                         QString requiredMessage, QString sizeMessage)
    : m_columnName(std::move(columnName)), m_displayName(std::move(displayName)), m_dataType(dataType),
      m_required(required), m_size(size), m_requiredMessage(std::move(requiredMessage)),
      m_sizeMessage(std::move(sizeMessage))
{
}

void TycFieldDef::Validate(const IDomainObject &object, const QString &tableName) const
{
    const QVariant value = object.GetFieldValue(m_columnName);
    // The key is given by the key generator as the row is written.
    const bool isKey = m_columnName.compare(object.GetKeyFieldName(), Qt::CaseInsensitive) == 0;
    if (m_required && !isKey) {
        // Only text can be empty without being NULL: "" fails, while the number 0 or a text of one
        // space passes.
        const bool empty = value.isNull() || (IsText() && value.toString().isEmpty());
        if (empty)
            throw EycFieldCannotBeNullException(FormatArgs(OrDefault(m_requiredMessage, CannotBeEmpty), m_displayName),
                                                tableName, m_columnName);
    }
    if (m_size <= 0)
        return;
    // Limits are for text columns only; a positive size on another type stops here even when the
    // value is NULL.
    YC_ASSERT(IsText());
    // Exactly the limit passes: with size 50, a length of 50 is accepted and 51 raises. The length
    // counts UTF-16 units.
    if (!value.isNull() && value.toString().size() > m_size)
        throw EycFieldSizeTooLongException(FormatArgs(OrDefault(m_sizeMessage, TooLong), m_displayName, m_size),
                                           tableName, m_columnName);
}

// ============================================================== TycUniqueDef

TycUniqueDef::TycUniqueDef(QString name, QString message)
    : TycObjectList<TycFieldDef>(false), m_name(std::move(name)), m_message(std::move(message))
{
}

// The duplicate exception carries this as its column, so in an unnamed combination the control of
// the last column is the one searched for.
QString TycUniqueDef::Name() const
{
    if (!m_name.isEmpty() || GetCount() == 0)
        return m_name;
    return Last()->ColumnName();
}

void TycUniqueDef::Validate(IDomainObject &object, IRecordFinder &finder, const QString &tableName) const
{
    if (GetCount() == 0)
        return;
    QStringList columns, displayNames;
    QVariantList values;
    for (const TycFieldDef *field : *this) {
        columns << field->ColumnName();
        displayNames << field->DisplayName();
        values << object.GetFieldValue(field->ColumnName());
    }
    // One column is searched by its bare value, several by a list in the order of the names:
    // "Name;City" goes with ("Ann", "Rome").
    const QVariant searched = GetCount() == 1 ? values.last() : QVariant(values);
    if (!finder.Exists(columns.join(u';'), searched, object.GetObject(), object.GetID()))
        return;
    throw EycDupFieldValueException(FormatArgs(OrDefault(m_message, CannotBeDuplicate), displayNames.join(u'+')),
                                    tableName, Name(), columns.join(u';'));
}

// ============================================================== TycTableDef

TycTableDef::TycTableDef(QString tableName) : m_tableName(std::move(tableName))
{
}

TycFieldDef *TycTableDef::AddField(TycFieldDef *field)
{
    m_fieldDefs.Add(field);
    return field;
}

TycUniqueDef *TycTableDef::AddUnique(const QStringList &columns, const QString &name, const QString &message)
{
    auto *unique = new TycUniqueDef(name, message);
    m_uniqueDefs.Add(unique);
    for (const QString &column : columns) {
        TycFieldDef *field = FindField(column);
        YC_ASSERT(field != nullptr);
        // The rule keeps a pointer to the table's own definition, which must therefore live as
        // long as the rule.
        unique->Add(field);
    }
    return unique;
}

TycFieldDef *TycTableDef::FindField(const QString &columnName) const
{
    for (TycFieldDef *field : m_fieldDefs)
        if (field->ColumnName().compare(columnName, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

// ============================================================== TycDataSchema

TycDataSchema::TycDataSchema(QString tablePrefix, QString columnPrefix)
    : m_tablePrefix(std::move(tablePrefix)), m_columnPrefix(std::move(columnPrefix))
{
}

TycDataSchema::~TycDataSchema() = default;

TycTableDef *TycDataSchema::AddTable(const QString &tableName)
{
    auto *table = new TycTableDef(tableName);
    m_tableDefs.Add(table);
    return table;
}

TycTableDef *TycDataSchema::FindTable(const QString &tableName) const
{
    for (TycTableDef *table : m_tableDefs)
        if (table->TableName().compare(tableName, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

QString TycDataSchema::RemoveColumnPrefix(const QString &name) const
{
    // Only one prefix at the start is cut: with "fld", "FLDName" gives "Name", and "Name" stays.
    if (!m_columnPrefix.isEmpty() && name.startsWith(m_columnPrefix, Qt::CaseInsensitive))
        return name.mid(m_columnPrefix.size());
    return name;
}

void TycDataSchema::Validate(IDomainObject &object, IRecordFinder *finder) const
{
    const TycTableDef *table = FindTable(object.GetTableName());
    if (!table)
        return;
    // The field checks come first, so the finder is asked only about values that have passed them.
    for (const TycFieldDef *field : table->FieldDefs())
        field->Validate(object, table->TableName());
    if (!finder)
        return;
    for (const TycUniqueDef *unique : table->UniqueDefs())
        unique->Validate(object, *finder, table->TableName());
}

void TycDataSchema::RegisterClass(TFactory factory)
{
    TSchemaState &state = SchemaState();
    // Pointers from earlier calls of Instance are dead from here on; the next creating call uses
    // the new factory.
    state.instance.reset();
    state.factory = std::move(factory);
    // With an empty factory the mappers get no validator at all.
    TDataMapper::SetValidator(state.factory ? &g_schemaValidator : nullptr);
}

TycDataSchema *TycDataSchema::Instance(bool create)
{
    TSchemaState &state = SchemaState();
    // If the factory returns nothing, the next creating call tries again. With create false only a
    // schema already built is returned.
    if (!state.instance && create && state.factory)
        state.instance = state.factory();
    return state.instance.get();
}
