/*
 * Non-modal dialog for choosing the built-in or a user's own logo and for shifting and resizing
 * the own logo in millimetres. Radio buttons and the browse button call into MedicalLogo and then
 * reread its mode. Each number row has three buttons that rewrite its box's text, and the box's
 * textChanged passes that text to the logo, so every change is stored as it happens. The
 * pictureChanged connection keeps mode and preview current while the window is open. openWindow
 * reloads the logo and refills the boxes with signals blocked, so opening stores nothing.
 */
#include "ui/settings/LogoWindow.h"

#include "app/Prompts.h"
#include "settings/LogoNumbers.h"
#include "ui/window/HintLine.h"
#include "ui/settings/MillimetreBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace tavrik {

namespace {

constexpr QSize kClientSize(356, 256);
// The preview is square and the picture is stretched to it.
constexpr QSize kPreviewSize(66, 66);

struct RowCaptions
{
    // char16_t literals keep the table constexpr; text16 turns them into QString.
    const char16_t* label;
    const char16_t* buttons[3];
};

// Per row: its label and its buttons, left to right (less, back to 0, more).
constexpr RowCaptions kRowCaptions[] = {
    {u"横移量", {u"左移", u"默认左边", u"右移"}},
    {u"纵移量", {u"上移", u"默认上边", u"下移"}},
    {u"增宽量", {u"减小", u"默认宽度", u"增大"}},
    {u"增高量", {u"减小", u"默认高度", u"增大"}},
};

// Button x and width, left to right; then the box and the unit.
constexpr int kButtonX[] = {58, 100, 168};
// Buttons end at 98, 166 and 208, leaving room for the box at 212 and the unit at 296.
constexpr int kButtonWidth[] = {40, 66, 40};
// The group spans y 102 to 230, just above the note at 234.
constexpr QRect kGroup(8, 102, 340, 128);

// An autoExclusive radio button cannot be unticked on its own; "不显" unticks both.
void setTicked(QRadioButton* button, bool ticked)
{
    // Blocking signals keeps a programmatic tick from emitting toggled.
    const QSignalBlocker blocker(button);
    // With exclusivity off, setChecked(false) can untick the checked button; it is switched back
    // on so user clicks still behave as a group.
    button->setAutoExclusive(false);
    button->setChecked(ticked);
    button->setAutoExclusive(true);
}

QString text16(const char16_t* text)
{
    // Reads up to the terminating null of the literal.
    return QString::fromUtf16(text);
}

} // namespace

LogoWindow::LogoWindow(MedicalLogo& logo, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_logo(logo), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("选择医疗标志"));
    setModal(false);
    setFixedSize(kClientSize);
    createChoice();
    createNumbers();
    auto* note = new QLabel(QStringLiteral("标志图片要求：bmp、jpg、gif格式，正方形图片。"), this);
    note->setGeometry(10, 234, 336, 18);
    // The check box may take the logo away while the window is open: it shows that too.
    connect(&m_logo, &MedicalLogo::pictureChanged, this, [this] {
        showMode();
        showPreview();
    });
}

void LogoWindow::createChoice()
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    // The frame is 6 pixels larger than the preview, leaving a 3-pixel margin around the label at
    // (3,3).
    frame->setGeometry(268, 10, kPreviewSize.width() + 6, kPreviewSize.height() + 6);
    m_preview = new QLabel(frame);
    m_preview->setGeometry(QRect(QPoint(3, 3), kPreviewSize));
    // The preview takes focus so openWindow can put focus on it.
    m_preview->setFocusPolicy(Qt::StrongFocus);
    nameControl(m_preview, QStringLiteral("标志预览"));

    m_builtIn = new QRadioButton(QStringLiteral("使用默认标志"), this);
    m_builtIn->setGeometry(16, 14, 140, 22);
    m_own = new QRadioButton(QStringLiteral("使用自选标志"), this);
    m_own->setGeometry(16, 40, 140, 22);
    m_browse = new QPushButton(MedicalLogo::browseTitle(), this);
    m_browse->setGeometry(16, 68, 110, 26);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{m_builtIn, m_own, m_browse})
        nameControl(button, button->text());

    connect(m_builtIn, &QRadioButton::clicked, this, [this] {
        // showMode then ticks whatever mode the logo actually holds after the call.
        m_logo.chooseBuiltIn();
        showMode();
    });
    connect(m_own, &QRadioButton::clicked, this, &LogoWindow::chooseOwn);
    connect(m_browse, &QPushButton::clicked, this, &LogoWindow::browse);
}

