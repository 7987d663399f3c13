// The Photos page of the contact editor: one photo of the contact at a time,
// its picture in a scroll box and its comment below.
#include "EditContactForm.h"

#include "ui_EditContactForm.h"

#include "Contact.h"
#include "DialogFactory.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QAction *MakeAction(QWidget *owner, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// Needs the form's widgets in place, since the toolbar goes into tsPhoto and lytPhoto. The window
// owns the actions and the page owns the toolbar, so Qt frees them. UpdatePhotoActions comes last
// because it uses all six actions.
void TEditContactForm::CreatePhotoActions()
{
    m_actPhotoPrev = MakeAction(this, "actPhotoPrev", tr("Previous"));
    m_actPhotoNext = MakeAction(this, "actPhotoNext", tr("Next"));
    m_actPhotoNew = MakeAction(this, "actPhotoNew", tr("Add"));
    m_actPhotoDel = MakeAction(this, "actPhotoDel", tr("Delete"));
    m_actPhotoBestSize = MakeAction(this, "actPhotoBestSize", tr("Best Fit"));
    m_actPhotoActualSize = MakeAction(this, "actPhotoActualSize", tr("Actual Size"));
    connect(m_actPhotoPrev, &QAction::triggered, this, &TEditContactForm::actPhotoPrevExecute);
    connect(m_actPhotoNext, &QAction::triggered, this, &TEditContactForm::actPhotoNextExecute);
    connect(m_actPhotoNew, &QAction::triggered, this, &TEditContactForm::actPhotoNewExecute);
    connect(m_actPhotoDel, &QAction::triggered, this, &TEditContactForm::actPhotoDelExecute);
    connect(m_actPhotoBestSize, &QAction::triggered, this, &TEditContactForm::actPhotoBestSizeExecute);
    connect(m_actPhotoActualSize, &QAction::triggered, this, &TEditContactForm::actPhotoActualSizeExecute);
    // The two sizes are a choice: the toolbar shows which one is on.
    auto *sizes = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so checking one size unchecks the other. Best Fit
    // starts checked to match m_actualSize, which starts false.
    for (QAction *action : {m_actPhotoBestSize, m_actPhotoActualSize}) {
        action->setCheckable(true);
        sizes->addAction(action);
    }
    m_actPhotoBestSize->setChecked(true);

    m_tbPhotos = new QToolBar(m_form->tsPhoto);
    m_tbPhotos->setObjectName(QStringLiteral("tbPhotos"));
    m_tbPhotos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tbPhotos->addActions({m_actPhotoPrev, m_actPhotoNext});
    m_tbPhotos->addSeparator();
    m_tbPhotos->addActions({m_actPhotoNew, m_actPhotoDel});
    m_tbPhotos->addSeparator();
    m_tbPhotos->addActions({m_actPhotoBestSize, m_actPhotoActualSize});
    m_form->lytPhoto->insertWidget(0, m_tbPhotos);

    m_form->imgPhoto->hide();
    // The viewport is watched rather than the scroll box, because its size is the one PlacePhoto
    // works with and it also changes when scroll bars come or go.
    m_form->sbPhoto->viewport()->installEventFilter(this);
    UpdatePhotoActions();
}

bool TEditContactForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form->sbPhoto->viewport() && event->type() == QEvent::Resize)
        sbPhotoResize();
    return TEditInfoBaseForm::eventFilter(watched, event);
}

// Null when no contact is bound. An m_photoIndex of 0 or more set by ShowPhoto implies a list
// existed then, which is why LoadPicture uses the result unchecked.
TContactPhotos *TEditContactForm::Photos() const
{
    TContact *contact = Contact();
    return contact ? &contact->GetPhotos() : nullptr;
}

void TEditContactForm::ShowPhoto(int index)
{
    const TContactPhotos *photos = Photos();
    // An index outside the list becomes -1, the state for no photo, so callers may pass the result
    // of a calculation. The steps below depend on their order: LoadPicture reads the index,
    // sbPhotoResize needs the new picture's size, and UpdatePhotoActions looks at both.
    m_photoIndex = photos && index >= 0 && index < photos->GetCount() ? index : -1;
    LoadPicture();
    m_form->edtPhotoComment->setText(m_photoIndex >= 0 ? photos->GetItem(m_photoIndex)->GetComment() : QString());
    m_form->edtPhotoComment->setModified(false);
    sbPhotoResize();
    UpdatePhotoActions();
}

// A missing file is a photo moved away since: it is simply not shown. A file
// that is not a picture, or too large a one, is reported; the rest of the
// contact stays usable.
void TEditContactForm::LoadPicture()
{
    // Cleared first, so that a missing file or a failed load leaves a null picture and the
    // previous photo does not stay on screen.
    m_picture = QImage();
    if (m_photoIndex >= 0) {
        const TContactPhoto *photo = Photos()->GetItem(m_photoIndex);
        if (QFileInfo(photo->GetFilePath()).isFile()) {
            try {
                m_picture = photo->LoadPicture();
            } catch (const Exception &error) {
                TMsgBoxUtils::ShowWarning(error.Message(), this);
            }
        }
    }
    m_form->imgPhoto->setPixmap(QPixmap::fromImage(m_picture));
}

