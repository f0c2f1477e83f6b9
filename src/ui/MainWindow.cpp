/*
 * Builds the fixed-size main window: a tab widget with six pages covering the whole client area,
 * and the hint line raised above it. Only the login and help tabs are enabled until
 * setWorkingPagesEnabled(true) is called. Each page change emits pageSelected and clears the hint.
 * At construction the window is centred on the primary screen's work area.
 */
#include "ui/MainWindow.h"

#include "ui/DiagnosisPage.h"
#include "ui/HintLine.h"
#include "ui/LoginPage.h"
#include "ui/MainWindowGeometry.h"
#include "ui/RecordPage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

namespace tavrik {

namespace {

// One tab: its Page index and its caption.
struct PageCaption
{
    MainWindow::Page page;
    const char16_t* caption;
};

// addTab appends, so the tab index equals the Page value only while these rows stay in Page order.
constexpr PageCaption kPageCaptions[] = {
    {MainWindow::LoginIndex, u"登录"},    {MainWindow::DiagnosisIndex, u"诊断"},
    {MainWindow::RecordIndex, u"记录"},   {MainWindow::SettingsIndex, u"设置"},
    {MainWindow::KnowledgeIndex, u"知识"}, {MainWindow::HelpIndex, u"帮助"},
};

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    const MainWindowGeometry geometry = mainWindowGeometry(context.layout);
    setWindowTitle(QStringLiteral("Tavrik超声工作站 V4.5"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(geometry.client);
    setFixedSize(geometry.client);

    m_pages = new QTabWidget(this);
    m_pages->setGeometry(geometry.pages);
    nameControl(m_pages, QStringLiteral("主页面"));

    m_hintLine = new HintLine(this);
    m_hintLine->setGeometry(geometry.hintLine);

    m_loginPage = new LoginPage(m_context, m_hintLine, this);
    m_diagnosisPage = new DiagnosisPage(m_context, m_hintLine, this);
    m_recordPage = new RecordPage(m_context, m_hintLine, this);
    // Indexed by Page value. The last three are empty placeholder pages, which the tab widget
    // takes as children when they are added.
    QWidget* pageWidgets[] = {m_loginPage, m_diagnosisPage, m_recordPage, new QWidget, new QWidget, new QWidget};
    for (const PageCaption& entry : kPageCaptions) {
        const QString caption = QString::fromUtf16(entry.caption);
        m_pages->addTab(pageWidgets[entry.page], caption);
        // An empty hint, so moving the mouse over a page's bare area clears the hint line.
        attachHint(pageWidgets[entry.page], m_hintLine, QString());
    }
    // The pages cover the whole client area, including the hint line's rectangle, so the hint line
    // must sit above them.
    m_hintLine->raise();

    // This runs before currentChanged is connected, so setting up the window emits no
    // pageSelected.
    setWorkingPagesEnabled(false);
    m_pages->setCurrentIndex(LoginIndex);
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    placeVertically();
}

MainWindow::~MainWindow() = default;

void MainWindow::showHint(const QString& text) { m_hintLine->showHint(text); }

void MainWindow::setWorkingPagesEnabled(bool enabled)
{
    // Covers Diagnosis through Knowledge; Login and Help lie outside the range and stay enabled.
    for (int index = DiagnosisIndex; index <= KnowledgeIndex; ++index)
        m_pages->setTabEnabled(index, enabled);
}

void MainWindow::selectPage(Page page) { m_pages->setCurrentIndex(page); }

void MainWindow::onPageChanged(int index)
{
    Q_EMIT pageSelected(index);
    m_hintLine->showHint(QString());
}

void MainWindow::placeVertically()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    const int frameExtra = frameGeometry().height() - height();
    const int windowHeight = height() + frameExtra;
    // Centres the outer frame height in the work area. For example, bottom 1079 and window height
    // 717 give 540 - 359 = 181. The result is then kept no higher than work.top().
    const int top = (work.bottom() + 1) / 2 - (windowHeight + 1) / 2;
    // Centred horizontally in the work area, but never left of its left edge.
    const int left = work.left() + std::max(0, (work.width() - width()) / 2);
    move(left, std::max(work.top(), top));
}

void MainWindow::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

} // namespace tavrik
