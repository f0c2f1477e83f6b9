#include "ui/window/MainWindow.h"

#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/help/HelpViewer.h"
#include "ui/login/LoginPage.h"
#include "ui/personal/PersonalTemplateViews.h"
#include "ui/pictures/VideoGroup.h"
#include "ui/records/RecordArchiving.h"
#include "ui/records/RecordPage.h"
#include "ui/settings/BackupRunner.h"
#include "ui/settings/SettingsPage.h"
#include "ui/window/HintLine.h"
#include "ui/window/MainWindowGeometry.h"
#include "ui/window/WindowPictures.h"
#include "ui/window/WindowVideo.h"
#include "ui/window/WorkstationIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace tavrik {

namespace {

struct PageCaption
{
    MainWindow::Page page;
    const char16_t* caption;
};

constexpr PageCaption kPageCaptions[] = {
    {MainWindow::LoginIndex, u"登录"},     {MainWindow::DiagnosisIndex, u"诊断"},
    {MainWindow::RecordIndex, u"记录"},    {MainWindow::SettingsIndex, u"设置"},
    {MainWindow::KnowledgeIndex, u"知识"}, {MainWindow::HelpIndex, u"帮助"},
};

const QString kCompactOnlyAction = QStringLiteral("只显示小界面（下次启动生效）");
const QString kCompactOnlyHint = QStringLiteral("右击页面标签可设置“只显示小界面”，下次启动生效");

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    const MainWindowGeometry geometry = mainWindowGeometry(context.layout);
    setWindowIcon(workstationIcon());
    setWindowTitle(QStringLiteral("Tavrik超声工作站 V4.5"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The client area has the layout's fixed size; the frame comes on top of it.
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
    // "记录备案" on the diagnosis page files the report into the record page's library.
    m_recordFiling = new RecordFiling(m_context, m_diagnosisPage->reportForm(),
                                      m_diagnosisPage->quickTemplates(), m_recordPage, this);
    connect(m_diagnosisPage->reportForm(), &ReportFormPanel::recordRequested, m_recordFiling,
            &RecordFiling::saveRecord);
    // With sending on, a filed examination goes to the hospital archive's queue.
    connect(m_recordFiling, &RecordFiling::examinationFiled, m_recordPage->archiving(),
            &RecordArchiving::examinationFiled);
    m_helpViewer = new HelpViewer(m_context, this);
    connect(m_recordFiling, &RecordFiling::recordFiled, m_diagnosisPage->personalTemplates(),
            &PersonalTemplateViews::collapseWindowTree);
    QWidget* pageWidgets[] = {m_loginPage,
                              m_diagnosisPage,
                              m_recordPage,
                              new SettingsPage(*this),
                              m_helpViewer->knowledgePage(),
                              m_helpViewer->helpPage()};
    for (const PageCaption& entry : kPageCaptions) {
        const QString caption = QString::fromUtf16(entry.caption);
        m_pages->addTab(pageWidgets[entry.page], caption);
        // The page area itself has no hint: moving over it empties the line.
        attachHint(pageWidgets[entry.page], m_hintLine, QString());
    }
    m_hintLine->raise();
    offerCompactOnlyToggle();
    m_loginPage->attachTo(*this);
    m_helpViewer->attachTo(*this);

    setWorkingPagesEnabled(false);
    m_pages->setCurrentIndex(LoginIndex);
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    attachWindowVideo(*this);
    attachWindowPictures(*this);
    placeVertically();
}

// A backup or check still running reads the library through its connection: it ends before the
// pages (and the library with the login page) go.
MainWindow::~MainWindow()
{
    for (BackupRunner* runner : findChildren<BackupRunner*>())
        runner->stop();
}

void MainWindow::showHint(const QString& text)
{
    m_hintLine->showHint(text);
}

void MainWindow::setWorkingPagesEnabled(bool enabled)
{
    for (int index = DiagnosisIndex; index <= KnowledgeIndex; ++index)
        m_pages->setTabEnabled(index, enabled);
}

void MainWindow::selectPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

// The page-specific steps (locking on page 0, focus on page 2, the paper list on page 3, the
// help pages) belong to the pages and run from pageSelected; the window empties the hint line.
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
    int frameHeight = frameGeometry().height() - height();
    if (frameHeight <= 0)
        frameHeight = kDesignedFrameHeight;
    // Never above the work area: on a very low screen the title bar stays reachable.
    const int top = std::max(work.top(), centredTop(work, height() + frameHeight));
    const int left = work.left() + std::max(0, (work.width() - width()) / 2);
    move(left, top);
}

// "zxsxjm" has no control on the pages; the page tabs' context menu switches it.
void MainWindow::offerCompactOnlyToggle()
{
    QTabBar* tabs = m_pages->tabBar();
    nameControl(tabs, QStringLiteral("页面标签"));
    attachHint(tabs, m_hintLine, kCompactOnlyHint);
    auto* action = new QAction(kCompactOnlyAction, tabs);
    action->setObjectName(QStringLiteral("compactOnlyAction"));
    action->setCheckable(true);
    action->setChecked(m_context.settings.compactOnly);
    tabs->addAction(action);
    tabs->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(action, &QAction::triggered, this, [this, action] {
        const bool compactOnly = AppSettings::toggleCompactOnly(m_context.store);
        m_context.settings.compactOnly = compactOnly;
        action->setChecked(compactOnly);
        m_context.prompts.message(QStringLiteral("提示"),
                                  compactOnly ? QStringLiteral("下次启动时将只显示小界面。")
                                              : QStringLiteral("下次启动时将按屏幕高度选择界面。"),
                                  PromptIcon::Information);
    });
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        onFirstActivation();
    }
    if (event->type() == QEvent::Paint && !m_drawn) {
        m_drawn = true;
        if (m_videoWaits)
            startVideoWhenDrawn();
    }
    return QWidget::event(event);
}

void MainWindow::startVideoWhenDrawn()
{
    m_videoWaits = !m_drawn;
    if (m_drawn)
        QTimer::singleShot(0, this, [this] { m_diagnosisPage->videoGroup()->startVideo(); });
}

void MainWindow::onFirstActivation()
{
    startVideoWhenDrawn();
    m_loginPage->passwordField()->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT aboutToClose();
    QWidget::closeEvent(event);
}

} // namespace tavrik
