#pragma once

// The ruler-values window "Linealwerte": the values of the plant at the ruler's travel, as the ruler wrote them
// into its document, in one section of read-only fields (the few that the user may set stay writable). A tool
// window that stays on top; the characteristics window links its calc source and shows and hides it.

#include "calcui/forms/FDevavu.h"

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class TAutoAlignGroupBox;
class TCalcNumContainer;
class TCalcNumContParam;
class TCalcSource;
class TSuperCalcModule;

class TFormRulerPos : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormRulerPos(QWidget* owner = nullptr);
    ~TFormRulerPos() override;

    // The items of the section in their order, and those the user may set.
    static const std::vector<const char*>& ItemNames();
    static bool IsWritable(const QString& item);

    TCalcSource& CalcSourceRuler() const { return *FCalcSourceRuler; }
    void LinkDocument(TSuperCalcModule* document);
    TAutoAlignGroupBox* Section() const { return FSection; }
    const std::vector<TCalcNumContainer*>& Containers() const { return FContainers; }

    // Called when the user closes the window by its own icon (the owner clears its ruler flag then).
    std::function<void()> OnClosedByUser;
    // The owner's close: no call back.
    void CloseByOwner();
    // Client size from the section: its width and height, capped at three quarters of the screen's height, a
    // scroll bar's width more when it scrolls.
    void FitToSection();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TCalcSource> FCalcSourceRuler;
    TCalcNumContParam* FContParam = nullptr;
    QScrollArea* FScrollBox = nullptr;
    TAutoAlignGroupBox* FSection = nullptr;
    std::vector<TCalcNumContainer*> FContainers;
    bool FClosingByOwner = false;
};
