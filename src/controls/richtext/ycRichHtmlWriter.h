#pragma once
// Writes a tree back as HTML in which every element is closed and nothing
// is misnested, so the document Qt builds is the tree, bounded on the way:
// elements past the depth give up their tags, style sheets keep the rules
// their budget affords, and tables are kept whole, kept for as many rows as
// their budget affords, or flattened into lines of text. Deciding starts at
// the outermost tables: a table kept is paid for with all it holds, and a
// table flattened leaves what it holds to be decided on its own, a level
// nearer the top where each layout costs half as much. Text is always
// written.

#include "ycRichHtmlTree.h"
#include "ycRichTablePlan.h"

#include <QByteArray>
#include <gumbo.h>
#include <functional>
#include <memory>
#include <vector>

class TycRichStyleBudget;
class TycRichStyleCensus;
class TycRichTableCost;

class TycRichHtmlWriter
{
public:
    TycRichHtmlWriter(const TycHtmlContext &context, TycHtmlBoundStats &stats);
    ~TycRichHtmlWriter();

    QByteArray Document(const GumboNode *document);
    // Whether a bound took anything out or changed it.
    bool Changed() const { return m_changed; }

private:
    // How tables are met: decided on, paid for with the table around them,
    // or written as lines (the content of rows joined into a cell).
    enum class TMode { Decide, Paid, Lines };

    void Note(int depth);
    void Head(const GumboNode *head);
    void Nodes(const GumboNode *parent);
    void Node(const GumboNode *node);
    void Element(const GumboNode *node);
    bool OutsideTable(const GumboNode *node, GumboTag tag);
    void Open(const GumboNode *node);
    void Close(const GumboNode *node);
    void Void(const GumboNode *node);
    void List(const GumboNode *list);
    void ListContent(const GumboNode *list, const GumboNode *parent, int &items,
                     std::vector<const GumboNode *> &carried);
    void Item(const GumboNode *item, const std::vector<const GumboNode *> &carried);
    bool IsItemWrapper(const GumboNode *node);
    void Carrying(const std::vector<const GumboNode *> &carried, const std::function<void()> &write);
    void Picture(const GumboNode *node);
    QByteArray StoredPicture(const GumboNode *picture);
    void Attributes(const GumboNode *node, bool spans = true);
    void Attribute(const GumboAttribute &attribute);
    void Class(const GumboAttribute &attribute);
    void Text(const char *text);
    void Escape(QByteArrayView text, bool attribute);
    void Style(const GumboNode *node);
    void Charge(qsizetype perLayout);

    void Table(const GumboNode *table);
    bool Affordable(const GumboNode *table, TycTablePlan &plan);
    void Flatten(const std::vector<GumboNode *> &before, const GumboNode *table);
    void FlattenRow(const GumboNode *row);
    void JoinCell(const GumboNode *cell);
    void BreakLine();
    void WriteTable(const GumboNode *table, const TycTablePlan &plan);
    void WriteRows(const TycTablePlan &plan);
    void WriteCell(const TycTablePlan::TCell &cell);

    TycRichStyleCensus &Census();
    TycRichTableCost &Costs();

    TycHtmlBoundStats &m_stats;
    std::function<QString(const QByteArray &)> m_takePicture;
    QByteArray m_source; // the name of the stored picture the <img> being written shows
    QByteArray m_out;
    bool m_changed = false;
    const GumboNode *m_document = nullptr;
    std::unique_ptr<TycRichStyleCensus> m_census;
    std::unique_ptr<TycRichStyleBudget> m_styles;
    std::unique_ptr<TycRichTableCost> m_costs;
    int m_depth = 0;
    int m_blockPictures = 0; // in the paragraph being written
    int m_tableDepth;
    qsizetype m_weight; // how often the current content is laid out
    TMode m_mode = TMode::Decide;
};
