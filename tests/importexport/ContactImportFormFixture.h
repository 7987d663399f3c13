#pragma once
// The contact import wizard on a fresh data file, offering the given fields
// as targets; message boxes are recorded instead of shown.

#include "EventTaskTestSupport.h"
#include "ImportForm.h"
#include "ycImportInfoHelper.h"
#include "util/ycMsgBoxRecorder.h"

#include <memory>

class ContactImportFormFixture : public EventTaskFileTest
{
protected:
    explicit ContactImportFormFixture(TFieldNameDisplayNamePairDynArray fields) : m_fields(std::move(fields)) {}
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        ImportHelperClassMap::RegisterDefaults();
        const TInfoClass &contacts = *TInfoClass::FindByClassName(QStringLiteral("TContact"));
        form = std::make_unique<TImportForm>(contacts.GetInfoTypeID(), RootFolderOf(contacts), m_fields);
    }
    void TearDown() override
    {
        form.reset();
        EventTaskFileTest::TearDown();
    }

    std::unique_ptr<TImportForm> form;
    TMsgBoxRecorder boxes;

private:
    TFieldNameDisplayNamePairDynArray m_fields;
};
