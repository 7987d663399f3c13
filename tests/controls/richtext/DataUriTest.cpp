// Pictures that come within HTML as data: URIs, as pictures copied from a
// web page or a mail often do: read as a browser reads them, and kept as
// pictures of the note when they are pictures.
#include "NoteHtmlInput.h"
#include "PictureBytes.h"
#include "richtext/ycRichDataUri.h"
#include "richtext/ycRichTextDocument.h"

#include <QTextBlock>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct TUriCase
{
    const char *name;
    QByteArray uri;
    std::optional<QByteArray> bytes;
};

class DataUri : public ::testing::TestWithParam<TUriCase>
{
};

QByteArray Base64(const QByteArray &bytes)
{
    return bytes.toBase64();
}

} // namespace

TEST_P(DataUri, ReadsAsABrowserReadsIt)
{
    EXPECT_EQ(TycDataUri::Bytes(GetParam().uri), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Uris, DataUri,
    ::testing::Values(TUriCase{"base64", "data:image/png;base64," + Base64("picture bytes"), "picture bytes"},
                      TUriCase{"spaced_unpadded_upper_case", " DATA:image/png;BASE64,cGljd\nHVyZSBi eXRlcw ",
                               "picture bytes"},
                      TUriCase{"percent_encoded", "data:text/plain,a%20b%3C", "a b<"},
                      TUriCase{"base64_percent_encoded", "data:;base64,cGljdHVyZSBieXRlcw%3D%3D", "picture bytes"},
                      TUriCase{"bad_base64", "data:image/png;base64,@@@@", std::nullopt},
                      TUriCase{"no_comma", "data:image/png;base64", std::nullopt},
                      TUriCase{"other_scheme", "https://example.org/a.png", std::nullopt}),
    [](const ::testing::TestParamInfo<TUriCase> &info) { return std::string(info.param.name); });

namespace {

QStringList PictureNames(const QTextDocument &document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    return names;
}

} // namespace

// A picture is kept under the name of its bytes, once however often it
// shows; bytes that are no picture stay as written and show the
// placeholder, and the note has no picture of them.
TEST(DataUriPictures, AreKeptAsTheNotesOwnWhenTheyArePictures)
{
    const QString picture = QStringLiteral("<img src=\"data:image/png;base64,") +
        QString::fromLatin1(PngBytes(Qt::red).toBase64()) + QStringLiteral("\">");
    const QString broken = QStringLiteral("<img src=\"data:image/png;base64,AAAA\">");
    TycRichTextDocument document;
    OpenAsStoredNote(document, QStringLiteral("<p>") + picture + picture + broken + QStringLiteral("</p>"));
    const QStringList names = PictureNames(document);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.at(0), names.at(1));
    EXPECT_TRUE(document.HasPicture(names.at(0)));
    EXPECT_EQ(document.Pictures().size(), 1);
    EXPECT_EQ(names.at(2), QStringLiteral("data:image/png;base64,AAAA"));
}
