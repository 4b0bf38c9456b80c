#pragma once

#include "calcui/forms/FormTempDlg.h"
#include "output/print/LineDesign.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTextEdit>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;

// The designer of a header ("lhd") or footer ("lft") design: three positions, each a rich text with
// placeholders and a picture with its height. The caller sets the extension, the image index, the title,
// the private flag and then the scheme name, which loads the design.
class TFormLineDesign : public TFormTempDlg
{
    Q_OBJECT
public:
    explicit TFormLineDesign(QWidget* owner = nullptr);
    ~TFormLineDesign() override;

    using TFormTempDlg::SetFileExt;
    using TFormTempDlg::SetImageIndex;

    // A name holding "/" is a file of its own.
    QString FileName() const override;

    bool LoadFromFile(const QString& fileName) override;
    bool SaveToFile(const QString& fileName, int mode) override;

    void RefreshTabs();
    void RefreshButtons();

    const TLineDesign& CurrentTemplate() const { return FCurrentTemplate; }
    QTextEdit* RichEdit(int slot) const { return FRichEdits[static_cast<std::size_t>(slot)]; }
    QTabWidget* PageControl(int slot) const { return FPages[static_cast<std::size_t>(slot)]; }
    QLabel* Image(int slot) const { return FImages[static_cast<std::size_t>(slot)]; }
    QSpinBox* ImageHeight(int slot) const { return FHeights[static_cast<std::size_t>(slot)]; }
    QPushButton* ClearImageButton(int slot) const { return FClearButtons[static_cast<std::size_t>(slot)]; }
    // The picture tab of the slot is offered.
    bool PictureTabVisible(int slot) const;
    QFontComboBox* FontNameBox() const { return FFontName; }
    QComboBox* FontSizeBox() const { return FFontSize; }
    QComboBox* ColorBox() const { return FColorBox; }
    QToolBar* FormatBar() const { return FFormatBar; }
    QToolBar* ElementsBar() const { return FElementsBar; }
    QMenu* PopupMenu() const { return FPopup; }
    QTextEdit* LastRichEdit() const { return FLastRichEdit; }

    QAction* ActionFont = nullptr;
    QAction* ActionBold = nullptr;
    QAction* ActionItalic = nullptr;
    QAction* ActionUnderline = nullptr;
    QAction* ActionFontName = nullptr;
    QAction* ActionFontSize = nullptr;
    QAction* ActionPageNo = nullptr;
    QAction* ActionPageCount = nullptr;
    QAction* ActionTime = nullptr;
    QAction* ActionDate = nullptr;
    QAction* ActionShortFileName = nullptr;
    QAction* ActionFileName = nullptr;
    QAction* ActionIdentifier = nullptr;
    QAction* ActionModuleName = nullptr;

    // What opens the font dialog: true and the font when the user accepts. QFontDialog unless replaced.
    std::function<bool(QFont& font, QColor& color)> ChooseFont;

    // The picture of a slot from a file, as a click on its box does after the file choice.
    bool LoadPicture(int slot, const QString& fileName);
    void ClearPicture(int slot);
    void ChoosePicture(int slot);

protected:
    void ApplyValues() override {}
    void InitData() override;
    void RefreshData() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildActions();
    void BuildToolBars(QWidget* content);
    QWidget* BuildSlot(int slot, QWidget* parent);
    void InsertElement(const QString& placeholder);
    void MergeFormat(const std::function<void(QTextCharFormat&)>& change);
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void FontDialog();
    void ApplyFontName();
    void ApplyFontSize();
    void ApplyColor();
    void ShowPicture(int slot);
    void Changed();
    void TranslateTexts();
    void LayOutSlots();

    TLineDesign FCurrentTemplate;
    bool IsLoading = false;
    bool FWantRefreshButtons = true;
    QPointer<QTextEdit> FLastRichEdit;
    // The slot's picture as the design holds it: kept byte for byte when the program cannot show it.
    std::array<QByteArray, 3> FPictureRecords;
    std::array<QImage, 3> FPictures;

    QWidget* FSlotsPanel = nullptr;
    std::array<QTabWidget*, 3> FPages{};
    std::array<QTextEdit*, 3> FRichEdits{};
    std::array<QWidget*, 3> FPicturePages{};
    std::array<QLabel*, 3> FImages{};
    std::array<QSpinBox*, 3> FHeights{};
    std::array<QPushButton*, 3> FClearButtons{};
    std::array<QLabel*, 3> FHeightLabels{};
    QToolBar* FFormatBar = nullptr;
    QToolBar* FElementsBar = nullptr;
    QFontComboBox* FFontName = nullptr;
    QComboBox* FFontSize = nullptr;
    QComboBox* FColorBox = nullptr;
    QMenu* FPopup = nullptr;
};
