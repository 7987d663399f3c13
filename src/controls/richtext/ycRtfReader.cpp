#include "ycRtfReader.h"

#include "ycRichTableCost.h"

#include "util/ycException.h"
#include "ycRichHtmlBounds.h"
#include "ycRichTableCommands.h"
#include "ycRichTextDocument.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Tables come in no larger than the editor's own table commands make them.
constexpr int MaxTableSize = TycRichTableCommands::MaxRowsOrColumns;
// Cells one file may make, in all its tables together: one row definition
// serves every row after it, so ten bytes ("\\cell\\row") make a row of a
// hundred cells, and a table is started again after any paragraph. Each
// cell costs its frame and its layout however little it holds.
constexpr int MaxCells = MaxTableSize * MaxTableSize;

[[noreturn]] void Invalid()
{
    throw Exception(QStringLiteral("Invalid file format."));
}

enum class TDest { Text, FontTable, ColorTable, Picture, Skip };

struct TGroupState
{
    TDest dest = TDest::Text;
    QTextCharFormat chars;
    QTextBlockFormat block;
    int unicodeSkip = 1;
    int font = -1;
    bool inTable = false;
};

// Code page of a font charset, where one is given.
QByteArray CharsetCodec(int charset)
{
    switch (charset) {
    case 128: return QByteArrayLiteral("Shift_JIS");
    case 129: return QByteArrayLiteral("windows-949");
    case 134: return QByteArrayLiteral("GBK");
    case 136: return QByteArrayLiteral("Big5");
    case 161: return QByteArrayLiteral("windows-1253");
    case 162: return QByteArrayLiteral("windows-1254");
    case 204: return QByteArrayLiteral("windows-1251");
    case 238: return QByteArrayLiteral("windows-1250");
    default: return QByteArray();
    }
}

QByteArray CodePageCodec(int codePage)
{
    if (codePage == 936)
        return QByteArrayLiteral("GBK");
    if (codePage == 950)
        return QByteArrayLiteral("Big5");
    if (codePage == 932)
        return QByteArrayLiteral("Shift_JIS");
    return "windows-" + QByteArray::number(codePage);
}

bool IsSkippedDestination(const QByteArray &word)
{
    static const QByteArray words[] = {"stylesheet", "info", "header", "footer", "headerl", "headerr", "footerl",
                                       "footerr", "footnote", "fldinst", "object", "themedata", "colorschememapping",
                                       "datastore", "latentstyles", "listtable", "listoverridetable", "rsidtbl",
                                       "generator", "xmlnstbl", "mmathPr", "pgdsctbl", "filetbl", "revtbl",
                                       "nonshppict", "listtext", "pntext", "bkmkstart", "bkmkend"};
    for (const QByteArray &w : words) {
        if (w == word)
            return true;
    }
    return false;
}

} // namespace

class TycRtfReader::TParser
{
public:
    TParser(TycRichTextDocument &target, const QByteArray &rtf, const TycHtmlContext &context)
        : m_target(target)
        , m_data(rtf)
        , m_cursor(&m_scratch)
        , m_cellsLeft(CellsAt(context))
    {
    }

    QTextDocumentFragment Run()
    {
        if (!m_data.startsWith("{\\rtf"))
            Invalid();
        // Outside an edit block every insertion lays out its whole paragraph
        // again to place the cursor, which makes a long paragraph quadratic.
        m_scratch.setUndoRedoEnabled(false);
        QTextCursor edit(&m_scratch);
        edit.beginEditBlock();
        while (m_pos < m_data.size()) {
            const char c = m_data.at(m_pos++);
            if (c == '{')
                Push();
            else if (c == '}')
                Pop();
            else if (c == '\\')
                Control();
            else if (c != '\r' && c != '\n')
                Byte(c);
            if (m_stack.empty())
                break;
        }
        if (!m_stack.empty())
            Invalid(); // truncated
        Flush();
        edit.endEditBlock();
        QTextCursor all(&m_scratch);
        all.select(QTextCursor::Document);
        return QTextDocumentFragment(all);
    }

private:
    // A table nested in the tables around the insertion point is laid out
    // as often as the cell around it, within what the note's tables leave.
    static int CellsAt(const TycHtmlContext &context)
    {
        if (context.tableDepth + 1 > TycRichHtmlBounds::MaxTableDepth)
            return 0;
        const qsizetype room = std::max<qsizetype>(TycRichHtmlBounds::MaxTableCost - context.spent, 0);
        const qsizetype perCell = TycRichTableCost::Times(std::max<qsizetype>(context.weight, 1), TycRichHtmlBounds::CellCost);
        return int(std::min<qsizetype>(MaxCells, room / perCell));
    }

