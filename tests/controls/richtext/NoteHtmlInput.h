#pragma once
// The two ways HTML reaches a note's editor: opened as the note's stored body,
// or pasted from the clipboard.

#include "richtext/ycDBRichViewEditFrame.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichViewEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

// Into the editor's frame, or into a document of its own.
template <typename Target>
void OpenAsStoredNote(Target &target, const QString &html)
{
    ASSERT_EQ(target.LoadBlob(TycRichDocContainer::Write(html, {})), TycRichDocStatus::Document);
}

inline void PasteHtml(TycDBRichViewEditFrame &frame, const QString &html)
{
    auto *data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
    frame.Editor()->paste();
}
