#include "ImagesForm.h"

#include "ImagesStore.h"
#include "util/ycException.h"

#include <QCoreApplication>
#include <QPointer>

TImagesForm *TImagesForm::Instance()
{
    static QPointer<TImagesForm> instance;
    if (!instance) {
        YC_ASSERT(QCoreApplication::instance() != nullptr);
        instance = new TImagesForm(QCoreApplication::instance());
    }
    return instance;
}

TImagesForm::TImagesForm(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ImagesForm"));
    Fill(m_smallMain);
    Fill(m_navBarImages);
    Fill(m_navBarSmallImages);
}

// Indexes without a fixed picture hold a transparent one, so every fixed
// index lands where the rest of the program expects it.
void TImagesForm::Fill(TycImageList &list)
{
    for (int index = 0; index < TImagesStore::ImageCount(); ++index)
        list.Add(TImagesStore::Image(index, list.Size().width()));
}