    TGroupState &State() { return m_stack.back(); }

    void Push()
    {
        Flush();
        if (m_stack.size() >= size_t(MaxDepth))
            Invalid();
        m_stack.push_back(m_stack.empty() ? TGroupState() : State());
        if (m_stack.size() == 1)
            m_stack.back().chars.setFontPointSize(12);
    }

    void Pop()
    {
        if (m_stack.empty())
            Invalid();
        Flush();
        const TDest dest = State().dest;
        if (dest == TDest::Picture && (m_stack.size() < 2 || m_stack[m_stack.size() - 2].dest != TDest::Picture))
            EndPicture();
        m_stack.pop_back();
    }

    QByteArray Codec() const
    {
        const QByteArray font = m_fontCodecs.value(m_stack.back().font);
        return font.isEmpty() ? m_codec : font;
    }

    void Byte(char c)
    {
        if (m_skipFallback > 0) {
            --m_skipFallback;
            return;
        }
        switch (State().dest) {
        case TDest::Text:
            m_pending.append(c);
            break;
        case TDest::FontTable:
            FontTableByte(c);
            break;
        case TDest::ColorTable:
            if (c == ';') {
                m_colors.append(m_color);
                m_color = QColor();
            }
            break;
        case TDest::Picture:
            m_hex.append(c);
            break;
        case TDest::Skip:
            break;
        }
    }

    void FontTableByte(char c)
    {
        if (c == ';') {
            m_fontNames.insert(m_tableFont, QString::fromLatin1(m_fontName).trimmed());
            m_fontName.clear();
        } else {
            m_fontName.append(c);
        }
    }

    // Bytes in the current code page become text of the run being read.
    void DecodePending()
    {
        if (m_pending.isEmpty())
            return;
        const QByteArray codec = Codec();
        QStringDecoder decoder(codec.isEmpty() ? "windows-1252" : codec.constData());
        m_text += decoder.isValid() ? decoder.decode(m_pending) : QString::fromLatin1(m_pending);
        m_pending.clear();
    }

    // Inserts the run read so far in the format it was read in; called
    // before anything changes that format or where the text goes.
    void Flush()
    {
        DecodePending();
        if (m_text.isEmpty())
            return;
        EnterInsertPosition();
        m_cursor.insertText(m_text, State().chars);
        m_text.clear();
    }

    void Control()
    {
        if (m_pos >= m_data.size())
            Invalid();
        const char c = m_data.at(m_pos);
        if (!std::isalpha(uchar(c))) {
            ++m_pos;
            Symbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && std::isalpha(uchar(m_data.at(m_pos))))
            ++m_pos;
        const QByteArray word = m_data.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        ReadParam(hasParam, param);
        if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
            ++m_pos;
        Word(word, hasParam, param);
    }

    void ReadParam(bool &hasParam, int &param)
    {
        const qsizetype start = m_pos;
        if (m_pos < m_data.size() && m_data.at(m_pos) == '-')
            ++m_pos;
        while (m_pos < m_data.size() && std::isdigit(uchar(m_data.at(m_pos))) && m_pos - start < 11)
            ++m_pos;
        if (m_pos > start && !(m_pos - start == 1 && m_data.at(start) == '-')) {
            hasParam = true;
            param = int(std::clamp<qint64>(m_data.mid(start, m_pos - start).toLongLong(), INT_MIN, INT_MAX));
        }
    }

