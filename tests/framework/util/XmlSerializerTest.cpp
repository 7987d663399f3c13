/*
 * Checks that objects which publish a property table can be written as XML text and read back, and
 * that the same tables can be walked and searched by name. The small setting classes each build
 * one static TPropertyTable, and TGridSetting joins an inherited table, scalar properties, two
 * nested objects and an item list. Change() moves an object away from its defaults, so a test can
 * tell a value that was read from one that was left alone. The serializer tests pass such objects
 * through ToXML and FromXML or give FromXML hand-written text; the TypInfo tests reach them
 * through iterators and look-ups.
 */
#include "util/ycObjectList.h"
#include "util/ycTypInfo.h"
#include "util/ycXmlSerializer.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

class TFontSetting : public TPersistent
{
public:
    QString name = "Sans";
    int size = 9;

    const TPropertyTable &Properties() const override
    {
        // Built once, on the first call, and shared by every instance. That works because the
        // table holds member pointers and no values; the object to read or write is supplied
        // later.
        static const TPropertyTable table = TPropertyTable::Of<TFontSetting>("TFontSetting")
                                                .String("Name", &TFontSetting::name)
                                                .Integer("Size", &TFontSetting::size);
        return table;
    }
};

class TColumnSetting : public TPersistent
{
public:
    QString caption;
    int width = 100;
    bool visible = true;

    const TPropertyTable &Properties() const override
    {
        static const TPropertyTable table = TPropertyTable::Of<TColumnSetting>("TColumnSetting")
                                                .String("Caption", &TColumnSetting::caption)
                                                .Integer("Width", &TColumnSetting::width)
                                                .Boolean("Visible", &TColumnSetting::visible);
        return table;
    }
};

class TBaseSetting : public TPersistent
{
public:
    int version = 1;

    // Static, so that a derived class can chain this table into its own without having an object.
    // Properties() is the virtual way to the same table.
    static const TPropertyTable &ClassProperties()
    {
        static const TPropertyTable table =
            TPropertyTable::Of<TBaseSetting>("TBaseSetting").Integer("Version", &TBaseSetting::version);
        return table;
    }
    const TPropertyTable &Properties() const override { return ClassProperties(); }
};

// The ordinals run from 0 to 2. The table is given the count 3, so Align="2" is the highest value
// that can be read and "3" is refused.
enum class TAlign { Left, Center, Right };

// Every kind of property, an inherited one, nested objects and a list.
class TGridSetting : public TBaseSetting, public TycObjectList<TColumnSetting>, public IXmlSerializableList
{
public:
    // Kept behind a getter and a setter so that the accessor form of a table entry is exercised
    // too; the other scalar properties are bound by member pointer.
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }

    qint64 big = 0;
    double ratio = 0.5;
    QString title = "Grid";
    bool showHeader = true;
    TAlign align = TAlign::Left;
    // A set held as bits: 62 is 2+4+8+16+32, so bits 1 to 5 are on. Eight bits hold at most 255,
    // which is why Days="256" is an error.
    quint8 days = 62;
    QChar separator = u';';
    TFontSetting font;
    // Owned here. The table's lambda hands out only the raw pointer, so the serializer fills the
    // existing object and the pointer is good for as long as this setting keeps it.
    std::unique_ptr<TFontSetting> headerFont = std::make_unique<TFontSetting>();

    static const TPropertyTable &ClassProperties()
    {
        // The base table goes in as the parent, which puts Version ahead of the entries added
        // here. The order of these calls matters: the iterator and the written child elements
        // follow it.
        static const TPropertyTable table =
            TPropertyTable::Of<TGridSetting>("TGridSetting", &TBaseSetting::ClassProperties())
                .Integer("Width", &TGridSetting::Width, &TGridSetting::SetWidth)
                .Int64("Big", &TGridSetting::big)
                .Float("Ratio", &TGridSetting::ratio)
                .String("Title", &TGridSetting::title)
                .Boolean("ShowHeader", &TGridSetting::showHeader)
                .Enumeration("Align", &TGridSetting::align, 3)
                .Set("Days", &TGridSetting::days)
                .Char("Separator", &TGridSetting::separator)
                .Object("Font", &TGridSetting::font)
                .Object("HeaderFont", [](const TGridSetting &g) { return g.headerFont.get(); });
        return table;
    }
    const TPropertyTable &Properties() const override { return ClassProperties(); }

    // Add gives back the index of the new column, and GetItem turns that into the pointer the
    // caller fills in.
    TPersistent *AddNewItem() override { return GetItem(Add(new TColumnSetting)); }
    // The class name in front is needed here and in the two methods below: a plain Clear() would
    // call this override again and never end.
    void Clear() override { TycObjectList::Clear(); }
    int GetCount() const override { return TycObjectList::GetCount(); }
    TColumnSetting *GetItem(int index) const override { return TycObjectList::GetItem(index); }

    void AddColumn(const QString &caption, int width, bool visible = true)
    {
        // The cast holds because AddNewItem creates nothing but TColumnSetting objects.
        auto *column = static_cast<TColumnSetting *>(AddNewItem());
        column->caption = caption;
        column->width = width;
        column->visible = visible;
    }
    // One text per column, with the flag as 0 or 1: caption First, width 10, hidden gives
    // "First/10/0". Comparing the whole list checks count, order and content at once.
    QStringList Columns() const
    {
        QStringList texts;
        for (int i = 0; i < GetCount(); ++i)
            texts.append(QStringLiteral("%1/%2/%3").arg(GetItem(i)->caption).arg(GetItem(i)->width).arg(GetItem(i)->visible));
        return texts;
    }

