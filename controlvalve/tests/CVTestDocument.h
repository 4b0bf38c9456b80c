#pragma once

// The layer test document with the program's start run on the build's program folder (shipped databases,
// message catalogue, registrations).

#include "app/start/ProgramStart.h"
#include "calc/items/CalcMessage.h"
#include "controlvalve/tests/LayerTestDocument.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/ProgramSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Settings in a temporary store, the build's program folder, the program's start and its end.
class CVTest : public testing::Test, protected TProgramSandbox
{
protected:
    CVTest()
    {
        InitProgram();
        // The fixtures type their names in the dictionary's key language, German; the start follows the system.
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);
    }
    ~CVTest() override
    {
        DoneProgram();
        FreeMainOptions();
    }

    // A new document, reset and active, as a window gets it: every main-module item is shown (a result is
    // written only where it is used).
    std::unique_ptr<TTestCVDocument> NewDocument()
    {
        auto doc = std::make_unique<TTestCVDocument>();
        for (TCalcItem* item : doc->Main->CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
        doc->Storno();
        doc->SetActive(true);
        doc->CalcMessageContainer1()->SetActive(true);
        return doc;
    }
};

// A user's entry of a value in the basic unit.
inline void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// The numbers of the messages on the item, in the container's order.
inline std::vector<int> MessagesOn(const TCalcMessageContainer& container, const TCalcItem* item)
{
    std::vector<int> out;
    for (int i = 0; i < container.MessageCount(); ++i)
        if (container.MessageItem(i)->CalcItem() == item) out.push_back(container.MessageItem(i)->No());
    return out;
}

inline int CountOf(const TCalcMessageContainer& container, int number)
{
    int n = 0;
    for (int i = 0; i < container.MessageCount(); ++i)
        if (container.MessageItem(i)->No() == number) ++n;
    return n;
}