// Marks the list modified only when the text differs.
void TEditContactForm::StorePhotoComment()
{
    // Call this before m_photoIndex moves or ShowPhoto refills the comment box, else the typed
    // text is lost or lands on another photo.
    TContactPhotos *photos = Photos();
    if (photos && m_photoIndex >= 0 && m_photoIndex < photos->GetCount())
        photos->GetItem(m_photoIndex)->SetComment(m_form->edtPhotoComment->text());
}

void TEditContactForm::UpdatePhotoActions()
{
    const TContactPhotos *photos = Photos();
    const int count = photos ? photos->GetCount() : 0;
    const bool valid = m_photoIndex >= 0 && m_photoIndex < count;
    m_actPhotoPrev->setEnabled(valid && m_photoIndex > 0);
    // Also works from -1: with photos in the list but none shown, 0 < count holds and Next leads
    // to the first one. With an empty list it is off.
    m_actPhotoNext->setEnabled(m_photoIndex + 1 < count);
    m_actPhotoNew->setEnabled(photos != nullptr);
    m_actPhotoDel->setEnabled(valid);
    const bool shown = IsPictureShown();
    m_actPhotoBestSize->setEnabled(shown);
    m_actPhotoActualSize->setEnabled(shown);
    // A photo whose file could not be shown still has its comment in the box, but greyed. Delete
    // depends on the index alone, so such an entry can still be removed.
    m_form->edtPhotoComment->setEnabled(shown);
    m_form->lblPhotoComment->setEnabled(shown);
}

TEditContactForm::TPhotoPlacement TEditContactForm::PlacePhoto(const QSize &picture, const QSize &box, bool actualSize)
{
    // A null picture has size 0 x 0 and ends here with an empty rectangle; this also keeps the
    // scaling below away from zero sizes.
    if (picture.isEmpty() || box.isEmpty())
        return {box, {}};
    if (!actualSize) {
        // Scales up as well as down. In a 200 x 200 box a 400 x 300 picture becomes 200 x 150 at
        // (0, 25), and a 100 x 50 one becomes 200 x 100 at (0, 50).
        const QSize fitted = picture.scaled(box, Qt::KeepAspectRatio);
        const QPoint offset((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2);
        return {box, QRect(offset, fitted)};
    }
    if (picture.width() <= box.width() && picture.height() <= box.height()) {
        const QPoint offset((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2);
        return {box, QRect(offset, picture)};
    }
    // One side too long is enough to get here: 300 x 100 in a 200 x 200 box gives an area of 300 x
    // 100 with the picture at its top left.
    return {picture, QRect(QPoint(0, 0), picture)};
}

void TEditContactForm::sbPhotoResize()
{
    QLabel *image = m_form->imgPhoto;
    image->setVisible(IsPictureShown());
    const QSize box = m_form->sbPhoto->viewport()->size();
    const TPhotoPlacement placement = PlacePhoto(m_picture.size(), box, m_actualSize);
    m_form->pnlPhoto->resize(placement.area);
    image->setGeometry(placement.picture);
}

void TEditContactForm::actPhotoPrevExecute()
{
    if (m_photoIndex <= 0)
        return;
    // Stored first, because ShowPhoto overwrites the comment box.
    StorePhotoComment();
    ShowPhoto(m_photoIndex - 1);
}

void TEditContactForm::actPhotoNextExecute()
{
    const TContactPhotos *photos = Photos();
    if (!photos || m_photoIndex + 1 >= photos->GetCount())
        return;
    StorePhotoComment();
    ShowPhoto(m_photoIndex + 1);
}

void TEditContactForm::actPhotoNewExecute()
{
    TContactPhotos *photos = Photos();
    if (!photos)
        return;
    // Done before the dialog opens, so the comment is stored even when the dialog is cancelled.
    StorePhotoComment();
    auto dialog = TDialogFactory::CreateOpenPictureDialog(this, QString());
    if (!dialog->Execute())
        return;
    photos->Add(dialog->FileName());
    ShowPhoto(photos->GetCount() - 1);
}

void TEditContactForm::actPhotoDelExecute()
{
    TContactPhotos *photos = Photos();
    if (!photos || m_photoIndex < 0 || m_photoIndex >= photos->GetCount())
        return;
    photos->Delete(m_photoIndex);
    // The same index now means the photo that followed. Deleting index 2 of three gives min(2, 1)
    // = 1, the new last one; deleting the only photo gives min(0, -1) = -1 and the box empties.
    ShowPhoto(qMin(m_photoIndex, photos->GetCount() - 1));
}

void TEditContactForm::actPhotoBestSizeExecute()
{
    m_actualSize = false;
    // setChecked does not emit triggered, so this cannot call itself; it keeps the toolbar right
    // when the method is called other than by a click.
    m_actPhotoBestSize->setChecked(true);
    sbPhotoResize();
}

void TEditContactForm::actPhotoActualSizeExecute()
{
    m_actualSize = true;
    m_actPhotoActualSize->setChecked(true);
    sbPhotoResize();
}
