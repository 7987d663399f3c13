/*
 * Keeps a contact's photos as file paths with comments and reads a picture from disk only when
 * LoadPicture is called. Both ways of adding end in the Add that takes a pointer, which makes the
 * list the photo's owner. A comment changed later finds the list through that owner and marks it
 * modified.
 */
#include "ycContactPhotos.h"

#include "util/ycException.h"
#include "ycJpegImage.h"
#include "util/ycPictureBudget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

TContactPhoto::TContactPhoto(TContactPhotos *owner, QString filePath, QString comment)
    : m_owner(owner), m_filePath(std::move(filePath)), m_comment(std::move(comment))
{
}

void TContactPhoto::SetComment(const QString &comment)
{
    if (comment == m_comment)
        return;
    m_comment = comment;
    if (m_owner)
        m_owner->SetModified(true);
}

QString TContactPhoto::GetPhotoType() const
{
    return PhotoTypeOf(m_filePath);
}

QString TContactPhoto::PhotoTypeOf(const QString &filePath)
{
    // A dot in a folder name is no extension; paths may come from Windows.
    const qsizetype dot = filePath.lastIndexOf(u'.');
    // In "photos.v2/face" the last dot is at 6 and the separator at 9, so the result is empty;
    // with neither present both are -1, and the strict comparison again gives empty.
    const qsizetype separator = qMax(filePath.lastIndexOf(u'/'), filePath.lastIndexOf(u'\\'));
    return dot > separator ? filePath.mid(dot + 1) : QString();
}

QImage TContactPhoto::LoadPicture(const QSize &bounding) const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("TContactPhoto", "Cannot open file \"%1\". %2")
                            .arg(m_filePath, file.errorString()));
    // The format is told from the bytes, not the extension, so a JPEG named .png still takes the
    // JPEG path. Only that path uses the bounding size.
    const QByteArray data = file.readAll();
    if (TJpegImage::IsJpeg(data))
        return TJpegImage::Decode(data, bounding);
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    return TPictureBudget::Read(reader, m_filePath);
}

TContactPhoto *TContactPhotos::Add(const QString &filePath, const QString &comment)
{
    auto *photo = new TContactPhoto(this, filePath, comment);
    Add(photo);
    return photo;
}

int TContactPhotos::Add(TContactPhoto *photo)
{
    YC_ASSERT(photo != nullptr);
    // A clone arrives without an owner; unless it is set here, a later SetComment would leave the
    // list unmarked.
    photo->m_owner = this;
    return Base::Add(photo);
}

// A copied contact shows the same pictures with the same comments.
TContactPhoto *TContactPhotos::CloneItem(int index) const
{
    const TContactPhoto *source = GetItem(index);
    return new TContactPhoto(nullptr, source->GetFilePath(), source->GetComment());
}
