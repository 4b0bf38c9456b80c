/*
 * Runs the modal valve-data form for a control-valve document and, after OK, copies the edited
 * valve into the document's ValveType switch. The caller also gets the state of the LineValveSize
 * mark.
 */
#include "dbwindows/valveeditor/EditValveWindow.h"

#include "app/controlvalve/CVWindowServices.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "dbdialogs/valvedata/SCMaValve.h"
#include "dbwindows/valveeditor/fEditValve.h"

#include <QApplication>

namespace {

class TEditValveWindow : public ICVValveEditor
{
public:
    TCVEditedValve EditValve(TSuperCalcModule& document) override
    {
        TFormEditValve form(QApplication::activeWindow());
        form.SetParQuill(false);
        form.InitSCM(document, 3);
        // A cancel, like a document without a ValveType item, ends in a default result and leaves
        // the document as it was.
        if (form.exec() != QDialog::Accepted) return {};
        TMCMaValve& m = *form.SCMaValve1().GetMainCalcModuleaValve();
        if (!document.HasCalcItem(QStringLiteral("ValveType"))) return {};
        if (auto* type =
                dynamic_cast<TDNVDataListSwitch*>(document.CalcItemByName(QStringLiteral("ValveType"))))
            type->Assign(*m.ValveType);
        return {true, m.LineValveSize->GetChecked()};
    }
};

TEditValveWindow gWindow;

} // namespace

ICVValveEditor& EditValveWindow()
{
    return gWindow;
}