private:
    int m_width = 300;
};

void Change(TGridSetting &s)
{
    s.version = 7;
    s.SetWidth(std::numeric_limits<int>::min());
    s.big = std::numeric_limits<qint64>::max();
    s.ratio = 0.1 + 0.2; // needs all 17 digits to come back
    // Mixes markup characters, outer blanks, a tab, both LF and CR LF, and a character outside the
    // 16-bit range. An XML parser turns raw tabs and line breaks in an attribute into blanks, so
    // they survive only when written as character references.
    s.title = QStringLiteral("  <a & \"b\" 'c'>\n\tline\r\n张三 😀 ");
    s.showHeader = false;
    s.align = TAlign::Right;
    s.days = 255;
    s.separator = QChar(0xE9);
    s.font.name = "Serif";
    s.font.size = 12;
    s.headerFont->size = 20;
    s.AddColumn("First", 10, false);
    // An empty caption and a zero width must come back as such and not be taken for missing
    // values.
    s.AddColumn("", 0);
    s.AddColumn("Third", 30);
}

TEST(XmlSerializer, RoundTripKeepsEveryPropertyKindAndTheListInOrder)
{
    TGridSetting source;
    Change(source);
    TGridSetting target;
    // Five columns that the text does not know. The check at the end expects exactly the three of
    // the source, so reading has to replace the list and not append to it.
    for (int i = 0; i < 5; ++i)
        target.AddColumn("old", i);
    TXmlSerializer::FromXML(target, TXmlSerializer::ToXML(source));

    EXPECT_EQ(target.version, 7);
    EXPECT_EQ(target.Width(), std::numeric_limits<int>::min());
    EXPECT_EQ(target.big, std::numeric_limits<qint64>::max());
    // An exact comparison on purpose: 0.1 + 0.2 is 0.30000000000000004 and has to come back to the
    // last bit, where a rounded 0.3 would fail.
    EXPECT_EQ(target.ratio, source.ratio);
    EXPECT_EQ(target.title, source.title);
    EXPECT_FALSE(target.showHeader);
    EXPECT_EQ(target.align, TAlign::Right);
    EXPECT_EQ(target.days, 255);
    EXPECT_EQ(target.separator, QChar(0xE9));
    EXPECT_EQ(target.font.name, "Serif");
    EXPECT_EQ(target.font.size, 12);
    EXPECT_EQ(target.headerFont->size, 20);
    EXPECT_EQ(target.Columns(), (QStringList{"First/10/0", "/0/1", "Third/30/1"}));
}

TEST(XmlSerializer, FloatsRoundTripWhateverTheLocale)
{
    // German writes a decimal comma. With it as the default, a conversion that follows the locale
    // would show up as "0,5" in the text.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TGridSetting source;
    TGridSetting target;
    for (double value : {1.5, 1e-300, 123456789.125, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::infinity()}) {
        source.ratio = value;
        const QString xml = TXmlSerializer::ToXML(source);
        // The same target serves every pass, so each value has to overwrite the one before it.
        TXmlSerializer::FromXML(target, xml);
        EXPECT_EQ(target.ratio, value) << xml.toStdString();
    }
    EXPECT_TRUE(TXmlSerializer::ToXML(TGridSetting()).contains(R"(Ratio="0.5")"));
    // Refused even now, while the default locale itself would read "1,5" as one and a half.
    EXPECT_THROW(TXmlSerializer::FromXML(target, R"(<TGridSetting Ratio="1,5"/>)"), EConvertError);
    // The default locale belongs to the whole process and would reach later tests. The EXPECT
    // checks above do not leave the test when they fail, so this line is still run.
    QLocale::setDefault(QLocale::c());
}

