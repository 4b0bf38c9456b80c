#pragma once

// The program's start on the build's program folder (shipped databases, dictionary, registrations) in a
// temporary settings store, the German language, and the edition's fixture documents.

#include "app/edition/SCM3Tez.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcParameter.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/ProgramSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class EditionTest : public testing::Test, protected TProgramSandbox
{
protected:
    EditionTest()
    {
        InitProgram();
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);
        FStartMessages = MessageTexts();
        // What the tests see starts here; the start's own messages are the start test's.
        FScript = TScriptedUiService();
    }
    ~EditionTest() override
    {
        DoneProgram();
        FreeMainOptions();
    }

    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> texts;
        for (const auto& call : FScript.MessageCalls()) texts.push_back(call.Message.Msg);
        return texts;
    }

    // A document written by the document's own tag writer with the program version it names (a save through
    // SaveToFile stamps the running version).
    static void WriteWithVersion(tSCMTez& document, const QString& fileName, const QString& version)
    {
        document.SetDEVAVUVersion(version);
        TMxFile file;
        file.SCMToFile(document.GUID(), QString(), [&document](TMxFile& f, TLumBinaryTag& tag) {
            document.SaveToTag(f, &tag);
            return true;
        });
        file.Save(fileName);
    }

    std::vector<QString> FStartMessages;
};

// A user's entry of a value in the basic unit.
inline void EnterValue(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}