    void Symbol(char c)
    {
        switch (c) {
        case '\'': {
            if (m_data.size() - m_pos < 2)
                Invalid();
            bool ok = false;
            const int value = m_data.mid(m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            if (!ok)
                Invalid();
            Byte(char(value));
            break;
        }
        case '*':
            if (State().dest == TDest::Text)
                State().dest = TDest::Skip;
            break;
        case '~':
            Unicode(0xA0);
            break;
        case '{':
        case '}':
        case '\\':
            Byte(c);
            break;
        case '\n':
        case '\r':
            ParagraphWord("par", 0); // a backslash ending a line breaks the paragraph
            break;
        default:
            break;
        }
    }

    void Unicode(int code)
    {
        if (State().dest != TDest::Text)
            return;
        DecodePending();
        m_text += QChar(char16_t(code));
    }

    void Word(const QByteArray &word, bool hasParam, int param)
    {
        if (CharacterWord(word, hasParam, param) || ParagraphWord(word, param) || TableWord(word, param))
            return;
        if (word == "u") {
            Unicode(param < 0 ? param + 65536 : param);
            m_skipFallback = State().unicodeSkip;
        } else if (word == "uc") {
            State().unicodeSkip = qBound(0, param, 8);
        } else if (word == "ansicpg") {
            DecodePending();
            m_codec = CodePageCodec(param);
        } else if (word == "fonttbl") {
            State().dest = TDest::FontTable;
        } else if (word == "colortbl") {
            State().dest = TDest::ColorTable;
        } else if (word == "pict") {
            State().dest = TDest::Picture;
            m_hex.clear();
            m_picFormat.clear();
            m_picSize = QSize();
        } else if (State().dest == TDest::Picture) {
            PictureWord(word, param);
        } else if (State().dest == TDest::ColorTable) {
            ColorWord(word, param);
        } else if (word == "bin") {
            Binary(param);
        } else if (IsSkippedDestination(word)) {
            State().dest = TDest::Skip;
        }
    }

    static bool IsCharacterWord(const QByteArray &word)
    {
        static const QByteArray words[] = {"b",          "i",  "ul", "ulnone",    "strike", "fs", "super",   "sub",
                                           "nosupersub", "cf", "cb", "highlight", "plain",  "f",  "fcharset"};
        return std::find(std::begin(words), std::end(words), word) != std::end(words);
    }

    bool CharacterWord(const QByteArray &word, bool hasParam, int param)
    {
        if (!IsCharacterWord(word))
            return false;
        Flush(); // the text read so far keeps the format it was read in
        QTextCharFormat &chars = State().chars;
        const bool on = !hasParam || param != 0;
        if (word == "b")
            chars.setFontWeight(on ? QFont::Bold : QFont::Normal);
        else if (word == "i")
            chars.setFontItalic(on);
        else if (word == "ul")
            chars.setFontUnderline(on);
        else if (word == "ulnone")
            chars.setFontUnderline(false);
        else if (word == "strike")
            chars.setFontStrikeOut(on);
        else if (word == "fs" && param > 0)
            chars.setFontPointSize(qBound(1, param / 2, 1638));
        else if (word == "super")
            chars.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (word == "sub")
            chars.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (word == "nosupersub")
            chars.setVerticalAlignment(QTextCharFormat::AlignNormal);
        else if (word == "cf")
            SetColor(param, true);
        else if (word == "cb" || word == "highlight")
            SetColor(param, false);
        else if (word == "plain")
            chars = QTextCharFormat();
        else if (word == "f")
            FontWord(param);
        else if (word == "fcharset" && State().dest == TDest::FontTable)
            m_fontCodecs.insert(m_tableFont, CharsetCodec(param));
        return true;
    }

    void FontWord(int index)
    {
        if (State().dest == TDest::FontTable) {
            m_tableFont = index;
            return;
        }
        Flush();
        State().font = index;
        const QString name = m_fontNames.value(index);
        if (!name.isEmpty())
            State().chars.setFontFamilies({name});
    }

    void SetColor(int index, bool foreground)
    {
        if (index <= 0 || index >= m_colors.size() || !m_colors.at(index).isValid())
            return;
        if (foreground)
            State().chars.setForeground(m_colors.at(index));
        else
            State().chars.setBackground(m_colors.at(index));
    }

    void ColorWord(const QByteArray &word, int param)
    {
        if (!m_color.isValid())
            m_color = QColor(0, 0, 0);
        const int value = qBound(0, param, 255);
        if (word == "red")
            m_color.setRed(value);
        else if (word == "green")
            m_color.setGreen(value);
        else if (word == "blue")
            m_color.setBlue(value);
    }

    bool ParagraphWord(const QByteArray &word, int param)
    {
        if (State().dest != TDest::Text)
            return false;
        QTextBlockFormat &block = State().block;
        if (word == "par") {
            Flush();
            EnterInsertPosition();
            m_cursor.insertBlock(block, State().chars);
        } else if (word == "pard") {
            Flush();
            block = QTextBlockFormat();
            State().inTable = false;
        } else if (word == "ql" || word == "qr" || word == "qc" || word == "qj") {
            block.setAlignment(word == "ql" ? Qt::AlignLeft : word == "qr" ? Qt::AlignRight
                               : word == "qc" ? Qt::AlignHCenter : Qt::AlignJustify);
            m_cursor.setBlockFormat(block);
        } else if (word == "li") {
            block.setLeftMargin(qBound(0, param / 15, 2000));
            m_cursor.setBlockFormat(block);
        } else if (word == "line") {
            Unicode(QChar::LineSeparator);
        } else if (word == "tab") {
            Unicode('\t');
        } else {
            return false;
        }
        return true;
    }

    // --- tables: a row definition (\trowd, \cellx) and cells ended by \cell
    bool TableWord(const QByteArray &word, int)
    {
        if (State().dest != TDest::Text)
            return false;
        if (word == "trowd") {
            m_defCells = 0;
        } else if (word == "cellx") {
            m_defCells = qMin(m_defCells + 1, MaxTableSize);
        } else if (word == "intbl") {
            State().inTable = true;
        } else if (word == "cell") {
            CellWord();
        } else if (word == "row") {
            if (m_rowOpen && !m_table)
                ParagraphWord("par", 0);
            Flush();
            m_rowOpen = false;
            m_cellEntered = false;
            m_cellShared = false;
            if (m_table)
                m_cursor = m_table->lastCursorPosition();
            m_cursor.movePosition(QTextCursor::NextCharacter);
        } else {
            return false;
        }
        return true;
    }

    // A cell mark outside a table marks nothing. Past the last column the
    // cells of a row share the last one; in a row read as text a tab ends
    // the cell.
    void CellWord()
    {
        if (!State().inTable)
            return;
        Flush();
        EnterTableCell();
        if (!m_table)
            Unicode('\t');
        m_cellColumn = qMin(m_cellColumn + 1, MaxTableSize - 1);
        m_cellEntered = false;
    }

    // Puts the cursor in the cell the text belongs to, making the table,
    // row or column it needs. A table grows to MaxTableSize rows and
    // columns; what lies beyond goes into the last row or column, after
    // what that cell holds, so nothing is lost and every row costs the same.
    void EnterTableCell()
    {
        if (!State().inTable) {
            if (m_table && !m_rowOpen) {
                m_table = nullptr;
                m_cellShared = false;
            }
            return;
        }
        if (!m_rowOpen)
            OpenRow();
        if (!m_table || m_cellEntered)
            return;
        if (m_cellColumn >= m_table->columns() && !Afford((m_cellColumn - m_table->columns() + 1) * m_table->rows()))
            m_cellColumn = m_table->columns() - 1;
        if (m_cellColumn >= m_table->columns())
            m_table->appendColumns(m_cellColumn - m_table->columns() + 1);
        const QTextTableCell cell = m_table->cellAt(m_table->rows() - 1, m_cellColumn);
        m_cursor = cell.lastCursorPosition();
        m_cellShared = cell.firstPosition() != cell.lastPosition();
        m_cellEntered = true;
    }

    // Once the file's cells are spent, a row of a new table is read as
    // text (m_table stays null) and a row of the table being read goes
    // into its last row.
    void OpenRow()
    {
        const int columns = qMax(1, m_defCells);
        if (!m_table) {
            if (Afford(columns)) {
                QTextTableFormat format;
                format.setCellSpacing(0);
                format.setBorder(1);
                m_table = m_cursor.insertTable(1, columns, format);
            }
        } else if (m_table->rows() < MaxTableSize && Afford(m_table->columns())) {
            m_table->appendRows(1);
        }
        m_rowOpen = true;
        m_cellColumn = 0;
        m_cellEntered = false;
    }

    // Whether `cells` more cells are within the file's budget; if so they
    // are taken from it.
    bool Afford(int cells)
    {
        if (cells > m_cellsLeft)
            return false;
        m_cellsLeft -= cells;
        return true;
    }

    // Before anything is put where the text goes: the cell it belongs to,
    // and in a cell already holding text from beyond the table's bounds, a
    // paragraph of its own.
    void EnterInsertPosition()
    {
        EnterTableCell();
        if (!m_cellShared)
            return;
        m_cellShared = false;
        m_cursor.insertBlock(State().block, State().chars);
    }

    // --- pictures
    void PictureWord(const QByteArray &word, int param)
    {
        if (word == "pngblip")
            m_picFormat = "png";
        else if (word == "jpegblip")
            m_picFormat = "jpeg";
        else if (word == "picwgoal")
            m_picSize.setWidth(param / 15);
        else if (word == "pichgoal")
            m_picSize.setHeight(param / 15);
        else if (word == "bin")
            Binary(param);
        else if (word != "picw" && word != "pich" && word != "picscalex" && word != "picscaley")
            if (word.endsWith("blip") || word == "wmetafile" || word == "emfblip")
                m_picFormat = "other";
    }

    void Binary(int length)
    {
        if (length < 0 || length > m_data.size() - m_pos)
            Invalid();
        if (State().dest == TDest::Picture)
            m_binary = m_data.mid(m_pos, length);
        m_pos += length;
    }

    void EndPicture()
    {
        if (m_picFormat != "png" && m_picFormat != "jpeg")
            return;
        const QByteArray bytes = m_binary.isEmpty() ? QByteArray::fromHex(m_hex) : m_binary;
        m_binary.clear();
        m_hex.clear();
        QString name;
        try {
            name = m_target.AddPicture(bytes);
        } catch (const Exception &) {
            return; // a picture that does not read is left out; the text still comes in
        }
        const TDest outer = m_stack.size() >= 2 ? m_stack[m_stack.size() - 2].dest : TDest::Skip;
        if (outer != TDest::Text)
            return;
        State().dest = TDest::Text;
        EnterInsertPosition();
        QTextImageFormat image;
        image.setName(name);
        if (m_picSize.width() > 0 && m_picSize.height() > 0) {
            image.setWidth(m_picSize.width());
            image.setHeight(m_picSize.height());
        }
        m_cursor.insertImage(image);
    }

    TycRichTextDocument &m_target;
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QTextDocument m_scratch;
    QTextCursor m_cursor;
    std::vector<TGroupState> m_stack;
    QByteArray m_pending; // bytes of the current run, not yet decoded
    QString m_text;       // the current run's text, not yet inserted
    QByteArray m_codec = "windows-1252";
    int m_skipFallback = 0;
    QHash<int, QString> m_fontNames;
    QHash<int, QByteArray> m_fontCodecs;
    int m_tableFont = 0;
    QByteArray m_fontName;
    QList<QColor> m_colors;
    QColor m_color;
    QByteArray m_hex;
    QByteArray m_binary;
    QByteArray m_picFormat;
    QSize m_picSize;
    QTextTable *m_table = nullptr;
    int m_defCells = 0;
    int m_cellsLeft;
    int m_cellColumn = 0;
    bool m_rowOpen = false;
    bool m_cellEntered = false;
    bool m_cellShared = false; // the cell entered holds text already
};

TycRtfReader::TycRtfReader(TycRichTextDocument &target, const TycHtmlContext &context)
    : m_target(target)
    , m_context(context)
{
}

TycRtfReader::~TycRtfReader() = default;

QTextDocumentFragment TycRtfReader::Read(const QByteArray &rtf)
{
    TParser parser(m_target, rtf, m_context);
    return parser.Run();
}