TEST(XmlSerializer, WritesNamesAndOrdinalForms)
{
    TGridSetting setting;
    Change(setting);
    // Overrides three values of Change() to get easily named ordinals: true is written as 1,
    // Center as 1 and the semicolon as its character code, 59.
    setting.showHeader = true;
    setting.align = TAlign::Center;
    setting.separator = u';';
    QDomDocument document;
    ASSERT_TRUE(document.setContent(TXmlSerializer::ToXML(setting)));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "TGridSetting");
    EXPECT_EQ(root.attribute("Version"), "7"); // inherited
    EXPECT_EQ(root.attribute("ShowHeader"), "1");
    EXPECT_EQ(root.attribute("Align"), "1");
    EXPECT_EQ(root.attribute("Days"), "255");
    EXPECT_EQ(root.attribute("Separator"), "59");
    EXPECT_EQ(root.attribute("Big"), "9223372036854775807");
    // A nested object is named after its property, not its class.
    EXPECT_EQ(root.firstChildElement("Font").attribute("Name"), "Serif");
    EXPECT_TRUE(root.firstChildElement("TFontSetting").isNull());
    QStringList children;
    // A missing attribute reads as an empty string, so nested objects give "Font:" and list items
    // "TColumnSetting:true". The expected list also fixes the order: nested objects first, in
    // table order, then the items.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children.append(e.tagName() + ":" + e.attribute("IsListItem"));
    EXPECT_EQ(children, (QStringList{"Font:", "HeaderFont:", "TColumnSetting:true", "TColumnSetting:true",
                                     "TColumnSetting:true"}));
}

