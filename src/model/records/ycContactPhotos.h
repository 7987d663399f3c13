#pragma once
// The photos of a contact: file paths with a comment each, in display order.
// The data file keeps only the paths; the pictures stay where the user keeps
// them.

#include "util/ycObjectList.h"

#include <QImage>
#include <QSize>
#include <QString>

class TContactPhotos;

class TContactPhoto
{
public:
    TContactPhoto(TContactPhotos *owner, QString filePath, QString comment = {});
    virtual ~TContactPhoto() = default;

    TContactPhotos *GetOwner() const { return m_owner; }
    const QString &GetFilePath() const { return m_filePath; }
    const QString &GetComment() const { return m_comment; }
    // A different text (case counts) marks the list modified.
    void SetComment(const QString &comment);
    // The extension of the path without its dot; empty when it has none.
    QString GetPhotoType() const;
    static QString PhotoTypeOf(const QString &filePath);

    // The picture from the file: JPEG through libjpeg, other formats through
    // Qt's readers. With a bounding size a large JPEG is read reduced. Raises
    // Exception when the file is missing or cannot be read as a picture.
    QImage LoadPicture(const QSize &bounding = QSize()) const;

private:
    friend class TContactPhotos;
    TContactPhotos *m_owner;
    QString m_filePath;
    QString m_comment;
};

class TContactPhotos : public TycObjectListEx<TContactPhoto>
{
    using Base = TycObjectListEx<TContactPhoto>;

public:
    TContactPhotos() : Base(true) {}

    // Appends a new photo of that path and returns it.
    TContactPhoto *Add(const QString &filePath, const QString &comment = {});
    int Add(TContactPhoto *photo) override;
    TContactPhoto *CloneItem(int index) const override;
};
