#pragma once

#include "settings/MedicalLogo.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tavrik {

class MillimetreBox;
class Prompts;

// The window "选择医疗标志": a preview of the logo, the built-in or the user's own logo, browsing
// for the user's picture, and four rows that move and resize it in tenths of a millimetre. It is
// not modal and has no OK or Cancel: every choice and every number is stored as it happens.
class LogoWindow : public QDialog
{
    Q_OBJECT
public:
    // One row of numbers: its box and its three buttons (less, "默认…", more).
    struct NumberRow
    {
        MillimetreBox* box = nullptr;
        std::array<QPushButton*, 3> buttons{};
    };

    LogoWindow(MedicalLogo& logo, Prompts& prompts, QWidget* parent);

    // Shows the window with the stored choice: the picture loaded again, the radio buttons and
    // the four numbers as stored, the focus on the preview.
    void openWindow();

    QLabel* preview() const { return m_preview; }
    QRadioButton* builtInButton() const { return m_builtIn; }
    QRadioButton* ownButton() const { return m_own; }
    QPushButton* browseButton() const { return m_browse; }
    const NumberRow& row(LogoNumber which) const { return m_rows[static_cast<int>(which)]; }

private:
    void createChoice();
    void createNumbers();
    void chooseOwn();
    void browse();
    void showMode();
    void showPreview();
    void fillNumbers();

    MedicalLogo& m_logo;
    Prompts& m_prompts;
    QLabel* m_preview = nullptr;
    QRadioButton* m_builtIn = nullptr;
    QRadioButton* m_own = nullptr;
    QPushButton* m_browse = nullptr;
    std::array<NumberRow, 4> m_rows{};
};

} // namespace tavrik