void LogoWindow::createNumbers()
{
    auto* group = new QGroupBox(QStringLiteral("自选标志位置与大小"), this);
    group->setGeometry(kGroup);
    nameControl(group, group->title());
    // Rows are indexed by the enum value, so kRowCaptions and m_rows must follow the order of
    // LogoNumber; rows sit at y 22, 48, 74 and 100 inside the 128-high group.
    for (LogoNumber which : kLogoNumbers) {
        const int index = static_cast<int>(which);
        const RowCaptions& captions = kRowCaptions[index];
        const int y = 22 + index * 26;
        auto* label = new QLabel(text16(captions.label), group);
        label->setGeometry(10, y, 46, 22);
        NumberRow& row = m_rows[index];
        row.box = new MillimetreBox(group);
        row.box->setGeometry(212, y, 80, 22);
        nameControl(row.box, label->text());
        auto* unit = new QLabel(QStringLiteral("毫米"), group);
        unit->setGeometry(296, y, 30, 22);
        for (int b = 0; b < 3; ++b) {
            QPushButton* button = row.buttons[b] = new QPushButton(text16(captions.buttons[b]), group);
            button->setGeometry(kButtonX[b], y, kButtonWidth[b], 22);
            nameControl(button, button->text());
            MillimetreBox* box = row.box;
            // The middle button sets "0" and the outer ones step down or up by one through
            // steppedMillimetreText. Setting the text emits textChanged, so the new number is
            // stored at once; the box is the receiver, so the connection ends with it.
            connect(button, &QPushButton::clicked, box, [box, b] {
                box->setText(b == 1 ? QStringLiteral("0")
                                    : steppedMillimetreText(box->text(), b == 0 ? -1 : 1));
            });
        }
        connect(row.box, &MillimetreBox::textChanged, this,
                [this, which](const QString& text) { m_logo.setNumberText(which, text); });
    }
}

void LogoWindow::openWindow()
{
    // Reloads before the mode and numbers are shown, so the window reflects the stored state.
    m_logo.reload();
    showMode();
    fillNumbers();
    // Ticking the box again while the window is open brings it to the front.
    const bool wasOpen = isVisible();
    show();
    // raise only for a window already shown; a newly shown window comes up anyway.
    if (wasOpen)
        raise();
    activateWindow();
    m_preview->setFocus(Qt::OtherFocusReason);
}

// Without a picture of the user's the choice becomes a browse; cancelling it leaves the mode.
void LogoWindow::chooseOwn()
{
    // When no own file can be chosen the user browses; showMode then reflects whether a picture
    // was taken.
    if (!m_logo.chooseOwnFile())
        browse();
    showMode();
}

void LogoWindow::browse()
{
    // Browsing starts in the user's desktop folder.
    m_logo.browse(m_prompts, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    showMode();
}

void LogoWindow::showMode()
{
    // When the mode is neither kBuiltIn nor kOwn both buttons end up unticked.
    setTicked(m_builtIn, m_logo.mode() == MedicalLogo::kBuiltIn);
    setTicked(m_own, m_logo.mode() == MedicalLogo::kOwn);
}

void LogoWindow::showPreview()
{
    const QImage& picture = m_logo.picture();
    // With no picture the preview is cleared rather than left showing the old logo.
    if (picture.isNull()) {
        m_preview->clear();
        return;
    }
    m_preview->setPixmap(
        QPixmap::fromImage(picture.scaled(kPreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The stored numbers as the boxes show them; filling the boxes stores nothing.
void LogoWindow::fillNumbers()
{
    // The blocker suppresses textChanged, so the stored numbers are not written back while the
    // boxes are filled.
    for (LogoNumber which : kLogoNumbers) {
        MillimetreBox* box = m_rows[static_cast<int>(which)].box;
        const QSignalBlocker blocker(box);
        box->setText(millimetreTextOfHundredths(m_logo.number(which)));
    }
}

} // namespace tavrik