TEST(XmlSerializer, ReadingKeepsWhatTheTextLacksAndIgnoresWhatItDoesNotKnow)
{
    QFile file(QStringLiteral(QV_TEST_DATA "/xml/grid-partial.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The second object goes through the same Change() but is never read into. It supplies the
    // expected values for whatever the file leaves out.
    TGridSetting setting, changed;
    Change(setting);
    Change(changed);
    TXmlSerializer::FromXML(setting, QString::fromUtf8(file.readAll()));

    EXPECT_EQ(setting.Width(), 640);
    EXPECT_EQ(setting.align, TAlign::Center);
    EXPECT_EQ(setting.font.size, 14);
    // "Serif" and the 20 below come from Change(), not from the class defaults "Sans" and 9, so a
    // read that first reset the nested objects would fail here.
    EXPECT_EQ(setting.font.name, "Serif");
    EXPECT_EQ(setting.headerFont->size, 20);
    EXPECT_EQ(setting.ratio, changed.ratio);
    EXPECT_EQ(setting.title, changed.title);
    EXPECT_EQ(setting.days, 255);
    // Items are the marked children, whatever their element names.
    EXPECT_EQ(setting.Columns(), (QStringList{"Name/120/1", "Phone/100/0"}));

    // Text without any element changes nothing at all. The list keeps its three columns too,
    // whereas the file above replaced them with its own two.
    for (const QString &blank : {QString(), QStringLiteral(" \r\n\t ")}) {
        TGridSetting unchanged;
        Change(unchanged);
        TXmlSerializer::FromXML(unchanged, blank);
        EXPECT_EQ(unchanged.Columns().size(), 3);
        EXPECT_EQ(unchanged.title, changed.title);
    }
}

struct BadInput
{
    const char *xml;
    bool xmlError; // else a conversion error
};

class XmlSerializerErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(XmlSerializerErrors, AreRaisedToTheCaller)
{
    TGridSetting setting;
    const QString xml = QString::fromUtf8(GetParam().xml);
    if (GetParam().xmlError)
        EXPECT_THROW(TXmlSerializer::FromXML(setting, xml), EXmlError);
    else
        EXPECT_THROW(TXmlSerializer::FromXML(setting, xml), EConvertError);
}

// The first two rows are not well-formed XML; the rest are, but hold a value that does not fit.
// Several stand just past a limit: 2147483648 is one above the largest int, 256 one above a byte
// and 65536 one above a 16-bit character. The last row shows that a fault inside a nested object
// reaches the caller as well.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlSerializerErrors,
    ::testing::Values(BadInput{"<TGridSetting Width=\"1\">", true},
                      BadInput{"not xml", true},
                      BadInput{"<TGridSetting Width=\"wide\"/>", false},
                      BadInput{"<TGridSetting Width=\"\"/>", false},
                      BadInput{"<TGridSetting Width=\"2147483648\"/>", false},
                      BadInput{"<TGridSetting Align=\"3\"/>", false},
                      BadInput{"<TGridSetting Align=\"-1\"/>", false},
                      BadInput{"<TGridSetting ShowHeader=\"2\"/>", false},
                      BadInput{"<TGridSetting Days=\"256\"/>", false},
                      BadInput{"<TGridSetting Separator=\"65536\"/>", false},
                      BadInput{"<TGridSetting Big=\"1e3\"/>", false},
                      BadInput{"<TGridSetting><Font Size=\"x\"/></TGridSetting>", false}));

TEST(XmlSerializer, TextThatXmlCannotHoldIsRefusedWhenWriting)
{
    TGridSetting setting;
    // XML 1.0 has no way to hold U+0007, not even as a character reference, so writing must fail
    // instead of producing text that cannot be read back.
    setting.title = QStringLiteral("bell\a");
    EXPECT_THROW(TXmlSerializer::ToXML(setting), EXmlError);
    setting.title = QString(QChar(0xD800)); // a lone surrogate
    EXPECT_THROW(TXmlSerializer::ToXML(setting), EXmlError);
}

// ---------------------------------------------------------------------------

TEST(TypInfo, ItemsGiveTypedAccessAndAssertTheKind)
{
    TGridSetting setting;
    // The filter leaves out Big, Ratio, Title and both fonts. A 64-bit integer is a kind of its
    // own and does not count as an ordinal.
    TPublishedPropIterator it(&setting, tkOrdinals);
    QStringList names;
    for (; !it.IsDone(); it.Next())
        names.append(it.Current().Name());
    EXPECT_EQ(names, (QStringList{"Version", "Width", "ShowHeader", "Align", "Days", "Separator"}));
    // Caught by hand because the message is checked too, and only its beginning, since the line
    // number in it moves with the source.
    try {
        it.Current();
        FAIL() << "a finished iterator was read";
    } catch (const EAssertionFailed &e) {
        EXPECT_TRUE(e.Message().startsWith("Assertion failure (ycTypInfo, line ")) << e.what();
    }
    // Starts the finished iterator again; one step past Version then stands on Width.
    it.First();
    it.Next();
    TPublishedPropItem &width = it.Current();
    width.SetOrdValue(42);
    EXPECT_EQ(setting.Width(), 42);
    EXPECT_THROW(width.GetFloatValue(), EAssertionFailed);
    EXPECT_THROW(width.GetStrValue(), EAssertionFailed);
    EXPECT_THROW(width.GetInt64Value(), EAssertionFailed);
    EXPECT_THROW(width.GetObjectValue(), EAssertionFailed);
    // "version" clashes with the inherited "Version", so the check for duplicates ignores case and
    // covers the parent's names.
    EXPECT_THROW(TPropertyTable::Of<TBaseSetting>("T", &TBaseSetting::ClassProperties())
                     .Integer("version", &TBaseSetting::version),
                 EAssertionFailed); // a name twice
}

TEST(TypInfo, LookUpsSearchNestedObjectsDepthFirst)
{
    TGridSetting setting;
    // Gives the two fonts different names, so that the search for "NAME" below reveals which of
    // them it found.
    setting.headerFont->name = "Header";
    TFontSetting *font = nullptr;
    EXPECT_TRUE(TTypInfoUtils::GetObjectProp(&setting, "headerfont", font));
    EXPECT_EQ(font, setting.headerFont.get());
    TColumnSetting *column = nullptr;
    EXPECT_FALSE(TTypInfoUtils::GetObjectProp(&setting, "Font", column)); // another class
    EXPECT_EQ(column, nullptr);

    QString text;
    EXPECT_TRUE(TTypInfoUtils::GetStrProp(&setting, "NAME", text));
    EXPECT_EQ(text, "Sans"); // Font comes before HeaderFont
    EXPECT_FALSE(TTypInfoUtils::GetStrProp(&setting, "Missing", text));

    // The default passed is the opposite of the stored value, so the result can only come from the
    // property.
    EXPECT_TRUE(TTypInfoUtils::GetBoolProp(&setting, "showheader", false));
    EXPECT_TRUE(TTypInfoUtils::GetBoolProp(&setting, "Width", true)); // not a Boolean: the default
    EXPECT_FALSE(TTypInfoUtils::GetBoolProp(&setting, "Missing", false));
}

} // namespace
// Prints the XML of a changed setting for reading by eye; it checks nothing.
TEST(Dump, Dump) { TGridSetting s; Change(s); printf("%s\n", qPrintable(TXmlSerializer::ToXML(s))); }
