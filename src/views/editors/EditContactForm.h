#pragma once
// A contact in its editor window. One edit box stands for a group of columns
// (phones, e-mails, web pages, IM addresses), chosen with the selector beside
// it; the name boxes follow the user's name-entry options; the Photos page
// steps through the contact's pictures. A closed window stays hidden for the
// next contact.

#include "EditInfoBaseForm.h"

#include <QImage>
#include <memory>
#include <span>
#include <vector>

namespace Ui {
class EditContactForm;
}

class QComboBox;
class TycDBDateEdit;
class QToolBar;
class TContact;
class TContactPhotos;
class TFieldDataLink;
class TRegionManager;
class TycDBEdit;
struct TContactFieldChoice;

class TEditContactForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditContactForm();
    ~TEditContactForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditContactForm &Form() const { return *m_form; }

    // The name-entry option as the editor reads it: a value the program
    // does not know (a hand-edited settings file) counts as first and last
    // name.
    static int EnterContactNameKind();

    // Where a picture goes in the photo box: the size of the scrolled area
    // and the picture's rectangle in it. Best fit scales it into the box
    // keeping its aspect ratio; at actual size it is centred when it fits
    // both ways, else it starts at the top left and the box scrolls.
    struct TPhotoPlacement
    {
        QSize area;
        QRect picture;
    };
    static TPhotoPlacement PlacePhoto(const QSize &picture, const QSize &box, bool actualSize);

    // The photo shown, -1 none.
    int PhotoIndex() const { return m_photoIndex; }
    bool IsPictureShown() const { return !m_picture.isNull(); }

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    int GetMaxIdleForms() const override { return 1; }
    void SetupControls() override;
    QWidget *GetAllFieldsParent() const override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;
    void PrepareSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A selector, the box it re-binds and the columns it chooses from.
    struct TFieldGroup
    {
        QComboBox *selector;
        TycDBEdit *edit;
        std::span<const TContactFieldChoice> choices;
    };

    TContact *Contact() const;
    void ArrangeNameBoxes(int nameKind);
    void UseDefaultCountry();
    void SetIMCaptions();
    void ConnectGroup(const TFieldGroup &group);
    void BindGroup(const TFieldGroup &group);
    void SelectChoice(const TFieldGroup &group, int index);
    bool IsFilled(const QString &fieldName) const;
    int FirstFilled(const TFieldGroup &group, int fallback) const;
    void SelectStartingChoices();
    void WatchFields(const QStringList &fieldNames, void (TEditContactForm::*handler)());
    void FillFullNameChoices();
    void FillTitleChoices();
    void OptionsChanged(quint8 kinds);
    int AddressType() const;
    QString AddressText(const char *fieldName) const;
    void ShowMailingAddress();
    void FillStates();
    void FillCities();
    void AddressPlaceChanged();
    void FillZipcode();

    void ShowGender();
    void ShowRemindChoices();
    void PersonChoseDate(const TycDBDateEdit *edit);
    void cboGenderPropertiesChange(int index);
    void cboAddressTypePropertiesChange();
    void chkIsMailingAddressPropertiesChange(bool checked);

    void edtEmailPropertiesButtonClick();
    void edtWebPagePropertiesButtonClick();

    // The recent-values lists of salutation, company, position and department.
    struct TRecentList
    {
        QComboBox *box;
        QString listName;
    };
    void LoadRecentLists();
    void SaveRecentLists() const;
    static void JoinRecentList(QComboBox *box);

    // Photos (EditContactPhotos.cpp).
    void CreatePhotoActions();
    TContactPhotos *Photos() const;
    void ShowPhoto(int index);
    void LoadPicture();
    void StorePhotoComment();
    void UpdatePhotoActions();
    void sbPhotoResize();
    void actPhotoPrevExecute();
    void actPhotoNextExecute();
    void actPhotoNewExecute();
    void actPhotoDelExecute();
    void actPhotoBestSizeExecute();
    void actPhotoActualSizeExecute();

    std::unique_ptr<Ui::EditContactForm> m_form;
    TFieldGroup m_businessPhones;
    TFieldGroup m_homePhones;
    TFieldGroup m_faxes;
    TFieldGroup m_mobiles;
    TFieldGroup m_emails;
    TFieldGroup m_webPages;
    TFieldGroup m_instantMessengers;
    // Freed with the form's own part, before the base drops the record and
    // would make them refill boxes that are gone.
    std::vector<TFieldDataLink *> m_fieldWatches;
    TFieldDataLink *m_mailingLink = nullptr;
    TFieldDataLink *m_zipcodeWriter = nullptr;
    TFieldDataLink *m_genderLink = nullptr;
    std::unique_ptr<TRegionManager> m_regions;
    std::vector<TRecentList> m_recentLists;
    QToolBar *m_tbPhotos = nullptr;
    QAction *m_actPhotoPrev = nullptr;
    QAction *m_actPhotoNext = nullptr;
    QAction *m_actPhotoNew = nullptr;
    QAction *m_actPhotoDel = nullptr;
    QAction *m_actPhotoBestSize = nullptr;
    QAction *m_actPhotoActualSize = nullptr;
    int m_photoIndex = -1;
    QImage m_picture;
    bool m_actualSize = false;
    // The record whose lists were filled; field news before that are its loading.
    const TInfoObject *m_shownRecord = nullptr;
};
