#pragma once

#include "app/controlvalve/fMainCVCustom.h"

#include <QUrl>
#include <functional>

class TDActuatorTez;
class TDControlValvesTez;
class TDValveCodeTez;
class TInstanceManager;

// The edition's main window: the control-valve calculation window that the program opens at its start and
// whose closing ends the program. It takes the command line, the files a second start hands over, loads the
// edition's three databases, shows the maker's order data on its own page and the valve catalogue.
class TFormDevavuMainControlValves : public TFormDevavuMainCVCustom
{
    Q_OBJECT
public:
    explicit TFormDevavuMainControlValves(QWidget* owner = nullptr);
    ~TFormDevavuMainControlValves() override;

    // The edition's FormCreate: the document, the stored options, the window's own start, the hand-over hook
    // of the instance (none in tests), the databases. Leaves the calculation unchanged.
    void FormCreate(TInstanceManager* instance = nullptr);

    // Opens one file of the command line; "/p" prints it and closes it again, the calculation that was
    // current before comes back with its changed state.
    void ProcessParams(const QString& fileName, const QString& aSwitch);
    // A second start handed its command line over: to the front, then its files as at a start.
    void ToFront();

    void LoadDataBases(bool flag) override;
    void DoLoadFromRegistry() override;
    bool GetQueryPrintGraphics() override;
    // The edition's options: every additional-data scheme, the default paths only, no warning about old files.
    bool DoBeforeShowOptionsDialog(TFormMainOptions& dialog) override;
    // The edition draws no operating characteristics.
    void HandleGraphics(bool, bool, bool, const QRect&, QPainter*) override {}
    // The edition's valve choice goes through the maker's own selection dialog.
    void ActionSelectValveExecute(QWidget* sender);
    TDControlValvesTez* ValveChoiceDialog() const { return FValveChoice.get(); }
    TDActuatorTez* ActuatorDialog() const { return FActuator.get(); }
    TDValveCodeTez* ValveCodeDialog() const { return FValveCode.get(); }
    bool ReadFromFile(const QString& fileName, int readMode, bool showAccessError, bool showReadOnlyNotice,
                      bool reopenAlways, bool moreToCome) override;

    // The complete view shows the maker's page "Accessories"; the resistances and the optimisation are never
    // shown in the edition. A new user starts in the overview.
    void SetCompleteView(bool complete) override;
    QWidget* AccessoriesPage() const { return FAccessories; }

    QAction* ActionShowCatalog = nullptr;
    void ActionShowCatalogExecute();
    // The catalogue's file: the program folder, the translated "Documentation/English", the translated
    // "Pelmora Catalog.pdf"; either separator in the translations.
    static QString CatalogPath();
    // Opens a file with the desktop's program for it; replaced by tests.
    std::function<bool(const QUrl&)> OpenUrl;

    // Runs once the window has handled a hand-over of a second start.
    std::function<void()> OnHandOverDone;
    // Runs when the window has closed (its calculations are closed): the program ends.
    std::function<void()> OnClosed;
    TInstanceManager* Instance() const { return FInstance; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void CalcSourceAfterCalculate() override;

private:
    void BuildAccessoriesPage();
    TInstanceManager* FInstance = nullptr;
    QPointer<QWidget> FAccessories;
    std::unique_ptr<TDControlValvesTez> FValveChoice;
    std::unique_ptr<TDActuatorTez> FActuator;
    std::unique_ptr<TDValveCodeTez> FValveCode;
};

// The settings value "Release" of section "General" that the bar layout was stored by; a value up to this one
// resets the bars to their defaults.
inline constexpr const char* cBarLayoutRelease = "0.9.3.14";
