/*
 * Checks that image numbers used as plain integers elsewhere agree with what TImagesStore draws.
 * One test compares the record class table with the store's index functions, two more pin the
 * diary icon mapping and which indexes have a picture, and the last checks that the lists of
 * TImagesForm follow the same numbering at their own sizes. HasInk ties the picture checks
 * together by telling a drawn pixmap from a blank one.
 */
#include "Contact.h"
#include "images/ImagesForm.h"
#include "images/ImagesStore.h"
#include "ycDiaryUtils.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The record classes carry their image numbers in their own table; the tree,
// grid and menus find the pictures through the store, so both must agree.
TEST(ImagesStore, RecordClassesUseTheStoresIndexes)
{
    const QHash<QString, int> expected = {
        {QStringLiteral("TContact"), TImagesStore::ContactImageIndex()},
        {QStringLiteral("TEvent"), TImagesStore::EventImageIndex()},
        {QStringLiteral("TTask"), TImagesStore::TaskImageIndex()},
        {QStringLiteral("TDiary"), TImagesStore::DiaryImageIndex()},
        {QStringLiteral("TStickyNote"), TImagesStore::StickyNoteImageIndex()},
        {QStringLiteral("TNote"), TImagesStore::NoteImageIndex()},
        {QStringLiteral("TPassword"), TImagesStore::PasswordImageIndex()},
        {QStringLiteral("TSoftRegCode"), TImagesStore::SoftRegCodeImageIndex()},
        {QStringLiteral("TEmailAccount"), TImagesStore::EmailAccountImageIndex()},
        {QStringLiteral("TFTPAccount"), TImagesStore::FTPAccountImageIndex()},
        {QStringLiteral("TFavoriteURL"), TImagesStore::FavoriteURLImageIndex()},
    };
    // Equal sizes make a record class added without a row here fail, which the lookups below would
    // report only from the other side.
    ASSERT_EQ(TInfoClass::Descriptions().size(), size_t(expected.size()));
    for (const TInfoClassDescription &d : TInfoClass::Descriptions()) {
        const QString name = QString::fromLatin1(d.className);
        // Has to stop the test: operator[] on a const QHash gives 0 for a missing name, which
        // would then be compared as if it were a real index.
        ASSERT_TRUE(expected.contains(name)) << d.className;
        EXPECT_EQ(d.typeImage, expected[name]) << d.className;
        EXPECT_EQ(d.allRecordsImage, expected[name]) << d.className;
        EXPECT_EQ(d.allRecordsSelectedImage, expected[name]) << d.className;
    }

    // The folder and deleted-records images are read through TContact alone; the loop above covers
    // just the images that differ by class.
    const TInfoClass &contact = TContact::StaticInfoClass();
    EXPECT_EQ(contact.GetFolderImageIndex(), TImagesStore::FolderImageIndex());
    EXPECT_EQ(contact.GetFolderSelectedImageIndex(), TImagesStore::FolderSelectedImageIndex());
    EXPECT_EQ(contact.GetRootFolderImageIndex(), TImagesStore::RootFolderImageIndex());
    EXPECT_EQ(contact.GetRootFolderSelectedImageIndex(), TImagesStore::RootFolderSelectedImageIndex());
    EXPECT_EQ(contact.GetDeletedRecordsImageIndex(), TImagesStore::DeletedRecordsImageIndex());
    EXPECT_EQ(contact.GetDeletedRecordsSelectedImageIndex(), TImagesStore::DeletedRecordsSelectedImageIndex());
}

TEST(ImagesStore, DiaryIconKindsMapAboveFiftyTwo)
{
    const struct
    {
        // Kinds 1 to 11 map to kind + 52, so 6 gives 58; the neighbours 0 and 12, and a negative
        // kind, give -1.
        int kind;
        int index;
    } cases[] = {{1, 53}, {6, 58}, {11, 63}, {0, -1}, {12, -1}, {-1, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(TImagesStore::DiaryIconKindImageIndex(c.kind), c.index) << c.kind;
}

// True as soon as one pixel is not fully transparent. A null pixmap becomes an image of height 0,
// so the loops are skipped and it counts as blank.
bool HasInk(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// Every index some other part of the program asks for shows a picture; a
// blank one would leave a hole in a tree or a menu.
TEST(ImagesStore, EveryFixedIndexHasAPicture)
{
    QList<int> fixed = {18, 19, 20, 21, 24, 25, 26, 27, 35, 36, 37, 39, 43, 44, 45, 46, 47, 48, 64, 65, 66, 67, 68};
    for (int kind = 1; kind <= 11; ++kind)
        fixed.append(TImagesStore::DiaryIconKindImageIndex(kind));
    // Runs from -1 to ImageCount() inclusive, so one index beyond each end must also come back
    // without a picture, as must gaps such as 22.
    for (int index = -1; index <= TImagesStore::ImageCount(); ++index) {
        const bool isFixed = fixed.contains(index);
        EXPECT_EQ(TImagesStore::HasImage(index), isFixed) << index;
        EXPECT_EQ(HasInk(TImagesStore::Image(index, 16)), isFixed) << index;
        EXPECT_EQ(TImagesStore::Icon(index).isNull(), !isFixed) << index;
    }
}

TEST(ImagesForm, ListsHoldEveryIndexAtTheirSize)
{
    TImagesForm *form = TImagesForm::Instance();
    EXPECT_EQ(form, TImagesForm::Instance());
    const struct
    {
        const TycImageList &list;
        int size;
    } lists[] = {{form->ilSmallMain(), 16}, {form->ilNavBarImages(), 24}, {form->ilNavBarSmallImages(), 16}};
    for (const auto &l : lists) {
        EXPECT_EQ(l.list.Count(), TImagesStore::ImageCount());
        EXPECT_EQ(l.list.Image(TImagesStore::OptionsPageImageIndex()).size(), QSize(l.size, l.size));
        EXPECT_TRUE(HasInk(l.list.Image(TImagesStore::LowPriorityImageIndex())));
        // Index 0 is blank yet still takes a place in the list, which keeps list positions equal
        // to store indexes.
        EXPECT_FALSE(HasInk(l.list.Image(0)));
    }
}

} // namespace
